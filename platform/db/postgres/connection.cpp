// The libpq connection of the PostgreSQL backend and the mapping of server failures to Oracle
// errors. Part of platform/db/postgres (DESIGN section 3).
#include "platform/db/postgres/connection.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/db/raised_error.h"

namespace db::postgres {
namespace {

// Runs SQL over one libpq connection and turns its failures into Oracle-style errors. Parameters
// go out as text, or as raw bytes for blobs, and libpq's results come back wrapped in a Result
// that frees them. The exec overloads, execScript and copyIn pass their results through check,
// which hands failures to fail and from there to serverError. The session settings made while
// connecting matter later: reading dates relies on the ISO style. Transaction brackets such calls
// and rolls back unless committed.
constexpr Oid kByteaOid = 17;

// Owns the option array libpq allocates; copying is deleted because two owners would free it
// twice. An unreadable string leaves options null, which the callers test.
struct ConninfoOptions {
    PQconninfoOption* options;
    explicit ConninfoOptions(const std::string& conninfo)
        : options(PQconninfoParse(conninfo.c_str(), nullptr)) {}
    ~ConninfoOptions() { PQconninfoFree(options); }
    ConninfoOptions(const ConninfoOptions&) = delete;
    ConninfoOptions& operator=(const ConninfoOptions&) = delete;
    // The array ends at an entry with a null keyword. An option the string did not name has a null
    // value and comes back as the empty text.
    std::string get(std::string_view keyword) const {
        for (auto* o = options; o && o->keyword; ++o)
            if (keyword == o->keyword && o->val) return o->val;
        return {};
    }
};

// substr clamps to the text's length, so a text shorter than the prefix compares unequal instead
// of reading past its end.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// SQLSTATE to Oracle error; the first entry whose state (or class, for two characters) matches.
struct StateMapping {
    const char* state;
    int code;
    const char* text;
};
constexpr StateMapping kStates[] = {
    {"42501", 1031, "insufficient privileges"},
    {"42P01", 942, "table or view does not exist"},
    {"3F000", 942, "table or view does not exist"},
    {"42703", 904, "invalid identifier"},
    {"42883", 904, "invalid identifier"},
    {"42601", 900, "invalid SQL statement"},
    {"23505", 1, "unique constraint violated"},
    {"23502", 1400, "cannot insert NULL"},
    {"23514", 2290, "check constraint violated"},
    {"22012", 1476, "divisor is equal to zero"},
    {"22P02", 1722, "invalid number"},
    {"22001", 12899, "value too large for column"},
    {"22003", 1438, "value larger than specified precision allowed for this column"},
    {"22008", 1839, "date not valid for month specified"},
    {"22007", 1861, "literal does not match format string"},
    {"21000", 1427, "single-row subquery returns more than one row"},
    {"40P01", 60, "deadlock detected while waiting for resource"},
    {"55P03", 54, "resource busy and acquire with NOWAIT specified or timeout expired"},
    {"57014", 1013, "user requested cancel of current operation"},
    {"25006", 16000, "database open for read-only access"},
    // On a standby, a statement whose rows the replay of the primary's changes needed (the
    // standby's max_standby_streaming_delay passed): the rows it read are gone, as in Oracle's
    // undo that was overwritten.
    {"40001", 1555, "snapshot too old"},
    {"34000", 1001, "invalid cursor"},
    {"57P01", 3113, "end-of-file on communication channel"},
    {"57P02", 3113, "end-of-file on communication channel"},
    {"57P03", 1033, "ORACLE initialization or shutdown in progress"},
    {"28P01", 1017, "invalid username/password; logon denied"},
    {"28000", 1017, "invalid username/password; logon denied"},
    {"3D000", 12154, "TNS:could not resolve the connect identifier specified"},
    {"08", 3113, "end-of-file on communication channel"},
    {"53", 4030, "out of process memory"},
};

// libpq ends its messages with a newline, which would break up the composed error text. The cast
// is needed because isspace is undefined for negative char values.
std::string trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

// A login that did not succeed: the cause libpq names, with the server (never the password). The
// first entry any of whose parts the message holds gives the code.
struct LoginFailure {
    std::vector<const char*> parts;
    int code;
    const char* text;
};
const LoginFailure kLoginFailures[] = {
    {{"too many connections for role"}, 2391, "exceeded simultaneous SESSIONS_PER_USER limit"},
    {{"too many clients", "remaining connection slots are reserved",
      "too many connections for database"},
     18,
     "maximum number of sessions exceeded"},
    {{"password authentication failed", "no password supplied", "authentication failed", "role \"",
      "password is required"},
     1017,
     "invalid username/password; logon denied"},
    {{"no pg_hba.conf entry", "pg_hba.conf rejects", "permission denied for database",
      "not currently accepting connections"},
     1045,
     "user lacks CREATE SESSION privilege; logon denied"},
    {{"database \""}, 12154, "TNS:could not resolve the connect identifier specified"},
    {{"starting up", "shutting down", "in recovery mode", "not yet accepting connections"},
     1033,
     "ORACLE initialization or shutdown in progress"},
    {{"unrecognized configuration parameter", "invalid value for parameter", "parameter \"",
      "invalid command-line argument"},
     2248,
     "invalid option for ALTER SESSION"},
    {{"invalid connection option", "invalid integer value", "invalid port number", "value: \"",
      "is not a valid", "invalid "},
     12162,
     "TNS:net service name is incorrectly specified"},
    {{"could not translate host name"},
     12545,
     "Connect failed because target host or object does not exist"},
    {{"timeout expired"}, 12170, "TNS:Connect timeout occurred"},
};

Error connectError(const std::string& why, const std::string& server) {
    const std::string at = " (" + server + "): " + why;
    for (const auto& failure : kLoginFailures)
        for (const char* part : failure.parts)
            if (why.find(part) != std::string::npos) return Error(failure.code, failure.text + at);
    return Error(12541, "TNS:no listener" + at);
}

bool isKeywordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// libpq's message on a connection string it cannot read, with every quoted part that may come
// from a value (a password among them) left out: only a keyword, as the string writes it
// before its '=', and punctuation stay.
std::string redactedParseError(const std::string& message, const std::string& conninfo) {
    const auto shown = [&](const std::string& part) {
        if (!part.empty() && std::none_of(part.begin(), part.end(), isKeywordChar)) return true;
        if (part.empty() || !std::all_of(part.begin(), part.end(), isKeywordChar)) return false;
        for (auto at = conninfo.find(part); at != std::string::npos;
             at = conninfo.find(part, at + 1)) {
            const bool starts = at == 0 || !isKeywordChar(conninfo[at - 1]);
            const auto after = conninfo.find_first_not_of(' ', at + part.size());
            if (starts && after != std::string::npos && conninfo[after] == '=') return true;
        }
        return false;
    };
    std::string out;
    for (std::size_t i = 0; i < message.size();) {
        const auto open = message.find('"', i);
        const auto close = open == std::string::npos ? open : message.find('"', open + 1);
        if (close == std::string::npos) {
            out += message.substr(i);
            break;
        }
        const std::string part = message.substr(open + 1, close - open - 1);
        out += message.substr(i, open - i) + "\"" + (shown(part) ? part : "...") + "\"";
        i = close + 1;
    }
    return trimmed(out);
}

// The field arrives in bytea's text form. The decoded size is used, not a terminator, because the
// bytes may include zeros; libpq's buffer is freed after the copy.
Blob blobOf(const char* text) {
    size_t size = 0;
    unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
    Blob blob(bytes, bytes + size);
    PQfreemem(bytes);
    return blob;
}

// The text of a parameter, or nothing for null.
std::optional<std::string> parameterText(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null:
            return std::nullopt;
        case Value::Kind::Integer:
            return std::to_string(v.asInteger());
        case Value::Kind::Real:
            return formatNumber(v.asReal());
        case Value::Kind::Text:
            if (v.asText().empty()) return std::nullopt;  // Oracle's empty string is null
            return v.asText();
        case Value::Kind::Date:
            return v.asDate().canonical();
        case Value::Kind::Blob:
            // Raw bytes, not escaped text: exec marks blobs as binary and passes their length, so
            // embedded zeros survive.
            return std::string(v.asBlob().begin(), v.asBlob().end());
    }
    return std::nullopt;
}

// A number as a double. Below the smallest a double holds it is zero, as Oracle's NUMBER reads
// any magnitude below 1E-130; above the largest (a numeric column may hold one) it is beyond
// NUMBER's range too.
double realValue(const std::string& text) {
    const double value = std::strtod(text.c_str(), nullptr);
    if (std::isinf(value) && text.find("nfinity") == std::string::npos)
        throw Error(1426, "numeric overflow: a value of " + std::to_string(text.size()) +
                              " digits is beyond the range of NUMBER");
    return value;
}

Value numberValue(const std::string& text) {
    if (text.find_first_of(".eE") == std::string::npos) {
        std::int64_t integer = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), integer);
        if (ec == std::errc() && end == text.data() + text.size()) return Value(integer);
    }
    return Value(realValue(text));
}

