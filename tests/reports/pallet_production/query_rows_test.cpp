// The data pipeline pp_Relatorio over the run query (reports/pallet_production/query_rows.h): the
// texts the statements write themselves where the data has none reach the report in the user's
// language and are the statements' own in Portuguese; the data is never changed.
#include <gtest/gtest.h>

#include "platform/ui/languages.h"
#include "reports/pallet_production/query_rows.h"
#include "session/database.h"
#include "session/query.h"
#include "tests/session/host_database.h"

namespace {

TEST(QueryRowsTest, TheStatementsOwnTextsPrintInTheUsersLanguageAndTheDataAsItIs) {
    testing_support::HostDatabase host;
    session::Database database{QStringLiteral("Data_Base")};
    database.adopt(&host.session());
    session::Query query;
    // The fallbacks as the statements write them (one branch with a trailing blank), a production
    // period, the period of a pallet without dates, and data that merely looks like them.
    query.addLine(QStringLiteral(
        "select 'SEM CAMARA' descricao_camara, 'Sem Endereçamento do Almoxarifado ' descricao, "
        "'Sem Endereçamento do Almoxarifado' descricao_e, '26/06/2024 à 28/06/2024' "
        "periodo_producao, "
        "'SEM CAMARA FRIA' camara_da_planta, 'Rua à direita' endereco_da_planta, 42 numero "
        "from dual union all "
        "select 'Câmara 1', 'Rua A', 'Rua B', ' ', 'x', 'y', 7 from dual"));
    struct Case {
        int language;
        QStringList first;
    };
    const QStringList second{"Câmara 1", "Rua A", "Rua B", " ", "x", "y", "7"};
    for (const Case& c :
         {Case{1,
               {"SEM CAMARA", "Sem Endereçamento do Almoxarifado ",
                "Sem Endereçamento do Almoxarifado", "26/06/2024 à 28/06/2024", "SEM CAMARA FRIA",
                "Rua à direita", "42"}},
          Case{2,
               {"SIN CÁMARA", "Sin Ubicación de Almacén ", "Sin Ubicación de Almacén",
                "26/06/2024 a 28/06/2024", "SEM CAMARA FRIA", "Rua à direita", "42"}},
          Case{3,
               {"NO CHAMBER", "No Warehouse Address ", "No Warehouse Address",
                "26/06/2024 to 28/06/2024", "SEM CAMARA FRIA", "Rua à direita", "42"}}}) {
        SCOPED_TRACE(c.language);
        ui::QtTranslation translation;
        translation.setLanguage(c.language);
        query.open();
        pallet_production::QueryRows rows(query);
        rows.restart();
        for (const QStringList& expected : {c.first, second}) {
            ASSERT_TRUE(rows.next());
            QStringList values;
            for (int column = 0; column < rows.columns().size(); ++column)
                values << rows.value(column).toString();
            EXPECT_EQ(values, expected);
            EXPECT_NE(rows.value(6).typeId(), QMetaType::QString) << "numbers stay numbers";
        }
        EXPECT_FALSE(rows.next());
        query.close();
    }
}

}  // namespace
