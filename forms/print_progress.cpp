// Printing from a window with progress (DESIGN sections 5 and 6).
#include "forms/print_progress.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <memory>
#include <optional>

#include "platform/report/output.h"
#include "platform/report/viewer.h"
#include "platform/ui/wait_cursor.h"

namespace forms {

namespace {

class ProgressDialog final : public report::PrintProgress {
  public:
    explicit ProgressDialog(QWidget* window) : window_(window) {}

    void produced(int page) override {
        show(
            QCoreApplication::translate("forms::PrintProgress", "Gerando a página %1...").arg(page),
            page, 0);
    }

    void choosing() override {
        dialog_.reset();
        waitCursor_.reset();
    }

    void printing(int page, int pageCount) override {
        show(pageCount > 0
                 ? QCoreApplication::translate("forms::PrintProgress",
                                               "Imprimindo a página %1 de %2...")
                       .arg(page)
                       .arg(pageCount)
                 : QCoreApplication::translate("forms::PrintProgress", "Imprimindo a página %1...")
                       .arg(page),
             page, pageCount);
    }

  private:
    // Made at the first page; shown when the work lasts. Until it shows, the window sees no user
    // input (it is kept for later), so nothing the user does starts a second print; once it
    // shows, it blocks the window itself.
    void show(const QString& text, int page, int pageCount) {
        if (!dialog_) {
            waitCursor_.emplace();
            dialog_ = std::make_unique<QProgressDialog>(
                text, QCoreApplication::translate("forms::PrintProgress", "Cancelar"), 0, 0,
                window_);
            dialog_->setObjectName(QStringLiteral("PrintProgress"));
            dialog_->setWindowTitle(
                QCoreApplication::translate("forms::PrintProgress", "Imprimindo"));
            dialog_->setWindowModality(Qt::WindowModal);
            dialog_->setMinimumDuration(400);
            dialog_->setAutoReset(false);
            dialog_->setAutoClose(false);
        }
        dialog_->setLabelText(text);
        dialog_->setMaximum(pageCount);
        dialog_->setValue(pageCount > 0 ? page : 0);
        QCoreApplication::processEvents(dialog_->isVisible() ? QEventLoop::AllEvents
                                                             : QEventLoop::ExcludeUserInputEvents);
        if (dialog_->wasCanceled()) throw report::PrintCancelled{};
    }

    QWidget* window_;
    std::optional<ui::WaitCursor> waitCursor_;
    std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace

bool printWithProgress(report::Report& report, QWidget* window) {
    ProgressDialog progress(window);
    return report::print(report, &progress);
}

bool printWithProgress(report::Viewer& viewer, QWidget* window) {
    ProgressDialog progress(window);
    return viewer.print(&progress);
}

}  // namespace forms
