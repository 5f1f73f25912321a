// The binding of the report's criteria: the 22 parameters, in order, with their kinds, for the
// criteria that change them (no database: the binding is a value).
#include <gtest/gtest.h>

#include <QStringList>
#include <set>

#include "platform/ui/regional_format.h"
#include "reports/pallet_production/criterios.h"
#include "reports/pallet_production/criterios_header.h"
#include "reports/pallet_production/statements.h"

namespace {

namespace pp = pallet_production;
using Value = std::variant<double, qint64, QString, QDate>;

// A fixed day passed in as today, so that DATA_BASE, which takes it while no reference date is
// checked, has a value the tests can state.
const QDate kToday(2024, 6, 28);

// Collapses the ordered list into a map, which loses the order and would let a later duplicate
// overwrite an earlier one; the tests of the full list and of the names cover those two rules.
std::map<QString, Value> byName(const pp::ReportCriterios& c) {
    std::map<QString, Value> values;
    for (const pp::Parameter& p : pp::reportParameters(c, kToday)) values[p.name] = p.value;
    return values;
}

TEST(CriteriosTest, EveryCriterionOffBindsTheValuesThatMeanAllInTheTablesOrder) {
    const std::vector<pp::Parameter> params = pp::reportParameters({}, kToday);
    // Empty date fields leave their ranges open: from the earliest date up to the latest.
    const QDate earliest(1, 1, 1), latest(9999, 12, 31);
    // Two variants are equal only if they hold the same alternative as well as the same value, so
    // this table fixes the kinds too: 0.0 does not match qint64{0}, and the text "0" matches
    // neither.
    const std::vector<std::pair<QString, Value>> expected{
        {"codigo_empresa", 0.0},
        {"id_pallet", 0.0},
        {"codigo_camara", 0.0},
        {"id_tabela_pcp", 0.0},
        {"codigo_produto", QStringLiteral("0")},
        {"numero_caixa", QStringLiteral("0")},
        {"ID_ENDERECO_ALMOXARIFADO", 0.0},
        {"data_producao_ini", earliest},
        {"data_producao_fim", latest},
        {"data_alocacao_ini", earliest},
        {"data_alocacao_fim", latest},
        {"data_producao", QStringLiteral("N")},
        {"data_etiqueta", QStringLiteral("N")},
        {"data_alocacao", QStringLiteral("N")},
        {"valida_palletizacao", 0.0},
        {"DATA_ABATE", QStringLiteral("N")},
        {"data_abate_ini", earliest},
        {"data_abate_fim", latest},
        {"codigo_pais", 0.0},
        {"cabecalho_mix", QStringLiteral("Todos")},
        {"P_DATABASE", qint64{0}},
        {"DATA_BASE", kToday},
    };
    // The loop below indexes both lists with one counter, so a difference in length has to stop
    // the test here.
    ASSERT_EQ(params.size(), expected.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
        SCOPED_TRACE(expected[i].first.toStdString());
        EXPECT_EQ(params[i].name, expected[i].first);
        EXPECT_EQ(params[i].value, expected[i].second);
    }
}

// The parameter names a statement text holds: each ":name" outside its string literals, quoted
// names and comments, lower-cased (names are compared without regard to case).
std::set<QString> namesIn(const QString& statement) {
    std::set<QString> names;
    // Underscores count, so "data_abate_ini" is read as one name and not cut at "data".
    const auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    for (qsizetype i = 0; i < statement.size(); ++i) {
        const QChar c = statement[i];
        if (c == u'\'' || c == u'"') {
            // Lands on the closing quote and the loop's ++i steps past it, so a colon inside the
            // literal, as in 'hh:mi', is never taken for a parameter. With no closing quote
            // indexOf gives -1, which ends the scan at the bottom of the loop.
            i = statement.indexOf(c, i + 1);  // a doubled quote reads as two literals here
        } else if (statement.mid(i, 2) == u"/*") {
            i = statement.indexOf(u"*/", i + 2) + 1;
        } else if (statement.mid(i, 2) == u"--") {
            i = statement.indexOf(u'\n', i);
        } else if (c == u':' && i + 1 < statement.size() && isNameChar(statement[i + 1])) {
            // For ":camara = 0" at i = 0, end stops at 7, the six characters from 1 are "camara",
            // and i becomes 6 so that ++i goes on at the blank. A colon with no name character
            // after it, as in ":=", is passed over.
            qsizetype end = i + 1;
            while (end < statement.size() && isNameChar(statement[end])) ++end;
            names.insert(statement.mid(i + 1, end - i - 1).toLower());
            i = end - 1;
        }
        if (i < 0) break;  // an unclosed literal or comment runs to the end
    }
    return names;
}

TEST(CriteriosTest, EveryNameTheStatementsHoldIsBoundOnceAndNoOtherIs) {
    std::set<QString> bound;
    // insert reports false for a name already in the set, so two parameters that differ only in
    // case fail here as duplicates.
    for (const pp::Parameter& p : pp::reportParameters({}, kToday))
        EXPECT_TRUE(bound.insert(p.name.toLower()).second) << p.name.toStdString();
    // Each statement is compared with the bound names by itself: a parameter that only one of the
    // two layouts uses fails for the other.
    for (const char* statement : {pp::kRelatorioAna, pp::kRelatorioSint}) {
        const std::set<QString> held = namesIn(QString::fromUtf8(statement));
        // Sets iterate sorted, so the joined texts are equal exactly when the names are, and a
        // failure prints both lists readably.
        EXPECT_EQ(QStringList(held.begin(), held.end()).join(' ').toStdString(),
                  QStringList(bound.begin(), bound.end()).join(' ').toStdString());
    }
}

// Criteria that change some parameters, and the parameters they change.
TEST(CriteriosTest, CriteriaChangeExactlyTheirParameters) {
    struct Case {
        const char* what;
        std::function<void(pp::ReportCriterios&)> set;
        // Only the differences from the binding with every criterion off; a parameter that changes
        // without being listed here fails the case.
        std::map<QString, Value> changed;
    };
    const QDate d1(2024, 5, 1), d2(2024, 5, 10);
    const std::vector<Case> cases{
        {"production date",
         [&](auto& c) {
             c.dataProducao = {true, d1, d2};
         },
         {{"data_producao", QStringLiteral("S")},
          {"data_producao_ini", d1},
          {"data_producao_fim", d2}}},
        {"label date (Embalagem)",
         [&](auto& c) {
             // The label date has no range of its own: the dates still go into data_producao_ini
             // and data_producao_fim, and dateKind only decides which flag reads "S", here
             // data_etiqueta while data_producao stays "N".
             c.dataProducao = {true, d1, d2};
             c.dateKind = pp::DateKind::Embalagem;
         },
         {{"data_etiqueta", QStringLiteral("S")},
          {"data_producao_ini", d1},
          {"data_producao_fim", d2}}},
        {"Embalagem chosen while the box is off changes nothing",
         [&](auto& c) { c.dateKind = pp::DateKind::Embalagem; },
         {}},
        {"dates of a range whose box is off are bound all the same",
         [&](auto& c) {
             // The flag data_alocacao stays "N", which is why it is missing from the changes
             // below.
             c.dataAlocacao = {false, d1, d2};
         },
         {{"data_alocacao_ini", d1}, {"data_alocacao_fim", d2}}},
        {"slaughter date from a day on: the end stays the latest date",
         [&](auto& c) {
             // A null QDate marks the side not given, so data_abate_fim keeps 31/12/9999 from the
             // baseline.
             c.dataAbate = {true, d1, QDate()};
         },
         {{"DATA_ABATE", QStringLiteral("S")}, {"data_abate_ini", d1}}},
        {"production date up to a day: the start stays the earliest date",
         [&](auto& c) {
             c.dataProducao = {true, QDate(), d2};
         },
         {{"data_producao", QStringLiteral("S")}, {"data_producao_fim", d2}}},
        {"allocation date from a day on",
         [&](auto& c) {
             c.dataAlocacao = {true, d1, QDate()};
         },
         {{"data_alocacao", QStringLiteral("S")}, {"data_alocacao_ini", d1}}},
        {"reference date 10/05/2024",
         [&](auto& c) {
             c.dataBaseChecked = true;
             c.dataBase = d2;
         },
         {{"P_DATABASE", qint64{1}}, {"DATA_BASE", d2}}},
        {"mix with an empty text reads 0",
         [&](auto& c) {
             // The mix reaches the binding only as this heading of code, " - " and description; no
             // other parameter changes with it.
             c.mix = true;
             c.mixCode = QString();
             c.mixDescription = QStringLiteral("Mix Três");
         },
         {{"cabecalho_mix", QStringLiteral("0 - Mix Três")}}},
        {"codes and texts, untrimmed",
         [&](auto& c) {
             c.empresa = 2;
             c.camara = 5;
             c.pallet = 9;
             c.endereco = 77;
             c.ordemProducao = 300;
             c.destino = 76;
             // The binding passes blanks on as they are, so any trimming has to happen before the
             // criteria are filled.
             c.produto = QStringLiteral(" P1");
             c.etiqueta = QStringLiteral("C001 ");
             // Bound as the double 1.0, unlike the reference date's flag P_DATABASE, which is a
             // qint64.
             c.validaPalletizacao = true;
         },
         {{"codigo_empresa", 2.0},
          {"codigo_camara", 5.0},
          {"id_pallet", 9.0},
          {"ID_ENDERECO_ALMOXARIFADO", 77.0},
          {"id_tabela_pcp", 300.0},
          {"codigo_pais", 76.0},
          {"codigo_produto", QStringLiteral(" P1")},
          {"numero_caixa", QStringLiteral("C001 ")},
          {"valida_palletizacao", 1.0}}},
    };
    const std::map<QString, Value> off = byName({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh criteria for each case, so nothing set by one carries over to the next.
        pp::ReportCriterios criterios;
        c.set(criterios);
        std::map<QString, Value> expected = off;
        // A name misspelt in a case would be added as an extra entry, and the comparison of whole
        // maps would then fail.
        for (const auto& [name, value] : c.changed) expected[name] = value;
        EXPECT_EQ(byName(criterios), expected);
    }
}

// The header's reading of a range: only the dates given.
TEST(CriteriosTest, ARangeIsPrintedWithTheDatesGivenOnly) {
    // Set before any range is printed, as the expected texts below are spelled in this format.
    ui::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
    const QDate d1(2024, 6, 26), d2(2024, 6, 27);
    struct Case {
        pp::DateRange range;
        const char* printed;
    };
    // "Todas" comes out in two ways: the range is unchecked, even with both dates filled in, or it
    // is checked with neither date given.
    for (const Case& c : {
             Case{{false, d1, d2}, "Todas"},
             Case{{true, d1, d2}, "26/06/2024 à 27/06/2024"},
             Case{{true, d1, QDate()}, "a partir de 26/06/2024"},
             Case{{true, QDate(), d2}, "até 27/06/2024"},
             Case{{true, QDate(), QDate()}, "Todas"},
         }) {
        EXPECT_EQ(pp::periodText(c.range), QString::fromUtf8(c.printed));
    }
}

}  // namespace
