// The SQLite backend: the file opened as its permissions and journal allow, the connection's
// settings, prepared statements bound by name and read with their Oracle types, the engine's
// progress handler, and the package functions registered as statements first call them.
#include "platform/db/sqlite/backend.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/db/error.h"
#include "platform/db/oracle_format.h"
#include "platform/db/rewrite/distinct_groups.h"
#include "platform/db/rewrite/optional_criteria.h"
#include "platform/db/sqlite/emitter.h"
#include "platform/db/sqlite/functions.h"
#include "platform/db/sqlite/handle.h"

namespace db::sqlite {

namespace {

// A prepared statement of a translation: its parameters bound by name from `params`, its columns
// read with the Oracle types the translation gives them.
class PreparedStatement {
  public:
    PreparedStatement(sqlite3* db, const std::string& sql) : st_(db, sql) {}

    // `session` gives SYSDATE's slot its value: one clock reading per execution.
    void bind(const sql::Compiled& c, const Params& params, const SessionState& session) {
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
        if (type == OraType::Date)
            if (auto d = st_.date(i)) return Value(*d);
        return st_.value(i);
    }

  private:
    Statement st_;
};

class RowCursor : public Cursor {
  public:
    RowCursor(std::unique_ptr<PreparedStatement> st, std::vector<Column> columns)
        : st_(std::move(st)), columns_(std::move(columns)) {}
    const std::vector<Column>& columns() const override { return columns_; }
    bool next() override { return onRow_ = st_->step(); }
    Value value(int i) const override {
        if (!onRow_ || i < 0 || i >= static_cast<int>(columns_.size())) return Value();
        return st_->column(i, columns_[i].type);
    }

  private:
    std::unique_ptr<PreparedStatement> st_;
    std::vector<Column> columns_;
    bool onRow_ = false;
};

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

class SqliteBackend : public Backend {
  public:
    SqliteBackend(const SessionOptions& options, SessionState& session) : path_(options.path) {
        const OpenMode mode = openModeOf(options);
        connection_ = std::make_unique<Connection>(mode.name, mode.flags);
        db_ = connection_->get();
        guarded_ = mode.guarded;
        if (mode.guarded) sqlite3_set_authorizer(db_, refuseChangesToMain, nullptr);
        sqlite3_busy_timeout(db_, options.busyTimeoutMs);
        // Settings of this connection only: nothing is written to the file yet. Reading the
        // schema fails on a file that is not a database.
        executeNative("PRAGMA foreign_keys = ON; PRAGMA case_sensitive_like = ON;");
        if (options.verify) options.verify(db_);
        if (!readOnly()) executeNative("PRAGMA journal_mode = WAL;");
        registerOracleFunctions(db_, session);
    }

    sql::Emitter emitter() const override { return &emit; }
    std::unique_ptr<sql::Catalog> catalog() override { return std::make_unique<sql::Catalog>(db_); }
    const std::string& path() const override { return path_; }
    std::string user(const std::string& requested) override { return requested; }
    bool readOnly() const override { return guarded_ || sqlite3_db_readonly(db_, "main") == 1; }
    sqlite3* handle() const override { return db_; }

    DateTime clock(std::chrono::seconds offset) const override {
        const auto now = std::chrono::system_clock::now() + offset;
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

    void executeNative(const std::string& nativeSql) override { exec(db_, nativeSql); }

    void watchProgress(const std::function<bool()>& progress) override {
        if (!progress) {
            sqlite3_progress_handler(db_, 0, nullptr, nullptr);
            return;
        }
        // About a millisecond of work between calls on this machine.
        constexpr int kSteps = 20000;
        sqlite3_progress_handler(
            db_, kSteps,
            [](void* handler) {
                try {
                    return (*static_cast<const std::function<bool()>*>(handler))() ? 0 : 1;
                } catch (...) {
                    return 1;  // nothing may be thrown through the engine; the statement is
                               // cancelled
                }
            },
            const_cast<std::function<bool()>*>(&progress));
    }

    void usesRoutine(const std::string& dottedName, SessionState& session) override {
        if (registeredRoutines_.insert(dottedName).second)
            registerPackageFunction(db_, session, dottedName);
    }

    std::unique_ptr<Cursor> query(const sql::Compiled& compiled, const Params& params,
                                  const SessionState& session) override {
        auto st = std::make_unique<PreparedStatement>(db_, compiled.sql);
        st->bind(compiled, params, session);
        return std::make_unique<RowCursor>(std::move(st), compiled.columns);
    }

    std::int64_t execute(const sql::Compiled& compiled, const Params& params,
                         const SessionState& session) override {
        PreparedStatement st(db_, compiled.sql);
        st.bind(compiled, params, session);
        while (st.step()) {
        }
        return sqlite3_changes64(db_);
    }

    std::vector<Value> firstRow(const sql::Compiled& compiled, const Params& params,
                                const SessionState& session) override {
        PreparedStatement st(db_, compiled.sql);
        st.bind(compiled, params, session);
        st.step();
        std::vector<Value> row;
        for (std::size_t i = 0; i < compiled.columns.size(); ++i)
            row.push_back(st.column(static_cast<int>(i), compiled.columns[i].type));
        return row;
    }

    void atomically(const std::function<void()>& steps) override {
        Transaction block(db_, Transaction::Scope::Nested);
        steps();
        block.commit();
    }

  private:
    std::string path_;
    std::unique_ptr<Connection> connection_;
    sqlite3* db_ = nullptr;
    bool guarded_ = false;  // every change to the file refused
    std::set<std::string> registeredRoutines_;
};

}  // namespace

std::unique_ptr<Backend> openBackend(const SessionOptions& options, SessionState& session) {
    return std::make_unique<SqliteBackend>(options, session);
}

sql::Translation emit(sql::BoundStatement& statement) {
    sql::rewriteOptionalCriteria(statement);
    sql::groupsAsDistinctRows(statement);
    return sql::emitSqlite(statement);
}

}  // namespace db::sqlite
