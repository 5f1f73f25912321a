// The two layouts of the pallet and production report (DESIGN sections 2 and 6). Positions are
// millimetres from the band's top-left corner, inside the margins of an A4 portrait page.
//
//   page header  logo | title, line, criteria block (2 x 6 rows), EST21, column titles
//   groups       chamber > address > pallet > product (detailed) / chamber > address > pallet
//   detail       one line per row of the statement
//   summary      grand totals (detailed only)
//   page footer  VELANTIS Software | Usuário | Emissão | Página; on a standby, the replay lag
#include "reports/pallet_production/layouts.h"

#include <array>

#include "platform/ui/regional_format.h"

namespace pallet_production {

namespace {

using report::Align;
using report::Band;
using report::Element;
using report::Font;
using report::Report;

// Millimetres, like the other measures here. Columns and boxes at the right edge are placed by
// subtracting from it: the EST21 box is 14.55 wide, so it starts at 197.38 - 14.55 = 182.83.
constexpr double kWidth = 197.38;  // printable width: the length of the full-width lines
constexpr QRgb kCodeGrey = 0xffd7d7d7;
constexpr QRgb kCamaraGrey = 0xffeeeeee;
constexpr double kLineHeight7 = 3.18;  // a line of 7-point text
constexpr double kLineHeight8 = 3.44;
constexpr double kLineHeight9 = 3.9;
// After the chamber or address of a header printed again on a page that goes on with its group.
QString continuacao() {
    // A function rather than a constant, so that the text is looked up when a layout is built and
    // follows the language installed by then.
    return ReportLayouts::tr("(continuação)");
}

// A caption of the tables below (marked with QT_TRANSLATE_NOOP), translated where it is used.
QString translated(const char* caption) {
    // The lookup uses the ReportLayouts context, so a caption passed here has to be marked with
    // that same context in its table, or it comes back untranslated.
    return ReportLayouts::tr(caption);
}

Font arial(double points) {
    return Font::arial(points);
}

// What differs between the page headers of the two layouts.
struct PageHeader {
    // Height of the whole band. It has to reach below titlesBottomRule; the summary leaves about 8
    // mm of space there (63.77 against 55.83), the detailed report about 1 mm.
    double height;
    // Also the right limit of the labels beside it: criterioLabel ends half a millimetre before
    // this edge, so moving it shifts label and value together.
    double leftValue;  // left edge of the left column of criteria values
    double rightValue;
    // Indexed like kCriterioRows. The last top also places the reference date, which criterios
    // adds to the right of the sixth row.
    std::array<double, 6> rowTops;  // tops of the six criteria rows
    double codeBoxTop;              // top of the EST21 box
    // The column titles stand between this rule and the next one; columnTitle derives their top
    // and height from the two.
    double titlesTopRule;
    double titlesBottomRule;
    double titlePointSize;
    // Name of the image element. ppRelatorioAnaBeforePrint and ppRelatorioSintBeforePrint look the
    // logo up by the same literal, so a change of name has to be made in both places.
    QString logo;
    // Name of the label beside the production date. It differs per layout because setCaptions
    // finds it by this name to write which kind of date was chosen.
    QString labelData;  // ppLabel23 / ppLabel40
    // Names of the reference date's label and value, which setCaptions fills, shows and hides. The
    // summary's names are spelled with a small b (lbDatabase2, ppDatabase2), and the literals
    // there must match exactly.
    QString lbDataBase;
    QString ppDataBase;
    bool dataBaseAsLabel;  // the reference date italic and right-aligned like its label
};

// Initialised by position, so the values follow the field order of PageHeader. The QString members
// are built during static initialisation, so no ReportLayouts may be constructed from another
// file's static initialiser, which could run earlier.
const PageHeader kPageHeaderAna{57.42,
                                27.25,
                                159.01,
                                {21.43, 25.66, 29.90, 34.13, 38.37, 42.33},
                                46.04,
                                51.87,
                                56.36,
                                7,
                                QStringLiteral("ppLogoAnalitico"),
                                QStringLiteral("ppLabel23"),
                                QStringLiteral("lbDataBase"),
                                QStringLiteral("ppDataBase"),
                                false};

// The summary's header: the same elements as the detailed one, with rows three and four spaced
// slightly differently, 8-point column titles instead of 7 and the reference date styled like its
// label.
const PageHeader kPageHeaderSint{63.77,
                                 28.05,
                                 159.81,
                                 {20.90, 25.14, 29.37, 33.87, 38.37, 42.33},
                                 45.78,
                                 51.34,
                                 55.83,
                                 8,
                                 QStringLiteral("ppLogoSintetico"),
                                 QStringLiteral("ppLabel40"),
                                 QStringLiteral("lbDatabase2"),
                                 QStringLiteral("ppDatabase2"),
                                 true};

// A height of 0 makes the rectangle a horizontal rule at `top`.
Element fullLine(const QString& name, double top) {
    return Element::line(name).setRect(0, top, kWidth, 0);
}

// A criteria label: 8-point italic, right-aligned, ending just before its value.
Element criterioLabel(const QString& name, const QString& caption, double left, double right,
                      double top) {
    // The third argument is a width, not a right edge. For the left column of the detailed report,
    // 0 to 27.25 gives 27.25 - 0.5 - 0 = 26.75, which leaves a gap of half a millimetre before the
    // value.
    return Element::label(name, caption)
        .setRect(left, top, right - 0.5 - left, kLineHeight8)
        .setFont(arial(8).italicised())
        .setAlign(Align::Right);
}

// A criteria value: its caption is set by the run from the bound criteria (setCriteriosHeader).
Element criterioValue(const QString& name, double left, double right, double top) {
    return Element::label(name, QString())
        .setRect(left, top, right - left, kLineHeight8)
        .setFont(arial(8));
}

// The criteria block, two columns of six rows; the right label of the second row is the date
// caption the run sets, and the right value of the sixth the reference date.
struct CriterioRow {
    // Untranslated source text, marked for extraction; criterios translates it as the header is
    // built.
    const char* leftLabel;
    // A pointer to the member of CriteriosHeader that fills this value. The table thus drives both
    // the building of the elements and their filling in setCriteriosHeader, and the two cannot
    // drift apart.
    QString CriteriosHeader::*leftValue;
    // Null in two cases, told apart by rightValue: with a value the row is the production date,
    // whose label has its own name; without one the right side of the row is not built from the
    // table.
    const char* rightLabel;
    QString CriteriosHeader::*rightValue;
};

// The position in the table gives a row its top (rowTops) and the number in its element names, so
// reordering rows moves them on the page. A seventh row would need a larger rowTops as well.
const std::array<CriterioRow, 6> kCriterioRows{{
    {QT_TRANSLATE_NOOP("ReportLayouts", "Empresa:"), &CriteriosHeader::empresa,
     QT_TRANSLATE_NOOP("ReportLayouts", "Endereço Almoxarifado:"),
     &CriteriosHeader::enderecoAlmoxarifado},
    {QT_TRANSLATE_NOOP("ReportLayouts", "Ordem de Produção:"), &CriteriosHeader::ordemProducao,
     nullptr, &CriteriosHeader::dataProducao},
    {QT_TRANSLATE_NOOP("ReportLayouts", "Produto:"), &CriteriosHeader::produto,
     QT_TRANSLATE_NOOP("ReportLayouts", "Data de Alocação:"), &CriteriosHeader::dataAlocacao},
    {QT_TRANSLATE_NOOP("ReportLayouts", "Linhas Produto:"), &CriteriosHeader::linhasProduto,
     QT_TRANSLATE_NOOP("ReportLayouts", "Data Abate:"), &CriteriosHeader::dataAbate},
    {QT_TRANSLATE_NOOP("ReportLayouts", "Mix Produto:"), &CriteriosHeader::mix,
     QT_TRANSLATE_NOOP("ReportLayouts", "Pallet:"), &CriteriosHeader::pallet},
    {QT_TRANSLATE_NOOP("ReportLayouts", "Destino:"), &CriteriosHeader::destino, nullptr, nullptr},
}};

// Takes a row counted from 0 and names it from 1: row 0 is ppValorEsquerda1. criterios creates the
// elements with this name and setCriteriosHeader finds them by it.
QString leftValueName(std::size_t row) {
    return QStringLiteral("ppValorEsquerda") + QString::number(row + 1);
}

// The right-hand counterpart of leftValueName. No element exists for the sixth row, so callers
// test rightValue before using the name.
QString rightValueName(std::size_t row) {
    return QStringLiteral("ppValorDireita") + QString::number(row + 1);
}

// Adds labels and empty values for the rows of kCriterioRows, then the reference date, which is
// not in the table because setCaptions, not setCriteriosHeader, gives it its text.
void criterios(Band& band, const PageHeader& h) {
    // Where the right labels begin. The left values stop 1 mm earlier, at 117, so a long product
    // or company name has the space from leftValue to there.
    constexpr double kRightLabelStart = 118.0;
    const double leftValueEnd = kRightLabelStart - 1;
    for (std::size_t i = 0; i < kCriterioRows.size(); ++i) {
        const CriterioRow& row = kCriterioRows[i];
        const double top = h.rowTops[i];
        const QString n = QString::number(i + 1);
        band.add(criterioLabel(QStringLiteral("ppRotuloEsquerda") + n, translated(row.leftLabel), 0,
                               h.leftValue, top));
        band.add(criterioValue(leftValueName(i), h.leftValue, leftValueEnd, top));
        // The sixth row ends here with its left side done; the space on its right is taken by the
        // reference date after the loop.
        if (!row.rightValue) continue;
        // Only the second row comes here without a label of its own. This caption is the starting
        // text; setCaptions replaces it when the production date criterion is enabled.
        const QString rightLabel =
            row.rightLabel ? translated(row.rightLabel) : ReportLayouts::tr("Data de Produção:");
        // The name from PageHeader replaces ppRotuloDireita2, so that element name does not exist
        // in either layout.
        const QString rightLabelName =
            row.rightLabel ? QStringLiteral("ppRotuloDireita") + n : h.labelData;
        band.add(criterioLabel(rightLabelName, rightLabel, kRightLabelStart, h.rightValue, top));
        band.add(criterioValue(rightValueName(i), h.rightValue, kWidth, top));
    }
    const double top = h.rowTops[5];
    band.add(criterioLabel(h.lbDataBase, ReportLayouts::tr("Data Base:"), kRightLabelStart,
                           h.rightValue, top));
    // `add` gives back the element held by the band, so the styling below changes the one that
    // will print, not a temporary.
    Element& data = band.add(Element::label(h.ppDataBase, QString())
                                 .setRect(h.rightValue, top, kWidth - h.rightValue, kLineHeight8)
                                 .setFont(arial(8)));
    // Replaces the plain font set just above; in the detailed report the date stays upright like
    // the other criteria values.
    if (h.dataBaseAsLabel) data.setFont(arial(8).italicised()).setAlign(Align::Right);
}

// Builds everything in the page header except the column titles, which buildDetail adds later from
// the same PageHeader. The title doubles as the report's own title and is translated once for both
// uses.
void buildPageHeader(Report& r, const PageHeader& h) {
    const QString title = ReportLayouts::tr("Relação de Pallets e Produção");
    r.setTitle(title);
    Band& band = r.pageHeader();
    band.setHeight(h.height);
    band.add(Element::image(h.logo).setRect(0, 1.32, 41.54, 18.52));
    // Right-aligned up to 196.06, a little short of the printable width; the width is written as
    // the difference of the two edges, 76.73.
    band.add(Element::label(QStringLiteral("ppTitulo"), title)
                 .setRect(119.33, 11.38, 196.06 - 119.33, 6.0)
                 .setFont(arial(14).bolded())
                 .setAlign(Align::Right));
    band.add(fullLine(QStringLiteral("ppLinhaTitulo"), 19.84));
    criterios(band, h);
    const double codeBoxLeft = kWidth - 14.55;
    band.add(Element::box(QStringLiteral("ppFundoCodigo"), kCodeGrey)
                 .setRect(codeBoxLeft, h.codeBoxTop, 14.55, 5.03));
    // The report code is an identifier, so it does not pass through tr. Its rectangle lies inside
    // the grey box: 0.6 below the top, and 0.6 + 4.2 = 4.8 of the 5.03 available.
    band.add(Element::label(QStringLiteral("ppCodigoRelatorio"), QStringLiteral("EST21"))
                 .setRect(codeBoxLeft, h.codeBoxTop + 0.6, 14.55, 4.2)
                 .setFont(arial(10).bolded())
                 .setAlign(Align::Center));
    band.add(fullLine(QStringLiteral("ppLinhaTitulos1"), h.titlesTopRule));
    band.add(fullLine(QStringLiteral("ppLinhaTitulos2"), h.titlesBottomRule));
}

// A column title standing above its column, between the two lines of the page header.
void columnTitle(Report& r, const PageHeader& h, const QString& name, const QString& caption,
                 double left, double width, Align align = Align::Left) {
    // Fits the title between the rules. In the detailed report 56.36 - 51.87 - 1.0 = 3.49;
    // starting 0.6 below the upper rule, it ends 0.4 above the lower one.
    const double height = h.titlesBottomRule - h.titlesTopRule - 1.0;
    r.pageHeader().add(Element::label(name, caption)
                           .setRect(left, h.titlesTopRule + 0.6, width, height)
                           .setFont(arial(h.titlePointSize))
                           .setAlign(align));
}

// Height with a single line of text, which starts at 1.0 and ends at 4.9. setFreshness starts from
// this constant when it makes room for the second line.
constexpr double kPageFooterHeight = 5.03;

// The two positions are the left edges of the user and issue date captions. The user block takes
// 14 + 44 = 58 mm, so issuedLeft has to be at least userLeft + 58: in the detailed report 70.11 +
// 58 = 128.11, before 130.18.
void buildPageFooter(Report& r, double userLeft, double issuedLeft) {
    Band& band = r.pageFooter();
    band.setHeight(kPageFooterHeight);
    const Font f = arial(9);
    constexpr double top = 1.0;
    band.add(fullLine(QStringLiteral("ppLinhaRodape"), 0));
    band.add(Element::label(QStringLiteral("ppSoftware"), QStringLiteral("VELANTIS Software"))
                 .setRect(0, top, 45, kLineHeight9)
                 .setFont(f));
    band.add(Element::label(QStringLiteral("ppLabelUsuario"), ReportLayouts::tr("Usuário:"))
                 .setRect(userLeft, top, 14, kLineHeight9)
                 .setFont(f));
    // Left empty here; setCriteriosHeader writes the user's name before a run.
    band.add(Element::label(QStringLiteral("ppUsuario"), QString())
                 .setRect(userLeft + 14, top, 44, kLineHeight9)
                 .setFont(f));
    band.add(Element::label(QStringLiteral("ppLabelEmissao"), ReportLayouts::tr("Emissão:"))
                 .setRect(issuedLeft, top, 14, kLineHeight9)
                 .setFont(f));
    // A system element rather than a label, so the moment of printing comes from the report engine
    // and not from when the layout was built.
    band.add(Element::system(QStringLiteral("ppEmissao"), report::SystemValueKind::PrintDateTime,
                             QStringLiteral("dd/mm/yyyy hh:mm"))
                 .setRect(issuedLeft + 14, top, 30, kLineHeight9)
                 .setFont(f));
    band.add(Element::label(QStringLiteral("ppLabelPagina"), ReportLayouts::tr("Página:"))
                 .setRect(kWidth - 26, top, 13, kLineHeight9)
                 .setFont(f));
    band.add(Element::system(QStringLiteral("ppPagina"), report::SystemValueKind::PageNumber)
                 .setRect(kWidth - 13, top, 13, kLineHeight9)
                 .setFont(f)
                 .setAlign(Align::Right));
    // On a standby, a second line: how far its data is behind the primary's (setFreshness).
    band.add(Element::label(QStringLiteral("ppDefasagem"), QString())
                 .setRect(0, top + kLineHeight9, kWidth, kLineHeight8)
                 .setFont(arial(8))
                 .setVisible(false));
}

// A footer caption: 8-point bold, right-aligned, from `left` to just before its total.
Element totalLabel(const QString& name, const QString& caption, double left, double right,
                   double top) {
    return Element::label(name, caption)
        .setRect(left, top, right - 0.3 - left, kLineHeight8)
        .setFont(arial(8).bolded())
        .setAlign(Align::Right);
}

// `group` is the name of the group whose rows are added up; an empty one, as buildSummaryAna
// passes, gives the total of the whole report.
Element total(const QString& name, const QString& column, const QString& group, double left,
              double width, const QString& format, double top) {
    return Element::total(name, column, group, format)
        .setRect(left, top, width, kLineHeight8)
        .setFont(arial(8))
        .setAlign(Align::Right);
}

// Box count under "Produto" and weight under "Peso", with their captions: the footer totals of
// the detailed report.
constexpr double kTotalCaixasLeft = 126.0;
// The count covers 126 to 138, and the weight's caption begins where it ends, so widening this
// column narrows that caption.
constexpr double kTotalCaixasWidth = 12.0;
constexpr double kTotalWeightLeft = 179.65;
// Thousands separator and three decimals; the part after the semicolon is the form for negative
// values. The detail's weight and its totals share it.
const QString kWeightFormat = QStringLiteral("#,0.000;-#,0.000");

// Adds four elements whose names start with `prefix`, such as ppCamaraTotalCaixas and
// ppCamaraTotalPeso. Each caller needs a prefix of its own to keep the names distinct within the
// report.
void totalsAna(Band& band, const QString& prefix, const QString& group, const QString& caixasLabel,
               const QString& weightLabel, const QString& caixasFormat, double top) {
    band.add(
        totalLabel(prefix + QStringLiteral("LabelCaixas"), caixasLabel, 60, kTotalCaixasLeft, top));
    band.add(total(prefix + QStringLiteral("TotalCaixas"), QStringLiteral("QUANTIDADE_CAIXA"),
                   group, kTotalCaixasLeft, kTotalCaixasWidth, caixasFormat, top));
    band.add(totalLabel(prefix + QStringLiteral("LabelPeso"), weightLabel,
                        kTotalCaixasLeft + kTotalCaixasWidth, kTotalWeightLeft, top));
    // The width is chosen to end at 197.38 - 1.06 = 196.32, which is also where the weight column
    // of the detail ends (180.18 + 16.14), so the right-aligned totals stand under the figures
    // they add.
    band.add(total(prefix + QStringLiteral("TotalPeso"), QStringLiteral("PESO_LIQUIDO"), group,
                   kTotalWeightLeft, kWidth - 1.06 - kTotalWeightLeft, kWeightFormat, top));
}

// The short line over the address, pallet and product footers of the detailed report.
Element shortLine(const QString& name, double from) {
    return Element::line(name).setRect(from, 0.4, kWidth - from, 0);
}

// One column of the detail band together with its title. The tables fill it by position, so the
// order of the fields matters.
struct Column {
    const char* title;
    // Name of the title element in the page header. It is separate from `name`, the data element,
    // because setPackingColumns has to reach both.
    const char* titleName;
    const char* name;
    // The column of the statement whose value is printed; it has to be spelled as the row source
    // delivers it.
    const char* column;
    double left;
    double width;
    // Display mask for the value; an empty string where the column needs none.
    const char* format;
    Align align;
    // When set, a value equal to the one before it is left blank, so the pallet number does not
    // repeat on every box of a pallet.
    bool onlyWhenChanged;
    // Follows `align` when a row leaves it out, which is why it is declared after it. The detailed
    // report's pallet column sets it: numbers to the right, title to the left.
    Align titleAlign = align;
};

// Walks the table once and adds a pair for each column: the title to the page header and the value
// to the detail band, both with the same left edge and width. All values get the one `font` and
// fill the height of the band.
void buildDetail(Report& r, const PageHeader& h, const std::vector<Column>& columns, double height,
                 const Font& font) {
    Band& band = r.detail();
    band.setHeight(height);
    for (const Column& c : columns) {
        columnTitle(r, h, QString::fromUtf8(c.titleName), translated(c.title), c.left, c.width,
                    c.titleAlign);
        band.add(Element::data(QString::fromUtf8(c.name), QString::fromUtf8(c.column),
                               QString::fromUtf8(c.format))
                     .setRect(c.left, 0, c.width, height)
                     .setFont(font)
                     .setAlign(c.align)
                     .setPrintOnlyWhenChanged(c.onlyWhenChanged));
    }
}

void buildDetailAna(Report& r) {
    // Left edges and widths are in millimetres. The Rastreabilidade position holds while the
    // packing date is shown; setPackingColumns sets it again in inches for each case.
    const std::vector<Column> columns{
        {QT_TRANSLATE_NOOP("ReportLayouts", "Pallet"), "ppTituloPallet", "ppDBTextPallet",
         "ID_PALLET", 0.00, 10.58, "", Align::Right, true, Align::Left},
        {QT_TRANSLATE_NOOP("ReportLayouts", "Alocação"), "ppTituloAlocacao", "ppDBTextAlocacao",
         "DATA_ALOCACAO", 11.38, 12.96, "dd/mm/yyyy", Align::Left, true},
        {QT_TRANSLATE_NOOP("ReportLayouts", "Desossa"), "ppTituloDesossa", "ppDBTextDesossa",
         "DATA_PRODUCAO", 25.14, 12.96, "dd/mm/yyyy", Align::Left, false},
        {QT_TRANSLATE_NOOP("ReportLayouts", "Embalagem"), "ppLabelEmbalagem", "ppDBTextEmbalagem",
         "DATA_ETIQUETA", 38.89, 14.55, "dd/mm hh:mm", Align::Left, false},
        {QT_TRANSLATE_NOOP("ReportLayouts", "Rastreabilidade"), "ppLabelRastreabilidade",
         "ppDBTextRastreabilidade", "CODIGO_RASTREABILIDADE", 54.24, 25.14, "", Align::Left, false},
        {QT_TRANSLATE_NOOP("ReportLayouts", "Ordem Produção"), "ppTituloOrdemProducao",
         "ppDBTextOrdemProducao", "DESCRICAO_TABELA_PCP", 80.43, 28.57, "", Align::Left, false},
        {QT_TRANSLATE_NOOP("ReportLayouts", "Ordem Venda"), "ppTituloOrdemVenda",
         "ppDBTextOrdemVenda", "ID_ORDEM_VENDA", 109.27, 15.08, "", Align::Right, false,
         Align::Left},
        {QT_TRANSLATE_NOOP("ReportLayouts", "Produto"), "ppTituloProduto", "ppDBTextProduto",
         "PRODUTO", 125.41, 32.28, "", Align::Left, false},
        {QT_TRANSLATE_NOOP("ReportLayouts", "Caixa"), "ppTituloCaixa", "ppDBTextCaixa",
         "NUMERO_CAIXA", 158.22, 21.70, "", Align::Left, false},
    };
    // The band is one 7-point line high. The pallet element adjusted next is found by its name in
    // the table above, so the two have to change together.
    buildDetail(r, kPageHeaderAna, columns, kLineHeight7, arial(7));
    // The pallet's number, or "SEM PALLET" for boxes on none, is always read whole.
    r.detail().find(QStringLiteral("ppDBTextPallet"))->setOverflow(report::Overflow::Whole);
    // The weight stays out of the table because buildDetail gives its columns a single font, and
    // this one prints in 8 points with the format of the totals. Title and value repeat the same
    // left edge and width to stay aligned.
    columnTitle(r, kPageHeaderAna, QStringLiteral("ppTituloPeso"), ReportLayouts::tr("Peso"),
                180.18, 16.14, Align::Right);
    r.detail().add(
        Element::data(QStringLiteral("ppDBTextPeso"), QStringLiteral("PESO_LIQUIDO"), kWeightFormat)
            .setRect(180.18, 0, 16.14, kLineHeight7)
            .setFont(arial(8))
            .setAlign(Align::Right));
}

// The outline of both layouts: each chamber, under it its addresses, and in the summary under
// each address its pallets (buildGroupsSint).
void outlineCamara(report::Group& camara) {
    // The outline shows the chamber's description as it is; the last argument is the entry for
    // boxes that are in no chamber.
    camara.setOutline(QStringLiteral("DESCRICAO_CAMARA"), {}, {}, ReportLayouts::tr("SEM CÂMARA"));
}

// The entry shows the description, although the group itself breaks on ID_ENDERECO_ALMOXARIFADO.
// Two addresses with the same description therefore remain separate entries.
void outlineEndereco(report::Group& endereco) {
    endereco.setOutline(QStringLiteral("DESCRICAO"), {}, {}, ReportLayouts::tr("SEM ENDEREÇO"));
}

// Groups nest in the order they are added: chamber, address, pallet, product. The numbers in their
// names do not follow that order. The rows have to arrive sorted the same way, otherwise a group
// would break up and its totals with it.
void buildGroupsAna(Report& r) {
    report::Group& camara =
        r.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("DESCRICAO_CAMARA"));
    // Names the element that receives the continuation text when the header is printed again, so
    // it has to match the data element added to this header below.
    camara.setKeepTogether(true).setReprintHeader(QStringLiteral("ppDBTextCamara"), continuacao());
    outlineCamara(camara);
    camara.header().setHeight(8.47);
    camara.header().add(
        Element::box(QStringLiteral("ppFaixaCamara"), kCamaraGrey).setRect(0, 1.0, kWidth, 6.4));
    camara.header().add(
        Element::label(QStringLiteral("ppLabelCamara"), ReportLayouts::tr("Câmara:"))
            .setRect(1.5, 2.5, 14, kLineHeight8)
            .setFont(arial(8).bolded()));
    camara.header().add(
        Element::data(QStringLiteral("ppDBTextCamara"), QStringLiteral("DESCRICAO_CAMARA"))
            .setRect(16.0, 2.5, 150, kLineHeight8)
            .setFont(arial(8).bolded()));
    Band& camaraFooter = camara.footer();
    // The constructor finds this footer by its name to attach the rule that shows or hides it. The
    // same holds for the other footers named here.
    camaraFooter.setName(QStringLiteral("ppRodapeCamaraAna")).setHeight(6.09);
    camaraFooter.add(Element::box(QStringLiteral("ppFaixaRodapeCamara"), kCamaraGrey)
                         .setRect(0, 0.4, kWidth, 5.3));
    // No format is given for the box count of the chamber and address, while the pallet, product
    // and grand totals use whole numbers.
    totalsAna(camaraFooter, QStringLiteral("ppCamara"), camara.name(),
              ReportLayouts::tr("Total de caixas:"), ReportLayouts::tr("Peso Total:"), {}, 1.3);

