/*
 * Tests how ProgramSettings reads and writes through SettingsStore: the defaults on a first start,
 * a full round trip of changed values, the repair or replacement of values that are out of range,
 * badly typed or damaged, the replacement of install folders that no longer exist, the resizing of
 * the pane-lines list, and the fixed order of names when writing. Every fixture test gets a fresh
 * scoped XDG environment. ReadBack opens a new default store each time, so it sees only what is in
 * the settings file. A last test checks that the tips of the day form a cycle.
 */
#include "state/ProgramSettings.h"
#include "state/TipOfTheDay.h"

#include "platform/XdgPaths.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace glyvant {
namespace {

namespace fs = std::filesystem;
// The name of the main section, which is used directly with store calls.
constexpr const char* Params = SettingsStore::kParams;

class ProgramSettingsTest : public testing::Test {
protected:
    // Reads into a default-constructed ProgramSettings, so anything the file lacks or rejects
    // stays at its default.
    ProgramSettings ReadBack()
    {
        SettingsStore store;
        ProgramSettings settings;
        settings.Read(store);
        return settings;
    }
    // Overwrites the whole settings file with raw text, damaged text included. A failed write
    // stops only this helper, not the calling test.
    void WriteSettingsFile(const std::string& text) { ASSERT_TRUE(test::WriteFile(xdg::SettingsFile(), text)); }

