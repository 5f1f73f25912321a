// The lookups' window of rows and its grid model over a real host database, with a small window
// so that most rows are never in memory: any row reached forwards, backwards and at the end in
// the statement's order (on the file and on the server), the count, the memory kept, and the marks
// of the multi-selection model over rows not in memory (lookup/row_window.h,
// lookup/lookup_grid_model.h, lookup/marks.h).
#include <gtest/gtest.h>

#include <unistd.h>

#include <QCoreApplication>
#include <string>

#include "lookup/lookup_grid_model.h"
#include "lookup/marks.h"
#include "lookup/row_window.h"
#include "lookup/selection_grid_model.h"
#include "platform/db/session.h"
#include "session/database.h"
#include "session/query.h"
#include "tests/lookup/fruit_database.h"
#include "tests/platform/db/postgres/test_cluster.h"

namespace {

constexpr int kRows = 1000;
constexpr int kWindow = 50;

class RowWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        database.addNumbers(kRows);
        // Descending, so a row's place in the statement's order is not its number's.
        query.setSql({QStringLiteral("select numero from teste.numero order by numero desc")});
    }
    double numberAt(int index) const {
        const lookup::RowWindow::Row* row = window.row(index);
        return row ? (*row)[0].asFloat() : -1;
    }

    lookup_test::FruitDatabase database;
    session::Query query;
    lookup::RowWindow window{query, kWindow};
};

