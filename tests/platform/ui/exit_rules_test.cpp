// Exit rules: leaving a field runs its rule; a refusal keeps the focus and cancels the action
// that took it away (platform/ui, DESIGN section 5).
#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/ui/exit_rules.h"
#include "platform/ui/handlers.h"
#include "platform/ui/scripted_messages.h"

namespace {

// Drives a small window with synthetic mouse and key events to check how an exit rule on its first
// field acts on focus, clicks and shortcuts. The rule that the fixture installs reads the shared
// verdict on each run, so a test sets the verdict, sends an event, and then compares the rule
// count, the click count, the focus and the scripted messages. The window must be active and the
// field focused before a test body starts, because losing that focus is what sets the rule off.
enum class Verdict { Accept, SilentRefusal, ErrorRefusal };

class ExitRulesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        field = new QLineEdit(&window);
        other = new QLineEdit(&window);
        button = new QPushButton(QStringLiteral("OK"), &window);
        layout->addWidget(field);
        layout->addWidget(other);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        // The run is counted before the rule may throw, so ruleRuns includes refused runs.
        ui::setExitRule(field, [this] {
            ++ruleRuns;
            if (verdict == Verdict::SilentRefusal) throw ui::SilentAbort();
            if (verdict == Verdict::ErrorRefusal) throw std::runtime_error("Código inválido");
        });
        window.show();
        QApplication::setActiveWindow(&window);
        // In a window that is not active hasFocus() stays false whatever setFocus() was told, so a
        // failure here ends the test before its body can report misleading results.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(field->hasFocus());
    }

    ui::ScriptedMessages messages;
    QWidget window;
    // The window owns these three as child widgets and deletes them with itself; nothing here may
    // delete them.
    QLineEdit* field = nullptr;
    QLineEdit* other = nullptr;
    QPushButton* button = nullptr;
    Verdict verdict = Verdict::Accept;
    int ruleRuns = 0;
    int clicks = 0;
};

TEST_F(ExitRulesTest, PressingAButtonRunsTheRuleOnceAndARefusalCancelsTheClick) {
    struct Case {
        Verdict verdict;
        int clicks;
        bool focusStays;
        size_t messages;
    };
    // ErrorRefusal has to stay the last row: each pass clears the messages, and the check after
    // the loop reads the one that the last pass left.
    for (const Case& c :
         {Case{Verdict::Accept, 1, false, 0}, Case{Verdict::SilentRefusal, 0, true, 0},
          Case{Verdict::ErrorRefusal, 0, true, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.verdict));
        // The accepted case leaves the focus off the field, so it is brought back first, before
        // the verdict is set and the counters are zeroed.
        field->setFocus();
        QApplication::processEvents();
        verdict = c.verdict;
        ruleRuns = clicks = 0;
        messages.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(ruleRuns, 1);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(field->hasFocus(), c.focusStays);
        EXPECT_EQ(messages.shown().size(), c.messages);
    }
    EXPECT_EQ(messages.shown().at(0).text, "Código inválido");
}

