/*
 * Builds the browse tab: a folder tree over a file system model that lists only folders and
 * drives, a row of tool buttons with a small text animation, and the font list below, all in one
 * vertical splitter. The tree's current index is the tab's selection: selectedFolder and
 * hasSelection read it, SelectFolder sets it, and each change of it emits folderSelected.
 * RevealFolder only unfolds the tree and remembers the folder, which the directoryLoaded handler
 * keeps in view while nothing is current. SetScanning swaps the Find and Cancel buttons and starts
 * the animation, which reschedules itself on a timer until scanning is switched off.
 */
#include "ui/BrowseTab.h"

#include "ui/DrawnIcons.h"
#include "ui/FontListView.h"
#include "ui/UiTexts.h"

#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace glyvant {
namespace {

// Delay between two animation frames; with the four frames below, a full cycle takes at least 4 ×
// 120 = 480 ms, longer when events are held back.
constexpr int AnimationStepMs = 120;
const QString AnimationFrames[] = {QStringLiteral("●○○○"), QStringLiteral("○●○○"), QStringLiteral("○○●○"),
                                   QStringLiteral("○○○●")};

// An auto-raised tool button with its object name and drawn icon, owned by parent; callers add the
// hint text and the behaviour.
QToolButton* ToolButton(QWidget* parent, const char* name, DrawnIcons::Tool icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(DrawnIcons::ToolIcon(icon));
    button->setAutoRaise(true);
    return button;
}

} // namespace

BrowseTab::BrowseTab(FontListView* list, UiTexts& texts, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tshBrowse"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);

    auto* top = new QWidget(splitter);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(2);

    // The tab owns the model; it loads folders in the background, starting at the root, so the
    // tree fills in as directories arrive.
    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_folders->setRootPath(QStringLiteral("/"));
    m_foldertree = new QTreeView(top);
    m_foldertree->setObjectName(QStringLiteral("foldertree"));
    m_foldertree->setModel(m_folders);
    m_foldertree->setHeaderHidden(true);
    // Only column 0, the folder names, stays visible.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        m_foldertree->hideColumn(column);
    m_foldertree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_foldertree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_mnuAddFav = new QMenu(this);
    // The point arrives in viewport coordinates and must be mapped to the screen; exec blocks
    // until the menu closes.
    connect(m_foldertree, &QWidget::customContextMenuRequested, this, [this](const QPoint& where) {
        m_mnuAddFav->exec(m_foldertree->viewport()->mapToGlobal(where));
    });
    // currentChanged fires for mouse, keyboard and SelectFolder alike, so a selection made by code
    // also emits folderSelected.
    connect(m_foldertree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { emit folderSelected(); });
    // Folders are read in the background: keep the chosen one in view as
    // the tree fills in.
    connect(m_folders, &QFileSystemModel::directoryLoaded, this, [this] {
        // The current folder wins over a revealed one; m_revealed is persistent, so it follows its
        // row as loaded directories are inserted and goes invalid if that row disappears.
        if (m_foldertree->currentIndex().isValid())
            m_foldertree->scrollTo(m_foldertree->currentIndex());
        else if (m_revealed.isValid())
            m_foldertree->scrollTo(m_revealed, QAbstractItemView::PositionAtTop);
    });
    topLayout->addWidget(m_foldertree, 1);

    auto* buttons = new QWidget(top);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(2, 0, 2, 0);
    m_btnFind = ToolButton(buttons, "btnFind", DrawnIcons::Tool::Find);
    texts.Hint(m_btnFind, "btnFind.Hint");
    m_btnCancel = ToolButton(buttons, "btnCancel", DrawnIcons::Tool::Cancel);
    texts.Hint(m_btnCancel, "btnCancel.Hint");
    // Find and Cancel are always enabled in opposite ways by SetScanning; before any scan only
    // Find can be pressed.
    m_btnCancel->setEnabled(false);
    m_btnSubdir = ToolButton(buttons, "btnSubdir", DrawnIcons::Tool::Subfolders);
    texts.Hint(m_btnSubdir, "btnSubdir.Hint");
    m_btnSubdir->setCheckable(true);
    m_animation = new QLabel(buttons);
    m_animation->setObjectName(QStringLiteral("Animate1"));
    m_animation->hide();
    m_btnFavorites = ToolButton(buttons, "btnFavorites", DrawnIcons::Tool::Favorites);
    texts.Hint(m_btnFavorites, "btnFavorites.Hint");
    m_mnuFavorites = new QMenu(this);
    m_btnFavorites->setMenu(m_mnuFavorites);
    // A click anywhere on the button opens the favourites menu at once.
    m_btnFavorites->setPopupMode(QToolButton::InstantPopup);
    for (QWidget* widget : {static_cast<QWidget*>(m_btnFind), static_cast<QWidget*>(m_btnCancel),
                            static_cast<QWidget*>(m_btnSubdir), static_cast<QWidget*>(m_animation)})
        row->addWidget(widget);
    // The stretch pushes the favourites button to the right end of the row.
    row->addStretch(1);
    row->addWidget(m_btnFavorites);
    topLayout->addWidget(buttons);

    // The list is moved from its earlier parent into the splitter, under the folder part.
    list->setParent(splitter);
    splitter->addWidget(top);
    splitter->addWidget(list);
    // Index 1 is the font list, so extra height goes to it while the tree part keeps its size.
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter);
}

