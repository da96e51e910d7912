#include "platform/SessionFontTable.h"

#include "platform/AtomicWrite.h"
#include "platform/PathNames.h"
#include "platform/XdgPaths.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace glyvant {

namespace {

constexpr const char* kDoctype = "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">";

// Length of the valid UTF-8 sequence XML can carry starting at text[i], or 0.
std::size_t XmlCharLength(const std::string& text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return (lead >= 0x20 || lead == '\t') ? 1 : 0;
    std::size_t length = 0;
    char32_t code = 0;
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
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    const bool valid = code >= kSmallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)
        && code != 0xFFFE && code != 0xFFFF;
    return valid ? length : 0;
}

void WriteHeader(QXmlStreamWriter& writer)
{
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeDTD(kDoctype);
    writer.writeStartElement("fontconfig");
}

void MakePrivateFolder(const std::string& path)
{
    mkdir(path.c_str(), 0700);
}

} // namespace

std::string SessionFontTable::GlobFor(const std::string& path)
{
    std::string glob;
    for (std::size_t i = 0; i < path.size();) {
        const std::size_t length = XmlCharLength(path, i);
        if (length == 0) {
            glob += '?';
            ++i;
        } else {
            glob.append(path, i, length);
            i += length;
        }
    }
    return glob;
}

std::string SessionFontTable::SnippetXml(const std::string& fontsFolder, const std::string& includeFile)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    WriteHeader(writer);
    writer.writeComment(" Fonts Glyvant loads for the login session; both paths are emptied at logout. ");
    writer.writeTextElement("dir", QString::fromStdString(GlobFor(fontsFolder)));
    // The user asked for these files: let them through even where the
    // system turns files away by name. (Rules by kind, such as "no bitmap
    // fonts", are answered per file in the session include.)
    writer.writeStartElement("selectfont");
    writer.writeStartElement("acceptfont");
    writer.writeTextElement("glob", QString::fromStdString(GlobFor(fontsFolder) + "/*"));
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeStartElement("include");
    writer.writeAttribute("ignore_missing", "yes");
    writer.writeCharacters(QString::fromStdString(GlobFor(includeFile)));
    writer.writeEndElement();
    writer.writeEndDocument();
    return bytes.toStdString();
}

std::string SessionFontTable::SessionXml(const Rules& rules)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    WriteHeader(writer);
    writer.writeComment(" Glyvant's font table changes for this login session. ");
    if (!rules.rejected.empty() || !rules.accepted.empty()) {
        writer.writeStartElement("selectfont");
        if (!rules.accepted.empty()) {
            writer.writeStartElement("acceptfont");
            for (const std::string& path : rules.accepted) {
                writer.writeStartElement("pattern");
                writer.writeStartElement("patelt");
                writer.writeAttribute("name", "file");
                writer.writeTextElement("string", QString::fromStdString(GlobFor(path)));
                writer.writeEndElement();
                writer.writeEndElement();
            }
            writer.writeEndElement();
        }
        if (!rules.rejected.empty()) {
            writer.writeStartElement("rejectfont");
            for (const std::string& path : rules.rejected)
                writer.writeTextElement("glob", QString::fromStdString(GlobFor(path)));
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeEndDocument();
    return bytes.toStdString();
}

SessionFontTable::Rules SessionFontTable::ParseRules(const std::string& xml)
{
    Rules rules;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    int rejectDepth = 0;
    int acceptDepth = 0;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (reader.name() == QLatin1String("rejectfont"))
                ++rejectDepth;
            else if (reader.name() == QLatin1String("acceptfont"))
                ++acceptDepth;
            else if (rejectDepth > 0 && reader.name() == QLatin1String("glob"))
                rules.rejected.push_back(reader.readElementText().toStdString());
            else if (acceptDepth > 0 && reader.name() == QLatin1String("string"))
                rules.accepted.push_back(reader.readElementText().toStdString());
        } else if (token == QXmlStreamReader::EndElement) {
            if (reader.name() == QLatin1String("rejectfont"))
                --rejectDepth;
            else if (reader.name() == QLatin1String("acceptfont"))
                --acceptDepth;
        }
    }
    return rules;
}

