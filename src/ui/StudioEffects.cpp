/*
 * Builds the studio's three-tab effects panel: gradient and outline, shadow and blur, and
 * background image and mirroring. Each control gets an object name, starts at the value of a
 * default StudioLook, and takes its caption or hint from UiTexts under that name plus .Caption or
 * .Hint. The widgets are stored in members, and no signal is connected here. The only live text is
 * ShowSliderLabels, which writes the two gradient slider values into their labels.
 */
#include "ui/StudioEffects.h"

#include "studio/StudioLook.h"
#include "ui/ColourButton.h"
#include "ui/LayoutRules.h"
#include "ui/UiTexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace glyvant {

namespace {

constexpr int RepeatMs = 100; // position buttons repeat while held down

// Sets the object name and returns the same widget, so a control can be created and named in one
// expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QGroupBox* Panel(UiTexts& texts, QWidget* parent, const char* name)
{
    auto* box = Named(new QGroupBox(parent), name);
    // The key is copied into the callback, so it stays valid whenever texts runs it.
    texts.Custom(box, [&texts, box, key = std::string(name) + ".Caption"] { box->setTitle(texts.Text(key)); });
    return box;
}

QCheckBox* Check(UiTexts& texts, QWidget* parent, const char* name, bool checked)
{
    auto* box = Named(new QCheckBox(parent), name);
    texts.Caption(box, std::string(name) + ".Caption");
    box->setChecked(checked);
    return box;
}

// hinted chooses whether a name.Hint key is attached as well as the caption.
QPushButton* Button(UiTexts& texts, QWidget* parent, const char* name, bool hinted)
{
    auto* button = Named(new QPushButton(parent), name);
    texts.Caption(button, std::string(name) + ".Caption");
    if (hinted)
        texts.Hint(button, std::string(name) + ".Hint");
    return button;
}

QLabel* Label(UiTexts& texts, QWidget* parent, const char* name)
{
    auto* label = Named(new QLabel(parent), name);
    texts.Caption(label, std::string(name) + ".Caption");
    return label;
}

// Horizontal scroll bars stand in for sliders, each at least 120 pixels wide.
QScrollBar* Slider(QWidget* parent, const char* name, int minimum, int maximum, int value)
{
    auto* bar = Named(new QScrollBar(Qt::Horizontal, parent), name);
    bar->setRange(minimum, maximum);
    bar->setValue(value);
    bar->setMinimumWidth(120);
    return bar;
}

QSpinBox* Spin(QWidget* parent, const char* name, int minimum, int maximum, int value)
{
    auto* spin = Named(new QSpinBox(parent), name);
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    return spin;
}

} // namespace

StudioEffects::StudioEffects(UiTexts& texts, QWidget* parent) : QTabWidget(parent), m_texts(texts)
{
    setObjectName(QStringLiteral("pgcEffects"));
    // All three tabs in view, as wide as their captions need.
    setUsesScrollButtons(false);
    tabBar()->setElideMode(Qt::ElideNone);
    // The Maximum horizontal policy keeps the panel no wider than its hint; vertically it takes
    // all the room it is given.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Expanding);
    // Brace lists are evaluated in order, so the gradient page and its members are built first,
    // then blur, then image.
    const std::pair<QWidget*, const char*> tabs[] = {
        {BuildGradientTab(), "tshGradient"}, {BuildBlurTab(), "tshBlur"}, {BuildImageTab(), "tshImage"}};
    for (const auto& [page, name] : tabs) {
        page->setObjectName(QString::fromLatin1(name));
        // Each tab starts untitled; texts.Tab supplies the title from the page name, such as
        // tshBlur.Caption.
        addTab(page, QString());
        texts.Tab(this, indexOf(page), std::string(name) + ".Caption");
    }
    // ShowSliderLabels reads lblRange, lbloffset and both gradient scroll bars, so it is
    // registered only after every tab is built.
    texts.Custom(this, [this] { ShowSliderLabels(); });
}

