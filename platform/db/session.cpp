// Sessions of the embedded database: the SQLite connection with the storage conventions (or the
// PostgreSQL connection, whose statements postgres/statements.cpp runs), the server-side session
// state, the translation cache, and the execution of queries, DML, anonymous blocks and SET ROLE.
#include "platform/db/session.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unordered_map>

#include "platform/db/bind/catalog.h"
#include "platform/db/oracle_format.h"
#include "platform/db/postgres/catalog.h"
#include "platform/db/postgres/connection.h"
#include "platform/db/postgres/statements.h"
#include "platform/db/sqlite/functions.h"
#include "platform/db/sqlite/handle.h"
#include "platform/db/syntax/lexer.h"
#include "platform/db/syntax/parser.h"
#include "platform/db/translation.h"

namespace db {

namespace {

// A prepared statement of a translation: its parameters bound by name from `params`, its columns
// read with the Oracle types the translation gives them.
class Statement {
  public:
    Statement(sqlite3* db, const std::string& sql) : st_(db, sql) {}

    // `session` gives SYSDATE's slot its value: one clock reading per execution.
    void bind(const sql::Compiled& c, const Params& params, const Session& session) {
        for (std::size_t i = 0; i < c.params.size(); ++i) {
            const int index = static_cast<int>(i) + 1;
            if (c.params[i] == sql::kSysdateSlot) {
                st_.bindValue(index, Value(session.sysdate()));
                continue;
            }
            const Value* v = params.find(c.params[i]);
            if (!v)
                throw Error(1008,
                            "not all variables bound: parameter :" + c.params[i] + " has no value");
            if (v->kind() == Value::Kind::Real && !inNumberRange(v->asReal()))
                throw Error(1426, "numeric overflow: parameter :" + c.params[i] + " is " +
                                      (std::isnan(v->asReal()) ? "not a number"
                                                               : "beyond the range of NUMBER"));
            st_.bindValue(index, *v);
        }
    }

    bool step() { return st_.step(); }

    // Dates are stored as canonical text: a DATE column reads as a DateTime. Text of any other type
    // stays text, whatever it looks like.
    Value column(int i, OraType type) const {
        Value v = st_.value(i);
        if (v.kind() != Value::Kind::Text || type != OraType::Date) return v;
        if (auto d = DateTime::parse(v.asText()); d && v.asText().size() == 19) return Value(*d);
        return v;
    }

  private:
    sqlite::Statement st_;
};

class RowCursor : public Cursor {
  public:
    RowCursor(std::unique_ptr<Statement> st, std::vector<Column> columns)
        : st_(std::move(st)), columns_(std::move(columns)) {}
    const std::vector<Column>& columns() const override { return columns_; }
    bool next() override { return onRow_ = st_->step(); }
    Value value(int i) const override {
        if (!onRow_ || i < 0 || i >= static_cast<int>(columns_.size())) return Value();
        return st_->column(i, columns_[i].type);
    }

  private:
    std::unique_ptr<Statement> st_;
    std::vector<Column> columns_;
    bool onRow_ = false;
};

std::string upperAscii(std::string_view s) {
    return foldName(s);
}

}  // namespace

class Session::Impl {
  public:
    std::unique_ptr<sqlite::Connection> connection;
    sqlite3* db = nullptr;                         // connection's handle; nullptr on a server
    bool guarded = false;                          // every change to the file refused
    std::unique_ptr<postgres::Connection> server;  // instead of connection, on a server
    long long serverSchemaChanges = 0;             // DDL this session ran on the server
    std::string path;
    std::string user;
    PackageRegistry packages;
    std::map<std::string, Value> packageState;
    std::set<std::string> roles;
    std::chrono::seconds clockOffset{0};
    Nls nls;
    std::unique_ptr<sql::Catalog> catalog;
    std::set<std::string> registeredRoutines;
    std::size_t compiled = 0;
    std::function<bool()> progress;

    struct Parsed {
        std::unique_ptr<sql::Statement> ast;
        std::vector<std::string> paramNames;  // folded, distinct
        long long stamp = 0;
        std::map<std::string, std::shared_ptr<const sql::Translation>>
            translations;  // by parameter types
    };
    std::unordered_map<std::string, Parsed> cache;

