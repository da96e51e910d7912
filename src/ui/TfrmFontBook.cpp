/*
 * Builds and runs the dialog that turns a list of font entries into an HTML font book. The
 * constructor builds three tabs (layout, colours and options), then fills the page count and the
 * colour codes. Editable number boxes are kept valid by change handlers that share the m_adjusting
 * guard, and key presses in four of them are filtered through eventFilter. btnCreateClick checks
 * the input and asks for the first page's file and about any existing files. It then hands a
 * copied request to the JobRunner, whose end callback reports the result through bookWritten.
 * While the job is busy, reject only asks it to stop.
 */
#include "ui/TfrmFontBook.h"

#include "output/BookFieldRules.h"
#include "state/LanguageTable.h"
#include "state/ProgramSettings.h"
#include "ui/ColourButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace glyvant {

namespace {

// The string's size is passed rather than a terminator, so the whole UTF-8 buffer is converted.
QString Q(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string S(const QString& text)
{
    return text.toStdString();
}

// The chosen value is written as the edit text whether or not it is among the items. The box is
// not yet connected to any handler when this runs, so no change handler fires here.
QComboBox* NumberBox(QWidget* parent, const char* name, const std::vector<int>& items, int chosen)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    for (const int item : items)
        box->addItem(QString::number(item));
    box->setCurrentText(QString::number(chosen));
    return box;
}

// Inclusive range: Steps(100, 1000, 100) gives the ten values 100 to 1000, and from greater than
// to gives an empty list. step must be positive or the loop does not end.
std::vector<int> Steps(int from, int to, int step)
{
    std::vector<int> values;
    for (int value = from; value <= to; value += step)
        values.push_back(value);
    return values;
}

} // namespace

// The widgets must exist before cbxColumnsChange reads the boxes and writes m_lblPages. Building
// them sets their texts before any signal is connected, so the page count and the colour codes are
// only filled by the two explicit calls that follow.
TfrmFontBook::TfrmFontBook(const LanguageTable& language, const ProgramSettings& settings, std::vector<BookCell> entries,
                           std::function<bool(const std::string& url)> openUrl, QWidget* parent)
    : QDialog(parent), m_language(language), m_settings(settings), m_texts(language, FontBookWindow),
      m_entries(std::move(entries)), m_openUrl(std::move(openUrl))
{
    setObjectName("frmFontBook");
    m_texts.WindowTitle(this, "Caption");
    BuildControls();
    cbxColumnsChange();
    ShowCodes();
}

TfrmFontBook::~TfrmFontBook()
{
    m_jobs.Finish();
}

void TfrmFontBook::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->addTab(BuildLayoutTab(), QString());
    tabs->addTab(BuildColoursTab(), QString());
    tabs->addTab(BuildOptionsTab(), QString());
    // The tab indexes 0 to 2 match the order of the addTab calls above.
    m_texts.Tab(tabs, 0, "tshLayout.Caption");
    m_texts.Tab(tabs, 1, "tshColors.Caption");
    m_texts.Tab(tabs, 2, "tshOptions.Caption");
    layout->addWidget(tabs);

    m_chkLaunch = new QCheckBox(this);
    m_chkLaunch->setObjectName("chkLaunch");
    m_texts.Caption(m_chkLaunch, "chkLaunch.Caption");
    // Only read when Create is clicked; the end callback uses that value even if the box changes
    // while the book is written.
    m_chkLaunch->setChecked(true);
    layout->addWidget(m_chkLaunch);
    m_ProgressBar1 = new QProgressBar(this);
    m_ProgressBar1->setObjectName("ProgressBar1");
    m_ProgressBar1->setTextVisible(false);
    layout->addWidget(m_ProgressBar1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_btnCreate = new QPushButton(this);
    m_btnCreate->setObjectName("btnCreate");
    m_texts.Caption(m_btnCreate, "btnCreate.Caption");
    m_btnCreate->setDefault(true);
    m_btnCancel = new QPushButton(this);
    m_btnCancel->setObjectName("btnCancel");
    m_texts.Caption(m_btnCancel, "btnCancel.Caption");
    buttons->addWidget(m_btnCreate);
    buttons->addWidget(m_btnCancel);
    layout->addLayout(buttons);
    connect(m_btnCreate, &QPushButton::clicked, this, &TfrmFontBook::btnCreateClick);
    // Cancel goes through the overridden reject, so a running book is stopped instead of the
    // window closing.
    connect(m_btnCancel, &QPushButton::clicked, this, &TfrmFontBook::reject);
}

