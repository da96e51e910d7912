/*
 * Checks how PFM metrics data is parsed and how the metrics file belonging to a Type 1 outline
 * file is found and read. ParseMetricsData gets PFM bytes from BuildPfm, sometimes patched after
 * building, and must give the italic and bold flags and both names as Windows-1252 text converted
 * to UTF-8. FindMetricsFile maps an outline path to a .pfm path, beside the file or in a PFM
 * folder, in a fixed order. ReadMetricsFile combines the two from disk and alone sets Found.
 */
#include "fontinfo/Type1Metrics.h"
#include "support/SfntBuilder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace glyvant::test {
namespace {

struct ParseCase {
    const char* label;
    PfmFields fields;
    // An empty std::function means the built bytes are parsed unchanged.
    std::function<void(Bytes&)> patch; // applied after building, when set
    bool italic, bold;
    std::string faceName, postScriptName;
};

// The face and PostScript names default, so most rows set only the italic byte and the weight.
PfmFields Fields(std::uint8_t italic, std::uint16_t weight, std::string face = "Glyvant Serif",
                 std::string postScript = "GlyvantSerif-Roman")
{
    return {italic, weight, std::move(face), std::move(postScript)};
}

TEST(Type1Metrics, ParseMetricsData)
{
    const std::string face = "Glyvant Serif";
    const std::string ps = "GlyvantSerif-Roman";
    // Italic is set only by the byte value 1 (2 gives false); bold only where the weight's low
    // byte matches 700's, 0xBC, so 0x03BC counts as bold while 600 and 800 do not.
    const ParseCase cases[] = {
        {"regular", Fields(0, 400), {}, false, false, face, ps},
        {"italic", Fields(1, 400), {}, true, false, face, ps},
        {"italic byte 2", Fields(2, 400), {}, false, false, face, ps},
        {"bold 700", Fields(0, 700), {}, false, true, face, ps},
        {"semi-bold 600", Fields(1, 600), {}, true, false, face, ps},
        {"extra-bold 800", Fields(0, 800), {}, false, false, face, ps},
        {"only the low byte of the weight", Fields(0, 0x03BC), {}, false, true, face, ps},
        {"no terminator within 128 bytes", Fields(0, 400, std::string(200, 'A')), {}, false, false, "", ps},
        {"127 bytes then NUL", Fields(0, 400, std::string(127, 'B')), {}, false, false, std::string(127, 'B'), ps},
        {"128 bytes then NUL", Fields(0, 400, std::string(128, 'C')), {}, false, false, "", ps},
        {"a dot ends the name", Fields(0, 400, "Nimbus.Roman"), {}, false, false, "Nimbus", ps},
        {"soft hyphen ends the name", Fields(0, 400, "Ab\xAD" "cd"), {}, false, false, "Ab", ps},
        {"DEL ends the name", Fields(0, 400, "Ab\x7F" "cd"), {}, false, false, "Ab", ps},
        {"Windows-1252 text", Fields(0, 400, "Caf\xE9 \x80\x99"), {}, false, false, "Café €™", ps},
        {"empty names", Fields(0, 400, "", ""), {}, false, false, "", ""},
        {"only byte 105 gives the face position",
         Fields(0, 400),
         [](Bytes& d) { PutU8(d, 106, 1); },
         false, false, face, ps},
        {"face position past the end",
         Fields(0, 400, "", ""),
         [](Bytes& d) { PutU8(d, 105, 250); },
         false, false, "", ""},
        {"PostScript position past the end",
         Fields(0, 400),
         [](Bytes& d) { PutU16Le(d, 139, 0xFFFF); },
         false, false, face, ""},
        {"name running into the end of the data",
         Fields(0, 400),
         [](Bytes& d) { d.pop_back(); },
         false, false, face, ps},
        {"header cut short",
         Fields(1, 700),
         [](Bytes& d) { d.resize(82); },
         true, false, "", ""},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.label);
        Bytes data = BuildPfm(c.fields);
        if (c.patch)
            c.patch(data);
        const Type1Metrics m = ParseMetricsData(data);
        EXPECT_EQ(m.IsItalic, c.italic);
        EXPECT_EQ(m.IsBold, c.bold);
        EXPECT_EQ(m.FaceName, c.faceName);
        EXPECT_EQ(m.PostScriptName, c.postScriptName);
        // Parsing bytes never sets Found.
        EXPECT_FALSE(m.Found);
    }
}

