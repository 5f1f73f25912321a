// SQLite result codes and messages as Oracle errors. Part of platform/db's SQLite backend (DESIGN
// section 3).
#include "platform/db/sqlite/error_map.h"

#include <sqlite3.h>

#include <string>

#include "platform/db/raised_error.h"

namespace db::sqlite {
namespace {

struct OraOfSqlite {
    int code;  // an extended code, or a primary one standing for all its extended codes
    int ora;
    const char* text;
};

// Looked up by the extended code first, then by its primary code.
constexpr OraOfSqlite kOraOfCode[] = {
    {SQLITE_CONSTRAINT_PRIMARYKEY, 1, "unique constraint violated"},
    {SQLITE_CONSTRAINT_UNIQUE, 1, "unique constraint violated"},
    {SQLITE_CONSTRAINT_FOREIGNKEY, 2291, "integrity constraint violated - parent key not found"},
    {SQLITE_CONSTRAINT_NOTNULL, 1400, "cannot insert NULL"},
    {SQLITE_CONSTRAINT_CHECK, 2290, "check constraint violated"},
    {SQLITE_BUSY, 54, "resource busy and acquire with NOWAIT specified or timeout expired"},
    {SQLITE_LOCKED, 54, "resource busy and acquire with NOWAIT specified or timeout expired"},
    {SQLITE_INTERRUPT, 1013, "user requested cancel of current operation"},
    {SQLITE_READONLY, 16000, "database open for read-only access"},
    // The only authorizer of a session is the guard of one that only reads (session.cpp).
    {SQLITE_AUTH, 16000, "database open for read-only access"},
    {SQLITE_CANTOPEN, 12154, "TNS:could not resolve the connect identifier specified"},
    {SQLITE_NOTADB, 12154, "TNS:could not resolve the connect identifier specified"},
    {SQLITE_FULL, 1653, "unable to extend table: the database or its disk is full"},
    {SQLITE_CORRUPT, 1578, "ORACLE data block corrupted"},
    {SQLITE_NOMEM, 4030, "out of process memory"},
};

// SQLite's own limits (reported as plain SQLITE_ERROR), as the Oracle errors for the same excess.
struct OraOfText {
    const char* fragment;
    int ora;
    const char* text;
};
constexpr OraOfText kOraOfText[] = {
    {"Expression tree is too large", 3095, "expression level is too deep"},
    {"parser stack overflow", 3095, "expression level is too deep"},
    {"too many columns", 1792, "maximum number of columns in a table or view is 1000"},
};

const OraOfSqlite* byCode(int code) {
    for (const auto& entry : kOraOfCode)
        if (entry.code == code) return &entry;
    for (const auto& entry : kOraOfCode)
        if (entry.code == (code & 0xff)) return &entry;
    return nullptr;
}

std::string detailOf(std::string_view text, std::string_view context) {
    return context.empty() ? std::string(text) : std::string(context) + ": " + std::string(text);
}

}  // namespace

Error oracleErrorOf(int code, std::string_view text, std::string_view context) {
    if (auto raised = raisedOracleError(text)) return *raised;
    const std::string detail = detailOf(text, context);
    for (const auto& limit : kOraOfText)
        if (text.find(limit.fragment) != std::string_view::npos)
            return Error(limit.ora, std::string(limit.text) + " (" + detail + ")");
    if (const auto* known = byCode(code))
        return Error(known->ora, std::string(known->text) + " (" + detail + ")");
    return Error(600, "internal error code, arguments: [sqlite], [" + detail + "]");
}

Error temporaryFolderFullError(std::string_view folder, std::string_view text,
                               std::string_view context) {
    const std::string which = folder.empty() ? std::string("the temporary folder")
                                             : "the temporary folder " + std::string(folder);
    return Error(1652, "unable to extend temp segment: " + which + " is full (" +
                           detailOf(text, context) + ")");
}

}  // namespace db::sqlite
