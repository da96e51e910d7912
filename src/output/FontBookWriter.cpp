/*
 * Writes a font book into folder D without ever leaving it half written. After checking the
 * request, it has worker threads, through OrderedWork, find which entries can be drawn and then
 * draw and encode each picture. The calling thread takes the results in list order and writes them
 * into a hidden Staging folder, followed by the style sheet and the pages. MoveIntoPlace then
 * renames every staged file into D and undoes its own steps if one fails. Staging and the
 * MadeFolder guard clean up on every return, so a failed or stopped run leaves no staged files and
 * no folder it made.
 */
#include "output/FontBookWriter.h"

#include "operations/OrderedWork.h"
#include "output/BookPictures.h"
#include "platform/FileCopy.h"
#include "platform/PathNames.h"
#include "state/LanguageTable.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace glyvant {

namespace {

// An empty folder yields the bare name, and a trailing slash is not doubled: Join("books/",
// "a.gif") and Join("books", "a.gif") both give "books/a.gif".
std::string Join(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

Status WriteNewFile(const std::string& path, const std::string& bytes)
{
    // The "x" mode makes fopen fail when the path exists already, so a staged file is never
    // written over.
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    if (file == nullptr)
        return Status::Error("cannot write " + path + ": " + ErrnoText(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // errno is kept here because fclose may change it; a failed fwrite reports its own error, and
    // a failed fclose after a full write reports fclose's.
    const int writeError = errno;
    if (std::fclose(file) != 0 || !written)
        return Status::Error("cannot write " + path + ": " + ErrnoText(written ? errno : writeError));
    return Status::Ok();
}

// The hidden folder inside D that the book is written into first; removed
// with everything in it when the object goes.
class Staging {
public:
    // mkdtemp replaces the six X's in place with a unique suffix and creates the folder; on
    // failure the path stays empty and error() gives the errno.
    explicit Staging(const std::string& folder)
    {
        std::string pattern = Join(folder, ".glyvant-book-XXXXXX");
        if (mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
        else
            m_error = errno;
    }
    // Runs on every return of WriteFontBook; after a successful MoveIntoPlace only what was not
    // moved out is left for remove_all, and its errors are ignored.
    ~Staging()
    {
        if (!m_path.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_path, ignored);
        }
    }
    const std::string& path() const { return m_path; }
    int error() const { return m_error; }

private:
    std::string m_path;
    int m_error = 0;
};

// One file of the book: where it was written and where it goes.
struct Placed {
    std::string staged;
    std::string target;
};

// Moves every file into place, or none: a file that was there (with
// overwrite) is kept as a hard link until the end and put back on failure.
Status MoveIntoPlace(const std::vector<Placed>& files, const std::string& pictureFolder, bool overwrite)
{
    // One finished step: an empty backup means the target did not exist before, so undoing it
    // deletes the new file; otherwise the backup link is renamed back over it.
    struct Done {
        std::string target;
        std::string backup;
    };
    std::vector<Done> done;
    bool madeFolder = false;
    // Undoes the finished steps newest first, then removes the picture folder only if this call
    // made it (rmdir fails on a folder that still holds anything).
    auto rollBack = [&] {
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            if (it->backup.empty())
                ::unlink(it->target.c_str());
            else
                ::rename(it->backup.c_str(), it->target.c_str());
        }
        if (madeFolder)
            ::rmdir(pictureFolder.c_str());
    };
    if (!pictureFolder.empty()) {
        // An existing folder of that name is accepted and kept on rollback; an existing file of
        // that name is an error.
        if (::mkdir(pictureFolder.c_str(), 0777) == 0) {
            madeFolder = true;
        } else if (errno != EEXIST || !IsFolder(pictureFolder)) {
            return Status::Error("cannot make the folder " + pictureFolder + ": "
                                 + (errno == EEXIST ? std::string("a file has that name") : ErrnoText(errno)));
        }
    }
    for (const Placed& file : files) {
        Done step{file.target, {}};
        struct stat facts {};
        // lstat, so a symbolic link at the target counts as existing and the link itself is
        // replaced, not its destination.
        const bool exists = ::lstat(file.target.c_str(), &facts) == 0;
        if (exists && !overwrite) {
            rollBack();
            return Status::Error(file.target + " exists already");
        }
        if (exists) {
            if (S_ISDIR(facts.st_mode)) {
                rollBack();
                return Status::Error(file.target + " is a folder");
            }
            // The old file stays reachable through the backup link until every move has succeeded,
            // so rollBack can put it back.
            step.backup = filecopy::LinkBackup(file.target);
            if (step.backup.empty()) {
                const int error = errno;
                rollBack();
                return Status::Error("cannot replace " + file.target + ": " + ErrnoText(error));
            }
        }
        // rename replaces an existing target in one step; a new target goes through
        // RenameNoReplace, so a file that appeared since the lstat is not overwritten. A positive
        // result from RenameNoReplace is used as the error number, otherwise errno.
        const int result = exists ? ::rename(file.staged.c_str(), file.target.c_str())
                                  : filecopy::RenameNoReplace(file.staged, file.target);
        if (result != 0) {
            const int error = exists ? errno : result;
            // After the failed rename the target still holds the old file, so only the backup link
            // is dropped before the earlier steps are undone.
            if (!step.backup.empty())
                ::unlink(step.backup.c_str());
            rollBack();
            return Status::Error("cannot move " + file.target + " into place: " + ErrnoText(error > 0 ? error : errno));
        }
        done.push_back(std::move(step));
    }
    // Every move succeeded: the backup links are the last extra names of the replaced files, so
    // unlinking them frees those files.
    for (const Done& step : done) {
        if (!step.backup.empty())
            ::unlink(step.backup.c_str());
    }
    return Status::Ok();
}

// Every path a book with this many fonts and pages puts in folder: pictures 1..fonts (inside the
// picture folder when the settings give one), the style sheet, then the pages from the last down
// to page 1.
std::vector<std::string> BookFiles(const std::string& folder, const BookNames& names, const FontBookSettings& settings,
                                   int fonts, int pages)
{
    std::vector<std::string> files;
    const std::string pictures = PictureFolder(settings);
    for (int n = 1; n <= fonts; ++n)
        files.push_back(Join(pictures.empty() ? folder : Join(folder, pictures), PictureName(n)));
    files.push_back(Join(folder, "glyvantstyle.css"));
    for (int page = pages; page >= 1; --page)
        files.push_back(Join(folder, names.page(page)));
    return files;
}

} // namespace

std::string SuggestedBookName(int year, int month, int day)
{
    // Out-of-range fields make more digits, and snprintf cuts the text at 15 characters instead of
    // overflowing. Year 5, month 3, day 7 gives "Font Book 00050307.html".
    char date[16];
    std::snprintf(date, sizeof date, "%04d%02d%02d", year, month, day);
    return std::string("Font Book ") + date + ".html";
}

std::vector<std::string> ExistingBookFiles(const std::string& folder, const std::string& firstPage,
                                           const FontBookSettings& settings, int fonts)
{
    // Uses the same BookFiles list that WriteFontBook checks, so it names exactly the paths a run
    // with this many drawable fonts would write.
    const BookNames names = BookNames::FromFirstPage(firstPage);
    std::vector<std::string> existing;
    for (const std::string& file :
         BookFiles(folder, names, settings, fonts, BookPageCount(fonts, settings.columns, settings.linesPerPage))) {
        if (PathExists(file))
            existing.push_back(file);
    }
    return existing;
}

FontBookOutcome WriteFontBook(const FontBookRequest& request, const LanguageTable& texts, Progress& progress,
                              const Cancel& cancel)
{
    FontBookOutcome outcome;
    const FontBookSettings& settings = request.settings;
    // Sets the error and returns a copy of outcome, so the leftOut and stopped values gathered so
    // far go back with it; this status is also what the MadeFolder guard reads.
    auto fail = [&outcome](std::string message) {
        outcome.status = Status::Error(std::move(message));
        return outcome;
    };
    if (settings.text1.empty() && settings.text2.empty())
        return fail(texts.Text(FontBookWindow, 0));
    if (request.entries.empty())
        return fail(texts.Text(FontBookWindow, 1));
    // Page 1 must be a bare file name, with no folder part and neither "." nor "..", so it lands
    // directly in D.
    if (request.firstPage.empty() || request.firstPage.find('/') != std::string::npos || request.firstPage == "."
        || request.firstPage == "..")
        return fail("\"" + request.firstPage + "\" is not a file name for page 1");
    if (settings.imagesFolder && !settings.folderName.empty() && !IsPictureFolderName(settings.folderName))
        return fail("\"" + settings.folderName + "\" is not a folder name");
    if (settings.columns < 1 || settings.linesPerPage < 1 || settings.fontSize < 1 || settings.maxWidth < 1
        || settings.maxHeight < 1)
        return fail("columns, lines, font size, width and height must be 1 or more");

    const std::string folder = NormalPath(request.folder);
    if (PathExists(folder) && !IsFolder(folder))
        return fail(folder + " is not a folder");
    std::error_code error;
    // create_directories returns true only when it made a folder; an existing D gives false with
    // no error, and that decides whether the guard may remove D.
    const bool madeFolder = std::filesystem::create_directories(folder, error);
    if (error || !IsFolder(folder))
        return fail("cannot make the folder " + folder + (error ? ": " + error.message() : std::string()));
    // A run that writes nothing leaves no folder it made behind either
    // (only an empty one is removed).
    struct MadeFolder {
        // The guard holds references, so when it is destroyed after the return value is built it
        // sees the final status. It is declared before staging, so it is destroyed after Staging
        // has removed its hidden folder, and rmdir then finds D empty if nothing was moved in.
        const std::string& path;
        bool made;
        const FontBookOutcome& outcome;
        ~MadeFolder()
        {
            if (made && !outcome.status)
                ::rmdir(path.c_str());
        }
    } madeGuard{folder, madeFolder, outcome};

    // Which entries can be drawn from their own file; in list order.
    const std::size_t total = request.entries.size();
    std::vector<BookCell> cells;
    {
        // char rather than vector<bool>: each helper writes its own byte, while the bits of
        // vector<bool> share words and concurrent writes to them would race.
        std::vector<char> drawable(total, 0);
        OrderedWork check(total, OrderedWork::HelpersFor(total), [&](std::size_t index) {
            const BookCell& entry = request.entries[index];
            drawable[index] = !entry.fontName.empty() && CanDrawBookFont(entry.path);
            return Status::Ok();
        });
        // The loop takes index 0, 1, 2, … in turn, so cells and leftOut keep the list's order
        // whatever order the helpers finish in; this pass fills the first half of the progress
        // range.
        for (std::size_t index = 0; index < total; ++index) {
            if (cancel.requested()) {
                check.Halt();
                outcome.stopped = true;
                return fail("stopped");
            }
            check.Take(index);
            progress.Advance(index, total * 2);
            if (drawable[index])
                cells.push_back(request.entries[index]);
            else if (!request.entries[index].fontName.empty())
                outcome.leftOut.push_back(request.entries[index].path);
        }
    }
    if (cells.empty())
        return fail(texts.Text(FontBookWindow, 1));

    const BookNames names = BookNames::FromFirstPage(request.firstPage);
    const int fonts = static_cast<int>(cells.size());
    // From here on only the drawable fonts count, so picture numbers and the page count follow
    // cells, not the request.
    const int pages = BookPageCount(fonts, settings.columns, settings.linesPerPage);
    const std::vector<std::string> targets = BookFiles(folder, names, settings, fonts, pages);
    // Checked before anything is staged, so a conflict costs no drawing; MoveIntoPlace checks
    // again for files that appear meanwhile.
    if (!request.overwrite) {
        for (const std::string& target : targets) {
            if (PathExists(target))
                return fail(target + " exists already");
        }
    }

    // Staging inside D keeps every staged file on D's file system, which rename needs.
    Staging staging(folder);
    if (staging.path().empty())
        return fail("cannot write into " + folder + ": " + ErrnoText(staging.error()));
    const std::string pictureFolder = PictureFolder(settings);
    const std::string stagedPictures = pictureFolder.empty() ? staging.path() : Join(staging.path(), pictureFolder);
    if (!pictureFolder.empty() && ::mkdir(stagedPictures.c_str(), 0777) != 0)
        return fail("cannot write into " + folder + ": " + ErrnoText(errno));

    std::vector<Placed> placed;
    {
        const BookPictureStyle style = PictureStyleOf(settings);
        // Pictures share slotTotal buffers, chosen by index % slotTotal, instead of one buffer per
        // font; SlotsFor gives the count for the helpers in use.
        const std::size_t slotTotal = OrderedWork::SlotsFor(OrderedWork::HelpersFor(cells.size()));
        std::vector<std::string> encoded(slotTotal);
        OrderedWork draw(cells.size(), OrderedWork::HelpersFor(cells.size()), [&](std::size_t index) {
            // The first cell number of the picture's row, counting from 1: with 3 columns, index 4
            // gives 4 / 3 * 3 + 1 = 4, so every cell of a row gets the same background.
            const int rowStart = static_cast<int>(index) / settings.columns * settings.columns + 1;
            const Rgb background = RowIsClassA(rowStart, settings.columns) ? settings.rowAColour : settings.rowBColour;
            const QImage picture = DrawBookPicture(cells[index].path, cells[index].fontName, style, background);
            // A file that passed CanDrawBookFont but still gives no picture fails the whole run
            // instead of being left out.
            if (picture.isNull())
                return Status::Error(cells[index].path + " could not be drawn");
            return EncodeBookPicture(picture, encoded[index % slotTotal]);
        });
        for (std::size_t index = 0; index < cells.size(); ++index) {
            if (cancel.requested()) {
                draw.Halt();
                outcome.stopped = true;
                return fail("stopped");
            }
            const Status drawn = draw.Take(index);
            if (!drawn) {
                draw.Halt();
                return fail(drawn.message());
            }
            const std::string name = PictureName(static_cast<int>(index) + 1);
            const std::string staged = Join(stagedPictures, name);
            // Pictures are numbered from 1 in cells order, matching the names BookFiles gives.
            if (const Status written = WriteNewFile(staged, encoded[index % slotTotal]); !written) {
                draw.Halt();
                return fail(written.message());
            }
            // Emptying the slot frees the picture's bytes before a later index uses the same slot.
            encoded[index % slotTotal].clear();
            placed.push_back({staged, Join(pictureFolder.empty() ? folder : Join(folder, pictureFolder), name)});
            // Second half of the progress range: with 10 entries and 5 drawable fonts, index 2
            // reports 10 + 2 * 10 / 5 = 14 of 20.
            progress.Advance(total + index * total / cells.size(), total * 2);
        }
    }

    const std::string css = Join(staging.path(), "glyvantstyle.css");
    if (const Status written = WriteNewFile(css, BookStyleSheet(settings)); !written)
        return fail(written.message());
    placed.push_back({css, Join(folder, "glyvantstyle.css")});
    auto html = BookPagesHtml(cells, settings, names, request.bookTexts, texts);
    // Page 1 goes last, so the book opens only once it is whole.
    for (auto it = html.rbegin(); it != html.rend(); ++it) {
        const std::string staged = Join(staging.path(), it->first);
        if (const Status written = WriteNewFile(staged, it->second); !written)
            return fail(written.message());
        placed.push_back({staged, Join(folder, it->first)});
    }
    // The last point at which a stop is honoured; once MoveIntoPlace starts, the run either
    // completes or rolls back.
    if (cancel.requested()) {
        outcome.stopped = true;
        return fail("stopped");
    }
    if (const Status moved =
            MoveIntoPlace(placed, pictureFolder.empty() ? std::string() : Join(folder, pictureFolder), request.overwrite);
        !moved)
        return fail(moved.message());
    filecopy::SyncFolder(folder);
    progress.Advance(total * 2, total * 2);
    outcome.fonts = fonts;
    outcome.pages = pages;
    // The path of page 1 inside D, for the caller to open.
    outcome.firstPagePath = Join(folder, names.page(1));
    return outcome;
}

} // namespace glyvant
