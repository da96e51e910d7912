#pragma once


#include <memory>
#include <string>
#include <vector>

namespace glyvant {

class CommandArguments;

// A font of the list that `print` and `fontbook` write.
struct OutputFont {
    std::string fontName;
    std::string path;
};

// The fonts named on a command line: each FILE, the font files of each
// DIR (below it with -r), or the installed list (--installed), in that
// order. Files that are not readable fonts are named on standard error and
// left out.
struct OutputSources {
    std::vector<OutputFont> fonts;
    bool installed = false;
    std::string firstFolder; // the first folder given, else the first file's folder
    bool recursive = false;
    std::string problem; // a usage problem; empty when the list was made
};
OutputSources GatherOutputSources(const CommandArguments& arguments, const char* verb);

} // namespace glyvant