// The cancel requests of the live connections, which a termination handler sends. A place is
// taken by a connection for its life; the handler reads only places it holds (kSending), so no
// request is freed under it.
struct CancelSlot {
    enum State { kFree, kFilling, kLive, kSending };
    std::atomic<int> state{kFree};
    std::atomic<bool> running{false};  // a statement is on its way or in the server's hands
    PGcancel* request = nullptr;
};

// As many connections as a process holds at once, with room to spare.
CancelSlot cancelSlots[64];

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "a signal handler reads the states");

int takeCancelSlot(PGcancel* request) {
    if (!request) return -1;
    for (int i = 0; i < static_cast<int>(std::size(cancelSlots)); ++i) {
        int free = CancelSlot::kFree;
        if (!cancelSlots[i].state.compare_exchange_strong(free, CancelSlot::kFilling)) continue;
        cancelSlots[i].request = request;
        cancelSlots[i].running.store(false);
        cancelSlots[i].state.store(CancelSlot::kLive);
        return i;
    }
    PQfreeCancel(request);  // a process with more connections: its signals cancel these not
    return -1;
}

void releaseCancelSlot(int slot) {
    if (slot < 0) return;
    CancelSlot& place = cancelSlots[slot];
    int live = CancelSlot::kLive;
    while (!place.state.compare_exchange_weak(live, CancelSlot::kFilling)) live = CancelSlot::kLive;
    PQfreeCancel(place.request);
    place.request = nullptr;
    place.state.store(CancelSlot::kFree);
}

