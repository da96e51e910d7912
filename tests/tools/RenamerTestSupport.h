#pragma once

#include "catalogue/TGvFont.h"
#include "platform/PlatformServices.h"
#include "support/FakePlatform.h"
#include "support/TestEnvironment.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace glyvant::test {

inline bool Exists(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// Forwards to a FakePlatform and logs the font-table calls, the moves and
// the broadcasts in the order they come, with whether the path existed at
// that moment: a file must be unloaded under its old name while it still has
// it, and loaded under the new one once it has that.
class SequencePlatform final : public PlatformServices {
public:
    explicit SequencePlatform(FakePlatform& fake) : m_fake(fake) {}

    std::vector<std::string> events;
    // Called around every move, before it (done false) and after it (done
    // true, also when it failed).
    std::function<void(const std::string& source, const std::string& target, bool done)> onMove;

    Status LoadFont(const std::string& path) override
    {
        events.push_back("load " + path + (Exists(path) ? "" : " (missing)"));
        return m_fake.LoadFont(path);
    }
    Status UnloadFont(const std::string& path) override
    {
        events.push_back("unload " + path + (Exists(path) ? "" : " (missing)"));
        return m_fake.UnloadFont(path);
    }
    Status LoadForDrawing(const std::string& path) override
    {
        events.push_back("draw " + path + (Exists(path) ? "" : " (missing)"));
        return m_fake.LoadForDrawing(path);
    }
    Status UnloadForDrawing(const std::string& path) override
    {
        events.push_back("undraw " + path + (Exists(path) ? "" : " (missing)"));
        return m_fake.UnloadForDrawing(path);
    }
    void BroadcastFontChange() override
    {
        events.push_back("broadcast");
        m_fake.BroadcastFontChange();
    }
    Status MoveFile(const std::string& source, const std::string& target, bool overwrite) override
    {
        if (onMove)
            onMove(source, target, false);
        Status status = m_fake.MoveFile(source, target, overwrite);
        if (onMove)
            onMove(source, target, true);
        events.push_back("move " + source + " -> " + target + (status ? "" : " (failed)"));
        return status;
    }

    std::vector<std::string> FamilyList() override { return m_fake.FamilyList(); }
    std::vector<FaceInfo> EnumFaces(const std::string& family) override { return m_fake.EnumFaces(family); }
    std::string FontsFolder() override { return m_fake.FontsFolder(); }
    std::vector<std::string> SystemFontFolders() override { return m_fake.SystemFontFolders(); }
    std::string FontsKey() override { return m_fake.FontsKey(); }
    std::vector<std::string> FontsKeyValueNames() override { return m_fake.FontsKeyValueNames(); }
    std::optional<std::string> FontsKeyValue(const std::string& name) override { return m_fake.FontsKeyValue(name); }
    Status WriteFontsKeyValue(const std::string& name, const std::string& data) override
    {
        return m_fake.WriteFontsKeyValue(name, data);
    }
    Status DeleteFontsKeyValue(const std::string& name) override { return m_fake.DeleteFontsKeyValue(name); }
    Status RecycleFile(const std::string& path) override { return m_fake.RecycleFile(path); }
    Status CopyFile(const std::string& source, const std::string& target, bool overwrite) override
    {
        return m_fake.CopyFile(source, target, overwrite);
    }
    Status ForceDeleteFile(const std::string& path) override { return m_fake.ForceDeleteFile(path); }
    bool OpenFolder(const std::string& path) override { return m_fake.OpenFolder(path); }
    bool OpenUrl(const std::string& url) override { return m_fake.OpenUrl(url); }
    bool ShowProperties(const std::string& path) override { return m_fake.ShowProperties(path); }

private:
    FakePlatform& m_fake;
};

// Every file below root (relative name -> SHA-256 of its bytes): the whole
// tree, names and contents, in one comparable value.
inline std::map<std::string, std::string> TreeSnapshot(const std::string& root)
{
    std::map<std::string, std::string> snapshot;
    const QString base = QString::fromStdString(root) + "/";
    QDirIterator it(QString::fromStdString(root), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (file.open(QIODevice::ReadOnly))
            hash.addData(&file);
        snapshot[path.mid(base.size()).toStdString()] = hash.result().toHex().toStdString();
    }
    return snapshot;
}

// A record as a font list holds it.
inline std::unique_ptr<TGvFont> MakeRecord(const std::string& fontName, const std::string& path,
                                           std::int16_t type, bool loadPending = true)
{
    auto record = std::make_unique<TGvFont>();
    record->FontName = fontName;
    record->FontPath = path;
    record->FontType = type;
    record->LoadPending = loadPending;
    return record;
}

inline std::vector<TGvFont*> Pointers(const std::vector<std::unique_ptr<TGvFont>>& records)
{
    std::vector<TGvFont*> list;
    for (const auto& record : records)
        list.push_back(record.get());
    return list;
}

} // namespace glyvant::test
