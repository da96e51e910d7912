/*
 * Creates a journal file and appends to it, so that each line is on disk before the caller acts on
 * it. Create makes the folder, finds a free name with O_EXCL, locks the file, then writes and
 * syncs the header and the folder entry. Append goes through WriteLine, which writes the whole
 * line and syncs it. The first failure is kept in m_broken and returned by every later write.
 * Finish closes the file and can remove it; the destructor and the start of Create both call it.
 */
#include "tools/RenameJournalWriter.h"

#include "platform/PathNames.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace glyvant {

namespace {

// Tries before giving up on finding a free journal name.
constexpr int kNameTries = 100;

// Syncs a folder so that a new entry in it survives a crash; 0 or an errno
// value. A file system that cannot sync folders keeps its entries anyway.
int SyncFolderEntries(const std::string& folder)
{
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0)
        return errno;
    // EINVAL means the file system cannot sync folders, and it counts as success.
    if (fsync(fd.get()) != 0 && errno != EINVAL)
        return errno;
    return 0;
}

} // namespace

RenameJournalWriter::~RenameJournalWriter()
{
    Finish(true);
}

Status RenameJournalWriter::Create(const std::string& folder)
{
    Finish(true);
    const std::string where = "Cannot write the undo journal in \"" + folder + "\": ";
    std::error_code ec;
    const bool made = std::filesystem::create_directories(folder, ec);
    if (ec)
        return Status::Error(where + ec.message());
    // A folder that was just made also needs its own entry synced in the parent folder.
    if (made) {
        if (const int error = SyncFolderEntries(ParentFolder(folder)); error != 0)
            return Status::Error(where + ErrnoText(error));
    }
    // NewPath only checks existence, so O_EXCL makes creation the real test; on EEXIST another
    // name is tried, up to kNameTries times.
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const std::string path = RenameJournal::NewPath(folder);
        UniqueFd file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (file.get() < 0) {
            const int error = errno;
            if (error == EEXIST)
                continue;
            return Status::Error(where + ErrnoText(error));
        }
        // Nobody else knows the name yet; the lock keeps an undo away
        // until the run is over.
        flock(file.get(), LOCK_EX | LOCK_NB);
        m_file = std::move(file);
        m_path = path;
        m_folder = folder;
        m_broken.clear();
        Status written = WriteLine(RenameJournal::HeaderLine());
        if (written) {
            // Syncing both the file and its folder puts the header and the file's name on disk
            // before the first rename.
            int error = fsync(m_file.get()) == 0 ? 0 : errno;
            if (error == 0)
                error = SyncFolderEntries(folder);
            if (error != 0)
                written = Status::Error("Cannot write the undo journal \"" + path + "\": " + ErrnoText(error));
        }
        // On failure the new file is removed and the writer is left closed, so a later Append gets
        // "not open".
        if (!written) {
            ::unlink(path.c_str());
            m_file = UniqueFd();
            m_path.clear();
        }
        return written;
    }
    return Status::Error(where + "no free name for it");
}

Status RenameJournalWriter::Append(const RenameJournalEntry& entry)
{
    return WriteLine(RenameJournal::EntryLine(entry));
}

Status RenameJournalWriter::WriteLine(const std::string& line)
{
    if (!m_broken.empty())
        return Status::Error(m_broken);
    if (m_file.get() < 0)
        return Status::Error("The undo journal is not open");
    const std::string data = line + "\n";
    std::size_t done = 0;
    int error = 0;
    // A partial write continues from done, EINTR retries, and a zero-byte write counts as EIO so
    // the loop cannot spin forever.
    while (done < data.size() && error == 0) {
        const ssize_t count = ::write(m_file.get(), data.data() + done, data.size() - done);
        if (count > 0)
            done += static_cast<std::size_t>(count);
        else if (count == 0)
            error = EIO;
        else if (errno != EINTR)
            error = errno;
    }
    // fdatasync runs for each line, so the line is on disk before Append returns and its rename
    // happens.
    if (error == 0 && fdatasync(m_file.get()) != 0)
        error = errno;
    if (error == 0)
        return Status::Ok();
    // From here on WriteLine returns this message at once, and no later line can follow a torn
    // one.
    m_broken = "Cannot write the undo journal \"" + m_path + "\": " + ErrnoText(error);
    return Status::Error(m_broken);
}

void RenameJournalWriter::Finish(bool keep)
{
    // Finish on a closed writer does nothing, so the destructor is harmless after an explicit
    // Finish or a failed Create.
    if (m_file.get() < 0)
        return;
    if (!keep)
        ::unlink(m_path.c_str());
    m_file.Close();
}

} // namespace glyvant
