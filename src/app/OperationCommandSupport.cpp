#include "app/OperationCommandSupport.h"

#include "catalogue/CatalogueState.h"
#include "catalogue/FontFileReader.h"
#include "fontinfo/TTrueTypeInfo.h"

#include <sys/stat.h>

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

bool IsRegularFile(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsFolder(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool TakeOption(const std::string& argument, const std::string& name, std::string& value)
{
    if (argument.rfind(name + "=", 0) != 0)
        return false;
    value = argument.substr(name.size() + 1);
    return true;
}

} // namespace glyvant
