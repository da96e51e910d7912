/*
 * Tests the font record copy and the two case-folding name lists. CopyFontObject is checked to
 * move every font field while leaving the target's WasActive, LoadPending and IsMissing as they
 * were. FontNameList is checked to find the first name that matches after FoldName, including
 * non-ASCII letters but not accents, and to stay right as earlier entries are removed. A seeded
 * random run compares it with a plain first-match scan. FontRecordList is checked to own its
 * records, find the first by folded name, and hand a record back through TakeAt.
 */
#include "catalogue/FontNameList.h"
#include "catalogue/FontRecordList.h"
#include "catalogue/TGvFont.h"

#include <gtest/gtest.h>

#include <random>

namespace glyvant {
namespace {

// Every field gets a distinct, non-default value, so a field the copy skips shows up as a
// mismatch; flags sets only the three fields the copy must leave alone.
TGvFont FullRecord(bool flags)
{
    TGvFont font;
    font.FontFace = "Face";
    font.FontName = "Face Bold";
    font.FontPath = "/fonts/face.ttf";
    font.MetricsPath = "/fonts/face.pfm";
    font.Codepages = 0x11;
    font.Unicodes1 = 0x22;
    font.Unicodes2 = 0x33;
    font.Unicodes3 = 0x44;
    font.FontFamily = 3;
    font.Pitch = 9;
    font.Style = 0x21;
    font.IsItalic = font.IsBold = font.IsSystem = font.IsActive = font.IsInstalled = true;
    font.FontType = FontTypeOpenType;
    font.WasActive = font.LoadPending = font.IsMissing = flags;
    // A distinct value for each of the five Facts fields, compared as a whole below.
    font.Facts = {0x55, 0x66, 400, 5, 4};
    return font;
}

TEST(CopyFontObject, CopiesEverythingButTheTargetsOwnState)
{
    // Both flag values are tried, with the source holding the opposite one, so a copy that
    // overwrote any of the three fields fails either way.
    for (const bool targetFlags : {true, false}) {
        const TGvFont source = FullRecord(!targetFlags);
        TGvFont target;
        target.WasActive = target.LoadPending = target.IsMissing = targetFlags;
        CopyFontObject(source, target);

        EXPECT_EQ(target.FontFace, source.FontFace);
        EXPECT_EQ(target.FontName, source.FontName);
        EXPECT_EQ(target.FontPath, source.FontPath);
        EXPECT_EQ(target.MetricsPath, source.MetricsPath);
        EXPECT_EQ(target.Codepages, source.Codepages);
        EXPECT_EQ(target.Unicodes1, source.Unicodes1);
        EXPECT_EQ(target.Unicodes2, source.Unicodes2);
        EXPECT_EQ(target.Unicodes3, source.Unicodes3);
        EXPECT_EQ(target.FontFamily, source.FontFamily);
        EXPECT_EQ(target.Pitch, source.Pitch);
        EXPECT_EQ(target.Style, source.Style);
        EXPECT_TRUE(target.IsItalic && target.IsBold && target.IsSystem && target.IsActive && target.IsInstalled);
        EXPECT_EQ(target.FontType, source.FontType);
        EXPECT_EQ(target.Facts, source.Facts);
        // These three keep the target's own values, which are always the opposite of the source's
        // here.
        EXPECT_EQ(target.WasActive, targetFlags);
        EXPECT_EQ(target.LoadPending, targetFlags);
        EXPECT_EQ(target.IsMissing, targetFlags);
    }
}

// Names are added in order, then each removed name drops the first case-folded match; expectedName
// is the spelling stored at the found index and is unused when expectedIndex is -1.
struct LookupCase {
    const char* name;
    std::vector<std::string> added;
    std::vector<std::string> removed; // by name, first match
    const char* lookedUp;
    long expectedIndex;
    const char* expectedName;
};

class FontNameListLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(FontNameListLookup, IgnoresCaseAndFindsTheFirstMatch)
{
    const LookupCase& c = GetParam();
    FontNameList list;
    for (const std::string& name : c.added)
        list.Add(name);
    // Every listed removal must find a match.
    for (const std::string& name : c.removed)
        EXPECT_TRUE(list.Remove(name)) << name;
    EXPECT_EQ(list.IndexOf(c.lookedUp), c.expectedIndex);
    // The stored spelling is checked only when a match is expected.
    if (c.expectedIndex >= 0) {
        EXPECT_EQ(list.at(static_cast<std::size_t>(c.expectedIndex)), c.expectedName);
    }
}

// Example for NextAfterRemovingTheFirst: removing "Arial" drops "arial" at index 0, so "Courier"
// moves to 0 and "ARIAL" to 1, which is then the first match for "arial". The lambda turns each
// case's name into its test name.
INSTANTIATE_TEST_SUITE_P(Cases, FontNameListLookup, testing::Values(
    LookupCase{"AsciiCase", {"Courier", "Arial"}, {}, "ARIAL", 1, "Arial"},
    LookupCase{"NonAsciiCase", {"Arial", "ÉCOLE"}, {}, "école", 1, "ÉCOLE"},
    LookupCase{"AccentsStillCount", {"École"}, {}, "Ecole", -1, ""},
    LookupCase{"FirstOfTwo", {"arial", "Courier", "ARIAL"}, {}, "Arial", 0, "arial"},
    LookupCase{"NextAfterRemovingTheFirst", {"arial", "Courier", "ARIAL"}, {"Arial"}, "arial", 1, "ARIAL"},
    LookupCase{"ShiftedAfterRemovingEarlier", {"A", "B", "C"}, {"a"}, "c", 1, "C"},
    LookupCase{"GoneAfterRemovingLast", {"A", "B"}, {"b"}, "B", -1, ""},
    LookupCase{"EarlierKeptAfterRemovingLaterTwin", {"x", "y", "X"}, {"y"}, "X", 0, "x"},
    LookupCase{"NonAsciiRemoved", {"ÉCOLE", "Arial", "école"}, {"École"}, "ÉCOLE", 1, "école"}),
    [](const testing::TestParamInfo<LookupCase>& testInfo) { return std::string(testInfo.param.name); });

// AddUnique adds nothing and returns false when a folded match exists, here differing only in a
// non-ASCII capital; Remove of an absent name returns false.
TEST(FontNameList, AddUniqueIgnoresCase)
{
    FontNameList list;
    EXPECT_TRUE(list.AddUnique("Ärger"));
    EXPECT_FALSE(list.AddUnique("ärger"));
    EXPECT_FALSE(list.Remove("Missing"));
    EXPECT_EQ(list.size(), 1u);
}

// Mixed adds and removals over thousands of names must answer as a plain
// first-match scan would.
TEST(FontNameList, AgreesWithALinearScanThroughManyChanges)
{
    // Pairs of spellings that differ only in case, with a suffix from 0 to 39, make many names
    // that collide only after folding.
    const std::vector<std::string> spellings = {"Arial", "ARIAL", "Times", "times", "Éte", "éTE", "Zapf"};
    // The fixed seed makes every run take the same steps.
    std::mt19937 random(7);
    FontNameList list;
    std::vector<std::string> reference;
    std::vector<std::string> referenceFolded;
    // The reference answer: the first index whose folded name equals the folded probe, or -1.
    const auto linearIndex = [&](const std::string& name) -> long {
        const std::string folded = FoldName(name);
        for (std::size_t i = 0; i < referenceFolded.size(); ++i)
            if (referenceFolded[i] == folded)
                return static_cast<long>(i);
        return -1;
    };
    const auto removeReference = [&](std::size_t index) {
        reference.erase(reference.begin() + static_cast<std::ptrdiff_t>(index));
        referenceFolded.erase(referenceFolded.begin() + static_cast<std::ptrdiff_t>(index));
    };
    for (int step = 0; step < 6000; ++step) {
        const std::string name = spellings[random() % spellings.size()] + std::to_string(random() % 40);
        // Cases 0 and 1 make adds half the steps; removal by index and removal by name take a
        // quarter each.
        switch (random() % 4) {
        case 0:
        case 1:
            list.Add(name);
            reference.push_back(name);
            referenceFolded.push_back(FoldName(name));
            break;
        case 2:
            // RemoveAt is only given a valid index, so an empty list skips the step.
            if (!reference.empty()) {
                const std::size_t index = random() % reference.size();
                list.RemoveAt(index);
                removeReference(index);
            }
            break;
        default: {
            const long index = linearIndex(name);
            // Remove must succeed exactly when the reference has a match, and the same first match
            // is then dropped from the reference.
            EXPECT_EQ(list.Remove(name), index >= 0);
            if (index >= 0)
                removeReference(static_cast<std::size_t>(index));
        }
        }
        const std::string probe = spellings[random() % spellings.size()] + std::to_string(random() % 40);
        // ASSERT stops the run at the first disagreement and reports the step and the probe.
        ASSERT_EQ(list.IndexOf(probe), linearIndex(probe)) << "step " << step << " probe " << probe;
    }
    // Removals must keep the remaining names in their original order and spelling.
    EXPECT_EQ(list.names(), reference);
}

TEST(FontRecordList, FindsTheFirstRecordAndHandsRecordsBack)
{
    FontRecordList list;
    // Add returns a pointer to the stored record, which the checks below compare by identity.
    TGvFont* first = list.Add("Arial", std::make_unique<TGvFont>());
    TGvFont* second = list.Add("ARIAL", std::make_unique<TGvFont>());
    list.Add("École", std::make_unique<TGvFont>());
    EXPECT_EQ(list.Find("arial"), first);
    EXPECT_EQ(list.recordAt(2), list.Find("ÉCOLE"));
    EXPECT_EQ(list.Find("Courier"), nullptr);

    // TakeAt returns ownership of the first record; the rest shift down, so "ARIAL" becomes index
    // 0 and the first match for "arial".
    std::unique_ptr<TGvFont> taken = list.TakeAt(0);
    EXPECT_EQ(taken.get(), first);
    EXPECT_EQ(list.Find("arial"), second);
    EXPECT_EQ(list.nameAt(0), "ARIAL");
    // RemoveAt drops the record without returning it, which leaves "École" at index 0.
    list.RemoveAt(0);
    EXPECT_EQ(list.Find("arial"), nullptr);
    EXPECT_EQ(list.IndexOf("école"), 0);
}

} // namespace
} // namespace glyvant
