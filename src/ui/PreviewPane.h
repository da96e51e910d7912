#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace glyvant {

class ElidedLabel;
struct PaneLook;

// One pane of the "Font View" page: an editable text box under a title bar
// that is drawn in highlight colours while the pane is the active one.
class PreviewPane : public QWidget {
    Q_OBJECT

public:
    explicit PreviewPane(const QString& name, QWidget* parent = nullptr);

    QPlainTextEdit* editor() const { return m_editor; }
    ElidedLabel* titleBar() const { return m_title; }

    void SetTitle(const QString& title);
    void SetHighlighted(bool highlighted);
    void SetTitleVisible(bool visible);
    // Face, size, styles and colours of the text.
    void SetLook(const PaneLook& look);
    // Draws the text in family alone, the face of one font file: characters
    // it lacks show its "missing" glyph, never another font's.
    void DrawInFileFace(const QString& family);
    // In place of the text (which both panes keep): why the font cannot be
    // shown. An empty message shows the text again.
    void ShowMessage(const QString& message);
    QLabel* messageLabel() const { return m_message; }
    // Wrapping at the pane's width with a vertical scroll bar only, or no
    // wrapping with both.
    void SetWrap(bool wrap);
    bool wraps() const;

signals:
    // The user clicked into the text.
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ElidedLabel* m_title = nullptr;
    QPlainTextEdit* m_editor = nullptr;
    QLabel* m_message = nullptr;
    bool m_highlighted = false;
};

} // namespace glyvant