    // Set up before each test body and taken down after it, so no test sees another's files.
    test::ScopedXdgEnvironment environment;
};

// With no settings file at all, every value must come out at its default.
TEST_F(ProgramSettingsTest, FirstStart)
{
    const ProgramSettings settings = ReadBack();
    EXPECT_EQ(settings.PreviewSize, 1);
    EXPECT_EQ(settings.BGColor, (Rgb{255, 255, 255}));
    EXPECT_EQ(settings.TextColor, (Rgb{0, 0, 0}));
    EXPECT_EQ(settings.PreviewTextU, "ABC abc 123");
    EXPECT_EQ(settings.InstallMode, 3);
    EXPECT_EQ(settings.UnInstallMode, 3);
    EXPECT_TRUE(settings.ShowTips);
    EXPECT_EQ(settings.CharSearch, "Euro");
    EXPECT_EQ(settings.UnicodeString, "Duskmere Software");
    EXPECT_EQ(settings.FontSize, 25);
    EXPECT_EQ(settings.LeftPanelSize, 350);
    EXPECT_EQ(settings.Window.Width, 967);
    // No left position is stored on a first start.
    EXPECT_FALSE(settings.Window.Left.has_value());
    EXPECT_TRUE(settings.UnicodeStrings.empty());
    // The folders exist once read.
    EXPECT_EQ(settings.InstallFolder, xdg::ProgramFolder() + "/Installed");
    EXPECT_EQ(settings.UninstallFolder, xdg::ProgramFolder() + "/Uninstalled");
    EXPECT_TRUE(fs::is_directory(settings.InstallFolder));
    EXPECT_TRUE(fs::is_directory(settings.UninstallFolder));
    // Everything else is the declared default.
    ProgramSettings expected;
    // Comparing the whole struct against a default-constructed one catches any field the checks
    // above leave out.
    EXPECT_EQ(settings, expected);
}

TEST_F(ProgramSettingsTest, ChangedSettingsSurviveAWriteAndRead)
{
    // The folders are created first, because a read replaces an install folder that does not
    // exist.
    const std::string installTo = environment.root() + "/install to";
    const std::string uninstallTo = environment.root() + "/uninstall to";
    fs::create_directories(installTo);
    fs::create_directories(uninstallTo);

    ProgramSettings changed;
    changed.Language = 1;
    changed.PreviewSize = 3;
    changed.BGColor = {0, 0, 255};
    changed.TextColor = {1, 2, 3};
    changed.Shadow1 = {4, 5, 6};
    changed.Shadow2 = {7, 8, 9};
    changed.Gradient1 = {10, 11, 12};
    changed.Gradient2 = {13, 14, 15};
    // Non-ASCII text and leading or trailing spaces must survive unchanged.
    changed.UnicodeString = "Studio ✓";
    changed.CharSearch = "  é  ";
    changed.PreviewTextU = "<FONTNAME> — 123";
    changed.ShowRotatedFonts = true;
    changed.AskUninstall = false;
    changed.SystemFonts = false;
    changed.InstalledFonts = true;
    changed.ShowPreviewBox = false;
    changed.ShowColors = false;
    changed.ShowToolbar = false;
    changed.ShowNamePanel = false;
    changed.ColorPicker = false;
    changed.UnicodeFont = "DejaVu Sans";
    changed.ShowInvalid = false;
    changed.ShowTips = false;
    changed.InstallMode = 2;
    changed.InstallModeAsk = 1;
    changed.UnInstallMode = 0;
    changed.UnInstallModeAsk = 2;
    changed.FontCompare = true;
    changed.Wraptext = true;
    changed.CharDetail = false;
    changed.FontSize = 250;
    changed.LeftPanelSize = 512;
    // A byte of 0xFF in the grid layout must come back as it was.
    changed.GridLayout = {0, 1, 2, 0xFF};
    changed.InstallFolder = installTo;
    changed.UninstallFolder = uninstallTo;
    // An empty item and a padded item in the middle of the list must keep their places.
    changed.UnicodeStrings = {"first line", "", "  third  "};
    changed.Favorites = {"/home/a", "/media/b c"};
    // A negative left position is kept, not rejected.
    changed.Window.Left = -20;
    changed.Window.Top = 30;
    changed.Window.Width = 1200;
    changed.Window.Height = 900;
    changed.Window.State = WindowPlacement::ShowState::Maximized;
    changed.Window.BrowseFolder = "/srv/fonts";
    changed.Window.GridFontSizeItemIndex = 7;
    changed.Window.NumChecked = false;
    changed.Window.NameChecked = false;
    changed.Window.CharChecked = false;
    changed.Window.Char1Height = 120;
    changed.Window.Char2Height = 140;
    changed.Window.SubdirDown = true;

    SettingsStore store;
    ASSERT_TRUE(changed.Write(store));
    // Print texts belong to the print dialog; the rest comes back as written.
    ProgramSettings read = ReadBack();
    EXPECT_EQ(read, changed);
}

// Each case writes its lines under a [Params] header and checks only the fields it names. The file
// is replaced for every case.
TEST_F(ProgramSettingsTest, StoredValuesAreCorrectedOrReplacedByDefaults)
{
    struct Case {
        const char* what;
        const char* lines;
        std::function<void(const ProgramSettings&)> check;
    };
    const std::vector<Case> cases = {
        {"text colour equal to background", "TextColor=0000FF\nBGColor=0000FF\n",
         [](const ProgramSettings& s) {
             // When the text colour equals the background, the text becomes yellow and the
             // background is kept. White text on the default white background is treated the same
             // way.
             EXPECT_EQ(s.TextColor, (Rgb{255, 255, 0}));
             EXPECT_EQ(s.BGColor, (Rgb{0, 0, 255}));
         }},
        {"white text on default white", "TextColor=FFFFFF\n",
         [](const ProgramSettings& s) { EXPECT_EQ(s.TextColor, (Rgb{255, 255, 0})); }},
        {"blank preview text", "PreviewTextU=\\x20\\x20\\x20\n",
         [](const ProgramSettings& s) { EXPECT_EQ(s.PreviewTextU, "ABC abc 123"); }},
        {"empty preview text", "PreviewTextU=\n",
         [](const ProgramSettings& s) { EXPECT_EQ(s.PreviewTextU, "ABC abc 123"); }},
        {"unreadable preview text", "PreviewTextU=hex:4142\n",
         [](const ProgramSettings& s) { EXPECT_EQ(s.PreviewTextU, "ABCDabcd1234"); }},
        {"unreadable search text", "CharSearch=hex:00\n",
         [](const ProgramSettings& s) { EXPECT_EQ(s.CharSearch, "Euro"); }},
        {"other spelling", "unicodeSTRING=Studio\ngridlayout=hex:0A0B\n",
         [](const ProgramSettings& s) {
             // Value names are matched whatever their case.
             EXPECT_EQ(s.UnicodeString, "Studio");
             // A grid layout given with the hex: prefix is read as raw bytes.
             EXPECT_EQ(s.GridLayout, (std::vector<std::uint8_t>{0x0A, 0x0B}));
         }},
        {"impossible numbers",
         "PreviewSize=4\nFontSize=251\nLeftPanelSize=-5\nInstallMode=4\nUnInstallMode=-1\nInstallModeAsk=3\n"
         "UnInstallModeAsk=9\nLanguage=3\n",
         [](const ProgramSettings& s) {
             // The ranges these cases show are PreviewSize 0–3, FontSize 1–250, InstallMode and
             // UnInstallMode 0–3, the Ask values up to 2 and Language 0–2. Anything outside these
             // falls back to the default.
             const ProgramSettings d;
             EXPECT_EQ(s.PreviewSize, d.PreviewSize);
             EXPECT_EQ(s.FontSize, d.FontSize);
             EXPECT_EQ(s.LeftPanelSize, d.LeftPanelSize);
             EXPECT_EQ(s.InstallMode, d.InstallMode);
             EXPECT_EQ(s.UnInstallMode, d.UnInstallMode);
             EXPECT_EQ(s.InstallModeAsk, d.InstallModeAsk);
             EXPECT_EQ(s.UnInstallModeAsk, d.UnInstallModeAsk);
             EXPECT_EQ(s.Language, d.Language);
         }},
        {"more impossible numbers", "PreviewSize=-1\nFontSize=0\nLeftPanelSize=99999999\n",
         [](const ProgramSettings& s) {
             // The lower limits fail as well: -1 and 0 give 1 and 25, and 99999999 panels give
             // 350.
             EXPECT_EQ(s.PreviewSize, 1);
             EXPECT_EQ(s.FontSize, 25);
             EXPECT_EQ(s.LeftPanelSize, 350);
         }},
        {"wrong types",
         "FontSize=large\nBGColor=12345\nTextColor=GGGGGG\nShowTips=maybe\nAskUninstall=hex:01\n"
         "Language=1.5\nUnicodeFont=hex:41\n",
         [](const ProgramSettings& s) {
             // A value of the wrong type is dropped rather than partly parsed. "large", "maybe",
             // "1.5", five hex digits, non-hex digits and hex: Booleans all leave the defaults.
             EXPECT_EQ(s.FontSize, 25);
             EXPECT_EQ(s.BGColor, (Rgb{255, 255, 255}));
             EXPECT_EQ(s.TextColor, (Rgb{0, 0, 0}));
             EXPECT_TRUE(s.ShowTips);
             EXPECT_TRUE(s.AskUninstall);
             EXPECT_EQ(s.Language, 0);
             // A hex: value for a text field is refused here, unlike PreviewTextU, so the font
             // stays Arial.
             EXPECT_EQ(s.UnicodeFont, "Arial");
         }},
        {"limits that are fine", "PreviewSize=0\nFontSize=1\nInstallMode=0\nLanguage=2\nShowTips=0\nSystemFonts=7\n",
         [](const ProgramSettings& s) {
             // The boundaries themselves are accepted. ShowTips=0 reads as false, and
             // SystemFonts=7 leaves it true.
             EXPECT_EQ(s.PreviewSize, 0);
             EXPECT_EQ(s.FontSize, 1);
             EXPECT_EQ(s.InstallMode, 0);
             EXPECT_EQ(s.Language, 2);
             EXPECT_FALSE(s.ShowTips);
             EXPECT_TRUE(s.SystemFonts);
         }},
        {"impossible window", "Left=5\nWidth=100\nHeight=99999\nWindowState=1\ncbxGridFontSize.ItemIndex=8\n"
                              "pnlChar1.Height=-3\npnlchar2.Height=abc\n",
         [](const ProgramSettings& s) {
             // Left=5 alone is valid, as the next case shows, yet the whole placement comes back
             // at its defaults. The impossible values around it discard the whole group.
             const WindowPlacement d;
             EXPECT_EQ(s.Window, d);
         }},
        {"window values in other case", "LEFT=5\ntop=6\nPNLCHAR1.HEIGHT=80\nbtnsubdir.down=1\n",
         [](const ProgramSettings& s) {
             // Window names are matched without regard to case too, and btnSubdir.Down=1 reads as
             // true.
             EXPECT_EQ(s.Window.Left, 5);
             EXPECT_EQ(s.Window.Top, 6);
             EXPECT_EQ(s.Window.Char1Height, 80);
             EXPECT_TRUE(s.Window.SubdirDown);
         }},
    };
    // SCOPED_TRACE labels any failure inside the check with the case's name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSettingsFile(std::string("[Params]\n") + c.lines);
        c.check(ReadBack());
    }
}

