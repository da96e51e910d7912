#pragma once

#include <QImage>
#include <QRect>

namespace glyvant {

// In place on a 24-bit picture, rows 1..H-2 top to bottom and columns
// 1..W-2 left to right: each channel := (above + below + left + right) / 4,
// truncated, where above and left are already smoothed. The border stays.
void AverageNeighbours(QImage& picture);

// The picture turned a quarter: clockwise, pixel (x, y) goes to
// (H - 1 - y, x); counter-clockwise to (y, W - 1 - x). 24-bit in and out; a
// null picture when there is no memory for it.
QImage RotatePicture90(const QImage& picture, bool clockwise);

// Mirrors the area (inclusive, clipped to the picture) within itself:
// horizontally its columns, otherwise its rows.
void MirrorArea(QImage& picture, const QRect& area, bool horizontal);

// Copies the area of from (inclusive) onto the same place of to, as far as
// both pictures reach. Both 24-bit.
void CopyArea(const QImage& from, QImage& to, const QRect& area);

} // namespace glyvant
