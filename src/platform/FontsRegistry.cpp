/*
 * Keeps font registry values in the "Fonts" group of a key file. Each value naming an absolute
 * path outside the user fonts folder is mirrored by a symbolic link in the links folder. Write and
 * Delete run under the file's lock and refuse to act when the file could not be read. They use
 * IsReferenced so that a link shared by several values goes only with the last of them. FileOf
 * turns a value into a file path, keeping relative names inside the fonts folder.
 */
#include "platform/FontsRegistry.h"

#include "platform/IniDocument.h"
#include "platform/PathNames.h"
#include "platform/XdgPaths.h"

#include <QDir>
#include <QString>

#include <cerrno>
#include <filesystem>
#include <string_view>
#include <unistd.h>

namespace glyvant {

namespace {

namespace fs = std::filesystem;

constexpr const char* kGroup = "Fonts";

} // namespace

FontsRegistry::FontsRegistry() : FontsRegistry(xdg::FontsKeyFile()) {}

FontsRegistry::FontsRegistry(std::string path) : m_file(std::move(path)) {}

std::string FontsRegistry::LinkPathFor(const std::string& data)
{
    // No link for an empty or relative value, or for a file already inside the fonts folder; the
    // empty result means "nothing to link".
    if (data.empty() || data.front() != '/' || IsInsideFolder(data, xdg::FontsFolder()))
        return {};
    return xdg::FontsLinkFolder() + "/" + UniqueLinkName(data);
}

std::vector<std::string> FontsRegistry::ValueNames()
{
    return m_file.Document().Names(kGroup);
}

std::optional<std::string> FontsRegistry::Value(const std::string& name)
{
    const auto raw = m_file.Document().RawValue(kGroup, name);
    if (!raw)
        return std::nullopt;
    // The stored text is unescaped; a missing name gives nullopt.
    return IniDocument::UnescapeText(*raw);
}

bool FontsRegistry::IsReferenced(const std::string& data, const std::string& exceptName)
{
    const std::string link = LinkPathFor(data);
    if (link.empty())
        return false;
    // exceptName is compared case-folded, matching how Write treats a name in other case as the
    // same value.
    const std::string except = FoldCase(exceptName);
    const IniDocument& document = m_file.Document();
    for (const std::string& name : document.Names(kGroup)) {
        if (FoldCase(name) == except)
            continue;
        const auto other = document.RawValue(kGroup, name);
        // Values are compared by link path rather than by text, so two values that lead to the
        // same link count as one reference.
        if (other && LinkPathFor(IniDocument::UnescapeText(*other)) == link)
            return true;
    }
    return false;
}

Status FontsRegistry::CreateLink(const std::string& data)
{
    const std::string link = LinkPathFor(data);
    if (link.empty())
        return Status::Ok();
    const std::string target = NormalPath(data);
    // A link that already points at the target is left alone.
    if (IsLinkTo(link, target))
        return Status::Ok();
    if (!QDir().mkpath(QString::fromStdString(xdg::FontsLinkFolder())))
        return Status::Error("Cannot create the folder \"" + xdg::FontsLinkFolder() + "\"");
    ::unlink(link.c_str());
    if (symlink(target.c_str(), link.c_str()) != 0) {
        const int error = errno;
        return Status::Error("Cannot install \"" + target + "\": cannot create \"" + link + "\": " + ErrnoText(error));
    }
    return Status::Ok();
}

void FontsRegistry::RemoveLink(const std::string& data)
{
    const std::string link = LinkPathFor(data);
    if (!link.empty())
        ::unlink(link.c_str());
}

std::string FontsRegistry::FileOf(const std::string& data, const std::string& fontsFolder)
{
    // Empty and absolute values are returned unchanged.
    if (data.empty() || data.front() == '/')
        return data;
    // A name in the fonts folder, never a way out of it.
    bool hasFolders = false;
    // The bound is <= so that a trailing "/" yields an empty last part, which is refused. "a//b",
    // "./x" and "../x" are refused too.
    for (std::size_t start = 0; start <= data.size();) {
        std::size_t end = data.find('/', start);
        if (end == std::string::npos)
            end = data.size();
        else
            hasFolders = true;
        const std::string_view part(data.data() + start, end - start);
        if (part.empty() || part == "." || part == "..")
            return {};
        start = end + 1;
    }
    const std::string file = fontsFolder + "/" + data;
    if (hasFolders) {
        // Nor through a folder below it that leads elsewhere.
        std::error_code folderError, rootError;
        // When canonical fails, the path is empty and the containment check is skipped.
        const fs::path folder = fs::canonical(fs::path(file).parent_path(), folderError);
        const fs::path root = fs::canonical(fs::path(fontsFolder), rootError);
        // Example: if fontsFolder/sub is a link to /tmp, the folder resolves outside the root and
        // the value is refused.
        if (!folder.empty() && !root.empty() && !IsInsideFolder(folder.string(), root.string()))
            return {};
    }
    return file;
}

Status FontsRegistry::Write(const std::string& name, const std::string& data)
{
    if (name.empty())
        return Status::Error("A fonts registry value needs a name");
    return m_file.WithLock([&] {
        // A file that could not be read is never written over: values would be lost.
        if (Status status = m_file.ReadStatus(); !status)
            return status;
        // The old value is read before the change so that its link can be removed later.
        const auto old = Value(name);
        // The link first: a value must never claim an install that is not there.
        if (Status status = CreateLink(data); !status)
            return status;
        Status status = m_file.Modify([&](IniDocument& document) {
            // A name in other case is the same value; it takes the new spelling.
            document.SetRawValue(kGroup, name, IniDocument::EscapeText(data));
        });
        if (!status) {
            // When writing fails, the new link goes unless another value uses it or it is the very
            // link the old value already had.
            if (!IsReferenced(data, name) && (!old || LinkPathFor(*old) != LinkPathFor(data)))
                RemoveLink(data);
            return status;
        }
        // When writing succeeds, the old value's link goes if the new value leads elsewhere and no
        // other value still uses it.
        if (old && LinkPathFor(*old) != LinkPathFor(data) && !IsReferenced(*old, name))
            RemoveLink(*old);
        return Status::Ok();
    });
}

Status FontsRegistry::Delete(const std::string& name)
{
    return m_file.WithLock([&] {
        if (Status status = m_file.ReadStatus(); !status)
            return status;
        const auto old = Value(name);
        // Deleting a name that is not there is an error, not a silent success.
        if (!old)
            return Status::Error("The fonts registry has no value \"" + name + "\"");
        if (Status status = m_file.Modify([&](IniDocument& document) { document.Remove(kGroup, name); }); !status)
            return status;
        // Only this value's link goes, and only when no other value needs it.
        if (!IsReferenced(*old, name))
            RemoveLink(*old);
        return Status::Ok();
    });
}

} // namespace glyvant
