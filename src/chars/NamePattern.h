#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace glyvant {

// Why an expression could not be compiled or stopped while matching: the
// expression library's own message, and for a compile error the offset in
// the expression where it found the fault.
struct PatternError {
    std::string message;
    std::optional<std::size_t> offset;
};

// A Perl-compatible regular expression for the character-name search:
// caseless, the dot also matching line breaks, UTF-8, unanchored, compiled
// to machine code where the library can. Each match is bounded, so an
// expression that backtracks without end (such as "^(\w+\s?)*$") stops with
// the library's match-limit error within milliseconds instead of hanging.
class NamePattern {
public:
    // The most backtracking steps one name may take.
    static constexpr std::uint32_t MatchLimit = 100000;

    NamePattern();
    ~NamePattern();
    NamePattern(const NamePattern&) = delete;
    NamePattern& operator=(const NamePattern&) = delete;

    // Replaces the compiled expression; on failure none is left.
    std::optional<PatternError> Compile(std::string_view pattern);

    enum class Outcome { NoMatch, Match, Failed };
    // Whether subject holds a match; Failed (with error filled) when the
    // library gave up, e.g. at the match limit. validUtf8: the caller
    // knows subject is well-formed UTF-8 (the constant name table), which
    // spares checking it on every match.
    Outcome Match(std::string_view subject, PatternError& error, bool validUtf8 = false) const;

private:
    struct Compiled;
    std::unique_ptr<Compiled> m_compiled;
};

} // namespace glyvant
