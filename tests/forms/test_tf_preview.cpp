// The preview window, offscreen and modal as users get it: opening, the page field, every key of
// the paging table, the mouse wheel, the zoom list, the paging buttons, the menu short-cuts, the
// names screen readers give its controls, and its errors reaching the user by the application's
// own route.
#include <gtest/gtest.h>

#include <ostream>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include "forms/tf_preview.h"
#include "forms/tnum_edit.h"
#include "platform/report/print_dialogs.h"
#include "platform/report/viewer.h"
#include "platform/ui/scripted_messages.h"
#include "tests/platform/report/print_to_file.h"
#include "tests/platform/report/sample_report.h"

namespace {

using Zoom = report::Viewer::ZoomMode;

// Each test gets its own window over a fresh report. The fixture is constructed before SetUp, so
// the form exists before the locale changes and before there is a report; it only meets the report
// when run calls Execute.
class PreviewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The default locale belongs to the whole process, so TearDown has to put the C locale
        // back or later tests would format and parse numbers the Brazilian way. Here it makes the
        // comma the decimal separator, which the pasted "2,5" further down relies on.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        rows = report::testing::sampleRows({3, 6, 20});
        layout = report::testing::sampleReport(*rows);
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // The errors shown to the user: with no application-wide handler installed (outside the
    // library), each is the plain error message; the preview has no handler of its own.
    std::vector<QString> errors() const {
        std::vector<QString> shown;
        // Any message that is not an error fails the test here, so a test that expects an empty or
        // one-element list also proves that no information or question box came up. The list
        // covers everything since the last messages.clear(), across several runs.
        for (const ui::ShownMessage& m : messages.shown()) {
            EXPECT_EQ(m.kind, ui::ShownMessage::Kind::Error) << m.text.toStdString();
            shown.push_back(m.text);
        }
        return shown;
    }

