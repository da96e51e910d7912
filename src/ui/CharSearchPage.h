#pragma once

#include "chars/CharHitsModel.h"
#include "ui/JobRunner.h"
#include "view/PreviewState.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace glyvant {

class CharHitsView;
class MainState;
class UiTexts;
struct ProgramSettings;

// The "Character Search" page (tshCharFind): a text, the three steps to
// run and the list of the characters found. The search itself runs in
// SearchCharacters; the page shows what it finds.
class CharSearchPage : public QWidget {
    Q_OBJECT

public:
    // Status bar panels, counted from 0 at the left.
    static constexpr int CountPanel = 1;
    static constexpr int DecimalPanel = 2;
    static constexpr int HexPanel = 3;
    static constexpr int NamePanel = 4;

    CharSearchPage(MainState& state, UiTexts& texts, QWidget* parent = nullptr);

    QLineEdit* SearchBox() const { return m_edtChar; }
    QPushButton* SearchButton() const { return m_btnSearch; }
    QCheckBox* NumberBox() const { return m_chkNum; }
    QCheckBox* NameBox() const { return m_chkName; }
    QCheckBox* CharacterBox() const { return m_chkChar; }
    CharHitsView* List() const { return m_trvChars; }
    const CharHitsModel& Hits() const { return m_model; }

    // The search text and the three boxes from the settings, and back.
    void ApplySettings(const ProgramSettings& settings);
    void StoreSettings(ProgramSettings& settings) const;

    // Runs a search with the text and the boxes as they are, on a thread of
    // its own: the list shows the hits when it ends. A search started while
    // one runs stops that one; the new one follows.
    void btnSearchClick();
    // Whether a search runs (its end not yet shown).
    bool Searching() const { return m_jobs.Busy(); }
    // The screen update: the "Char" column takes the preview's look.
    void Repaint(const PreviewFont& font, Rgb text, Rgb background);
    // The character grids' size list chose an item: the glyph size, and the
    // height of every row.
    void SetGridSize(int itemIndex);

signals:
    void statusMessage(int panel, const QString& text);
    // The name step's failure, for the window's error display.
    void warning(const QString& text);

private:
    void trvCharsChange();
    void trvCharsDblClick();
    QFont CharFont() const;

    MainState& m_state;
    UiTexts& m_texts;
    CharHitsModel m_model;
    QLineEdit* m_edtChar = nullptr;
    QPushButton* m_btnSearch = nullptr;
    QCheckBox* m_chkNum = nullptr;
    QCheckBox* m_chkName = nullptr;
    QCheckBox* m_chkChar = nullptr;
    CharHitsView* m_trvChars = nullptr;
    PreviewFont m_previewFont;
    int m_gridSize;
    // Last: its jobs' handlers use the members above until it has stopped.
    JobRunner m_jobs;
};

} // namespace glyvant
