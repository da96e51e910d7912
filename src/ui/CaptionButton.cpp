#include "ui/CaptionButton.h"

#include <QStyle>
#include <QStyleOptionButton>

namespace glyvant {

CaptionButton::CaptionButton(QWidget* parent) : QPushButton(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize CaptionButton::minimumSizeHint() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // The caption and the style's margins and frame around it, without the
    // smallest width some styles give every button.
    const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this);
    const int frame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    int indicator = 0;
    if (option.features & QStyleOptionButton::AutoDefaultButton)
        indicator = 2 * style()->pixelMetric(QStyle::PM_ButtonDefaultIndicator, &option, this);
    const int caption = fontMetrics().size(Qt::TextShowMnemonic, text()).width();
    return {caption + margin + frame + indicator, sizeHint().height()};
}

} // namespace glyvant
