/*
 * Builds the filter dialog's seven tabs and moves settings between their widgets and a
 * FilterState. Each page's check boxes are gathered in m_boxes[page] in the order they are made,
 * which is the order of this file's tables and of CodepageBoxes() and UnicodeBoxes(), so LoadFrom
 * and ApplyTo pair box i with table entry i. On the Style, Charset and Unicode pages a "No ...
 * defined" box is made after the listed ones and so is back(). A listener on the language table
 * retranslates the captions and is removed in the destructor.
 */
#include "ui/TfrmFilter.h"

#include "state/LanguageTable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace glyvant {
namespace {

// The floor of the dialog's minimum size; keepMinimum raises it when the layout needs more.
constexpr int kMinimumWidth = 366;
constexpr int kMinimumHeight = 372;
// Fixed width of each Unicode block box, whose name is shown as given.
constexpr int kUnicodeBoxWidth = 200;

// Pairs of edit and label object names; row i is the text box for Text value i, so the order
// follows the Text enum.
constexpr const char* TextNames[TfrmFilter::TextCount][2] = {
    {"edtCopyright", "lblCopyright"}, {"edtTrademark", "lblTrademark"},       {"edtDesigner", "lblDesigner"},
    {"edtManufacturer", "lblManufacturer"}, {"edtLicense", "lblLicense"}, {"edtFontname", "lblFontname"},
};

// The family boxes and the bit each stands for.
constexpr std::pair<const char*, int> FamilyBoxes[] = {
    {"family1", 1}, {"family2", 2}, {"family3", 3}, {"family4", 4}, {"family5", 5}, {"family6", 0},
};
// The style boxes and their fsSelection bits; "No Style defined" last.
constexpr std::pair<const char*, int> StyleBoxes[] = {
    {"style3", 0}, {"style7", 1}, {"style6", 2}, {"style4", 3}, {"style5", 4}, {"style2", 5}, {"style1", 6},
};
// Type and embedding boxes carry no bit: LoadFrom and ApplyTo pair box i with element i of
// filter.Types and filter.Embeddings.
constexpr const char* TypeBoxes[] = {"type1", "type2", "type3", "type4", "type5"};
constexpr const char* EmbeddingBoxes[] = {"chkembed1", "chkembed2", "chkembed3", "chkembed4"};

// Picks the 32-bit word that holds a Unicode range bit: 0 to 31 in Unicodes1, 32 to 63 in
// Unicodes2, 64 and above in Unicodes3, and callers shift by bit % 32 inside it. Example: bit 70
// is bit 6 of Unicodes3. This overload returns a reference so ApplyTo can set bits in place.
std::uint32_t& UnicodeWord(FilterState& filter, int bit)
{
    return bit < 32 ? filter.Unicodes1 : bit < 64 ? filter.Unicodes2 : filter.Unicodes3;
}

// The read-only twin, used by LoadFrom.
std::uint32_t UnicodeWord(const FilterState& filter, int bit)
{
    return bit < 32 ? filter.Unicodes1 : bit < 64 ? filter.Unicodes2 : filter.Unicodes3;
}

} // namespace

