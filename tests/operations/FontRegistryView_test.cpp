// The registry listing against the real key file and its links.
#include "operations/FontRegistryView.h"
#include "platform/FontsRegistry.h"
#include "platform/LinuxPlatform.h"
#include "platform/XdgPaths.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace glyvant::test {
namespace {

TEST(FontRegistryView, ListsEachValueWithItsFileAndRemovesOnlyThoseWhoseFileIsGone)
{
    ScopedXdgEnvironment env;
    LinuxPlatform platform;
    // An empty refresh program is set, so the test needs no font cache program.
    platform.SetCacheRefreshProgram("");
    const std::string fonts = platform.FontsFolder();
    const std::string elsewhere = env.root() + "/elsewhere";
    ASSERT_TRUE(WriteFile(fonts + "/present.ttf", "font"));
    ASSERT_TRUE(WriteFile(elsewhere + "/kept.ttf", "font"));
    ASSERT_TRUE(WriteFile(elsewhere + "/moved.ttf", "font"));
    // A bare file name is written as value data; the view resolves it inside the fonts folder, as
    // the expected rows show.
    ASSERT_TRUE(platform.WriteFontsKeyValue("Present (TrueType)", "present.ttf"));
    ASSERT_TRUE(platform.WriteFontsKeyValue("Kept (TrueType)", elsewhere + "/kept.ttf"));
    ASSERT_TRUE(platform.WriteFontsKeyValue("Gone (TrueType)", "gone.ttf"));
    ASSERT_TRUE(platform.WriteFontsKeyValue("Moved (TrueType)", elsewhere + "/moved.ttf"));
    // The file goes after its value is written, while the link made for it stays, as the assert
    // below checks.
    fs::remove(elsewhere + "/moved.ttf");
    const std::string movedLink = FontsRegistry::LinkPathFor(elsewhere + "/moved.ttf");
    ASSERT_TRUE(fs::is_symlink(movedLink));

    FontRegistryView view(platform);
    struct Expected {
        const char* name;
        std::string file;
        bool present;
    };
    // Rows come in the order the values were written; file is the resolved path, and present says
    // whether that file exists.
    const std::vector<Expected> expected = {
        {"Present (TrueType)", fonts + "/present.ttf", true},
        {"Kept (TrueType)", elsewhere + "/kept.ttf", true},
        {"Gone (TrueType)", fonts + "/gone.ttf", false},
        {"Moved (TrueType)", elsewhere + "/moved.ttf", false},
    };
    const auto& rows = view.Refresh();
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].valueName, expected[i].name);
        EXPECT_EQ(rows[i].file, expected[i].file);
        EXPECT_EQ(rows[i].present, expected[i].present) << expected[i].name;
    }
    // data keeps the value as written, the bare name, while file holds the resolved path.
    EXPECT_EQ(rows[0].data, "present.ttf");
    // Gone and Moved are the two rows whose file does not exist.
    EXPECT_EQ(view.missingCount(), 2u);

    const FontRegistryView::Removal removal = view.RemoveMissing();
    EXPECT_EQ(removal.removed, 2u);
    EXPECT_TRUE(removal.failures.empty());
    // Only the two values with a file remain, in their first order, and the view drops its two
    // rows too.
    EXPECT_EQ(platform.FontsKeyValueNames(), (std::vector<std::string>{"Present (TrueType)", "Kept (TrueType)"}));
    EXPECT_EQ(view.rows().size(), 2u);
    EXPECT_FALSE(fs::is_symlink(movedLink)) << "the value's link goes with it";
    EXPECT_TRUE(fs::is_symlink(FontsRegistry::LinkPathFor(elsewhere + "/kept.ttf")));
    EXPECT_TRUE(fs::exists(fonts + "/present.ttf"));
}

} // namespace
} // namespace glyvant::test
