// The report headless, end to end: pallet-report rows and render on a demo database, read back
// with pdftotext, whose grand totals must equal the sums of a direct query on the same file;
// criteria options refused with a message naming the option.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "hostdb/demo_data.h"
#include "platform/db/server.h"

namespace {

struct Result {
    int code;
    QString out;
    QString err;
};

Result tool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(PALLET_REPORT_TOOL), args);
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A cell of the CSV that rows prints, by row and column name: cells are split at the commas
// outside quotes (a quoted cell keeps its quotes; the cells read here have none).
QString celula(const QStringList& lines, int row, const QString& column) {
    static const QRegularExpression separador(QStringLiteral(",(?=(?:[^\"]*\"[^\"]*\")*[^\"]*$)"));
    return lines[row].split(separador).value(lines[0].split(separador).indexOf(column));
}

// A number as the report prints it under the C locale of the test ("8,581.164").
double printed(QString text) {
    return text.remove(u',').toDouble();
}

class CommandsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        db = dir->filePath("demo.sqlite");
        hostdb::DemoOptions options;
        options.boxes = 4000;
        hostdb::generateDemoDatabase(db.toStdString(), options);
    }
    static void TearDownTestSuite() { delete dir; }

    // Boxes and weight straight from the tables: the boxes on a pallet that are still in stock
    // and belong to a production-order item, optionally of one chamber.
    static std::pair<double, double> somaDireta(int camara = 0) {
        auto session = db::openServerSession({.path = db.toStdString()});
        auto c = session->query(
            "SELECT COUNT(*), SUM(l.peso) FROM morva_pcp.lote_entrada l, morva_pcp.pallet pa, "
            "morva_mat.camara c WHERE l.id_pallet = pa.id_pallet AND pa.id_camara = c.id_camara(+) "
            "AND l.expedido = 0 AND l.cancelado = 0 AND l.id_item_tabela_pcp IS NOT NULL "
            "AND (:camara = 0 OR c.codigo_camara = :camara)",
            {{"camara", camara}});
        c->next();
        return {c->value(0).toDouble(), c->value(1).toDouble()};
    }

    static QTemporaryDir* dir;
    static QString db;
};

QTemporaryDir* CommandsTest::dir = nullptr;
QString CommandsTest::db;

TEST_F(CommandsTest, TheDetailedReportShowsTitleCriteriaGroupsAndTotalsEqualToADirectSum) {
    for (int camara : {0, 1}) {
        SCOPED_TRACE(camara);
        const QString pdf = dir->filePath(QStringLiteral("ana%1.pdf").arg(camara));
        QStringList args{"render", "--db", db, "--pdf", pdf};
        if (camara) args << "--camara" << QString::number(camara);
        const Result r = tool(args);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains("Relação de Pallets e Produção"));
        for (const char* label :
             {"Empresa:", "Ordem de Produção:", "Produto:", "Linhas Produto:", "Mix Produto:",
              "Destino:", "Endereço Almoxarifado:", "Data de Produção:", "Data de Alocação:",
              "Data Abate:", "Pallet:", "EST21"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(label))) << label;
        EXPECT_TRUE(text.contains("Câmara:"));
        EXPECT_TRUE(text.contains("Endereço:"));
        EXPECT_TRUE(text.contains("Total de caixas do Almoxarifado:"));
        EXPECT_EQ(text.contains("Total de caixas:"), camara != 0) << "chamber footers by criterion";
        const QRegularExpression geral(
            "Total Geral de caixas:\\s+(\\d+)\\s+Peso Total Geral:\\s+([\\d,.]+)");
        const auto m = geral.match(text);
        ASSERT_TRUE(m.hasMatch()) << text.right(2000).toStdString();
        const auto [boxes, weight] = somaDireta(camara);
        EXPECT_GT(boxes, 0);
        EXPECT_EQ(m.captured(1).toDouble(), boxes);
        EXPECT_NEAR(printed(m.captured(2)), weight, 0.0005);
    }
}

TEST_F(CommandsTest, TheSummaryReportCountsTheSameBoxesPerPallet) {
    const QString pdf = dir->filePath("sint.pdf");
    const Result r = tool({"render", "--db", db, "--pdf", pdf, "--sintetico"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Relação de Pallets e Produção"));
    EXPECT_TRUE(text.contains("Qtde Caixas"));
    EXPECT_TRUE(text.contains("Período Desossa/Embalagem"));
    EXPECT_FALSE(text.contains("Total Geral")) << "no end-of-report totals";
    double total = 0;
    const QRegularExpression endereco("Total de caixas por Endereço almoxarifado\\s+(\\d+)");
    for (auto it = endereco.globalMatch(text); it.hasNext();)
        total += it.next().captured(1).toDouble();
    EXPECT_EQ(total, somaDireta().first);
}

TEST_F(CommandsTest, RowsPrintTheStatementsRowsThroughTheSameBinding) {
    const Result all = tool({"rows", "--db", db});
    ASSERT_EQ(all.code, 0) << all.err.toStdString();
    const QStringList lines = all.out.split("\r\n", Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("P_USUARIO,P_EMPRESA,"));
    EXPECT_EQ(lines.size() - 1, somaDireta().first);
    EXPECT_EQ(celula(lines, 1, "P_MIX"), "Todos") << "the mix off reads as every criterion off";

    const Result mix = tool({"rows", "--db", db, "--mix", "1", "--sem-data-embalagem"});
    ASSERT_EQ(mix.code, 0) << mix.err.toStdString();
    EXPECT_TRUE(mix.out.contains(",1 - Mix Churrasco,"));
    EXPECT_LT(mix.out.count("\r\n"), all.out.count("\r\n"));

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
             Case{{"--data-producao", "01/05/2024"}, 2, "--data-producao needs two dates"},
             Case{{"--data-abate", "01/05/2024,2024-05-02"}, 2, "--data-abate needs a date"},
             Case{{"--tipo-data", "ontem"}, 2, "--tipo-data is producao or embalagem"},
             Case{{"--pallet"}, 2, "--pallet needs a value"},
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
    EXPECT_TRUE(noPdf.err.contains("--pdf is required"));
}

}  // namespace
