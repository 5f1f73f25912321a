// A long statement's progress in a window (DESIGN sections 4 and 5).
#include "session/progresso_consulta.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/ui/handlers.h"
#include "session/database.h"

namespace session {

namespace {

constexpr int kOracleCancelled = 1013;
// The dialog appears only for a statement that takes longer than this.
constexpr int kShowAfterMs = 400;
// Events are handled this often while the statement runs.
constexpr int kEventsEveryMs = 50;

// A progress handler of a session for as long as it lives, after the one already in place (the
// statement goes on while both do); that one is put back at the end.
class Acompanha {
  public:
    Acompanha(db::Session& sessao, std::function<bool()> handler)
        : sessao_(sessao), anterior_(sessao.progressHandler()) {
        sessao_.setProgressHandler([this, handler = std::move(handler)] {
            return (!anterior_ || anterior_()) && handler();
        });
    }
    ~Acompanha() { sessao_.setProgressHandler(anterior_); }
    Acompanha(const Acompanha&) = delete;
    Acompanha& operator=(const Acompanha&) = delete;

  private:
    db::Session& sessao_;
    std::function<bool()> anterior_;
};

}  // namespace

void consultaComProgresso(QWidget* janela, const std::function<void()>& consulta) {
    Database* base = Database::byAlias(QStringLiteral("Data_Base"));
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

}  // namespace session
