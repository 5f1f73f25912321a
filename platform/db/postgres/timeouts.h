// The timeouts of a connection to a PostgreSQL server: how long a statement may run, and how soon
// either side gives up on a silent other side. Settings of the programs (README); part of
// platform/db/postgres (DESIGN section 3).
#pragma once

namespace db::postgres {

struct ServerTimeouts {
    // The server ends a statement that runs longer (ORA-01013). 0: no limit.
    int statementSeconds = 600;
    // The longest the client waits without a word from the server while a statement runs; then
    // it gives the server up (a frozen backend, a server behind a dead network): ORA-03135, the
    // connection closed. -1: the statement timeout and kAnswerGraceSeconds more, by when a
    // server that answers has ended any statement itself; 0: no limit.
    int answerSeconds = -1;
    // How often the server, while a statement runs, checks that its client is still there
    // (client_connection_check_interval): a client gone ends its statement. With the TCP
    // keep-alives of both sides (30 s idle, then 3 probes 10 s apart) a workstation that died
    // or lost the network is noticed within about a minute. 0: never.
    int clientCheckSeconds = 10;

    static constexpr int kAnswerGraceSeconds = 30;
    // answerSeconds as it applies: 0 for no limit.
    int answerLimit() const {
        if (answerSeconds >= 0) return answerSeconds;
        return statementSeconds > 0 ? statementSeconds + kAnswerGraceSeconds : 0;
    }
};

}  // namespace db::postgres
