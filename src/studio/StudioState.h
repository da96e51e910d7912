#pragma once

#include "platform/Status.h"
#include "studio/PictureFiles.h"
#include "studio/StudioLook.h"
#include "studio/StudioRenderer.h"
#include "studio/StudioSelection.h"

#include <QImage>

#include <string>

namespace glyvant {

// The image and effect studio without widgets: its look, the picture last
// rendered and edited since, the selection on it, and the background
// picture, which is also the picture kept by "Keep". The page binds its
// controls to it; every edit works on the picture, never on the look.
class StudioState {
public:
    static constexpr const char* KeptPictureName = ".";

    // Everything but the colours, which live with the preview's.
    StudioLook Look;
    StudioSelection Selection;
    // "" without a background picture, KeptPictureName after Keep, else
    // the file it was read from.
    std::string BackgroundImageName;

    const QImage& Picture() const { return m_picture; }
    const QImage& Background() const { return m_background; }
    bool HasBackground() const { return !BackgroundImageName.empty(); }

    // What a render of the look draws: the text in the font, the colours,
    // the background picture when there is one, sized for area without.
    // The scene holds copies, so it may be drawn on another thread while
    // the picture is edited here.
    StudioScene Scene(const QString& text, const QFont& font, const StudioColours& colours, QSize area) const;

    // The shadow position buttons: each moves X and Y by a step, the centre
    // one sets both to 0; offsets stay within ±1000.
    void MoveShadow(int dx, int dy);
    void CentreShadow();
    // The range slider: the offset follows into its new bounds.
    void SetGradientRange(int range);

    // Crop to the selection; false (nothing changed) without one.
    bool Crop();
    // The selected area, or the whole picture without a selection.
    QImage CopiedPicture() const;
    // Mirror the selected area, or the whole picture, in place.
    void Mirror(bool horizontal);
    // The background picture becomes a copy of the picture.
    void Keep();
    // The selected area of the kept picture back onto the picture, as far
    // as the kept picture reaches; nothing without a selection.
    void Undo();

    // A background picture from a file. On failure nothing changes.
    PictureRead OpenBackground(const std::string& path, Rgb behindTransparent);
    void ClearBackground() { BackgroundImageName.clear(); }
    // Turns the background picture; the selection is cleared. False when
    // there is no memory for the turned picture (nothing changed).
    bool RotateBackground(bool clockwise);

    // A rendered picture replaces the picture; the selection is cleared.
    void SetPicture(QImage picture);

private:
    QImage m_picture;
    QImage m_background;
};

} // namespace glyvant
