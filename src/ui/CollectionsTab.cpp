/*
 * Builds the collections tab as a vertical splitter, with a row of command buttons and a stop
 * button above a two-column list of collections, and the caller's font list below. The buttons and
 * the context-menu items both come from the Names table, so index i of each is the same Command.
 * Each row keeps the collection's name in its Qt::UserRole data. Every lookup, rename, removal and
 * the selected name go through that data rather than the shown text. The list's selection changes
 * are passed on as the tab's own selectionChanged signal.
 */
#include "ui/CollectionsTab.h"

#include "ui/CaptionButton.h"
#include "ui/FontListView.h"
#include "ui/UiTexts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace glyvant {
namespace {

// Starting width in pixels of the name column, set once in the constructor.
constexpr int NameColumnWidth = 200;

struct CommandNames {
    const char* button;
    const char* item;
};
// Object names and text keys, indexed by Command: entry i names button i and menu item i, and the
// array's size ties it to CommandCount. Texts are looked up under the name plus ".Caption" or
// ".Hint".
constexpr CommandNames Names[CollectionsTab::CommandCount] = {
    {"btnNewCollection", "NewCollection1"},       {"btnDeleteCollection", "DeleteCollection1"},
    {"btnRenameCollection", "RenameCollection1"}, {"btnLoadCollection", "LoadCollection1"},
    {"btnUnloadCollection", "UnloadCollection1"},
};

// A row sorts by its name as the list shows it, and its count is a number.
class CollectionRow : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Column 1 compares as numbers, so counts 9 and 10 sort 9 first, where as text "10" would come
    // first; text that is no number counts as 0. Every other column compares its shown text. With
    // no tree yet, column 0 is used.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() != nullptr ? treeWidget()->sortColumn() : 0;
        if (column == 1)
            return text(1).toLongLong() < other.text(1).toLongLong();
        return text(column) < other.text(column);
    }
};

} // namespace

CollectionsTab::CollectionsTab(FontListView* fonts, UiTexts& texts, QWidget* parent) : QSplitter(Qt::Vertical, parent)
{
    setObjectName(QStringLiteral("tshCollections"));
    setChildrenCollapsible(false);

    auto* top = new QWidget(this);
    auto* rows = new QVBoxLayout(top);
    rows->setContentsMargins(2, 2, 2, 0);
    rows->setSpacing(2);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    for (int i = 0; i < CommandCount; ++i) {
        auto* button = new CaptionButton(top);
        button->setObjectName(QString::fromLatin1(Names[i].button));
        texts.Caption(button, std::string(Names[i].button) + ".Caption");
        texts.Hint(button, std::string(Names[i].button) + ".Hint");
        buttons->addWidget(button);
        // m_buttons follows the same Command order, which button() relies on.
        m_buttons[static_cast<std::size_t>(i)] = button;
    }
    m_btnStop = new QToolButton(top);
    m_btnStop->setObjectName(QStringLiteral("btnStop"));
    m_btnStop->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
    m_btnStop->setAutoRaise(true);
    // The stop button starts disabled; nothing in this file enables it.
    m_btnStop->setEnabled(false);
    texts.Hint(m_btnStop, "btnStop.Hint");
    buttons->addWidget(m_btnStop);
    buttons->addStretch(1);
    rows->addLayout(buttons);

    m_lstCollections = new QTreeWidget(top);
    m_lstCollections->setObjectName(QStringLiteral("lstCollections"));
    m_lstCollections->setRootIsDecorated(false);
    m_lstCollections->setColumnCount(2);
    m_lstCollections->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstCollections->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lstCollections->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With sorting on, each added row takes its place by CollectionRow's ordering, and the list
    // starts sorted by name, ascending.
    m_lstCollections->setSortingEnabled(true);
    m_lstCollections->sortByColumn(0, Qt::AscendingOrder);
    m_lstCollections->setColumnWidth(0, NameColumnWidth);
    m_lstCollections->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    // The callback sets both header captions and keeps a reference to texts, so texts has to
    // outlive the tab.
    texts.Custom(m_lstCollections, [this, &texts] {
        m_lstCollections->headerItem()->setText(0, texts.Text("lstCollections.Column0"));
        m_lstCollections->headerItem()->setText(1, texts.Text("lstCollections.Column1"));
    });
    // The menu is opened by hand in the lambda below, at the requested point.
    m_lstCollections->setContextMenuPolicy(Qt::CustomContextMenu);
    rows->addWidget(m_lstCollections, 1);

    m_mnuCollections = new QMenu(this);
    m_mnuCollections->setObjectName(QStringLiteral("mnuCollections"));
    for (int i = 0; i < CommandCount; ++i) {
        QAction* item = m_mnuCollections->addAction(QString());
        item->setObjectName(QString::fromLatin1(Names[i].item));
        texts.Caption(item, std::string(Names[i].item) + ".Caption");
        m_items[static_cast<std::size_t>(i)] = item;
    }
    // The request point is in viewport coordinates, hence the viewport's mapToGlobal; exec blocks
    // until the menu closes.
    connect(m_lstCollections, &QWidget::customContextMenuRequested, this, [this](const QPoint& where) {
        m_mnuCollections->exec(m_lstCollections->viewport()->mapToGlobal(where));
    });
    // Relayed as it is, so it also fires when the selection is cleared.
    connect(m_lstCollections, &QTreeWidget::itemSelectionChanged, this, &CollectionsTab::selectionChanged);

    addWidget(top);
    fonts->setObjectName(QStringLiteral("trvCollectionFonts"));
    addWidget(fonts);
    // Index 1 is the font list, so any extra height from resizing goes to it.
    setStretchFactor(1, 1);
    // The font list gets the larger share at first.
    setSizes({160, 400});
}