// Marks the connection's statement as running while it is alive.
class Running {
  public:
    explicit Running(int slot) : slot_(slot) {
        if (slot_ >= 0) cancelSlots[slot_].running.store(true);
    }
    ~Running() {
        if (slot_ >= 0) cancelSlots[slot_].running.store(false);
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

  private:
    int slot_;
};

}  // namespace

void cancelRunningStatements() noexcept {
    for (CancelSlot& place : cancelSlots) {
        int live = CancelSlot::kLive;
        if (!place.running.load() ||
            !place.state.compare_exchange_strong(live, CancelSlot::kSending))
            continue;
        char why[256];
        PQcancel(place.request, why, sizeof why);
        place.state.store(CancelSlot::kLive);
    }
}

bool isServerName(std::string_view name) {
    if (startsWith(name, "postgresql://") || startsWith(name, "postgres://")) return true;
    // A path that names its folder ("/data/a=b.db", "./a=b.db", "~/x") is a file's.
    if (name.empty() || name[0] == '/' || name[0] == '.' || name[0] == '~') return false;
    // Any "keyword=" at the start or after a blank ("host=plant dbname=morva", even with a
    // keyword mistyped or a '=' missing elsewhere).
    for (std::size_t at = 0; at < name.size(); ++at) {
        if (!isKeywordChar(name[at]) || (at > 0 && name[at - 1] != ' ' && name[at - 1] != '\t'))
            continue;
        auto end = at;
        while (end < name.size() && isKeywordChar(name[end])) ++end;
        end = name.find_first_not_of(" \t", end);
        if (end != std::string_view::npos && name[end] == '=') return true;
    }
    return false;
}

