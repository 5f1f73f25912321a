// The lexer of the Oracle dialect: identifiers, literals, operators, the outer-join marker (+)
// and bind parameters by the query contract's rules. Part of platform/db (DESIGN section 3).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace db::sql {

enum class Tok {
    Ident,        // unquoted identifier or keyword; text upper-cased
    QuotedIdent,  // "Código": text as written
    Number,       // 12, 0.99999, .5
    String,       // 'text' with '' unescaped
    Param,        // :name or :"name"; text is the name as written
    Op,           // ( ) , . ; + - * / || = <> != ^= < <= > >=
    OuterMarker,  // (+)
    End,
};

struct Token {
    Tok kind;
    std::string text;
    std::size_t offset;  // byte offset in the statement
};

// Splits a statement into tokens; comments are dropped. Throws db::Error on a character that
// cannot start a token or an unterminated literal or comment.
std::vector<Token> tokenize(std::string_view sql);

// "line L, column C" of a byte offset, for error messages.
std::string describePosition(std::string_view sql, std::size_t offset);

}  // namespace db::sql
