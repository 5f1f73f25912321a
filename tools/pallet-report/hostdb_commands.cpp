// pallet-report demo-db, role-password, create-schema and upgrade-schema: make a demo host
// database, set the password of the role MORVA_USER (read from standard input, never from the
// command line), create the host schema on a server, and upgrade one an earlier version made. Part
// of tools (DESIGN section 7); the work is done by hostdb.
#include <termios.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <iostream>

#include "command_line.h"
#include "commands.h"
#include "hostdb/demo_data.h"
#include "hostdb/postgres/demo_copy.h"
#include "hostdb/postgres/role.h"
#include "hostdb/postgres/schema.h"
#include "hostdb/postgres/server.h"
#include "hostdb/role.h"
#include "platform/db/postgres/connection.h"
#include "platform/db/server.h"

namespace {

const QCommandLineOption kOut(
    QStringLiteral("out"),
    QStringLiteral("a new SQLite file, or a PostgreSQL database (postgresql://... or a libpq "
                   "keyword string) given the schema, packages, role and rows"),
    QStringLiteral("FILE|URI"));
const QCommandLineOption kBoxes(QStringLiteral("boxes"),
                                QStringLiteral("boxes of history (default 10000)"),
                                QStringLiteral("N"));
const QCommandLineOption kStock(QStringLiteral("stock"),
                                QStringLiteral("the fraction of them in stock (default 0.15)"),
                                QStringLiteral("F"));
const QCommandLineOption kSeed(QStringLiteral("seed"), QStringLiteral("the random seed"),
                               QStringLiteral("S"));
const QCommandLineOption kUser(
    QStringLiteral("user"),
    QStringLiteral("the database user allowed to see the demo companies (default MORVA)"),
    QStringLiteral("NAME"));
const QCommandLineOption kForce(QStringLiteral("force"),
                                QStringLiteral("replaces a host schema the database holds, data "
                                               "included"));
const QCommandLineOption kMode(
    QStringLiteral("mode"),
    QStringLiteral("the permissions of a new file, in octal (default 600: its owner only, as on a "
                   "file they are the whole of its security; 640 lets its group read it)"),
    QStringLiteral("OCTAL"));
const QCommandLineOption kDb(QStringLiteral("db"),
                             QStringLiteral("the host database: a SQLite file or a PostgreSQL URI"),
                             QStringLiteral("FILE|URI"));

// Takes the whole text or throws. std::from_chars stops at the first character it cannot use, so
// "12x" is caught by comparing end with the end of the text, and a value too large for Number by
// ec. It ignores the locale and skips no leading blanks; an unsigned Number, as for --seed, also
// refuses "-1".
template <typename Number>
Number parseNumber(const std::string& option, const std::string& text) {
    Number value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw UsageError{option + " needs a number, not '" + text + "'"};
    return value;
}

hostdb::DemoOptions demoOptions(const CommandLine& line) {
    hostdb::DemoOptions options;
    if (line.isSet(kBoxes))
        options.caixas = parseNumber<std::int64_t>("--boxes", line.value(kBoxes));
    if (line.isSet(kStock))
        options.stockFraction = parseNumber<double>("--stock", line.value(kStock));
    if (line.isSet(kSeed)) options.seed = parseNumber<std::uint64_t>("--seed", line.value(kSeed));
    if (line.isSet(kUser)) options.user = line.value(kUser);
    if (line.isSet(kMode)) {
        const std::string mode = line.value(kMode);
        const auto [end, ec] =
            std::from_chars(mode.data(), mode.data() + mode.size(), options.fileMode, 8);
        if (mode.empty() || ec != std::errc() || end != mode.data() + mode.size() ||
            options.fileMode > 0777)
            throw UsageError{"--mode needs permissions in octal such as 600 or 640, not '" + mode +
                             "'"};
    }
    options.overwrite = line.isSet(kForce);
    if (!line.isSet(kOut) || line.value(kOut).empty()) throw UsageError{"--out is required"};
    if (options.caixas < 0) throw UsageError{"--boxes cannot be negative"};
    if (!(options.stockFraction >= 0 && options.stockFraction <= 1))
        throw UsageError{"--stock must lie between 0 and 1"};
    if (options.user.empty()) throw UsageError{"--user cannot be empty"};
    return options;
}

// A command that takes options only: anything else on its line is refused.
void refuseArguments(const CommandLine& line) {
    // The parser collects positional arguments without complaint, so read() lets them through and
    // each command has to refuse them itself. Only the first one is named.
    const std::vector<std::string> extra = line.positionalArguments();
    if (!extra.empty()) throw UsageError{"unknown argument " + extra.front()};
}

// Terminal echo off while a password is typed; nothing when standard input is not a terminal.
class HiddenInput {
  public:
    // tcgetattr() fills saved_ while terminal_ is being initialised. saved_ must stay declared
    // before terminal_, or its own initialiser would run afterwards and wipe the settings just
    // read.
    HiddenInput() : terminal_(isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved_) == 0) {
        if (!terminal_) return;
        // The prompt goes to standard error, which leaves standard output to the command's result.
        std::cerr << "Senha do papel " << hostdb::kUserRole << ": " << std::flush;
        termios quiet = saved_;
        // Only the echo flag is cleared; line editing and the other terminal settings stay as they
        // were.
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    // Runs on every way out of readPassword(), an exception included, so the terminal gets its
    // echo back. The line break stands in for the Enter key, which was not echoed.
    ~HiddenInput() {
        if (!terminal_) return;
        tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
        std::cerr << "\n";
    }
    // A copy would restore the terminal and print the line break a second time.
    HiddenInput(const HiddenInput&) = delete;
    HiddenInput& operator=(const HiddenInput&) = delete;

  private:
    termios saved_{};
    bool terminal_;
};

// Reads one line and ignores the rest of the input. `hidden` has to live until getline() returns,
// since its destructor turns the echo on again. No input gives an empty string, which is passed on
// unchecked by this function.
std::string readPassword() {
    HiddenInput hidden;
    std::string line;
    std::getline(std::cin, line);
    // A password file with Windows line ends leaves "\r" behind: "abc\r\n" must give "abc".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace

int demoDbCommand(const Arguments& args) {
    CommandLine line(
        "demo-db",
        "--out FILE|URI [--boxes N] [--stock F] [--seed S] [--user NAME] [--mode OCTAL] "
        "[--force]");
    for (const QCommandLineOption& option : {kOut, kBoxes, kStock, kSeed, kUser, kMode, kForce})
        line.add(option);
    if (const auto done = line.read(args)) return *done;
    hostdb::DemoOptions options;
    try {
        refuseArguments(line);
        options = demoOptions(line);
    } catch (const UsageError& e) {
        return line.refuse(e.message);
    }
    const std::string out = line.value(kOut);
    const bool server = db::postgres::isServerName(out);
    try {
        if (server) {
            db::postgres::Connection connection(
                {.conninfo = out, .timeouts = {.statementSeconds = 0}});
            hostdb::postgres::loadDemoDatabase(connection, options);
        } else {
            hostdb::generateDemoDatabase(out, options);
        }
    } catch (const std::exception& e) {
        std::cerr << "pallet-report demo-db: " << e.what() << "\n";
        return 1;
    }
    std::cout << "demo database " << (server ? db::postgres::describeServer(out) : out) << ": "
              << options.caixas << " boxes, seed " << options.seed << "\n";
    return 0;
}

int rolePasswordCommand(const Arguments& args) {
    CommandLine line("role-password", "--db FILE|URI < password-file",
                     "  sets the password of the role MORVA_USER to the first line of standard "
                     "input\n");
    line.add(kDb);
    if (const auto done = line.read(args)) return *done;
    // Not const: for a server it is replaced by the description that the closing message prints.
    std::string path = line.value(kDb);
    try {
        refuseArguments(line);
        if (path.empty()) throw UsageError{"--db is required"};
    } catch (const UsageError& e) {
        return line.refuse(e.message);
    }
    try {
        // Read only once the options have been accepted, so a bad command line never prompts, and
        // before the database is opened, so a failed connection shows up after the password was
        // typed.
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

namespace {

// The --db of a command for a PostgreSQL database alone; throws UsageError, saying `ofAFile`
// for a file.
std::string serverDatabase(const CommandLine& line, const std::string& ofAFile) {
    refuseArguments(line);
    const std::string target = line.value(kDb);
    if (target.empty()) throw UsageError{"--db is required"};
    if (!db::postgres::isServerName(target))
        throw UsageError{"--db must name a PostgreSQL database (" + ofAFile + ")"};
    return target;
}

}  // namespace

int createSchemaCommand(const Arguments& args) {
    CommandLine line("create-schema", "--db URI [--force]",
                     "  creates the host schema, server packages and role MORVA_USER, without "
                     "rows, in a\n  PostgreSQL database\n");
    line.add(kDb);
    line.add(kForce);
    if (const auto done = line.read(args)) return *done;
    std::string target;
    const bool force = line.isSet(kForce);
    try {
        target = serverDatabase(line, "a new SQLite file gets its schema when it is first opened");
    } catch (const UsageError& e) {
        return line.refuse(e.message);
    }
    try {
        db::postgres::Connection connection(
            {.conninfo = target, .timeouts = {.statementSeconds = 0}});
        hostdb::postgres::createHostDatabase(connection, force);
    } catch (const std::exception& e) {
        std::cerr << "pallet-report create-schema: " << e.what() << "\n";
        return 1;
    }
    std::cout << "host schema created in " << db::postgres::describeServer(target) << "\n";
    return 0;
}

int upgradeSchemaCommand(const Arguments& args) {
    CommandLine line("upgrade-schema", "--db URI",
                     "  brings a PostgreSQL host database made by an earlier version up to this "
                     "one, in place,\n  its data kept (run by the database's owner)\n");
    line.add(kDb);
    if (const auto done = line.read(args)) return *done;
    std::string target;
    try {
        target = serverDatabase(line, "a SQLite file needs no upgrade");
    } catch (const UsageError& e) {
        return line.refuse(e.message);
    }
    int level = 0;
    try {
        db::postgres::Connection connection(
            {.conninfo = target, .timeouts = {.statementSeconds = 0}});
        level = hostdb::postgres::upgradeHostDatabase(connection);
    } catch (const std::exception& e) {
        std::cerr << "pallet-report upgrade-schema: " << e.what() << "\n";
        return 1;
    }
    const std::string server = db::postgres::describeServer(target);
    const std::string current = std::to_string(hostdb::postgres::kServerLevel);
    if (level == hostdb::postgres::kServerLevel)
        std::cout << "host schema in " << server << " already at server level " << current
                  << ": nothing to upgrade\n";
    else
        std::cout << "host schema in " << server << " upgraded from server level " << level
                  << " to " << current << "\n";
    return 0;
}
