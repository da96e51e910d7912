#pragma once

#include "catalogue/ExampleText.h"
#include "catalogue/TGvFont.h"

#include <QAbstractTableModel>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace glyvant {

// Rows of one font view (installed, browse or collection). It holds only
// pointers to records owned elsewhere, in view order, and produces the
// column texts. The example text of a row whose font waits to be loaded
// loads it, so fonts load only when their row is first drawn.
class FontListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Role {
        RecordRole = Qt::UserRole + 1, // TGvFont* of the row, any column
        IconIndexRole,                 // FontIconIndex, name column only
    };
    // Loads the record's file into the font table; returns whether it did.
    using LoadFont = std::function<bool(TGvFont&)>;

    explicit FontListModel(QObject* parent = nullptr);

    // Null records are left out.
    void SetEntries(std::vector<TGvFont*> entries);
    void Append(TGvFont* record);
    // Appends the rows in one step (null records left out).
    void Append(const std::vector<TGvFont*>& records);
    void Clear();
    void RemoveAt(int row);
    TGvFont* EntryAt(int row) const;
    const std::vector<TGvFont*>& Entries() const { return m_entries; }
    // Row showing record, or -1.
    int RowOf(const TGvFont* record) const;

    void SetPreviewText(std::string previewText);
    const std::string& PreviewText() const { return m_previewText; }
    // The collection view marks entries whose file is gone (IsMissing).
    void SetCollectionView(bool collectionView);
    bool IsCollectionView() const { return m_collectionView; }
    void SetFileExists(FileExists fileExists);
    void SetLoadFont(LoadFont loadFont);

    // First row from startRow on, wrapping round to the top, whose font
    // name matches typed (IncrementalSearchMatches), or -1.
    int IndexOfIncremental(std::string_view typed, int startRow = 0) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Stable: rows that compare equal keep their order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QString ExampleCell(TGvFont& record) const;
    void ExamplesChanged();

    std::vector<TGvFont*> m_entries;
    std::string m_previewText;
    bool m_collectionView = false;
    FileExists m_fileExists = FileExistsOnDisk;
    LoadFont m_loadFont;
};

} // namespace glyvant
