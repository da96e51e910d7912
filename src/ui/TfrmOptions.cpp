/*
 * The options dialog builds five pages of controls from its OptionsModel's values and records
 * which kinds of change the user makes as marks on the model. OK copies the controls back into the
 * model, stores the model into the settings and hands the resulting effects to the host. Texts
 * come from a UiTexts table keyed by control names and are re-run when the language changes. The
 * database buttons run cache jobs through the host's RunCacheWork; while a job runs the dialog is
 * busy, so its buttons are disabled, OK, Cancel and closing are ignored and the database labels
 * are not refreshed.
 */
#include "ui/TfrmOptions.h"

#include "catalogue/FileSizeText.h"
#include "state/MainState.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace glyvant {
namespace {

// Tags for BitBtn1Click: any tag other than UninstallFolderTag picks the install folder.
constexpr int InstallFolderTag = 1;
constexpr int UninstallFolderTag = 2;

// The default folder picker held in m_picker; a cancelled dialog gives an empty string.
std::string PickFolder(QWidget* parent, const QString& title, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, title, start).toStdString();
}

QString FromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

// The model starts from the stored settings and the preview text the lists show now.
TfrmOptions::TfrmOptions(OptionsHost& host, QWidget* parent)
    : QDialog(parent),
      m_host(host),
      m_model(host.state().Settings, host.state().Preview.listPreviewText()),
      m_texts(host.state().Language, LanguageTable::OptionsWindow),
      m_picker(PickFolder)
{
    setObjectName(QStringLiteral("TfrmOptions"));
    setModal(true);
    m_texts.WindowTitle(this, "Caption");
    // A single border: the pages fix the size.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    // Every page's tab shows, in either language.
    m_tabs->setUsesScrollButtons(false);
    // The pages are added in this order so that index i matches pages[i] in the naming loop below;
    // the loop's count of 5 depends on these five calls.
    m_tabs->addTab(BuildSettingsPage(), QString());
    m_tabs->addTab(BuildInstallPage(), QString());
    m_tabs->addTab(BuildUninstallPage(), QString());
    m_tabs->addTab(BuildViewPage(), QString());
    m_tabs->addTab(BuildDatabasePage(), QString());
    const char* pages[] = {"tshSettings", "tshInstall", "tshUninstall", "tshView", "tshDatabase"};
    for (int i = 0; i < 5; ++i) {
        m_tabs->widget(i)->setObjectName(QString::fromLatin1(pages[i]));
        m_texts.Tab(m_tabs, i, std::string(pages[i]) + ".Caption");
    }
    layout->addWidget(m_tabs, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Button1 is OK and the only default button; Button2 cancels through the overridden reject.
    m_Button1 = Button(this, "Button1");
    m_Button1->setDefault(true);
    m_Button2 = Button(this, "Button2");
    buttons->addWidget(m_Button1);
    buttons->addWidget(m_Button2);
    layout->addLayout(buttons);
    connect(m_Button1, &QPushButton::clicked, this, &TfrmOptions::Button1Click);
    connect(m_Button2, &QPushButton::clicked, this, &TfrmOptions::reject);

    // The dialog relabels itself when its own language list switches.
    m_languageListener = host.state().Language.AddListener([this] {
        m_texts.Retranslate();
        ShowDatabaseInfo();
    });

    // The controls are filled first and the marks cleared after, so the marks start empty and only
    // the user's clicks and edits count as changes.
    FillControls();
    m_model.ClearMarks();
    ShowDatabaseInfo();
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TfrmOptions::~TfrmOptions()
{
    // Unhooks the listener added in the constructor.
    m_host.state().Language.RemoveListener(m_languageListener);
}

// Makes a named check box whose caption key is its name plus ".Caption", e.g. "chkToolbar" reads
// "chkToolbar.Caption".
QCheckBox* TfrmOptions::Check(QWidget* parent, const char* name, bool checked)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    m_texts.Caption(box, std::string(name) + ".Caption");
    return box;
}

QPushButton* TfrmOptions::Button(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    // No button but Button1 becomes default on focus, so Enter always means OK.
    button->setAutoDefault(false);
    m_texts.Caption(button, std::string(name) + ".Caption");
    return button;
}

QWidget* TfrmOptions::BuildSettingsPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    auto* lblLanguage = new QLabel(page);
    m_texts.Caption(lblLanguage, "lblLanguage.Caption");
    m_cbxLanguage = new QComboBox(page);
    m_cbxLanguage->setObjectName(QStringLiteral("cbxLanguage"));
    // Two blank items give indices 0 and 1; their texts come from the callback passed to Custom.
    m_cbxLanguage->addItems({QString(), QString()});
    m_texts.Custom(m_cbxLanguage, [this] {
        m_cbxLanguage->setItemText(0, m_texts.Text("cbxLanguage.Items0"));
        m_cbxLanguage->setItemText(1, m_texts.Text("cbxLanguage.Items1"));
    });
    form->addRow(lblLanguage, m_cbxLanguage);
    auto* lblFont = new QLabel(page);
    m_texts.Caption(lblFont, "lblFont.Caption");
    m_FontComboBox1 = new QFontComboBox(page);
    m_FontComboBox1->setObjectName(QStringLiteral("FontComboBox1"));
    form->addRow(lblFont, m_FontComboBox1);
    layout->addLayout(form);
    m_chkColorPicker = Check(page, "chkColorPicker", false);
    m_chkToolbar = Check(page, "chkToolbar", false);
    m_chkShowFontNamePanel = Check(page, "chkShowFontNamePanel", false);
    // Each of these three boxes marks ListLook when clicked.
    for (QCheckBox* box : {m_chkColorPicker, m_chkToolbar, m_chkShowFontNamePanel}) {
        layout->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this] { m_model.Changed(OptionsModel::Mark::ListLook); });
    }
    layout->addStretch(1);

    // The interface follows the list at once; only OK stores the choice.
    connect(m_cbxLanguage, &QComboBox::activated, this,
            [this](int index) { m_host.state().Language.SetLanguage(index); });
    // Set on any change of the current font; FillControls resets it after setting the stored font,
    // which emits this signal too.
    connect(m_FontComboBox1, &QFontComboBox::currentFontChanged, this, [this] { m_fontChosen = true; });
    return page;
}

