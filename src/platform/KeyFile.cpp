#include "platform/KeyFile.h"

#include "platform/AtomicWrite.h"

#include <sys/stat.h>

namespace glyvant {

KeyFile::KeyFile(std::string path) : m_path(std::move(path)) {}

bool KeyFile::exists() const
{
    return CurrentSignature().present;
}

KeyFile::Signature KeyFile::CurrentSignature() const
{
    Signature signature;
    struct stat info {};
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

void KeyFile::ReloadIfChanged()
{
    // Within a batch our own unsaved changes win over the file.
    if (m_batchDepth > 0 && m_loaded)
        return;
    const Signature now = CurrentSignature();
    if (m_loaded && now == m_signature)
        return;
    std::string text;
    m_document = (now.present && ReadWholeFile(m_path, text)) ? IniDocument::Parse(text) : IniDocument();
    m_signature = now;
    m_loaded = true;
}

const IniDocument& KeyFile::Document()
{
    ReloadIfChanged();
    return m_document;
}

Status KeyFile::Modify(const std::function<void(IniDocument&)>& change)
{
    ReloadIfChanged();
    change(m_document);
    if (m_batchDepth > 0) {
        m_batchDirty = true;
        return Status::Ok();
    }
    return Save();
}

void KeyFile::BeginBatch()
{
    if (m_batchDepth == 0) {
        ReloadIfChanged();
        m_batchDirty = false;
    }
    ++m_batchDepth;
}

Status KeyFile::EndBatch()
{
    if (m_batchDepth == 0)
        return Status::Ok();
    if (--m_batchDepth > 0 || !m_batchDirty)
        return Status::Ok();
    m_batchDirty = false;
    return Save();
}

Status KeyFile::Save()
{
    Status status = WriteFileAtomically(m_path, m_document.Serialise());
    // Whatever happened, the next read must reflect the disk again.
    m_signature = status.ok() ? CurrentSignature() : Signature{};
    m_loaded = status.ok();
    return status;
}

} // namespace glyvant
