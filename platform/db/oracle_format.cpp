// Oracle's text forms of numbers and dates.
#include "platform/db/oracle_format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/unicode.h"

namespace db {

bool inNumberRange(double value) {
    return std::fabs(value) < 1e126;
}  // false for NaN too

// checkedNumber passes a good value straight through, so callers can wrap an expression in it. The
// number formatters call it before they build any text, and parseOraNumber calls it on its result.
double checkedNumber(double value) {
    if (!inNumberRange(value)) throw Error(1426, "numeric overflow");
    return value;
}

// The value printed as printf's "%.15g" and read back, through to_chars with a precision (which
// writes what printf writes) and from_chars (which reads what strtod reads) at a quarter of
// their cost: every NUMBER operation of a report's rows ends here.
double roundDecimal(double value) {
    // Zero has no digits to round, and infinity or NaN goes back as it came. The range is not
    // tested here; that is checkedNumber's part.
    if (value == 0 || !std::isfinite(value)) return value;
    char buf[40];
    const auto written =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    // Starting from value matters when the reading fails, because from_chars then leaves its
    // target untouched. The largest double, for instance, rounds up to 1.79769313486232e+308,
    // which no double can hold, and so comes back unrounded.
    double rounded = value;
    std::from_chars(buf, written.ptr, rounded);
    return rounded;
}

// The number is split into its significant digits and a decimal exponent, and the point is then
// placed by the exponent. 1230 gives "123" and 3, so one zero is appended; 12.5 gives "125" and 1,
// so the point goes after two digits; 0.05 gives "5" and -2, so the result is ".05". Zero returns
// early, which also keeps a negative zero from printing a sign.
std::string oraNumberText(double value) {
    if (checkedNumber(value) == 0) return "0";
    // to_chars writes no terminator. One byte of the buffer is held back for it, since the loop,
    // strchr and atoi below all read up to a '\0'.
    char buf[64];
    const auto written =  // printf's "%.14e", d.dddddddddddddde±x: 15 digits
        std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific,
                      14);
    *written.ptr = '\0';
    std::string mantissa;
    for (const char* p = buf; *p && *p != 'e'; ++p)
        if (*p != '.') mantissa += *p;
    int exponent = std::atoi(std::strchr(buf, 'e') + 1);
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    std::string out = value < 0 ? "-" : "";
    const int digits = static_cast<int>(mantissa.size());
    // With exponent x the whole part has x + 1 digits. If the mantissa is no longer than that, the
    // number is whole and zeros fill it up; otherwise the mantissa is cut after x + 1 digits.
    if (exponent >= 0) {
        if (exponent + 1 >= digits) {
            out += mantissa + std::string(exponent + 1 - digits, '0');
        } else {
            out += mantissa.substr(0, exponent + 1) + "." + mantissa.substr(exponent + 1);
        }
    } else {
        // The exponent is negative here: -1 means the first digit follows the point directly, and
        // each step below that adds one zero.
        out += "." + std::string(-exponent - 1, '0') + mantissa;
    }
    return out;
}

