#include "catalogue/CatalogueState.h"
#include "catalogue/FontCache.h"
#include "catalogue/FontFileReader.h"
#include "catalogue/InstalledFontsBuilder.h"
#include "fontinfo/TTrueTypeInfo.h"
#include "operations/ButtonRules.h"
#include "platform/XdgPaths.h"

#include "CatalogueFiles.h"
#include "support/FakePlatform.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>

namespace glyvant::test {
namespace {

constexpr const char* kSans = "Glyvant Test Sans";
constexpr const char* kSansBold = "Glyvant Test Sans Bold";
constexpr const char* kSerif = "Glyvant Test Serif";
constexpr const char* kSerifItalic = "Glyvant Test Serif Italic";

class InstalledFonts : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform.SetFontsFolder(fonts.path());
        platform.SetSystemFontFolders({system.path()});
    }

    // The system enumerates a face of family under fullName.
    void Offer(const std::string& family, const std::string& fullName, int flags = FaceInfo::TrueType)
    {
        platform.AddFace(family, FaceInfo{family, fullName, flags, ""});
    }

    std::vector<std::string> ListedNames() const
    {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < state.InstalledFontList.size(); ++i)
            names.push_back(state.InstalledFontList.nameAt(i));
        return names;
    }

    const TGvFont& Listed(const std::string& name) const
    {
        const TGvFont* record = state.InstalledFontList.Find(name);
        EXPECT_NE(record, nullptr) << name << " is not listed";
        static const TGvFont none;
        return record != nullptr ? *record : none;
    }

    bool IsListed(const std::string& name) const { return state.InstalledFontList.IndexOf(name) >= 0; }

    ScopedXdgEnvironment environment;
    TempDir fonts;
    TempDir system;
    FakePlatform platform;
    TTrueTypeInfo reader;
    CatalogueState state;
    InstalledFontsBuilder builder{platform, reader, state};
};

TEST_F(InstalledFonts, ListsOnlyOfferedFontsAndTheFirstFileOfAName)
{
    // The system folders are read before the fonts folder, and the files of
    // a folder before its sub-folders.
    const std::string first = CopyFixture("GlyvantTestSans-Regular.ttf", system.file("deep/sans.ttf"));
    CopyFixture("GlyvantTestSans-Regular.ttf", fonts.file("a-copy.ttf"));
    const std::string serif = CopyFixture("GlyvantTestSerif-Italic.otf", fonts.file("serif.OTF"));
    CopyFixture("GlyvantTestSerif-Italic.otf", fonts.file("sub/serif-again.otf"));
    CopyFixture("GlyvantTestSans-Bold.ttf", fonts.file("copied-never-registered.ttf"));
    WriteFile(fonts.file("broken.ttf"), "not a font");
    Offer(kSans, kSans);
    Offer(kSerif, kSerifItalic);

    builder.Start();

    EXPECT_EQ(ListedNames(), (std::vector<std::string>{kSans, kSerifItalic}));
    const TGvFont& sans = Listed(kSans);
    EXPECT_EQ(sans.FontPath, first);
    EXPECT_EQ(sans.FontFace, kSans);
    EXPECT_EQ(sans.FontType, FontTypeTrueType);
    // The class comes from the row's own file: PANOSE Latin text, sans
    // serif -> Swiss; a variable-pitch TrueType vector font.
    EXPECT_EQ(sans.FontFamily, 2);
    EXPECT_EQ(sans.Pitch, 7);
    EXPECT_EQ(sans.Unicodes1, 1u);
    EXPECT_EQ(sans.Codepages, 0x9u); // range bits 0 and 29 in the stored order
    EXPECT_EQ(sans.Style, 0x40);
    EXPECT_TRUE(sans.IsInstalled && sans.IsActive);
    EXPECT_FALSE(sans.IsSystem || sans.IsItalic || sans.IsBold);

    const TGvFont& italic = Listed(kSerifItalic);
    EXPECT_EQ(italic.FontPath, serif);
    EXPECT_EQ(italic.FontType, FontTypeOpenType);
    EXPECT_TRUE(italic.IsItalic);
    EXPECT_EQ(italic.FontFamily, 1); // PANOSE serif style 2 -> Roman
    EXPECT_EQ(italic.Pitch, 7);
}

struct EnumeratedCase {
    const char* what;
    std::string name;
    int flags;
    const char* fonFile; // created in the fonts folder when set
    std::string expectedFile; // relative to the fonts folder; "" for none
    std::int16_t expectedType;
    bool expectedSystem;
};

