// libFuzzer entry: any bytes, read as a font file in quick and in full mode.
#include "fuzz/FontInfoChecks.h"

#include "fontinfo/FontSource.h"
#include "fontinfo/TTrueTypeInfo.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The quick read (second argument true) and the full read parse the same in-memory bytes, so
    // any difference between them comes from the mode and not from the input.
    glyvant::MemoryFontSource source(std::span<const std::uint8_t>(data, size));
    glyvant::TTrueTypeInfo quick;
    quick.ReadFontData(source, true);
    glyvant::TTrueTypeInfo full;
    full.ReadFontData(source, false);

    // Each check returns an empty string when the values pass. The first non-empty message is
    // printed and abort() ends the process, which libFuzzer reports as a crash for this input.
    for (const std::string& problem : {glyvant::fuzz::CheckFontValues(quick.values()),
                                       glyvant::fuzz::CheckFontValues(full.values()),
                                       glyvant::fuzz::CheckQuickMatchesFull(quick.values(), full.values())}) {
        if (!problem.empty()) {
            std::fprintf(stderr, "insane font values: %s\n", problem.c_str());
            std::abort();
        }
    }
    return 0;
}
