// Arguments of the server packages' routines, converted as Oracle converts PL/SQL parameters.
// Part of hostdb (DESIGN section 3).
#include "hostdb/arguments.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/db/error.h"
#include "platform/db/oracle_format.h"
#include "platform/db/session.h"

namespace hostdb {
namespace {

// Converts the values passed to server routines into optional C++ values, one function per target
// type. Null comes back as an empty optional, while a kind or text that does not fit ends in
// conversionError, which throws error 6502. Callers can fetch a value with argument, which
// tolerates short argument lists, and pass it on; integerArgument builds on numberArgument for
// everything that is not already an integer.
[[noreturn]] void conversionError(const char* what) {
    throw db::Error(6502, std::string("PL/SQL: numeric or value error: ") + what);
}

}  // namespace

const db::Value& argument(std::span<const db::Value> args, std::size_t i) {
    // Static, so the reference returned for a missing argument stays valid after the call.
    static const db::Value null;
    return i < args.size() ? args[i] : null;
}

std::optional<double> numberArgument(const db::Value& v) {
    switch (v.kind()) {
        case db::Value::Kind::Null:
            return std::nullopt;
        case db::Value::Kind::Integer:
        case db::Value::Kind::Real:
            return v.toDouble();
        case db::Value::Kind::Text: {
            std::string_view text = v.asText();
            // Trims blanks on both sides: "  12 " becomes "12". Text of blanks only becomes empty,
            // which from_chars then refuses.
            text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
            text.remove_suffix(text.size() - (text.find_last_not_of(' ') + 1));
            double number = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
            // The whole text must be consumed, so "12abc" is an error and not 12; "1,5" fails too,
            // as from_chars takes only a point.
            if (ec != std::errc() || end != text.data() + text.size())
                conversionError("character to number conversion error");
            return number;
        }
        case db::Value::Kind::Date:
        case db::Value::Kind::Blob:
            break;
    }
    conversionError("a number was expected");
}

std::optional<std::int64_t> integerArgument(const db::Value& v) {
    // Integers skip the path through double, which cannot hold every whole number above 2^53.
    if (v.kind() == db::Value::Kind::Integer) return v.asInteger();
    const auto number = numberArgument(v);
    if (!number) return std::nullopt;
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<std::int64_t>(std::llround(*number));
}

std::optional<db::DateTime> dateArgument(db::Session& session, const db::Value& v) {
    switch (v.kind()) {
        case db::Value::Kind::Null:
            return std::nullopt;
        case db::Value::Kind::Date:
            return v.asDate();
        case db::Value::Kind::Text:
            return db::parseDateModel(v.asText(), session.nls().dateFormat, session.sysdate());
        default:
            break;
    }
    conversionError("a date was expected");
}

std::optional<std::string> textArgument(const db::Value& v) {
    switch (v.kind()) {
        case db::Value::Kind::Null:
            return std::nullopt;
        case db::Value::Kind::Text:
            return v.asText();
        case db::Value::Kind::Integer:
        case db::Value::Kind::Real:
            return db::formatNumber(v.toDouble());
        case db::Value::Kind::Date: {
            const auto& d = v.asDate();
            char text[16];
            // The time of day is dropped: 5 March 2024 at 14:30 gives "05/03/2024".
            std::snprintf(text, sizeof text, "%02d/%02d/%04d", d.day, d.month, d.year);
            return std::string(text);
        }
        case db::Value::Kind::Blob:
            break;
    }
    conversionError("a text was expected");
}

}  // namespace hostdb