    template <typename T>
    T* child(const char* name) {
        // The search goes through all descendants and must match both type and object name. A miss
        // is recorded as a failure naming the child, and null is returned.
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
        // Set even when the script is skipped, so the check after Execute tells a window that
        // never ran its event loop from one that opened but was not ready.
        bool ran = false;
        // Queued before Execute because Execute blocks in the modal loop, and the timer fires
        // inside that loop. A fatal assertion in a script leaves only the script: the window is
        // still closed below, Execute returns, and the statements after run in the test still
        // execute.
        QTimer::singleShot(0, &form, [&] {
            // Waiting for the focus as well as the report matters because key() sends to whichever
            // widget has the focus. After five seconds the script is skipped, but the window is
            // still closed so that the test cannot hang.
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
            // A script may have closed the window itself, as the Esc test does; pressing the
            // button again would then act on a hidden window.
            if (form.isVisible()) child<QToolButton>("B_Sair")->click();
        });
        // The report is looked up at this moment, so a test may replace the layout or its data
        // source before calling run.
        form.Execute(*layout);
        EXPECT_TRUE(ran);
    }

    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // Goes to the focused widget rather than to a named one, so each key press also tests that
        // the focus is where a user would have it. The key is an int to match the field in
        // KeyCase.
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k), mods);
    }

    // One notch of the mouse wheel over the page: up for a positive delta.
    void wheel(int delta, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // A scroll area receives wheel events through its viewport, so the event is aimed at the
        // centre of that. A delta of 120 is one full notch in Qt's units. sendEvent delivers at
        // once, so the effect can be checked as soon as this returns.
        QWidget* port = viewer().viewport();
        const QPointF at = QRectF(port->rect()).center();
        QWheelEvent event(at, port->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(port, &event);
    }

    // Members are destroyed in reverse order: the form goes first, then the scripted messages, the
    // report and last the rows it reads. Keep the form last and the rows before the layout.
    std::unique_ptr<report::TableRowSource> rows;
    std::unique_ptr<report::Report> layout;
    ui::ScriptedMessages messages;
    TF_Preview form;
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

// A report that selects nothing says so in the status line, besides its totals of zero; one with
// rows does not.
TEST_F(PreviewTest, AReportThatSelectsNothingSaysSoInTheStatusLine) {
    const auto statusOf = [&]() {
        QString status;
        run([&] {
            // Produces the remaining pages first, so the total in the status line is final when it
            // is read.
            viewer().produceAll();
            status = child<QLabel>("L_Status")->text();
        });
        return status;
    };
    // The end anchor is what proves that a report with rows carries no remark after the page
    // total.
    EXPECT_TRUE(statusOf().contains(QRegularExpression("^Página 1 de [1-9]\\d*$")));
    auto none = report::testing::sampleRows({0, 0, 0});
    ASSERT_EQ(none->rowCount(), 0u);
    // The report is given a plain pointer, so the empty source has to live through the second run.
    // That run opens the same window again, which also shows that the remark follows the report
    // and not the window.
    layout->setDataSource(none.get());
    EXPECT_EQ(statusOf(), "Página 1 de 1 (nenhum registro selecionado)");
    EXPECT_TRUE(errors().empty());
}

// Exportar's save dialog opens on the report's title and the day, in a folder of the user's.
TEST_F(PreviewTest, ExportarSuggestsTheReportsTitleAndTheDay) {
    layout->setTitle(QStringLiteral("Relação de Caixas"));
    run([&] { child<QToolButton>("B_Exportar")->click(); });  // the scripted dialog cancels
    ASSERT_EQ(messages.fileDialogSuggestions().size(), 1u);
    const QFileInfo suggested(messages.fileDialogSuggestions().front());
    EXPECT_EQ(suggested.fileName(),
              QStringLiteral("Relação de Caixas ") + QDate::currentDate().toString(Qt::ISODate));
    EXPECT_TRUE(suggested.dir().exists());
    // The exact folder depends on the machine running the test, so only its place under the home
    // folder is checked.
    EXPECT_TRUE(suggested.absolutePath().startsWith(QDir::homePath()));
    EXPECT_TRUE(messages.shown().empty()) << "nothing exported";
}

// Restored from maximised the window is large enough to read a page in, centred on its screen.
TEST_F(PreviewTest, RestoredFromMaximisedTheWindowKeepsAUsableSize) {
    run([&] {
        const QRect screen = form.screen()->availableGeometry();
        form.showNormal();
        // The new window state and size take effect through events, so they are handled before
        // anything is measured.
        QApplication::processEvents();
        EXPECT_FALSE(form.windowState() & Qt::WindowMaximized);
        EXPECT_GE(form.width(), screen.width() / 2) << form.width() << "x" << form.height();
        EXPECT_GE(form.height(), screen.height() / 2) << form.width() << "x" << form.height();
        // Centres are whole pixels, so odd widths, heights and frame sizes can shift them
        // slightly; two pixels are allowed for that.
        EXPECT_LE(std::abs(form.frameGeometry().center().x() - screen.center().x()), 2);
        EXPECT_LE(std::abs(form.frameGeometry().center().y() - screen.center().y()), 2);
        EXPECT_GT(viewer().visibleHeight(), 200) << "room for a page";
    });
}

// The tool bar never folds its last controls into its "more" pop-up: a page field hidden there
// takes no focus, and a window that opens small before it is maximised would not produce its
// report.
TEST_F(PreviewTest, AtItsSmallestTheWindowShowsEveryControlOfItsToolBar) {
    run([&] {
        form.showNormal();
        // Qt raises a size below the minimum to the minimum, so asking for one pixel gives the
        // smallest window a user can reach.
        form.resize(1, 1);
        QApplication::processEvents();
        for (const char* name :
             {"B_Sair", "B_Imprime", "B_Exportar", "SpeedButton3", "NumEdit1", "SpeedButton6"}) {
            EXPECT_TRUE(child<QWidget>(name)->isVisible()) << name << " at width " << form.width();
        }
        EXPECT_TRUE(zoom()->isVisible()) << "at width " << form.width();
    });
}

TEST_F(PreviewTest, EnterAndTabGoToTheTypedPage) {
    run([&] {
        // The field already holds "1" and nothing is selected here, so reaching page 3 also shows
        // that the typed digit replaces the old number on opening. After Enter the focus has not
        // left the field, so the test selects the text itself before typing again.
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
        EXPECT_TRUE(errors().empty());
    });
}

// A case is a function that fills the field, not a text to type, because the two values arrive by
// different routes: one set by code, one pasted.
struct BadPage {
    const char* why;
    std::function<void(TNumEdit&)> enter;
    const char* shown;  // the text the error names
};

// Names the case by its purpose in test listings.
void PrintTo(const BadPage& c, std::ostream* out) {
    *out << c.why;
}

class PreviewBadPage : public PreviewTest, public ::testing::WithParamInterface<BadPage> {};

TEST_P(PreviewBadPage, IsAConversionErrorForTheApplicationsHandlerAndTheWindowStaysOpen) {
    const BadPage& c = GetParam();
    run([&] {
        // Starts from page 2 so that a failed conversion that fell back to page 1 would be
        // noticed; an unchanged page 1 would look the same as that fallback.
        viewer().gotoPage(2);
        c.enter(*page());
        key(Qt::Key_Return);
        // Fatal because the next line indexes the first error. Exactly one is expected, so an
        // error reported twice for one key press fails too.
        ASSERT_EQ(errors().size(), 1u) << c.why;
        EXPECT_TRUE(errors()[0].contains(c.shown)) << errors()[0].toStdString();
        EXPECT_EQ(viewer().currentPage(), 2) << c.why;
        EXPECT_TRUE(form.isVisible()) << c.why;
    });
}

// 99999999999 is above 2147483647, the largest 32-bit int, and "2,5" is two and a half under the
// Brazilian locale, so neither can be a page number. Each must appear in the error as the user saw
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewBadPage,
    ::testing::Values(BadPage{"a page number too large for a whole number",
                              [](TNumEdit& field) { field.setValue(99999999999.0); },
                              "99999999999"},
                      BadPage{"a fraction pasted into the field",
                              [](TNumEdit& field) {
                                  QApplication::clipboard()->setText("2,5");
                                  QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
                              },
                              "2,5"}));

