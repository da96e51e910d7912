#pragma once

#include "platform/DesktopHooks.h"

namespace glyvant {

// The desktop services of a running Qt GUI: Qt's font database, the desktop
// URL handler and the file manager over D-Bus. Each hook does nothing useful
// until a QGuiApplication exists.
DesktopHooks QtDesktopHooks();

} // namespace glyvant
