#pragma once

#include "platform/SettingsStore.h"
#include "platform/Status.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace glyvant {

class LanguageTable;

// The picker's six stored colours, as a palette file (".plt") keeps them:
// six lines ended by CR LF, each a colour as the toolkit writes one: its
// identifier ("clBlack", "clSkyBlue") when it has one, else "$00BBGGRR".
using Palette = std::array<Rgb, 6>;

// The identifier of a colour ("clWhite"), or "" when it has none.
std::string ColourIdentifier(Rgb colour);
// One palette line: an identifier (case ignored), "$" and hex digits, or a
// decimal number, as the toolkit's colour value 00BBGGRR. Nothing for any
// other text, or a value that is not a plain RGB colour.
std::optional<Rgb> ReadPaletteColour(std::string_view text);

std::string PaletteText(const Palette& palette);

// The palette in a file's text. The first six lines must all read (CR LF
// or LF); otherwise nothing, and line says which failed (1-based).
struct PaletteRead {
    Status status = Status::Ok();
    Palette palette{};
};
PaletteRead ParsePalette(std::string_view text, const std::string& fileName, const LanguageTable& texts);
// Reads the whole file first: a file that cannot be read or lacks a
// readable colour in its first six lines gives a message and no palette.
PaletteRead ReadPaletteFile(const std::string& path, const LanguageTable& texts);
// Writes a temporary file and renames it over path, under the file's
// lock; on failure the old file is left as it was.
Status WritePaletteFile(const std::string& path, const Palette& palette, const LanguageTable& texts);

} // namespace glyvant
