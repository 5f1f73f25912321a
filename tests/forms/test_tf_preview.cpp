// The preview window, offscreen and modal as users get it: opening, the page field, every key of
// the paging table, the zoom list, the paging buttons and the menu short-cuts.
#include <gtest/gtest.h>

#include <ostream>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "forms/tf_preview.h"
#include "forms/tnum_edit.h"
#include "platform/report/print_dialogs.h"
#include "platform/report/viewer.h"
#include "tests/platform/report/sample_report.h"

namespace {

using Zoom = report::Viewer::ZoomMode;

class PreviewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        rows = report::testing::sampleRows({3, 6, 20});
        layout = report::testing::sampleReport(*rows);
        previousHandler = TF_Preview::setErrorHandler(
            [this](std::exception_ptr error) { errors.push_back(error); });
    }
    void TearDown() override {
        TF_Preview::setErrorHandler(previousHandler);
        QLocale::setDefault(QLocale::c());
    }

    template <typename T>
    T* child(const char* name) {
        T* found = form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    TNumEdit* page() { return child<TNumEdit>("NumEdit1"); }
    QComboBox* zoom() { return child<QComboBox>("AdrockComboBox1"); }
    report::Viewer& viewer() { return form.viewer(); }

    // Shows the window modally and runs `script` inside it once the report is produced and the
    // page field has the focus; the window is closed afterwards if the script left it open.
    void run(const std::function<void()>& script) {
        bool ran = false;
        QTimer::singleShot(0, &form, [&] {
            const bool ready =
                QTest::qWaitFor([&] { return form.executed() && page()->hasFocus(); }, 5000);
            EXPECT_TRUE(ready) << "the preview did not produce its report on opening: executed "
                               << form.executed() << " focus "
                               << (QApplication::focusWidget()
                                       ? QApplication::focusWidget()->objectName().toStdString()
                                       : "none")
                               << " active " << form.isActiveWindow();
            if (ready) script();
            ran = true;
            if (form.isVisible()) child<QToolButton>("B_Sair")->click();
        });
        form.Execute(*layout);
        EXPECT_TRUE(ran);
    }

    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k), mods);
    }

    std::unique_ptr<report::TableRowSource> rows;
    std::unique_ptr<report::Report> layout;
    TF_Preview form;
    std::vector<std::exception_ptr> errors;
    TF_Preview::ErrorHandler previousHandler;
};

TEST_F(PreviewTest, OpeningShowsPageOneAtPageWidth) {
    run([&] {
        EXPECT_EQ(form.windowTitle(), "Visualização");
        EXPECT_EQ(viewer().currentPage(), 1);
        EXPECT_EQ(viewer().zoomMode(), Zoom::PageWidth);
        EXPECT_EQ(zoom()->currentText(), "Largura da Página");
        EXPECT_EQ(page()->text(), "1");
        EXPECT_EQ(page()->Value(), 1);
        EXPECT_TRUE(child<QLabel>("L_Status")->text().startsWith("Página 1 de"));
        EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
    });
}

TEST_F(PreviewTest, EnterAndTabGoToTheTypedPage) {
    run([&] {
        QTest::keyClicks(page(), "3");
        key(Qt::Key_Return);
        EXPECT_EQ(viewer().currentPage(), 3);
        EXPECT_TRUE(page()->hasFocus());
        page()->selectAll();
        QTest::keyClicks(page(), "2");
        key(Qt::Key_Tab);
        EXPECT_EQ(viewer().currentPage(), 2);
        EXPECT_TRUE(zoom()->hasFocus());
        // Coming back to the field does not produce the report again.
        key(Qt::Key_G, Qt::ControlModifier);
        EXPECT_TRUE(page()->hasFocus());
        EXPECT_EQ(viewer().currentPage(), 2);
        EXPECT_TRUE(errors.empty());
    });
}

TEST_F(PreviewTest, APageNumberThatIsNotAWholeNumberIsAConversionError) {
    run([&] {
        viewer().gotoPage(2);
        QTest::keyClicks(page(), "99999999999");
        key(Qt::Key_Return);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THROW(std::rethrow_exception(errors[0]), std::invalid_argument);
        EXPECT_EQ(viewer().currentPage(), 2);
        EXPECT_TRUE(form.isVisible());
    });
}

