/*
 * Stores every interface text under a window and key, picks the text for the current language, and
 * notifies listeners when that language changes. The constructor loads each built-in group in turn
 * through Register, so a later row with the same window and key replaces an earlier one in place.
 * Entries sit in a vector in first-registration order, and a map from (window, key) gives each
 * one's position. Lookups fall back to English when the chosen text is empty and give an empty
 * string for an unknown pair.
 */
#include "state/LanguageTable.h"

#include "state/LanguageTexts.h"

#include <algorithm>

namespace glyvant {

LanguageTable::LanguageTable()
{
    // Group order matters only for duplicates: the last registration of a (window, key) pair wins.
    for (const auto texts : {MainWindowTexts(), DialogTexts(), OperationTexts(), OrganiseTexts(), CharsTexts(), StudioTexts(),
                              ColorTexts(), OutputTexts()})
        for (const LanguageText& text : texts)
            Register({text.window, text.key, text.english, text.french, text.german ? text.german : ""});
}

std::string LanguageTable::IdsKey(int idsNumber)
{
    // 704 gives "IDS_704".
    return "IDS_" + std::to_string(idsNumber);
}

void LanguageTable::Register(Entry entry)
{
    auto where = std::make_pair(entry.window, entry.key);
    if (const auto found = m_index.find(where); found != m_index.end()) {
        // Replacing in place keeps the entry's position in entries() and keeps the stored index
        // valid.
        m_entries[found->second] = std::move(entry);
        return;
    }
    // The index is taken before push_back, so it is the new entry's position.
    m_index.emplace(std::move(where), m_entries.size());
    m_entries.push_back(std::move(entry));
}

void LanguageTable::Register(const std::string& window, int idsNumber, std::string english, std::string french,
                             std::string german)
{
    Register({window, IdsKey(idsNumber), std::move(english), std::move(french), std::move(german)});
}

bool LanguageTable::Has(const std::string& window, const std::string& key) const
{
    return m_index.count({window, key}) != 0;
}

std::string LanguageTable::Text(const std::string& window, const std::string& key) const
{
    return Text(window, key, m_language);
}

std::string LanguageTable::Text(const std::string& window, int idsNumber) const
{
    return Text(window, IdsKey(idsNumber), m_language);
}

std::string LanguageTable::Text(const std::string& window, int idsNumber, InterfaceLanguage language) const
{
    return Text(window, IdsKey(idsNumber), language);
}

std::string LanguageTable::Text(const std::string& window, const std::string& key, InterfaceLanguage language) const
{
    const auto found = m_index.find({window, key});
    if (found == m_index.end())
        return {};
    const Entry& entry = m_entries[found->second];
    const std::string& translated = language == InterfaceLanguage::French ? entry.french
        : language == InterfaceLanguage::German                          ? entry.german
                                                                         : entry.english;
    // An empty translation falls back to English: a French lookup of an entry whose french is ""
    // returns its English text.
    return translated.empty() ? entry.english : translated;
}

bool LanguageTable::SetLanguage(int language)
{
    // Numbers out of range, such as 3 or -1, map to English. So SetLanguage(3) while English is
    // current returns false and runs no listener.
    const bool known = language >= static_cast<int>(InterfaceLanguage::English)
        && language <= static_cast<int>(InterfaceLanguage::German);
    const auto chosen = known ? static_cast<InterfaceLanguage>(language) : InterfaceLanguage::English;
    if (chosen == m_language)
        return false;
    m_language = chosen;
    // A listener may add or remove listeners while we call them.
    const auto listeners = m_listeners;
    for (const auto& listener : listeners)
        listener.second();
    return true;
}

int LanguageTable::AddListener(Listener listener)
{
    // Ids start at 1 and only grow, so a removed id is not handed out again.
    const int id = m_nextListenerId++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void LanguageTable::RemoveListener(int id)
{
    // An unknown id removes nothing.
    std::erase_if(m_listeners, [id](const auto& listener) { return listener.first == id; });
}

} // namespace glyvant
