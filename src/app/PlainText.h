#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace glyvant {

// Outside text (font names, paths, values read from files) as a terminal may
// be given it: nothing in it can move the cursor, change colours or start a
// line of its own. Control characters (C0, tab and line breaks included, DEL
// and C1) and bytes that are not UTF-8 are written as visible escapes: a byte
// as "\xHH", a C1 character as "\u00HH". Everything else stays as it is.
std::string PlainText(std::string_view text);
// The same, appended to out.
void AppendPlainText(std::string& out, std::string_view text);
// A message of our own that spans lines and may quote outside text: each
// line made plain, the line breaks between them kept.
std::string PlainLines(std::string_view text);

// The length of the well-formed UTF-8 sequence that starts text[at] (no
// overlong forms, surrogates or values past U+10FFFF), or 0 when none does.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);
// Whether all of text is well-formed UTF-8.
bool IsUtf8(std::string_view text);

} // namespace glyvant
