// The message service (DESIGN section 5): message boxes go through it so that tests can put a
// scripted service in place of the real one, which shows Qt dialogs.
#pragma once

#include <QString>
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
};

// The service in use: the Qt one unless another was put in place.
MessageService& messages();

// Puts a service in place and returns the previous one; nullptr restores the Qt one.
std::unique_ptr<MessageService> replaceMessageService(std::unique_ptr<MessageService> service);

}  // namespace ui
