#pragma once

#include <QTabWidget>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QToolButton;

namespace glyvant {

class ColourButton;
class UiTexts;

// The studio's three tabs of effects (pgcEffects): "Gradient / Outline",
// "Shadow / Blur" and "Image / Mirror", each control named, captioned and
// hinted, with its range and first value. The page binds them.
class StudioEffects : public QTabWidget {
    Q_OBJECT

public:
    StudioEffects(UiTexts& texts, QWidget* parent = nullptr);

    // Gradient / Outline.
    QCheckBox* chkgradient = nullptr;
    ColourButton* btnGradient1 = nullptr;
    ColourButton* btnGradient2 = nullptr;
    QCheckBox* chkHorizontal = nullptr;
    QCheckBox* chkbg = nullptr;
    QScrollBar* ScrollBar1 = nullptr; // range
    QLabel* lblRange = nullptr;
    QScrollBar* ScrollBar2 = nullptr; // offset
    QLabel* lbloffset = nullptr;
    QCheckBox* chkoutline = nullptr;
    QSpinBox* edtPensize = nullptr;
    QCheckBox* chkoutlineshadow = nullptr;
    // Shadow / Blur.
    QCheckBox* chkShadow1 = nullptr;
    QCheckBox* chkShadow2 = nullptr;
    ColourButton* btnShadow1 = nullptr;
    ColourButton* btnShadow2 = nullptr;
    // The position grid, row by row: top left .. bottom right.
    std::array<QToolButton*, 9> positions{};
    QPushButton* btnFullShadow = nullptr;
    QCheckBox* chkBlur = nullptr;
    QSpinBox* edtBlurRadius = nullptr;
    QCheckBox* chkBlurText = nullptr;
    QCheckBox* chkBlurShadow = nullptr;
    // Image / Mirror.
    QPushButton* btnSelectPic = nullptr;
    QPushButton* btnClearImage = nullptr;
    QLabel* lblName = nullptr;
    QToolButton* btnRotateLeft = nullptr;
    QToolButton* btnRotateRight = nullptr;
    QPushButton* btnKeepChanges = nullptr;
    QPushButton* btnUndoChanges = nullptr;
    QScrollBar* ScrollBar3 = nullptr;
    QScrollBar* ScrollBar4 = nullptr;
    QPushButton* btnFlipHorizontal = nullptr;
    QPushButton* btnFlipVertical = nullptr;

    // "Range (n %)" and "Offset (n %)" for the sliders' positions.
    void ShowSliderLabels();

private:
    QWidget* BuildGradientTab();
    QWidget* BuildBlurTab();
    QWidget* BuildImageTab();

    UiTexts& m_texts;
};

} // namespace glyvant
