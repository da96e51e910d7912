/*
 * Holds the fixed texts and layout of the duplicate search results. A column table indexed by
 * DupColumn gives headers, widths and alignment. Helpers turn a path into its folder or its type
 * description. Builders make the status-panel texts, each of which starts with a space.
 */
#include "tools/DupTexts.h"

#include <QMimeDatabase>

#include <array>
#include <cstdio>

namespace glyvant {

namespace {

struct ColumnLook {
    const char* header;
    int width;
    Qt::Alignment alignment;
};

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// Order must match DupColumn; the three lookups use at(), so a column outside the table throws
// std::out_of_range.
const std::array<ColumnLook, DupColumnCount> kColumns = {{
    {"Filename", 150, kLeft},
    {"Folder", 150, kLeft},
    {"Size", 80, kRight},
    {"Dup File No", 80, kRight},
    {"Type", 150, kLeft},
    {"Modified", 120, kLeft},
    {"Accessed", 80, kLeft},
    {"Created", 120, kLeft},
}};

constexpr int kTypeNameLength = 80;

// " " + count + what, built by appending (GCC 12 warns falsely about the
// same expression written with +).
std::string Counted(std::uint64_t count, const char* what)
{
    std::string text(1, ' ');
    text += std::to_string(count);
    text += what;
    return text;
}

} // namespace

const char* DupColumnHeader(int column)
{
    return kColumns.at(static_cast<std::size_t>(column)).header;
}

int DupColumnWidth(int column)
{
    return kColumns.at(static_cast<std::size_t>(column)).width;
}

Qt::Alignment DupColumnAlignment(int column)
{
    return kColumns.at(static_cast<std::size_t>(column)).alignment;
}

std::string FolderOf(const std::string& path)
{
    // "/fonts/a.ttf" gives "/fonts", "/a.ttf" gives "/", and a bare "a.ttf" gives an empty folder.
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string FileTypeName(const std::string& path)
{
    const QMimeDatabase types;
    const QString comment = types.mimeTypeForFile(QString::fromStdString(path), QMimeDatabase::MatchExtension).comment();
    // left() counts QString characters, that is UTF-16 units.
    return comment.left(kTypeNameLength).toStdString();
}

std::string ElapsedText(std::int64_t milliseconds)
{
    // Hours are not wrapped: 3725000 ms is 3725 s and prints " 1:02:05".
    const std::int64_t seconds = milliseconds / 1000;
    char text[40];
    std::snprintf(text, sizeof text, " %lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

std::string CheckedText(std::uint64_t count)
{
    return Counted(count, " files checked");
}

std::string FoundText(std::uint64_t count)
{
    return Counted(count, " files found");
}

std::string ComparedText(std::uint64_t count)
{
    return Counted(count, " files compared");
}

std::string SummaryText(std::uint64_t compared, int sets, std::uint64_t rows, std::uint64_t linksSkipped)
{
    // For 120 compared, 4 sets, 9 rows and 2 links this reads " 120 files compared : 4 sets found
    // ( 9 files ) ; 2 hard links skipped (same file)".
    std::string text = Counted(compared, " files compared : ");
    text += std::to_string(sets);
    text += " sets found ( ";
    text += std::to_string(rows);
    text += " files )";
    if (linksSkipped > 0) {
        text += " ;";
        text += Counted(linksSkipped, " hard links skipped (same file)");
    }
    return text;
}

} // namespace glyvant
