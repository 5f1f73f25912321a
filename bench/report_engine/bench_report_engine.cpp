// Benchmark of the banded report engine (DESIGN section 7): a report of --rows N rows (100,000 by
// default) in two nested groups with sums, rendered to PDF, timed against a plain QPdfWriter loop
// that draws the same texts with no engine. Prints one "name: value" line per figure.
#include <sys/resource.h>

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/report/generator.h"
#include "platform/report/output.h"
#include "platform/report/renderer.h"

namespace {

// 4,000 is a multiple of 40, so a chamber holds exactly 100 pallets and a chamber never ends in
// the middle of one. Keep that when changing either number.
constexpr int kRowsPerPallet = 40;
constexpr int kRowsPerCamara = 4000;
// Height of a detail row in millimetres. The layout and plainLoop both use it, so both move down
// the page by the same step.
constexpr double kLine = 3.18;

// Rows made on the fly: chambers of 4,000 boxes, pallets of 40.
class GeneratedRows final : public report::RowSource {
  public:
    explicit GeneratedRows(int rows) : rows_(rows) {}
    QStringList columns() const override {
        return {"CAMARA", "ID_PALLET", "PRODUTO", "PESO_LIQUIDO", "QUANTIDADE_CAIXA", "DATA"};
    }
    void restart() override { at_ = -1; }
    // The cursor starts one before the first row, so next() comes before the first value(). With 2
    // rows it answers true at 0 and 1 and false at 2; with 0 rows the first call is already false.
    bool next() override { return ++at_ < rows_; }
    // Each value is worked out from the row number alone, and the column numbers follow the order
    // of columns(). Integer division makes the groups: row 3999 gives chamber 1 and pallet 1099,
    // row 4000 gives chamber 2 and pallet 1100.
    QVariant value(int column) const override {
        switch (column) {
            case 0:
                return QStringLiteral("Câmara %1").arg(at_ / kRowsPerCamara + 1);
            case 1:
                return double(at_ / kRowsPerPallet + 1000);
            case 2:
                return QStringLiteral("Produto %1").arg(at_ % 7);
            case 3:
                // Weights run from 10.0 to 22.375 in steps of an eighth, which a double holds
                // exactly, so the sums gather no rounding error.
                return 10.0 + (at_ % 100) / 8.0;
            case 4:
                return 1.0;
            default:
                // The day stays between 1 and 28, so the date is valid for any row.
                return QDateTime(QDate(2024, 5, 1 + at_ % 28), QTime(8, at_ % 60));
        }
    }

