/*
 * Builds the Print Fonts window's four tabs and wires every control that changes what would print
 * (which fonts, the report type, the lines, size, range, printer or orientation) to UpdateCount,
 * which refreshes the font and page count in the status label. Run reads the choices on the
 * window's thread into plain option values and hands a job to the job runner. The worker lays the
 * pages out as a listing or as character maps and, when printing, sends them to the printer or to
 * a PDF file, while progress and the outcome come back through the job's callbacks. The printer
 * list stores each printer's name as item data, and an empty value marks the PDF entry. Messages,
 * the PDF file question and the preview go through virtual methods.
 */
#include "ui/TfrmPrint.h"

#include "chars/CharacterTables.h"
#include "output/PrintFaces.h"
#include "state/LanguageTable.h"
#include "platform/SettingsStore.h"
#include "state/ProgramSettings.h"
#include "ui/PrinterOutput.h"
#include "ui/TfrmPrintPreview.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace glyvant {

namespace {

// The three sample lines offered in each print-text list. Box i starts on line i, so the defaults
// print as lower case, upper case, then digits and signs.
const char* const DefaultLines[] = {"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "1234567890!@#$%^&*()"};

// Converts UTF-8 settings text with the string's explicit size rather than reading up to a
// terminator.
QString Q(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The small sample pages beside the report type: a listing and a map.
QPixmap SamplePage(bool charMap)
{
    // An 84 by 112 white page. The outline is drawn at 83 by 111 because a one-pixel outline
    // covers width plus one pixels, which puts its edges on the last column and row.
    QPixmap page(84, 112);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(0, 0, 83, 111);
    painter.setPen(Qt::black);
    // The map sample is a grid of 8 columns by 10 rows of 8-pixel cells from (12,20) to (76,100).
    // Nine vertical and eleven horizontal lines bound those cells, and a short line above stands
    // for the heading.
    if (charMap) {
        painter.fillRect(12, 20, 64, 80, QColor(245, 245, 245));
        for (int i = 0; i <= 8; ++i)
            painter.drawLine(12 + i * 8, 20, 12 + i * 8, 100);
        for (int i = 0; i <= 10; ++i)
            painter.drawLine(12, 20 + i * 8, 76, 20 + i * 8);
        painter.drawLine(28, 10, 56, 10);
    } else {
        // The listing sample has six entries 16 pixels apart, starting at y 14 and ending at y 94.
        // Each entry has a rule, a black block for the name and two grey bars for the text lines.
        for (int row = 0; row < 6; ++row) {
            const int y = 14 + row * 16;
            painter.drawLine(6, y, 76, y);
            painter.fillRect(6, y + 3, 18, 3, Qt::black);
            painter.fillRect(30, y + 3, 40, 2, Qt::darkGray);
            painter.fillRect(30, y + 8, 34, 2, Qt::darkGray);
        }
    }
    return page;
}

} // namespace

// Order matters: FillPrinters needs the printer list and texts made by BuildControls, and
// UpdateCount needs every widget.
TfrmPrint::TfrmPrint(const LanguageTable& language, ProgramSettings& settings, SettingsStore* store, QWidget* parent)
    : QDialog(parent), m_language(language), m_settings(settings), m_store(store), m_texts(language, PrintWindow)
{
    setObjectName("frmPrint");
    BuildControls();
    FillPrinters();
    UpdateCount();
}

// Ends any running job before the members it uses are destroyed. The header also declares m_jobs
// last, so it is destroyed first.
TfrmPrint::~TfrmPrint()
{
    m_jobs.Finish();
}

void TfrmPrint::BuildControls()
{
    // The listing and map tab indices are kept because UpdateCount shows only the one that matches
    // the report type.
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->addTab(BuildGeneralTab(), QString());
    m_listingTab = m_tabs->addTab(BuildListingTab(), QString());
    m_charMapTab = m_tabs->addTab(BuildCharMapTab(), QString());
    m_tabs->addTab(BuildOptionsTab(), QString());
    m_texts.Tab(m_tabs, 0, "tshGeneral.Caption");
    m_texts.Tab(m_tabs, m_listingTab, "TabSheet2.Caption");
    m_texts.Tab(m_tabs, m_charMapTab, "TabSheet4.Caption");
    m_texts.Tab(m_tabs, 3, "tshOptions.Caption");
    layout->addWidget(m_tabs);

    m_Label8 = new QLabel(this);
    m_Label8->setObjectName("Label8");
    layout->addWidget(m_Label8);
    m_printprogress = new QProgressBar(this);
    m_printprogress->setObjectName("printprogress");
    m_printprogress->setTextVisible(false);
    layout->addWidget(m_printprogress);

    auto* buttons = new QHBoxLayout;
    m_btnPrintSetup = new QToolButton(this);
    m_btnPrintSetup->setObjectName("btnPrintSetup");
    m_btnPrintSetup->setText(QStringLiteral("…"));
    m_texts.Hint(m_btnPrintSetup, "btnPrintSetup.Hint");
    buttons->addWidget(m_btnPrintSetup);
    buttons->addStretch();
    m_btnStop = new QPushButton(this);
    m_btnStop->setObjectName("btnStop");
    m_texts.Caption(m_btnStop, "btnStop.Caption");
    m_btnStop->setEnabled(false);
    m_Button1 = new QPushButton(this);
    m_Button1->setObjectName("Button1");
    m_texts.Caption(m_Button1, "Button1.Caption");
    m_Button4 = new QPushButton(this);
    m_Button4->setObjectName("Button4");
    m_texts.Caption(m_Button4, "Button4.Caption");
    m_Button4->setDefault(true);
    m_Button3 = new QPushButton(this);
    m_Button3->setObjectName("Button3");
    m_texts.Caption(m_Button3, "Button3.Caption");
    for (QPushButton* button : {m_btnStop, m_Button1, m_Button4, m_Button3})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    connect(m_btnPrintSetup, &QToolButton::clicked, this, &TfrmPrint::btnPrintSetupClick);
    connect(m_Button1, &QPushButton::clicked, this, &TfrmPrint::Button1Click);
    connect(m_Button4, &QPushButton::clicked, this, &TfrmPrint::Button4Click);
    connect(m_Button3, &QPushButton::clicked, this, &TfrmPrint::reject);
    connect(m_btnStop, &QPushButton::clicked, this, [this] { m_jobs.Stop(); });
    // Runs when the texts are applied. The title is the plain caption for PDF output or when no
    // printer is chosen; otherwise it is text 22 followed by the printer's name. The count label
    // is rebuilt too, since its words are translated.
    m_texts.Custom(this, [this] {
        setWindowTitle(m_printer.outputFormat() == QPrinter::PdfFormat || m_cbxPrinters->currentIndex() < 0
                           ? m_texts.Text("Caption")
                           : m_texts.Text(22) + m_cbxPrinters->currentText());
        UpdateCount();
    });
}

QWidget* TfrmPrint::BuildGeneralTab()
{
    auto* page = new QWidget(this);
    auto* layout = new QGridLayout(page);
    // Whether to print the selected fonts or all of them. "Selected" starts checked, and fontCount
    // passes that choice to the list source.
    auto* fonts = new QGroupBox(page);
    m_texts.Custom(fonts, [this, fonts] { fonts->setTitle(m_texts.Text("grpFonts.Caption")); });
    auto* fontsLayout = new QVBoxLayout(fonts);
    m_chkSelected = new QRadioButton(fonts);
    m_chkSelected->setObjectName("chkSelected");
    m_texts.Caption(m_chkSelected, "chkSelected.Caption");
    m_chkAll = new QRadioButton(fonts);
    m_chkAll->setObjectName("chkAll");
    m_texts.Caption(m_chkAll, "chkAll.Caption");
    m_chkSelected->setChecked(true);
    fontsLayout->addWidget(m_chkSelected);
    fontsLayout->addWidget(m_chkAll);

    // Listing or character map. The map starts checked, so the map tab and the map sample show
    // first.
    auto* report = new QGroupBox(page);
    m_texts.Custom(report, [this, report] { report->setTitle(m_texts.Text("grpReport.Caption")); });
    auto* reportLayout = new QVBoxLayout(report);
    m_chklisting = new QRadioButton(report);
    m_chklisting->setObjectName("chklisting");
    m_texts.Caption(m_chklisting, "chklisting.Caption");
    m_chkCharmap = new QRadioButton(report);
    m_chkCharmap->setObjectName("chkCharmap");
    m_texts.Caption(m_chkCharmap, "chkCharmap.Caption");
    m_chkCharmap->setChecked(true);
    reportLayout->addWidget(m_chklisting);
    reportLayout->addWidget(m_chkCharmap);

    m_Image1 = new QLabel(page);
    m_Image1->setObjectName("Image1");
    m_Image1->setPixmap(SamplePage(true));
    m_Image2 = new QLabel(page);
    m_Image2->setObjectName("Image2");
    m_Image2->setPixmap(SamplePage(false));
    layout->addWidget(fonts, 0, 0);
    layout->addWidget(report, 1, 0);
    // Both samples share one grid cell, and UpdateCount shows only one of them, never both.
    layout->addWidget(m_Image1, 0, 1, 2, 1, Qt::AlignCenter);
    layout->addWidget(m_Image2, 0, 1, 2, 1, Qt::AlignCenter);
    // toggled fires on the button turned off and on the one turned on, so a switch recounts twice
    // with the same result.
    for (QRadioButton* button : {m_chkSelected, m_chkAll, m_chklisting, m_chkCharmap})
        connect(button, &QRadioButton::toggled, this, [this] { UpdateCount(); });
    return page;
}

QWidget* TfrmPrint::BuildListingTab()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* lines = new QGroupBox(page);
    m_texts.Custom(lines, [this, lines] { lines->setTitle(m_texts.Text("grpLines.Caption")); });
    auto* linesLayout = new QVBoxLayout(lines);
    // Any character can be typed: the fields use the font for Unicode text.
    QFont unicode = font();
    unicode.setFamilies({Q(m_settings.UnicodeFont)});
    // When any stored print line is non-empty, all three boxes take their stored texts, empty ones
    // included. For example, stored {"", "Hello", ""} leaves boxes 1 and 3 empty and puts "Hello"
    // in box 2. Otherwise the defaults stay.
    const bool stored = std::any_of(m_settings.PrintTexts.begin(), m_settings.PrintTexts.end(),
                                    [](const std::string& text) { return !text.empty(); });
    for (int i = 0; i < 3; ++i) {
        QComboBox* box = new QComboBox(lines);
        box->setObjectName(i == 0 ? "cbxprinttext1" : i == 1 ? "cbxPrinttext2" : "cbxPrinttext3");
        box->setEditable(true);
        box->setFont(unicode);
        for (const char* item : DefaultLines)
            box->addItem(QString::fromLatin1(item));
        // A trailing empty item lets a line be cleared from the list, as the empty-lines note
        // explains.
        box->addItem(QString());
        // Set before the signal is connected, so filling the boxes does not recount.
        box->setCurrentIndex(i);
        if (stored)
            box->setEditText(Q(m_settings.PrintTexts[static_cast<std::size_t>(i)]));
        connect(box, &QComboBox::editTextChanged, this, [this] { UpdateCount(); });
        m_printText[static_cast<std::size_t>(i)] = box;
        linesLayout->addWidget(box);
    }
    auto* note = new QLabel(lines);
    m_texts.Caption(note, "lblEmptyLines.Caption");
    linesLayout->addWidget(note);
    layout->addWidget(lines);
    auto* size = new QFormLayout;
    m_cbxSize = new QComboBox(page);
    m_cbxSize->setObjectName("cbxSize");
    // Three items whose index is cast to PrintSize in pageCount and Run; their words are set when
    // the texts are applied.
    m_cbxSize->addItems({QString(), QString(), QString()});
    m_texts.Custom(m_cbxSize, [this] {
        m_cbxSize->setItemText(0, m_texts.Text("cbxSize.Small"));
        m_cbxSize->setItemText(1, m_texts.Text("cbxSize.Large"));
        m_cbxSize->setItemText(2, m_texts.Text("cbxSize.ExtraLarge"));
    });
    auto* sizeLabel = new QLabel(page);
    m_texts.Caption(sizeLabel, "lblSize.Caption");
    size->addRow(sizeLabel, m_cbxSize);
    layout->addLayout(size);
    layout->addStretch();
    connect(m_cbxSize, &QComboBox::currentIndexChanged, this, [this] { UpdateCount(); });
    return page;
}

QWidget* TfrmPrint::BuildCharMapTab()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* range = new QGroupBox(page);
    m_texts.Custom(range, [this, range] { range->setTitle(m_texts.Text("grpRange.Caption")); });
    auto* grid = new QGridLayout(range);
    m_btnASCII = new QRadioButton(range);
    m_btnASCII->setObjectName("btnASCII");
    m_texts.Caption(m_btnASCII, "btnASCII.Caption");
    m_btnUnicode = new QRadioButton(range);
    m_btnUnicode->setObjectName("btnUnicode");
    m_texts.Caption(m_btnUnicode, "btnUnicode.Caption");
    m_btnASCII->setChecked(true);
    // Makes a range field that starts with the given digits.
    auto field = [range](const char* name, const char* text) {
        auto* edit = new QLineEdit(QString::fromLatin1(text), range);
        edit->setObjectName(name);
        return edit;
    };
    // The starting ranges are 32 to 255 for single-byte codes and 32 to 65535 for Unicode.
    m_edtasciifrom = field("edtasciifrom", "32");
    m_edtasciito = field("edtasciito", "255");
    m_edtunicodefrom = field("edtunicodefrom", "32");
    m_edtunicodeto = field("edtunicodeto", "65535");
    m_cbxUnicode = new QComboBox(range);
    m_cbxUnicode->setObjectName("cbxUnicode");
    // The combo's indices match UnicodeBlocks(), which cbxUnicodeChange and Run index by the
    // combo's current index.
    for (const TUnicodeBlock& block : UnicodeBlocks())
        m_cbxUnicode->addItem(QString::fromUtf8(block.name.data(), static_cast<qsizetype>(block.name.size())));
    auto label = [this, range](const char* key) {
        auto* text = new QLabel(range);
        m_texts.Caption(text, key);
        return text;
    };
    grid->addWidget(m_btnASCII, 0, 0, 1, 4);
    grid->addWidget(label("lblFrom.Caption"), 1, 0);
    grid->addWidget(m_edtasciifrom, 1, 1);
    grid->addWidget(label("lblTo.Caption"), 1, 2);
    grid->addWidget(m_edtasciito, 1, 3);
    grid->addWidget(m_btnUnicode, 2, 0, 1, 4);
    grid->addWidget(m_cbxUnicode, 3, 0, 1, 4);
    grid->addWidget(label("lblFrom.Caption"), 4, 0);
    grid->addWidget(m_edtunicodefrom, 4, 1);
    grid->addWidget(label("lblTo.Caption"), 4, 2);
    grid->addWidget(m_edtunicodeto, 4, 3);
    layout->addWidget(range);
    layout->addStretch();
    // textEdited fires only on typing, so typing in a field selects that field's range kind. The
    // setText calls in cbxUnicodeChange do not fire it, and that method checks the button itself.
    // textChanged fires for both kinds of change, so either recounts.
    for (QLineEdit* edit : {m_edtasciifrom, m_edtasciito})
        connect(edit, &QLineEdit::textEdited, this, [this] { m_btnASCII->setChecked(true); });
    for (QLineEdit* edit : {m_edtunicodefrom, m_edtunicodeto})
        connect(edit, &QLineEdit::textEdited, this, [this] { m_btnUnicode->setChecked(true); });
    for (QLineEdit* edit : {m_edtasciifrom, m_edtasciito, m_edtunicodefrom, m_edtunicodeto})
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateCount(); });
    for (QRadioButton* button : {m_btnASCII, m_btnUnicode})
        connect(button, &QRadioButton::toggled, this, [this] { UpdateCount(); });
    // activated fires only on a user's choice, so filling the combo does not overwrite the range
    // fields.
    connect(m_cbxUnicode, &QComboBox::activated, this, &TfrmPrint::cbxUnicodeChange);
    return page;
}

