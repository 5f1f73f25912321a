// The message service (DESIGN section 5): message boxes go through it so that tests can put a
// scripted service in place of the real one, which shows Qt dialogs.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

class QWidget;

namespace ui {

class MessageService {
  public:
    virtual ~MessageService() = default;
    // A warning box with one OK button; returns when it is closed.
    virtual void warning(QWidget* parent, const QString& text) = 0;
    // An error box with one OK button; returns when it is closed.
    virtual void error(QWidget* parent, const QString& text) = 0;
    // A box with one OK button, its icon and its title (the standard title of the icon when
    // empty: "Information", "Warning" ...).
    virtual void inform(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                        const QString& text) = 0;
    // A box with the buttons Yes and No; true for Yes. Closing it otherwise answers No.
    virtual bool ask(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                     const QString& text) = 0;
    // The save-file dialog, with `filters` ("PDF (*.pdf)" ...) or none, opened on the folder and
    // the name of `suggested` (none: Qt's choice); a name typed without extension gets the
    // extension of the filter chosen, else `defaultSuffix`. It asks before replacing an existing
    // file. An empty text when the user cancels.
    virtual QString saveFileName(QWidget* parent, const QString& defaultSuffix,
                                 const QStringList& filters, const QString& suggested) = 0;
};

// The words of the standard message boxes: their titles and the captions of their buttons, in
// the language of the translations installed (platform/ui/languages.h); the Portuguese words
// are the English ones. The Qt service shows them.
struct DialogWords {
    QString warning;
    QString error;
    QString information;
    QString confirm;
    std::map<QMessageBox::StandardButton, QString> buttons;
};

DialogWords dialogWords();

// The service in use: the Qt one unless another was put in place.
MessageService& messages();

// Puts a service in place and returns the previous one; nullptr restores the Qt one.
std::unique_ptr<MessageService> replaceMessageService(std::unique_ptr<MessageService> service);

}  // namespace ui
