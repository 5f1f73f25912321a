// The sort of TF_PesquisaGlobal's grid by a clicked title (DESIGN section 2, lookup/).
#include "lookup/ordena_por_coluna.h"

#include "lookup/lookup_statement.h"

namespace lookup {
namespace {

constexpr QLatin1StringView kWhere{"where"};
constexpr QLatin1StringView kOrderBy{"order by"};
constexpr QLatin1StringView kAscending{" ASC /* ORDER ASC */"};
constexpr QLatin1StringView kDescending{" DESC /* ORDER DESC */"};

// The text from one character past the end of the keyword at `at` up to `end`: the keyword and
// the blank after it are skipped.
QString after(const QString& text, qsizetype at, QLatin1StringView keyword, qsizetype end) {
    const qsizetype begin = std::min(at + keyword.size() + 1, end);
    return text.sliced(begin, std::max<qsizetype>(end - begin, 0));
}

}  // namespace

QString ordenaPorColuna(const QString& text, const QString& column) {
    const QString lower = text.toLower();
    const qsizetype where = lower.indexOf(kWhere);
    const qsizetype orderBy = lower.indexOf(kOrderBy);
    const qsizetype end = text.endsWith(u'\n') ? text.size() - 1 : text.size();
    QString head = text;
    QString condition;
    QString order;
    if (where >= 0) {
        head = text.left(where);
        condition = after(text, where, kWhere, orderBy > where ? orderBy : end);
    } else if (orderBy >= 0) {
        head = text.left(orderBy);
    }
    if (orderBy >= 0) order = after(text, orderBy, kOrderBy, end);

    QString statement = head;
    if (!condition.trimmed().isEmpty())
        statement += QStringLiteral(" where ") + condition.trimmed();
    const QString quoted = quotedIdentifier(column);
    const bool ascendingNow = text.contains(QStringLiteral(" order by ") + quoted + kAscending);
    if (order != quoted)
        statement +=
            QStringLiteral(" order by ") + quoted + (ascendingNow ? kDescending : kAscending);
    return statement;
}

}  // namespace lookup
