#pragma once

#include "platform/SettingsStore.h"

#include <span>

namespace glyvant {

struct NamedColour {
    const char* name;
    Rgb colour;
};

// The picker's list of named colours (the CSS keywords of the same name),
// in list order; "mediumpurple" is in it twice.
std::span<const NamedColour> NamedColours();

// The row the list selects for colour: the last one that matches, or -1.
int NamedColourRow(Rgb colour);

} // namespace glyvant
