// Sessions of the embedded database: the session state, the translation cache, and the execution
// of queries, DML, anonymous blocks and SET ROLE on the session's backend (sqlite/backend.cpp,
// postgres/backend.cpp).
#include "platform/db/session.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "platform/db/backend.h"
#include "platform/db/bind/catalog.h"
#include "platform/db/postgres/backend.h"
#include "platform/db/postgres/connection.h"
#include "platform/db/sqlite/backend.h"
#include "platform/db/syntax/lexer.h"
#include "platform/db/syntax/parser.h"
#include "platform/db/translation.h"

namespace db {

namespace {

std::string upperAscii(std::string_view s) {
    return foldName(s);
}

}  // namespace

class Session::Impl {
  public:
    std::function<bool()> progress;  // outlives the backend, which calls it
    std::unique_ptr<Backend> backend;
    std::string user;
    PackageRegistry packages;
    std::map<std::string, Value> packageState;
    std::set<std::string> roles;
    // What a new connection is given again (reconnectIfLost): the role passwords the server took,
    // by role; the session setting routines called, with their last arguments, in first order.
    std::map<std::string, std::string> rolePasswords;
    std::vector<std::pair<std::string, std::vector<Value>>> settings;
    std::function<void(Session&)> reconnectStep;
    // Where a reconnect left the session while its state is not yet restored on the new
    // connection: the next reconnectIfLost restores it before anything else runs. The step runs
    // once on a connection (it removes the session's private rows there).
    std::optional<ServerPlace> unrestored;
    bool stepDone = false;
    // The server's refusal of a role's kept password on the new connection (a wrong password, a
    // login locked out): the password is forgotten, and until the role is enabled again each
    // reconnectIfLost throws this, asking nothing of the server, which would count each try
    // against the login.
    std::optional<Error> roleRefused;

    void remember(const std::string& routine, std::vector<Value> args) {
        for (auto& [name, last] : settings) {
            if (name != routine) continue;
            last = std::move(args);
            return;
        }
        settings.emplace_back(routine, std::move(args));
    }
    std::chrono::seconds clockOffset{0};
    Nls nls;
    std::unique_ptr<sql::Catalog> catalog;
    std::size_t compiled = 0;

