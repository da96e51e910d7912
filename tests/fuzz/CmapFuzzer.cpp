// libFuzzer entry: any bytes, read as a cmap table and as a font file whose
// cmap is read.
#include "fontinfo/CmapTable.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const glyvant::CmapTable table(bytes);
    const glyvant::CmapRanges ranges = table.Ranges();
    std::size_t inRanges = 0;
    for (const auto& range : ranges)
        inRanges += range[1] - range[0] + 1;
    glyvant::CmapRanges coverage;
    glyvant::CmapCoverage(bytes, coverage);
    if (inRanges != table.Count() || table.GlyphOf(0x10000) != 0 || coverage != ranges) {
        std::fprintf(stderr, "ranges disagree with the count or the coverage\n");
        std::abort();
    }
    glyvant::MemoryFontSource source(bytes);
    glyvant::CmapTable fromFont;
    glyvant::ReadCmap(source, fromFont);
    return 0;
}
