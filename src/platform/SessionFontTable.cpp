/*
 * Keeps the session's font links and fontconfig rules in per-session folders, and refuses any
 * folder that is a symbolic link, belongs to another user, or is open to group or others.
 * PrepareFolders and ChangeRules create the folders. EnsureSnippet writes, and remembers, the user
 * snippet that points fontconfig at the fonts folder and the include file. Link and Unlink manage
 * one symbolic link per loaded file, under the tamed name or the untamed one OldLinkPathFor gives.
 * ReadRules, IsRejected and ChangeRules go through FontconfigRules for the include file, and
 * ForgetVanishedFiles prunes dangling links and rules that name files no longer there.
 */
#include "platform/SessionFontTable.h"

#include "platform/AtomicWrite.h"
#include "platform/PathNames.h"
#include "platform/UniqueFd.h"
#include "platform/XdgPaths.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace glyvant {

namespace {

// Handed to FontconfigRules::ChangeFile with every rules change as the include file's comment.
constexpr const char* kIncludeComment = "Glyvant's font table changes for this login session.";

// Formats the permission bits as four octal digits, so a folder of mode 040755 gives "0755"; the
// file-type bits are masked off, which keeps the text within the 8-byte buffer.
std::string ModeText(mode_t mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// A folder Glyvant keeps links and rules in must be a real folder of this
// user that nobody else may enter: anyone who can write there could plant
// links or rules in our name.
Status CheckPrivateFolder(const std::string& folder, bool create)
{
    // mkdir uses 0700 only for a new folder; an existing one (EEXIST) falls through to the same
    // checks as any other, since its owner and mode are not known.
    if (create && mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return Status::Error("cannot create the folder \"" + folder + "\": " + ErrnoText(errno));
    struct stat info {};
    // lstat, not stat, so a symbolic link in the folder's place is seen and refused rather than
    // followed; this is why the link test comes before the folder test.
    if (lstat(folder.c_str(), &info) != 0)
        return Status::Error("cannot use the folder \"" + folder + "\": " + ErrnoText(errno));
    if (S_ISLNK(info.st_mode))
        return Status::Error("\"" + folder
                             + "\" is a symbolic link, not a folder of Glyvant's own; remove it to go on");
    if (!S_ISDIR(info.st_mode))
        return Status::Error("\"" + folder + "\" is not a folder; remove it to go on");
    if (info.st_uid != geteuid())
        return Status::Error("the folder \"" + folder + "\" belongs to another user; Glyvant does not use it");
    // Any group or other bit fails, so 0710 and 0701 are refused just like 0777.
    if ((info.st_mode & 077) != 0)
        return Status::Error("the folder \"" + folder + "\" is open to other users (mode " + ModeText(info.st_mode)
                             + "); Glyvant uses it only with mode 0700");
    return Status::Ok();
}

bool Exists(const std::string& path)
{
    return PathExists(path);
}

// True only when the path is truly absent: a permission or other lstat error keeps the rule, and a
// dangling link at the path counts as present.
bool Vanished(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

std::string SessionFolder()
{
    return NormalPath(xdg::SessionFolder());
}

std::string SessionFontsFolder()
{
    return NormalPath(xdg::SessionFontsFolder());
}

std::string IncludeFile()
{
    return NormalPath(xdg::SessionConfigFile());
}

} // namespace

// The session folder comes first; a failed check returns at once, before the fonts folder is
// touched.
Status SessionFontTable::PrepareFolders() const
{
    if (Status status = CheckPrivateFolder(SessionFolder(), true); !status)
        return status;
    return CheckPrivateFolder(SessionFontsFolder(), true);
}

// m_ensuredSnippet holds the snippet path, a newline and the XML last found or written, so repeat
// calls with the same paths skip the disk. It is set only after a match or a successful write, so
// a failed write is tried again next call. An include path fontconfig cannot name fails before
// anything is touched.
Status SessionFontTable::EnsureSnippet(bool* wrote)
{
    if (wrote != nullptr)
        *wrote = false;
    const std::string fontsFolder = SessionFontsFolder();
    const std::string include = IncludeFile();
    if (Status nameable = FontconfigRules::CheckNameable(include); !nameable)
        return Status::Error("the session folder \"" + include + "\" cannot be named in fontconfig's configuration: "
                             + nameable.message());
    const std::string wanted = FontconfigRules::SnippetXml(fontsFolder, include);
    const std::string snippet = xdg::FontconfigSnippet();
    if (m_ensuredSnippet == snippet + '\n' + wanted)
        return Status::Ok();
    std::string present;
    // An unreadable snippet counts as different and is replaced; create_directories reports no
    // error for a parent folder that already exists.
    if (!ReadWholeFile(snippet, present) || present != wanted) {
        const std::string folder = ParentFolder(snippet);
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error)
            return Status::Error("cannot create the folder \"" + folder + "\" for \"" + snippet
                                 + "\": " + error.message());
        if (Status status = WriteFileAtomically(snippet, wanted); !status)
            return status;
        if (wrote != nullptr)
            *wrote = true;
    }
    m_ensuredSnippet = snippet + '\n' + wanted;
    return Status::Ok();
}

std::string SessionFontTable::LinkPathFor(const std::string& path) const
{
    // The hash keeps names apart; the rest is only for people, so it may
    // lose what a fontconfig rule could not carry.
    return SessionFontsFolder() + "/" + FontconfigRules::Tame(UniqueLinkName(path));
}

// Same as LinkPathFor without Tame, so the two paths differ only when Tame changes the name.
std::string SessionFontTable::OldLinkPathFor(const std::string& path) const
{
    return SessionFontsFolder() + "/" + UniqueLinkName(path);
}

// Both names are checked, and each check also requires the link to point at the normalized path.
bool SessionFontTable::IsLinked(const std::string& path) const
{
    const std::string target = NormalPath(path);
    return IsLinkTo(LinkPathFor(target), target) || IsLinkTo(OldLinkPathFor(target), target);
}

Status SessionFontTable::Link(const std::string& path, bool* created)
{
    if (created != nullptr)
        *created = false;
    // Normalized first, so LinkPathFor, IsLinkTo and the link's stored target all use one spelling
    // of the path.
    const std::string target = NormalPath(path);
    const std::string link = LinkPathFor(target);
    if (IsLinkTo(link, target))
        return Status::Ok();
    // An earlier version's link of another name gives way to the new one.
    if (const std::string old = OldLinkPathFor(target); old != link && IsLinkTo(old, target))
        ::unlink(old.c_str());
    // A stale link of the same name (another file that hashes alike) goes.
    ::unlink(link.c_str());
    // The link stores the normalized path, the same text IsLinkTo later compares against.
    if (symlink(target.c_str(), link.c_str()) != 0)
        return Status::Error("cannot create the link \"" + link + "\": " + ErrnoText(errno));
    if (created != nullptr)
        *created = true;
    return Status::Ok();
}

// Removes the tamed-name link unless only the untamed one points at this file; with neither
// present, the unlink of the tamed name fails and that name appears in the error.
Status SessionFontTable::Unlink(const std::string& path)
{
    const std::string target = NormalPath(path);
    std::string link = LinkPathFor(target);
    if (!IsLinkTo(link, target) && IsLinkTo(OldLinkPathFor(target), target))
        link = OldLinkPathFor(target);
    if (::unlink(link.c_str()) != 0)
        return Status::Error("cannot remove the link \"" + link + "\": " + ErrnoText(errno));
    return Status::Ok();
}

// The rules are reset first. A missing session folder then yields Ok with no rules, and an unsafe
// folder yields its error with nothing read; the folder is never created here.
Status SessionFontTable::ReadRules(Rules& rules) const
{
    rules = {};
    const std::string folder = SessionFolder();
    if (!Exists(folder))
        return Status::Ok();
    if (Status safe = CheckPrivateFolder(folder, false); !safe)
        return safe;
    return FontconfigRules::ReadFile(IncludeFile(), rules);
}

// Any failure to read the rules answers false; the match is exact against the normalized path.
bool SessionFontTable::IsRejected(const std::string& path) const
{
    Rules rules;
    if (!ReadRules(rules))
        return false;
    return std::find(rules.rejected.begin(), rules.rejected.end(), NormalPath(path)) != rules.rejected.end();
}

// Creates the session folder if needed, but not the fonts folder, since rules need no links.
Status SessionFontTable::ChangeRules(const FontconfigRules::Change& change)
{
    if (Status status = CheckPrivateFolder(SessionFolder(), true); !status)
        return status;
    return FontconfigRules::ChangeFile(SessionFolder(), IncludeFile(), kIncludeComment, change);
}

// Gives up silently on a missing or unsafe session folder, skips the link pass for a missing or
// unsafe fonts folder, and ignores the result of ChangeRules.
void SessionFontTable::ForgetVanishedFiles()
{
    const std::string folder = SessionFolder();
    if (!Exists(folder) || !CheckPrivateFolder(folder, false))
        return;

    const std::string fontsFolder = SessionFontsFolder();
    if (Exists(fontsFolder) && CheckPrivateFolder(fontsFolder, false)) {
        const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(fontsFolder.c_str()), closedir);
        if (listing) {
            while (const dirent* entry = readdir(listing.get())) {
                const std::string name = entry->d_name;
                if (name == "." || name == "..")
                    continue;
                const std::string link = fontsFolder + "/" + name;
                // lstat picks out links, then stat follows each one; only ENOENT, meaning the
                // target is gone, removes it, so a target unreachable for another reason stays.
                struct stat info {};
                // Only links are ours; a link whose file is gone goes.
                if (lstat(link.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && stat(link.c_str(), &info) != 0
                    && errno == ENOENT)
                    ::unlink(link.c_str());
            }
        }
    }

    // Returning true asks ChangeFile to write. For example, two rejects and one accept with one
    // file gone gives before 3 and after 2, so the file is written. Any reject still holding a
    // wildcard forces a write too.
    ChangeRules([](Rules& rules) {
        const std::size_t before = rules.rejected.size() + rules.accepted.size();
        std::erase_if(rules.rejected, Vanished);
        std::erase_if(rules.accepted, Vanished);
        // Rejects that earlier versions wrote as globs are written again in
        // the form that names exactly one file.
        const bool oldForm = std::any_of(rules.rejected.begin(), rules.rejected.end(), FontconfigRules::HasWildcard);
        return oldForm || rules.rejected.size() + rules.accepted.size() != before;
    });
}

} // namespace glyvant
