#pragma once

#include "platform/Status.h"

#include <string>
#include <vector>

namespace glyvant {

// Installed files the user uninstalled but kept where fontconfig finds them
// ("Just Uninstall"): each is rejected, by exactly its path, in a file of
// the user's fontconfig folder, so that it stays out at later logins too.
// The reject goes again when the file is installed or loaded again, and
// follows the file when Glyvant moves it.
class LastingRejects {
public:
    // The rejected paths; an error when the file cannot be read.
    Status Read(std::vector<std::string>& paths) const;
    bool Contains(const std::string& path) const;
    Status Add(const std::vector<std::string>& paths);
    Status Remove(const std::vector<std::string>& paths);
    // The file moved: its reject names the new path, or goes when keep is
    // false (the new place is not one fontconfig scans).
    Status Follow(const std::string& source, const std::string& target, bool keep);

    // For the start of a process: drops rejects of files that are gone.
    void ForgetVanishedFiles();
};

} // namespace glyvant
