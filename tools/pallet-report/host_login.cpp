// The host database as rows, render and sql open it: timeouts, role password, and the advice on
// a refusal for want of the role.
#include "host_login.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "command_line.h"
#include "platform/db/postgres/connection.h"
#include "platform/db/server.h"
#include "session/connection_settings.h"

namespace {

constexpr const char* kRole = "MORVA_USER";

// The whole of a password file but its line end. It must be a regular file of the user that no
// one else may read or change, as the settings file.
std::string passwordFromFile(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        throw std::runtime_error("cannot read the role password file " + path);
    if (!S_ISREG(status.st_mode))
        throw std::runtime_error("the role password file " + path + " is not a regular file");
    if (status.st_uid != geteuid())
        throw std::runtime_error("the role password file " + path +
                                 " belongs to another user; it must be the user's own");
    if (status.st_mode & (S_IRWXG | S_IRWXO))
        throw std::runtime_error("the role password file " + path +
                                 " may be read or changed by others; make it private to its "
                                 "owner (chmod 600)");
    std::ifstream in(path, std::ios::binary);
    std::string password(std::istreambuf_iterator<char>(in), {});
    if (!in.eof() && in.fail())
        throw std::runtime_error("cannot read the role password file " + path);
    if (!password.empty() && password.back() == '\n') password.pop_back();
    if (!password.empty() && password.back() == '\r') password.pop_back();
    if (password.empty()) throw std::runtime_error("the role password file " + path + " is empty");
    return password;
}

bool onServer(const HostLogin& login) {
    return db::postgres::isServerName(login.db);
}

}  // namespace

const QCommandLineOption& rolePasswordFileOption() {
    static const QCommandLineOption option(
        QStringLiteral("role-password-file"),
        QStringLiteral("a file holding the password of role MORVA_USER (default: role_password "
                       "of the [connection] group of ~/.config/palletreport/palletreport.ini)"),
        QStringLiteral("FILE"));
    return option;
}

HostLogin HostLogin::of(const CommandLine& line, const QCommandLineOption& db,
                        const QCommandLineOption& user) {
    HostLogin login;
    login.db = line.value(db);
    if (line.isSet(user)) login.user = line.value(user);
    login.rolePasswordFile = line.value(rolePasswordFileOption());
    return login;
}

std::unique_ptr<db::Session> openHostLogin(const HostLogin& login) {
    db::SessionOptions options{.path = login.db, .user = login.user, .readOnly = login.readOnly};
    std::string password;
    if (!login.rolePasswordFile.empty()) password = passwordFromFile(login.rolePasswordFile);
    if (onServer(login)) {
        const auto settings = session::ConnectionSettings::load();
        options.timeouts = settings.timeouts;
        if (password.empty()) password = settings.rolePassword.toStdString();
    }
    auto session = db::openServerSession(options);
    if (!password.empty()) session->execute(db::setRoleStatement(kRole, password));
    return session;
}

std::string explained(const std::exception& failure, const HostLogin& login) {
    const std::string what = failure.what();
    const auto* error = dynamic_cast<const db::Error*>(&failure);
    const bool refused =
        error ? error->code() == 1031 : what.find("ORA-01031") != std::string::npos;
    if (!refused || !onServer(login) || !login.rolePasswordFile.empty()) return what;
    try {
        if (!session::ConnectionSettings::load().rolePassword.isEmpty()) return what;
    } catch (const std::runtime_error&) {
        return what;
    }
    return "the role " + std::string(kRole) +
           " is not enabled, and this login may read nothing of the host database without it (" +
           what + "): its password goes in " +
           session::ConnectionSettings::fileName().toStdString() +
           " as role_password in the [connection] group, a file readable by its owner only, or "
           "in a file named by --role-password-file";
}
