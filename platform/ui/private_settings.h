// Settings files that hold passwords: read only when no one but their owner can read or change
// them, as ssh and libpq treat their own files. The library's connection settings and the demo
// host's role password both come through here.
#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace ui {

// The user's settings file `application`.ini under the user's configuration folder, in the folder
// `organization`. Throws std::runtime_error, reading nothing, when the file belongs to another user
// or its group or others have any right on it; a missing file gives empty settings.
std::unique_ptr<QSettings> openPrivateSettings(const QString& organization,
                                               const QString& application);

}  // namespace ui
