// The report statement's progress in the window (DESIGN section 5).
#include "reports/pallet_production/progresso_consulta.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/ui/handlers.h"
#include "session/database.h"

namespace pallet_production {

namespace {

constexpr int kOracleCancelled = 1013;
// The dialog appears only for a statement that takes longer than this.
constexpr int kShowAfterMs = 400;
// Events are handled this often while the statement runs.
constexpr int kEventsEveryMs = 50;

// The progress handler of a session for as long as it lives.
class Acompanha {
  public:
    Acompanha(db::Session& sessao, std::function<bool()> handler) : sessao_(sessao) {
        sessao_.setProgressHandler(std::move(handler));
    }
    ~Acompanha() { sessao_.setProgressHandler({}); }
    Acompanha(const Acompanha&) = delete;
    Acompanha& operator=(const Acompanha&) = delete;

  private:
    db::Session& sessao_;
};

}  // namespace

void consultaComProgresso(QWidget* janela, const std::function<void()>& consulta) {
    session::Database* base = session::Database::byAlias(QStringLiteral("Data_Base"));
    if (!base) {
        consulta();
        return;
    }
    QProgressDialog progresso(QStringLiteral("Consultando o banco de dados..."),
                              QStringLiteral("Cancelar"), 0, 0, janela);
    progresso.setObjectName(QStringLiteral("ProgressoConsulta"));
    progresso.setWindowTitle(QStringLiteral("Aguarde"));
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(kShowAfterMs);
    progresso.setAutoReset(false);
    progresso.setValue(0);
    QElapsedTimer desdeEventos;
    desdeEventos.start();
    const Acompanha acompanha(base->session(), [&] {
        if (desdeEventos.elapsed() >= kEventsEveryMs) {
            QCoreApplication::processEvents();
            desdeEventos.restart();
        }
        return !progresso.wasCanceled();
    });
    try {
        consulta();
    } catch (const db::Error& e) {
        if (e.code() == kOracleCancelled && progresso.wasCanceled()) throw ui::SilentAbort();
        throw;
    }
}

}  // namespace pallet_production