TEST(Type1Metrics, FindMetricsFileLooksBesideThenInPfmFolder)
{
    TempDir dir;
    const std::string pfm = ToString(BuildPfm(Fields(0, 400)));
    for (const char* file : {"beside/Font.pfm", "sub/PFM/Font.pfm", "both/Font.pfm", "both/PFM/Font.pfm",
                             "upper/FONT.pfm", "caps/FONT.PFM", "mixed/mIxEd.Pfm", "lowpfm/pfm/LOW.PFM",
                             "capsub/PFM/SUB.PFM", "first/Font.pfm", "first/FONT.PFM", "order/font.pfm",
                             "order/Font.PFM", "win/FONT.PFM", "win/PFM/FONT.pfm", "utf/été.pfm",
                             "latin/\xC9te.pfm", "latin/\xE9TE.pfm", "dir/PFM/Font.pfm"})
        ASSERT_TRUE(WriteFile(dir.file(file), pfm));
    // A directory named like the metrics file beside the outline must be passed over.
    ASSERT_TRUE(std::filesystem::create_directories(dir.file("dir/Font.pfm")));

    // When no file matches, the path in the PFM folder is still returned, keeping the stem's case
    // with a lower-case .pfm extension, as the none and nocaps rows show.
    const std::pair<const char*, const char*> cases[] = {
        {"beside/Font.pfb", "beside/Font.pfm"},
        {"sub/Font.pfb", "sub/PFM/Font.pfm"},
        {"both/Font.pfb", "both/Font.pfm"},
        {"none/Font.pfb", "none/PFM/Font.pfm"}, // may not exist
        {"upper/FONT.PFB", "upper/FONT.pfm"},
        {"beside/Font.pfa", "beside/Font.pfm"},
        // The metrics file's name and the PFM folder match without regard to case.
        {"caps/FONT.PFB", "caps/FONT.PFM"},
        {"mixed/Mixed.pfb", "mixed/mIxEd.Pfm"},
        {"lowpfm/LOW.PFB", "lowpfm/pfm/LOW.PFM"},
        {"capsub/SUB.PFB", "capsub/PFM/SUB.PFM"},
        {"utf/ÉTÉ.PFB", "utf/été.pfm"},
        // Only ASCII letters fold in names that are not UTF-8.
        {"latin/\xC9TE.PFB", "latin/\xC9te.pfm"},
        // The exact name wins, then the upper-case one, then byte order;
        // beside the outline file wins over the PFM folder.
        {"first/Font.pfb", "first/Font.pfm"},
        {"first/FONT.PFB", "first/FONT.PFM"},
        {"order/FONT.PFB", "order/Font.PFM"},
        {"win/FONT.PFB", "win/FONT.PFM"},
        {"nocaps/FONT.PFB", "nocaps/PFM/FONT.pfm"}, // may not exist
        // A folder is no metrics file.
        {"dir/Font.pfb", "dir/PFM/Font.pfm"},
    };
    for (const auto& [pfb, expected] : cases)
        EXPECT_EQ(FindMetricsFile(dir.file(pfb)), dir.file(expected)) << pfb;
}

TEST(Type1Metrics, ReadMetricsFile)
{
    TempDir dir;
    // The metrics file exists only in the PFM folder, so ReadMetricsFile must search there.
    ASSERT_TRUE(WriteFile(dir.file("PFM/Serif.pfm"), ToString(BuildPfm(Fields(1, 700)))));

    Type1Metrics m = ReadMetricsFile(dir.file("Serif.pfb"));
    EXPECT_TRUE(m.Found);
    EXPECT_TRUE(m.IsItalic);
    EXPECT_TRUE(m.IsBold);
    EXPECT_EQ(m.FaceName, "Glyvant Serif");
    EXPECT_EQ(m.PostScriptName, "GlyvantSerif-Roman");

    m = ReadMetricsFile(dir.file("Missing.pfb"));
    EXPECT_FALSE(m.Found);
    EXPECT_EQ(m.FaceName, "");

    // A PostScript name at the far end of the 16-bit range is read whole.
    Bytes far = BuildPfm(Fields(0, 400));
    // A 33-character name at 0xFFF8 ends at 0x10019, past 65536, so its read must not stop at the
    // 16-bit limit.
    const std::size_t position = 0xFFF8;
    PutU16Le(far, 139, static_cast<std::uint16_t>(position));
    const std::string longName = "GlyvantFar-Name-Reaching-Past-64K";
    for (std::size_t i = 0; i < longName.size(); ++i)
        PutU8(far, position + i, static_cast<std::uint8_t>(longName[i]));
    PutU8(far, position + longName.size(), 0);
    far.resize(far.size() + 4096, 0x20);
    ASSERT_TRUE(WriteFile(dir.file("Far.pfm"), ToString(far)));
    m = ReadMetricsFile(dir.file("Far.pfb"));
    EXPECT_EQ(m.PostScriptName, longName);
    EXPECT_EQ(m.FaceName, "Glyvant Serif");
}

} // namespace
} // namespace glyvant::test
