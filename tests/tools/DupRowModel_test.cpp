/*
 * Checks DupRowModel as a Qt item model over DupRow values: SetRows fills it, and the display,
 * tooltip and header data come from each row's fields. The filename column alone carries the row's
 * check mark. ChangeMarks and ChangeRows each take a function that edits the row vector; the test
 * expects a marking rule to be reported as one dataChanged signal, and expects a removed row to
 * change the row count.
 */
#include "tools/DupRowModel.h"

#include "tools/DupMarking.h"
#include "tools/DupTexts.h"

#include <gtest/gtest.h>

namespace glyvant::test {
namespace {

// Builds a row whose path is "/f/" plus its name, so the tooltip of the filename column can be
// compared with a known full path.
DupRow Row(const std::string& name, int set)
{
    DupRow row;
    row.name = name;
    row.folder = "/f";
    row.path = "/f/" + name;
    row.size = 2048;
    row.setNumber = set;
    return row;
}

TEST(DupRowModel, ShowsTheRowsAndKeepsTheMarksTheUserSets)
{
    DupRowModel model;
    model.SetRows({Row("a.ttf", 1), Row("b.ttf", 1), Row("c.ttf", 2)});
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), DupColumnCount);
    EXPECT_EQ(model.index(1, DupColumnFilename).data().toString(), "b.ttf");
    EXPECT_EQ(model.index(2, DupColumnSetNumber).data().toString(), "2");
    EXPECT_EQ(model.index(0, DupColumnFilename).data(Qt::ToolTipRole).toString(), "/f/a.ttf");
    EXPECT_EQ(model.headerData(DupColumnSetNumber, Qt::Horizontal).toString(), DupColumnHeader(DupColumnSetNumber));

    // The check box is the first column's, and it is the row's mark.
    EXPECT_TRUE(model.flags(model.index(0, DupColumnFilename)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.flags(model.index(0, DupColumnFolder)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.setData(model.index(0, DupColumnFolder), Qt::Checked, Qt::CheckStateRole));
    ASSERT_TRUE(model.setData(model.index(2, DupColumnFilename), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(model.Rows()[2].checked);
    EXPECT_EQ(model.index(2, DupColumnFilename).data(Qt::CheckStateRole).toInt(), Qt::Checked);

    // A marking rule changes the marks the view shows.
    int changed = 0;
    // The expected count of one means a whole marking pass is reported as one change, not one
    // change per row.
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++changed; });
    model.ChangeMarks(MarkDuplicates);
    EXPECT_EQ(changed, 1);
    EXPECT_FALSE(model.Rows()[0].checked);
    EXPECT_TRUE(model.Rows()[1].checked);

    model.ChangeRows([](std::vector<DupRow>& rows) { rows.erase(rows.begin()); });
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, DupColumnFilename).data().toString(), "b.ttf");
}

} // namespace
} // namespace glyvant::test
