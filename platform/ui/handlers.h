// Handler binding and the application-wide exception handler (DESIGN section 5). Every event
// handler of a library window is bound through guarded(): a SilentAbort is dropped, any other
// exception goes to the application-wide handler, and no exception ever crosses Qt's event loop.
#pragma once

#include <QObject>
#include <concepts>
#include <exception>
#include <functional>
#include <utility>

namespace ui {

// Cancels an action without any message (a second press during a run, an unknown code left).
class SilentAbort : public std::exception {
  public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

// Receives the object whose handler failed and the error. Setting it again replaces it.
using ExceptionHandler = std::function<void(QObject* sender, const std::exception& error)>;

// An empty handler restores the plain error message shown before any handler is installed.
void setExceptionHandler(ExceptionHandler handler);

// Routes an exception caught around a handler: drops a SilentAbort, hands any other to the
// application-wide handler; if that handler fails in turn, its own error is shown plainly.
void handleException(QObject* sender, std::exception_ptr error) noexcept;

// A handler wrapped so that its exceptions are routed by handleException.
template <class F>
class Guarded {
  public:
    Guarded(QObject* sender, F handler) : sender_(sender), handler_(std::move(handler)) {}

    template <class... Args>
    requires std::invocable<F&, Args...>
    void operator()(Args&&... args) {
        try {
            std::invoke(handler_, std::forward<Args>(args)...);
        } catch (...) {
            handleException(sender_, std::current_exception());
        }
    }

  private:
    QObject* sender_;
    F handler_;
};

template <class F>
Guarded<F> guarded(QObject* sender, F handler) {
    return Guarded<F>(sender, std::move(handler));
}

// Connects a signal to a handler through guarded(); the connection ends with context.
template <class Sender, class Signal, class F>
QMetaObject::Connection bindHandler(Sender* sender, Signal signal, QObject* context, F handler) {
    return QObject::connect(sender, signal, context, guarded(sender, std::move(handler)));
}

}  // namespace ui
