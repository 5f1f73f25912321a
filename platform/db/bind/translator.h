// The binder, rewriter and emitter: a parsed Oracle statement, with its parameters' types, to
// SQLite text. Names are resolved against the catalog and the package registry, every
// expression gets an Oracle type, (+) joins become ANSI joins, and Oracle conversions are
// inserted only where types differ. Part of platform/db (DESIGN section 3).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/syntax/ast.h"
#include "platform/db/bind/catalog.h"
#include "platform/db/packages.h"
#include "platform/db/session.h"

namespace db::sql {

// One SQLite statement and how to bind and read it.
struct Compiled {
    std::string sql;
    std::vector<std::string> params;  // folded parameter names; params[i] binds ?(i+1)
    std::vector<Column> columns;      // the result columns of a query
};

struct Translation {
    StmtKind kind = StmtKind::Select;
    Compiled main;  // Select, Insert, Update, Delete

    // Block: its steps in order. Call: the routine and a SELECT computing its arguments.
    struct Step {
        StmtKind kind;
        Compiled compiled;    // DML, or the arguments of a call
        std::string routine;  // Call: dotted name
        bool hasArguments = false;
    };
    std::vector<Step> steps;
    std::string role, password;  // SetRole
    bool hasPassword = false;
    std::vector<std::string> routinesUsed;  // package functions the SQL calls, dotted upper case
};

// The SQLite function name a package function is registered under.
std::string packageFunctionName(const std::string& dotted);

// `sql` is the statement's text, for the positions in error messages.
Translation translate(std::string_view sql, const Statement& statement, Catalog& catalog,
                      const PackageRegistry& packages, const std::map<std::string, OraType>& paramTypes);

}  // namespace db::sql
