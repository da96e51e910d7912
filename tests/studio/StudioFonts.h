#pragma once

#include "support/TestEnvironment.h"
#include "view/FileFaces.h"
#include "view/GuiApplication.h"
#include "view/PreviewState.h"
#include "studio/StudioRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace glyvant::test {

// The fixture font whose glyphs are plain boxes (capitals and digits 700
// units high, small letters 500, 600 units apart), as the studio draws it.
inline QFont BoxFont(int points = 25, bool bold = false)
{
    EnsureGuiApplication();
    // Never ended: at exit Qt's font caches are gone before it.
    static FileFaces* faces = new FileFaces;
    const FileFaces::Face face = faces->FaceFor(FixtureDir() + "/GlyvantTestSans-Regular.ttf");
    EXPECT_TRUE(face) << "the fixture font cannot be drawn";
    PreviewFont preview;
    preview.size = points;
    preview.bold = bold;
    return MakeStudioFont(face.family, preview);
}

} // namespace glyvant::test
