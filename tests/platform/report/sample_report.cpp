// A small two-group report for the engine and preview tests.
#include "sample_report.h"

#include <QDateTime>

namespace report::testing {

using namespace report::literals;

// Produces the rows and the layout of a two-level report for tests that check exact texts, totals
// and positions. sampleRows nests chambers, pallets and boxes, so the rows come out already
// ordered by CAMARA and then PALLET, the order in which the groups added by sampleReport break.
// sampleReport binds a layout to whatever row source it is given and fills it band by band through
// three helpers. It passes on only the address of that source, so the caller must keep the rows
// alive while pages are generated.
std::unique_ptr<TableRowSource> sampleRows(const SampleShape& shape) {
    auto rows = std::make_unique<TableRowSource>(
        QStringList{"CAMARA", "PALLET", "PRODUTO", "PESO", "CAIXAS", "DATA", "OBS"});
    int caixa = 0;
    for (int c = 0; c < shape.camaras; ++c) {
        for (int p = 0; p < shape.palletsPerCamara; ++p) {
            // The chamber gives the hundreds and the pallet the rest: the second chamber's first
            // pallet is 100 * 2 + 0 + 1 = 201. Numbers stay distinct between chambers up to 100
            // pallets each.
            const int pallet = 100 * (c + 1) + p + 1;
            // caixa keeps counting over the whole report while b restarts on each pallet. Weights
            // therefore never repeat, and each pallet starts again with Produto X.
            for (int b = 0; b < shape.caixasPerPallet; ++b, ++caixa) {
                // Dividing by 10.0 keeps the fraction: box 7 weighs 1.5 + 0.7 = 2.2. OBS is null,
                // so a test that needs a note has to fill that column itself.
                rows->addRow({QStringLiteral("Camara %1").arg(QChar(u'A' + c)), double(pallet),
                              QStringLiteral("Produto %1").arg(b % 2 == 0 ? "X" : "Y"),
                              1.5 + caixa / 10.0, 1.0,
                              QDateTime(QDate(2024, 5, 1 + p), QTime(8, 0)), QVariant()});
            }
        }
    }
    return rows;
}

namespace {

// Left positions count from the left margin. The two column captions share one top, and so do all
// the footer texts, so the header reads as two text lines and the footer as one. Tests that strip
// these bands by line count depend on that.
void buildPageBands(Report& r) {
    const double width = r.page().printableWidth();
    r.pageHeader().setHeight(20);
    r.pageHeader().add(Element::label("ppTitulo", "Relação de Caixas")
                           .setRect(100, 2, width - 100, 6)
                           .setFont(Font::arial(14).bolded())
                           .setAlign(Align::Right));
    r.pageHeader().add(Element::line("ppLinhaTopo").setRect(0, 10, width, 0));
    r.pageHeader().add(Element::label("ppTitPallet", "Pallet").setRect(0, 14, 15, 4));
    r.pageHeader().add(
        Element::label("ppTitPeso", "Peso").setRect(150, 14, 20, 4).setAlign(Align::Right));

    r.pageFooter().setHeight(5.03);
    r.pageFooter().add(Element::line("ppLinhaRodape").setRect(0, 0, width, 0));
    r.pageFooter().add(Element::label("ppSoftware", "VELANTIS Software")
                           .setRect(0, 1, 40, 4)
                           .setFont(Font::arial(9)));
    r.pageFooter().add(Element::label("ppLabelEmissao", "Emissão:")
                           .setRect(100, 1, 15, 4)
                           .setFont(Font::arial(9)));
    r.pageFooter().add(
        Element::system("ppEmissao", SystemValueKind::PrintDateTime, "dd/mm/yyyy hh:mm")
            .setRect(115, 1, 30, 4)
            .setFont(Font::arial(9)));
    r.pageFooter().add(
        Element::label("ppLabelPagina", "Página:").setRect(160, 1, 15, 4).setFont(Font::arial(9)));
    // The box takes all the width left after 175 mm, so the right-aligned page number ends at the
    // right margin on any page width.
    r.pageFooter().add(Element::system("ppPagina", SystemValueKind::PageNumber)
                           .setRect(175, 1, width - 175, 4)
                           .setFont(Font::arial(9))
                           .setAlign(Align::Right));
}

// The order of the addGroup calls sets the nesting: the chamber is added first and is the outer
// group, and tests reach it as groups()[0].
void buildGroups(Report& r) {
    const double width = r.page().printableWidth();
    Group& camara = r.addGroup("grpCamara", "CAMARA").setKeepTogether(true);
    camara.header().setHeight(8.47);
    camara.header().add(Element::box("ppFaixa", 0xffeeeeee).setRect(0, 1, width, 6));
    camara.header().add(Element::label("ppLabelCamara", "Câmara:")
                            .setRect(1, 2, 15, 4)
                            .setFont(Font::arial(8).bolded()));
    camara.header().add(Element::data("ppCamara", "CAMARA").setRect(17, 2, 60, 4));
    // Tests look the footer up by this name to attach a handler.
    camara.footer().setName("rodapeCamara");
    camara.footer().setHeight(6.09);
    camara.footer().add(Element::label("ppLabelTotCamara", "Peso da câmara:")
                            .setRect(100, 1, 48, 4)
                            .setFont(Font::arial(8).bolded())
                            .setAlign(Align::Right));
    // The third argument names the group the sum covers. With two pallets of two boxes per
    // chamber, the first chamber prints 1.5 + 1.6 + 1.7 + 1.8 = 6,600.
    camara.footer().add(Element::total("ppTotCamara", "PESO", "grpCamara", "#,0.000;-#,0.000")
                            .setRect(150, 1, 20, 4)
                            .setAlign(Align::Right));

    Group& pallet = r.addGroup("grpPallet", "PALLET");
    pallet.footer().setName("rodapePallet");
    pallet.footer().setHeight(5.56);
    // The left offset is taken off the width, so the line still ends at the right margin.
    pallet.footer().add(Element::line("ppLinhaPallet").setRect(78.32, 0.5, width - 78.32, 0));
    pallet.footer().add(Element::label("ppLabelTotPallet", "Peso do pallet:")
                            .setRect(100, 1, 48, 4)
                            .setFont(Font::arial(8).bolded())
                            .setAlign(Align::Right));
    pallet.footer().add(Element::total("ppTotPallet", "PESO", "grpPallet", "#,0.000;-#,0.000")
                            .setRect(150, 1, 20, 4)
                            .setAlign(Align::Right));
    // CAIXAS is 1 in each sample row, so this sum is the pallet's box count.
    pallet.footer().add(Element::total("ppCaixasPallet", "CAIXAS", "grpPallet", "0;-0")
                            .setRect(172, 1, 10, 4)
                            .setAlign(Align::Right));
}

void buildDetailAndSummary(Report& r) {
    Band& d = r.detail();
    d.setHeight(3.18);
    const Font small = Font::arial(7);
    d.add(Element::data("ppPallet", "PALLET")
              .setRect(0, 0, 10.58, 3.18)
              .setFont(small)
              .setAlign(Align::Right)
              .setPrintOnlyWhenChanged(true, "grpCamara"));
    // Two neighbouring pallets may carry the same date. Naming grpPallet makes the date print
    // again on each pallet's first row even when its value has not changed.
    d.add(Element::data("ppData", "DATA", "dd/mm/yyyy")
              .setRect(11.38, 0, 12.96, 3.18)
              .setFont(small)
              .setPrintOnlyWhenChanged(true, "grpPallet"));
    d.add(Element::data("ppProduto", "PRODUTO").setRect(40, 0, 30, 3.18).setFont(small));
    // The detail element that wraps: a long note makes its row taller than the 3.18 mm set for the
    // band.
    d.add(Element::data("ppObs", "OBS").setRect(80, 0, 60, 3.18).setFont(small).setWordWrap(true));
    d.add(Element::data("ppPeso", "PESO", "#,0.000;-#,0.000")
              .setRect(150, 0, 20, 3.18)
              .setFont(Font::arial(8))
              .setAlign(Align::Right));

    r.summary().setHeight(13.23);
    r.summary().add(Element::line("ppLinhaGeral").setRect(0, 1, r.page().printableWidth(), 0));
    r.summary().add(Element::label("ppLabelTotGeral", "Peso Total Geral:")
                        .setRect(100, 3, 48, 4)
                        .setFont(Font::arial(8).bolded())
                        .setAlign(Align::Right));
    // No group is named, so the sum runs over the whole report.
    r.summary().add(Element::total("ppTotGeral", "PESO", QString(), "#,0.000;-#,0.000")
                        .setRect(150, 3, 20, 4)
                        .setAlign(Align::Right));
}

}  // namespace

std::unique_ptr<Report> sampleReport(RowSource& rows) {
    auto r = std::make_unique<Report>("ppAmostra");
    r->setDataSource(&rows);
    buildPageBands(*r);
    buildGroups(*r);
    buildDetailAndSummary(*r);
    return r;
}

}  // namespace report::testing
