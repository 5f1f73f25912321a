// A statement as a backend runs it: what an emitter produces from the typed tree and a session
// executes, cached per statement text and parameter types. Part of platform/db (DESIGN section 3).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/bind/catalog.h"
#include "platform/db/column.h"
#include "platform/db/packages.h"
#include "platform/db/syntax/ast.h"

namespace db::sql {

// The name of the slot that receives the statement's clock: no parameter name can be empty.
inline const std::string kSysdateSlot;

// One backend statement and how to bind and read it.
struct Compiled {
    std::string sql;
    std::vector<std::string> params;  // folded parameter names; params[i] binds slot i+1
                                      // (an empty name: the statement's clock, SYSDATE;
                                      // one beginning with NUL: a column of a held table)
    std::vector<Column> columns;      // the result columns of a query
    // Parameters written as NULL with no slot (a backend that types its slots cannot type a
    // parameter whose value is null); they must still be bound.
    std::vector<std::string> nullParams;
    // A change (Insert, Update, Delete) of a table the session holds itself on a server that
    // takes no writes (postgres/held_tables.h): `sql` is then the query that computes it.
    std::string heldTable;
    StmtKind heldChange = StmtKind::Select;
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

struct BoundStatement;

// A backend's last stage: its own rewrites of the checked typed tree, then its text
// (sqlite::emit, postgres::emit).
using Emitter = std::function<Translation(BoundStatement& statement)>;

// Binds, checks, and hands the typed tree to the backend's emitter. `sql` is the statement's text,
// for the positions in error messages. Throws db::Error.
Translation translate(std::string_view sql, const Statement& statement, Catalog& catalog,
                      const PackageRegistry& packages,
                      const std::map<std::string, OraType>& paramTypes, const Emitter& emit);

}  // namespace db::sql
