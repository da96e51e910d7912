/*
 * Test doubles and helpers shared by the operation tests. VectorList stands in for a window list,
 * keeping rows, a pointer-set selection and a focus. RecordingHost holds one VectorList per
 * ListTab and counts or records every request made of the window. ScriptedUi answers questions,
 * pickers and mode dialogs from queues and optionals, and runs a status window synchronously,
 * keeping a copy of the finished run. OperationBench owns one of each piece of state and hands
 * them to an OperationContext, and Snapshot, AddFiles and Outcomes let tests compare file trees
 * and run results.
 */
#pragma once

#include "catalogue/CatalogueState.h"
#include "operations/ButtonRules.h"
#include "operations/OperationContext.h"
#include "operations/OperationHost.h"
#include "operations/OperationList.h"
#include "operations/OperationUi.h"
#include "operations/StatusRun.h"
#include "platform/PathNames.h"
#include "state/LanguageTable.h"
#include "state/ProgramSettings.h"
#include "view/PreviewState.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace glyvant::test {

// A font list over a plain vector, with a selection and a focus.
class VectorList final : public OperationList {
public:
    // Row order is list order. The selection may hold pointers that are no longer rows, and the
    // readers below filter those out.
    std::vector<TGvFont*> rows;
    std::set<const TGvFont*> selected;
    const TGvFont* focused = nullptr;
    // Counts SelectAndFocus calls only.
    int focusChanges = 0;

    std::vector<TGvFont*> entries() const override { return rows; }
    // Walks rows rather than the set, so the result follows row order whatever order entries were
    // selected in. Selected pointers that are not rows are skipped.
    std::vector<TGvFont*> selectedEntries() const override
    {
        std::vector<TGvFont*> result;
        for (TGvFont* entry : rows)
            if (selected.count(entry) != 0)
                result.push_back(entry);
        return result;
    }
    // Reports the focus only while that record is still a row. After RemoveEntry of the focused
    // record it returns nullptr, though focused itself is left as it was.
    TGvFont* focusedEntry() const override
    {
        for (TGvFont* entry : rows)
            if (entry == focused)
                return entry;
        return nullptr;
    }
    // Erase-remove drops every copy of the record from rows and unselects it. The focus pointer is
    // untouched.
    void RemoveEntry(const TGvFont* record) override
    {
        rows.erase(std::remove(rows.begin(), rows.end(), record), rows.end());
        selected.erase(record);
    }
    // Replaces the whole selection with this one record, even one that is not a row.
    void SelectAndFocus(const TGvFont* record) override
    {
        selected = {record};
        focused = record;
        ++focusChanges;
    }
    void SelectAll() override { selected.insert(rows.begin(), rows.end()); }
    // Keeps only rows that were unselected. Example: rows {a, b, c} with {a} selected gives {b,
    // c}, and any stale selected pointer is dropped.
    void InvertSelection() override
    {
        std::set<const TGvFont*> inverted;
        for (const TGvFont* entry : rows)
            if (selected.count(entry) == 0)
                inverted.insert(entry);
        selected = inverted;
    }

    // Replaces the rows and by default selects them all. The focus is not reset.
    void Show(const std::vector<TGvFont*>& records, bool selectAll = true)
    {
        rows = records;
        selected.clear();
        if (selectAll)
            selected.insert(records.begin(), records.end());
    }
};

// The window's part: three lists and a record of what was asked of it.
class RecordingHost final : public OperationHost {
public:
    // A ListTab value indexes this array directly, so each tab's value must be 0, 1 or 2.
    VectorList lists[3];
    std::vector<ButtonStates> buttons;
    int rebuilds = 0;
    int statusBarUpdates = 0;
    std::vector<TGvFont*> released;
    // How many times FocusList was called for each tab.
    std::map<ListTab, int> focusCalls;
    // The folder the browse list was filled from, and whether with its
    // subfolders.
    std::string browsedFolder = "/browsed";
    bool browsedSubfolders = false;

    OperationList& list(ListTab tab) override { return lists[static_cast<int>(tab)]; }
    VectorList& vectorList(ListTab tab) { return lists[static_cast<int>(tab)]; }
    void FocusList(ListTab tab) override { ++focusCalls[tab]; }
    void RepaintList(ListTab) override {}
    void RebuildInstalledList() override { ++rebuilds; }
    void ApplyButtons(const ButtonStates& states) override { buttons.push_back(states); }
    void UpdateStatusBar() override { ++statusBarUpdates; }
    void ReleaseCollectionRecord(TGvFont* record) override { released.push_back(record); }
    // With subfolders, any path inside browsedFolder is covered. Without them, the path's parent
    // folder must equal browsedFolder exactly, so "/browsed/a/x.ttf" is covered only when
    // browsedSubfolders is true.
    bool BrowseListCovers(const std::string& path) const override
    {
        return browsedSubfolders ? IsInsideFolder(path, browsedFolder) : ParentFolder(path) == browsedFolder;
    }
    // As the window does: the preview names the font anew.
    void CurrentFontChanged() override
    {
        // Null unless set. OperationBench points it at its own preview.
        if (preview != nullptr)
            preview->SetFont();
    }

    PreviewState* preview = nullptr;
};

