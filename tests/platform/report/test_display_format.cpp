// Display formats of data texts and totals, under Brazilian and US number settings.
#include <gtest/gtest.h>

#include <ostream>

#include <QDateTime>
#include <QLocale>

#include "platform/report/display_format.h"

namespace {

// Checks the text that formatValue gives for a value, a format and a locale. Each FormatCase holds
// one such combination with the expected text, and the single parameterised test builds the
// locale, converts both strings from UTF-8 and compares. Language and territory are part of the
// case, so results do not depend on the settings of the machine. A new rule needs only a new row
// in the table.
struct FormatCase {
    const char* why;
    QVariant value;
    const char* format;
    QLocale::Language language;
    QLocale::Territory territory;
    const char* expected;
};

// Names the case by its purpose in test listings.
void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.why;
}

// Day, month, hour, minute and second all differ, so a mix-up shows in the text: mm must give 05
// as the month and 07 as the minutes.
const QDateTime kLabelled(QDate(2024, 5, 10), QTime(14, 7, 9));
constexpr auto BR = QLocale::Brazil;
constexpr auto US = QLocale::UnitedStates;
constexpr auto PT = QLocale::Portuguese;
constexpr auto EN = QLocale::English;

class DisplayFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DisplayFormat, PrintsTheExpectedText) {
    const FormatCase& c = GetParam();
    const QLocale locale(c.language, c.territory);
    // Formats and expected texts are UTF-8 bytes, and one of them holds an accented letter, so
    // both are decoded explicitly.
    EXPECT_EQ(report::formatValue(c.value, QString::fromUtf8(c.format), locale),
              QString::fromUtf8(c.expected))
        << c.why;
}

// The part after the semicolon formats negatives and carries its own minus sign: -1234.5678 rounds
// to three decimals and prints -1.234,568. With an empty format the type of the value decides: a
// number loses needless decimals and a date prints as day/month/year. Text is converted when the
// format calls for a date or a number, so "3.5" under 0;-0 prints 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayFormat,
    ::testing::Values(
        FormatCase{"day/month/year", kLabelled, "dd/mm/yyyy", PT, BR, "10/05/2024"},
        FormatCase{"mm after hh is minutes", kLabelled, "dd/mm hh:mm", PT, BR, "10/05 14:07"},
        FormatCase{"full date and time", kLabelled, "dd/mm/yyyy hh:mm", PT, BR, "10/05/2024 14:07"},
        FormatCase{"a date alone", QDate(2024, 1, 2), "dd/mm/yyyy", PT, BR, "02/01/2024"},
        FormatCase{"stored date text", "2024-05-10 14:07:09", "dd/mm hh:mm", PT, BR, "10/05 14:07"},
        FormatCase{"weight, Brazilian separators", 1234.5, "#,0.000;-#,0.000", PT, BR, "1.234,500"},
        FormatCase{"weight, US separators", 1234.5, "#,0.000;-#,0.000", EN, US, "1,234.500"},
        FormatCase{"negative weight uses its own section", -1234.5678, "#,0.000;-#,0.000", PT, BR,
                   "-1.234,568"},
        FormatCase{"small weight keeps its leading zero", 0.25, "#,0.000;-#,0.000", PT, BR,
                   "0,250"},
        FormatCase{"whole number rounds", 12.6, "0;-0", PT, BR, "13"},
        FormatCase{"whole number has no separators", 12345.0, "0;-0", PT, BR, "12345"},
        FormatCase{"negative whole number", -7.0, "0;-0", PT, BR, "-7"},
        FormatCase{"count with a caption", 12345.0, "Total:,0", PT, BR, "Total:12.345"},
        FormatCase{"no format: whole number", 12.0, "", PT, BR, "12"},
        FormatCase{"no format: decimals with the local separator", 2.5, "", PT, BR, "2,5"},
        FormatCase{"no format: no thousands separator", 123456.0, "", PT, BR, "123456"},
        FormatCase{"no format: date at midnight", QDateTime(QDate(2024, 5, 10), QTime(0, 0)), "",
                   PT, BR, "10/05/2024"},
        FormatCase{"text passes unchanged", "Câmara 1", "", PT, BR, "Câmara 1"},
        FormatCase{"null prints empty", QVariant(), "#,0.000;-#,0.000", PT, BR, ""},
        FormatCase{"numeric text takes a numeric format", "3.5", "0;-0", PT, BR, "4"}));

}  // namespace
