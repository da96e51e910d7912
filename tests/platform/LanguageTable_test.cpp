/*
 * Checks the built-in table of interface texts. Every entry must have an English and a French
 * text, appear once per window and key, and keep its edge blanks in both languages. Numeric ids
 * and string keys are looked up per window, and a lookup that finds nothing gives an empty string.
 * Switching the language calls listeners only on a real change, and a third language falls back to
 * English where its text is empty.
 */
#include "platform/LanguageTable.h"

#include <gtest/gtest.h>

#include <set>

namespace glyvant {
namespace {

// Short alias for the main window's name, the window of most lookups below.
constexpr const char* Main = LanguageTable::MainWindow;

TEST(LanguageTable, EveryEntryHasEnglishAndFrench)
{
    const LanguageTable table;
    ASSERT_FALSE(table.Entries().empty());
    // Window and key pairs already visited; insert's second member is false on a repeat, which
    // flags a duplicate entry.
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& entry : table.Entries()) {
        // Printed with each failure so the offending entry can be found.
        const std::string where = entry.window + " " + entry.key;
        EXPECT_FALSE(entry.english.empty()) << where;
        EXPECT_FALSE(entry.french.empty()) << where;
        EXPECT_TRUE(seen.insert({entry.window, entry.key}).second) << "twice: " << where;
        // Messages that are glued to other text keep their edge blanks.
        EXPECT_EQ(entry.english.front() == ' ', entry.french.front() == ' ') << where;
        EXPECT_EQ(entry.english.back() == ' ', entry.french.back() == ' ') << where;
    }
}

TEST(LanguageTable, MessagesOfTheMainWindowAndTheOptions)
{
    // Each case gives a window, a numeric id and the English text expected for it.
    struct Case {
        const char* window;
        int ids;
        const char* english;
    };
    const std::vector<Case> cases = {
        {Main, 704, "Invalid font"},
        {Main, 105, "Set Default Browse Folder : "},
        {Main, 630, "Select Default Browse Directory"},
        {Main, 498, "The following link is invalid :"},
        {Main, 565, "sphinx of black quartz: judge my vow."},
        {Main, 466, " Ctrl-D for single pane"},
        {Main, 465, " Ctrl-D for dual pane"},
        {Main, 667, "Show Font Selection Panel"},
        {Main, 668, "Hide Font Selection Panel"},
        {Main, 669, "Hide Font Detail Panel"},
        {Main, 670, "Show Font Detail Panel"},
        {Main, 614, " of "},
        {Main, 615, " Fonts filtered.   "},
        {Main, 616, " Fonts selected."},
        {LanguageTable::OptionsWindow, 5, "Connected"},
        {LanguageTable::OptionsWindow, 6, "Not Connected"},
        {LanguageTable::OptionsWindow, 7, "unknown"},
    };
    LanguageTable table;
    for (const Case& c : cases) {
        // Without a language argument the lookup gives English here, because a new table starts
        // out English, as the listener test also shows.
        EXPECT_EQ(table.Text(c.window, c.ids), c.english) << c.ids;
        // The French text must differ from the English one, so a French lookup that quietly fell
        // back to English would fail.
        EXPECT_NE(table.Text(c.window, c.ids, InterfaceLanguage::French), c.english) << c.ids;
    }
    // Non-ASCII letters come back unchanged from a lookup.
    EXPECT_EQ(table.Text(Main, 742, InterfaceLanguage::French), "Page code par défaut");
    // Numbers belong to their window.
    EXPECT_EQ(table.Text(Main, 5), "");
    // An unknown string key, like an id unknown to its window, gives an empty string.
    EXPECT_EQ(table.Text(Main, "no such key"), "");
}

TEST(LanguageTable, SwitchingNotifiesOnlyOnAChange)
{
    LanguageTable table;
    int calls = 0;
    std::string seenInListener;
    // The listener reads the table from inside the callback, so it shows that the new language is
    // already in effect when listeners run.
    const int id = table.AddListener([&] {
        ++calls;
        seenInListener = table.Text(Main, "File1.Caption");
    });

    EXPECT_EQ(table.Text(Main, "File1.Caption"), "File");
    // SetLanguage takes a number; 1 selects French and returns true because the language changed.
    EXPECT_TRUE(table.SetLanguage(1));
    EXPECT_EQ(table.Language(), InterfaceLanguage::French);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenInListener, "Fichier");
    // Setting the same language again returns false and calls no listener.
    EXPECT_FALSE(table.SetLanguage(1));
    EXPECT_EQ(calls, 1);

    // Numbers outside the table mean English.
    EXPECT_TRUE(table.SetLanguage(7));
    EXPECT_EQ(table.Language(), InterfaceLanguage::English);
    EXPECT_EQ(seenInListener, "File");
    EXPECT_EQ(calls, 2);

    // Once removed, the listener gets no more calls, so the count stays at 2.
    table.RemoveListener(id);
    table.SetLanguage(1);
    EXPECT_EQ(calls, 2);
}

TEST(LanguageTable, GermanFallsBackToEnglishWhereEmpty)
{
    LanguageTable table;
    // Register takes window, id and the English, French and optional German texts; the second
    // entry gives no German, so its German text is empty.
    table.Register("TfrmTest", 1, "Yes", "Oui", "Ja");
    table.Register("TfrmTest", 2, "Only English", "Seulement français");
    // 2 selects German.
    ASSERT_TRUE(table.SetLanguage(2));
    EXPECT_EQ(table.Text("TfrmTest", 1), "Ja");
    EXPECT_EQ(table.Text("TfrmTest", 2), "Only English");
    // Built-in entries without German text also fall back to English.
    EXPECT_EQ(table.Text(Main, 704), "Invalid font");

    // Registering again replaces the entry.
    table.Register("TfrmTest", 1, "Yes", "Oui", "Jawohl");
    EXPECT_EQ(table.Text("TfrmTest", 1), "Jawohl");
    // Has works on string keys; IdsKey gives the key that numeric id 1 is stored under.
    EXPECT_TRUE(table.Has("TfrmTest", LanguageTable::IdsKey(1)));
}

} // namespace
} // namespace glyvant
