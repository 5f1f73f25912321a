// The demo database on a real PostgreSQL server and in a SQLite file of the same seed: the same
// rows in every table (counts, sums of every number and date, the text of every row of the small
// tables), and pallet-report's commands on a server.
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "hostdb/demo_data.h"
#include "hostdb/postgres/demo_copy.h"
#include "hostdb/postgres/schema_model.h"
#include "platform/db/error.h"
#include "server_test_support.h"
#include "tests/hostdb/host_test_support.h"

namespace hostdb::postgres::test {
namespace {

// Per table: its row count, then for each column the count of non-null values and a checksum
// of them (numbers summed, dates as seconds summed, texts and blobs by their length summed).
std::string summary(const Table& t, bool server) {
    const std::string name = server ? t.name : "\"" + t.name + "\"";
    std::string sql = "SELECT count(*)";
    for (const auto& c : t.columns) {
        std::string checksum;
        if (c.type == "INTEGER" || c.type == "REAL")
            checksum = "round(sum(" + c.name + ") * 1000)";
        else if (c.type == "DATE")
            checksum = server ? "sum(extract(epoch FROM " + c.name + "))"
                              : "sum(unixepoch(" + c.name + "))";
        else
            checksum = server ? "sum(octet_length(" + c.name + "))"
                              : "sum(length(CAST(" + c.name + " AS BLOB)))";
        sql += ", count(" + c.name + "), " + checksum;
    }
    return sql + " FROM " + name;
}

class ServerDemo : public ServerTest {};

TEST_F(ServerDemo, SameSeedGivesTheSameRowsAsTheSqliteFile) {
    hostdb::test::TempDir dir;
    DemoOptions options;
    options.caixas = 6000;
    options.seed = 11;
    generateDemoDatabase(dir.file("demo.db"), options);
    sqlite3* file = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("demo.db").c_str(), &file), SQLITE_OK);
    auto server = connect();
    loadDemoDatabase(*server, options);
    for (const auto& t : schemaModel().tables) {
        SCOPED_TRACE(t.name);
        const auto fromServer = server->exec(summary(t, true));
        sqlite3_stmt* s = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(file, summary(t, false).c_str(), -1, &s, nullptr), SQLITE_OK)
            << sqlite3_errmsg(file);
        ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
        ASSERT_EQ(sqlite3_column_count(s), fromServer.columns());
        for (int c = 0; c < fromServer.columns(); ++c) {
            const std::string fileValue =
                sqlite3_column_type(s, c) == SQLITE_NULL
                    ? ""
                    : std::to_string(std::llround(sqlite3_column_double(s, c)));
            const std::string serverValue =
                fromServer.isNull(0, c)
                    ? ""
                    : std::to_string(std::llround(std::stod(fromServer.text(0, c))));
            EXPECT_EQ(serverValue, fileValue) << "column " << c;
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(file);
    EXPECT_GT(scalar(*server, "SELECT count(*) FROM morva_pcp.lote_entrada WHERE id_pallet IS NULL")
                  .asInteger(),
              0);
}

TEST_F(ServerDemo, ReplacesTheSchemaOnlyWhenAsked) {
    auto server = connect();
    DemoOptions options;
    options.caixas = 300;
    loadDemoDatabase(*server, options);
    options.caixas = 100;
    try {
        loadDemoDatabase(*server, options);
        FAIL() << "loaded twice";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.code(), 955) << e.what();
    }
    EXPECT_EQ(scalar(*server, "SELECT count(*) FROM morva_pcp.lote_entrada"), db::Value(300));
    options.overwrite = true;
    loadDemoDatabase(*server, options);
    EXPECT_EQ(scalar(*server, "SELECT count(*) FROM morva_pcp.lote_entrada"), db::Value(100));
}

// pallet-report on a server: demo-db refuses a database holding the schema without --force,
// role-password takes the password from standard input, create-schema makes an empty schema.
// pallet-report's exit status and output (standard output and error) for `arguments`, with
// `input` as its standard input, run in the folder `folder` (when given).
std::pair<int, std::string> run(const std::string& arguments, const std::string& input = {},
                                const std::string& folder = {}) {
    hostdb::test::TempDir dir;
    std::ofstream(dir.file("in")) << input << "\n";
    const std::string command = (folder.empty() ? "" : "cd '" + folder + "' && ") +
                                std::string(PALLET_REPORT_TOOL) + " " + arguments + " < " +
                                dir.file("in") + " > " + dir.file("out") + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(dir.file("out"));
    std::string output((std::istreambuf_iterator<char>(in)), {});
    return std::make_pair(WEXITSTATUS(status), output);
}

TEST_F(ServerDemo, CommandLineToolWorksOnAServer) {
    const std::string quoted = "'" + uri + "'";
    EXPECT_EQ(run("demo-db --out " + quoted + " --boxes 200").first, 0);
    const auto again = run("demo-db --out " + quoted + " --boxes 200");
    EXPECT_EQ(again.first, 1);
    EXPECT_NE(again.second.find("ORA-00955"), std::string::npos) << again.second;
    EXPECT_EQ(run("demo-db --out " + quoted + " --boxes 50 --force").first, 0);
    const auto password = run("role-password --db " + quoted, "Segredo-da-planta");
    EXPECT_EQ(password.first, 0) << password.second;
    EXPECT_EQ(password.second.find("Segredo-da-planta"), std::string::npos);
    const auto schema = run("create-schema --db " + quoted + " --force");
    EXPECT_EQ(schema.first, 0) << schema.second;
    auto server = connect();
    EXPECT_EQ(scalar(*server, "SELECT count(*) FROM morva_pcp.lote_entrada"), db::Value(0));
    EXPECT_GT(scalar(*server, "SELECT count(*) FROM morva.mensagem_erro").asInteger(), 30);
}

// A connection string libpq cannot read is refused as one: it is never taken for the name of a
// file to create, and no message shows its password.
TEST(MalformedConnectionStrings, CreateNoFileAndShowNoPassword) {
    const char* const names[] = {
        "host=/tmp dbnmae=morva password=Segredo-41",          // a mistyped keyword
        "host=/tmp dbname='morva password=Segredo-41",         // an unclosed quote
        "password Segredo-41 host=/tmp",                       // a '=' missing
        "postgresql://morva:Segredo-41@[::1/morva",            // a malformed URI
        "postgresql://morva:Segredo-41@planta/x?sslmode=a=b",  // a malformed parameter
    };
    for (const char* name : names) {
        for (const char* command : {"demo-db --boxes 10 --out", "rows --db"}) {
            SCOPED_TRACE(std::string(command) + " " + name);
            hostdb::test::TempDir folder;
            const auto [status, output] =
                run(std::string(command) + " \"" + name + "\"", {}, folder.file(""));
            EXPECT_EQ(status, 1) << output;
            EXPECT_NE(output.find("ORA-12162"), std::string::npos) << output;
            EXPECT_EQ(output.find("Segredo-41"), std::string::npos) << output;
            EXPECT_TRUE(std::filesystem::is_empty(folder.file(""))) << output;
        }
    }
}

}  // namespace
}  // namespace hostdb::postgres::test
