/*
 * Shows a colour as a swatch icon sized to the button and lets a click replace it. The click uses
 * the custom chooser when one is set, or else the Qt colour dialog, and colourChosen is emitted
 * only for a colour picked that way.
 */
#include "ui/ColourButton.h"

#include "view/ColourSwatch.h"

#include <QColorDialog>
#include <QPixmap>

namespace glyvant {

ColourButton::ColourButton(const QString& name, QWidget* parent) : QToolButton(parent)
{
    setObjectName(name);
    setFixedSize(40, 24);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(this, &QToolButton::clicked, this, &ColourButton::Choose);
    Repaint();
}

void ColourButton::SetColour(Rgb colour)
{
    m_colour = colour;
    Repaint();
}

void ColourButton::resizeEvent(QResizeEvent* event)
{
    QToolButton::resizeEvent(event);
    Repaint();
}

void ColourButton::Repaint()
{
    const QImage swatch = PaintSwatch(size(), m_colour);
    // When no swatch comes back for this size, the icon is cleared rather than left stale.
    if (swatch.isNull()) {
        setIcon(QIcon());
        return;
    }
    // The icon size follows the swatch, so the swatch is not scaled.
    setIconSize(swatch.size());
    setIcon(QIcon(QPixmap::fromImage(swatch)));
}

void ColourButton::Choose()
{
    std::optional<Rgb> colour;
    if (m_chooser) {
        colour = m_chooser(m_colour, this);
    } else {
        const QColor chosen = QColorDialog::getColor(QColor(m_colour.r, m_colour.g, m_colour.b), this);
        if (chosen.isValid())
            colour = Rgb{static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
                         static_cast<std::uint8_t>(chosen.blue())};
    }
    // A cancelled chooser or dialog leaves both the colour and the signal untouched.
    if (!colour)
        return;
    SetColour(*colour);
    // SetColour itself does not signal, so only this path emits colourChosen.
    emit colourChosen(*colour);
}

} // namespace glyvant