QWidget* TfrmOptions::BuildInstallPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* group = new QGroupBox(page);
    group->setObjectName(QStringLiteral("grpInstall"));
    m_texts.Custom(group, [this, group] { group->setTitle(m_texts.Text("grpInstall.Caption")); });
    auto* items = new QVBoxLayout(group);
    // Four radio buttons; a button's index is the install mode it stands for.
    for (int i = 0; i < 4; ++i) {
        auto* item = new QRadioButton(group);
        item->setObjectName(QStringLiteral("grpInstall%1").arg(i));
        m_texts.Caption(item, "grpInstall.Items" + std::to_string(i));
        items->addWidget(item);
        m_grpInstall[static_cast<std::size_t>(i)] = item;
    }
    layout->addWidget(group);
    auto* row = new QHBoxLayout;
    m_edtInstallFolder = new QLineEdit(page);
    m_edtInstallFolder->setObjectName(QStringLiteral("edtInstallFolder"));
    m_edtInstallFolder->setMinimumWidth(320);
    auto* browse = new QToolButton(page);
    browse->setObjectName(QStringLiteral("BitBtn1"));
    browse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    m_texts.Hint(browse, "BitBtn1.Hint");
    // Both folder buttons share BitBtn1Click; the tag chooses the line edit.
    connect(browse, &QToolButton::clicked, this, [this] { BitBtn1Click(InstallFolderTag); });
    row->addWidget(m_edtInstallFolder, 1);
    row->addWidget(browse);
    layout->addLayout(row);
    layout->addStretch(1);
    return page;
}