QWidget* TfrmPrint::BuildOptionsTab()
{
    auto* page = new QWidget(this);
    auto* layout = new QFormLayout(page);
    // Filled by FillPrinters after every tab exists.
    m_cbxPrinters = new QComboBox(page);
    m_cbxPrinters->setObjectName("cbxPrinters");
    m_cbxOrientation = new QComboBox(page);
    m_cbxOrientation->setObjectName("cbxOrientation");
    m_cbxOrientation->addItems({QString(), QString()});
    m_texts.Custom(m_cbxOrientation, [this] {
        m_cbxOrientation->setItemText(0, m_texts.Text("cbxOrientation.Portrait"));
        m_cbxOrientation->setItemText(1, m_texts.Text("cbxOrientation.Landscape"));
    });
    auto* printerLabel = new QLabel(page);
    m_texts.Caption(printerLabel, "lblPrinter.Caption");
    auto* orientationLabel = new QLabel(page);
    m_texts.Caption(orientationLabel, "lblOrientation.Caption");
    layout->addRow(printerLabel, m_cbxPrinters);
    layout->addRow(orientationLabel, m_cbxOrientation);
    m_chkPrintFilename = new QCheckBox(page);
    m_chkPrintFilename->setObjectName("chkPrintFilename");
    m_texts.Caption(m_chkPrintFilename, "chkPrintFilename.Caption");
    m_chkPrintFilename->setChecked(true);
    m_chkNewJob = new QCheckBox(page);
    m_chkNewJob->setObjectName("chkNewJob");
    m_texts.Caption(m_chkNewJob, "chkNewJob.Caption");
    // Enabled only for printers with long-side or automatic duplex (see cbxPrintersChange).
    m_chkduplex = new QCheckBox(page);
    m_chkduplex->setObjectName("chkduplex");
    m_texts.Caption(m_chkduplex, "chkduplex.Caption");
    layout->addRow(m_chkPrintFilename);
    layout->addRow(m_chkNewJob);
    layout->addRow(m_chkduplex);
    connect(m_cbxPrinters, &QComboBox::currentIndexChanged, this, &TfrmPrint::cbxPrintersChange);
    connect(m_cbxOrientation, &QComboBox::currentIndexChanged, this, &TfrmPrint::cbxOrientationChange);
    return page;
}