// The value is scaled to a whole number of its last decimal place, its digits are split at the
// point, and the integer part is laid over the model from right to left. 1234.5 under '9,999.00'
// scales to 123450, splits into "1234" and "50", and prints as " 1,234.50", the blank in front
// being the place of the sign.
std::string formatNumberModel(double value, std::string_view model) {
    checkedNumber(value);
    std::string m = upperAscii(model);
    bool fillMode = false;
    // FM counts only at the very front. It is removed before the checks, so it adds nothing to the
    // width of the '#' result either.
    if (m.rfind("FM", 0) == 0) {
        fillMode = true;
        m.erase(0, 2);
    }
    // Only the first point splits the model. A second one lands in the fraction part, as a group
    // separator after the point does, and the loop over fracModel rejects it.
    const auto point = m.find_first_of(".D");
    const std::string intModel = m.substr(0, point);
    const std::string fracModel = point == std::string::npos ? "" : m.substr(point + 1);
    for (char c : intModel)
        if (c != '9' && c != '0' && c != ',' && c != 'G')
            throw Error(1481, "invalid number format model");
    for (char c : fracModel)
        if (c != '9' && c != '0') throw Error(1481, "invalid number format model");

    const int decimals = static_cast<int>(fracModel.size());
    // Rounding is done once, before the digits are split, so that a carry reaches the integer
    // part. Halves go away from zero: 2.5 under '9' gives 3.
    const double scaled = std::round(std::fabs(value) * std::pow(10.0, decimals));
    // A finite double printed with "%.0f" has at most 309 digits, so the buffer holds the longest
    // one.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", scaled);
    std::string digits = buf;
    // The padding leaves at least one digit before the fraction, which the two substr calls below
    // need. 0.05 with two decimals scales to "5", becomes "005", and splits into "0" and "05".
    if (static_cast<int>(digits.size()) <= decimals)
        digits = std::string(decimals - digits.size() + 1, '0') + digits;
    std::string intDigits = digits.substr(0, digits.size() - decimals);
    std::string fracDigits = digits.substr(digits.size() - decimals);
    // A lone zero is dropped so that the model decides whether it shows: 0.5 prints as "  .5"
    // under '9.9' but as " 0.5" under '0.9'.
    if (intDigits == "0") intDigits.clear();

    // Digit positions are numbered from the left; from the leftmost 0 element on they are
    // zero-filled, to its left they are blank where the value has no digit ('900' gives '  05').
    int positions = 0, firstZero = -1;
    for (char c : intModel) {
        if (c == '0' && firstZero < 0) firstZero = positions;
        if (c == '9' || c == '0') ++positions;
    }
    // The test uses the rounded digits, so a carry can overflow the model: 99.9 under '99' becomes
    // 100 and gives "###", one mark for each model character and one for the sign.
    if (static_cast<int>(intDigits.size()) > positions) return std::string(m.size() + 1, '#');
    const auto zeroFilled = [&](int position) { return firstZero >= 0 && position >= firstZero; };

    // Filled from the right; a group separator shows only where a digit or a zero stands left of
    // it.
    std::string body;
    int digitIndex = static_cast<int>(intDigits.size()) - 1;
    int position = positions - 1;
    bool anyDigit = false;
    for (int i = static_cast<int>(intModel.size()) - 1; i >= 0; --i) {
        const char c = intModel[i];
        if (c == ',' || c == 'G') {
            // position has already moved past the digit to the right, so it names the place left
            // of the separator. 12 under '9,999' gets a blank here, while under '0,999' the body
            // becomes "0,012".
            body.insert(body.begin(), digitIndex >= 0 || zeroFilled(position) ? ',' : ' ');
            continue;
        }
        char out = ' ';
        if (digitIndex >= 0)
            out = intDigits[digitIndex--];
        else if (zeroFilled(position))
            out = '0';
        anyDigit = anyDigit || out != ' ';
        body.insert(body.begin(), out);
        --position;
    }
    // A zero under a model of nines alone would print as blanks; without decimals it gets a 0 in
    // the last place, so 0 under '999' ends in "0".
    if (!anyDigit && decimals == 0 && !body.empty()) body.back() = '0';
    // The sign depends on the rounded value as well: -0.004 under '0.00' scales to 0 and prints
    // without a minus.
    const std::string sign = value < 0 && scaled != 0 ? "-" : " ";
    // The sign stands right before the first printed character.
    std::size_t firstPrinted = body.find_first_not_of(' ');
    if (firstPrinted == std::string::npos) firstPrinted = body.size();
    std::string out = body.substr(0, firstPrinted) + sign + body.substr(firstPrinted);
    if (fillMode) {
        // FM also drops the trailing zeros that stand in 9 decimal places.
        std::size_t keep = fracDigits.size();
        while (keep > 0 && fracModel[keep - 1] == '9' && fracDigits[keep - 1] == '0') --keep;
        fracDigits.resize(keep);
    }
    // The point stays even when FM has dropped every decimal: 5 under 'FM9.9' gives "5.". A D in
    // the model is printed as '.', just as a G is printed as ','.
    if (point != std::string::npos) out += "." + fracDigits;
    // The blanks go last, because the sign is placed by the first printed character. This also
    // removes the blank that stands for a positive sign.
    if (fillMode) {
        const auto a = out.find_first_not_of(' ');
        out = a == std::string::npos ? "" : out.substr(a);
    }
    return out;
}

