/*
 * Tests exercise FontListModel, a Qt item model over TGvFont pointers, through its data, sort,
 * search and row-editing calls. The fixture owns the records in a deque, so pointers handed to
 * Append stay valid as more records are added. Cells are read through data() the way a view reads
 * them. Font loading and file checks are supplied through the SetLoadFont and SetFileExists
 * callbacks, so tests can count loads without real fonts.
 */
#include "catalogue/FontListModel.h"

#include "catalogue/FontColumns.h"

#include <gtest/gtest.h>

#include <QPersistentModelIndex>

#include <deque>

namespace glyvant {
namespace {

class FontListModelTest : public testing::Test {
protected:
    TGvFont* Add(const std::string& name, std::int32_t family = 0, const std::string& path = "/f/x.ttf")
    {
        // Each record gets the given name and family plus a path that defaults to /f/x.ttf, and
        // becomes the model's last row.
        TGvFont& record = m_records.emplace_back();
        record.FontName = name;
        record.FontFamily = family;
        record.FontPath = path;
        m_model.Append(&record);
        return &record;
    }

    QString Cell(int row, int column, int role = Qt::DisplayRole) const
    {
        return m_model.data(m_model.index(row, column), role).toString();
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const TGvFont* record : m_model.entries())
            names.push_back(record->FontName);
        return names;
    }

