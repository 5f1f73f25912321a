// Where a session on a server is connected: the server libpq reached (of several hosts, the one
// it chose) and whether it is a hot standby. Part of platform/db (DESIGN section 3).
#pragma once

#include <string>

namespace db {

struct ServerPlace {
    std::string server;  // "host:port"
    bool standby = false;
};

}  // namespace db
