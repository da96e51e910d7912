#pragma once

#include "platform/DesktopHooks.h"
#include "platform/Status.h"

#include <string>

namespace glyvant {

// The shell's file services on Linux: the freedesktop Trash, moves and copies
// that never leave a half-written or lost file, and the desktop's "open" and
// "properties". Every failure names the file and the system's reason.
class FileOperations {
public:
    Status RecycleFile(const std::string& path);
    // Without overwrite an existing target is never replaced; with overwrite
    // it is replaced in one step. Across file systems the file is copied
    // beside the target, synced, renamed into place and only then removed
    // at the source; any failure leaves source and target as they were.
    Status MoveFile(const std::string& source, const std::string& target, bool overwrite);
    // Copies into a temporary file beside the target and renames it into
    // place, so the target is either the old file or the whole new one.
    Status CopyFile(const std::string& source, const std::string& target, bool overwrite);
    // Deletes; when that fails, makes the file writable for its owner and
    // tries once more.
    Status ForceDeleteFile(const std::string& path);

    // Through the desktop hooks where the window gave them; without, a
    // folder or URL goes to xdg-open and properties are not available.
    bool OpenFolder(const std::string& path);
    bool OpenUrl(const std::string& url);
    bool ShowProperties(const std::string& path);
    void SetDesktopHooks(const DesktopHooks& hooks) { m_desktop = hooks; }

private:
    Status MoveAcrossFileSystems(const std::string& source, const std::string& target, bool overwrite);
    bool OpenWithDesktop(const std::string& url);

    DesktopHooks m_desktop;
};

} // namespace glyvant
