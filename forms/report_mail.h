// A report as a mail (DESIGN section 2, forms/): the subject and text it is offered with and the
// message that carries its PDF. The preview's and the report window's Envia and the headless
// `pallet-report render --mail-to` all compose it here, so they send the same.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "platform/mail/message.h"

namespace report {
class Report;
}

namespace forms {

// The report's title and what it was asked for in one line: "Relação de Pallets e Produção -
// Câmara: 3; Data Abate: 26/06/2024 à 27/06/2024".
QString reportMailSubject(const report::Report& report);

// "Segue em anexo o relatório Relação de Pallets e Produção, gerado em 04/01/2027 às 06:00."
QString reportMailText(const report::Report& report,
                       const QDateTime& made = QDateTime::currentDateTime());

// The message from `from` to `to` with the report's PDF attached, named after its title and the
// day ("Relacao de Pallets e Producao 2027-01-04.pdf").
mail::Message reportMessage(const report::Report& report, QByteArray pdf, const QString& from,
                            const QStringList& to, const QString& subject, const QString& text);

}  // namespace forms