// Rows that fail as a lost connection does, after a number of good ones.
class FailingRows final : public report::RowSource {
  public:
    // Keeps a reference only, so the wrapped rows must outlive this object.
    FailingRows(report::RowSource& rows, int goodRows) : rows_(rows), goodRows_(goodRows) {}

    QStringList columns() const override { return rows_.columns(); }
    void restart() override {
        // Counting starts again with each pass over the rows, so every generation of the report
        // fails at the same row.
        read_ = 0;
        rows_.restart();
    }
    bool next() override {
        // The count is compared before it is raised, and the throw comes before the wrapped source
        // moves. With goodRows 0 the first call throws; with 300 the first 300 calls pass and the
        // 301st throws. The wrapped source must hold at least 300 rows for the second case to fail
        // part-way.
        if (read_++ == goodRows_) throw std::runtime_error("ORA-03113: end-of-file on channel");
        return rows_.next();
    }
    QVariant value(int column) const override { return rows_.value(column); }

  private:
    report::RowSource& rows_;
    int goodRows_;
    int read_ = 0;
};

TEST_F(PreviewTest, AFailingGenerationReachesTheApplicationsHandlerAndTheWindowStaysOpen) {
    struct Case {
        const char* why;
        int goodRows;
        int pageShown;
    };
    // With no good row no page is ever produced and the viewer stays at page 0; with 300 the first
    // page is complete before the failure and stays on show. In both cases run still needs
    // executed() to become true, so a failed generation has to count as executed.
    for (const Case& c : {Case{"on the first page", 0, 0}, Case{"on a later page", 300, 1}}) {
        FailingRows failing(*rows, c.goodRows);
        layout = report::testing::sampleReport(failing);
        // errors() counts everything since the last clear, so the first case's error would
        // otherwise be counted again in the second.
        messages.clear();
        run([&] {
            // The failure on a later page may come after the window is ready, because the first
            // page can be shown before the rest is produced. Hence the wait instead of an
            // immediate check.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !errors().empty(); }, 5000)) << c.why;
            EXPECT_EQ(errors().size(), 1u) << c.why;
            EXPECT_TRUE(errors()[0].contains("ORA-03113")) << errors()[0].toStdString();
            EXPECT_EQ(viewer().currentPage(), c.pageShown) << c.why;
            EXPECT_TRUE(form.isVisible()) << c.why;
        });
    }
}

