// The exporters of the report form base (forms/tf_print_form5_exportar.cpp) over a real host
// database: every workbook read back with openpyxl (and once with LibreOffice), every CSV file
// byte for byte, every PDF checked by qpdf and read with pdftotext. No application is started: the
// file opener is a recording one.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "forms/tf_print_form5.h"
#include "platform/report/report.h"
#include "platform/ui/file_opener.h"
#include "platform/ui/regional_format.h"
#include "platform/ui/scripted_messages.h"
#include "session/database.h"
#include "session/query.h"
#include "tests/pdf_tools.h"
#include "tests/platform/report/sample_report.h"
#include "tests/session/host_database.h"
#include "tests/xlsx_tools.h"

namespace {

using Kind = ui::ShownMessage::Kind;

const QString kExported = QStringLiteral("Relatório exportado com sucesso");
const QString kOverwriteQuestion =
    QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
const QString kDoneQuestion =
    QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?");
const QString kWorkbookError = QStringLiteral(
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou "
    "OpenOffice.");
const QString kNoSpreadsheetApp = QStringLiteral(
    "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum destes "
    "softwares estão instalado!");

// Records the files it is asked to open; each way works or not as the test says.
class RecordingOpener final : public ui::FileOpener {
  public:
    struct State {
        bool desktopWorks = true;
        bool libreOfficeWorks = true;
        QStringList desktop;
        QStringList libreOffice;
    };
    explicit RecordingOpener(State& state) : state_(state) {}
    bool openWithDesktop(const QString& path) override {
        state_.desktop << path;
        return state_.desktopWorks;
    }
    bool openWithLibreOffice(const QString& path) override {
        state_.libreOffice << path;
        return state_.libreOfficeWorks;
    }

  private:
    State& state_;
};

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

class ExportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ui::chooseRegionalLocale(QStringLiteral("pt_BR"));
        ui::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
        database.adopt(&host.session());
        previousOpener = ui::replaceFileOpener(std::make_unique<RecordingOpener>(opened));
    }
    void TearDown() override { ui::replaceFileOpener(std::move(previousOpener)); }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Opens a statement of `lines` on the host database.
    session::Query& open(const QStringList& lines) {
        query.setSql(lines);
        query.open();
        return query;
    }

    // A number, a date and time, a text and a text of digits; the second row all null but the
    // last, a date written as text.
    session::Query& typedRows() {
        return open({QStringLiteral("select 1.5 peso, to_date('2024-12-25 08:30:00', "
                                    "'YYYY-MM-DD HH24:MI:SS') data, 'Câmara A' texto, '00123' "
                                    "codigo from dual"),
                     QStringLiteral("union all"),
                     QStringLiteral("select to_number(null), to_date(null), to_char(null), "
                                    "'25/12/2024' from dual")});
    }

    testing_support::HostDatabase host;
    session::Database database{QStringLiteral("Data_Base")};
    session::Query query;
    ui::ScriptedMessages messages;
    RecordingOpener::State opened;
    std::unique_ptr<ui::FileOpener> previousOpener;
    QTemporaryDir dir;
    TF_Print_Form5 form;
};

