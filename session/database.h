// The connection object of the library (DESIGN section 4): found by its alias without regard to
// case, holding a parameter list of NAME=VALUE lines, and running either on a session of its own,
// opened when the first statement needs it, or on a host session it adopted and never ends.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <set>

#include "platform/db/postgres/timeouts.h"

namespace db {
class Session;
}

namespace session {

class Query;

class Database {
  public:
    explicit Database(QString alias);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The connection of that alias (case ignored), or nullptr.
    static Database* byAlias(const QString& alias);
    const QString& alias() const { return alias_; }

    const QStringList& params() const { return params_; }
    // Replaces the parameter list; only while the connection is closed.
    void setParams(QStringList lines);
    // The value of the first line of that name (case ignored); a null text when there is none.
    QString paramValue(const QString& name) const;

    // The timeouts of a session of its own on a server.
    void setTimeouts(const db::postgres::ServerTimeouts& timeouts) { timeouts_ = timeouts; }
    // On a hot standby, the most a report's data may be behind the primary's, in seconds; 0
    // sets no limit (ConnectionSettings::maxStandbyLagSeconds).
    void setMaxStandbyLag(int seconds) { maxStandbyLag_ = seconds; }
    int maxStandbyLag() const { return maxStandbyLag_; }

    // Runs after the connection opened a session of its own; an error leaves it and the
    // statement that needed the connection, and the session stays open.
    using AfterConnect = std::function<void(Database& sender)>;
    void setAfterConnect(AfterConnect handler) { afterConnect_ = std::move(handler); }

    // Attaches to a host session, which the connection never ends.
    void adopt(db::Session* hostSession);
    // Closes the open queries, ends a session of its own, forgets an adopted one.
    void close();
    bool connected() const { return current_ != nullptr; }
    bool adopted() const { return connected() && !own_; }

    // The session statements run on; opens one of its own when closed.
    db::Session& session();

    // A user's action of several statements (the report's run, a lookup opening, a search): at
    // its start, when no statement of the session is running (no query still reading its rows,
    // no action under way), the connection is checked and made again after a failover
    // (reconnectIfLost); while it lasts, its statements are not checked, so that a failover
    // noticed between two of them never takes what the first wrote for the second. Throws
    // db::Error when no server answers. An action on no connection (nullptr: no alias of that
    // name) checks nothing.
    class Action {
      public:
        explicit Action(Database* database);
        ~Action() {
            if (database_) --database_->actions_;
        }
        Action(const Action&) = delete;
        Action& operator=(const Action&) = delete;

      private:
        Database* database_;
    };

  private:
    friend class Query;
    void opened(Query* query) { openQueries_.insert(query); }
    void closed(Query* query) { openQueries_.erase(query); }
    void connectByItself();
    // Before a statement of a query: the check of an action's start, when no statement of the
    // session is running; a query of an action or beside one still reading runs as it is.
    void beforeStatement();
    // When the connection lost its server, or the standby it reached was promoted, connects
    // again (db::Session::reconnectIfLost: it asks the server), closing the queries left open
    // on the old connection, and says once, in a message over the active window, where it is
    // connected now (on the error output in a program without windows). Nothing when nothing
    // changed or nothing is connected yet.
    void reconnectIfLost();

    QString alias_;
    QStringList params_;
    AfterConnect afterConnect_;
    db::postgres::ServerTimeouts timeouts_;
    int maxStandbyLag_ = 0;
    std::unique_ptr<db::Session> own_;
    db::Session* current_ = nullptr;
    std::set<Query*> openQueries_;
    int actions_ = 0;  // Actions under way
};

}  // namespace session