TfrmFilter::TfrmFilter(LanguageTable& texts, QWidget* parent)
    : QDialog(parent), m_language(texts), m_ui(texts, "TfrmFilter")
{
    setObjectName(QStringLiteral("frmFilter"));
    // Drops the title bar's context-help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_ui.WindowTitle(this, "Caption");
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(m_tabs, 1);

    // Tabs are added in Page enum order, so a tab's index equals its Page value; the tab captions
    // set below rely on that.
    m_tabs->addTab(BuildNamePage(), QString());
    // One list of object-name and caption-key pairs, refilled for each page.
    std::vector<std::pair<const char*, std::string>> boxes;
    for (const auto& [name, bit] : FamilyBoxes)
        boxes.emplace_back(name, std::string(name) + ".Caption");
    m_tabs->addTab(BuildBoxPage(FamilyPage, boxes, false, false), QString());
    boxes.clear();
    for (const char* name : TypeBoxes)
        boxes.emplace_back(name, std::string(name) + ".Caption");
    m_tabs->addTab(BuildBoxPage(TypePage, boxes, false, false), QString());
    boxes.clear();
    for (const auto& [name, bit] : StyleBoxes)
        boxes.emplace_back(name, std::string(name) + ".Caption");
    // The "No ... defined" entry goes last so BuildBoxPage can take it out of the grid; the
    // Charset and Unicode lists end the same way.
    boxes.emplace_back("btnnostyle", "btnnostyle.Caption");
    m_tabs->addTab(BuildBoxPage(StylePage, boxes, false, false), QString());
    boxes.clear();
    for (const CodepageBox& box : CodepageBoxes())
        boxes.emplace_back(box.control, std::string(box.control) + ".Caption");
    boxes.emplace_back("nocharset", "nocharset.Caption");
    // The Charset and Unicode pages get their own AND/OR pair; only the Unicode page scrolls.
    m_tabs->addTab(BuildBoxPage(CharsetPage, boxes, true, false), QString());
    boxes.clear();
    // The block names are the block table's own and stay as they are.
    for (std::size_t i = 0; i < UnicodeBoxes().size(); ++i)
        boxes.emplace_back("", UnicodeBoxes()[i].name);
    boxes.emplace_back("chknouniset", "chknouniset.Caption");
    m_tabs->addTab(BuildBoxPage(UnicodePage, boxes, true, true), QString());
    boxes.clear();
    for (const char* name : EmbeddingBoxes)
        boxes.emplace_back(name, std::string(name) + ".Caption");
    m_tabs->addTab(BuildBoxPage(EmbeddingPage, boxes, false, false), QString());
    const char* tabKeys[PageCount] = {"tshName.Caption",    "tshFamily.Caption",  "tshType.Caption",
                                      "tshStyle.Caption",   "tshCharset.Caption", "tshUnicode.Caption",
                                      "tshEmbedding.Caption"};
    for (int page = 0; page < PageCount; ++page)
        m_ui.Tab(m_tabs, page, tabKeys[page]);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](QPushButton*& target, const char* name) {
        target = new QPushButton(this);
        target->setObjectName(QString::fromLatin1(name));
        target->setAutoDefault(false);
        m_ui.Caption(target, std::string(name) + ".Caption");
        buttons->addWidget(target);
    };
    button(m_btnClearfilter, "btnClearfilter");
    button(m_btnSetfilter, "btnSetfilter");
    button(m_button4, "Button4");
    button(m_button3, "Button3");
    layout->addLayout(buttons);

    // A signal-to-signal connection: the button only re-emits setFilter for the owner to handle.
    connect(m_btnSetfilter, &QPushButton::clicked, this, &TfrmFilter::setFilter);
    connect(m_button4, &QPushButton::clicked, this, [this] {
        // setFilter is emitted first, and only then does the dialog close as accepted.
        emit setFilter();
        accept();
    });
    connect(m_btnClearfilter, &QPushButton::clicked, this, &TfrmFilter::clearFilter);
    connect(m_button3, &QPushButton::clicked, this, &QDialog::reject);
    // At least the described size, and never so small that a caption is cut.
    const auto keepMinimum = [this, layout] {
        // expandedTo takes the larger value in each dimension; e.g. a layout that needs 400×350
        // gives a minimum of 400×372.
        setMinimumSize(QSize(kMinimumWidth, kMinimumHeight).expandedTo(layout->totalMinimumSize()));
    };
    keepMinimum();
    // Run again after each language change, because new captions can be longer; the id is kept for
    // the destructor.
    m_listener = m_language.AddListener([this, keepMinimum] {
        m_ui.Retranslate();
        keepMinimum();
    });
    // Wide enough at first to show every tab without scrolling.
    resize(std::max(sizeHint().width(), m_tabs->tabBar()->sizeHint().width() + 2 * layout->contentsMargins().left() + 8),
           std::max(sizeHint().height(), kMinimumHeight));
}

TfrmFilter::~TfrmFilter()
{
    // Stops the language table calling a listener that captures this once the dialog is gone.
    m_language.RemoveListener(m_listener);
}

