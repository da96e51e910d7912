/*
 * Builds numbered duplicate sets from a file list sorted by the key of the active rule.
 * Comparefiles compares each file against the run of files after it. Each match test checks cheap
 * fields before SameContents, which sets hard-link pairs aside and otherwise lets ContentComparer
 * read the bytes. AddPair starts a new set number when a set's first file joins, and gives the
 * later files of that run the same number and type name. At the end, the second names that joined
 * no set are counted and reported in the summary panel.
 */
#include "tools/DupComparer.h"

#include "tools/DupTexts.h"

#include <algorithm>

namespace glyvant {

namespace {

// The message panel is redrawn only once every 100 files, not for each.
constexpr std::size_t kComparedPanelEvery = 100;

DupRow RowOf(const TDupfile& file, int setNumber, const std::string& typeName)
{
    DupRow row;
    row.name = file.name;
    row.folder = FolderOf(file.path);
    row.path = file.path;
    row.typeName = typeName;
    row.size = file.size;
    row.setNumber = setNumber;
    row.created = file.created;
    row.accessed = file.accessed;
    row.modified = file.modified;
    return row;
}

} // namespace

DupComparer::DupComparer(DupProgress& progress, const DupCriteria& criteria, const NameComparer& names,
                         TypeNameOf typeNameOf)
    : m_progress(progress), m_criteria(criteria), m_names(names), m_typeNameOf(std::move(typeNameOf))
{
}

bool DupComparer::SameContents(TDupfile& first, TDupfile& second)
{
    // One file reached under two names is never its own duplicate; the
    // count of such names is reported, so that a search over a tree of hard
    // links does not end in "0 sets" without a word.
    if (first.inode != 0 && first.device == second.device && first.inode == second.inode) {
        // Only the second name is noted, and it counts as skipped only if it never joins any set;
        // this is checked after all comparisons.
        m_otherNames.insert(&second);
        return false;
    }
    return m_contents.SameContents(first, second);
}

bool DupComparer::ContentsOnlyMatch(TDupfile& first, TDupfile& second)
{
    // Files in a contents-only run already share a size (the run breaks on size), so only the date
    // is left to test before reading bytes.
    if (m_criteria.sameDate && first.modified != second.modified)
        return false;
    return SameContents(first, second);
}

bool DupComparer::NamedMatch(TDupfile& first, TDupfile& second)
{
    if (m_criteria.sameSize && first.size != second.size)
        return false;
    if (m_criteria.sameDate && first.modified != second.modified)
        return false;
    // With contents off, the name rule and the optional size and date tests decide alone.
    return !m_criteria.contents || SameContents(first, second);
}

const std::string& DupComparer::TypeName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // The extension starts at the last dot only if that dot comes after the last slash: "/a.b/c"
    // has none, "/a/c.tar.gz" gives ".gz". All names without one share the "" entry.
    const std::size_t dot = path.rfind('.');
    const std::string extension =
        dot == std::string::npos || (slash != std::string::npos && dot < slash) ? std::string() : path.substr(dot);
    const auto known = m_typeNames.find(extension);
    if (known != m_typeNames.end())
        return known->second;
    // The name made from the first path with an extension is reused for every later path with it;
    // without a callback every name is empty.
    return m_typeNames[extension] = m_typeNameOf ? m_typeNameOf(path) : std::string();
}

void DupComparer::AddPair(TDupfile& first, TDupfile& second, std::vector<DupRow>& rows)
{
    // Only a first file not yet in a set opens one, taking the set's type name from its path. A
    // second file joins under the current number and the set's type name, not its own. A second
    // already in a set keeps its earlier row.
    if (!first.inSet) {
        ++m_sets;
        m_setTypeName = TypeName(first.path);
        rows.push_back(RowOf(first, m_sets, m_setTypeName));
        first.inSet = true;
    }
    if (!second.inSet) {
        rows.push_back(RowOf(second, m_sets, m_setTypeName));
        second.inSet = true;
    }
}

bool DupComparer::Comparefiles(std::vector<TDupfile>& files, std::vector<DupRow>& rows)
{
    const std::size_t count = files.size();
    // The inner loop ends at the first file whose key differs: the name under the name rule, else
    // the size.
    const bool byName = m_criteria.anyNameCriterion();
    // r + 1 < count also makes an empty list run no passes, where count - 1 would wrap around.
    for (std::size_t r = 0; r + 1 < count; ++r) {
        if (r % kComparedPanelEvery == 0)
            m_progress.SetPanel(DupProgress::PanelMessage, ComparedText(r));
        if (!m_progress.Step(r, count))
            return false;
        TDupfile& first = files[r];
        // A file already in a set was matched by an earlier file; comparing from it again would
        // only add to a set that was already made.
        if (first.inSet)
            continue;
        for (std::size_t i = r + 1; i < count; ++i) {
            // Cancellation is also checked inside the run, since a single run of equal sizes can
            // be long.
            if (!m_progress.running())
                return false;
            TDupfile& second = files[i];
            if (byName) {
                if (!m_names.stringsequal(first.name, second.name))
                    break;
                if (NamedMatch(first, second))
                    AddPair(first, second, rows);
            } else {
                if (second.size != first.size)
                    break;
                if (ContentsOnlyMatch(first, second))
                    AddPair(first, second, rows);
            }
        }
    }
    // The count waits until every pair is done, since a second name may still join a set through a
    // later pair.
    m_linksSkipped = static_cast<std::uint64_t>(
        std::count_if(m_otherNames.begin(), m_otherNames.end(), [](const TDupfile* file) { return !file->inSet; }));
    m_progress.SetPanel(DupProgress::PanelMessage, SummaryText(count, m_sets, rows.size(), m_linksSkipped));
    return true;
}

} // namespace glyvant
