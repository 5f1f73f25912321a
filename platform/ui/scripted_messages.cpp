// The scripted message service of the tests: records instead of showing (DESIGN section 7).
#include "platform/ui/scripted_messages.h"

namespace ui {

class ScriptedMessages::Service : public MessageService {
  public:
    explicit Service(std::vector<ShownMessage>& shown) : shown_(shown) {}
    void warning(QWidget*, const QString& text) override {
        shown_.push_back({ShownMessage::Kind::Warning, text});
    }
    void error(QWidget*, const QString& text) override {
        shown_.push_back({ShownMessage::Kind::Error, text});
    }
    void information(QWidget*, const QString& text) override {
        shown_.push_back({ShownMessage::Kind::Information, text});
    }

  private:
    std::vector<ShownMessage>& shown_;
};

ScriptedMessages::ScriptedMessages()
    : previous_(replaceMessageService(std::make_unique<Service>(shown_))) {}

ScriptedMessages::~ScriptedMessages() {
    replaceMessageService(std::move(previous_));
}

}  // namespace ui