QWidget* TfrmFontBook::BuildLayoutTab()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* lines = new QFormLayout;
    QFont unicode = font();
    // Both sample-text boxes use the program's Unicode font, so typed characters show in it.
    unicode.setFamilies({Q(m_settings.UnicodeFont)});
    const QStringList items{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz",
                            "AaBbCcDdEeFfGgHhJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz", "123456789"};
    m_cbxprinttext = new QComboBox(page);
    m_cbxprinttext->setObjectName("cbxprinttext");
    m_cbxPrinttext2 = new QComboBox(page);
    m_cbxPrinttext2->setObjectName("cbxPrinttext2");
    for (QComboBox* box : {m_cbxprinttext, m_cbxPrinttext2}) {
        box->setEditable(true);
        box->addItems(items);
        box->setFont(unicode);
    }
    m_cbxprinttext->setEditText(QStringLiteral("<FontName>"));
    m_cbxPrinttext2->setEditText(QString());
    auto label = [this, page](const char* key) {
        auto* text = new QLabel(page);
        m_texts.Caption(text, key);
        return text;
    };
    lines->addRow(label("lblText1.Caption"), m_cbxprinttext);
    lines->addRow(label("lblText2.Caption"), m_cbxPrinttext2);
    layout->addLayout(lines);

    auto* pageLayout = new QGroupBox(page);
    m_texts.Custom(pageLayout, [this, pageLayout] { pageLayout->setTitle(m_texts.Text("grpPageLayout.Caption")); });
    auto* pageForm = new QFormLayout(pageLayout);
    m_cbxColumns = NumberBox(pageLayout, "cbxColumns", Steps(1, 10, 1), 2);
    m_cbxLinesPerPage = NumberBox(pageLayout, "cbxLinesPerPage", {5, 10, 20, 30, 40, 50, 60}, 10);
    // Limits the typed lines-per-page value to four characters.
    m_cbxLinesPerPage->lineEdit()->setMaxLength(4);
    m_lblPages = new QLabel(pageLayout);
    m_lblPages->setObjectName("lblPages");
    pageForm->addRow(label("lblColumns.Caption"), m_cbxColumns);
    pageForm->addRow(label("lblLines.Caption"), m_cbxLinesPerPage);
    pageForm->addRow(QString(), m_lblPages);
    layout->addWidget(pageLayout);

    auto* imageLayout = new QGroupBox(page);
    m_texts.Custom(imageLayout, [this, imageLayout] { imageLayout->setTitle(m_texts.Text("grpImageLayout.Caption")); });
    auto* imageForm = new QFormLayout(imageLayout);
    m_cbxFontSize = NumberBox(imageLayout, "cbxFontSize", Steps(10, 60, 10), 30);
    m_cbxMaxWidth = NumberBox(imageLayout, "cbxMaxWidth", Steps(100, 1000, 100), 400);
    // Heights run 30 to 100 by 10, then 150, then 200 to 1000 by 100. The default of 50 is one of
    // the listed items.
    std::vector<int> heights = Steps(30, 100, 10);
    heights.push_back(150);
    for (const int height : Steps(200, 1000, 100))
        heights.push_back(height);
    m_cbxMaxHeight = NumberBox(imageLayout, "cbxMaxHeight", heights, 50);
    imageForm->addRow(label("lblFontSize.Caption"), m_cbxFontSize);
    imageForm->addRow(label("lblMaxWidth.Caption"), m_cbxMaxWidth);
    imageForm->addRow(label("lblMaxHeight.Caption"), m_cbxMaxHeight);
    layout->addWidget(imageLayout);
    layout->addStretch();

    // Only these four line edits send their keys through eventFilter.
    for (QComboBox* box : {m_cbxLinesPerPage, m_cbxMaxWidth, m_cbxFontSize, m_cbxMaxHeight})
        box->lineEdit()->installEventFilter(this);
    // Columns and lines per page both feed the page count shown in m_lblPages.
    connect(m_cbxColumns, &QComboBox::currentTextChanged, this, &TfrmFontBook::cbxColumnsChange);
    connect(m_cbxLinesPerPage, &QComboBox::currentTextChanged, this, &TfrmFontBook::cbxColumnsChange);
    connect(m_cbxMaxWidth, &QComboBox::currentTextChanged, this, &TfrmFontBook::cbxMaxWidthChange);
    connect(m_cbxMaxHeight, &QComboBox::currentTextChanged, this, &TfrmFontBook::cbxMaxHeightChange);
    // The font size and both text lines drive the suggested image size, which overwrites the max
    // width and max height boxes.
    for (QComboBox* box : {m_cbxFontSize, m_cbxprinttext, m_cbxPrinttext2})
        connect(box, &QComboBox::currentTextChanged, this, &TfrmFontBook::cbxPrinttext10Change);
    return page;
}

