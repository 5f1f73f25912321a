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
#include "forms/tf_print_form5.h"
#include "forms/tf_relatorio_exportar.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/ui/file_opener.h"
#include "platform/ui/messages.h"
#include "platform/ui/wait_cursor.h"
#include "session/query.h"

namespace {

const QString kOverwriteQuestion =
    QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
const QString kExported = QStringLiteral("Relatório exportado com sucesso");
const QString kDoneQuestion =
    QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?");
const QString kDoneTitle = QStringLiteral(".:: Processo Concluído ::.");
const QString kWorkbookError = QStringLiteral(
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou "
    "OpenOffice.");
const QString kNoSpreadsheetApp = QStringLiteral(
    "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum destes "
    "softwares estão instalado!");
const QString kWarningTitle = QStringLiteral(".:: Advertência ::.");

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

// The field types that decide a cell of exportar_excel2.
void writeTypedCell(xlsx::Worksheet& sheet, int column, int row, session::Query& query, int field) {
    const session::Field value = query.field(field);
    switch (query.fieldType(field)) {
        case db::OraType::Number:
            sheet.setNumber(column, row, value.asFloat());
            return;
        case db::OraType::Date:
            sheet.setDateTime(column, row, value.isNull() ? 0.0 : dayCount(value.asDateTime()));
            return;
        default:
            sheet.setText(column, row, value.asText());
    }
}

// A workbook's column grows to `length` + `margin` when it is narrower than `length`; it
// never narrows.
void widen(xlsx::Worksheet& sheet, int column, qsizetype length, int margin) {
    if (sheet.columnWidth(column) < static_cast<double>(length)) {
        sheet.setColumnWidth(column, static_cast<double>(length + margin));
    }
}

// The fields of the date set named by the column list, in the list's order, with their titles;
// an entry naming no field (compared exactly, with case) is left out.
struct CsvColumn {
    int field;
    QString description;
};

QString jsonMember(const QJsonObject& object, const char* name) {
    const QJsonValue value = object.value(QLatin1String(name));
    if (value.isUndefined()) fail(QStringLiteral("Value '%1' not found").arg(QLatin1String(name)));
    return value.isString() ? value.toString() : value.toVariant().toString();
}

std::vector<CsvColumn> csvColumns(const QJsonArray& list, session::Query& dataSet) {
    std::vector<CsvColumn> columns;
    for (qsizetype position = 0; position < list.size(); ++position) {
        const QJsonValue element = list.at(position);
        if (!element.isObject()) {
            fail(QStringLiteral("o elemento %1 da lista de colunas não é um objeto")
                     .arg(position + 1));
        }
        const QJsonObject object = element.toObject();
        const QString name = jsonMember(object, "campo");
        const QString description = jsonMember(object, "descricao");
        for (int i = 0; i < dataSet.fieldCount(); ++i) {
            if (dataSet.fieldName(i) == name) {
                columns.push_back({i, description});
                break;
            }
        }
    }
    return columns;
}

}  // namespace

bool TF_Print_Form5::mayOverwrite(const QString& caminho) {
    if (!QFileInfo::exists(caminho)) return true;
    return ui::messages().ask(this, QMessageBox::Warning, {}, kOverwriteQuestion);
}

void TF_Print_Form5::exportar_excel(session::Query& Q_Registro, const QString& caminho,
                                    int NumeroTotalColunas) {
    if (!mayOverwrite(caminho)) return;
    if (NumeroTotalColunas < 0 || NumeroTotalColunas > Q_Registro.fieldCount()) {
        fail(QStringLiteral("Não há %1 colunas a exportar: a consulta tem %2 campos.")
                 .arg(NumeroTotalColunas)
                 .arg(Q_Registro.fieldCount()));
    }
    const int columns = NumeroTotalColunas == 0 ? Q_Registro.fieldCount() : NumeroTotalColunas;
    xlsx::Workbook workbook;
    xlsx::Worksheet& sheet = workbook.sheet(0);
    {
        const ui::WaitCursor waitCursor;
        Q_Registro.first();
        for (int record = 1; !Q_Registro.eof(); ++record, Q_Registro.next()) {
            for (int i = 0; i < columns; ++i) {
                if (record == 1) {
                    const QString title = Q_Registro.displayLabel(i);
                    widen(sheet, i, title.size(), 3);
                    sheet.setText(i, 0, title);
                }
                const session::Field field = Q_Registro.field(i);
                const QString text = field.asText();
                if (!field.isNull()) widen(sheet, i, text.size(), 10);
                if (const auto number = numberFromText(text)) {
                    sheet.setNumber(i, record, *number);
                } else if (const auto date = dateFromText(text)) {
                    sheet.setDateTime(i, record, *date);
                } else {
                    sheet.setText(i, record, text);
                }
            }
        }
        workbook.save(caminho);
    }
    ui::messages().inform(this, QMessageBox::Information, {}, kExported);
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
// date to the first, cleared beforehand.
void TF_Print_Form5::exportWorkbook(session::Query& Q_Registro, const QString& caminho,
                                    const std::function<bool(const QString&)>& chosen) {
    try {
        xlsx::Worksheet& sheet = XLS.sheet(0);
        sheet.clear();
        XLS.setFileName(caminho);
        XLS.addSheet();
        sheet.setName(QStringLiteral("Relatório"));
        Q_Registro.first();
        std::vector<int> fields;
        for (int c = 0; c < Q_Registro.fieldCount(); ++c) {
            const QString title = Q_Registro.displayLabel(c);
            if (!chosen(title)) continue;
            sheet.setText(static_cast<int>(fields.size()), 0, title);
            sheet.ensureColumn(static_cast<int>(fields.size()));
            fields.push_back(c);
        }
        {
            const ui::WaitCursor waitCursor;
            for (int row = 1; !Q_Registro.eof(); ++row, Q_Registro.next()) {
                for (std::size_t column = 0; column < fields.size(); ++column) {
                    writeTypedCell(sheet, static_cast<int>(column), row, Q_Registro,
                                   fields[column]);
                }
            }
            XLS.save(caminho);
        }
        if (ui::messages().ask(this, QMessageBox::Question, kDoneTitle, kDoneQuestion)) {
            AbrirPlanilha(XLS.fileName());
        }
    } catch (const std::exception&) {
        ui::messages().inform(this, QMessageBox::Information, {}, kWorkbookError);
    }
}

void TF_Print_Form5::exportar_csv_filtro_fields(session::Query& DataSet, const QString& caminho,
                                                const QString& pJsonArrayStr) {
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(pJsonArrayStr.toUtf8(), &parse);
    if (!document.isArray()) {
        fail(QStringLiteral("A lista de colunas não é um array JSON: %1")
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
            for (const CsvColumn& column : columns) csv.item(DataSet.field(column.field).asText());
            csv.endLine();
        }
        csv.commit();
    } catch (const std::exception& e) {
        fail(QStringLiteral("Erro ao Gerar Arquivo!\r") + QString::fromUtf8(e.what()));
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
    ui::messages().inform(this, QMessageBox::Information, {}, kExported);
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
    try {
        ui::FileOpener& opener = ui::fileOpener();
        if (opener.openWithDesktop(FileName) || opener.openWithLibreOffice(FileName)) return;
        ui::messages().inform(this, QMessageBox::Warning, kWarningTitle, kNoSpreadsheetApp);
    } catch (const std::exception&) {
        ui::messages().inform(this, QMessageBox::Warning, kWarningTitle, kNoSpreadsheetApp);
    }
}