    std::deque<TGvFont> m_records; // stable addresses
    FontListModel m_model;
};

TEST_F(FontListModelTest, LoadsAPendingFontOnlyWhenItsExampleIsDrawnAndOnce)
{
    Add("Plain");
    TGvFont* pending = Add("Pending");
    pending->LoadPending = true;
    std::vector<std::string> loaded;
    // The callback only notes which record was asked to load.
    m_model.SetLoadFont([&](TGvFont& record) {
        loaded.push_back(record.FontName);
        return false; // a failed load is not retried at every repaint either
    });
    // The model replaces "<FONTNAME>" in the preview text with each record's font name.
    m_model.SetPreviewText("<FONTNAME> 123");

    // Reading every column except the example, including those of the pending record, must not
    // start a load.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < FontColumnCount; ++column)
            if (column != ColumnExample)
                Cell(row, column);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(Cell(0, ColumnExample), "Plain 123");
    EXPECT_TRUE(loaded.empty());

    // The first draw of the pending example loads it. The second draw finds LoadPending cleared
    // and loads nothing.
    EXPECT_EQ(Cell(1, ColumnExample), "Pending 123");
    EXPECT_EQ(Cell(1, ColumnExample), "Pending 123");
    EXPECT_EQ(loaded, std::vector<std::string>{"Pending"});
    EXPECT_FALSE(pending->LoadPending);
}

TEST_F(FontListModelTest, CollectionViewNeverLoadsAMissingFile)
{
    TGvFont* gone = Add("Gone", 0, "/f/gone.ttf");
    gone->LoadPending = true;
    bool fileThere = false;
    int loads = 0;
    m_model.SetCollectionView(true);
    m_model.SetFileExists([&](const std::string&) { return fileThere; });
    // This callback would count any call, so the count staying at zero proves no load was
    // attempted.
    m_model.SetLoadFont([&](TGvFont&) { return ++loads > 0; });

    // In the collection view a missing file marks the record missing. It still shows "Font not
    // Found" after the file appears, and LoadPending stays set.
    EXPECT_EQ(Cell(0, ColumnExample), "Font not Found");
    fileThere = true;
    EXPECT_EQ(Cell(0, ColumnExample), "Font not Found");
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(gone->IsMissing);
    EXPECT_TRUE(gone->LoadPending);
}

TEST_F(FontListModelTest, SortsStablyByTheShownTexts)
{
    struct Case {
        int column;
        Qt::SortOrder order;
        std::vector<std::string> expected;
    };
    // Names compare with ASCII case folding, so "arial" and "Arial" tie and keep their insertion
    // order in both directions, because descending reverses only unequal keys. The example column
    // never orders rows, so descending by it keeps the insertion order.
    const std::vector<Case> cases = {
        {ColumnFontName, Qt::AscendingOrder, {"arial", "Arial", "Courier", "Script A", "Zapf"}},
        {ColumnFontName, Qt::DescendingOrder, {"Zapf", "Script A", "Courier", "arial", "Arial"}},
        // Decorative < Modern (Monospace) < Script; equal styles keep their order
        {ColumnStyle, Qt::AscendingOrder, {"Zapf", "arial", "Courier", "Arial", "Script A"}},
        {ColumnStyle, Qt::DescendingOrder, {"Script A", "arial", "Courier", "Arial", "Zapf"}},
        {ColumnExample, Qt::DescendingOrder, {"arial", "Courier", "Zapf", "Arial", "Script A"}},
    };
    for (const Case& c : cases) {
        m_records.clear();
        m_model.Clear();
        Add("arial", 3);
        Add("Courier", 3);
        Add("Zapf", 5);
        Add("Arial", 3);
        Add("Script A", 4);
        m_model.sort(c.column, c.order);
        EXPECT_EQ(Names(), c.expected) << "column " << c.column << " order " << c.order;
    }
}

TEST_F(FontListModelTest, SelectionFollowsItsRowThroughASort)
{
    Add("b");
    TGvFont* c = Add("c");
    Add("a");
    // This persistent index points at the "c" row. After sorting by name it must move to row 2,
    // keep its column, and still resolve to the same record through RecordRole.
    const QPersistentModelIndex selected(m_model.index(1, ColumnPath));
    m_model.sort(ColumnFontName, Qt::AscendingOrder);
    EXPECT_EQ(selected.row(), 2);
    EXPECT_EQ(selected.column(), ColumnPath);
    EXPECT_EQ(m_model.data(selected, FontListModel::RecordRole).value<TGvFont*>(), c);
}

TEST_F(FontListModelTest, IncrementalSearchWrapsRound)
{
    Add("Arial");
    Add("Courier");
    Add("Arial Black");
    struct Case {
        const char* typed;
        int startRow;
        int expected;
    };
    // A search starts at startRow and wraps past the end, and no match gives -1. "ari" from row 1
    // skips row 1 and finds "Arial Black" at row 2. A start of 9, beyond the last row, also gives
    // row 2.
    const std::vector<Case> cases = {
        {"ari", 0, 0}, {"ari", 1, 2}, {"cou", 2, 1}, {"arial black", 0, 0}, {"zz", 0, -1}, {"ari", 9, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_model.IndexOfIncremental(c.typed, c.startRow), c.expected) << c.typed << " from " << c.startRow;
}

TEST_F(FontListModelTest, RowsHeaderAndRoles)
{
    TGvFont* first = Add("One");
    first->FontType = FontTypeOpenType;
    TGvFont* second = Add("Two");
    // Appending a null pointer adds no row.
    m_model.Append(nullptr);
    EXPECT_EQ(m_model.rowCount(), 2);
    EXPECT_EQ(m_model.headerData(ColumnFileName, Qt::Horizontal).toString(), "FileName");
    EXPECT_EQ(m_model.data(m_model.index(0, ColumnFontName), FontListModel::IconIndexRole).toInt(), 1);
    EXPECT_EQ(Cell(0, ColumnPath), "/f/");
    EXPECT_EQ(Cell(0, ColumnType), "OpenType");

    // Removing row 0 moves the later rows up, and the removed record has no row left (-1). Asking
    // for an entry or cell past the last row gives null or an invalid value.
    m_model.RemoveAt(0);
    EXPECT_EQ(m_model.entryAt(0), second);
    EXPECT_EQ(m_model.RowOf(first), -1);
    EXPECT_EQ(m_model.entryAt(1), nullptr);
    EXPECT_FALSE(m_model.data(m_model.index(1, 0)).isValid());
}

} // namespace
} // namespace glyvant
