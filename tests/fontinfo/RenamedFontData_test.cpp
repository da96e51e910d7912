/*
 * Checks WithFamilyName, which takes a font image in memory and returns a renamed copy, or an
 * empty result when it cannot rename it. For sfnt fonts and collections, each fixture is read
 * through ReadImage before and after the rename. The four naming fields must match the new name,
 * and the two Describe texts must match once those fields are blanked. Type 1 fonts are built both
 * as text and as segmented binary with ByteWriter, and only the clear text before eexec may
 * change. Cut-off images, a short binary segment, non-font text and empty input must give nothing,
 * or a font that reads with the new family.
 */
#include "fontinfo/RenamedFontData.h"

#include "TrueTypeTestSupport.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

namespace glyvant::test {
namespace {

constexpr const char* kFamily = "Renamed Face";

// Reads the named file under FixtureDir into Bytes, the form that WithFamilyName and ReadImage
// take.
Bytes FixtureBytes(const char* name)
{
    return ToBytes(ReadFileBytes(FixtureDir() + "/" + name));
}

// Turns output bytes into a std::string so that a failing text comparison prints readably; an
// empty vector gives an empty string.
std::string AsString(const std::vector<std::uint8_t>& data)
{
    return std::string(data.begin(), data.end());
}

TEST(RenamedFontData, SfntFontsChangeOnlyTheirNames)
{
    for (const char* fixture : {"GlyvantTestSans-Bold.ttf", "GlyvantTestSerif-Italic.otf", "GlyvantTestPair.ttc",
                                "GlyvantTestSigned.ttf"}) {
        SCOPED_TRACE(fixture);
        const Bytes original = FixtureBytes(fixture);
        const Bytes renamed = WithFamilyName(original, kFamily);
        ASSERT_FALSE(renamed.empty());
        TrueTypeValues before = ReadImage(original);
        TrueTypeValues after = ReadImage(renamed);
        EXPECT_EQ(after.FamilyName, kFamily);
        EXPECT_EQ(after.FullName, kFamily);
        // The expected PostScript name is the family with its space removed: "Renamed Face"
        // becomes "RenamedFace".
        EXPECT_EQ(after.PostScriptName, "RenamedFace");
        EXPECT_EQ(after.UniqueName, "");
        // Everything else reads as before: styles, metrics, coverage, the
        // other names, and every table (a collection gives its first font).
        for (TrueTypeValues* values : {&before, &after}) {
            // Blanking the four names on both sides and sorting the table tags makes Describe
            // compare only what the rename must keep, even if the renamed image stores its tables
            // in another order.
            values->FamilyName = values->FullName = values->PostScriptName = values->UniqueName = "";
            std::sort(values->Tables.begin(), values->Tables.end());
        }
        EXPECT_EQ(Describe(after), Describe(before));
    }
}

TEST(RenamedFontData, Type1FontsGetANewFamilyInTheirClearText)
{
    // The encrypted part follows every clear text and must come back byte for byte.
    const std::string tail = "currentfile eexec\nD9D66F633B846A989B9974B0179FC6CC";
    struct Case {
        const char* what;
        std::string text;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"family string with escapes and nested parentheses",
         "%!PS-AdobeFont-1.0: Old-Name\n/FontInfo 2 dict dup begin\n/FamilyName (Old \\) (nested) name) readonly "
         "def\nend readonly def\n/FontName /Old-Name def\n",
         "%!PS-AdobeFont-1.0: Old-Name\n/FontInfo 2 dict dup begin\n/FamilyName (Renamed Face) readonly "
         "def\nend readonly def\n/FontName /Old-Name def\n"},
        {"no family: the font name stands for it", "%!FontType1-1.0: Old\n/FontNameX 1 def\n/FontName   /Old def\n",
         "%!FontType1-1.0: Old\n/FontNameX 1 def\n/FontName   /RenamedFace def\n"},
        {"a family only after eexec is not clear text", "%!FontType1\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In the third case a FamilyName appears only after eexec and must not be found, so the
        // empty expected text means WithFamilyName returns nothing.
        const std::string pfa = c.text + tail + (c.expected.empty() ? "/FamilyName (x)" : "");
        const Bytes renamedPfa = WithFamilyName(ToBytes(pfa), kFamily);
        EXPECT_EQ(AsString(renamedPfa), c.expected.empty() ? "" : c.expected + tail);

        // The same font in binary form: a text segment, a binary one, the end.
        ByteWriter pfb;
        // Segment header: the 0x80 marker, type 1 for text, then the length as 32-bit
        // little-endian. For example, 40 bytes of text give 80 01 28 00 00 00.
        pfb.u8(0x80).u8(1).u32le(static_cast<std::uint32_t>(c.text.size())).text(c.text);
        // The binary payload holds 0x80 0x01 itself, so this segment has to be passed over by its
        // declared length of 4.
        pfb.u8(0x80).u8(2).u32le(4).bytes({0xde, 0xad, 0x80, 0x01}).u8(0x80).u8(3);
        ByteWriter expected;
        // The expected text segment carries the length of the renamed text, so a rename that
        // changes the text size must also rewrite this header.
        expected.u8(0x80).u8(1).u32le(static_cast<std::uint32_t>(c.expected.size())).text(c.expected);
        expected.u8(0x80).u8(2).u32le(4).bytes({0xde, 0xad, 0x80, 0x01}).u8(0x80).u8(3);
        EXPECT_EQ(WithFamilyName(pfb.data(), kFamily), c.expected.empty() ? Bytes() : expected.data());
    }
}

TEST(RenamedFontData, DamagedDataGivesNothingOrAFontOfTheNewName)
{
    // Every cut of a font and of its table directory, and a binary Type 1
    // whose segment claims more bytes than there are.
    for (const char* fixture : {"GlyvantTestSerif-Italic.otf", "GlyvantTestPair.ttc"}) {
        const Bytes whole = FixtureBytes(fixture);
        // Every length up to 400, then steps of 97: 398, 399, 400, 497, 594 and so on.
        for (std::size_t length = 0; length < whole.size(); length += length < 400 ? 1 : 97) {
            const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
            const Bytes renamed = WithFamilyName(cut, kFamily);
            if (!renamed.empty()) {
                // Read with names only, because a cut image may lack other tables; any non-empty
                // result must still carry the new family.
                EXPECT_EQ(ReadImage(renamed, true).FamilyName, kFamily) << fixture << " cut at " << length;
            }
        }
    }
    ByteWriter pfb;
    // The header claims a 1000-byte text segment, but only the 21 bytes of text follow.
    pfb.u8(0x80).u8(1).u32le(1000).text("/FamilyName (Old) def");
    EXPECT_TRUE(WithFamilyName(pfb.data(), kFamily).empty());
    EXPECT_TRUE(WithFamilyName(ToBytes("not a font at all"), kFamily).empty());
    EXPECT_TRUE(WithFamilyName({}, kFamily).empty());
}

} // namespace
} // namespace glyvant::test