void StudioEffects::ShowSliderLabels()
{
    // arg fills the caption's lowest-numbered placeholder with the slider's current value.
    lblRange->setText(m_texts.Text("lblRange.Caption").arg(ScrollBar1->value()));
    lbloffset->setText(m_texts.Text("lbloffset.Caption").arg(ScrollBar2->value()));
}

QWidget* StudioEffects::BuildGradientTab()
{
    // A default-constructed StudioLook supplies the starting value of every control on the page;
    // the other tabs do the same.
    const StudioLook start;
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);

    QGroupBox* gradient = Panel(m_texts, page, "pnlGradient");
    auto* grid = new QGridLayout(gradient);
    chkgradient = Check(m_texts, gradient, "chkgradient", start.gradient);
    btnGradient1 = new ColourButton(QStringLiteral("btnGradient1"), gradient);
    btnGradient2 = new ColourButton(QStringLiteral("btnGradient2"), gradient);
    // Both colour buttons share one hint key.
    for (ColourButton* button : {btnGradient1, btnGradient2})
        m_texts.Hint(button, "btnGradient.Hint");
    chkHorizontal = Check(m_texts, gradient, "chkHorizontal", start.horizontal);
    chkbg = Check(m_texts, gradient, "chkbg", start.gradientBackground);
    ScrollBar1 = Slider(gradient, "ScrollBar1", StudioLook::MinGradientRange, StudioLook::MaxGradientRange,
                        start.gradientRange);
    // The offset slider's bounds come from GradientOffsetBounds of the starting range; nothing
    // here changes them when ScrollBar1 moves.
    const auto [low, high] = GradientOffsetBounds(start.gradientRange);
    ScrollBar2 = Slider(gradient, "ScrollBar2", low, high, start.gradientOffset);
    // These labels have no caption key; their text comes only from ShowSliderLabels.
    lblRange = Named(new QLabel(gradient), "lblRange");
    lbloffset = Named(new QLabel(gradient), "lbloffset");
    auto* colours = new QHBoxLayout;
    colours->addWidget(Label(m_texts, gradient, "lblFrom"));
    colours->addWidget(btnGradient1);
    colours->addWidget(Label(m_texts, gradient, "lblTo"));
    colours->addWidget(btnGradient2);
    colours->addStretch(1);
    // Row 0 holds the switch, row 1 the colours, row 2 the two options side by side, and rows 3 to
    // 6 each label above its slider. A span of 2 fills both columns.
    grid->addWidget(chkgradient, 0, 0, 1, 2);
    grid->addLayout(colours, 1, 0, 1, 2);
    grid->addWidget(chkHorizontal, 2, 0);
    grid->addWidget(chkbg, 2, 1);
    grid->addWidget(lblRange, 3, 0, 1, 2);
    grid->addWidget(ScrollBar1, 4, 0, 1, 2);
    grid->addWidget(lbloffset, 5, 0, 1, 2);
    grid->addWidget(ScrollBar2, 6, 0, 1, 2);
    layout->addWidget(gradient);

    QGroupBox* outline = Panel(m_texts, page, "pnlOutline");
    auto* outlineGrid = new QGridLayout(outline);
    chkoutline = Check(m_texts, outline, "chkoutline", start.outline);
    edtPensize = Spin(outline, "edtPensize", StudioLook::MinPenSize, StudioLook::MaxPenSize, start.penSize);
    chkoutlineshadow = Check(m_texts, outline, "chkoutlineshadow", start.outlineShadow);
    outlineGrid->addWidget(chkoutline, 0, 0, 1, 2);
    outlineGrid->addWidget(Label(m_texts, outline, "lblThickness"), 1, 0);
    outlineGrid->addWidget(edtPensize, 1, 1);
    outlineGrid->addWidget(chkoutlineshadow, 2, 0, 1, 2);
    layout->addWidget(outline);
    // The trailing stretch keeps the panels at the top of the page instead of spreading them down
    // the tab.
    layout->addStretch(1);
    return page;
}

