// The list adapter over the window's model and selection model.
#include "catalogue/FontListModel.h"
#include "operations/ModelOperationList.h"

#include <QItemSelectionModel>

#include <gtest/gtest.h>

namespace glyvant::test {
namespace {

// Drives the real FontListModel and QItemSelectionModel through the adapter, checking that list
// order, focus and removal come from the model.
TEST(ModelOperationList, SelectionFocusAndRemovalGoThroughTheModel)
{
    TGvFont fonts[4];
    FontListModel model;
    model.SetEntries({&fonts[0], &fonts[1], &fonts[2], &fonts[3]});
    QItemSelectionModel selection(&model);
    ModelOperationList list(model, selection);
    int currentChanges = 0;
    QObject::connect(&selection, &QItemSelectionModel::currentChanged, [&] { ++currentChanges; });

    selection.select(model.index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Row 2 is selected before row 0, yet selectedEntries is expected in row order.
    selection.select(model.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(list.selectedEntries(), (std::vector<TGvFont*>{&fonts[0], &fonts[2]})) << "in list order";
    // Selecting rows does not set a current index, so there is no focus yet.
    EXPECT_EQ(list.focusedEntry(), nullptr);

    // Inverting {0, 2} out of four rows should leave {1, 3}.
    list.InvertSelection();
    EXPECT_EQ(list.selectedEntries(), (std::vector<TGvFont*>{&fonts[1], &fonts[3]}));
    list.SelectAll();
    EXPECT_EQ(list.selectedEntries().size(), 4u);

    list.SelectAndFocus(&fonts[2]);
    EXPECT_EQ(list.selectedEntries(), std::vector<TGvFont*>{&fonts[2]});
    EXPECT_EQ(list.focusedEntry(), &fonts[2]);
    // SelectAndFocus must emit currentChanged exactly once through the selection model.
    EXPECT_EQ(currentChanges, 1) << "the list's change handling runs";

    // Removing row 1 shifts fonts[2] up a row, and the focus is expected to follow the record, not
    // the row number.
    list.RemoveEntry(&fonts[1]);
    EXPECT_EQ(list.entries(), (std::vector<TGvFont*>{&fonts[0], &fonts[2], &fonts[3]}));
    EXPECT_EQ(list.focusedEntry(), &fonts[2]);
    EXPECT_TRUE(list.Contains(&fonts[3]));
    EXPECT_FALSE(list.Contains(&fonts[1]));
}

} // namespace
} // namespace glyvant::test