    sql::Backend backend() const { return server ? sql::Backend::Postgres : sql::Backend::Sqlite; }
};

Session::Session(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Session::~Session() = default;

namespace {

// How a database file is opened. A session that may write opens it read-write where the user may
// write the file and its folder (so that SQLite can keep its journal beside it). A session that
// only reads (asked so, or on a file or folder the user may not write) opens the file as it is:
// its journal mode unchanged, nothing written to it or its folder:
//   - a file in rollback-journal mode, or a WAL file whose -wal or -shm is there (a writer at
//     work, whose files it shares): read-only;
//   - a WAL file without them that no one may write (no write permission, or a folder the user
//     may not write, where no writer could make them): read as immutable;
//   - a WAL file without them that the user may write: read-write with every change to it
//     refused (guarded), because a read-only connection would leave the -wal and -shm it makes
//     behind, while the last connection that may write removes them;
//   - another user's WAL file in a folder the user may write: read-only, which leaves a -wal
//     and a -shm (a reader there must share them with that user's writers).
struct OpenMode {
    std::string name;  // the file name or URI handed to SQLite
    int flags = 0;
    bool guarded = false;  // read-write, with every change to the main database refused
};

std::string fileUri(const std::filesystem::path& file, const std::string& query) {
    std::error_code ec;
    std::string uri = "file:";
    for (unsigned char c : std::filesystem::absolute(file, ec).string()) {
        static const char* hex = "0123456789ABCDEF";
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.')
            uri += static_cast<char>(c);
        else
            uri += std::string("%") + hex[c >> 4] + hex[c & 15];
    }
    return uri + "?" + query;
}

// The file's header says WAL (its read and write versions are 2).
bool walHeader(const std::string& path) {
    char header[20] = {};
    std::ifstream(path, std::ios::binary).read(header, sizeof header);
    return header[18] == 2 && header[19] == 2;
}

OpenMode openModeOf(const SessionOptions& options) {
    const int create = options.create ? SQLITE_OPEN_CREATE : 0;
    std::error_code ec;
    const std::filesystem::path file(options.path);
    if (options.path.empty() || options.path == ":memory:" ||
        !std::filesystem::is_regular_file(file, ec))
        return {options.path, SQLITE_OPEN_READWRITE | create};
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const bool folderWritable = access(folder.c_str(), W_OK | X_OK) == 0;
    const bool writable = access(file.c_str(), W_OK) == 0 && folderWritable;
    if (writable && !options.readOnly) return {options.path, SQLITE_OPEN_READWRITE | create};
    const OpenMode readOnly{fileUri(file, "mode=ro"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI};
    if (!walHeader(options.path) || std::filesystem::exists(options.path + "-wal", ec) ||
        std::filesystem::exists(options.path + "-shm", ec))
        return readOnly;
    if (writable) return {options.path, SQLITE_OPEN_READWRITE, true};
    const auto permissions = std::filesystem::status(file, ec).permissions();
    const bool noOneWrites =
        (permissions & std::filesystem::perms::owner_write) == std::filesystem::perms::none &&
        (permissions & std::filesystem::perms::group_write) == std::filesystem::perms::none &&
        (permissions & std::filesystem::perms::others_write) == std::filesystem::perms::none;
    if (noOneWrites || !folderWritable)
        return {fileUri(file, "mode=ro&immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI};
    return readOnly;
}

// Refuses every change to the main database of a guarded session; its TEMP tables (the
// session's private rows) stay writable. SQLite asks about updates of its own schema table
// while it reads a table's columns (pragma_table_info): those it refuses itself to anyone.
int refuseChangesToMain(void*, int action, const char* table, const char*, const char* database,
                        const char*) {
    switch (action) {
        case SQLITE_INSERT:
        case SQLITE_UPDATE:
        case SQLITE_DELETE:
        case SQLITE_CREATE_INDEX:
        case SQLITE_CREATE_TABLE:
        case SQLITE_CREATE_TRIGGER:
        case SQLITE_CREATE_VIEW:
        case SQLITE_DROP_INDEX:
        case SQLITE_DROP_TABLE:
        case SQLITE_DROP_TRIGGER:
        case SQLITE_DROP_VIEW:
        case SQLITE_ALTER_TABLE:
        case SQLITE_REINDEX:
        case SQLITE_ANALYZE:
            if (database && std::strcmp(database, "temp") == 0) return SQLITE_OK;
            return table && std::strcmp(table, "sqlite_master") == 0 ? SQLITE_OK : SQLITE_DENY;
        default:
            return SQLITE_OK;
    }
}

}  // namespace

namespace {

std::unique_ptr<Session::Impl> openServer(const SessionOptions& options) {
    auto impl = std::make_unique<Session::Impl>();
    impl->path = postgres::describeServer(options.path);
    impl->server = std::make_unique<postgres::Connection>(postgres::ConnectOptions{
        .conninfo = options.path, .password = options.password, .timeouts = options.timeouts});
    // Joins of the report statements name a dozen tables: let the planner order them all.
    impl->server->exec("SET join_collapse_limit = 16");
    impl->server->exec("SET from_collapse_limit = 16");
    // The report sorts its rows twice (grouping, then order): with the server's default of a few
    // megabytes, a plant's month of boxes is sorted on disk.
    impl->server->exec("SET work_mem = '64MB'");
    impl->user = upperAscii(impl->server->exec("SELECT session_user").text(0, 0));
    impl->catalog = std::make_unique<sql::Catalog>(
        postgres::catalogSource(*impl->server, &impl->serverSchemaChanges));
    return impl;
}

}  // namespace

std::unique_ptr<Session> Session::open(const SessionOptions& options) {
    if (postgres::isServerName(options.path))
        return std::unique_ptr<Session>(new Session(openServer(options)));
    auto impl = std::make_unique<Impl>();
    impl->path = options.path;
    impl->user = upperAscii(options.user);
    const OpenMode mode = openModeOf(options);
    impl->connection = std::make_unique<sqlite::Connection>(mode.name, mode.flags);
    impl->db = impl->connection->get();
    impl->guarded = mode.guarded;
    if (mode.guarded) sqlite3_set_authorizer(impl->db, refuseChangesToMain, nullptr);
    sqlite3_busy_timeout(impl->db, options.busyTimeoutMs);
    std::unique_ptr<Session> session(new Session(std::move(impl)));
    // Settings of this connection only: nothing is written to the file yet. Reading the schema
    // fails on a file that is not a database.
    session->executeNative("PRAGMA foreign_keys = ON; PRAGMA case_sensitive_like = ON;");
    if (options.verify) options.verify(session->impl_->db);
    if (!session->readOnly()) session->executeNative("PRAGMA journal_mode = WAL;");
    session->impl_->catalog = std::make_unique<sql::Catalog>(session->impl_->db);
    registerOracleFunctions(session->impl_->db, *session);
    return session;
}

bool Session::readOnly() const {
    return impl_->db && (impl_->guarded || sqlite3_db_readonly(impl_->db, "main") == 1);
}

sqlite3* Session::handle() const {
    return impl_->db;
}
postgres::Connection* Session::server() const {
    return impl_->server.get();
}
const std::string& Session::path() const {
    return impl_->path;
}
const std::string& Session::user() const {
    return impl_->user;
}
void Session::setUser(std::string_view user) {
    impl_->user = upperAscii(user);
}
PackageRegistry& Session::packages() {
    return impl_->packages;
}
std::map<std::string, Value>& Session::packageState() {
    return impl_->packageState;
}
std::set<std::string>& Session::enabledRoles() {
    return impl_->roles;
}
void Session::setClockOffset(std::chrono::seconds offset) {
    impl_->clockOffset = offset;
}
Session::Nls& Session::nls() {
    return impl_->nls;
}
void Session::resetNls() {
    impl_->nls = Nls{};
}
std::size_t Session::translationsCompiled() const {
    return impl_->compiled;
}

const std::function<bool()>& Session::progressHandler() const {
    return impl_->progress;
}

void Session::setProgressHandler(std::function<bool()> handler) {
    impl_->progress = std::move(handler);
    if (impl_->server) return;
    if (!impl_->progress) {
        sqlite3_progress_handler(impl_->db, 0, nullptr, nullptr);
        return;
    }
    // About a millisecond of work between calls on this machine.
    constexpr int kSteps = 20000;
    sqlite3_progress_handler(
        impl_->db, kSteps,
        [](void* impl) {
            try {
                return static_cast<Impl*>(impl)->progress() ? 0 : 1;
            } catch (...) {
                return 1;  // nothing may be thrown through the engine; the statement is cancelled
            }
        },
        impl_.get());
}

DateTime Session::sysdate() const {
    if (impl_->server) {
        // The server's clock in the server session's time zone, as Oracle's SYSDATE.
        const auto clock = impl_->server->exec(
            "SELECT date_trunc('second', statement_timestamp()::timestamp) + $1 * interval '1 s'",
            {Value(static_cast<std::int64_t>(impl_->clockOffset.count()))});
        return clock.value(0, 0).asDate();
    }
    const auto now = std::chrono::system_clock::now() + impl_->clockOffset;
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    DateTime d;
    d.year = local.tm_year + 1900;
    d.month = local.tm_mon + 1;
    d.day = local.tm_mday;
    d.hour = local.tm_hour;
    d.minute = local.tm_min;
    d.second = local.tm_sec;
    return d;
}

void Session::executeNative(const std::string& nativeSql) {
    if (impl_->server) {
        ++impl_->serverSchemaChanges;
        impl_->server->execScript(nativeSql);
        return;
    }
    sqlite::exec(impl_->db, nativeSql);
}

namespace {

constexpr std::size_t kMaxCachedStatements = 256;

std::string typeSignature(const std::vector<std::string>& names, const Params& params) {
    std::string sig;
    for (const auto& n : names) {
        const Value* v = params.find(n);
        sig += v ? "UNVDB"[static_cast<int>(oraTypeOf(v->kind()))] : '?';
    }
    return sig;
}

std::map<std::string, OraType> typesOf(const std::vector<std::string>& names,
                                       const Params& params) {
    std::map<std::string, OraType> types;
    for (const auto& n : names)
        if (const Value* v = params.find(n)) types[n] = oraTypeOf(v->kind());
    return types;
}

}  // namespace

// The translation of a statement for parameters of these types, compiled once per session.
static std::shared_ptr<const sql::Translation> compile(Session& session, Session::Impl& impl,
                                                       std::string_view text,
                                                       const Params& params) {
    auto it = impl.cache.find(std::string(text));
    if (it == impl.cache.end()) {
        // Statements built with literals (a lookup's search word) are each new: keep the cache
        // bounded by starting again when it is full.
        if (impl.cache.size() >= kMaxCachedStatements) impl.cache.clear();
        Session::Impl::Parsed parsed;
        parsed.ast = sql::parse(text);
        for (const auto& tok : sql::tokenize(text)) {
            if (tok.kind != sql::Tok::Param) continue;
            const std::string name = foldName(tok.text);
            if (std::find(parsed.paramNames.begin(), parsed.paramNames.end(), name) ==
                parsed.paramNames.end())
                parsed.paramNames.push_back(name);
        }
        it = impl.cache.emplace(std::string(text), std::move(parsed)).first;
    }
    auto& parsed = it->second;
    const long long stamp = impl.catalog->refresh();
    if (stamp != parsed.stamp) {
        parsed.translations.clear();
        parsed.stamp = stamp;
    }
    const std::string sig = typeSignature(parsed.paramNames, params);
    auto found = parsed.translations.find(sig);
    if (found != parsed.translations.end()) return found->second;

    auto t = std::make_shared<sql::Translation>(
        sql::translate(text, *parsed.ast, *impl.catalog, impl.packages,
                       typesOf(parsed.paramNames, params), impl.backend()));
    ++impl.compiled;
    // On a server the package functions are the server's own.
    for (const auto& name : impl.server ? std::vector<std::string>{} : t->routinesUsed) {
        if (impl.registeredRoutines.insert(name).second)
            registerPackageFunction(impl.db, session, name);
    }
    parsed.translations.emplace(sig, t);
    return t;
}

std::string Session::translate(std::string_view sql,
                               const std::map<std::string, OraType>& paramTypes) {
    auto ast = sql::parse(sql);
    impl_->catalog->refresh();
    std::map<std::string, OraType> folded;
    for (const auto& [name, type] : paramTypes) folded[foldName(name)] = type;
    auto t = sql::translate(sql, *ast, *impl_->catalog, impl_->packages, folded, impl_->backend());
    if (t.kind == sql::StmtKind::Block || t.kind == sql::StmtKind::Call) {
        std::string out;
        for (const auto& step : t.steps) {
            out += step.kind == sql::StmtKind::Call
                       ? "CALL " + step.routine +
                             (step.hasArguments ? " WITH " + step.compiled.sql : "")
                       : step.compiled.sql;
            out += ";\n";
        }
        return out;
    }
    if (t.kind == sql::StmtKind::SetRole) return "SET ROLE " + t.role;
    return t.main.sql;
}

std::unique_ptr<Cursor> Session::query(std::string_view sql, const Params& params) {
    auto t = compile(*this, *impl_, sql, params);
    if (t->kind != sql::StmtKind::Select)
        throw Error(24374, "define not done before fetch or execute and fetch");
    if (impl_->server) return postgres::runQuery(*impl_->server, t->main, params, *this);
    auto st = std::make_unique<Statement>(impl_->db, t->main.sql);
    st->bind(t->main, params, *this);
    return std::make_unique<RowCursor>(std::move(st), t->main.columns);
}

namespace {

std::int64_t runDml(Session& session, const sql::Compiled& c, const Params& params) {
    if (auto* server = session.server()) return postgres::runDml(*server, c, params, session);
    sqlite3* db = session.handle();
    Statement st(db, c.sql);
    st.bind(c, params, session);
    while (st.step()) {
    }
    return sqlite3_changes64(db);
}

void runCall(Session& session, sqlite3* db, const sql::Translation::Step& step,
             const Params& params) {
    std::vector<Value> args;
    if (step.hasArguments && session.server()) {
        args = postgres::firstRow(*session.server(), step.compiled, params, session);
    } else if (step.hasArguments) {
        Statement st(db, step.compiled.sql);
        st.bind(step.compiled, params, session);
        st.step();
        for (std::size_t i = 0; i < step.compiled.columns.size(); ++i)
            args.push_back(st.column(static_cast<int>(i), step.compiled.columns[i].type));
    }
    const Routine* r = session.packages().find(step.routine);
    if (!r) throw Error(6550, "PLS-00201: identifier '" + step.routine + "' must be declared");
    r->body(session, args);
}

}  // namespace

std::int64_t Session::execute(std::string_view sql, const Params& params) {
    auto t = compile(*this, *impl_, sql, params);
    switch (t->kind) {
        case sql::StmtKind::Select: {
            auto c = query(sql, params);
            while (c->next()) {
            }
            return 0;
        }
        case sql::StmtKind::Insert:
        case sql::StmtKind::Update:
        case sql::StmtKind::Delete:
            return runDml(*this, t->main, params);
        case sql::StmtKind::Call:
        case sql::StmtKind::Block: {
            // An anonymous block is atomic: a failure undoes what its earlier steps did.
            if (impl_->server) {
                postgres::Transaction block(*impl_->server);
                for (const auto& step : t->steps) {
                    if (step.kind == sql::StmtKind::Call)
                        runCall(*this, nullptr, step, params);
                    else
                        runDml(*this, step.compiled, params);
                }
                block.commit();
                return 0;
            }
            sqlite::Transaction block(impl_->db, sqlite::Transaction::Scope::Nested);
            for (const auto& step : t->steps) {
                if (step.kind == sql::StmtKind::Call)
                    runCall(*this, impl_->db, step, params);
                else
                    runDml(*this, step.compiled, params);
            }
            block.commit();
            return 0;
        }
        case sql::StmtKind::SetRole: {
            const auto& checker = impl_->packages.roleChecker();
            if (!checker) throw Error(1924, "role '" + t->role + "' not granted or does not exist");
            if (!t->hasPassword)
                throw Error(1979, "missing or invalid password for role '" + t->role + "'");
            checker(*this, t->role, t->password);
            return 0;
        }
        default:
            return 0;  // COMMIT and ROLLBACK: every statement commits on its own
    }
}

std::string setRoleStatement(const std::string& role, const std::string& password) {
    if (password.find('"') != std::string::npos) {
        throw std::runtime_error("A senha do papel " + role +
                                 " configurada contém aspas duplas, que não são aceitas");
    }
    return "SET ROLE " + role + " IDENTIFIED BY \"" + password + '"';
}

bool returnsRows(std::string_view statement) {
    std::vector<sql::Token> tokens;
    try {
        tokens = sql::tokenize(statement);
    } catch (const Error&) {
        return false;  // Session::execute reports what is wrong with it
    }
    for (const auto& t : tokens) {
        if (t.kind == sql::Tok::Op && t.text == "(") continue;
        return t.kind == sql::Tok::Ident && (t.text == "SELECT" || t.text == "WITH");
    }
    return false;
}

}  // namespace db
