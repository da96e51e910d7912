/*
 * Installs and uninstalls single fonts through PlatformServices. It names and finds fonts registry
 * values, places files, installs one record and disposes of an uninstalled font's files. A .pfb
 * font ignores the mode: its metrics file and then the font are copied into the fonts folder and
 * only loaded. Any other font is placed as the mode says, registered under a value built from its
 * name, then loaded. When a later step fails, only a file this call created is removed.
 * DisposeFiles refuses an empty path or a file that does not read as a font, then trashes or moves
 * the font file and then the metrics file.
 */
#include "operations/FontInstaller.h"

#include "catalogue/CatalogueState.h"
#include "catalogue/FontColumns.h"
#include "catalogue/FontFileReader.h"
#include "fontinfo/TTrueTypeInfo.h"
#include "fontinfo/Type1Metrics.h"
#include "platform/FontconfigCatalog.h"
#include "platform/PathNames.h"
#include "platform/PlatformServices.h"
#include "platform/XdgPaths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <unistd.h>

namespace glyvant {

namespace {

constexpr const char* kValueSuffix = " (TrueType)";

std::string Trimmed(const std::string& text)
{
    // Only spaces and tabs count as blank. "  Arial\t" gives "Arial", and an all-blank name gives
    // an empty string because first then lies past last.
    const auto blank = [](unsigned char c) { return c == ' ' || c == '\t'; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

} // namespace

FontInstaller::FontInstaller(PlatformServices& platform) : m_platform(platform) {}

std::string FontInstaller::ValueName(const std::string& fontName)
{
    // " Arial " becomes "Arial (TrueType)".
    return Trimmed(fontName) + kValueSuffix;
}

bool FontInstaller::IsType1File(const std::string& path)
{
    // A path shorter than four characters cannot end in ".pfb". The comparison ignores case, so
    // "a.Pfb" is a Type 1 file.
    if (path.size() < 4)
        return false;
    std::string extension = path.substr(path.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return extension == ".PFB";
}

std::string FontInstaller::RealFile(const std::string& path)
{
    // Only links inside the fonts link folder are followed. If read_symlink fails or gives an
    // empty target, the path comes back unchanged, and a relative target comes back as stored.
    if (!IsInsideFolder(path, xdg::FontsLinkFolder()))
        return path;
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(path, error);
    return error || target.empty() ? path : target.string();
}

std::optional<std::string> FontInstaller::FindFontValue(const std::string& fontName)
{
    // The order decides which value wins. For "Arial" with only "Arial Regular" set, the first two
    // names find nothing or empty data and " Regular" is returned. The name is used untrimmed
    // here, unlike in ValueName.
    for (const char* suffix : {kValueSuffix, " Normal", " Regular", " Regular (TrueType)", ""}) {
        const std::string name = fontName + suffix;
        const auto data = m_platform.FontsKeyValue(name);
        if (data && !data->empty())
            return name;
    }
    return std::nullopt;
}

Status FontInstaller::RegisterFontValue(const std::string& fontName, const std::string& data)
{
    return m_platform.WriteFontsKeyValue(ValueName(fontName), data);
}

bool FontInstaller::UnregisterFontValue(const std::string& fontName)
{
    const auto name = FindFontValue(fontName);
    // False both when no value is found and when the delete fails.
    return name && m_platform.DeleteFontsKeyValue(*name).ok();
}

Status FontInstaller::Place(const std::string& source, const std::string& target, bool overwrite)
{
    // Normalized paths are compared so that a file is never copied onto itself under another
    // spelling of its path.
    if (NormalPath(source) == NormalPath(target))
        return Status::Ok(); // the file is there already
    return m_platform.CopyFile(source, target, overwrite);
}

FontInstaller::Placed FontInstaller::Install(const TGvFont& record, InstallMode mode,
                                             const std::string& installFolder, bool overwrite)
{
    Placed placed;
    const std::string& source = record.FontPath;
    const std::string fontsFolder = m_platform.FontsFolder();

    // A Type 1 font writes no value, so valueName stays empty and registered stays Ok.
    if (IsType1File(source)) {
        const std::string metrics = FindMetricsFile(source);
        placed.target = fontsFolder + "/" + FileNamePart(source);
        placed.metricsTarget = fontsFolder + "/" + FileNamePart(metrics);
        // The metrics file first: fontconfig takes a lone .pfb, and a font
        // whose copy failed must not show up half installed.
        const bool metricsWasThere = PathExists(placed.metricsTarget);
        placed.status = Place(metrics, placed.metricsTarget, overwrite);
        if (!placed.status)
            return placed;
        placed.status = Place(source, placed.target, overwrite);
        if (!placed.status) {
            // The metrics copy is removed only if this call created it and it is not the source
            // file itself.
            if (!metricsWasThere && NormalPath(metrics) != NormalPath(placed.metricsTarget))
                ::unlink(placed.metricsTarget.c_str());
            return placed;
        }
        // A failed load is reported in loaded only; status stays Ok.
        placed.loaded = m_platform.LoadFont(placed.target);
        return placed;
    }

    // The value's data depends on the mode. Leave stores the full source path. FontsFolder stores
    // the bare name: /home/u/a.ttf becomes "a.ttf", with target folder/a.ttf. InstallFolder stores
    // the full target path.
    std::string data;
    switch (mode) {
    case InstallMode::Leave:
        placed.target = source;
        data = source;
        break;
    case InstallMode::FontsFolder:
        placed.target = fontsFolder + "/" + FileNamePart(source);
        data = FileNamePart(source);
        break;
    case InstallMode::InstallFolder:
        placed.target = (installFolder.ends_with('/') ? installFolder : installFolder + "/") + FileNamePart(source);
        data = placed.target;
        break;
    }
    // Only a copy this install makes is taken back when it fails.
    const bool copies = NormalPath(source) != NormalPath(placed.target);
    // This is checked before Place, so a file that existed before the copy is never unlinked.
    const bool targetWasThere = PathExists(placed.target);
    placed.status = Place(source, placed.target, overwrite);
    if (!placed.status)
        return placed;
    placed.valueName = ValueName(record.FontName);
    placed.registered = RegisterFontValue(record.FontName, data);
    if (!placed.registered) {
        // A copy nothing registers would stay in the fonts folder, installed
        // there all the same and unknown to the registry.
        if (copies && !targetWasThere)
            ::unlink(placed.target.c_str());
        // status takes the registry error so that callers see a failure. InstallOperation tells
        // this case from a failed copy by registered.
        placed.status = placed.registered;
        return placed;
    }
    placed.loaded = m_platform.LoadFont(placed.target);
    return placed;
}

Status FontInstaller::MoveInto(const std::string& path, const std::string& folder, const MayReplace& mayReplace)
{
    const std::string target = (folder.ends_with('/') ? folder : folder + "/") + FileNamePart(path);
    if (NormalPath(path) == NormalPath(target))
        return Status::Ok();
    // The first attempt never replaces. A replacing move follows only if that fails, both files
    // exist and mayReplace agrees. An empty mayReplace tests false and gives no retry.
    Status status = m_platform.MoveFile(path, target, false);
    if (!status && PathExists(target) && PathExists(path) && mayReplace && mayReplace(target))
        status = m_platform.MoveFile(path, target, true);
    return status;
}

bool FontInstaller::ReadsAsFont(const std::string& path)
{
    if (!IsRegularFile(path))
        return false;
    // The catalogue takes any .fon by its name; FreeType must read it too.
    if (path.size() >= 4 && FoldCase(path.substr(path.size() - 4)) == ".fon")
        return FontconfigCatalog::Examine(path) != FontconfigCatalog::FileKind::NotAFont;
    // Other files go through the catalogue's reader with throwaway state and silenced messages.
    // They count as a font when a record with a non-empty name comes back.
    TTrueTypeInfo tables;
    CatalogueState state;
    FontFileReader reader(tables, state, nullptr);
    reader.SetMessageHandler([](const std::string&) {});
    const FontFileReader::Result result = reader.AddFontbyPath(FontFileReader::View::Browse, path, "");
    return result.record && !result.record->FontName.empty();
}

Status FontInstaller::DisposeFiles(const std::string& fontPath, const std::string& metricsPath,
                                   UninstallAction action, const std::string& folder, const MayReplace& mayReplace)
{
    if (action == UninstallAction::Keep)
        return Status::Ok();
    // Only font files leave: a registry value may name any file at all.
    if (fontPath.empty())
        return Status::Error("its fonts registry value names no file in the fonts folder, so no file was touched");
    // A font path that does not exist skips the check, and the recycle or move step alone decides
    // the outcome.
    if (PathExists(fontPath) && !ReadsAsFont(fontPath))
        return Status::Error("\"" + fontPath + "\" does not read as a font file, so it was left where it is");
    Status status = Status::Ok();
    switch (action) {
    case UninstallAction::Keep:
        break;
    case UninstallAction::Trash:
        status = m_platform.RecycleFile(fontPath);
        // The metrics file follows only if the font file went. If the metrics step fails, its
        // error is returned while the font file stays where it went.
        if (status && !metricsPath.empty())
            status = m_platform.RecycleFile(metricsPath);
        break;
    case UninstallAction::Move:
        status = MoveInto(fontPath, folder, mayReplace);
        if (status && !metricsPath.empty())
            status = MoveInto(metricsPath, folder, mayReplace);
        break;
    }
    return status;
}

} // namespace glyvant
