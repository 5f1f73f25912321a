// The lexer of the Oracle dialect. A parameter is a colon followed by a name that runs up to the
// next blank, comma, semicolon, closing parenthesis, line break or the end of the text: tabs and
// operators belong to the name (":a+1" names "a+1"). A name may be quoted right after the colon.
// Nothing inside quotes is a parameter.
#include "platform/db/syntax/lexer.h"

#include "platform/db/error.h"
#include "platform/db/unicode.h"

namespace db::sql {

namespace {

// Bytes from 0x80 up count as letters, which keeps the bytes of a multi-byte UTF-8 character
// together in one identifier. Digits, _, $ and # may continue a name but not start one.
bool isIdentStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
}
bool isIdentPart(unsigned char c) {
    return isIdentStart(c) || (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '#';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool endsParamName(char c) {
    return c == ' ' || c == ',' || c == ';' || c == ')' || c == '\n' || c == '\r';
}

// Reads the text once from left to right. i_ is the next unread byte, and each reader leaves it
// just past its own token. s_ is a view, so the text must outlive the lexer.
class Lexer {
  public:
    explicit Lexer(std::string_view sql) : s_(sql) {}

    std::vector<Token> run() {
        // The database character set is Unicode: text that is not UTF-8 is refused before it is
        // read, and a NUL byte is no character of the language.
        if (const auto bad = invalidUtf8At(s_); bad != std::string_view::npos)
            fail(29275, "partial multibyte character", bad);
        if (const auto nul = s_.find('\0'); nul != std::string_view::npos)
            fail(911, "invalid character", nul);
        std::vector<Token> out;
        // A guess of one token per four bytes: a statement of 100 bytes reserves 33 places.
        out.reserve(s_.size() / 4 + 8);
        while (true) {
            skipBlanksAndComments();
            if (i_ >= s_.size()) break;
            out.push_back(next());
        }
        // The closing End token gives the parser something to look at past the last word, and its
        // offset lets an error point to the end of the text.
        out.push_back({Tok::End, "", s_.size()});
        return out;
    }

  private:
    [[noreturn]] void fail(int code, const std::string& what, std::size_t at) {
        throw Error(code, what + " at " + describePosition(s_, at));
    }

    void skipBlanksAndComments() {
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                ++i_;
            } else if (c == '-' && i_ + 1 < s_.size() && s_[i_ + 1] == '-') {
                while (i_ < s_.size() && s_[i_] != '\n') ++i_;
            } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '*') {
                const auto close = s_.find("*/", i_ + 2);
                if (close == std::string_view::npos) fail(1756, "unterminated comment", i_);
                i_ = close + 2;
            } else {
                return;
            }
        }
    }

    // The text up to the closing quote; a doubled quote stands for one.
    std::string quoted(char quote, std::size_t start) {
        // i_ stands on the opening quote, while `start` is where the token began and is used for
        // the error. For 'it''s' the doubled quote adds one quote and the text is it's.
        std::string text;
        ++i_;
        while (true) {
            if (i_ >= s_.size()) fail(1756, "quoted string not properly terminated", start);
            if (s_[i_] == quote) {
                if (i_ + 1 < s_.size() && s_[i_ + 1] == quote) {
                    text += quote;
                    i_ += 2;
                    continue;
                }
                ++i_;
                return text;
            }
            text += s_[i_++];
        }
    }

