// The picker's controls and menus, laid out and connected.
#include "ui/TfrmColor.h"

#include "state/LanguageTable.h"
#include "ui/ColourViews.h"
#include "ui/ScreenSampler.h"
#include "view/ColourNotations.h"
#include "view/NamedColours.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

namespace glyvant {

namespace {

// Must match the six entries of m_swatches: the swatch row here and the frame menu in BuildMenus
// both index that array from 0 to SwatchCount - 1 without a bounds check, and m_menuSwatch takes
// its values from the same loop.
constexpr int SwatchCount = 6;
// The notations of the dialog's "Color display" menu and their keys.
constexpr const char* DisplayShortcuts[5] = {"Ctrl+H", "Ctrl+D", "Ctrl+B", "Ctrl+P", "Ctrl+R"};

} // namespace

// Fills one horizontal layout with three columns, all widgets parented to the dialog. BuildMenus
// must run after this, since it hooks up m_panel, m_swatches and m_cbxZoom, and before any
// right-click, since the swatch lambdas below open m_swatchMenu and enable m_setTextAction, which
// only BuildMenus creates.
void TfrmColor::BuildControls()
{
    auto* layout = new QHBoxLayout(this);

    // Left: the colour frame, the swatches and the palette buttons.
    auto* left = new QVBoxLayout;
    m_panel = new ColourFrame(this);
    // With a custom policy the frame emits customContextMenuRequested instead of showing a default
    // menu; BuildMenus connects that signal to m_frameMenu.
    m_panel->setContextMenuPolicy(Qt::CustomContextMenu);
    left->addWidget(m_panel, 1);
    auto* paletteLabel = new QLabel(this);
    paletteLabel->setObjectName(QStringLiteral("Label8"));
    m_texts.Caption(paletteLabel, "Label8.Caption");
    left->addWidget(paletteLabel);
    auto* swatchRow = new QHBoxLayout;
    for (int i = 0; i < SwatchCount; ++i) {
        // Each swatch knows its own index i and passes it back in its click signals, so the
        // lambdas find it in m_swatches: a left click makes its stored colour current, and a
        // middle click stores the current colour in it.
        auto* swatch = new StorageSwatch(i, this);
        m_texts.Hint(swatch, "mempan.Hint");
        m_swatches[static_cast<std::size_t>(i)] = swatch;
        swatchRow->addWidget(swatch);
        connect(swatch, &StorageSwatch::leftClicked, this,
                [this](int index) { TakeColour(m_swatches[static_cast<std::size_t>(index)]->colour()); });
        connect(swatch, &StorageSwatch::middleClicked, this,
                [this](int index) { m_swatches[static_cast<std::size_t>(index)]->SetColour(m_colour); });
        connect(swatch, &QWidget::customContextMenuRequested, this, [this, i, swatch](const QPoint& at) {
            // Remembers which swatch was right-clicked, because all three swatch-menu actions read
            // m_menuSwatch; the text-colour item is enabled only while m_useText is set.
            m_menuSwatch = i;
            m_setTextAction->setEnabled(m_useText);
            m_swatchMenu->exec(swatch->mapToGlobal(at));
        });
    }
    swatchRow->addStretch();
    left->addLayout(swatchRow);
    auto* paletteButtons = new QHBoxLayout;
    // The object name doubles as the text key prefix, so button("btnInvert") takes
    // "btnInvert.Caption" and "btnInvert.Hint". Auto-default is off so a focused button does not
    // claim Enter.
    const auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        m_texts.Caption(b, std::string(name) + ".Caption");
        m_texts.Hint(b, std::string(name) + ".Hint");
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* load = button("btnLoadPalette");
    QPushButton* save = button("btnSavePalette");
    connect(load, &QPushButton::clicked, this, &TfrmColor::LoadPaletteClick);
    connect(save, &QPushButton::clicked, this, &TfrmColor::SavePaletteClick);
    paletteButtons->addWidget(load);
    paletteButtons->addWidget(save);
    left->addLayout(paletteButtons);
    auto* webLabel = new QLabel(this);
    webLabel->setObjectName(QStringLiteral("Label9"));
    m_texts.Caption(webLabel, "Label9.Caption");
    left->addWidget(webLabel);
    auto* buttons = new QGridLayout;
    QPushButton* invert = button("btnInvert");
    QPushButton* random = button("btnRandom");
    QPushButton* dialog = button("btnDialog");
    m_btnFont = button("btnFont");
    buttons->addWidget(invert, 0, 0);
    buttons->addWidget(random, 0, 1);
    buttons->addWidget(dialog, 1, 0);
    buttons->addWidget(m_btnFont, 1, 1);
    left->addLayout(buttons);
    connect(invert, &QPushButton::clicked, this, &TfrmColor::btnInvertClick);
    connect(random, &QPushButton::clicked, this, &TfrmColor::btnRandomClick);
    connect(dialog, &QPushButton::clicked, this, &TfrmColor::btnDialogClick);
    connect(m_btnFont, &QPushButton::clicked, this, &TfrmColor::btnFontClick);
    layout->addLayout(left);

    // Middle: the value rows. Row: label, ramp over its bar, edit box.
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(1);
    // editOf maps each row to its edit box. Row 3, the grey brightness row, has none, so rows 4 to
    // 6 use edits 3 to 5. maxima gives each row's range, and row 4 alone runs to 360.
    const char* labels[7] = {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7"};
    const int editOf[7] = {0, 1, 2, -1, 3, 4, 5};
    const int maxima[7] = {255, 255, 255, 255, 360, 255, 255};
    for (int row = 0; row < 7; ++row) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(labels[row]));
        m_texts.Caption(label, std::string(labels[row]) + ".Caption");
        auto* ramp = new QLabel(this);
        ramp->setFixedSize(RampWidth, RampHeight);
        ramp->setScaledContents(true);
        if (row == 3) {
            m_greyRamp = ramp;
            QImage grey(RampWidth, 1, QImage::Format_RGB32);
            for (int x = 0; x < RampWidth; ++x) {
                // The grey level rises linearly with x: x = 0 gives 0, x = 64 gives 127, and the
                // last pixel, x = 127, gives 253, so full white is never drawn. The one-pixel-high
                // image is stretched to the label by setScaledContents.
                const int v = static_cast<int>(255.0 / RampWidth * x);
                grey.setPixel(x, 0, qRgb(v, v, v));
            }
            ramp->setPixmap(QPixmap::fromImage(grey));
        } else {
            // m_ramps holds only the six coloured ramps, so rows 0–2 keep their index and rows 4–6
            // shift down to 3–5, the same numbering as m_edits.
            m_ramps[static_cast<std::size_t>(row < 3 ? row : row - 1)] = ramp;
        }
        auto* bar = new QScrollBar(Qt::Horizontal, this);
        bar->setObjectName(QStringLiteral("ScrollBar%1").arg(row + 1));
        m_texts.Hint(bar, "ScrollBar" + std::to_string(row + 1) + ".Hint");
        // A row's bar and edit box share the range from maxima, so a value can pass between them
        // without clamping.
        bar->setRange(0, maxima[row]);
        bar->setFixedWidth(RampWidth);
        m_bars[static_cast<std::size_t>(row)] = bar;
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        column->addWidget(ramp);
        column->addWidget(bar);
        grid->addWidget(label, row, 0);
        grid->addLayout(column, row, 1);
        if (editOf[row] >= 0) {
            auto* edit = new QSpinBox(this);
            const int index = editOf[row];
            edit->setObjectName(QStringLiteral("CurrencyEdit%1").arg(index + 1));
            if (index < 3)
                m_texts.Hint(edit, "CurrencyEdit" + std::to_string(index + 1) + ".Hint");
            edit->setRange(0, maxima[row]);
            edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
            edit->setFixedWidth(48);
            m_edits[static_cast<std::size_t>(index)] = edit;
            grid->addWidget(edit, row, 2);
            connect(edit, &QSpinBox::valueChanged, this, [this, index] { EditChanged(index); });
        }
        // Row 3 reports a plain position to BrightnessChanged; every other bar calls BarChanged
        // with its row number (0–2 or 4–6), not its edit index.
        if (row == 3)
            connect(bar, &QScrollBar::valueChanged, this, &TfrmColor::BrightnessChanged);
        else
            connect(bar, &QScrollBar::valueChanged, this, [this, row] { BarChanged(row); });
    }
    // The colour text.
    m_cbxDisplay = new QComboBox(this);
    m_cbxDisplay->setObjectName(QStringLiteral("cbxDisplay"));
    for (int i = 0; i < ColourNotationCount; ++i)
        m_cbxDisplay->addItem(QString::fromLatin1(ColourNotationName(i)));
    // Starts with nothing selected. activated fires only on a user choice and passes the entry
    // index, which is the notation number SetDisplay expects.
    m_cbxDisplay->setCurrentIndex(-1);
    connect(m_cbxDisplay, &QComboBox::activated, this, &TfrmColor::SetDisplay);
    m_edtColor = new QLineEdit(this);
    m_edtColor->setObjectName(QStringLiteral("edtColor"));
    QPushButton* copy = button("btnCopy");
    QPushButton* set = button("btnSet");
    connect(copy, &QPushButton::clicked, this, &TfrmColor::btnCopyClick);
    connect(set, &QPushButton::clicked, this, &TfrmColor::btnSetClick);
    // Pressing Enter in the colour text applies it, as the Set button does.
    connect(m_edtColor, &QLineEdit::returnPressed, this, &TfrmColor::btnSetClick);
    grid->addWidget(m_cbxDisplay, 7, 0, 1, 2);
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(m_edtColor, 1);
    textRow->addWidget(copy);
    textRow->addWidget(set);
    grid->addLayout(textRow, 8, 0, 1, 3);
    layout->addLayout(grid);