void checkServerName(const std::string& conninfo) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), &error);
    PQconninfoFree(options);
    if (options) return;
    const std::string why = error ? redactedParseError(error, conninfo) : "out of memory";
    PQfreemem(error);
    throw Error(12162,
                "TNS:net service name is incorrectly specified: the connection string "
                "cannot be read (" +
                    why +
                    "); a database file whose name begins with a word and '=' is "
                    "written with its folder, as ./name");
}

std::string describeServer(const std::string& conninfo) {
    const ConninfoOptions o(conninfo);
    // The string itself is not echoed, since it may hold a password.
    if (!o.options) return "(invalid connection string)";
    const auto orDefault = [](std::string value, std::string fallback) {
        return value.empty() ? fallback : value;
    };
    const std::string user = o.get("user");
    // Parsing fills in no defaults, so they are supplied here: "host=plant dbname=morva" gives
    // "plant:5432/morva". Without a dbname the user name stands in, as libpq does.
    return (user.empty() ? "" : user + "@") + orDefault(o.get("host"), "localhost") + ":" +
           orDefault(o.get("port"), "5432") + "/" + orDefault(o.get("dbname"), user);
}

std::string withoutPassword(const std::string& conninfo, std::string* password) {
    checkServerName(conninfo);
    const ConninfoOptions o(conninfo);
    std::string out;
    for (auto* option = o.options; option->keyword; ++option) {
        if (!option->val) continue;
        const std::string_view keyword = option->keyword;
        if (keyword == "password") {
            if (password) *password = option->val;
            continue;
        }
        std::string quoted;
        for (const char c : std::string_view(option->val)) {
            if (c == '\\' || c == '\'') quoted += '\\';
            quoted += c;
        }
        out += (out.empty() ? "" : " ") + std::string(keyword) + "='" + quoted + "'";
    }
    return out;
}

Error serverError(std::string_view sqlState, std::string_view message) {
    // This comes first because the SQLSTATE of a raised error would otherwise replace the Oracle
    // code its message carries.
    if (auto raised = raisedOracleError(message)) return *raised;
    const std::string text = trimmed(std::string(message));
    if (sqlState == "23503") {  // a child row without parent, or a parent row still referenced
        if (text.find("still referenced") != std::string::npos)
            return Error(2292, "integrity constraint violated - child record found: " + text);
        return Error(2291, "integrity constraint violated - parent key not found: " + text);
    }
    for (const auto& m : kStates) {
        if (startsWith(sqlState, m.state)) return Error(m.code, std::string(m.text) + ": " + text);
    }
    // Unmapped states keep their SQLSTATE in the brackets, so the cause can still be looked up.
    return Error(600, "internal error code, arguments: [" + std::string(sqlState) + "] " + text);
}

// Takes ownership of the libpq result, which the destructor clears.
Result::Result(pg_result* result) : result_(result) {}
Result::~Result() {
    PQclear(result_);
}
Result::Result(Result&& other) noexcept : result_(other.result_) {
    // PQclear ignores null, so the moved-from object destroys without freeing the rows a second
    // time.
    other.result_ = nullptr;
}

int Result::rows() const {
    return PQntuples(result_);
}
int Result::columns() const {
    return PQnfields(result_);
}
std::string Result::columnName(int column) const {
    return PQfname(result_, column);
}
bool Result::isNull(int row, int column) const {
    return PQgetisnull(result_, row, column);
}
// The explicit length keeps the whole field without relying on a terminator. Null also reads as
// the empty text, so isNull is needed to tell them apart.
std::string Result::text(int row, int column) const {
    return {PQgetvalue(result_, row, column),
            static_cast<std::size_t>(PQgetlength(result_, row, column))};
}