    Token next() {
        const std::size_t start = i_;
        const char c = s_[i_];
        if (c == '\'') return {Tok::String, quoted('\'', start), start};
        // This test must come before the one for identifiers, since q is itself a letter and would
        // be read as a name followed by a string.
        if ((c == 'q' || c == 'Q') && i_ + 2 < s_.size() && s_[i_ + 1] == '\'')
            return alternativeQuote(start);
        if (c == '"') {
            auto text = quoted('"', start);
            if (text.empty()) fail(1741, "illegal zero-length identifier", start);
            return {Tok::QuotedIdent, text, start};
        }
        if (c == ':') return param(start);
        if (isDigit(c) || (c == '.' && i_ + 1 < s_.size() && isDigit(s_[i_ + 1])))
            return number(start);
        if (isIdentStart(static_cast<unsigned char>(c))) {
            while (i_ < s_.size() && isIdentPart(static_cast<unsigned char>(s_[i_]))) ++i_;
            return {Tok::Ident, upperUnicode(s_.substr(start, i_ - start)), start};
        }
        // The outer-join marker is looked for before "(" becomes an operator, with blanks or tabs
        // allowed inside. If the pattern breaks off, as in (+5), i_ has not moved and "(" is
        // returned alone.
        if (c == '(') {
            std::size_t j = i_ + 1;
            while (j < s_.size() && (s_[j] == ' ' || s_[j] == '\t')) ++j;
            if (j < s_.size() && s_[j] == '+') {
                std::size_t k = j + 1;
                while (k < s_.size() && (s_[k] == ' ' || s_[k] == '\t')) ++k;
                if (k < s_.size() && s_[k] == ')') {
                    i_ = k + 1;
                    return {Tok::OuterMarker, "(+)", start};
                }
            }
        }
        // Pairs are tried before single characters, or "<=" would split into "<" and "=". A lone
        // "|", "!" or "^" is in neither list and is refused below.
        static const char* const twoChar[] = {"||", "<>", "!=", "^=", "<=", ">="};
        for (const char* op : twoChar) {
            if (s_.substr(i_, 2) == op) {
                i_ += 2;
                return {Tok::Op, op, start};
            }
        }
        if (std::string_view("(),.;+-*/=<>").find(c) != std::string_view::npos) {
            ++i_;
            return {Tok::Op, std::string(1, c), start};
        }
        fail(911, "invalid character", start);
    }

    // q'[...]', q'{...}', q'(...)', q'<...>' or q'c...c' for any other character c: the text
    // between the delimiters, quotes included, up to the closing delimiter followed by a quote.
    Token alternativeQuote(std::size_t start) {
        const char open = s_[i_ + 2];
        if (open == ' ' || open == '\t' || open == '\n' || open == '\r')
            fail(911, "invalid character", start);
        const char close = open == '['   ? ']'
                           : open == '{' ? '}'
                           : open == '(' ? ')'
                           : open == '<' ? '>'
                                         : open;
        const std::size_t textStart = i_ + 3;
        // A closing delimiter ends the text only with a quote right after it. In q'[a]b]' the
        // first ] is followed by b and stays, so the text is a]b.
        for (std::size_t j = textStart; j + 1 < s_.size(); ++j) {
            if (s_[j] == close && s_[j + 1] == '\'') {
                i_ = j + 2;
                return {Tok::String, std::string(s_.substr(textStart, j - textStart)), start};
            }
        }
        fail(1756, "quoted string not properly terminated", start);
    }

    Token param(std::size_t start) {
        ++i_;
        if (i_ < s_.size() && (s_[i_] == '"' || s_[i_] == '\'' || s_[i_] == '`')) {
            auto name = quoted(s_[i_], start);
            if (name.empty()) fail(1745, "invalid host/bind variable name", start);
            return {Tok::Param, name, start};
        }
        // The name keeps its case, unlike an identifier. It may not be empty: a colon followed at
        // once by a blank or a comma is refused.
        const std::size_t nameStart = i_;
        while (i_ < s_.size() && !endsParamName(s_[i_])) ++i_;
        if (i_ == nameStart) fail(1745, "invalid host/bind variable name", start);
        return {Tok::Param, std::string(s_.substr(nameStart, i_ - nameStart)), start};
    }

    Token number(std::size_t start) {
        while (i_ < s_.size() && isDigit(s_[i_])) ++i_;
        // A dot followed by a second dot is left alone, so 1..5 does not begin as the number "1.".
        // For .5 the loop above takes nothing and the dot is read here.
        if (i_ < s_.size() && s_[i_] == '.' && !(i_ + 1 < s_.size() && s_[i_ + 1] == '.')) {
            ++i_;
            while (i_ < s_.size() && isDigit(s_[i_])) ++i_;
        }
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            // The exponent is probed with j, and i_ moves only once a digit is found. So 1e+5 is
            // one number, while 12ex gives the number 12 and then the identifier EX.
            std::size_t j = i_ + 1;
            if (j < s_.size() && (s_[j] == '+' || s_[j] == '-')) ++j;
            if (j < s_.size() && isDigit(s_[j])) {
                i_ = j;
                while (i_ < s_.size() && isDigit(s_[i_])) ++i_;
            }
        }
        return {Tok::Number, std::string(s_.substr(start, i_ - start)), start};
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

}  // namespace

std::vector<Token> tokenize(std::string_view sql) {
    return Lexer(sql).run();
}

std::string describePosition(std::string_view sql, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < sql.size(); ++i) {
        if (sql[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace db::sql
