#include "app/ListCommand.h"

#include "app/FontRows.h"
#include "app/PlainText.h"
#include "catalogue/CatalogueState.h"
#include "catalogue/InstalledFontsBuilder.h"
#include "fontinfo/TTrueTypeInfo.h"
#include "platform/LinuxPlatform.h"

#include <iostream>

namespace glyvant {

int RunListCommand(const std::vector<std::string>& arguments)
{
    bool json = false;
    for (const std::string& argument : arguments) {
        if (argument == "--json") {
            json = true;
            continue;
        }
        std::cerr << "glyvant list: unexpected argument '" << PlainText(argument) << "' (usage: glyvant list [--json])\n";
        return 2;
    }

    LinuxPlatform platform;
    TTrueTypeInfo reader;
    CatalogueState state;
    InstalledFontsBuilder builder(platform, reader, state);
    builder.Start();
    PrintRows(builder.LoadFonts(), json, -1);
    return 0;
}

} // namespace glyvant
