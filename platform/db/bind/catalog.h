// The catalog the binder resolves names against: the tables and views of the database under their
// dotted lower-case Oracle names, with each column's Oracle type read from its declared type. On
// SQLite those of the file (main and TEMP); a server backend gives its own source. Part of
// platform/db (DESIGN section 3).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/value.h"

struct sqlite3;

namespace db::sql {

struct CatalogColumn {
    std::string name;  // upper-cased, as Oracle names an unquoted column
    OraType type = OraType::Unknown;
    // n for a column of CHAR(n) values: a text literal of n characters (or such a column of an
    // inner view) that every branch of an inline view or WITH table selects (literals of several
    // lengths make it VARCHAR2). 0 for any other column.
    std::size_t charLength = 0;
};

struct CatalogTable {
    std::string storedName;  // the SQLite table's name, e.g. "morva_pcp.pallet"
    std::vector<CatalogColumn> columns;
};

// DATE → DATE; INTEGER, REAL, NUMBER, NUMERIC, FLOAT → NUMBER; TEXT, CHAR, VARCHAR2 → VARCHAR2;
// BLOB, RAW → BLOB.
OraType oraTypeOfDeclared(const std::string& declaredType);

// Where a catalog reads: a stamp that changes whenever the schema does, and the table of a
// lower-case dotted name (nothing when there is none).
struct CatalogSource {
    std::function<long long()> stamp;
    std::function<std::optional<CatalogTable>(const std::string& name)> table;
};

class Catalog {
  public:
    // The tables of an SQLite file.
    explicit Catalog(sqlite3* db);
    explicit Catalog(CatalogSource source) : source_(std::move(source)) {}
    // The table of that Oracle name (parts joined by dots, any case), or nothing.
    const CatalogTable* find(const std::string& dottedName);
    // Forgets what it read when the schema of the file or of TEMP changed since the last call, and
    // returns the schema's stamp. Called once per translation, not per name.
    long long refresh();

  private:
    CatalogSource source_;
    long long stamp_ = -1;
    std::map<std::string, std::optional<CatalogTable>> tables_;  // by lower-case name
};

}  // namespace db::sql