namespace {

const char* const kMonths[] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                               "MAY",       "JUNE",     "JULY",     "AUGUST",
                               "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
// The index is the day number that weekdayNamed returns and that DateTime::weekday is used with,
// so the list has to begin with Sunday.
const char* const kDays[] = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                             "THURSDAY", "FRIDAY", "SATURDAY"};
constexpr std::size_t kLongestName = 9;  // SEPTEMBER, WEDNESDAY: names are padded to it without FM

// Only s is folded to upper case, so word must already be upper case, as the elements and the
// month and day names are. A word that would run past the end of s does not match.
bool startsWith(std::string_view s, std::size_t at, std::string_view word) {
    if (at + word.size() > s.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (upperAscii(s[at + i]) != word[i]) return false;
    return true;
}

// The format elements, longest first so that HH24 wins over HH and DDD over DD.
const char* const kElements[] = {"MONTH", "YYYY", "RRRR", "HH24", "HH12", "YYY", "MON", "DDD",
                                 "DAY",   "YY",   "RR",   "MM",   "DD",   "DY",  "HH",  "MI",
                                 "SS",    "A.M.", "P.M.", "AM",   "PM",   "FM",  "Q"};

// The format element that starts at position i of the model.
std::string_view elementAt(std::string_view model, std::size_t i) {
    // The result is the table's upper-case spelling, not the model's slice. Callers can compare it
    // with plain ==, and take the spelling from the model themselves where case matters. The
    // table's strings are static, so the view stays valid.
    for (const char* e : kElements)
        if (startsWith(model, i, e)) return e;
    throw Error(1821, "date format not recognized");
}

// A name in the case the element is written in: "MON" gives MAY, "Mon" May, "mon" may.
std::string inCaseOf(std::string_view written, std::string name) {
    const bool lowerFirst = std::islower(static_cast<unsigned char>(written[0]));
    const bool lowerSecond =
        written.size() > 1 && std::islower(static_cast<unsigned char>(written[1]));
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The second letter decides for all that follow it, so "Month" lowers everything but the
        // first letter.
        const bool lower = lowerFirst || (i > 0 && lowerSecond);
        if (lower) name[i] = lowerAscii(name[i]);
    }
    return name;
}

}  // namespace

// The model is walked once from left to right: quoted text and characters other than letters are
// copied, and each run of letters is taken apart by elementAt. The month and the weekday index the
// name tables without a check, so the date must be a valid one.
std::string formatDateModel(const DateTime& d, std::string_view model) {
    std::string out;
    bool fill = false;  // FM: no leading zeros, no padding of names; a second FM turns it off
    // The width is a minimum: May prints as "05" for MM, and as "5" once FM has reduced the width
    // to 1.
    const auto number = [&](int value, int width) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%0*d", fill ? 1 : width, value);
        out += buf;
    };
    const auto name = [&](std::string_view written, std::string text, bool padded) {
        // No name is longer than kLongestName, so resize only adds blanks and cuts nothing off.
        if (padded && !fill) text.resize(kLongestName, ' ');
        out += inCaseOf(written, std::move(text));
    };
    for (std::size_t i = 0; i < model.size();) {
        const char c = model[i];
        if (c == '"') {
            const auto close = model.find('"', i + 1);
            if (close == std::string_view::npos) throw Error(1821, "date format not recognized");
            out += model.substr(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            out += c;
            ++i;
            continue;
        }
        // el serves for the comparisons below, and written keeps the model's own letters so that
        // inCaseOf can copy their case.
        const std::string_view el = elementAt(model, i);
        const std::string_view written = model.substr(i, el.size());
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        const int hour12 = d.hour % 12 == 0 ? 12 : d.hour % 12;
        if (el == "FM")
            fill = !fill;
        else if (el == "YYYY" || el == "RRRR")
            number(d.year, 4);
        else if (el == "YYY")
            number(d.year % 1000, 3);
        else if (el == "YY" || el == "RR")
            number(d.year % 100, 2);
        else if (el == "Q")
            number((d.month - 1) / 3 + 1, 1);
        else if (el == "MONTH")
            name(written, kMonths[d.month - 1], true);
        else if (el == "MON")
            name(written, std::string(kMonths[d.month - 1]).substr(0, 3), false);
        else if (el == "MM")
            number(d.month, 2);
        else if (el == "DDD")
            number(d.dayOfYear(), 3);
        else if (el == "DD")
            number(d.day, 2);
        else if (el == "DAY")
            name(written, kDays[d.weekday()], true);
        else if (el == "DY")
            name(written, std::string(kDays[d.weekday()]).substr(0, 3), false);
        else if (el == "HH24")
            number(d.hour, 2);
        else if (el == "HH12" || el == "HH")
            number(hour12, 2);
        else if (el == "MI")
            number(d.minute, 2);
        else if (el == "SS")
            number(d.second, 2);
        else if (el == "AM" || el == "PM")
            name(written, d.hour < 12 ? "AM" : "PM", false);
        else if (el == "A.M." || el == "P.M.")
            name(written, d.hour < 12 ? "A.M." : "P.M.", false);
        i += el.size();
    }
    return out;
}

