// The host's error messages and the lookup behind morva.pkg_erro.mensagem_erro. Part of hostdb
// (DESIGN section 3).
#include "hostdb/error_messages.h"

#include <cctype>

#include "platform/db/sqlite/handle.h"

namespace hostdb {

using db::sqlite::Statement;

namespace {

// One rule for turning a raw database error into text for the user. A code range and a pattern
// must both match when both are given. The last two members have defaults, so a row of the table
// can stop after the Portuguese text.
struct Message {
    // The lowest number wins among the rules that match, so a general rule needs a higher number
    // than the specific ones it backs up.
    int priority;
    // Both ends are inclusive, and a single code repeats itself, as in 942, 942. Only codeFrom is
    // tested for zero when the rows are stored, so a range cannot start at 0.
    int codeFrom, codeTo;           // 0, 0: any text
    const char* pattern;            // GLOB over the raw text; nullptr: any text
    // May hold {texto}, which userMessage replaces with the text of the error itself.
    const char* text;               // Portuguese
    const char* spanish = nullptr;  // nullptr: the Portuguese text
    const char* english = nullptr;
};

// Priorities: 10 specific patterns, 50 a single Oracle error, 80 a range, 90 any Oracle error,
// 99 any text at all (a message of the library itself, already meant for the user).
constexpr Message kMessages[] = {
    {10, 0, 0, "*CTB_ONLINE*",
     "A contabilização on-line encontrou inconsistências.\nConsulte a relação de inconsistências "
     "contábeis.",
     "La contabilización en línea encontró inconsistencias.\nConsulte la relación de "
     "inconsistencias contables.",
     "The online accounting check found inconsistencies.\nSee the list of accounting "
     "inconsistencies."},
    {50, 1, 1, nullptr, "Registro já cadastrado.\nVerifique os dados informados.",
     "Registro ya existente.\nVerifique los datos informados.",
     "This record already exists.\nCheck the data entered."},
    {50, 54, 54, nullptr,
     "O registro está sendo alterado por outro usuário.\nAguarde alguns instantes e tente "
     "novamente.",
     "Otro usuario está modificando el registro.\nEspere unos instantes e intente de nuevo.",
     "Another user is changing this record.\nWait a moment and try again."},
    {50, 60, 60, nullptr, "Conflito com a operação de outro usuário (deadlock).\nTente novamente.",
     "Conflicto con la operación de otro usuario (deadlock).\nIntente de nuevo.",
     "Conflict with another user's operation (deadlock).\nTry again."},
    {50, 900, 900, nullptr, "Comando SQL inválido.\nInforme o suporte.",
     "Comando SQL inválido.\nAvise a soporte.", "Invalid SQL statement.\nPlease contact support."},
    {50, 904, 904, nullptr, "Coluna inexistente no comando SQL.\nInforme o suporte.",
     "Columna inexistente en el comando SQL.\nAvise a soporte.",
     "Unknown column in the SQL statement.\nPlease contact support."},
    {50, 933, 933, nullptr, "Comando SQL mal formado.\nInforme o suporte.",
     "Comando SQL mal formado.\nAvise a soporte.",
     "Malformed SQL statement.\nPlease contact support."},
    {50, 936, 936, nullptr, "Expressão ausente no comando SQL.\nInforme o suporte.",
     "Falta una expresión en el comando SQL.\nAvise a soporte.",
     "Missing expression in the SQL statement.\nPlease contact support."},
    {50, 942, 942, nullptr,
     "Tabela ou visão inexistente, ou o usuário não tem acesso a ela.\nVerifique as permissões do "
     "usuário.",
     "Tabla o vista inexistente, o el usuario no tiene acceso a ella.\nVerifique los permisos del "
     "usuario.",
     "The table or view does not exist, or the user has no access to it.\nCheck the user's "
     "permissions."},
    {50, 1013, 1013, nullptr, "Operação cancelada pelo usuário.",
     "Operación cancelada por el usuario.", "Operation cancelled by the user."},
    {50, 1017, 1017, nullptr, "Usuário ou senha inválidos.", "Usuario o contraseña inválidos.",
     "Invalid user name or password."},
    {50, 1031, 1031, nullptr, "O usuário não tem permissão para esta operação.",
     "El usuario no tiene permiso para esta operación.", "The user is not allowed to do this."},
    {50, 1400, 1400, nullptr, "Campo obrigatório não informado.", "Campo obligatorio no informado.",
     "A required field was not filled in."},
    {50, 1403, 1403, nullptr, "Nenhum registro encontrado.", "Ningún registro encontrado.",
     "No record found."},
    {50, 1407, 1407, nullptr, "Campo obrigatório não pode ficar em branco.",
     "Un campo obligatorio no puede quedar en blanco.", "A required field cannot be left blank."},
    {50, 1427, 1427, nullptr,
     "A consulta retornou mais de um registro onde se esperava apenas um.\nInforme o suporte.",
     "La consulta devolvió más de un registro donde se esperaba solo uno.\nAvise a soporte.",
     "The query returned more than one record where only one was expected.\nPlease contact "
     "support."},
    {50, 1438, 1438, nullptr, "Valor numérico maior que o permitido para o campo.",
     "Valor numérico mayor que el permitido para el campo.",
     "Number larger than the field allows."},
    {50, 1476, 1476, nullptr, "Divisão por zero.", "División por cero.", "Division by zero."},
    {50, 1722, 1722, nullptr, "Número inválido.", "Número inválido.", "Invalid number."},
    {50, 1830, 1830, nullptr, "Data inválida: o formato informado não confere.",
     "Fecha inválida: no coincide con el formato.", "Invalid date: it does not match the format."},
    {50, 1839, 1839, nullptr, "Data inválida para o mês informado.",
     "Fecha inválida para el mes informado.", "Invalid date for the month given."},
    {50, 1843, 1843, nullptr, "Mês inválido.", "Mes inválido.", "Invalid month."},
    {50, 1847, 1847, nullptr, "Dia do mês inválido.", "Día del mes inválido.",
     "Invalid day of the month."},
    {50, 1858, 1858, nullptr, "Data inválida: letra onde se esperava um número.",
     "Fecha inválida: letra donde se esperaba un número.",
     "Invalid date: a letter where a number was expected."},
    {50, 1861, 1861, nullptr, "Data inválida: o formato informado não confere.",
     "Fecha inválida: no coincide con el formato.", "Invalid date: it does not match the format."},
    {50, 1919, 1919, nullptr, "Papel (role) inexistente no banco de dados.",
     "Rol inexistente en la base de datos.", "The role does not exist in the database."},
    {50, 1979, 1979, nullptr,
     "Senha do papel MORVA_USER inválida ou ausente.\nVerifique a configuração do sistema.",
     "Contraseña del rol MORVA_USER inválida o ausente.\nVerifique la configuración del sistema.",
     "The password of role MORVA_USER is wrong or missing.\nCheck the system's configuration."},
    {50, 2290, 2290, nullptr, "Valor não permitido para o campo.",
     "Valor no permitido para el campo.", "Value not allowed for this field."},
    {50, 2291, 2291, nullptr, "Registro relacionado não encontrado.",
     "Registro relacionado no encontrado.", "Related record not found."},
    {50, 2292, 2292, nullptr, "O registro não pode ser excluído: existem registros dependentes.",
     "El registro no puede eliminarse: existen registros dependientes.",
     "The record cannot be deleted: other records depend on it."},
    {50, 3113, 3114, nullptr,
     "A conexão com o banco de dados foi perdida.\nFeche o sistema e entre novamente.",
     "Se perdió la conexión con la base de datos.\nCierre el sistema y vuelva a entrar.",
     "The connection to the database was lost.\nClose the system and log in again."},
    {50, 4061, 4068, nullptr, "O servidor foi atualizado durante a sessão.\nRepita a operação.",
     "El servidor fue actualizado durante la sesión.\nRepita la operación.",
     "The server was updated during the session.\nRepeat the operation."},
    {50, 6502, 6502, nullptr, "Valor inválido ou maior que o permitido.",
     "Valor inválido o mayor que el permitido.", "Invalid value, or larger than allowed."},
    {50, 12154, 12154, nullptr, "Banco de dados não encontrado.\nVerifique a configuração.",
     "Base de datos no encontrada.\nVerifique la configuración.",
     "Database not found.\nCheck the configuration."},
    {50, 12541, 12541, nullptr, "Servidor do banco de dados inacessível.",
     "Servidor de la base de datos inaccesible.", "The database server cannot be reached."},
    {50, 12899, 12899, nullptr, "Texto maior que o permitido para o campo.",
     "Texto más largo que el permitido para el campo.", "Text longer than the field allows."},
    {50, 28000, 28000, nullptr,
     "O papel MORVA_USER está bloqueado para este usuário depois de várias senhas erradas.\nTente "
     "mais tarde ou fale com o suporte.",
     "El rol MORVA_USER está bloqueado para este usuario tras varias contraseñas "
     "erróneas.\nIntente más tarde o hable con soporte.",
     "Role MORVA_USER is locked for this user after several wrong passwords.\nTry later or contact "
     "support."},
    {80, 20000, 20999, nullptr, "{texto}"},
    {90, 1, 99999, nullptr,
     "Erro no banco de dados.\nUse \"Copiar informações técnicas\" e envie ao suporte.",
     "Error en la base de datos.\nUse \"Copiar información técnica\" y envíela a soporte.",
     "Database error.\nUse \"Copy technical details\" and send it to support."},
    {99, 0, 0, "*", "{texto}"},

};

// Tells whether an Oracle code, "ORA-" and five digits, starts at pos. The length check comes
// before the digits are read, so a text cut short as "ORA-009" is refused without reading past its
// end. pos must not exceed the text's size, or compare throws.
bool isOraCodeAt(std::string_view text, std::size_t pos) {
    if (text.compare(pos, 4, "ORA-") != 0 || pos + 9 > text.size()) return false;
    for (std::size_t i = pos + 4; i < pos + 9; ++i) {
        // The cast matters because isdigit is undefined for negative values, which the bytes of
        // accented UTF-8 letters become where char is signed.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

// Puts text in place of each {texto} in the message; a message without one comes back unchanged.
std::string withText(std::string message, const std::string& text) {
    const std::string placeholder = "{texto}";
    // The search resumes after the inserted text, not at its start. An error text that itself
    // contains {texto} is therefore left as it is, where searching it again would replace it
    // forever.
    for (auto pos = message.find(placeholder); pos != std::string::npos;
         pos = message.find(placeholder, pos + text.size()))
        message.replace(pos, placeholder.size(), text);
    return message;
}

}  // namespace

// Writes kMessages to the table that userMessage reads. One prepared statement serves every row,
// and each row binds all seven columns, with NULL for what is absent, so nothing depends on a
// value bound for the row before.
void insertErrorMessages(sqlite3* db) {
    Statement insert(db,
                     "INSERT INTO \"morva.mensagem_erro\" (prioridade, codigo_erro_ini, "
                     "codigo_erro_fim, padrao, mensagem, mensagem_es, mensagem_en) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (const auto& m : kMessages) {
        insert.bind(1, m.priority);
        // Zero becomes NULL in both columns, which the lookup reads as "no condition on the code".
        // Stored as 0, the rule would match code 0 alone and the catch-all would stop working.
        if (m.codeFrom)
            insert.bind(2, m.codeFrom).bind(3, m.codeTo);
        else
            insert.bindNull(2).bindNull(3);
        // NULL here means no condition on the text, so the rule is chosen by its code alone.
        if (m.pattern)
            insert.bind(4, m.pattern);
        else
            insert.bindNull(4);
        insert.bind(5, m.text);
        // Columns 6 and 7 are mensagem_es and mensagem_en, so the order of the list below must
        // follow the INSERT. A missing translation stays NULL and is not filled with the
        // Portuguese text; the lookup falls back to that one.
        int column = 6;
        for (const char* translation : {m.spanish, m.english}) {
            if (translation)
                insert.bind(column++, translation);
            else
                insert.bindNull(column++);
        }
        insert.run();
    }
}

// Finds the first well-formed Oracle code in the text, wherever it stands, and the rest of its
// line. "ORA-00942: table or view does not exist" gives code 942 and "table or view does not
// exist". Returns nullopt when there is no such code.
std::optional<OraError> firstOraError(std::string_view rawText) {
    for (auto pos = rawText.find("ORA-"); pos != std::string_view::npos;
         pos = rawText.find("ORA-", pos + 1)) {
        // An "ORA-" without five digits after it is skipped and the search goes on, so a stray
        // mention does not hide a real code later in the text.
        if (!isOraCodeAt(rawText, pos)) continue;
        // isOraCodeAt has already checked the five digits, so stoi can neither throw nor overflow:
        // the value lies between 0 and 99999, leading zeros dropped.
        OraError error{std::stoi(std::string(rawText.substr(pos + 4, 5))), {}};
        // At most the text's size, since the code was found whole. When nothing follows the
        // digits, the calls below are still valid and the message is empty.
        auto start = pos + 9;
        if (rawText.compare(start, 2, ": ") == 0) start += 2;
        // The message ends at the first line break. In a stack such as "ORA-20001: msg" followed
        // by a line "ORA-06512: at ...", only "msg" is kept and the trace lines stay out of what
        // the user sees.
        const auto end = rawText.find_first_of("\r\n", start);
        error.message =
            std::string(rawText.substr(start, end == std::string_view::npos ? end : end - start));
        return error;
    }
    return std::nullopt;
}

// A host file made before the messages had their Spanish and English texts holds the Portuguese
// one alone, which every language then reads.
bool hasTranslatedMessages(sqlite3* db) {
    // Both columns must exist, since the translated query names both. A missing table yields no
    // rows, hence a count of 0 and false, not an error.
    Statement columns(db,
                      "SELECT count(*) FROM pragma_table_info('morva.mensagem_erro') "
                      "WHERE name IN ('mensagem_es', 'mensagem_en')");
    return columns.step() && columns.integer(0) == 2;
}

// Chooses the user's text for a raw error: firstOraError extracts the code, the query picks the
// best rule, and withText fills in the placeholder. For "ORA-20903: abc" the rules of priority 80,
// 90 and 99 all match; 80 wins, its text is {texto}, and the result is "abc". Code 0 lies outside
// every range and falls to the rule of priority 99.
std::optional<std::string> userMessage(sqlite3* db, std::string_view rawText, int language) {
    const auto ora = firstOraError(rawText);
    // The same flag must decide the query's form and the binding of ?3 below, because the form
    // without translations has no third parameter.
    const bool translated = hasTranslatedMessages(db);
    // Language 2 reads Spanish and 3 English; for any other number the CASE gives NULL and
    // coalesce takes the Portuguese text, as it does for a missing translation. GLOB is
    // case-sensitive, so a pattern must be written in the case the error uses. id_mensagem_erro
    // settles ties between equal priorities, keeping the choice repeatable.
    Statement lookup(
        db,
        std::string("SELECT ") +
            (translated ? "coalesce(CASE ?3 WHEN 2 THEN mensagem_es WHEN 3 THEN mensagem_en END, "
                          "mensagem) "
                        : "mensagem ") +
            "FROM \"morva.mensagem_erro\" "
            "WHERE (codigo_erro_ini IS NULL OR ?1 BETWEEN codigo_erro_ini AND codigo_erro_fim) "
            "AND (padrao IS NULL OR ?2 GLOB padrao) "
            "ORDER BY prioridade, id_mensagem_erro LIMIT 1");
    // Without a code, ?1 is NULL and the BETWEEN test is never true, so only rules without a code
    // range can match.
    if (ora)
        lookup.bind(1, ora->code);
    else
        lookup.bindNull(1);
    // The whole raw text, not just the first error's message, so a pattern can also match in a
    // later line of the stack.
    lookup.bind(2, rawText);
    if (translated) lookup.bind(3, language);
    // Happens only when the table lacks a rule that fits, such as the catch-all; the caller then
    // has no text to show.
    if (!lookup.step()) return std::nullopt;
    // With a code, {texto} becomes the message without its "ORA-" prefix or later lines; without
    // one it becomes the raw text in full.
    return withText(lookup.text(0), ora ? ora->message : std::string(rawText));
}

}  // namespace hostdb