QWidget* TfrmFontBook::BuildColoursTab()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    // A default-constructed FontBookSettings supplies the starting colours, so the buttons start
    // at the book's defaults.
    const FontBookSettings defaults;
    const Rgb colours[] = {defaults.headerColour, defaults.pageColour, defaults.textColour, defaults.rowBColour,
                           defaults.rowAColour};
    const char* names[] = {"btnColor1", "btnColor2", "btnColor3", "btnColor4", "btnColor5"};
    const char* captions[] = {"btnColor1.Caption", "btnColor2.Caption", "btnColor3.Caption", "btnColor4.Caption",
                              "btnColor4.Caption"};
    auto* report = new QGroupBox(page);
    m_texts.Custom(report, [this, report] { report->setTitle(m_texts.Text("grpReportColors.Caption")); });
    auto* image = new QGroupBox(page);
    m_texts.Custom(image, [this, image] { image->setTitle(m_texts.Text("grpImageColors.Caption")); });
    auto* reportGrid = new QGridLayout(report);
    auto* imageGrid = new QGridLayout(image);
    // The first two buttons go in the report group at rows 0 and 1, and the other three go in the
    // image group at rows i - 2. For example, i = 3 lands in image row 1.
    for (std::size_t i = 0; i < 5; ++i) {
        QGroupBox* group = i < 2 ? report : image;
        QGridLayout* grid = i < 2 ? reportGrid : imageGrid;
        const int row = static_cast<int>(i < 2 ? i : i - 2);
        auto* caption = new QLabel(group);
        m_texts.Caption(caption, captions[i]);
        m_colours[i] = new ColourButton(QString::fromLatin1(names[i]), group);
        m_colours[i]->SetColour(colours[i]);
        m_codes[i] = new QLabel(group);
        m_codes[i]->setObjectName(QStringLiteral("lblColor%1").arg(i + 1));
        grid->addWidget(caption, row, 0);
        grid->addWidget(m_colours[i], row, 1);
        grid->addWidget(m_codes[i], row, 2);
        // i is captured by value, so each handler updates its own button, then redraws every code
        // label.
        connect(m_colours[i], &ColourButton::colourChosen, this, [this, i](Rgb colour) {
            m_colours[i]->SetColour(colour);
            ShowCodes();
        });
    }
    layout->addWidget(report);
    layout->addWidget(image);
    layout->addStretch();
    return page;
}

QWidget* TfrmFontBook::BuildOptionsTab()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    auto label = [this, page](const char* key) {
        auto* text = new QLabel(page);
        m_texts.Caption(text, key);
        return text;
    };
    m_edtHeader = new QLineEdit(m_texts.Text("DefaultTitle"), page);
    m_edtHeader->setObjectName("edtHeader");
    m_edtFooter = new QLineEdit(page);
    m_edtFooter->setObjectName("edtFooter");
    form->addRow(label("lblHeader.Caption"), m_edtHeader);
    form->addRow(label("lblFooter.Caption"), m_edtFooter);
    // box is a reference to the member pointer, so each call sets its member. The caption key is
    // the object name plus ".Caption".
    auto check = [this, page, form](QCheckBox*& box, const char* name, bool on) {
        box = new QCheckBox(page);
        box->setObjectName(name);
        m_texts.Caption(box, std::string(name) + ".Caption");
        box->setChecked(on);
        form->addRow(box);
    };
    check(m_chkShowPath, "chkShowPath", false);
    check(m_chkLegend, "chkLegend", true);
    check(m_chkShowFontCount, "chkShowFontCount", true);
    check(m_chkImagesFolder, "chkImagesFolder", true);
    m_edtFolder = new QLineEdit(QStringLiteral("Images"), page);
    m_edtFolder->setObjectName("edtFolder");
    form->addRow(label("lblFolder.Caption"), m_edtFolder);
    return page;
}

