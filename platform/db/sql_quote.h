// Quoting for the SQL the binder and both emitters write: a name in double quotes and a text
// literal in single quotes, the quote itself doubled inside, as SQLite and PostgreSQL both read
// them. Part of platform/db (DESIGN section 3).
#pragma once

#include <string>
#include <string_view>

namespace db::sql {

inline std::string quoted(std::string_view text, char quote) {
    std::string out(1, quote);
    for (const char c : text) {
        if (c == quote) out += quote;
        out += c;
    }
    return out + quote;
}

inline std::string quoteIdent(std::string_view name) {
    return quoted(name, '"');
}

// A name of a table in a schema, "morva_pcp.pallet", as "morva_pcp"."pallet"; a name without a
// dot as one name.
inline std::string quoteQualified(std::string_view name) {
    const auto dot = name.find('.');
    if (dot == std::string_view::npos) return quoteIdent(name);
    return quoteIdent(name.substr(0, dot)) + "." + quoteIdent(name.substr(dot + 1));
}

inline std::string quoteText(std::string_view text) {
    return quoted(text, '\'');
}

}  // namespace db::sql
