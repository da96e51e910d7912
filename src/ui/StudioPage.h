#pragma once

#include "studio/StudioLook.h"
#include "ui/JobRunner.h"
#include "view/FileFaces.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QTimer;

namespace glyvant {

class MainState;
class StudioEffects;
struct StudioRender;
class StudioState;
class StudioView;
class TfrmMain;
class UiTexts;

// The "Image & Effect Studio" page (tsh3d): its tool bar, the effect tabs
// and the picture in its scroll area, bound to the studio's state. It puts
// itself into the page of the right-hand page control and its text box
// ("Sample", edt3DText) into the size and colour bar, which shows it on this
// page only. Renders when the screen update reaches this page, and at once
// when the text or a studio colour changes.
class StudioPage : public QWidget {
    Q_OBJECT

public:
    explicit StudioPage(TfrmMain& window);

    // The questions the page asks, replaceable for tests. An empty path is
    // a cancelled dialog.
    struct Questions {
        std::function<QString()> savePath;
        std::function<bool()> transparentGif;
        std::function<QString()> backgroundPath;
    };
    Questions Ask;

    StudioState& Studio();
    StudioEffects* effects() const { return m_pgcEffects; }
    StudioView* view() const { return m_imgResult; }
    QScrollArea* scrollBox() const { return m_ScrollBox1; }
    QLineEdit* textBox() const { return m_edt3DText; }
    QMenu* pictureMenu() const { return m_PopupMenu2; }
    // Renders run here, one at a time, a newer one replacing a running one.
    const JobRunner& renders() const { return m_renders; }
    // Saves run here, each to its end.
    const JobRunner& saves() const { return m_saves; }

    // The screen update: the selection always goes; the colour swatches and
    // the text box follow the state; with render, a new picture.
    void UpdateScreen(bool render);
    // Renders when the studio page is the one shown: the selection goes at
    // once, the new picture shows when it is drawn.
    void edt3DtextChange();

    // Every effect control shows the studio's look (a setup file was
    // applied); no handler runs.
    void ShowLook();

    void SaveimagetoFile1Click();
    void Copy1Click();
    void btnCropClick();
    void btnClearSelectionClick();
    void btnSelectPicClick();
    void btnClearImageClick();
    void RotateClick(bool clockwise);
    void btnKeepChangesClick();
    void btnUndoChangesClick();
    void FlipClick(bool horizontal);

private:
    QWidget* BuildToolBar();
    void BuildSampleBox();
    void BuildPictureMenu();
    void BindEffects();
    void BindColours();
    // A look switch that refreshes the screen.
    void BindSwitch(QCheckBox* box, bool StudioLook::*field);
    void RefreshScreen();
    void ShowSwatches();
    void ShowPicture();
    void TakeRender(StudioRender& render);
    void ShowPictureSize();
    void ClearSelectionPanels();
    void ShowPosition(QPoint at);
    void ShowSelectionSize();
    void PictureMousePressed(QPoint at);
    void PictureMouseMoved(QPoint at);
    void PictureMouseReleased(QPoint at);
    void SelectionTick();
    QFont StudioFontNow();
    void SetStatus(int panel, const QString& text);

    TfrmMain& m_window;
    MainState& m_state;
    UiTexts& m_texts;
    StudioEffects* m_pgcEffects = nullptr;
    StudioView* m_imgResult = nullptr;
    QScrollArea* m_ScrollBox1 = nullptr;
    QLabel* m_lblSample = nullptr;
    QLineEdit* m_edt3DText = nullptr;
    QMenu* m_PopupMenu2 = nullptr;
    QCheckBox* m_chkAntiAlias = nullptr;
    QCheckBox* m_chkReverse = nullptr;
    QCheckBox* m_chkflip = nullptr;
    QTimer* m_Timer1 = nullptr;
    FileFaces m_faces{2};
    JobRunner m_renders;
    JobRunner m_saves;
};

} // namespace glyvant
