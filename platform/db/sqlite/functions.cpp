// The Oracle functions of the translated SQL. Each takes SQLite values and gives Oracle's result:
// NULL for an empty text, numbers in decimal, dates as canonical text. Errors travel as the
// function's error message "ORA-nnnnn: ...", which the session turns back into db::Error.
#include "platform/db/sqlite/functions.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/bind/function_table.h"
#include "platform/db/error.h"
#include "platform/db/oracle_format.h"
#include "platform/db/params.h"
#include "platform/db/session_state.h"
#include "platform/db/sqlite/emitter.h"
#include "platform/db/unicode.h"

namespace db {

namespace {

SessionState& sessionOf(sqlite3_context* ctx) {
    return *static_cast<SessionState*>(sqlite3_user_data(ctx));
}

// The text is fetched before its byte count, because fetching may convert the value to UTF-8 and
// the count must be that of the converted form. A NULL gives an empty string, so a caller that
// must tell the two apart asks isNull first.
std::string textOf(sqlite3_value* v) {
    auto p = sqlite3_value_text(v);
    return p ? std::string(reinterpret_cast<const char*>(p), sqlite3_value_bytes(v))
             : std::string();
}

// True for SQLite's NULL alone; a text of length zero is not NULL here and is left to the calling
// function.
bool isNull(sqlite3_value* v) {
    return sqlite3_value_type(v) == SQLITE_NULL;
}

// An empty string becomes NULL, since Oracle has no empty text. SQLITE_TRANSIENT makes SQLite copy
// the bytes, which is needed because callers pass locals and temporaries that are gone when the
// function returns.
void resultText(sqlite3_context* ctx, const std::string& s) {
    if (s.empty())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

// A number result: an integer where it is whole and exact, else a double. ORA-01426 beyond
// NUMBER's range.
void resultNumber(sqlite3_context* ctx, double d) {
    // The range check comes before the conversion below and reports by throwing, so callers have
    // to run inside guarded.
    checkedNumber(d);
    // 9.0e15 lies just under 2^53 (9007199254740992), so a whole double below it names exactly one
    // integer: 5.0 is stored as the integer 5, while 1e16 stays a double.
    if (d == std::trunc(d) && std::fabs(d) < 9.0e15)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(d));
    else
        sqlite3_result_double(ctx, d);
}

void resultDate(sqlite3_context* ctx, const DateTime& d) {
    // Date arithmetic may leave the calendar; its result is checked here, once for all the date
    // functions, before it becomes stored text.
    if (!d.valid()) throw Error(1841, "(full) year must be between -4713 and +9999, and not be 0");
    resultText(ctx, d.canonical());
}

// A number argument; text is converted as Oracle converts it (ORA-01722 when it cannot be).
double numberOf(sqlite3_value* v) {
    // Callers test for NULL first, since a NULL would fall to the default branch and be parsed as
    // an empty text. A 64-bit integer beyond 2^53 loses digits in a double, which is why
    // arithmetic and sums read integers by themselves.
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return static_cast<double>(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return checkedNumber(sqlite3_value_double(v));
        default:
            return parseOraNumber(textOf(v));
    }
}

// The text of a number as TO_CHAR gives it, or the text itself.
std::string oraText(sqlite3_value* v) {
    // Integers are written straight from 64 bits, so all their digits survive. NULL gives an empty
    // string, which lets concatenation pass over it and resultText turn it into NULL again.
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return std::to_string(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return oraNumberText(sqlite3_value_double(v));
        case SQLITE_NULL:
            return {};
        case SQLITE_BLOB: {
            static const char* hex = "0123456789ABCDEF";
            std::string out;
            auto p = static_cast<const unsigned char*>(sqlite3_value_blob(v));
            for (int i = 0; i < sqlite3_value_bytes(v); ++i) {
                // High half of the byte first, then the low half: the byte 175 is 10 and 15,
                // written "AF".
                out += hex[p[i] >> 4];
                out += hex[p[i] & 15];
            }
            return out;
        }
        default:
            return textOf(v);
    }
}

// Text converted to a DATE implicitly: by the session's date format only, so that text which merely
// looks like a date in another form ("2024-05-01", "01/05/2024 10:00") is refused as Oracle refuses
// it.
DateTime implicitDate(sqlite3_context* ctx, sqlite3_value* v) {
    if (sqlite3_value_type(v) == SQLITE_INTEGER || sqlite3_value_type(v) == SQLITE_FLOAT)
        throw Error(932, "inconsistent datatypes: expected DATE got NUMBER");
    SessionState& session = sessionOf(ctx);
    return parseDateModel(textOf(v), session.nls().dateFormat, session.sysdate());
}

// An argument of type DATE: its stored form, all 19 characters. Anything else is text that reached
// a DATE place and is converted as text is.
DateTime dateOf(sqlite3_context* ctx, sqlite3_value* v) {
    // Only a text of exactly 19 bytes is tried as the stored form, so "2024-05-01" with its 10
    // bytes goes to the session's format. A 19-byte text that does not parse goes there too.
    if (sqlite3_value_type(v) == SQLITE_TEXT && sqlite3_value_bytes(v) == 19)
        if (auto d = DateTime::parse(textOf(v))) return *d;
    return implicitDate(ctx, v);
}

// Runs a function body; a db::Error becomes the SQL function's error.
template <typename F>
void guarded(sqlite3_context* ctx, F&& body) {
    // The body is called from SQLite's C code, which an exception must not cross. Error is caught
    // first so that its own ORA code is kept; any other standard exception is reported as
    // ORA-06502. SQLite copies the message, so it may die with the exception.
    try {
        body();
    } catch (const Error& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (const std::exception& e) {
        sqlite3_result_error(
            ctx, (oraCode(6502) + ": PL/SQL: numeric or value error: " + e.what()).c_str(), -1);
    }
}

// Gives a function the signature SQLite calls scalar functions with. A template header may stand
// before it, as for the pairs that differ in one flag, such as TRUNC and ROUND.
#define ORA_FN(name) void name(sqlite3_context* ctx, int argc, sqlite3_value** argv)
#define UNUSED_ARGC (void)argc

ORA_FN(oraTxt) {
    UNUSED_ARGC;
    // NULL needs no test of its own: oraText makes it empty and resultText makes that NULL.
    guarded(ctx, [&] { resultText(ctx, oraText(argv[0])); });
}

// Converts to NUMBER. NULL is answered before numberOf, which would try to parse it. A whole value
// comes back as an integer, so the text "5.0" and the number 5 are stored alike.
ORA_FN(oraNum) {
    UNUSED_ARGC;
    guarded(ctx, [&] {
        if (isNull(argv[0])) return sqlite3_result_null(ctx);
        resultNumber(ctx, numberOf(argv[0]));
    });
}

// Calls implicitDate and not dateOf: the argument is text to be converted, so even one that has
// the stored form is read by the session's date format.
ORA_FN(oraDat) {
    UNUSED_ARGC;
    guarded(ctx, [&] {
        if (isNull(argv[0])) return sqlite3_result_null(ctx);
        resultDate(ctx, implicitDate(ctx, argv[0]));
    });
}

// The implicit conversion the other way, from DATE to text. The argument is a DATE, so dateOf
// tries the stored form first, and the session's date format is used for writing it.
ORA_FN(oraDateTxt) {
    UNUSED_ARGC;
    guarded(ctx, [&] {
        if (isNull(argv[0])) return sqlite3_result_null(ctx);
        resultText(ctx, formatDateModel(dateOf(ctx, argv[0]), sessionOf(ctx).nls().dateFormat));
    });
}

// A NULL argument adds nothing and does not make the result NULL: 'a', NULL, 'b' gives 'ab'. The
// result is NULL only when all the pieces are empty.
ORA_FN(oraConcat) {
    guarded(ctx, [&] {
        std::string out;
        for (int i = 0; i < argc; ++i) out += oraText(argv[i]);
        resultText(ctx, out);
    });
}

// A NUMBER during arithmetic: exact while it is an integer, decimal (15 significant digits)
// once an operand or a result is not.
struct Operand {
    // Tells which of the two members below holds the number: `i` when true, `d` when false. The
    // other one is left at zero and must not be read.
    bool integer = true;
    long long i = 0;
    double d = 0;
    double value() const { return integer ? static_cast<double>(i) : d; }
};

// A decimal result, an integer again where it is whole and exact (as resultNumber stores it).
Operand decimal(double d) {
    // Going back to an integer lets later steps be exact again: 2.5 * 2 gives 5.0, kept as the
    // integer 5, and a sum that follows is done in 64 bits.
    if (d == std::trunc(d) && std::fabs(d) < 9.0e15) return {true, static_cast<long long>(d), 0};
    return {false, 0, d};
}

// A number written as text counts as a decimal even when it is whole; the first operation on it
// brings a whole result back to an integer through decimal().
Operand operandOf(sqlite3_value* v) {
    if (sqlite3_value_type(v) == SQLITE_INTEGER) return {true, sqlite3_value_int64(v), 0};
    return {false, 0, numberOf(v)};
}

// Expects `op` to be one of + - * /. It tries 64-bit arithmetic first and falls back to doubles
// when that cannot hold the result or an operand is no integer.
Operand applied(const Operand& a, char op, const Operand& b) {
    // Division is kept out because integer division would drop the fraction: 7 / 2 has to be 3.5.
    // A whole quotient such as 6 / 2 still ends as the integer 3, by way of decimal().
    if (op != '/' && a.integer && b.integer) {
        long long r;
        const bool overflow = op == '+'   ? __builtin_add_overflow(a.i, b.i, &r)
                              : op == '-' ? __builtin_sub_overflow(a.i, b.i, &r)
                                          : __builtin_mul_overflow(a.i, b.i, &r);
        // On overflow `r` holds a wrapped value and is thrown away; the operands are computed
        // again as doubles below, so 9223372036854775807 + 1 becomes an approximate decimal and
        // not a negative number.
        if (!overflow) return {true, r, 0};
    }
    const double x = a.value(), y = b.value();
    double r = 0;
    if (op == '+') r = x + y;
    if (op == '-') r = x - y;
    if (op == '*') r = x * y;
    if (op == '/') {
        // Tested before dividing, since a double division by zero yields an infinity or NaN and no
        // error of its own.
        if (y == 0) throw Error(1476, "divisor is equal to zero");
        r = x / y;
    }
    // Range first, then rounding to decimal digits, then the return to an integer. The rounding
    // hides the binary error: 0.1 + 0.2 is 0.30000000000000004 as a double and becomes 0.3.
    return decimal(roundDecimal(checkedNumber(r)));
}

// ora_arith(ops, a, b, ...): a ops[0] b ops[1] ... from left to right, NULL when any operand is.
ORA_FN(oraArith) {
    guarded(ctx, [&] {
        // One character for each gap between operands: ('+*', 1, 2, 3) has argc 4 and two
        // operators and gives (1 + 2) * 3 = 9. Precedence is not looked at, so an expression that
        // needs it has to be nested calls.
        const std::string ops = textOf(argv[0]);
        if (argc < 2 || ops.size() != static_cast<std::size_t>(argc - 2))
            throw Error(600, "internal error code, arguments: [ora_arith], [operators]");
        // All operands are looked at before anything is computed, so 1 / 0 + NULL is NULL and not
        // ORA-01476.
        for (int k = 1; k < argc; ++k)
            if (isNull(argv[k])) return sqlite3_result_null(ctx);
        Operand r = operandOf(argv[1]);
        for (int k = 2; k < argc; ++k) r = applied(r, ops[k - 2], operandOf(argv[k]));
        // An integer goes out directly, because resultNumber takes a double and would lose digits
        // beyond 2^53.
        if (r.integer) return sqlite3_result_int64(ctx, r.i);
        resultNumber(ctx, r.d);
    });
}

// A date plus each of the numbers of days after it in turn.
ORA_FN(oraDateAdd) {
    guarded(ctx, [&] {
        for (int i = 0; i < argc; ++i)
            if (isNull(argv[i])) return sqlite3_result_null(ctx);
        DateTime d = dateOf(ctx, argv[0]);
        for (int i = 1; i < argc; ++i) d = DateTime::fromDays(d.days() + numberOf(argv[i]));
        resultDate(ctx, d);
    });
}

ORA_FN(oraDateDiff) {
    UNUSED_ARGC;
    guarded(ctx, [&] {
        if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
        const auto seconds =
            dateOf(ctx, argv[0]).totalSeconds() - dateOf(ctx, argv[1]).totalSeconds();
        resultNumber(ctx, static_cast<double>(seconds) / 86400.0);
    });
}

// The unit a date format of TRUNC and ROUND names. A week starts on Sunday (the territory of
// this system's sessions) for DAY, DY and D, on Monday for IW (ISO), and on the weekday of 1
// January for WW; a century's first year ends in 01.
enum class DateUnit { Century, Year, Quarter, Month, YearWeek, IsoWeek, Week, Day, Hour, Minute };

DateUnit dateUnitOf(const std::string& written) {
    const std::string format = upperAscii(written);
    static const std::pair<const char*, DateUnit> kUnits[] = {
        {"CC", DateUnit::Century}, {"SCC", DateUnit::Century}, {"SYYYY", DateUnit::Year},
        {"YYYY", DateUnit::Year},  {"YEAR", DateUnit::Year},   {"SYEAR", DateUnit::Year},
        {"YYY", DateUnit::Year},   {"YY", DateUnit::Year},     {"Y", DateUnit::Year},
        {"Q", DateUnit::Quarter},  {"MONTH", DateUnit::Month}, {"MON", DateUnit::Month},
        {"MM", DateUnit::Month},   {"RM", DateUnit::Month},    {"WW", DateUnit::YearWeek},
        {"IW", DateUnit::IsoWeek}, {"DAY", DateUnit::Week},    {"DY", DateUnit::Week},
        {"D", DateUnit::Week},     {"DDD", DateUnit::Day},     {"DD", DateUnit::Day},
        {"J", DateUnit::Day},      {"HH", DateUnit::Hour},     {"HH12", DateUnit::Hour},
        {"HH24", DateUnit::Hour},  {"MI", DateUnit::Minute},
    };
    for (const auto& [name, unit] : kUnits)
        if (format == name) return unit;
    throw Error(1898, "too many precision specifiers");
}

// Midnight `days` days before d.
DateTime daysBefore(const DateTime& d, int days) {
    DateTime midnight = d;
    midnight.hour = midnight.minute = midnight.second = 0;
    return DateTime::fromTotalSeconds(midnight.totalSeconds() - std::int64_t{days} * 86400);
}

DateTime truncDate(DateTime d, DateUnit unit) {
    switch (unit) {
        case DateUnit::YearWeek:
            return daysBefore(d, (d.dayOfYear() - 1) % 7);
        case DateUnit::IsoWeek:
            return daysBefore(d, (d.weekday() + 6) % 7);
        case DateUnit::Week:
            return daysBefore(d, d.weekday());
        case DateUnit::Century:
            d.year = (d.year - 1) / 100 * 100 + 1;
            [[fallthrough]];
        case DateUnit::Year:
            d.month = 1;
            [[fallthrough]];
        case DateUnit::Quarter:
            d.month = (d.month - 1) / 3 * 3 + 1;
            [[fallthrough]];
        case DateUnit::Month:
            d.day = 1;
            [[fallthrough]];
        case DateUnit::Day:
            d.hour = 0;
            [[fallthrough]];
        case DateUnit::Hour:
            d.minute = 0;
            [[fallthrough]];
        case DateUnit::Minute:
            d.second = 0;
    }
    return d;
}

// The start of the next unit after a truncated date (invalid beyond year 9999, which
// resultDate refuses).
DateTime nextUnit(DateTime d, DateUnit unit) {
    switch (unit) {
        case DateUnit::Century:
            return d.plusMonths(1200);
        case DateUnit::Year:
            return d.plusMonths(12);
        case DateUnit::Quarter:
            return d.plusMonths(3);
        case DateUnit::Month:
            return d.plusMonths(1);
        case DateUnit::YearWeek:
        case DateUnit::IsoWeek:
        case DateUnit::Week:
            return DateTime::fromTotalSeconds(d.totalSeconds() + 7 * 86400);
        case DateUnit::Day:
            return DateTime::fromTotalSeconds(d.totalSeconds() + 86400);
        case DateUnit::Hour:
            return DateTime::fromTotalSeconds(d.totalSeconds() + 3600);
        case DateUnit::Minute:
            return DateTime::fromTotalSeconds(d.totalSeconds() + 60);
    }
    return d;
}

// ROUND of a date: up from the middle of the unit (the year 51 of a century, July for a year, the
// 16th for a month, the 16th of a quarter's second month, half a week (three days and a half) for
// a week, noon for a day, half past for an hour, 30 seconds for a minute).
DateTime roundDate(const DateTime& d, DateUnit unit) {
    const DateTime start = truncDate(d, unit);
    const int monthInQuarter = (d.month - 1) % 3;
    bool up = false;
    switch (unit) {
        case DateUnit::Century:
            up = (d.year - 1) % 100 >= 50;
            break;
        case DateUnit::Year:
            up = d.month >= 7;
            break;
        case DateUnit::Quarter:
            up = monthInQuarter == 2 || (monthInQuarter == 1 && d.day >= 16);
            break;
        case DateUnit::Month:
            up = d.day >= 16;
            break;
        case DateUnit::YearWeek:
        case DateUnit::IsoWeek:
        case DateUnit::Week:
            up = d.totalSeconds() - start.totalSeconds() >= 7 * 86400 / 2;
            break;
        case DateUnit::Day:
            up = d.hour >= 12;
            break;
        case DateUnit::Hour:
            up = d.minute >= 30;
            break;
        case DateUnit::Minute:
            up = d.second >= 30;
            break;
    }
    return up ? nextUnit(start, unit) : start;
}

// The scaled value is rounded to decimal digits before it is cut. Without that, 4.35 to two places
// would be 434.99999999999994 and come out as 4.34. Negative places work left of the point: 1234
// with -2 becomes 12.34, then 12, then 1200.
double truncNumber(double v, double places) {
    const double f = std::pow(10.0, std::trunc(places));
    return roundDecimal(std::trunc(roundDecimal(v * f)) / f);
}

double roundNumber(double v, double places) {
    const double f = std::pow(10.0, std::trunc(places));
    const double scaled = roundDecimal(v * f);
    return roundDecimal(std::round(scaled) / f);  // halves away from zero, as Oracle
}

// One body for both functions, `Round` choosing between them. A NULL format stands for the day.
// The format is resolved before the date is read, so a bad format is the error reported when both
// are bad.
template <bool Round>
ORA_FN(oraDateTruncRound) {
    guarded(ctx, [&] {
        if (isNull(argv[0])) return sqlite3_result_null(ctx);
        const DateUnit unit = dateUnitOf(argc > 1 && !isNull(argv[1]) ? textOf(argv[1]) : "DD");
        const DateTime d = dateOf(ctx, argv[0]);
        resultDate(ctx, Round ? roundDate(d, unit) : truncDate(d, unit));
    });
}

// Registered with two arguments, so the number of places has to be written in the SQL even when it
// is 0; a NULL there makes the result NULL.
ORA_FN(oraTruncNum) {
    UNUSED_ARGC;
    guarded(ctx, [&] {
        if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
        resultNumber(ctx, truncNumber(numberOf(argv[0]), numberOf(argv[1])));
    });
}

ORA_FN(oraRoundNum) {
    UNUSED_ARGC;
    guarded(ctx, [&] {
        if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
        resultNumber(ctx, roundNumber(numberOf(argv[0]), numberOf(argv[1])));
    });
}

// Numbers are turned into text first. The conversion covers letters outside ASCII, which SQLite's
// built-in upper() and lower() leave alone.
template <bool Upper>
ORA_FN(oraCase) {
    UNUSED_ARGC;
    guarded(ctx, [&] {
        if (isNull(argv[0])) return sqlite3_result_null(ctx);
        const std::string s = oraText(argv[0]);
        resultText(ctx, Upper ? upperUnicode(s) : lowerUnicode(s));
    });
}

ORA_FN(oraSubstr) {
    guarded(ctx, [&] {
        if (isNull(argv[0]) || isNull(argv[1]) || (argc > 2 && isNull(argv[2])))
            return sqlite3_result_null(ctx);
        // Positions and lengths count characters, so the UTF-8 text is split into code points;
        // cutting by bytes could split a character.
        const std::u32string s = toCodePoints(oraText(argv[0]));
        long long start = static_cast<long long>(std::trunc(numberOf(argv[1])));
        const long long size = static_cast<long long>(s.size());
        // Position 0 means 1, and a negative one counts from the end: for 'ABCDE', -2 becomes 5 -
        // 2 + 1 = 4 and gives 'DE'. The range check has to follow both steps; -6 becomes 0 there
        // and gives NULL.
        if (start == 0) start = 1;
        if (start < 0) start = size + start + 1;
        if (start < 1 || start > size) return sqlite3_result_null(ctx);
        long long len = size - start + 1;
        if (argc > 2) {
            // The length is cut to what is left of the text: 'ABCDE' from 2 with length 10 takes
            // the 4 characters 'BCDE'. A length below 1 gives NULL.
            len = std::min(len, static_cast<long long>(std::trunc(numberOf(argv[2]))));
            if (len < 1) return sqlite3_result_null(ctx);
        }
        resultText(ctx, toUtf8(s.substr(static_cast<std::size_t>(start - 1),
                                        static_cast<std::size_t>(len))));
    });
}

ORA_FN(oraReplace) {
    UNUSED_ARGC;
    guarded(ctx, [&] {
        if (isNull(argv[0])) return sqlite3_result_null(ctx);
        std::string s = oraText(argv[0]);
        const std::string from = oraText(argv[1]), to = oraText(argv[2]);
        // An empty search text has to leave here: it would match at every place and advance `i` by
        // nothing, so the loop below would not end. A NULL replacement needs no such case, it
        // simply removes the matches.
        if (from.empty()) return resultText(ctx, s);
        std::string out;
        for (std::size_t i = 0; i < s.size();) {
            // Matches are taken from left to right and replaced text is not searched again: 'aaa'
            // with 'aa' replaced by 'a' gives 'aa'. Comparing bytes is enough, since in valid
            // UTF-8 one character's bytes cannot begin inside another.
            if (s.compare(i, from.size(), from) == 0) {
                out += to;
                i += from.size();
            } else {
                out += s[i++];
            }
        }
        resultText(ctx, out);
    });
}

// LPAD when `Left`, else RPAD; the two differ only in the side the padding is joined to.
template <bool Left>
ORA_FN(oraPad) {
    UNUSED_ARGC;
    guarded(ctx, [&] {
        if (isNull(argv[0]) || isNull(argv[1]) || isNull(argv[2])) return sqlite3_result_null(ctx);
        const std::u32string s = toCodePoints(oraText(argv[0])),
                             fill = toCodePoints(oraText(argv[2]));
        const double wantD = std::trunc(numberOf(argv[1]));
        // An empty fill must not reach the loop that builds the padding, which would never grow.
        if (wantD < 1 || fill.empty()) return sqlite3_result_null(ctx);
        // The wish is capped at 4000 characters while still a double, so an enormous number
        // neither overflows the conversion nor asks for that much memory.
        const std::size_t want = static_cast<std::size_t>(std::min(wantD, 4000.0));
        // A text that is already long enough is cut to its first `want` characters, by LPAD as
        // well as by RPAD.
        if (s.size() >= want) return resultText(ctx, toUtf8(s.substr(0, want)));
        std::u32string padding;
        while (padding.size() < want - s.size()) padding += fill;
        // Whole copies of the fill may overshoot, and the rest is cut off: padding '7' to 4 with
        // 'ab' builds 'abab', keeps 'aba', and gives 'aba7' on the left or '7aba' on the right.
        padding.resize(want - s.size());
        resultText(ctx, toUtf8(Left ? padding + s : s + padding));
    });
}

ORA_FN(oraSign) {
    UNUSED_ARGC;
    guarded(ctx, [&] {
        if (isNull(argv[0])) return sqlite3_result_null(ctx);
        const double v = numberOf(argv[0]);
        sqlite3_result_int(ctx, v > 0 ? 1 : v < 0 ? -1 : 0);
    });
}

template <bool Floor>
ORA_FN(oraFloorCeil) {
    UNUSED_ARGC;
    guarded(ctx, [&] {
        if (isNull(argv[0])) return sqlite3_result_null(ctx);
        const double v = numberOf(argv[0]);
        // Negative numbers go by value, not by size: the floor of -2.5 is -3 and its ceiling is
        // -2.
        resultNumber(ctx, Floor ? std::floor(v) : std::ceil(v));
    });
}

ORA_FN(oraMod) {
    UNUSED_ARGC;
    guarded(ctx, [&] {
        if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
        const double a = numberOf(argv[0]), b = numberOf(argv[1]);
        // Oracle's MOD by zero returns the first argument and raises no error, so this has to come
        // before the division.
        if (b == 0) return resultNumber(ctx, a);
        // The quotient is truncated towards zero, so the result takes the sign of the first
        // argument: -7 and 3 give -7 - 3 * -2 = -1.
        resultNumber(ctx, roundDecimal(a - b * std::trunc(roundDecimal(a / b))));
    });
}

// GREATEST and LEAST: NULL when any argument is; numbers compare as numbers, texts by code point.
template <bool Greatest>
ORA_FN(oraExtreme) {
    guarded(ctx, [&] {
        int best = 0;
        for (int i = 0; i < argc; ++i)
            if (isNull(argv[i])) return sqlite3_result_null(ctx);
        for (int i = 1; i < argc; ++i) {
            // Decided anew for each pair: one text among the two is enough for comparing as text.
            // So 10 beats 9 as numbers, but '9' beats '10' as texts. Byte order of UTF-8 is the
            // order of its code points.
            const bool numeric = sqlite3_value_type(argv[i]) != SQLITE_TEXT &&
                                 sqlite3_value_type(argv[best]) != SQLITE_TEXT;
            const int cmp = numeric ? (numberOf(argv[i]) > numberOf(argv[best])   ? 1
                                       : numberOf(argv[i]) < numberOf(argv[best]) ? -1
                                                                                  : 0)
                                    : oraText(argv[i]).compare(oraText(argv[best]));
            // Strict comparison, so the first of several equal arguments stays the best.
            if (Greatest ? cmp > 0 : cmp < 0) best = i;
        }
        // Returns the chosen argument itself, with its own type, and not the form it was compared
        // in.
        sqlite3_result_value(ctx, argv[best]);
    });
}

[[noreturn]] void yearOutOfRange() {
    throw Error(1841, "(full) year must be between -4713 and +9999, and not be 0");
}

ORA_FN(oraAddMonths) {
    UNUSED_ARGC;
    guarded(ctx, [&] {
        if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
        const DateTime d = dateOf(ctx, argv[0]);
        // Checked before any integer arithmetic, which would overflow on extreme arguments.
        const double months = std::trunc(numberOf(argv[1]));
        // Written as a negated comparison so that a NaN is refused too. The limit of 120000 months
        // is 10000 years, more than the calendar has, so no valid result is lost and the value
        // fits an int.
        if (!(std::fabs(months) < 12 * 10000.0)) yearOutOfRange();
        DateTime moved = d.plusMonths(static_cast<int>(months));
        // The year is checked before the day is adjusted below, so the length of the month is
        // asked only for a year from 1 to 9999. With that adjustment, 28 February 2023 plus one
        // month is 31 March, not 28 March.
        if (moved.year < 1 || moved.year > 9999) yearOutOfRange();
        // The last day of a month goes to the last day of the other.
        if (d.day == d.lastDayOfMonth()) moved.day = moved.lastDayOfMonth();
        resultDate(ctx, moved);
    });
}

ORA_FN(oraLastDay) {
    UNUSED_ARGC;
    guarded(ctx, [&] {
        if (isNull(argv[0])) return sqlite3_result_null(ctx);
        DateTime d = dateOf(ctx, argv[0]);
        // Only the day changes; the time of day stays as it was.
        d.day = d.lastDayOfMonth();
        resultDate(ctx, d);
    });
}

// NEXT_DAY: the first later day of the weekday named, at the same time of day.
ORA_FN(oraNextDay) {
    UNUSED_ARGC;
    guarded(ctx, [&] {
        if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
        const DateTime d = dateOf(ctx, argv[0]);
        const int ahead = (weekdayNamed(textOf(argv[1])) - d.weekday() + 6) % 7 + 1;
        resultDate(ctx, DateTime::fromTotalSeconds(d.totalSeconds() + std::int64_t{ahead} * 86400));
    });
}

// MONTHS_BETWEEN: whole months when the days of month agree or both are last days, else the
// difference of days and times in months of 31 days.
ORA_FN(oraMonthsBetween) {
    UNUSED_ARGC;
    guarded(ctx, [&] {
        if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
        const DateTime a = dateOf(ctx, argv[0]), b = dateOf(ctx, argv[1]);
        const double months = (a.year - b.year) * 12.0 + (a.month - b.month);
        // In these cases the times of day are ignored as well: 15 March 10:00 and 15 January 08:00
        // are exactly 2 months apart.
        if (a.day == b.day || (a.day == a.lastDayOfMonth() && b.day == b.lastDayOfMonth()))
            return resultNumber(ctx, months);
        // May be negative, and then takes from the whole months: 16 March and 1 January give 2 +
        // 15/31 = 2.48387096774194, while 1 March and 15 January give 2 - 14/31 =
        // 1.54838709677419.
        const double seconds = (a.day - b.day) * 86400.0 + (a.hour - b.hour) * 3600.0 +
                               (a.minute - b.minute) * 60.0 + (a.second - b.second);
        resultNumber(ctx, roundDecimal(months + seconds / (31.0 * 86400.0)));
    });
}

[[noreturn]] void argumentOutOfRange(double value) {
    throw Error(1428, "argument '" + oraNumberText(value) + "' is out of range");
}

// INSTR(s, sub [, position [, occurrence]]): the position of the occurrence-th match counted in
// characters, searching backwards from the end when position is negative; 0 when there is none.
ORA_FN(oraInstr) {
    guarded(ctx, [&] {
        for (int i = 0; i < argc; ++i)
            if (isNull(argv[i])) return sqlite3_result_null(ctx);
        const std::u32string s = toCodePoints(oraText(argv[0])),
                             sub = toCodePoints(oraText(argv[1]));
        const double size = static_cast<double>(s.size());
        const double position = argc > 2 ? std::trunc(numberOf(argv[2])) : 1;
        const double occurrence = argc > 3 ? std::trunc(numberOf(argv[3])) : 1;
        if (occurrence < 1) argumentOutOfRange(occurrence);
        // A start outside the text, or more occurrences than it has characters, finds nothing. The
        // check also bounds both numbers by the text's size before they are converted to integers.
        if (position == 0 || std::fabs(position) > size || occurrence > size)
            return sqlite3_result_int(ctx, 0);
        long long wanted = static_cast<long long>(occurrence);
        // `i` must not lie beyond the end of the text, or compare throws; both loops test that the
        // whole of `sub` fits before they call this.
        const auto matchesAt = [&](long long i) {
            return s.compare(static_cast<std::size_t>(i), sub.size(), sub) == 0;
        };
        if (position > 0) {
            // Moves on one character after a match, so overlapping matches count: 'aa' is found in
            // 'aaa' at 1 and at 2. For 'banana', 'a' from 3, the second occurrence is at 6.
            for (long long i = static_cast<long long>(position) - 1;
                 i + static_cast<long long>(sub.size()) <= static_cast<long long>(s.size()); ++i)
                if (matchesAt(i) && --wanted == 0) return sqlite3_result_int64(ctx, i + 1);
        } else {
            // -1 starts at the last character. A match may begin there only if it fits before the
            // end, hence the test inside the loop. 'a' in 'banana' from -2 starts at the fifth
            // character and is found at 4; the position returned still counts from the front.
            for (long long i = static_cast<long long>(size + position); i >= 0; --i)
                if (i + sub.size() <= s.size() && matchesAt(i) && --wanted == 0)
                    return sqlite3_result_int64(ctx, i + 1);
        }
        sqlite3_result_int(ctx, 0);
    });
}

// INITCAP: the first letter of each word upper case, the others lower; words are runs of letters
// and digits.
ORA_FN(oraInitcap) {
    UNUSED_ARGC;
    guarded(ctx, [&] {
        if (isNull(argv[0])) return sqlite3_result_null(ctx);
        std::u32string s = toCodePoints(oraText(argv[0]));
        bool wordStart = true;
        for (char32_t& c : s) {
            // Any other character ends the word and is left unchanged. A digit uses up the word's
            // start, so "o'NEIL 2ND" becomes "O'Neil 2nd".
            if (!isAlphanumericUnicode(c)) {
                wordStart = true;
                continue;
            }
            c = wordStart ? upperUnicode(c) : lowerUnicode(c);
            wordStart = false;
        }
        resultText(ctx, toUtf8(s));
    });
}

// TRANSLATE(s, from, to): each character of `from` becomes the one in the same place of `to`, or
// goes when `to` is shorter.
ORA_FN(oraTranslate) {
    UNUSED_ARGC;
    guarded(ctx, [&] {
        if (isNull(argv[0]) || isNull(argv[1]) || isNull(argv[2])) return sqlite3_result_null(ctx);
        const std::u32string s = toCodePoints(oraText(argv[0])),
                             from = toCodePoints(oraText(argv[1])),
                             to = toCodePoints(oraText(argv[2]));
        std::u32string out;
        for (char32_t c : s) {
            // find gives the first place, so a character repeated in `from` follows its first
            // entry. Translating 'abc' from 'ab' to 'x' gives 'xc': a becomes x, b has no partner
            // and goes, c is not listed and stays.
            const auto k = from.find(c);
            if (k == std::u32string::npos)
                out += c;
            else if (k < to.size())
                out += to[k];
        }
        resultText(ctx, toUtf8(out));
    });
}

ORA_FN(oraPower) {
    UNUSED_ARGC;
    guarded(ctx, [&] {
        if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
        const double base = numberOf(argv[0]), exponent = numberOf(argv[1]);
        // A negative base has no real power with a fractional exponent; pow would return NaN, so
        // the exponent is reported as out of range first.
        if (base < 0 && exponent != std::trunc(exponent)) argumentOutOfRange(exponent);
        resultNumber(ctx, roundDecimal(std::pow(base, exponent)));
    });
}

ORA_FN(oraSqrt) {
    UNUSED_ARGC;
    guarded(ctx, [&] {
        if (isNull(argv[0])) return sqlite3_result_null(ctx);
        const double v = numberOf(argv[0]);
        if (v < 0) argumentOutOfRange(v);
        resultNumber(ctx, roundDecimal(std::sqrt(v)));
    });
}

ORA_FN(oraToCharDate) {
    UNUSED_ARGC;
    guarded(ctx, [&] {
        if (isNull(argv[0])) return sqlite3_result_null(ctx);
        // A NULL format falls back to the session's date format here, whereas oraToDate answers a
        // NULL format with NULL.
        resultText(ctx, formatDateModel(dateOf(ctx, argv[0]), isNull(argv[1])
                                                                  ? sessionOf(ctx).nls().dateFormat
                                                                  : textOf(argv[1])));
    });
}

ORA_FN(oraToCharNum) {
    UNUSED_ARGC;
    guarded(ctx, [&] {
        if (isNull(argv[0])) return sqlite3_result_null(ctx);
        // Without a format the number is written by oraText, which keeps all digits of an integer;
        // with one it passes through a double.
        if (isNull(argv[1])) return resultText(ctx, oraText(argv[0]));
        resultText(ctx, formatNumberModel(numberOf(argv[0]), textOf(argv[1])));
    });
}

ORA_FN(oraToDate) {
    UNUSED_ARGC;
    guarded(ctx, [&] {
        if (isNull(argv[0])) return sqlite3_result_null(ctx);
        if (isNull(argv[1])) return sqlite3_result_null(ctx);
        // Reads the text by the format given in the call; the session's date format plays no part.
        resultDate(ctx, parseDateModel(textOf(argv[0]), textOf(argv[1]), sessionOf(ctx).sysdate()));
    });
}

ORA_FN(oraToNumberModel) {
    UNUSED_ARGC;
    guarded(ctx, [&] {
        if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
        resultNumber(
            ctx, parseNumberModel(textOf(argv[0]), textOf(argv[1]), sessionOf(ctx).nls().currency));
    });
}

ORA_FN(oraUser) {
    (void)argc;
    (void)argv;
    resultText(ctx, sessionOf(ctx).user());
}

// SUM and AVG over NUMBER values: exact on integers, long double otherwise, rounded to 15 digits.
// Also window functions, so SUM(...) OVER (PARTITION BY ...) keeps the same arithmetic.
// SQLite hands the state over zero-filled, never constructed: every member starts as its zero.
struct SumState {
    // Meaningful only once `inexact` is set; until then the sum is in `integer`. The change is
    // made once and not undone, even when the value that caused it leaves the window. `count`
    // leaves NULLs out.
    long double real = 0;
    long long integer = 0;
    long long count = 0;
    bool inexact =
        false;  // a value was not an integer, or the integer sum overflowed: `real` holds it
};

// The state in SQLite's aggregate memory, which is aligned for 8 bytes only while a long double
// wants 16: the state lies at the first suitably aligned address of a block that leaves room for
// it. Nothing (null) before the first value when `create` is false.
SumState* sumState(sqlite3_context* ctx, bool create) {
    // The spare bytes cover the largest shift alignment can need. SQLite returns the same block
    // for every call within one group, so the aligned address is the same each time. It frees the
    // block without running a destructor, so SumState must not own anything.
    constexpr std::size_t kBytes = sizeof(SumState) + alignof(SumState);
    void* raw = sqlite3_aggregate_context(ctx, create ? static_cast<int>(kBytes) : 0);
    if (!raw) return nullptr;
    std::size_t space = kBytes;
    return static_cast<SumState*>(std::align(alignof(SumState), sizeof(SumState), raw, space));
}

// `sign` is 1 for a value that enters the sum and -1 for one that leaves it.
void sumAdd(sqlite3_context* ctx, sqlite3_value* v, int sign) {
    // Leaves before any state is made, so a group of nothing but NULLs has no state and its sum is
    // NULL, not 0.
    if (isNull(v)) return;
    SumState* s = sumState(ctx, true);
    if (!s) return sqlite3_result_error_nomem(ctx);
    guarded(ctx, [&] {
        s->count += sign;
        if (sqlite3_value_type(v) == SQLITE_INTEGER && !s->inexact) {
            long long r;
            // On overflow `integer` keeps the old sum, as the result goes to `r` first; the value
            // is then added to `real` below.
            if (!__builtin_add_overflow(s->integer, sign * sqlite3_value_int64(v), &r)) {
                s->integer = r;
                return;
            }
        }
        if (!s->inexact) {
            // Carries the exact sum over once. For 1, 2, 0.5, 4 the integer sum reaches 3, becomes
            // 3.0 here, and then grows to 3.5 and 7.5; the 4 goes to `real` though it is an
            // integer.
            s->real = static_cast<long double>(s->integer);
            s->inexact = true;
        }
        s->real += sign * static_cast<long double>(numberOf(v));
    });
}

void sumStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sumAdd(ctx, argv[0], 1);
}
// Called for a row that leaves the window frame; it must undo just what sumStep did for that row.
void sumInverse(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sumAdd(ctx, argv[0], -1);
}
// Serves both as the final step and as the current value of a window, which is asked for again and
// again, so it must leave the state unchanged. A count of 0 also occurs after values were added,
// when all of them have left the frame.
void sumValue(sqlite3_context* ctx) {
    const SumState* s = sumState(ctx, false);
    if (!s || s->count == 0) return sqlite3_result_null(ctx);
    if (!s->inexact) return sqlite3_result_int64(ctx, s->integer);
    guarded(ctx, [&] { resultNumber(ctx, roundDecimal(static_cast<double>(s->real))); });
}

void avgValue(sqlite3_context* ctx) {
    const SumState* s = sumState(ctx, false);
    if (!s || s->count == 0) return sqlite3_result_null(ctx);
    // Divides as a long double and rounds only the quotient, so the average of the integers 1 and
    // 2 is 1.5.
    const long double total = s->inexact ? s->real : static_cast<long double>(s->integer);
    guarded(ctx, [&] { resultNumber(ctx, roundDecimal(static_cast<double>(total / s->count))); });
}

// The value of a scalar subquery: null without a row, ORA-01427 with more than one.
struct SingleState {
    // A copy owned by this state: made in singleStep, freed in singleFinal.
    sqlite3_value* value = nullptr;
    long long count = 0;
};

void singleStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Needs none of sumState's alignment work: a pointer and a long long are content with the 8
    // bytes SQLite guarantees.
    auto* s = static_cast<SingleState*>(sqlite3_aggregate_context(ctx, sizeof(SingleState)));
    if (!s) return sqlite3_result_error_nomem(ctx);
    if (++s->count > 1) {
        sqlite3_result_error(
            ctx, (oraCode(1427) + ": single-row subquery returns more than one row").c_str(), -1);
        return;
    }
    // Copied because the argument is valid only during this call. Only the first row gets here, so
    // an earlier copy is not overwritten and lost. A row holding NULL is copied as well and gives
    // NULL at the end.
    s->value = sqlite3_value_dup(argv[0]);
}

void singleFinal(sqlite3_context* ctx) {
    auto* s = static_cast<SingleState*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || !s->value) return sqlite3_result_null(ctx);
    if (s->count > 1)
        sqlite3_result_error(
            ctx, (oraCode(1427) + ": single-row subquery returns more than one row").c_str(), -1);
    else
        sqlite3_result_value(ctx, s->value);
    // Comes after the result is set, since SQLite takes its own copy of the value in
    // sqlite3_result_value.
    sqlite3_value_free(s->value);
    s->value = nullptr;
}

