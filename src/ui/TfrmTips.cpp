/*
 * Builds the modal tip dialog: a bold header with an information icon, a word-wrapped panel for
 * the current tip, the show-at-start check box and Next/Close buttons. TipOfTheDay holds the
 * position: Next advances it and ShowTip copies its current text into the panel. The caller reads
 * showAtStart and tipIndex after the dialog closes.
 */
#include "ui/TfrmTips.h"

#include "state/LanguageTable.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace glyvant {
namespace {

// Section of the language table that holds this dialog's texts.
constexpr const char* Tips = LanguageTable::TipsWindow;

QString Text(const LanguageTable& language, const char* key)
{
    return QString::fromStdString(language.Text(Tips, key));
}

} // namespace

// The starting index wraps around the tip count; with 10 tips, 12 starts at tip 2.
TfrmTips::TfrmTips(const LanguageTable& language, bool showAtStart, std::size_t firstTip, QWidget* parent)
    : QDialog(parent), m_tips(firstTip % TipOfTheDay::Tips().size())
{
    setObjectName(QStringLiteral("TfrmTips"));
    setWindowTitle(Text(language, "Caption"));
    setModal(true);
    resize(420, 240);

    auto* layout = new QVBoxLayout(this);
    auto* headerRow = new QHBoxLayout;
    auto* bulb = new QLabel(this);
    bulb->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto* header = new QLabel(Text(language, "lblHeader.Caption"), this);
    QFont headerFont = header->font();
    headerFont.setBold(true);
    // The header is 3 points larger than the label's default font.
    headerFont.setPointSize(headerFont.pointSize() + 3);
    header->setFont(headerFont);
    headerRow->addWidget(bulb);
    headerRow->addWidget(header, 1);
    layout->addLayout(headerRow);

    m_tip = new QLabel(this);
    m_tip->setObjectName(QStringLiteral("lblTip"));
    m_tip->setWordWrap(true);
    m_tip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_tip->setFrameShape(QFrame::StyledPanel);
    m_tip->setMargin(8);
    layout->addWidget(m_tip, 1);

    auto* buttons = new QHBoxLayout;
    m_chkShowTips = new QCheckBox(Text(language, "chkShowTips.Caption"), this);
    m_chkShowTips->setObjectName(QStringLiteral("chkShowTips"));
    m_chkShowTips->setChecked(showAtStart);
    auto* next = new QPushButton(Text(language, "btnNext.Caption"), this);
    next->setObjectName(QStringLiteral("btnNext"));
    auto* close = new QPushButton(Text(language, "btnClose.Caption"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    // Close is the default button, so Enter closes the dialog.
    close->setDefault(true);
    buttons->addWidget(m_chkShowTips, 1);
    buttons->addWidget(next);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(next, &QPushButton::clicked, this, [this] {
        m_tips.Next();
        ShowTip();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Shows the first tip before the dialog is shown.
    ShowTip();
}

bool TfrmTips::showAtStart() const
{
    return m_chkShowTips->isChecked();
}

void TfrmTips::ShowTip()
{
    m_tip->setText(QString::fromStdString(m_tips.current()));
}

} // namespace glyvant
