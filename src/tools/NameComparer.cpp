/*
 * Decides whether two file names count as equal for the duplicate search. SetPattern compiles a
 * PCRE2 expression into a Pattern that owns both the compiled code and its match data. PartialName
 * runs that pattern on a name's base and cuts the base where the first match begins. stringsequal
 * tries the exact test first and then the partial one, each going through Same for the case rule.
 * Without a compiled pattern, PartialName leaves names whole, so the partial test then gives the
 * same answer as the exact one.
 */
#include "tools/NameComparer.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <QString>

namespace glyvant {

struct NameComparer::Pattern {
    pcre2_code* code = nullptr;
    pcre2_match_data* match = nullptr;

    // A later SetPattern replaces m_pattern, and this destructor frees the old code and match data
    // at that point.
    ~Pattern()
    {
        pcre2_match_data_free(match);
        pcre2_code_free(code);
    }
};

NameComparer::NameComparer(bool partial, bool exact, bool caseSensitive)
    : m_partial(partial), m_exact(exact), m_caseSensitive(caseSensitive)
{
}

NameComparer::~NameComparer() = default;

Status NameComparer::SetPattern(const std::string& pattern)
{
    int error = 0;
    PCRE2_SIZE offset = 0;
    // File names need not be valid UTF-8; such bytes simply never match.
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
    if (code == nullptr) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof message);
        return Status::Error("Invalid regular expression \"" + pattern + "\": "
                             + reinterpret_cast<const char*>(message) + " at offset " + std::to_string(offset));
    }
    auto compiled = std::make_unique<Pattern>();
    compiled->code = code;
    compiled->match = pcre2_match_data_create_from_pattern(code, nullptr);
    m_pattern = std::move(compiled);
    return Status::Ok();
}

std::string NameComparer::PartialName(const std::string& name) const
{
    // The extension starts at the last dot, so "a.b.ttf" has base "a.b"; a name with no dot is all
    // base and has an empty extension.
    const std::size_t dot = name.rfind('.');
    std::string base = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    if (m_pattern != nullptr) {
        // Slot 0 of the ovector is where the whole match starts, and the match includes the
        // non-digit before the number. With the default pattern, base "Arial12B" first matches
        // "l12B" at offset 4, which leaves "Aria".
        const int found = pcre2_match(m_pattern->code, reinterpret_cast<PCRE2_SPTR>(base.data()), base.size(), 0, 0,
                                      m_pattern->match, nullptr);
        if (found >= 0)
            base.resize(pcre2_get_ovector_pointer(m_pattern->match)[0]);
    }
    return base + extension;
}

bool NameComparer::Same(const std::string& first, const std::string& second) const
{
    if (m_caseSensitive)
        return first == second;
    // Equal bytes settle the question without building QStrings; otherwise both names are
    // upper-cased by Qt's Unicode rules.
    if (first == second)
        return true;
    return QString::fromStdString(first).toUpper() == QString::fromStdString(second).toUpper();
}

bool NameComparer::stringsequal(const std::string& first, const std::string& second) const
{
    // If exact comparison is off or fails, the partial comparison is tried, but only when it is
    // enabled.
    if (m_exact && Same(first, second))
        return true;
    if (!m_partial)
        return false;
    return Same(PartialName(first), PartialName(second));
}

} // namespace glyvant
