// The demonstration menu of pallet-host (DESIGN section 2, host/): switches that make the host's
// database refuse the report's next runs, so that the library's error dialog and its accounting
// inconsistency listing can be seen. While a switch is on, every row written to the session's key
// table MORVA.CLAUSULA_IN (each run of the report writes one) fails on the server: with an
// Oracle error, or with the online accounting check's error after the host has queued a few
// inconsistencies in the accounting package of the session it shares with the library.
#pragma once

class QMainWindow;

namespace db {
class Session;
}

namespace host {

// Adds the menu "&Demonstração" to window; the switches act on session, which must outlive it.
void addDemoMenu(QMainWindow& window, db::Session& session);

}  // namespace host