  private:
    int rows_;
    int at_ = -1;
};

void buildReport(report::Report& r) {
    using report::Element;
    const report::Font small = report::Font::arial(7);
    const double width = r.page().printableWidth();
    r.pageHeader().setHeight(12);
    r.pageHeader().add(Element::label("titulo", "Relação de Pallets e Produção")
                           .setRect(100, 1, width - 100, 6)
                           .setFont(report::Font::arial(14).bolded())
                           .setAlign(report::Align::Right));
    r.pageHeader().add(Element::line("linha").setRect(0, 10, width, 0));
    r.pageFooter().setHeight(5.03);
    r.pageFooter().add(Element::label("software", "VELANTIS Software").setRect(0, 1, 40, 4));
    r.pageFooter().add(
        Element::system("emissao", report::SystemValueKind::PrintDateTime).setRect(120, 1, 30, 4));
    r.pageFooter().add(Element::system("pagina", report::SystemValueKind::PageNumber)
                           .setRect(170, 1, width - 170, 4)
                           .setAlign(report::Align::Right));
    // The groups are added from the outer to the inner, as the rows nest: chamber first, then
    // pallet.
    report::Group& camara = r.addGroup("camara", "CAMARA").setKeepTogether(true);
    camara.header().setHeight(6);
    camara.header().add(Element::data("camaraNome", "CAMARA").setRect(0, 1, 60, 4));
    camara.footer().setHeight(6);
    camara.footer().add(Element::total("camaraPeso", "PESO_LIQUIDO", "camara", "#,0.000;-#,0.000")
                            .setRect(170, 1, 20, 4)
                            .setAlign(report::Align::Right));
    report::Group& pallet = r.addGroup("pallet", "ID_PALLET").setKeepTogether(true);
    pallet.footer().setHeight(5.56);
    // QUANTIDADE_CAIXA is 1 in every row, so its sum is the number of boxes: 40 for a full pallet.
    pallet.footer().add(Element::total("palletCaixas", "QUANTIDADE_CAIXA", "pallet", "0;-0")
                            .setRect(130, 1, 20, 4)
                            .setAlign(report::Align::Right));
    pallet.footer().add(Element::total("palletPeso", "PESO_LIQUIDO", "pallet", "#,0.000;-#,0.000")
                            .setRect(170, 1, 20, 4)
                            .setAlign(report::Align::Right));
    r.detail().setHeight(kLine);
    r.detail().add(Element::data("pallet", "ID_PALLET")
                       .setRect(0, 0, 10.58, kLine)
                       .setFont(small)
                       .setAlign(report::Align::Right)
                       .setPrintOnlyWhenChanged(true));
    r.detail().add(
        Element::data("data", "DATA", "dd/mm hh:mm").setRect(12, 0, 20, kLine).setFont(small));
    r.detail().add(Element::data("produto", "PRODUTO").setRect(40, 0, 40, kLine).setFont(small));
    // Left edge and width repeat those of the totals (130 and 20 here, 170 and 20 for the weight).
    // All are aligned right, so each total stands under its column; move them together.
    r.detail().add(Element::data("caixas", "QUANTIDADE_CAIXA", "0;-0")
                       .setRect(130, 0, 20, kLine)
                       .setFont(small)
                       .setAlign(report::Align::Right));
    r.detail().add(Element::data("peso", "PESO_LIQUIDO", "#,0.000;-#,0.000")
                       .setRect(170, 0, 20, kLine)
                       .setFont(report::Font::arial(8))
                       .setAlign(report::Align::Right));
    r.summary().setHeight(8);
    r.summary().add(Element::total("geral", "PESO_LIQUIDO", QString(), "#,0.000;-#,0.000")
                        .setRect(170, 2, 20, 4)
                        .setAlign(report::Align::Right));
}

// The same texts drawn straight on a QPdfWriter: one line per row and a total line per pallet,
// with a new page when the body is full. No groups kept together, no handlers, no page model.
void plainLoop(int rows, const QString& path) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Without margins the painter's origin is the corner of the sheet, and the positions below
    // count from there. Size and margins are set before the painter starts, so they hold from the
    // first page.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    // Device units per millimetre: at 1200 dpi, about 47.2.
    const double px = writer.logicalDpiX() / 25.4;
    const QFont small = report::Font::arial(7).toQFont();
    const QFont normal = report::Font::arial(8).toQFont();
    const QLocale locale;
    GeneratedRows data(rows);
    double y = 20;
    double palletSum = 0;
    int palletCaixas = 0;
    // Moves down after a text is drawn and turns the page once y reaches 270 mm. From 20, a pallet
    // of 40 rows and its total end at 152.76; 37 more rows reach 270.42, so the first page takes
    // 77 rows.
    auto line = [&](double height) {
        y += height;
        if (y < 270) return;
        writer.newPage();
        y = 20;
    };
    while (data.next()) {
        painter.setFont(small);
        painter.drawText(QPointF(6 * px, y * px), QString::number(data.value(1).toDouble()));
        painter.drawText(QPointF(18 * px, y * px),
                         data.value(5).toDateTime().toString(QStringLiteral("dd/MM hh:mm")));
        painter.drawText(QPointF(46 * px, y * px), data.value(2).toString());
        painter.drawText(QPointF(140 * px, y * px), QString::number(data.value(4).toDouble()));
        painter.setFont(normal);
        const double weight = data.value(3).toDouble();
        painter.drawText(QPointF(180 * px, y * px), locale.toString(weight, 'f', 3));
        palletSum += weight;
        ++palletCaixas;
        line(kLine);
        // Pallets end by count and not by comparing ID_PALLET, which works because the generated
        // rows change pallet exactly every 40 rows.
        if (palletCaixas < kRowsPerPallet) continue;
        painter.drawText(QPointF(140 * px, y * px), QString::number(palletCaixas));
        painter.drawText(QPointF(180 * px, y * px), locale.toString(palletSum, 'f', 3));
        palletSum = 0;
        palletCaixas = 0;
        line(5.56);
    }
}

// Linux gives ru_maxrss in kilobytes. It is a high-water mark of the whole process, so the figure
// covers the engine and the plain loop together.
double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The default holds when --rows is absent or is the last argument, with no number after it.
int rowsFromArguments(const QStringList& args) {
    const qsizetype at = args.indexOf("--rows");
    return at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : 100000;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform while QApplication is constructed, so this must come first. A value
    // already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = rowsFromArguments(app.arguments());
    QTemporaryDir dir;
    GeneratedRows data(rows);
    report::Report layout("bench");
    // The layout gets the address of `data`, which is declared before it and so outlives it.
    layout.setDataSource(&data);
    buildReport(layout);

    QElapsedTimer timer;
    timer.start();
    // Page 1 generated and drawn as a viewer draws it, at screen resolution.
    report::Generator first(layout);
    // This run and writePdf below read the same `data`, which has a single cursor, so they must
    // follow one another and not overlap.
    const std::optional<report::Page> page = first.nextPage();
    // 800 by 1130 has nearly the proportions of A4. The scale passed to renderPage is pixels per
    // millimetre: 800 / 210, about 3.81, for a page 210 mm wide.
    QImage screen(800, 1130, QImage::Format_RGB32);
    screen.fill(Qt::white);
    QPainter painter(&screen);
    report::renderPage(*page, painter, QPointF(0, 0), 800 / page->widthMm);
    // Ended by hand, since the painter would otherwise stay active until main returns, outside the
    // measured time.
    painter.end();
    const double firstPageMs = timer.nsecsElapsed() / 1e6;

    timer.restart();
    report::writePdf(layout, dir.filePath("engine.pdf"));
    const double engineS = timer.nsecsElapsed() / 1e9;

    timer.restart();
    // Painter and writer are local to plainLoop, so the PDF is completed before it returns and
    // that work is inside the measured time.
    plainLoop(rows, dir.filePath("floor.pdf"));
    const double floorS = timer.nsecsElapsed() / 1e9;

    std::printf("rows: %d\n", rows);
    std::printf("first_page_ms: %.1f\n", firstPageMs);
    std::printf("total_s: %.2f\n", engineS);
    std::printf("floor_s: %.2f\n", floorS);
    std::printf("ratio_engine_to_floor: %.2f\n", engineS / floorS);
    std::printf("peak_rss_mb: %.1f\n", peakRssMb());
    return 0;
}