QWidget* TfrmOptions::BuildUninstallPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    m_chkAskUninstall = Check(page, "chkAskUninstall", false);
    layout->addWidget(m_chkAskUninstall);
    auto* group = new QGroupBox(page);
    group->setObjectName(QStringLiteral("grpUninstall"));
    m_texts.Custom(group, [this, group] { group->setTitle(m_texts.Text("grpUninstall.Caption")); });
    auto* items = new QVBoxLayout(group);
    for (int i = 0; i < 4; ++i) {
        auto* item = new QRadioButton(group);
        item->setObjectName(QStringLiteral("grpUninstall%1").arg(i));
        m_texts.Caption(item, "grpUninstall.Items" + std::to_string(i));
        items->addWidget(item);
        m_grpUninstall[static_cast<std::size_t>(i)] = item;
    }
    layout->addWidget(group);
    auto* row = new QHBoxLayout;
    m_edtUnInstallFolder = new QLineEdit(page);
    m_edtUnInstallFolder->setObjectName(QStringLiteral("edtUnInstallFolder"));
    auto* browse = new QToolButton(page);
    browse->setObjectName(QStringLiteral("BitBtn2"));
    browse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    m_texts.Hint(browse, "BitBtn2.Hint");
    connect(browse, &QToolButton::clicked, this, [this] { BitBtn1Click(UninstallFolderTag); });
    row->addWidget(m_edtUnInstallFolder, 1);
    row->addWidget(browse);
    layout->addLayout(row);
    layout->addStretch(1);
    return page;
}

QWidget* TfrmOptions::BuildViewPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* lblPreview = new QLabel(page);
    m_texts.Caption(lblPreview, "lblPreview.Caption");
    m_edtPreview = new QLineEdit(page);
    m_edtPreview->setObjectName(QStringLiteral("edtPreview"));
    // The edit cannot hold more characters than the model's preview text limit.
    m_edtPreview->setMaxLength(static_cast<int>(OptionsModel::PreviewTextLimit));
    layout->addWidget(lblPreview);
    layout->addWidget(m_edtPreview);
    m_chkHighlightInstalled = Check(page, "chkHighlightInstalled", false);
    m_chkSystem = Check(page, "chkSystem", false);
    m_chkRotated = Check(page, "chkRotated", false);
    m_chkShowPreviewBox = Check(page, "chkShowPreviewBox", false);
    m_chkShowInvalid = Check(page, "chkShowInvalid", false);
    m_chkShowColors = Check(page, "chkShowColors", false);
    for (QCheckBox* box : {m_chkHighlightInstalled, m_chkSystem, m_chkRotated, m_chkShowPreviewBox, m_chkShowInvalid,
                           m_chkShowColors})
        layout->addWidget(box);
    layout->addStretch(1);

    using Mark = OptionsModel::Mark;
    // Connects a box so that a click records the given mark on the model.
    const auto marks = [this](QCheckBox* box, Mark mark) {
        connect(box, &QCheckBox::clicked, this, [this, mark] { m_model.Changed(mark); });
    };
    marks(m_chkRotated, Mark::ListLook);
    marks(m_chkShowColors, Mark::ListLook);
    marks(m_chkHighlightInstalled, Mark::Highlight);
    marks(m_chkShowPreviewBox, Mark::PreviewBox);
    marks(m_chkShowInvalid, Mark::Invalid);
    // textEdited fires only for user edits, not for setText in FillControls.
    connect(m_edtPreview, &QLineEdit::textEdited, this, [this] { m_model.Changed(Mark::PreviewText); });
    return page;
}

QWidget* TfrmOptions::BuildDatabasePage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    // The three arrays are parallel: entry i gives a row's caption key, its value label's name and
    // the member that keeps that label.
    const char* captions[] = {"lblFile", "lblStatus", "lblRecordsCaption", "lblSizeCaption"};
    const char* values[] = {"lblDatabase", "lblDBStatus", "lblRecords", "lblsize"};
    QLabel** targets[] = {&m_lblDatabase, &m_lblDBStatus, &m_lblRecords, &m_lblsize};
    for (int i = 0; i < 4; ++i) {
        auto* caption = new QLabel(page);
        m_texts.Caption(caption, std::string(captions[i]) + ".Caption");
        auto* value = new QLabel(page);
        value->setObjectName(QString::fromLatin1(values[i]));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(caption, i, 0, Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(value, i, 1);
        *targets[i] = value;
    }
    // The file path may be long, so its label wraps.
    m_lblDatabase->setWordWrap(true);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    // Why the last upkeep failed, if it did; the labels alone would not say.
    m_lblDBError = new QLabel(page);
    m_lblDBError->setObjectName(QStringLiteral("lblDBError"));
    m_lblDBError->setWordWrap(true);
    // Shown in red; cleared when a job starts and set only when a job fails.
    m_lblDBError->setStyleSheet(QStringLiteral("color: #B00000"));
    layout->addWidget(m_lblDBError);
    auto* row = new QHBoxLayout;
    m_btnRepairDatabase = Button(page, "btnRepairDatabase");
    m_btnCompactDatabase = Button(page, "btnCompactDatabase");
    m_btnClearDatabase = Button(page, "btnClearDatabase");
    row->addWidget(m_btnRepairDatabase);
    row->addWidget(m_btnCompactDatabase);
    row->addWidget(m_btnClearDatabase);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
    // Each button runs one cache job through DatabaseClick.
    connect(m_btnRepairDatabase, &QPushButton::clicked, this, [this] { DatabaseClick(CacheJob::Repair); });
    connect(m_btnCompactDatabase, &QPushButton::clicked, this, [this] { DatabaseClick(CacheJob::Compact); });
    connect(m_btnClearDatabase, &QPushButton::clicked, this, [this] { DatabaseClick(CacheJob::Empty); });
    return page;
}