TEST_F(InstalledFonts, EnumeratedNamesWithoutAFileGetTheRasterTableFile)
{
    const std::vector<EnumeratedCase> cases = {
        {"raster name, table file absent", "Fixedsys", FaceInfo::Raster, nullptr, "VGAFIX.FON", FontTypeRaster, true},
        {"own .fon file wins", "Courier", FaceInfo::Raster, "Courier.fon", "Courier.fon", FontTypeRaster, true},
        {"table compared exactly", "Small fonts", FaceInfo::Raster, nullptr, "", FontTypeRaster, true},
        {"no file at all", "Tahoma", FaceInfo::TrueType, nullptr, "", FontTypeTrueType, true},
        {"Type 1 by the enumeration", "Zapf Thing", FaceInfo::Device, nullptr, "", FontTypeType1, false},
        {"other type flags", "Plotter", 0, nullptr, "", FontTypeVector, false},
    };
    for (const EnumeratedCase& c : cases) {
        if (c.fonFile != nullptr)
            WriteFile(fonts.file(c.fonFile), "raster");
        Offer(c.name, c.name, c.flags);
    }
    builder.Start();
    for (const EnumeratedCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TGvFont& record = Listed(c.name);
        EXPECT_EQ(record.FontPath, c.expectedFile.empty() ? "" : fonts.file(c.expectedFile));
        EXPECT_EQ(record.FontType, c.expectedType);
        EXPECT_EQ(record.IsSystem, c.expectedSystem);
        EXPECT_TRUE(record.IsActive);
        EXPECT_EQ(record.FontFace, c.name);
    }
}

TEST_F(InstalledFonts, DefaultNeverBecomesARecord)
{
    Offer("Default", "Default", FaceInfo::Raster);
    Offer("DEFAULT", "DEFAULT", FaceInfo::Raster);
    builder.Start();
    EXPECT_TRUE(state.ActiveFontNames.Contains("Default"));
    EXPECT_FALSE(IsListed("Default"));
    EXPECT_TRUE(state.InstalledFontList.empty());
}

TEST_F(InstalledFonts, AFaceKnownOnlyByItsFullNameHasNoType)
{
    // The bold face's full name is no family name, so asking for its faces
    // finds nothing, even after the registry gives it a file.
    Offer(kSans, kSansBold);
    platform.WriteFontsKeyValue(std::string(kSansBold) + " (TrueType)", "bold.ttf");
    builder.Start();
    const TGvFont& bold = Listed(kSansBold);
    EXPECT_EQ(bold.FontType, FontTypeUnknown);
    EXPECT_EQ(bold.FontPath, "bold.ttf");
}

TEST_F(InstalledFonts, NamesTheScanDidNotExplainTakeTheFileTheSystemReported)
{
    // Files the folder scan never reads: a TrueType file outside the scanned
    // folders, a Type 1 font in ".t1" form, and a font this session only
    // loaded. Each is enumerated under a full name that is no family name.
    TempDir elsewhere;
    const std::string sans = CopyFixture("GlyvantTestSans-Bold.ttf", elsewhere.file("sans-bold.ttf"));
    const std::string type1 = elsewhere.file("roman-bold.t1");
    WriteFile(type1, "%!PS-AdobeFont-1.0: Roman-Bold 1.00\n");
    const std::string loaded = CopyFixture("GlyvantTestSerif-Italic.otf", xdg::SessionFontsFolder() + "/serif.otf");
    const std::string gone = elsewhere.file("gone.ttf");
    struct Case {
        const char* name;
        std::string family;
        int flags;
        std::string file;
        std::int16_t type;
        std::string face;
        bool installed;
        int classFamily; // of the pitch-and-family byte, from the file
        int pitch;
    };
    const std::vector<Case> cases = {
        {kSansBold, kSans, FaceInfo::TrueType, sans, FontTypeTrueType, kSans, true, 2, 7},
        // Not a table file: a Type 1 font by its form, vector and device.
        {"Roman Bold", "Roman", FaceInfo::Device, type1, FontTypeType1, "Roman", true, 0, 11},
        {kSerifItalic, kSerif, FaceInfo::TrueType, loaded, FontTypeOpenType, kSerif, false, 1, 7},
        {"Gone Bold", "Gone", FaceInfo::TrueType, gone, FontTypeUnknown, "Gone Bold", false, 0, 0},
    };
    for (const Case& c : cases)
        platform.AddFace(c.family, FaceInfo{c.family, c.name, c.flags, c.file});
    builder.Start();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TGvFont& record = Listed(c.name);
        const bool found = c.type != FontTypeUnknown;
        EXPECT_EQ(record.FontPath, found ? c.file : "");
        EXPECT_EQ(record.FontType, c.type);
        EXPECT_EQ(record.FontName, c.name);
        EXPECT_EQ(record.FontFace, c.face);
        EXPECT_EQ(record.IsInstalled, c.installed);
        EXPECT_EQ(record.FontFamily, c.classFamily);
        EXPECT_EQ(record.Pitch, c.pitch);
        // An installed row with its file can be uninstalled like any other.
        EXPECT_EQ(ButtonsForEntry(ListTab::Installed, record).uninstall, c.installed);
    }
    EXPECT_TRUE(Listed(kSansBold).IsBold);
}