    report::Group& endereco =
        r.addGroup(QStringLiteral("ppGroup6"), QStringLiteral("ID_ENDERECO_ALMOXARIFADO"));
    endereco.setKeepTogether(true).setReprintHeader(QStringLiteral("ppDBTextEndereco"),
                                                    continuacao());
    outlineEndereco(endereco);
    endereco.header().setHeight(5.56);
    endereco.header().add(
        Element::label(QStringLiteral("ppLabelEndereco"), ReportLayouts::tr("Endereço:"))
            .setRect(0, 1.2, 15, kLineHeight8)
            .setFont(arial(8).bolded()));
    endereco.header().add(
        Element::data(QStringLiteral("ppDBTextEndereco"), QStringLiteral("DESCRICAO"))
            .setRect(15.5, 1.2, 150, kLineHeight8)
            .setFont(arial(8)));
    // This footer gets no name and no handler, so the address totals do not depend on the criteria
    // ticked, unlike those of chamber, pallet and product.
    endereco.footer().setHeight(5.56);
    endereco.footer().add(shortLine(QStringLiteral("ppLinhaEndereco"), 78.32));
    totalsAna(endereco.footer(), QStringLiteral("ppEndereco"), endereco.name(),
              ReportLayouts::tr("Total de caixas do Almoxarifado:"),
              ReportLayouts::tr("Peso Total do Almoxarifado:"), {}, 1.2);

