// The report headless, end to end: pallet-report rows and render on a demo database, read back
// with pdftotext, whose grand totals must equal the sums of a direct query on the same file; the
// rows' workbook read back with openpyxl; criteria options refused with a message naming the
// option.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "hostdb/demo_data.h"
#include "platform/db/server.h"
#include "tests/pdf_tools.h"
#include "tests/xlsx_tools.h"

namespace {

// Runs the pallet-report executable as a child process and judges it from outside, by exit code,
// its two output streams and the text of the PDF it leaves. tool() and toolUnconfigured() prepare
// an environment and runTool() turns one run into a Result; the tests that redirect standard
// output drive QProcess themselves. The suite generates one SQLite file in a temporary folder
// before the first test, and the tests share both, kept apart by the names of their output files.
// Expected totals come from directSum(), which queries that file without going through the tool.
struct Result {
    int code;
    QString out;
    QString err;
};

// The arguments go as a list with no shell between, so a value such as " 7002 " or a whole SQL
// statement reaches the tool as one argument, blanks included.
Result runTool(const QStringList& args, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PALLET_REPORT_TOOL), args);
    // The limit for one run is 120000 ms, two minutes. While it waits, QProcess collects both
    // streams in its own buffers, so a long CSV can't block the child on a full pipe.
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The tool run headless: no display and no runtime folder of a desktop session.
Result tool(const QStringList& args) {
    // A copy of the test's own environment: the removals reach the child alone and leave this
    // process and later runs as they were.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("XDG_RUNTIME_DIR");
    env.remove("DISPLAY");
    return runTool(args, env);
}

// A cell of the CSV that rows prints, by row and column name: cells are split at the commas
// outside quotes (a quoted cell keeps its quotes; the cells read here have none).
QString cell(const QStringList& lines, int row, const QString& column) {
    // A comma separates cells when an even number of quotes follows it on the line. In a,"b,c",d
    // the first comma has two quotes after it and the last has none, so both split; the one inside
    // the quotes has one after it and stays.
    static const QRegularExpression separator(QStringLiteral(",(?=(?:[^\"]*\"[^\"]*\")*[^\"]*$)"));
    // Row 0 is the header, so data begin at row 1, and the caller must know that the row exists.
    // An unknown column gives index -1, for which value() returns an empty string.
    return lines[row].split(separator).value(lines[0].split(separator).indexOf(column));
}

// A number as the report prints it where no locale is configured: Brazilian ("8.581,164").
double printed(QString text) {
    // The order matters: "8.581,164" loses its dots to become "8581,164", then its comma becomes
    // the decimal point, 8581.164. Done the other way round, the new decimal point would be
    // removed too.
    return text.remove(u'.').replace(u',', u'.').toDouble();
}

// The tool run as on a machine whose locale was never configured.
Result toolUnconfigured(const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL outranks LANG and the other LC_ variables, so the C set below decides the child's
    // locale whatever the machine running the tests has. Unlike tool(), this leaves the display
    // variables alone.
    for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_NUMERIC"}) env.remove(name);
    env.insert("LC_ALL", "C");
    return runTool(args, env);
}

// Owns what the tests share: one folder and one database, built once for the suite because
// generating the data for each test would repeat the same work. A new test should write under dir
// with a file name not used elsewhere.
class CommandsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        // filePath() only composes the path; the file itself comes into being in
        // generateDemoDatabase() below.
        db = dir->filePath("demo.sqlite");
        hostdb::DemoOptions options;
        options.caixas = 4000;
        hostdb::generateDemoDatabase(db.toStdString(), options);
    }
    // Deleting the QTemporaryDir removes the folder from disk with the database and the PDFs in
    // it.
    static void TearDownTestSuite() { delete dir; }

    // Boxes and weight straight from the tables: the boxes on a pallet that are still in stock
    // and belong to a production-order item, optionally of one chamber.
    static std::pair<double, double> directSum(int camara = 0) {
        auto session = db::openServerSession({.path = db.toStdString()});
        // The (+) marks an outer join: a box whose pallet has no matching chamber row still counts
        // when camara is 0. With camara 1 the chamber code of such a row is null, the comparison
        // fails and the box drops out. Both uses of :camara take the one bound value.
        auto c = session->query(
            "SELECT COUNT(*), SUM(l.peso) FROM morva_pcp.lote_entrada l, morva_pcp.pallet pa, "
            "morva_mat.camara c WHERE l.id_pallet = pa.id_pallet AND pa.id_camara = c.id_camara(+) "
            "AND l.expedido = 0 AND l.cancelado = 0 AND l.id_item_tabela_pcp IS NOT NULL "
            "AND (:camara = 0 OR c.codigo_camara = :camara)",
            {{"camara", camara}});
        // COUNT and SUM without GROUP BY give exactly one row, even when no box matches, so one
        // step is enough.
        c->next();
        return {c->value(0).toDouble(), c->value(1).toDouble()};
    }

    static QTemporaryDir* dir;
    static QString db;
};

