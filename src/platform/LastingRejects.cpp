/*
 * Keeps a list of rejected font paths in a fontconfig rules file under the user's configuration
 * folder, through FontconfigRules. Read loads the list without taking a lock or creating anything.
 * Every edit goes through Change, which creates the file's folder and hands a lambda to
 * FontconfigRules::ChangeFile, and each lambda returns whether it altered the rules. Paths are
 * stored and compared in NormalPath form, so two spellings of one path match.
 */
#include "platform/LastingRejects.h"

#include "platform/FontconfigRules.h"
#include "platform/PathNames.h"
#include "platform/XdgPaths.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace glyvant {

namespace {

constexpr const char* kComment =
    "Fonts uninstalled with Glyvant whose files stay in a font folder: kept out until installed again.";

Status Change(const FontconfigRules::Change& change)
{
    const std::string file = xdg::UninstalledSnippet();
    const std::string folder = ParentFolder(file);
    std::error_code error;
    // create_directories succeeds when the folder already exists, so only a real failure returns
    // an error here.
    std::filesystem::create_directories(folder, error);
    if (error)
        return Status::Error("cannot create the folder \"" + folder + "\" for \"" + file + "\": " + error.message());
    return FontconfigRules::ChangeFile(folder, file, kComment, change);
}

bool Contains(const std::vector<std::string>& list, const std::string& path)
{
    return std::find(list.begin(), list.end(), path) != list.end();
}

} // namespace

Status LastingRejects::Read(std::vector<std::string>& paths) const
{
    FontconfigRules::Rules rules;
    Status status = FontconfigRules::ReadFile(xdg::UninstalledSnippet(), rules);
    paths = std::move(rules.rejected);
    return status;
}

bool LastingRejects::Contains(const std::string& path) const
{
    std::vector<std::string> paths;
    // A file that cannot be read counts as containing no path.
    return Read(paths) && glyvant::Contains(paths, NormalPath(path));
}

Status LastingRejects::Add(const std::vector<std::string>& paths)
{
    return Change([&](FontconfigRules::Rules& rules) {
        bool changed = false;
        for (const std::string& path : paths) {
            // Normalised before the duplicate check, so a second spelling of a listed path adds
            // nothing.
            const std::string file = NormalPath(path);
            if (!glyvant::Contains(rules.rejected, file)) {
                rules.rejected.push_back(file);
                changed = true;
            }
        }
        return changed;
    });
}

Status LastingRejects::Remove(const std::vector<std::string>& paths)
{
    // Most loads and moves concern files that were never rejected: only
    // those that were take the lock and a write.
    std::vector<std::string> present;
    // When the read fails, the shortcut is skipped and the change is tried anyway. When the read
    // works, an empty paths list ends here with no change.
    if (Read(present) && std::none_of(paths.begin(), paths.end(), [&](const std::string& path) {
            return glyvant::Contains(present, NormalPath(path));
        }))
        return Status::Ok();
    return Change([&](FontconfigRules::Rules& rules) {
        const std::size_t before = rules.rejected.size();
        for (const std::string& path : paths)
            std::erase(rules.rejected, NormalPath(path));
        return rules.rejected.size() != before;
    });
}

Status LastingRejects::Follow(const std::string& source, const std::string& target, bool keep)
{
    std::vector<std::string> present;
    if (Read(present) && !glyvant::Contains(present, NormalPath(source)))
        return Status::Ok();
    return Change([&](FontconfigRules::Rules& rules) {
        // The source is looked up again inside the change, because the list may differ from the
        // one read before.
        const auto at = std::find(rules.rejected.begin(), rules.rejected.end(), NormalPath(source));
        if (at == rules.rejected.end())
            return false;
        rules.rejected.erase(at);
        // A target already listed is not added twice, and with keep false only the source's entry
        // goes.
        if (keep && !glyvant::Contains(rules.rejected, NormalPath(target)))
            rules.rejected.push_back(NormalPath(target));
        return true;
    });
}

void LastingRejects::ForgetVanishedFiles()
{
    std::vector<std::string> present;
    if (!Read(present) || present.empty())
        return;
    const auto vanished = [](const std::string& path) {
        struct stat info {};
        // lstat judges the path itself, so a dangling symbolic link still counts as present. Any
        // error other than ENOENT also keeps the entry.
        return lstat(path.c_str(), &info) != 0 && errno == ENOENT;
    };
    if (std::none_of(present.begin(), present.end(), vanished))
        return;
    Change([&](FontconfigRules::Rules& rules) {
        std::erase_if(rules.rejected, vanished);
        // The accepted list is emptied along with the vanished rejects.
        rules.accepted.clear();
        return true;
    });
}

} // namespace glyvant
