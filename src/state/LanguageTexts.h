#pragma once

#include <span>

namespace glyvant {

// One text of the interface in each language. The key is "IDS_<n>" for a
// message or "<control>.<property>" for a caption or hint. A null German
// text means none: English is shown instead.
struct LanguageText {
    const char* window;
    const char* key;
    const char* english;
    const char* french;
    const char* german = nullptr;
};

// The built-in texts, one list per group of windows.
std::span<const LanguageText> MainWindowTexts();
std::span<const LanguageText> DialogTexts();
std::span<const LanguageText> OperationTexts();
std::span<const LanguageText> OrganiseTexts();
std::span<const LanguageText> CharsTexts();
std::span<const LanguageText> StudioTexts();
std::span<const LanguageText> ColorTexts();
std::span<const LanguageText> OutputTexts();

} // namespace glyvant
