// The rows of the table of Oracle functions (see function_table.h).
#include "platform/db/bind/function_table.h"

#include <initializer_list>

namespace db::sql {

namespace {

constexpr OraType N = OraType::Number, V = OraType::Varchar2, D = OraType::Date,
                  U = OraType::Unknown;

// A call of the backend's own function with every argument.
constexpr BackendForm own(std::string_view function) {
    return {function, ""};
}

// A call written with the backend's built-in functions and operators.
constexpr BackendForm sql(std::string_view text) {
    return {"", text};
}

// A function a rule of the binder (bind_function.cpp) makes of a call of `oracleName`, from the
// arguments' types.
constexpr OracleFunction byRule(std::string_view name, std::string_view oracleName,
                                std::size_t minArgs, std::size_t maxArgs,
                                std::initializer_list<OraType> params, OraType result,
                                const char* omitted, bool deterministic, BackendForm sqlite,
                                BackendForm postgres) {
    OracleFunction f{name,   oracleName, Typing::ByRule, minArgs, maxArgs, {},
                     result, omitted,    deterministic,  sqlite,  postgres};
    std::size_t i = 0;
    for (const OraType t : params) f.params[i++] = t;
    return f;
}

// A function a statement calls by the row's name.
constexpr OracleFunction byPosition(std::string_view name, std::size_t minArgs, std::size_t maxArgs,
                                    std::initializer_list<OraType> params, OraType result,
                                    const char* omitted, bool deterministic, BackendForm sqlite,
                                    BackendForm postgres) {
    OracleFunction f = byRule(name, name, minArgs, maxArgs, params, result, omitted, deterministic,
                              sqlite, postgres);
    f.typing = Typing::ByPosition;
    return f;
}

// An aggregate of `oracleName`.
constexpr OracleFunction aggregate(std::string_view name, std::string_view oracleName,
                                   std::size_t args, OraType param, OraType result,
                                   BackendForm sqlite, BackendForm postgres) {
    OracleFunction f =
        byRule(name, oracleName, args, args, {param}, result, nullptr, true, sqlite, postgres);
    f.typing = Typing::Aggregate;
    return f;
}

// Rows: byPosition(name, arguments at least, at most, their types, result, what an omitted last
// argument stands for, deterministic, SQLite's form, the server's form); byRule has the Oracle
// function after the name; aggregate(name, Oracle function, arguments, argument type, result,
// SQLite's form, the server's form).
//
// On the server text is in byte order (COLLATE "C") but for the letters' cases (C.utf8), and the
// empty text a function gives back is NULL, as in Oracle.
constexpr OracleFunction kFunctions[] = {
    // Conversions with a model.
    byRule("TO_CHAR_DATE", "TO_CHAR", 2, 2, {D, V}, V, nullptr, true, own("ora_to_char_date"),
           sql("to_char(%1, ora.date_model(%2))")),
    byRule("TO_CHAR_NUMBER", "TO_CHAR", 2, 2, {N, V}, V, nullptr, true, own("ora_to_char_num"),
           own("ora.to_char_num")),
    byRule("TO_DATE", "TO_DATE", 2, 2, {V, V}, D, nullptr, true, own("ora_to_date"),
           own("ora.to_date")),
    byRule("TO_NUMBER_MODEL", "TO_NUMBER", 2, 2, {V, V}, N, nullptr, true,
           own("ora_to_number_model"), own("ora.to_number_model")),

    // Dates.
    byRule("TRUNC_DATE", "TRUNC", 1, 2, {D, V}, D, "DD", true, own("ora_trunc_date"),
           own("ora.trunc_date")),
    byRule("ROUND_DATE", "ROUND", 1, 2, {D, V}, D, "DD", true, own("ora_round_date"),
           own("ora.round_date")),
    byPosition("ADD_MONTHS", 2, 2, {D, N}, D, nullptr, true, own("ora_add_months"),
               own("ora.add_months")),
    byPosition("LAST_DAY", 1, 1, {D}, D, nullptr, true, own("ora_last_day"), own("ora.last_day")),
    byPosition("NEXT_DAY", 2, 2, {D, V}, D, nullptr, true, own("ora_next_day"),
               own("ora.next_day")),
    byPosition("MONTHS_BETWEEN", 2, 2, {D, D}, N, nullptr, true, own("ora_months_between"),
               own("ora.months_between")),
    // A date's canonical text holds each field at a fixed place.
    byRule("EXTRACT_YEAR", "EXTRACT", 1, 1, {D}, N, nullptr, true,
           sql("CAST(substr(%1, 1, 4) AS INTEGER)"), sql("extract(year FROM (%1)::timestamp(0))")),
    byRule("EXTRACT_MONTH", "EXTRACT", 1, 1, {D}, N, nullptr, true,
           sql("CAST(substr(%1, 6, 2) AS INTEGER)"), sql("extract(month FROM (%1)::timestamp(0))")),
    byRule("EXTRACT_DAY", "EXTRACT", 1, 1, {D}, N, nullptr, true,
           sql("CAST(substr(%1, 9, 2) AS INTEGER)"), sql("extract(day FROM (%1)::timestamp(0))")),

    // Text.
    byPosition("UPPER", 1, 1, {V}, V, nullptr, true, own("ora_upper"),
               sql("(upper((%1) COLLATE \"C.utf8\") COLLATE \"C\")")),
    byPosition("LOWER", 1, 1, {V}, V, nullptr, true, own("ora_lower"),
               sql("(lower((%1) COLLATE \"C.utf8\") COLLATE \"C\")")),
    byPosition("INITCAP", 1, 1, {V}, V, nullptr, true, own("ora_initcap"), own("ora.initcap")),
    byPosition("LENGTH", 1, 1, {V}, N, nullptr, true, sql("length(%1)"), sql("length(%1)")),
    byPosition("SUBSTR", 2, 3, {V, N, N}, V, nullptr, true, own("ora_substr"), own("ora.substr")),
    byPosition("INSTR", 2, 4, {V, V, N, N}, N, nullptr, true, own("ora_instr"), own("ora.instr")),
    byPosition("REPLACE", 2, 3, {V, V, V}, V, "", true, own("ora_replace"), own("ora.replace")),
    // A length with a fraction is cut to its whole part.
    byPosition("LPAD", 2, 3, {V, N, V}, V, " ", true, own("ora_lpad"),
               sql("nullif(lpad(%1, trunc((%2)::numeric)::int, %3), '')")),
    byPosition("RPAD", 2, 3, {V, N, V}, V, " ", true, own("ora_rpad"),
               sql("nullif(rpad(%1, trunc((%2)::numeric)::int, %3), '')")),
    // TRIM(s); TRIM(LEADING|TRAILING|BOTH c FROM s) is the binder's, one of the three with c.
    byPosition("TRIM", 1, 1, {V}, V, nullptr, true, sql("NULLIF(trim(%*), '')"),
               sql("nullif(btrim(%*), '')")),
    byPosition("LTRIM", 1, 2, {V, V}, V, nullptr, true, sql("NULLIF(ltrim(%*), '')"),
               sql("nullif(ltrim(%*), '')")),
    byPosition("RTRIM", 1, 2, {V, V}, V, nullptr, true, sql("NULLIF(rtrim(%*), '')"),
               sql("nullif(rtrim(%*), '')")),
    // On SQLite the concatenation's own function (that of ||).
    byPosition("CONCAT", 2, 2, {V, V}, V, nullptr, true, sql("ora_concat(%*)"),
               sql("nullif(concat(%*), '')")),
    byPosition("TRANSLATE", 3, 3, {V, V, V}, V, nullptr, true, own("ora_translate"),
               sql("nullif(translate(%*), '')")),

    // Numbers.
    byPosition("ABS", 1, 1, {N}, N, nullptr, true, sql("abs(%1)"), sql("abs(%1)")),
    byPosition("SIGN", 1, 1, {N}, N, nullptr, true, own("ora_sign"), sql("sign(%1)")),
    byPosition("FLOOR", 1, 1, {N}, N, nullptr, true, own("ora_floor"), sql("floor(%1)")),
    byPosition("CEIL", 1, 1, {N}, N, nullptr, true, own("ora_ceil"), sql("ceil(%1)")),
    byPosition("MOD", 2, 2, {N, N}, N, nullptr, true, own("ora_mod"), own("ora.mod")),
    byPosition("POWER", 2, 2, {N, N}, N, nullptr, true, own("ora_power"), own("ora.power")),
    byPosition("SQRT", 1, 1, {N}, N, nullptr, true, own("ora_sqrt"), own("ora.sqrt")),
    byRule("TRUNC_NUMBER", "TRUNC", 1, 2, {N, N}, N, "0", true, own("ora_trunc_num"),
           sql("trunc((%1)::numeric, (%2)::int)")),
    byRule("ROUND_NUMBER", "ROUND", 1, 2, {N, N}, N, "0", true, own("ora_round_num"),
           sql("round((%1)::numeric, (%2)::int)")),

    // Of any number of arguments, all of one type (the binder's rule gives it). Oracle's GREATEST
    // and LEAST are NULL when any argument is; the server's leave NULLs out.
    byRule("COALESCE", "COALESCE", 1, kAnyNumber, {}, U, nullptr, true, sql("COALESCE(%+)"),
           sql("coalesce(%*)")),
    byRule("GREATEST", "GREATEST", 1, kAnyNumber, {}, U, nullptr, true, own("ora_greatest"),
           sql("CASE WHEN %? THEN NULL ELSE greatest(%s*) END")),
    byRule("LEAST", "LEAST", 1, kAnyNumber, {}, U, nullptr, true, own("ora_least"),
           sql("CASE WHEN %? THEN NULL ELSE least(%s*) END")),

    // Aggregates, each also analytic. COUNT(*) counts rows, COUNT(x) the values that are not
    // NULL. MIN and MAX have the type of their argument (Unknown: the binder gives it), text in
    // byte order. SUM and AVG are NUMBER arithmetic: on SQLite aggregate and window functions of
    // their own (decimal), on the server numeric (a sum held as a NUMBER).
    aggregate("COUNT_ROWS", "COUNT", 0, U, N, sql("count(*)%o"), sql("count(*)%o")),
    aggregate("COUNT", "COUNT", 1, U, N, sql("count(%d%1)%o"), sql("count(%d%1)%o")),
    aggregate("MIN", "MIN", 1, U, U, sql("min(%d%s*)%o"), sql("min(%d%s*)%o")),
    aggregate("MAX", "MAX", 1, U, U, sql("max(%d%s*)%o"), sql("max(%d%s*)%o")),
    aggregate("SUM", "SUM", 1, N, N, {"ora_sum", "ora_sum(%d%1)%o"},
              {"ora.chk", "ora.chk(sum(%d%1)%o)"}),
    aggregate("AVG", "AVG", 1, N, N, {"ora_avg", "ora_avg(%d%1)%o"}, sql("avg(%d%1)%o")),
};

}  // namespace

std::span<const OracleFunction> oracleFunctions() {
    return kFunctions;
}

const OracleFunction* findOracleFunction(std::string_view name) {
    for (const OracleFunction& f : kFunctions)
        if (name == f.name) return &f;
    return nullptr;
}

const OracleFunction* findAggregate(std::string_view oracleName, std::size_t args) {
    for (const OracleFunction& f : kFunctions)
        if (f.typing == Typing::Aggregate && oracleName == f.oracleName && args == f.minArgs)
            return &f;
    return nullptr;
}

}  // namespace db::sql
