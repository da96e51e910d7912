#pragma once

#include <string>
#include <vector>

namespace glyvant {

// The folders a duplicate search starts from, checked.
struct StartFolders {
    std::vector<std::string> folders; // sorted, without duplicates, normalised
    bool valid = true;
    std::string invalidFolder; // the last folder that does not exist
};

// The folder of an entry "display name => folder", or the text itself.
std::string TrimSpec(const std::string& text);

// Folders separated by ";" or ",", as the folder box holds them. Empty parts
// are dropped; a text without any folder is invalid.
StartFolders SetStartFolders(const std::string& text);
// The same for folders that are already apart (the command line).
StartFolders StartFolderList(const std::vector<std::string>& folders);

// Removes a trailing "/" (the root "/" keeps it) and tells whether the
// folder exists.
bool getstartdir(std::string& folder);

// Masks separated by ";" or ",", lower-cased, sorted without duplicates;
// "*.*" for an empty text. They are matched as FileMasks.
std::vector<std::string> SetFileMask(const std::string& text);

} // namespace glyvant
