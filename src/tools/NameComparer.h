#pragma once

#include "platform/Status.h"

#include <memory>
#include <string>

namespace glyvant {

// Compares file names for the duplicate search: exactly, and/or after
// cutting each name's base before the first match of a regular expression
// (PCRE), so that names differing only in an embedded number count as equal.
class NameComparer {
public:
    static constexpr const char* kDefaultPattern = R"(\D\d{1,3}\D)";

    NameComparer(bool partial, bool exact, bool caseSensitive);
    ~NameComparer();
    NameComparer(const NameComparer&) = delete;
    NameComparer& operator=(const NameComparer&) = delete;

    // Compiles the pattern; the error names the offset of the fault.
    Status SetPattern(const std::string& pattern);

    bool stringsequal(const std::string& first, const std::string& second) const;

    // The name as the partial comparison sees it: base cut before the first
    // match, extension (with its dot) appended again.
    std::string PartialName(const std::string& name) const;

private:
    bool Same(const std::string& first, const std::string& second) const;

    struct Pattern;
    std::unique_ptr<Pattern> m_pattern;
    bool m_partial;
    bool m_exact;
    bool m_caseSensitive;
};

} // namespace glyvant