    // Pallet and product get a footer but no header content: the detail lines already show both,
    // so the groups serve to add up and to keep their rows together.
    report::Group& pallet = r.addGroup(QStringLiteral("ppGroup3"), QStringLiteral("ID_PALLET"));
    pallet.setKeepTogether(true);
    pallet.footer().setName(QStringLiteral("ppRodapePalletAna")).setHeight(5.56);
    pallet.footer().add(shortLine(QStringLiteral("ppLinhaPallet"), 78.32));
    totalsAna(pallet.footer(), QStringLiteral("ppPallet"), pallet.name(),
              ReportLayouts::tr("Total de caixas do pallet:"),
              ReportLayouts::tr("Peso Total do pallet:"), QStringLiteral("0;-0"), 1.2);

    report::Group& produto =
        r.addGroup(QStringLiteral("ppGroup2"), QStringLiteral("DESCRICAO_PRODUTO"));
    produto.setKeepTogether(true);
    produto.footer().setName(QStringLiteral("ppRodapeProdutoAna")).setHeight(6.09);
    produto.footer().add(shortLine(QStringLiteral("ppLinhaProduto"), 78.32));
    totalsAna(produto.footer(), QStringLiteral("ppProduto"), produto.name(),
              ReportLayouts::tr("Total de caixas do produto:"),
              ReportLayouts::tr("Peso Total do produto:"), QStringLiteral("0;-0"), 1.2);
}

// Grand totals over all rows, laid out by the same totalsAna as the group footers so that they
// line up with them. The summary layout has no such band.
void buildSummaryAna(Report& r) {
    Band& band = r.summary();
    band.setHeight(13.23);
    band.add(fullLine(QStringLiteral("ppLinhaTotalGeral"), 1.0));
    totalsAna(band, QStringLiteral("ppGeral"), {}, ReportLayouts::tr("Total Geral de caixas:"),
              ReportLayouts::tr("Peso Total Geral:"), QStringLiteral("0;-0"), 3.0);
}

void buildDetailSint(Report& r) {
    // The chamber and the pallet print only when they change, which makes the lines under one
    // pallet read as a block. QUANTIDADE_CAIXA is the column that the footers of this layout add
    // up.
    const std::vector<Column> columns{
        {QT_TRANSLATE_NOOP("ReportLayouts", "Câmara"), "ppTituloCamaraSint", "ppDBTextCamaraSint",
         "DESCRICAO_CAMARA", 1.06, 30.96, "", Align::Left, true, Align::Right},
        {QT_TRANSLATE_NOOP("ReportLayouts", "Pallet"), "ppTituloPalletSint", "ppDBTextPalletSint",
         "ID_PALLET", 38.89, 21.43, "", Align::Right, true},
        {QT_TRANSLATE_NOOP("ReportLayouts", "Período Desossa/Embalagem"), "ppLabelEmbalagemSint",
         "ppDBTextEmbalagemSint", "PERIODO_PRODUCAO", 64.03, 34.40, "", Align::Left, false},
        {QT_TRANSLATE_NOOP("ReportLayouts", "Ordem Venda"), "ppTituloOrdemVendaSint",
         "ppDBTextOrdemVendaSint", "ID_ORDEM_VENDA", 103.98, 17.48, "", Align::Right, false,
         Align::Left},
        {QT_TRANSLATE_NOOP("ReportLayouts", "Produto"), "ppTituloProdutoSint",
         "ppDBTextProdutoSint", "PRODUTO", 124.35, 52.92, "", Align::Left, false},
        {QT_TRANSLATE_NOOP("ReportLayouts", "Qtde Caixas"), "ppTituloQtdeSint", "ppDBTextQtdeSint",
         "QUANTIDADE_CAIXA", 179.65, 11.64, "0;-0", Align::Right, false},
    };
    buildDetail(r, kPageHeaderSint, columns, kLineHeight8, arial(8));
    // Applied after buildDetail because the element exists only from then on. It prints the
    // pallet's number whole, as in the detailed report.
    r.detail().find(QStringLiteral("ppDBTextPalletSint"))->setOverflow(report::Overflow::Whole);
    // The chamber grows with its text and prints again where an address starts.
    r.detail()
        .find(QStringLiteral("ppDBTextCamaraSint"))
        ->setWordWrap(true)
        .setPrintOnlyWhenChanged(true, QStringLiteral("ppGroup7"));
}

// Sets up a complete summary footer, height included, with a box count and no weight. The caption
// runs from 114.04, where the line also starts, to just before the total under Qtde Caixas.
void buildFooterSint(Band& band, const QString& prefix, const QString& group,
                     const QString& caption) {
    band.setHeight(5.03);
    band.add(
        Element::line(prefix + QStringLiteral("Linha")).setRect(114.04, 0.4, kWidth - 114.04, 0));
    band.add(totalLabel(prefix + QStringLiteral("Label"), caption, 114.04, 179.65, 1.0));
    band.add(total(prefix + QStringLiteral("Total"), QStringLiteral("QUANTIDADE_CAIXA"), group,
                   179.92, 11.64, QStringLiteral("0;-0"), 1.0));
}

// Same nesting as the detailed report but ending at the pallet. The chamber has no header, since
// the first column of the detail prints it.
void buildGroupsSint(Report& r) {
    report::Group& camara =
        r.addGroup(QStringLiteral("ppGroup4"), QStringLiteral("DESCRICAO_CAMARA"));
    camara.setKeepTogether(true);
    outlineCamara(camara);
    camara.footer().setName(QStringLiteral("ppRodapeCamaraSint"));
    buildFooterSint(camara.footer(), QStringLiteral("ppCamaraSint"), camara.name(),
                    ReportLayouts::tr("Total de caixas da câmara"));

    // The name ppGroup7 is also written in buildDetailSint, which has the chamber printed again
    // whenever this group starts; renaming it here alone would break that link.
    report::Group& endereco =
        r.addGroup(QStringLiteral("ppGroup7"), QStringLiteral("ID_ENDERECO_ALMOXARIFADO"));
    endereco.setKeepTogether(true).setReprintHeader(QStringLiteral("ppDBTextEnderecoSint"),
                                                    continuacao());
    outlineEndereco(endereco);
    endereco.header().setHeight(6.62);
    endereco.header().add(
        Element::label(QStringLiteral("ppLabelEnderecoSint"), ReportLayouts::tr("Endereço:"))
            .setRect(0, 1.2, 15, kLineHeight8)
            .setFont(arial(8).bolded()));
    endereco.header().add(
        Element::data(QStringLiteral("ppDBTextEnderecoSint"), QStringLiteral("DESCRICAO"))
            .setRect(15.5, 1.2, 150, kLineHeight8)
            .setFont(arial(8))
            .setPrintOnlyWhenChanged(true));
    endereco.header().add(fullLine(QStringLiteral("ppLinhaEnderecoSint"), 5.6));
    buildFooterSint(endereco.footer(), QStringLiteral("ppEnderecoSint"), endereco.name(),
                    ReportLayouts::tr("Total de caixas por Endereço almoxarifado"));

    report::Group& pallet = r.addGroup(QStringLiteral("ppGroup5"), QStringLiteral("ID_PALLET"));
    // The outline entry is the prefix followed by the number, for example "Pallet 123"; the space
    // in the prefix separates the two. The last text stands for boxes on no pallet.
    pallet.setKeepTogether(true).setOutline(QStringLiteral("ID_PALLET"), QStringLiteral("0;-0"),
                                            ReportLayouts::tr("Pallet "),
                                            ReportLayouts::tr("SEM PALLET"));
    pallet.footer().setName(QStringLiteral("ppRodapePalletSint"));
    buildFooterSint(pallet.footer(), QStringLiteral("ppPalletSint"), pallet.name(),
                    ReportLayouts::tr("Total de caixas do pallet"));
}

void allowPrintToFile(Report& r) {
    r.setAllowPrintToFile(true);
}

}  // namespace

