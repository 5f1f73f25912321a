// pallet-report sql and translate: Oracle-dialect statements on a host database, from the shell.
#include <charconv>
#include <fstream>
#include <iostream>
#include <iterator>

#include "commands.h"
#include "csv.h"
#include "platform/db/server.h"

const char* const kSqlUsage =
    "usage: pallet-report sql --db FILE [--user NAME] [-p NAME=TYPE:VALUE ...] [-f FILE] STATEMENT...\n"
    "       TYPE is text, int, float or date (YYYY-MM-DD or YYYY-MM-DD HH:MM:SS)\n"
    "       -f FILE: one more statement, the whole text of FILE (- for standard input)\n";
const char* const kTranslateUsage =
    "usage: pallet-report translate [--db FILE] \"STATEMENT\"\n"
    "       names are resolved against FILE, or against an empty host database\n";

namespace {

struct UsageError {
    std::string message;
};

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

bool returnsRows(const std::string& statement) {
    std::size_t i = statement.find_first_not_of(" \t\r\n(");
    if (i == std::string::npos) return false;
    std::string word;
    while (i < statement.size() && std::isalpha(static_cast<unsigned char>(statement[i])))
        word += static_cast<char>(std::toupper(static_cast<unsigned char>(statement[i++])));
    return word == "SELECT" || word == "WITH";
}

}  // namespace

int sqlCommand(const Arguments& args) {
    std::string dbPath, user = "MORVA";
    db::Params params;
    std::vector<std::string> statements;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            auto value = [&]() -> const std::string& {
                if (i + 1 >= args.size()) throw UsageError{a + " needs a value"};
                return args[++i];
            };
            if (a == "--db")
                dbPath = value();
            else if (a == "--user")
                user = value();
            else if (a == "-p")
                addParameter(params, value());
            else if (a == "-f")
                statements.push_back(statementFile(value()));
            else if (a.rfind("-", 0) == 0 && a.size() > 1 && statements.empty())
                throw UsageError{"unknown option " + a};
            else
                statements.push_back(a);
        }
        if (dbPath.empty()) throw UsageError{"--db is required"};
        if (statements.empty()) throw UsageError{"no statement given"};
    } catch (const UsageError& e) {
        std::cerr << "pallet-report sql: " << e.message << "\n" << kSqlUsage;
        return 2;
    }
    try {
        auto session = db::openServerSession({.path = dbPath, .user = user});
        for (const auto& statement : statements) {
            if (returnsRows(statement)) {
                auto cursor = session->query(statement, params);
                writeCsv(*cursor, std::cout);
            } else {
                session->execute(statement, params);
            }
        }
        checkStandardOutput();
    } catch (const db::Error& e) {
        std::cout.flush();
        std::cerr << e.what() << "\n";
        return 1;
    } catch (const std::runtime_error& e) {
        std::cerr << "pallet-report sql: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

int translateCommand(const Arguments& args) {
    std::string dbPath;
    std::vector<std::string> statements;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--db" && i + 1 < args.size())
            dbPath = args[++i];
        else
            statements.push_back(args[i]);
    }
    if (statements.size() != 1) {
        std::cerr << kTranslateUsage;
        return 2;
    }
    try {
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
