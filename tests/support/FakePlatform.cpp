#include "support/FakePlatform.h"

#include "platform/PathNames.h"

#include <algorithm>
#include <cstdio>

namespace glyvant::test {

void FakePlatform::AddFace(const std::string& family, const FaceInfo& face)
{
    // "Arial" and "arial" share one face list; the order list keeps only the spelling first added,
    // and adding the same face twice stores it twice.
    const std::string key = FoldCase(family);
    if (m_faces.find(key) == m_faces.end())
        m_familyOrder.push_back(family);
    m_faces[key].push_back(face);
}

void FakePlatform::FailFileOp(FileOp op, const std::string& path, const std::string& message)
{
    // An empty path works for every path of that operation, as InjectedFailure shows; setting the
    // same operation and path again replaces the message.
    m_fileFailures[{op, path}] = message;
}

void FakePlatform::ClearRecords()
{
    m_loadCalls.clear();
    m_unloadCalls.clear();
    m_uninstallCalls.clear();
    m_drawLoadCalls.clear();
    m_drawUnloadCalls.clear();
    // Only the logs are cleared; fonts, faces, values and injected failures all stay as they were.
    m_broadcasts = 0;
    m_fileCalls.clear();
    m_openedFolders.clear();
    m_openedUrls.clear();
    m_propertiesShown.clear();
}

Status FakePlatform::LoadFont(const std::string& path)
{
    // The call is logged before any check, so failed loads still show up in the log.
    m_loadCalls.push_back(path);
    // An empty path fails before the injected-failure check, with a message of its own.
    if (path.empty())
        return Status::Error("no such file");
    if (m_failLoad.count(path) != 0)
        return Status::Error("injected load failure of " + path);
    m_table.insert(path);
    return Status::Ok();
}

Status FakePlatform::UnloadFont(const std::string& path)
{
    m_unloadCalls.push_back(path);
    if (m_failUnload.count(path) != 0)
        return Status::Error("injected unload failure of " + path);
    // Unloading a path that is not in the table is an error, so unloading twice fails the second
    // time.
    return m_table.erase(path) != 0 ? Status::Ok() : Status::Error("it is not loaded");
}

Status FakePlatform::UninstallFont(const std::string& path)
{
    m_uninstallCalls.push_back(path);
    // This shares the injected unload failures, but unlike UnloadFont it succeeds even when the
    // path was never loaded.
    if (m_failUnload.count(path) != 0)
        return Status::Error("injected unload failure of " + path);
    m_table.erase(path);
    return Status::Ok();
}

// Fonts loaded for drawing go into m_drawn, not m_table, so this never makes a font count as
// loaded.
Status FakePlatform::LoadForDrawing(const std::string& path)
{
    m_drawLoadCalls.push_back(path);
    if (path.empty() || m_failLoad.count(path) != 0)
        return Status::Error("cannot draw " + path);
    m_drawn.insert(path);
    return Status::Ok();
}

Status FakePlatform::UnloadForDrawing(const std::string& path)
{
    m_drawUnloadCalls.push_back(path);
    // This always succeeds, even for a path that was never loaded for drawing.
    m_drawn.erase(path);
    return Status::Ok();
}

std::vector<std::string> FakePlatform::FamilyList()
{
    std::vector<std::string> families = m_familyOrder;
    // "Default" is added at the end unless a family that folds to it was added, so it appears
    // exactly once.
    if (m_faces.find(FoldCase("Default")) == m_faces.end())
        families.push_back("Default");
    return families;
}

std::vector<FaceInfo> FakePlatform::EnumFaces(const std::string& family)
{
    const auto it = m_faces.find(FoldCase(family));
    // The caller gets its own copy; an unknown family gives an empty list, not an error.
    return it == m_faces.end() ? std::vector<FaceInfo>() : it->second;
}

std::vector<std::pair<std::string, std::string>>::iterator FakePlatform::FindValue(const std::string& name)
{
    const std::string key = FoldCase(name);
    // This is a linear search that returns the first entry whose folded name matches.
    return std::find_if(m_registry.begin(), m_registry.end(),
                        [&](const auto& entry) { return FoldCase(entry.first) == key; });
}

std::vector<std::string> FakePlatform::FontsKeyValueNames()
{
    std::vector<std::string> names;
    for (const auto& entry : m_registry)
        names.push_back(entry.first);
    return names;
}

std::optional<std::string> FakePlatform::FontsKeyValue(const std::string& name)
{
    const auto it = FindValue(name);
    if (it == m_registry.end())
        return std::nullopt;
    return it->second;
}

Status FakePlatform::WriteFontsKeyValue(const std::string& name, const std::string& data)
{
    if (m_failRegistry)
        return Status::Error("injected registry failure");
    const auto it = FindValue(name);
    if (it != m_registry.end())
        *it = {name, data};
    else
        m_registry.emplace_back(name, data);
    return Status::Ok();
}

Status FakePlatform::DeleteFontsKeyValue(const std::string& name)
{
    if (m_failRegistry)
        return Status::Error("injected registry failure");
    const auto it = FindValue(name);
    // Deleting a name that is not there is an error, so deleting twice fails the second time.
    if (it == m_registry.end())
        return Status::Error("no such value: " + name);
    m_registry.erase(it);
    return Status::Ok();
}

std::optional<std::string> FakePlatform::InjectedFailure(FileOp op, const std::string& path) const
{
    // A failure set for the exact path wins over one set for every path of that operation.
    if (const auto it = m_fileFailures.find({op, path}); it != m_fileFailures.end())
        return it->second;
    if (const auto it = m_fileFailures.find({op, std::string()}); it != m_fileFailures.end())
        return it->second;
    return std::nullopt;
}

Status FakePlatform::RecycleFile(const std::string& path)
{
    // The call is logged before the failure check, with no target and overwrite false.
    m_fileCalls.push_back({FileOp::Recycle, path, {}, false});
    if (const auto failure = InjectedFailure(FileOp::Recycle, path))
        return Status::Error(*failure);
    // The Trash is the real user's; a test's recycled file simply goes.
    if (m_onDisk && std::remove(path.c_str()) != 0)
        return Status::Error("Cannot move \"" + path + "\" to the Trash");
    return Status::Ok();
}

Status FakePlatform::MoveFile(const std::string& source, const std::string& target, bool overwrite)
{
    m_fileCalls.push_back({FileOp::Move, source, target, overwrite});
    // Failures are looked up by the source path only, never by the target.
    if (const auto failure = InjectedFailure(FileOp::Move, source))
        return Status::Error(*failure);
    return m_onDisk ? m_files.MoveFile(source, target, overwrite) : Status::Ok();
}

Status FakePlatform::CopyFile(const std::string& source, const std::string& target, bool overwrite)
{
    m_fileCalls.push_back({FileOp::Copy, source, target, overwrite});
    if (const auto failure = InjectedFailure(FileOp::Copy, source))
        return Status::Error(*failure);
    return m_onDisk ? m_files.CopyFile(source, target, overwrite) : Status::Ok();
}

Status FakePlatform::ForceDeleteFile(const std::string& path)
{
    m_fileCalls.push_back({FileOp::ForceDelete, path, {}, false});
    if (const auto failure = InjectedFailure(FileOp::ForceDelete, path))
        return Status::Error(*failure);
    return m_onDisk ? m_files.ForceDeleteFile(path) : Status::Ok();
}

bool FakePlatform::OpenFolder(const std::string& path)
{
    m_openedFolders.push_back(path);
    // The same flag answers folder, link and properties requests, after the request has been
    // logged.
    return m_desktopAnswer;
}

bool FakePlatform::OpenUrl(const std::string& url)
{
    m_openedUrls.push_back(url);
    return m_desktopAnswer;
}

bool FakePlatform::ShowProperties(const std::string& path)
{
    m_propertiesShown.push_back(path);
    return m_desktopAnswer;
}

} // namespace glyvant::test
