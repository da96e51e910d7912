/*
 * Reads, writes and reverts rename journals. HeaderLine and EntryLine each build one compact JSON
 * line, ToText joins them, and Save replaces the file with that text. Load opens the file as a
 * regular file, takes an exclusive lock, reads all of it and parses it through FromText, which
 * hands the older one-document form to FromJson. Revert walks the entries newest first, moves each
 * file back, updates the fonts registry through RegistryRenames, and keeps only the failed
 * entries; it does not write the file, Save does.
 */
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
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glyvant {

namespace {

constexpr const char* kFormat = "glyvant-rename-journal";
// 1: one JSON document written after the run. 2: JSON Lines written as the
// run goes.
constexpr int kDocumentVersion = 1;
// FromText treats a header with version 1 or lower as the document form, reads version 2 as lines,
// and refuses anything above 2.
constexpr int kVersion = 2;

// Qt replaces invalid UTF-8 sequences when decoding, so the round trip gives back the same bytes
// only for valid UTF-8.
bool IsValidUtf8(const std::string& text)
{
    const QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return decoded.toUtf8() == QByteArray::fromStdString(text);
}

// A path under key, or under key + "Base64" when JSON text cannot carry it.
void PutPath(QJsonObject& object, const QString& key, const std::string& path)
{
    // Exactly one of the two keys is written; for example, an old path containing the byte 0xFF
    // goes under "oldBase64".
    if (IsValidUtf8(path))
        object[key] = QString::fromStdString(path);
    else
        object[key + "Base64"] = QString::fromLatin1(QByteArray::fromStdString(path).toBase64());
}

bool TakePath(const QJsonObject& object, const QString& key, std::string& path)
{
    // The plain key is tried before its Base64 form, and an empty path counts as missing in either
    // form.
    if (object[key].isString()) {
        path = object[key].toString().toStdString();
        return !path.empty();
    }
    const QJsonValue encoded = object[key + "Base64"];
    if (!encoded.isString())
        return false;
    // AbortOnBase64DecodingErrors makes malformed base64 fail instead of decoding partly, so such
    // an entry is rejected.
    const auto decoded = QByteArray::fromBase64Encoding(encoded.toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    path = (*decoded).toStdString();
    return !path.empty();
}

bool TakeEntry(const QJsonObject& object, RenameJournalEntry& entry)
{
    if (!TakePath(object, "old", entry.oldPath) || !TakePath(object, "new", entry.newPath))
        return false;
    // A missing or non-boolean "reload" reads as false.
    entry.reload = object["reload"].toBool();
    return true;
}

// The JSON object on one line, or an empty object.
QJsonObject LineObject(const std::string& line)
{
    // Text that does not parse gives a null document, and object() of that, or of an array, is
    // empty; callers therefore test keys rather than errors.
    return QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
}

// Opens a journal for reading, refusing anything but a regular file by what
// it is. Never waits: a pipe does not hold the open.
Status OpenRegularFile(const std::string& path, UniqueFd& file)
{
    const auto kindProblem = [&](mode_t mode) -> std::string {
        if (S_ISDIR(mode))
            return "\"" + path + "\" is a folder";
        if (!S_ISREG(mode))
            return "\"" + path + "\" is not a regular file";
        return {};
    };
    struct stat info {};
    // Checking before the open keeps a folder or device from being opened at all. A failed stat
    // falls through, so that open reports the error.
    if (stat(path.c_str(), &info) == 0) {
        if (std::string problem = kindProblem(info.st_mode); !problem.empty())
            return Status::Error(problem);
    }
    // O_NONBLOCK makes opening a FIFO return at once. The fstat below checks the object that was
    // actually opened, which may differ from what stat saw.
    file = UniqueFd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return Status::Error("Cannot read \"" + path + "\": " + ErrnoText(errno));
    if (fstat(file.get(), &info) != 0)
        return Status::Error("Cannot read \"" + path + "\": " + ErrnoText(errno));
    if (std::string problem = kindProblem(info.st_mode); !problem.empty())
        return Status::Error(problem);
    return Status::Ok();
}

Status ReadAll(int fd, const std::string& path, std::string& bytes)
{
    // Reads until end of file, which read reports as 0, and retries calls interrupted by a signal.
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0)
            return Status::Ok();
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return Status::Error("Cannot read \"" + path + "\": " + ErrnoText(errno));
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

} // namespace

std::string RenameJournal::DefaultFolder()
{
    return xdg::ProgramFolder() + "/rename-journals";
}

std::string RenameJournal::NewPath(const std::string& folder)
{
    // The stamp goes down to milliseconds; on a clash "-2", "-3" and so on are added before
    // ".jsonl".
    const std::string stem =
        folder + "/rename-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss-zzz").toStdString();
    std::string path = stem + ".jsonl";
    // This only picks a name that is free now; RenameJournalWriter::Create opens it with O_EXCL
    // and asks again if it has been taken.
    for (int number = 2; PathExists(path); ++number)
        path = stem + "-" + std::to_string(number) + ".jsonl";
    return path;
}

std::string RenameJournal::HeaderLine()
{
    const QJsonObject header{{"format", kFormat},
                             {"version", kVersion},
                             {"created", QDateTime::currentDateTime().toString(Qt::ISODate)}};
    // Compact output keeps the whole object on one line, as the line form requires; EntryLine
    // relies on the same.
    return QJsonDocument(header).toJson(QJsonDocument::Compact).toStdString();
}

std::string RenameJournal::EntryLine(const RenameJournalEntry& entry)
{
    QJsonObject object;
    PutPath(object, "old", entry.oldPath);
    PutPath(object, "new", entry.newPath);
    object["reload"] = entry.reload;
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

std::string RenameJournal::ToText(const std::vector<RenameJournalEntry>& entries)
{
    std::string text = HeaderLine() + "\n";
    for (const RenameJournalEntry& entry : entries)
        text += EntryLine(entry) + "\n";
    return text;
}

bool RenameJournal::FromText(const std::string& text, std::vector<RenameJournalEntry>& entries, std::string& reason)
{
    std::vector<std::string> lines;
    // Splits on '\n'. A trailing break adds no empty last line, because the loop stops at
    // text.size(); blank lines in between stay as empty strings. For example, "a\n\nb\n" gives
    // "a", "" and "b".
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Empty text gives an empty header and goes to FromJson, which reports it as not JSON.
    const QJsonObject header = lines.empty() ? QJsonObject() : LineObject(lines.front());
    // The older form starts with a line that is no JSON object of its own.
    if (header["format"].toString() != kFormat || header["version"].toInt() <= kDocumentVersion)
        return FromJson(text, entries, reason);
    // A document-form journal whose first line is just "{" parses to an empty header here, and so
    // it already went to FromJson above.
    if (header["version"].toInt() > kVersion) {
        reason = "written by a newer Glyvant";
        return false;
    }
    std::vector<RenameJournalEntry> read;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        RenameJournalEntry entry;
        if (!TakeEntry(LineObject(lines[i]), entry)) {
            // A kill while a line was written leaves it torn; it was written
            // before its rename, so that rename never happened.
            if (i + 1 == lines.size())
                break;
            reason = "damaged: line " + std::to_string(i + 1) + " is no rename";
            return false;
        }
        read.push_back(std::move(entry));
    }
    // entries is replaced only on success, so a failed parse leaves the caller's vector as it was.
    entries = std::move(read);
    return true;
}

bool RenameJournal::FromJson(const std::string& json, std::vector<RenameJournalEntry>& entries, std::string& reason)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    // Text that does not parse gives a null document; valid JSON that is not an object gives an
    // empty root, which the next check reports as not a journal.
    if (document.isNull()) {
        reason = "not JSON: " + error.errorString().toStdString();
        return false;
    }
    const QJsonObject root = document.object();
    if (root["format"].toString() != kFormat || !root["renames"].isArray()) {
        reason = "not a rename journal";
        return false;
    }
    // A missing version reads as 0 and is accepted.
    if (root["version"].toInt() > kDocumentVersion) {
        reason = "written by a newer Glyvant";
        return false;
    }
    std::vector<RenameJournalEntry> read;
    for (const QJsonValue& value : root["renames"].toArray()) {
        RenameJournalEntry entry;
        // In this form any entry without an old or new path fails the whole load; the line form
        // forgives only a torn last line.
        if (!TakeEntry(value.toObject(), entry)) {
            reason = "an entry without its old or new path";
            return false;
        }
        read.push_back(std::move(entry));
    }
    entries = std::move(read);
    return true;
}