TEST_F(InstalledFonts, RotatedVariantTakesItsUprightFileAndIsHiddenUnlessAskedFor)
{
    const std::string upright = CopyFixture("GlyvantTestSans-Regular.ttf", fonts.file("sans.ttf"));
    Offer(kSans, kSans);
    Offer(std::string("@") + kSans, std::string("@") + kSans);
    Offer("@Nothing", "@Nothing");
    builder.Start();

    const TGvFont& rotated = Listed(std::string("@") + kSans);
    EXPECT_EQ(rotated.FontPath, upright);
    EXPECT_TRUE(rotated.IsInstalled);
    EXPECT_EQ(Listed("@Nothing").FontPath, "");
    EXPECT_FALSE(Listed("@Nothing").IsInstalled);

    const auto names = [](const std::vector<TGvFont*>& entries) {
        std::vector<std::string> list;
        for (const TGvFont* entry : entries)
            list.push_back(entry->FontName);
        return list;
    };
    EXPECT_EQ(names(builder.LoadFonts()), (std::vector<std::string>{kSans}));
    state.ShowRotatedFonts = true;
    EXPECT_EQ(names(builder.LoadFonts()), (std::vector<std::string>{"@Glyvant Test Sans", "@Nothing", kSans}));
}

TEST_F(InstalledFonts, Type1FontsNeedTheirMetricsFile)
{
    const std::string beside = CopyType1("rsfs10", fonts.path(), "rsfs10", Metrics::Beside);
    if (beside.empty())
        GTEST_SKIP() << "no Type 1 fonts in " << kType1Folder;
    const std::string inFolder = CopyType1("rsfs7", fonts.file("sub"), "rsfs7", Metrics::InPfmFolder);
    CopyType1("rsfs5", fonts.path(), "rsfs5", Metrics::None);
    builder.Start();

    // Type 1 files need no enumerated name.
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"rsfs10", "rsfs7"}));
    const TGvFont& rsfs10 = Listed("rsfs10");
    EXPECT_EQ(rsfs10.FontPath, beside);
    EXPECT_EQ(rsfs10.MetricsPath, fonts.file("rsfs10.pfm"));
    EXPECT_EQ(rsfs10.FontType, FontTypeType1);
    EXPECT_EQ(rsfs10.FontFace, "rsfs10");
    EXPECT_FALSE(rsfs10.IsItalic); // the installed list never takes the marks
    EXPECT_TRUE(rsfs10.IsActive && rsfs10.IsInstalled);
    EXPECT_EQ(Listed("rsfs7").MetricsPath, fonts.file("sub/PFM/rsfs7.pfm"));
    EXPECT_EQ(Listed("rsfs7").FontPath, inFolder);
}

TEST_F(InstalledFonts, RefreshRereadsFilesButNotTheSystemsNames)
{
    CopyFixture("GlyvantTestSans-Regular.ttf", fonts.file("sans.ttf"));
    Offer(kSans, kSans);
    builder.Start();
    ASSERT_EQ(ListedNames(), (std::vector<std::string>{kSans}));

    // Another program installs a font and registers it.
    CopyFixture("GlyvantTestSans-Bold.ttf", fonts.file("bold.ttf"));
    Offer(kSans, kSansBold);
    platform.WriteFontsKeyValue("Other (TrueType)", "other.ttf");
    builder.Refresh();
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{kSans}));
    EXPECT_FALSE(state.RegistryFontNames.Contains("Other (TrueType)"));

    // The program's own install keeps the active names current.
    state.ActiveFontNames.AddUnique(kSansBold);
    builder.Refresh();
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{kSansBold, kSans})); // files in name order
}

