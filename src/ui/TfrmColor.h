#pragma once

#include "platform/SettingsStore.h"
#include "ui/UiTexts.h"
#include "view/ColourPicker.h"
#include "view/PickerSettings.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>
#include <random>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QSpinBox;

namespace glyvant {

class ColourFrame;
class LanguageTable;
class PictureView;
class ScreenSampler;
class StorageSwatch;

// The colour picker "Tintorama": one current colour edited through red,
// green and blue, hue, saturation and value, a brightness bar, a hue and
// saturation wheel, the named colours, a colour text in ten notations,
// six storage swatches (palette files) and a screen grab with a magnifier.
// Made once at start and shown modally by every colour button while the
// "ColorPicker" setting is on. Keeps its settings in the group "Colors".
class TfrmColor : public QDialog {
    Q_OBJECT

public:
    static constexpr int WheelSide = 103;
    static constexpr int RampWidth = 128;
    static constexpr int RampHeight = 8;

    TfrmColor(LanguageTable& language, SettingsStore& store, QWidget* parent = nullptr);
    ~TfrmColor() override;

    // Shows the dialog modally on colour; the colour chosen with OK, or
    // nothing after Cancel or closing.
    std::optional<Rgb> Execute(Rgb colour);

    // The questions the dialog asks, replaceable for tests. An empty path
    // or an invalid colour is a cancelled dialog.
    struct Questions {
        std::function<QString()> paletteOpenPath;
        std::function<QString()> paletteSavePath;
        std::function<QColor(Rgb)> systemColour;
        std::function<std::optional<QFont>(const QFont&)> frameFont;
        std::function<void(const QString&)> message;
    };
    Questions Ask;

    Rgb colour() const { return m_colour; }
    // The current colour and every control brought up to date.
    void SetColour(Rgb colour);
    const PickerSettings& settings() const { return m_settings; }

    // updatevalues: the controls follow the current colour; the source's
    // own controls keep what the user set.
    void updatevalues(PickerSource source);

    // Handlers.
    void btnInvertClick();
    void btnRandomClick();
    void btnDialogClick();
    void btnFontClick();
    void btnCopyClick();
    void btnSetClick();
    void LoadPaletteClick();
    void SavePaletteClick();
    void ClearZoomClick();
    void UseTextClick(bool on);
    void WheelPicked(QPoint at);
    void MagnifierPicked(QPoint at);
    void SetDisplay(int notation);
    void SetZoom(int zoom);

    // Controls, for tests.
    QSpinBox* edit(int index) const { return m_edits[static_cast<std::size_t>(index)]; }
    QScrollBar* bar(int index) const { return m_bars[static_cast<std::size_t>(index)]; }
    QComboBox* colourList() const { return m_cbxColors; }
    QComboBox* displayList() const { return m_cbxDisplay; }
    QLineEdit* colourText() const { return m_edtColor; }
    PictureView* wheel() const { return m_wheel; }
    PictureView* magnifier() const { return m_magnifier; }
    QPushButton* grabButton() const { return m_btnGrab; }
    StorageSwatch* swatch(int index) const { return m_swatches[static_cast<std::size_t>(index)]; }
    ColourFrame* frame() const { return m_panel; }
    ScreenSampler& sampler() const { return *m_sampler; }
    QMenu* dialogMenu() const { return m_menu; }

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    void ApplySettings();
    void StoreSettings();
    void EditChanged(int index);
    void BarChanged(int index);
    void BrightnessChanged(int position);
    void TakeColour(Rgb colour);
    void Sampled(Rgb colour, const QImage& magnified);
    void ShowGrabAvailability();
    void ShowFrameText();
    void ShowWarning(const QString& text);
    Crosshair crosshair() const;
    // The colour frame's text font as stored.
    QFont frameFont() const;

    LanguageTable& m_language;
    int m_languageListener = 0;
    UiTexts m_texts;
    SettingsStore& m_store;
    PickerSettings m_settings;
    Rgb m_colour{0, 0, 0};
    std::mt19937 m_random;
    bool m_useText = false;
    bool m_frameTextChosen = false;
    std::optional<QPoint> m_dragOffset;

    std::array<QSpinBox*, 6> m_edits{};
    std::array<QScrollBar*, 7> m_bars{};
    std::array<QLabel*, 6> m_ramps{};
    std::array<PixelBuffer, 6> m_rampPixels;
    PixelBuffer m_wheelPixels;
    ColourWheel m_wheelTable{WheelSide};
    QLabel* m_greyRamp = nullptr;
    PictureView* m_wheel = nullptr;
    PictureView* m_magnifier = nullptr;
    ColourFrame* m_panel = nullptr;
    std::array<StorageSwatch*, 6> m_swatches{};
    QComboBox* m_cbxColors = nullptr;
    QComboBox* m_cbxDisplay = nullptr;
    QComboBox* m_cbxZoom = nullptr;
    QCheckBox* m_chkzoomenabled = nullptr;
    QLineEdit* m_edtColor = nullptr;
    QPushButton* m_btnFont = nullptr;
    QPushButton* m_btnGrab = nullptr;
    QMenu* m_menu = nullptr;
    QMenu* m_swatchMenu = nullptr;
    QMenu* m_frameMenu = nullptr;
    std::array<QAction*, 3> m_crosshairActions{};
    QAction* m_useTextAction = nullptr;
    QAction* m_setTextAction = nullptr;
    int m_menuSwatch = 0;
    ScreenSampler* m_sampler = nullptr;
};

} // namespace glyvant
