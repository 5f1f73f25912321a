// The lookup dialog's statement (DESIGN sections 2 and 8, lookup/): the caller's SELECT wrapped as
// an inline view with two anchor lines, the search clause kept between the anchors and the sort
// clause after the second. What the user types reaches the statement only inside a character
// literal with its single quotes doubled; column names only inside a quoted identifier.
#pragma once

#include <QString>
#include <QStringList>

namespace lookup {

// Constant-initialised: the library's start-up, which runs at load time, may meet them first.
inline constexpr QLatin1StringView kWhereAnchor{"/* Clausula WHERE */"};
inline constexpr QLatin1StringView kOrderByAnchor{"/* Clausula ORDER BY */"};

// How the search word and the column are compared, one per case option of the search strip.
enum class CaseOption {
    Upper,    // RadioMaiuscula: both sides upper-cased
    Lower,    // RadioMinuscula: both sides lower-cased
    AsTyped,  // RadioIdentico: the column and the word as they are
};

// The text without the blanks and control characters at either end.
QString trimmedOfControls(const QString& text);

// "name" with each double quote inside doubled.
QString quotedIdentifier(const QString& name);

// 'text' with each single quote inside doubled.
QString characterLiteral(const QString& text);

// The operators of the search strip, in the order the operator list shows them (and that
// DefaultOperator counts from 1): "Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">",
// ">=", "<>".
const QStringList& operators();

// The same operators as TF_PesquisaGlobal2 lists them: "Contendo", "Iniciado", "Finalizado",
// then the six comparisons.
const QStringList& operatorsContainingFirst();

// The comparison of a search clause for one of operators() and a word, ending with one blank.
// Any other operator text is refused, so that no text but the word's literal reaches the clause.
QString Predicado(const QString& operador, const QString& valor);

// The line "WHERE <column expression> <comparison>" of a search.
QString searchClause(const QString& column, const QString& word, CaseOption caseOption,
                     const QString& operador);

// The statement that Open runs: the caller's SQL as an inline view, both anchors, and the
// ORDER BY line of orderField when it is not blank.
QStringList baseStatement(const QString& sql, const QString& orderField);

// The statement of the multi-selection lookup: the caller's SQL as the inline view T and both
// anchors, no order.
QStringList reportBaseStatement(const QString& sql);

// True for a name that Oracle takes unquoted: a letter, then letters, digits, _, $ or #, at
// most 128 characters. Only such a name is written into a statement without quotes.
bool isPlainIdentifier(const QString& name);
// Refuses (std::invalid_argument, naming it) a situation column that is not a plain identifier.
void requirePlainColumn(const QString& column);

// The statement with the situation line of the multi-selection lookup appended: the rows whose
// flag column is 1 (ativos only), 0 (inativos only), or all of them (both: an empty line). The
// column must be a plain identifier; anything else is refused (std::invalid_argument).
QStringList withSituation(QStringList lines, const QString& column, bool ativos, bool inativos);

// The statement with the lines between the anchors replaced by the WHERE anchor and clause.
QStringList withSearch(QStringList lines, const QString& clause);

// The statement with the lines from the ORDER BY anchor on replaced by the anchor and an
// ascending sort on column.
QStringList withSort(QStringList lines, const QString& column);

}  // namespace lookup