// Captions are translated while the elements are built, so an object keeps the language it was
// made in. The handlers attached below capture `this`, so the object must stay at one address: a
// copy or a move would leave them pointing at the old one.
ReportLayouts::ReportLayouts(LogoLoader logo) : logo_(std::move(logo)) {
    buildPageHeader(ppRelatorioAna, kPageHeaderAna);
    buildDetailAna(ppRelatorioAna);
    buildGroupsAna(ppRelatorioAna);
    buildSummaryAna(ppRelatorioAna);
    // The footer positions differ by a few millimetres between the layouts, hence the two
    // arguments.
    buildPageFooter(ppRelatorioAna, 70.11, 130.18);
    allowPrintToFile(ppRelatorioAna);

    buildPageHeader(ppRelatorioSint, kPageHeaderSint);
    buildDetailSint(ppRelatorioSint);
    buildGroupsSint(ppRelatorioSint);
    buildPageFooter(ppRelatorioSint, 66.41, 130.97);
    allowPrintToFile(ppRelatorioSint);

    ppRelatorioAna.setBeforePrint([this](Report& r) { ppRelatorioAnaBeforePrint(r); });
    ppRelatorioSint.setBeforePrint([this](Report& r) { ppRelatorioSintBeforePrint(r); });
    // Attaches a member function to a footer band found by name. It has to run after the groups
    // are built, because that is where the footers receive their names.
    const auto onFooter = [this](Report& r, const char* band,
                                 void (ReportLayouts::*handler)(Band&, const report::RowView&)) {
        r.band(QString::fromLatin1(band))
            .setBeforePrint(
                [this, handler](Band& b, const report::RowView& row) { (this->*handler)(b, row); });
    };
    onFooter(ppRelatorioAna, "ppRodapeCamaraAna", &ReportLayouts::ppRodapeCamaraAnaBeforePrint);
    onFooter(ppRelatorioAna, "ppRodapePalletAna", &ReportLayouts::ppRodapePalletAnaBeforePrint);
    onFooter(ppRelatorioAna, "ppRodapeProdutoAna", &ReportLayouts::ppRodapeProdutoAnaBeforePrint);
    onFooter(ppRelatorioSint, "ppRodapeCamaraSint", &ReportLayouts::ppRodapeCamaraSintBeforePrint);
    onFooter(ppRelatorioSint, "ppRodapePalletSint", &ReportLayouts::ppRodapePalletSintBeforePrint);
}