void TfrmPrint::FillPrinters()
{
    // Clearing and adding items emit currentIndexChanged. m_filling makes cbxPrintersChange ignore
    // those, and it runs once at the end.
    m_filling = true;
    m_cbxPrinters->clear();
    // CUPS's printers, then the PDF file, which is always there.
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        m_cbxPrinters->addItem(name, name);
    // The PDF entry carries empty data, which is how isPdfPrinter and cbxPrintersChange recognise
    // it.
    m_cbxPrinters->addItem(m_texts.Text("PrintToPdf"), QString());
    const QString current = QPrinterInfo::defaultPrinterName();
    const int index = m_cbxPrinters->findData(current);
    // Chooses the system default printer when it is listed and named; otherwise the last entry,
    // the PDF file. With no printers at all, the PDF entry is at index 0, which is count minus 1.
    m_cbxPrinters->setCurrentIndex(index >= 0 && !current.isEmpty() ? index : m_cbxPrinters->count() - 1);
    m_filling = false;
    cbxPrintersChange();
}

bool TfrmPrint::isPdfPrinter() const
{
    return m_cbxPrinters->currentData().toString().isEmpty();
}

void TfrmPrint::cbxPrintersChange()
{
    // The printer is not touched while a job may be printing on it.
    if (m_filling || m_jobs.busy())
        return;
    const QString name = m_cbxPrinters->currentData().toString();
    bool duplex = false;
    if (name.isEmpty()) {
        m_printer.setOutputFormat(QPrinter::PdfFormat);
    } else {
        m_printer.setOutputFormat(QPrinter::NativeFormat);
        m_printer.setPrinterName(name);
        const QList<QPrinter::DuplexMode> modes = QPrinterInfo::printerInfo(name).supportedDuplexModes();
        // When duplex is not supported, the box is also unchecked so it does not stay on. Run
        // additionally requires it to be enabled.
        duplex = modes.contains(QPrinter::DuplexLongSide) || modes.contains(QPrinter::DuplexAuto);
    }
    m_chkduplex->setEnabled(duplex);
    if (!duplex)
        m_chkduplex->setChecked(false);
    UpdateCount();
    setWindowTitle(m_texts.Text(22) + m_cbxPrinters->currentText());
}

