#pragma once

#include "platform/Status.h"

#include <functional>
#include <string>
#include <vector>

namespace glyvant {

// The fontconfig documents Glyvant writes, and what it reads back from them.
// Every rule names exactly one file:
// - a path without "*" or "?" goes into a <glob>, which fontconfig compares
//   byte for byte when nothing in it is a wildcard;
// - a path holding "*" or "?" goes into a file <pattern>, which fontconfig
//   compares without regard to case and spaces, so the caller makes sure no
//   other font file fontconfig lists answers to it;
// - accepts are always file <pattern>s: only those overrule rejects by kind
//   (the "no bitmap fonts" rule, for example).
// Paths that XML cannot carry (bytes that are not UTF-8, control
// characters) cannot be named at all and are refused, never approximated.
class FontconfigRules {
public:
    struct Rules {
        std::vector<std::string> rejected;
        std::vector<std::string> accepted;
        bool operator==(const Rules&) const = default;
    };

    // Ok when the path can stand in a rule as it is.
    static Status CheckNameable(const std::string& path);
    static bool HasWildcard(const std::string& path);
    // The text with every part a rule cannot carry, and every wildcard,
    // replaced by "_" (for names Glyvant makes up itself).
    static std::string Tame(const std::string& text);

    // The one-time snippet: the session fonts folder and the session include.
    static std::string SnippetXml(const std::string& fontsFolder, const std::string& includeFile);
    // A rules document (the session include or the lasting rejects) with a
    // comment saying what it is for. Paths that cannot be named are left out.
    static std::string RulesXml(const Rules& rules, const std::string& comment);
    // Reads a rules document back, also one written with rejects as globs.
    // False when it is not a well-formed document.
    static bool ParseRules(const std::string& xml, Rules& rules);

    // Reads a rules file whole. A missing file holds no rules; a symbolic
    // link, an unreadable file or one that is not a rules document is an
    // error, so that it is never written over.
    static Status ReadFile(const std::string& path, Rules& rules);
    // Reads the file, lets change edit the rules and, when it returns true,
    // replaces the file atomically (never through a symbolic link), all
    // while holding a lock on lockFolder against other Glyvant processes.
    using Change = std::function<bool(Rules& rules)>;
    static Status ChangeFile(const std::string& lockFolder, const std::string& path, const std::string& comment,
                             const Change& change);
};

} // namespace glyvant
