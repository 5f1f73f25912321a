// The file the export dialogs suggest (DESIGN section 2, forms/).
#include "forms/export_file_name.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace forms {

QString suggestedExportFile(const QString& title, const QDate& day) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The location can be reported without the folder existing, hence the second test.
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    static const QRegularExpression notInAName(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    QString name = title.trimmed();
    // Each forbidden character becomes its own dash: "A/B: C" gives "A-B- C".
    name.replace(notInAName, QStringLiteral("-"));
    // Reached by an empty or all-blank title, since the trimming has already removed the blanks.
    if (name.isEmpty()) name = QCoreApplication::translate("forms::ExportFileName", "Relatório");
    return QDir(folder).filePath(name + u' ' + day.toString(Qt::ISODate));
}

}  // namespace forms