// exportar_excel2 types each cell by its field: a number, a date and time, a text; a null
// number becomes 0, a null date the date 0, a null text an empty cell. Sheet 1 is "Relatório"
// and one more empty sheet follows it.
TEST_F(ExportTest, Excel2TypesCellsByTheirField) {
    const QString target = path(QStringLiteral("typed.xlsx"));
    form.exportar_excel2(typedRows(), target);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0],
              (ui::ShownMessage{Kind::Question, kDoneQuestion,
                                QStringLiteral(".:: Processo Concluído ::.")}));
    EXPECT_TRUE(opened.desktop.isEmpty());  // the user answered No

    const auto book = xlsx_tools::readBook(target);
    EXPECT_EQ(book.title, form.windowTitle());
    EXPECT_EQ(book.author, QString::fromStdString(host.session().user()));
    const auto& sheets = book.sheets;
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].name, QStringLiteral("Relatório"));
    EXPECT_EQ(sheets[0].freeze, "A2");
    EXPECT_EQ(sheets[0].filter, "A1:D3");
    EXPECT_EQ(sheets[1].filter, "");
    const auto& rows = sheets[0].rows;
    ASSERT_EQ(rows.size(), 3u);
    QStringList header;
    for (const auto& cell : rows[0]) header << cell.value.toString();
    EXPECT_EQ(header, (QStringList{"PESO", "DATA", "TEXTO", "CODIGO"}));
    // A DATE field holds a time of day: its column shows one, on every row.
    EXPECT_EQ(rows[1][1].format, "dd\\/mm\\/yyyy hh:mm");
    EXPECT_EQ(rows[2][1].format, "dd\\/mm\\/yyyy hh:mm");
    ASSERT_EQ(rows[1].size(), 4u);
    EXPECT_EQ(rows[1][0].kind, "n");
    EXPECT_DOUBLE_EQ(rows[1][0].value.toDouble(), 1.5);
    EXPECT_EQ(rows[1][1].kind, "d");
    EXPECT_EQ(rows[1][1].value.toString(), "2024-12-25T08:30:00");
    EXPECT_EQ(rows[1][2].value.toString(), QStringLiteral("Câmara A"));
    EXPECT_EQ(rows[1][3].kind, "s");  // a text field stays text, digits and all
    EXPECT_EQ(rows[1][3].value.toString(), "00123");
    ASSERT_GE(rows[2].size(), 4u);
    EXPECT_EQ(rows[2][0].kind, "n");
    EXPECT_EQ(rows[2][0].value.toDouble(), 0.0);
    // The date 0 (30/12/1899, as LibreOffice shows it below); openpyxl reads a date under 1 as
    // a bare time of day.
    EXPECT_EQ(rows[2][1].kind, "d");
    EXPECT_EQ(rows[2][1].value.toString(), "00:00:00");
    EXPECT_EQ(rows[2][2].kind, "-");
    EXPECT_EQ(rows[2][3].value.toString(), "25/12/2024");
}

// Every export of one form appends one more empty sheet; the data sheet is written afresh.
TEST_F(ExportTest, Excel2AddsAnEmptySheetAtEachCall) {
    form.exportar_excel2(typedRows(), path(QStringLiteral("1.xlsx")));
    open({QStringLiteral("select 'novo' texto from dual")});
    form.exportar_excel2(query, path(QStringLiteral("2.xlsx")));
    EXPECT_EQ(xlsx_tools::read(path(QStringLiteral("1.xlsx"))).size(), 2u);
    const auto second = xlsx_tools::read(path(QStringLiteral("2.xlsx")));
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0].name, QStringLiteral("Relatório"));
    ASSERT_EQ(second[0].rows.size(), 2u);
    EXPECT_EQ(second[0].rows[1][0].value.toString(), "novo");
    EXPECT_EQ(form.XLS.fileName(), path(QStringLiteral("2.xlsx")));
}

