// The rows of a report as a table (DESIGN section 2, forms/).
#include "forms/report_rows_export.h"

#include <QCoreApplication>
#include <QDateTime>
#include <algorithm>
#include <stdexcept>

#include "forms/csv_writer.h"
#include "forms/export_format.h"
#include "platform/report/display_format.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"
#include "platform/xlsx/workbook.h"
#include "platform/xlsx/workbook_stream.h"
#include "session/query.h"

namespace forms {

namespace {

using report::Element;
using report::ElementKind;

// Elements the layout hides are not printed, so they give no column either.
bool visibleData(const Element& e) {
    return e.kind() == ElementKind::DataText && e.isVisible();
}

// A blank label cannot name a column, and left in it could win over one that does.
bool visibleLabel(const Element& e) {
    return e.kind() == ElementKind::Label && e.isVisible() && !e.caption().trimmed().isEmpty();
}

// Trimmed on both sides of the colon: "Lote : " becomes "Lote :", then "Lote ", then "Lote". One
// colon at most is removed.
QString withoutColon(QString caption) {
    caption = caption.trimmed();
    if (caption.endsWith(u':')) caption.chop(1);
    return caption.trimmed();
}

// The label of the same band that ends nearest before the element, on the same line.
QString labelBefore(const report::Band& band, const Element& data) {
    const Element* best = nullptr;
    for (const Element& e : band.elements()) {
        if (!visibleLabel(e) || e.rect().left() >= data.rect().left()) continue;
        // Same line means that the vertical extents overlap. Edges that only touch do not count: a
        // label from 0 to 5 is not on the line of data from 5 to 10.
        if (e.rect().bottom() <= data.rect().top() || e.rect().top() >= data.rect().bottom())
            continue;
        if (!best || e.rect().right() > best->rect().right()) best = &e;
    }
    return best ? withoutColon(best->caption()) : QString();
}

// The column title over the element: of the page-header labels that stand mostly over it, the
// lowest (titles sit at the foot of the header, under the report's title and company), then
// the one sharing the most.
QString labelAbove(const report::Band& header, const Element& data) {
    const Element* best = nullptr;
    double bestOverlap = 0;
    for (const Element& e : header.elements()) {
        if (!visibleLabel(e)) continue;
        // Negative or zero when the two do not meet. A label from 10 to 30 over data from 20 to 50
        // shares 30 - 20 = 10, just half its width of 20, and is accepted.
        const double overlap = std::min(e.rect().right(), data.rect().right()) -
                               std::max(e.rect().left(), data.rect().left());
        if (overlap <= 0 || overlap < e.rect().width() / 2) continue;
        // Tops grow downwards, so the larger one is the lower label. A lower label wins even with
        // a smaller overlap; the overlap decides only between equal tops.
        const bool lower = best && e.rect().top() > best->rect().top();
        const bool sameLine = best && e.rect().top() == best->rect().top();
        if (!best || lower || (sameLine && overlap > bestOverlap)) {
            bestOverlap = overlap;
            best = &e;
        }
    }
    return best ? withoutColon(best->caption()) : QString();
}

// The first element for a column wins and later ones are dropped, whatever the case of the name.
// An element without a label takes the column's own name as its title.
void add(std::vector<ReportColumn>& columns, const Element& data, const QString& title) {
    for (const ReportColumn& c : columns) {
        if (c.column.compare(data.column(), Qt::CaseInsensitive) == 0) return;
    }
    columns.push_back({title.isEmpty() ? data.column() : title, data.column(), data.format()});
}

// The report's data source from its first row, with the position of each column in it.
report::RowSource& rowsOf(report::Report& report, const std::vector<ReportColumn>& columns,
                          std::vector<int>& positions) {
    report::RowSource* rows = report.dataSource();
    if (!rows)
        throw std::runtime_error("the report " + report.name().toStdString() + " has no rows");
    rows->restart();
    // A column the source does not have gets a negative position. It keeps its place in the list,
    // so positions and columns stay index for index.
    for (const ReportColumn& c : columns) positions.push_back(rows->indexOf(c.column));
    return *rows;
}

// Nulls are left unwritten, which is enough because each cell is addressed by row and column.
// Dates are tested before the type switch, so what dateValue() accepts never ends up as plain
// text.
void writeValue(xlsx::WorkbookStream& out, int row, int column, const QVariant& value,
                std::string_view dateFormat) {
    if (!value.isValid() || value.isNull()) return;
    if (const auto date = dateValue(value)) {
        // A date goes out as a number of days with a format that shows it as a date, so a
        // spreadsheet can sort and calculate with it.
        out.writeNumber(row, column, session::toDbDateTime(*date).days(), dateFormat);
        return;
    }
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            out.writeNumber(row, column, value.toDouble());
            return;
        default:
            out.writeText(row, column, value.toString());
    }
}

}  // namespace

