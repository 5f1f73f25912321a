// The criteria lookups of the report window: each statement, with and without the criteria that
// narrow it, run on the test plant; and the search buttons and F3 opening the real shared lookup
// dialog, whose pick lands in the field and is described by the field's exit rule.
#include <gtest/gtest.h>

#include "lookup/tf_pesquisa_global5.h"
#include "platform/ui/languages.h"
#include "reports/pallet_production/descriptions.h"
#include "reports/pallet_production/lookups.h"
#include "tests/reports/pallet_production/window.h"

namespace pallet_test {
namespace {

namespace pp = pallet_production;

// The first column of every row a statement selects, as text.
QStringList codes(const QString& sql) {
    session::Query q;
    q.setSql({sql});
    QStringList values;
    for (q.open(); !q.eof(); q.next()) values << q.field(0).asText();
    return values;
}

class LookupStatementsTest : public ::testing::Test {
  protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    Plant plant;
};

TEST_F(LookupStatementsTest, EachLookupOffersWhatItsCriteriaLeave) {
    struct Case {
        const char* why;
        QString sql;
        QStringList expected;
    };
    const Case cases[] = {
        {"every chamber", pp::camaraLookup(), {"5", "6"}},
        {"every pallet, with or without chamber", pp::palletLookup(0), {"9", "10", "123"}},
        {"the pallets of chamber 5", pp::palletLookup(5), {"9"}},
        {"every address, by identifier: search code or identifier",
         pp::enderecoLookup(0),
         {"77", "1001"}},
        {"the addresses of chamber 6", pp::enderecoLookup(6), {"1001"}},
        {"every production order", pp::ordemProducaoLookup("0", 0), {"300", "301"}},
        {"the orders of product P1, blanks around it", pp::ordemProducaoLookup(" P1 ", 0), {"300"}},
        {"the orders of company 1", pp::ordemProducaoLookup("0", 1), {"300"}},
        {"a product code with a quote finds nothing and breaks nothing",
         pp::ordemProducaoLookup("P'1' OR '1'='1", 0),
         {}},
        {"every product of an order", pp::produtoLookup(0, 0), {"P1", "P2"}},
        {"the products of order 301", pp::produtoLookup(301, 0), {"P2"}},
        {"the products of company 1", pp::produtoLookup(0, 1), {"P1"}},
        {"every mix", pp::mixLookup(), {"7", "8"}},
        {"only countries a sales order goes to", pp::destinoLookup(), {"76"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        QStringList found = codes(c.sql);
        if (!c.sql.contains(QStringLiteral("order by"), Qt::CaseInsensitive)) found.sort();
        QStringList expected = c.expected;
        if (!c.sql.contains(QStringLiteral("order by"), Qt::CaseInsensitive)) expected.sort();
        EXPECT_EQ(found, expected);
    }
}

// The column aliases are the titles the lookup dialog shows over its grid, accents and all; the
// first column is the code returned.
TEST_F(LookupStatementsTest, EachLookupTitlesItsColumnsAsTheUserReadsThem) {
    struct Case {
        const char* lookup;
        QString sql;
        QStringList titles;
    };
    const Case cases[] = {
        {"chamber", pp::camaraLookup(), {"Código", "Câmara"}},
        {"pallet", pp::palletLookup(5), {"Pallet", "Câmara"}},
        {"address", pp::enderecoLookup(5), {"Endereço Almoxarifado", "Descrição Almoxarifado"}},
        {"production order",
         pp::ordemProducaoLookup("P1", 1),
         {"N° Ordem de Produção", "Descrição"}},
        {"product", pp::produtoLookup(300, 1), {"Código", "Descrição"}},
        {"product mix", pp::mixLookup(), {"Código", "Descrição"}},
        {"destination", pp::destinoLookup(), {"Código", "Descrição"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lookup);
        session::Query q;
        q.setSql({c.sql});
        q.open();
        QStringList titles;
        for (int i = 0; i < q.fieldCount(); ++i) titles << q.fieldName(i);
        EXPECT_EQ(titles.join(u'|').toStdString(), c.titles.join(u'|').toStdString());
    }
}

// Conditions are written as the database reads them, whatever the user's separators: a number in
// its shortest form with a full stop, a code inside a literal with its quotes doubled; the
// address lookup keeps its ordering after the chamber's condition.
TEST_F(LookupStatementsTest, ConditionsAreWrittenIndependentlyOfTheLocale) {
    EXPECT_TRUE(pp::palletLookup(2.5).endsWith("   AND c.codigo_camara = 2.5"));
    EXPECT_FALSE(pp::palletLookup(0).contains("codigo_camara ="));
    EXPECT_TRUE(pp::enderecoLookup(5).endsWith(
        "c.id_camara(+) and c.codigo_camara = 5 order by id_endereco_almoxarifado "));
    EXPECT_TRUE(pp::enderecoLookup(0).endsWith("(+)  order by id_endereco_almoxarifado "));
    EXPECT_TRUE(
        pp::ordemProducaoLookup("O'Neil", 12)
            .endsWith("   AND p.codigo_produto      = 'O''Neil'   AND lp.codigo_empresa     = 12"));
    EXPECT_TRUE(pp::ordemProducaoLookup("0", 0).endsWith("lp.id_linha_producao(+) "));
    EXPECT_TRUE(pp::produtoLookup(300, 0).endsWith("   AND t.id_tabela_pcp     = 300"));
}

class LookupsWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
    }
    void TearDown() override {
        delete std::exchange(F_PesquisaGlobal5, nullptr);
        WindowTest::TearDown();
    }

    // Presses the button (or runs `trigger`) with `act` done on the lookup dialog while it shows; a
    // dialog `act` leaves open is cancelled. Returns the codes the dialog listed.
    QStringList lookup(const std::function<void()>& trigger,
                       const std::function<void(TF_PesquisaGlobal5&)>& act) {
        QStringList listed;
        QTimer::singleShot(0, F_PesquisaGlobal5, [&] {
            TF_PesquisaGlobal5& dialog = *F_PesquisaGlobal5;
            if (!dialog.isVisible()) return;
            const QAbstractItemModel& rows = *dialog.DBGrid1->model();
            for (int row = 0; row < rows.rowCount(); ++row)
                listed << rows.index(row, 0).data().toString();
            act(dialog);
            if (dialog.isVisible()) dialog.reject();
        });
        trigger();
        QApplication::processEvents();
        return listed;
    }
    // Confirms the row whose code is `code`.
    static std::function<void(TF_PesquisaGlobal5&)> choose(const QString& code) {
        return [code](TF_PesquisaGlobal5& dialog) {
            const QAbstractItemModel& rows = *dialog.DBGrid1->model();
            for (int row = 0; row < rows.rowCount(); ++row) {
                if (rows.index(row, 0).data().toString() != code) continue;
                dialog.DBGrid1->setCurrentIndex(rows.index(row, 0));
                dialog.B_OK->click();
                return;
            }
        };
    }
    static void cancel(TF_PesquisaGlobal5& dialog) { dialog.B_Cancela->click(); }
};

TEST_F(LookupsWindowTest, APalletPickedAmongThoseOfTheChamberIsWrittenAndDescribed) {
    check(window->cbCamara);
    typeInto(window->nedtCamara, "6");
    check(window->cbPallet);
    // One pallet in chamber 6: the dialog confirms it by itself.
    lookup([&] { window->psqPallet->click(); }, choose("123"));
    EXPECT_EQ(window->nedtPallet->Value(), 123);
    EXPECT_EQ(window->lblPallet->text(), "123");

    typeInto(window->nedtCamara, "0");
    const QStringList listed = lookup([&] { window->psqPallet->click(); }, choose("10"));
    EXPECT_EQ(listed.size(), 3) << listed.join(',').toStdString();
    EXPECT_EQ(window->nedtPallet->Value(), 10);
}

// In Spanish the pallet lookup titles its columns in Spanish and shows the statement's 'Nenhuma'
// of a pallet without a chamber as "Ninguna"; the pallet picked is the statement's value.
TEST_F(LookupsWindowTest, InSpanishThePalletLookupReadsInSpanishAndPicksThePallet) {
    ui::QtTranslation translation;
    translation.setLanguage(2);
    check(window->cbPallet);
    QStringList titles;
    QStringList chambers;
    lookup([&] { window->psqPallet->click(); },
           [&](TF_PesquisaGlobal5& dialog) {
               const QAbstractItemModel& rows = *dialog.DBGrid1->model();
               for (int c = 0; c < rows.columnCount(); ++c)
                   titles << rows.headerData(c, Qt::Horizontal).toString();
               for (int row = 0; row < rows.rowCount(); ++row)
                   chambers << rows.index(row, 1).data().toString();
               choose("10")(dialog);
           });
    EXPECT_EQ(titles, QStringList({"Pallet", "Cámara"}));
    EXPECT_TRUE(chambers.contains(QStringLiteral("Ninguna"))) << chambers.join(',').toStdString();
    EXPECT_FALSE(chambers.contains(QStringLiteral("Nenhuma")));
    EXPECT_EQ(window->nedtPallet->Value(), 10);
}

TEST_F(LookupsWindowTest, AnAddressIsWrittenAsItsCodeAndDescribedByItsChamber) {
    check(window->chEndereco);
    const QStringList listed = lookup([&] { window->psqEndereco->click(); }, choose("77"));
    EXPECT_EQ(listed, QStringList({"77", "1001"}));
    EXPECT_EQ(window->nedEndereco->text(), "77");
    EXPECT_EQ(window->LblEndereco->text(), "Rua A");
}

TEST_F(LookupsWindowTest, CancellingChangesNothing) {
    check(window->cbProduto);
    typeInto(window->edtProduto, "P2");
    lookup([&] { window->psqProduto->click(); }, cancel);
    EXPECT_EQ(window->edtProduto->text(), "P2");
    EXPECT_EQ(window->lblProduto->text(), "Costela");
}

TEST_F(LookupsWindowTest, F3InTheChamberFieldOpensItsLookup) {
    check(window->cbCamara);
    window->nedtCamara->setFocus();
    QApplication::processEvents();
    lookup([&] { QTest::keyClick(window->nedtCamara, Qt::Key_F3); }, choose("6"));
    EXPECT_EQ(window->nedtCamara->Value(), 6);
    EXPECT_EQ(window->lblCamara->text(), "Câmara 6");
}

// The field being left refuses (a destination no sales order goes to): the lookup that would
// take the focus does not open.
TEST_F(LookupsWindowTest, AFieldThatRefusesToBeLeftKeepsTheLookupClosed) {
    check(window->cbDestinoAbate);
    window->edtDestino->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(window->edtDestino, "156");
    check(window->cbCamara);
    bool shown = false;
    lookup([&] { window->psqCamara->click(); }, [&](TF_PesquisaGlobal5&) { shown = true; });
    EXPECT_FALSE(shown);
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, pp::destinoNotFound());
    EXPECT_EQ(window->nedtCamara->Value(), 0);
}

}  // namespace
}  // namespace pallet_test