struct PackageCall {
    SessionState* session;
    std::string key;  // the registry's key of the routine: its name upper-cased
};

// An argument of a package function; `date` when its Oracle type is DATE.
Value valueOf(sqlite3_value* v, bool date) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return Value(static_cast<std::int64_t>(sqlite3_value_int64(v)));
        case SQLITE_FLOAT:
            return Value(sqlite3_value_double(v));
        case SQLITE_NULL:
            return Value();
        case SQLITE_BLOB: {
            auto p = static_cast<const std::uint8_t*>(sqlite3_value_blob(v));
            return Value(Blob(p, p + sqlite3_value_bytes(v)));
        }
        default: {
            std::string s = textOf(v);
            // The type has to be told from outside, because SQLite stores a DATE as text. A text
            // that does not parse as a date is passed on as text.
            if (date)
                if (auto d = DateTime::parse(s)) return Value(*d);
            return Value(std::move(s));
        }
    }
}

void packageFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* call = static_cast<PackageCall*>(sqlite3_user_data(ctx));
    guarded(ctx, [&] {
        // Looked up by its key on every call, so a routine registered again is the one that runs.
        const auto& routines = call->session->packages().routines();
        const auto found = routines.find(call->key);
        if (found == routines.end())
            throw Error(6550, "PLS-00201: identifier '" + call->key + "' must be declared");
        const Routine* r = &found->second;
        const std::string types = textOf(argv[0]);  // see packageFunctionName
        std::vector<Value> args;
        for (int i = 1; i < argc; ++i)
            args.push_back(
                valueOf(argv[i], i - 1 < static_cast<int>(types.size()) && types[i - 1] == 'D'));
        Value v = call->session->call(*r, args);
        switch (v.kind()) {
            case Value::Kind::Null:
                return sqlite3_result_null(ctx);
            case Value::Kind::Integer:
                return sqlite3_result_int64(ctx, v.asInteger());
            case Value::Kind::Real:
                return resultNumber(ctx, v.asReal());
            case Value::Kind::Text:
                return resultText(ctx, v.asText());
            case Value::Kind::Date:
                return resultDate(ctx, v.asDate());
            case Value::Kind::Blob:
                return sqlite3_result_blob(ctx, v.asBlob().data(),
                                           static_cast<int>(v.asBlob().size()), SQLITE_TRANSIENT);
        }
    });
}

