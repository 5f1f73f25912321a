// A host database for tests: a new file in a temporary folder with the host schema, a server
// session on it (the host's session), and the rows the tests need.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "platform/db/session.h"

namespace testing_support {

class HostDatabase {
  public:
    HostDatabase();

    const std::string& path() const { return path_; }
    db::Session& session() { return *session_; }
    // Opens a further server session on the same file.
    std::unique_ptr<db::Session> openSession(const std::string& user = "MORVA") const;

    void addEmpresa(int code, const QString& name, const QByteArray& logo = {});
    void setCurrentEmpresa(int code);
    // A session parameter row of the host's session.
    void addSessionRow(const QString& name, const QString& value, int position);
    // The names of the session parameter rows left in the host's session, in NAME order.
    QStringList sessionRowNames();
    // From now on the host's session may read its session parameter rows but not delete them.
    void refuseSessionRowDeletes();
    // The host's session loses its session parameter table: reading the rows fails.
    void dropSessionRowTable();
    void setRolePassword(const std::string& password);

  private:
    QTemporaryDir dir_;
    std::string path_;
    std::unique_ptr<db::Session> session_;
};

}  // namespace testing_support
