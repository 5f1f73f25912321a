// The lookup dialog's statement lines (DESIGN sections 2 and 8, lookup/).
#include "lookup/lookup_statement.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <stdexcept>

namespace lookup {
namespace {

bool isBlankOrControl(QChar c) {
    // Covers tabs and line breaks as well as the space, but not blanks with higher codes, such as
    // the no-break space.
    return c.unicode() <= u' ';
}

// The anchors are whole lines that only this unit writes: a word or a caller's statement that
// merely contains an anchor's text is never taken for one.
qsizetype lastAnchor(const QStringList& lines, const QString& anchor) {
    // The search starts from the end because the caller's SQL stands before the anchors.
    const qsizetype at = lines.lastIndexOf(anchor);
    if (at < 0) {
        throw std::logic_error(
            QCoreApplication::translate("lookup::LookupStatement",
                                        "A consulta da pesquisa perdeu a linha %1")
                .arg(anchor)
                .toStdString());
    }
    return at;
}

QString columnExpression(const QString& column, CaseOption caseOption) {
    // Quoting makes Oracle take the name exactly, case included: Nome with Upper gives
    // Upper("Nome"), which does not find a column stored as NOME.
    const QString quoted = quotedIdentifier(column);
    switch (caseOption) {
        case CaseOption::Upper:
            return QStringLiteral("Upper(%1)").arg(quoted);
        case CaseOption::Lower:
            return QStringLiteral("Lower(%1)").arg(quoted);
        case CaseOption::AsTyped:
            break;
    }
    return quoted;
}

// The word in the case of the column expression. The database's Upper and Lower change the case
// of every letter, accented ones included, so the word does too: ação finds AÇÃO.
QString wordInCase(const QString& word, CaseOption caseOption) {
    switch (caseOption) {
        case CaseOption::Upper:
            return word.toUpper();
        case CaseOption::Lower:
            return word.toLower();
        case CaseOption::AsTyped:
            break;
    }
    return word;
}

}  // namespace

QString trimmedOfControls(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text.at(begin))) ++begin;
    while (end > begin && isBlankOrControl(text.at(end - 1))) --end;
    // For a text of blanks only, begin has reached end and the result is empty.
    return text.sliced(begin, end - begin);
}

