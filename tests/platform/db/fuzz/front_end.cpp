// The front end on one input (see front_end.h).
#include "front_end.h"

#include <map>
#include <memory>

#include "platform/db/bind/catalog.h"
#include "platform/db/postgres/backend.h"
#include "platform/db/server.h"
#include "platform/db/sqlite/backend.h"
#include "platform/db/syntax/parser.h"
#include "platform/db/translation.h"

namespace dbfuzz {

namespace {

// A session on an in-memory host database, and the catalog of its tables.
struct FrontEnd {
    std::unique_ptr<db::Session> session =
        db::openServerSession({.path = ":memory:", .create = true});
    db::sql::Catalog catalog{session->handle()};
};

FrontEnd& frontEnd() {
    static FrontEnd f;
    return f;
}

}  // namespace

std::optional<std::string> translateForEachBackend(const std::string& text) {
    static const std::map<std::string, db::OraType> types = {
        {"A", db::OraType::Number}, {"B", db::OraType::Varchar2}, {"C", db::OraType::Date}};
    FrontEnd& f = frontEnd();
    try {
        const auto statement = db::sql::parse(text);
        f.catalog.refresh();
        for (const auto emit : {&db::sqlite::emit, &db::postgres::emit})
            db::sql::translate(text, *statement, f.catalog, f.session->packages(), types, emit);
    } catch (const db::Error& e) {
        return e.what();
    }
    return std::nullopt;
}

}  // namespace dbfuzz
