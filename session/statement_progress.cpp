// A long statement's progress in a window (DESIGN sections 4 and 5).
#include "session/statement_progress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QWidget>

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
class ProgressWatch {
  public:
    ProgressWatch(db::Session& watched, std::function<bool()> handler)
        : session_(watched), previous_(watched.progressHandler()) {
        session_.setProgressHandler([this, handler = std::move(handler)] {
            return (!previous_ || previous_()) && handler();
        });
    }
    ~ProgressWatch() { session_.setProgressHandler(previous_); }
    ProgressWatch(const ProgressWatch&) = delete;
    ProgressWatch& operator=(const ProgressWatch&) = delete;

  private:
    db::Session& session_;
    std::function<bool()> previous_;
};

}  // namespace

void runWithProgress(QWidget* window, const std::function<void()>& statements) {
    Database* base = Database::byAlias(QStringLiteral("Data_Base"));
    if (!base) {
        statements();
        return;
    }
    const Database::Action action(base);
    QProgressDialog progress(QCoreApplication::translate("session::StatementProgress",
                                                         "Consultando o banco de dados..."),
                             QCoreApplication::translate("session::StatementProgress", "Cancelar"),
                             0, 0, window);
    progress.setObjectName(QStringLiteral("StatementProgress"));
    progress.setWindowTitle(QCoreApplication::translate("session::StatementProgress", "Aguarde"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kShowAfterMs);
    progress.setAutoReset(false);
    progress.setValue(0);
    // The busy dialog takes the activation while it shows, and closing it (Cancelar too) may
    // leave no window active; the window the user was in gets it back, so that its keys (Enter,
    // Esc, its shortcuts) answer again without a click.
    const QPointer<QWidget> active(QApplication::activeWindow());
    bool progressShown = false;
    const auto giveActivationBack = qScopeGuard([&] {
        progress.hide();
        if (progressShown && active && active->isVisible()) active->activateWindow();
    });
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    // A window closed while its statement runs (the host closing) takes the statement with it:
    // it is cancelled on the server rather than left to run to its end.
    const QPointer<QWidget> owner(window);
    const bool shown = window && window->isVisible();
    const auto closed = [&] { return shown && (!owner || !owner->isVisible()); };
    const ProgressWatch watch(base->session(), [&] {
        if (sinceEvents.elapsed() >= kEventsEveryMs) {
            QCoreApplication::processEvents();
            progressShown = progressShown || progress.isVisible();
            sinceEvents.restart();
        }
        return !progress.wasCanceled() && !closed();
    });
    try {
        statements();
    } catch (const db::Error& e) {
        if (e.code() == kOracleCancelled && (progress.wasCanceled() || closed()))
            throw ui::SilentAbort();
        throw;
    }
}

}  // namespace session