Status SessionFontTable::EnsureSnippet()
{
    const std::string wanted = SnippetXml(xdg::SessionFontsFolder(), xdg::SessionConfigFile());
    const std::string snippet = xdg::FontconfigSnippet();
    if (m_ensuredSnippet == snippet + '\n' + wanted)
        return Status::Ok();
    std::string present;
    if (!ReadWholeFile(snippet, present) || present != wanted) {
        if (Status status = WriteFileAtomically(snippet, wanted); !status)
            return status;
    }
    m_ensuredSnippet = snippet + '\n' + wanted;
    return Status::Ok();
}

std::string SessionFontTable::LinkPathFor(const std::string& path) const
{
    return xdg::SessionFontsFolder() + "/" + UniqueLinkName(path);
}

bool SessionFontTable::IsLinked(const std::string& path) const
{
    return IsLinkTo(LinkPathFor(path), NormalPath(path));
}

Status SessionFontTable::Link(const std::string& path)
{
    const std::string target = NormalPath(path);
    if (IsLinked(target))
        return Status::Ok();
    MakePrivateFolder(xdg::SessionFolder());
    MakePrivateFolder(xdg::SessionFontsFolder());
    const std::string link = LinkPathFor(target);
    // A stale link of the same name (another file that hashes alike) goes.
    ::unlink(link.c_str());
    if (symlink(target.c_str(), link.c_str()) != 0) {
        const int error = errno;
        return Status::Error("Cannot load \"" + target + "\": cannot create \"" + link + "\": " + ErrnoText(error));
    }
    return Status::Ok();
}

Status SessionFontTable::Unlink(const std::string& path)
{
    const std::string link = LinkPathFor(path);
    if (::unlink(link.c_str()) != 0) {
        const int error = errno;
        return Status::Error("Cannot unload \"" + path + "\": cannot remove \"" + link + "\": " + ErrnoText(error));
    }
    return Status::Ok();
}

SessionFontTable::Rules SessionFontTable::CurrentRules() const
{
    std::string xml;
    if (!ReadWholeFile(xdg::SessionConfigFile(), xml))
        return {};
    return ParseRules(xml);
}

bool SessionFontTable::IsRejected(const std::string& path) const
{
    const std::vector<std::string> rejected = CurrentRules().rejected;
    return std::find(rejected.begin(), rejected.end(), GlobFor(NormalPath(path))) != rejected.end();
}

Status SessionFontTable::AddRejects(const std::vector<std::string>& paths, bool& changed)
{
    changed = false;
    Rules rules = CurrentRules();
    for (const std::string& path : paths) {
        const std::string glob = GlobFor(NormalPath(path));
        if (std::find(rules.rejected.begin(), rules.rejected.end(), glob) == rules.rejected.end()) {
            rules.rejected.push_back(glob);
            changed = true;
        }
    }
    return changed ? WriteRules(rules) : Status::Ok();
}

Status SessionFontTable::RemoveRejects(const std::vector<std::string>& paths, bool& changed)
{
    Rules rules = CurrentRules();
    const std::size_t before = rules.rejected.size();
    for (const std::string& path : paths)
        std::erase(rules.rejected, GlobFor(NormalPath(path)));
    changed = rules.rejected.size() != before;
    return changed ? WriteRules(rules) : Status::Ok();
}

Status SessionFontTable::AddAccept(const std::string& path)
{
    Rules rules = CurrentRules();
    const std::string entry = GlobFor(path);
    if (std::find(rules.accepted.begin(), rules.accepted.end(), entry) != rules.accepted.end())
        return Status::Ok();
    rules.accepted.push_back(entry);
    return WriteRules(rules);
}

Status SessionFontTable::RemoveAccept(const std::string& path)
{
    Rules rules = CurrentRules();
    if (std::erase(rules.accepted, GlobFor(path)) == 0)
        return Status::Ok();
    return WriteRules(rules);
}

Status SessionFontTable::WriteRules(const Rules& rules)
{
    MakePrivateFolder(xdg::SessionFolder());
    return WriteFileAtomically(xdg::SessionConfigFile(), SessionXml(rules));
}

} // namespace glyvant