QString quotedIdentifier(const QString& name) {
    // replace() changes its string in place, hence the copy. The name a"b becomes "a""b".
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString characterLiteral(const QString& text) {
    // O'Brien becomes 'O''Brien', so a quote in the text cannot end the literal.
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

const QStringList& operators() {
    static const QStringList list{
        QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
        QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
        QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
    return list;
}

const QStringList& operatorsContainingFirst() {
    static const QStringList list = [] {
        QStringList l = operators();
        // Contendo moves from index 2 to 0; Iniciado and Finalizado each shift down by one and the
        // comparisons keep their places.
        l.move(l.indexOf(QStringLiteral("Contendo")), 0);
        return l;
    }();
    return list;
}

QString Predicado(const QString& operador, const QString& valor) {
    // Checked before anything is built, because the last return writes the operator into the
    // clause as it stands.
    if (!operators().contains(operador)) {
        throw std::invalid_argument(
            QCoreApplication::translate("lookup::LookupStatement",
                                        "Operador de pesquisa desconhecido: '%1'")
                .arg(operador)
                .toStdString());
    }
    // "Iniciado" with " ana " gives LIKE 'ana%'. An empty word leaves only wildcards for the three
    // LIKE operators, which match every value that is not null.
    const QString word = trimmedOfControls(valor);
    if (operador == u"Contendo")
        return QStringLiteral("LIKE %1 ").arg(characterLiteral(u'%' + word + u'%'));
    if (operador == u"Iniciado")
        return QStringLiteral("LIKE %1 ").arg(characterLiteral(word + u'%'));
    if (operador == u"Finalizado")
        return QStringLiteral("LIKE %1 ").arg(characterLiteral(u'%' + word));
    return QStringLiteral("%1 %2 ").arg(operador, characterLiteral(word));
}

QString searchClause(const QString& column, const QString& word, CaseOption caseOption,
                     const QString& operador) {
    // Both parts go into one arg() call, which replaces the markers in a single pass. With two
    // chained calls, a %2 in the column name would be taken for the second marker. Nome, ana,
    // Upper and Contendo give WHERE Upper("Nome") LIKE '%ANA%'.
    return QStringLiteral("WHERE %1 %2")
        .arg(columnExpression(column, caseOption),
             Predicado(operador, wordInCase(word, caseOption)));
}

QStringList baseStatement(const QString& sql, const QString& orderField) {
    // Each anchor must be an entry of its own, since lastAnchor() compares whole entries. The
    // caller's SQL stays one entry even when it has line breaks.
    QStringList lines{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"), kWhereAnchor,
                      kOrderByAnchor};
    const QString order = trimmedOfControls(orderField);
    if (!order.isEmpty()) lines << QStringLiteral("ORDER BY ") + quotedIdentifier(order);
    return lines;
}

QStringList reportBaseStatement(const QString& sql) {
    return {QStringLiteral("SELECT T.*  FROM ("), sql, QStringLiteral(") T "), kWhereAnchor,
            kOrderByAnchor};
}

bool isPlainIdentifier(const QString& name) {
    // \z matches only at the very end, whereas $ would also accept a name followed by a line
    // break. One letter plus up to 127 characters makes the limit of 128.
    static const QRegularExpression plain(QStringLiteral("\\A[A-Za-z][A-Za-z0-9_$#]{0,127}\\z"));
    return plain.match(name).hasMatch();
}

void requirePlainColumn(const QString& column) {
    if (isPlainIdentifier(column)) return;
    throw std::invalid_argument(
        QCoreApplication::translate("lookup::LookupStatement",
                                    "A coluna de situação '%1' não é um nome simples de coluna "
                                    "(letras, dígitos e _ $ #, começando por uma letra)")
            .arg(column)
            .toStdString());
}

QStringList withSituation(QStringList lines, const QString& column, bool ativos, bool inativos) {
    // The column goes into the line without quotes, so this check must come before it is used.
    requirePlainColumn(column);
    if (ativos == inativos) {
        // Both flags set, or neither, means no filter. The empty line keeps the number of lines
        // added at one in each case.
        lines << QString();
    } else {
        // The line begins with AND, so it needs a WHERE clause before it, such as the one
        // withSearch() puts between the anchors. It lands after the ORDER BY anchor, where
        // withSearch() leaves it alone but a later withSort() cuts it off.
        lines << QStringLiteral(" AND %1 = %2 ").arg(column, ativos ? u"1" : u"0");
    }
    return lines;
}

QStringList withSearch(QStringList lines, const QString& clause) {
    const qsizetype where = lastAnchor(lines, kWhereAnchor);
    const qsizetype orderBy = lastAnchor(lines, kOrderByAnchor);
    if (where > orderBy)
        throw std::logic_error(
            QCoreApplication::translate("lookup::LookupStatement",
                                        "A âncora WHERE da pesquisa está depois da ORDER BY")
                .toStdString());
    // Removes the WHERE anchor and any former clause, so searches replace each other instead of
    // adding up. With the anchors at 3 and 5, entries 3 and 4 go.
    lines.remove(where, orderBy - where);
    lines.insert(where, clause);
    // Inserted second at the same index, which pushes the clause below its anchor.
    lines.insert(where, kWhereAnchor);
    return lines;
}

QStringList withSort(QStringList lines, const QString& column) {
    // Cuts the ORDER BY anchor and everything after it, including a former sort, and the next line
    // writes the anchor back.
    lines.resize(lastAnchor(lines, kOrderByAnchor));
    lines << kOrderByAnchor << QStringLiteral("ORDER BY ") + quotedIdentifier(column);
    return lines;
}

}  // namespace lookup
