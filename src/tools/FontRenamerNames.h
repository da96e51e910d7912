#pragma once

#include <string>

namespace glyvant {

// The three check boxes of the renamer; all off at start.
struct RenameOptions {
    bool removeSpaces = false;
    bool underscore = false; // replace spaces with "_"
    bool uppercase = false;
};

// The file name a font file gets after its font name: the name without
// ':', '?', '/' and '"' (and without NUL bytes, which no Linux file name can
// hold), followed by the old name's extension as it is written. An empty
// font name keeps the old file name. Then the options: spaces removed, or
// replaced by "_", and the letters a-z of the whole name (extension
// included) made upper case. Characters that only Windows refuses in names
// ('*', '<', '>', '|', '\\') are valid here and stay.
std::string GetNewfilename(const std::string& fontName, const std::string& oldFileName, const RenameOptions& options);

// The extension of a file name: from its last "." on, with the dot; empty
// when the name has no dot.
std::string FileExtension(const std::string& fileName);

// The name a file gets when the wanted one is taken: "Name(j).ext".
std::string NumberedName(const std::string& fileName, int number);

// Replaces every "X" of a message by the number.
std::string FillCount(const std::string& message, int count);

} // namespace glyvant
