// The host's error messages: the table of patterns and user messages behind
// morva.pkg_erro.mensagem_erro (Portuguese in mensagem, Spanish and English in mensagem_es and
// mensagem_en where the message has them), and the lookup that turns a raw error text into the
// message a user reads. Part of hostdb (DESIGN section 3).
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace hostdb {

// Fills "morva.mensagem_erro" with the messages of this system.
void insertErrorMessages(sqlite3* db);

// The first Oracle error of a raw text: its number and the text after "ORA-nnnnn: " up to the end
// of that line. Nothing when the text holds no "ORA-" followed by five digits.
struct OraError {
    int code = 0;
    std::string message;
};
std::optional<OraError> firstOraError(std::string_view rawText);

// The user message for a raw error text: the row of "morva.mensagem_erro" of lowest priority whose
// code range holds the text's first Oracle error (rows without a range match any text) and whose
// GLOB pattern matches the whole text (rows without a pattern match any text). "{texto}" in the
// message stands for the first error's own text (the whole raw text when it holds no Oracle error).
// The message is the row's text in `language` (1 Portuguese, 2 Spanish, 3 English), or its
// Portuguese text where the row has no translation into it (and for any other number).
// Nothing when no row matches.
std::optional<std::string> userMessage(sqlite3* db, std::string_view rawText, int language);

}  // namespace hostdb