// Two positions advance together, i in the model and t in the text. The loop only collects fields;
// since elements may come in any order, the ranges, the twelve-hour clock and the day of the year
// are settled after it, when all fields are known.
DateTime parseDateModel(std::string_view text, std::string_view model, const DateTime& today) {
    DateTime d;
    d.year = today.year;
    d.month = today.month;
    d.day = 1;
    // 0 means that no day of the year was given.
    int yearDay = 0;
    // The AM or PM mark may stand before or after the hour, so both facts are kept until the loop
    // has ended. pm has an effect only together with HH12 or HH.
    bool pm = false, twelveHour = false;
    // Separators of the model may be left out of the text only when the text has none at all.
    const bool textHasSeparators = std::any_of(text.begin(), text.end(), [](char ch) {
        return !std::isalnum(static_cast<unsigned char>(ch)) && ch != ' ';
    });
    std::size_t t = 0;
    const auto skipBlanks = [&] {
        while (t < text.size() && text[t] == ' ') ++t;
    };
    const auto number = [&](int maxDigits) {
        skipBlanks();
        // Up to maxDigits digits are taken and fewer are accepted, so "5" is a month where a
        // separator follows, while "20240513" still splits into 2024, 05 and 13. At most four
        // digits are asked for, so value cannot overflow.
        int value = 0, n = 0;
        while (t < text.size() && n < maxDigits &&
               std::isdigit(static_cast<unsigned char>(text[t]))) {
            value = value * 10 + (text[t++] - '0');
            ++n;
        }
        if (n == 0)
            throw Error(1858, "a non-numeric character was found where a numeric was expected");
        return value;
    };
    const auto literalMismatch = [] { return Error(1861, "literal does not match format string"); };
    for (std::size_t i = 0; i < model.size();) {
        skipBlanks();
        // Text shorter than its model: the elements left keep their defaults (midnight).
        if (t >= text.size()) break;
        const char c = model[i];
        if (c == '"') {
            const auto close = model.find('"', i + 1);
            if (close == std::string_view::npos) throw Error(1821, "date format not recognized");
            const auto literal = model.substr(i + 1, close - i - 1);
            // Quoted text must match exactly, case included, unlike names and punctuation.
            if (text.substr(t, literal.size()) != literal) throw literalMismatch();
            t += literal.size();
            i = close + 1;
            continue;
        }
        // "20240513" passes under 'YYYY-MM-DD' because it has no separators, but "2024-0513" fails
        // at the second '-'. A blank in the model may go unmatched, as blanks in the text were
        // skipped above.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            // Punctuation in the model matches any punctuation in the text.
            if (!std::isalnum(static_cast<unsigned char>(text[t])))
                ++t;
            else if (c != ' ' && textHasSeparators)
                throw literalMismatch();
            ++i;
            continue;
        }
        const std::string_view el = elementAt(model, i);
        if (el == "YYYY" || el == "RRRR") {
            d.year = number(4);
        } else if (el == "YYY") {
            // The missing leading digit comes from today's year: in 2024, "031" gives 2031.
            d.year = today.year / 1000 * 1000 + number(3);
        } else if (el == "YY" || el == "RR") {
            const int y = number(2);
            // RR splits at 50, so 49 gives 2049 and 50 gives 1950, while YY stays in today's
            // century.
            d.year = el == "RR" ? (y < 50 ? 2000 + y : 1900 + y) : today.year / 100 * 100 + y;
        } else if (el == "MM") {
            d.month = number(2);
        } else if (el == "MON" || el == "MONTH") {
            int found = 0;
            // MON and MONTH each accept both forms. The full name is tried first, because taking
            // "JUN" from "JUNE" would leave an "E" that the next element cannot read.
            for (int m = 0; m < 12 && !found; ++m) {
                const std::string full = kMonths[m];
                if (startsWith(text, t, full))
                    t += full.size(), found = m + 1;
                else if (startsWith(text, t, full.substr(0, 3)))
                    t += 3, found = m + 1;
            }
            if (!found) throw Error(1843, "not a valid month");
            d.month = found;
        } else if (el == "DDD") {
            yearDay = number(3);
        } else if (el == "DD") {
            d.day = number(2);
        } else if (el == "DY" || el == "DAY") {
            while (t < text.size() && std::isalpha(static_cast<unsigned char>(text[t]))) ++t;
        } else if (el == "HH24") {
            d.hour = number(2);
        } else if (el == "HH12" || el == "HH") {
            d.hour = number(2);
            twelveHour = true;
        } else if (el == "MI") {
            d.minute = number(2);
        } else if (el == "SS") {
            d.second = number(2);
        } else if (el == "AM" || el == "PM" || el == "A.M." || el == "P.M.") {
            // Either form in the text, whichever the model has.
            const bool dotted = startsWith(text, t, "A.M.") || startsWith(text, t, "P.M.");
            // Anything that is not a PM form leaves pm false, so the next test has to tell a real
            // AM from other text.
            pm = startsWith(text, t, dotted ? "P.M." : "PM");
            if (!dotted && !pm && !startsWith(text, t, "AM"))
                throw Error(1855, "AM/A.M. or PM/P.M. required");
            t += dotted ? 4 : 2;
        } else if (el == "Q") {
            throw Error(1820, "format code cannot appear in date input format");
        }
        // FM matches none of the branches and is simply stepped over. The letters of a day name
        // were skipped without being compared with the date.
        i += el.size();
    }
    skipBlanks();
    if (t < text.size())
        throw Error(1830, "date format picture ends before converting entire input string");
    // 12 counts as 0 before the half day is added: 12 AM gives 0, 12 PM gives 12 and 5 PM gives
    // 17. If the text ended before the hour, twelveHour is still false and the default hour is not
    // tested.
    if (twelveHour) {
        if (d.hour < 1 || d.hour > 12) throw Error(1849, "hour must be between 1 and 12");
        d.hour = d.hour % 12 + (pm ? 12 : 0);
    }
    if (d.year < 1 || d.year > 9999)
        throw Error(1841, "(full) year must be between -4713 and +9999, and not be 0");
    if (d.month < 1 || d.month > 12) throw Error(1843, "not a valid month");
    // The parsed numbers carry no sign, so the time fields need only an upper limit.
    if (d.hour > 23) throw Error(1850, "hour must be between 0 and 23");
    if (d.minute > 59) throw Error(1851, "minutes must be between 0 and 59");
    if (d.second > 59) throw Error(1852, "seconds must be between 0 and 59");
    // The day of the year replaces month and day, and needs the final year: day 60 is 29 February
    // in 2024 but 1 March in 2023.
    if (yearDay != 0) {
        const auto day = d.withDayOfYear(yearDay);
        if (!day) throw Error(1848, "day of year must be between 1 and 365 (366 for leap year)");
        d = *day;
    }
    // This comes last because the length of the month depends on month and year; 31 April is
    // refused here.
    if (!d.valid()) throw Error(1847, "day of month must be between 1 and last day of month");
    return d;
}

