#include "platform/LinuxPlatform.h"

#include "platform/PathNames.h"
#include "platform/XdgPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <map>

namespace glyvant {

LinuxPlatform::LinuxPlatform(DesktopHooks desktop)
    : m_desktop(std::move(desktop))
{
    m_files.SetDesktopHooks(m_desktop);
    m_session.ForgetVanishedFiles();
    m_lasting.ForgetVanishedFiles();
}

LinuxPlatform::InstalledPlaces LinuxPlatform::PermanentPlaces()
{
    InstalledPlaces places;
    places.folders.push_back(NormalPath(xdg::FontsFolder()));
    const std::string session = NormalPath(xdg::SessionFolder());
    for (const std::string& configured : m_catalog.ConfiguredFontFolders()) {
        const std::string folder = NormalPath(configured);
        if (folder != session && !IsInsideFolder(folder, session))
            places.folders.push_back(folder);
    }
    places.registryLinks = IsFolder(xdg::FontsLinkFolder());
    return places;
}

bool LinuxPlatform::IsPermanentlyInstalled(const std::string& file, const InstalledPlaces& places)
{
    // Both sides are normal paths already: a plain prefix test will do.
    const auto inside = [&](const std::string& folder) {
        if (folder == "/")
            return file.size() > 1 && file.front() == '/';
        return file.size() > folder.size() + 1 && file.compare(0, folder.size(), folder) == 0
            && file[folder.size()] == '/';
    };
    if (std::any_of(places.folders.begin(), places.folders.end(), inside))
        return true;
    return places.registryLinks && IsLinkTo(FontsRegistry::LinkPathFor(file), file);
}

bool LinuxPlatform::IsPermanentlyInstalled(const std::string& path)
{
    return IsPermanentlyInstalled(NormalPath(path), PermanentPlaces());
}

std::vector<std::string> LinuxPlatform::ReportedPaths(const std::string& path)
{
    std::vector<std::string> paths{NormalPath(path)};
    const std::string link = FontsRegistry::LinkPathFor(path);
    if (!link.empty() && IsLinkTo(link, NormalPath(path)))
        paths.push_back(link);
    return paths;
}

void LinuxPlatform::NoteChangedFolder(const std::string& path)
{
    if (path.empty())
        return;
    std::string folder = NormalPath(path);
    std::lock_guard lock(m_changedMutex);
    m_changedFolders.insert(std::move(folder));
}

void LinuxPlatform::NoteIfInFontsFolder(const std::string& path)
{
    if (IsInsideFolder(path, xdg::FontsFolder()))
        NoteChangedFolder(ParentFolder(path));
}

Status LinuxPlatform::AddApplicationFont(const std::string& path, Hold hold)
{
    if (!m_desktop.addApplicationFont)
        return Status::Ok();
    auto it = m_applicationFonts.find(path);
    if (it == m_applicationFonts.end()) {
        const int id = m_desktop.addApplicationFont(path);
        if (id < 0)
            return Status::Error("this program cannot draw it: Qt does not read it as a font");
        it = m_applicationFonts.emplace(path, ApplicationFont{id}).first;
    }
    (hold == Hold::Drawing ? it->second.forDrawing : it->second.forUser) = true;
    return Status::Ok();
}

bool LinuxPlatform::ReleaseApplicationFont(const std::string& path, Hold hold)
{
    const auto it = m_applicationFonts.find(path);
    if (it == m_applicationFonts.end())
        return false;
    bool& held = hold == Hold::Drawing ? it->second.forDrawing : it->second.forUser;
    const bool wasHeld = held;
    held = false;
    if (!it->second.forDrawing && !it->second.forUser) {
        if (m_desktop.removeApplicationFont)
            m_desktop.removeApplicationFont(it->second.id);
        m_applicationFonts.erase(it);
    }
    return wasHeld;
}

Status LinuxPlatform::LoadForDrawing(const std::string& path)
{
    return AddApplicationFont(NormalPath(path), Hold::Drawing);
}

Status LinuxPlatform::UnloadForDrawing(const std::string& path)
{
    ReleaseApplicationFont(NormalPath(path), Hold::Drawing);
    return Status::Ok();
}

Status LinuxPlatform::CheckExactlyNamed(const std::string& path)
{
    if (Status nameable = FontconfigRules::CheckNameable(path); !nameable)
        return nameable;
    if (!FontconfigRules::HasWildcard(path))
        return Status::Ok();
    // Such a path goes into a file pattern, which fontconfig matches without
    // regard to case and spaces: it must not hide another file as well.
    for (const std::string& other : FontconfigCatalog::FilesMatching(path))
        if (NormalPath(other) != path)
            return Status::Error("a fontconfig rule for it would also hide \"" + other
                                 + "\", whose name differs only in case or spaces");
    return Status::Ok();
}

namespace {

constexpr const char* kNotAFont = "not a font file fontconfig can use";

Status CheckFontFile(const std::string& file)
{
    if (IsRegularFile(file))
        return Status::Ok();
    if (IsFolder(file))
        return Status::Error("it is a folder");
    if (PathExists(file))
        return Status::Error("it is not a regular file");
    return Status::Error("no such file");
}

bool Contains(const std::vector<std::string>& list, const std::string& entry)
{
    return std::find(list.begin(), list.end(), entry) != list.end();
}

} // namespace

Status LinuxPlatform::LoadFont(const std::string& path)
{
    return LoadFonts({path}).front();
}

std::vector<Status> LinuxPlatform::LoadFonts(const std::vector<std::string>& paths)
{
    // What one load changes in the rules: rejects of the file go, and a
    // bitmap font is let through; linked tells whether it got a link now.
    struct Load {
        std::size_t index;
        std::string file;
        std::vector<std::string> unreject;
        std::vector<std::string> accept;
        bool linked = false;
    };
    std::vector<Status> results(paths.size(), Status::Ok());
    const auto fail = [&](const Load& load, const Status& status) {
        results[load.index] = status;
        if (load.linked)
            m_session.Unlink(load.file);
    };

    // The session include is read whole before anything changes: one that
    // cannot be read is never written over.
    SessionFontTable::Rules present;
    if (const Status readable = m_session.ReadRules(present); !readable)
        return std::vector<Status>(paths.size(), readable);

    std::vector<Load> installed;
    std::vector<Load> linked;
    const InstalledPlaces places = PermanentPlaces();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        Load load{i, NormalPath(paths[i]), {}, {}};
        if (Status file = CheckFontFile(load.file); !file)
            results[i] = file;
        else
            (IsPermanentlyInstalled(load.file, places) ? installed : linked).push_back(std::move(load));
    }