QTemporaryDir* CommandsTest::dir = nullptr;
QString CommandsTest::db;

TEST_F(CommandsTest, TheDetailedReportShowsTitleCriteriaGroupsAndTotalsEqualToADirectSum) {
    // Zero means no chamber criterion, both here, where the option is then left out, and in
    // directSum(). The run with chamber 1 shows that the criterion reaches the totals and not only
    // the printed heading.
    for (int camara : {0, 1}) {
        SCOPED_TRACE(camara);
        const QString pdf = dir->filePath(QStringLiteral("ana%1.pdf").arg(camara));
        QStringList args{"render", "--db", db, "--pdf", pdf};
        if (camara) args << "--camara" << QString::number(camara);
        // The pattern for the totals and printed() both expect Brazilian separators, so the run
        // must not pick up the locale of whoever runs the tests.
        const Result r = toolUnconfigured(args);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(pdf_tools::problems(pdf), "");
        EXPECT_TRUE(pdf_tools::info(pdf).contains(
            QRegularExpression("Title:\\s+Relação de Pallets e Produção")))
            << pdf_tools::info(pdf).toStdString();
        const QString text = pdf_tools::text(pdf);
        EXPECT_TRUE(text.contains("Relação de Pallets e Produção"));
        for (const char* label :
             {"Empresa:", "Ordem de Produção:", "Produto:", "Linhas Produto:", "Mix Produto:",
              "Destino:", "Endereço Almoxarifado:", "Data de Produção:", "Data de Alocação:",
              "Data Abate:", "Pallet:", "EST21"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(label))) << label;
        EXPECT_TRUE(text.contains("Câmara:"));
        EXPECT_TRUE(text.contains("Endereço:"));
        EXPECT_TRUE(text.contains("Total de caixas do Almoxarifado:"));
        // The colon right after "caixas" keeps this apart from "Total de caixas do Almoxarifado:",
        // which is printed in both runs, and from "Total Geral de caixas:".
        EXPECT_EQ(text.contains("Total de caixas:"), camara != 0) << "chamber footers by criterion";
        // The first group is the box count, plain digits; the second is the weight, in groups of
        // three with three decimals, so "8.581,164" matches as 8, .581 and ,164. The \s+ also
        // spans the padding and line breaks that text extraction puts between label and number.
        const QRegularExpression totals(
            "Total Geral de caixas:\\s+(\\d+)\\s+Peso Total "
            "Geral:\\s+(\\d{1,3}(\\.\\d{3})*,\\d{3})\\b");
        const auto m = totals.match(text);
        // Without a match the captures below would be empty, so the test stops here and shows the
        // end of the text, where the grand totals belong.
        ASSERT_TRUE(m.hasMatch()) << text.right(2000).toStdString();
        const auto [caixas, weight] = directSum(camara);
        // Keeps the comparison from passing on zero against zero.
        EXPECT_GT(caixas, 0);
        EXPECT_EQ(m.captured(1).toDouble(), caixas);
        // The report rounds to three decimals, so the sum may differ by up to half of the last
        // one: 8581.1637 prints as 8.581,164, which is 0.0003 away. The count above is whole and
        // must match exactly.
        EXPECT_NEAR(printed(m.captured(2)), weight, 0.0005);
    }
}