// m_codes[i] shows the HTML code of m_colours[i]; the two arrays must stay index-aligned.
void TfrmFontBook::ShowCodes()
{
    for (std::size_t i = 0; i < m_colours.size(); ++i)
        m_codes[i]->setText(Q(HtmlColour(m_colours[i]->colour())));
}

QString TfrmFontBook::pagesText() const
{
    return m_lblPages->text();
}

// m_adjusting is set while bad texts are replaced, because setCurrentText emits currentTextChanged
// and would re-enter this handler or the width and height ones. Those calls return at once.
void TfrmFontBook::cbxColumnsChange()
{
    if (m_adjusting)
        return;
    m_adjusting = true;
    for (auto [box, fallback] : {std::pair{m_cbxColumns, "2"}, std::pair{m_cbxLinesPerPage, "10"}}) {
        // An empty or unusable entry is replaced by its fallback through FieldOrDefault. The box
        // is only written when the text actually changes.
        const std::string text = FieldOrDefault(S(box->currentText()), fallback);
        if (Q(text) != box->currentText())
            box->setCurrentText(Q(text));
    }
    m_adjusting = false;
    const int columns = FieldNumber(S(m_cbxColumns->currentText())).value_or(2);
    const int lines = FieldNumber(S(m_cbxLinesPerPage->currentText())).value_or(10);
    // Worked through in 64-bit so the product cannot overflow int. For example, 2 columns × 10
    // lines gives 20 per page, and 45 fonts gives (45 + 19) / 20 = 3 pages.
    const long long perPage = static_cast<long long>(columns) * lines;
    const long long fonts = static_cast<long long>(m_entries.size());
    // No fonts shows 0 pages rather than dividing.
    const long long pages = fonts == 0 ? 0 : (fonts + perPage - 1) / perPage;
    m_lblPages->setText(m_texts.Text("lblPages.Caption").arg(pages));
}

void TfrmFontBook::cbxMaxWidthChange()
{
    if (m_adjusting)
        return;
    // Returns without a change while m_adjusting is set, so values written by cbxPrinttext10Change
    // are not rechecked here.
    const std::string text = FieldOrDefault(S(m_cbxMaxWidth->currentText()), "400");
    if (Q(text) != m_cbxMaxWidth->currentText())
        m_cbxMaxWidth->setCurrentText(Q(text));
}

void TfrmFontBook::cbxMaxHeightChange()
{
    if (m_adjusting)
        return;
    const std::string text = FieldOrDefault(S(m_cbxMaxHeight->currentText()), "50");
    if (Q(text) != m_cbxMaxHeight->currentText())
        m_cbxMaxHeight->setCurrentText(Q(text));
}

void TfrmFontBook::cbxPrinttext10Change()
{
    if (m_adjusting)
        return;
    // The guard stays set through the width and height writes below, so cbxMaxWidthChange and
    // cbxMaxHeightChange return immediately.
    m_adjusting = true;
    const std::string size = FieldOrDefault(S(m_cbxFontSize->currentText()), "30");
    if (Q(size) != m_cbxFontSize->currentText())
        m_cbxFontSize->setCurrentText(Q(size));
    // The suggested image size: the lines as typed, in Arial at the size.
    QFont arial;
    arial.setFamilies({QStringLiteral("Arial")});
    // Points to pixels at 96 per inch: size 30 gives 30 * 96 / 72 = 40 pixels. The result is
    // clamped to at least 1.
    arial.setPixelSize(std::max(1, FieldNumber(size).value_or(30) * 96 / 72));
    const QFontMetrics metrics(arial);
    const QString line1 = m_cbxprinttext->currentText();
    const QString line2 = m_cbxPrinttext2->currentText();
    // Each line's width and the shared line height go to SuggestImageSize, and an empty second
    // line is flagged so it can be left out.
    const SuggestedSize suggested = SuggestImageSize(metrics.horizontalAdvance(line1), metrics.height(),
                                                     metrics.horizontalAdvance(line2), metrics.height(), line2.isEmpty());
    // The suggestion is clamped to at least 1 in each box.
    m_cbxMaxWidth->setCurrentText(QString::number(std::max(1, suggested.width)));
    m_cbxMaxHeight->setCurrentText(QString::number(std::max(1, suggested.height)));
    m_adjusting = false;
}

