#pragma once

#include "catalogue/TGvFont.h"
#include "platform/PlatformServices.h"
#include "tools/FontRenamer.h"

#include <QDialog>
#include <QIcon>

#include <cstddef>
#include <vector>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace glyvant {

// The "Font Renamer" window: the files of the active font list with their
// proposed names side by side, renamed in one go and undone. The main
// window opens it modally with the active list's records, in list order,
// and its image list (TrueType, OpenType, Type 1, other) for the rows.
class TfrmFontRenamer : public QDialog {
    Q_OBJECT

public:
    TfrmFontRenamer(const std::vector<TGvFont*>& records, PlatformServices& platform,
                    std::vector<QIcon> rowImages = {}, QWidget* parent = nullptr);

    const FontRenamer& renamer() const { return m_renamer; }

    // A run in progress finishes first.
    void reject() override;

signals:
    // Files were renamed or put back: the font lists show new paths.
    void fontPathsChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void btnRenameClick();
    void btnUndoClick();
    void btnRefreshClick();
    void HeaderClick(int section);
    // Rows from the renamer; the row with focusedId keeps the focus.
    void ShowRows(std::size_t focusedId);
    std::size_t focusedId() const;
    void SetBusy(bool busy);
    void ShowProgress(std::size_t done, std::size_t total);

    FontRenamer m_renamer;
    std::vector<QIcon> m_rowImages;
    QTreeWidget* m_trvRename = nullptr;
    QCheckBox* m_chkUppercase = nullptr;
    QCheckBox* m_chkRemovespaces = nullptr;
    QCheckBox* m_chkReplaceSpaces = nullptr;
    QPushButton* m_btnRename = nullptr;
    QPushButton* m_btnUndo = nullptr;
    QPushButton* m_btnRefresh = nullptr;
    QPushButton* m_btnClose = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_message = nullptr;
    bool m_busy = false;
};

} // namespace glyvant
