// pallet-report sql and translate: Oracle-dialect statements on a host database, from the shell.
#include <charconv>
#include <fstream>
#include <iostream>
#include <iterator>

#include "command_line.h"
#include "commands.h"
#include "csv.h"
#include "host_login.h"
#include "platform/db/server.h"

namespace {

// Each subcommand builds a CommandLine from these shared option constants, reads its arguments and
// then opens a session. For sql, every parameter and statement is gathered before the connection
// is made, so a usage error is refused without touching the database. The statements then run in
// order on one session, with result rows going to standard output as CSV. For translate, a single
// statement is handed to the session and only its translation is printed. Errors caught once the
// work has begun go to standard error and give exit code 1.
const QCommandLineOption kDb(QStringLiteral("db"),
                             QStringLiteral("the host database: a SQLite file or a PostgreSQL URI"),
                             QStringLiteral("FILE"));
const QCommandLineOption kUser(QStringLiteral("user"),
                               QStringLiteral("the database user (default MORVA)"),
                               QStringLiteral("NAME"));
const QCommandLineOption kParameter(
    QStringLiteral("p"),
    QStringLiteral("a parameter; TYPE is text, int, float or date (YYYY-MM-DD or YYYY-MM-DD "
                   "HH:MM:SS)"),
    QStringLiteral("NAME=TYPE:VALUE"));
const QCommandLineOption kFile(
    QStringLiteral("f"),
    QStringLiteral("one more statement, the whole text of FILE (- for standard input), run "
                   "before the STATEMENTs"),
    QStringLiteral("FILE"));

// The synopsis is plain text, separate from the list of options added below, so a new option has
// to be written in both.
CommandLine sqlLine() {
    CommandLine line("sql",
                     "--db FILE [--user NAME] [--role-password-file FILE] [-p NAME=TYPE:VALUE ...] "
                     "[-f FILE] STATEMENT...");
    for (const QCommandLineOption& option :
         {kDb, kUser, rolePasswordFileOption(), kParameter, kFile})
        line.add(option);
    return line;
}

CommandLine translateLine() {
    CommandLine line("translate", "[--db FILE] \"STATEMENT\"",
                     "  names are resolved against FILE, or against an empty host database\n");
    line.add(kDb);
    return line;
}

// Converts the VALUE part by its TYPE; `spec` serves only the error messages. Numbers must use up
// the whole text: for "12x" the parse stops at the x, `end` falls short of the end and the value
// is refused. An integer too large for long long is refused the same way, through `ec`.
db::Value parseParameterValue(const std::string& type, const std::string& text,
                              const std::string& spec) {
    if (type == "text") return db::Value(text);
    if (type == "int") {
        long long v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || end != text.data() + text.size())
            throw UsageError{"not an integer in -p " + spec};
        return db::Value(static_cast<std::int64_t>(v));
    }
    if (type == "float") {
        double v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || end != text.data() + text.size() || text.empty())
            throw UsageError{"not a number in -p " + spec};
        return db::Value(v);
    }
    if (type == "date") {
        auto d = db::DateTime::parse(text);
        if (!d) throw UsageError{"not a date (YYYY-MM-DD or YYYY-MM-DD HH:MM:SS) in -p " + spec};
        return db::Value(*d);
    }
    throw UsageError{"unknown type '" + type + "' in -p " + spec + " (text, int, float or date)"};
}

void addParameter(db::Params& params, const std::string& spec) {
    const auto eq = spec.find('=');
    // The search for the colon starts at the equals sign, and only the first colon after it
    // separates, so a value may contain more. In "d=date:2024-01-02 10:30:00", eq is 1 and colon
    // is 6: the name is "d", the type "date" and the rest, colons included, the value. An empty
    // name is refused, while "p=text:" binds an empty text.
    const auto colon = eq == std::string::npos ? std::string::npos : spec.find(':', eq);
    if (eq == std::string::npos || eq == 0 || colon == std::string::npos)
        throw UsageError{"parameter must read NAME=TYPE:VALUE: " + spec};
    params.set(spec.substr(0, eq), parseParameterValue(spec.substr(eq + 1, colon - eq - 1),
                                                       spec.substr(colon + 1), spec));
}

// The whole text of a file, byte for byte: a statement too long for the command line.
std::string statementFile(const std::string& path) {
    if (path == "-") return std::string(std::istreambuf_iterator<char>(std::cin), {});
    std::ifstream in(path, std::ios::binary);
    if (!in) throw UsageError{"cannot read " + path};
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int sqlCommand(const Arguments& args) {
    CommandLine line = sqlLine();
    if (const auto done = line.read(args)) return *done;
    const HostLogin login = HostLogin::of(line, kDb, kUser);
    db::Params params;
    std::vector<std::string> statements;
    try {
        for (const std::string& spec : line.values(kParameter)) addParameter(params, spec);
        // Files are queued ahead of the positional statements wherever they stand on the command
        // line: `"S1" -f a.sql` runs a.sql, then S1.
        for (const std::string& file : line.values(kFile))
            statements.push_back(statementFile(file));
        for (const std::string& statement : line.positionalArguments())
            statements.push_back(statement);
        if (login.db.empty()) throw UsageError{"--db is required"};
        if (statements.empty()) throw UsageError{"no statement given"};
    } catch (const UsageError& e) {
        return line.refuse(e.message);
    }
    try {
        auto session = openHostLogin(login);
        // Every statement receives the same parameters. The first one to throw ends the loop, so
        // those after it are not run.
        for (const auto& statement : statements) {
            if (db::returnsRows(statement)) {
                auto cursor = session->query(statement, params);
                writeCsv(*cursor, std::cout);
            } else {
                session->execute(statement, params);
            }
        }
        checkStandardOutput();
    } catch (const db::Error& e) {
        // Rows already written are pushed out first, so that they come ahead of the error message.
        std::cout.flush();
        std::cerr << explained(e, login) << "\n";
        return 1;
    } catch (const std::runtime_error& e) {
        std::cerr << "pallet-report sql: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

int translateCommand(const Arguments& args) {
    CommandLine line = translateLine();
    if (const auto done = line.read(args)) return *done;
    const std::string dbPath = line.value(kDb);
    const std::vector<std::string> statements = line.positionalArguments();
    // The statement has to be quoted in the shell: `translate SELECT 1` arrives as two arguments
    // and is refused.
    if (statements.size() != 1) return line.refuse("one statement is needed");
    try {
        // Without --db the names resolve against a database created in memory, which leaves no
        // file behind.
        auto session = dbPath.empty() ? db::openServerSession({.path = ":memory:", .create = true})
                                      : db::openServerSession({.path = dbPath});
        std::cout << session->translate(statements[0]) << "\n";
        checkStandardOutput();
    } catch (const db::Error& e) {
        std::cerr << e.what() << "\n";
        return 1;
    } catch (const std::runtime_error& e) {
        std::cerr << "pallet-report translate: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