enum class Where { Top, Middle, Bottom };
enum class At { First, Second, Last };

struct KeyCase {
    const char* why;
    At startPage;
    Where startPosition;
    int key;
    Qt::KeyboardModifiers mods;
    At expectedPage;
    Where expectedBase;
    int expectedSteps;            // line steps from expectedBase
    int expectedHorizontalSteps;  // line steps from the horizontal middle
};

// Names the case by its purpose in test listings.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.why;
}

class PreviewKeys : public PreviewTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PreviewKeys, MoveThePageAndTheScrollPosition) {
    const KeyCase& c = GetParam();
    run([&] {
        zoom()->setCurrentIndex(zoom()->findText("150%"));
        ASSERT_TRUE(page()->hasFocus());
        report::Viewer& v = viewer();
        v.produceAll();
        const auto pageOf = [&](At at) {
            return at == At::First ? 1 : at == At::Second ? 2 : v.pageCount();
        };
        const auto positionOf = [&](Where where) {
            const int bottom = v.verticalRange() - v.visibleHeight();
            return where == Where::Top ? 0 : where == Where::Bottom ? bottom : bottom / 2;
        };
        v.gotoPage(pageOf(c.startPage));
        v.setVerticalPosition(positionOf(c.startPosition));
        const int middle = (v.horizontalRange() - v.visibleWidth()) / 2;
        ASSERT_GT(middle, v.horizontalStep());
        v.setHorizontalPosition(middle);

        key(c.key, c.mods);

        EXPECT_EQ(v.currentPage(), pageOf(c.expectedPage)) << c.why;
        EXPECT_EQ(v.verticalPosition(),
                  positionOf(c.expectedBase) + c.expectedSteps * v.verticalStep())
            << c.why;
        EXPECT_EQ(v.horizontalPosition(), middle + c.expectedHorizontalSteps * v.horizontalStep())
            << c.why;
        EXPECT_EQ(page()->Value(), v.currentPage()) << c.why;
        EXPECT_TRUE(page()->hasFocus()) << c.why;
    });
}

const Qt::KeyboardModifiers kNone = Qt::NoModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

INSTANTIATE_TEST_SUITE_P(
    Table, PreviewKeys,
    ::testing::Values(
        KeyCase{"Page Up at the top goes to the previous page's bottom", At::Second, Where::Top,
                Qt::Key_PageUp, kNone, At::First, Where::Bottom, 0, 0},
        KeyCase{"Page Up at the top of page 1 scrolls it to its bottom", At::First, Where::Top,
                Qt::Key_PageUp, kNone, At::First, Where::Bottom, 0, 0},
        KeyCase{"Page Up inside a page scrolls up ten steps", At::Second, Where::Middle,
                Qt::Key_PageUp, kNone, At::Second, Where::Middle, -10, 0},
        KeyCase{"Page Down at the bottom goes to the next page's top", At::First, Where::Bottom,
                Qt::Key_PageDown, kNone, At::Second, Where::Top, 0, 0},
        KeyCase{"Page Down at the bottom of the last page scrolls it to its top", At::Last,
                Where::Bottom, Qt::Key_PageDown, kNone, At::Last, Where::Top, 0, 0},
        KeyCase{"Page Down inside a page scrolls down ten steps", At::First, Where::Middle,
                Qt::Key_PageDown, kNone, At::First, Where::Middle, 10, 0},
        KeyCase{"Page Up with Shift works the same", At::Second, Where::Top, Qt::Key_PageUp,
                Qt::ShiftModifier, At::First, Where::Bottom, 0, 0},
        KeyCase{"Ctrl+End shows the last page", At::First, Where::Middle, Qt::Key_End, kCtrl,
                At::Last, Where::Top, 0, 0},
        KeyCase{"Ctrl+Shift+End only scrolls to the bottom", At::First, Where::Middle, Qt::Key_End,
                kCtrl | Qt::ShiftModifier, At::First, Where::Bottom, 0, 0},
        KeyCase{"End scrolls to the bottom", At::Second, Where::Top, Qt::Key_End, kNone, At::Second,
                Where::Bottom, 0, 0},
        KeyCase{"Ctrl+Home shows the first page", At::Last, Where::Middle, Qt::Key_Home, kCtrl,
                At::First, Where::Top, 0, 0},
        KeyCase{"Alt+Ctrl+Home only scrolls to the top", At::Last, Where::Middle, Qt::Key_Home,
                kCtrl | Qt::AltModifier, At::Last, Where::Top, 0, 0},
        KeyCase{"Home scrolls to the top", At::Second, Where::Middle, Qt::Key_Home, kNone,
                At::Second, Where::Top, 0, 0},
        KeyCase{"Left scrolls one step left", At::First, Where::Middle, Qt::Key_Left, kNone,
                At::First, Where::Middle, 0, -1},
        KeyCase{"Right scrolls one step right", At::First, Where::Middle, Qt::Key_Right, kNone,
                At::First, Where::Middle, 0, 1},
        KeyCase{"Up scrolls one step up", At::First, Where::Middle, Qt::Key_Up, kNone, At::First,
                Where::Middle, -1, 0},
        KeyCase{"Down scrolls one step down", At::First, Where::Middle, Qt::Key_Down, kNone,
                At::First, Where::Middle, 1, 0}));