// Group headers go first, so a column found in a group and in the detail keeps the group's title.
// Labels stand before the data in a group header, but above it, in the page header, for the
// detail.
std::vector<ReportColumn> reportColumns(report::Report& report) {
    std::vector<ReportColumn> columns;
    for (const report::Group& group : report.groups()) {
        for (const Element& e : group.header().elements()) {
            if (visibleData(e)) add(columns, e, labelBefore(group.header(), e));
        }
    }
    std::vector<const Element*> detail;
    for (const Element& e : report.detail().elements()) {
        if (visibleData(e)) detail.push_back(&e);
    }
    // The elements' order in the layout need not be their order on paper, so they are sorted by
    // left edge. The stable sort keeps the layout's order for those starting at the same place.
    std::stable_sort(detail.begin(), detail.end(), [](const Element* a, const Element* b) {
        return a->rect().left() < b->rect().left();
    });
    for (const Element* e : detail) add(columns, *e, labelAbove(report.pageHeader(), *e));
    return columns;
}

void writeReportRowsXlsx(report::Report& report, const QString& path) {
    const std::vector<ReportColumn> columns = reportColumns(report);
    std::vector<int> positions;
    report::RowSource& rows = rowsOf(report, columns, positions);
    xlsx::WorkbookStream out(path, {report.title(), exportAuthor()});
    out.addSheet(QCoreApplication::translate("forms::ReportRowsExport", "Relatório"));
    // One date format and one number format per column, from what the layout prints there: a
    // column without a date pattern shows the time of its dates.
    std::vector<std::string_view> dateFormats;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const int column = static_cast<int>(c);
        const std::optional<DateShape> shape = dateShapeOfFormat(columns[c].format);
        // The widest of three wins: the default, the title's length plus 3 (a title of 12
        // characters asks for 15) and what the date format needs.
        const double width = std::max({xlsx::kDefaultColumnWidth, columns[c].title.size() + 3.0,
                                       shape ? workbookDateWidth(*shape) : 0.0});
        out.setColumn(column, width, workbookNumberFormat(columns[c].format));
        dateFormats.push_back(workbookDateFormat(shape.value_or(DateShape::DateTime)));
        out.writeText(0, column, columns[c].title);
    }
    out.setTitleRow(static_cast<int>(columns.size()));
    // Row 0 holds the titles, so data starts at row 1.
    for (int row = 1; rows.next(); ++row) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (positions[c] >= 0) {
                writeValue(out, row, static_cast<int>(c), rows.value(positions[c]), dateFormats[c]);
            }
        }
    }
    // Reached only when every row was written; an exception on the way skips it.
    out.commit();
}

void writeReportRowsCsv(report::Report& report, const QString& path) {
    const std::vector<ReportColumn> columns = reportColumns(report);
    std::vector<int> positions;
    report::RowSource& rows = rowsOf(report, columns, positions);
    std::vector<std::optional<DateShape>> shapes;
    for (const ReportColumn& c : columns) shapes.push_back(dateShapeOfFormat(c.format));
    CsvWriter csv(path);
    for (const ReportColumn& c : columns) csv.item(c.title);
    csv.endLine();
    while (rows.next()) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (positions[c] < 0) {
                // A line of CSV has no cell addresses, so a missing column needs an empty item;
                // without it the later values would move under the wrong titles.
                csv.item(QString());
                continue;
            }
            const QVariant value = rows.value(positions[c]);
            // Dates as the column prints them, but always with the year.
            if (const auto date = dateValue(value)) {
                // A column without a date pattern takes its shape from each value in turn.
                csv.item(exportDateText(*date, shapes[c].value_or(dateShapeOf(*date))));
            } else {
                // Other values are written as text in the column's format and the report's locale,
                // unlike the workbook, where numbers stay numbers.
                csv.item(report::formatValue(value, columns[c].format, report.locale()));
            }
        }
        csv.endLine();
    }
    csv.commit();
}

}  // namespace forms