QWidget* TfrmFilter::BuildNamePage()
{
    auto* page = new QWidget(m_tabs);
    page->setObjectName(QStringLiteral("tshName"));
    auto* layout = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    for (int i = 0; i < TextCount; ++i) {
        auto* label = new QLabel(page);
        label->setObjectName(QString::fromLatin1(TextNames[i][1]));
        m_ui.Caption(label, std::string(TextNames[i][1]) + ".Caption");
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QString::fromLatin1(TextNames[i][0]));
        label->setBuddy(edit);
        grid->addWidget(label, i, 0);
        grid->addWidget(edit, i, 1);
        // Stored by Text index, in the order of TextNames.
        m_texts[static_cast<std::size_t>(i)] = edit;
    }
    layout->addLayout(grid);
    auto* row = new QHBoxLayout;
    // The name page's AND/OR pair shares the row with the fill-down button; its AND button is read
    // back as TextsAll.
    AddAndOr(NamePage, page, row);
    row->addStretch(1);
    m_fillDown = new QPushButton(page);
    m_fillDown->setObjectName(QStringLiteral("Button1"));
    m_fillDown->setAutoDefault(false);
    m_ui.Caption(m_fillDown, "Button1.Caption");
    row->addWidget(m_fillDown);
    layout->addLayout(row);
    m_chkOnlyNameDiff = new QCheckBox(page);
    m_chkOnlyNameDiff->setObjectName(QStringLiteral("chkOnlyNameDiff"));
    m_ui.Caption(m_chkOnlyNameDiff, "chkOnlyNameDiff.Caption");
    layout->addWidget(m_chkOnlyNameDiff);
    layout->addStretch(1);
    connect(m_fillDown, &QPushButton::clicked, this, [this] {
        const QString copyright = m_texts[Copyright]->text();
        for (Text text : {Trademark, Designer, Manufacturer, License})
            m_texts[text]->setText(copyright);
    });
    return page;
}

void TfrmFilter::AddAndOr(Page page, QWidget* parent, QBoxLayout* layout)
{
    // The code page tab's pair is named btnAND and btnOR.
    const bool charset = page == CharsetPage;
    auto* group = new QButtonGroup(parent);
    m_and[page] = new QRadioButton(parent);
    // Other pages name the pair by page number, e.g. rbAND5 and rbOR5 on the Unicode page.
    m_and[page]->setObjectName(charset ? QStringLiteral("btnAND") : QStringLiteral("rbAND%1").arg(page));
    m_ui.Caption(m_and[page], "AND.Caption");
    m_or[page] = new QRadioButton(parent);
    m_or[page]->setObjectName(charset ? QStringLiteral("btnOR") : QStringLiteral("rbOR%1").arg(page));
    m_ui.Caption(m_or[page], "OR.Caption");
    // The button group keeps the two radio buttons exclusive; OR starts checked until LoadFrom
    // sets the pair.
    group->addButton(m_and[page]);
    group->addButton(m_or[page]);
    m_or[page]->setChecked(true);
    // The Unicode tab shows OR first.
    if (page == UnicodePage) {
        layout->addWidget(m_or[page]);
        layout->addWidget(m_and[page]);
    } else {
        layout->addWidget(m_and[page]);
        layout->addWidget(m_or[page]);
    }
}

QCheckBox* TfrmFilter::Box(Page page, const char* name, const std::string& key, QWidget* parent)
{
    auto* box = new QCheckBox(parent);
    // A named box gets that object name and a translated caption; an unnamed one (a Unicode block)
    // shows the key itself as its text.
    if (*name != '\0') {
        box->setObjectName(QString::fromLatin1(name));
        m_ui.Caption(box, key);
    } else {
        box->setText(QString::fromStdString(key));
        box->setFixedWidth(kUnicodeBoxWidth);
        // A long block name is cut at the box's width; the hint shows it whole.
        box->setToolTip(box->text());
    }
    // Push order is the only index LoadFrom and ApplyTo use, so boxes must be made in table order
    // with the none box last.
    m_boxes[page].push_back(box);
    return box;
}

