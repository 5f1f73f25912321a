// pallet-report demo-db and role-password: make a demo host database, and set the password of the
// role MORVA_USER (read from standard input, never from the command line). Part of tools (DESIGN
// section 7); the work is done by hostdb.
#include <termios.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <iostream>

#include "commands.h"
#include "hostdb/demo_data.h"
#include "hostdb/postgres/demo_copy.h"
#include "hostdb/postgres/role.h"
#include "hostdb/postgres/server.h"
#include "hostdb/role.h"
#include "platform/db/postgres/connection.h"
#include "platform/db/server.h"

const char* const kDemoDbUsage =
    "usage: pallet-report demo-db --out FILE|URI [--boxes N] [--stock F] [--seed S] [--user NAME] "
    "[--force]\n"
    "       FILE a new SQLite file; URI a PostgreSQL database (postgresql://... or a libpq\n"
    "       keyword string) given the schema, packages, role and rows (--force replaces a host\n"
    "       schema it holds)\n"
    "       N boxes of history (default 10000), fraction F of them in stock (default 0.15),\n"
    "       NAME the database user allowed to see the demo companies (default MORVA)\n";
const char* const kCreateSchemaUsage =
    "usage: pallet-report create-schema --db URI [--force]\n"
    "       creates the host schema, server packages and role MORVA_USER, without rows, in a\n"
    "       PostgreSQL database (--force replaces a host schema it holds, data included)\n";
const char* const kRolePasswordUsage =
    "usage: pallet-report role-password --db FILE|URI < password-file\n"
    "       sets the password of the role MORVA_USER to the first line of standard input\n";

namespace {

struct UsageError {
    std::string message;
};

template <typename Number>
Number parseNumber(const std::string& option, const std::string& text) {
    Number value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw UsageError{option + " needs a number, not '" + text + "'"};
    return value;
}

// Walks "--name value" options; each handler takes the option's value when it needs one.
class OptionReader {
  public:
    explicit OptionReader(const Arguments& args) : args_(args) {}
    bool next() { return ++i_ < args_.size(); }
    const std::string& name() const { return args_[i_]; }
    const std::string& value() {
        if (i_ + 1 >= args_.size()) throw UsageError{name() + " needs a value"};
        return args_[++i_];
    }

  private:
    const Arguments& args_;
    std::size_t i_ = static_cast<std::size_t>(-1);
};

hostdb::DemoOptions parseDemoOptions(const Arguments& args, std::string& out) {
    hostdb::DemoOptions options;
    OptionReader reader(args);
    while (reader.next()) {
        const std::string& a = reader.name();
        if (a == "--out")
            out = reader.value();
        else if (a == "--boxes")
            options.boxes = parseNumber<std::int64_t>(a, reader.value());
        else if (a == "--stock")
            options.stockFraction = parseNumber<double>(a, reader.value());
        else if (a == "--seed")
            options.seed = parseNumber<std::uint64_t>(a, reader.value());
        else if (a == "--user")
            options.user = reader.value();
        else if (a == "--force")
            options.overwrite = true;
        else
            throw UsageError{"unknown argument " + a};
    }
    if (out.empty()) throw UsageError{"--out is required"};
    if (options.boxes < 0) throw UsageError{"--boxes cannot be negative"};
    if (!(options.stockFraction >= 0 && options.stockFraction <= 1))
        throw UsageError{"--stock must lie between 0 and 1"};
    if (options.user.empty()) throw UsageError{"--user cannot be empty"};
    return options;
}

// Terminal echo off while a password is typed; nothing when standard input is not a terminal.
class HiddenInput {
  public:
    HiddenInput() : terminal_(isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved_) == 0) {
        if (!terminal_) return;
        std::cerr << "Senha do papel " << hostdb::kUserRole << ": " << std::flush;
        termios quiet = saved_;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    ~HiddenInput() {
        if (!terminal_) return;
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
        std::cerr << "\n";
    }
    HiddenInput(const HiddenInput&) = delete;
    HiddenInput& operator=(const HiddenInput&) = delete;

  private:
    termios saved_{};
    bool terminal_;
};

std::string readPassword() {
    HiddenInput hidden;
    std::string line;
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace

int demoDbCommand(const Arguments& args) {
    std::string out;
    hostdb::DemoOptions options;
    try {
        options = parseDemoOptions(args, out);
    } catch (const UsageError& e) {
        std::cerr << "pallet-report demo-db: " << e.message << "\n" << kDemoDbUsage;
        return 2;
    }
    const bool server = db::postgres::isServerName(out);
    try {
        if (server) {
            db::postgres::Connection connection({.conninfo = out, .statementTimeoutSeconds = 0});
            hostdb::postgres::loadDemoDatabase(connection, options);
        } else {
            hostdb::generateDemoDatabase(out, options);
        }
    } catch (const std::exception& e) {
        std::cerr << "pallet-report demo-db: " << e.what() << "\n";
        return 1;
    }
    std::cout << "demo database " << (server ? db::postgres::describeServer(out) : out) << ": " << options.boxes << " boxes, seed " << options.seed
              << "\n";
    return 0;
}

int rolePasswordCommand(const Arguments& args) {
    std::string path;
    try {
        OptionReader reader(args);
        while (reader.next()) {
            if (reader.name() != "--db") throw UsageError{"unknown argument " + reader.name()};
            path = reader.value();
        }
        if (path.empty()) throw UsageError{"--db is required"};
    } catch (const UsageError& e) {
        std::cerr << "pallet-report role-password: " << e.message << "\n" << kRolePasswordUsage;
        return 2;
    }
    try {
        const std::string password = readPassword();
        if (db::postgres::isServerName(path)) {
            auto connection = hostdb::postgres::openHostConnection({.conninfo = path});
            hostdb::postgres::setRolePassword(*connection, hostdb::kUserRole, password);
            path = db::postgres::describeServer(path);
        } else {
            auto session = db::openServerSession({.path = path});
            hostdb::setRolePassword(session->handle(), hostdb::kUserRole, password);
        }
    } catch (const std::exception& e) {
        std::cerr << "pallet-report role-password: " << e.what() << "\n";
        return 1;
    }
    std::cout << "password of role " << hostdb::kUserRole << " set in " << path << "\n";
    return 0;
}

int createSchemaCommand(const Arguments& args) {
    std::string target;
    bool force = false;
    try {
        OptionReader reader(args);
        while (reader.next()) {
            if (reader.name() == "--db")
                target = reader.value();
            else if (reader.name() == "--force")
                force = true;
            else
                throw UsageError{"unknown argument " + reader.name()};
        }
        if (target.empty()) throw UsageError{"--db is required"};
        if (!db::postgres::isServerName(target))
            throw UsageError{"--db must name a PostgreSQL database (a new SQLite file gets its "
                             "schema when it is first opened)"};
    } catch (const UsageError& e) {
        std::cerr << "pallet-report create-schema: " << e.message << "\n" << kCreateSchemaUsage;
        return 2;
    }
    try {
        db::postgres::Connection connection({.conninfo = target, .statementTimeoutSeconds = 0});
        hostdb::postgres::createHostDatabase(connection, force);
    } catch (const std::exception& e) {
        std::cerr << "pallet-report create-schema: " << e.what() << "\n";
        return 1;
    }
    std::cout << "host schema created in " << db::postgres::describeServer(target) << "\n";
    return 0;
}