Status RenameJournal::Save() const
{
    // ToText always writes the line form, so a document-form journal that is loaded and saved
    // becomes version 2.
    return WriteFileAtomically(m_path, ToText(m_entries));
}

Status RenameJournal::Load()
{
    UniqueFd file;
    if (Status opened = OpenRegularFile(m_path, file); !opened)
        return opened;
    // A run still writing it, or another undo of it, holds the lock.
    if (flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        // LOCK_NB makes flock fail at once instead of waiting; EWOULDBLOCK is the case where
        // another process holds the lock.
        if (error == EWOULDBLOCK)
            return Status::Error("\"" + m_path + "\" is in use by another running Glyvant");
        return Status::Error("Cannot lock \"" + m_path + "\": " + ErrnoText(error));
    }
    std::string bytes;
    if (Status read = ReadAll(file.get(), m_path, bytes); !read)
        return read;
    std::string reason;
    if (!FromText(bytes, m_entries, reason))
        return Status::Error("\"" + m_path + "\" is " + reason);
    // m_lock takes the descriptor, and with it the lock, only after the text has parsed.
    m_lock = std::move(file);
    return Status::Ok();
}

RenameJournal::RevertOutcome RenameJournal::Revert(PlatformServices& platform)
{
    RevertOutcome outcome;
    bool tableChanged = false;
    // The registry is read once here, before any file moves back.
    RegistryRenames registry(platform);
    std::vector<RenameJournalEntry> left;
    // Newest first: a file may have taken the name another one left.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        const RenameJournalEntry& entry = *it;
        // Noted before a rename that never came (the run was stopped, or the
        // rename failed): nothing to put back.
        if (!PathExists(entry.newPath) && PathExists(entry.oldPath)) {
            // For example, an entry whose old file exists and whose new path does not was noted
            // but never carried out.
            outcome.notDone.push_back(entry);
            continue;
        }
        // The font is unloaded before the move and loaded afterwards under whichever name the file
        // now has: the old name on success, the new one on failure.
        if (entry.reload) {
            platform.UnloadFont(entry.newPath);
            tableChanged = true;
        }
        const Status moved = platform.MoveFile(entry.newPath, entry.oldPath, false);
        if (entry.reload)
            platform.LoadFont(moved ? entry.oldPath : entry.newPath);
        if (moved) {
            // The registry values follow the file back from its new path to its old one, the
            // reverse of the run's direction.
            registry.Follow(entry.newPath, entry.oldPath);
            outcome.reverted.push_back(entry);
        } else {
            outcome.failed.push_back({entry, moved.message()});
            left.push_back(entry);
        }
    }
    // tableChanged is set by any entry with reload, whether its move worked or not.
    if (tableChanged)
        platform.BroadcastFontChange();
    // left was filled newest first; reversing it restores the journal's oldest-first order, so
    // failures at entries 3 then 1 end up as 1, 3.
    std::reverse(left.begin(), left.end());
    m_entries = std::move(left);
    return outcome;
}

} // namespace glyvant
