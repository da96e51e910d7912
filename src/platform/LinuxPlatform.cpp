#include "platform/LinuxPlatform.h"

#include "fontinfo/PitchAndFamily.h"
#include "platform/PathNames.h"
#include "platform/XdgPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStringList>

#include <algorithm>

namespace glyvant {

namespace {

} // namespace

LinuxPlatform::LinuxPlatform(DesktopHooks desktop)
    : m_desktop(std::move(desktop))
{
    m_files.SetDesktopHooks(m_desktop);
}

bool LinuxPlatform::IsPermanentlyInstalled(const std::string& path)
{
    const std::string file = NormalPath(path);
    if (IsInsideFolder(file, xdg::FontsFolder()))
        return true;
    if (IsLinkTo(FontsRegistry::LinkPathFor(file), file))
        return true;
    const std::string session = xdg::SessionFolder();
    for (const std::string& folder : m_catalog.ConfiguredFontFolders()) {
        if (NormalPath(folder) == NormalPath(session) || IsInsideFolder(folder, session))
            continue;
        if (IsInsideFolder(file, folder))
            return true;
    }
    return false;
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

void LinuxPlatform::AddApplicationFont(const std::string& path)
{
    if (!m_desktop.addApplicationFont || m_applicationFonts.count(path) != 0)
        return;
    const int id = m_desktop.addApplicationFont(path);
    if (id >= 0)
        m_applicationFonts[path] = id;
}

bool LinuxPlatform::RemoveApplicationFont(const std::string& path)
{
    const auto it = m_applicationFonts.find(path);
    if (it == m_applicationFonts.end())
        return false;
    if (m_desktop.removeApplicationFont)
        m_desktop.removeApplicationFont(it->second);
    m_applicationFonts.erase(it);
    return true;
}

bool LinuxPlatform::LoadFont(const std::string& path)
{
    const std::string file = NormalPath(path);
    const FontconfigCatalog::FileKind kind =
        IsRegularFile(file) ? FontconfigCatalog::Examine(file) : FontconfigCatalog::FileKind::NotAFont;
    if (kind == FontconfigCatalog::FileKind::NotAFont)
        return false;
    if (!m_session.EnsureSnippet())
        return false;

    bool unrejected = false;
    if (!m_session.RemoveRejects(ReportedPaths(file), unrejected))
        return false;
    std::vector<std::string> reported;
    if (IsPermanentlyInstalled(file)) {
        reported = ReportedPaths(file);
        // A file just copied into a font folder still needs a cache update.
        NoteChangedFolder(ParentFolder(file));
    } else {
        if (!m_session.Link(file))
            return false;
        reported = {m_session.LinkPathFor(file)};
        NoteChangedFolder(xdg::SessionFontsFolder());
    }
    // Systems often turn bitmap fonts away; one the user loads still counts.
    if (kind == FontconfigCatalog::FileKind::Bitmap) {
        for (const std::string& shown : reported) {
            if (!m_session.AddAccept(shown)) {
                if (m_session.IsLinked(file))
                    m_session.Unlink(file);
                return false;
            }
        }
    }
    AddApplicationFont(file);
    return true;
}

bool LinuxPlatform::UnloadFont(const std::string& path)
{
    const std::string file = NormalPath(path);
    const bool wasDrawn = RemoveApplicationFont(file);
    if (m_session.IsLinked(file)) {
        m_session.RemoveAccept(m_session.LinkPathFor(file));
        if (!m_session.Unlink(file))
            return false;
        NoteChangedFolder(xdg::SessionFontsFolder());
        return true;
    }
    if (IsRegularFile(file) && IsPermanentlyInstalled(file)) {
        if (!m_session.EnsureSnippet())
            return false;
        const std::vector<std::string> reported = ReportedPaths(file);
        for (const std::string& shown : reported)
            m_session.RemoveAccept(shown);
        bool rejected = false;
        if (!m_session.AddRejects(reported, rejected))
            return false;
        // Unloading twice fails the second time, as the font is gone.
        return rejected || wasDrawn;
    }
    return wasDrawn;
}

void LinuxPlatform::BroadcastFontChange()
{
    m_catalog.Refresh();
    m_pitchCache.clear();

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

std::uint8_t LinuxPlatform::PitchAndFamily(const std::string& faceName)
{
    const std::string key = FoldCase(faceName);
    if (const auto it = m_pitchCache.find(key); it != m_pitchCache.end())
        return it->second;
    const std::string file = m_catalog.FileForFace(faceName);
    const std::uint8_t byte = file.empty() ? 0 : PitchAndFamilyByte(ReadFontClassFacts(file));
    m_pitchCache[key] = byte;
    return byte;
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

Status LinuxPlatform::RecycleFile(const std::string& path)
{
    Status status = m_files.RecycleFile(path);
    if (status)
        NoteIfInFontsFolder(path);
    return status;
}

Status LinuxPlatform::MoveFile(const std::string& source, const std::string& target, bool overwrite)
{
    Status status = m_files.MoveFile(source, target, overwrite);
    if (status) {
        NoteIfInFontsFolder(source);
        NoteIfInFontsFolder(target);
    }
    return status;
}

Status LinuxPlatform::CopyFile(const std::string& source, const std::string& target, bool overwrite)
{
    Status status = m_files.CopyFile(source, target, overwrite);
    if (status)
        NoteIfInFontsFolder(target);
    return status;
}

Status LinuxPlatform::ForceDeleteFile(const std::string& path)
{
    Status status = m_files.ForceDeleteFile(path);
    if (status)
        NoteIfInFontsFolder(path);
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