TEST_F(InstalledFonts, MissingPathsComeFromTheRegistryWithoutAStaleName)
{
    // "Alpha" enumerates a raster face and a TrueType face with another full
    // name; "Beta" has no TrueType face. Beta must not be looked up under the
    // full name found for Alpha.
    Offer("Alpha", "Alpha", FaceInfo::Raster);
    platform.AddFace("Alpha", FaceInfo{"Alpha", "Alpha Book", FaceInfo::TrueType, ""});
    Offer("Beta", "Beta", FaceInfo::Raster);
    Offer("Gamma", "Gamma", FaceInfo::Raster);
    platform.WriteFontsKeyValue("Alpha Book (TrueType)", "/elsewhere/alpha.ttf");
    platform.WriteFontsKeyValue("Gamma (TrueType)", "gamma.ttf");
    builder.Start();

    struct Expected {
        const char* name;
        const char* path;
        bool found;
    };
    for (const Expected& e : std::vector<Expected>{
             {"Alpha", "/elsewhere/alpha.ttf", true},      // through its TrueType face
             {"Alpha Book", "/elsewhere/alpha.ttf", true}, // by its own key
             {"Beta", "", false},                          // no TrueType face: no lookup
             {"Gamma", "gamma.ttf", true},                 // data kept as stored
         }) {
        SCOPED_TRACE(e.name);
        const TGvFont& record = Listed(e.name);
        EXPECT_EQ(record.FontPath, e.path);
        EXPECT_EQ(record.IsInstalled, e.found);
    }
}

TEST_F(InstalledFonts, LoadFontsReadsInFullOnlyWhenTheFilterNeedsIt)
{
    CopyFixture("GlyvantTestSans-Regular.ttf", fonts.file("sans.ttf"));
    CopyFixture("GlyvantTestSerif-Italic.otf", fonts.file("serif.otf"));
    Offer(kSerif, kSerifItalic);
    Offer(kSans, kSans);
    Offer("Fixedsys", "Fixedsys", FaceInfo::Raster);
    builder.Start();

    struct Case {
        bool active;
        bool needsInfo;
        std::vector<std::string> expected;
        int fullReads;
        bool copyrightSeen;
    };
    const std::vector<Case> cases = {
        {false, false, {"Fixedsys", kSans, kSerifItalic}, 0, false},
        {true, false, {"Fixedsys", kSans}, 0, false},
        {true, true, {"Fixedsys", kSans}, 2, true},
        // Clearing the filter keeps its texts, so files are still read.
        {false, true, {"Fixedsys", kSans, kSerifItalic}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "active " << c.active << ", needs info " << c.needsInfo);
        state.FilterActive = c.active;
        state.FilterNeedsFileInfo = c.needsInfo;
        bool copyrightSeen = false;
        state.Filter = [&](const TGvFont& record, const TrueTypeValues& lastRead) {
            if (record.FontType < FontTypeType1 && !lastRead.Copyright.empty())
                copyrightSeen = true;
            return record.FontName != kSerifItalic;
        };
        reader.ReadFontFile(fonts.file("sans.ttf"), true); // leaves no texts behind
        int fullReads = 0;
        std::vector<std::string> names;
        for (const TGvFont* entry : builder.LoadFonts([&] { ++fullReads; }))
            names.push_back(entry->FontName);
        EXPECT_EQ(names, c.expected);
        EXPECT_EQ(fullReads, c.fullReads);
        EXPECT_EQ(copyrightSeen, c.copyrightSeen);
    }
}

TEST_F(InstalledFonts, ProgressCountsTheFontsFoldersTrueTypeFiles)
{
    CopyFixture("GlyvantTestSans-Regular.ttf", fonts.file("one.ttf"));
    CopyFixture("GlyvantTestSans-Regular.ttf", fonts.file("two.TTF"));
    CopyFixture("GlyvantTestSans-Regular.ttf", fonts.file("sub/three.ttf"));
    CopyFixture("GlyvantTestSerif-Italic.otf", fonts.file("four.otf"));
    CopyFixture("GlyvantTestSerif-Italic.otf", system.file("five.otf"));
    builder.GetFontDirs();
    EXPECT_EQ(builder.GetFontCount(), 3u); // sub-folders and any case count too

    std::vector<std::pair<std::size_t, std::size_t>> calls;
    ProgressFunctions<> progress;
    progress.advanced = [&](std::size_t done, std::size_t maximum) { calls.emplace_back(done, maximum); };
    builder.GetFontFiles(progress);
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls.back(), (std::pair<std::size_t, std::size_t>{5, 3}));
}

