// A host database for tests.
#include "tests/session/host_database.h"

#include <gtest/gtest.h>

#include "hostdb/role.h"
#include "platform/db/server.h"

namespace testing_support {

// Builds a scratch database per object and fills it through one long-lived server session, the
// host's. The constructor opens that session with create set, so the file is there when
// openSession() opens it again under a chosen user. The row helpers and the current-company call
// run on the host's session, which tests also lend to the code they exercise through session().
HostDatabase::HostDatabase() {
    path_ = dir_.filePath(QStringLiteral("host.sqlite")).toStdString();
    db::SessionOptions options;
    options.path = path_;
    options.create = true;
    // session_ is declared after dir_, so it is destroyed first, before the temporary folder is
    // removed.
    session_ = db::openServerSession(options);
}

std::unique_ptr<db::Session> HostDatabase::openSession(const std::string& user) const {
    db::SessionOptions options;
    options.path = path_;
    options.user = user;
    return db::openServerSession(options);
}

void HostDatabase::addEmpresa(int code, const QString& name, const QByteArray& logo) {
    db::Params params{{"codigo", code}, {"nome", name.toStdString()}};
    // An empty array, which is also the default argument, is stored as SQL null and not as a
    // zero-length blob.
    if (logo.isEmpty()) {
        params.set("logo", nullptr);
    } else {
        params.set("logo", db::Blob(logo.begin(), logo.end()));
    }
    session_->execute(
        "insert into morva_fis.empresa (codigo_empresa, razao_social, logotipo) "
        "values (:codigo, :nome, :logo)",
        params);
}

void HostDatabase::setCurrentEmpresa(int code) {
    session_->execute("BEGIN MORVA.PKG_MORVA.SET_EMPRESA(:e); END;", {{"e", code}});
}

void HostDatabase::addSessionRow(const QString& name, const QString& value, int position) {
    session_->execute(
        "insert into morva.morva_session (name, c_value, n_value) values (:n, :v, :p)",
        {{"n", name.toStdString()}, {"v", value.toStdString()}, {"p", position}});
}

QStringList HostDatabase::sessionRowNames() {
    QStringList names;
    auto cursor = session_->query("select name from morva.morva_session order by name");
    while (cursor->next()) names << QString::fromStdString(cursor->value(0).asText());
    return names;
}

void HostDatabase::refuseSessionRowDeletes() {
    session_->executeNative(
        "CREATE TEMP TRIGGER refuse_session_row_delete BEFORE DELETE ON \"morva.morva_session\" "
        "BEGIN SELECT RAISE(ABORT, 'ORA-01031: insufficient privileges'); END");
}

void HostDatabase::dropSessionRowTable() {
    session_->executeNative("DROP TABLE temp.\"morva.morva_session\"");
}

void HostDatabase::setRolePassword(const std::string& password) {
    hostdb::setRolePassword(session_->handle(), hostdb::kUserRole, password);
}

}  // namespace testing_support