// Tab and Backtab always pass so focus can move. Ctrl combinations are checked together with the
// clipboard text, so a paste can be judged by what it would insert.
bool TfrmFontBook::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return QDialog::eventFilter(watched, event);
        const bool control = key->modifiers().testFlag(Qt::ControlModifier);
        const std::string clipboard = control ? S(QApplication::clipboard()->text()) : std::string();
        // Returning true swallows the key before the line edit sees it.
        if (!NumberFieldTakesKey(key->key(), control, clipboard))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// All five number fields must parse, or nothing is returned. Columns are capped at 100, font size
// at 1000, and width and height at 10000; lines per page is not capped.
std::optional<FontBookSettings> TfrmFontBook::bookSettings() const
{
    FontBookSettings settings;
    settings.text1 = S(m_cbxprinttext->currentText());
    settings.text2 = S(m_cbxPrinttext2->currentText());
    const std::optional<int> columns = FieldNumber(S(m_cbxColumns->currentText()));
    const std::optional<int> lines = FieldNumber(S(m_cbxLinesPerPage->currentText()));
    const std::optional<int> size = FieldNumber(S(m_cbxFontSize->currentText()));
    const std::optional<int> width = FieldNumber(S(m_cbxMaxWidth->currentText()));
    const std::optional<int> height = FieldNumber(S(m_cbxMaxHeight->currentText()));
    if (!columns || !lines || !size || !width || !height)
        return std::nullopt;
    settings.columns = std::min(*columns, 100);
    settings.linesPerPage = *lines;
    settings.fontSize = std::min(*size, 1000);
    settings.maxWidth = std::min(*width, 10000);
    settings.maxHeight = std::min(*height, 10000);
    settings.headerColour = m_colours[0]->colour();
    settings.pageColour = m_colours[1]->colour();
    settings.textColour = m_colours[2]->colour();
    settings.rowBColour = m_colours[3]->colour();
    settings.rowAColour = m_colours[4]->colour();
    settings.title = S(m_edtHeader->text());
    settings.footer = S(m_edtFooter->text());
    settings.showPath = m_chkShowPath->isChecked();
    settings.legend = m_chkLegend->isChecked();
    settings.showFontCount = m_chkShowFontCount->isChecked();
    settings.imagesFolder = m_chkImagesFolder->isChecked();
    settings.folderName = S(m_edtFolder->text());
    return settings;
}

