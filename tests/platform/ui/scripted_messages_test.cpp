// The scripted message service (platform/ui/scripted_messages.h): a standard dialog that code
// shows past the scripted services fails the running test and is cancelled, so the test ends at
// once instead of waiting for its time-out; the windows of the program itself are left alone.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/scripted_messages.h"

namespace {

// Runs standard dialogs while a ui::ScriptedMessages object lives and checks that each is rejected
// with exactly one non-fatal failure naming its class. The failure is expected, so a GoogleTest
// reporter catches it before it reaches the real result. The other tests mark the limits of the
// watch: a plain QDialog, and a message box shown after the object is gone, both end by their own
// timer.
TEST(ScriptedMessagesTest, AStandardDialogShownPastTheScriptFailsTheTestAndIsCancelled) {
    struct Case {
        const char* className;
        std::function<std::unique_ptr<QDialog>()> make;
    };
    QPrinter printer;
    const Case cases[] = {
        {"QMessageBox",
         [] {
             return std::make_unique<QMessageBox>(QMessageBox::Warning, "Aviso", "Continuar?",
                                                  QMessageBox::Yes | QMessageBox::No);
         }},
        {"QFileDialog", [] { return std::make_unique<QFileDialog>(nullptr, "Salvar"); }},
        {"QPrintDialog", [&] { return std::make_unique<QPrintDialog>(&printer); }},
        {"QInputDialog", [] { return std::make_unique<QInputDialog>(); }},
        {"QColorDialog", [] { return std::make_unique<QColorDialog>(); }},
    };
    ui::ScriptedMessages messages;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        const auto dialog = c.make();
        testing::TestPartResultArray failures;
        // Neither Rejected (0) nor Accepted (1), so the value checked below must come from exec.
        int result = -1;
        {
            // Takes over this thread's results while it lives. The block must end before the
            // checks below, or their own failures would be caught as well.
            const testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &failures);
            result = dialog->exec();
        }
        EXPECT_EQ(result, QDialog::Rejected);
        // Fatal on a mismatch, because the lines below read entry 0.
        ASSERT_EQ(failures.size(), 1);
        EXPECT_TRUE(failures.GetTestPartResult(0).nonfatally_failed());
        const std::string message = failures.GetTestPartResult(0).message();
        EXPECT_NE(message.find(c.className), std::string::npos) << message;
    }
}

TEST(ScriptedMessagesTest, AWindowOfTheProgramIsLeftToTheTest) {
    ui::ScriptedMessages messages;
    QDialog window;
    // Set before exec, which blocks; the timer fires once the dialog's event loop runs. A dialog
    // cancelled by the service would return Rejected instead.
    QTimer::singleShot(0, &window, &QDialog::accept);
    EXPECT_EQ(window.exec(), QDialog::Accepted);
}

TEST(ScriptedMessagesTest, OnceTheScriptEndsDialogsAreWatchedNoMore) {
    { ui::ScriptedMessages messages; }
    QMessageBox box(QMessageBox::Information, "Info", "Texto", QMessageBox::Ok);
    QTimer::singleShot(0, &box, &QDialog::accept);
    EXPECT_EQ(box.exec(), QDialog::Accepted);
}

}  // namespace
