/*
 * Wraps PCRE2's 8-bit API for the name search. Compile builds a Compiled bundle holding the
 * compiled code, match data, a match context carrying the match limit and, when JIT compiling
 * succeeds, a JIT stack. It installs the bundle only after the required steps succeed. Match runs
 * one subject through the installed bundle, taking the JIT entry only when JIT worked and the
 * caller vouches for UTF-8.
 */
#include "chars/NamePattern.h"

// Must be defined before pcre2.h is included so that the unsuffixed names select the 8-bit
// functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace glyvant {
namespace {

// Room for the machine code's backtracking; the match limit ends a runaway
// expression long before this is used up.
constexpr std::size_t JitStackStart = 32 * 1024;
// The JIT stack starts at 32 KiB and may grow to 1 MiB.
constexpr std::size_t JitStackMaximum = 1024 * 1024;

std::string ErrorMessage(int code)
{
    PCRE2_UCHAR text[256];
    // A negative return (e.g. an unknown code) falls back to text with the number.
    if (pcre2_get_error_message(code, text, sizeof text) < 0)
        return "regular expression error " + std::to_string(code);
    return reinterpret_cast<const char*>(text);
}

} // namespace

struct NamePattern::Compiled {
    pcre2_code* code = nullptr;
    pcre2_match_data* match = nullptr;
    pcre2_match_context* context = nullptr;
    pcre2_jit_stack* stack = nullptr;
    bool jit = false;

    // Any member may still be null after a failed Compile; the PCRE2 free functions ignore null.
    ~Compiled()
    {
        pcre2_jit_stack_free(stack);
        pcre2_match_context_free(context);
        pcre2_match_data_free(match);
        pcre2_code_free(code);
    }
};

NamePattern::NamePattern() = default;
NamePattern::~NamePattern() = default;

std::optional<PatternError> NamePattern::Compile(std::string_view pattern)
{
    // Cleared before any early return, so a failed compile leaves no pattern. The half-built
    // bundle is then freed by its own destructor.
    m_compiled.reset();
    int code = 0;
    PCRE2_SIZE offset = 0;
    auto compiled = std::make_unique<Compiled>();
    // An explicit length is passed, so the pattern need not be NUL-terminated.
    compiled->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                   PCRE2_CASELESS | PCRE2_DOTALL | PCRE2_UTF, &code, &offset, nullptr);
    if (compiled->code == nullptr)
        return PatternError{ErrorMessage(code), offset};
    compiled->match = pcre2_match_data_create_from_pattern(compiled->code, nullptr);
    compiled->context = pcre2_match_context_create(nullptr);
    if (compiled->match == nullptr || compiled->context == nullptr)
        return PatternError{ErrorMessage(PCRE2_ERROR_NOMEMORY), std::nullopt};
    // The limit sits in the context, so it binds the JIT and interpreter paths alike.
    pcre2_set_match_limit(compiled->context, MatchLimit);
    // Without machine code (a platform the library cannot compile for) the
    // interpreter runs the same expression under the same limit.
    if (pcre2_jit_compile(compiled->code, PCRE2_JIT_COMPLETE) == 0) {
        // JIT stays on even if the stack cannot be made; matching then uses the library's default
        // JIT stack.
        compiled->jit = true;
        compiled->stack = pcre2_jit_stack_create(JitStackStart, JitStackMaximum, nullptr);
        if (compiled->stack != nullptr)
            pcre2_jit_stack_assign(compiled->context, nullptr, compiled->stack);
    }
    m_compiled = std::move(compiled);
    return std::nullopt;
}

NamePattern::Outcome NamePattern::Match(std::string_view subject, PatternError& error, bool validUtf8) const
{
    if (m_compiled == nullptr) {
        error = {ErrorMessage(PCRE2_ERROR_NULL), std::nullopt};
        return Outcome::Failed;
    }
    const auto text = reinterpret_cast<PCRE2_SPTR>(subject.data());
    // pcre2_jit_match skips the UTF validity check, so it is used only for subjects known to be
    // valid. Any other subject goes through pcre2_match with full checking.
    const int found = validUtf8 && m_compiled->jit
        ? pcre2_jit_match(m_compiled->code, text, subject.size(), 0, 0, m_compiled->match, m_compiled->context)
        : pcre2_match(m_compiled->code, text, subject.size(), 0, validUtf8 ? PCRE2_NO_UTF_CHECK : 0,
                      m_compiled->match, m_compiled->context);
    // 0 is also a match: it only means the match data had too few slots.
    if (found >= 0)
        return Outcome::Match;
    if (found == PCRE2_ERROR_NOMATCH)
        return Outcome::NoMatch;
    // Any other negative code, such as the match limit or invalid UTF-8 in the subject, becomes
    // Failed.
    error = {ErrorMessage(found), std::nullopt};
    return Outcome::Failed;
}

} // namespace glyvant
