#pragma once

#include "chars/CharMapRules.h"
#include "ui/GlyphPainter.h"
#include "view/PreviewState.h"

#include <QWidget>

#include <cstdint>
#include <optional>

class QComboBox;
class QLabel;
class QSplitter;
class QToolButton;

namespace glyvant {

class CharGrid;
class MainState;
class UiTexts;

// One of the two character map pages: "Char Map ASCII" (the 256 codes of a
// code page the font offers) or "Char Map Unicode" (a Unicode block, the
// blocks the font covers in bold). Below the grid a detail panel shows the
// current character large. The rules live in chars/CharMapRules; the page
// binds them to its controls and paints.
class CharMapPage : public QWidget {
    Q_OBJECT

public:
    enum class Kind { CodePage, Unicode };
    // Status bar panels 2 to 5, counted from 0 at the left.
    static constexpr int FirstStatusPanel = 1;

    CharMapPage(Kind kind, MainState& state, UiTexts& texts, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    CharGrid* grid() const { return m_grid; }
    QComboBox* list() const { return m_list; }
    QToolButton* detailToggle() const { return m_detailToggle; }
    QLabel* detailPanel() const { return m_detail; }

    // The grid font size and the proportions both grids share.
    void SetGridLayout(int gridFontSize, const GridProportions& proportions);
    // The screen update: the font's file, its code pages or bold blocks, the
    // colours and style; repaints the grid and redraws the detail image.
    void Repaint(Rgb text, Rgb background, const StyleToggles& toggles);
    // The code of the current cell.
    std::int64_t currentCode() const;
    // The chosen code page row (CodePage) or block row (Unicode).
    int chosenRow() const { return m_kind == Kind::CodePage ? m_codePageRow : m_block; }
    // Chooses a row of the list by its table row; false when it is not offered.
    bool ChooseRow(int tableRow);

    void SetDetailShown(bool shown);
    bool detailShown() const;
    int detailHeight() const;
    void SetDetailHeight(int height);
    // Redraws the detail image; unless forced, only for a new code.
    void DrawDetail(bool force);
    // The click handler: status bar and detail image for the current cell.
    void CellClick();

signals:
    void statusMessage(int panel, const QString& text);
    void detailToggled(bool shown);
    void detailHeightChanged(int height);
    // The block list's choice changed: the grids' proportions apply again.
    void blockChosen();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fillcodepages();
    void ListChanged(int index);
    void FillBlocks();
    void MarkBoldBlocks();
    void PaintCell(QPainter& painter, const QRect& rect, int row, int column, bool selected);
    CellGlyph GlyphOfCode(std::int64_t code) const;
    void Activate(bool byDoubleClick);
    int PixelsOf(int points) const;

    Kind m_kind;
    MainState& m_state;
    UiTexts& m_texts;
    QComboBox* m_list = nullptr;
    QToolButton* m_detailToggle = nullptr;
    CharGrid* m_grid = nullptr;
    QSplitter* m_splitter = nullptr;
    QLabel* m_detail = nullptr;
    GlyphPainter m_glyphs;
    int m_gridFontSize = 28;
    int m_columns = 1;
    int m_codePageRow = 0;
    int m_charset = 1;
    int m_block = 0;
    std::uint32_t m_listedCodepages = 0xFFFFFFFF;
    std::string m_listedFile;
    std::optional<std::int64_t> m_lastDrawn;
    QColor m_text{Qt::black};
    QColor m_background{Qt::white};
    GlyphPainter::Style m_style;
    bool m_filling = false;
};

} // namespace glyvant