void TfrmPrint::cbxOrientationChange()
{
    // Index 1 is landscape and index 0 is portrait, as everywhere in this window.
    m_printer.setPageOrientation(m_cbxOrientation->currentIndex() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    UpdateCount();
}

void TfrmPrint::btnPrintSetupClick()
{
    QPageSetupDialog setup(&m_printer, this);
    if (setup.exec() != QDialog::Accepted)
        return;
    // The page setup may change the printer's orientation. Mirroring it into the combo fires
    // cbxOrientationChange, which sets the same orientation again and recounts.
    m_cbxOrientation->setCurrentIndex(m_printer.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0);
}

void TfrmPrint::cbxUnicodeChange()
{
    const auto blocks = UnicodeBlocks();
    const int index = m_cbxUnicode->currentIndex();
    // Ignores an index with no matching block, for example -1 when nothing is chosen.
    if (index < 0 || index >= static_cast<int>(blocks.size()))
        return;
    m_edtunicodefrom->setText(QString::number(blocks[static_cast<std::size_t>(index)].first));
    m_edtunicodeto->setText(QString::number(blocks[static_cast<std::size_t>(index)].last));
    m_btnUnicode->setChecked(true);
}

// Returns the three editable lines as typed, in box order and including empty ones.
std::vector<std::string> TfrmPrint::PrintLines() const
{
    std::vector<std::string> lines;
    for (const QComboBox* box : m_printText)
        lines.push_back(box->currentText().toStdString());
    return lines;
}

// Only the fields of the checked range kind are parsed. An empty result means they do not form a
// range, which Run reports as BadRange and pageCount counts as 0 pages.
std::optional<CharRange> TfrmPrint::ChosenRange() const
{
    const bool unicode = m_btnUnicode->isChecked();
    return unicode ? ParseCharRange(m_edtunicodefrom->text().toStdString(), m_edtunicodeto->text().toStdString(), true)
                   : ParseCharRange(m_edtasciifrom->text().toStdString(), m_edtasciito->text().toStdString(), false);
}

// With no list source taken yet, nothing would print.
int TfrmPrint::fontCount() const
{
    if (!m_list.entries)
        return 0;
    const std::vector<PrintEntry> entries = m_list.entries(m_chkSelected->isChecked());
    // Only entries with a name print.
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [](const PrintEntry& entry) { return !entry.fontName.empty(); }));
}

