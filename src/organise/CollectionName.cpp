#include "organise/CollectionName.h"

#include "organise/CollectionList.h"

#include <QString>

namespace glyvant {

std::string TrimCollectionName(std::string_view text)
{
    const QString unicode = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (unicode.toStdString() == text)
        return unicode.trimmed().toStdString();
    // Not UTF-8: only its blanks go, so that the check still sees the bytes.
    const std::size_t first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1));
}

CollectionNameCheck CheckCollectionName(const std::string& trimmed, const CollectionList* list)
{
    if (trimmed.empty())
        return CollectionNameCheck::Empty;
    for (const unsigned char c : trimmed)
        if (c < 0x20 || c == 0x7f || kCollectionNameForbidden.find(static_cast<char>(c)) != std::string_view::npos)
            return CollectionNameCheck::InvalidCharacters;
    const QString name = QString::fromStdString(trimmed);
    // C1 controls and the line and paragraph separators would break a line
    // of text just as well.
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return CollectionNameCheck::InvalidCharacters;
    // The dialog's box counts characters as the toolkit does (UTF-16 units).
    if (name.toStdString() != trimmed)
        return CollectionNameCheck::InvalidCharacters;
    if (static_cast<std::size_t>(name.size()) > kCollectionNameLength)
        return CollectionNameCheck::TooLong;
    if (list != nullptr && list->Find(trimmed) != nullptr)
        return CollectionNameCheck::Exists;
    return CollectionNameCheck::Ok;
}

} // namespace glyvant
