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
#include "platform/ui/cursor_espera.h"
#include "platform/ui/file_opener.h"
#include "platform/ui/messages.h"
#include "session/query.h"

namespace {

const QString kSobrescrever =
    QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
const QString kSucesso = QStringLiteral("Relatório exportado com sucesso");
const QString kConcluido =
    QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?");
const QString kTituloConcluido = QStringLiteral(".:: Processo Concluído ::.");
const QString kErroPlanilha = QStringLiteral(
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou "
    "OpenOffice.");
const QString kSemAplicativo = QStringLiteral(
    "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum destes "
    "softwares estão instalado!");
const QString kTituloAdvertencia = QStringLiteral(".:: Advertência ::.");

// The width a new column has, in characters.
constexpr double kLarguraInicial = xlsx::kDefaultColumnWidth;

[[noreturn]] void falha(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

// Days since 30/12/1899, the time of day as the fraction.
double dias(const QDateTime& value) {
    return session::toDbDateTime(value).days();
}

// The number a text reads as in the user's number format (no thousands separators), if any.
std::optional<double> numeroDoTexto(const QString& text) {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The date a text reads as in the library's date format (day/month/year, a time of day after
// it optional), as days.
std::optional<double> dataDoTexto(const QString& text) {
    const QString trimmed = text.trimmed();
    for (const char* format : {"d/M/yyyy", "d/M/yyyy H:m:s", "d/M/yyyy H:m"}) {
        const QDateTime value = QDateTime::fromString(trimmed, QLatin1String(format));
        if (value.isValid()) return dias(value);
    }
    return std::nullopt;
}

// The field types that decide a cell of exportar_excel2.
void celulaTipada(xlsx::Worksheet& sheet, int column, int row, session::Query& query, int field) {
    const session::Field value = query.field(field);
    switch (query.fieldType(field)) {
        case db::OraType::Number:
            sheet.setNumber(column, row, value.asFloat());
            return;
        case db::OraType::Date:
            sheet.setDateTime(column, row, value.isNull() ? 0.0 : dias(value.asDateTime()));
            return;
        default:
            sheet.setText(column, row, value.asText());
    }
}

// A workbook's column grows to `length` + `margem` when it is narrower than `length`; it
// never narrows.
void alarga(xlsx::Worksheet& sheet, int column, qsizetype length, int margem) {
    if (sheet.columnWidth(column) < static_cast<double>(length)) {
        sheet.setColumnWidth(column, static_cast<double>(length + margem));
    }
}

// The fields of the data set named by the column list, in the list's order, with their titles;
// an entry naming no field (compared exactly, with case) is left out.
struct ColunaCsv {
    int field;
    QString descricao;
};

QString membro(const QJsonObject& object, const char* name) {
    const QJsonValue value = object.value(QLatin1String(name));
    if (value.isUndefined()) falha(QStringLiteral("Value '%1' not found").arg(QLatin1String(name)));
    return value.isString() ? value.toString() : value.toVariant().toString();
}

std::vector<ColunaCsv> colunasCsv(const QJsonArray& lista, session::Query& dataSet) {
    std::vector<ColunaCsv> colunas;
    for (qsizetype posicao = 0; posicao < lista.size(); ++posicao) {
        const QJsonValue element = lista.at(posicao);
        if (!element.isObject()) {
            falha(QStringLiteral("o elemento %1 da lista de colunas não é um objeto")
                      .arg(posicao + 1));
        }
        const QJsonObject object = element.toObject();
        const QString campo = membro(object, "campo");
        const QString descricao = membro(object, "descricao");
        for (int i = 0; i < dataSet.fieldCount(); ++i) {
            if (dataSet.fieldName(i) == campo) {
                colunas.push_back({i, descricao});
                break;
            }
        }
    }
    return colunas;
}

}  // namespace

bool TF_Print_Form5::podeSobrescrever(const QString& caminho) {
    if (!QFileInfo::exists(caminho)) return true;
    return ui::messages().ask(this, QMessageBox::Warning, {}, kSobrescrever);
}

void TF_Print_Form5::exportar_excel(session::Query& Q_Registro, const QString& caminho,
                                    int NumeroTotalColunas) {
    if (!podeSobrescrever(caminho)) return;
    if (NumeroTotalColunas < 0 || NumeroTotalColunas > Q_Registro.fieldCount()) {
        falha(QStringLiteral("Não há %1 colunas a exportar: a consulta tem %2 campos.")
                  .arg(NumeroTotalColunas)
                  .arg(Q_Registro.fieldCount()));
    }
    const int colunas = NumeroTotalColunas == 0 ? Q_Registro.fieldCount() : NumeroTotalColunas;
    xlsx::Workbook planilha;
    xlsx::Worksheet& sheet = planilha.sheet(0);
    {
        const ui::CursorEspera espera;
        Q_Registro.first();
        for (int registro = 1; !Q_Registro.eof(); ++registro, Q_Registro.next()) {
            for (int i = 0; i < colunas; ++i) {
                if (registro == 1) {
                    const QString titulo = Q_Registro.displayLabel(i);
                    alarga(sheet, i, titulo.size(), 3);
                    sheet.setText(i, 0, titulo);
                }
                const session::Field field = Q_Registro.field(i);
                const QString texto = field.asText();
                if (!field.isNull()) alarga(sheet, i, texto.size(), 10);
                if (const auto numero = numeroDoTexto(texto)) {
                    sheet.setNumber(i, registro, *numero);
                } else if (const auto data = dataDoTexto(texto)) {
                    sheet.setDateTime(i, registro, *data);
                } else {
                    sheet.setText(i, registro, texto);
                }
            }
        }
        planilha.save(caminho);
    }
    ui::messages().inform(this, QMessageBox::Information, {}, kSucesso);
}

void TF_Print_Form5::exportar_excel2(session::Query& Q_Registro, const QString& caminho) {
    exportarPlanilha(Q_Registro, caminho, [](const QString&) { return true; });
}

void TF_Print_Form5::exportar_excel_filtro_fields(session::Query& Q_Registro,
                                                  const QString& pFields, const QString& caminho) {
    exportarPlanilha(Q_Registro, caminho, [&pFields](const QString& titulo) {
        return pFields.contains(u',' + titulo + u',');
    });
}

// The worksheets of XLS accumulate: each export appends one more empty sheet and writes its
// data to the first, cleared beforehand.
void TF_Print_Form5::exportarPlanilha(session::Query& Q_Registro, const QString& caminho,
                                      const std::function<bool(const QString&)>& chosen) {
    try {
        xlsx::Worksheet& sheet = XLS.sheet(0);
        sheet.clear();
        XLS.setFileName(caminho);
        XLS.addSheet();
        sheet.setName(QStringLiteral("Relatório"));
        Q_Registro.first();
        std::vector<int> campos;
        for (int c = 0; c < Q_Registro.fieldCount(); ++c) {
            const QString titulo = Q_Registro.displayLabel(c);
            if (!chosen(titulo)) continue;
            sheet.setText(static_cast<int>(campos.size()), 0, titulo);
            sheet.ensureColumn(static_cast<int>(campos.size()));
            campos.push_back(c);
        }
        {
            const ui::CursorEspera espera;
            for (int row = 1; !Q_Registro.eof(); ++row, Q_Registro.next()) {
                for (std::size_t column = 0; column < campos.size(); ++column) {
                    celulaTipada(sheet, static_cast<int>(column), row, Q_Registro, campos[column]);
                }
            }
            XLS.save(caminho);
        }
        if (ui::messages().ask(this, QMessageBox::Question, kTituloConcluido, kConcluido)) {
            AbrirPlanilha(XLS.fileName());
        }
    } catch (const std::exception&) {
        ui::messages().inform(this, QMessageBox::Information, {}, kErroPlanilha);
    }
}

void TF_Print_Form5::exportar_csv_filtro_fields(session::Query& DataSet, const QString& caminho,
                                                const QString& pJsonArrayStr) {
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(pJsonArrayStr.toUtf8(), &parse);
    if (!document.isArray()) {
        falha(QStringLiteral("A lista de colunas não é um array JSON: %1")
                  .arg(parse.error != QJsonParseError::NoError ? parse.errorString()
                                                               : pJsonArrayStr));
    }
    try {
        const std::vector<ColunaCsv> colunas = colunasCsv(document.array(), DataSet);
        const ui::CursorEspera espera;
        forms::CsvWriter csv(caminho);
        for (const ColunaCsv& coluna : colunas) csv.item(coluna.descricao);
        csv.endLine();
        for (; !DataSet.eof(); DataSet.next()) {
            for (const ColunaCsv& coluna : colunas) csv.item(DataSet.field(coluna.field).asText());
            csv.endLine();
        }
        csv.commit();
    } catch (const std::exception& e) {
        falha(QStringLiteral("Erro ao Gerar Arquivo!\r") + QString::fromUtf8(e.what()));
    }
}

void TF_Print_Form5::exportar_pdf(report::Report& ppRelatorio, const QString& caminho) {
    if (!podeSobrescrever(caminho)) return;
    ppRelatorio.setDevice(report::Device::PdfFile);
    ppRelatorio.setOutputFile(caminho);
    ppRelatorio.setShowPrintDialog(false);
    {
        const ui::CursorEspera espera;
        report::print(ppRelatorio);
    }
    ui::messages().inform(this, QMessageBox::Information, {}, kSucesso);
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
        ui::messages().inform(this, QMessageBox::Warning, kTituloAdvertencia, kSemAplicativo);
    } catch (const std::exception&) {
        ui::messages().inform(this, QMessageBox::Warning, kTituloAdvertencia, kSemAplicativo);
    }
}