// Map: fonts times pages per font, for example 3 fonts at 2 pages each give 6. With an unparsable
// range it is 0. Listing: ListingPageCount works from fonts, size, line count and orientation.
int TfrmPrint::pageCount() const
{
    const int fonts = fontCount();
    if (m_chkCharmap->isChecked()) {
        const std::optional<CharRange> range = ChosenRange();
        return range ? fonts * CharMapPagesPerFont(*range) : 0;
    }
    // At least 1, so a listing whose lines are all dropped by PrintedLines is still counted with
    // one line.
    const int lines = std::max(1, static_cast<int>(PrintedLines(PrintLines()).size()));
    // An index of -1 with nothing chosen is clamped to the first size.
    const PrintSize size = static_cast<PrintSize>(std::max(0, m_cbxSize->currentIndex()));
    return ListingPageCount(fonts, size, lines, m_cbxOrientation->currentIndex() == 1);
}

QString TfrmPrint::countText() const
{
    // The font count and page count, each followed by its translated word (texts 0 and 1).
    return QString::number(fontCount()) + m_texts.Text(0) + QString::number(pageCount()) + m_texts.Text(1);
}

void TfrmPrint::UpdateCount()
{
    // Handlers connected while tabs are built, and the text callbacks, can run before the status
    // label and the size and orientation lists exist.
    if (m_Label8 == nullptr || m_cbxOrientation == nullptr || m_cbxSize == nullptr)
        return;
    const bool charMap = m_chkCharmap->isChecked();
    // Only the sample and detail tab that match the report type are shown.
    m_Image1->setVisible(charMap);
    m_Image2->setVisible(!charMap);
    m_tabs->setTabVisible(m_charMapTab, charMap);
    m_tabs->setTabVisible(m_listingTab, !charMap);
    m_Label8->setText(countText());
}

