// Rows streamed from the server against the test cluster: many rows in order while the statement
// is still unfinished on the server, an error at a later row, other statements and a second
// stream while rows remain (each committed at once, the rows kept), an error found when the
// server keeps the rest, streams inside a transaction of the caller, cancellation, and a stream
// of a connection opened again. After each, the connection is left outside any transaction.
#include "platform/db/postgres/row_stream.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>
#include <optional>
#include <string>

#include "tests/platform/db/postgres/test_cluster.h"

namespace db::postgres::test {
namespace {

class RowStreams : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string uri = testClusterUri();
        if (uri.empty()) GTEST_FAIL() << "no test cluster";
        connection = std::make_unique<Connection>(ConnectOptions{.conninfo = uri});
        observer = std::make_unique<Connection>(ConnectOptions{.conninfo = uri});
        // Private to the session: the tests run at once.
        connection->exec("CREATE TEMP TABLE stream_box (n int PRIMARY KEY)");
        connection->exec("INSERT INTO stream_box SELECT generate_series(1, 20000)");
    }

    // The connection is outside any transaction.
    bool outsideTransactions() const {
        return PQtransactionStatus(connection->handle()) == PQTRANS_IDLE;
    }
    // What the server says the connection's session is doing, seen from another session.
    std::string stateSeenByOthers() {
        return observer
            ->exec("SELECT state FROM pg_stat_activity WHERE pid = $1::int",
                   {Value(PQbackendPID(connection->handle()))})
            .text(0, 0);
    }
    // Reads the stream to its end, checking that its first column counts on from `from`; the
    // number of rows read.
    static int readOn(RowStream& stream, int from) {
        int n = from;
        while (stream.next()) {
            EXPECT_EQ(stream.value(0), Value(n)) << "row " << n;
            ++n;
        }
        return n - from;
    }
    static int errorOf(RowStream& stream) {
        try {
            while (stream.next()) {
            }
        } catch (const Error& e) {
            return e.code();
        }
        return 0;
    }

    const std::function<bool()> noProgress;
    std::unique_ptr<Connection> connection, observer;
};

TEST_F(RowStreams, ManyRowsComeInOrderWhileTheServerHasNotFinished) {
    RowStream stream(*connection, "SELECT n, 'caixa ' || n FROM stream_box ORDER BY n", {},
                     noProgress);
    ASSERT_TRUE(stream.next());
    EXPECT_EQ(stream.value(0), Value(1));
    EXPECT_EQ(stream.value(1), Value("caixa 1"));
    // The statement is still open on the server, between two fetches of its rows.
    EXPECT_EQ(stateSeenByOthers(), "idle in transaction");
}

TEST_F(RowStreams, EveryRowArrivesAndTheTransactionEndsWithTheLast) {
    RowStream stream(*connection, "SELECT n FROM stream_box WHERE n > $1 ORDER BY n", {Value(10)},
                     noProgress);
    EXPECT_EQ(readOn(stream, 11), 19990);
    EXPECT_FALSE(stream.next());
    EXPECT_TRUE(outsideTransactions());
}

TEST_F(RowStreams, AnErrorAtALaterRowComesAfterTheRowsBeforeIt) {
    RowStream stream(*connection, "SELECT n, 10 / (5000 - n) FROM stream_box ORDER BY n", {},
                     noProgress);
    int rows = 0;
    try {
        while (stream.next()) ++rows;
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), 1476) << e.what();
    }
    EXPECT_GT(rows, 0);
    EXPECT_LT(rows, 5000);
    EXPECT_EQ(errorOf(stream), 1002);  // the rows have ended
    EXPECT_TRUE(outsideTransactions());
}

TEST_F(RowStreams, OtherStatementsRunCommittedWhileRowsRemainAndTheRowsAreKept) {
    RowStream stream(*connection, "SELECT n FROM stream_box ORDER BY n", {}, noProgress);
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(stream.next());
    // A statement meanwhile: committed at once, as every statement is.
    connection->exec("DROP TABLE IF EXISTS public.stream_seen");
    connection->exec("CREATE TABLE public.stream_seen (n int)");
    connection->exec("INSERT INTO public.stream_seen VALUES (7)");
    EXPECT_EQ(observer->exec("SELECT n FROM public.stream_seen").value(0, 0), Value(7));
    EXPECT_EQ(connection->exec("SELECT count(*) FROM stream_box").value(0, 0), Value(20000));
    // A second stream, read in turns with the first.
    RowStream second(*connection, "SELECT n FROM stream_box ORDER BY n DESC", {}, noProgress);
    int first = 101, last = 20000;
    while (true) {
        const bool a = stream.next(), b = second.next();
        if (a) {
            EXPECT_EQ(stream.value(0), Value(first++));
        }
        if (b) {
            EXPECT_EQ(second.value(0), Value(last--));
        }
        if (!a && !b) break;
    }
    EXPECT_EQ(first, 20001);
    EXPECT_EQ(last, 0);
    EXPECT_TRUE(outsideTransactions());
    connection->exec("DROP TABLE public.stream_seen");
}

