/*
 * Turns "--filter KEY=VALUE" arguments into a FilterState. ParseFilterArguments resets the filter,
 * feeds the arguments in order to one Parser and returns the first error; only when all succeed
 * does it call Update. Parser dispatches on the key: check-box tabs go through Boxes, Codepages or
 * Unicodes, which clear that tab's fields the first time the key is seen (kept in m_seen) and then
 * OR in every listed item, so a repeated key adds to its list. Match keys and text keys each set
 * one field, and the later argument wins.
 */
#include "organise/FilterArguments.h"

#include <charconv>
#include <set>
#include <string_view>

namespace glyvant {

namespace {

// Every comma splits, so "a,,b" yields an empty middle item and an empty value yields one empty
// item; such an item matches no word in Boxes and fails ParseBit in Unicodes.
std::vector<std::string_view> SplitList(std::string_view list)
{
    std::vector<std::string_view> items;
    while (true) {
        const std::size_t comma = list.find(',');
        items.push_back(list.substr(0, comma));
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    return items;
}

std::string Words(std::initializer_list<const char*> words)
{
    std::string text;
    for (const char* word : words) {
        if (!text.empty())
            text += ", ";
        text += word;
    }
    return text;
}

// For example: unknown --filter type value 'ttf' (truetype, opentype, type1, raster, vector).
Status UnknownValue(std::string_view key, std::string_view value, const std::string& known)
{
    return Status::Error("unknown --filter " + std::string(key) + " value '" + std::string(value) + "' (" + known + ")");
}

// The whole text must be a decimal number from 0 to 83: "4x" stops early, and "-1" or "84" fall
// outside the range.
bool ParseBit(std::string_view text, int& bit)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bit);
    return error == std::errc() && end == text.data() + text.size() && bit >= 0 && bit <= 83;
}

// Bits 0 to 31 go into Unicodes1, 32 to 63 into Unicodes2 and 64 to 83 into Unicodes3; bit 70 sets
// bit 6 of Unicodes3.
void SetUnicodeBit(FilterState& filter, int bit)
{
    std::uint32_t& word = bit < 32 ? filter.Unicodes1 : bit < 64 ? filter.Unicodes2 : filter.Unicodes3;
    word |= 1u << (bit % 32);
}

// The words of a tab whose boxes are one mask or flag array each.
struct Word {
    const char* word;
    int index;
};

class Parser {
public:
    explicit Parser(FilterState& filter) : m_filter(filter) {}

    Status Apply(std::string_view argument)
    {
        // Only the first "=" splits, so "name=a=b" sets the name text to "a=b".
        const std::size_t equals = argument.find('=');
        const std::string_view key = argument.substr(0, equals);
        const bool hasValue = equals != std::string_view::npos;
        const std::string_view value = hasValue ? argument.substr(equals + 1) : std::string_view();
        // name-differs is the only key without a value, so it is handled before the value check.
        if (key == "name-differs") {
            if (hasValue)
                return Status::Error("--filter name-differs takes no value");
            m_filter.NameDiff = true;
            return Status::Ok();
        }
        if (!hasValue)
            return Status::Error("--filter " + std::string(argument) + " needs KEY=VALUE");
        // For type and embedding the index is an array position; for family and style it is a bit
        // number, with "other" on bit 0.
        if (key == "type")
            return Boxes(key, value, {{"truetype", 0}, {"opentype", 1}, {"type1", 2}, {"raster", 3}, {"vector", 4}},
                         [&](int i) { m_filter.Types[static_cast<std::size_t>(i)] = true; },
                         [&] { m_filter.Types.fill(false); });
        if (key == "family")
            return Boxes(key, value,
                         {{"roman", 1}, {"swiss", 2}, {"modern", 3}, {"script", 4}, {"decorative", 5}, {"other", 0}},
                         [&](int bit) { m_filter.Families |= 1u << bit; }, [&] { m_filter.Families = 0; });
        if (key == "style")
            return Boxes(key, value,
                         {{"italic", 0}, {"underscore", 1}, {"negative", 2}, {"outlined", 3}, {"strikeout", 4},
                          {"bold", 5}, {"regular", 6}, {"none", -1}},
                         [&](int bit) {
                             // For "none" the -1 index sets NoStyle instead of a bit.
                             if (bit < 0)
                                 m_filter.NoStyle = true;
                             else
                                 m_filter.Styles |= 1u << bit;
                         },
                         [&] {
                             m_filter.Styles = 0;
                             m_filter.NoStyle = false;
                         });
        if (key == "codepage")
            return Codepages(key, value);
        if (key == "unicode")
            return Unicodes(key, value);
        if (key == "embedding")
            return Boxes(key, value, {{"restricted", 0}, {"preview", 1}, {"editable", 2}, {"installable", 3}},
                         [&](int i) { m_filter.Embeddings[static_cast<std::size_t>(i)] = true; },
                         [&] { m_filter.Embeddings.fill(false); });
        // Match keys are not tracked by FirstTime; a later one simply replaces the earlier.
        if (key == "codepage-match")
            return Match(key, value, m_filter.CodepagesAny);
        if (key == "unicode-match")
            return Match(key, value, m_filter.UnicodesAny);
        // The sense is turned round: "all" gives TextsAll true, "any" gives it false.
        if (key == "texts-match") {
            bool any = true;
            Status status = Match(key, value, any);
            m_filter.TextsAll = !any;
            return status;
        }
        // Only "hide" is accepted; without this key ShowInvalid keeps its value from the freshly
        // made filter.
        if (key == "invalid") {
            if (value != "hide")
                return UnknownValue(key, value, "hide");
            m_filter.ShowInvalid = false;
            return Status::Ok();
        }
        // Text keys take the value exactly, commas and empty text included, and a repeated key
        // replaces it.
        const std::pair<const char*, std::string*> texts[] = {
            {"copyright", &m_filter.Copyright}, {"trademark", &m_filter.Trademark},
            {"designer", &m_filter.Designer},   {"manufacturer", &m_filter.Manufacturer},
            {"license", &m_filter.License},     {"name", &m_filter.FontName},
        };
        for (const auto& [textKey, text] : texts) {
            if (key == textKey) {
                *text = std::string(value);
                return Status::Ok();
            }
        }
        return Status::Error("unknown --filter key '" + std::string(key)
                             + "' (type, family, style, codepage, codepage-match, unicode, unicode-match, embedding, "
                               "copyright, trademark, designer, manufacturer, license, name, texts-match, "
                               "name-differs, invalid)");
    }

private:
    // The first mention of a tab clears its boxes: the list names all that
    // are checked.
    bool FirstTime(std::string_view key) { return m_seen.insert(std::string(key)).second; }

