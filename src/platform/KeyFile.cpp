/*
 * Keeps an IniDocument in step with a file on disk and writes changes back under a file lock.
 * Reads go through ReloadIfChanged, which compares a stat signature with the one taken at the last
 * load. Changes go through Commit, which locks, reloads, applies the changes and writes the file
 * atomically. Lock and batch depths let locks nest and let a batch collect changes that Commit
 * replays together at EndBatch.
 */
#include "platform/KeyFile.h"

#include "platform/AtomicWrite.h"

#include <sys/stat.h>

namespace glyvant {

KeyFile::KeyFile(std::string path) : m_path(std::move(path)) {}

bool KeyFile::exists() const
{
    return currentSignature().present;
}

KeyFile::Signature KeyFile::currentSignature() const
{
    Signature signature;
    struct stat info {};
    // A failed stat leaves present false, so exists reports no file, and a later appearance of the
    // file differs from this signature.
    if (stat(m_path.c_str(), &info) != 0)
        return signature;
    signature.present = true;
    signature.device = info.st_dev;
    signature.inode = info.st_ino;
    signature.size = static_cast<unsigned long long>(info.st_size);
    signature.seconds = info.st_mtim.tv_sec;
    signature.nanoseconds = info.st_mtim.tv_nsec;
    return signature;
}

void KeyFile::Reload()
{
    // The signature is taken before reading, so a write landing during the read leaves a stale
    // signature and the next check reads the file again.
    m_signature = currentSignature();
    FileContents contents = ReadFileContents(m_path);
    m_readStatus = contents.status;
    if (!contents.status)
        m_readStatus =
            Status::Error(contents.status.message() + "; it is left as it is, so that nothing in it is lost");
    m_document = contents.status ? IniDocument::Parse(contents.bytes) : IniDocument();
    // A failed read is tried again next time.
    m_loaded = contents.status.ok();
}

void KeyFile::ReloadIfChanged()
{
    // Within a batch our own unwritten changes win over the file.
    if (m_batchDepth > 0 && m_loaded)
        return;
    if (m_loaded && currentSignature() == m_signature)
        return;
    Reload();
}

const IniDocument& KeyFile::Document()
{
    ReloadIfChanged();
    return m_document;
}

Status KeyFile::ReadStatus()
{
    ReloadIfChanged();
    return m_readStatus;
}

Status KeyFile::Lock()
{
    if (m_lockDepth == 0) {
        // Only the outermost Lock takes the file lock; nested calls only count.
        if (Status status = m_lock.Lock(m_path); !status)
            return status;
        // What was read before the lock may be stale already.
        if (m_batchDepth == 0)
            m_loaded = false;
    }
    ++m_lockDepth;
    return Status::Ok();
}

void KeyFile::Unlock()
{
    // An Unlock without a matching Lock does nothing.
    if (m_lockDepth > 0 && --m_lockDepth == 0)
        m_lock.Unlock();
}

Status KeyFile::WithLock(const std::function<Status()>& work)
{
    if (Status status = Lock(); !status)
        return status;
    Status status = work();
    Unlock();
    return status;
}

Status KeyFile::Modify(const std::function<void(IniDocument&)>& change)
{
    // change is captured by copy because the wrapper may be kept in m_batchChanges and run again
    // at EndBatch.
    return Update([change](IniDocument& document) {
        change(document);
        return Status::Ok();
    });
}

Status KeyFile::Update(const Change& change)
{
    if (m_batchDepth > 0) {
        ReloadIfChanged();
        // A refused change is not recorded, so EndBatch does not replay it.
        if (Status status = change(m_document); !status)
            return status;
        m_batchChanges.push_back(change);
        return Status::Ok();
    }
    return Commit({change});
}

void KeyFile::BeginBatch()
{
    if (m_batchDepth == 0) {
        ReloadIfChanged();
        m_batchChanges.clear();
    }
    ++m_batchDepth;
}

Status KeyFile::EndBatch()
{
    // Only the outermost EndBatch commits, and one without a matching BeginBatch is ignored.
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return Status::Ok();
    std::vector<Change> changes;
    // The list is swapped out first, so the member is empty whatever Commit returns.
    changes.swap(m_batchChanges);
    if (changes.empty())
        return Status::Ok();
    return Commit(changes);
}

Status KeyFile::Commit(const std::vector<Change>& changes)
{
    Status status = Lock();
    if (status) {
        // The file is read afresh even when already loaded, so values other processes wrote
        // meanwhile are kept. A failed read stops the changes and the write.
        Reload();
        if (!m_readStatus)
            status = m_readStatus;
        for (auto change = changes.begin(); status && change != changes.end(); ++change)
            status = (*change)(m_document);
        if (status)
            status = WriteFileAtomically(m_path, m_document.Serialise());
        // Taken before another writer may change the file again.
        if (status)
            m_signature = currentSignature();
        Unlock();
    }
    // After a failure the next read must reflect the disk again.
    m_loaded = status.ok();
    return status;
}

} // namespace glyvant
