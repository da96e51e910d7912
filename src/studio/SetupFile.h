#pragma once

#include "platform/Status.h"
#include "studio/StudioLook.h"
#include "view/PreviewState.h"

#include <string>
#include <string_view>

namespace glyvant {

class LanguageTable;

// A studio look as a setup file (".gcf") keeps it: fifteen lines of text,
// the six colours (RRGGBB), the shadow offset, a string of switches ("1"
// on, "0" off), outline thickness, blur radius, gradient range and offset,
// font size and the size of the character grid.
struct StudioSetup {
    static constexpr int LineCount = 15;
    static constexpr int FlagCount = 18;
    static constexpr int MaxGridSize = 7;

    StudioLook look; // everything but the text offset on a background picture
    StyleToggles styles;
    int fontSize = 25;
    int gridSize = 2;
};

// The setup file's lines, checked whole before anything is used. On a
// missing or bad line the status names the file and the line and the setup
// is the default one. Lines may end in CR LF or LF; values out of their
// range are brought into it; lines after the fifteenth and switches after
// the eighteenth (from a later version) are ignored, and switches missing
// from a short string read as off.
struct SetupRead {
    Status status = Status::Ok();
    StudioSetup setup;
};
SetupRead ParseSetup(std::string_view text, const std::string& fileName, const LanguageTable& texts);
SetupRead ReadSetupFile(const std::string& path, const LanguageTable& texts);

// The fifteen lines as the program writes them: CR LF, colours in upper-case
// hex, eighteen switches, UTF-8.
std::string SetupText(const StudioSetup& setup);
// Writes a temporary file and renames it over path, under the file's lock;
// on failure the message names the file and the old file stays as it was.
Status WriteSetupFile(const std::string& path, const StudioSetup& setup, const LanguageTable& texts);

// The look of the setup over look: every setting but the text offset.
StudioLook ApplySetup(const StudioSetup& setup, StudioLook look);

} // namespace glyvant
