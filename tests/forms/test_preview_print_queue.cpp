// The preview's Imprime on real print queues (tests/platform/report/print_system.h): the job the
// queue gets, and what the print system says when it takes none, as the user reads it.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "forms/tf_preview.h"
#include "platform/report/print_dialogs.h"
#include "platform/ui/scripted_messages.h"
#include "tests/platform/report/print_system.h"
#include "tests/platform/report/sample_report.h"

namespace {

// A print dialog answered by picking a queue.
class PickQueue final : public report::PrintDialogs {
  public:
    explicit PickQueue(QString queue) : queue_(std::move(queue)) {}
    bool choosePrinter(QPrinter& printer, const report::PrintRequest&) override {
        // The request is ignored: the queue name is the only setting this answer changes on the
        // printer.
        printer.setPrinterName(queue_);
        return true;
    }

  private:
    QString queue_;
};

TEST(PreviewPrintQueueTest, ImprimePutsTheReportOnTheQueueOrTellsWhyNot) {
    struct Case {
        const char* queue;
        std::size_t jobs;
        // Null when no message is expected, as for A4, whose job goes through.
        const char* told;
    };
    const Case cases[] = {
        {"A4", 1, nullptr},
        {"Recusa", 0,
         "O relatório não foi impresso: a impressora \"Recusa\" não está aceitando trabalhos (Sem "
         "papel na bandeja 2)."},
        {"Parada", 0,
         "O relatório não foi impresso: a impressora \"Parada\" está parada (Tampa aberta)."},
    };
    // Stops the test here, before the loop reads jobs through this pointer.
    ASSERT_NE(testing_support::printSystem(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue);
        auto rows = report::testing::sampleRows({2, 4, 10});
        auto layout = report::testing::sampleReport(*rows);
        layout->setAllowPrintToFile(true);
        layout->setDevice(report::Device::Screen);
        PickQueue dialogs(c.queue);
        // Declared after `dialogs`, so it is destroyed first and the picker outlives its
        // registration.
        const report::ScopedPrintDialogs scoped(dialogs);
        ui::ScriptedMessages messages;
        TF_Preview preview;
        // Queued before Execute, which runs the modal window: the script fires from the event loop
        // once that is running, then waits for executed() before it clicks. Its reference captures
        // stay valid because Execute returns within this iteration.
        QTimer::singleShot(0, &preview, [&] {
            ASSERT_TRUE(QTest::qWaitFor([&] { return preview.executed(); }, 5000));
            preview.findChild<QToolButton*>("B_Imprime")->click();
            EXPECT_TRUE(preview.isVisible()) << "the window stays open";
            preview.close();
        });
        preview.Execute(*layout);
        // The whole list is compared, so an unexpected message fails too: A4 needs an empty list,
        // Recusa and Parada exactly one Error with the full text.
        std::vector<ui::ShownMessage> told;
        if (c.told != nullptr) told.push_back({ui::ShownMessage::Kind::Error, c.told});
        EXPECT_EQ(messages.shown(), told);
        EXPECT_EQ(testing_support::printSystem()->jobs(c.queue).size(), c.jobs);
    }
}

}  // namespace