// Positions and pages are symbolic because the cases are built before any window exists; the
// scroll range and the page count are known only once the report is produced, and each test turns
// these into numbers then.
enum class Where { Top, Middle, Bottom };
enum class At { First, Second, Last };

// The expected position is a base plus a number of steps, so the table does not depend on the
// screen's resolution or the step size.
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
        // At 150% the page is larger than the view in both directions, which leaves room to
        // scroll. Picking an entry also gives the focus back to the page field, which the keys
        // below need.
        zoom()->setCurrentIndex(zoom()->findText("150%"));
        ASSERT_TRUE(page()->hasFocus());
        report::Viewer& v = viewer();
        // The last page is known only when every page has been produced; before that pageCount()
        // could still grow between the start and the check.
        v.produceAll();
        const auto pageOf = [&](At at) {
            return at == At::First ? 1 : at == At::Second ? 2 : v.pageCount();
        };
        const auto positionOf = [&](Where where) {
            // The largest scroll position is the range less what is visible. With a range of 1500
            // and 600 visible, the bottom is 900 and the middle 450.
            const int bottom = v.verticalRange() - v.visibleHeight();
            return where == Where::Top ? 0 : where == Where::Bottom ? bottom : bottom / 2;
        };
        v.gotoPage(pageOf(c.startPage));
        // Set after the page, so that turning to the page cannot undo it.
        v.setVerticalPosition(positionOf(c.startPosition));
        const int middle = (v.horizontalRange() - v.visibleWidth()) / 2;
        // Guarantees room for one step to either side; otherwise the Left and Right cases would be
        // cut off at the edge and fail for the wrong reason.
        ASSERT_GT(middle, v.horizontalStep());
        v.setHorizontalPosition(middle);

        key(c.key, c.mods);

        EXPECT_EQ(v.currentPage(), pageOf(c.expectedPage)) << c.why;
        // With a middle of 450 and a step of 20, Page Down inside a page must end at 450 + 10 * 20
        // = 650. The ten-step cases therefore need at least ten vertical steps between the middle
        // and either end.
        EXPECT_EQ(v.verticalPosition(),
                  positionOf(c.expectedBase) + c.expectedSteps * v.verticalStep())
            << c.why;
        // Checked for each key, so turning a page must also keep the horizontal position.
        EXPECT_EQ(v.horizontalPosition(), middle + c.expectedHorizontalSteps * v.horizontalStep())
            << c.why;
        EXPECT_EQ(page()->Value(), v.currentPage()) << c.why;
        EXPECT_TRUE(page()->hasFocus()) << c.why;
    });
}

const Qt::KeyboardModifiers kNone = Qt::NoModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

// At the two ends of the report Page Up and Page Down stay on the page and jump to its other end.
// Home and End turn pages only with Ctrl alone; with Shift or Alt added they scroll as the plain
// key does.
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
        // The focus is moved away first, so that finding it on the page field afterwards proves
        // that choosing an entry brought it back.
        zoom()->setFocus();
        zoom()->setCurrentIndex(zoom()->findText("Página Inteira"));
        EXPECT_EQ(viewer().zoomMode(), Zoom::WholePage);
        EXPECT_TRUE(page()->hasFocus());
        zoom()->setCurrentIndex(zoom()->findText("Tamanho Normal"));
        // The normal size serves as the reference, so the percentages are checked as ratios and
        // the test does not depend on the screen's resolution.
        const double normal = viewer().pixelsPerMm();
        zoom()->setCurrentIndex(zoom()->findText("50%"));
        EXPECT_NEAR(viewer().pixelsPerMm(), normal / 2, 1e-9);
        zoom()->setCurrentIndex(zoom()->findText("100%"));
        EXPECT_NEAR(viewer().pixelsPerMm(), normal, 1e-9);
    });
}

// An entry is known by its place in the list: a caption in other words zooms the same.
TEST_F(PreviewTest, TheZoomEntryIsKnownByItsPlaceNotItsCaption) {
    run([&] {
        // Both places are looked up before the captions change, since findText could not find them
        // afterwards.
        const int wholePage = zoom()->findText("Página Inteira");
        const int half = zoom()->findText("50%");
        zoom()->setItemText(wholePage, "Whole page");
        zoom()->setItemText(half, "Half");
        zoom()->setCurrentIndex(wholePage);
        EXPECT_EQ(viewer().zoomMode(), Zoom::WholePage);
        zoom()->setCurrentIndex(half);
        EXPECT_EQ(viewer().zoomMode(), Zoom::Percentage);
        EXPECT_EQ(viewer().zoomPercentage(), 50);
        EXPECT_TRUE(errors().empty());
    });
}

