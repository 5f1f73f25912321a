// The Qt message service and the slot that holds the service in use (DESIGN section 5).
#include "platform/ui/messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace ui {
namespace {

class QtMessageService : public MessageService {
  public:
    void warning(QWidget* parent, const QString& text) override {
        show(parent, QMessageBox::Warning, dialogWords().warning, text);
    }
    void error(QWidget* parent, const QString& text) override {
        show(parent, QMessageBox::Critical, dialogWords().error, text);
    }
    void information(QWidget* parent, const QString& text) override {
        show(parent, QMessageBox::Information, dialogWords().information, text);
    }

  private:
    static void show(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                     const QString& text) {
        QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
        box.setObjectName(QStringLiteral("MessageBox"));
        for (const auto& [which, caption] : dialogWords().buttons) {
            if (QAbstractButton* button = box.button(which)) button->setText(caption);
        }
        box.exec();
    }
};

DialogWords& words() {
    static DialogWords current;
    return current;
}

std::unique_ptr<MessageService>& slot() {
    static std::unique_ptr<MessageService> service = std::make_unique<QtMessageService>();
    return service;
}

}  // namespace

const DialogWords& dialogWords() {
    return words();
}

void setDialogWords(DialogWords replacement) {
    words() = std::move(replacement);
}

MessageService& messages() {
    return *slot();
}

std::unique_ptr<MessageService> replaceMessageService(std::unique_ptr<MessageService> service) {
    if (!service) service = std::make_unique<QtMessageService>();
    return std::exchange(slot(), std::move(service));
}

}  // namespace ui
