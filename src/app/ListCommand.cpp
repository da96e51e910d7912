#include "app/ListCommand.h"

#include "app/CommandLine.h"
#include "app/FontRows.h"
#include "catalogue/CatalogueState.h"
#include "catalogue/InstalledFontsBuilder.h"
#include "fontinfo/TTrueTypeInfo.h"
#include "platform/LinuxPlatform.h"

namespace glyvant {

int RunListCommand(const CommandArguments& arguments)
{
    LinuxPlatform platform;
    TTrueTypeInfo reader;
    CatalogueState state;
    InstalledFontsBuilder builder(platform, reader, state);
    builder.Start();
    PrintRows(builder.LoadFonts(), arguments.json(), true, -1);
    return 0;
}

} // namespace glyvant
