// The numeric edit control as a real widget under Brazilian settings: its two looks, entering and
// leaving, the range check and typing through the key filter.
#include <gtest/gtest.h>

#include <ostream>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "forms/tnum_edit.h"

namespace {

class TNumEditTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        auto* layout = new QVBoxLayout(&window);
        edit = new TNumEdit(&window);
        edit->setObjectName("nedtTeste");
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    void enter() {
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
    }

    QWidget window;
    TNumEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(TNumEditTest, StartsEmptyReadingZeroAndEnteringShowsZeroSelected) {
    edit->setDecimals(0);
    edit->setText(QString());
    EXPECT_EQ(edit->Value(), 0);
    enter();
    EXPECT_EQ(edit->text(), "0");
    EXPECT_EQ(edit->selectedText(), "0");
}

TEST_F(TNumEditTest, EnteringNormalisesTheTextWithItsDecimals) {
    edit->setText("1.234,5");
    EXPECT_DOUBLE_EQ(edit->Value(), 1234.5);
    enter();
    EXPECT_EQ(edit->text(), "1234,50");
    EXPECT_TRUE(edit->hasSelectedText());
}

TEST_F(TNumEditTest, TheUnfocusedLookShowsThousandsSeparatorsWhenAsked) {
    edit->setDecimals(0);
    edit->setValue(1234);
    EXPECT_EQ(edit->paintedText(), "1.234");
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->paintedText(), "1234");
    edit->setShowSeparator(true);
    enter();
    EXPECT_EQ(edit->text(), "1234");
    other->setFocus();
    EXPECT_EQ(edit->text(), "1234");  // leaving does not reformat the text
}

TEST_F(TNumEditTest, ADisabledControlPaintsItsValueInGrey) {
    edit->setDecimals(0);
    edit->setValue(888);
    edit->setEnabled(false);
    const QImage image = edit->grab().toImage();
    const QColor grey = edit->palette().color(QPalette::Disabled, QPalette::Text);
    const QColor black = edit->palette().color(QPalette::Active, QPalette::Text);
    ASSERT_NE(grey, black);
    bool sawGrey = false;
    bool sawBlack = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            sawGrey |= image.pixelColor(x, y) == grey;
            sawBlack |= image.pixelColor(x, y) == black;
        }
    }
    EXPECT_TRUE(sawGrey);
    EXPECT_FALSE(sawBlack);
}

struct RangeCase {
    const char* why;
    double min;
    double max;
    double value;
    bool passes;
};

// Names the case by its purpose in test listings.
void PrintTo(const RangeCase& c, std::ostream* out) {
    *out << c.why;
}

class RangeCheck : public TNumEditTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RangeCheck, LeavingChecksTheRange) {
    const RangeCase& c = GetParam();
    edit->setMinValue(c.min);
    edit->setMaxValue(c.max);
    edit->setValue(c.value);
    QSignalSpy outOfRange(edit, &TNumEdit::outOfRange);
    QSignalSpy exited(edit, &TNumEdit::exited);
    enter();
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(exited.count(), c.passes ? 1 : 0) << c.why;
    EXPECT_EQ(outOfRange.count(), c.passes ? 0 : 1) << c.why;
    EXPECT_EQ(edit->hasFocus(), !c.passes) << c.why;
    if (!c.passes) {
        EXPECT_EQ(edit->selectedText(), edit->text()) << c.why;
    }
    EXPECT_DOUBLE_EQ(edit->Value(), c.value) << c.why;  // never corrected
}

INSTANTIATE_TEST_SUITE_P(Cases, RangeCheck,
                         ::testing::Values(RangeCase{"no bounds: anything passes", 0, 0, -5, true},
                                           RangeCase{"upper bound itself passes", 0, 10, 10, true},
                                           RangeCase{"just above fails", 0, 10, 10.01, false},
                                           RangeCase{"below zero fails", 0, 10, -1, false},
                                           RangeCase{"min 1 max 0: nothing passes", 1, 0, 1, false},
                                           RangeCase{"min 1 max 0: zero fails too", 1, 0, 0,
                                                     false}));

TEST_F(TNumEditTest, OutOfRangeWithoutAListenerBeeps) {
    edit->setMinValue(1);
    edit->setValue(0);
    QSignalSpy beeped(edit, &TNumEdit::beeped);
    enter();
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(beeped.count(), 1);
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(TNumEditTest, TypingGoesThroughTheFilter) {
    edit->setDecimals(2);
    edit->setValue(0);
    enter();
    QSignalSpy beeped(edit, &TNumEdit::beeped);
    QTest::keyClicks(edit, "12.3");  // the full stop becomes the comma
    EXPECT_EQ(edit->text(), "12,3");
    QTest::keyClicks(edit, "4");
    EXPECT_EQ(edit->text(), "12,34");
    QTest::keyClick(edit, '5');  // full decimals, caret at the end
    EXPECT_EQ(edit->text(), "12,34");
    EXPECT_EQ(beeped.count(), 1);
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, '9');  // between the decimals: pushes the last one out
    EXPECT_EQ(edit->text(), "12,39");
    QTest::keyClick(edit, '-');
    EXPECT_EQ(edit->text(), "-12,39");
    EXPECT_DOUBLE_EQ(edit->Value(), -12.39);
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, '7');
    EXPECT_EQ(edit->text(), "-12,39");
    EXPECT_EQ(beeped.count(), 2);
    QTest::keyClick(edit, 'x');
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(beeped.count(), 4);
}

TEST_F(TNumEditTest, AFullFieldTakesNothingMoreTypedOrPastedAndBeeps) {
    edit->setDecimals(0);
    edit->setFixedWidth(60);
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->width() == 60; }));
    enter();
    QSignalSpy beeped(edit, &TNumEdit::beeped);
    QTest::keyClicks(edit, QString(30, u'9'));
    const QString full = edit->text();
    ASSERT_GT(full.size(), 2);
    ASSERT_LT(full.size(), 30);
    EXPECT_TRUE(edit->fitsWidth(full));
    EXPECT_FALSE(edit->fitsWidth(full + u'9'));
    EXPECT_EQ(beeped.count(), 30 - full.size());

    QApplication::clipboard()->setText("123");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), full);
    EXPECT_EQ(beeped.count(), 30 - full.size() + 1);

    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QApplication::clipboard()->setText("12");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), full.chopped(2) + "12");
    QApplication::clipboard()->setText("123");
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "123");
}

TEST_F(TNumEditTest, NoDecimalsRefusesBothSeparators) {
    edit->setDecimals(0);
    enter();
    QSignalSpy beeped(edit, &TNumEdit::beeped);
    QTest::keyClicks(edit, "5,.");
    EXPECT_EQ(edit->text(), "5");
    EXPECT_EQ(beeped.count(), 2);
}

TEST_F(TNumEditTest, ClickingIntoTheFieldSelectsAllOfIt) {
    edit->setDecimals(0);
    edit->setValue(42);
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), "42");
}

TEST_F(TNumEditTest, ChangingTheDecimalsRewritesTheText) {
    edit->setValue(3.14159);
    EXPECT_EQ(edit->text(), "3,14");
    edit->setDecimals(4);
    EXPECT_EQ(edit->text(), "3,1400");
    edit->setDecimals(0);
    EXPECT_EQ(edit->text(), "3");
}

}  // namespace
