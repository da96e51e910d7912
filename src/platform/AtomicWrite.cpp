/*
 * Writes whole files through QSaveFile, which writes a temporary file beside the target and
 * renames it over the target on commit. Reads whole files with POSIX calls, telling a missing file
 * apart from one that cannot be read. ReadWholeFile folds both kinds of failure into false.
 */
#include "platform/AtomicWrite.h"

#include "platform/PathNames.h"
#include "platform/UniqueFd.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glyvant {

Status WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    const QString name = QString::fromStdString(path);
    const QString folder = QFileInfo(name).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return Status::Error("Cannot create the folder \"" + folder.toStdString() + "\"");

    QSaveFile file(name);
    // Unbuffered, so that a short write (a full disk, a file size limit)
    // shows in write()'s count: a buffered QSaveFile commits the part that
    // fitted and reports success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Status::Error("Cannot write \"" + path + "\": " + file.errorString().toStdString());
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        const std::string reason = file.errorString().toStdString();
        // Dropping the temporary file leaves the old file as it was; the reason was taken before
        // cancelling.
        file.cancelWriting();
        return Status::Error("Cannot write \"" + path + "\": " + reason);
    }
    if (!file.commit())
        return Status::Error("Cannot write \"" + path + "\": " + file.errorString().toStdString());
    return Status::Ok();
}

FileContents ReadFileContents(const std::string& path)
{
    FileContents contents;
    const auto fail = [&](int error) {
        contents.status = Status::Error("Cannot read \"" + path + "\": " + ErrnoText(error));
        contents.bytes.clear();
        return std::move(contents);
    };
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        // A missing file is not an error: status stays Ok and bytes stay empty.
        if (errno == ENOENT) {
            contents.missing = true;
            return contents;
        }
        return fail(errno);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return fail(errno);
    // Opening a folder read-only succeeds, so a folder is refused here with EISDIR.
    if (S_ISDIR(info.st_mode))
        return fail(EISDIR);
    char buffer[65536];
    // Reads in 64 KiB steps until read returns 0. An interrupted read is retried; any other
    // failure discards what was read.
    for (;;) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count == 0)
            break;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        contents.bytes.append(buffer, static_cast<std::size_t>(count));
    }
    return contents;
}

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    FileContents contents = ReadFileContents(path);
    if (contents.missing || !contents.status)
        return false;
    // bytes is only assigned here, so a false return leaves the caller's bytes as they were.
    bytes = std::move(contents.bytes);
    return true;
}

} // namespace glyvant
