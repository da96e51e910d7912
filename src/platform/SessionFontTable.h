#pragma once

#include "platform/Status.h"

#include <string>
#include <vector>

namespace glyvant {

// The font table of the login session, kept where fontconfig looks: a
// one-time snippet in the user's fontconfig folder names the session fonts
// folder (symbolic links to loaded files) and the session include file
// (rules that hide unloaded installed files and let loaded ones through). Both live
// in the runtime folder, which the system empties at logout.
class SessionFontTable {
public:
    // Writes the snippet when it is missing or names other paths.
    Status EnsureSnippet();

    // The link a loaded file gets in the session fonts folder.
    std::string LinkPathFor(const std::string& path) const;
    bool IsLinked(const std::string& path) const;
    Status Link(const std::string& path);
    Status Unlink(const std::string& path);

    // The session include file's rules: installed files (globs) rejected
    // for the session, and loaded files accepted even where the system's
    // configuration turns their kind away (bitmap fonts, often).
    struct Rules {
        std::vector<std::string> rejected;
        std::vector<std::string> accepted;
        bool operator==(const Rules&) const = default;
    };
    Rules CurrentRules() const;
    bool IsRejected(const std::string& path) const;
    // Add or remove reject entries; `changed` tells whether the file changed.
    Status AddRejects(const std::vector<std::string>& paths, bool& changed);
    Status RemoveRejects(const std::vector<std::string>& paths, bool& changed);
    Status AddAccept(const std::string& path);
    Status RemoveAccept(const std::string& path);

    // The documents, for the given absolute paths.
    static std::string SnippetXml(const std::string& fontsFolder, const std::string& includeFile);
    static std::string SessionXml(const Rules& rules);
    static Rules ParseRules(const std::string& xml);
    // A path as it can stand inside XML: characters XML cannot carry become
    // "?", which a glob matches them with.
    static std::string GlobFor(const std::string& path);

private:
    Status WriteRules(const Rules& rules);

    std::string m_ensuredSnippet; // snippet text known to be on disk
};

} // namespace glyvant
