/*
 * Holds the studio's look, picture, selection and background picture, and applies the page's edits
 * to them. Scene copies the look and background for a render, whose result comes back through
 * SetPicture. The picture edits work on the selection's Area, or on the whole picture where it is
 * empty.
 */
#include "studio/StudioState.h"

#include "studio/PictureOps.h"

#include <algorithm>

namespace glyvant {

StudioScene StudioState::Scene(const QString& text, const QFont& font, const StudioColours& colours, QSize area) const
{
    StudioScene scene;
    scene.text = text;
    scene.font = font;
    scene.look = Look;
    scene.look.colours = colours;
    scene.area = area;
    // ClearBackground only clears the name, so the picture still kept in m_background is left out
    // here but still serves Undo.
    scene.hasBackground = HasBackground() && !m_background.isNull();
    if (scene.hasBackground)
        scene.background = m_background;
    return scene;
}

void StudioState::MoveShadow(int dx, int dy)
{
    Look.shadowOffsetX = std::clamp(Look.shadowOffsetX + dx, -StudioLook::MaxShadowOffset, StudioLook::MaxShadowOffset);
    Look.shadowOffsetY = std::clamp(Look.shadowOffsetY + dy, -StudioLook::MaxShadowOffset, StudioLook::MaxShadowOffset);
}

void StudioState::CentreShadow()
{
    Look.shadowOffsetX = 0;
    Look.shadowOffsetY = 0;
}

void StudioState::SetGradientRange(int range)
{
    // The range is set first, then the offset is put into bounds computed from the clamped range,
    // as Clamped does.
    Look.gradientRange = std::clamp(range, StudioLook::MinGradientRange, StudioLook::MaxGradientRange);
    const auto [low, high] = GradientOffsetBounds(Look.gradientRange);
    Look.gradientOffset = std::clamp(Look.gradientOffset, low, high);
}

bool StudioState::Crop()
{
    const QRect area = Selection.Area(m_picture.size());
    if (area.isEmpty())
        return false;
    QImage cropped = m_picture.copy(area);
    // A failed copy leaves the picture and the selection as they were.
    if (cropped.isNull())
        return false;
    m_picture = std::move(cropped);
    Selection.Clear();
    return true;
}

QImage StudioState::CopiedPicture() const
{
    const QRect area = Selection.Area(m_picture.size());
    return area.isEmpty() ? m_picture : m_picture.copy(area);
}

void StudioState::Mirror(bool horizontal)
{
    const QRect area = Selection.Area(m_picture.size());
    MirrorArea(m_picture, area.isEmpty() ? m_picture.rect() : area, horizontal);
}

void StudioState::Keep()
{
    // copy() gives the kept picture its own pixels, so later edits of the picture do not reach it.
    m_background = m_picture.copy();
    BackgroundImageName = std::string(KeptPictureName);
}

void StudioState::Undo()
{
    const QRect area = Selection.Area(m_picture.size());
    if (area.isEmpty() || m_background.isNull())
        return;
    CopyArea(m_background, m_picture, area);
}

PictureRead StudioState::OpenBackground(const std::string& path, Rgb behindTransparent)
{
    PictureRead read = ReadPicture(path, behindTransparent);
    if (!read)
        return read;
    m_background = read.picture;
    BackgroundImageName = path;
    return read;
}

bool StudioState::RotateBackground(bool clockwise)
{
    Selection.Clear();
    // With no background picture nothing turns, but the selection is still cleared and the result
    // is true.
    if (m_background.isNull())
        return true;
    QImage turned = RotatePicture90(m_background, clockwise);
    if (turned.isNull())
        return false;
    m_background = std::move(turned);
    return true;
}

void StudioState::SetPicture(QImage picture)
{
    // The picture is converted to 24-bit like the renderer's output, so the edits and Keep see one
    // format.
    m_picture = picture.convertToFormat(QImage::Format_RGB888);
    Selection.Clear();
}

} // namespace glyvant
