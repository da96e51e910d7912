/*
 * Turns rule lists into fontconfig XML and back, and edits rule files under a lock. XmlCharLength
 * is the shared test: CheckNameable refuses any path holding a run it rejects, Tame replaces such
 * runs, and RulesXml drops paths that fail it. ChangeFile chains the rest. It locks the folder,
 * calls ReadFile, which parses with ParseRules, and lets the caller change the rules. It then
 * writes RulesXml atomically, but only when the file was read and the change asked for it.
 */
#include "platform/FontconfigRules.h"

#include "platform/AtomicWrite.h"
#include "platform/PathNames.h"
#include "platform/UniqueFd.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glyvant {

namespace {

// Passed to writeDTD exactly as it stands.
constexpr const char* kDoctype = "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">";

// Length of the valid UTF-8 sequence XML can carry unchanged starting at
// text[i], or 0. A carriage return is refused too: a parser reads it back
// as a line feed.
std::size_t XmlCharLength(const std::string& text, std::size_t i)
{
    // Bytes are read as unsigned so that they compare correctly against 0x80 and the bit masks.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // For ASCII, every control byte below 0x20 is refused except tab and line feed; carriage
    // return is refused with them.
    if (lead < 0x80)
        return (lead >= 0x20 || lead == '\t' || lead == '\n') ? 1 : 0;
    std::size_t length = 0;
    char32_t code = 0;
    // The lead byte gives the length and its payload bits: 110xxxxx gives 2 bytes, 1110xxxx gives
    // 3, and 11110xxx gives 4.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        // A lone continuation byte, or a lead byte of 0xF8 or above.
        return 0;
    }
    // A sequence cut off by the end of the text is refused.
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        // Example: "é" is C3 A9; its payload is 0x03, and (0x03 << 6) | 0x29 = 0xE9, which is
        // valid, so the length is 2.
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Smallest code point for each length, which refuses overlong forms. C0 80 decodes to 0, which
    // is below 0x80, so it is refused.
    static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    // Surrogates, code points above U+10FFFF, and U+FFFE and U+FFFF are refused as well.
    const bool valid = code >= kSmallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)
        && code != 0xFFFE && code != 0xFFFF;
    return valid ? length : 0;
}

void WriteHeader(QXmlStreamWriter& writer, const std::string& comment)
{
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeDTD(kDoctype);
    // The fontconfig element is left open; writeEndDocument closes it together with anything else
    // still open.
    writer.writeStartElement("fontconfig");
    writer.writeComment(QString::fromStdString(" " + comment + " "));
}

void WriteFilePattern(QXmlStreamWriter& writer, const std::string& path)
{
    // Writes <pattern><patelt name="file"><string>path</string></patelt></pattern>, the shape
    // ParseRules reads back.
    writer.writeStartElement("pattern");
    writer.writeStartElement("patelt");
    writer.writeAttribute("name", "file");
    writer.writeTextElement("string", QString::fromStdString(path));
    writer.writeEndElement();
    writer.writeEndElement();
}

bool Nameable(const std::string& path)
{
    // Adapter so that CheckNameable can serve as a std::copy_if predicate.
    return FontconfigRules::CheckNameable(path).ok();
}

} // namespace

Status FontconfigRules::CheckNameable(const std::string& path)
{
    // Walks one character at a time and stops at the first run XmlCharLength rejects. An empty
    // path passes.
    for (std::size_t i = 0; i < path.size();) {
        const std::size_t length = XmlCharLength(path, i);
        if (length == 0)
            return Status::Error("its path holds bytes that a fontconfig rule cannot name (not UTF-8, or a control "
                                 "character)");
        i += length;
    }
    return Status::Ok();
}

bool FontconfigRules::HasWildcard(const std::string& path)
{
    // Only "*" and "?" count; other characters are written into a glob as they are.
    return path.find_first_of("*?") != std::string::npos;
}

std::string FontconfigRules::Tame(const std::string& text)
{
    std::string tame;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = XmlCharLength(text, i);
        // Each rejected byte becomes its own "_", and so does each wildcard or line feed:
        // "a*b\xFF" gives "a_b_". A line feed passes XmlCharLength but is replaced all the same.
        if (length == 0 || text[i] == '*' || text[i] == '?' || text[i] == '\n') {
            tame += '_';
            i += std::max<std::size_t>(length, 1);
        } else {
            tame.append(text, i, length);
            i += length;
        }
    }
    return tame;
}

std::string FontconfigRules::SnippetXml(const std::string& fontsFolder, const std::string& includeFile)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    WriteHeader(writer, "Fonts Glyvant loads for the login session; both paths are emptied at logout.");
    // fontsFolder and includeFile are written without the nameability check that RulesXml applies.
    writer.writeTextElement("dir", QString::fromStdString(fontsFolder));
    // The user asked for these files: let them through even where the
    // system turns files away by name. (Rules by kind, such as "no bitmap
    // fonts", are answered per file in the session include.)
    writer.writeStartElement("selectfont");
    writer.writeStartElement("acceptfont");
    // An accept glob covering the files of the session fonts folder.
    writer.writeTextElement("glob", QString::fromStdString(fontsFolder + "/*"));
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeStartElement("include");
    // fontconfig does not complain when the include file does not exist yet.
    writer.writeAttribute("ignore_missing", "yes");
    writer.writeCharacters(QString::fromStdString(includeFile));
    writer.writeEndElement();
    writer.writeEndDocument();
    return bytes.toStdString();
}

