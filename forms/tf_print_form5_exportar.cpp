// The exporters of the report form base (DESIGN section 2, forms/): the rows of a query to a
// workbook (typed by their text, or by their field's type), to a semicolon-separated file, and a
// report to a PDF file. Every file is written through io::OutputFile (by the workbook writer, the
// CSV writer and the PDF writer), so a failed export never leaves a damaged file where a good one
// was. There is no spreadsheet application to drive here: the workbook of exportar_excel is
// written by the library itself with the rules an automated spreadsheet would have followed.
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "forms/csv_writer.h"
#include "forms/export_format.h"
#include "forms/tf_print_form5.h"
#include "forms/tf_relatorio_exportar.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/ui/file_opener.h"
#include "platform/ui/messages.h"
#include "platform/ui/wait_cursor.h"
#include "platform/xlsx/workbook_stream.h"
#include "platform/xlsx/writer.h"
#include "session/query.h"

namespace {

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

// Days since 30/12/1899, the time of day as the fraction.
double dayCount(const QDateTime& value) {
    return session::toDbDateTime(value).days();
}

// The number a text reads as in the user's number format (no thousands separators), if any.
std::optional<double> numberFromText(const QString& text) {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The date a text reads as in the library's date format (day/month/year, a time of day after
// it optional), as days.
std::optional<double> dateFromText(const QString& text) {
    const QString trimmed = text.trimmed();
    for (const char* format : {"d/M/yyyy", "d/M/yyyy H:m:s", "d/M/yyyy H:m"}) {
        const QDateTime value = QDateTime::fromString(trimmed, QLatin1String(format));
        if (value.isValid()) return dayCount(value);
    }
    return std::nullopt;
}

// What a column of a query export shows of its dates: a date field its time of day (a DATE
// holds one), a text read as a date the day.
forms::DateShape dateShapeOf(session::Query& query, int field) {
    return query.fieldType(field) == db::OraType::Date ? forms::DateShape::DateTime
                                                       : forms::DateShape::Date;
}

// The field types that decide a cell of exportar_excel2.
void writeTypedCell(xlsx::WorkbookStream& out, int row, int column, session::Query& query,
                    int field, std::string_view dateFormat) {
    const session::Field value = query.field(field);
    switch (query.fieldType(field)) {
        case db::OraType::Number:
            out.writeNumber(row, column, value.asFloat());
            return;
        case db::OraType::Date:
            out.writeNumber(row, column, value.isNull() ? 0.0 : dayCount(value.asDateTime()),
                            dateFormat);
            return;
        default:
            out.writeText(row, column, value.asText());
    }
}

// A workbook's column grows to `length` + `margin` when it is narrower than `length`; it
// never narrows.
void widen(std::vector<double>& widths, int column, qsizetype length, int margin) {
    double& width = widths[static_cast<std::size_t>(column)];
    if (width < static_cast<double>(length)) width = static_cast<double>(length + margin);
}

// A field's text in a CSV file: a date with its year, whatever the library's date format.
QString csvText(const session::Field& field) {
    const QDateTime date = field.asDateTime();
    if (date.isValid()) return forms::exportDateText(date, forms::dateShapeOf(date));
    return field.asText();
}

// The fields of the data set named by the column list, in the list's order, with their titles;
// an entry naming no field (compared exactly, with case) is left out.
struct CsvColumn {
    int field;
    QString description;
};

QString jsonMember(const QJsonObject& object, const char* name) {
    const QJsonValue value = object.value(QLatin1String(name));
    if (value.isUndefined())
        fail(TF_Print_Form5::tr("Value '%1' not found").arg(QLatin1String(name)));
    return value.isString() ? value.toString() : value.toVariant().toString();
}

std::vector<CsvColumn> csvColumns(const QJsonArray& list, session::Query& dataSet) {
    std::vector<CsvColumn> columns;
    for (qsizetype position = 0; position < list.size(); ++position) {
        const QJsonValue element = list.at(position);
        if (!element.isObject()) {
            fail(TF_Print_Form5::tr("o elemento %1 da lista de colunas não é um objeto")
                     .arg(position + 1));
        }
        const QJsonObject object = element.toObject();
        const QString name = jsonMember(object, "campo");
        for (int i = 0; i < dataSet.fieldCount(); ++i) {
            if (dataSet.fieldName(i) == name) {
                // Only an entry that names a field contributes its title.
                columns.push_back({i, jsonMember(object, "descricao")});
                break;
            }
        }
    }
    return columns;
}

}  // namespace

bool TF_Print_Form5::mayOverwrite(const QString& caminho) {
    if (!QFileInfo::exists(caminho)) return true;
    return ui::messages().ask(
        this, QMessageBox::Warning, {},
        tr("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"));
}

void TF_Print_Form5::exportar_excel(session::Query& Q_Registro, const QString& caminho,
                                    int NumeroTotalColunas) {
    if (!mayOverwrite(caminho)) return;
    if (NumeroTotalColunas < 0 || NumeroTotalColunas > Q_Registro.fieldCount()) {
        fail(tr("Não há %1 colunas a exportar: a consulta tem %2 campos.")
                 .arg(NumeroTotalColunas)
                 .arg(Q_Registro.fieldCount()));
    }
    const int columns = NumeroTotalColunas == 0 ? Q_Registro.fieldCount() : NumeroTotalColunas;
    {
        const ui::WaitCursor waitCursor;
        xlsx::WorkbookStream out(caminho, {windowTitle(), forms::exportAuthor()});
        out.addSheet(QStringLiteral("Sheet1"));
        std::vector<double> widths(static_cast<std::size_t>(columns), xlsx::kDefaultColumnWidth);
        std::vector<forms::DateShape> shapes;
        for (int i = 0; i < columns; ++i) shapes.push_back(dateShapeOf(Q_Registro, i));
        std::vector<bool> hasDates(static_cast<std::size_t>(columns), false);
        Q_Registro.first();
        for (int record = 1; !Q_Registro.eof(); ++record, Q_Registro.next()) {
            // The header with the first record, before it: the rows go out in order.
            for (int i = 0; record == 1 && i < columns; ++i) {
                const QString title = Q_Registro.displayLabel(i);
                widen(widths, i, title.size(), 3);
                out.writeText(0, i, title);
            }
            if (record == 1) out.setTitleRow(columns);
            for (int i = 0; i < columns; ++i) {
                const session::Field field = Q_Registro.field(i);
                const QString text = field.asText();
                if (!field.isNull()) widen(widths, i, text.size(), 10);
                if (const auto number = numberFromText(text)) {
                    out.writeNumber(record, i, *number);
                } else if (const auto date = dateFromText(text)) {
                    out.writeNumber(record, i, *date,
                                    forms::workbookDateFormat(shapes[static_cast<std::size_t>(i)]));
                    hasDates[static_cast<std::size_t>(i)] = true;
                } else {
                    out.writeText(record, i, text);
                }
            }
        }
        // The widths the data asked for, wide enough for the dates too.
        for (int i = 0; i < columns; ++i) {
            const auto at = static_cast<std::size_t>(i);
            const double dates = hasDates[at] ? forms::workbookDateWidth(shapes[at]) : 0.0;
            if (widths[at] != xlsx::kDefaultColumnWidth || dates > widths[at])
                out.setColumn(i, std::max(widths[at], dates));
        }
        out.commit();
    }
    ui::messages().inform(this, QMessageBox::Information, {},
                          tr("Relatório exportado com sucesso"));
}

void TF_Print_Form5::exportar_excel2(session::Query& Q_Registro, const QString& caminho) {
    exportWorkbook(Q_Registro, caminho, [](const QString&) { return true; });
}

void TF_Print_Form5::exportar_excel_filtro_fields(session::Query& Q_Registro,
                                                  const QString& pFields, const QString& caminho) {
    exportWorkbook(Q_Registro, caminho, [&pFields](const QString& title) {
        return pFields.contains(u',' + title + u',');
    });
}

// The worksheets of XLS accumulate: each export appends one more empty sheet and writes its
// data to the first, cleared beforehand.
void TF_Print_Form5::exportWorkbook(session::Query& Q_Registro, const QString& caminho,
                                    const std::function<bool(const QString&)>& chosen) {
    try {
        xlsx::Worksheet& sheet = XLS.sheet(0);
        sheet.clear();
        XLS.setFileName(caminho);
        XLS.addSheet();
        sheet.setName(tr("Relatório"));
        Q_Registro.first();
        // The rows go straight into the file: only the sheets after the first, and their names,
        // stay in XLS.
        xlsx::WorkbookStream out(caminho, {windowTitle(), forms::exportAuthor()});
        out.addSheet(sheet.name());
        std::vector<int> fields;
        std::vector<std::string_view> dateFormats;
        for (int c = 0; c < Q_Registro.fieldCount(); ++c) {
            const QString title = Q_Registro.displayLabel(c);
            if (!chosen(title)) continue;
            const int column = static_cast<int>(fields.size());
            const forms::DateShape shape = dateShapeOf(Q_Registro, c);
            dateFormats.push_back(forms::workbookDateFormat(shape));
            const bool date = Q_Registro.fieldType(c) == db::OraType::Date;
            out.setColumn(column,
                          date ? forms::workbookDateWidth(shape) : xlsx::kDefaultColumnWidth);
            out.writeText(0, column, title);
            fields.push_back(c);
        }
        if (!fields.empty()) out.setTitleRow(static_cast<int>(fields.size()));
        {
            const ui::WaitCursor waitCursor;
            for (int row = 1; !Q_Registro.eof(); ++row, Q_Registro.next()) {
                for (std::size_t column = 0; column < fields.size(); ++column) {
                    writeTypedCell(out, row, static_cast<int>(column), Q_Registro, fields[column],
                                   dateFormats[column]);
                }
            }
            for (int i = 1; i < XLS.sheetCount(); ++i) xlsx::writeSheet(out, XLS.sheet(i));
            out.commit();
        }
        if (ui::messages().ask(this, QMessageBox::Question, tr(".:: Processo Concluído ::."),
                               tr("Exportação concluída! \r\nDeseja visualizar a planilha?"))) {
            AbrirPlanilha(XLS.fileName());
        }
    } catch (const std::exception&) {
        ui::messages().inform(
            this, QMessageBox::Information, {},
            tr("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou "
               "OpenOffice."));
    }
}

void TF_Print_Form5::exportar_csv_filtro_fields(session::Query& DataSet, const QString& caminho,
                                                const QString& pJsonArrayStr) {
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(pJsonArrayStr.toUtf8(), &parse);
    if (!document.isArray()) {
        fail(tr("A lista de colunas não é um array JSON: %1")
                 .arg(parse.error != QJsonParseError::NoError ? parse.errorString()
                                                              : pJsonArrayStr));
    }
    try {
        const std::vector<CsvColumn> columns = csvColumns(document.array(), DataSet);
        const ui::WaitCursor waitCursor;
        forms::CsvWriter csv(caminho);
        for (const CsvColumn& column : columns) csv.item(column.description);
        csv.endLine();
        for (; !DataSet.eof(); DataSet.next()) {
            for (const CsvColumn& column : columns) csv.item(csvText(DataSet.field(column.field)));
            csv.endLine();
        }
        csv.commit();
    } catch (const std::exception& e) {
        fail(tr("Erro ao Gerar Arquivo!\r") + QString::fromUtf8(e.what()));
    }
}

void TF_Print_Form5::exportar_pdf(report::Report& ppRelatorio, const QString& caminho) {
    if (!mayOverwrite(caminho)) return;
    ppRelatorio.setDevice(report::Device::PdfFile);
    ppRelatorio.setOutputFile(caminho);
    ppRelatorio.setShowPrintDialog(false);
    {
        const ui::WaitCursor waitCursor;
        report::print(ppRelatorio);
    }
    ui::messages().inform(this, QMessageBox::Information, {},
                          tr("Relatório exportado com sucesso"));
}

void TF_Print_Form5::exportar_relatorio(session::Query& Q_Registro, report::Report& ppRelatorio,
                                        int NumeroTotalColunas) {
    TF_RelatorioExportar F_RelatorioExportar;
    F_RelatorioExportar.Q_Registro = &Q_Registro;
    F_RelatorioExportar.ppRelatorio = &ppRelatorio;
    F_RelatorioExportar.NumeroTotalColunas = NumeroTotalColunas;
    F_RelatorioExportar.exec();
}

void TF_Print_Form5::AbrirPlanilha(const QString& FileName) {
    const auto warn = [this] {
        ui::messages().inform(this, QMessageBox::Warning, tr(".:: Advertência ::."),
                              tr("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                                 "Verifique se algum destes softwares estão instalado!"));
    };
    try {
        ui::FileOpener& opener = ui::fileOpener();
        if (opener.openWithDesktop(FileName) || opener.openWithLibreOffice(FileName)) return;
        warn();
    } catch (const std::exception&) {
        warn();
    }
}