// footerRules is read when the band is about to print, not when the layout is built, so
// setCaptions can change it before each run. The handlers assign both true and false, as the same
// band serves every group.
void ReportLayouts::ppRodapeCamaraAnaBeforePrint(Band& band, const report::RowView&) {
    band.setVisible(footerRules.camara);
}

void ReportLayouts::ppRodapePalletAnaBeforePrint(Band& band, const report::RowView&) {
    band.setVisible(footerRules.pallet);
}

void ReportLayouts::ppRodapeProdutoAnaBeforePrint(Band& band, const report::RowView&) {
    band.setVisible(footerRules.produto);
}

void ReportLayouts::ppRodapeCamaraSintBeforePrint(Band& band, const report::RowView&) {
    band.setVisible(footerRules.camara);
}

// Without the pallet criterion a pallet still gets its footer when it has boxes; the count is the
// pallet's own, read from its last row.
void ReportLayouts::ppRodapePalletSintBeforePrint(Band& band, const report::RowView& row) {
    band.setVisible(footerRules.pallet ||
                    row.value(QStringLiteral("QUANTIDADE_CAIXA_PALLET")).toDouble() > 0);
}

// Both layouts receive the same source, so whichever one is printed reads the rows of the current
// run.
void ReportLayouts::setDataSource(report::RowSource* pp_Relatorio) {
    ppRelatorioAna.setDataSource(pp_Relatorio);
    ppRelatorioSint.setDataSource(pp_Relatorio);
}

