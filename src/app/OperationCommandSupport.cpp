#include "app/OperationCommandSupport.h"

#include "catalogue/CatalogueState.h"
#include "catalogue/FontFileReader.h"
#include "fontinfo/TTrueTypeInfo.h"
#include "platform/PathNames.h"

namespace glyvant {

std::unique_ptr<TGvFont> ReadFontRecord(const std::string& path)
{
    TTrueTypeInfo tables;
    CatalogueState state;
    FontFileReader reader(tables, state, nullptr);
    reader.SetMessageHandler([](const std::string&) {});
    FontFileReader::Result result = reader.AddFontbyPath(FontFileReader::View::Browse, path, "");
    if (result.record && result.record->FontName.empty())
        return nullptr;
    return std::move(result.record);
}

bool TakeOption(const std::string& argument, const std::string& name, std::string& value)
{
    if (argument.rfind(name + "=", 0) != 0)
        return false;
    value = argument.substr(name.size() + 1);
    return true;
}

} // namespace glyvant