// Unlike KeyCase this gives no number of steps: how far a notch scrolls inside a page is left
// open, and only the direct page turns have an exact position.
struct WheelCase {
    const char* why;
    At startPage;
    Where startPosition;
    int delta;  // positive: the wheel turned up
    At expectedPage;
    Where expectedPosition;  // Middle: anywhere strictly inside the page
};

// Names the case by its purpose in test listings.
void PrintTo(const WheelCase& c, std::ostream* out) {
    *out << c.why;
}

class PreviewWheel : public PreviewTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(PreviewWheel, ScrollsOnFromOnePageToTheNext) {
    const WheelCase& c = GetParam();
    run([&] {
        zoom()->setCurrentIndex(zoom()->findText("150%"));
        report::Viewer& v = viewer();
        v.produceAll();
        const auto pageOf = [&](At at) {
            return at == At::First ? 1 : at == At::Second ? 2 : v.pageCount();
        };
        // Taken once and used for both the start and the expected page, so the check relies on the
        // two having the same scroll range at this zoom.
        const int bottom = v.verticalRange() - v.visibleHeight();
        ASSERT_GT(bottom, 0);
        v.gotoPage(pageOf(c.startPage));
        v.setVerticalPosition(c.startPosition == Where::Top      ? 0
                              : c.startPosition == Where::Bottom ? bottom
                                                                 : bottom / 2);

        wheel(c.delta);

        EXPECT_EQ(v.currentPage(), pageOf(c.expectedPage)) << c.why;
        EXPECT_EQ(page()->Value(), v.currentPage()) << c.why;
        switch (c.expectedPosition) {
            case Where::Top:
                EXPECT_EQ(v.verticalPosition(), 0) << c.why;
                break;
            case Where::Bottom:
                EXPECT_EQ(v.verticalPosition(), bottom) << c.why;
                break;
            case Where::Middle:
                // Strictly inside the page proves movement only for a start at the top. A start in
                // the middle would pass these two checks without moving, so the third one rules
                // out the starting position.
                EXPECT_GT(v.verticalPosition(), 0) << c.why;
                EXPECT_LT(v.verticalPosition(), bottom) << c.why;
                EXPECT_NE(v.verticalPosition(), bottom / 2) << c.why << ": it did not scroll";
                break;
        }
        EXPECT_TRUE(page()->hasFocus()) << c.why;
    });
}

// The wheel differs from Page Up and Page Down at the ends of the report: it stops there, where
// the keys jump to the other end of the page.
INSTANTIATE_TEST_SUITE_P(
    Table, PreviewWheel,
    ::testing::Values(WheelCase{"down at the bottom of a page goes to the top of the next",
                                At::First, Where::Bottom, -120, At::Second, Where::Top},
                      WheelCase{"up at the top of a page goes to the bottom of the previous",
                                At::Second, Where::Top, 120, At::First, Where::Bottom},
                      WheelCase{"down inside a page scrolls it", At::Second, Where::Middle, -120,
                                At::Second, Where::Middle},
                      WheelCase{"up inside a page scrolls it", At::Second, Where::Middle, 120,
                                At::Second, Where::Middle},
                      WheelCase{"down at the top of a page scrolls it", At::Second, Where::Top,
                                -120, At::Second, Where::Middle},
                      WheelCase{"up at the top of the first page stays there", At::First,
                                Where::Top, 120, At::First, Where::Top},
                      WheelCase{"down at the bottom of the last page stays there", At::Last,
                                Where::Bottom, -120, At::Last, Where::Bottom}));

