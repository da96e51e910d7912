#include "platform/FontsRegistry.h"

#include "platform/IniDocument.h"
#include "platform/PathNames.h"
#include "platform/XdgPaths.h"

#include <QDir>
#include <QString>

#include <cerrno>
#include <unistd.h>

namespace glyvant {

namespace {

constexpr const char* kGroup = "Fonts";

} // namespace

FontsRegistry::FontsRegistry() : FontsRegistry(xdg::FontsKeyFile()) {}

FontsRegistry::FontsRegistry(std::string path) : m_file(std::move(path)) {}

std::string FontsRegistry::LinkPathFor(const std::string& data)
{
    if (data.empty() || data.front() != '/' || IsInsideFolder(data, xdg::FontsFolder()))
        return {};
    return xdg::FontsLinkFolder() + "/" + UniqueLinkName(data);
}

std::vector<std::string> FontsRegistry::ValueNames()
{
    return m_file.Document().Names(kGroup);
}

std::optional<std::string> FontsRegistry::Value(const std::string& name)
{
    const auto raw = m_file.Document().RawValue(kGroup, name);
    if (!raw)
        return std::nullopt;
    return IniDocument::UnescapeText(*raw);
}

bool FontsRegistry::IsReferenced(const std::string& data, const std::string& exceptName)
{
    const std::string link = LinkPathFor(data);
    if (link.empty())
        return false;
    const std::string except = FoldCase(exceptName);
    const IniDocument& document = m_file.Document();
    for (const std::string& name : document.Names(kGroup)) {
        if (FoldCase(name) == except)
            continue;
        const auto other = document.RawValue(kGroup, name);
        if (other && LinkPathFor(IniDocument::UnescapeText(*other)) == link)
            return true;
    }
    return false;
}

Status FontsRegistry::CreateLink(const std::string& data)
{
    const std::string link = LinkPathFor(data);
    if (link.empty())
        return Status::Ok();
    const std::string target = NormalPath(data);
    if (IsLinkTo(link, target))
        return Status::Ok();
    if (!QDir().mkpath(QString::fromStdString(xdg::FontsLinkFolder())))
        return Status::Error("Cannot create the folder \"" + xdg::FontsLinkFolder() + "\"");
    ::unlink(link.c_str());
    if (symlink(target.c_str(), link.c_str()) != 0) {
        const int error = errno;
        return Status::Error("Cannot install \"" + target + "\": cannot create \"" + link + "\": " + ErrnoText(error));
    }
    return Status::Ok();
}

void FontsRegistry::RemoveLink(const std::string& data)
{
    const std::string link = LinkPathFor(data);
    if (!link.empty())
        ::unlink(link.c_str());
}

std::string FontsRegistry::FileOf(const std::string& data, const std::string& fontsFolder)
{
    if (data.empty() || data.front() == '/')
        return data;
    return fontsFolder + "/" + data;
}

Status FontsRegistry::Write(const std::string& name, const std::string& data)
{
    if (name.empty())
        return Status::Error("A fonts registry value needs a name");
    const auto old = Value(name);
    // The link first: a value must never claim an install that is not there.
    if (Status status = CreateLink(data); !status)
        return status;
    Status status = m_file.Modify([&](IniDocument& document) {
        // A name in other case is the same value; it takes the new spelling.
        document.SetRawValue(kGroup, name, IniDocument::EscapeText(data));
    });
    if (!status) {
        if (!IsReferenced(data, name) && (!old || LinkPathFor(*old) != LinkPathFor(data)))
            RemoveLink(data);
        return status;
    }
    if (old && LinkPathFor(*old) != LinkPathFor(data) && !IsReferenced(*old, name))
        RemoveLink(*old);
    return Status::Ok();
}

Status FontsRegistry::Delete(const std::string& name)
{
    const auto old = Value(name);
    if (!old)
        return Status::Error("The fonts registry has no value \"" + name + "\"");
    if (Status status = m_file.Modify([&](IniDocument& document) { document.Remove(kGroup, name); }); !status)
        return status;
    // Only this value's link goes, and only when no other value needs it.
    if (!IsReferenced(*old, name))
        RemoveLink(*old);
    return Status::Ok();
}

} // namespace glyvant