void TfrmPrint::SetList(ListSource list)
{
    // Recounts because the new list may hold a different number of fonts.
    m_list = std::move(list);
    UpdateCount();
}

int TfrmPrint::Open(ListSource list)
{
    // The language may have changed since the window was last open.
    m_texts.Retranslate();
    // The window is made once and shown again for each print, so the list is replaced every time.
    SetList(std::move(list));
    return exec();
}

void TfrmPrint::Button4Click()
{
    Run(true);
}

void TfrmPrint::Button1Click()
{
    Run(false);
}

void TfrmPrint::Run(bool print)
{
    // One run at a time; the buttons are disabled during a run anyway.
    if (m_jobs.busy())
        return;
    const bool charMap = m_chkCharmap->isChecked();
    std::optional<CharRange> range;
    std::string blockName;
    if (charMap) {
        // The range is checked before anything is asked or laid out.
        range = ChosenRange();
        if (!range) {
            ShowMessage(m_texts.Text("BadRange"), true);
            return;
        }
        // The block's name goes on the maps only when the Unicode range equals the chosen block
        // exactly. Index 0 never does, and editing "to" after picking a block drops the name.
        const auto blocks = UnicodeBlocks();
        const int index = m_cbxUnicode->currentIndex();
        if (range->unicode && index > 0 && index < static_cast<int>(blocks.size())
            && blocks[static_cast<std::size_t>(index)].first == range->from
            && blocks[static_cast<std::size_t>(index)].last == range->to)
            blockName = std::string(blocks[static_cast<std::size_t>(index)].name);
    } else {
        // The trimmed lines go back into the fields, and into the settings.
        for (std::size_t i = 0; i < m_printText.size(); ++i) {
            // The trimmed text goes back into the box, so the settings and the run read the same
            // lines.
            m_printText[i]->setEditText(m_printText[i]->currentText().trimmed());
            m_settings.PrintTexts[i] = m_printText[i]->currentText().toStdString();
        }
        if (m_store != nullptr) {
            // Settings are a convenience: a store that cannot be written
            // does not stop the print.
            m_store->BeginBatch();
            // All PrintTextCount stored lines are written in one batch.
            for (int i = 0; i < ProgramSettings::PrintTextCount; ++i)
                m_store->WriteWideText(SettingsStore::kParams, ProgramSettings::PrintTextName(i),
                                       m_settings.PrintTexts[static_cast<std::size_t>(i)]);
            (void)m_store->EndBatch();
        }
        // A listing with no line kept by PrintedLines stops with message 2.
        if (PrintedLines(PrintLines()).empty()) {
            ShowMessage(m_texts.Text(2), true);
            return;
        }
    }
    // The entries are fetched here on the window's thread and copied into the work, so the worker
    // never calls the list source.
    const std::vector<PrintEntry> entries =
        m_list.entries ? m_list.entries(m_chkSelected->isChecked()) : std::vector<PrintEntry>();
    // Only printing to PDF asks for a file. The preview needs none, and cancelling the file
    // question ends the run quietly.
    if (print && isPdfPrinter()) {
        m_pdfPath = AskPdfFile();
        if (m_pdfPath.isEmpty())
            return;
    }
    // The orientation is applied from the combo again because the page size below depends on it.
    const bool landscape = m_cbxOrientation->currentIndex() == 1;
    m_printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    m_printer.setFullPage(true);
    // Duplex is set only when the printer supports it and the box is checked.
    if (m_chkduplex->isEnabled() && m_chkduplex->isChecked())
        m_printer.setDuplex(QPrinter::DuplexLongSide);
    // The pages in the printer's paper, in dots of the layout.
    const QSizeF pageSize = m_printer.pageLayout().fullRectPixels(PrintDocument::LayoutDpi).size();

    // Both option sets are filled even though only one is used, and they are captured by value
    // into the work.
    ListingOptions listing;
    listing.size = static_cast<PrintSize>(std::max(0, m_cbxSize->currentIndex()));
    listing.lines = PrintLines();
    listing.landscape = landscape;
    listing.printFileName = m_chkPrintFilename->isChecked();
    listing.newJobEvery5 = m_chkNewJob->isChecked();
    listing.source = m_list.source;
    // The time is taken once here, so every page of the run shows the same moment.
    listing.now = QDateTime::currentDateTime();
    listing.pageSize = pageSize;
    CharMapOptions map;
    if (range)
        map.range = *range;
    map.blockName = blockName;
    map.landscape = landscape;
    map.pageSize = pageSize;

    // Written by the work on the runner's thread and read by end on the window's thread. The
    // shared pointer keeps it alive for both callbacks.
    struct Outcome {
        PrintRun run;
        Status printed = Status::Ok();
    };
    auto outcome = std::make_shared<Outcome>();
    const bool toPdf = isPdfPrinter();
    // Copied, so the worker does not read m_pdfPath while the window might change it.
    const std::string pdfPath = m_pdfPath.toStdString();
    JobRunner::Job<std::monostate> job;
    job.begin = [this] { SetRunning(true); };
    job.work = [this, outcome, entries, charMap, listing, map, print, toPdf, pdfPath](Progress& progress,
                                                                                     const Cancel& cancel) {
        // Lays out first. A preview, or a layout that failed or stopped, ends the work here, and
        // end reads why.
        outcome->run = charMap ? BuildCharMap(entries, map, m_language, progress, cancel)
                               : BuildListing(entries, listing, m_language, progress, cancel);
        if (!print || !outcome->run.status)
            return;
        const PrintDocument& document = outcome->run.document;
        if (toPdf) {
            outcome->printed = WritePrintPdf(document, pdfPath, true, progress, cancel);
            return;
        }
        // Prints every laid-out page, from 0 to the last.
        outcome->printed = PrintOnPrinter(m_printer, document, 0, document.pages.size() - 1, progress, cancel);
    };
    // The maximum is kept at least 1, since a zero maximum turns a QProgressBar into a busy
    // indicator.
    job.advanced = [this](std::size_t done, std::size_t total) {
        m_printprogress->setMaximum(static_cast<int>(std::max<std::size_t>(total, 1)));
        m_printprogress->setValue(static_cast<int>(done));
    };
    // Checks run in this order: stopped ends quietly, a layout error is shown, a preview is
    // opened, a print error is shown, then success. Only a printed listing reports success with a
    // message.
    job.end = [this, outcome, print, charMap](bool) {
        SetRunning(false);
        m_printprogress->reset();
        const PrintRun& run = outcome->run;
        // A stop can show up either in the layout run or as a print status whose message is
        // "stopped"; either way there is no message, only an incomplete end.
        if (run.stopped || (print && !outcome->printed && outcome->printed.message() == "stopped")) {
            emit runEnded(false);
            return;
        }
        if (!run.status) {
            ShowMessage(Q(run.status.message()), true);
            emit runEnded(false);
            return;
        }
        if (!print) {
            // The pages are copied into a shared document for the preview window.
            ShowPreview(std::make_shared<const PrintDocument>(run.document));
            emit runEnded(true);
            return;
        }
        if (!outcome->printed) {
            ShowMessage(m_texts.Text("PrintFailed").arg(Q(outcome->printed.message())), true);
            emit runEnded(false);
            return;
        }
        if (!charMap)
            ShowMessage(m_texts.Text(7) + "\r\n", false);
        emit runEnded(true);
    };
    m_jobs.Start(std::move(job));
}

