// The Qt message service and the slot that holds the service in use (DESIGN section 5).
#include "platform/ui/messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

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
    void inform(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                const QString& text) override {
        show(parent, icon, title, text);
    }
    bool ask(QWidget* parent, QMessageBox::Icon icon, const QString& title,
             const QString& text) override {
        return show(parent, icon, title, text, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    }
    QString saveFileName(QWidget* parent, const QString& defaultSuffix, const QStringList& filters,
                         const QString& suggested) override {
        QFileDialog dialog(parent);
        dialog.setObjectName(QStringLiteral("SaveDialog"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(defaultSuffix);
        if (!suggested.isEmpty()) {
            const QFileInfo file(suggested);
            dialog.setDirectory(file.absolutePath());
            dialog.selectFile(file.fileName());
        }
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
            QObject::connect(
                &dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
                    const auto match =
                        QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
                    if (match.hasMatch()) dialog.setDefaultSuffix(match.captured(1));
                });
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return dialog.selectedFiles().constFirst();
    }

  private:
    static QString standardTitle(QMessageBox::Icon icon) {
        switch (icon) {
            case QMessageBox::Warning:
                return dialogWords().warning;
            case QMessageBox::Critical:
                return dialogWords().error;
            case QMessageBox::Question:
                return dialogWords().confirm;
            default:
                return dialogWords().information;
        }
    }
    static int show(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                    const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Ok) {
        QMessageBox box(icon, title.isEmpty() ? standardTitle(icon) : title, text, buttons, parent);
        box.setObjectName(QStringLiteral("MessageBox"));
        for (const auto& [which, caption] : dialogWords().buttons) {
            if (QAbstractButton* button = box.button(which)) button->setText(caption);
        }
        return box.exec();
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