// Answers the operations' questions from a script. Without a scripted
// answer a question gets `fallback` (or Ok for a plain message).
class ScriptedUi final : public OperationUi {
public:
    struct Asked {
        std::string text;
        MessageIcon icon;
        MessageButtons buttons;
    };

    // Consumed front first, one per question. When it runs dry, each further question gets
    // fallback.
    std::deque<Answer> answers;
    Answer fallback = Answer::Yes;
    std::vector<Asked> asked;
    std::optional<std::string> folder;
    std::optional<std::string> archiveFile;
    // The mode dialogs: nothing means Cancel.
    std::optional<int> installChoice;
    std::optional<int> uninstallChoice;
    int modeDialogs = 0;
    // The status window: the run's overwrite answers, and a Stop after this
    // many entries.
    std::deque<Answer> overwriteAnswers;
    std::optional<std::size_t> stopAfter;
    std::vector<std::string> statusTitles;
    std::vector<std::string> propertiesShown;

    Answer Ask(const std::string& text, MessageIcon icon, MessageButtons buttons) override
    {
        asked.push_back({text, icon, buttons});
        // Plain messages are recorded but take no scripted answer, so a script lists answers only
        // for real questions.
        if (buttons == MessageButtons::Ok)
            return Answer::Ok;
        if (answers.empty())
            return fallback;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // An empty folder stands for a cancelled picker.
    std::optional<std::string> PickFolder(const std::string&) override { return folder; }
    std::optional<std::string> PickArchiveFile() override { return archiveFile; }
    // Counts the dialog even when it is cancelled. A choice is written into the settings before
    // returning true.
    bool ChooseInstallMode(ProgramSettings& settings) override
    {
        ++modeDialogs;
        if (!installChoice)
            return false;
        settings.InstallModeAsk = *installChoice;
        return true;
    }
    bool ChooseUninstallMode(ProgramSettings& settings) override
    {
        ++modeDialogs;
        if (!uninstallChoice)
            return false;
        settings.UnInstallModeAsk = *uninstallChoice;
        return true;
    }
    // Runs the whole run before returning. Overwrite questions take answers from overwriteAnswers,
    // and each one past the end gets No.
    void ShowStatus(StatusRun& run, const std::string&, const std::string& title) override
    {
        statusTitles.push_back(title);
        run.SetAskOverwrite([this](const std::string&) {
            if (overwriteAnswers.empty())
                return Answer::No;
            const Answer answer = overwriteAnswers.front();
            overwriteAnswers.pop_front();
            return answer;
        });
        Cancel cancel;
        ItemProgressFunctions<StatusRun::EntryDone> progress;
        // After each delivered entry, asks for a stop once run.position() has reached stopAfter.
        progress.delivered = [this, &run, &cancel](const StatusRun::EntryDone&) {
            if (stopAfter && run.position() >= *stopAfter)
                cancel.Stop();
        };
        run.Run(progress, cancel);
        // Keeps a copy so tests can inspect the entries after ShowStatus returns. Each call
        // replaces the previous copy.
        lastRun = std::make_unique<StatusRun>(run);
    }
    void ShowFileProperties(const std::string& path) override { propertiesShown.push_back(path); }

    std::unique_ptr<StatusRun> lastRun; // a copy of the last run, after it ended
};

// The state one operation works on, wired together.
struct OperationBench {
    CatalogueState catalogue;
    // Built from catalogue, which must be declared above it because members are initialised in
    // declaration order.
    PreviewState preview{catalogue};
    ProgramSettings settings;
    LanguageTable texts;
    ScriptedUi ui;
    RecordingHost host;

    // host.preview points into this bench, so a copied bench would leave its host pointing at the
    // original's preview.
    OperationBench() { host.preview = &preview; }

    OperationContext Context(PlatformServices& platform)
    {
        // Pairs the given platform with this bench's settings, state, UI and host.
        return {platform, catalogue, settings, texts, ui, host};
    }
};

// Every regular file below root with its bytes: a file lost or changed by a
// failed operation shows up as a difference.
inline std::map<std::string, std::string> Snapshot(const std::string& root)
{
    // Keys are paths relative to root, and values are whole file contents.
    std::map<std::string, std::string> files;
    // Any iteration error simply ends the walk, so a root that does not exist gives an empty map.
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file()) {
            std::string bytes;
            // A file that cannot be opened is still listed, with empty bytes.
            if (FILE* file = fopen(it->path().c_str(), "rb")) {
                char buffer[65536];
                for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, file)) > 0;)
                    bytes.append(buffer, n);
                fclose(file);
            }
            files[std::filesystem::relative(it->path(), root).string()] = std::move(bytes);
        }
    }
    return files;
}

// Each path as a file of the run, named after its file name without extension.
inline void AddFiles(StatusRun& run, const std::vector<std::string>& paths)
{
    // The stem drops folder and extension: "/s/f3.ttf" is named "f3". Every file is added as
    // TrueType.
    for (const std::string& path : paths)
        run.AddFile(path, std::filesystem::path(path).stem().string(), FontTypeTrueType);
}

// One outcome per entry, in the run's entry order.
inline std::vector<StatusEntry::Outcome> Outcomes(const StatusRun& run)
{
    std::vector<StatusEntry::Outcome> outcomes;
    for (const StatusEntry& entry : run.entries())
        outcomes.push_back(entry.outcome);
    return outcomes;
}

} // namespace glyvant::test