Value Result::value(int row, int column) const {
    if (isNull(row, column)) return {};
    const std::string field = text(row, column);
    switch (PQftype(result_, column)) {
        case 16:  // bool
            return Value(std::int64_t{field == "t"});
        case 20:    // int8
        case 21:    // int2
        case 23:    // int4
        case 1700:  // numeric
            return numberValue(field);
        case 700:  // float4
        case 701:  // float8
            return Value(realValue(field));
        case 1082:  // date
        case 1114:  // timestamp: fractions of a second dropped, as a DATE holds none
            if (auto date = DateTime::parse(field.substr(0, 19))) return Value(*date);
            return Value(field);
        case kByteaOid:
            return Value(blobOf(field.c_str()));
        default:
            return field.empty() ? Value() : Value(field);
    }
}

std::int64_t Result::affectedRows() const {
    const char* count = PQcmdTuples(result_);
    // libpq gives an empty string for commands that have no row count, and stoll would throw on
    // it.
    return count && *count ? std::stoll(count) : 0;
}

Connection::Connection(const ConnectOptions& options)
    : options_(options),
      server_(describeServer(options.conninfo)),
      answerSeconds_(options.timeouts.answerLimit()) {
    checkServerName(options.conninfo);
    connect();
}

void Connection::reconnect() {
    if (conn_) {
        if (PQtransactionStatus(conn_) == PQTRANS_ACTIVE) cancel();
        PQfinish(conn_);
        conn_ = nullptr;
    }
    releaseCancelSlot(cancelSlot_);
    cancelSlot_ = -1;
    ++reconnects_;
    abandonStream(reopened());
    connect();
}

Error Connection::reopened() const {
    return Error(3113, "end-of-file on communication channel: the connection to " + server_ +
                           " was opened again");
}

std::string Connection::reachedServer() const {
    if (!conn_) return server_;
    const std::string host = PQhost(conn_) ? PQhost(conn_) : "";
    const std::string port = PQport(conn_) ? PQport(conn_) : "";
    return (host.empty() ? "localhost" : host) + ":" + (port.empty() ? "5432" : port);
}

bool Connection::lost() const {
    return !conn_ || PQstatus(conn_) == CONNECTION_BAD;
}