TEST_F(CommandsTest, TheSummaryReportCountsTheSameBoxesPerPallet) {
    const QString pdf = dir->filePath("sint.pdf");
    const Result r = tool({"render", "--db", db, "--pdf", pdf, "--sintetico"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString text = pdf_tools::text(pdf);
    EXPECT_TRUE(text.contains("Relação de Pallets e Produção"));
    EXPECT_TRUE(text.contains("Qtde Caixas"));
    EXPECT_TRUE(text.contains("Período Desossa/Embalagem"));
    EXPECT_FALSE(text.contains("Total Geral")) << "no end-of-report totals";
    // This layout has no grand total to read, so the total is rebuilt by adding up the footers of
    // the storage addresses. Footers of 120 and 80 must make the 200 boxes of the direct query; a
    // group lost or printed twice would show.
    double total = 0;
    const QRegularExpression endereco("Total de caixas por Endereço almoxarifado\\s+(\\d+)");
    for (auto it = endereco.globalMatch(text); it.hasNext();)
        total += it.next().captured(1).toDouble();
    EXPECT_EQ(total, directSum().first);
}

// Every figure of both layouts on every page of a whole plant's report, boxes on no pallet
// included, shows whole: mutool traces none cut at a clip, none within a caption's spacing of
// another text of its line and none out of the printable strip.
TEST_F(CommandsTest, EveryFigureOnEveryPageShowsWhole) {
    const QRegularExpression figure(
        QStringLiteral("^(%1|S?E?M? ?PALLET)$").arg(pdf_tools::kFigurePattern));
    constexpr double kPointsPerMm = 72 / 25.4;
    for (bool sintetico : {false, true}) {
        SCOPED_TRACE(sintetico);
        const QString pdf = dir->filePath("figuras.pdf");
        QStringList args{"render", "--db", db, "--pdf", pdf, "--data-producao", "01/01/2000,"};
        if (sintetico) args << "--sintetico";
        const Result r = tool(args);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const std::vector<pdf_tools::DrawnText> drawn = pdf_tools::drawnTexts(pdf);
        EXPECT_GT(std::count_if(drawn.begin(), drawn.end(),
                                [](const auto& t) { return t.text == "SEM PALLET"; }),
                  0);
        EXPECT_GT(std::count_if(drawn.begin(), drawn.end(),
                                [&](const auto& t) { return figure.match(t.text).hasMatch(); }),
                  100);
        EXPECT_EQ(pdf_tools::figureFaults(drawn, figure, kPointsPerMm * 6.35, kPointsPerMm * 0.3)
                      .join(u'\n')
                      .toStdString(),
                  "");
    }
}

TEST_F(CommandsTest, RowsPrintTheStatementsRowsThroughTheSameBinding) {
    const Result all = tool({"rows", "--db", db});
    ASSERT_EQ(all.code, 0) << all.err.toStdString();
    // Each CSV line ends in CRLF. Skipping empty parts drops the piece after the last one, so
    // lines holds the header and then one entry for each row.
    const QStringList lines = all.out.split("\r\n", Qt::SkipEmptyParts);
    // An assertion that stops the test, because cell() reads lines[1] further down.
    ASSERT_GT(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("P_USUARIO,P_EMPRESA,"));
    EXPECT_EQ(lines.size() - 1, directSum().first);
    EXPECT_EQ(cell(lines, 1, "P_MIX"), "Todos") << "the mix off reads as every criterion off";

    const Result mix = tool({"rows", "--db", db, "--mix", "1", "--sem-data-embalagem"});
    ASSERT_EQ(mix.code, 0) << mix.err.toStdString();
    // The commas on both sides show that code and description fill one unquoted cell of a data
    // row, which also proves that the mix selected something.
    EXPECT_TRUE(mix.out.contains(",1 - Mix Churrasco,"));
    EXPECT_LT(mix.out.count("\r\n"), all.out.count("\r\n"));

    const Result withBlanks = tool({"rows", "--db", db, "--produto", " 7002 "});
    const Result withoutBlanks = tool({"rows", "--db", db, "--produto", "7002"});
    ASSERT_EQ(withBlanks.code, 0) << withBlanks.err.toStdString();
    // The header is one line, so more than one means at least one row. Without this, two empty
    // results would satisfy the equality below.
    EXPECT_GT(withoutBlanks.out.count("\r\n"), 1) << "product 7002 has boxes in the demo";
    EXPECT_EQ(withBlanks.out, withoutBlanks.out) << "blanks around a code are not part of it";

    const Result sint = tool({"rows", "--db", db, "--sintetico", "--data-base", "20/06/2024"});
    ASSERT_EQ(sint.code, 0) << sint.err.toStdString();
    EXPECT_TRUE(sint.out.contains("QUANTIDADE_CAIXA_PALLET"));
}

TEST_F(CommandsTest, BadCriteriaAreRefusedNamingTheOption) {
    struct Case {
        QStringList args;
        int code;
        const char* message;
    };
    for (const Case& c : {
             Case{{"--camara", "cinco"}, 2, "--camara needs a number, not 'cinco'"},
             Case{{"--data-base", "31/02/2024"}, 2, "--data-base needs a date as dd/mm/yyyy"},
             Case{{"--data-producao", "01/05/2024"}, 2, "--data-producao needs INI,FIM"},
             Case{{"--data-alocacao", ","}, 2, "--data-alocacao needs INI,FIM, INI, or ,FIM"},
             Case{{"--data-abate", "01/05/2024,2024-05-02"}, 2, "--data-abate needs a date"},
             Case{{"--tipo-data", "ontem"}, 2, "--tipo-data is producao or embalagem"},
             Case{{"--pallet"}, 2, "Missing value after '--pallet'"},
             Case{{"--mix", "99"}, 1, "Mix de Produto não encontrado"},
             Case{{"--destino", "99999"}, 1, "Destino não encontrado no Sistema!"},
         }) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Result r = tool(QStringList{"rows", "--db", db} + c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    const Result noPdf = tool({"render", "--db", db});
    EXPECT_EQ(noPdf.code, 2);
    EXPECT_TRUE(noPdf.err.contains("--pdf or --mail-to is required"));
}

// One date is enough for each of the three ranges: the other side is open, from the earliest or
// up to the latest date, so the report holds the boxes of the same range closed by a date far
// away. The header says only the date given; no made-up bound (30/12/1899, 0001, 9999) prints.
TEST_F(CommandsTest, ARangeWithOneDateIsOpenOnTheOtherSide) {
    struct Case {
        QStringList criterios;
        const char* said;
        QStringList closed;  // the same range with a far date on the open side
    };
    const QString producao = "--data-producao", alocacao = "--data-alocacao",
                  abate = "--data-abate";
    const Case cases[] = {
        {{producao, "26/06/2024,"},
         "Data da Produção:\\s+a partir de 26/06/2024",
         {producao, "26/06/2024,31/12/2999"}},
        {{producao, ",27/06/2024"},
         "Data da Produção:\\s+até 27/06/2024",
         {producao, "01/01/1900,27/06/2024"}},
        {{"--tipo-data", "embalagem", producao, "26/06/2024,"},
         "Data da Etiqueta:\\s+a partir de 26/06/2024",
         {"--tipo-data", "embalagem", producao, "26/06/2024,31/12/2999"}},
        {{alocacao, "27/06/2024,"},
         "Data de Alocação:\\s+a partir de 27/06/2024",
         {alocacao, "27/06/2024,31/12/2999"}},
        {{alocacao, ",26/06/2024"},
         "Data de Alocação:\\s+até 26/06/2024",
         {alocacao, "01/01/1900,26/06/2024"}},
        {{abate, "20/06/2024,"},
         "Data Abate:\\s+a partir de 20/06/2024",
         {abate, "20/06/2024,31/12/2999"}},
        {{abate, ",25/06/2024"}, "Data Abate:\\s+até 25/06/2024", {abate, "01/01/1900,25/06/2024"}},
    };
    const auto boxes = [](const QString& text) {
        const auto m = QRegularExpression("Total Geral de caixas:\\s+(\\d+)").match(text);
        EXPECT_TRUE(m.hasMatch()) << text.right(1000).toStdString();
        return m.captured(1).toInt();
    };
    const QString pdf = dir->filePath(QStringLiteral("aberto.pdf"));
    const auto render = [&](const QStringList& criterios) {
        const Result r = tool(QStringList{"render", "--db", db, "--pdf", pdf} + criterios);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return pdf_tools::text(pdf);
    };
    const int all = boxes(render({}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.criterios.join(' ').toStdString());
        const QString text = render(c.criterios);
        EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8(c.said))))
            << text.left(1500).toStdString();
        EXPECT_FALSE(text.contains(QRegularExpression("1899|/0001|/9999")));
        const int open = boxes(text);
        EXPECT_GT(open, 0);
        EXPECT_NE(open, all) << "the one date restricts";
        EXPECT_EQ(open, boxes(render(c.closed)));
    }
}

