// The settings of the library's own connection (DESIGN sections 4 and 8): database file, user
// name, password and role password, none with a built-in value, and the timeouts of a server
// connection, with their defaults. They live in the user's settings file of the library,
// "palletreport/palletreport.ini" under the user's configuration folder (~/.config on Linux),
// group [connection]; pallet-report reads the role password and the timeouts there too.
#pragma once

#include <QString>

#include "platform/db/postgres/timeouts.h"

namespace session {

struct ConnectionSettings {
    QString serverName;    // connection/server_name: the host database file
    QString userName;      // connection/user_name
    QString password;      // connection/password
    QString rolePassword;  // connection/role_password: the password of role MORVA_USER
    // connection/statement_timeout, answer_timeout, client_check_interval (seconds).
    db::postgres::ServerTimeouts timeouts = {};
    // connection/max_standby_lag (seconds): on a hot standby, a report whose data would be
    // further behind the primary's than this is refused; 0, the default, sets no limit.
    int maxStandbyLagSeconds = 0;

    // Throws std::runtime_error, reading nothing, when the file holds passwords others may read:
    // it belongs to another user, or its group or others have any right on it (as ssh and libpq
    // refuse their files), or when a timeout is not a whole number of seconds. A missing file
    // gives empty settings.
    static ConnectionSettings load();
    // Where load() reads them.
    static QString fileName();
};

}  // namespace session
