// The session-private tables (the IN-list key table, the host's session rows) of a session on a
// server that takes no writes, a hot standby: the session holds their rows itself, and its
// statements read them as a relation of the statement, so that the statements run as written and
// nothing is written to the server. Part of platform/db/postgres (DESIGN section 3).
//
// A held table's rows are bound to a statement as one array per column, which the emitter
// unnests where the statement names the table:
//
//   select numero from morva.clausula_in where chave = 4
//   SELECT "c"."numero" FROM (SELECT "chave", "numero", ... FROM unnest($1::bigint[],
//     $2::numeric[], ...) AS "#held"("chave", "numero", ...)) AS "c" WHERE ("c"."chave" = 4)
//
// so the statement's text does not change with the rows and values never enter it. A change
// (INSERT, UPDATE, DELETE) is a query the server computes over those arrays: the rows to add, or
// every row after the change, each marked whether the change reached it and whether it keeps
// the table's NOT NULL and CHECK constraints (read from the server's catalog, so a row the
// primary refuses is refused here with the same error). The rows are kept as the server's text
// of each value, so numbers and dates come back exactly as they went.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/translation.h"
#include "platform/db/value.h"

namespace db::postgres {

class Connection;
class Result;

class HeldTables {
  public:
    struct Column {
        std::string name;       // as stored (lower case)
        std::string type;       // the server's name of its type ("numeric", "timestamp(0) ...")
        std::string collation;  // the server's quoted name of its collation, when not its type's
        bool notNull = false;
    };
    struct Check {
        std::string name;       // the constraint's
        std::string condition;  // over the columns' stored names
    };
    using Row = std::vector<std::optional<std::string>>;  // the server's text of each value
    struct Table {
        std::string name;      // stored name, "morva.clausula_in"
        std::string relation;  // the table whose rows the server would keep, for messages
        std::vector<Column> columns;
        std::vector<Check> checks;
        std::vector<Row> rows;
    };
    using Contents = std::map<std::string, std::vector<Row>>;  // rows by table

    // Reads the columns and constraints of the tables `names` names (stored names, as
    // "morva.clausula_in"); a name the server does not know is left out. Throws db::Error.
    HeldTables(Connection& connection, const std::vector<std::string>& names);

    // The held table of that stored name, or nullptr.
    const Table* find(const std::string& name) const;

    // The name of the statement slot that receives column `column` of `table`'s rows: no
    // parameter name can begin with a NUL character.
    static std::string slotName(const std::string& table, std::size_t column);
    static bool isSlot(std::string_view name);
    // The value such a slot is bound to: the column's values as an array of the server's text.
    Value slotValue(std::string_view slot) const;

    // Runs a change's query (Compiled::heldTable) with its slots' values and keeps its result:
    // the rows changed. Throws ORA-01400 or ORA-02290 for a row that breaks a constraint, the
    // rows then as they were.
    std::int64_t apply(Connection& connection, const sql::Compiled& change,
                       const std::vector<Value>& slots, const std::function<bool()>& progress);

    Contents contents() const;
    void restore(Contents contents);

  private:
    std::map<std::string, Table> tables_;
};

}  // namespace db::postgres
