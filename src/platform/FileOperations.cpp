#include "platform/FileOperations.h"

#include "platform/FileCopy.h"
#include "platform/PathNames.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace glyvant {

namespace {

Status Failure(const std::string& action, const std::string& reason)
{
    return Status::Error(action + ": " + reason);
}

std::string Quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

std::string MoveAction(const std::string& source, const std::string& target)
{
    return "Cannot move " + Quoted(source) + " to " + Quoted(target);
}

std::string CopyAction(const std::string& source, const std::string& target)
{
    return "Cannot copy " + Quoted(source) + " to " + Quoted(target);
}

enum class PathKind { Missing, Folder, Other };

// Exists and IsFolder in one look, for the common case of a plain path.
PathKind KindOf(const std::string& path)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0)
        return PathKind::Missing;
    if (S_ISDIR(info.st_mode) || (S_ISLNK(info.st_mode) && IsFolder(path)))
        return PathKind::Folder;
    return PathKind::Other;
}

} // namespace

Status FileOperations::RecycleFile(const std::string& path)
{
    if (!PathExists(path))
        return Failure("Cannot move " + Quoted(path) + " to the Trash", ErrnoText(ENOENT));
    QFile file(QString::fromStdString(path));
    if (!file.moveToTrash())
        return Failure("Cannot move " + Quoted(path) + " to the Trash", file.errorString().toStdString());
    return Status::Ok();
}

Status FileOperations::MoveFile(const std::string& source, const std::string& target, bool overwrite)
{
    struct stat info {};
    if (lstat(source.c_str(), &info) != 0) {
        const int error = errno;
        return Failure(MoveAction(source, target), ErrnoText(error));
    }
    if (IsFolder(target))
        return Failure(MoveAction(source, target), Quoted(target) + " is a folder");

    int error = 0;
    if (overwrite)
        error = std::rename(source.c_str(), target.c_str()) == 0 ? 0 : errno;
    else
        error = filecopy::RenameNoReplace(source, target);
    if (error == EXDEV)
        return MoveAcrossFileSystems(source, target, overwrite);
    if (error != 0)
        return Failure(MoveAction(source, target), ErrnoText(error));
    // A rename within one file system puts no data at risk, so it is not
    // synced: a crash leaves the file under its old or its new name.
    return Status::Ok();
}

Status FileOperations::MoveAcrossFileSystems(const std::string& source, const std::string& target, bool overwrite)
{
    const std::string action = MoveAction(source, target);
    const std::string sourceFolder = ParentFolder(source);
    // Find out before copying whether the source can be removed at all.
    if (access(sourceFolder.c_str(), W_OK | X_OK) != 0) {
        const int error = errno;
        return Failure(action, "cannot remove it from " + Quoted(sourceFolder) + ": " + ErrnoText(error));
    }
    if (!overwrite && PathExists(target))
        return Failure(action, ErrnoText(EEXIST));

    std::string temporary;
    std::string what;
    // Synced: the source is removed once the copy stands.
    if (const int error = filecopy::CopyToTemporary(source, target, temporary, what, true); error != 0)
        return Failure(action, what + ": " + ErrnoText(error));

    // Keep the old target reachable until the source is gone, so a late
    // failure can put everything back.
    const std::string backup = (overwrite && PathExists(target)) ? filecopy::LinkBackup(target) : std::string();
    const bool replacedSomething = !backup.empty();

    int error = 0;
    if (overwrite)
        error = std::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
    else
        error = filecopy::RenameNoReplace(temporary, target);
    if (error != 0) {
        ::unlink(temporary.c_str());
        if (!backup.empty())
            ::unlink(backup.c_str());
        return Failure(action, ErrnoText(error));
    }

    if (::unlink(source.c_str()) != 0) {
        const int unlinkError = errno;
        if (replacedSomething)
            std::rename(backup.c_str(), target.c_str());
        else
            ::unlink(target.c_str());
        return Failure(action, "cannot remove it from " + Quoted(sourceFolder) + ": " + ErrnoText(unlinkError));
    }
    if (!backup.empty())
        ::unlink(backup.c_str());
    filecopy::SyncFolder(ParentFolder(target));
    filecopy::SyncFolder(sourceFolder);
    return Status::Ok();
}

