// The application-wide exception handler and the routing of exceptions caught around handlers
// (DESIGN section 5).
#include "platform/ui/handlers.h"

#include <QCoreApplication>
#include <stdexcept>

#include "platform/ui/messages.h"

namespace ui {
namespace {

// Built on first use, so a handler can be set even during static initialization; it stays empty
// until then.
ExceptionHandler& installedHandler() {
    static ExceptionHandler handler;
    return handler;
}

void showPlainly(const std::exception& error) {
    messages().error(nullptr, QString::fromUtf8(error.what()));
}

void dispatch(QObject* sender, const std::exception& error) {
    try {
        if (installedHandler()) {
            installedHandler()(sender, error);
            return;
        }
        showPlainly(error);
    } catch (const std::exception& handlerError) {
        // A failing handler's own error goes straight to the plain message, since calling the
        // handler again could fail the same way endlessly.
        showPlainly(handlerError);
    }
}

}  // namespace

void setExceptionHandler(ExceptionHandler handler) {
    installedHandler() = std::move(handler);
}

void handleException(QObject* sender, std::exception_ptr error) noexcept {
    try {
        // Rethrowing lets the catch clauses sort the error by type; SilentAbort must come before
        // its base std::exception, or it would be reported.
        std::rethrow_exception(error);
    } catch (const SilentAbort&) {
    } catch (const std::exception& e) {
        dispatch(sender, e);
    } catch (...) {
        // toStdString() yields UTF-8, which showPlainly decodes again.
        dispatch(
            sender,
            std::runtime_error(
                QCoreApplication::translate("ui::Handlers", "Erro desconhecido").toStdString()));
    }
}

}  // namespace ui
