// The printed listing of accounting inconsistencies (DESIGN sections 2 and 6). Positions are
// millimetres from the band's top-left corner, inside the margins of an A4 portrait page.
//
//   header   title, rule, Empresa: / Período: lines, column headings between two rules
//   detail   Empresa | Data | Chave | Espécie | Documento | Descrição (wrapped, the row grows)
//   footer   rule, Morva - Sistemas Corporativos - RB | Emissão: date | Pag.: n
#include "errors/inconsistency_report.h"

#include <iterator>

#include <QCoreApplication>

#include "platform/report/report.h"

namespace errors {
namespace {

using report::Align;
using report::Band;
using report::Element;
using report::Font;

// The page width less its two side margins: 210.079 - 6.35 - 6.35 = 197.379. Changing the page
// setup in inconsistencyReport() means changing this too, or the rules stop short of the right
// margin or run past it.
constexpr double kWidth = 197.379;  // printable width: the length of the rules
constexpr double kLine8 = 3.44;     // a line of 8-point text
constexpr double kLine9 = 3.9;

// A box of zero height, so the line runs level from the left margin across the whole printable
// width.
Element rule(const QString& name, double top) {
    return Element::line(name).setRect(0, top, kWidth, 0);
}

// "Empresa:" or "Período:" and the value the window fills in, 9-point italic.
void headerLine(Band& band, const QString& caption, const QString& captionName,
                const QString& valueName, double width, double top) {
    // The caption ends at 15.3 and the value begins at 15.61, both on the same top. The value
    // label starts out empty; valueName is the key by which the window finds it before printing,
    // so the two must stay in step.
    const Font f = Font::arial(9).italicised();
    band.add(Element::label(captionName, caption).setRect(0, top, 15.3, kLine9).setFont(f));
    band.add(Element::label(valueName, QString()).setRect(15.61, top, width, kLine9).setFont(f));
}

// One column of the listing, heading and data together. The title is the untranslated source text,
// looked up when the report is built; field names a column of the data source, and left and width
// place the data independently of titleLeft.
struct Column {
    const char* title;
    const char* titleName;
    double titleLeft;
    const char* name;
    const char* field;
    double left;
    double width;
    Align align;
    const char* format;
};

// Titles stand at their own positions; the data under them, as laid out.
// A text of the listing in the user's language.
QString text(const char* source) {
    // The context has to be the one given to QT_TRANSLATE_NOOP in the table below; under another
    // context the lookup finds nothing and returns the source text.
    return QCoreApplication::translate("errors::InconsistencyReport", source);
}

// Entries must stay in left-to-right order, because buildHeader takes each heading's right edge
// from the next entry. Descrição prints DESCRICAO_ERRO, the full text, not the DESCRICAO column
// the window's grid shows, which the query cuts to 250 characters.
constexpr Column kColumns[] = {
    {QT_TRANSLATE_NOOP("errors::InconsistencyReport", "Empresa"), "ppLabelEmpresa", 0.794,
     "ppDBTextEmpresa", "CODIGO_EMPRESA", 0.529, 11.113, Align::Right, ""},
    {QT_TRANSLATE_NOOP("errors::InconsistencyReport", "Data"), "ppLabelData", 13.229,
     "ppDBTextData", "DATA", 13.229, 16.933, Align::Left, "dd/mm/yyyy"},
    {QT_TRANSLATE_NOOP("errors::InconsistencyReport", "Chave"), "ppLabelChave", 40.217,
     "ppDBTextChave", "CHAVE", 30.956, 17.463, Align::Right, ""},
    {QT_TRANSLATE_NOOP("errors::InconsistencyReport", "Espécie"), "ppLabelEspecie", 49.477,
     "ppDBTextEspecie", "ESPECIE", 49.213, 35.983, Align::Left, ""},
    {QT_TRANSLATE_NOOP("errors::InconsistencyReport", "Documento"), "ppLabelDocumento", 86.519,
     "ppDBTextDocumento", "DOCUMENTO", 86.519, 20.638, Align::Left, ""},
    {QT_TRANSLATE_NOOP("errors::InconsistencyReport", "Descrição"), "ppLabelDescricao", 107.95,
     "ppDBTextDescricao", "DESCRICAO_ERRO", 107.95, 85.461, Align::Left, ""},
};

// Reads the report's title, so the title must be set before this runs.
void buildHeader(report::Report& r) {
    Band& band = r.pageHeader();
    band.setHeight(38.1);
    // The title is right-aligned in a box measured back from this edge: 196.85 - 120 = 76.85 to
    // 196.85.
    constexpr double kTitleRight = 196.85;
    constexpr double kTitleWidth = 120;
    band.add(Element::label(QStringLiteral("ppTitulo"), r.title())
                 .setRect(kTitleRight - kTitleWidth, 11.5, kTitleWidth, 6.0)
                 .setFont(Font::arial(14).bolded())
                 .setAlign(Align::Right));
    band.add(rule(QStringLiteral("ppLinhaTitulo"), 18.256));
    headerLine(band, QCoreApplication::translate("errors::InconsistencyReport", "Empresa:"),
               QStringLiteral("ppLabelRotuloEmpresa"), QStringLiteral("pplbEmpresa"), 113.242,
               20.9);
    headerLine(band, QCoreApplication::translate("errors::InconsistencyReport", "Período:"),
               QStringLiteral("ppLabelRotuloPeriodo"), QStringLiteral("pplbPeriodo"), 67.733, 25.4);
    // The heading text starts 0.6 below the upper rule and is 3.44 high, so it covers 33.408 to
    // 36.848 and clears the lower rule at 37.306.
    constexpr double kHeadingsTop = 32.808;
    constexpr double kHeadingsBottom = 37.306;
    band.add(rule(QStringLiteral("ppLinhaTitulos1"), kHeadingsTop));
    band.add(rule(QStringLiteral("ppLinhaTitulos2"), kHeadingsBottom));
    // Each heading runs to just before the next one; the last to the right margin.
    for (std::size_t i = 0; i < std::size(kColumns); ++i) {
        const Column& c = kColumns[i];
        // Empresa gets 13.229 - 0.3 - 0.794 = 12.135 of width; Descrição, with no next entry, gets
        // 197.379 - 107.95 = 89.429.
        const double right = i + 1 < std::size(kColumns) ? kColumns[i + 1].titleLeft - 0.3 : kWidth;
        band.add(Element::label(QString::fromUtf8(c.titleName), text(c.title))
                     .setRect(c.titleLeft, kHeadingsTop + 0.6, right - c.titleLeft, kLine8)
                     .setFont(Font::arial(8)));
    }
}

// Adds one data element per table entry, bound by field name, so the query must deliver a column
// for each of those names.
void buildDetail(report::Report& r) {
    Band& band = r.detail();
    // The text sits 0.25 from the top and is 3.44 high, which leaves the same 0.25 beneath it for
    // a row of one line.
    band.setHeight(kLine8 + 0.5);
    for (const Column& c : kColumns) {
        band.add(Element::data(QString::fromUtf8(c.name), QString::fromUtf8(c.field),
                               QString::fromUtf8(c.format))
                     .setRect(c.left, 0.25, c.width, kLine8)
                     .setFont(Font::arial(8))
                     .setAlign(c.align));
    }
    // The element is fetched by name, so this must follow the loop that adds it, and the name must
    // match the last entry of kColumns.
    r.element(QStringLiteral("ppDBTextDescricao")).setWordWrap(true);
}

void buildFooter(report::Report& r) {
    Band& band = r.pageFooter();
    // The text runs from 1.0 to 4.9, just inside this height.
    band.setHeight(5.027);
    const Font f = Font::arial(9);
    constexpr double top = 1.0;
    constexpr double kIssuedX = 138.377;
    constexpr double kPageX = 178.859;
    band.add(rule(QStringLiteral("ppLinhaRodape"), 0));
    band.add(Element::label(QStringLiteral("ppSistema"),
                            QStringLiteral("Morva - Sistemas Corporativos - RB"))
                 .setRect(0, top, 80, kLine9)
                 .setFont(f));
    band.add(Element::label(QStringLiteral("ppLabelEmissao"),
                            QCoreApplication::translate("errors::InconsistencyReport", "Emissão:"))
                 .setRect(kIssuedX, top, 14, kLine9)
                 .setFont(f));
    // The date starts where its 14-wide caption ends, at 152.377, and is 25.482 wide, so it stops
    // at 177.859, one millimetre before the page caption.
    band.add(Element::system(QStringLiteral("ppEmissao"), report::SystemValueKind::PrintDateTime,
                             QStringLiteral("dd/mm/yyyy"))
                 .setRect(kIssuedX + 14, top, kPageX - kIssuedX - 15, kLine9)
                 .setFont(f));
    band.add(Element::label(QStringLiteral("ppLabelPagina"),
                            QCoreApplication::translate("errors::InconsistencyReport", "Pag.:"))
                 .setRect(kPageX, top, 9, kLine9)
                 .setFont(f));
    // Takes what remains after the 9-wide caption, from 187.859 to the right margin, and is
    // right-aligned so that the number ends flush with the rule.
    band.add(Element::system(QStringLiteral("ppPagina"), report::SystemValueKind::PageNumber)
                 .setRect(kPageX + 9, top, kWidth - kPageX - 9, kLine9)
                 .setFont(f)
                 .setAlign(Align::Right));
}

}  // namespace

// Returns a layout with no data source and with empty company and period labels; the caller owns
// it and must connect the rows and fill the labels before printing.
std::unique_ptr<report::Report> inconsistencyReport() {
    auto r = std::make_unique<report::Report>(QStringLiteral("Relatorio"));
    // Set ahead of buildHeader, which copies the title into the ppTitulo label.
    r->setTitle(QCoreApplication::translate("errors::InconsistencyReport",
                                            "Relação Inconsistências Contabilização"));
    report::PageSetup& page = r->page();
    page.width = 210.079;
    page.height = 296.863;
    page.marginTop = 6.35;
    page.marginLeft = 6.35;
    page.marginRight = 6.35;
    page.marginBottom = 19.05;
    buildHeader(*r);
    buildDetail(*r);
    buildFooter(*r);
    return r;
}

}  // namespace errors