std::string FontconfigRules::RulesXml(const Rules& rules, const std::string& comment)
{
    std::vector<std::string> rejected;
    std::vector<std::string> accepted;
    // Paths XML cannot carry are dropped from both lists before anything is written.
    std::copy_if(rules.rejected.begin(), rules.rejected.end(), std::back_inserter(rejected), Nameable);
    std::copy_if(rules.accepted.begin(), rules.accepted.end(), std::back_inserter(accepted), Nameable);

    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    WriteHeader(writer, comment);
    // With both lists empty, the document holds only the header and its comment.
    if (!rejected.empty() || !accepted.empty()) {
        writer.writeStartElement("selectfont");
        if (!accepted.empty()) {
            writer.writeStartElement("acceptfont");
            for (const std::string& path : accepted)
                WriteFilePattern(writer, path);
            writer.writeEndElement();
        }
        if (!rejected.empty()) {
            writer.writeStartElement("rejectfont");
            for (const std::string& path : rejected) {
                // Wildcard paths go into a file pattern, because a glob would expand their "*" or
                // "?".
                if (HasWildcard(path))
                    WriteFilePattern(writer, path);
                else
                    writer.writeTextElement("glob", QString::fromStdString(path));
            }
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeEndDocument();
    return bytes.toStdString();
}

bool FontconfigRules::ParseRules(const std::string& xml, Rules& rules)
{
    // rules is cleared first. On a false return it may hold whatever was read before the error.
    rules = {};
    // An empty or whitespace-only document means no rules and is not an error.
    if (xml.find_first_not_of(" \t\r\n") == std::string::npos)
        return true;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    // Depth counters track whether the reader is inside a reject or accept block.
    int rejectDepth = 0;
    int acceptDepth = 0;
    bool filePattern = false; // inside <patelt name="file">
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const auto name = reader.name();
            if (name == QLatin1String("rejectfont")) {
                ++rejectDepth;
            } else if (name == QLatin1String("acceptfont")) {
                ++acceptDepth;
            } else if (name == QLatin1String("patelt")) {
                filePattern = reader.attributes().value("name") == QLatin1String("file");
            } else if (rejectDepth > 0 && name == QLatin1String("glob")) {
                // Written by earlier versions: one file each, as a path.
                rules.rejected.push_back(reader.readElementText().toStdString());
            } else if (filePattern && name == QLatin1String("string")) {
                const std::string path = reader.readElementText().toStdString();
                // A file string outside any reject or accept block is ignored.
                if (rejectDepth > 0)
                    rules.rejected.push_back(path);
                else if (acceptDepth > 0)
                    rules.accepted.push_back(path);
            }
        } else if (token == QXmlStreamReader::EndElement) {
            const auto name = reader.name();
            if (name == QLatin1String("rejectfont"))
                --rejectDepth;
            else if (name == QLatin1String("acceptfont"))
                --acceptDepth;
            else if (name == QLatin1String("patelt"))
                filePattern = false;
        }
    }
    // A malformed document, or one cut short, makes hasError true.
    return !reader.hasError();
}

Status FontconfigRules::ReadFile(const std::string& path, Rules& rules)
{
    rules = {};
    // O_NOFOLLOW makes the open fail with ELOOP when the last component is a symbolic link.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        const int error = errno;
        // A missing file counts as holding no rules.
        if (error == ENOENT)
            return Status::Ok();
        if (error == ELOOP)
            return Status::Error("\"" + path + "\" is a symbolic link; Glyvant neither reads nor writes through it");
        return Status::Error("cannot read \"" + path + "\": " + ErrnoText(error));
    }
    struct stat info {};
    // fstat checks the opened descriptor itself, so what is read is the very file that was
    // checked.
    if (fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return Status::Error("\"" + path + "\" is not a regular file");
    std::string xml;
    char buffer[16384];
    for (;;) {
        // Reads to end of file, retrying a read interrupted by a signal.
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return Status::Error("cannot read \"" + path + "\": " + ErrnoText(errno));
        }
        xml.append(buffer, static_cast<std::size_t>(got));
    }
    // A file that does not parse is reported and left as it is. ChangeFile relies on this error so
    // it never writes such a file over.
    if (!ParseRules(xml, rules))
        return Status::Error("\"" + path + "\" is not a fontconfig file Glyvant can read; it is left as it is");
    return Status::Ok();
}

Status FontconfigRules::ChangeFile(const std::string& lockFolder, const std::string& path, const std::string& comment,
                                   const Change& change)
{
    // The lock sits on the folder's descriptor and is held for as long as that descriptor stays
    // open.
    UniqueFd folder(::open(lockFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        return Status::Error("cannot open the folder \"" + lockFolder + "\": " + ErrnoText(errno));
    // flock is retried when a signal interrupts the wait.
    while (flock(folder.get(), LOCK_EX) != 0) {
        if (errno != EINTR)
            return Status::Error("cannot lock the folder \"" + lockFolder + "\": " + ErrnoText(errno));
    }
    Rules rules;
    // A read error ends the change before anything is written.
    if (Status read = ReadFile(path, rules); !read)
        return read;
    // When change returns false, nothing is written and the result is Ok.
    if (!change(rules))
        return Status::Ok();
    // The atomic write would follow a link planted at the name since the
    // read; the folder is ours, but check again right before.
    struct stat info {};
    // A missing path (lstat fails) may still be created. Any existing entry that is not a regular
    // file is refused.
    if (lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return Status::Error("\"" + path + "\" is not a regular file; Glyvant does not write through it");
    return WriteFileAtomically(path, RulesXml(rules, comment));
}

} // namespace glyvant