// Each layout has its own image element and its own flag, so the logo is loaded separately, the
// first time that layout prints.
void ReportLayouts::ppRelatorioAnaBeforePrint(Report& report) {
    loadLogo(report, QStringLiteral("ppLogoAnalitico"), logoAnaLoaded_);
}

void ReportLayouts::ppRelatorioSintBeforePrint(Report& report) {
    loadLogo(report, QStringLiteral("ppLogoSintetico"), logoSintLoaded_);
}

// Marked first, so that a logo that cannot be read is not tried again: the report prints
// without it.
void ReportLayouts::loadLogo(Report& report, const QString& element, bool& loaded) {
    report::Element& logo = report.element(element);
    // A hidden logo returns before it is marked, so it can still be loaded if it is made visible
    // for a later run.
    if (!logo.isVisible() || loaded) return;
    loaded = true;
    try {
        // Without a loader the element gets an empty image, the same result as a loader that
        // throws.
        logo.setImage(logo_ ? logo_() : QImage());
    } catch (...) {
        logo.setImage(QImage());
    }
}

// Applies to both layouts what depends on the criteria alone: the production date caption, the
// reference date and the footer rules. It has to run before printing, since the footer handlers
// read those rules then.
void setCaptions(ReportLayouts& layouts, const ReportCriterios& c) {
    Report& ana = layouts.ppRelatorioAna;
    Report& sint = layouts.ppRelatorioSint;
    if (c.dataProducao.enabled) {
        // The one range can apply to two dates; the label says which. Any kind other than Producao
        // is printed as the label date.
        const bool byProductionDate = c.dateKind == DateKind::Producao;
        ana.element(QStringLiteral("ppLabel23"))
            .setCaption(byProductionDate ? ReportLayouts::tr("Data da Produção:")
                                         : ReportLayouts::tr("Data da Etiqueta:"));
        sint.element(QStringLiteral("ppLabel40"))
            .setCaption(byProductionDate ? ReportLayouts::tr("Data de Produção:")
                                         : ReportLayouts::tr("Data da Etiqueta:"));
    }
    // Without the criterion the old text may stay in place, because the loops below hide both
    // elements.
    if (c.dataBaseChecked) {
        const QString data = ui::formatShortDate(c.dataBase);
        ana.element(QStringLiteral("ppDataBase")).setCaption(data);
        sint.element(QStringLiteral("ppDatabase2")).setCaption(data);
    }
    // Visibility is set in both directions, as the same layouts can serve several runs and the
    // previous one may have hidden or shown the date.
    for (const char* name : {"lbDataBase", "ppDataBase"})
        ana.element(QString::fromLatin1(name)).setVisible(c.dataBaseChecked);
    for (const char* name : {"lbDatabase2", "ppDatabase2"})
        sint.element(QString::fromLatin1(name)).setVisible(c.dataBaseChecked);
    // Filled by position: camara, pallet, produto. Swapping two of them would compile and show the
    // wrong footers.
    layouts.footerRules = {c.camaraChecked, c.palletChecked, c.produtoChecked};
}