// Every field of every listed record, in list order, one line a record.
std::string RecordsText(const CatalogueState& listed)
{
    std::ostringstream text;
    for (std::size_t i = 0; i < listed.InstalledFontList.size(); ++i) {
        const TGvFont& r = *listed.InstalledFontList.recordAt(i);
        text << listed.InstalledFontList.nameAt(i) << '|' << r.FontFace << '|' << r.FontName << '|' << r.FontPath << '|'
             << r.MetricsPath << '|' << r.Codepages << '|' << r.Unicodes1 << '|' << r.Unicodes2 << '|' << r.Unicodes3
             << '|' << r.FontFamily << '|' << r.Pitch << '|' << r.Style << '|' << r.IsItalic << r.IsBold << r.IsSystem
             << r.IsActive << r.WasActive << r.IsInstalled << r.LoadPending << r.IsMissing << '|' << r.FontType << '|'
             << r.Facts.Unicodes4 << '|' << r.Facts.Codepages2 << '|' << r.Facts.WeightClass << '|'
             << r.Facts.WidthClass << '|' << r.Facts.EmbeddingFlags << '\n';
    }
    return text.str();
}

TEST_F(InstalledFonts, UnchangedFilesComeFromTheCacheAsReadFilesWould)
{
    // Enough files for a folder query, a small sub-folder asked file by
    // file, copies of listed names, a name nobody offers, a broken file, a
    // monospaced font when the system has one, and a Type 1 font that takes
    // the style bits of the outline file scanned last (the serif italic).
    CopyFixture("GlyvantTestSans-Regular.ttf", system.file("sans.ttf"));
    for (const char* copy : {"a.ttf", "b.ttf", "c.ttf", "d.ttf", "e.ttf", "f.ttf"})
        CopyFixture("GlyvantTestSans-Regular.ttf", fonts.file(copy));
    CopyFixture("GlyvantTestSans-Bold.ttf", fonts.file("bold.ttf"));
    WriteFile(fonts.file("broken.ttf"), "not a font");
    const std::string serif = CopyFixture("GlyvantTestSerif-Italic.otf", fonts.file("z/serif.otf"));
    Offer(kSans, kSans);
    Offer(kSerif, kSerifItalic);
    std::string mono;
    if (const std::string source = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"; Exists(source)) {
        mono = fonts.file("mono.ttf");
        WriteFile(mono, ReadFileBytes(source));
        Offer("DejaVu Sans Mono", "DejaVu Sans Mono");
    }
    CopyType1("rsfs10", fonts.path(), "rsfs10", Metrics::Beside);

    FontCache cache(fonts.file("cache/Glyvant.ABS"));
    ASSERT_TRUE(cache.Open().ok());
    const auto build = [&](FontCache* with) {
        TTrueTypeInfo tables;
        CatalogueState listed;
        listed.SystemFontNames.Add(kSans);
        InstalledFontsBuilder(platform, tables, listed, with).Start();
        return RecordsText(listed);
    };
    const std::string read = build(nullptr);
    ASSERT_NE(read.find(serif), std::string::npos);

    // A row the browse view stored serves as well as one the build stores.
    if (!mono.empty()) {
        TTrueTypeInfo tables;
        CatalogueState browsing;
        ASSERT_TRUE(FontFileReader(tables, browsing, &cache).AddFontbyPath(FontFileReader::View::Browse, mono, "").record);
    }
    EXPECT_EQ(build(&cache), read); // fills the cache
    EXPECT_EQ(build(&cache), read); // from the cache

    // The serif's file (asked for alone) and the monospaced one (asked for
    // with its folder) now read as no font, with the size and time of their
    // rows: the rows are still taken...
    struct stat before {};
    for (const std::string& file : {serif, mono}) {
        if (file.empty())
            continue;
        ASSERT_EQ(stat(file.c_str(), &before), 0);
        WriteFile(file, std::string(static_cast<std::size_t>(before.st_size), 'x'));
        const timespec kept[2] = {{0, UTIME_OMIT}, before.st_mtim};
        ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), kept, 0), 0);
    }
    EXPECT_EQ(build(&cache), read);
    // ...until the files' times change: then they are read again.
    for (const std::string& file : {serif, mono}) {
        if (file.empty())
            continue;
        ASSERT_EQ(stat(file.c_str(), &before), 0);
        const timespec changed[2] = {{0, UTIME_OMIT}, {before.st_mtim.tv_sec + 10, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), changed, 0), 0);
    }
    const std::string reread = build(&cache);
    EXPECT_EQ(reread, build(nullptr));
    EXPECT_EQ(reread.find(serif), std::string::npos);
}

} // namespace
} // namespace glyvant::test
