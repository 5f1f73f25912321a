// The per-user runtime folder that Qt's window system integration looks for (DESIGN section 5).
// A desktop session provides it in XDG_RUNTIME_DIR; a headless run (a service, a terminal over
// ssh, CI) has none, and Qt then warns on every start. Before an application object is made, the
// programs and the library provide one as a login session would: private to the user.
#pragma once

namespace ui {

// Sets XDG_RUNTIME_DIR to a folder of the user's own (mode 0700) when it is not set. Does nothing
// when it is set, or when no private folder can be made (Qt then warns as before).
void provideRuntimeFolder();

}  // namespace ui