// Copies the model's values into the controls. A mode outside 0 to 3 checks no radio button in its
// group.
void TfrmOptions::FillControls()
{
    const OptionValues& v = m_model.Values;
    m_cbxLanguage->setCurrentIndex(v.Language);
    m_FontComboBox1->setCurrentFont(QFont(FromStd(v.UnicodeFont)));
    // Clears the flag that setCurrentFont above has just set, so only a later change by the user
    // counts.
    m_fontChosen = false;
    m_chkColorPicker->setChecked(v.ColorPicker);
    m_chkToolbar->setChecked(v.ShowToolbar);
    m_chkShowFontNamePanel->setChecked(v.ShowNamePanel);
    if (v.InstallMode >= 0 && v.InstallMode < 4)
        m_grpInstall[static_cast<std::size_t>(v.InstallMode)]->setChecked(true);
    m_edtInstallFolder->setText(FromStd(v.InstallFolder));
    m_chkAskUninstall->setChecked(v.AskUninstall);
    if (v.UnInstallMode >= 0 && v.UnInstallMode < 4)
        m_grpUninstall[static_cast<std::size_t>(v.UnInstallMode)]->setChecked(true);
    m_edtUnInstallFolder->setText(FromStd(v.UninstallFolder));
    m_edtPreview->setText(FromStd(v.PreviewText));
    m_chkHighlightInstalled->setChecked(v.InstalledFonts);
    m_chkSystem->setChecked(v.SystemFonts);
    m_chkRotated->setChecked(v.ShowRotatedFonts);
    m_chkShowPreviewBox->setChecked(v.ShowPreviewBox);
    m_chkShowInvalid->setChecked(v.ShowInvalid);
    m_chkShowColors->setChecked(v.ShowColors);
}

// Copies the controls back into the model's values. A group with no checked button leaves its mode
// as it was.
void TfrmOptions::TakeControls()
{
    OptionValues& v = m_model.Values;
    v.Language = m_cbxLanguage->currentIndex();
    // A font the system lacks shows as a stand-in; it stays what it was
    // unless the user picked another.
    if (m_fontChosen)
        v.UnicodeFont = m_FontComboBox1->currentFont().family().toStdString();
    v.ColorPicker = m_chkColorPicker->isChecked();
    v.ShowToolbar = m_chkToolbar->isChecked();
    v.ShowNamePanel = m_chkShowFontNamePanel->isChecked();
    // Each group has four buttons; the checked one's index becomes the mode.
    for (int i = 0; i < 4; ++i) {
        if (m_grpInstall[static_cast<std::size_t>(i)]->isChecked())
            v.InstallMode = i;
        if (m_grpUninstall[static_cast<std::size_t>(i)]->isChecked())
            v.UnInstallMode = i;
    }
    v.InstallFolder = m_edtInstallFolder->text().toStdString();
    v.AskUninstall = m_chkAskUninstall->isChecked();
    v.UninstallFolder = m_edtUnInstallFolder->text().toStdString();
    v.PreviewText = m_edtPreview->text().toStdString();
    v.InstalledFonts = m_chkHighlightInstalled->isChecked();
    v.SystemFonts = m_chkSystem->isChecked();
    v.ShowRotatedFonts = m_chkRotated->isChecked();
    v.ShowPreviewBox = m_chkShowPreviewBox->isChecked();
    v.ShowInvalid = m_chkShowInvalid->isChecked();
    v.ShowColors = m_chkShowColors->isChecked();
}

