/*
 * Helpers shared by several commands: reading one font file into the record the browse view shows,
 * checking a folder operand, and telling a target-exists failure apart from others. They share no
 * state and can be called in any order.
 */
#include "app/OperationCommandSupport.h"

#include "catalogue/CatalogueState.h"
#include "catalogue/FontFileReader.h"
#include "fontinfo/TTrueTypeInfo.h"
#include "platform/PathNames.h"

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace glyvant {

std::unique_ptr<TGvFont> ReadFontRecord(const std::string& path)
{
    TTrueTypeInfo tables;
    CatalogueState state;
    FontFileReader reader(tables, state, nullptr);
    // Reader messages are dropped; a failure shows only as a missing or nameless record.
    reader.SetMessageHandler([](const std::string&) {});
    FontFileReader::Result result = reader.AddFontbyPath(FontFileReader::View::Browse, path, "");
    // A record without a font name counts as no font, so callers get nullptr.
    if (result.record && result.record->FontName.empty())
        return nullptr;
    return std::move(result.record);
}

std::string FolderProblem(const std::string& folder)
{
    struct stat info {};
    if (folder.empty() || stat(folder.c_str(), &info) != 0)
        return folder.empty() || errno == ENOENT ? "no such folder" : ErrnoText(errno);
    if (!S_ISDIR(info.st_mode))
        return "is not a folder";
    // Opening the folder catches a folder that exists but cannot be listed, such as one without
    // read permission.
    DIR* handle = opendir(folder.c_str());
    if (handle == nullptr)
        return ErrnoText(errno);
    closedir(handle);
    return {};
}

std::string OverwriteHint(const std::string& failure, bool overwrite)
{
    // The platform words an existing target with the system's EEXIST text.
    const std::string exists = ErrnoText(EEXIST);
    // A suffix test: "cannot copy a.ttf: " followed by the EEXIST text gets the hint, while a
    // shorter message or a different ending gets "".
    if (overwrite || failure.size() < exists.size() || failure.compare(failure.size() - exists.size(), exists.size(), exists) != 0)
        return {};
    return " (use --overwrite to replace it)";
}

} // namespace glyvant
