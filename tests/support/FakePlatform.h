#pragma once

#include "platform/FileOperations.h"
#include "platform/PlatformServices.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace glyvant::test {

// PlatformServices for logic tests: the font table, enumeration and fonts
// registry live in memory and every call is recorded. File operations work
// on real (temporary) files by default, or only record with
// SetFileOperationsOnDisk(false); any of them can be made to fail.
class FakePlatform final : public PlatformServices {
public:
    enum class FileOp { Recycle, Move, Copy, ForceDelete };

    struct FileCall {
        FileOp op;
        std::string source;
        std::string target; // empty for Recycle and ForceDelete
        bool overwrite = false;
        bool operator==(const FileCall&) const = default;
    };

    // --- set-up ---
    // Adds a face; its family joins the family list.
    void AddFace(const std::string& family, const FaceInfo& face);
    void SetFontsFolder(const std::string& folder) { m_fontsFolder = folder; }
    void SetSystemFontFolders(std::vector<std::string> folders) { m_systemFolders = std::move(folders); }
    // Files the table already holds, as if installed: UnloadFont succeeds once.
    void PutInTable(const std::string& path) { m_table.insert(path); }
    // Loads and unloads of these fail with a message naming the path.
    void FailLoad(const std::string& path) { m_failLoad.insert(path); }
    void FailUnload(const std::string& path) { m_failUnload.insert(path); }
    // The operation fails with this message for this path (its source), or
    // for every path when path is empty.
    void FailFileOp(FileOp op, const std::string& path, const std::string& message = "injected failure");
    void FailRegistryWrites(bool fail) { m_failRegistry = fail; }
    void SetFileOperationsOnDisk(bool onDisk) { m_onDisk = onDisk; }
    void SetDesktopAnswers(bool answer) { m_desktopAnswer = answer; }

    // --- records ---
    const std::vector<std::string>& loadCalls() const { return m_loadCalls; }
    const std::vector<std::string>& unloadCalls() const { return m_unloadCalls; }
    const std::vector<std::string>& uninstallCalls() const { return m_uninstallCalls; }
    // Loads and unloads for drawing only, and what is drawn now.
    const std::vector<std::string>& drawLoadCalls() const { return m_drawLoadCalls; }
    const std::vector<std::string>& drawUnloadCalls() const { return m_drawUnloadCalls; }
    const std::set<std::string>& drawn() const { return m_drawn; }
    int broadcastCount() const { return m_broadcasts; }
    const std::set<std::string>& table() const { return m_table; }
    const std::vector<FileCall>& fileCalls() const { return m_fileCalls; }
    const std::vector<std::string>& openedFolders() const { return m_openedFolders; }
    const std::vector<std::string>& openedUrls() const { return m_openedUrls; }
    const std::vector<std::string>& propertiesShown() const { return m_propertiesShown; }
    void ClearRecords();

    // --- PlatformServices ---
    Status LoadFont(const std::string& path) override;
    Status UnloadFont(const std::string& path) override;
    // Unloads as UnloadFont does, but is recorded apart.
    Status UninstallFont(const std::string& path) override;
    Status LoadForDrawing(const std::string& path) override;
    Status UnloadForDrawing(const std::string& path) override;
    void BroadcastFontChange() override { ++m_broadcasts; }

    std::vector<std::string> FamilyList() override;
    std::vector<FaceInfo> EnumFaces(const std::string& family) override;

    std::string FontsFolder() override { return m_fontsFolder; }
    std::vector<std::string> SystemFontFolders() override { return m_systemFolders; }

    std::string FontsKey() override { return "FontsKey"; }
    std::vector<std::string> FontsKeyValueNames() override;
    std::optional<std::string> FontsKeyValue(const std::string& name) override;
    Status WriteFontsKeyValue(const std::string& name, const std::string& data) override;
    Status DeleteFontsKeyValue(const std::string& name) override;

    Status RecycleFile(const std::string& path) override;
    Status MoveFile(const std::string& source, const std::string& target, bool overwrite) override;
    Status CopyFile(const std::string& source, const std::string& target, bool overwrite) override;
    Status ForceDeleteFile(const std::string& path) override;
    bool OpenFolder(const std::string& path) override;
    bool OpenUrl(const std::string& url) override;
    bool ShowProperties(const std::string& path) override;

private:
    std::optional<std::string> InjectedFailure(FileOp op, const std::string& path) const;
    std::vector<std::pair<std::string, std::string>>::iterator FindValue(const std::string& name);

    std::vector<std::string> m_familyOrder;
    std::map<std::string, std::vector<FaceInfo>> m_faces; // folded family -> faces
    std::string m_fontsFolder = "/fake/fonts";
    std::vector<std::string> m_systemFolders;
    std::set<std::string> m_table;
    std::set<std::string> m_drawn;
    std::set<std::string> m_failLoad;
    std::set<std::string> m_failUnload;
    std::map<std::pair<FileOp, std::string>, std::string> m_fileFailures;
    std::vector<std::pair<std::string, std::string>> m_registry; // in insertion order
    bool m_failRegistry = false;
    bool m_onDisk = true;
    bool m_desktopAnswer = true;
    FileOperations m_files;

    std::vector<std::string> m_loadCalls;
    std::vector<std::string> m_unloadCalls;
    std::vector<std::string> m_uninstallCalls;
    std::vector<std::string> m_drawLoadCalls;
    std::vector<std::string> m_drawUnloadCalls;
    int m_broadcasts = 0;
    std::vector<FileCall> m_fileCalls;
    std::vector<std::string> m_openedFolders;
    std::vector<std::string> m_openedUrls;
    std::vector<std::string> m_propertiesShown;
};

} // namespace glyvant::test
