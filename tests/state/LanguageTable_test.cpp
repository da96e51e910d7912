/*
 * Checks the interface text table and guards its content: each entry has English and French with
 * matching edge blanks under a unique window and key, lookups by number or key give English,
 * French or German text, and listeners run only on a real change of language. WindowsWordsIn scans
 * a text for words naming Windows places or programs, outside phrases allowed for each word, plus
 * drive letters; its own test fixes the matching rules before the last test applies it to every
 * entry and every tip of the day.
 */
#include "state/LanguageTable.h"

#include "state/TipOfTheDay.h"

#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <set>

namespace glyvant {
namespace {

constexpr const char* Main = LanguageTable::MainWindow;

TEST(LanguageTable, EveryEntryHasEnglishAndFrench)
{
    const LanguageTable table;
    ASSERT_FALSE(table.entries().empty());
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& entry : table.entries()) {
        const std::string where = entry.window + " " + entry.key;
        EXPECT_FALSE(entry.english.empty()) << where;
        EXPECT_FALSE(entry.french.empty()) << where;
        // insert's second member is false when the pair was already present, which marks a
        // duplicate window and key.
        EXPECT_TRUE(seen.insert({entry.window, entry.key}).second) << "twice: " << where;
        // Messages that are glued to other text keep their edge blanks.
        EXPECT_EQ(entry.english.front() == ' ', entry.french.front() == ' ') << where;
        EXPECT_EQ(entry.english.back() == ' ', entry.french.back() == ' ') << where;
    }
}

TEST(LanguageTable, MessagesOfTheMainWindowAndTheOptions)
{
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
        // English must match exactly and French must differ, which catches a French text left as a
        // copy of the English.
        EXPECT_EQ(table.Text(c.window, c.ids), c.english) << c.ids;
        EXPECT_NE(table.Text(c.window, c.ids, InterfaceLanguage::French), c.english) << c.ids;
    }
    EXPECT_EQ(table.Text(Main, 742, InterfaceLanguage::French), "Page code par défaut");
    // Numbers belong to their window.
    EXPECT_EQ(table.Text(Main, 5), "");
    EXPECT_EQ(table.Text(Main, "no such key"), "");
}

TEST(LanguageTable, SwitchingNotifiesOnlyOnAChange)
{
    LanguageTable table;
    int calls = 0;
    std::string seenInListener;
    // The listener reads a text itself, so the expected values show the language has already
    // switched when listeners run.
    const int id = table.AddListener([&] {
        ++calls;
        seenInListener = table.Text(Main, "File1.Caption");
    });

    EXPECT_EQ(table.Text(Main, "File1.Caption"), "File");
    // SetLanguage takes the language's number and returns whether it changed; setting 1 again
    // returns false and calls no listener.
    EXPECT_TRUE(table.SetLanguage(1));
    EXPECT_EQ(table.language(), InterfaceLanguage::French);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenInListener, "Fichier");
    EXPECT_FALSE(table.SetLanguage(1));
    EXPECT_EQ(calls, 1);

    // Numbers outside the table mean English.
    EXPECT_TRUE(table.SetLanguage(7));
    EXPECT_EQ(table.language(), InterfaceLanguage::English);
    EXPECT_EQ(seenInListener, "File");
    EXPECT_EQ(calls, 2);

    table.RemoveListener(id);
    table.SetLanguage(1);
    EXPECT_EQ(calls, 2);
}

TEST(LanguageTable, GermanFallsBackToEnglishWhereEmpty)
{
    LanguageTable table;
    // The third text is German; the second entry has none, so in German it reads as English, and
    // the built-in entry below reads English too.
    table.Register("TfrmTest", 1, "Yes", "Oui", "Ja");
    table.Register("TfrmTest", 2, "Only English", "Seulement français");
    ASSERT_TRUE(table.SetLanguage(2));
    EXPECT_EQ(table.Text("TfrmTest", 1), "Ja");
    EXPECT_EQ(table.Text("TfrmTest", 2), "Only English");
    EXPECT_EQ(table.Text(Main, 704), "Invalid font");

    // Registering again replaces the entry.
    table.Register("TfrmTest", 1, "Yes", "Oui", "Jawohl");
    EXPECT_EQ(table.Text("TfrmTest", 1), "Jawohl");
    // IdsKey turns a number into the key that numbered entries are stored under, so Has finds the
    // entry registered by number.
    EXPECT_TRUE(table.Has("TfrmTest", LanguageTable::IdsKey(1)));
}

// Words that name a place or program of Windows, in any language, and the
// phrases that may still hold one because they name the program's own
// thing. Compared without regard to case, as whole words (a prefix only
// starts a word).
struct WindowsWord {
    const char* word;
    // Phrases in which the word is permitted; they must already be lowercase, since only the
    // scanned text is lowered before searching.
    std::vector<std::string> allowedIn;
    // When set, the word need not end at a word boundary, so ALT+0 matches inside ALT+0128.
    bool prefix = false;
};