void TfrmFontBook::btnCreateClick()
{
    // A second click while a book is being written is ignored.
    if (m_jobs.busy())
        return;
    // Checks run in this order: some sample text, then at least one font, then the numbers, then
    // the folder name. Each failure shows a warning and stops before any file dialog.
    if (m_cbxprinttext->currentText().isEmpty() && m_cbxPrinttext2->currentText().isEmpty()) {
        ShowMessage(m_texts.Text(0), true);
        return;
    }
    if (m_entries.empty()) {
        ShowMessage(m_texts.Text(1), true);
        return;
    }
    const std::optional<FontBookSettings> settings = bookSettings();
    if (!settings) {
        ShowMessage(m_texts.Text("Failed").arg(QStringLiteral("a number field holds no whole number")), true);
        return;
    }
    // The folder name is only checked when images go to a separate folder.
    if (settings->imagesFolder && !IsPictureFolderName(settings->folderName)) {
        ShowMessage(m_texts.Text("Failed").arg(m_edtFolder->text()), true);
        return;
    }
    const QDate today = QDate::currentDate();
    // The suggested file name is built from today's date and offered in the home directory.
    const QString file = AskFile(Q(SuggestedBookName(today.year(), today.month(), today.day())));
    if (file.isEmpty())
        return;
    const QFileInfo info(file);
    FontBookRequest request;
    request.entries = m_entries;
    request.settings = *settings;
    request.folder = S(info.absolutePath());
    request.firstPage = S(info.fileName());
    // The question covers every file the book writes, not page 1 alone.
    const std::vector<std::string> existing = ExistingBookFiles(request.folder, request.firstPage, request.settings,
                                                                static_cast<int>(m_entries.size()));
    if (!existing.empty()) {
        // The first existing file is named and the rest are counted. For example, three existing
        // files show the first name followed by " (+2)".
        if (!AskOverwrite(m_texts.Text(3) + "\n\n" + Q(existing.front())
                          + (existing.size() > 1 ? QStringLiteral(" (+%1)").arg(existing.size() - 1) : QString())))
            return;
        // overwrite is set only after the user agreed. Declining returns without writing.
        request.overwrite = true;
    }
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    // The legend date is formatted once here with the current locale's short date and long time.
    request.bookTexts.legendDate =
        S(locale.toString(now.date(), QLocale::ShortFormat) + " " + locale.toString(now.time(), QLocale::LongFormat));

    // Shared by the work and end callbacks: work fills it and end reads it.
    auto outcome = std::make_shared<FontBookOutcome>();
    const bool launch = m_chkLaunch->isChecked();
    JobRunner::Job<std::monostate> job;
    job.begin = [this] {
        m_btnCreate->setEnabled(false);
        m_ProgressBar1->setMaximum(static_cast<int>(m_entries.size()));
    };
    // request is captured by copy, so the writer never reads the dialog's widgets.
    job.work = [this, outcome, request](Progress& progress, const Cancel& cancel) {
        *outcome = WriteFontBook(request, m_language, progress, cancel);
    };
    job.advanced = [this](std::size_t done, std::size_t total) {
        // The maximum is kept at 1 or more, since a range of 0 to 0 makes QProgressBar show a busy
        // indicator.
        m_ProgressBar1->setMaximum(static_cast<int>(std::max<std::size_t>(total, 1)));
        m_ProgressBar1->setValue(static_cast<int>(done));
    };
    // The button and bar are restored first. A stopped book then reports false with no message, a
    // failed one shows its status message and reports false, and a finished one may open page 1
    // before reporting true.
    job.end = [this, outcome, launch](bool) {
        m_btnCreate->setEnabled(true);
        m_ProgressBar1->reset();
        if (outcome->stopped) {
            emit bookWritten(false);
            return;
        }
        if (!outcome->status) {
            ShowMessage(m_texts.Text("Failed").arg(Q(outcome->status.message())), true);
            emit bookWritten(false);
            return;
        }
        // m_openUrl may be empty, in which case nothing is opened. A false return from it shows
        // the page path as a plain message.
        if (launch && m_openUrl) {
            const std::string url = S(QUrl::fromLocalFile(Q(outcome->firstPagePath)).toString());
            if (!m_openUrl(url))
                ShowMessage(m_texts.Text(91) + "\n\r" + Q(outcome->firstPagePath), false);
        }
        emit bookWritten(true);
    };
    m_jobs.Start(std::move(job));
}

void TfrmFontBook::reject()
{
    // Cancel stops a book before its next font; the folder stays as it was.
    if (m_jobs.busy()) {
        m_jobs.Stop();
        return;
    }
    // Not busy: the job runner is finished before the window closes.
    m_jobs.Finish();
    QDialog::reject();
}

void TfrmFontBook::ShowMessage(const QString& text, bool warning)
{
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::NoIcon, windowTitle(), text, QMessageBox::Ok, this);
    box.exec();
}

bool TfrmFontBook::AskOverwrite(const QString& text)
{
    // No is the default button, so pressing Enter keeps the existing files.
    return QMessageBox::warning(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

QString TfrmFontBook::AskFile(const QString& suggested)
{
    // The window asks about every file of the book itself.
    return QFileDialog::getSaveFileName(this, m_texts.Text("SaveDialog"), QDir::home().filePath(suggested),
                                        QStringLiteral("HTML (*.html *.htm)"), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

} // namespace glyvant
