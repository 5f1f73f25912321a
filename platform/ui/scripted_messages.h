// The scripted message service of the tests (DESIGN section 7): records every message instead of
// showing a box, answers questions and save-file dialogs from a script (No and a cancel when the
// script has run out). Installed for its lifetime; the previous service comes back when it ends.
// While it lives, a standard dialog of Qt that would wait for a person anyway (a message box, a
// file, print, page set-up, input, colour or font dialog shown by code that bypasses the scripted
// services) fails the running test, naming the dialog, and is cancelled at once instead of
// holding the test until its time-out.
#pragma once

#include <QObject>
#include <QString>
#include <deque>
#include <vector>

#include "platform/ui/messages.h"

namespace ui {

struct ShownMessage {
    enum class Kind { Warning, Error, Information, Question };
    Kind kind;
    QString text;
    QString title = {};  // the title given by the caller; empty for the standard one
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

    // The answer to the next question (true: Yes).
    void answer(bool yes) { answers_.push_back(yes); }
    // The file the next save-file dialog chooses (empty: cancelled).
    void chooseFile(const QString& path) { files_.push_back(path); }
    // The default extensions the save-file dialogs were opened with.
    const std::vector<QString>& fileDialogSuffixes() const { return suffixes_; }
    // The files the save-file dialogs suggested.
    const std::vector<QString>& fileDialogSuggestions() const { return suggestions_; }

  private:
    class Service;
    class UnexpectedDialogs;
    std::unique_ptr<UnexpectedDialogs> unexpectedDialogs_;
    std::vector<ShownMessage> shown_;
    std::deque<bool> answers_;
    std::deque<QString> files_;
    std::vector<QString> suffixes_;
    std::vector<QString> suggestions_;
    std::unique_ptr<MessageService> previous_;
};

}  // namespace ui
