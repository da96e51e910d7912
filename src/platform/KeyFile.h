#pragma once

#include "platform/FileLock.h"
#include "platform/IniDocument.h"
#include "platform/Status.h"

#include <functional>
#include <string>
#include <vector>

namespace glyvant {

// An INI file on disk that behaves like a registry key: reads see the file's
// current contents (it is read again when it changed on disk), and every
// change is written back at once. A change holds the file's lock (shared by
// every process and object that rewrites the file), reads the file afresh,
// applies itself and replaces the file atomically, so that values written
// meanwhile by another process are kept.
//
// A file that is missing reads as empty. A file that is there but could not
// be read whole also reads as empty, but is never written over: every change
// then fails naming the file.
class KeyFile {
public:
    // A change that may refuse: an error leaves the file as it is.
    using Change = std::function<Status(IniDocument&)>;

    explicit KeyFile(std::string path);

    const std::string& path() const { return m_path; }
    bool exists() const;

    // The current contents; a missing or unreadable file reads as empty.
    const IniDocument& Document();
    // Whether the current contents are the whole file (or it is missing);
    // else why not, naming the file.
    Status ReadStatus();

    // Applies change to the file's contents and writes the file.
    Status Modify(const std::function<void(IniDocument&)>& change);
    Status Update(const Change& change);

    // Runs work with the file's lock held, so that what work reads through
    // this object and then changes is one step for every other writer. The
    // contents are read afresh once the lock is taken.
    Status WithLock(const std::function<Status()>& work);

    // Inside a batch, changes apply at once to the contents this object reads
    // and reach the file together at EndBatch: applied again, in order, to
    // the file read afresh under the lock. A change must therefore own what
    // it uses (capture by value).
    void BeginBatch();
    Status EndBatch();

private:
    struct Signature {
        bool present = false;
        unsigned long long device = 0, inode = 0, size = 0;
        long long seconds = 0, nanoseconds = 0;
        bool operator==(const Signature&) const = default;
    };
    Signature currentSignature() const;
    void ReloadIfChanged();
    void Reload();
    Status Lock();
    void Unlock();
    // Under the lock: the file read afresh, the changes applied, the result written.
    Status Commit(const std::vector<Change>& changes);

    std::string m_path;
    IniDocument m_document;
    Signature m_signature;
    bool m_loaded = false;
    Status m_readStatus = Status::Ok();
    FileLock m_lock;
    int m_lockDepth = 0;
    int m_batchDepth = 0;
    std::vector<Change> m_batchChanges;
};

} // namespace glyvant
