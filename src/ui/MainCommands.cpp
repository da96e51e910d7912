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
#include "ui/TfrmMain.h"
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

MainCommands::MainCommands(TfrmMain& window) : QObject(&window), m_window(window)
{
    Connect("HideFontSelectionPanel1", &MainCommands::HideFontSelectionPanel1Click);
    Connect("HideFontDetailPanel1", &MainCommands::HideFontDetailPanel1Click);
    Connect("FontCompare1", &MainCommands::FontCompare1Click);
    Connect("WrapText1", &MainCommands::WrapText1Click);
    Connect("CopyFontListtoClipboard1", &MainCommands::CopyFontListtoClipboard1Click);
    Connect("CopyExtendedFontListtoclipboard1", &MainCommands::CopyExtendedFontListtoclipboard1Click);
    Connect("ExploreWindowsFontsFolder1", &MainCommands::ExploreWindowsFontsFolder1Click);
    Connect("UninstalledFolder1", &MainCommands::UninstalledFolder1Click);
    Connect("BrowseWindowsfontFolder1", &MainCommands::BrowseWindowsfontFolder1Click);
    Connect("BrowseUninstalledFolder1", &MainCommands::BrowseUninstalledFolder1Click);
    Connect("browsefolder1", &MainCommands::browsefolder1Click);
    Connect("FontRenamer1", &MainCommands::FontRenamer1Click);
    Connect("DuplicateFonts1", &MainCommands::DuplicateFonts1Click);
    Connect("ShowHelpFile1", &MainCommands::ShowHelpFile1Click);
    Connect("btnhelp", &MainCommands::ShowHelpFile1Click);
    Connect("ViewReadmetxt1", &MainCommands::ViewReadmetxt1Click);
    Connect("About1", &MainCommands::About1Click);
    Connect("SelectAllFonts1", &MainCommands::SelectAllFonts1Click);
    Connect("InvertSelection1", &MainCommands::InvertSelection1Click);
    Connect("ExplorethisFolder1", &MainCommands::ExplorethisFolder1Click);
    Connect("Properties1", &MainCommands::Properties1Click);
    Connect("VisitWebSite1", [this] { Open(MakerAddress, false); });
    Connect("VisitGlyvantPage1", [this] { Open(ProductAddress, false); });
    Connect("Exit1", [this] { m_window.close(); });
    Connect("ShowTips1", [this] { m_window.ShowTips1Click(); });
    Connect("RefreshFontlist1", [this] { m_window.RefreshFontlist1Click(); });
    Connect("btnRefresh", [this] { m_window.RefreshFontlist1Click(); });

    const char* schemes[] = {"BlackWhite1", "GreenYellow1", "BlueAqua1", "PurpleYellow1", "OrangeDarkGreen1"};
    for (int i = 0; i < static_cast<int>(std::size(schemes)); ++i)
        Connect(schemes[i], [this, i] { m_window.FontView()->ApplyColourScheme(i); });
    const std::pair<const char*, SampleText> samples[] = {
        {"Alphabet1", SampleText::Alphabet},
        {"NumericsSymbols1", SampleText::NumericsSymbols},
        {"AlphabetNumericsSymbols1", SampleText::AlphabetNumericsSymbols},
        {"ASCIICharacters1", SampleText::AsciiCharacters},
    };
    for (const auto& [name, text] : samples)
        Connect(name, [this, text = text] { m_window.FontView()->SetPaneLines(SampleTextLines(text)); });
    for (int i = 0; i < PangramCount; ++i)
        Connect("Pangram" + std::to_string(i + 1), [this, i] {
            m_window.FontView()->SetPaneLines({PangramText(i, m_window.State().Language)});
        });

    // The operations: the window forwards them to the active list.
    Connect("btnCopyTo", [this] { m_window.CopyFonts1Click(0); });
    Connect("btnMoveTo", [this] { m_window.CopyFonts1Click(1); });
    Connect("btnArchive", [this] { m_window.ArchiveFonts1Click(); });
    Connect("popCopyFonts", [this] { m_window.CopyFonts1Click(0); });
    Connect("popMoveFonts", [this] { m_window.CopyFonts1Click(1); });
    Connect("popArchiveFonts", [this] { m_window.ArchiveFonts1Click(); });
    Connect("popInstall", [this] { m_window.btnInstallClick(); });
    Connect("popUninstall", [this] { m_window.btnUninstallClick(); });
    Connect("popLoad", [this] { m_window.btnLoadClick(); });
    Connect("popUnload", [this] { m_window.btnUnloadClick(); });
    Connect("popDelete", [this] { m_window.btnDeleteClick(); });
    Connect("Registry1", [this] { m_window.Registry1Click(); });
    Connect("RegistryCheck1", [this] { m_window.RegistryCheck1Click(); });
}

void MainCommands::Connect(const std::string& name, void (MainCommands::*handler)())
{
    connect(m_window.Menus().Action(name), &QAction::triggered, this, handler);
}

void MainCommands::Connect(const std::string& name, std::function<void()> handler)
{
    connect(m_window.Menus().Action(name), &QAction::triggered, this, std::move(handler));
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
    m_window.State().Preview.SetCompare(m_window.Menus().Action("FontCompare1")->isChecked());
    m_window.FontView()->SetPanes();
}

void MainCommands::WrapText1Click()
{
    m_window.FontView()->SetWrap(m_window.Menus().Action("WrapText1")->isChecked());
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
        &m_window, m_window.Texts().Text(630), QString::fromStdString(m_window.State().Settings.Window.BrowseFolder));
    if (!chosen.isEmpty() && IsFolder(chosen.toStdString()))
        m_window.SetDefaultBrowseFolder(chosen.toStdString());
}

void MainCommands::FontRenamer1Click()
{
    // The renamer works on the active list's records, in list order.
    const std::vector<TGvFont*> records = m_window.ActiveList()->Model().Entries();
    TfrmFontRenamer renamer(records, m_window.State().Platform(), DrawnIcons::FontTypeIcons(), &m_window);
    connect(&renamer, &TfrmFontRenamer::fontPathsChanged, &m_window, &TfrmMain::RepaintLists);
    renamer.exec();
    m_window.RepaintLists();
}

void MainCommands::DuplicateFonts1Click()
{
    TfrmDupFonts dupes(m_window.State().Platform(), &m_window);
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
    QMessageBox::about(&m_window, m_window.Texts().Text("About1.Caption").remove(QLatin1Char('&')),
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