TEST_F(ExitRulesTest, AButtonsShortcutIsCancelledWhenTheRuleRefuses) {
    button->setText(QStringLiteral("&OK"));
    verdict = Verdict::SilentRefusal;
    // Alt+O is the mnemonic that the "&OK" text gives the button, so this key reaches the button
    // although the field has the focus.
    QTest::keyClick(field, Qt::Key_O, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(ruleRuns, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(field->hasFocus());

    // A shortcut presses the button down first and clicks it when a short timer ends. A refusal
    // must undo the press as well, or the click would still follow.
    EXPECT_FALSE(button->isDown());

    verdict = Verdict::Accept;
    QTest::keyClick(field, Qt::Key_O, Qt::AltModifier);
    // The count is not reset after the refusal: 2 is one refused run plus one accepted run. The
    // button's down state is checked instead of clicks because the clicked signal comes later,
    // from the timer.
    EXPECT_EQ(ruleRuns, 2);
    EXPECT_TRUE(button->isDown()) << "the shortcut's click is under way";
}

TEST_F(ExitRulesTest, TabbingAwayIsUndoneWhenTheRuleRefuses) {
    verdict = Verdict::SilentRefusal;
    QTest::keyClick(field, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(ruleRuns, 1);
    EXPECT_TRUE(field->hasFocus());

    verdict = Verdict::Accept;
    QTest::keyClick(field, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(ruleRuns, 2);
    // The second field is next in the tab order because it was created right after the first.
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(ExitRulesTest, AButtonThatTakesNoFocusLeavesTheCommitToItsAction) {
    auto* toolButton = new QToolButton(&window);
    window.layout()->addWidget(toolButton);
    toolButton->setFocusPolicy(Qt::NoFocus);
    // Clicking a button with Qt::NoFocus leaves the focus in the field, so no exit takes place and
    // the action has to call commitFocus itself. A refusal leaves commitFocus as an exception,
    // which skips ++clicks and is turned into the message by guarded.
    QObject::connect(toolButton, &QToolButton::clicked, ui::guarded(toolButton, [this] {
                         ui::commitFocus(&window);
                         ++clicks;
                     }));
    verdict = Verdict::ErrorRefusal;
    QTest::mouseClick(toolButton, Qt::LeftButton);
    EXPECT_EQ(ruleRuns, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(field->hasFocus());
    ASSERT_EQ(messages.shown().size(), 1u);

    verdict = Verdict::Accept;
    QTest::mouseClick(toolButton, Qt::LeftButton);
    EXPECT_EQ(ruleRuns, 2);
    EXPECT_EQ(clicks, 1);
}

// A toolbar action commits the focused field in place; the rule has run once for that value, so
// neither a second commit nor leaving the field runs it again, until the user edits the field.
TEST_F(ExitRulesTest, AFieldCommittedInPlaceIsCheckedAgainOnlyAfterAnEdit) {
    struct Case {
        const char* what;
        std::function<void()> edit;
        int runsOnLeaving;
    };
    // The last number counts the rule's runs from the edit up to and including the Tab, so the 0
    // for "a second commit" covers both that commit and the leaving. What counts as an edit is the
    // user's input, not a changed text: a mere click gives 1, while setText gives 0.
    const std::vector<Case> cases{
        {"left untouched", [] {}, 0},
        {"a second commit", [this] { ui::commitFocus(&window); }, 0},
        {"typed into", [this] { QTest::keyClicks(field, "7"); }, 1},
        {"pasted into with the keyboard",
         [this] { QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier); }, 1},
        {"clicked into", [this] { QTest::mouseClick(field, Qt::LeftButton); }, 1},
        {"changed by code", [this] { field->setText("5"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field->setFocus();
        QApplication::processEvents();
        ui::commitFocus(&window);
        // Zeroed after the first commit, so that commit's own run stays out of the count.
        ruleRuns = 0;
        c.edit();
        QTest::keyClick(field, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(ruleRuns, c.runsOnLeaving);
        EXPECT_TRUE(other->hasFocus());
        // Second round without a commit: the exemption a commit gives must end with the next
        // leaving, so this Tab runs the rule once in each case.
        ruleRuns = 0;
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_EQ(ruleRuns, 1) << "a later leaving is checked as usual";
    }
}

TEST_F(ExitRulesTest, ARefusedCommitIsCheckedAgainOnLeaving) {
    verdict = Verdict::SilentRefusal;
    // Called outside guarded, so the refusal reaches the caller as the exception itself.
    EXPECT_THROW(ui::commitFocus(&window), ui::SilentAbort);
    verdict = Verdict::Accept;
    QTest::keyClick(field, Qt::Key_Tab);
    QApplication::processEvents();
    // One run for the refused commit and one for the Tab: a value that was refused does not count
    // as checked.
    EXPECT_EQ(ruleRuns, 2);
    EXPECT_TRUE(other->hasFocus());
}

}  // namespace