using Implementation = void (*)(sqlite3_context*, int, sqlite3_value**);

// The SQLite functions of the table of Oracle functions (bind/function_table.h), by name.
const std::map<std::string_view, Implementation>& implementations() {
    static const std::map<std::string_view, Implementation> functions = {
        {"ora_trunc_date", oraDateTruncRound<false>},
        {"ora_round_date", oraDateTruncRound<true>},
        {"ora_trunc_num", oraTruncNum},
        {"ora_round_num", oraRoundNum},
        {"ora_upper", oraCase<true>},
        {"ora_lower", oraCase<false>},
        {"ora_substr", oraSubstr},
        {"ora_replace", oraReplace},
        {"ora_lpad", oraPad<true>},
        {"ora_rpad", oraPad<false>},
        {"ora_sign", oraSign},
        {"ora_floor", oraFloorCeil<true>},
        {"ora_ceil", oraFloorCeil<false>},
        {"ora_mod", oraMod},
        {"ora_greatest", oraExtreme<true>},
        {"ora_least", oraExtreme<false>},
        {"ora_add_months", oraAddMonths},
        {"ora_last_day", oraLastDay},
        {"ora_next_day", oraNextDay},
        {"ora_to_char_date", oraToCharDate},
        {"ora_to_char_num", oraToCharNum},
        {"ora_to_date", oraToDate},
        {"ora_to_number_model", oraToNumberModel},
        {"ora_months_between", oraMonthsBetween},
        {"ora_instr", oraInstr},
        {"ora_initcap", oraInitcap},
        {"ora_translate", oraTranslate},
        {"ora_power", oraPower},
        {"ora_sqrt", oraSqrt},
    };
    return functions;
}

