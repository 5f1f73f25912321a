// A report as a mail (DESIGN section 2, forms/).
#include "forms/report_mail.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "forms/export_file_name.h"
#include "platform/report/report.h"

namespace forms {

// Without a subject the title stands alone, with no dash left hanging after it.
QString reportMailSubject(const report::Report& report) {
    if (report.subject().isEmpty()) return report.title();
    return report.title() + QStringLiteral(" - ") + report.subject();
}

// The three texts go in through one arg() call, which replaces the markers in a single pass; a
// title that itself contains "%2" stays as it is.
QString reportMailText(const report::Report& report, const QDateTime& made) {
    return QCoreApplication::translate("forms::ReportMail",
                                       "Segue em anexo o relatório %1, gerado em %2 às %3.")
        .arg(report.title(), made.toString(QStringLiteral("dd/MM/yyyy")),
             made.toString(QStringLiteral("HH:mm")));
}

mail::Message reportMessage(const report::Report& report, QByteArray pdf, const QString& from,
                            const QStringList& to, const QString& subject, const QString& text) {
    mail::Message m;
    m.from = from;
    m.to = to;
    m.subject = subject;
    m.text = text;
    // Only the file name is kept from the suggested path, so no folder of this machine goes out
    // with the mail.
    const QString name = QFileInfo(suggestedExportFile(report.title())).fileName();
    m.attachments.push_back({name + QStringLiteral(".pdf"), "application/pdf", std::move(pdf)});
    return m;
}

}  // namespace forms
