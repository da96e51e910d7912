#include "catalogue/TGvFont.h"

namespace glyvant {

void CopyFontObject(const TGvFont& source, TGvFont& target)
{
    // WasActive, LoadPending and IsMissing describe the target's own file
    // and history, so they are not taken from the source.
    target.FontFace = source.FontFace;
    target.FontName = source.FontName;
    target.FontPath = source.FontPath;
    target.MetricsPath = source.MetricsPath;
    target.Codepages = source.Codepages;
    target.Unicodes1 = source.Unicodes1;
    target.Unicodes2 = source.Unicodes2;
    target.Unicodes3 = source.Unicodes3;
    target.FontFamily = source.FontFamily;
    target.Pitch = source.Pitch;
    target.Style = source.Style;
    target.IsItalic = source.IsItalic;
    target.IsBold = source.IsBold;
    target.IsSystem = source.IsSystem;
    target.IsActive = source.IsActive;
    target.IsInstalled = source.IsInstalled;
    target.FontType = source.FontType;
    target.Facts = source.Facts;
}

} // namespace glyvant