QWidget* StudioEffects::BuildBlurTab()
{
    const StudioLook start;
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);

    QGroupBox* shadow = Panel(m_texts, page, "pnlShadow");
    auto* shadowLayout = new QGridLayout(shadow);
    chkShadow1 = Check(m_texts, shadow, "chkShadow1", start.shadow1);
    chkShadow2 = Check(m_texts, shadow, "chkShadow2", start.shadow2);
    btnShadow1 = new ColourButton(QStringLiteral("btnShadow1"), shadow);
    btnShadow2 = new ColourButton(QStringLiteral("btnShadow2"), shadow);
    m_texts.Hint(btnShadow2, "btnShadow2.Hint");
    shadowLayout->addWidget(chkShadow1, 0, 0);
    shadowLayout->addWidget(btnShadow1, 0, 1);
    shadowLayout->addWidget(chkShadow2, 1, 0);
    shadowLayout->addWidget(btnShadow2, 1, 1);

    // The 3 x 3 grid; the arrows point where shadow 1 moves.
    auto* position = new QHBoxLayout;
    auto* words = new QVBoxLayout;
    words->addWidget(Label(m_texts, shadow, "lblShadowPosition1"));
    words->addWidget(Label(m_texts, shadow, "lblShadowPosition2"));
    position->addLayout(words);
    auto* grid = new QGridLayout;
    grid->setSpacing(1);
    // Both arrays are in grid order, left to right and top to bottom. Index i goes to row i / 3
    // and column i % 3, so i = 5 is the right arrow at row 1, column 2, named SpeedButton6; the
    // name numbers do not run in grid order.
    static const char* const arrows[9] = {"\u2196", "\u2191", "\u2197", "\u2190", "\u2022",
                                          "\u2192", "\u2199", "\u2193", "\u2198"};
    static const char* const names[9] = {"SpeedButton1", "SpeedButton5", "SpeedButton4", "SpeedButton2", "SpeedButton3",
                                         "SpeedButton6", "SpeedButton7", "SpeedButton8", "SpeedButton9"};
    for (int i = 0; i < 9; ++i) {
        auto* button = Named(new QToolButton(shadow), names[i]);
        button->setText(QString::fromUtf8(arrows[i]));
        SetSizeAtLeast(button, 24, 24);
        const bool centre = i == 4;
        // Each arrow first repeats after 100 ms, then every 100 ms while held; the centre dot does
        // not repeat.
        button->setAutoRepeat(!centre);
        button->setAutoRepeatDelay(RepeatMs);
        button->setAutoRepeatInterval(RepeatMs);
        // positions keeps the buttons in grid order, not in the order of the numbers in their
        // names.
        positions[static_cast<std::size_t>(i)] = button;
        grid->addWidget(button, i / 3, i % 3);
    }
    position->addLayout(grid);
    position->addStretch(1);
    shadowLayout->addLayout(position, 2, 0, 1, 2);
    btnFullShadow = Button(m_texts, shadow, "btnFullShadow", false);
    // Full shadow is a checkable push button whose checked state starts from the default look.
    btnFullShadow->setCheckable(true);
    btnFullShadow->setChecked(start.fullShadow);
    shadowLayout->addWidget(btnFullShadow, 3, 0, 1, 2);
    layout->addWidget(shadow);

    QGroupBox* blur = Panel(m_texts, page, "pnlBlur");
    auto* blurGrid = new QGridLayout(blur);
    chkBlur = Check(m_texts, blur, "chkBlur", start.blur);
    // The blur radius is limited to MinBlurRadius..MaxBlurRadius.
    edtBlurRadius = Spin(blur, "edtBlurRadius", StudioLook::MinBlurRadius, StudioLook::MaxBlurRadius, start.blurRadius);
    chkBlurText = Check(m_texts, blur, "chkBlurText", start.blurText);
    chkBlurShadow = Check(m_texts, blur, "chkBlurShadow", start.blurShadow);
    blurGrid->addWidget(chkBlur, 0, 0, 1, 2);
    blurGrid->addWidget(Label(m_texts, blur, "lblRadius"), 1, 0);
    blurGrid->addWidget(edtBlurRadius, 1, 1);
    blurGrid->addWidget(chkBlurText, 2, 0, 1, 2);
    blurGrid->addWidget(chkBlurShadow, 3, 0, 1, 2);
    layout->addWidget(blur);
    layout->addStretch(1);
    return page;
}

