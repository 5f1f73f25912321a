// The file the export dialogs suggest (DESIGN section 2, forms/): the report's title and the
// day, in the user's documents folder. It has no extension: the save-file dialog adds the one of
// the format chosen.
#pragma once

#include <QDate>
#include <QString>

namespace forms {

// "<documents>/Relação de Pallets e Produção 2027-01-04"; characters a file name cannot hold
// become "-". The home folder stands in where no documents folder was ever made.
QString suggestedExportFile(const QString& title, const QDate& day = QDate::currentDate());

}  // namespace forms
