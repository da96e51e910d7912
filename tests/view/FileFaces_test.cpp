/*
 * Checks that FileFaces registers each font file under a new family name of its own. Text laid out
 * under that name is then drawn from that file alone, even when an installed font carries the
 * file's own names. The tests cover TrueType, OpenType, collection and, where present, Type 1
 * files, separate instances, paths that are not files or not fonts, and a capped instance dropping
 * its least recently used registration. Each check builds a QFont through FileFaces::UseFace and
 * looks at what Qt resolves it to.
 */
#include "view/FileFaces.h"

#include "GuiApplication.h"
#include "support/TestEnvironment.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace glyvant::test {
namespace {

std::string Fixture(const char* name)
{
    return FixtureDir() + "/" + name;
}

QString FromPath(const std::string& path)
{
    return QString::fromStdString(path);
}

// The glyph runs that text laid out in family draws, as a text box lays it out.
QList<QGlyphRun> Layout(const QString& text, const QString& family)
{
    QFont font;
    font.setPixelSize(40);
    // Goes through UseFace rather than setting the family by hand, so the layout sees the font as
    // the application sets it up.
    FileFaces::UseFace(font, family);
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine().setLineWidth(10000);
    layout.endLayout();
    return layout.glyphRuns();
}

TEST(FileFaces, DrawsOnlyTheFilesOwnGlyphsEvenWhenItsFamilyIsInstalled)
{
    EnsureGuiApplication();
    // An installed font of the same names that has every letter.
    const int installed = QFontDatabase::addApplicationFont(FromPath(Fixture("GlyvantTestSans-Regular.ttf")));
    ASSERT_GE(installed, 0);
    const QString installedFamily = QFontDatabase::applicationFontFamilies(installed).value(0);
    ASSERT_EQ(installedFamily, "Glyvant Test Sans");

    FileFaces faces;
    const std::string digitsFile = Fixture("GlyvantTestSans-DigitsOnly.ttf");
    // The digits-only file carries the same family names as the installed font. Its face must get
    // a different family, or Qt could resolve the name to the installed font.
    const FileFaces::Face digits = faces.FaceFor(digitsFile);
    ASSERT_TRUE(digits);
    EXPECT_NE(digits.family, installedFamily);

    const QRawFont own(FromPath(digitsFile), 40);
    ASSERT_TRUE(own.isValid());
    const QList<quint32> oneGlyph = own.glyphIndexesForString("1");
    ASSERT_EQ(oneGlyph.size(), 1);
    ASSERT_NE(oneGlyph[0], 0u);

    // "A" is the file's "missing" glyph 0, drawn from the file like "1".
    QList<quint32> drawn;
    for (const QGlyphRun& run : Layout("A1", digits.family)) {
        // Equal cmap bytes prove the run's font is the digits file itself. A fallback to the
        // installed font for "A" would bring a different cmap, and the streamed family name shows
        // which font was taken.
        EXPECT_EQ(run.rawFont().fontTable("cmap"), own.fontTable("cmap")) << run.rawFont().familyName().toStdString();
        drawn += run.glyphIndexes();
    }
    // For "A1" the expected indexes are 0 for "A", which the file lacks, then the file's own index
    // for "1".
    EXPECT_EQ(drawn, (QList<quint32>{0, oneGlyph[0]}));

    // Asked for by its own family name, the installed font would draw "A".
    QList<quint32> byName;
    // By the shared family name Qt picks the full installed font, so a nonzero glyph here shows
    // the check above is meaningful.
    for (const QGlyphRun& run : Layout("A", installedFamily))
        byName += run.glyphIndexes();
    ASSERT_EQ(byName.size(), 1);
    EXPECT_NE(byName[0], 0u);
    QFontDatabase::removeApplicationFont(installed);
}

TEST(FileFaces, EveryOutlineFormatAnswersToItsNewFamily)
{
    EnsureGuiApplication();
    const std::vector<std::string> files = {
        Fixture("GlyvantTestSans-Bold.ttf"),
        Fixture("GlyvantTestSerif-Italic.otf"),
        Fixture("GlyvantTestPair.ttc"),
        // Type 1, binary and text, where the system has them.
        "/usr/share/texlive/texmf-dist/fonts/type1/public/rsfs/rsfs10.pfb",
        "/usr/share/fonts/type1/urw-base35/NimbusRoman-Bold.t1",
    };
    FileFaces faces;
    for (const std::string& file : files) {
        struct stat info {};
        // stat fails for a path that does not exist, so files absent from this system are skipped
        // rather than failing.
        if (stat(file.c_str(), &info) != 0)
            continue;
        SCOPED_TRACE(file);
        const FileFaces::Face face = faces.FaceFor(file);
        ASSERT_TRUE(face);
        EXPECT_TRUE(face.family.startsWith("Glyvant File Face")) << face.family.toStdString();
        QFont font;
        FileFaces::UseFace(font, face.family);
        // QRawFont::fromFont resolves the font as drawing would; getting the new family back means
        // the file answers to it rather than some fallback.
        EXPECT_EQ(QRawFont::fromFont(font).familyName(), face.family);
        // Asked again, the same registration serves.
        EXPECT_EQ(faces.FaceFor(file).family, face.family);
    }
}

TEST(FileFaces, TwoInstancesNeverNameTwoFilesAlike)
{
    // The panes and the studio each keep their own: one family name for two
    // files would draw one file's glyphs for the other.
    EnsureGuiApplication();
    FileFaces panes;
    FileFaces studio;
    const FileFaces::Face sans = panes.FaceFor(Fixture("GlyvantTestSans-Regular.ttf"));
    const FileFaces::Face serif = studio.FaceFor(Fixture("GlyvantTestSerif-Italic.otf"));
    ASSERT_TRUE(sans);
    ASSERT_TRUE(serif);
    EXPECT_NE(sans.family, serif.family);
    QFont font;
    FileFaces::UseFace(font, serif.family);
    EXPECT_EQ(QRawFont::fromFont(font).familyName(), serif.family);
}

TEST(FileFaces, FilesThatCannotBeDrawnSayWhyAndChangedFilesAreReadAgain)
{
    EnsureGuiApplication();
    TempDir dir;
    ASSERT_TRUE(WriteFile(dir.file("garbage.ttf"), std::string(3000, '\x5a')));
    ASSERT_TRUE(WriteFile(dir.file("empty.otf"), ""));
    // A named pipe exists but is not a regular file, and opening it to read could block until a
    // writer appears, so it must be refused as NotAFile.
    ASSERT_EQ(mkfifo(dir.file("pipe.ttf").c_str(), 0600), 0);
    struct Case {
        std::string path;
        FileFaces::Problem problem;
    };
    FileFaces faces;
    // A missing path, a folder, the pipe and the empty path are NotAFile; regular files with no
    // font in them, zero-length or filled with one repeated byte, are NotAFont.
    for (const Case& c : std::vector<Case>{{dir.file("gone.ttf"), FileFaces::Problem::NotAFile},
                                           {dir.path(), FileFaces::Problem::NotAFile},
                                           {dir.file("pipe.ttf"), FileFaces::Problem::NotAFile},
                                           {dir.file("garbage.ttf"), FileFaces::Problem::NotAFont},
                                           {dir.file("empty.otf"), FileFaces::Problem::NotAFont},
                                           {"", FileFaces::Problem::NotAFile}}) {
        const FileFaces::Face face = faces.FaceFor(c.path);
        EXPECT_FALSE(face) << c.path;
        EXPECT_EQ(face.problem, c.problem) << c.path;
    }
    EXPECT_EQ(faces.Count(), 0u);

    // The file becomes a font: it is read again.
    ASSERT_TRUE(WriteFile(dir.file("garbage.ttf"), ReadFileBytes(Fixture("GlyvantTestSans-Regular.ttf"))));
    // Once the file's content is a real font, the same path succeeds: the earlier NotAFont result
    // does not stick.
    EXPECT_TRUE(faces.FaceFor(dir.file("garbage.ttf")));
}

TEST(FileFaces, KeepsOnlyTheMostRecentFontsRegistered)
{
    EnsureGuiApplication();
    FileFaces faces(2);
    const QString first = faces.FaceFor(Fixture("GlyvantTestSans-Regular.ttf")).family;
    const QString second = faces.FaceFor(Fixture("GlyvantTestSans-Bold.ttf")).family;
    // Trace with room for two: Regular, then Bold; using Regular again leaves Bold least recently
    // used, so adding Serif drops Bold and keeps Regular and Serif.
    faces.FaceFor(Fixture("GlyvantTestSans-Regular.ttf")); // used again: stays
    const QString third = faces.FaceFor(Fixture("GlyvantTestSerif-Italic.otf")).family;
    EXPECT_EQ(faces.Count(), 2u);
    const QStringList families = QFontDatabase::families();
    EXPECT_TRUE(families.contains(first));
    // The dropped face is gone from QFontDatabase itself, not only from the instance.
    EXPECT_FALSE(families.contains(second));
    EXPECT_TRUE(families.contains(third));
}

} // namespace
} // namespace glyvant::test