void TfrmPrint::SetRunning(bool running)
{
    // During a run, only Stop and the close button stay usable, and closing ends the run through
    // reject.
    m_btnStop->setEnabled(running);
    for (QWidget* widget : {static_cast<QWidget*>(m_tabs), static_cast<QWidget*>(m_Button1),
                            static_cast<QWidget*>(m_Button4), static_cast<QWidget*>(m_btnPrintSetup)})
        widget->setEnabled(!running);
}

void TfrmPrint::ShowMessage(const QString& text, bool warning)
{
    // The message box takes the window's current title, which names the printer.
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::NoIcon, windowTitle(), text, QMessageBox::Ok, this);
    box.exec();
}

QString TfrmPrint::AskPdfFile()
{
    // Returns an empty string when the user cancels, which Run treats as "do not print".
    return QFileDialog::getSaveFileName(this, m_texts.Text("SavePdf.Caption"), QString(), QStringLiteral("PDF (*.pdf)"));
}

void TfrmPrint::ShowPreview(std::shared_ptr<const PrintDocument> document)
{
    // The preview gets the window's parent when it has one, else this window, and it uses the same
    // printer object.
    TfrmPrintPreview preview(m_language, std::move(document), m_printer, parentWidget() != nullptr ? parentWidget() : this);
    preview.exec();
}

void TfrmPrint::reject()
{
    // Closing stops a run at its next font.
    m_jobs.Finish();
    // Clears progress left by a run that Finish ended.
    m_printprogress->reset();
    QDialog::reject();
}

} // namespace glyvant
