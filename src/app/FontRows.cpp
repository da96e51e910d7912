/*
 * Turns catalogue font records into output rows. For each column, RowCells takes the cell text
 * from CellText, except the example column, which shows the default preview text. Text output
 * joins the cells with tabs on one line per font and ends with a count line. JSON output writes
 * one font object per record into a "fonts" array, sending the text out in pieces as it grows.
 */
#include "app/FontRows.h"

#include "app/FontJson.h"
#include "app/JsonWriter.h"
#include "app/PlainText.h"
#include "catalogue/ExampleText.h"
#include "catalogue/FontColumns.h"

#include <iostream>

namespace glyvant {

std::array<std::string, 7> RowCells(TGvFont& record, bool collectionView)
{
    // The array has seven slots, so FontColumnCount must not be more than seven.
    std::array<std::string, 7> cells;
    for (int column = 0; column < FontColumnCount; ++column)
        cells[static_cast<std::size_t>(column)] = column == ColumnExample
                                                      ? ExampleText(record, kDefaultPreviewText, collectionView).text
                                                      : CellText(record, column);
    return cells;
}

void AppendRowLine(TGvFont& record, std::string& out, bool collectionView)
{
    bool first = true;
    for (const std::string& cell : RowCells(record, collectionView)) {
        if (!first)
            out += '\t';
        first = false;
        // Cells stay on one line and in their own column, and nothing from
        // the font file reaches the terminal as a control character.
        AppendPlainText(out, cell);
    }
}

// The returned line has no trailing newline; the caller adds one.
std::string RowLine(TGvFont& record, bool collectionView)
{
    std::string line;
    AppendRowLine(record, line, collectionView);
    return line;
}

void PrintRows(const std::vector<TGvFont*>& rows, bool json, bool withState, long files)
{
    if (json) {
        // Written out in pieces: a document of thousands of fonts need not
        // be held whole.
        constexpr std::size_t kPiece = 64 * 1024;
        JsonWriter document;
        document.BeginObject().Key("fonts").BeginArray();
        for (const TGvFont* record : rows) {
            AppendFontObject(*record, withState, document);
            // Once the text built so far reaches 64 KiB, it is sent to standard output instead of
            // waiting for the whole list.
            if (document.text().size() >= kPiece)
                document.FlushTo(std::cout);
        }
        document.EndArray().Field("count", rows.size());
        // A negative files count leaves the "files" field out, so the field appears only when the
        // caller knows the count.
        if (files >= 0)
            document.Field("files", files);
        document.EndObject();
        std::cout << document.text() << '\n';
    } else {
        std::string text;
        for (TGvFont* record : rows) {
            AppendRowLine(*record, text);
            text += '\n';
        }
        // The closing line reads, for example, "12 fonts in 9 files", or "12 fonts" when files is
        // negative.
        text += std::to_string(rows.size()) + " fonts";
        if (files >= 0)
            text += " in " + std::to_string(files) + " files";
        text += '\n';
        std::cout << text;
    }
}

} // namespace glyvant
