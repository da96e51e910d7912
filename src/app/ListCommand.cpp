#include "app/ListCommand.h"

#include "app/CommandLine.h"
#include "app/FontRows.h"
#include "catalogue/CatalogueState.h"
#include "catalogue/FontCache.h"
#include "catalogue/InstalledFontsBuilder.h"
#include "fontinfo/TTrueTypeInfo.h"
#include "organise/FilterArguments.h"
#include "platform/LinuxPlatform.h"

namespace glyvant {

int RunListCommand(const CommandArguments& arguments)
{
    FilterState filter;
    if (Status parsed = ParseFilterArguments(arguments.Values("--filter"), filter); !parsed)
        return arguments.UsageError(parsed.message());
    LinuxPlatform platform;
    TTrueTypeInfo reader;
    CatalogueState state;
    InstallFilter(filter, state);
    // Files unchanged since they were last read come from the font
    // information cache; without a cache that opens, every file is read.
    FontCache cache(FontCache::DefaultFile());
    const bool cached = cache.Open().ok();
    InstalledFontsBuilder builder(platform, reader, state, cached ? &cache : nullptr);
    builder.Start();
    PrintRows(builder.LoadFonts(), arguments.json(), true, -1);
    return 0;
}

} // namespace glyvant
