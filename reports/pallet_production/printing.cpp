// Printing a report from a window with progress (DESIGN sections 5 and 6).
#include "reports/pallet_production/printing.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <memory>
#include <optional>

#include "platform/report/generator.h"
#include "platform/report/output.h"
#include "platform/ui/wait_cursor.h"

namespace pallet_production {

namespace {

// Made at the first page, once the print dialog has been answered; busy until the last page.
// The wait cursor comes with it: never over the dialog, where the user still has to choose.
std::unique_ptr<QProgressDialog> newProgress(QWidget* window) {
    auto progress = std::make_unique<QProgressDialog>(QStringLiteral("Gerando o relatório..."),
                                                      QString(), 0, 0, window);
    progress->setObjectName(QStringLiteral("PrintProgress"));
    progress->setWindowTitle(QStringLiteral("Imprimindo"));
    progress->setCancelButton(nullptr);
    progress->setMinimumDuration(400);
    return progress;
}

}  // namespace

bool printWithProgress(report::Report& report, QWidget* window) {
    auto generator = std::make_shared<report::Generator>(report);
    std::optional<ui::WaitCursor> waitCursor;
    std::unique_ptr<QProgressDialog> progress;
    const report::PageSource pages = [&]() -> std::optional<report::Page> {
        if (!progress) {
            waitCursor.emplace();
            progress = newProgress(window);
        }
        std::optional<report::Page> page = generator->nextPage();
        if (page) {
            progress->setLabelText(QStringLiteral("Imprimindo a página %1...").arg(page->number));
            QCoreApplication::processEvents();
        }
        return page;
    };
    return report::printPages(report, pages, 0);
}

}  // namespace pallet_production