// Yes to viewing opens the workbook: with the desktop's application, else LibreOffice, else the
// warning; the file is written in every case.
TEST_F(ExportTest, ViewingTheWorkbookTriesDesktopThenLibreOfficeThenWarns) {
    struct Case {
        const char* what;
        bool desktop;
        bool libreOffice;
        int libreOfficeTries;
        bool warned;
    };
    const std::vector<Case> cases{
        {"desktop application", true, true, 0, false},
        {"LibreOffice", false, true, 1, false},
        {"neither", false, false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opened = {c.desktop, c.libreOffice, {}, {}};
        messages.clear();
        messages.answer(true);
        const QString target = path(QString::fromLatin1(c.what) + QStringLiteral(".xlsx"));
        form.exportar_excel2(typedRows(), target);
        EXPECT_EQ(opened.desktop, QStringList{target});
        EXPECT_EQ(opened.libreOffice.size(), c.libreOfficeTries);
        ASSERT_EQ(messages.shown().size(), c.warned ? 2u : 1u);
        if (c.warned) {
            EXPECT_EQ(messages.shown()[1],
                      (ui::ShownMessage{Kind::Warning, kNoSpreadsheetApp,
                                        QStringLiteral(".:: Advertência ::.")}));
        }
        EXPECT_TRUE(QFile::exists(target));
    }
}

// A workbook that cannot be written: the exporter's own message, nothing raised, an earlier file
// at the path unchanged.
TEST_F(ExportTest, Excel2ReportsAFailureItself) {
    const QString existing = path(QStringLiteral("keep.xlsx"));
    writeFile(existing, "earlier");
    for (const QString& target :
         {path(QStringLiteral("missing/folder.xlsx")), QStringLiteral("/dev/full")}) {
        messages.clear();
        EXPECT_NO_THROW(form.exportar_excel2(typedRows(), target));
        EXPECT_EQ(messages.shown(),
                  (std::vector<ui::ShownMessage>{{Kind::Information, kWorkbookError}}));
    }
    // A sheet name the format refuses fails the write at the end; the earlier file stays.
    open({QStringLiteral("select 1 x from dual")});
    form.XLS.addSheet().setName(QStringLiteral("Sheet2"));  // a duplicate name
    messages.clear();
    form.exportar_excel2(query, existing);
    EXPECT_EQ(contents(existing), "earlier");
}

// The field list picks fields by display name enclosed in commas, packed from column A.
TEST_F(ExportTest, FilteredFieldsArePackedFromColumnA) {
    struct Case {
        const char* fields;
        QStringList header;
    };
    const std::vector<Case> cases{
        {",PRODUTO,", {"PRODUTO"}},
        {"PRODUTO", {}},
        {",CAMARA,PALLET,", {"PALLET", "CAMARA"}},
        {",produto,", {}},
        {",Produto do pallet,", {"Produto do pallet"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        open({QStringLiteral("select 7 pallet, 'Picanha' produto, 'C1' camara from dual")});
        if (QString::fromLatin1(c.fields).contains(QStringLiteral("do pallet")))
            query.setDisplayLabel(QStringLiteral("produto"), QStringLiteral("Produto do pallet"));
        const QString target = path(QStringLiteral("filtro.xlsx"));
        form.exportar_excel_filtro_fields(query, QString::fromLatin1(c.fields), target);
        query.setDisplayLabel(QStringLiteral("PRODUTO"), QStringLiteral("PRODUTO"));
        const auto sheets = xlsx_tools::read(target);
        ASSERT_FALSE(sheets.empty());
        QStringList header;
        if (!sheets[0].rows.empty()) {
            for (const auto& cell : sheets[0].rows[0]) header << cell.value.toString();
        }
        EXPECT_EQ(header, c.header);
        if (!c.header.isEmpty()) {
            ASSERT_EQ(sheets[0].rows.size(), 2u);
            EXPECT_EQ(sheets[0].rows[1].size(), static_cast<std::size_t>(c.header.size()));
        }
    }
}

// exportar_excel reads each text: digits become a number, day/month/year a date, the rest text;
// a null is an empty cell. The header comes with the first record.
TEST_F(ExportTest, ExcelTypesCellsByTheirText) {
    const QString target = path(QStringLiteral("excel.xlsx"));
    form.exportar_excel(typedRows(), target, 0);
    EXPECT_EQ(messages.shown(), (std::vector<ui::ShownMessage>{{Kind::Information, kExported}}));
    const auto sheets = xlsx_tools::read(target);
    ASSERT_EQ(sheets.size(), 1u);
    const auto& rows = sheets[0].rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0].value.toString(), "PESO");
    EXPECT_EQ(rows[1][0].kind, "n");  // "1,5" in the Brazilian number format
    EXPECT_DOUBLE_EQ(rows[1][0].value.toDouble(), 1.5);
    EXPECT_EQ(rows[1][1].kind, "d");
    EXPECT_EQ(rows[1][1].value.toString(), "2024-12-25T08:30:00");
    EXPECT_EQ(rows[1][2].kind, "s");
    EXPECT_EQ(rows[1][3].kind, "n");
    EXPECT_EQ(rows[1][3].value.toDouble(), 123);
    EXPECT_EQ(rows[2][0].kind, "-");
    EXPECT_EQ(rows[2][3].kind, "d");
    EXPECT_EQ(rows[2][3].value.toString(), "2024-12-25T00:00:00");
    // One date format per column: a DATE field's with the time, a text's of a day without.
    EXPECT_EQ(rows[1][1].format, "dd\\/mm\\/yyyy hh:mm");
    EXPECT_EQ(rows[2][3].format, "dd\\/mm\\/yyyy");
    EXPECT_EQ(sheets[0].freeze, "A2");
    EXPECT_EQ(sheets[0].filter, "A1:D3");
}

// Titles widen a column to their length + 3, values to theirs + 10; a column never narrows.
TEST_F(ExportTest, ExcelWidensColumnsToFit) {
    open({QStringLiteral("select 'x' \"Dez letras\", 'vinte caracteres ...' curto, 'a' "
                         "\"Um titulo bem longo\" from dual"),
          QStringLiteral("union all select 'y', 'z', 'b' from dual")});
    const QString target = path(QStringLiteral("widths.xlsx"));
    form.exportar_excel(query, target, 0);
    const auto sheets = xlsx_tools::read(target);
    ASSERT_EQ(sheets.size(), 1u);
    // openpyxl reads the width plus the padding of the default font (under one character).
    EXPECT_NEAR(sheets[0].widths[QStringLiteral("A")].toDouble(), 13, 1);
    EXPECT_NEAR(sheets[0].widths[QStringLiteral("B")].toDouble(), 30, 1);
    EXPECT_NEAR(sheets[0].widths[QStringLiteral("C")].toDouble(), 22, 1);
}

TEST_F(ExportTest, ExcelOnAnEmptyQueryWritesNoHeaderAndSucceeds) {
    open({QStringLiteral("select 1 x from dual where 1 = 0")});
    const QString target = path(QStringLiteral("empty.xlsx"));
    form.exportar_excel(query, target, 0);
    EXPECT_EQ(messages.shown(), (std::vector<ui::ShownMessage>{{Kind::Information, kExported}}));
    const auto sheets = xlsx_tools::read(target);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_TRUE(sheets[0].rows.empty());
}

// The column count takes the leading fields; one beyond the fields is refused before anything.
TEST_F(ExportTest, ExcelColumnCount) {
    open({QStringLiteral("select 1 a, 2 b, 3 c from dual")});
    form.exportar_excel(query, path(QStringLiteral("two.xlsx")), 2);
    const auto sheets = xlsx_tools::read(path(QStringLiteral("two.xlsx")));
    ASSERT_EQ(sheets.size(), 1u);
    ASSERT_EQ(sheets[0].rows.size(), 2u);
    EXPECT_EQ(sheets[0].rows[0].size(), 2u);
    EXPECT_THROW(form.exportar_excel(query, path(QStringLiteral("four.xlsx")), 4),
                 std::runtime_error);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("four.xlsx"))));
}

