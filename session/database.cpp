// The connection object of the library and the registry of aliases (DESIGN section 4).
#include "session/database.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <algorithm>
#include <stdexcept>

#include "platform/db/server.h"
#include "platform/db/session.h"
#include "platform/ui/messages.h"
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

void Database::reconnectIfLost() {
    if (!current_) return;
    const auto place = current_->reconnectIfLost();
    if (!place) return;
    // Their rows were on the connection given up.
    while (!openQueries_.empty()) (*openQueries_.begin())->close();
    const QString server = QString::fromStdString(place->server);
    const QString sentence =
        place->standby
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
    // A program without windows (the command line's run) says it on its error output.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        qWarning("%s", qPrintable(sentence));
        return;
    }
    ui::messages().inform(QApplication::activeWindow(), QMessageBox::Information, {}, sentence);
}

Database::Action::Action(Database* database) : database_(database) {
    if (!database_) return;
    database_->beforeStatement();
    ++database_->actions_;
}

// A query whose rows were all read runs no statement any more; one still reading (a lookup's
// grid fetching its rows) does, as an action does (a report reading the key rows it wrote): a
// statement beside them, or of them, costs no round trip of its own.
void Database::beforeStatement() {
    const bool running = actions_ > 0 || std::any_of(openQueries_.begin(), openQueries_.end(),
                                                     [](const Query* q) { return !q->eof(); });
    if (!running) reconnectIfLost();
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
