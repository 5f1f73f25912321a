// The parser of the Oracle dialect: statement text to a syntax tree. Part of platform/db.
#pragma once

#include <string_view>

#include "platform/db/syntax/ast.h"

namespace db::sql {

// Parses one statement (a trailing semicolon is allowed, and required after END of a block).
// Throws db::Error (ORA-00900, ORA-00904, ORA-00905, ORA-00907, ORA-00921, ORA-00923, ORA-00933,
// ORA-00936, ...) with the position of the offending token.
std::unique_ptr<Statement> parse(std::string_view sql);

}  // namespace db::sql