// Ctrl+wheel forward always enlarges the page, up to the largest zoom the list offers (the page
// width, in a window wide enough, is larger than 150 %), and back makes it smaller down to the
// smallest; at either end the zoom stays. The list shows the entry reached.
TEST_F(PreviewTest, CtrlWheelForwardEnlargesUpToTheListsLargestZoomAndTheListFollows) {
    run([&] {
        // Turns pixels per millimetre into a percentage of real size. At 96 dpi, 100% is 96 /
        // 25.4, about 3.78 pixels per millimetre, so a scale of 5.67 gives 150.
        const auto shown = [&] {
            return viewer().pixelsPerMm() / (viewer().logicalDpiX() / 25.4) * 100;
        };
        const auto choose = [&](const char* entry) {
            // Choosing the entry that is already current would emit no change and leave the zoom
            // untouched; clearing the choice first makes the next line always a change.
            zoom()->setCurrentIndex(-1);
            zoom()->setCurrentIndex(zoom()->findText(QString::fromUtf8(entry)));
        };
        // Measures the size each entry really gives, because the page-width and whole-page entries
        // depend on the window. It must be repeated after a resize, and it leaves the last entry
        // chosen.
        const auto sizes = [&] {
            std::vector<double> each;
            for (int i = 0; i < zoom()->count(); ++i) {
                zoom()->setCurrentIndex(-1);
                zoom()->setCurrentIndex(i);
                each.push_back(shown());
            }
            return each;
        };
        const auto walk = [&](int delta, const std::vector<double>& size) {
            const double end = delta > 0 ? *std::max_element(size.begin(), size.end())
                                         : *std::min_element(size.begin(), size.end());
            // One notch more than there are entries, so the walk reaches the end even if every
            // notch moves a single entry, and the remaining notches test that the zoom stays
            // there.
            for (std::size_t i = 0; i <= size.size(); ++i) {
                const double before = shown();
                wheel(delta, Qt::ControlModifier);
                const double after = shown();
                // Sizes are in percentage points, and within half a point of the end counts as
                // being there. Before that every notch must change the size in its direction; at
                // the end it must change nothing.
                if (std::abs(before - end) > 0.5) {
                    EXPECT_TRUE(delta > 0 ? after > before : after < before)
                        << before << " -> " << after << " delta " << delta;
                } else {
                    EXPECT_DOUBLE_EQ(after, before) << "at the end the zoom stays";
                }
                const int entry = zoom()->currentIndex();
                // The list has no current entry at -1, which could not index the sizes. The
                // failure leaves only this walk.
                ASSERT_GE(entry, 0);
                EXPECT_NEAR(after, size[static_cast<std::size_t>(entry)], 0.5)
                    << "the list shows " << zoom()->currentText().toStdString();
            }
            EXPECT_NEAR(shown(), end, 0.5);
        };
        for (const bool wide : {false, true}) {
            SCOPED_TRACE(wide ? "a wide window" : "maximised");
            if (wide) {
                // Wide enough for the page width to exceed 150%, which the checks after the loop
                // need; they run in this window because it is the last one tried.
                form.showNormal();
                form.resize(2400, 1300);
                QApplication::processEvents();
            }
            const std::vector<double> size = sizes();
            choose("10%");
            walk(120, size);
            walk(-120, size);
            EXPECT_EQ(zoom()->currentText(), "10%");
            // A touchpad's half notches: one stop per whole notch.
            wheel(60, Qt::ControlModifier);
            EXPECT_EQ(zoom()->currentText(), "10%");
            // The earlier 60 is kept and adds up to 60 + 60 = 120, one whole notch, so only now
            // does the zoom move, from 10% to 25%.
            wheel(60, Qt::ControlModifier);
            EXPECT_EQ(zoom()->currentText(), "25%");
        }
        // Here the page width is the largest zoom: forward from it keeps it.
        choose("Largura da Página");
        const double pageWidth = shown();
        // The half point keeps the page width apart from the 150% entry, so that the two are
        // separate stops for the wheel.
        ASSERT_GT(pageWidth, 150.5);
        wheel(120, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(shown(), pageWidth);
        EXPECT_EQ(zoom()->currentText(), "Largura da Página");
        wheel(-120, Qt::ControlModifier);
        EXPECT_EQ(zoom()->currentText(), "150%");
        wheel(120, Qt::ControlModifier);
        EXPECT_EQ(zoom()->currentText(), "Largura da Página");
        EXPECT_EQ(viewer().zoomMode(), Zoom::PageWidth);
        EXPECT_EQ(viewer().currentPage(), 1) << "zooming does not turn pages";
        EXPECT_TRUE(page()->hasFocus());
        EXPECT_TRUE(errors().empty());
    });
}

TEST_F(PreviewTest, EveryControlHasANameForScreenReaders) {
    run([&] {
        // What a screen reader announces: the label the control is labelled by, or its name.
        const auto nameOf = [](QWidget* w) {
            QAccessibleInterface* control = QAccessible::queryAccessibleInterface(w);
            // The first label found wins; the control's own name is used only when no label is
            // tied to it.
            for (const auto& [label, relation] : control->relations(QAccessible::Label)) {
                return label->text(QAccessible::Name);
            }
            return control->text(QAccessible::Name);
        };
        struct Named {
            const char* control;
            const char* name;
        };
        for (const Named& n :
             {Named{"SpeedButton3", "Primeira página"}, Named{"SpeedButton4", "Página anterior"},
              Named{"SpeedButton5", "Próxima página"}, Named{"SpeedButton6", "Última página"},
              Named{"B_Sair", "Sair"}, Named{"B_Imprime", "Imprime"},
              Named{"NumEdit1", "Ir para a página ..."}, Named{"AdrockComboBox1", "Zoom"},
              Named{"ppViewer1", "Visualização"}}) {
            EXPECT_EQ(nameOf(child<QWidget>(n.control)), QString::fromUtf8(n.name)) << n.control;
        }
        // The table above checks exact words for known controls. This sweep over all descendants
        // catches a control added later without a name, and covers the parts Qt builds inside its
        // own widgets.
        for (QWidget* w : form.findChildren<QWidget*>()) {
            const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                                 qobject_cast<QComboBox*>(w) ||
                                 qobject_cast<QAbstractScrollArea*>(w);
            if (control) {
                EXPECT_FALSE(nameOf(w).isEmpty())
                    << w->metaObject()->className() << " " << w->objectName().toStdString();
            }
        }
    });
}

TEST_F(PreviewTest, PagingButtonsUpdateThePageField) {
    run([&] {
        // The order matters: from page 1 to the next, then last, previous and first, so each click
        // really changes the page. Going to the last page also settles the page count the
        // following checks use.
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

TEST_F(PreviewTest, MenuShortcutsWorkFromThePageField) {
    QTemporaryDir dir;
    testing_support::PrintToFile dialogs;
    dialogs.file = dir.filePath("printed.pdf");
    // Declared after the dialogs it puts in place, so it is destroyed before them.
    report::ScopedPrintDialogs scoped(dialogs);
    bool closedByEsc = false;
    // Starts at -1 so that a script that never got as far as Esc cannot be mistaken for one where
    // the button was not pressed.
    int exitClicks = -1;
    run([&] {
        key(Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(dialogs.shown, 1);
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(zoom()->hasFocus());
        key(Qt::Key_G, Qt::ControlModifier);
        EXPECT_TRUE(page()->hasFocus());
        // A dialog closes on Esc by itself: the short-cut is seen by the Sair button it presses.
        QSignalSpy exitSpy(child<QToolButton>("B_Sair"), &QToolButton::clicked);
        key(Qt::Key_Escape);
        // Copied out here because the spy ends with the script. Since the window is already
        // closed, run does not press the button a second time.
        closedByEsc = !form.isVisible();
        exitClicks = static_cast<int>(exitSpy.count());
    });
    EXPECT_TRUE(closedByEsc);
    EXPECT_EQ(exitClicks, 1) << "Esc runs Sair1, which presses B_Sair";
    QProcess info;
    // Reads the file with the pdfinfo tool. If the tool is absent or the file was not written, the
    // output has no page count and the match below fails, showing what was printed.
    info.start("pdfinfo", {dialogs.file});
    info.waitForFinished();
    const QString output = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(output);
    ASSERT_TRUE(pages.hasMatch()) << output.toStdString();
    // Compared with the viewer's own count, which it still holds after the window has closed, to
    // show that the short-cut printed the whole report and not just the page on show.
    EXPECT_EQ(pages.captured(1).toInt(), viewer().pageCount());
}

}  // namespace
