// The lookup grid's model over a real host database: rows come a batch at a time, titles are the
// query's names in bold, values keep their types, and a refused statement leaves it empty
// (lookup/query_grid_model.h).
#include <gtest/gtest.h>

#include <QFont>

#include "lookup/query_grid_model.h"
#include "session/query.h"
#include "tests/lookup/fruit_database.h"

namespace {

using lookup::QueryGridModel;

// Runs the grid model against a filled database. Each test gives query its statement and then
// calls model.open(), which reads the first batch; fetchMore adds further batches for as long as
// canFetchMore allows, the protocol a Qt view follows when scrolled. Rows, titles and types are
// checked through the model, and whether the result is still open through the query, which the two
// share.
class QueryGridModelTest : public ::testing::Test {
  protected:
    lookup_test::FruitDatabase database;
    session::Query query;
    // Built from query, so it must stay declared after it: members are constructed in order of
    // declaration and destroyed in reverse.
    QueryGridModel model{query};
};

TEST_F(QueryGridModelTest, ALargeResultIsReadOneBatchAtATime) {
    // Must be more than two batches, or the counts checked after the first and second read would
    // not hold.
    constexpr int kRows = 10'000;
    database.addNumbers(kRows);
    query.addLine(QStringLiteral("select numero from teste.numero order by numero"));
    model.open();
    EXPECT_EQ(model.rowCount(), QueryGridModel::kBatchRows);
    ASSERT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 2 * QueryGridModel::kBatchRows);
    while (model.canFetchMore({})) model.fetchMore({});
    ASSERT_EQ(model.rowCount(), kRows);
    // Row indexes start at 0 and the numbers at 1, so row 9999 holds 10000.
    EXPECT_EQ(model.value(kRows - 1, 0).toDouble(), kRows);
    // The first row of the second batch: its number follows the last one of the first batch, so
    // nothing is repeated or skipped at the edge.
    EXPECT_EQ(model.value(QueryGridModel::kBatchRows, 0).toDouble(),
              QueryGridModel::kBatchRows + 1);
}

// Row counts on either side of a batch's edge: the last batch is never read twice or lost.
TEST_F(QueryGridModelTest, EveryRowIsReadOnceAcrossBatchEdges) {
    // One row more than a batch is enough for every case below, as the parameter n cuts the result
    // down to the wanted size.
    database.addNumbers(QueryGridModel::kBatchRows + 1);
    for (const int rows : {0, 1, QueryGridModel::kBatchRows - 1, QueryGridModel::kBatchRows,
                           QueryGridModel::kBatchRows + 1}) {
        SCOPED_TRACE(rows);
        // setSql replaces the statement of the round before, and n is set again before each open.
        // With n at 0 no number matches, which covers the empty result.
        query.setSql(
            {QStringLiteral("select numero from teste.numero where numero <= :n "
                            "order by numero")});
        query.setInteger(QStringLiteral("n"), rows);
        model.open();
        while (model.canFetchMore({})) model.fetchMore({});
        ASSERT_EQ(model.rowCount(), rows);
        // ASSERT stops at the first wrong row instead of reporting every row after it.
        for (int i = 0; i < rows; ++i) ASSERT_EQ(model.value(i, 0).toDouble(), i + 1);
    }
}

TEST_F(QueryGridModelTest, TitlesAreTheQueryNamesInBoldAndCellsShowTextNumbersToTheRight) {
    // Row 4 has a name and row 6 has none, so two rows cover both a text and a null.
    query.addLine(
        QStringLiteral("select codigo \"Código\", nome, rowid from teste.fruta where codigo in (4, "
                       "6) order by 1"));
    model.open();
    ASSERT_EQ(model.columnCount(), 3);
    // A quoted alias keeps its spelling, while the unquoted nome comes back as NOME.
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Código");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "NOME");
    // Compared in upper case, so the test does not depend on how the database spells this name.
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString().toUpper(), "ROWID");
    EXPECT_TRUE(model.headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole).toString(), "O'Neil");
    // The integer column arrives as a double, the type the number checks in these tests read.
    EXPECT_EQ(model.value(0, 0).typeId(), QMetaType::Double);
    const auto alignment = [&](int column) {
        return model.data(model.index(0, column), Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    // Only the horizontal bit is tested, so a vertical flag in the same value does no harm.
    EXPECT_TRUE(alignment(0) & Qt::AlignRight) << "a number";
    EXPECT_TRUE(alignment(1) & Qt::AlignLeft) << "a text";
    EXPECT_FALSE(model.value(1, 1).isValid()) << "a null name is null, not empty text";
    EXPECT_FALSE(model.value(5, 0).isValid()) << "past the rows";
}

TEST_F(QueryGridModelTest, ARefusedStatementLeavesTheModelEmptyAndTheQueryClosed) {
    query.addLine(QStringLiteral("select codigo from teste.fruta"));
    // A successful open comes first, so the zero counts below show that the old rows and columns
    // were dropped, not that none were ever loaded.
    model.open();
    ASSERT_GT(model.rowCount(), 0);
    query.setSql({QStringLiteral("select sem_coluna from teste.fruta")});
    EXPECT_ANY_THROW(model.open());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    EXPECT_FALSE(query.active());
    EXPECT_FALSE(model.canFetchMore({}));
}

}  // namespace
