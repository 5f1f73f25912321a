// The key and conversion rules of the numeric edit control, as tables of cases under Brazilian
// settings (comma decimal separator, full stop thousands separator).
#include <gtest/gtest.h>

#include <ostream>

#include "forms/num_edit_rules.h"

namespace {

using numedit::Outcome;

// Handed to every conversion and key call below, so the expected texts do not depend on the
// default locale of the machine running the tests.
const QLocale kBrazil(QLocale::Portuguese, QLocale::Brazil);

// One row of the reading table. The text is decoded as UTF-8, and the result is compared by
// EXPECT_DOUBLE_EQ, which allows a few units of rounding and treats -0.0 and 0.0 as equal.
struct ValueCase {
    const char* why;
    const char* text;
    double expected;
};

// Names the case by its purpose in test listings.
void PrintTo(const ValueCase& c, std::ostream* out) {
    *out << c.why;
}

// Holds no state: googletest builds a new fixture for each row, so rows cannot influence each
// other and may be added in any order.
class TextToValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(TextToValue, ReadsTheNumber) {
    const ValueCase& c = GetParam();
    // The second argument is the same name that the last row of the table uses as its text, and
    // that row expects 0. Change both together.
    EXPECT_DOUBLE_EQ(numedit::textToValue(QString::fromUtf8(c.text), "nedtPallet", kBrazil),
                     c.expected)
        << c.why;
}

// Reading never fails here: characters that do not fit are passed over and a text without digits
// gives 0. Position decides what counts. A minus matters only in front, so "12-3" reads as 123,
// and only the first comma separates decimals, so "1,2,3" is taken as 1,23.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextToValue,
    ::testing::Values(ValueCase{"empty text", "", 0}, ValueCase{"only a minus sign", "-", 0},
                      ValueCase{"a minus inside is skipped", "12-3", 123},
                      ValueCase{"leading minus", "-12", -12},
                      ValueCase{"thousands separators skipped", "1.234,5", 1234.5},
                      ValueCase{"a second separator is skipped", "1,2,3", 1.23},
                      ValueCase{"letters and spaces skipped", "a 7b", 7},
                      ValueCase{"minus zero is zero", "-0,00", 0},
                      ValueCase{"trailing separator", "15,", 15},
                      ValueCase{"the control's own name", "nedtPallet", 0}));

TEST(ValueToText, FixedDecimalsWithoutThousandsSeparators) {
    // The Brazilian locale would normally group this as 1.234,50; the text for the edit must come
    // without the full stop.
    EXPECT_EQ(numedit::valueToText(1234.5, 2, kBrazil), "1234,50");
    EXPECT_EQ(numedit::valueToText(0, 2, kBrazil), "0,00");
    EXPECT_EQ(numedit::valueToText(0, 0, kBrazil), "0");
    // The last kept decimal is rounded, not cut: -3.456 with two decimals gives -3,46, where
    // cutting would give -3,45.
    EXPECT_EQ(numedit::valueToText(-3.456, 2, kBrazil), "-3,46");
    EXPECT_EQ(numedit::valueToText(1234, 0, kBrazil), "1234");
}

constexpr int kWide = 1000;  // characters that fit a field wide enough for any case

// One keystroke: the edit's state before it, the key, and the outcome and state expected after it.
// Rows are filled by position, so a new member must go at the end with a default, as width does,
// or the existing rows shift. Without a selection, selectionStart equals caret and the length is
// 0; with one, these rows put the caret at its end.
struct KeyCase {
    const char* why;
    const char* text;
    int caret;
    int selectionStart;
    int selectionLength;
    int decimals;
    char16_t key;
    // In the table, Inserted covers every ordinary edit, Backspace included. Dropped means the
    // rule has consumed the key itself, by changing the sign, moving the caret or doing nothing.
    // Refused and Clipboard both leave text and caret as they were.
    Outcome outcome;
    const char* expectedText;
    int expectedCaret;
    int width = kWide;  // characters that fit the field
};