TEST_F(PreviewTest, TheZoomListSetsTheViewerAndReturnsTheFocusToThePageField) {
    run([&] {
        zoom()->setFocus();
        zoom()->setCurrentIndex(zoom()->findText("Página Inteira"));
        EXPECT_EQ(viewer().zoomMode(), Zoom::WholePage);
        EXPECT_TRUE(page()->hasFocus());
        zoom()->setCurrentIndex(zoom()->findText("Tamanho Normal"));
        const double normal = viewer().pixelsPerMm();
        zoom()->setCurrentIndex(zoom()->findText("50%"));
        EXPECT_NEAR(viewer().pixelsPerMm(), normal / 2, 1e-9);
        zoom()->setCurrentIndex(zoom()->findText("100%"));
        EXPECT_NEAR(viewer().pixelsPerMm(), normal, 1e-9);
    });
}

TEST_F(PreviewTest, PagingButtonsUpdateThePageField) {
    run([&] {
        child<QToolButton>("SpeedButton5")->click();
        EXPECT_EQ(page()->Value(), 2);
        child<QToolButton>("SpeedButton6")->click();
        EXPECT_EQ(page()->Value(), viewer().pageCount());
        child<QToolButton>("SpeedButton4")->click();
        EXPECT_EQ(page()->Value(), viewer().pageCount() - 1);
        child<QToolButton>("SpeedButton3")->click();
        EXPECT_EQ(page()->Value(), 1);
    });
}

class FileDialogs final : public report::PrintDialogs {
  public:
    bool choosePrinter(QPrinter& printer, const report::PrintRequest&) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        ++shown;
        return true;
    }
    QString file;
    int shown = 0;
};

TEST_F(PreviewTest, MenuShortcutsWorkFromThePageField) {
    QTemporaryDir dir;
    FileDialogs dialogs;
    dialogs.file = dir.filePath("printed.pdf");
    report::ScopedPrintDialogs scoped(dialogs);
    bool closedByEsc = false;
    run([&] {
        key(Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(dialogs.shown, 1);
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(zoom()->hasFocus());
        key(Qt::Key_G, Qt::ControlModifier);
        EXPECT_TRUE(page()->hasFocus());
        key(Qt::Key_Escape);
        closedByEsc = !form.isVisible();
    });
    EXPECT_TRUE(closedByEsc);
    QProcess info;
    info.start("pdfinfo", {dialogs.file});
    info.waitForFinished();
    const QString output = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(output);
    ASSERT_TRUE(pages.hasMatch()) << output.toStdString();
    EXPECT_EQ(pages.captured(1).toInt(), viewer().pageCount());
}

}  // namespace
