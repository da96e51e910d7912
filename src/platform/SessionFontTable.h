#pragma once

#include "platform/FontconfigRules.h"
#include "platform/Status.h"

#include <string>
#include <vector>

namespace glyvant {

// The font table of the login session, kept where fontconfig looks: a
// one-time snippet in the user's fontconfig folder names the session fonts
// folder (symbolic links to loaded files) and the session include file
// (rules that hide unloaded installed files and let loaded ones through).
// Both live in the runtime folder, which the system empties at logout.
//
// The session folder and its fonts folder are used only when they are real
// folders of this user that nobody else may enter (mode 0700); the include
// file is never read or written through a symbolic link.
class SessionFontTable {
public:
    using Rules = FontconfigRules::Rules;

    // Creates the session folder and its fonts folder where missing, and
    // checks that both are safe to use.
    Status PrepareFolders() const;
    // Writes the snippet when it is missing or names other paths. wrote
    // tells whether it was written now.
    Status EnsureSnippet(bool* wrote = nullptr);

    // The link a loaded file gets in the session fonts folder.
    std::string LinkPathFor(const std::string& path) const;
    bool IsLinked(const std::string& path) const;
    // Call PrepareFolders first. created tells whether the link is new.
    Status Link(const std::string& path, bool* created = nullptr);
    Status Unlink(const std::string& path);

    // The session include's rules: installed files rejected for the
    // session, and loaded files accepted even where the system's
    // configuration turns their kind away (bitmap fonts, often).
    Status ReadRules(Rules& rules) const;
    bool IsRejected(const std::string& path) const;
    // Edits the rules under a lock and writes them when change returns true.
    Status ChangeRules(const FontconfigRules::Change& change);

    // For the start of a process: removes links whose file is gone and
    // rules that name files that are gone. Best effort, silent.
    void ForgetVanishedFiles();

private:
    // The link name earlier versions gave a file; it differs only for
    // names a rule cannot carry.
    std::string OldLinkPathFor(const std::string& path) const;

    std::string m_ensuredSnippet; // snippet text known to be on disk
};

} // namespace glyvant
