/*
 * Runs a duplicate TrueType search in fixed stages. Run routes the caller's progress and cancel
 * into m_progress, times the search, and reattaches the quiet defaults afterwards. Search checks
 * the start folders, the criteria and the name pattern, scans the folders into a file list, sorts
 * it and hands it to DupComparer, which fills m_rows. The counters and the message are reset at
 * the start of each search and kept for the getters. A failed check returns before m_rows is
 * cleared, so the previous search's rows stay.
 */
#include "tools/DupSearch.h"

#include "tools/DupComparer.h"
#include "tools/DupFolders.h"
#include "tools/DupScanner.h"
#include "tools/DupTexts.h"
#include "tools/NameComparer.h"

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <numeric>

namespace glyvant {

namespace {

const char* const kSearchMask = "*.ttf";

} // namespace

DupSearch::DupSearch() = default;

DupSearch::Outcome DupSearch::Run(const std::vector<std::string>& folders, const DupCriteria& criteria,
                                  Progress& progress, const Cancel& cancel)
{
    QElapsedTimer clock;
    clock.start();
    m_running = true;
    m_progress.Attach(progress, cancel);
    const Outcome outcome = Search(folders, criteria);
    // Set on every outcome, including the early returns from Search.
    m_progress.SetPanel(DupProgress::PanelElapsed, ElapsedText(clock.elapsed()));
    // Later panel changes then go to the quiet defaults instead of the caller's progress.
    m_progress.Attach(QuietProgress(), NeverCancelled());
    m_running = false;
    return outcome;
}

DupSearch::Outcome DupSearch::Search(const std::vector<std::string>& folders, const DupCriteria& criteria)
{
    m_message.clear();
    m_checked = m_found = m_compared = m_linksSkipped = 0;

    // A copy, because getstartdir takes each folder by non-const reference; the scan below walks
    // these copies. all_of stops at the first failing folder, and an empty list fails as well.
    std::vector<std::string> startFolders = folders;
    const bool allThere = !startFolders.empty()
                          && std::all_of(startFolders.begin(), startFolders.end(),
                                         [](std::string& folder) { return getstartdir(folder); });
    if (!allThere) {
        m_message = kInvalidStartFolder;
        return Outcome::InvalidFolder;
    }
    // Cleared only once the folders pass, so an invalid folder leaves the earlier panels apart
    // from the elapsed time that Run sets.
    for (const int panel : {DupProgress::PanelElapsed, DupProgress::PanelChecked, DupProgress::PanelFound,
                            DupProgress::PanelMessage})
        m_progress.SetPanel(panel, {});

    if (!criteria.contents && !criteria.anyNameCriterion()) {
        m_message = kNoCriteria;
        return Outcome::NoCriteria;
    }
    NameComparer names(criteria.partial, criteria.names, criteria.caseSensitive);
    // The pattern is compiled only for a partial name search, and its error text becomes the
    // message.
    if (criteria.partial) {
        if (const Status compiled = names.SetPattern(criteria.diffPattern); !compiled) {
            m_message = compiled.message();
            return Outcome::BadPattern;
        }
    }

    std::vector<TDupfile> files;
    m_rows.clear();
    m_sets = 0;

    DupScanner scanner(m_progress, {kSearchMask}, criteria.recursive, files);
    for (const std::string& folder : startFolders) {
        // A false return skips the remaining start folders.
        if (!scanner.Findlook(folder))
            break;
    }
    // Taken before the abort check and before empty files are dropped, so the counts survive an
    // abort and include zero-size files.
    m_checked = scanner.filesChecked();
    m_found = scanner.filesFound();
    if (criteria.ignoreEmpty)
        std::erase_if(files, [](const TDupfile& file) { return file.size == 0; });

    if (!m_progress.running()) {
        m_progress.SetPanel(DupProgress::PanelMessage, " Operation Aborted");
        return Outcome::Aborted;
    }
    m_progress.SetPanel(DupProgress::PanelMessage, " Sorting");
    Sort(files, criteria);
    m_progress.SetPanel(DupProgress::PanelChecked, CheckedText(m_checked));
    m_progress.SetPanel(DupProgress::PanelFound, FoundText(m_found));

    // Counted after empty files are dropped: 10 found with 2 empty gives 8 when ignoreEmpty is
    // set.
    m_compared = files.size();
    DupComparer comparer(m_progress, criteria, names, FileTypeName);
    const bool finished = comparer.Comparefiles(files, m_rows);
    m_sets = comparer.setsFound();
    m_linksSkipped = comparer.linksSkipped();
    if (!finished) {
        m_progress.SetPanel(DupProgress::PanelMessage, " Operation Aborted");
        return Outcome::Aborted;
    }
    return Outcome::Finished;
}

void DupSearch::Sort(std::vector<TDupfile>& files, const DupCriteria& criteria)
{
    // Sorts indexes and then moves each file once into that order; stable_sort keeps scan order
    // among equal keys.
    std::vector<std::size_t> order(files.size());
    std::iota(order.begin(), order.end(), std::size_t {0});
    if (criteria.anyNameCriterion()) {
        // Case-sensitive order that still keeps names differing only in case
        // next to each other (as a linguistic order does), so that a search
        // that ignores case finds them in one run.
        std::vector<std::string> folded;
        folded.reserve(files.size());
        for (const TDupfile& file : files)
            folded.push_back(QString::fromStdString(file.name).toUpper().toStdString());
        // b.ttf, a.ttf and A.ttf fold to B.TTF, A.TTF and A.TTF. They come out as A.ttf, a.ttf,
        // b.ttf, because the tie falls back to a byte compare where 'A' sorts before 'a'.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            if (folded[a] != folded[b])
                return folded[a] < folded[b];
            return files[a].name < files[b].name;
        });
    } else {
        // Largest first; only the low 32 bits of the sizes take part.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            // For example, a size of 4294967306 bytes compares as 10.
            return static_cast<std::uint32_t>(files[a].size) > static_cast<std::uint32_t>(files[b].size);
        });
    }
    std::vector<TDupfile> sorted;
    sorted.reserve(files.size());
    for (const std::size_t index : order)
        sorted.push_back(std::move(files[index]));
    files = std::move(sorted);
}

} // namespace glyvant
