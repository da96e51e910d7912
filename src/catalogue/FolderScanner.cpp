/*
 * Adapts the folder walker to the catalogue's needs. The constructor keeps the masks, and
 * ScanFolders fills the walk options (files before sub-folders, hidden names included, the masks,
 * optional stat and cancel) and hands each folder's listing on as a Listing. Scan runs the same
 * walk and turns each listing into one call per file. The root loses its trailing slashes first,
 * and BrowseFileMasks builds its list once, on its first call.
 */
#include "catalogue/FolderScanner.h"

#include <utility>

namespace glyvant {

namespace {

std::string WithoutTrailingSlash(std::string path)
{
    // size() > 1 keeps a lone "/" intact, so the root folder stays the root; "a//" becomes "a".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

FolderScanner::FolderScanner(std::vector<std::string> masks) : m_masks(std::move(masks)) {}

std::vector<std::string> FolderScanner::SplitMasks(std::string_view maskList)
{
    std::vector<std::string> masks;
    std::size_t start = 0;
    // Using <= rather than < lets a last part with no ';' after it be taken. Trace "a;;b;": "a",
    // an empty part skipped, "b", then start 5 finds no ';', gives end 5, skips the empty part and
    // moves to 6, ending the loop; "" gives no masks.
    while (start <= maskList.size()) {
        std::size_t end = maskList.find(';', start);
        if (end == std::string_view::npos)
            end = maskList.size();
        if (end > start)
            masks.emplace_back(maskList.substr(start, end - start));
        start = end + 1;
    }
    return masks;
}

bool FolderScanner::Scan(const std::string& root, bool recurse, const FileFound& found) const
{
    return ScanFolders(root, recurse, false, nullptr, [&](const Listing& listing) {
        // A false from found leaves this loop and becomes the folder callback's false, so the
        // walker stops before any further folder as well.
        for (const WalkedFile& file : listing.files)
            if (!found(listing.folder, file.name))
                return false;
        return true;
    });
}

bool FolderScanner::ScanFolders(const std::string& root, bool recurse, bool stat, const Cancel* cancel,
                                const FolderFound& found) const
{
    WalkOptions options;
    options.order = WalkOptions::Order::FilesThenFolders;
    options.recurse = recurse;
    options.hiddenNames = true;
    options.masks = &m_masks;
    options.stat = stat;
    options.cancel = cancel;
    return FolderWalker(options).Walk(WithoutTrailingSlash(root),
                                      [&](const std::string& folder, std::span<const WalkedFile> files) {
                                          return found(Listing{folder, files});
                                      });
}

const std::vector<std::string>& BrowseFileMasks()
{
    // A function-local static is built once, even with concurrent first calls, and lives until the
    // program ends.
    static const std::vector<std::string> masks = [] {
        std::vector<std::string> list = FolderScanner::SplitMasks("*.otf;*.ttf;*.pfb");
        list.push_back("*.ttc");
        list.push_back("*.otc");
        return list;
    }();
    return masks;
}

} // namespace glyvant
