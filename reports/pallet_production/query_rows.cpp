// The data pipeline pp_Relatorio over the run query (DESIGN sections 2 and 6).
#include "reports/pallet_production/query_rows.h"

#include <QCoreApplication>

#include "session/query.h"

namespace pallet_production {
namespace {

// Walks the run query forwards for the report engine and, as values are read, replaces the
// statements' fixed texts with translated ones. The query must already be open when restart() is
// called, which loads the translations, finds the period column and goes to the first row. next()
// then hands out that row without moving and advances from the second call on.
constexpr QStringView kSemCamara = u"SEM CAMARA";
constexpr QStringView kSemEndereco = u"Sem Endereçamento do Almoxarifado";
constexpr QStringView kPeriodSeparator = u" à ";

}  // namespace

QStringList QueryRows::columns() const {
    QStringList names;
    for (int i = 0; i < query_.fieldCount(); ++i) names << query_.fieldName(i);
    return names;
}

// A text value as the report prints it; `period` when it is the production period.
QString QueryRows::printedText(const QString& text, bool period) const {
    if (text == kSemCamara) return semCamara_;
    // Only blanks may follow the phrase, so an address that merely begins with it stays as it is.
    if (text.startsWith(kSemEndereco) && text.mid(kSemEndereco.size()).trimmed().isEmpty())
        return semEndereco_ + text.mid(kSemEndereco.size());
    const qsizetype separator = period ? text.indexOf(kPeriodSeparator) : -1;
    if (separator < 0) return text;
    // "1 à 5" splits into "1" and "5", and both go in with one arg() call, so a percent sign in
    // the data is not taken for a placeholder.
    return periodFormat_.arg(text.left(separator), text.mid(separator + kPeriodSeparator.size()));
}

void QueryRows::restart() {
    semCamara_ = QCoreApplication::translate("pallet_production::QueryRows", "SEM CAMARA");
    semEndereco_ = QCoreApplication::translate("pallet_production::QueryRows",
                                               "Sem Endereçamento do Almoxarifado");
    periodFormat_ = QCoreApplication::translate("CriteriosHeader", "%1 à %2");
    periodColumn_ = -1;
    for (int i = 0; i < query_.fieldCount(); ++i)
        if (query_.fieldName(i).compare(u"PERIODO_PRODUCAO", Qt::CaseInsensitive) == 0)
            periodColumn_ = i;
    if (!query_.active()) {
        // A closed query has no first row to hand out, and next() returns false.
        onFirst_ = false;
        return;
    }
    query_.first();
    onFirst_ = true;
}

bool QueryRows::next() {
    if (!query_.active()) return false;
    if (onFirst_) {
        onFirst_ = false;
        return !query_.eof();
    }
    query_.next();
    return !query_.eof();
}

QVariant QueryRows::value(int column) const {
    const QVariant value = query_.field(column).asVariant();
    // Numbers, dates and other non-text values keep their type.
    if (value.typeId() != QMetaType::QString) return value;
    return printedText(value.toString(), column == periodColumn_);
}

}  // namespace pallet_production