// OK does nothing while a cache job runs; otherwise it stores the model into the settings and
// passes the returned effects to the host before closing.
void TfrmOptions::Button1Click()
{
    if (m_busy)
        return;
    TakeControls();
    const OptionsEffects effects = m_model.Store(m_host.state().Settings);
    m_host.ApplyOptions(effects);
    accept();
}

// Opens the picker at the folder the box holds now, titled with text 0 for uninstall or 1 for
// install. The box takes the folder only when the model's PickFolder returns true; otherwise its
// text stays.
void TfrmOptions::BitBtn1Click(int tag)
{
    const bool uninstall = tag == UninstallFolderTag;
    QLineEdit* box = uninstall ? m_edtUnInstallFolder : m_edtInstallFolder;
    const std::string folder = m_picker(this, m_texts.Text(uninstall ? 0 : 1), box->text());
    if (m_model.PickFolder(m_host.state().Settings, uninstall, folder))
        box->setText(FromStd(folder));
}

// Fills the database labels from the cache's info; with no cache, or while a job runs, the labels
// keep what they had.
void TfrmOptions::ShowDatabaseInfo()
{
    FontCache* cache = m_host.state().cache();
    if (cache == nullptr || m_busy)
        return;
    const DatabaseInfo info = cache->info();
    m_lblDatabase->setText(FromStd(info.file));
    m_lblDBStatus->setText(m_texts.Text(info.connected ? 5 : 6));
    // The record count shows only for a connected cache with a count of 0 or more; otherwise text
    // 7 shows.
    m_lblRecords->setText(info.connected && info.records >= 0 ? QString::number(info.records) : m_texts.Text(7));
    // A known size goes through FormatKilobytes into text 2's %1. An unknown (negative) size
    // leaves the label empty while connected and shows text 7 while not.
    if (info.sizeBytes >= 0)
        m_lblsize->setText(m_texts.Text(2).arg(
            FromStd(FormatKilobytes(static_cast<std::uint64_t>(info.sizeBytes), QLocale()))));
    else
        m_lblsize->setText(info.connected ? QString() : m_texts.Text(7));
}

// Disables the three database buttons and OK and Cancel while busy, and shows the busy cursor.
void TfrmOptions::SetBusy(bool busy)
{
    m_busy = busy;
    for (QPushButton* button : {m_btnRepairDatabase, m_btnCompactDatabase, m_btnClearDatabase, m_Button1, m_Button2})
        button->setEnabled(!busy);
    if (busy)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

// Starts a cache job unless there is no cache or a job is already running.
void TfrmOptions::DatabaseClick(CacheJob job)
{
    FontCache* cache = m_host.state().cache();
    if (cache == nullptr || m_busy)
        return;
    SetBusy(true);
    m_lblDBError->clear();
    // The result is shared by the work callback, which writes it, and the completion callback,
    // which reads it, so it outlives this call.
    auto outcome = std::make_shared<Status>(Status::Ok());
    m_host.RunCacheWork([cache, job, outcome] { *outcome = RunCacheJob(*cache, job); },
                        [this, cache, job, outcome] {
                            // Busy must end before ShowDatabaseInfo below, which returns early
                            // while busy.
                            SetBusy(false);
                            CatalogueState& catalogue = m_host.state().Catalogue;
                            // Repair lets the cache's message come again; a
                            // cache left closed is not used, silently.
                            if (job == CacheJob::Repair || !cache->isConnected())
                                catalogue.DatabaseProblem = !cache->isConnected();
                            // A failed Status puts its message in the red label.
                            if (!*outcome)
                                m_lblDBError->setText(FromStd(outcome->message()));
                            ShowDatabaseInfo();
                        });
}

// Cancel and Escape are ignored while a job runs.
void TfrmOptions::reject()
{
    // The cache's upkeep ends first: its end refreshes this window.
    if (m_busy)
        return;
    QDialog::reject();
}

// Closing from the title bar is refused while a job runs, like Cancel.
void TfrmOptions::closeEvent(QCloseEvent* event)
{
    if (m_busy) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace glyvant
