#pragma once

#include <QLabel>

namespace glyvant {

// A one-line label for outside text of any length (font names): it asks
// for room for the whole text, but can be made as narrow as an ellipsis,
// and then shows the text cut with "…" and the whole of it as its tooltip.
// A long name so never widens the window nor runs out of its box.
class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void SetFullText(const QString& text);
    const QString& fullText() const { return m_fullText; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Elide();

    QString m_fullText;
};

} // namespace glyvant
