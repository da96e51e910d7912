#pragma once

#include "platform/SettingsStore.h"

#include <QImage>
#include <QSize>

namespace glyvant {

// The picture a colour button shows: 6 pixels lower and 8 pixels narrower
// than the button, black, with the colour filling the inside 1 pixel from
// the left, top and right edges and 2 pixels from the bottom edge. A button
// too small for a picture gives a null image.
QImage PaintSwatch(QSize buttonSize, Rgb colour);

} // namespace glyvant