Status FileOperations::CopyFile(const std::string& source, const std::string& target, bool overwrite)
{
    const std::string action = CopyAction(source, target);
    const PathKind targetKind = KindOf(target);
    if (targetKind == PathKind::Folder)
        return Failure(action, Quoted(target) + " is a folder");
    if (!overwrite && targetKind != PathKind::Missing) {
        if (!PathExists(source))
            return Failure(action, ErrnoText(ENOENT));
        return Failure(action, ErrnoText(EEXIST));
    }

    // The source stays, so a new copy puts nothing at risk and is not synced
    // (a crash can only cost the copy, as with cp). Replacing a file is
    // synced first: its old contents must not be lost for a copy that never
    // reached the disk.
    bool replacing = overwrite && targetKind != PathKind::Missing;
    std::string temporary;
    std::string what;
    if (!replacing) {
        bool unsupported = false;
        const int error = filecopy::CopyToNewFile(source, target, what, unsupported);
        if (error == 0)
            return Status::Ok();
        if (error == ENOENT && !PathExists(source))
            return Failure(action, ErrnoText(ENOENT));
        if (error == EEXIST && IsFolder(target))
            return Failure(action, Quoted(target) + " is a folder");
        if (error == EEXIST && !overwrite)
            return Failure(action, ErrnoText(EEXIST));
        if (error != EEXIST && !unsupported)
            return Failure(action, what + ": " + ErrnoText(error));
        // The target came into being meanwhile (replaced as asked), or the
        // file system has no unnamed files: the named temporary does it.
        replacing = error == EEXIST;
    }
    if (const int error = filecopy::CopyToTemporary(source, target, temporary, what, replacing); error != 0) {
        if (error == ENOENT && !PathExists(source))
            return Failure(action, ErrnoText(ENOENT));
        return Failure(action, what + ": " + ErrnoText(error));
    }

    int error = 0;
    if (overwrite)
        error = std::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
    else
        error = filecopy::RenameNoReplace(temporary, target);
    if (error != 0) {
        ::unlink(temporary.c_str());
        return Failure(action, ErrnoText(error));
    }
    if (replacing)
        filecopy::SyncFolder(ParentFolder(target));
    return Status::Ok();
}

Status FileOperations::ForceDeleteFile(const std::string& path)
{
    if (::unlink(path.c_str()) == 0)
        return Status::Ok();
    int error = errno;
    struct stat info {};
    if (error != ENOENT && lstat(path.c_str(), &info) == 0 && !S_ISLNK(info.st_mode)) {
        chmod(path.c_str(), info.st_mode | S_IWUSR);
        if (::unlink(path.c_str()) == 0)
            return Status::Ok();
        error = errno;
    }
    return Failure("Cannot delete " + Quoted(path), ErrnoText(error));
}

bool FileOperations::OpenWithDesktop(const std::string& url)
{
    if (m_desktop.openUrl)
        return m_desktop.openUrl(url);
    // Headless use has no desktop integration loaded; xdg-open is what it
    // would call anyway.
    return QProcess::startDetached("xdg-open", {QString::fromStdString(url)});
}

bool FileOperations::OpenFolder(const std::string& path)
{
    if (!IsFolder(path))
        return false;
    return OpenWithDesktop(QUrl::fromLocalFile(QString::fromStdString(path)).toString().toStdString());
}

bool FileOperations::OpenUrl(const std::string& url)
{
    const QUrl parsed(QString::fromStdString(url));
    if (!parsed.isValid() || url.empty())
        return false;
    const QUrl full = parsed.isRelative() ? QUrl::fromLocalFile(parsed.toString()) : parsed;
    return OpenWithDesktop(full.toString().toStdString());
}

bool FileOperations::ShowProperties(const std::string& path)
{
    if (!PathExists(path) || !m_desktop.showProperties)
        return false;
    return m_desktop.showProperties(path);
}

} // namespace glyvant
