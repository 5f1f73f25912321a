// Exit rules: an application event filter that runs a field's rule when the focus leaves it, or
// before a shortcut or a press delivered without a focus change moves it (DESIGN section 5). A
// real press gives the focus before any filter sees it, so a refusal then drops that press. A
// field committed in place (commitFocus) is not checked again until the user edits it.
#include "platform/ui/exit_rules.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <utility>

#include "platform/ui/handlers.h"

namespace ui {
namespace {

class ExitRuleFilter : public QObject {
  public:
    // One filter per application object; a new application object gets a new filter. The
    // filter is owned here, not by the application object: code loaded with a library can be
    // unloaded before the host's application object ends, and the filter must go with its code.
    static ExitRuleFilter& instance() {
        static std::unique_ptr<ExitRuleFilter> filter;
        static QPointer<QCoreApplication> application;
        if (!filter || application != qApp) {
            filter.reset(create());
            application = qApp;
        }
        return *filter;
    }

    void set(QWidget* field, ExitRule rule) {
        if (!rules_.contains(field)) {
            connect(field, &QObject::destroyed, this, [this, field] { rules_.remove(field); });
        }
        rules_.insert(field, std::move(rule));
    }

    // Runs the rule of field; exceptions propagate.
    void run(QWidget* field) {
        auto rule = rules_.value(field);
        if (rule) rule();
    }

    // Runs the rule of a field that keeps the focus, unless its value is committed already;
    // exceptions propagate. Once accepted, leaving the field does not run the rule again.
    void commit(QWidget* field) {
        if (!hasRule(field) || committed_ == field) return;
        run(field);
        committed_ = field;
    }

    bool hasRule(QWidget* field) const { return rules_.contains(field); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == committed_ && editsField(event)) committed_ = nullptr;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                if (std::exchange(swallowPress_, false)) return true;
                return guardFocusTaker(watched, Qt::ClickFocus);
            case QEvent::Shortcut:
                return guardFocusTaker(watched, Qt::TabFocus);
            case QEvent::FocusOut:
                onFocusOut(watched, static_cast<QFocusEvent*>(event)->reason());
                return false;
            default:
                return false;
        }
    }

  private:
    static ExitRuleFilter* create() {
        auto* filter = new ExitRuleFilter;
        qApp->installEventFilter(filter);
        return filter;
    }

    // Whether an event delivered to a field may change its value: any key but those that move the
    // focus, typed compositions, drops, and presses (a paste through the mouse).
    static bool editsField(QEvent* event) {
        switch (event->type()) {
            case QEvent::KeyPress: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                return key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Return &&
                       key != Qt::Key_Enter;
            }
            case QEvent::InputMethod:
            case QEvent::Drop:
            case QEvent::MouseButtonPress:
                return true;
            default:
                return false;
        }
    }

    // The widget that a press (or shortcut) on target would focus, or nullptr.
    static QWidget* focusTaker(QWidget* target, Qt::FocusPolicy needed) {
        for (QWidget* w = target; w; w = w->parentWidget()) {
            if (!w->isEnabled()) return nullptr;
            if ((w->focusPolicy() & needed) == needed) return w;
            if (w->isWindow()) return nullptr;
        }
        return nullptr;
    }

    // Before a press or shortcut takes the focus from a ruled field: runs the rule, and swallows
    // the event when the rule refuses.
    bool guardFocusTaker(QObject* watched, Qt::FocusPolicy needed) {
        auto* target = qobject_cast<QWidget*>(watched);
        QWidget* field = QApplication::focusWidget();
        if (!target || !field || !hasRule(field)) return false;
        QWidget* taker = focusTaker(target, needed);
        if (!taker || taker->window() != field->window()) return false;
        if (taker == field || field->isAncestorOf(taker) || taker->isAncestorOf(field))
            return false;
        if (!accepts(field)) return true;
        passed_ = field;
        QTimer::singleShot(0, this, [this] { passed_ = nullptr; });
        return false;
    }

    void onFocusOut(QObject* watched, Qt::FocusReason reason) {
        auto* field = qobject_cast<QWidget*>(watched);
        if (!field || !hasRule(field)) return;
        if (passed_ == field) {
            passed_ = nullptr;
            return;
        }
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
        if (accepts(field)) return;
        // A press hands the focus over before it is delivered: the press itself is dropped.
        if (reason == Qt::MouseFocusReason) {
            swallowPress_ = true;
            QTimer::singleShot(0, this, [this] { swallowPress_ = false; });
        }
        QPointer<QWidget> back(field);
        QTimer::singleShot(0, field, [back] {
            if (back) back->setFocus(Qt::OtherFocusReason);
        });
    }

    bool accepts(QWidget* field) {
        if (committed_ == field) {
            committed_ = nullptr;
            return true;
        }
        try {
            run(field);
            return true;
        } catch (...) {
            handleException(field, std::current_exception());
            return false;
        }
    }

    QHash<QWidget*, ExitRule> rules_;
    QPointer<QWidget> passed_;   // the field whose rule already accepted the focus change under way
    bool swallowPress_ = false;  // the press that took the focus was refused by the field's rule
    QPointer<QWidget> committed_;  // the field committed in place and not edited since
};

}  // namespace

void setExitRule(QWidget* field, ExitRule rule) {
    ExitRuleFilter::instance().set(field, std::move(rule));
}

void commitFocus(QWidget* window) {
    QWidget* field = window->focusWidget();
    if (field) ExitRuleFilter::instance().commit(field);
}

}  // namespace ui
