#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace glyvant {

class BrowseTab;
class CollectionsTab;
class FontListView;
class UiTexts;

// The left half of the main window: the preview size and text of the
// lists, the three tabs with their lists, and the row of operation buttons.
class FontSelectionPanel : public QWidget {
    Q_OBJECT

public:
    FontSelectionPanel(FontListView* installed, FontListView* browse, FontListView* collection, UiTexts& texts,
                       QWidget* parent = nullptr);

    QTabWidget* tabs() const { return m_pgcLeftSide; }
    BrowseTab* browse() const { return m_browse; }
    CollectionsTab* collections() const { return m_collections; }
    QComboBox* previewSizeBox() const { return m_cbxPreviewsize; }
    QLineEdit* previewTextBox() const { return m_edtPreview; }
    QPushButton* textButton() const { return m_btnSetText; }
    // "btnInstall", "btnUninstall", "btnLoad", "btnUnload", "btnDelete".
    QPushButton* operationButton(int index) const { return m_operations[index]; }
    static constexpr int OperationCount = 5;

    // The preview text row shows with the "ShowPreviewBox" option.
    void SetPreviewPanel(bool showPreviewBox);

    QSize minimumSizeHint() const override;

private:
    QWidget* BuildTop(UiTexts& texts);
    QWidget* BuildButtons(UiTexts& texts);

    QWidget* m_pnlLeftTop = nullptr;
    QWidget* m_textRow = nullptr;
    QComboBox* m_cbxPreviewsize = nullptr;
    QLineEdit* m_edtPreview = nullptr;
    QPushButton* m_btnSetText = nullptr;
    QTabWidget* m_pgcLeftSide = nullptr;
    BrowseTab* m_browse = nullptr;
    CollectionsTab* m_collections = nullptr;
    QPushButton* m_operations[OperationCount] = {};
};

} // namespace glyvant
