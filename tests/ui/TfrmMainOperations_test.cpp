// The font operations as the main window offers them: its buttons and
// context menu follow the selection, and a click runs the operation on the
// active list.
#include "ui/TfrmMain.h"

#include "support/FakePlatform.h"
#include "support/TestEnvironment.h"
#include "UiTestApplication.h"
#include "ui/FontListView.h"
#include "ui/FontSelectionPanel.h"
#include "ui/MainMenus.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace glyvant::test {
namespace {

class TfrmMainOperationsTest : public ApplicationSuite {
protected:
    void SetUp() override
    {
        for (const char* name : {"GlyvantTestSans-Regular.ttf", "GlyvantTestSans-Bold.ttf"})
            ASSERT_TRUE(WriteFile(m_folder.file(name), ReadFileBytes(FixtureDir() + "/" + name)));
        auto platform = std::make_unique<FakePlatform>();
        platform->AddFace("Alpha", {"Alpha", "Alpha Regular", FaceInfo::TrueType, ""});
        m_fake = platform.get();
        TfrmMain::Options options;
        options.platform = std::move(platform);
        options.tipsAtStart = false;
        m_window = std::make_unique<TfrmMain>(std::move(options));
        m_window->show();
        Settle();
        m_window->BrowseTo(m_folder.path());
        ASSERT_TRUE(WaitForBrowse(*m_window));
        Settle();
    }

    void TearDown() override
    {
        if (m_window)
            m_window->close();
    }

    static void Settle()
    {
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    }

    // Install, Uninstall, Load, Unload, Delete.
    std::vector<bool> Buttons() const
    {
        std::vector<bool> enabled;
        for (int i = 0; i < FontSelectionPanel::OperationCount; ++i)
            enabled.push_back(m_window->SelectionPanel()->OperationButton(i)->isEnabled());
        return enabled;
    }

    std::vector<bool> PopupItems() const
    {
        m_window->mnuFontPopupPopup();
        std::vector<bool> enabled;
        for (MainAction item : {MainAction::popInstall, MainAction::popUninstall, MainAction::popLoad,
                                MainAction::popUnload, MainAction::popDelete, MainAction::RemoveFromCollection1,
                                MainAction::Properties1, MainAction::ExplorethisFolder1})
            enabled.push_back(m_window->Menus().Action(item)->isEnabled());
        return enabled;
    }

    ScopedXdgEnvironment m_environment;
    TempDir m_folder;
    FakePlatform* m_fake = nullptr;
    std::unique_ptr<TfrmMain> m_window;
};

TEST_F(TfrmMainOperationsTest, ButtonsAndContextMenuFollowTheSelection)
{
    FontListView* browse = m_window->List(LeftTab::Browse);
    ASSERT_EQ(m_window->ActiveTab(), LeftTab::Browse);
    ASSERT_EQ(browse->Model().rowCount(), 2);

    // A font file that is neither installed nor loaded.
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, true, false, true}));
    EXPECT_EQ(PopupItems(), (std::vector<bool>{true, false, true, false, true, false, true, true}));

    browse->selectionModel()->clear();
    Settle();
    EXPECT_EQ(Buttons(), std::vector<bool>(5, false));
    EXPECT_EQ(PopupItems(), std::vector<bool>(8, false));

    // Several entries: every operation is offered, each checks its fonts.
    m_window->Menus().Action(MainAction::SelectAllFonts1)->trigger();
    Settle();
    EXPECT_EQ(browse->SelectedCount(), 2);
    EXPECT_EQ(Buttons(), std::vector<bool>(5, true));

    // The installed list has its own selection and rules.
    m_window->SelectionPanel()->Tabs()->setCurrentIndex(static_cast<int>(LeftTab::Installed));
    Settle();
    ASSERT_EQ(m_window->List(LeftTab::Installed)->SelectedCount(), 1);
    // A face without a file: there is nothing to install, unload or delete.
    EXPECT_EQ(Buttons(), std::vector<bool>(5, false));
}

TEST_F(TfrmMainOperationsTest, LoadClickLoadsTheSelectedFontForTheSession)
{
    FontListView* browse = m_window->List(LeftTab::Browse);
    browse->SelectOnly(1);
    Settle();
    TGvFont* chosen = browse->FirstSelectedEntry();
    ASSERT_NE(chosen, nullptr);
    m_fake->ClearRecords();

    m_window->SelectionPanel()->OperationButton(2)->click();
    Settle();

    EXPECT_EQ(m_fake->loadCalls(), std::vector<std::string>{chosen->FontPath});
    EXPECT_GE(m_fake->broadcastCount(), 1);
    EXPECT_TRUE(chosen->IsActive);
    // Loaded now: Unload takes Load's place, on the button and in the menu.
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, false, true, true}));
    EXPECT_EQ(PopupItems(), (std::vector<bool>{true, false, false, true, true, false, true, true}));
}

TEST_F(TfrmMainOperationsTest, ScansAndUnreadableFilesOfferNoOperation)
{
    // A 0-byte ".ttf": the reader finds no font in it.
    ASSERT_TRUE(WriteFile(m_folder.file("empty.ttf"), ""));
    FontListView* browse = m_window->List(LeftTab::Browse);
    ASSERT_TRUE(Buttons()[4]) << "Delete is offered for the selected font";

    // A new scan starts with nothing selected, and the buttons stay off
    // while it runs.
    m_window->BrowseTo(m_folder.path());
    ASSERT_TRUE(m_window->State().Catalogue.Scanning);
    EXPECT_EQ(Buttons(), std::vector<bool>(5, false));
    ASSERT_TRUE(WaitForBrowse(*m_window));
    Settle();

    // The nameless row sorts first and is selected after the scan.
    ASSERT_EQ(browse->Model().rowCount(), 3);
    ASSERT_NE(browse->FirstSelectedEntry(), nullptr);
    ASSERT_TRUE(browse->FirstSelectedEntry()->FontName.empty());
    EXPECT_EQ(Buttons(), std::vector<bool>(5, false));
    EXPECT_EQ(PopupItems(), (std::vector<bool>{false, false, false, false, false, false, true, true}));
}

} // namespace
} // namespace glyvant::test
