#include "tools/RenameJournal.h"

#include "platform/AtomicWrite.h"
#include "platform/PathNames.h"
#include "platform/XdgPaths.h"
#include "tools/RegistryRenames.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <algorithm>

namespace glyvant {

namespace {

constexpr const char* kFormat = "glyvant-rename-journal";
constexpr int kVersion = 1;

bool IsValidUtf8(const std::string& text)
{
    const QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return decoded.toUtf8() == QByteArray::fromStdString(text);
}

// A path under key, or under key + "Base64" when JSON text cannot carry it.
void PutPath(QJsonObject& object, const QString& key, const std::string& path)
{
    if (IsValidUtf8(path))
        object[key] = QString::fromStdString(path);
    else
        object[key + "Base64"] = QString::fromLatin1(QByteArray::fromStdString(path).toBase64());
}

bool TakePath(const QJsonObject& object, const QString& key, std::string& path)
{
    if (object[key].isString()) {
        path = object[key].toString().toStdString();
        return !path.empty();
    }
    const QJsonValue encoded = object[key + "Base64"];
    if (!encoded.isString())
        return false;
    const auto decoded = QByteArray::fromBase64Encoding(encoded.toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    path = (*decoded).toStdString();
    return !path.empty();
}

} // namespace

std::string RenameJournal::DefaultFolder()
{
    return xdg::ProgramFolder() + "/rename-journals";
}

std::string RenameJournal::NewPath(const std::string& folder)
{
    const std::string stem =
        folder + "/rename-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss-zzz").toStdString();
    std::string path = stem + ".json";
    for (int number = 2; PathExists(path); ++number)
        path = stem + "-" + std::to_string(number) + ".json";
    return path;
}

std::string RenameJournal::ToJson(const std::vector<RenameJournalEntry>& entries)
{
    QJsonArray renames;
    for (const RenameJournalEntry& entry : entries) {
        QJsonObject object;
        PutPath(object, "old", entry.oldPath);
        PutPath(object, "new", entry.newPath);
        object["reload"] = entry.reload;
        renames.append(object);
    }
    QJsonObject document;
    document["format"] = kFormat;
    document["version"] = kVersion;
    document["created"] = QDateTime::currentDateTime().toString(Qt::ISODate);
    document["renames"] = renames;
    return QJsonDocument(document).toJson(QJsonDocument::Indented).toStdString();
}

bool RenameJournal::FromJson(const std::string& json, std::vector<RenameJournalEntry>& entries, std::string& reason)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    if (document.isNull()) {
        reason = "not JSON: " + error.errorString().toStdString();
        return false;
    }
    const QJsonObject root = document.object();
    if (root["format"].toString() != kFormat || !root["renames"].isArray()) {
        reason = "not a rename journal";
        return false;
    }
    if (root["version"].toInt() > kVersion) {
        reason = "written by a newer Glyvant";
        return false;
    }
    std::vector<RenameJournalEntry> read;
    for (const QJsonValue& value : root["renames"].toArray()) {
        RenameJournalEntry entry;
        const QJsonObject object = value.toObject();
        if (!TakePath(object, "old", entry.oldPath) || !TakePath(object, "new", entry.newPath)) {
            reason = "an entry without its old or new path";
            return false;
        }
        entry.reload = object["reload"].toBool();
        read.push_back(std::move(entry));
    }
    entries = std::move(read);
    return true;
}

Status RenameJournal::Save() const
{
    return WriteFileAtomically(m_path, ToJson(m_entries));
}

Status RenameJournal::Load()
{
    std::string bytes;
    if (!ReadWholeFile(m_path, bytes))
        return Status::Error("Cannot read \"" + m_path + "\"");
    std::string reason;
    if (!FromJson(bytes, m_entries, reason))
        return Status::Error("\"" + m_path + "\" is " + reason);
    return Status::Ok();
}

RenameJournal::RevertOutcome RenameJournal::Revert(PlatformServices& platform)
{
    RevertOutcome outcome;
    bool tableChanged = false;
    RegistryRenames registry(platform);
    std::vector<RenameJournalEntry> left;
    // Newest first: a file may have taken the name another one left.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        const RenameJournalEntry& entry = *it;
        if (entry.reload) {
            platform.UnloadFont(entry.newPath);
            tableChanged = true;
        }
        const Status moved = platform.MoveFile(entry.newPath, entry.oldPath, false);
        if (entry.reload)
            platform.LoadFont(moved ? entry.oldPath : entry.newPath);
        if (moved) {
            registry.Follow(entry.newPath, entry.oldPath);
            outcome.reverted.push_back(entry);
        } else {
            outcome.failed.push_back({entry, moved.message()});
            left.push_back(entry);
        }
    }
    if (tableChanged)
        platform.BroadcastFontChange();
    std::reverse(left.begin(), left.end());
    m_entries = std::move(left);
    return outcome;
}

} // namespace glyvant
