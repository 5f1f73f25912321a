// The demonstration menu of pallet-host (DESIGN section 2, host/).
#include "host/demo_faults.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <exception>
#include <string>

#include "platform/db/session.h"

namespace host {
namespace {

// A trigger of the session's own key table: private to the session, gone when it closes.
std::string trigger(const char* name, const char* error) {
    // Adds a menu of checkable switches that make inserts into the session's key table fail.
    // Toggling one passes its new state to a function that creates or drops a temporary trigger,
    // whose RAISE(ABORT) carries the chosen error text out of the insert. The accounting switch
    // also queues inconsistencies before its trigger goes in, and clears them when turned off. The
    // triggers have different names, so both switches can be on together.
    return std::string("CREATE TEMP TRIGGER IF NOT EXISTS ") + name +
           " BEFORE INSERT ON \"morva.clausula_in\" BEGIN SELECT RAISE(ABORT, '" + error +
           "'); END;";
}

constexpr const char* kServerError = "demo_erro_servidor";
constexpr const char* kAccountingError = "demo_falha_contabil";

// The error text goes between single quotes as it stands, so it must not contain one. Trigger
// statements are SQLite's and go through executeNative; the PL/SQL blocks go through execute.
void switchServerError(db::Session& session, bool on) {
    session.executeNative(
        on ? trigger(kServerError,
                     "ORA-01438: value larger than specified precision allowed for this column")
           : std::string("DROP TRIGGER IF EXISTS temp.") + kServerError);
}

// Queues the inconsistencies the failed check will list, then makes the next write fail with the
// check's error.
void switchAccountingError(db::Session& session, bool on) {
    if (!on) {
        // Clearing comes before the drop: if it throws, the trigger is still there and the switch
        // returns to on, which matches.
        session.execute("BEGIN MORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA; END;");
        session.executeNative(std::string("DROP TRIGGER IF EXISTS temp.") + kAccountingError);
        return;
    }
    struct Inconsistency {
        int chave;
        const char* especie;
        const char* documento;
        const char* descricao;
    };
    const Inconsistency queued[] = {
        {1201, "NF-e saída", "000045871", "Conta contábil do produto não informada no cadastro"},
        {1202, "NF-e saída", "000045872", "Centro de custo 310 inativo na data do lançamento"},
        {1203, "Transferência", "TR-2207",
         "Histórico padrão ausente para a operação de transferência entre câmaras; o lançamento "
         "não pode ser gerado sem o histórico e será refeito quando o cadastro for corrigido"},
    };
    // The values are bound by name and documento stays text, so 000045871 keeps its leading zeros.
    // TRUNC(SYSDATE) dates each entry today, without the time.
    for (const Inconsistency& i : queued)
        session.execute(
            "BEGIN MORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA("
            "MORVA.PKG_MORVA.GET_EMPRESA, TRUNC(SYSDATE), :chave, :especie, :documento, "
            ":descricao); END;",
            {{"chave", i.chave},
             {"especie", std::string(i.especie)},
             {"documento", std::string(i.documento)},
             {"descricao", std::string(i.descricao)}});
    // Created last, so that an error while queuing leaves no trigger behind when the switch
    // returns to off.
    session.executeNative(trigger(kAccountingError,
                                  "ORA-20500: CTB_ONLINE: a contabilização on-line encontrou "
                                  "inconsistências"));
}

QAction* addSwitch(QMenu& menu, QMainWindow& window, const QString& caption, const char* name,
                   void (*apply)(db::Session&, bool), db::Session& session) {
    QAction* action = menu.addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(true);
    // The window is the connection's context, so the handler goes with it; session is held by
    // reference.
    QObject::connect(action, &QAction::toggled, &window,
                     [&window, &session, apply, action](bool on) {
                         // An exception must not escape into Qt's event loop, so it ends here as a
                         // message.
                         try {
                             apply(session, on);
                         } catch (const std::exception& e) {
                             // Without the blocker, setChecked would emit toggled again and run
                             // apply with the opposite state: a failed switch-on would at once try
                             // a switch-off.
                             const QSignalBlocker keep(action);
                             action->setChecked(!on);
                             QMessageBox::warning(&window, QStringLiteral("pallet-host"),
                                                  QString::fromUtf8(e.what()));
                         }
                     });
    return action;
}

}  // namespace

void addDemoMenu(QMainWindow& window, db::Session& session) {
    QMenu* menu =
        window.menuBar()->addMenu(QCoreApplication::translate("host::DemoMenu", "&Demonstração"));
    menu->setObjectName(QStringLiteral("menuDemonstracao"));
    addSwitch(*menu, window,
              QCoreApplication::translate("host::DemoMenu", "Provocar erro do servidor"),
              "actErroServidor", switchServerError, session);
    addSwitch(
        *menu, window,
        QCoreApplication::translate("host::DemoMenu", "Provocar falha da contabilização on-line"),
        "actFalhaContabil", switchAccountingError, session);
}

}  // namespace host