// Names the case by its purpose in test listings.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.why;
}

class TypeKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TypeKey, FollowsTheRules) {
    const KeyCase& c = GetParam();
    const numedit::EditState before{QString::fromUtf8(c.text), c.caret, c.selectionStart,
                                    c.selectionLength};
    // Replaces measuring the text in a real field by counting characters, so no window or font is
    // needed. The capture by reference is fine because the row outlives the call.
    const auto fits = [&c](const QString& text) { return text.size() <= c.width; };
    const numedit::KeyResult r = numedit::typeKey(before, QChar(c.key), c.decimals, kBrazil, fits);
    // All three checks are EXPECT rather than ASSERT, so a failing row still reports its outcome,
    // text and caret together.
    EXPECT_EQ(r.outcome, c.outcome) << c.why;
    EXPECT_EQ(r.state.text.toStdString(), c.expectedText) << c.why;
    EXPECT_EQ(r.state.caret, c.expectedCaret) << c.why;
}

constexpr char16_t kBackspace = numedit::kBackspace;

// Order of the rules shows in the traces. A comma typed in "12345" at caret 1 gives "1,2345", cut
// to two decimals as "1,23". A 9 typed in "1,23" at caret 3 gives "1,293", cut to "1,29"; the
// width is judged after that cut, so it still goes in when only 4 characters fit. The limit of
// twenty digits counts both sides of the comma but neither the sign nor leading zeros:
// "001234567890123456789" has 19 significant digits and takes one more, while
// "123456789012345678,90" already has 18 + 2 and takes none.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypeKey,
    ::testing::Values(
        KeyCase{"a digit goes in", "12", 2, 2, 0, 2, u'3', Outcome::Inserted, "123", 3},
        KeyCase{"a digit replaces the selection", "12", 2, 0, 2, 2, u'7', Outcome::Inserted, "7",
                1},
        KeyCase{"a letter is refused", "12", 2, 2, 0, 2, u'a', Outcome::Refused, "12", 2},
        KeyCase{"a space is refused", "12", 2, 2, 0, 2, u' ', Outcome::Refused, "12", 2},
        KeyCase{"Enter is refused", "12", 2, 2, 0, 0, u'\r', Outcome::Refused, "12", 2},
        KeyCase{"Escape is refused", "12", 2, 2, 0, 0, 0x1b, Outcome::Refused, "12", 2},
        KeyCase{"a full stop becomes the decimal comma", "12", 2, 2, 0, 2, u'.', Outcome::Inserted,
                "12,", 3},
        KeyCase{"no decimals: the comma is refused", "12", 2, 2, 0, 0, u',', Outcome::Refused, "12",
                2},
        KeyCase{"no decimals: the full stop is refused", "12", 2, 2, 0, 0, u'.', Outcome::Refused,
                "12", 2},
        KeyCase{"negative, caret at the start: a digit is refused", "-5", 0, 0, 0, 0, u'1',
                Outcome::Refused, "-5", 0},
        KeyCase{"negative, caret at the start: minus makes it positive", "-5", 0, 0, 0, 0, u'-',
                Outcome::Dropped, "5", 0},
        KeyCase{"positive: minus goes in front, caret stays by its digit", "15", 1, 1, 0, 0, u'-',
                Outcome::Dropped, "-15", 2},
        KeyCase{"negative: minus removes the sign", "-15", 3, 3, 0, 0, u'-', Outcome::Dropped, "15",
                2},
        KeyCase{"zero with part selected: minus changes nothing", "0,00", 1, 0, 1, 2, u'-',
                Outcome::Dropped, "0,00", 1},
        KeyCase{"whole text selected: minus replaces it", "15", 2, 0, 2, 0, u'-', Outcome::Inserted,
                "-", 1},
        KeyCase{"empty text: minus goes in", "", 0, 0, 0, 0, u'-', Outcome::Inserted, "-", 1},
        KeyCase{"a second separator jumps behind the first", "12,5", 1, 1, 0, 2, u',',
                Outcome::Dropped, "12,5", 3},
        KeyCase{"a new separator keeps at most the decimals after it", "12345", 1, 1, 0, 2, u',',
                Outcome::Inserted, "1,23", 2},
        KeyCase{"full decimals, caret between them: the last digit is pushed out", "1,23", 3, 3, 0,
                2, u'9', Outcome::Inserted, "1,29", 4},
        KeyCase{"full decimals, caret at the end: refused", "1,23", 4, 4, 0, 2, u'9',
                Outcome::Refused, "1,23", 4},
        KeyCase{"full decimals, caret at the end: Backspace goes on", "1,23", 4, 4, 0, 2,
                kBackspace, Outcome::Inserted, "1,2", 3},
        KeyCase{"full decimals, selection: the digit replaces it", "1,23", 4, 3, 1, 2, u'9',
                Outcome::Inserted, "1,29", 4},
        KeyCase{"Backspace deletes before the caret", "123", 2, 2, 0, 0, kBackspace,
                Outcome::Inserted, "13", 1},
        KeyCase{"copy passes to the edit unchanged", "1,23", 3, 3, 0, 2, numedit::kCopy,
                Outcome::Clipboard, "1,23", 3},
        KeyCase{"paste passes to the edit", "12", 2, 2, 0, 0, numedit::kPaste, Outcome::Clipboard,
                "12", 2},
        // Backspace deletes one character, also where a typed digit would push one out.
        KeyCase{"full decimals, caret between them: Backspace deletes one character", "1,23", 3, 3,
                0, 2, kBackspace, Outcome::Inserted, "1,3", 2},
        KeyCase{"full decimals, caret after the separator: Backspace deletes it alone", "1,23", 2,
                2, 0, 2, kBackspace, Outcome::Inserted, "123", 1},
        // A full field takes nothing that makes its text longer, rather than scroll.
        KeyCase{"full field: a digit at the end is refused", "12345", 5, 5, 0, 0, u'6',
                Outcome::Refused, "12345", 5, 5},
        KeyCase{"full field: a digit in the middle is refused", "12345", 2, 2, 0, 0, u'6',
                Outcome::Refused, "12345", 2, 5},
        KeyCase{"full field: a minus in front is refused", "12345", 1, 1, 0, 0, u'-',
                Outcome::Refused, "12345", 1, 5},
        KeyCase{"full field: a new separator that lengthens it is refused", "1234", 4, 4, 0, 2,
                u',', Outcome::Refused, "1234", 4, 4},
        KeyCase{"full field: a digit replacing the selection goes in", "12345", 5, 4, 1, 0, u'6',
                Outcome::Inserted, "12346", 5, 5},
        KeyCase{"full field: a digit inside full decimals still pushes the last out", "1,23", 3, 3,
                0, 2, u'9', Outcome::Inserted, "1,29", 4, 4},
        KeyCase{"full field: Backspace deletes", "12345", 5, 5, 0, 0, kBackspace, Outcome::Inserted,
                "1234", 4, 5},
        KeyCase{"full field: minus taken away from a negative value", "-1234", 5, 5, 0, 0, u'-',
                Outcome::Dropped, "1234", 4, 5},
        KeyCase{"twenty significant digits: a twenty-first is refused", "12345678901234567890", 20,
                20, 0, 0, u'1', Outcome::Refused, "12345678901234567890", 20},
        KeyCase{"twenty significant digits: the minus sign still goes in", "12345678901234567890",
                20, 20, 0, 0, u'-', Outcome::Dropped, "-12345678901234567890", 21},
        KeyCase{"leading zeros are not significant: the twentieth digit goes in",
                "001234567890123456789", 21, 21, 0, 0, u'0', Outcome::Inserted,
                "0012345678901234567890", 22},
        KeyCase{"twenty significant digits: a twenty-first in the decimals is refused",
                "123456789012345678,90", 18, 18, 0, 2, u'1', Outcome::Refused,
                "123456789012345678,90", 18}));

}  // namespace
