// The library's date and number texts under other regional settings (platform/ui).
#include <gtest/gtest.h>
#include <QLocale>

#include "platform/ui/regional_format.h"

namespace {

// Checks that dates keep the library's configured pattern whatever the locale, while numbers
// follow the locale's decimal separator. The default QLocale is the shared state: the tests set it
// directly or through chooseRegionalLocale, and the formatting functions run afterwards. It
// belongs to the whole process, so the fixture puts the system's locale back after each test.
class RegionalFormatTest : public ::testing::Test {
  protected:
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(RegionalFormatTest, DatesReadDayMonthYearUnderAMonthFirstLocale) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // In this pattern mm between day and year is the month, unlike in Qt's own date patterns,
    // where mm means minutes.
    ui::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
    // Day 9 and month 11 could each be the other, so swapped fields would show as 11/09/2025
    // instead of passing unnoticed.
    EXPECT_EQ(ui::formatShortDate(QDate(2025, 11, 9)), "09/11/2025");
    // A time of exactly midnight is left out; the next check has 14:05:03, which is added.
    EXPECT_EQ(ui::formatDateTime(QDateTime(QDate(2025, 11, 9), QTime(0, 0))), "09/11/2025");
    EXPECT_EQ(ui::formatDateTime(QDateTime(QDate(2025, 11, 9), QTime(14, 5, 3))),
              "09/11/2025 14:05:03");
}

TEST_F(RegionalFormatTest, DatesKeepTheirSlashesWhateverTheLocale) {
    // German dates use dots by convention, so a slash taken as the locale's separator would come
    // out as 28.06.2024.
    for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany), QLocale::c(),
                                  QLocale(QLocale::Portuguese, QLocale::Brazil)}) {
        QLocale::setDefault(locale);
        ui::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
        EXPECT_EQ(ui::formatShortDate(QDate(2024, 6, 28)), "28/06/2024")
            << locale.name().toStdString();
    }
}

TEST_F(RegionalFormatTest, ANamedLocaleIsChosenAndANameThatIsNoLocaleIsRefused) {
    ASSERT_TRUE(ui::chooseRegionalLocale(QStringLiteral("en_US")));
    EXPECT_EQ(QLocale().decimalPoint(), ".");
    ASSERT_TRUE(ui::chooseRegionalLocale(QStringLiteral("pt_BR")));
    EXPECT_EQ(QLocale().decimalPoint(), ",");
    // pt_BR is active at this point. The comma checked after each refused name shows that a
    // refusal leaves the current locale as it was.
    for (const char* name : {"no_such_place", "xx_YY", "pt_BR; rm -rf"}) {
        EXPECT_FALSE(ui::chooseRegionalLocale(QString::fromLatin1(name))) << name;
        EXPECT_EQ(QLocale().decimalPoint(), ",") << name;
    }
    // A name with an encoding suffix, as Unix systems write it, is accepted; the point that
    // follows shows it took effect.
    EXPECT_TRUE(ui::chooseRegionalLocale(QStringLiteral("en_US.UTF-8")));
    EXPECT_EQ(QLocale().decimalPoint(), ".");
}

TEST_F(RegionalFormatTest, NumbersUseTheRegionalDecimalSeparatorWithoutGroups) {
    struct Case {
        QLocale::Language language;
        QLocale::Country country;
        double value;
        const char* text;
    };
    // 1234567 has no thousands points, 12.345 keeps its three decimals, and whole values such as
    // 10 and -3 get no separator at all.
    for (const Case& c : {Case{QLocale::Portuguese, QLocale::Brazil, 0.5, "0,5"},
                          Case{QLocale::Portuguese, QLocale::Brazil, 1234567, "1234567"},
                          Case{QLocale::English, QLocale::UnitedStates, 12.345, "12.345"},
                          Case{QLocale::English, QLocale::UnitedStates, 10, "10"},
                          Case{QLocale::English, QLocale::UnitedStates, -3, "-3"}}) {
        QLocale::setDefault(QLocale(c.language, c.country));
        EXPECT_EQ(ui::formatRegionalNumber(c.value), c.text);
    }
}

}  // namespace
