#pragma once

#include "view/FileFaces.h"
#include "view/PreviewState.h"

#include <QWidget>

#include <string>
#include <vector>

class QLabel;
class QComboBox;
class QMenu;
class QPlainTextEdit;
class QSlider;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QToolButton;

namespace glyvant {

class CharMapPage;
class CharSearchPage;
class ColourButton;
class ElidedLabel;
class FontInfoPage;
class MainState;
class PreviewPane;
class UiTexts;
struct PaneLook;
struct ProgramSettings;

// The right half of the main window: the font's name, the style, colour
// and size controls every page shares, and the pages, of which "Font View"
// (one pane, or two for comparing fonts) is built here. It applies the
// preview state to its controls; the lists and the window react to its
// signals.
class FontViewPanel : public QWidget {
    Q_OBJECT

public:
    FontViewPanel(MainState& state, UiTexts& texts, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

    QTabWidget* pages() const { return m_pgcRightSide; }
    PreviewPane* pane(int pane) const { return pane == 2 ? m_memo3 : m_memo1; }
    QWidget* namePanel() const { return m_pnlName; }
    CharSearchPage* charSearchPage() const { return m_charSearch; }
    CharMapPage* codePageMap() const { return m_codePageMap; }
    CharMapPage* unicodeMap() const { return m_unicodeMap; }
    QComboBox* gridSizeList() const { return m_cbxGridFontSize; }
    FontInfoPage* fontInfoPage() const { return m_fontInfo; }
    QPlainTextEdit* log() const { return m_memlog; }
    // Diagnostic mode: the "Log" page shows, and the report says more.
    void SetDiagnosticMode(bool on);
    // What the pages keep between runs.
    void ApplyPageSettings(const ProgramSettings& settings);
    void StorePageSettings(ProgramSettings& settings) const;
    // The style, colour and size bar; the studio adds its text box to it.
    QWidget* sizeColourBar() const { return m_pnlSizeColor; }
    int pageIndex() const;

    // Shows the preview state: toggles, colours and size, then the page.
    void ShowPreviewState();
    // Brings the page shown up to date; the lists are repainted too.
    void UpdateScreen();
    // The header takes the name of the selected font.
    void ShowHeader();
    // One pane or two, as the preview state says; shows "Font View".
    void SetPanes();
    void SetWrap(bool wrap);
    void ApplyColourScheme(int index);

    // The text of both panes, one line per paragraph, caret at the start.
    void SetPaneLines(const std::vector<std::string>& lines);
    std::vector<std::string> paneLines() const;
    void SetPaneFont(const QString& face);
    // The right-click menu of the panes also offers these.
    void SetPaneMenus(QMenu* texts, QMenu* pangrams);
    // The lower pane takes half of the page's height.
    void HalveCompareSplit();
    // At close: left aligned, not wrapped, both scroll bars.
    void ResetUpperPane();

signals:
    void paneClicked(int pane);
    // The colours or the example drawing changed: the lists repaint.
    void listsNeedRepaint();
    // Text for a status bar panel.
    void statusMessage(int panel, const QString& text);
    // A message for the window's error display.
    void warning(const QString& text);
    // Every screen update: the studio drops its selection, and renders when
    // render is true (its page is shown and the screen is ready).
    void studioUpdate(bool render);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* BuildNamePanel();
    QWidget* BuildSizeColourBar();
    QWidget* BuildFontViewPage();
    QWidget* BuildPage(RightPage page);
    void ShowPaneMenu(PreviewPane* pane, const QPoint& where);
    void CopyPaneText(PreviewPane* from, PreviewPane* to);
    void SizeChanged(int size);
    // The grid size list chose an item: both grids and the search list.
    void GridSizeChanged(int itemIndex);
    // Cell size and columns of both grids for the page control's width.
    void CalculateGridProportions();
    void PageShown(int page);
    void BuildCharMaps();
    void ColoursChanged();
    // A pane's look, its text drawn from the font's own file.
    void ShowPane(PreviewPane* pane, const PaneLook& look);
    QString ProblemText(const FileFaces::Face& face, const std::string& file) const;

    MainState& m_state;
    UiTexts& m_texts;
    QWidget* m_pnlName = nullptr;
    QWidget* m_pnlSizeColor = nullptr;
    ElidedLabel* m_lblheader = nullptr;
    QToolButton* m_btnBold = nullptr;
    QToolButton* m_btnItalic = nullptr;
    QToolButton* m_btnUnderline = nullptr;
    QToolButton* m_btnStrikeOut = nullptr;
    ColourButton* m_colorbtnText = nullptr;
    ColourButton* m_colorbtnBG = nullptr;
    QSpinBox* m_RxSpinEdit1 = nullptr;
    QSlider* m_RxSlider1 = nullptr;
    QTabWidget* m_pgcRightSide = nullptr;
    QSplitter* m_RxSplitter4 = nullptr;
    PreviewPane* m_memo1 = nullptr;
    PreviewPane* m_memo3 = nullptr;
    CharSearchPage* m_charSearch = nullptr;
    CharMapPage* m_codePageMap = nullptr;
    CharMapPage* m_unicodeMap = nullptr;
    QComboBox* m_cbxGridFontSize = nullptr;
    FontInfoPage* m_fontInfo = nullptr;
    QPlainTextEdit* m_memlog = nullptr;
    QMenu* m_textsMenu = nullptr;
    QMenu* m_pangramsMenu = nullptr;
    bool m_syncing = false;
    FileFaces m_faces;
};

} // namespace glyvant