// Files that cannot be parsed, or whose lists have counts that make no sense, must leave every
// field at its default.
TEST_F(ProgramSettingsTest, DamagedFilesGiveTheDefaults)
{
    // A fixed, repeatable pattern of 4096 bytes that is not text.
    std::string garbage;
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 7919 + 13) % 256);
    // The second file has a broken header, empty and lone names, stray bytes and a huge count. The
    // third has a negative count with an item present and a count that is not a number.
    const std::vector<std::string> files = {
        garbage,
        "[Params\nFontSize=\n=\n[]\nTextColor\n\xFF\xFE[Params.UnicodeStrings]\ncount=99999999\n",
        "[Params.UnicodeStrings]\ncount=-4\nitem1=x\n[Params.Favorites]\ncount=zz\n",
    };
    const ProgramSettings defaults;
    for (const std::string& file : files) {
        WriteSettingsFile(file);
        ProgramSettings settings = ReadBack();
        EXPECT_EQ(settings, defaults);
    }
}

// An install folder that is gone is replaced by the default one, which is created. An uninstall
// folder that exists is kept. The missing path itself is not created again.
TEST_F(ProgramSettingsTest, InstallFoldersThatNoLongerExist)
{
    const std::string kept = environment.root() + "/kept";
    fs::create_directories(kept);
    {
        SettingsStore store;
        ASSERT_TRUE(store.WriteText(Params, "InstallFolder", environment.root() + "/gone"));
        ASSERT_TRUE(store.WriteText(Params, "UninstallFolder", kept));
    }
    ProgramSettings settings = ReadBack();
    EXPECT_EQ(settings.InstallFolder, xdg::ProgramFolder() + "/Installed");
    EXPECT_TRUE(fs::is_directory(settings.InstallFolder));
    EXPECT_EQ(settings.UninstallFolder, kept);
    EXPECT_FALSE(fs::exists(environment.root() + "/gone"));

    // The replacement is what the close writes back.
    SettingsStore store;
    ASSERT_TRUE(settings.Write(store));
    // The replaced path is what gets written, not the lost one.
    EXPECT_EQ(store.ReadText(Params, "InstallFolder", ""), xdg::ProgramFolder() + "/Installed");
}

