// Printing a report from a window with progress (DESIGN sections 5 and 6).
#include "reports/pallet_production/impressao.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <memory>
#include <optional>

#include "platform/report/generator.h"
#include "platform/report/output.h"
#include "platform/ui/cursor_espera.h"

namespace pallet_production {

namespace {

// Made at the first page, once the print dialog has been answered; busy until the last page.
// The wait cursor comes with it: never over the dialog, where the user still has to choose.
std::unique_ptr<QProgressDialog> novoProgresso(QWidget* janela) {
    auto progresso = std::make_unique<QProgressDialog>(QStringLiteral("Gerando o relatório..."),
                                                       QString(), 0, 0, janela);
    progresso->setObjectName(QStringLiteral("ProgressoImpressao"));
    progresso->setWindowTitle(QStringLiteral("Imprimindo"));
    progresso->setCancelButton(nullptr);
    progresso->setMinimumDuration(400);
    return progresso;
}

}  // namespace

bool imprimeComProgresso(report::Report& report, QWidget* janela) {
    auto generator = std::make_shared<report::Generator>(report);
    std::optional<ui::CursorEspera> espera;
    std::unique_ptr<QProgressDialog> progresso;
    const report::PageSource pages = [&]() -> std::optional<report::Page> {
        if (!progresso) {
            espera.emplace();
            progresso = novoProgresso(janela);
        }
        std::optional<report::Page> page = generator->nextPage();
        if (page) {
            progresso->setLabelText(QStringLiteral("Imprimindo a página %1...").arg(page->number));
            QCoreApplication::processEvents();
        }
        return page;
    };
    return report::printPages(report, pages, 0);
}

}  // namespace pallet_production
