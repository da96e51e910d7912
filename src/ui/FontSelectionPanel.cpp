/*
 * Builds the left panel around the three font list views it is given. On top sit the preview size
 * box and the preview text row, in the middle a tab widget holds the installed list, the browse
 * tab and the collections tab, and a row of operation buttons ends it. Every caption goes through
 * UiTexts, which gets each widget with its language key; the size box's item texts come from a
 * callback passed to Custom. SetPreviewPanel shows or hides the text row and sets the top's
 * minimum height to match.
 */
#include "ui/FontSelectionPanel.h"

#include "catalogue/FontColumns.h"
#include "ui/BrowseTab.h"
#include "ui/CaptionButton.h"
#include "ui/CollectionsTab.h"
#include "ui/FontListView.h"
#include "ui/LayoutRules.h"
#include "ui/UiTexts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace glyvant {
namespace {

// Minimum top heights with the preview text row shown and without it, chosen by SetPreviewPanel.
constexpr int TopHeightWithText = 61;
constexpr int TopHeightWithoutText = 31;
constexpr int ButtonRowHeight = 34;

// Object names and caption key prefixes of the operation buttons, in the order of m_operations;
// its size is tied to OperationCount.
constexpr const char* OperationNames[FontSelectionPanel::OperationCount] = {
    "btnInstall", "btnUninstall", "btnLoad", "btnUnload", "btnDelete",
};

} // namespace

FontSelectionPanel::FontSelectionPanel(FontListView* installed, FontListView* browse, FontListView* collection,
                                       UiTexts& texts, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlLeft"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildTop(texts));

    m_pgcLeftSide = new QTabWidget(this);
    m_pgcLeftSide->setObjectName(QStringLiteral("pgcLeftSide"));
    installed->setObjectName(QStringLiteral("trvInstalled"));
    // The tabs start without text; the texts.Tab calls below fill indexes 0 to 2, which follow the
    // order of the addTab calls.
    m_pgcLeftSide->addTab(installed, QString());
    browse->setObjectName(QStringLiteral("trvBrowse"));
    m_browse = new BrowseTab(browse, texts, m_pgcLeftSide);
    m_pgcLeftSide->addTab(m_browse, QString());

    // The collections themselves come with their own list above this one.
    m_collections = new CollectionsTab(collection, texts, m_pgcLeftSide);
    m_pgcLeftSide->addTab(m_collections, QString());
    texts.Tab(m_pgcLeftSide, 0, "tshInstalledFonts.Caption");
    texts.Tab(m_pgcLeftSide, 1, "tshBrowse.Caption");
    texts.Tab(m_pgcLeftSide, 2, "tshCollections.Caption");
    // Stretch 1 gives all spare height to the tabs; the top and the button row keep only what they
    // need.
    layout->addWidget(m_pgcLeftSide, 1);
    layout->addWidget(BuildButtons(texts));
}

QWidget* FontSelectionPanel::BuildTop(UiTexts& texts)
{
    m_pnlLeftTop = new QWidget(this);
    m_pnlLeftTop->setObjectName(QStringLiteral("pnlLeftTop"));
    SetHeightAtLeast(m_pnlLeftTop, TopHeightWithText);
    auto* rows = new QVBoxLayout(m_pnlLeftTop);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->setSpacing(2);

    auto* sizeRow = new QHBoxLayout;
    auto* lblSize = new QLabel(m_pnlLeftTop);
    texts.Caption(lblSize, "lblPreviewSize.Caption");
    m_cbxPreviewsize = new QComboBox(m_pnlLeftTop);
    m_cbxPreviewsize->setObjectName(QStringLiteral("cbxPreviewsize"));
    // The items are added empty so their count is fixed; the callback passed to Custom fills each
    // one from the key "PreviewSize." followed by its number.
    for (int item = 0; item < PreviewSizeCount; ++item)
        m_cbxPreviewsize->addItem(QString());
    // The callback holds texts by reference, so the UiTexts object must outlive the combo box.
    texts.Custom(m_cbxPreviewsize, [this, &texts] {
        for (int item = 0; item < PreviewSizeCount; ++item)
            m_cbxPreviewsize->setItemText(item, texts.Text("PreviewSize." + std::to_string(item)));
    });
    sizeRow->addWidget(lblSize);
    sizeRow->addWidget(m_cbxPreviewsize, 1);
    rows->addLayout(sizeRow);

    m_textRow = new QWidget(m_pnlLeftTop);
    auto* textRow = new QHBoxLayout(m_textRow);
    textRow->setContentsMargins(0, 0, 0, 0);
    auto* lblText = new QLabel(m_textRow);
    texts.Caption(lblText, "lblPreviewText.Caption");
    m_edtPreview = new QLineEdit(m_textRow);
    m_edtPreview->setObjectName(QStringLiteral("edtPreview"));
    m_btnSetText = new CaptionButton(m_textRow);
    m_btnSetText->setObjectName(QStringLiteral("btnSetText"));
    texts.Caption(m_btnSetText, "btnSetText.Caption");
    textRow->addWidget(lblText);
    textRow->addWidget(m_edtPreview, 1);
    textRow->addWidget(m_btnSetText);
    rows->addWidget(m_textRow);
    return m_pnlLeftTop;
}

QWidget* FontSelectionPanel::BuildButtons(UiTexts& texts)
{
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("pnlInstall2"));
    SetHeightAtLeast(row, ButtonRowHeight);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(2, 2, 2, 2);
    for (int i = 0; i < OperationCount; ++i) {
        auto* button = new CaptionButton(row);
        button->setObjectName(QString::fromLatin1(OperationNames[i]));
        texts.Caption(button, std::string(OperationNames[i]) + ".Caption");
        layout->addWidget(button);
        m_operations[i] = button;
    }
    // Only the install and uninstall buttons get hints.
    texts.Hint(m_operations[0], "btnInstall.Hint");
    texts.Hint(m_operations[1], "btnUninstall.Hint");
    return row;
}

void FontSelectionPanel::SetPreviewPanel(bool showPreviewBox)
{
    m_textRow->setVisible(showPreviewBox);
    // Hiding the text row lowers the top's minimum from 61 to 31, and showing it raises it again.
    m_pnlLeftTop->setMinimumHeight(showPreviewBox ? TopHeightWithText : TopHeightWithoutText);
}

QSize FontSelectionPanel::minimumSizeHint() const
{
    // As narrow as the splitter allows, but never so narrow that the
    // buttons' captions are cut.
    QSize size = QWidget::minimumSizeHint();
    size.setWidth(std::max(size.width(), NarrowestPanel));
    return size;
}

} // namespace glyvant
