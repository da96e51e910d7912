#pragma once

#include "catalogue/TGvFont.h"
#include "operations/OperationKinds.h"
#include "platform/Status.h"

#include <functional>
#include <optional>
#include <string>

namespace glyvant {

class PlatformServices;

// The steps of installing and uninstalling one font, without questions or
// lists, so that the window's operations and the command line share them.
//
// Install places the file as the mode says, then writes the fonts registry
// value (which on Linux also links a file outside the fonts folder into it)
// and adds the file to the font table. A copy that fails installs nothing:
// no value is written and nothing is loaded. A value that cannot be written
// installs nothing either: a copy the install made is removed again. A Type 1
// font is always copied into the fonts folder with its metrics file and gets
// no value.
class FontInstaller {
public:
    struct Placed {
        Status status = Status::Ok();     // failed: nothing is installed (the copy or the value failed)
        std::string target;               // the file that was registered and loaded
        std::string metricsTarget;        // Type 1: the copy of the metrics file
        std::string valueName;            // empty for Type 1
        Status registered = Status::Ok(); // the fonts registry write
        Status loaded = Status::Ok();     // the load into the font table
    };

    // Answers whether an existing file may be replaced.
    using MayReplace = std::function<bool(const std::string& target)>;

    explicit FontInstaller(PlatformServices& platform);

    // FontName without leading and trailing blanks, plus " (TrueType)",
    // whatever the font's type.
    static std::string ValueName(const std::string& fontName);
    // The value uninstall takes for a font name: the first of name +
    // " (TrueType)", " Normal", " Regular", " Regular (TrueType)" and the
    // name alone that holds a non-empty string.
    std::optional<std::string> FindFontValue(const std::string& fontName);
    Status RegisterFontValue(const std::string& fontName, const std::string& data);
    // Removes the value FindFontValue finds; false when there is none.
    bool UnregisterFontValue(const std::string& fontName);

    // overwrite: whether a copy may replace an existing file of the name.
    Placed Install(const TGvFont& record, InstallMode mode, const std::string& installFolder, bool overwrite);

    // What uninstall does with the files once the font is unregistered and
    // unloaded: nothing, the Trash, or a move into folder (an existing file
    // there is replaced only when mayReplace agrees). The metrics file
    // follows only when the font file went. A file that does not read as a
    // font stays where it is, and an empty path names no file: both fail.
    Status DisposeFiles(const std::string& fontPath, const std::string& metricsPath, UninstallAction action,
                        const std::string& folder, const MayReplace& mayReplace);

    // The file a fonts registry link stands for; other paths as they are.
    static std::string RealFile(const std::string& path);
    static bool IsType1File(const std::string& path);
    // Whether the file reads as a font as the catalogue reads one: an sfnt
    // file or collection with a name, a Type 1 file with its metrics file,
    // a raster .fon file FreeType can read.
    static bool ReadsAsFont(const std::string& path);

private:
    Status Place(const std::string& source, const std::string& target, bool overwrite);
    Status MoveInto(const std::string& path, const std::string& folder, const MayReplace& mayReplace);

    PlatformServices& m_platform;
};

} // namespace glyvant
