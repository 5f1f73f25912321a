// The library's start-up, entry points and shared objects (DESIGN section 4).
#include "library/library.h"

#include <QApplication>
#include <QPointer>
#include <array>
#include <functional>
#include <stdexcept>
#include <vector>

#include "errors/tf_erro.h"
#include "lookup/tf_pesquisa_global.h"
#include "lookup/tf_pesquisa_global2.h"
#include "lookup/tf_pesquisa_global5.h"
#include "lookup/tf_pesquisa_global5_report.h"
#include "platform/ui/handlers.h"
#include "platform/ui/messages.h"
#include "platform/ui/regional_format.h"
#include "platform/ui/runtime_folder.h"
#include "reports/pallet_production/f_rpallet_producao.h"
#include "session/data_module.h"
#include "session/routines.h"

// Starts the library, adopts the host's session, opens report windows and takes everything down
// again. InicializaBiblioteca comes first and fills the global references; DBSync then gives the
// data module its session, and Ex_F_RPalletProducao goes through ExibeRelatorio to a modal or
// modeless window. LibExit releases the windows first, then the shared objects, then the
// application they rest on. A null global marks an object not yet created or already released.
TDataModule_Library* DataModule_Library = nullptr;

namespace library {
namespace {

constexpr qint64 kClockToleranceMs = 3LL * 60 * 60 * 1000;  // 0.125 day

struct SharedObject {
    std::function<void()> create;
    std::function<void()> release;  // clears the reference, then frees the object
};

// The shared objects in creation and release order; the lookup dialogs and the error dialog
// come ahead of the data module, which is always last.
const std::array<SharedObject, 6>& sharedObjects() {
    // Built at first use, so the table is ready even when start-up runs before this file's dynamic
    // initialisers. Each release nulls the global before the destructor runs, so code reached from
    // there sees null, not an object being destroyed.
    static const std::array<SharedObject, 6> objects{{
        {[] { F_PesquisaGlobal = new TF_PesquisaGlobal; },
         [] { delete std::exchange(F_PesquisaGlobal, nullptr); }},
        {[] { F_PesquisaGlobal2 = new TF_PesquisaGlobal2; },
         [] { delete std::exchange(F_PesquisaGlobal2, nullptr); }},
        {[] { F_PesquisaGlobal5 = new TF_PesquisaGlobal5; },
         [] { delete std::exchange(F_PesquisaGlobal5, nullptr); }},
        {[] { F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report; },
         [] { delete std::exchange(F_PesquisaGlobal5Report, nullptr); }},
        {[] { F_Erro = new TF_Erro; }, [] { delete std::exchange(F_Erro, nullptr); }},
        {[] {
             DataModule_Library = new TDataModule_Library(QCoreApplication::applicationDirPath());
         },
         [] { delete std::exchange(DataModule_Library, nullptr); }},
    }};
    return objects;
}

struct LibraryState {
    std::unique_ptr<QApplication> ownApplication;  // when the process had none at start-up
    std::vector<QPointer<TF_RPalletProducao>> modelessForms;
};

LibraryState& state() {
    static LibraryState libraryState;
    return libraryState;
}

void ensureApplication() {
    if (QCoreApplication::instance()) return;
    // QApplication keeps using argc and argv for its whole life, so they must outlast this call.
    static int argc = 1;
    static char name[] = "palletreport";
    static char* argv[] = {name, nullptr};
    ui::provideRuntimeFolder();
    state().ownApplication = std::make_unique<QApplication>(argc, argv);
    // Without this, closing the last report window would ask the application to quit; it has to
    // last until LibExit.
    QApplication::setQuitOnLastWindowClosed(false);
}

TDataModule_Library& dataModule() {
    if (!DataModule_Library)
        throw std::logic_error(
            QCoreApplication::translate("library::Library",
                                        "A biblioteca não está iniciada (LibExit já foi chamada)")
                .toStdString());
    return *DataModule_Library;
}

qint64 wallClockMs(const QDateTime& t) {
    return t.date().toJulianDay() * 86'400'000LL + t.time().msecsSinceStartOfDay();
}

void showModeless(std::unique_ptr<TF_RPalletProducao> form) {
    form->setAttribute(Qt::WA_DeleteOnClose);
    auto& forms = state().modelessForms;
    // A form closed by the user was deleted by Qt and left a null QPointer; dropping those keeps
    // the list from growing. The new form is listed before release(), so the unique_ptr still
    // frees it if emplace_back throws.
    std::erase_if(forms, [](const auto& f) { return f.isNull(); });
    forms.emplace_back(form.get());
    form.release()->show();
}

}  // namespace

void InicializaBiblioteca() {
    // Widgets need an application object, so this precedes the dialogs; DataModule_Library may be
    // dereferenced only after the loop.
    ensureApplication();
    for (const auto& object : sharedObjects()) object.create();
    ui::chooseRegionalLocale();
    DataModule_Library->followLanguageInQt();
    ui::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
}

void DBSync(void*, void* handle, void*) {
    // Installed before the session is adopted, so a failure there, or dataModule() throwing after
    // LibExit, already reaches this handler.
    ui::setExceptionHandler([](QObject* Sender, const std::exception& E) {
        if (F_Erro)
            F_Erro->Translate(Sender, E);
        else  // after LibExit
            ui::messages().error(nullptr, QString::fromUtf8(E.what()));
    });
    dataModule().AssumeConexao(static_cast<db::Session*>(handle));
}

void Ex_F_RPalletProducao(void*, bool Modal) {
    ExibeRelatorio(std::make_unique<TF_RPalletProducao>(), Modal);
}

void ExibeRelatorio(std::unique_ptr<TF_RPalletProducao> form, bool Modal) {
    const QDateTime server = session::DataServidor();
    const QDateTime local = QDateTime::currentDateTime();
    if (!Modal) {
        showModeless(std::move(form));
        return;
    }
    if (!ServerClockAgrees(server, local)) {
        ui::messages().warning(nullptr,
                               QCoreApplication::translate(
                                   "library::Library",
                                   "Data/hora do servidor é muito diferente do computador local."));
        return;
    }
    form->exec();
}

void LibExit() {
    // The list is emptied before its forms are deleted, and a form already closed gives null,
    // which delete ignores.
    for (auto& form : std::exchange(state().modelessForms, {})) delete form.data();
    for (const auto& object : sharedObjects()) object.release();
    state().ownApplication.reset();
}

bool ServerClockAgrees(const QDateTime& server, const QDateTime& local) {
    // Local 23:00 against server 01:00 the next day: 86,400,000 + 3,600,000 - 82,800,000 =
    // 7,200,000 ms, within 10,800,000, so they agree. Exactly three hours still agrees; one
    // millisecond more does not. Time zones play no part.
    const qint64 difference = wallClockMs(server) - wallClockMs(local);
    return difference <= kClockToleranceMs && -difference <= kClockToleranceMs;
}

}  // namespace library