QWidget* StudioEffects::BuildImageTab()
{
    const StudioLook start;
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);

    QGroupBox* background = Panel(m_texts, page, "pnlBackgroundImage");
    auto* grid = new QGridLayout(background);
    btnSelectPic = Button(m_texts, background, "btnSelectPic", true);
    btnClearImage = Button(m_texts, background, "btnClearImage", true);
    // lblName gets no caption key here.
    lblName = Named(new QLabel(background), "lblName");
    btnRotateLeft = Named(new QToolButton(background), "btnRotateLeft");
    btnRotateRight = Named(new QToolButton(background), "btnRotateRight");
    // The rotate buttons show the anticlockwise and clockwise open-circle arrows as text, with
    // their meaning given by hints.
    btnRotateLeft->setText(QStringLiteral("\u21BA"));
    btnRotateRight->setText(QStringLiteral("\u21BB"));
    m_texts.Hint(btnRotateLeft, "btnRotateLeft.Hint");
    m_texts.Hint(btnRotateRight, "btnRotateRight.Hint");
    btnKeepChanges = Button(m_texts, background, "btnKeepChanges", true);
    btnUndoChanges = Button(m_texts, background, "btnUndoChanges", true);
    // Both text offset sliders run from 0 to MaxTextOffset and start at the default horizontal and
    // vertical offsets.
    ScrollBar3 = Slider(background, "ScrollBar3", 0, StudioLook::MaxTextOffset, start.textOffsetH);
    ScrollBar4 = Slider(background, "ScrollBar4", 0, StudioLook::MaxTextOffset, start.textOffsetV);
    m_texts.Hint(ScrollBar3, "ScrollBar3.Hint");
    m_texts.Hint(ScrollBar4, "ScrollBar4.Hint");
    grid->addWidget(btnSelectPic, 0, 0);
    grid->addWidget(btnClearImage, 0, 1);
    grid->addWidget(lblName, 1, 0, 1, 2);
    auto* turns = new QHBoxLayout;
    turns->addWidget(btnRotateLeft);
    turns->addWidget(btnRotateRight);
    turns->addStretch(1);
    grid->addLayout(turns, 2, 0, 1, 2);
    grid->addWidget(btnKeepChanges, 3, 0);
    grid->addWidget(btnUndoChanges, 3, 1);
    // Rows 4 to 6 hold a heading, then the H and V labels, each beside its slider.
    grid->addWidget(Label(m_texts, background, "lblTextOffset"), 4, 0, 1, 2);
    grid->addWidget(Label(m_texts, background, "lblH"), 5, 0);
    grid->addWidget(ScrollBar3, 5, 1);
    grid->addWidget(Label(m_texts, background, "lblV"), 6, 0);
    grid->addWidget(ScrollBar4, 6, 1);
    layout->addWidget(background);

    QGroupBox* mirror = Panel(m_texts, page, "pnlMirror");
    auto* mirrorLayout = new QVBoxLayout(mirror);
    // Both mirror buttons carry a hint as well as a caption.
    btnFlipHorizontal = Button(m_texts, mirror, "btnFlipHorizontal", true);
    btnFlipVertical = Button(m_texts, mirror, "btnFlipVertical", true);
    mirrorLayout->addWidget(btnFlipHorizontal);
    mirrorLayout->addWidget(btnFlipVertical);
    layout->addWidget(mirror);
    layout->addStretch(1);
    return page;
}

} // namespace glyvant