// The pane lines are kept as count plus item1…itemN, numbered from 1.
TEST_F(ProgramSettingsTest, PaneLinesListGrowsAndShrinks)
{
    WriteSettingsFile("[Params.UnicodeStrings]\ncount=2\nitem1=one\nitem2=two\n");
    ProgramSettings settings = ReadBack();
    EXPECT_EQ(settings.UnicodeStrings, (std::vector<std::string>{"one", "two"}));

    SettingsStore store;
    const char* lines = SettingsStore::kUnicodeStrings;
    settings.UnicodeStrings = {"1", "2", "3", "4", "5"};
    ASSERT_TRUE(settings.Write(store));
    // Growing to five items writes count 5 and item5.
    EXPECT_EQ(store.ReadInteger(lines, "count", 0), 5);
    EXPECT_EQ(store.ReadText(lines, "item5", ""), "5");

    // Shrinking to two must remove item3 to item5. What remains is item1 and item2 followed by
    // count.
    settings.UnicodeStrings = {"a", "b"};
    ASSERT_TRUE(settings.Write(store));
    EXPECT_EQ(store.ReadInteger(lines, "count", 0), 2);
    EXPECT_EQ(store.ValueNames(lines), (std::vector<std::string>{"item1", "item2", "count"}));
    EXPECT_EQ(ReadBack().UnicodeStrings, (std::vector<std::string>{"a", "b"}));
}

