// The host's database session in pallet-host (DESIGN section 2).
#include "host/host_session.h"

#include <QDir>
#include <QFileInfo>
#include <chrono>

#include "hostdb/demo_data.h"
#include "platform/db/error.h"
#include "platform/db/postgres/connection.h"
#include "platform/db/server.h"
#include "platform/ui/private_settings.h"

namespace host {
namespace {

// Turns the host's options into a working database session and prepares the parameter rows.
// openHostSession settles the path first, generating the demo database when none was named and its
// file is absent, then opens the session, enables the role, makes the NLS and company calls and
// shifts the clock. It hands the settled path back through databasePath, which the later functions
// take as input. storedDatabaseName and handOnServerPassword split a server name into a
// password-free form and its password, and writeSessionRows stores the lines that
// sessionParameters builds.
QString demoDatabase(const QString& user) {
    const QString path = defaultDemoDatabase();
    if (QFileInfo::exists(path)) return path;
    QDir().mkpath(QFileInfo(path).absolutePath());
    hostdb::DemoOptions demo;
    demo.user = user.toStdString();
    hostdb::generateDemoDatabase(path.toStdString(), demo);
    return path;
}

// A plant's host application enables the role MORVA_USER in its own session before it hands the
// session over; the demo host does it with the role password of its settings file
// (connection/role_password in pallet-host/pallet-host.ini, private to its owner). Without one
// it enables nothing: a server whose login users hold the role needs none.
void enableRole(db::Session& session) {
    const auto settings =
        ui::openPrivateSettings(QStringLiteral("pallet-host"), QStringLiteral("pallet-host"));
    const QString password = settings->value(QStringLiteral("connection/role_password")).toString();
    if (password.isEmpty()) return;
    try {
        session.execute(db::setRoleStatement("MORVA_USER", password.toStdString()));
    } catch (const db::Error& e) {
        // Where the password that was refused comes from.
        if (e.code() != 1979 && e.code() != 28000) throw;
        throw db::Error(e.code(), e.message() + " (role_password de [connection] em " +
                                      settings->fileName().toStdString() + ")");
    }
}

}  // namespace

std::unique_ptr<db::Session> openHostSession(const HostOptions& options, QString* databasePath) {
    *databasePath = options.database.isEmpty() ? demoDatabase(options.user) : options.database;
    db::SessionOptions sessionOptions;
    sessionOptions.path = databasePath->toStdString();
    sessionOptions.user = options.user.toStdString();
    auto session = db::openServerSession(sessionOptions);
    // Runs ahead of the MORVA calls below, because on a server the right to make them may come
    // only with the role.
    enableRole(*session);
    session->execute("BEGIN MORVA.SET_NLS_PARAMETERS; END;");
    session->execute("BEGIN MORVA.PKG_MORVA.SET_EMPRESA(:empresa); END;",
                     {{"empresa", options.empresa}});
    // Hours may be fractional or negative: -1.5 becomes -5400 seconds, and anything finer is
    // rounded to the nearest second.
    const auto offset = std::chrono::duration<double, std::ratio<3600>>(options.clockOffsetHours);
    session->setClockOffset(std::chrono::round<std::chrono::seconds>(offset));
    return session;
}

QString storedDatabaseName(const QString& databasePath) {
    const std::string name = databasePath.toStdString();
    if (!db::postgres::isServerName(name)) return databasePath;
    return QString::fromStdString(db::postgres::withoutPassword(name));
}

void handOnServerPassword(const QString& databasePath) {
    const std::string name = databasePath.toStdString();
    if (!db::postgres::isServerName(name)) return;
    std::string password;
    // Only the password is wanted here, so the returned name is dropped; a name without a password
    // leaves the string empty and the environment untouched.
    db::postgres::withoutPassword(name, &password);
    // libpq reads the variable when it connects, so this has to happen before the library opens
    // its own connection; main calls it ahead of dbSync.
    if (!password.empty() && !qEnvironmentVariableIsSet("PGPASSWORD"))
        qputenv("PGPASSWORD", QByteArray::fromStdString(password));
}

QStringList sessionParameters(const HostOptions& options, const QString& databasePath) {
    return {QStringLiteral("SERVER NAME=") + storedDatabaseName(databasePath),
            QStringLiteral("USER NAME=") + options.user,
            QStringLiteral("LANGUAGE=") + QString::number(options.language)};
}

void writeSessionRows(db::Session& session, const QStringList& lines) {
    int position = 0;
    for (const QString& line : lines) {
        // Splits at the first equals sign only, so a value may hold more of them: "SERVER
        // NAME=host=db" gives the name "*BDE*SERVER NAME" and the value "host=db".
        const auto equals = line.indexOf(u'=');
        session.execute(
            "insert into morva.morva_session (name, c_value, n_value) values (:n, :v, :p)",
            {{"n", ("*BDE*" + line.left(equals)).toStdString()},
             {"v", line.mid(equals + 1).toStdString()},
             {"p", ++position}});
    }
}

}  // namespace host
