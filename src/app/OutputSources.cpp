/*
 * Builds the font list for the output commands from either the installed fonts or the operands,
 * never both. Installed fonts come from the installed-fonts builder, using the font information
 * cache when it opens. Folder operands are scanned with the browse masks, below them too with
 * --recursive; file operands must be regular files. Every collected file is then read with one
 * silenced font reader, and unreadable ones are named on standard error and skipped. firstFolder
 * holds the first folder operand, or else the folder of the first file that passed its check.
 */
#include "app/OutputSources.h"

#include "app/CommandLine.h"
#include "app/OperationCommandSupport.h"
#include "app/PlainText.h"
#include "catalogue/CatalogueState.h"
#include "catalogue/FolderScanner.h"
#include "catalogue/FontCache.h"
#include "catalogue/FontFileReader.h"
#include "catalogue/InstalledFontsBuilder.h"
#include "fontinfo/TTrueTypeInfo.h"
#include "platform/LinuxPlatform.h"
#include "platform/PathNames.h"

#include <iostream>

namespace glyvant {

OutputSources GatherOutputSources(const CommandArguments& arguments, const char* verb)
{
    OutputSources sources;
    sources.recursive = arguments.Has("--recursive");
    sources.installed = arguments.Has("--installed");
    // The two usage problems return before any work, with fonts left empty.
    if (sources.installed && !arguments.operands().empty()) {
        sources.problem = "give either --installed or files and folders, not both";
        return sources;
    }
    if (!sources.installed && arguments.operands().empty()) {
        sources.problem = "no font file or folder given (or --installed)";
        return sources;
    }
    if (sources.installed) {
        LinuxPlatform platform;
        TTrueTypeInfo reader;
        CatalogueState state;
        FontCache cache(FontCache::DefaultFile());
        const bool cached = cache.Open().ok();
        InstalledFontsBuilder builder(platform, reader, state, cached ? &cache : nullptr);
        builder.Start();
        for (const TGvFont* font : builder.LoadFonts()) {
            // Entries without a name or a path are skipped, since an OutputFont needs both.
            if (font != nullptr && !font->FontName.empty() && !font->FontPath.empty())
                sources.fonts.push_back({font->FontName, font->FontPath});
        }
        return sources;
    }

    std::vector<std::string> files;
    const FolderScanner scanner(BrowseFileMasks());
    for (const std::string& argument : arguments.operands()) {
        const std::string path = NormalPath(argument);
        if (IsFolder(path)) {
            if (sources.firstFolder.empty())
                sources.firstFolder = path;
            // The callback keeps every file the scanner hands it, joined to the folder it was
            // found in.
            scanner.Scan(path, sources.recursive, [&](const std::string& folder, const std::string& file) {
                files.push_back(JoinPath(folder, file));
                return true;
            });
        } else if (const std::string problem = RegularFileProblem(path); !problem.empty()) {
            std::cerr << "glyvant " << verb << ": " << PlainText(path) << ": " << problem << "\n";
        } else {
            files.push_back(path);
        }
    }
    // Only files that passed the regular-file check are in files, so the fallback folder is that
    // of the first accepted file.
    if (sources.firstFolder.empty() && !files.empty())
        sources.firstFolder = ParentFolder(files.front());

    TTrueTypeInfo tables;
    CatalogueState state;
    FontFileReader reader(tables, state, nullptr);
    reader.SetMessageHandler([](const std::string&) {});
    for (const std::string& file : files) {
        // One reader and one state serve every file; a result without a record or font name means
        // the file is not a readable font.
        FontFileReader::Result result = reader.AddFontbyPath(FontFileReader::View::Browse, file, "");
        if (!result.record || result.record->FontName.empty()) {
            std::cerr << "glyvant " << verb << ": " << PlainText(file) << ": not a font file Glyvant can read\n";
            continue;
        }
        sources.fonts.push_back({result.record->FontName, file});
    }
    return sources;
}

} // namespace glyvant
