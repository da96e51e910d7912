/*
 * Converts between a font collection's members and the text of its file, and reads that file from
 * disk. CollectionText writes the header and one "path|name" line per member, and
 * ParseCollectionText turns such text back into members. ReadCollectionFile gives the parser the
 * file's bytes, or after a fault only the complete lines before it. MemberPathProblem finds paths
 * that would not read back unchanged.
 */
#include "organise/CollectionFile.h"

#include "platform/PathNames.h"
#include "platform/UniqueFd.h"

#include <cerrno>
#include <unistd.h>

namespace glyvant {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Only the first '|' splits the line, so a name may hold '|'. A ',' is looked for only when there
// is no '|', so a path with ',' written as "path|name" reads back whole.
void AddMember(std::string_view line, TFontCollection& collection)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    std::size_t separator = line.find('|');
    if (separator == std::string_view::npos)
        separator = line.find(',');
    if (separator == std::string_view::npos) {
        collection.FontPaths.emplace_back(line);
        collection.FontNames.emplace_back();
        return;
    }
    collection.FontPaths.emplace_back(line.substr(0, separator));
    collection.FontNames.emplace_back(line.substr(separator + 1));
}

// A font name from a font file may hold a line break; in the file it would
// start a member of its own.
void AppendName(std::string& out, const std::string& name)
{
    for (const char c : name)
        out += c == '\r' || c == '\n' ? ' ' : c;
}

} // namespace

void ParseCollectionText(std::string_view text, TFontCollection& collection)
{
    collection.FontPaths.clear();
    collection.FontNames.clear();
    // Everything up to the first '\n' is taken as the header, whatever it says; text with no '\n'
    // has no members.
    const std::size_t headerEnd = text.find('\n');
    if (headerEnd == std::string_view::npos)
        return;
    text.remove_prefix(headerEnd + 1);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // A last line without a break is still a member. A break at the very end leaves text
        // empty, so the loop stops without an extra member.
        if (end == std::string_view::npos) {
            AddMember(text, collection);
            break;
        }
        AddMember(text.substr(0, end), collection);
        text.remove_prefix(end + 1);
    }
}

std::string CollectionText(const TFontCollection& collection)
{
    std::string text;
    text.reserve(32 + collection.count() * 96);
    text += kCollectionHeader;
    text += kLineEnd;
    for (std::size_t i = 0; i < collection.count(); ++i) {
        text += collection.FontPaths[i];
        text += '|';
        // FontNames may be shorter than FontPaths; those members are written as "path|" with an
        // empty name.
        if (i < collection.FontNames.size())
            AppendName(text, collection.FontNames[i]);
        text += kLineEnd;
    }
    return text;
}

CollectionReadResult ReadCollectionFile(const std::string& path, TFontCollection& collection)
{
    CollectionReadResult result;
    collection.ReadProblem.clear();
    collection.FontPaths.clear();
    collection.FontNames.clear();
    const auto fail = [&](const std::string& problem) {
        collection.ReadProblem = problem;
        result.status = Status::Error("Cannot read \"" + path + "\": " + problem);
        return result;
    };

    std::string problem;
    int error = 0;
    // ENOENT is not reported as a failure: status stays Ok, missing is set and there are no
    // members.
    UniqueFd fd(OpenRegularFile(path, problem, error));
    if (fd.get() < 0) {
        if (error == ENOENT) {
            result.missing = true;
            return result;
        }
        return fail(problem);
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count == 0)
            break;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            const int readError = errno;
            // Parses only the whole lines read before the fault. With no '\n' yet, rfind gives
            // npos, npos + 1 wraps to 0, and nothing is parsed.
            ParseCollectionText(bytes.substr(0, bytes.rfind('\n') + 1), collection);
            return fail(ErrnoText(readError));
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    // Text never holds a NUL: such a file is something else, or damaged.
    if (const std::size_t nul = bytes.find('\0'); nul != std::string::npos) {
        // The last '\n' at or before the NUL ends the lines kept, so the line holding the NUL and
        // all after it are dropped.
        const std::size_t lineStart = bytes.rfind('\n', nul);
        ParseCollectionText(lineStart == std::string::npos ? std::string_view() : std::string_view(bytes).substr(0, lineStart + 1),
                            collection);
        return fail("it holds a NUL byte, so it is not a collection file");
    }
    ParseCollectionText(bytes, collection);
    return result;
}

std::string MemberPathProblem(std::string_view path)
{
    // A '|' would move the split point when the line is read back, and a line break would cut the
    // member in two.
    if (path.find('|') != std::string_view::npos)
        return "the path holds \"|\"";
    if (path.find_first_of("\r\n") != std::string_view::npos)
        return "the path holds a line break";
    return {};
}

} // namespace glyvant