TEST_F(RowStreams, AnErrorFoundWhileTheServerKeepsTheRestIsTheStreamsNotTheOtherStatements) {
    RowStream stream(*connection, "SELECT n, 10 / (15000 - n) FROM stream_box ORDER BY n", {},
                     noProgress);
    ASSERT_TRUE(stream.next());
    EXPECT_EQ(connection->exec("SELECT 41 + 1").value(0, 0), Value(42));
    EXPECT_EQ(errorOf(stream), 1476);
    EXPECT_TRUE(outsideTransactions());
}

TEST_F(RowStreams, InsideTheCallersTransactionTheCursorIsTheCallers) {
    {
        Transaction transaction(*connection);
        RowStream stream(*connection, "SELECT n FROM stream_box ORDER BY n", {}, noProgress);
        ASSERT_TRUE(stream.next());
        transaction.commit();  // the rows not read are kept
        EXPECT_EQ(readOn(stream, 2), 19999);
    }
    EXPECT_TRUE(outsideTransactions());
    {
        std::optional<RowStream> stream;
        {
            Transaction transaction(*connection);
            stream.emplace(*connection, "SELECT n FROM stream_box ORDER BY n", std::vector<Value>{},
                           noProgress);
            ASSERT_TRUE(stream->next());
        }  // the caller's rollback ends the cursor
        EXPECT_EQ(errorOf(*stream), 1001);
    }
    EXPECT_TRUE(outsideTransactions());
}

TEST_F(RowStreams, AProgressHandlerThatSaysStopCancelsTheFetch) {
    int calls = 0;
    bool armed = false;  // once the stream is open
    const std::function<bool()> stopAtTheThirdCall = [&] { return !armed || ++calls < 3; };
    // The first rows come at once; a later one keeps the server busy until cancelled.
    RowStream stream(*connection,
                     "SELECT n, CASE WHEN n = 1000 THEN pg_sleep(60) END FROM stream_box "
                     "ORDER BY n",
                     {}, stopAtTheThirdCall);
    armed = true;
    EXPECT_EQ(errorOf(stream), 1013);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(outsideTransactions());
    EXPECT_EQ(stateSeenByOthers(), "idle");
}

TEST_F(RowStreams, AStreamClosedEarlyLeavesNothingOpen) {
    {
        RowStream stream(*connection, "SELECT n FROM stream_box ORDER BY n", {}, noProgress);
        ASSERT_TRUE(stream.next());
    }
    EXPECT_TRUE(outsideTransactions());
    EXPECT_EQ(connection->exec("SELECT count(*) FROM pg_cursors WHERE name <> ''").value(0, 0),
              Value(0));
}

// A stream whose own transaction another statement committed keeps its cursor on the
// connection; once the connection is opened again the cursor is gone with it. Reading on, or
// closing, that stream must send nothing to the new connection, where it would fail inside the
// transaction of the new connection's stream and end that one too.
TEST_F(RowStreams, AStreamOfTheConnectionBeforeAReconnectLeavesTheNewOnesStreamsAlone) {
    auto before = std::make_unique<RowStream>(*connection, "SELECT generate_series(1, 20000)",
                                              std::vector<Value>{}, noProgress);
    ASSERT_TRUE(before->next());
    connection->exec("SELECT 1");  // commits the stream's transaction, the cursor kept
    connection->reconnect();
    RowStream after(*connection, "SELECT generate_series(1, 20000)", {}, noProgress);
    ASSERT_TRUE(after.next());
    EXPECT_EQ(errorOf(*before), 3113);
    before.reset();
    EXPECT_EQ(readOn(after, 2), 19999);
    EXPECT_TRUE(outsideTransactions());
}

}  // namespace
}  // namespace db::postgres::test