QWidget* TfrmFilter::BuildBoxPage(Page page, const std::vector<std::pair<const char*, std::string>>& boxes,
                                  bool andOr, bool scrolled)
{
    auto* widget = new QWidget(m_tabs);
    auto* layout = new QVBoxLayout(widget);
    QWidget* holder = widget;
    QVBoxLayout* boxLayout = layout;
    // These pages end with a "No ... defined" entry, which is kept out of the grid and placed on
    // the bottom row instead.
    const bool noneBox = page == StylePage || page == CharsetPage || page == UnicodePage;
    const std::size_t listed = noneBox ? boxes.size() - 1 : boxes.size();
    // On a scrolled page the grid sits in a holder inside a QScrollArea, while the bottom row
    // stays on the page itself, outside the scrolling part.
    if (scrolled) {
        auto* scroll = new QScrollArea(widget);
        scroll->setObjectName(QStringLiteral("ScrollBox1"));
        scroll->setWidgetResizable(true);
        holder = new QWidget(scroll);
        boxLayout = new QVBoxLayout(holder);
        boxLayout->setSpacing(0);
        scroll->setWidget(holder);
        layout->addWidget(scroll, 1);
    }
    // Two columns where a page holds many boxes.
    auto* grid = new QGridLayout;
    // Charset uses two columns, Unicode three, every other page one.
    const int columns = page == CharsetPage ? 2 : page == UnicodePage ? 3 : 1;
    // Rows are listed / columns rounded up, and boxes fill column by column: box i goes to row i %
    // rows, column i / rows. Example: 7 boxes in 2 columns give 4 rows, and box 5 lands in row 1,
    // column 1.
    const int rows = static_cast<int>((listed + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns));
    for (std::size_t i = 0; i < listed; ++i) {
        QCheckBox* box = Box(page, boxes[i].first, boxes[i].second, holder);
        grid->addWidget(box, static_cast<int>(i) % rows, static_cast<int>(i) / rows);
    }
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    boxLayout->addLayout(grid);
    boxLayout->addStretch(1);

    auto* row = new QHBoxLayout;
    // Box still appends the none box to m_boxes[page], after every listed box.
    if (noneBox)
        row->addWidget(Box(page, boxes.back().first, boxes.back().second, widget));
    if (andOr)
        AddAndOr(page, widget, row);
    row->addStretch(1);
    // Every page but Embedding gets Select All and Select None, named with the page number, e.g.
    // SelectAll3 on the Style page.
    if (page != EmbeddingPage) {
        m_selectAll[page] = new QPushButton(widget);
        m_selectAll[page]->setObjectName(QStringLiteral("SelectAll%1").arg(page));
        m_selectAll[page]->setAutoDefault(false);
        m_ui.Caption(m_selectAll[page], "SelectAll.Caption");
        m_selectNone[page] = new QPushButton(widget);
        m_selectNone[page]->setObjectName(QStringLiteral("SelectNone%1").arg(page));
        m_selectNone[page]->setAutoDefault(false);
        m_ui.Caption(m_selectNone[page], "SelectNone.Caption");
        row->addWidget(m_selectAll[page]);
        row->addWidget(m_selectNone[page]);
        // "Select All" and "Select None" take the "No ... defined" box too.
        for (const auto& [button, on] : {std::pair{m_selectAll[page], true}, std::pair{m_selectNone[page], false}})
            connect(button, &QPushButton::clicked, this, [this, page, on = on] {
                for (QCheckBox* box : m_boxes[page])
                    box->setChecked(on);
            });
    }
    // The Embedding page has no none box, no AND/OR pair and no select buttons, so its row stays
    // empty.
    if (noneBox || andOr || page != EmbeddingPage)
        layout->addLayout(row);
    else
        delete row; // nothing went into it, and no layout owns it
    return widget;
}