    // Right: the wheel, the named colours, the magnifier and the grab.
    auto* right = new QVBoxLayout;
    m_wheel = new PictureView(QStringLiteral("Image10"), QSize(WheelSide, WheelSide), this);
    connect(m_wheel, &PictureView::picked, this, &TfrmColor::WheelPicked);
    right->addWidget(m_wheel, 0, Qt::AlignHCenter);
    auto* colorsLabel = new QLabel(this);
    colorsLabel->setObjectName(QStringLiteral("Label10"));
    m_texts.Caption(colorsLabel, "Label10.Caption");
    right->addWidget(colorsLabel);
    m_cbxColors = new QComboBox(this);
    m_cbxColors->setObjectName(QStringLiteral("cbxColors"));
    m_cbxColors->setIconSize(QSize(25, 12));
    for (const NamedColour& named : NamedColours()) {
        QPixmap swatch(25, 12);
        swatch.fill(ToQColor(named.colour));
        // Entries are added in the order of NamedColours(), which the activated handler below
        // relies on when it indexes that list by row.
        m_cbxColors->addItem(QIcon(swatch), QString::fromLatin1(named.name), ToQColor(named.colour));
    }
    m_cbxColors->setItemDelegate(new NamedColourDelegate(m_cbxColors));
    m_cbxColors->setMaxVisibleItems(20);
    connect(m_cbxColors, &QComboBox::activated, this, [this](int row) {
        if (row >= 0)
            TakeColour(NamedColours()[static_cast<std::size_t>(row)].colour);
    });
    right->addWidget(m_cbxColors);
    m_magnifier = new PictureView(QStringLiteral("Image9"), QSize(Magnifier::Width, Magnifier::Height), this);
    m_texts.Hint(m_magnifier, "magnifier.Hint");
    connect(m_magnifier, &PictureView::picked, this, &TfrmColor::MagnifierPicked);
    right->addWidget(m_magnifier, 0, Qt::AlignHCenter);
    auto* zoomRow = new QHBoxLayout;
    m_btnGrab = button("btnGrab");
    // The grab button gets its text from ShowGrabAvailability instead of a fixed caption key.
    m_texts.Custom(m_btnGrab, [this] { ShowGrabAvailability(); });
    // Held down: the button's own pressed and released signals end when
    // the pointer leaves it, so the grab follows the mouse button itself.
    m_btnGrab->installEventFilter(this);
    // A click starts the sampler only when its method is Portal; with any other method the click
    // does nothing here.
    connect(m_btnGrab, &QPushButton::clicked, this, [this] {
        if (m_sampler->method() == GrabMethod::Portal)
            m_sampler->Start();
    });
    m_cbxZoom = new QComboBox(this);
    m_cbxZoom->setObjectName(QStringLiteral("cbxZoom"));
    // One entry per zoom level from MinZoom to MaxZoom, left blank until the Custom callback below
    // numbers them from 1.
    for (int zoom = Magnifier::MinZoom; zoom <= Magnifier::MaxZoom; ++zoom)
        m_cbxZoom->addItem(QString());
    m_texts.Custom(m_cbxZoom, [this] {
        for (int i = 0; i < m_cbxZoom->count(); ++i)
            m_cbxZoom->setItemText(i, m_texts.Text("cbxZoom.Item").arg(i + 1));
    });
    // Entry i stands for zoom i + 1. The Ctrl+F1 to Ctrl+F10 menu items only select entries 0 to
    // 9, so their zoom changes also arrive here.
    connect(m_cbxZoom, &QComboBox::currentIndexChanged, this, [this](int index) { SetZoom(index + 1); });
    m_chkzoomenabled = new QCheckBox(this);
    m_chkzoomenabled->setObjectName(QStringLiteral("chkzoomenabled"));
    m_texts.Caption(m_chkzoomenabled, "chkzoomenabled.Caption");
    // Toggling the magnifier re-applies the current zoom, so SetZoom sees the new check state.
    connect(m_chkzoomenabled, &QCheckBox::toggled, this, [this] { SetZoom(m_cbxZoom->currentIndex() + 1); });
    zoomRow->addWidget(m_btnGrab);
    zoomRow->addWidget(m_cbxZoom);
    zoomRow->addWidget(m_chkzoomenabled);
    right->addLayout(zoomRow);
    auto* okRow = new QHBoxLayout;
    QPushButton* ok = button("btnOK");
    QPushButton* cancel = button("btnCancel");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    okRow->addStretch();
    okRow->addWidget(ok);
    okRow->addWidget(cancel);
    right->addStretch();
    right->addLayout(okRow);
    layout->addLayout(right);
}

