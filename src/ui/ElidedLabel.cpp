/*
 * Keeps the whole text apart from what QLabel shows and recomputes the shown, right-elided text
 * whenever the width, font or style changes. Layouts can then size the label anywhere from one
 * ellipsis up to the full text.
 */
#include "ui/ElidedLabel.h"

#include <QEvent>

#include <algorithm>

namespace glyvant {

namespace {

const QString Ellipsis = QStringLiteral("\u2026");

} // namespace

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // Fixed vertically, so the label is always one line high.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ElidedLabel::SetFullText(const QString& text)
{
    m_fullText = text;
    // sizeHint depends on the full text, so layouts are told to ask again.
    updateGeometry();
    Elide();
}

QSize ElidedLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    // Margin and frame width count once on each side.
    const int frame = 2 * (margin() + frameWidth());
    return {fontMetrics().horizontalAdvance(m_fullText) + margins.left() + margins.right() + frame,
            QLabel::minimumSizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    const int frame = 2 * (margin() + frameWidth());
    // Only the ellipsis and the same margins, so a layout may squeeze the label down to a single
    // "…".
    return {fontMetrics().horizontalAdvance(Ellipsis) + margins.left() + margins.right() + frame,
            QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    Elide();
}

void ElidedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        updateGeometry();
        Elide();
    }
}

void ElidedLabel::Elide()
{
    const int room = contentsRect().width() - 2 * margin();
    // The room is clamped to zero for a label narrower than its margins.
    const QString shown = fontMetrics().elidedText(m_fullText, Qt::ElideRight, std::max(room, 0));
    // The tooltip carries the full text only when the shown text was cut.
    setToolTip(shown == m_fullText ? QString() : m_fullText);
    // setText is called only on a change, which avoids needless relayout and repaint.
    if (shown != text())
        setText(shown);
}

} // namespace glyvant