    // Installed files: fontconfig finds them where they are.
    std::vector<Load> loads;
    for (Load& load : installed) {
        const FontconfigCatalog::FileKind kind = FontconfigCatalog::Examine(load.file);
        if (kind == FontconfigCatalog::FileKind::NotAFont) {
            results[load.index] = Status::Error(kNotAFont);
            continue;
        }
        load.unreject = ReportedPaths(load.file);
        // Systems often turn bitmap fonts away; one the user loads still counts.
        if (kind == FontconfigCatalog::FileKind::Bitmap)
            load.accept = load.unreject;
        // A file just copied into a font folder still needs a cache update.
        NoteChangedFolder(ParentFolder(load.file));
        loads.push_back(std::move(load));
    }

    // Other files: a link each in the session fonts folder, then one scan
    // that judges them all.
    if (!linked.empty()) {
        Status ready = m_session.PrepareFolders();
        bool snippetWritten = false;
        if (ready)
            ready = m_session.EnsureSnippet(&snippetWritten);
        // This process's configuration must know the new snippet before it
        // scans, or a rule of the system's could keep files from the cache.
        if (ready && snippetWritten)
            m_catalog.Refresh();
        for (Load& load : linked) {
            if (!ready) {
                results[load.index] = ready;
                continue;
            }
            if (Status link = m_session.Link(load.file, &load.linked); !link)
                results[load.index] = link;
        }
        const std::string folder = NormalPath(xdg::SessionFontsFolder());
        std::map<std::string, FontconfigCatalog::FileKind> kinds;
        if (ready)
            kinds = FontconfigCatalog::ScanFolder(folder);
        bool rescan = false;
        for (Load& load : linked) {
            if (!ready || !results[load.index])
                continue;
            const std::string link = m_session.LinkPathFor(load.file);
            FontconfigCatalog::FileKind kind = FontconfigCatalog::FileKind::NotAFont;
            if (const auto found = kinds.find(link); found != kinds.end()) {
                kind = found->second;
            } else {
                // Missing from the scan: not a font, or a link made so soon
                // after the last scan that the folder's time stamp did not
                // move and fontconfig kept its cache. The file decides.
                kind = FontconfigCatalog::Examine(link);
                rescan = true;
            }
            if (kind == FontconfigCatalog::FileKind::NotAFont) {
                fail(load, Status::Error(kNotAFont));
                continue;
            }
            // Not installed, so fontconfig knows it by no other path.
            load.unreject = {load.file};
            if (kind == FontconfigCatalog::FileKind::Bitmap)
                load.accept = {link};
            loads.push_back(std::move(load));
        }
        // The cache must hold exactly what the folder holds now.
        if (rescan)
            FontconfigCatalog::ScanFolder(folder, true);
    }