// Criteria that select nothing give an ordinary report: one page with the title, the criteria,
// the column titles and totals of zero, in both layouts, and the tool says it is done.
TEST_F(CommandsTest, CriteriaThatSelectNothingGiveOnePageWithZeroTotals) {
    // What the criteria block says, as a report with rows would: from the criteria bound.
    struct Case {
        const char* why;
        QStringList criterios;
        QStringList said;  // patterns of the criteria block
    };
    const Case cases[] = {
        {"a pallet that does not exist", {"--pallet", "999999"}, {"Pallet:\\s+999999"}},
        {"a chamber that does not exist", {"--camara", "9999"}, {"Pallet:\\s+Todos"}},
        {"an inverted date range",
         {"--data-producao", "10/05/2024,01/05/2024"},
         {"Produção:\\s+10/05/2024 à 01/05/2024"}},
        {"a mix without products", {"--mix", "5"}, {"Mix Produto:\\s+5 - \\S+"}},
        {"an unknown box label", {"--etiqueta", "NAO-EXISTE"}, {"Destino:\\s+Todos"}},
        {"a reference date before any box",
         {"--data-base", "01/01/1990"},
         {"Data Base:\\s+01/01/1990"}},
        {"a product never sent to the destination",
         {"--empresa", "1", "--produto", "7002", "--destino", "1589"},
         {"Empresa:\\s+1 - Frigorífico Morva Ltda", "Produto:\\s+7002 - Medalhão",
          "Destino:\\s+1589 - Chile"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        for (const bool sintetico : {false, true}) {
            SCOPED_TRACE(std::string(c.why) + (sintetico ? ", summary" : ", detailed"));
            const QString pdf = dir->filePath(QStringLiteral("vazio%1.pdf").arg(++n));
            QStringList args = QStringList{"render", "--db", db, "--pdf", pdf} + c.criterios;
            if (sintetico) args << "--sintetico";
            const Result r = tool(args);
            ASSERT_EQ(r.code, 0) << r.err.toStdString();
            EXPECT_EQ(r.err, "") << "a headless run warns of nothing";
            EXPECT_EQ(pdf_tools::problems(pdf), "");
            EXPECT_TRUE(pdf_tools::info(pdf).contains(QRegularExpression("Pages:\\s+1\\n")));
            const QString text = pdf_tools::text(pdf);
            EXPECT_TRUE(text.contains("Relação de Pallets e Produção"));
            EXPECT_TRUE(text.contains("Empresa:"));
            EXPECT_TRUE(text.contains(sintetico ? "Qtde Caixas" : "Rastreabilidade"));
            if (!sintetico) {
                EXPECT_TRUE(text.contains(QRegularExpression(
                    "Total Geral de caixas:\\s+0\\s+Peso Total Geral:\\s+0,000")))
                    << text.toStdString();
            }
            EXPECT_FALSE(text.contains("Câmara:")) << "no group without rows";
            for (const QString& said : c.said)
                EXPECT_TRUE(text.contains(QRegularExpression(said))) << said.toStdString();
            EXPECT_TRUE(text.contains(QRegularExpression("Linhas Produto:\\s+Todas")));
            EXPECT_TRUE(text.contains(QRegularExpression("Usuário:\\s+MORVA\\s+Emissão:")));
        }
    }
}

// Where the PDF goes: a regular file is replaced whole; a device or a pipe is written straight
// into; what cannot be written is refused with the system's reason, exit code 1, and an earlier
// file stays as it was.
TEST_F(CommandsTest, TheReportIsWrittenToEveryKindOfTargetOrRefusedWithTheReason) {
    const QString older = dir->filePath("antigo.pdf");
    {
        // The inner block closes the file, so its bytes are on disk before the tool replaces it.
        QFile file(older);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("older report");
    }
    QDir(dir->path()).mkpath("uma-pasta");
    struct Case {
        const char* why;
        QString target;
        int code;
        const char* reason;
    };
    // /dev/full can be opened but fails on writing, so it covers an error that comes later than
    // those of the folder and the missing path. Pallet 999999 selects nothing, which keeps each
    // report to one page.
    for (const Case& c : {
             Case{"a regular file over an older one", older, 0, ""},
             Case{"a folder", dir->filePath("uma-pasta"), 1, "Is a directory"},
             Case{"a missing folder", dir->filePath("falta/relatorio.pdf"), 1,
                  "No such file or directory"},
             Case{"a full device", "/dev/full", 1, "No space left on device"},
         }) {
        SCOPED_TRACE(c.why);
        const Result r = tool({"render", "--db", db, "--pallet", "999999", "--pdf", c.target});
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        if (c.code == 0) continue;
        EXPECT_TRUE(r.err.contains("cannot write " + c.target + ": " + c.reason))
            << r.err.toStdString();
    }
    // The old content was plain text and not a PDF, so finding the title here proves that the file
    // was replaced.
    EXPECT_TRUE(pdf_tools::text(older).contains("Relação de Pallets e Produção"));
    EXPECT_TRUE(QFileInfo(dir->filePath("uma-pasta")).isDir());

    // Standard output, as `--pdf /dev/stdout > file` in a shell.
    QProcess p;
    const QString piped = dir->filePath("pela-saida.pdf");
    // QProcess opens the file and hands it to the child as standard output, as a shell redirection
    // does. Anything else the tool printed there would end up inside the PDF.
    p.setStandardOutputFile(piped);
    p.start(QStringLiteral(PALLET_REPORT_TOOL),
            {"render", "--db", db, "--pallet", "999999", "--pdf", "/dev/stdout"});
    p.waitForFinished(120000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(pdf_tools::problems(piped), "");
}

TEST_F(CommandsTest, OutputThatCannotBeWrittenIsAnErrorWithItsReason) {
    for (const QStringList& args :
         {QStringList{"rows", "--db", db}, QStringList{"sql", "--db", db, "SELECT 1 FROM DUAL"},
          QStringList{"translate", "SELECT 1 FROM DUAL"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        QProcess p;
        // Short output can sit in a buffer until the stream is flushed, so the write error may
        // appear only at the end of a run, after the command has done its work. These commands
        // must still notice it and exit with 1.
        p.setStandardOutputFile("/dev/full");
        p.start(QStringLiteral(PALLET_REPORT_TOOL), args);
        p.waitForFinished(120000);
        EXPECT_EQ(p.exitCode(), 1);
        EXPECT_TRUE(p.readAllStandardError().contains(
            "cannot write standard output: No space left on device"));
    }
}

// Every command answers --help with its usage, and refuses an unknown option by name followed by
// that same usage.
TEST_F(CommandsTest, EachCommandPrintsItsUsageOnAskingForHelp) {
    for (const char* command : {"sql", "translate", "demo-db", "role-password", "create-schema",
                                "upgrade-schema", "rows", "render"}) {
        SCOPED_TRACE(command);
        const Result r = tool({command, "--help"});
        EXPECT_EQ(r.code, 0);
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("usage: pallet-report ") + command))
            << r.out.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();

        const Result bad = tool({command, "--nada"});
        EXPECT_EQ(bad.code, 2);
        EXPECT_TRUE(bad.out.isEmpty()) << bad.out.toStdString();
        EXPECT_EQ(
            bad.err,
            QStringLiteral("pallet-report %1: Unknown option 'nada'.\n").arg(command) + r.out);
    }
    const Result general = tool({"--help"});
    EXPECT_EQ(general.code, 0);
    EXPECT_TRUE(general.out.contains("commands:"));
}

// rows and render share the criteria, and each lists and takes only its own other options: the
// PDF and its locale are render's; the workbook is rows', whose CSV is the same in every locale.
TEST_F(CommandsTest, RowsAndRenderListAndTakeOnlyTheirOwnOptions) {
    struct Case {
        const char* command;
        QStringList own;
        QStringList others;
    };
    for (const Case& c : {
             Case{"rows", {"--xlsx OUT", "--camara N", "--sintetico"}, {"--pdf", "--locale"}},
             Case{"render", {"--pdf OUT", "--locale NAME", "--camara N"}, {"--xlsx"}},
         }) {
        SCOPED_TRACE(c.command);
        const Result help = tool({c.command, "--help"});
        ASSERT_EQ(help.code, 0);
        for (const QString& option : c.own)
            EXPECT_TRUE(help.out.contains("  " + option)) << option.toStdString();
        for (const QString& option : c.others) {
            SCOPED_TRACE(option.toStdString());
            EXPECT_FALSE(help.out.contains(option)) << help.out.toStdString();
            const Result refused = tool({c.command, "--db", db, option, "x"});
            EXPECT_EQ(refused.code, 2);
            EXPECT_TRUE(
                refused.err.startsWith(QStringLiteral("pallet-report %1: Unknown option '%2'.")
                                           .arg(c.command, option.mid(2))))
                << refused.err.toStdString();
        }
    }
    EXPECT_TRUE(tool({"rows", "--help"}).out.contains("machine format"));
}

// Numbers follow the locale asked for, the user's, or Brazilian Portuguese where none is
// configured; dates are always day/month/year with slashes.
TEST_F(CommandsTest, NumbersFollowTheLocaleAndDatesAreAlwaysDayMonthYear) {
    // Takes whatever stands after the label up to the next blank, without assuming separators, so
    // that a wrong format shows up in the checks below.
    const QRegularExpression totalWeight("Peso Total Geral:\\s+(\\S+)");
    // The tool runs while the arguments of this call are evaluated, so the PDF is already written
    // when the body reads it.
    const auto totalPrinted = [&](const Result& r, const QString& pdf) {
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return totalWeight.match(pdf_tools::text(pdf)).captured(1);
    };
    const QString br = dir->filePath("br.pdf");
    const QString us = dir->filePath("us.pdf");
    const QString unset = dir->filePath("unset.pdf");
    // The same reference date in the three runs makes them total the same boxes, so unsetTotal can
    // be compared with brTotal as text.
    const QStringList base{"render", "--db", db, "--data-base", "28/06/2024"};
    const QString brTotal =
        totalPrinted(tool(base + QStringList{"--pdf", br, "--locale", "pt_BR"}), br);
    const QString usTotal =
        totalPrinted(tool(base + QStringList{"--pdf", us, "--locale", "en_US"}), us);
    const QString unsetTotal =
        totalPrinted(toolUnconfigured(base + QStringList{"--pdf", unset}), unset);
    // The same weight reads 8.581,164 here and 8,581.164 in the American pattern below. The
    // decimal sign tells them apart even under a thousand, where no group separator appears.
    EXPECT_TRUE(brTotal.contains(QRegularExpression("^\\d{1,3}(\\.\\d{3})*,\\d{3}$")))
        << brTotal.toStdString();
    EXPECT_TRUE(usTotal.contains(QRegularExpression("^\\d{1,3}(,\\d{3})*\\.\\d{3}$")))
        << usTotal.toStdString();
    EXPECT_EQ(unsetTotal, brTotal);
    EXPECT_TRUE(pdf_tools::text(unset).contains("28/06/2024"));
    EXPECT_TRUE(pdf_tools::text(us).contains("28/06/2024"));

    const Result bad = tool(base + QStringList{"--pdf", us, "--locale", "nowhere"});
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(bad.err.contains("--locale needs a locale"));
}

// --language chooses the language of the printed captions and of the workbook's titles, and
// Portuguese without it; the data print as the database holds them.
TEST_F(CommandsTest, TheLanguageOptionPrintsTheReportAndTheWorkbookTitlesInThatLanguage) {
    struct Case {
        QStringList language;
        const char* title;
        const char* grandTotal;
        const char* weightColumn;
    };
    for (const Case& c :
         {Case{{}, "Relação de Pallets e Produção", "Peso Total Geral:", "Peso"},
          Case{{"--language", "1"}, "Relação de Pallets e Produção", "Peso Total Geral:", "Peso"},
          Case{{"--language", "2"},
               "Relación de Pallets y Producción",
               "Peso total general:",
               "Peso"},
          Case{{"--language", "3"},
               "Pallet and Production Report",
               "Grand total weight:",
               "Weight"}}) {
        SCOPED_TRACE(c.title);
        const QString pdf = dir->filePath("language.pdf");
        const Result render = tool(QStringList{"render", "--db", db, "--pdf", pdf} + c.language);
        ASSERT_EQ(render.code, 0) << render.err.toStdString();
        const QString text = pdf_tools::text(pdf);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.title))) << text.left(400).toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.grandTotal)));
        const QString xlsx = dir->filePath("language.xlsx");
        const Result rows = tool(QStringList{"rows", "--db", db, "--xlsx", xlsx} + c.language);
        ASSERT_EQ(rows.code, 0) << rows.err.toStdString();
        const auto book = xlsx_tools::readBook(xlsx);
        EXPECT_EQ(book.title, QString::fromUtf8(c.title));
        ASSERT_FALSE(book.sheets.empty());
        QStringList titles;
        for (const auto& cell : book.sheets[0].rows[0]) titles << cell.value.toString();
        EXPECT_TRUE(titles.contains(QString::fromUtf8(c.weightColumn)))
            << titles.join(u',').toStdString();
    }
    const Result bad =
        tool({"render", "--db", db, "--pdf", dir->filePath("x.pdf"), "--language", "4"});
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(bad.err.contains("--language is 1, 2 or 3")) << bad.err.toStdString();
}

}  // namespace