namespace {

// The words the criteria statement answers for a criterion left open, as the report prints them.
QString printedValue(const QString& value) {
    // The comparison is exact, so a code's description or a date falls through unchanged. The
    // literals are repeated inside tr because that is where translation extraction finds them.
    if (value == u"Todas") return ReportLayouts::tr("Todas");
    if (value == u"Todos") return ReportLayouts::tr("Todos");
    if (value == u"Linhas Palletizadas") return ReportLayouts::tr("Linhas Palletizadas");
    return value;
}

}  // namespace

// Fills both layouts, whichever will be printed, through the same table that created the elements.
// The reference date is left to setCaptions.
void setCriteriosHeader(ReportLayouts& layouts, const CriteriosHeader& header) {
    for (Report* r : {&layouts.ppRelatorioAna, &layouts.ppRelatorioSint}) {
        for (std::size_t i = 0; i < kCriterioRows.size(); ++i) {
            const CriterioRow& row = kCriterioRows[i];
            r->element(leftValueName(i)).setCaption(printedValue(header.*row.leftValue));
            // The sixth row has no value on the right, and no element of that name to look up.
            if (row.rightValue)
                r->element(rightValueName(i)).setCaption(printedValue(header.*row.rightValue));
        }
        r->element(QStringLiteral("ppUsuario")).setCaption(header.usuario);
    }
}

