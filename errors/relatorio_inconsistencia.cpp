// The printed listing of accounting inconsistencies (DESIGN sections 2 and 6). Positions are
// millimetres from the band's top-left corner, inside the margins of an A4 portrait page.
//
//   header   title, rule, Empresa: / Período: lines, column headings between two rules
//   detail   Empresa | Data | Chave | Espécie | Documento | Descrição (wrapped, the row grows)
//   footer   rule, Morva - Sistemas Corporativos - RB | Emissão: date | Pag.: n
#include "errors/relatorio_inconsistencia.h"

#include <iterator>

#include "platform/report/report.h"

namespace errors {
namespace {

using report::Align;
using report::Band;
using report::Element;
using report::Font;

// Builds the listing's layout as a page header, a detail band and a page footer, and hands the
// finished report to the caller. One column table drives both the headings and the data cells, so
// a column is changed in one place. Elements are registered under names, by which later code finds
// them: the detail step switches on wrapping that way, and the company and period values start
// empty to be filled before printing.
constexpr double kLargura = 197.379;  // printable width: the length of the rules
constexpr double kAltura8 = 3.44;     // a line of 8-point text
constexpr double kAltura9 = 3.9;

// The zero height makes the line horizontal.
Element regua(const QString& name, double top) {
    return Element::line(name).setRect(0, top, kLargura, 0);
}

// "Empresa:" or "Período:" and the value the window fills in, 9-point italic.
void linhaCabecalho(Band& band, const QString& rotulo, const QString& nomeRotulo,
                    const QString& nomeValor, double largura, double top) {
    const Font f = Font::arial(9).italicised();
    band.add(Element::label(nomeRotulo, rotulo).setRect(0, top, 15.3, kAltura9).setFont(f));
    // Starts 0.31 after the caption's right edge at 15.3. The name is the only handle for setting
    // the text later, so it must stay as the window expects it.
    band.add(
        Element::label(nomeValor, QString()).setRect(15.61, top, largura, kAltura9).setFont(f));
}

// Holds plain pointers to literals so that the table can be constexpr; the builders convert them
// with fromUtf8, which the accented titles need.
struct Coluna {
    const char* titulo;
    const char* nomeTitulo;
    // Kept apart from left because a heading need not start where its data does: Chave's heading
    // starts at 40.217, while its right-aligned data spans 30.956 to 48.419.
    double tituloLeft;
    const char* nome;
    const char* campo;
    double left;
    double width;
    Align align;
    const char* formato;
};

// Titles stand at their own positions; the data under them, as laid out.
constexpr Coluna kColunas[] = {
    {"Empresa", "ppLabelEmpresa", 0.794, "ppDBTextEmpresa", "CODIGO_EMPRESA", 0.529, 11.113,
     Align::Right, ""},
    {"Data", "ppLabelData", 13.229, "ppDBTextData", "DATA", 13.229, 16.933, Align::Left,
     "dd/mm/yyyy"},
    {"Chave", "ppLabelChave", 40.217, "ppDBTextChave", "CHAVE", 30.956, 17.463, Align::Right, ""},
    {"Espécie", "ppLabelEspecie", 49.477, "ppDBTextEspecie", "ESPECIE", 49.213, 35.983, Align::Left,
     ""},
    {"Documento", "ppLabelDocumento", 86.519, "ppDBTextDocumento", "DOCUMENTO", 86.519, 20.638,
     Align::Left, ""},
    {"Descrição", "ppLabelDescricao", 107.95, "ppDBTextDescricao", "DESCRICAO_ERRO", 107.95, 85.461,
     Align::Left, ""},
};

// Copies the report's title into a label, so the title must be set before this runs.
void cabecalho(report::Report& r) {
    Band& band = r.pageHeader();
    band.setHeight(38.1);
    constexpr double kFimTitulo = 196.85;
    constexpr double kLarguraTitulo = 120;
    // Placed from its right edge: 196.85 - 120 puts the left at 76.85, and right alignment keeps
    // the text's end fixed whatever its length.
    band.add(Element::label(QStringLiteral("ppTitulo"), r.title())
                 .setRect(kFimTitulo - kLarguraTitulo, 11.5, kLarguraTitulo, 6.0)
                 .setFont(Font::arial(14).bolded())
                 .setAlign(Align::Right));
    band.add(regua(QStringLiteral("ppLinhaTitulo"), 18.256));
    linhaCabecalho(band, QStringLiteral("Empresa:"), QStringLiteral("ppLabelRotuloEmpresa"),
                   QStringLiteral("pplbEmpresa"), 113.242, 20.9);
    linhaCabecalho(band, QStringLiteral("Período:"), QStringLiteral("ppLabelRotuloPeriodo"),
                   QStringLiteral("pplbPeriodo"), 67.733, 25.4);
    constexpr double kTopoTitulos = 32.808;
    // The rules stand 4.498 apart. Headings start 0.6 below the upper one and end at 36.848, clear
    // of the lower one.
    constexpr double kBaseTitulos = 37.306;
    band.add(regua(QStringLiteral("ppLinhaTitulos1"), kTopoTitulos));
    band.add(regua(QStringLiteral("ppLinhaTitulos2"), kBaseTitulos));
    // Each heading runs to just before the next one; the last to the right margin.
    for (std::size_t i = 0; i < std::size(kColunas); ++i) {
        const Coluna& c = kColunas[i];
        // The test keeps the last column from reading past the table. Data gets 40.217 - 0.3 -
        // 13.229 = 26.688, and Descrição, the last, gets 197.379 - 107.95 = 89.429.
        const double right =
            i + 1 < std::size(kColunas) ? kColunas[i + 1].tituloLeft - 0.3 : kLargura;
        band.add(Element::label(QString::fromUtf8(c.nomeTitulo), QString::fromUtf8(c.titulo))
                     .setRect(c.tituloLeft, kTopoTitulos + 0.6, right - c.tituloLeft, kAltura8)
                     .setFont(Font::arial(8)));
    }
}

void detalhe(report::Report& r) {
    Band& band = r.detail();
    // One text line plus 0.25 above and below it, 3.94 in all.
    band.setHeight(kAltura8 + 0.5);
    for (const Coluna& c : kColunas) {
        band.add(Element::data(QString::fromUtf8(c.nome), QString::fromUtf8(c.campo),
                               QString::fromUtf8(c.formato))
                     .setRect(c.left, 0.25, c.width, kAltura8)
                     .setFont(Font::arial(8))
                     .setAlign(c.align));
    }
    // Finds the element by name, so it must follow the loop that adds it, and the name must match
    // the one in kColunas.
    r.element(QStringLiteral("ppDBTextDescricao")).setWordWrap(true);
}

void rodape(report::Report& r) {
    Band& band = r.pageFooter();
    // The text runs from 1.0 to 4.9, so the band just holds it.
    band.setHeight(5.027);
    const Font f = Font::arial(9);
    constexpr double top = 1.0;
    constexpr double kEmissao = 138.377;
    constexpr double kPagina = 178.859;
    band.add(regua(QStringLiteral("ppLinhaRodape"), 0));
    band.add(Element::label(QStringLiteral("ppSistema"),
                            QStringLiteral("Morva - Sistemas Corporativos - RB"))
                 .setRect(0, top, 80, kAltura9)
                 .setFont(f));
    band.add(Element::label(QStringLiteral("ppLabelEmissao"), QStringLiteral("Emissão:"))
                 .setRect(kEmissao, top, 14, kAltura9)
                 .setFont(f));
    // The width, 178.859 - 138.377 - 15 = 25.482, ends the date 1 mm before the page caption.
    band.add(Element::system(QStringLiteral("ppEmissao"), report::SystemValueKind::PrintDateTime,
                             QStringLiteral("dd/mm/yyyy"))
                 .setRect(kEmissao + 14, top, kPagina - kEmissao - 15, kAltura9)
                 .setFont(f));
    band.add(Element::label(QStringLiteral("ppLabelPagina"), QStringLiteral("Pag.:"))
                 .setRect(kPagina, top, 9, kAltura9)
                 .setFont(f));
    // Takes the 9.52 left up to the right margin, so the number ends flush with the rule.
    band.add(Element::system(QStringLiteral("ppPagina"), report::SystemValueKind::PageNumber)
                 .setRect(kPagina + 9, top, kLargura - kPagina - 9, kAltura9)
                 .setFont(f)
                 .setAlign(Align::Right));
}

}  // namespace

std::unique_ptr<report::Report> relatorioInconsistencias() {
    auto r = std::make_unique<report::Report>(QStringLiteral("Relatorio"));
    r->setTitle(QStringLiteral("Relação Inconsistências Contabilização"));
    report::PageSetup& page = r->page();
    // The width less both side margins, 210.079 - 12.7, is the 197.379 of kLargura; change them
    // together or the rules no longer fit the printable area.
    page.width = 210.079;
    page.height = 296.863;
    page.marginTop = 6.35;
    page.marginLeft = 6.35;
    page.marginRight = 6.35;
    page.marginBottom = 19.05;
    // Runs after the title is set, since the header reads it.
    cabecalho(*r);
    detalhe(*r);
    rodape(*r);
    return r;
}

}  // namespace errors
