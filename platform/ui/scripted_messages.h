// The scripted message service of the tests (DESIGN section 7): records every message instead of
// showing a box. Installed for its lifetime; the previous service comes back when it ends.
#pragma once

#include <QString>
#include <vector>

#include "platform/ui/messages.h"

namespace ui {

struct ShownMessage {
    enum class Kind { Warning, Error, Information };
    Kind kind;
    QString text;
    bool operator==(const ShownMessage&) const = default;
};

class ScriptedMessages {
  public:
    ScriptedMessages();
    ~ScriptedMessages();
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    const std::vector<ShownMessage>& shown() const { return shown_; }
    void clear() { shown_.clear(); }

  private:
    class Service;
    std::vector<ShownMessage> shown_;
    std::unique_ptr<MessageService> previous_;
};

}  // namespace ui
