// Watches the report windows that appear while it lives: records each one shown, and closes a
// modal one as soon as its loop runs, as a user would. Shared by the library's tests.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

namespace testing_support {

class ReportWindowWatcher : public QObject {
  public:
    // onShown runs for each report window shown, before a modal one is closed.
    explicit ReportWindowWatcher(std::function<void(QDialog*)> onShown = {})
        : onShown_(std::move(onShown)) {
        qApp->installEventFilter(this);
    }

    std::vector<QPointer<QDialog>> shown;
    int modalShows = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || watched->objectName() != "F_RPalletProducao")
            return false;
        auto* window = qobject_cast<QDialog*>(watched);
        if (!window) return false;
        shown.emplace_back(window);
        if (onShown_) onShown_(window);
        if (window->isModal()) {
            ++modalShows;
            QTimer::singleShot(0, window, &QDialog::reject);
        }
        return false;
    }

  private:
    std::function<void(QDialog*)> onShown_;
};

}  // namespace testing_support