// An empty text hides the second footer line and gives its space back to the page.
void setFreshness(ReportLayouts& layouts, const QString& freshness) {
    for (Report* r : {&layouts.ppRelatorioAna, &layouts.ppRelatorioSint}) {
        r->element(QStringLiteral("ppDefasagem"))
            .setCaption(freshness)
            .setVisible(!freshness.isEmpty());
        // Computed from the constant and not from the present height, so repeated calls do not add
        // up: 5.03 + 3.44 = 8.47 with the line, 5.03 without.
        r->pageFooter().setHeight(kPageFooterHeight + (freshness.isEmpty() ? 0 : kLineHeight8));
    }
}

// Shows or hides the packing date, title and value together, in both layouts. Only the detailed
// report closes the gap; in the summary the other columns stay where they are.
void setPackingColumns(ReportLayouts& layouts, const ReportCriterios& c) {
    Report& ana = layouts.ppRelatorioAna;
    Report& sint = layouts.ppRelatorioSint;
    for (const char* name : {"ppLabelEmbalagem", "ppDBTextEmbalagem"})
        ana.element(QString::fromLatin1(name)).setVisible(c.exibirDataEmbalagem);
    for (const char* name : {"ppLabelEmbalagemSint", "ppDBTextEmbalagemSint"})
        sint.element(QString::fromLatin1(name)).setVisible(c.exibirDataEmbalagem);
    // In inches, unlike the rest of the layout. 2.1354 is 54.24 mm, the place buildDetailAna gives
    // the column; 1.6 is 40.64 mm, in the space left by the hidden packing date, which starts at
    // 38.89.
    const double rastreabilidade = c.exibirDataEmbalagem ? 2.1354 : 1.6;
    for (const char* name : {"ppLabelRastreabilidade", "ppDBTextRastreabilidade"})
        ana.element(QString::fromLatin1(name)).setLeftInches(rastreabilidade);
}

}  // namespace pallet_production