// Names already in the file keep their positions, and a name read in another spelling is rewritten
// in the canonical one. Unknown names such as PrintText_2 are kept. The remaining WrittenNames
// follow in their order, and then the window names.
TEST_F(ProgramSettingsTest, CloseWritesInItsOrderInOneGo)
{
    // PrintText_2 is read into PrintTexts[1], so the index is the number minus one.
    WriteSettingsFile("[Params]\nUnicodestring=old\nGridlayout=hex:01\nPrintText_2=kept\n");
    ProgramSettings settings = ReadBack();
    EXPECT_EQ(settings.PrintTexts[1], "kept");
    settings.Window.BrowseFolder = "/b";

    SettingsStore store;
    ASSERT_TRUE(settings.Write(store));
    // The two values read in another spelling are replaced, not doubled.
    const std::vector<std::string> names = store.ValueNames(Params);
    std::vector<std::string> expected = {"UnicodeString", "GridLayout", "PrintText_2"};
    for (const std::string& name : ProgramSettings::WrittenNames())
        if (name != "UnicodeString" && name != "GridLayout")
            expected.push_back(name);
    for (const char* name : {"Width", "Height", "WindowState", "BrowseFolder", "cbxGridFontSize.ItemIndex",
                             "chkNum.Checked", "chkName.Checked", "chkChar.Checked", "btnSubdir.Down"})
        expected.push_back(name);
    EXPECT_EQ(names, expected);
    // There are 35 names, running from PreviewSize to CharDetail.
    EXPECT_EQ(ProgramSettings::WrittenNames().size(), 35u);
    EXPECT_EQ(ProgramSettings::WrittenNames().front(), "PreviewSize");
    EXPECT_EQ(ProgramSettings::WrittenNames().back(), "CharDetail");

    // Encodings: Booleans 1/0, colours as six hex digits.
    const std::string file = test::ReadFileBytes(xdg::SettingsFile());
    // Each pattern starts and ends with a newline, so that only a whole line matches.
    for (const char* line : {"\nBGColor=FFFFFF\n", "\nShowTips=1\n", "\nShowRotatedFonts=0\n", "\nFontSize=25\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line;
}

// There are 13 tips, and Next wraps from the last one back to the first.
TEST(TipOfTheDay, ThirteenTipsInACycle)
{
    const auto& tips = TipOfTheDay::Tips();
    ASSERT_EQ(tips.size(), 13u);
    EXPECT_EQ(tips[0].rfind("You can print a font overview", 0), 0u);
    EXPECT_NE(tips[1].find("CTRL-F1 of CTRL-F2.  You can also"), std::string::npos);
    EXPECT_NE(tips[9].find("The Euro symbol \u20AC can be typed"), std::string::npos);
    EXPECT_NE(tips[11].find("no fixed limit to how many fonts can be loaded"), std::string::npos);
    EXPECT_EQ(tips[12], "Glyvant allows you to search within subfolders also, by checking the 'Include Subdirs' "
                        "checkbox.");

    TipOfTheDay tip(11);
    // Comparing addresses shows that current and Next return references into the table from
    // Tips().
    EXPECT_EQ(&tip.current(), &tips[11]);
    EXPECT_EQ(&tip.Next(), &tips[12]);
    EXPECT_EQ(&tip.Next(), &tips[0]);
    // A starting index of 13 wraps to 0.
    EXPECT_EQ(TipOfTheDay(13).index(), 0u);
}

} // namespace
} // namespace glyvant