void Connection::connect() {
    const ConnectOptions& options = options_;
    const std::string timeout = std::to_string(options.connectTimeoutSeconds);
    // Defaults first: what the conninfo names overrides them; an explicit password overrides both.
    std::vector<const char*> keys = {
        "connect_timeout",  "keepalives",      "keepalives_idle",  "keepalives_interval",
        "keepalives_count", "client_encoding", "application_name", "dbname"};
    std::vector<const char*> values = {
        timeout.c_str(),         "1", "30", "10", "3", "UTF8", options.applicationName.c_str(),
        options.conninfo.c_str()};
    if (options.password) {
        keys.push_back("password");
        values.push_back(options.password->c_str());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    conn_ = PQconnectdbParams(keys.data(), values.data(), 1);
    if (!conn_) throw Error(4030, "out of process memory connecting to " + server_);
    if (PQstatus(conn_) != CONNECTION_OK) {
        const std::string why = trimmed(PQerrorMessage(conn_));
        PQfinish(conn_);
        conn_ = nullptr;
        throw connectError(why, server_);
    }
    cancelSlot_ = takeCancelSlot(PQgetCancel(conn_));
    const ServerTimeouts& timeouts = options.timeouts;
    // The session's settings, in one round trip.
    runScript("SET statement_timeout = " + std::to_string(timeouts.statementSeconds * 1000) +
              ";"
              // The server's side of the keep-alives (ignored on a local socket), and its check
              // that the client is still there while a statement runs.
              "SET tcp_keepalives_idle = 30;"
              "SET tcp_keepalives_interval = 10;"
              "SET tcp_keepalives_count = 3;"
              "SET client_connection_check_interval = " +
              std::to_string(timeouts.clientCheckSeconds * 1000) +
              ";"
              "SET DateStyle = ISO, YMD;"
              "SET client_min_messages = warning;"
              // Queries read their rows through cursors (RowStream): planned for all their rows,
              // as a statement run at once is, not for the first tenth.
              "SET cursor_tuple_fraction = 1");
}

Connection::~Connection() {
    // A statement still on the server (its caller's thread unwound, the program closing) is
    // cancelled rather than left to run on to its timeout.
    if (conn_ && PQtransactionStatus(conn_) == PQTRANS_ACTIVE) cancel();
    releaseCancelSlot(cancelSlot_);
    PQfinish(conn_);
}

void Connection::requireConnected() const {
    if (!conn_)
        throw Error(3114, "not connected to ORACLE: the connection to " + server_ +
                              " was closed when the server stopped answering");
}

void Connection::giveUp() {
    cancel();
    PQfinish(conn_);
    conn_ = nullptr;
    throw Error(3135, "connection lost contact: the server " + server_ + " did not answer for " +
                          std::to_string(answerSeconds_) +
                          " s (answer timeout); the connection is closed");
}

void Connection::fail(pg_result* result) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    // Message and state are copied into strings because PQclear below frees the memory they point
    // into.
    const std::string message = primary ? primary : trimmed(PQerrorMessage(conn_));
    // A dead connection may leave no result and hence no state; 08006 sends it to the class 08
    // entry, ORA-03113.
    const std::string sqlState = state ? state : (PQstatus(conn_) == CONNECTION_BAD ? "08006" : "");
    PQclear(result);
    Error error = serverError(sqlState, message);
    if (sqlState.starts_with("08"))
        throw Error(error.code(), error.message() + " (" + server_ + ")");
    throw error;
}

// Takes over the result: success wraps it, anything else goes to fail, which clears it and throws.
// COPY_IN counts as success because copyIn starts its stream from that state.
Result Connection::check(pg_result* result) {
    const auto status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_COPY_IN)
        return Result(result);
    fail(result);
}

Result Connection::exec(std::string_view sql, const std::vector<Value>& params) {
    return exec(sql, params, nullptr);
}

Result Connection::exec(std::string_view sql, const std::vector<Value>& params,
                        const std::function<bool()>& progress) {
    settle(progress);
    return run(sql, params, progress);
}

Result Connection::run(std::string_view sql, const std::vector<Value>& params,
                       const std::function<bool()>& progress) {
    std::vector<std::optional<std::string>> texts;
    std::vector<const char*> pointers;
    std::vector<int> lengths, formats;
    std::vector<Oid> types;
    for (const auto& p : params) {
        texts.push_back(parameterText(p));
        const bool blob = p.kind() == Value::Kind::Blob;
        types.push_back(blob ? kByteaOid : 0);
        formats.push_back(blob ? 1 : 0);
        lengths.push_back(texts.back() ? static_cast<int>(texts.back()->size()) : 0);
    }
    for (const auto& t : texts) pointers.push_back(t ? t->c_str() : nullptr);
    const std::string statement(sql);
    requireConnected();
    const Running running(cancelSlot_);
    if (!PQsendQueryParams(conn_, statement.c_str(), static_cast<int>(params.size()), types.data(),
                           pointers.data(), lengths.data(), formats.data(), 0))
        fail(nullptr);
    return check(awaitResult(progress));
}