// The text is checked by hand before strtod sees it, because strtod would also take "inf", "nan"
// and hexadecimal, and would stop quietly at trailing characters.
double parseOraNumber(std::string_view text) {
    std::size_t a = 0, b = text.size();
    while (a < b && std::isspace(static_cast<unsigned char>(text[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(text[b - 1]))) --b;
    // The copy gives strtod the terminated string it needs, which a string_view does not promise.
    const std::string s(text.substr(a, b - a));
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // Digits on both sides of the point are counted together, so ".5" and "5." are numbers but "."
    // is not.
    std::size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    }
    if (digits > 0 && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        std::size_t expDigits = 0;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j, ++expDigits;
        // i moves past the exponent only if it has digits. For "1e" it stays on the 'e', and the
        // length test below refuses the text.
        if (expDigits) i = j;
    }
    if (digits == 0 || i != s.size()) throw Error(1722, "invalid number");
    // An exponent too large for a double makes strtod return infinity, which checkedNumber turns
    // into ORA-01426.
    return checkedNumber(std::strtod(s.c_str(), nullptr));
}

namespace {

// Where a number model puts the sign: a sign or blank in front by default, S in front or at the
// end, MI a '-' or blank at the end, PR angle brackets around a negative value.
enum class SignPlace { Default, LeadingS, TrailingS, Minus, Brackets };

// A number model of TO_NUMBER: [S][$ or L] digit positions, groups and the point [EEEE]
// [S, MI or PR], after FM.
struct NumberModel {
    SignPlace sign = SignPlace::Default;
    // A view of the caller's nlsCurrency when the model has L, so the struct must not outlive that
    // text.
    std::string_view currency;  // the text the currency element stands for, or empty
    // Upper limits for the digits of the text; 9 and 0 count alike.
    int wholePlaces = 0, fractionPlaces = 0;
    bool point = false, groups = false, exponent = false;
};

// The model is read in one pass in its fixed order: FM, S, currency, digit places, EEEE, sign
// suffix. Whatever the digit loop cannot use ends it, and must then be a known suffix. So a second
// point, or a group separator after the point, ends as ORA-01481.
NumberModel readNumberModel(std::string_view model, std::string_view nlsCurrency) {
    std::string m = upperAscii(model);
    if (m.rfind("FM", 0) == 0) m.erase(0, 2);
    const auto badModel = [] { return Error(1481, "invalid number format model"); };
    NumberModel r;
    std::size_t i = 0;
    if (i < m.size() && m[i] == 'S') r.sign = SignPlace::LeadingS, ++i;
    if (i < m.size() && (m[i] == '$' || m[i] == 'L'))
        r.currency = m[i++] == '$' ? "$" : nlsCurrency;
    for (; i < m.size(); ++i) {
        const char c = m[i];
        if (c == '9' || c == '0') {
            ++(r.point ? r.fractionPlaces : r.wholePlaces);
        } else if ((c == 'D' || c == '.') && !r.point) {
            r.point = true;
        } else if ((c == 'G' || c == ',') && !r.point) {
            r.groups = true;
        } else {
            break;
        }
    }
    // EEEE has to be taken off before the suffix is compared, since a sign element may follow it,
    // as in '9.9EEEEMI'.
    if (m.compare(i, 4, "EEEE") == 0) r.exponent = true, i += 4;
    const std::string_view rest = std::string_view(m).substr(i);
    // A model has one sign element at most: 'S999MI' is refused.
    if (!rest.empty() && r.sign != SignPlace::Default) throw badModel();
    if (rest == "S")
        r.sign = SignPlace::TrailingS;
    else if (rest == "MI")
        r.sign = SignPlace::Minus;
    else if (rest == "PR")
        r.sign = SignPlace::Brackets;
    else if (!rest.empty())
        throw badModel();
    if (r.wholePlaces + r.fractionPlaces == 0 || (r.exponent && r.groups)) throw badModel();
    return r;
}

}  // namespace

// The ends of the text are narrowed from a and b as sign and currency are recognised, and the rest
// is rewritten as a plain number for parseOraNumber. "$1,234.50-" under '$9,999.99MI' loses the
// '-' and the '$', becomes "-1234.50", and gives -1234.5.
double parseNumberModel(std::string_view text, std::string_view model,
                        std::string_view nlsCurrency) {
    const NumberModel m = readNumberModel(model, nlsCurrency);
    const auto invalid = [] { return Error(1722, "invalid number"); };
    std::size_t a = 0, b = text.size();
    while (a < b && text[a] == ' ') ++a;
    bool negative = false;
    // MI and PR hold the last place for the sign: a blank for a positive value.
    if (m.sign == SignPlace::Minus || m.sign == SignPlace::Brackets) {
        // An opening '<' demands a '>' at the end, and without it the last place must be blank, so
        // "<5" and "5>" both fail.
        const bool bracket = m.sign == SignPlace::Brackets && a < b && text[a] == '<';
        // Text with nothing left gives '\0', which no sign rule accepts, so b is known to be
        // beyond a when it is reduced below.
        const char last = b > a ? text[b - 1] : '\0';
        const bool signed_ =
            m.sign == SignPlace::Minus ? last == ' ' || last == '-' : last == (bracket ? '>' : ' ');
        if (!signed_) throw invalid();
        negative = last != ' ';
        --b;
        if (bracket) ++a;
    } else {
        while (b > a && text[b - 1] == ' ') --b;
        // Besides reporting whether a sign stands there, this sets negative; the caller moves a or
        // b past the sign.
        const auto signAt = [&](std::size_t at) {
            if (at >= b || (text[at] != '+' && text[at] != '-')) return false;
            negative = text[at] == '-';
            return true;
        };
        if (m.sign == SignPlace::TrailingS) {
            if (b == a || !signAt(b - 1)) throw invalid();
            --b;
        } else if (signAt(a)) {
            ++a;
        } else if (m.sign == SignPlace::LeadingS) {
            throw invalid();
        }
    }
    if (!m.currency.empty()) {
        // The first substr stops at b, so the currency cannot be matched against a trailing sign
        // that was already taken off. A leading sign comes before the currency, as in "-$5".
        if (text.substr(a, b - a).substr(0, m.currency.size()) != m.currency) throw invalid();
        a += m.currency.size();
    }
    std::string plain = negative ? "-" : "";
    int whole = 0, fraction = 0;
    bool point = false;
    std::size_t i = a;
    for (; i < b; ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            ++(point ? fraction : whole);
            plain += c;
        } else if (c == ',' && m.groups && !point && whole > 0) {
            continue;
        } else if (c == '.' && m.point && !point) {
            point = true;
            plain += c;
        } else if ((c == 'E' || c == 'e') && m.exponent) {
            break;
        } else {
            throw invalid();
        }
    }
    // The model's places are maxima, so fewer digits are fine, but 1234 does not fit '999'.
    if (whole + fraction == 0 || whole > m.wholePlaces || fraction > m.fractionPlaces)
        throw invalid();
    // With EEEE in the model the exponent is required, and the loop above stopped with i on its E.
    // "1.5E+3" under '9.9EEEE' becomes "1.5e+3", which is 1500.
    if (m.exponent) {
        // E, a sign if any and the exponent's digits, to the end.
        if (i == b) throw invalid();
        plain += 'e';
        std::size_t j = i + 1;
        if (j < b && (text[j] == '+' || text[j] == '-')) plain += text[j++];
        if (j == b) throw invalid();
        for (; j < b; ++j) {
            if (!std::isdigit(static_cast<unsigned char>(text[j]))) throw invalid();
            plain += text[j];
        }
    }
    return parseOraNumber(plain);
}

int weekdayNamed(std::string_view name) {
    std::size_t a = 0, b = name.size();
    while (a < b && name[a] == ' ') ++a;
    while (b > a && name[b - 1] == ' ') --b;
    const std::string_view written = name.substr(a, b - a);
    for (int day = 0; day < 7; ++day) {
        const std::string_view full = kDays[day];
        // The length test comes first because startsWith alone would accept any leading part, such
        // as "MOND" or an empty text.
        if ((written.size() == full.size() || written.size() == 3) &&
            startsWith(written, 0, full.substr(0, written.size())))
            return day;
    }
    throw Error(1846, "not a valid day of the week");
}

}  // namespace db
