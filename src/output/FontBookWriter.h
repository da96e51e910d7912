#pragma once

#include "output/BookPages.h"
#include "platform/Progress.h"
#include "platform/Status.h"

#include <string>
#include <vector>

namespace glyvant {

class LanguageTable;

// One font book to write.
struct FontBookRequest {
    std::vector<BookCell> entries; // the list, in its order
    FontBookSettings settings;
    std::string folder;    // D: made when missing
    std::string firstPage; // page 1's file name, without a folder
    bool overwrite = false;
    BookTexts bookTexts;
};

struct FontBookOutcome {
    Status status = Status::Ok();
    bool stopped = false;
    int fonts = 0;
    int pages = 0;
    std::string firstPagePath;
    // Entries without a file that can be drawn: left out, not counted.
    std::vector<std::string> leftOut;
};

// The files of the book that are there already, for the question whether
// to overwrite them: every page, the style sheet and every picture a book
// of that many fonts writes.
std::vector<std::string> ExistingBookFiles(const std::string& folder, const std::string& firstPage,
                                           const FontBookSettings& settings, int fonts);

// Writes the book: pictures (drawn on worker threads, in list order),
// style sheet and pages go into a hidden folder inside D first, and move
// into place only when all of them were written, page 1 last. A failure
// or a stop leaves D as it was. Files of the book that exist fail the run
// unless overwrite. Progress per font; a stop takes effect before the next
// font.
FontBookOutcome WriteFontBook(const FontBookRequest& request, const LanguageTable& texts, Progress& progress,
                              const Cancel& cancel);

// "Font Book 20261214.html".
std::string SuggestedBookName(int year, int month, int day);

} // namespace glyvant