    struct Parsed {
        std::unique_ptr<sql::Statement> ast;
        std::vector<std::string> paramNames;  // folded, distinct
        long long stamp = 0;
        std::map<std::string, std::shared_ptr<const sql::Translation>>
            translations;  // by parameter types
    };
    std::unordered_map<std::string, Parsed> cache;
};

Session::Session(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Session::~Session() = default;

std::unique_ptr<Session> Session::open(const SessionOptions& options) {
    std::unique_ptr<Session> session(new Session(std::make_unique<Impl>()));
    Impl& impl = *session->impl_;
    impl.backend = postgres::isServerName(options.path) ? postgres::openBackend(options)
                                                        : sqlite::openBackend(options, *session);
    impl.user = upperAscii(impl.backend->user(options.user));
    impl.catalog = impl.backend->catalog();
    return session;
}

bool Session::readOnly() const {
    return impl_->backend->readOnly();
}

std::optional<ServerPlace> Session::reconnectIfLost() {
    Impl& impl = *impl_;
    if (auto place = impl.backend->reconnectIfLost()) {
        impl.unrestored = place;
        impl.stepDone = false;
        impl.roles.clear();
    }
    if (!impl.unrestored) return std::nullopt;
    if (impl.roleRefused) throw *impl.roleRefused;
    if (!impl.stepDone && impl.reconnectStep) impl.reconnectStep(*this);
    impl.stepDone = true;
    for (auto kept = impl.rolePasswords.begin(); kept != impl.rolePasswords.end(); ++kept) {
        if (impl.roles.contains(kept->first)) continue;  // by an earlier try, or enabled again
        try {
            impl.packages.roleChecker()(*this, kept->first, kept->second);
        } catch (const Error& e) {
            // Anything else (the server gone again) may pass: the next call tries again.
            if (e.code() != 1979 && e.code() != 28000 && e.code() != 1924) throw;
            impl.roleRefused = Error(
                e.code(), e.message() + " (the connection was made again, to " +
                              impl.unrestored->server +
                              ", where the server refused the password of the role " + kept->first +
                              " this session had given; the session is without the role until "
                              "it is enabled again)");
            impl.rolePasswords.erase(kept);
            throw *impl.roleRefused;
        }
    }
    for (const auto& [name, args] : impl.settings)
        if (const Routine* routine = impl.packages.find(name)) routine->body(*this, args);
    return std::exchange(impl.unrestored, std::nullopt);
}

std::optional<ReplayLag> Session::replayLag() {
    return impl_->backend->replayLag();
}

void Session::setReconnectStep(std::function<void(Session&)> step) {
    impl_->reconnectStep = std::move(step);
}

sqlite3* Session::handle() const {
    return impl_->backend->handle();
}
postgres::Connection* Session::server() const {
    return impl_->backend->server();
}
const std::string& Session::path() const {
    return impl_->backend->path();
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
const PackageRegistry& Session::packages() const {
    return impl_->packages;
}
Value Session::call(const Routine& routine, std::span<const Value> args) {
    return routine.body(*this, args);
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
const Session::Nls& Session::nls() const {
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
    impl_->backend->watchProgress(impl_->progress);
}

DateTime Session::sysdate() const {
    return impl_->backend->clock(impl_->clockOffset);
}

void Session::executeNative(const std::string& nativeSql) {
    impl_->backend->executeNative(nativeSql);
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
                       typesOf(parsed.paramNames, params), impl.backend->emitter()));
    ++impl.compiled;
    for (const auto& name : t->routinesUsed) impl.backend->usesRoutine(name, session);
    parsed.translations.emplace(sig, t);
    return t;
}

std::string Session::translate(std::string_view sql,
                               const std::map<std::string, OraType>& paramTypes) {
    auto ast = sql::parse(sql);
    impl_->catalog->refresh();
    std::map<std::string, OraType> folded;
    for (const auto& [name, type] : paramTypes) folded[foldName(name)] = type;
    auto t = sql::translate(sql, *ast, *impl_->catalog, impl_->packages, folded,
                            impl_->backend->emitter());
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
    return impl_->backend->query(t->main, params, *this);
}

namespace {

// Runs a call step; a session setting routine is added to `settings` with its arguments.
void runCall(Session& session, Backend& backend, const sql::Translation::Step& step,
             const Params& params,
             std::vector<std::pair<std::string, std::vector<Value>>>& settings) {
    std::vector<Value> args;
    if (step.hasArguments) args = backend.firstRow(step.compiled, params, session);
    const Routine* r = session.packages().find(step.routine);
    if (!r) throw Error(6550, "PLS-00201: identifier '" + step.routine + "' must be declared");
    r->body(session, args);
    if (r->sessionSetting) settings.emplace_back(r->name, std::move(args));
}

}  // namespace

std::int64_t Session::execute(std::string_view sql, const Params& params) {
    auto t = compile(*this, *impl_, sql, params);
    switch (t->kind) {
        case sql::StmtKind::Select: {
            auto c = impl_->backend->query(t->main, params, *this);
            while (c->next()) {
            }
            return 0;
        }
        case sql::StmtKind::Insert:
        case sql::StmtKind::Update:
        case sql::StmtKind::Delete:
            return impl_->backend->execute(t->main, params, *this);
        case sql::StmtKind::Call:
        case sql::StmtKind::Block: {
            // An anonymous block is atomic: a failure undoes what its earlier steps did.
            Backend& backend = *impl_->backend;
            std::vector<std::pair<std::string, std::vector<Value>>> settings;
            backend.atomically([&] {
                for (const auto& step : t->steps) {
                    if (step.kind == sql::StmtKind::Call)
                        runCall(*this, backend, step, params, settings);
                    else
                        backend.execute(step.compiled, params, *this);
                }
            });
            // Kept once the block stands, for a new connection to be given the same.
            for (auto& [name, args] : settings) impl_->remember(name, std::move(args));
            return 0;
        }
        case sql::StmtKind::SetRole: {
            const auto& checker = impl_->packages.roleChecker();
            if (!checker) throw Error(1924, "role '" + t->role + "' not granted or does not exist");
            if (!t->hasPassword)
                throw Error(1979, "missing or invalid password for role '" + t->role + "'");
            checker(*this, t->role, t->password);
            impl_->rolePasswords[t->role] = t->password;
            impl_->roleRefused.reset();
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
