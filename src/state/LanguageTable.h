#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace glyvant {

// Interface languages, numbered as the "Language" setting stores them.
enum class InterfaceLanguage : int {
    English = 0,
    French = 1,
    German = 2,
};

// The texts the interface shows, per window: messages by their IDS number
// ("IDS_704") and captions and hints by a control key ("mnuFile.Caption").
// The same number can mean different texts in different windows. Holds the
// program's own texts from the start; switching the language tells every
// listener, which then relabels its window.
//
// Captions use Qt's mnemonic form: "&x" underlines x, "&&" shows one "&".
class LanguageTable {
public:
    static constexpr const char* MainWindow = "TfrmMain";
    static constexpr const char* OptionsWindow = "TfrmOptions";
    static constexpr const char* TipsWindow = "TfrmTips";
    static constexpr const char* FavoritesWindow = "TfrmFavorites";

    struct Entry {
        std::string window;
        std::string key;
        std::string english;
        std::string french;
        std::string german; // mostly empty: English is shown instead
    };

    using Listener = std::function<void()>;

    LanguageTable();

    // "IDS_" followed by the number.
    static std::string IdsKey(int idsNumber);

    // Adds an entry, or replaces the one with the same window and key.
    void Register(Entry entry);
    void Register(const std::string& window, int idsNumber, std::string english, std::string french,
                  std::string german = {});

    bool Has(const std::string& window, const std::string& key) const;

    // The text in the current language. A language without a text for the
    // entry shows the English one; an unknown entry gives "".
    std::string Text(const std::string& window, const std::string& key) const;
    std::string Text(const std::string& window, int idsNumber) const;
    std::string Text(const std::string& window, const std::string& key, InterfaceLanguage language) const;
    std::string Text(const std::string& window, int idsNumber, InterfaceLanguage language) const;

    InterfaceLanguage language() const { return m_language; }
    // 0 English, 1 French, 2 German; any other number means English.
    // Listeners run when the language really changes; returns whether it did.
    bool SetLanguage(int language);

    // Returns an id for RemoveListener.
    int AddListener(Listener listener);
    void RemoveListener(int id);

    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
    std::map<std::pair<std::string, std::string>, std::size_t> m_index;
    InterfaceLanguage m_language = InterfaceLanguage::English;
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextListenerId = 1;
};

} // namespace glyvant
