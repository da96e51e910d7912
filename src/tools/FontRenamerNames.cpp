/*
 * Builds the file names the renamer proposes, numbered variants for taken names, and messages with
 * a count filled in.
 */
#include "tools/FontRenamerNames.h"

#include <algorithm>

namespace glyvant {

namespace {

void RemoveAll(std::string& text, char c)
{
    text.erase(std::remove(text.begin(), text.end(), c), text.end());
}

} // namespace

std::string FileExtension(const std::string& fileName)
{
    // Only the last dot counts: "a.b.ttf" gives ".ttf", and a name without a dot has no extension.
    const std::size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? std::string() : fileName.substr(dot);
}

std::string GetNewfilename(const std::string& fontName, const std::string& oldFileName, const RenameOptions& options)
{
    std::string name;
    if (!fontName.empty()) {
        name = fontName;
        for (char c : {':', '?', '/', '"'})
            RemoveAll(name, c);
        // A name read from a font can carry U+0000; the system would cut the
        // file name there.
        RemoveAll(name, '\0');
        // Font "Foo: Bar" with old name "x.TTF" gives "Foo Bar.TTF", or "Foo_Bar.TTF" with
        // underscore set.
        name += FileExtension(oldFileName);
    } else {
        name = oldFileName;
    }
    if (options.removeSpaces)
        RemoveAll(name, ' ');
    // Runs after space removal, so with both options set no spaces remain to replace.
    if (options.underscore)
        std::replace(name.begin(), name.end(), ' ', '_');
    if (options.uppercase) {
        // Only ASCII letters change, and the extension is uppercased too.
        for (char& c : name)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
    }
    return name;
}

std::string NumberedName(const std::string& fileName, int number)
{
    const std::string extension = FileExtension(fileName);
    // "Arial.ttf" with 2 gives "Arial(2).ttf"; a name without an extension gets the number at its
    // end.
    return fileName.substr(0, fileName.size() - extension.size()) + "(" + std::to_string(number) + ")" + extension;
}

std::string FillCount(const std::string& message, int count)
{
    const std::string number = std::to_string(count);
    std::string text;
    for (char c : message) {
        // Every 'X' is replaced, wherever it stands in the message.
        if (c == 'X')
            text += number;
        else
            text += c;
    }
    return text;
}

} // namespace glyvant
