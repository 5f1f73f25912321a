// Printing from a window with progress: the preview's Imprime and the report window's, offscreen.
// The print dialog is scripted to a PDF file; the progress dialog is found and answered the way a
// user does, from the window's own event loop while the pages go out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "forms/print_progress.h"
#include "forms/tf_preview.h"
#include "platform/report/generator.h"
#include "platform/report/print_dialogs.h"
#include "platform/report/viewer.h"
#include "platform/ui/scripted_messages.h"
#include "tests/pdf_tools.h"
#include "tests/platform/report/print_to_file.h"
#include "tests/platform/report/sample_report.h"

namespace {

// Looks at the print's progress dialog each time the window handles events during the print.
class ProgressWatch {
  public:
    explicit ProgressWatch(std::function<void(QProgressDialog&)> look) : look_(std::move(look)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            ++ticks;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* dialog = w->findChild<QProgressDialog*>("PrintProgress")) look_(*dialog);
            }
        });
        timer_.start(0);
    }
    int ticks = 0;

  private:
    std::function<void(QProgressDialog&)> look_;
    QTimer timer_;
};

class PrintProgressTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rows = report::testing::sampleRows({3, 10, 20});
        layout = report::testing::sampleReport(*rows);
        layout->setAllowPrintToFile(true);
        pageCount = static_cast<int>(report::generateAll(*layout).size());
        ASSERT_GE(pageCount, 5);
        ASSERT_TRUE(dir.isValid());
        dialogs.file = dir.filePath("printed.pdf");
    }

    // Opens the preview, presses its Imprime once the report is produced, and closes it.
    void printFromPreview() {
        QTimer::singleShot(0, &preview, [this] {
            ASSERT_TRUE(QTest::qWaitFor([this] { return preview.executed(); }, 5000));
            preview.findChild<QToolButton*>("B_Imprime")->click();
            preview.close();
        });
        layout->setDevice(report::Device::Screen);
        preview.Execute(*layout);
    }

    std::unique_ptr<report::TableRowSource> rows;
    std::unique_ptr<report::Report> layout;
    int pageCount = 0;
    QTemporaryDir dir;
    testing_support::PrintToFile dialogs;
    report::ScopedPrintDialogs scoped{dialogs};
    ui::ScriptedMessages messages;
    TF_Preview preview;
};

TEST_F(PrintProgressTest, ThePreviewsImprimeCountsThePagesAndTheWindowHandlesEventsMeanwhile) {
    QStringList labels;
    Qt::WindowModality modality = Qt::NonModal;
    ProgressWatch watch([&](QProgressDialog& dialog) {
        if (labels.isEmpty() || labels.back() != dialog.labelText()) labels << dialog.labelText();
        modality = dialog.windowModality();
    });
    printFromPreview();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(dialogs.shown, 1);
    EXPECT_TRUE(labels.contains(QStringLiteral("Imprimindo a página 1 de %1...").arg(pageCount)))
        << labels.join(" | ").toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("Imprimindo a página %1 de %1...").arg(pageCount)));
    EXPECT_EQ(modality, Qt::WindowModal) << "the preview takes no press while it prints";
    EXPECT_GE(watch.ticks, pageCount);
    EXPECT_TRUE(pdf_tools::info(dialogs.file).contains(QStringLiteral("Pages:")));
    EXPECT_EQ(preview.findChild<QProgressDialog*>("PrintProgress"), nullptr) << "gone afterwards";
}

// Cancel in the progress dialog stops the print at once: no file (and no job, see the print
// queue tests), no message, and the window goes on.
TEST_F(PrintProgressTest, CancelInTheProgressDialogStopsThePrintWithNothingWritten) {
    int cancelledAt = 0;
    ProgressWatch watch([&](QProgressDialog& dialog) {
        if (cancelledAt == 0) {
            cancelledAt = dialog.value() > 0 ? dialog.value() : 1;
            dialog.cancel();
        }
    });
    printFromPreview();
    EXPECT_GT(cancelledAt, 0);
    EXPECT_FALSE(QFile::exists(dialogs.file));
    EXPECT_TRUE(messages.shown().empty());

    // The report window's Imprime: the same dialog, the same Cancel.
    cancelledAt = 0;
    layout->setDevice(report::Device::Printer);
    QWidget window;
    EXPECT_FALSE(forms::printWithProgress(*layout, &window));
    EXPECT_GT(cancelledAt, 0);
    EXPECT_FALSE(QFile::exists(dialogs.file));
}

}  // namespace