    // One change of the session include for all of them.
    std::vector<std::string> unreject;
    std::vector<std::string> accept;
    for (const Load& load : loads) {
        for (const std::string& path : load.unreject)
            if (Contains(present.rejected, path))
                unreject.push_back(path);
        for (const std::string& path : load.accept)
            if (!Contains(present.accepted, path))
                accept.push_back(path);
    }
    if (!accept.empty() || !unreject.empty()) {
        Status written = accept.empty() ? Status::Ok() : m_session.EnsureSnippet();
        for (const std::string& path : accept)
            if (written)
                written = FontconfigRules::CheckNameable(path);
        if (written) {
            written = m_session.ChangeRules([&](SessionFontTable::Rules& rules) {
                for (const std::string& path : unreject)
                    std::erase(rules.rejected, path);
                for (const std::string& path : accept)
                    if (!Contains(rules.accepted, path))
                        rules.accepted.push_back(path);
                return true;
            });
        }
        if (!written) {
            for (const Load& load : loads)
                fail(load, written);
            loads.clear();
        }
    }

    // Installed again: a lasting reject goes too.
    std::vector<std::string> lasting;
    for (const Load& load : loads)
        lasting.insert(lasting.end(), load.unreject.begin(), load.unreject.end());
    if (Status unrejected = m_lasting.Remove(lasting); !unrejected) {
        for (const Load& load : loads)
            fail(load, unrejected);
        loads.clear();
    }

    // The scan left fontconfig's cache of the session fonts folder up to
    // date, so that folder needs no cache refresh. This program draws the
    // fonts at once too; a file Qt cannot read is still loaded for the
    // programs that can.
    for (const Load& load : loads)
        AddApplicationFont(load.file, Hold::User);
    return results;
}

Status LinuxPlatform::Unload(const std::string& file, bool& wasLoaded)
{
    wasLoaded = ReleaseApplicationFont(file, Hold::User);
    if (m_session.IsLinked(file)) {
        const std::string link = m_session.LinkPathFor(file);
        if (Status unlinked = m_session.Unlink(file); !unlinked)
            return unlinked;
        wasLoaded = true;
        // Its accept rule (a bitmap font) is of no use any more.
        SessionFontTable::Rules rules;
        if (m_session.ReadRules(rules) && Contains(rules.accepted, link))
            m_session.ChangeRules(
                [&](SessionFontTable::Rules& edited) { return std::erase(edited.accepted, link) > 0; });
        NoteChangedFolder(ParentFolder(link));
        return Status::Ok();
    }
    if (!IsRegularFile(file) || !IsPermanentlyInstalled(file))
        return Status::Ok();

    const std::vector<std::string> reported = ReportedPaths(file);
    for (const std::string& shown : reported)
        if (Status exact = CheckExactlyNamed(shown); !exact)
            return exact;
    if (Status ready = m_session.EnsureSnippet(); !ready)
        return ready;
    bool rejected = false;
    Status changed = m_session.ChangeRules([&](SessionFontTable::Rules& rules) {
        bool edited = false;
        for (const std::string& shown : reported) {
            edited = std::erase(rules.accepted, shown) > 0 || edited;
            if (!Contains(rules.rejected, shown)) {
                rules.rejected.push_back(shown);
                rejected = true;
            }
        }
        return edited || rejected;
    });
    wasLoaded = wasLoaded || rejected;
    return changed;
}

Status LinuxPlatform::UnloadFont(const std::string& path)
{
    bool wasLoaded = false;
    if (Status status = Unload(NormalPath(path), wasLoaded); !status)
        return status;
    // Unloading twice fails the second time, as the font is gone.
    return wasLoaded ? Status::Ok() : Status::Error("it is not loaded");
}

Status LinuxPlatform::UninstallFont(const std::string& path)
{
    const std::string file = NormalPath(path);
    bool wasLoaded = false;
    Status unloaded = Unload(file, wasLoaded);
    if (!IsRegularFile(file) || !IsPermanentlyInstalled(file))
        return unloaded;
    // Without a lasting reject the font would be back at the next login.
    const std::vector<std::string> reported = ReportedPaths(file);
    for (const std::string& shown : reported)
        if (Status exact = CheckExactlyNamed(shown); !exact)
            return exact;
    if (Status kept = m_lasting.Add(reported); !kept)
        return kept;
    return unloaded;
}

void LinuxPlatform::BroadcastFontChange()
{
    m_catalog.Refresh();

    std::set<std::string> changed;
    {
        std::lock_guard lock(m_changedMutex);
        changed.swap(m_changedFolders);
    }
    QStringList folders;
    for (const std::string& folder : changed)
        if (IsFolder(folder))
            folders << QString::fromStdString(folder);
    // Other programs' fontconfig notices changed folders by itself; updating
    // the caches now only spares them the scan. Never waited for, and a
    // missing fc-cache is no failure.
    if (!folders.isEmpty() && !m_cacheRefreshProgram.empty())
        QProcess::startDetached(QString::fromStdString(m_cacheRefreshProgram), folders);
}

