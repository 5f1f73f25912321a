// The scripted message service of the tests: records instead of showing (DESIGN section 7).
#include "platform/ui/scripted_messages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <array>

namespace ui {

// Watches every widget shown while the script lives, through an event filter on the application.
class ScriptedMessages::UnexpectedDialogs : public QObject {
  public:
    // An event filter on the application sees the events of every object in it, so this one object
    // covers all dialogs. With no application object yet, nothing is watched, and one made later
    // is not picked up.
    UnexpectedDialogs() {
        if (qApp) qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !isStandardDialog(*dialog)) return false;
        // Records a failure without leaving the function, so the cancel below is still queued.
        ADD_FAILURE() << "an unexpected " << dialog->metaObject()->className() << " \""
                      << dialog->windowTitle().toStdString()
                      << "\" would wait for a person; it was cancelled";
        // Once the dialog's own loop runs: a modal one then returns to its caller.
        QMetaObject::invokeMethod(
            dialog,
            [alive = QPointer<QDialog>(dialog)] {
                // The pointer turns null if the dialog is deleted before the queued call runs.
                if (alive) alive->done(QDialog::Rejected);
            },
            Qt::QueuedConnection);
        return false;
    }

  private:
    // By class name: the print dialogs live in Qt's print support, which this library does not
    // link.
    static bool isStandardDialog(const QDialog& dialog) {
        static constexpr std::array kClasses{
            "QMessageBox",  "QFileDialog",  "QAbstractPrintDialog", "QPageSetupDialog",
            "QInputDialog", "QColorDialog", "QFontDialog"};
        // inherits() also matches base classes: a QPrintDialog is found through
        // QAbstractPrintDialog.
        for (const char* name : kClasses)
            if (dialog.inherits(name)) return true;
        return false;
    }
};

class ScriptedMessages::Service : public MessageService {
  public:
    // Both references point into the script, so the script must outlive this service.
    explicit Service(ScriptedMessages& script) : script_(script), shown_(script.shown_) {}
    void warning(QWidget*, const QString& text) override {
        shown_.push_back({ShownMessage::Kind::Warning, text});
    }
    void error(QWidget*, const QString& text) override {
        shown_.push_back({ShownMessage::Kind::Error, text});
    }
    void inform(QWidget*, QMessageBox::Icon icon, const QString& title,
                const QString& text) override {
        shown_.push_back({kindOf(icon), text, title});
    }
    // The question is recorded before the answer is looked up, so one without a scripted answer
    // still shows in the records. After answer(true) alone, the first question gets Yes and the
    // second No.
    bool ask(QWidget*, QMessageBox::Icon icon, const QString& title, const QString& text) override {
        shown_.push_back(
            {icon == QMessageBox::Question ? ShownMessage::Kind::Question : kindOf(icon), text,
             title});
        if (script_.answers_.empty()) return false;
        const bool yes = script_.answers_.front();
        script_.answers_.pop_front();
        return yes;
    }
    QString saveFileName(QWidget*, const QString& defaultSuffix, const QStringList&,
                         const QString& suggested) override {
        // Both lists grow on every call, a cancelled one too, so the same index in each belongs to
        // the same dialog.
        script_.suffixes_.push_back(defaultSuffix);
        script_.suggestions_.push_back(suggested);
        if (script_.files_.empty()) return {};
        QString path = script_.files_.front();
        script_.files_.pop_front();
        return path;
    }

  private:
    // Icons without a case of their own, such as NoIcon, count as Information.
    static ShownMessage::Kind kindOf(QMessageBox::Icon icon) {
        switch (icon) {
            case QMessageBox::Warning:
                return ShownMessage::Kind::Warning;
            case QMessageBox::Critical:
                return ShownMessage::Kind::Error;
            case QMessageBox::Question:
                return ShownMessage::Kind::Question;
            default:
                return ShownMessage::Kind::Information;
        }
    }

    ScriptedMessages& script_;
    std::vector<ShownMessage>& shown_;
};

// previous_ is the last member declared, so it is initialised last: the records and queues already
// exist when the service binds to them and is installed.
ScriptedMessages::ScriptedMessages()
    : unexpectedDialogs_(std::make_unique<UnexpectedDialogs>()),
      previous_(replaceMessageService(std::make_unique<Service>(*this))) {}

ScriptedMessages::~ScriptedMessages() {
    // Runs before the members are destroyed, so the scripted service is replaced while its records
    // still exist. Nested scripts must end in reverse order, each putting back the one it found.
    replaceMessageService(std::move(previous_));
}

}  // namespace ui
