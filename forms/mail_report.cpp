// Envia: a report sent by e-mail from a window (DESIGN sections 2 and 5, forms/).
#include "forms/mail_report.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <exception>
#include <thread>

#include "forms/export_file_name.h"
#include "forms/mail_dialog.h"
#include "forms/report_mail.h"
#include "platform/io/output_file.h"
#include "platform/mail/sender.h"
#include "platform/report/pdf_bytes.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "platform/ui/handlers.h"
#include "platform/ui/messages.h"
#include "platform/ui/wait_cursor.h"
#include "session/mail_settings.h"

namespace forms {

namespace {

// Takes a report from its pages to a sent mail: ask, make the PDF, send, and offer the PDF as a
// file if the send fails. sendShownReport() has the viewer finish its pages and hands them to
// sendReport(), which runs the steps in order and stops quietly when the user cancels one. The PDF
// is made on the calling thread, which handles events between pages, while the mail goes out on a
// second thread that reports back through atomics and an exception pointer. Other errors pass to
// the caller.
constexpr int kProgressSteps = 1000;

std::unique_ptr<QProgressDialog> progressDialog(QWidget* window, const QString& name,
                                                const QString& title) {
    auto progress = std::make_unique<QProgressDialog>(window);
    progress->setObjectName(name);
    progress->setWindowTitle(title);
    progress->setCancelButtonText(QCoreApplication::translate("forms::MailReport", "Cancela"));
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(300);
    // By default the dialog resets and hides on reaching its maximum; the work can still be
    // running then, so it stays until its owner destroys it.
    progress->setAutoReset(false);
    progress->setAutoClose(false);
    return progress;
}

// The report's PDF from its pages; nothing when the user cancelled.
std::optional<QByteArray> makePdf(QWidget* window, const report::Report& report,
                                  const report::PageSource& pages, int pageCount) {
    const ui::WaitCursor waitCursor;
    auto progress =
        progressDialog(window, QStringLiteral("MailPdfProgress"),
                       QCoreApplication::translate("forms::MailReport", "Enviar por e-mail"));
    // With a pageCount of 0 the range is 0 to 0, which Qt shows as a busy bar without a
    // percentage.
    progress->setRange(0, pageCount);
    progress->setLabelText(
        QCoreApplication::translate("forms::MailReport", "Gerando o PDF do relatório..."));
    // A type local to this call, so that the catch below takes only the user's cancel and lets
    // errors from making the PDF through.
    struct Cancelled {};
    try {
        return report::pdfBytes(report, pages, [&](int page) {
            progress->setValue(pageCount > 0 ? std::min(page, pageCount) : 0);
            progress->setLabelText(
                pageCount > 0 ? QCoreApplication::translate("forms::MailReport",
                                                            "Gerando o PDF: página %1 de %2...")
                                    .arg(page)
                                    .arg(pageCount)
                              : QCoreApplication::translate("forms::MailReport",
                                                            "Gerando o PDF: página %1...")
                                    .arg(page));
            // Lets a click on Cancel arrive before the test below, as the PDF is made on this same
            // thread. The throw is the way out of pdfBytes().
            QCoreApplication::processEvents();
            if (progress->wasCanceled()) throw Cancelled{};
        });
    } catch (const Cancelled&) {
        return std::nullopt;
    }
}

// Sends on a thread of its own while the window goes on; throws the sender's error.
void sendWithProgress(QWidget* window, const mail::Settings& settings,
                      const mail::Message& message) {
    auto progress =
        progressDialog(window, QStringLiteral("MailSendProgress"),
                       QCoreApplication::translate("forms::MailReport", "Enviar por e-mail"));
    progress->setRange(0, kProgressSteps);
    progress->setLabelText(
        QCoreApplication::translate("forms::MailReport", "Enviando o e-mail para %1...")
            .arg(message.to.join(QStringLiteral(", "))));
    std::atomic<std::int64_t> sent{0};
    std::atomic<std::int64_t> total{0};
    std::atomic<bool> cancel{false};
    std::exception_ptr failure;
    QEventLoop loop;
    std::thread sending([&] {
        try {
            // Called by the sender with its progress: it touches only the atomics, not the dialog,
            // which belongs to the window's thread. It returns false once the user has cancelled.
            mail::send(settings, message, [&](std::int64_t now, std::int64_t all) {
                sent = now;
                total = all;
                return !cancel;
            });
        } catch (...) {
            // An exception that leaves a thread's function ends the program, so it is carried over
            // and thrown again after the join.
            failure = std::current_exception();
        }
        // Queued, so that the quit runs in the loop's own thread and a send that ends before
        // exec() starts is not missed.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QTimer tick;
    // Only a change is set: each setValue() of the minimum starts the wait before the dialog
    // shows again, and a send held up before its first byte would never show it.
    progress->setValue(0);
    QObject::connect(&tick, &QTimer::timeout, progress.get(), [&] {
        // `total` is read once, so the value tested is also the divisor. Multiplying first keeps
        // the fraction: 300 of 1200 gives 300 * 1000 / 1200 = 250 steps.
        const std::int64_t all = total;
        const int value = all > 0 ? static_cast<int>(sent * kProgressSteps / all) : 0;
        if (value != progress->value()) progress->setValue(value);
    });
    QObject::connect(progress.get(), &QProgressDialog::canceled, progress.get(), [&] {
        // This only asks for the stop: the loop runs on until the sending thread has ended.
        cancel = true;
        progress->setLabelText(
            QCoreApplication::translate("forms::MailReport", "Cancelando o envio..."));
    });
    tick.start(100);
    loop.exec();
    // After the join the thread no longer uses the locals it holds by reference, and `failure` can
    // be read without a lock.
    sending.join();
    if (failure) std::rethrow_exception(failure);
}

// Offers to save the PDF a failed send would have carried.
void offerToSave(QWidget* window, const report::Report& report, const QByteArray& pdf,
                 const QString& why) {
    const bool save = ui::messages().ask(
        window, QMessageBox::Warning, {},
        QCoreApplication::translate("forms::MailReport",
                                    "O e-mail não foi enviado.\r\n%1\r\n\r\nDeseja salvar o PDF "
                                    "do relatório em um arquivo?")
            .arg(why));
    if (!save) return;
    const QString path =
        ui::messages().saveFileName(window, QStringLiteral("pdf"), {QStringLiteral("PDF (*.pdf)")},
                                    suggestedExportFile(report.title()));
    if (path.isEmpty()) return;
    // An error thrown by the file calls skips the success message and goes on to the caller of
    // sendReport().
    io::OutputFile file(path);
    file.open();
    file.write(pdf);
    file.commit();
    ui::messages().inform(
        window, QMessageBox::Information, {},
        QCoreApplication::translate("forms::MailReport", "Relatório exportado com sucesso"));
}

}  // namespace

bool mailConfigured() {
    try {
        return session::loadMailSettings().configured();
    } catch (const std::exception&) {
        // sendReport() loads the settings again without a catch, so the error comes out when a
        // send is tried.
        return true;
    }
}

void sendReport(QWidget* window, const report::Report& report, const report::PageSource& pages,
                int pageCount) {
    const mail::Settings settings = session::loadMailSettings();
    MailDialog dialog(reportMailSubject(report), reportMailText(report), window);
    if (dialog.exec() != QDialog::Accepted) return;
    // Kept for offerToSave() as well, because a page source may give its pages only once, as the
    // one in sendShownReport() does.
    std::optional<QByteArray> pdf = makePdf(window, report, pages, pageCount);
    if (!pdf) return;
    const mail::Message message = reportMessage(report, *pdf, settings.from, dialog.recipients(),
                                                dialog.subject(), dialog.text());
    try {
        sendWithProgress(window, settings, message);
    } catch (const mail::SendError& e) {
        if (e.failure() == mail::Failure::Cancelled) return;
        offerToSave(window, report, *pdf, QString::fromStdString(e.what()));
        return;
    }
    // Reached only after a send without error, so a list whose mail failed is not added to the
    // history.
    MailDialog::rememberRecipients(dialog.recipients());
    ui::messages().inform(
        window, QMessageBox::Information, {},
        QCoreApplication::translate("forms::MailReport", "E-mail enviado para %1.")
            .arg(dialog.recipients().join(QStringLiteral(", "))));
}

void sendShownReport(QWidget* window, report::Viewer& viewer) {
    report::Report* report = viewer.report();
    if (!report) return;
    {
        const ui::WaitCursor waitCursor;
        viewer.produceAll();
    }
    if (!viewer.isComplete())
        throw std::runtime_error(
            QCoreApplication::translate("forms::MailReport",
                                        "O relatório não foi gerado por inteiro; não será enviado")
                .toStdString());
    // The source runs forward once, counting from 1: three pages give 1, 2, 3 and then nothing. It
    // refers to the local `next`, which lasts long enough because sendReport() returns before this
    // function does.
    int next = 1;
    const report::PageSource pages = [&]() -> std::optional<report::Page> {
        if (next > viewer.pageCount()) return std::nullopt;
        return viewer.page(next++);
    };
    sendReport(window, *report, pages, viewer.pageCount());
}

}  // namespace forms