// Reads the bit fields with the same tables ApplyTo writes them with, so loading right after an
// apply shows the same boxes.
void TfrmFilter::LoadFrom(const FilterState& filter)
{
    const auto& family = m_boxes[FamilyPage];
    // Each family box tests its table bit; e.g. Families = 3 (bits 0 and 1) checks family6 and
    // family1.
    for (std::size_t i = 0; i < std::size(FamilyBoxes); ++i)
        family[i]->setChecked((filter.Families >> FamilyBoxes[i].second & 1u) != 0);
    const auto& types = m_boxes[TypePage];
    for (std::size_t i = 0; i < types.size(); ++i)
        types[i]->setChecked(filter.Types[i]);
    const auto& styles = m_boxes[StylePage];
    for (std::size_t i = 0; i < std::size(StyleBoxes); ++i)
        styles[i]->setChecked((filter.Styles >> StyleBoxes[i].second & 1u) != 0);
    // back() is the No Style box, one past the seven listed ones.
    styles.back()->setChecked(filter.NoStyle);
    const auto& codepages = m_boxes[CharsetPage];
    // Code page boxes test their storedBit, not their position on the page.
    for (std::size_t i = 0; i < CodepageBoxes().size(); ++i)
        codepages[i]->setChecked((filter.Codepages >> CodepageBoxes()[i].storedBit & 1u) != 0);
    codepages.back()->setChecked(filter.NoCodepage);
    // CodepagesAny and UnicodesAny map to the OR button; on the name page TextsAll maps to AND
    // instead.
    m_and[CharsetPage]->setChecked(!filter.CodepagesAny);
    m_or[CharsetPage]->setChecked(filter.CodepagesAny);
    const auto& unicodes = m_boxes[UnicodePage];
    for (std::size_t i = 0; i < UnicodeBoxes().size(); ++i) {
        const int bit = UnicodeBoxes()[i].bit;
        // Example: block bit 40 reads bit 8 of Unicodes2.
        unicodes[i]->setChecked((UnicodeWord(filter, bit) >> (bit % 32) & 1u) != 0);
    }
    unicodes.back()->setChecked(filter.NoUnicode);
    m_and[UnicodePage]->setChecked(!filter.UnicodesAny);
    m_or[UnicodePage]->setChecked(filter.UnicodesAny);
    m_and[NamePage]->setChecked(filter.TextsAll);
    m_or[NamePage]->setChecked(!filter.TextsAll);
    const auto& embeddings = m_boxes[EmbeddingPage];
    for (std::size_t i = 0; i < embeddings.size(); ++i)
        embeddings[i]->setChecked(filter.Embeddings[i]);
    m_chkOnlyNameDiff->setChecked(filter.NameDiff);
}

void TfrmFilter::ApplyTo(FilterState& filter) const
{
    // Flags and texts are copied first; the bit fields below are cleared and rebuilt, so an
    // unchecked box clears its bit.
    filter.CodepagesAny = m_or[CharsetPage]->isChecked();
    filter.UnicodesAny = m_or[UnicodePage]->isChecked();
    filter.TextsAll = m_and[NamePage]->isChecked();
    filter.NoCodepage = m_boxes[CharsetPage].back()->isChecked();
    filter.NoUnicode = m_boxes[UnicodePage].back()->isChecked();
    filter.NoStyle = m_boxes[StylePage].back()->isChecked();
    for (std::size_t i = 0; i < filter.Types.size(); ++i)
        filter.Types[i] = m_boxes[TypePage][i]->isChecked();
    std::string* texts[TextCount] = {&filter.Copyright,    &filter.Trademark, &filter.Designer,
                                     &filter.Manufacturer, &filter.License,   &filter.FontName};
    for (int i = 0; i < TextCount; ++i)
        *texts[i] = m_texts[static_cast<std::size_t>(i)]->text().toStdString();
    filter.NameDiff = m_chkOnlyNameDiff->isChecked();
    for (std::size_t i = 0; i < filter.Embeddings.size(); ++i)
        filter.Embeddings[i] = m_boxes[EmbeddingPage][i]->isChecked();

    // Zeroed before OR-ing so no bit from the earlier filter survives. Example: checked boxes with
    // storedBit 0 and 3 give Codepages = 9.
    filter.Codepages = 0;
    for (std::size_t i = 0; i < CodepageBoxes().size(); ++i)
        if (m_boxes[CharsetPage][i]->isChecked())
            filter.Codepages |= 1u << CodepageBoxes()[i].storedBit;
    filter.Families = 0;
    // family6 sets bit 0 and family1 to family5 set bits 1 to 5.
    for (std::size_t i = 0; i < std::size(FamilyBoxes); ++i)
        if (m_boxes[FamilyPage][i]->isChecked())
            filter.Families |= 1u << FamilyBoxes[i].second;
    filter.Styles = 0;
    for (std::size_t i = 0; i < std::size(StyleBoxes); ++i)
        if (m_boxes[StylePage][i]->isChecked())
            filter.Styles |= 1u << StyleBoxes[i].second;
    // All three Unicode words are cleared together because UnicodeWord may route a box to any of
    // them.
    filter.Unicodes1 = filter.Unicodes2 = filter.Unicodes3 = 0;
    for (std::size_t i = 0; i < UnicodeBoxes().size(); ++i) {
        if (!m_boxes[UnicodePage][i]->isChecked())
            continue;
        const int bit = UnicodeBoxes()[i].bit;
        // Example: bit 33 sets 1u << 1 in Unicodes2.
        UnicodeWord(filter, bit) |= 1u << (bit % 32);
    }
}

} // namespace glyvant
