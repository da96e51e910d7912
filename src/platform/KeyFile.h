#pragma once

#include "platform/IniDocument.h"
#include "platform/Status.h"

#include <functional>
#include <string>

namespace glyvant {

// An INI file on disk that behaves like a registry key: reads see the file's
// current contents (it is read again when it changed on disk), and every
// change is written back at once and atomically, re-reading the file first so
// that values written meanwhile by another process are kept. Inside a batch
// the changes are written once, when the batch ends.
class KeyFile {
public:
    explicit KeyFile(std::string path);

    const std::string& path() const { return m_path; }
    bool exists() const;

    // The current contents; a missing or unreadable file reads as empty.
    const IniDocument& Document();
    // Applies change to the current contents and writes the file.
    Status Modify(const std::function<void(IniDocument&)>& change);

    void BeginBatch();
    Status EndBatch();

private:
    struct Signature {
        bool present = false;
        unsigned long long device = 0, inode = 0, size = 0;
        long long seconds = 0, nanoseconds = 0;
        bool operator==(const Signature&) const = default;
    };
    Signature CurrentSignature() const;
    void ReloadIfChanged();
    Status Save();

    std::string m_path;
    IniDocument m_document;
    Signature m_signature;
    bool m_loaded = false;
    int m_batchDepth = 0;
    bool m_batchDirty = false;
};

} // namespace glyvant
