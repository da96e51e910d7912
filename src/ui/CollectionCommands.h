#pragma once

#include "catalogue/BrowseFinder.h"
#include "organise/CollectionView.h"
#include "ui/JobRunner.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace glyvant {

class CollectionsTab;
class TfrmMain;

// The handlers of the collections: the buttons and context menu of the
// Collections tab, the "Add To Collection" sub-menu and "Remove From
// Collection" of the font lists' context menu, and the filling of the
// collection's font list when a collection is selected.
class CollectionCommands : public QObject {
    Q_OBJECT

public:
    // The name dialog: title and prefilled text (both empty for a new
    // collection); nothing when cancelled. Tests replace it.
    using AskName = std::function<std::optional<std::string>(const QString& title, const QString& text)>;
    // A Yes/No/Cancel warning; true for Yes.
    using Confirm = std::function<bool(const QString& text)>;

    explicit CollectionCommands(TfrmMain& window);

    void SetDialogs(AskName askName, Confirm confirm);

    // Start-up: the collections from their folder, each with its row, then
    // the sub-menu. A file not read whole is named in a message.
    void ReadCollections();

    void btnNewCollectionClick();
    void btnDeleteCollectionClick();
    void btnRenameCollectionClick();
    void btnLoadCollectionClick();
    void btnUnloadCollectionClick();
    void btnStopClick();
    // Fills the collection's font list from the selected row, reading the
    // members on a thread of its own; a selection made while a fill runs
    // stops that fill and fills again once it has ended.
    void lstCollectionsSelectItem();
    // The sub-menu item of a collection: the selected fonts of the active list go in.
    void MyOnClickProc(const std::string& collection);
    void RemoveFromList1Click();
    void createCollectionmenus();
    void UpdateCollectionActions();

    bool filling() const { return m_jobs.busy(); }
    const JobRunner& jobs() const { return m_jobs; }
    // The window closes: a fill stops and its end is applied before this
    // returns; no fill starts afterwards.
    void Finish();

private:
    struct FillOutcome {
        CollectionView::Outcome read;
        bool databaseProblem = false;
    };

    CollectionsTab& tab() const;
    void AppendFilledRows(std::vector<CollectionView::Found>& found);
    void FillEnded(const FillOutcome& outcome);
    std::string selectedCollection() const;

    TfrmMain& m_window;
    AskName m_askName;
    Confirm m_confirm;
    // Reads the members on the fill's thread with a reader of its own.
    BrowseFinder m_finder;
    bool m_finished = false;
    // Last: its thread uses the finder, and ends before the finder goes.
    JobRunner m_jobs;
};

} // namespace glyvant
