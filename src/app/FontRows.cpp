#include "app/FontRows.h"

#include "catalogue/ExampleText.h"
#include "catalogue/FontColumns.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <iostream>

namespace glyvant {

std::array<std::string, 7> RowCells(TGvFont& record)
{
    std::array<std::string, 7> cells;
    for (int column = 0; column < FontColumnCount; ++column)
        cells[static_cast<std::size_t>(column)] = column == ColumnExample
                                                      ? ExampleText(record, kDefaultPreviewText, false).text
                                                      : CellText(record, column);
    return cells;
}

void AppendRowLine(TGvFont& record, std::string& out)
{
    bool first = true;
    for (const std::string& cell : RowCells(record)) {
        if (!first)
            out += '\t';
        first = false;
        const std::size_t start = out.size();
        out += cell;
        // Cells stay on one line and in their own column.
        for (std::size_t i = start; i < out.size(); ++i)
            if (out[i] == '\t' || out[i] == '\n' || out[i] == '\r')
                out[i] = ' ';
    }
}

std::string RowLine(TGvFont& record)
{
    std::string line;
    AppendRowLine(record, line);
    return line;
}

QJsonObject RowObject(TGvFont& record)
{
    const std::array<std::string, 7> cells = RowCells(record);
    QJsonObject object;
    for (int column = 0; column < FontColumnCount; ++column)
        object.insert(ColumnHeader(column), QString::fromStdString(cells[static_cast<std::size_t>(column)]));
    return object;
}

void PrintRows(const std::vector<TGvFont*>& rows, bool json, long files)
{
    if (json) {
        QJsonArray fonts;
        for (TGvFont* record : rows)
            fonts.append(RowObject(*record));
        QJsonObject document{{"fonts", fonts}, {"count", static_cast<qint64>(rows.size())}};
        if (files >= 0)
            document.insert("files", static_cast<qint64>(files));
        std::cout << QJsonDocument(document).toJson(QJsonDocument::Indented).toStdString();
    } else {
        std::string text;
        for (TGvFont* record : rows) {
            AppendRowLine(*record, text);
            text += '\n';
        }
        text += std::to_string(rows.size()) + " fonts";
        if (files >= 0)
            text += " in " + std::to_string(files) + " files";
        text += '\n';
        std::cout << text;
    }
    std::cout.flush();
}

} // namespace glyvant
