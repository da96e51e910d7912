#include "ui/MainCommands.h"

#include "operations/FontOperations.h"
#include "platform/PathNames.h"
#include "ui/BrowseTab.h"
#include "ui/DrawnIcons.h"
#include "ui/FontListView.h"
#include "ui/FontSelectionPanel.h"
#include "ui/FontViewPanel.h"
#include "ui/MainMenus.h"
#include "ui/MainOperationHost.h"
#include "ui/TfrmDupFonts.h"
#include "ui/TfrmFontRenamer.h"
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
#include <QMessageBox>
#include <QUrl>

namespace glyvant {
namespace {

// Where the maker and the program live on the web.
constexpr const char* MakerAddress = "https://duskmere.example/";
constexpr const char* ProductAddress = "https://duskmere.example/glyvant/";
constexpr const char* HelpFileName = "README.md";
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
    Connect(MainAction::Exit1, [this] { m_window.Widget()->close(); });
    Connect(MainAction::ShowTips1, [this] { m_window.ShowTips1Click(); });
    Connect(MainAction::RefreshFontlist1, [this] { m_window.RefreshFontlist1Click(); });
    Connect(MainAction::btnRefresh, [this] { m_window.RefreshFontlist1Click(); });

    const MainAction schemes[] = {MainAction::BlackWhite1, MainAction::GreenYellow1, MainAction::BlueAqua1,
                                  MainAction::PurpleYellow1, MainAction::OrangeDarkGreen1};
    for (int i = 0; i < static_cast<int>(std::size(schemes)); ++i)
        Connect(schemes[i], [this, i] { m_window.FontView()->ApplyColourScheme(i); });
    const std::pair<MainAction, SampleText> samples[] = {
        {MainAction::Alphabet1, SampleText::Alphabet},
        {MainAction::NumericsSymbols1, SampleText::NumericsSymbols},
        {MainAction::AlphabetNumericsSymbols1, SampleText::AlphabetNumericsSymbols},
        {MainAction::ASCIICharacters1, SampleText::AsciiCharacters},
    };
    for (const auto& [name, text] : samples)
        Connect(name, [this, text = text] { m_window.FontView()->SetPaneLines(SampleTextLines(text)); });
    const MainAction pangrams[] = {MainAction::Pangram1, MainAction::Pangram2, MainAction::Pangram3,
                                   MainAction::Pangram4};
    static_assert(std::size(pangrams) == PangramCount);
    for (int i = 0; i < PangramCount; ++i)
        Connect(pangrams[i], [this, i] {
            m_window.FontView()->SetPaneLines({PangramText(i, m_window.State().Language)});
        });