std::string BrowseTab::selectedFolder() const
{
    const QModelIndex current = m_foldertree->currentIndex();
    // With no current index the empty string is returned, which callers treat as "no folder".
    return current.isValid() ? m_folders->filePath(current).toStdString() : std::string();
}

bool BrowseTab::hasSelection() const
{
    return m_foldertree->currentIndex().isValid();
}

void BrowseTab::SelectFolder(const std::string& folder)
{
    // A path the model does not know yields an invalid index, and the selection is left as it was.
    const QModelIndex index = m_folders->index(QString::fromStdString(folder));
    if (!index.isValid())
        return;
    m_foldertree->setCurrentIndex(index);
    m_foldertree->scrollTo(index);
}

void BrowseTab::RevealFolder(const std::string& folder)
{
    const QModelIndex index = m_folders->index(QString::fromStdString(folder));
    // Each ancestor is expanded from the nearest parent up to the root; expanding makes the model
    // read those folders, whose directoryLoaded then scrolls to the folder again. An unknown path
    // skips the loop and clears m_revealed.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        m_foldertree->expand(parent);
    m_revealed = index;
    if (index.isValid())
        m_foldertree->scrollTo(index, QAbstractItemView::PositionAtTop);
}

bool BrowseTab::includeSubfolders() const
{
    return m_btnSubdir->isChecked();
}

void BrowseTab::SetIncludeSubfolders(bool on)
{
    m_btnSubdir->setChecked(on);
}

void BrowseTab::SetScanning(bool scanning)
{
    m_btnFind->setEnabled(!scanning);
    m_btnCancel->setEnabled(scanning);
    m_animation->setVisible(scanning);
    // Only a change from off to on restarts the frames at 0 and starts the timer chain, so
    // repeated SetScanning(true) calls do not start a second chain.
    const bool starting = scanning && !m_scanning;
    m_scanning = scanning;
    if (starting) {
        m_frame = 0;
        Animate();
    }
}

void BrowseTab::Animate()
{
    // When scanning stops, the pending single shot returns here without rescheduling, which ends
    // the chain.
    if (!m_scanning)
        return;
    // The frame counter wraps through the four frames: m_frame 5 shows frame 1.
    m_animation->setText(AnimationFrames[m_frame % std::size(AnimationFrames)]);
    ++m_frame;
    // The scan lets events through every 20 files, which is when this runs.
    QTimer::singleShot(AnimationStepMs, this, &BrowseTab::Animate);
}

} // namespace glyvant
