/*
 * Keeps the main window's state apart from its widgets. The constructor builds the platform
 * services (real Linux ones unless some are passed in), the settings store and the font cache,
 * then the builder, file reader, scan and collection view, which share the platform, the reader
 * and the catalogue. All three list models load fonts through one LoadForDrawing hook. Start-up
 * calls ReadSettings, BuildInstalledList and ApplySettings in that order, and closing calls
 * ReleaseFonts before SaveSettings.
 */
#include "state/MainState.h"

#include "catalogue/StatusBarText.h"
#include "fontinfo/TextDecoding.h"
#include "platform/LinuxPlatform.h"
#include "view/QtDesktopHooks.h"

#include <utility>

namespace glyvant {
namespace {

// The form key used for every numbered or named text lookup in this file, such as the status bar
// texts.
constexpr const char* Main = LanguageTable::MainWindow;

// An empty name picks FontCache::DefaultFile. The cache object is returned whether or not Open
// succeeds, so callers learn of a failure from isConnected.
std::unique_ptr<FontCache> OpenedCache(const std::string& file)
{
    auto cache = std::make_unique<FontCache>(file.empty() ? FontCache::DefaultFile() : file);
    // A failure is silent here; the options window shows it.
    cache->Open();
    return cache;
}

std::unique_ptr<PlatformServices> RealOr(std::unique_ptr<PlatformServices> platform)
{
    // Keeps services passed in, as tests do; otherwise builds the Linux services with the Qt
    // desktop hooks.
    return platform ? std::move(platform) : std::make_unique<LinuxPlatform>(QtDesktopHooks());
}

} // namespace

// Members later in this list take *m_platform and m_cache.get(), so m_platform and m_cache must be
// built before them.
MainState::MainState(Options options)
    : m_platform(RealOr(std::move(options.platform))),
      m_store(options.settingsFile.empty() ? SettingsStore() : SettingsStore(options.settingsFile)),
      m_cache(OpenedCache(options.cacheFile)),
      m_builder(*m_platform, Reader, Catalogue),
      m_fileReader(Reader, Catalogue, m_cache.get()),
      m_scan(*m_platform, m_fileReader, Catalogue, m_cache.get()),
      m_collections(options.collectionsFolder.empty() ? CollectionList::DefaultFolder() : options.collectionsFolder,
                    Language),
      m_collectionView(*m_platform, m_fileReader, Catalogue),
      m_installedModel(Language),
      m_browseModel(Language),
      m_collectionModel(Language)
{
    // Without a connection every file is read, silently, as after a failed
    // write; "Repair database" clears the mark.
    Catalogue.DatabaseProblem = !m_cache->isConnected();
    // Only the collection model is put into collection view mode; the other two keep their
    // default.
    m_collectionModel.SetCollectionView(true);
    // Each list asks MainState to load a pending row's font, so m_loadsForDrawing counts the loads
    // of all three lists.
    for (FontListModel* model : {&m_installedModel, &m_browseModel, &m_collectionModel})
        model->SetLoadFont([this](TGvFont& record) { return LoadForDrawing(record); });
    // Hands the catalogue raw pointers into m_collectionView's records. They stay valid only until
    // that view is cleared, as ReleaseFonts does.
    Catalogue.CollectionViewRecords = [this] {
        std::vector<const TGvFont*> records;
        for (const auto& record : m_collectionView.records())
            records.push_back(record.get());
        return records;
    };
    // Applies the default Settings.ShowInvalid before any settings are read; ReadSettings applies
    // the stored value later.
    FilterChanged();
}

MainState::~MainState()
{
    // The views point into the lists: empty them before the records go.
    for (FontListModel* model : {&m_installedModel, &m_browseModel, &m_collectionModel})
        model->Clear();
}

// Installed, and any value outside the three named tabs, falls through to the installed model.
TranslatedFontListModel& MainState::model(LeftTab tab)
{
    switch (tab) {
    case LeftTab::Browse:
        return m_browseModel;
    case LeftTab::Collections:
        return m_collectionModel;
    case LeftTab::Installed:
        break;
    }
    return m_installedModel;
}

const TranslatedFontListModel& MainState::model(LeftTab tab) const
{
    // Reuses the non-const overload. It only picks a member to return, so nothing is modified
    // through the cast.
    return const_cast<MainState*>(this)->model(tab);
}

// FilterChanged runs after Clear and Update so that the ShowInvalid just read from the settings
// ends up in the cleared filter before it is installed into the catalogue.
void MainState::ReadSettings()
{
    Settings.Read(m_store);
    Language.SetLanguage(Settings.Language);
    // The filter starts cleared; hiding invalid fonts is an option.
    Filter.Clear();
    Filter.Update();
    FilterChanged();
}

// Call this after Settings.ShowInvalid changes; the filter takes the value only here.
void MainState::FilterChanged()
{
    Filter.ShowInvalid = Settings.ShowInvalid;
    InstallFilter(Filter, Catalogue);
}

void MainState::BuildInstalledList(Progress& progress)
{
    // Copied just before the build starts, so the build uses the current setting.
    // FillInstalledView copies it again for the same reason.
    Catalogue.ShowRotatedFonts = Settings.ShowRotatedFonts;
    m_builder.Start(progress);
}

void MainState::ApplySettings()
{
    // The preview takes the settings first; the text it derives is then pushed into every list
    // model.
    Preview.ApplySettings(Settings);
    SetListPreviewText(Preview.listPreviewText());
}

void MainState::FillInstalledView(const std::function<void()>& fullRead)
{
    Catalogue.ShowRotatedFonts = Settings.ShowRotatedFonts;
    m_installedModel.SetEntries(m_builder.LoadFonts(fullRead));
}

bool MainState::LoadForDrawing(TGvFont& record)
{
    // An empty path fails without counting. Every other call counts, even one whose load fails.
    if (record.FontPath.empty())
        return false;
    ++m_loadsForDrawing;
    return m_platform->LoadForDrawing(record.FontPath).ok();
}

bool MainState::SelectListFont(TGvFont& entry)
{
    const SelectionOutcome outcome = Preview.SelectFont(entry, SelectionList::BrowseOrCollection);
    // The font the preview no longer needs is unloaded before the new row's font is loaded.
    if (!outcome.unloadFirst.empty())
        m_platform->UnloadForDrawing(outcome.unloadFirst);
    if (entry.LoadPending) {
        // The load's result is ignored and LoadPending is cleared either way, so a failed load is
        // not tried again on the next selection.
        m_platform->LoadForDrawing(entry.FontPath);
        entry.LoadPending = false;
    }
    return outcome.applied;
}

void MainState::SetListPreviewText(const std::string& text)
{
    Preview.SetListPreviewText(text);
    // Each model gets the preview's text, which comes from Preview.SetListPreviewText and so may
    // differ from the text passed in.
    for (FontListModel* model : {&m_installedModel, &m_browseModel, &m_collectionModel})
        model->SetPreviewText(Preview.listPreviewText());
}

bool MainState::AppendToStudioText(std::uint32_t code)
{
    // Refuses code points U+D800 to U+DFFF and above U+10FFFF. For example, 0x1F600 is appended as
    // four UTF-8 bytes, while 0xD83D returns false and leaves the text unchanged.
    if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return false;
    AppendUtf8(Settings.UnicodeString, code);
    // The studio's edit box is told only when a handler is set; the text changes either way.
    if (StudioTextChanged)
        StudioTextChanged();
    return true;
}

void MainState::ReleaseFonts()
{
    // Drawing loads are this process's own: nothing changes for other
    // programs, so nothing is announced.
    for (auto [path, unload] : {std::pair{&Catalogue.PreviewPath1, &Catalogue.PreviewUnload1},
                                std::pair{&Catalogue.PreviewPath2, &Catalogue.PreviewUnload2}}) {
        // A slot with no path was never loaded, so it is skipped.
        if (path->empty())
            continue;
        *unload = true;
        // The slot's unload flag stays true only while this unload runs. The path is then cleared,
        // so a second ReleaseFonts does nothing for this slot.
        m_platform->UnloadForDrawing(*path);
        path->clear();
        *unload = false;
    }

    // What the program loaded to draw a row goes; loads by the user stay.
    m_collectionModel.Clear();
    // The models and the collection view are emptied before the browse records are popped, so no
    // view still points at a record that is gone.
    m_collectionView.Clear();
    m_browseModel.Clear();
    auto& records = Catalogue.BrowseRecords;
    while (!records.empty()) {
        const TGvFont& record = *records.back();
        // A row still marked LoadPending was never loaded here, and a row without a path has
        // nothing to unload; both are only dropped.
        if (!record.LoadPending && !record.FontPath.empty())
            m_platform->UnloadForDrawing(record.FontPath);
        records.pop_back();
    }
    // Reset together with the records, so the browse count does not report files that are no
    // longer listed.
    Catalogue.BrowseFileCount = 0;
}

Status MainState::SaveSettings()
{
    // Returns the store's status, and nothing else is done about it here.
    return Settings.Write(m_store);
}

std::optional<std::string> MainState::StatusText(LeftTab tab, bool folderOrCollectionSelected,
                                                 std::size_t selected, bool busy) const
{
    // "shown" is the number of rows the tab's model currently has.
    const auto shown = static_cast<std::size_t>(model(tab).rowCount());
    // Builds " <shown><text 614><total><fontsText><selected><text 616>". For example, shown 12,
    // total 40 and selected 1 give " 12", then text 614, "40", fontsText, "1", text 616.
    const auto count = [&](std::size_t total, const std::string& fontsText) {
        // Appended step by step: the one-expression form trips a false
        // -Wrestrict in GCC 12's optimiser.
        std::string text = " ";
        text += std::to_string(shown);
        text += Language.Text(Main, 614);
        text += std::to_string(total);
        text += fontsText;
        text += std::to_string(selected);
        text += Language.Text(Main, 616);
        return text;
    };
    switch (tab) {
    case LeftTab::Installed:
        // The installed tab always gets a text, busy or not.
        return count(Catalogue.InstalledFontList.size(), Language.Text(Main, 615));
    case LeftTab::Browse:
        // nullopt, unlike the empty string below, comes back when StatusRefreshDue says this count
        // is not to be shown now.
        if (!StatusRefreshDue(busy, Catalogue.BrowseFileCount))
            return std::nullopt;
        if (!folderOrCollectionSelected)
            return std::string();
        return count(Catalogue.BrowseFileCount, Language.Text(Main, "Status.BrowseFonts"));
    case LeftTab::Collections:
        if (!StatusRefreshDue(busy, Catalogue.CollectionFileCount))
            return std::nullopt;
        // With nothing chosen, the browse tab gets an empty text and the collection tab gets a
        // prompt.
        if (!folderOrCollectionSelected)
            return Language.Text(Main, "Status.NoCollection");
        return count(Catalogue.CollectionFileCount, Language.Text(Main, "Status.CollectionFonts"));
    }
    return std::nullopt;
}

std::vector<const TGvFont*> MainState::ListRecords(LeftTab tab) const
{
    const auto& entries = model(tab).entries();
    // Copies the pointers in list order. They stay valid only as long as the model keeps those
    // entries.
    return {entries.begin(), entries.end()};
}

const TGvFont* MainState::FindInList(LeftTab tab, const std::string& name) const
{
    // Linear search with an exact, case-sensitive comparison. It returns the first match when
    // names repeat, and null when there is none.
    for (const TGvFont* record : model(tab).entries())
        if (record->FontName == name)
            return record;
    return nullptr;
}

} // namespace glyvant
