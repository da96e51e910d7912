/*
 * Implements the path and file helpers. NormalPath makes a name absolute and lexically normal
 * without following links, and IsInsideFolder, ParentFolder and UniqueLinkName build on it, so
 * different spellings of one path compare and hash alike. The file checks look with stat before
 * any open, and OpenRegularFile checks the type again with fstat on the opened descriptor.
 * RegularFileProblem and OpenRegularFile word their failures through the same KindProblem and
 * AccessProblem helpers.
 */
#include "platform/PathNames.h"

#include <QCryptographicHash>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace glyvant {

namespace {

// Room for the hash and "-" below NAME_MAX (255 bytes).
constexpr std::size_t kMaxBaseNameBytes = 200;
// Twelve hex digits plus "-" add 13 bytes, so a link name stays at most 213 bytes.
constexpr int kHashHexDigits = 12;

bool IsUtf8Continuation(char c)
{
    // Bytes of the form 10xxxxxx continue a multibyte character, so cuts are moved back to the
    // start of a character.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// What a file that is there but not a regular file is, for a message.
std::string KindProblem(mode_t mode)
{
    if (S_ISDIR(mode))
        return "is a folder";
    if (S_ISFIFO(mode))
        return "is not a regular file (a named pipe)";
    if (S_ISSOCK(mode))
        return "is not a regular file (a socket)";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "is not a regular file (a device)";
    return "is not a regular file";
}

// The words for a failed stat or open of path.
std::string AccessProblem(const std::string& path, int error)
{
    if (error == ENOENT || error == ENOTDIR) {
        struct stat link {};
        // A dangling symbolic link makes stat fail with ENOENT while lstat still succeeds, which
        // gives the more exact message; ENOTDIR, a file used as a folder inside the path, is
        // worded as missing.
        if (error == ENOENT && lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
            return "is a symbolic link to a missing file";
        return "no such file";
    }
    return ErrnoText(error);
}

} // namespace

std::string NormalPath(const std::string& path)
{
    if (path.empty())
        return {};
    std::error_code ec;
    fs::path absolute = fs::absolute(fs::path(path), ec);
    // When the absolute path cannot be formed, the name is normalized as given instead of failing.
    if (ec)
        absolute = fs::path(path);
    std::string text = absolute.lexically_normal().string();
    // A trailing separator survives lexically_normal ("/a/b/" stays "/a/b/"); size > 1 keeps the
    // root "/" itself.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

bool IsInsideFolder(const std::string& path, const std::string& folder)
{
    const std::string p = NormalPath(path);
    std::string f = NormalPath(folder);
    if (p.empty() || f.empty())
        return false;
    // The added "/" stops "/fonts2/x" counting as inside "/fonts", and the size test leaves the
    // folder itself outside.
    if (f != "/")
        f += '/';
    return p.size() > f.size() && p.compare(0, f.size(), f) == 0;
}

std::string ParentFolder(const std::string& path)
{
    const std::string p = NormalPath(path);
    const std::size_t slash = p.rfind('/');
    // slash == 0 is a top-level file such as "/a.ttf"; npos only arises for an empty NormalPath.
    if (slash == std::string::npos || slash == 0)
        return "/";
    return p.substr(0, slash);
}

bool IsLinkTo(const std::string& link, const std::string& target)
{
    if (link.empty())
        return false;
    std::error_code ec;
    const fs::path stored = fs::read_symlink(link, ec);
    // The stored text is compared, not the file it resolves to, so a relative target naming the
    // same file does not match.
    return !ec && stored.string() == target;
}

std::string UniqueLinkName(const std::string& targetPath)
{
    const std::string normal = NormalPath(targetPath);
    const QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(normal), QCryptographicHash::Sha1);
    std::string name = digest.toHex().left(kHashHexDigits).toStdString() + "-";

    std::string base = normal.substr(normal.rfind('/') + 1);
    if (base.size() > kMaxBaseNameBytes) {
        // Keep the extension: fontconfig does not need it, but people do.
        const std::size_t dot = base.rfind('.');
        // Only an extension of at most 16 bytes, dot included, is kept. A 250-byte base ending
        // ".ttf" keeps 196 bytes plus ".ttf", or a few fewer if byte 196 continues a character.
        std::string extension = (dot != std::string::npos && base.size() - dot <= 16) ? base.substr(dot) : "";
        std::size_t keep = kMaxBaseNameBytes - extension.size();
        while (keep > 0 && IsUtf8Continuation(base[keep]))
            --keep;
        base = base.substr(0, keep) + extension;
    }
    return name + base;
}

std::string FoldCase(const std::string& text)
{
    bool ascii = true;
    for (char c : text)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    // Pure ASCII is folded here; any other byte sends the whole text through Qt's Unicode case
    // folding.
    if (ascii) {
        std::string folded = text;
        for (char& c : folded)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return folded;
    }
    return QString::fromStdString(text).toCaseFolded().toStdString();
}

std::string TruncateUtf8(const std::string& text, std::size_t maxChars)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsUtf8Continuation(text[i]))
            continue;
        // Counts only character starts and cuts at the start of the character after maxChars:
        // "héllo" with 2 gives "hé", three bytes.
        if (chars == maxChars)
            return text.substr(0, i);
        ++chars;
    }
    return text;
}

std::string ErrnoText(int error)
{
    return std::strerror(error);
}

bool IsFolder(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool PathExists(const std::string& path)
{
    struct stat info {};
    // lstat, so a broken symbolic link still counts as existing.
    return lstat(path.c_str(), &info) == 0;
}

std::string RegularFileProblem(const std::string& path)
{
    if (path.empty())
        return "no such file";
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return AccessProblem(path, errno);
    return S_ISREG(info.st_mode) ? std::string() : KindProblem(info.st_mode);
}

int OpenRegularFile(const std::string& path, std::string& problem, int& error)
{
    problem.clear();
    error = 0;
    // Sets both outputs at once; a non-null info means something is there but of the wrong kind.
    const auto refuse = [&](int code, const struct stat* info) {
        error = code;
        problem = info != nullptr ? KindProblem(info->st_mode) : AccessProblem(path, code);
        return -1;
    };
    if (path.empty())
        return refuse(ENOENT, nullptr);
    // Looked at first, so that a device is never opened at all; the open
    // does not wait either, should a named pipe take the name meanwhile
    // (O_NONBLOCK changes nothing for a regular file).
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return refuse(errno, nullptr);
    if (!S_ISREG(info.st_mode))
        return refuse(S_ISDIR(info.st_mode) ? EISDIR : EINVAL, &info);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return refuse(errno, nullptr);
    // The name may have been replaced between stat and open, so the opened object itself is
    // checked again.
    if (fstat(fd, &info) != 0) {
        // errno is saved before close can overwrite it.
        const int code = errno;
        ::close(fd);
        return refuse(code, nullptr);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return refuse(S_ISDIR(info.st_mode) ? EISDIR : EINVAL, &info);
    }
    return fd;
}

std::string OpenRegularFileProblem(const std::string& path)
{
    std::string problem;
    int error = 0;
    const int fd = OpenRegularFile(path, problem, error);
    if (fd >= 0)
        ::close(fd);
    return problem;
}

} // namespace glyvant
