// The data pipeline pp_Relatorio (DESIGN sections 2 and 6): the rows of the run query, walked
// forwards for the report engine. It never opens the query itself: the run opens it, the pipeline
// reads it from its first row.
//
// The texts the statements write themselves where the data has none reach the report, its
// outline, its search and its exports in the user's language: the chamber 'SEM CAMARA', the
// address 'Sem Endereçamento do Almoxarifado' (a trailing blank of some branches kept) and the
// summary's production period "first à last". The statements stay as written; in Portuguese the
// values are theirs, unchanged.
#pragma once

#include "platform/report/row_source.h"

namespace session {
class Query;
}

namespace pallet_production {

class QueryRows final : public report::RowSource {
  public:
    explicit QueryRows(session::Query& query) : query_(query) {}

    QStringList columns() const override;
    // Back to the first row (the query runs again only when it has moved past it).
    void restart() override;
    bool next() override;
    QVariant value(int column) const override;

  private:
    QString printedText(const QString& text, bool period) const;

    session::Query& query_;
    // The statements' own texts in the user's language, translated at every restart.
    QString semCamara_;
    QString semEndereco_;
    QString periodFormat_;   // "%1 à %2"
    int periodColumn_ = -1;  // PERIODO_PRODUCAO, found at every restart
    bool onFirst_ = false;   // restarted: the query stands on its first row, not yet handed out
};

}  // namespace pallet_production