// An existing file: No leaves it and says nothing more; Yes replaces it and reports success.
TEST_F(ExportTest, ExcelAndPdfAskBeforeOverwriting) {
    auto rows = report::testing::sampleRows({});
    auto sample = report::testing::sampleReport(*rows);
    const std::vector<std::pair<const char*, std::function<void(const QString&)>>> exporters{
        {"exportar_excel", [&](const QString& p) { form.exportar_excel(typedRows(), p, 0); }},
        {"exportar_pdf", [&](const QString& p) { form.exportar_pdf(*sample, p); }},
    };
    for (const auto& [what, exportTo] : exporters) {
        SCOPED_TRACE(what);
        const QString target = path(QString::fromLatin1(what));
        writeFile(target, "earlier");
        messages.clear();
        messages.answer(false);
        exportTo(target);
        EXPECT_EQ(messages.shown(),
                  (std::vector<ui::ShownMessage>{{Kind::Warning, kOverwriteQuestion}}));
        EXPECT_EQ(contents(target), "earlier");
        messages.clear();
        messages.answer(true);
        exportTo(target);
        EXPECT_EQ(messages.shown(),
                  (std::vector<ui::ShownMessage>{{Kind::Warning, kOverwriteQuestion},
                                                 {Kind::Information, kExported}}));
        EXPECT_NE(contents(target), "earlier");
    }
}

