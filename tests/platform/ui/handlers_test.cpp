// Handler binding and the application-wide exception handler (platform/ui, DESIGN section 5).
#include <gtest/gtest.h>
#include <QPushButton>
#include <stdexcept>

#include "platform/ui/handlers.h"
#include "platform/ui/scripted_messages.h"

namespace {

// Checks where an exception thrown inside a handler ends up. Handlers are wrapped by bindHandler
// or guarded and made to throw; the error then goes to the installed exception handler, which the
// first test records as Caught entries, or to a plain message when none is installed. The
// installed handler is shared by the whole application, so the fixture removes it after each test.
struct Caught {
    QObject* sender = nullptr;
    QString text;
};

class HandlersTest : public ::testing::Test {
  protected:
    // The first test's handler holds references to that test's local variables, so leaving it
    // installed would let a later error use a vector that is gone.
    void TearDown() override { ui::setExceptionHandler({}); }
    ui::ScriptedMessages messages;
};

TEST_F(HandlersTest, SilentAbortIsDroppedAndOtherErrorsReachTheInstalledHandler) {
    std::vector<Caught> caught;
    ui::setExceptionHandler([&](QObject* sender, const std::exception& e) {
        caught.push_back({sender, QString::fromUtf8(e.what())});
    });
    QPushButton button;
    int presses = 0;
    ui::bindHandler(&button, &QPushButton::clicked, &button, [&] {
        // The first click throws the silent kind and the second a real error, so one button shows
        // both paths.
        if (++presses == 1) throw ui::SilentAbort();
        throw std::runtime_error("ORA-00942: table or view does not exist");
    });

    button.click();
    EXPECT_TRUE(caught.empty());
    button.click();
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_EQ(caught[0].sender, &button);
    EXPECT_EQ(caught[0].text, "ORA-00942: table or view does not exist");
    // An installed handler takes the place of the plain message; it does not come in addition to
    // it.
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(HandlersTest, WithoutAnInstalledHandlerTheErrorIsAPlainMessage) {
    QPushButton button;
    ui::bindHandler(&button, &QPushButton::clicked, &button,
                    [](bool) { throw std::runtime_error("falhou"); });
    button.click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0], (ui::ShownMessage{ui::ShownMessage::Kind::Error, "falhou"}));
}

TEST_F(HandlersTest, AHandlerThatFailsItselfHasItsOwnErrorShownPlainly) {
    ui::setExceptionHandler([](QObject*, const std::exception&) {
        throw std::runtime_error("ORA-03113: end-of-file on communication channel");
    });
    // The trailing () calls the wrapped function at once. The message expected below is that of
    // the failing handler, not "original".
    ui::guarded(nullptr, [] { throw std::runtime_error("original"); })();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "ORA-03113: end-of-file on communication channel");
}

TEST_F(HandlersTest, AnExceptionOfNoStandardKindStillEndsAtTheHandler) {
    // An int has no what() to show, so a fixed text stands in for the error.
    ui::guarded(nullptr, [] { throw 42; })();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Erro desconhecido");
}

}  // namespace