// rows --xlsx read back with openpyxl: the detailed report's columns, each with one format
// whatever its values (Desossa holds midnights and times of day, shown as days), every date with
// its year (Embalagem prints "dd/mm hh:mm" on paper), weights of three decimals, the title row
// frozen and filtered over every row, the report's title and the user as the document's.
TEST_F(CommandsTest, RowsWorkbookColumnsAreTypedAsTheReportsColumns) {
    const QString xlsx = dir->filePath(QStringLiteral("linhas.xlsx"));
    const Result r = tool({"rows", "--db", db, "--xlsx", xlsx});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const auto book = xlsx_tools::readBook(xlsx);
    EXPECT_EQ(book.title, QStringLiteral("Relação de Pallets e Produção"));
    EXPECT_EQ(book.author, "MORVA");
    ASSERT_EQ(book.sheets.size(), 1u);
    const auto& sheet = book.sheets[0];
    ASSERT_GT(sheet.rows.size(), 100u);
    EXPECT_EQ(sheet.freeze, "A2");
    EXPECT_EQ(sheet.filter, QStringLiteral("A1:L%1").arg(sheet.rows.size()));
    QStringList titles;
    for (const auto& cell : sheet.rows[0]) titles << cell.value.toString();
    const auto column = [&titles](const char* title) {
        return static_cast<std::size_t>(titles.indexOf(QString::fromUtf8(title)));
    };
    const struct {
        const char* title;
        const char* kind;
        const char* format;
    } expected[] = {{"Alocação", "d", "dd\\/mm\\/yyyy"},
                    {"Desossa", "d", "dd\\/mm\\/yyyy"},
                    {"Embalagem", "d", "dd\\/mm\\/yyyy hh:mm"},
                    {"Peso", "n", "#,##0.000"}};
    int midnights = 0;
    int timesOfDay = 0;
    for (const auto& e : expected) {
        SCOPED_TRACE(e.title);
        ASSERT_TRUE(titles.contains(QString::fromUtf8(e.title))) << titles.join(u',').toStdString();
        const std::size_t at = column(e.title);
        for (std::size_t row = 1; row < sheet.rows.size(); ++row) {
            if (at >= sheet.rows[row].size() || sheet.rows[row][at].kind == "-") continue;
            const auto& cell = sheet.rows[row][at];
            ASSERT_EQ(cell.kind, e.kind) << "row " << row;
            ASSERT_EQ(cell.format, e.format) << "row " << row;
            if (e.kind[0] == 'd') {
                EXPECT_TRUE(cell.value.toString().startsWith(u"20")) << "row " << row;
            }
            if (QByteArray(e.title) == "Desossa")
                ++(cell.value.toString().endsWith(u"T00:00:00") ? midnights : timesOfDay);
        }
    }
    EXPECT_GT(midnights, 0);
    EXPECT_GT(timesOfDay, 0) << "the data shows no Desossa with a time of day";
}