std::vector<std::string> LinuxPlatform::FamilyList()
{
    return m_catalog.FamilyList();
}

std::vector<FaceInfo> LinuxPlatform::EnumFaces(const std::string& family)
{
    return m_catalog.EnumFaces(family);
}

std::string LinuxPlatform::FontsFolder()
{
    const std::string folder = xdg::FontsFolder();
    if (!IsFolder(folder))
        QDir().mkpath(QString::fromStdString(folder));
    return folder;
}

std::vector<std::string> LinuxPlatform::SystemFontFolders()
{
    const std::string home = xdg::Home();
    const std::string dataHome = xdg::DataHome();
    const std::string session = xdg::SessionFolder();
    std::vector<std::string> folders;
    for (const std::string& configured : m_catalog.ConfiguredFontFolders()) {
        const std::string folder = NormalPath(configured);
        const auto within = [&](const std::string& root) {
            return folder == NormalPath(root) || IsInsideFolder(folder, root);
        };
        if (within(home) || within(dataHome) || within(session) || !IsFolder(folder))
            continue;
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    return folders;
}

std::string LinuxPlatform::FontsKey()
{
    return m_registry.path();
}

std::vector<std::string> LinuxPlatform::FontsKeyValueNames()
{
    return m_registry.ValueNames();
}

std::optional<std::string> LinuxPlatform::FontsKeyValue(const std::string& name)
{
    return m_registry.Value(name);
}

Status LinuxPlatform::WriteFontsKeyValue(const std::string& name, const std::string& data)
{
    Status status = m_registry.Write(name, data);
    if (status && !FontsRegistry::LinkPathFor(data).empty())
        NoteChangedFolder(xdg::FontsLinkFolder());
    return status;
}

Status LinuxPlatform::DeleteFontsKeyValue(const std::string& name)
{
    const auto old = m_registry.Value(name);
    Status status = m_registry.Delete(name);
    if (status && old && !FontsRegistry::LinkPathFor(*old).empty())
        NoteChangedFolder(xdg::FontsLinkFolder());
    return status;
}

void LinuxPlatform::ForgetSessionRulesOf(const std::string& path)
{
    const std::string file = NormalPath(path);
    SessionFontTable::Rules rules;
    if (!m_session.ReadRules(rules) || (!Contains(rules.rejected, file) && !Contains(rules.accepted, file)))
        return;
    m_session.ChangeRules([&](SessionFontTable::Rules& edited) {
        return std::erase(edited.rejected, file) + std::erase(edited.accepted, file) > 0;
    });
}

void LinuxPlatform::ForgetRulesOf(const std::string& path)
{
    m_lasting.Remove({path});
    ForgetSessionRulesOf(path);
}

Status LinuxPlatform::RecycleFile(const std::string& path)
{
    Status status = m_files.RecycleFile(path);
    if (status) {
        NoteIfInFontsFolder(path);
        ForgetRulesOf(path);
    }
    return status;
}

Status LinuxPlatform::MoveFile(const std::string& source, const std::string& target, bool overwrite)
{
    Status status = m_files.MoveFile(source, target, overwrite);
    if (status) {
        NoteIfInFontsFolder(source);
        NoteIfInFontsFolder(target);
        // Rules left for a file that had the target's name are not for this one.
        ForgetRulesOf(target);
        // An uninstalled file stays uninstalled under its new name where
        // fontconfig would still find it: renamed in its folder, or moved
        // into the fonts folder. (Moves may run off the UI thread, so this
        // asks nothing of fontconfig.)
        m_lasting.Follow(source, target,
                         ParentFolder(source) == ParentFolder(target) || IsInsideFolder(target, xdg::FontsFolder()));
        ForgetSessionRulesOf(source);
    }
    return status;
}

Status LinuxPlatform::CopyFile(const std::string& source, const std::string& target, bool overwrite)
{
    Status status = m_files.CopyFile(source, target, overwrite);
    if (status) {
        NoteIfInFontsFolder(target);
        ForgetRulesOf(target);
    }
    return status;
}

Status LinuxPlatform::ForceDeleteFile(const std::string& path)
{
    Status status = m_files.ForceDeleteFile(path);
    if (status) {
        NoteIfInFontsFolder(path);
        ForgetRulesOf(path);
    }
    return status;
}

bool LinuxPlatform::OpenFolder(const std::string& path)
{
    return m_files.OpenFolder(path);
}

bool LinuxPlatform::OpenUrl(const std::string& url)
{
    return m_files.OpenUrl(url);
}

bool LinuxPlatform::ShowProperties(const std::string& path)
{
    return m_files.ShowProperties(path);
}

} // namespace glyvant