// Rows asked for in any order come in the statement's order, and memory never holds more than
// the window around the view and the rows just behind the cursor. `window` runs the numbers
// kRows down to 1.
void expectEveryRowReached(lookup::RowWindow& window) {
    window.open();
    EXPECT_FALSE(window.count()) << "a result larger than the window is not counted at once";
    struct Case {
        const char* what;
        int index;
        bool downward;
    };
    const Case cases[] = {
        {"the first row", 0, true},          {"ahead of the cursor", 600, true},
        {"just past the window", 700, true}, {"behind it: the statement runs again", 10, false},
        {"the last row", kRows - 1, true},   {"back to the middle", kRows / 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.bringIn(c.index, c.downward);
        const lookup::RowWindow::Row* row = window.row(c.index);
        ASSERT_TRUE(row);
        EXPECT_EQ((*row)[0].asFloat(), kRows - c.index);
        EXPECT_LE(window.rowsInMemory(), 2 * kWindow);
    }
    EXPECT_EQ(window.count(), kRows) << "reaching the end counts the rows";
}

TEST_F(RowWindowTest, AnyRowIsReachedForwardsBackwardsAndAtTheEnd) {
    expectEveryRowReached(window);
}

// The same on the server, whose rows stream in batches: running the statement again means a new
// stream, and stepping to a row reads the batches before it.
TEST(RowWindowServerTest, AnyRowIsReachedForwardsBackwardsAndAtTheEnd) {
    const std::string uri = db::postgres::test::testClusterUri();
    ASSERT_FALSE(uri.empty());
    auto server = db::Session::open({.path = uri});
    const std::string schema = "lookup_rows_" + std::to_string(getpid());
    server->executeNative(
        "DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " + schema +
        "; CREATE TABLE " + schema + ".numero(numero numeric PRIMARY KEY); INSERT INTO " + schema +
        ".numero SELECT i FROM generate_series(1, " + std::to_string(kRows) + ") i;");
    {
        session::Database dataBase(QStringLiteral("Data_Base"));
        dataBase.adopt(server.get());
        session::Query query;
        query.setSql({QStringLiteral("select numero from %1.numero order by numero desc")
                          .arg(QString::fromStdString(schema))});
        lookup::RowWindow window(query, kWindow);
        expectEveryRowReached(window);
    }
    server->executeNative("DROP SCHEMA " + schema + " CASCADE;");
}

TEST_F(RowWindowTest, CountingKeepsTheLastRowsAndEveryRowIsWalkedOnceInOrder) {
    window.open();
    while (!window.countOn(7)) {
    }
    EXPECT_EQ(window.count(), kRows);
    EXPECT_EQ(numberAt(kRows - 1), 1) << "the last rows are in memory after the count";
    EXPECT_EQ(numberAt(0), kRows) << "and the first ones still";
    EXPECT_EQ(numberAt(kRows / 2), -1) << "but not the middle";
    int walked = 0;
    bool inOrder = true;
    window.forEachRow([&](const lookup::RowWindow::Row& row) {
        inOrder = inOrder && row[0].asFloat() == kRows - walked;
        ++walked;
    });
    EXPECT_EQ(walked, kRows);
    EXPECT_TRUE(inOrder);
}

TEST_F(RowWindowTest, ResultsOfEverySizeAroundTheWindowAreCountedExactly) {
    for (const int rows : {0, 1, kWindow - 1, kWindow, kWindow + 1, 300}) {
        SCOPED_TRACE(rows);
        query.setSql(
            {QStringLiteral("select numero from teste.numero where numero <= :n "
                            "order by numero")});
        query.setInteger(QStringLiteral("n"), rows);
        window.open();
        window.countToEnd();
        ASSERT_EQ(window.count(), rows);
        if (rows > 0) {
            window.bringIn(rows - 1, true);
            EXPECT_EQ(numberAt(rows - 1), rows);
        }
        EXPECT_EQ(numberAt(rows), -1) << "nothing past the end";
    }
}

// The rules of the three buttons as tables: invert on 1, 0 and 5 gives 0, 1 and 0; a tick
// overrides the rule for its row and is inverted with the others.
TEST(MarksTest, TheButtonsAreOneRuleOverEveryRowAndTicksFollowIt) {
    using Sel = lookup::Marks::Sel;
    const QVariant sels[] = {1.0, 0.0, 5.0, QVariant()};
    const auto after = [&](const std::function<void(lookup::Marks&)>& act) {
        lookup::Marks marks;
        act(marks);
        QString shown;
        for (const QVariant& sel : sels) shown += marks.marked(sel, {}) ? u'x' : u'-';
        return shown;
    };
    EXPECT_EQ(after([](lookup::Marks&) {}), "x---");
    EXPECT_EQ(after([](lookup::Marks& m) { m.invert(); }), "-x--");
    EXPECT_EQ(after([](lookup::Marks& m) {
                  m.invert();
                  m.invert();
              }),
              "x-xx")
        << "5 and null became 0 then 1";
    EXPECT_EQ(after([](lookup::Marks& m) { m.markAll(); }), "xxxx");
    EXPECT_EQ(after([](lookup::Marks& m) {
                  m.markAll();
                  m.invert();
              }),
              "----");
    EXPECT_EQ(after([](lookup::Marks& m) { m.unmarkAll(); }), "----");
    lookup::Marks marks;
    marks.markAll();
    marks.tick(QStringLiteral("b"), false);
    EXPECT_FALSE(marks.marked(1.0, QStringLiteral("b")));
    EXPECT_TRUE(marks.marked(0.0, QStringLiteral("a")));
    marks.invert();
    EXPECT_TRUE(marks.marked(1.0, QStringLiteral("b")));
    EXPECT_EQ(marks.effective(0.0, QStringLiteral("a")), Sel::Zero);
}

// Marks made while only a window is in memory reach every row; the list comes in the
// statement's order.
TEST(SelectionGridModelTest, MarksReachRowsNotInMemoryInTheStatementsOrder) {
    lookup_test::FruitDatabase database;
    database.addNumbers(kRows);
    session::Query query;
    query.setSql(
        {QStringLiteral("select case when mod(numero, 100) = 0 then 1 else 0 end sel, "
                        "numero \"N\" from teste.numero order by numero desc")});
    lookup::SelectionGridModel model(query, nullptr, kWindow);
    model.open();
    model.setSelectionColumn(0);
    const QStringList hundreds = model.markedTexts(1);
    ASSERT_EQ(hundreds.size(), 10);
    EXPECT_EQ(hundreds.front(), "1000");
    EXPECT_EQ(hundreds.back(), "100");
    model.markAll();
    model.mark(0, false);  // 1000
    model.mark(1, false);  // 999
    ASSERT_FALSE(model.inMemory(kRows - 1));
    EXPECT_TRUE(model.isMarked(kRows - 1)) << "the last row, brought in";
    const QStringList all = model.markedTexts(1);
    ASSERT_EQ(all.size(), kRows - 2);
    EXPECT_EQ(all.front(), "998");
    EXPECT_EQ(all.back(), "1");
    model.invertMarks();
    EXPECT_EQ(model.markedTexts(1), (QStringList{"1000", "999"}));
    EXPECT_LE(model.rowsInMemory(), 2 * kWindow);
    model.open();
    EXPECT_EQ(model.markedTexts(1).size(), 10) << "a search starts again from the statement's SEL";
}

}  // namespace
