/*
 * Wires each main-window menu and toolbar action to a handler, and most handlers only hand the
 * work on to the CommandWindow given at construction, which supplies the state, texts, lists and
 * panels. Several actions share one handler, and the colour scheme, sample text and pangram
 * actions become lambdas that carry the scheme index or the text. The print form is created on
 * first use and kept, while the renamer, duplicate finder and font book are modal and built fresh
 * on each call. List-based commands read the active tab's list through ListEntries, which keeps
 * the list's own order.
 */
#include "ui/MainCommands.h"

#include "operations/FontOperations.h"
#include "platform/PathNames.h"
#include "catalogue/FontListModel.h"
#include "ui/BrowseController.h"
#include "ui/BrowseTab.h"
#include "ui/DrawnIcons.h"
#include "ui/FontListView.h"
#include "ui/FontSelectionPanel.h"
#include "ui/FontViewPanel.h"
#include "ui/MainMenus.h"
#include "ui/MainOperationHost.h"
#include "ui/TfrmDupFonts.h"
#include "ui/TfrmFontBook.h"
#include "ui/TfrmFontRenamer.h"
#include "ui/TfrmPrint.h"
#include "ui/UiTexts.h"
#include "view/FontListText.h"
#include "view/SampleTexts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QUrl>

namespace glyvant {
namespace {

// Where the maker and the program live on the web.
constexpr const char* MakerAddress = "https://duskmere.example/";
constexpr const char* ProductAddress = "https://duskmere.example/glyvant/";
// The same file serves both help actions.
constexpr const char* HelpFileName = "README.md";
// The number of the window text shown above a folder or link that could not be opened.
constexpr int InvalidLinkMessage = 498;

} // namespace

MainCommands::MainCommands(CommandWindow& window, QObject* parent) : QObject(parent), m_window(window)
{
    Connect(MainAction::HideFontSelectionPanel1, &MainCommands::HideFontSelectionPanel1Click);
    Connect(MainAction::HideFontDetailPanel1, &MainCommands::HideFontDetailPanel1Click);
    Connect(MainAction::FontCompare1, &MainCommands::FontCompare1Click);
    Connect(MainAction::WrapText1, &MainCommands::WrapText1Click);
    Connect(MainAction::CopyFontListtoClipboard1, &MainCommands::CopyFontListtoClipboard1Click);
    Connect(MainAction::CopyExtendedFontListtoclipboard1, &MainCommands::CopyExtendedFontListtoclipboard1Click);
    Connect(MainAction::ExploreWindowsFontsFolder1, &MainCommands::ExploreWindowsFontsFolder1Click);
    Connect(MainAction::UninstalledFolder1, &MainCommands::UninstalledFolder1Click);
    Connect(MainAction::BrowseWindowsfontFolder1, &MainCommands::BrowseWindowsfontFolder1Click);
    Connect(MainAction::BrowseUninstalledFolder1, &MainCommands::BrowseUninstalledFolder1Click);
    Connect(MainAction::browsefolder1, &MainCommands::browsefolder1Click);
    Connect(MainAction::FontRenamer1, &MainCommands::FontRenamer1Click);
    Connect(MainAction::DuplicateFonts1, &MainCommands::DuplicateFonts1Click);
    Connect(MainAction::Print1, &MainCommands::Print1Click);
    Connect(MainAction::btnPrint, &MainCommands::Print1Click);
    Connect(MainAction::CreateHTMLFontBook1, &MainCommands::CreateHTMLFontBook1Click);
    Connect(MainAction::btnReport, &MainCommands::CreateHTMLFontBook1Click);
    Connect(MainAction::ShowHelpFile1, &MainCommands::ShowHelpFile1Click);
    Connect(MainAction::btnhelp, &MainCommands::ShowHelpFile1Click);
    Connect(MainAction::ViewReadmetxt1, &MainCommands::ViewReadmetxt1Click);
    Connect(MainAction::About1, &MainCommands::About1Click);
    Connect(MainAction::SelectAllFonts1, &MainCommands::SelectAllFonts1Click);
    Connect(MainAction::InvertSelection1, &MainCommands::InvertSelection1Click);
    Connect(MainAction::ExplorethisFolder1, &MainCommands::ExplorethisFolder1Click);
    Connect(MainAction::Properties1, &MainCommands::Properties1Click);
    Connect(MainAction::VisitWebSite1, [this] { Open(MakerAddress, false); });
    Connect(MainAction::VisitGlyvantPage1, [this] { Open(ProductAddress, false); });
    Connect(MainAction::Exit1, [this] { m_window.widget()->close(); });
    Connect(MainAction::ShowTips1, [this] { m_window.ShowTips1Click(); });
    Connect(MainAction::RefreshFontlist1, [this] { m_window.RefreshFontlist1Click(); });
    Connect(MainAction::btnRefresh, [this] { m_window.RefreshFontlist1Click(); });

    // A scheme's position in this array is the index handed to ApplyColourScheme, so BlackWhite1
    // gives 0 and OrangeDarkGreen1 gives 4; reordering changes which scheme each item applies.
    const MainAction schemes[] = {MainAction::BlackWhite1, MainAction::GreenYellow1, MainAction::BlueAqua1,
                                  MainAction::PurpleYellow1, MainAction::OrangeDarkGreen1};
    for (int i = 0; i < static_cast<int>(std::size(schemes)); ++i)
        Connect(schemes[i], [this, i] { m_window.fontView()->ApplyColourScheme(i); });
    const std::pair<MainAction, SampleText> samples[] = {
        {MainAction::Alphabet1, SampleText::Alphabet},
        {MainAction::NumericsSymbols1, SampleText::NumericsSymbols},
        {MainAction::AlphabetNumericsSymbols1, SampleText::AlphabetNumericsSymbols},
        {MainAction::ASCIICharacters1, SampleText::AsciiCharacters},
    };
    for (const auto& [name, text] : samples)
        Connect(name, [this, text = text] { m_window.fontView()->SetPaneLines(SampleTextLines(text)); });
    const MainAction pangrams[] = {MainAction::Pangram1, MainAction::Pangram2, MainAction::Pangram3,
                                   MainAction::Pangram4};
    // Each pangram index up to PangramCount must have an action, so the array and the count must
    // change together.
    static_assert(std::size(pangrams) == PangramCount);
    for (int i = 0; i < PangramCount; ++i)
        Connect(pangrams[i], [this, i] {
            // The language is read when the action fires, so a language change later still gets
            // the matching pangram.
            m_window.fontView()->SetPaneLines({PangramText(i, m_window.state().Language)});
        });

    // The operations: the window forwards them to the active list.
    Connect(MainAction::btnCopyTo, [this] { m_window.CopyFonts1Click(0); });
    // The To buttons and the pop-up items reach the same window handlers, with 0 for the copy
    // actions and 1 for the move actions.
    Connect(MainAction::btnMoveTo, [this] { m_window.CopyFonts1Click(1); });
    Connect(MainAction::btnArchive, [this] { m_window.ArchiveFonts1Click(); });
    Connect(MainAction::popCopyFonts, [this] { m_window.CopyFonts1Click(0); });
    Connect(MainAction::popMoveFonts, [this] { m_window.CopyFonts1Click(1); });
    Connect(MainAction::popArchiveFonts, [this] { m_window.ArchiveFonts1Click(); });
    Connect(MainAction::popInstall, [this] { m_window.btnInstallClick(); });
    Connect(MainAction::popUninstall, [this] { m_window.btnUninstallClick(); });
    Connect(MainAction::popLoad, [this] { m_window.btnLoadClick(); });
    Connect(MainAction::popUnload, [this] { m_window.btnUnloadClick(); });
    Connect(MainAction::popDelete, [this] { m_window.btnDeleteClick(); });
    Connect(MainAction::Registry1, [this] { m_window.Registry1Click(); });
    Connect(MainAction::RegistryCheck1, [this] { m_window.RegistryCheck1Click(); });
}

// Connecting with this as the context ends every connection when this object is destroyed.
void MainCommands::Connect(MainAction action, void (MainCommands::*handler)())
{
    connect(m_window.menus().action(action), &QAction::triggered, this, handler);
}

void MainCommands::Connect(MainAction action, std::function<void()> handler)
{
    connect(m_window.menus().action(action), &QAction::triggered, this, std::move(handler));
}

void MainCommands::HideFontSelectionPanel1Click()
{
    // The panels are laid out again only when the toggle reports a change.
    if (m_window.state().Preview.Panels.ToggleSelectionPanel())
        m_window.ApplyPanelVisibility();
}

void MainCommands::HideFontDetailPanel1Click()
{
    if (m_window.state().Preview.Panels.ToggleDetailPanel(m_window.leftPanelWidth()))
        m_window.ApplyPanelVisibility();
}

void MainCommands::FontCompare1Click()
{
    // The action is checkable, so on triggered its checked state already shows the new choice, and
    // the panes are rebuilt to match it.
    m_window.state().Preview.SetCompare(m_window.menus().action(MainAction::FontCompare1)->isChecked());
    m_window.fontView()->SetPanes();
}

void MainCommands::WrapText1Click()
{
    m_window.fontView()->SetWrap(m_window.menus().action(MainAction::WrapText1)->isChecked());
}

void MainCommands::CopyFontListtoClipboard1Click()
{
    // Only names here; the extended command below also adds each font's path.
    const std::string text = FontNamesText(m_window.state().ListRecords(m_window.activeTab()));
    QApplication::clipboard()->setText(QString::fromStdString(text));
}

void MainCommands::CopyExtendedFontListtoclipboard1Click()
{
    const std::string text = FontNamesAndPathsText(m_window.state().ListRecords(m_window.activeTab()));
    QApplication::clipboard()->setText(QString::fromStdString(text));
}

void MainCommands::Open(const std::string& target, bool folder)
{
    // A failed open shows the window's text, then the target on its own line.
    PlatformServices& platform = m_window.state().platform();
    const bool opened = folder ? platform.OpenFolder(target) : platform.OpenUrl(target);
    if (!opened)
        m_window.ShowWarning(m_window.texts().Text(InvalidLinkMessage) + QStringLiteral("\n")
                             + QString::fromStdString(target));
}

void MainCommands::ExploreWindowsFontsFolder1Click()
{
    Open(m_window.state().platform().FontsFolder(), true);
}

void MainCommands::UninstalledFolder1Click()
{
    Open(m_window.state().Settings.UninstallFolder, true);
}

void MainCommands::BrowseWindowsfontFolder1Click()
{
    m_window.BrowseTo(m_window.state().platform().FontsFolder());
}

void MainCommands::BrowseUninstalledFolder1Click()
{
    m_window.BrowseTo(m_window.state().Settings.UninstallFolder);
}

void MainCommands::browsefolder1Click()
{
    // The dialog starts at the saved browse folder; Cancel returns an empty string, and nothing is
    // saved then or when the choice is not a folder.
    const QString chosen = QFileDialog::getExistingDirectory(
        m_window.widget(), m_window.texts().Text(630), QString::fromStdString(m_window.state().Settings.Window.BrowseFolder));
    if (!chosen.isEmpty() && IsFolder(chosen.toStdString()))
        m_window.SetDefaultBrowseFolder(chosen.toStdString());
}

void MainCommands::FontRenamer1Click()
{
    // The renamer works on the active list's records, in list order.
    const std::vector<TGvFont*> records = m_window.activeList()->listModel().entries();
    TfrmFontRenamer renamer(records, m_window.state().platform(), DrawnIcons::FontTypeIcons(), m_window.widget());
    // Paths that change while the renamer is open repaint the lists at once, and they are
    // repainted once more after it closes.
    connect(&renamer, &TfrmFontRenamer::fontPathsChanged, this, [this] { m_window.RepaintLists(); });
    renamer.exec();
    m_window.RepaintLists();
}

void MainCommands::DuplicateFonts1Click()
{
    TfrmDupFonts dupes(m_window.state().platform(), m_window.widget());
    dupes.exec();
}

namespace {

// The entries of a list in its order: all, or the selected ones.
std::vector<const TGvFont*> ListEntries(const FontListView& view, bool selectedOnly)
{
    const std::vector<TGvFont*>& entries = view.listModel().entries();
    std::vector<const TGvFont*> chosen;
    if (!selectedOnly) {
        chosen.assign(entries.begin(), entries.end());
        return chosen;
    }
    // selectedRows need not come in row order (selecting row 5, then row 2, gives 5, 2), so the
    // rows are sorted to keep list order; rows with no entry are skipped.
    std::vector<int> rows;
    for (const QModelIndex& index : view.selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    for (const int row : rows) {
        if (const TGvFont* entry = view.listModel().entryAt(row))
            chosen.push_back(entry);
    }
    return chosen;
}

} // namespace

void MainCommands::Print1Click()
{
    MainState& state = m_window.state();
    // The print form is parented to the main window and reused, so its settings last between
    // openings.
    if (!m_print)
        m_print = new TfrmPrint(state.Language, state.Settings, &state.store(), m_window.widget());
    TfrmPrint::ListSource list;
    const LeftTab tab = m_window.activeTab();
    FontListView* view = m_window.activeList();
    // The entries are gathered only when the print form calls this, for all fonts or just the
    // selected ones, so a selection made after opening still counts.
    list.entries = [view](bool selectedOnly) {
        std::vector<PrintEntry> entries;
        for (const TGvFont* font : ListEntries(*view, selectedOnly))
            entries.push_back({font->FontName, font->FontPath});
        return entries;
    };
    // Only the browse and collection tabs name a source; on other tabs it keeps its default.
    if (tab == LeftTab::Browse) {
        list.source.kind = PrintSource::Kind::Folder;
        list.source.name = m_window.browser().browsedFolder();
        list.source.subfolders = m_window.browser().browsedSubfolders();
    } else if (tab == LeftTab::Collections) {
        list.source.kind = PrintSource::Kind::Collection;
        list.source.name = m_window.openCollectionName();
    }
    m_print->Open(std::move(list));
}

void MainCommands::CreateHTMLFontBook1Click()
{
    MainState& state = m_window.state();
    std::vector<BookCell> entries;
    for (const TGvFont* font : ListEntries(*m_window.activeList(), false))
        entries.push_back({font->FontName, font->FontPath});
    // A fresh window each time: every setting starts from its default.
    TfrmFontBook book(state.Language, state.Settings, std::move(entries),
                      [&state](const std::string& url) { return state.platform().OpenUrl(url); }, m_window.widget());
    m_window.BindColourButtons(book);
    book.exec();
}

std::string MainCommands::HelpFile(const char* name) const
{
    // The installed copy lives beside the program's folder: a program in prefix/bin finds
    // prefix/share/doc/glyvant/README.md. It is opened as a file URL, and the product page stands
    // in when it is missing.
    const QDir program(QCoreApplication::applicationDirPath());
    const QString installed = program.filePath(QStringLiteral("../share/doc/glyvant/") + QString::fromLatin1(name));
    return QFileInfo::exists(installed) ? QUrl::fromLocalFile(QFileInfo(installed).absoluteFilePath()).toString().toStdString()
                                        : std::string(ProductAddress);
}

void MainCommands::ShowHelpFile1Click()
{
    Open(HelpFile(HelpFileName), false);
}

// Opens the same help file as ShowHelpFile1Click.
void MainCommands::ViewReadmetxt1Click()
{
    Open(HelpFile(HelpFileName), false);
}

void MainCommands::About1Click()
{
    // The caption is the menu item's text with its '&' accelerator marks removed.
    QMessageBox::about(m_window.widget(), m_window.texts().Text("About1.Caption").remove(QLatin1Char('&')),
                       QStringLiteral("<b>%1</b><br>Duskmere Software").arg(QStringLiteral(GLYVANT_VERSION_TEXT)));
}

void MainCommands::SelectAllFonts1Click()
{
    // The window's operations act on the list type that matches the active tab, and the status bar
    // is then refreshed to show the new selection.
    m_window.operations().SelectAll(ToListTab(m_window.activeTab()));
    m_window.Updatestatbar(false);
}

void MainCommands::InvertSelection1Click()
{
    m_window.operations().InvertSelection(ToListTab(m_window.activeTab()));
    m_window.Updatestatbar(false);
}

void MainCommands::ExplorethisFolder1Click()
{
    m_window.operations().ExploreFolder(ToListTab(m_window.activeTab()));
}

void MainCommands::Properties1Click()
{
    m_window.operations().Properties(ToListTab(m_window.activeTab()));
}

} // namespace glyvant