// The aggregates of the table, each also a window function: its step, its value (at the end of
// a group and for each row of a window) and the step undoing a row that leaves the window.
struct WindowImplementation {
    Implementation step, inverse;
    void (*value)(sqlite3_context*);
};

const std::map<std::string_view, WindowImplementation>& windowImplementations() {
    static const std::map<std::string_view, WindowImplementation> functions = {
        {"ora_sum", {sumStep, sumInverse, sumValue}},
        {"ora_avg", {sumStep, sumInverse, avgValue}},
    };
    return functions;
}

[[noreturn]] void unimplemented(std::string_view name) {
    throw Error(600,
                "internal error code, arguments: [sqlite function], [" + std::string(name) + "]");
}

void create(sqlite3* db, std::string_view name, int args, bool deterministic, SessionState& session,
            Implementation fn) {
    // Functions that read the session's date format are still deterministic within a statement.
    const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    sqlite3_create_function_v2(db, std::string(name).c_str(), args, flags, &session, fn, nullptr,
                               nullptr, nullptr);
}

}  // namespace

void registerOracleFunctions(sqlite3* db, SessionState& session) {
    // The typed tree's own operations: conversions, ||, arithmetic, dates plus days, USER.
    struct Fn {
        const char* name;
        int args;
        Implementation fn;
        bool deterministic;
    };
    const Fn operations[] = {
        {"ora_txt", 1, oraTxt, true},           {"ora_num", 1, oraNum, true},
        {"ora_dat", 1, oraDat, true},           {"ora_date_txt", 1, oraDateTxt, true},
        {"ora_concat", -1, oraConcat, true},    {"ora_arith", -1, oraArith, true},
        {"ora_date_add", -1, oraDateAdd, true}, {"ora_date_diff", 2, oraDateDiff, true},
        {"ora_user", 0, oraUser, false},
    };
    for (const Fn& f : operations) create(db, f.name, f.args, f.deterministic, session, f.fn);
    // The functions of the table: as many arguments as a call gives them (all of them where an
    // omitted one is filled in), any number where that varies.
    for (const sql::OracleFunction& f : sql::oracleFunctions()) {
        if (f.sqlite.function.empty()) continue;
        const bool fixed = f.minArgs == f.maxArgs || f.omitted;
        const int args = fixed ? static_cast<int>(f.maxArgs) : -1;
        if (f.typing == sql::Typing::Aggregate) {
            const auto it = windowImplementations().find(f.sqlite.function);
            if (it == windowImplementations().end()) unimplemented(f.sqlite.function);
            const WindowImplementation& w = it->second;
            sqlite3_create_window_function(
                db, std::string(f.sqlite.function).c_str(), args,
                SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0), nullptr, w.step,
                w.value, w.value, w.inverse, nullptr);
            continue;
        }
        const auto it = implementations().find(f.sqlite.function);
        if (it == implementations().end()) unimplemented(f.sqlite.function);
        create(db, f.sqlite.function, args, f.deterministic, session, it->second);
    }
    sqlite3_create_function_v2(db, "ora_single", 1, SQLITE_UTF8, nullptr, nullptr, singleStep,
                               singleFinal, nullptr);
}

void registerPackageFunction(sqlite3* db, SessionState& session, const std::string& dottedName) {
    const Routine* r = session.packages().find(dottedName);
    if (!r) return;
    auto* call = new PackageCall{&session, foldName(r->name)};
    const int flags = SQLITE_UTF8 | (r->deterministic ? SQLITE_DETERMINISTIC : 0);
    sqlite3_create_function_v2(db, sql::packageFunctionName(r->name).c_str(), -1, flags, call,
                               packageFunction, nullptr, nullptr,
                               [](void* p) { delete static_cast<PackageCall*>(p); });
}

}  // namespace db