const std::vector<WindowsWord>& WindowsWords()
{
    static const std::vector<WindowsWord> words = {
        {"Windows", {}},
        {"Win95", {}},
        {"Win9x", {}},
        {"WinNT", {}},
        {"98SE", {}},
        {"XP", {}},
        {"Vista", {}},
        {"MS-DOS", {}},
        {"Registry", {"font registry", "fonts registry"}},
        {"registre", {"registre des polices"}},
        {"regedit", {}},
        {"Recycle", {}},
        {"Explorer", {}},
        {"Explorateur", {}},
        {"My Computer", {}},
        {"Poste de travail", {}},
        {"Control Panel", {}},
        {"Panneau de configuration", {}},
        {"Start Menu", {}},
        {"menu Démarrer", {}},
        {"Notepad", {}},
        {"Bloc-notes", {}},
        {"WordPad", {}},
        {"Adobe Type Manager", {}},
        {"system32", {}},
        {"ALT+0", {}, true},
        {"ALT key", {}},
        {"touche ALT", {}},
        {".chm", {}},
        {".exe", {}},
        {"\\", {"(<>|\"\\/:*?)"}},
    };
    return words;
}

std::string Lower(std::string text)
{
    // Cast to unsigned char because passing a negative char, as UTF-8 bytes are where char is
    // signed, to tolower or isalnum is undefined.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsWordCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// The Windows words text holds, outside the phrases allowed for each.
std::vector<std::string> WindowsWordsIn(const std::string& text)
{
    std::vector<std::string> found;
    for (const WindowsWord& entry : WindowsWords()) {
        // Lowered afresh for each entry, so phrases blanked out for one word cannot hide another
        // word.
        std::string lower = Lower(text);
        for (const std::string& allowed : entry.allowedIn)
            for (std::size_t at = lower.find(allowed); at != std::string::npos; at = lower.find(allowed, at))
                lower.replace(at, allowed.size(), allowed.size(), '_');
        const std::string word = Lower(entry.word);
        for (std::size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
            const std::size_t end = at + word.size();
            // A word that begins or ends with a non-word character, such as a backslash or .exe,
            // needs no boundary on that side.
            const bool startsWord = !IsWordCharacter(word.front()) || at == 0 || !IsWordCharacter(lower[at - 1]);
            const bool endsWord =
                entry.prefix || !IsWordCharacter(word.back()) || end == lower.size() || !IsWordCharacter(lower[end]);
            if (startsWord && endsWord) {
                found.push_back(entry.word);
                break;
            }
        }
    }
    // Drive letters: "C:" before a path separator.
    static const std::regex drive(R"((^|[^A-Za-z0-9])[A-Za-z]:[\\/])");
    if (std::regex_search(text, drive))
        found.push_back("drive letter");
    return found;
}

TEST(LanguageTable, WindowsWordsAreFoundOnlyOutsideTheirAllowedPhrases)
{
    struct Case {
        std::string text;
        std::vector<std::string> found;
    };
    // Cases fix the rules: Explore is not Explorer, windows counts whatever its case, XP inside
    // XPath or XPS is no word, and a Windows path reports the backslash and then the drive letter,
    // in that order.
    const std::vector<Case> cases = {
        {"Copy Files to Windows fonts folder", {"Windows"}},
        {"Leave Files (Full Path in Registry)", {"Registry"}},
        {"Font Registry Doctor", {}},
        {"chemin complet dans le registre", {"registre"}},
        {"Registre des polices", {}},
        {"Explore this Folder", {}},
        {"Explorer shows it", {"Explorer"}},
        {"one window, two windows", {"Windows"}},
        {"XPath and XPS", {}},
        {"typing ALT+0128", {"ALT+0"}},
        {"see c:\\fonts", {"\\", "drive letter"}},
        {"see http://example.org", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowsWordsIn(c.text), c.found) << c.text;
}

TEST(LanguageTable, NoTextNamesAWindowsPlaceOrProgram)
{
    // Every language of every entry and every tip must be free of these words; a failure prints
    // the window, key and text.
    const LanguageTable table;
    for (const auto& entry : table.entries())
        for (const std::string* text : {&entry.english, &entry.french, &entry.german})
            EXPECT_EQ(WindowsWordsIn(*text), std::vector<std::string>{}) << entry.window << " " << entry.key << ": "
                                                                         << *text;
    for (const std::string& tip : TipOfTheDay::Tips())
        EXPECT_EQ(WindowsWordsIn(tip), std::vector<std::string>{}) << tip;
}

} // namespace
} // namespace glyvant