// Builds the dialog's popup menu (m_menu), the swatch menu and the frame menu. Actions given a
// shortcut are also added to the dialog itself, so their keys work while the menu is closed.
void TfrmColor::BuildMenus()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    const auto item = [this](QMenu* menu, const std::string& key, const char* shortcut = nullptr) {
        auto* action = new QAction(this);
        m_texts.Caption(action, key);
        if (shortcut != nullptr) {
            action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
            action->setShortcutContext(Qt::WindowShortcut);
            addAction(action); // the keys work without the menu open
        }
        menu->addAction(action);
        return action;
    };
    QMenu* display = m_menu->addMenu(QString());
    m_texts.Caption(display, "mnuDisplay.Caption");
    // Only notations 0 to 4 get menu items and the Ctrl+H, D, B, P and R keys; the cbxDisplay list
    // holds every notation.
    for (int i = 0; i < 5; ++i) {
        auto* action = new QAction(QString::fromLatin1(ColourNotationName(i)), this);
        action->setShortcut(QKeySequence(QString::fromLatin1(DisplayShortcuts[i])));
        addAction(action);
        display->addAction(action);
        connect(action, &QAction::triggered, this, [this, i] { SetDisplay(i); });
    }
    QMenu* crosshairs = m_menu->addMenu(QString());
    m_texts.Caption(crosshairs, "mnuCrosshair.Caption");
    // A QActionGroup is exclusive by default, so at most one crosshair mode is checked. Picking
    // one re-applies the current zoom so the magnifier redraws with it.
    auto* group = new QActionGroup(this);
    const char* crosshairKeys[3] = {"mnuCrossNone.Caption", "mnuCrossCross.Caption", "mnuCrossRectangle.Caption"};
    for (int mode = 0; mode < 3; ++mode) {
        QAction* action = item(crosshairs, crosshairKeys[mode]);
        action->setCheckable(true);
        group->addAction(action);
        m_crosshairActions[static_cast<std::size_t>(mode)] = action;
        connect(action, &QAction::triggered, this, [this] { SetZoom(m_cbxZoom->currentIndex() + 1); });
    }
    connect(item(m_menu, "mnuClearZoom.Caption", "Ctrl+Alt+Q"), &QAction::triggered, this, &TfrmColor::ClearZoomClick);
    m_menu->addSeparator();
    // These items only set the zoom list's index, and its currentIndexChanged calls SetZoom, which
    // keeps the list and the menu in step. Choosing the zoom that is already selected emits
    // nothing.
    for (int zoom = 1; zoom <= 10; ++zoom) {
        auto* action = new QAction(this);
        m_texts.Custom(action, [this, action, zoom] { action->setText(m_texts.Text("mnuZoom.Caption").arg(zoom)); });
        action->setShortcut(QKeySequence(QStringLiteral("Ctrl+F%1").arg(zoom)));
        addAction(action);
        m_menu->addAction(action);
        connect(action, &QAction::triggered, this, [this, zoom] { m_cbxZoom->setCurrentIndex(zoom - 1); });
    }
    m_menu->addSeparator();
    m_useTextAction = item(m_menu, "mnuUseText.Caption");
    m_useTextAction->setCheckable(true);
    // Connected to toggled rather than triggered, so setting the check in code also calls
    // UseTextClick.
    connect(m_useTextAction, &QAction::toggled, this, &TfrmColor::UseTextClick);

    // Every action of this menu reads m_menuSwatch, which the swatch's right-click handler sets
    // just before the menu opens.
    m_swatchMenu = new QMenu(this);
    m_swatchMenu->setObjectName(QStringLiteral("PopupMenu2"));
    connect(item(m_swatchMenu, "mnuSaveHere.Caption"), &QAction::triggered, this,
            [this] { m_swatches[static_cast<std::size_t>(m_menuSwatch)]->SetColour(m_colour); });
    connect(item(m_swatchMenu, "mnuSetBackground.Caption"), &QAction::triggered, this,
            [this] { TakeColour(m_swatches[static_cast<std::size_t>(m_menuSwatch)]->colour()); });
    m_setTextAction = item(m_swatchMenu, "mnuSetText.Caption");
    connect(m_setTextAction, &QAction::triggered, this, [this] {
        // Stores the swatch colour as the text colour in the settings, then redraws the frame text
        // with the stored font.
        m_settings.fontColour = m_swatches[static_cast<std::size_t>(m_menuSwatch)]->colour();
        m_panel->SetTextFont(frameFont(), m_settings.fontColour);
    });

    m_frameMenu = new QMenu(this);
    m_frameMenu->setObjectName(QStringLiteral("PopupMenu3"));
    // Item i stores the current colour in swatch i; its caption numbers it from 1, so item 0 reads
    // as colour 1.
    for (int i = 0; i < SwatchCount; ++i) {
        auto* action = new QAction(this);
        m_texts.Custom(action, [this, action, i] { action->setText(m_texts.Text("mnuSaveColor.Caption").arg(i + 1)); });
        m_frameMenu->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, i] { m_swatches[static_cast<std::size_t>(i)]->SetColour(m_colour); });
    }
    connect(m_panel, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_frameMenu->exec(m_panel->mapToGlobal(at)); });
}

} // namespace glyvant