    template <typename Set, typename Reset>
    Status Boxes(std::string_view key, std::string_view value, std::initializer_list<Word> words, Set set, Reset reset)
    {
        if (FirstTime(key))
            reset();
        for (const std::string_view item : SplitList(value)) {
            bool known = false;
            // The loop does not stop at a match, so each word that equals the item is set.
            for (const Word& word : words) {
                if (item == word.word) {
                    set(word.index);
                    known = true;
                }
            }
            if (!known) {
                std::string list;
                for (const Word& word : words)
                    list += (list.empty() ? "" : ", ") + std::string(word.word);
                return UnknownValue(key, item, list);
            }
        }
        return Status::Ok();
    }

    Status Codepages(std::string_view key, std::string_view value)
    {
        if (FirstTime(key)) {
            m_filter.Codepages = 0;
            m_filter.NoCodepage = false;
        }
        for (const std::string_view item : SplitList(value)) {
            if (item == "none") {
                m_filter.NoCodepage = true;
                continue;
            }
            bool known = false;
            // The stored bit is set, not the ulCodePageRange1 bit, since records keep their code
            // pages in the stored layout.
            for (const CodepageBox& box : CodepageBoxes()) {
                if (item == box.word) {
                    m_filter.Codepages |= 1u << box.storedBit;
                    known = true;
                }
            }
            if (!known) {
                std::string list;
                // The message lists every box word and then "none".
                for (const CodepageBox& box : CodepageBoxes())
                    list += std::string(box.word) + ", ";
                return UnknownValue(key, item, list + "none");
            }
        }
        return Status::Ok();
    }

    Status Unicodes(std::string_view key, std::string_view value)
    {
        if (FirstTime(key)) {
            m_filter.Unicodes1 = m_filter.Unicodes2 = m_filter.Unicodes3 = 0;
            m_filter.NoUnicode = false;
        }
        for (const std::string_view item : SplitList(value)) {
            if (item == "none") {
                m_filter.NoUnicode = true;
                continue;
            }
            const std::size_t dash = item.find('-');
            int first = 0;
            int last = 0;
            // A single number fills both first and last, so "48" sets only bit 48; "50-48" fails
            // because first exceeds last.
            const bool ok = dash == std::string_view::npos
                ? ParseBit(item, first) && ParseBit(item, last)
                : ParseBit(item.substr(0, dash), first) && ParseBit(item.substr(dash + 1), last) && first <= last;
            if (!ok)
                return UnknownValue(key, item, "a range bit 0-83, a range of them such as 48-50, or none");
            // The range is inclusive: "48-50" sets bits 48, 49 and 50.
            for (int bit = first; bit <= last; ++bit)
                SetUnicodeBit(m_filter, bit);
        }
        return Status::Ok();
    }

    Status Match(std::string_view key, std::string_view value, bool& any)
    {
        if (value == "any")
            any = true;
        else if (value == "all")
            any = false;
        else
            return UnknownValue(key, value, Words({"any", "all"}));
        return Status::Ok();
    }

    FilterState& m_filter;
    std::set<std::string> m_seen;
};

} // namespace

Status ParseFilterArguments(const std::vector<std::string>& arguments, FilterState& filter)
{
    // Each call starts from a default-made FilterState, so nothing from an earlier filter carries
    // over.
    filter = FilterState();
    Parser parser(filter);
    // The first failing argument ends the parse; the filter keeps what earlier arguments set, and
    // Update is not called.
    for (const std::string& argument : arguments)
        if (Status status = parser.Apply(argument); !status)
            return status;
    // Update runs once, after every argument has been applied.
    filter.Update();
    return Status::Ok();
}

} // namespace glyvant