    // The operations: the window forwards them to the active list.
    Connect(MainAction::btnCopyTo, [this] { m_window.CopyFonts1Click(0); });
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

void MainCommands::Connect(MainAction action, void (MainCommands::*handler)())
{
    connect(m_window.Menus().Action(action), &QAction::triggered, this, handler);
}

void MainCommands::Connect(MainAction action, std::function<void()> handler)
{
    connect(m_window.Menus().Action(action), &QAction::triggered, this, std::move(handler));
}

void MainCommands::BuildFavoritesMenu()
{
    QMenu* menu = m_window.SelectionPanel()->Browse()->FavoritesMenu();
    menu->clear();
    QAction* add = menu->addAction(QString());
    add->setObjectName(QStringLiteral("MenuItem1"));
    m_window.Texts().Caption(add, "MenuItem1.Caption");
    QAction* organise = menu->addAction(QString());
    organise->setObjectName(QStringLiteral("OrganizeFavorites1"));
    m_window.Texts().Caption(organise, "OrganizeFavorites1.Caption");
    menu->addSeparator();
    const auto& favourites = m_window.State().Settings.Favorites;
    for (std::size_t i = 0; i < favourites.size(); ++i) {
        // No mnemonics: a folder name may hold "&".
        QString caption = QString::number(i + 1) + QStringLiteral(". ") + QString::fromStdString(favourites[i]);
        QAction* item = menu->addAction(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
        connect(item, &QAction::triggered, this, [this, folder = favourites[i]] { m_window.BrowseTo(folder); });
    }
    QMenu* folderMenu = m_window.SelectionPanel()->Browse()->FolderMenu();
    if (folderMenu->isEmpty()) {
        QAction* addFolder = folderMenu->addAction(QString());
        addFolder->setObjectName(QStringLiteral("A1"));
        m_window.Texts().Caption(addFolder, "AddtoFavorites1.Caption");
        folderMenu->addSeparator();
    }
}

void MainCommands::HideFontSelectionPanel1Click()
{
    if (m_window.State().Preview.Panels.ToggleSelectionPanel())
        m_window.ApplyPanelVisibility();
}

void MainCommands::HideFontDetailPanel1Click()
{
    if (m_window.State().Preview.Panels.ToggleDetailPanel(m_window.LeftPanelWidth()))
        m_window.ApplyPanelVisibility();
}

void MainCommands::FontCompare1Click()
{
    m_window.State().Preview.SetCompare(m_window.Menus().Action(MainAction::FontCompare1)->isChecked());
    m_window.FontView()->SetPanes();
}

void MainCommands::WrapText1Click()
{
    m_window.FontView()->SetWrap(m_window.Menus().Action(MainAction::WrapText1)->isChecked());
}

void MainCommands::CopyFontListtoClipboard1Click()
{
    const std::string text = FontNamesText(m_window.State().ListRecords(m_window.ActiveTab()));
    QApplication::clipboard()->setText(QString::fromStdString(text));
}

void MainCommands::CopyExtendedFontListtoclipboard1Click()
{
    const std::string text = FontNamesAndPathsText(m_window.State().ListRecords(m_window.ActiveTab()));
    QApplication::clipboard()->setText(QString::fromStdString(text));
}

void MainCommands::Open(const std::string& target, bool folder)
{
    PlatformServices& platform = m_window.State().Platform();
    const bool opened = folder ? platform.OpenFolder(target) : platform.OpenUrl(target);
    if (!opened)
        m_window.ShowWarning(m_window.Texts().Text(InvalidLinkMessage) + QStringLiteral("\n")
                             + QString::fromStdString(target));
}

void MainCommands::ExploreWindowsFontsFolder1Click()
{
    Open(m_window.State().Platform().FontsFolder(), true);
}

void MainCommands::UninstalledFolder1Click()
{
    Open(m_window.State().Settings.UninstallFolder, true);
}

void MainCommands::BrowseWindowsfontFolder1Click()
{
    m_window.BrowseTo(m_window.State().Platform().FontsFolder());
}

void MainCommands::BrowseUninstalledFolder1Click()
{
    m_window.BrowseTo(m_window.State().Settings.UninstallFolder);
}

void MainCommands::browsefolder1Click()
{
    const QString chosen = QFileDialog::getExistingDirectory(
        m_window.Widget(), m_window.Texts().Text(630), QString::fromStdString(m_window.State().Settings.Window.BrowseFolder));
    if (!chosen.isEmpty() && IsFolder(chosen.toStdString()))
        m_window.SetDefaultBrowseFolder(chosen.toStdString());
}

void MainCommands::FontRenamer1Click()
{
    // The renamer works on the active list's records, in list order.
    const std::vector<TGvFont*> records = m_window.ActiveList()->Model().Entries();
    TfrmFontRenamer renamer(records, m_window.State().Platform(), DrawnIcons::FontTypeIcons(), m_window.Widget());
    connect(&renamer, &TfrmFontRenamer::fontPathsChanged, this, [this] { m_window.RepaintLists(); });
    renamer.exec();
    m_window.RepaintLists();
}

void MainCommands::DuplicateFonts1Click()
{
    TfrmDupFonts dupes(m_window.State().Platform(), m_window.Widget());
    dupes.exec();
}

std::string MainCommands::HelpFile(const char* name) const
{
    const QDir program(QCoreApplication::applicationDirPath());
    const QString installed = program.filePath(QStringLiteral("../share/doc/glyvant/") + QString::fromLatin1(name));
    return QFileInfo::exists(installed) ? QUrl::fromLocalFile(QFileInfo(installed).absoluteFilePath()).toString().toStdString()
                                        : std::string(ProductAddress);
}

void MainCommands::ShowHelpFile1Click()
{
    Open(HelpFile(HelpFileName), false);
}

void MainCommands::ViewReadmetxt1Click()
{
    Open(HelpFile(HelpFileName), false);
}

void MainCommands::About1Click()
{
    QMessageBox::about(m_window.Widget(), m_window.Texts().Text("About1.Caption").remove(QLatin1Char('&')),
                       QStringLiteral("<b>%1</b><br>Duskmere Software").arg(QStringLiteral(GLYVANT_VERSION_TEXT)));
}

void MainCommands::SelectAllFonts1Click()
{
    m_window.Operations().SelectAll(ToListTab(m_window.ActiveTab()));
    m_window.Updatestatbar(false);
}

void MainCommands::InvertSelection1Click()
{
    m_window.Operations().InvertSelection(ToListTab(m_window.ActiveTab()));
    m_window.Updatestatbar(false);
}

void MainCommands::ExplorethisFolder1Click()
{
    m_window.Operations().ExploreFolder(ToListTab(m_window.ActiveTab()));
}

void MainCommands::Properties1Click()
{
    m_window.Operations().Properties(ToListTab(m_window.ActiveTab()));
}

} // namespace glyvant
