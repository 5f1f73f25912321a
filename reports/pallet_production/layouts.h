// The two banded layouts of the pallet and production report (DESIGN section 2 and section 6):
// the detailed report ppRelatorioAna (a line per box, weights, grand totals) and the summary
// report ppRelatorioSint (a line per pallet, product and sales order, box counts). Both read the
// run query through the pipeline pp_Relatorio; the run sets their captions, the criteria block
// and the user, visibilities and the traceability column's left edge (setCaptions,
// setCriteriosHeader, setPackingColumns). Their band rules show the
// chamber, pallet and product footers by criterion; the company logo is loaded once per layout
// object.
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <functional>

#include "platform/report/report.h"
#include "reports/pallet_production/criterios.h"
#include "reports/pallet_production/criterios_header.h"

namespace pallet_production {

// Every caption of both layouts is Portuguese in the code and printed through the application's
// translations (ReportLayouts::tr): the language installed when the layouts are built, and for the
// captions a run sets (setCaptions), the one installed at the run.
class ReportLayouts {
    Q_DECLARE_TR_FUNCTIONS(ReportLayouts)

  public:
    using LogoLoader = std::function<QImage()>;

    // logo: the current company's logo (LogotipoEmpresa); asked at most once per report.
    explicit ReportLayouts(LogoLoader logo);
    ReportLayouts(const ReportLayouts&) = delete;
    ReportLayouts& operator=(const ReportLayouts&) = delete;

    report::Report ppRelatorioAna{QStringLiteral("ppRelatorioAna")};
    report::Report ppRelatorioSint{QStringLiteral("ppRelatorioSint")};

    // The report the criteria ask for.
    report::Report& reportFor(const ReportCriterios& c) {
        return c.sintetico ? ppRelatorioSint : ppRelatorioAna;
    }
    // Both reports read this pipeline (not owned).
    void setDataSource(report::RowSource* pp_Relatorio);

    // Which criterion boxes were checked for the run: the footer rules read them.
    struct FooterRules {
        bool camara = false;
        bool pallet = false;
        bool produto = false;
    };
    FooterRules footerRules;

  private:
    void ppRelatorioAnaBeforePrint(report::Report& report);
    void ppRelatorioSintBeforePrint(report::Report& report);
    // The group footers print only when their criterion asks for them.
    void ppRodapeCamaraAnaBeforePrint(report::Band& band, const report::RowView& row);
    void ppRodapePalletAnaBeforePrint(report::Band& band, const report::RowView& row);
    void ppRodapeProdutoAnaBeforePrint(report::Band& band, const report::RowView& row);
    void ppRodapeCamaraSintBeforePrint(report::Band& band, const report::RowView& row);
    void ppRodapePalletSintBeforePrint(report::Band& band, const report::RowView& row);
    void loadLogo(report::Report& report, const QString& element, bool& loaded);

    LogoLoader logo_;
    bool logoAnaLoaded_ = false;
    bool logoSintLoaded_ = false;
};

// What a run sets on both layouts before it opens its query, and what stays until the next run
// changes it: the date captions (left alone while the date criterion is off), the reference
// date's caption (set only when it is on) and visibility, and the footer rules.
void setCaptions(ReportLayouts& layouts, const ReportCriterios& c);

// The criteria block of both page headers and the user of their page footers.
void setCriteriosHeader(ReportLayouts& layouts, const CriteriosHeader& header);

// The page footers' second line, which says how far a standby's data is behind the primary's:
// shown with that text, or left out (and the footers one line high) when it is empty.
void setFreshness(ReportLayouts& layouts, const QString& freshness);

// What a run sets once its query is open: the packing-date columns shown or hidden, and the
// traceability column moved over the place of a hidden packing column.
void setPackingColumns(ReportLayouts& layouts, const ReportCriterios& c);

}  // namespace pallet_production
