// The connection object of the library and the registry of aliases (DESIGN section 4).
#include "session/database.h"

#include <QCoreApplication>
#include <QHash>
#include <stdexcept>

#include "platform/db/server.h"
#include "session/query.h"

namespace session {
namespace {

QHash<QString, Database*>& aliases() {
    static QHash<QString, Database*> byFoldedAlias;
    return byFoldedAlias;
}

}  // namespace

Database::Database(QString alias) : alias_(std::move(alias)) {
    aliases().insert(alias_.toCaseFolded(), this);
}

Database::~Database() {
    close();
    aliases().remove(alias_.toCaseFolded());
}

Database* Database::byAlias(const QString& alias) {
    return aliases().value(alias.toCaseFolded());
}

void Database::setParams(QStringList lines) {
    if (connected()) {
        throw std::logic_error(
            "The parameter list of a connection is replaced only while it is closed");
    }
    params_ = std::move(lines);
}

QString Database::paramValue(const QString& name) const {
    for (const QString& line : params_) {
        const auto equals = line.indexOf(u'=');
        if (equals < 0) continue;
        if (line.left(equals).compare(name, Qt::CaseInsensitive) == 0) return line.mid(equals + 1);
    }
    return {};
}

void Database::adopt(db::Session* hostSession) {
    close();
    current_ = hostSession;
}

void Database::close() {
    while (!openQueries_.empty()) (*openQueries_.begin())->close();
    current_ = nullptr;
    own_.reset();
}

db::Session& Database::session() {
    if (!current_) connectByItself();
    return *current_;
}

QString Database::reconnectIfLost() {
    if (!current_) return {};
    const auto place = current_->reconnectIfLost();
    if (!place) return {};
    // Their rows were on the connection given up.
    while (!openQueries_.empty()) (*openQueries_.begin())->close();
    const QString server = QString::fromStdString(place->server);
    return place->standby
               ? QCoreApplication::translate(
                     "session::Database",
                     "A conexão com o servidor foi refeita: agora conectado a %1, um servidor "
                     "em espera (somente leitura).")
                     .arg(server)
               : QCoreApplication::translate(
                     "session::Database",
                     "A conexão com o servidor foi refeita: agora conectado a %1, o servidor "
                     "principal.")
                     .arg(server);
}

// The settings that name the database and its user have no built-in value: a missing one is
// named in the error, its value never shown.
void Database::connectByItself() {
    for (const char* name : {"SERVER NAME", "USER NAME", "PASSWORD"}) {
        if (paramValue(QString::fromLatin1(name)).isEmpty()) {
            throw std::runtime_error(
                QCoreApplication::translate("session::Database",
                                            "A conexão própria da biblioteca não está configurada: "
                                            "falta %1")
                    .arg(QLatin1StringView(name))
                    .toStdString());
        }
    }
    db::SessionOptions options;
    options.path = paramValue(QStringLiteral("SERVER NAME")).toStdString();
    options.user = paramValue(QStringLiteral("USER NAME")).toStdString();
    options.password = paramValue(QStringLiteral("PASSWORD")).toStdString();  // a server's login
    options.timeouts = timeouts_;
    own_ = db::openServerSession(options);
    current_ = own_.get();
    if (afterConnect_) afterConnect_(*this);
}

}  // namespace session