// The PDF is the report as printed, sound for qpdf; the report keeps the PDF file device.
TEST_F(ExportTest, PdfIsTheReport) {
    auto rows = report::testing::sampleRows({});
    auto sample = report::testing::sampleReport(*rows);
    const QString target = path(QStringLiteral("relatorio.pdf"));
    form.exportar_pdf(*sample, target);
    const QString text = pdf_tools::text(target);
    EXPECT_TRUE(text.contains(QStringLiteral("Relação de Caixas")));
    EXPECT_TRUE(text.contains(QStringLiteral("Produto X")));
    EXPECT_EQ(sample->device(), report::Device::PdfFile);
    EXPECT_EQ(sample->outputFile(), target);
    EXPECT_EQ(messages.shown(), (std::vector<ui::ShownMessage>{{Kind::Information, kExported}}));
}

TEST_F(ExportTest, PdfFailureGoesToTheCaller) {
    auto rows = report::testing::sampleRows({});
    auto sample = report::testing::sampleReport(*rows);
    EXPECT_THROW(form.exportar_pdf(*sample, path(QStringLiteral("missing/r.pdf"))),
                 std::runtime_error);
    EXPECT_TRUE(messages.shown().empty());
}

const char* const kBom = "\xEF\xBB\xBF";

// The CSV file byte for byte: the list's order, ";" after every item, ";" removed from values,
// CR LF after every line, the last included; an entry naming no field (case counts) is left out.
TEST_F(ExportTest, CsvFileByteForByte) {
    struct Case {
        const char* what;
        const char* list;
        QStringList statement;
        const char* expected;  // after the byte-order mark
    };
    const std::vector<Case> cases{
        {"list order, not field order",
         R"([{"campo":"B","descricao":"Bee"},{"campo":"A","descricao":"Ay"}])",
         {"select 'a1' a, 'x;y' b from dual"},
         "Bee;Ay;\r\nxy;a1;\r\n"},
        {"a field name in another case",
         R"([{"campo":"a","descricao":"Ay"},{"campo":"B","descricao":"Bee"}])",
         {"select 'a1' a, 'b1' b from dual"},
         "Bee;\r\nb1;\r\n"},
        {"numbers, dates and nulls as text",
         R"([{"campo":"PESO","descricao":"Peso"},{"campo":"DATA","descricao":"Data"},{"campo":"NADA","descricao":"Nada"}])",
         {"select 1234.5 peso, to_date('2024-02-29','YYYY-MM-DD') data, to_char(null) nada from "
          "dual"},
         "Peso;Data;Nada;\r\n1234,5;29/02/2024;;\r\n"},
        {"a line break becomes a blank, so that a record stays one line",
         R"([{"campo":"T","descricao":"Texto"}])",
         {"select 'um' || :quebra || 'dois' || :crlf || 'tres' || :cr || 'quatro' t from dual"},
         "Texto;\r\num dois tres quatro;\r\n"},
        {"a date and time to the minute, with its year",
         R"([{"campo":"D","descricao":"Embalagem"}])",
         {"select to_date('2024-06-28 13:58:41','YYYY-MM-DD HH24:MI:SS') d from dual"},
         "Embalagem;\r\n28/06/2024 13:58;\r\n"},
        {"an entry naming no field is skipped, with or without a title",
         R"([{"campo":"NADA"},{"campo":"A","descricao":"Ay"},{"campo":"OUTRO","descricao":"O"}])",
         {"select 'a1' a from dual"},
         "Ay;\r\na1;\r\n"},
        {"no rows",
         R"([{"campo":"T","descricao":"T"}])",
         {"select 'x' t from dual where 1 = 0"},
         "T;\r\n"},
        {"an empty list", "[]", {"select 'x' t from dual"}, "\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString target = path(QStringLiteral("lista.csv"));
        query.setText(QStringLiteral("quebra"), QStringLiteral("\n"));
        query.setText(QStringLiteral("crlf"), QStringLiteral("\r\n"));
        query.setText(QStringLiteral("cr"), QStringLiteral("\r"));
        form.exportar_csv_filtro_fields(open(c.statement), target, QString::fromUtf8(c.list));
        EXPECT_EQ(contents(target), QByteArray(kBom) + c.expected);
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(ExportTest, CsvStartsAtTheCurrentRecord) {
    open(
        {QStringLiteral("select 1 n from dual union all select 2 from dual union all "
                        "select 3 from dual")});
    query.next();
    const QString list = QStringLiteral(R"([{"campo":"N","descricao":"N"}])");
    form.exportar_csv_filtro_fields(query, path(QStringLiteral("meio.csv")), list);
    EXPECT_EQ(contents(path(QStringLiteral("meio.csv"))), QByteArray(kBom) + "N;\r\n2;\r\n3;\r\n");
    form.exportar_csv_filtro_fields(query, path(QStringLiteral("fim.csv")), list);
    EXPECT_EQ(contents(path(QStringLiteral("fim.csv"))), QByteArray(kBom) + "N;\r\n");
}

// A bad list or an unwritable file is an error for the caller; an earlier file stays as it was.
TEST_F(ExportTest, CsvFailuresAreRaisedAndKeepTheEarlierFile) {
    struct Case {
        const char* what;
        const char* list;
        const char* target;
        const char* message;  // the start of the error's message
    };
    const std::vector<Case> cases{
        {"not JSON", "campo=A", "keep.csv", "A lista de colunas não é um array JSON"},
        {"not an array", R"({"campo":"A","descricao":"Ay"})", "keep.csv",
         "A lista de colunas não é um array JSON"},
        {"an element that is no object", R"([{"campo":"A","descricao":"Ay"}, 3])", "keep.csv",
         "Erro ao Gerar Arquivo!\ro elemento 2 da lista de colunas não é um objeto"},
        {"no descricao", R"([{"campo":"A"}])", "keep.csv",
         "Erro ao Gerar Arquivo!\rValue 'descricao' not found"},
        {"no campo", R"([{"descricao":"Ay"}])", "keep.csv",
         "Erro ao Gerar Arquivo!\rValue 'campo' not found"},
        {"a missing folder", R"([{"campo":"A","descricao":"Ay"}])", "missing/x.csv",
         "Erro ao Gerar Arquivo!\rcannot write"},
        {"a full disk", R"([{"campo":"A","descricao":"Ay"}])", "/dev/full",
         "Erro ao Gerar Arquivo!\rcannot write /dev/full: No space left on device"},
    };
    const QString keep = path(QStringLiteral("keep.csv"));
    writeFile(keep, "earlier");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString target = c.target[0] == '/' ? QString::fromLatin1(c.target)
                                                  : path(QString::fromLatin1(c.target));
        open({QStringLiteral("select 'a1' a from dual")});
        try {
            form.exportar_csv_filtro_fields(query, target, QString::fromUtf8(c.list));
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromUtf8(c.message)))
                << e.what();
        }
        EXPECT_EQ(contents(keep), "earlier");
    }
    EXPECT_TRUE(messages.shown().empty());
}

// What a person opening the workbook of exportar_excel2 sees.
TEST_F(ExportTest, LibreOfficeShowsTheExcel2Workbook) {
    if (!xlsx_tools::haveLibreOffice()) {
        GTEST_SKIP() << "LibreOffice (libreoffice-calc-nogui) is not installed; "
                        "the workbook is not read back with it";
    }
    const QString target = path(QStringLiteral("visto.xlsx"));
    form.exportar_excel2(typedRows(), target);
    const auto csv = xlsx_tools::libreOfficeCsv(target);
    ASSERT_EQ(csv.size(), 2);
    EXPECT_EQ(csv.value(QStringLiteral("Relatório")),
              QStringLiteral("PESO,DATA,TEXTO,CODIGO\n"
                             "1.5,25/12/2024 08:30,Câmara A,00123\n"
                             "0,30/12/1899 00:00,,25/12/2024\n"));
}

}  // namespace
