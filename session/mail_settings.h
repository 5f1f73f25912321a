// The mail server of the library (DESIGN sections 2 and 8): the [mail] group of the library's
// owner-only settings file, the one that holds its connection settings (connection_settings.h),
// read through the same private-settings reader. Its settings are those of platform/mail.
#pragma once

#include "platform/mail/settings.h"

namespace session {

// Throws std::runtime_error, reading nothing, for a file others may read (as
// ConnectionSettings::load) or a [mail] value that cannot be used. A missing file, or one without
// a server, gives settings that are not configured().
mail::Settings loadMailSettings();

}  // namespace session
