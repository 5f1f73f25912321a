// Runs a test's steps inside the modal windows that the code under test opens (DESIGN section 7):
// each modal window that becomes active is handed to the next step, and closed afterwards if the
// step left it open, so a failing test never hangs on a modal loop.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

namespace errors_test {

class ModalWatch {
  public:
    using Step = std::function<void(QWidget* modal)>;

    ModalWatch() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }

    // The step for the next modal window; a window that appears with no step left is closed.
    void then(Step step) { steps_.push_back(std::move(step)); }
    // The object names of the modal windows seen, in order.
    QStringList seen;

  private:
    // A step runs from an event of its own, not inside the poll, so that the watch keeps polling
    // while a modal window that the step opens in turn runs its loop.
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || handling_.contains(modal)) return;
        handling_ << modal;
        seen << modal->objectName();
        Step step = steps_.empty() ? Step() : std::move(steps_.front());
        if (!steps_.empty()) steps_.pop_front();
        QTimer::singleShot(0, modal, [this, modal, step = std::move(step)] {
            if (step) step(modal);
            if (modal->isVisible()) modal->close();
            handling_.removeAll(modal);
        });
    }

    QTimer timer_;
    std::deque<Step> steps_;
    QList<QWidget*> handling_;
};

}  // namespace errors_test
