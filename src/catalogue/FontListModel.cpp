/*
 * Qt table model over non-owning TGvFont pointers for one font view. Each change brackets the
 * vector update with the matching reset, insert or remove calls, so attached views stay in step.
 * data takes name and family from the record fields, the example column from ExampleText (loading
 * a pending font on the way), and the other columns from CellText. Two custom roles expose the
 * record pointer and the icon index. sort reorders rows by CellText keys and remaps persistent
 * indexes. Setting the preview text or the collection mode repaints the whole example column.
 */
#include "catalogue/FontListModel.h"

#include "catalogue/FontColumns.h"

#include <QSize>

#include <algorithm>
#include <numeric>

namespace glyvant {
namespace {

// Paired with each column's width in the SizeHintRole answer.
constexpr int HeaderHeight = 20;

} // namespace

FontListModel::FontListModel(QObject* parent) : QAbstractTableModel(parent) {}

void FontListModel::SetEntries(std::vector<TGvFont*> entries)
{
    // Nulls are removed so that no row holds null; IndexOfIncremental dereferences entries without
    // checking.
    std::erase(entries, nullptr);
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

void FontListModel::Append(TGvFont* record)
{
    if (record == nullptr)
        return;
    const int row = static_cast<int>(m_entries.size());
    beginInsertRows(QModelIndex(), row, row);
    m_entries.push_back(record);
    endInsertRows();
}

void FontListModel::Append(const std::vector<TGvFont*>& records)
{
    // Counted first because beginInsertRows needs the exact last row before any push: 5 rows plus
    // {a, null, b} inserts rows 5 to 6.
    const auto added = static_cast<int>(std::count_if(records.begin(), records.end(),
                                                      [](const TGvFont* record) { return record != nullptr; }));
    if (added == 0)
        return;
    const int row = static_cast<int>(m_entries.size());
    beginInsertRows(QModelIndex(), row, row + added - 1);
    for (TGvFont* record : records)
        if (record != nullptr)
            m_entries.push_back(record);
    endInsertRows();
}

void FontListModel::Clear()
{
    beginResetModel();
    m_entries.clear();
    endResetModel();
}

void FontListModel::RemoveAt(int row)
{
    // Rows out of range are ignored.
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_entries.erase(m_entries.begin() + row);
    endRemoveRows();
}

TGvFont* FontListModel::EntryAt(int row) const
{
    return row >= 0 && row < rowCount() ? m_entries[static_cast<std::size_t>(row)] : nullptr;
}

int FontListModel::RowOf(const TGvFont* record) const
{
    const auto found = std::find(m_entries.begin(), m_entries.end(), record);
    return found == m_entries.end() ? -1 : static_cast<int>(found - m_entries.begin());
}

void FontListModel::SetPreviewText(std::string previewText)
{
    m_previewText = std::move(previewText);
    ExamplesChanged();
}

void FontListModel::SetCollectionView(bool collectionView)
{
    m_collectionView = collectionView;
    ExamplesChanged();
}

void FontListModel::SetFileExists(FileExists fileExists)
{
    // An empty function falls back to FileExistsOnDisk, so m_fileExists is never empty.
    m_fileExists = fileExists ? std::move(fileExists) : FileExists(FileExistsOnDisk);
}

void FontListModel::SetLoadFont(LoadFont loadFont)
{
    // This may be empty, and then ExampleCell never loads a font.
    m_loadFont = std::move(loadFont);
}

int FontListModel::IndexOfIncremental(std::string_view typed, int startRow) const
{
    const int count = rowCount();
    if (count == 0)
        return -1;
    // startRow 10 with 4 rows starts at 3; starting at 2 visits rows 2, 3, 0, 1.
    const int start = std::clamp(startRow, 0, count - 1);
    for (int step = 0; step < count; ++step) {
        const int row = (start + step) % count;
        if (IncrementalSearchMatches(typed, *m_entries[static_cast<std::size_t>(row)]))
            return row;
    }
    return -1;
}

int FontListModel::rowCount(const QModelIndex& parent) const
{
    // Flat table: a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

int FontListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FontColumnCount;
}

QVariant FontListModel::data(const QModelIndex& index, int role) const
{
    TGvFont* record = EntryAt(index.row());
    if (record == nullptr || index.column() < 0 || index.column() >= FontColumnCount)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case ColumnFontName:
            return QString::fromStdString(record->FontName);
        case ColumnFamily:
            return QString::fromStdString(record->FontFace);
        case ColumnExample:
            return ExampleCell(*record);
        default:
            return QString::fromStdString(CellText(*record, index.column()));
        }
    case RecordRole:
        return QVariant::fromValue(record);
    case IconIndexRole:
        return index.column() == ColumnFontName ? QVariant(FontIconIndex(record->FontType)) : QVariant();
    default:
        return {};
    }
}

QVariant FontListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= FontColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(ColumnHeader(section));
    if (role == Qt::SizeHintRole)
        return QSize(ColumnWidth(section), HeaderHeight);
    return {};
}

void FontListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= FontColumnCount || column == ColumnExample)
        return; // every row compares equal: a stable sort changes nothing
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);

    // The texts are made once per row rather than once per comparison.
    std::vector<std::string> keys;
    keys.reserve(m_entries.size());
    for (const TGvFont* record : m_entries)
        keys.push_back(CellText(*record, column));
    std::vector<int> oldRows(m_entries.size());
    std::iota(oldRows.begin(), oldRows.end(), 0);
    const bool ascending = order == Qt::AscendingOrder;
    std::stable_sort(oldRows.begin(), oldRows.end(), [&](int a, int b) {
        const int result = CompareFontTexts(keys[static_cast<std::size_t>(a)], keys[static_cast<std::size_t>(b)]);
        // Descending tests result > 0 instead of reversing the list, so rows that compare equal
        // keep their original order in both directions.
        return ascending ? result < 0 : result > 0;
    });

    std::vector<TGvFont*> sorted;
    sorted.reserve(m_entries.size());
    // Inverts the permutation: oldRows {2, 0, 1} gives newRowOf {1, 2, 0}.
    std::vector<int> newRowOf(m_entries.size());
    for (std::size_t newRow = 0; newRow < oldRows.size(); ++newRow) {
        sorted.push_back(m_entries[static_cast<std::size_t>(oldRows[newRow])]);
        newRowOf[static_cast<std::size_t>(oldRows[newRow])] = static_cast<int>(newRow);
    }
    m_entries = std::move(sorted);

    // Persistent indexes still carry the old rows, since only the vector changed; each one moves
    // to its new row in the same column.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after.append(this->index(newRowOf[static_cast<std::size_t>(index.row())], index.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QString FontListModel::ExampleCell(TGvFont& record) const
{
    // The model is const here, but the record is not: loading the font and clearing LoadPending
    // change the record.
    const ExampleResult example = ExampleText(record, m_previewText, m_collectionView, m_fileExists);
    if (example.mustLoad && m_loadFont) {
        m_loadFont(record);
        // Cleared whatever the outcome, so a file that cannot be loaded is
        // not tried again at every repaint.
        record.LoadPending = false;
    }
    return QString::fromStdString(example.text);
}

void FontListModel::ExamplesChanged()
{
    // Skipped when empty, because index(-1, …) is invalid; only DisplayRole of the example column
    // is announced.
    if (!m_entries.empty())
        emit dataChanged(index(0, ColumnExample), index(rowCount() - 1, ColumnExample), {Qt::DisplayRole});
}

} // namespace glyvant