pg_result* Connection::awaitResult(const std::function<bool()>& progress) {
    using Clock = std::chrono::steady_clock;
    constexpr int kStepMs = 10;
    // Without a progress handler the wait is in longer steps, short enough to see the answer
    // timeout pass.
    constexpr int kQuietStepMs = 200;
    // A cancel that reaches the server before it has started on the statement is lost: it is
    // sent again every so many steps until the statement ends.
    constexpr int kStepsBetweenCancels = 20;
    const auto silence = std::chrono::seconds(answerSeconds_);
    auto heard = Clock::now();
    bool cancelled = false;
    int steps = 0;
    while (PQisBusy(conn_)) {
        pollfd socket{PQsocket(conn_), POLLIN, 0};
        const int ready = ::poll(&socket, 1, progress || cancelled ? kStepMs : kQuietStepMs);
        if (ready > 0) {
            if (!PQconsumeInput(conn_)) break;  // connection lost
            heard = Clock::now();
        } else if (answerSeconds_ > 0 && Clock::now() - heard >= silence) {
            giveUp();
        }
        if (!progress && !cancelled) continue;
        if (cancelled) {
            if (++steps % kStepsBetweenCancels == 0) cancel();
            continue;
        }
        bool goOn = false;
        try {
            goOn = progress();
        } catch (...) {
            // Whatever the handler threw, the statement stops as if it had said so.
        }
        if (!goOn) {
            cancel();
            cancelled = true;
        }
    }
    // The last result, as PQexec gives it: of several statements in one text, the error that
    // stopped them or the last one's.
    pg_result* result = PQgetResult(conn_);
    while (pg_result* next = PQgetResult(conn_)) {
        PQclear(result);
        result = next;
    }
    if (cancelled && result && PQresultStatus(result) != PGRES_FATAL_ERROR) {
        // The server finished before the cancel reached it: the user still asked to stop.
        PQclear(result);
        throw Error(1013, "user requested cancel of current operation");
    }
    return result;
}

void Connection::cancel() {
    PGcancel* request = PQgetCancel(conn_);
    if (!request) return;
    char why[256];
    PQcancel(request, why, sizeof why);  // a cancel that fails leaves the statement to finish
    PQfreeCancel(request);
}

Result Connection::runScript(std::string_view sql) {
    requireConnected();
    const Running running(cancelSlot_);
    if (!PQsendQuery(conn_, std::string(sql).c_str())) fail(nullptr);
    return check(awaitResult(nullptr));
}

void Connection::rollBackQuietly() noexcept {
    if (!conn_ || PQtransactionStatus(conn_) == PQTRANS_IDLE) return;
    try {
        runScript("ROLLBACK");
    } catch (const Error&) {
        // The connection is gone: the server rolled the transaction back itself.
    }
}

void Connection::execScript(std::string_view sql) {
    settle(nullptr);
    runScript(sql);
}

void Connection::copyIn(std::string_view copyStatement, std::string_view data) {
    settle(nullptr);
    requireConnected();
    check(PQexec(conn_, std::string(copyStatement).c_str()));
    constexpr std::size_t kChunk = 1 << 20;
    for (std::size_t at = 0; at < data.size(); at += kChunk) {
        const auto part = data.substr(at, kChunk);
        if (PQputCopyData(conn_, part.data(), static_cast<int>(part.size())) != 1) fail(nullptr);
    }
    if (PQputCopyEnd(conn_, nullptr) != 1) fail(nullptr);
    // Every result read before a failure is reported, so that the next statement may be sent.
    pg_result* result = PQgetResult(conn_);
    while (pg_result* rest = PQgetResult(conn_)) PQclear(rest);
    check(result);
}

// If BEGIN throws, the object was never constructed and no ROLLBACK follows.
Transaction::Transaction(Connection& connection) : connection_(connection) {
    connection_.exec("BEGIN");
}

Transaction::~Transaction() {
    if (!open_) return;
    try {
        // A destructor must not let the error escape: during unwinding that would terminate the
        // program.
        connection_.exec("ROLLBACK");
    } catch (const Error&) {
        // The connection is gone: the server rolled the transaction back itself.
    }
}

void Transaction::commit() {
    connection_.exec("COMMIT");
    // Cleared only after COMMIT succeeds, so a commit that throws still leads to a ROLLBACK in the
    // destructor.
    open_ = false;
}

}  // namespace db::postgres
