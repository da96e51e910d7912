/*
 * Shows every value of the platform's fonts registry in a sortable four-column list, as read by
 * FontRegistryView. Refresh reloads the view and rebuilds the list, and ShowRows redraws it
 * together with a total and missing-count summary. RemoveMissing reloads first so the count it
 * asks about is current, removes on confirmation, then lists any failures. Confirm and ShowError
 * are virtual, so every question and error can be replaced.
 */
#include "ui/TfrmFontRegistry.h"

#include "platform/PlatformServices.h"
#include "state/LanguageTable.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace glyvant {

namespace {

constexpr const char* kWindow = "TfrmFontRegistry";
// Starting widths for the value name, data, file and status columns, in that order.
constexpr int kColumnWidths[] = {220, 260, 300, 110};

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

TfrmFontRegistry::TfrmFontRegistry(PlatformServices& platform, const LanguageTable& texts, QWidget* parent)
    : QDialog(parent), m_platform(platform), m_texts(texts), m_view(platform)
{
    setWindowTitle(Text("Caption"));
    setSizeGripEnabled(true);
    // The registry key is appended to the caption and can be selected with the mouse for copying.
    m_lblKey = new QLabel(Text("lblKey.Caption") + Q(platform.FontsKey()), this);
    m_lblKey->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_list = new QTreeWidget(this);
    m_list->setRootIsDecorated(false);
    m_list->setSortingEnabled(true);
    m_list->setHeaderLabels({Text("Column.0"), Text("Column.1"), Text("Column.2"), Text("Column.3")});
    for (int column = 0; column < 4; ++column)
        m_list->setColumnWidth(column, kColumnWidths[column]);
    m_summary = new QLabel(this);
    m_btnRefresh = new QPushButton(Text("btnRefresh.Caption"), this);
    m_btnRemoveMissing = new QPushButton(Text("btnRemoveMissing.Caption"), this);
    m_btnClose = new QPushButton(Text("btnClose.Caption"), this);
    connect(m_btnRefresh, &QPushButton::clicked, this, &TfrmFontRegistry::Refresh);
    connect(m_btnRemoveMissing, &QPushButton::clicked, this, &TfrmFontRegistry::RemoveMissing);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_summary, 1);
    buttons->addWidget(m_btnRefresh);
    buttons->addWidget(m_btnRemoveMissing);
    buttons->addWidget(m_btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblKey);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(960, 480);
    // The list is filled as soon as the window is built.
    Refresh();
}

QString TfrmFontRegistry::Text(const std::string& key) const
{
    return Q(m_texts.Text(kWindow, key));
}

bool TfrmFontRegistry::Confirm(const QString& text)
{
    return QMessageBox::question(this, windowTitle(), text) == QMessageBox::Yes;
}

void TfrmFontRegistry::ShowError(const QString& text)
{
    QMessageBox::warning(this, windowTitle(), text);
}

void TfrmFontRegistry::ShowRows()
{
    // The list is rebuilt from scratch from the view's rows.
    m_list->clear();
    for (const FontRegistryView::Row& row : m_view.rows()) {
        auto* item = new QTreeWidgetItem(m_list, {Q(row.valueName), Q(row.data), Q(row.file),
                                                  Text(row.present ? "Status.Ok" : "Status.Missing")});
        if (!row.present)
            item->setForeground(3, QColor(Qt::red));
    }
    const std::size_t missing = m_view.missingCount();
    m_summary->setText(Text("Summary").arg(m_view.rows().size()).arg(missing));
    // Remove is only enabled when at least one file is missing.
    m_btnRemoveMissing->setEnabled(missing > 0);
}

void TfrmFontRegistry::Refresh()
{
    m_view.Refresh();
    ShowRows();
}

void TfrmFontRegistry::RemoveMissing()
{
    // Reloaded so the question counts what is missing now, not what the list last showed.
    m_view.Refresh();
    const std::size_t missing = m_view.missingCount();
    // Declining, or having nothing to remove, still redraws from the fresh reload.
    if (missing == 0 || !Confirm(Text("RemoveQuestion").arg(missing))) {
        ShowRows();
        return;
    }
    const FontRegistryView::Removal removal = m_view.RemoveMissing();
    ShowRows();
    // Failures are joined one per line into a single warning, after the list already shows what
    // remains.
    if (!removal.failures.empty()) {
        QStringList lines;
        for (const std::string& failure : removal.failures)
            lines << Q(failure);
        ShowError(lines.join("\n"));
    }
}

} // namespace glyvant