bool CollectionsTab::hasSelection() const
{
    return !m_lstCollections->selectedItems().isEmpty();
}

std::string CollectionsTab::selectedName() const
{
    const QList<QTreeWidgetItem*> selected = m_lstCollections->selectedItems();
    // Reads the stored UserRole name, not the shown text; with single selection at most one row is
    // selected.
    return selected.isEmpty() ? std::string() : selected.front()->data(0, Qt::UserRole).toString().toStdString();
}

QTreeWidgetItem* CollectionsTab::rowNamed(const std::string& name) const
{
    const QString wanted = QString::fromStdString(name);
    // A linear scan of the top-level rows by stored name. With duplicate names, the first one in
    // the current sort order is returned.
    for (int i = 0; i < m_lstCollections->topLevelItemCount(); ++i)
        if (m_lstCollections->topLevelItem(i)->data(0, Qt::UserRole).toString() == wanted)
            return m_lstCollections->topLevelItem(i);
    return nullptr;
}

void CollectionsTab::AddRow(const std::string& name, std::size_t count)
{
    auto* row = new CollectionRow;
    // The name as it is (the row's text shows it plainly too: no markup).
    row->setData(0, Qt::UserRole, QString::fromStdString(name));
    row->setText(0, QString::fromStdString(name));
    row->setText(1, QString::number(count));
    row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    // There is no duplicate check: calling AddRow twice with one name gives two rows.
    m_lstCollections->addTopLevelItem(row);
}

void CollectionsTab::SetCount(const std::string& name, std::size_t count)
{
    // Unknown names are ignored, as in RenameRow and SelectRow.
    if (QTreeWidgetItem* row = rowNamed(name))
        row->setText(1, QString::number(count));
}

void CollectionsTab::RenameRow(const std::string& oldName, const std::string& newName)
{
    if (QTreeWidgetItem* row = rowNamed(oldName)) {
        // Both the stored name and the shown text change, so later lookups must use newName.
        row->setData(0, Qt::UserRole, QString::fromStdString(newName));
        row->setText(0, QString::fromStdString(newName));
    }
}

void CollectionsTab::RemoveRow(const std::string& name)
{
    // rowNamed gives null for an unknown name, and deleting null does nothing; deleting an item
    // takes it out of its tree.
    delete rowNamed(name);
}

void CollectionsTab::SelectRow(const std::string& name)
{
    if (QTreeWidgetItem* row = rowNamed(name)) {
        // In single selection mode, making the row current also selects it, which emits
        // selectionChanged.
        m_lstCollections->setCurrentItem(row);
        m_lstCollections->scrollToItem(row);
    }
}

std::vector<std::string> CollectionsTab::rowNames() const
{
    std::vector<std::string> names;
    // The order is the list's current display order, that is, its sort.
    for (int i = 0; i < m_lstCollections->topLevelItemCount(); ++i)
        names.push_back(m_lstCollections->topLevelItem(i)->data(0, Qt::UserRole).toString().toStdString());
    return names;
}

} // namespace glyvant
