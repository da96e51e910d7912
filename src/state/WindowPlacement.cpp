/*
 * Reads and writes the main window's geometry, show state, browse folder and a few control
 * settings in the Params key. Read resets to the defaults, then accepts each number only inside
 * its range through ReadInRange. Write writes only what is known: a missing position, empty folder
 * or missing panel height leaves the stored value alone. Statuses are folded so the first failure
 * is returned.
 */
#include "state/WindowPlacement.h"

namespace glyvant {
namespace {

constexpr const char* Params = SettingsStore::kParams;

constexpr const char* LeftName = "Left";
constexpr const char* TopName = "Top";
constexpr const char* WidthName = "Width";
constexpr const char* HeightName = "Height";
constexpr const char* StateName = "WindowState";
constexpr const char* BrowseFolderName = "BrowseFolder";
constexpr const char* GridFontSizeName = "cbxGridFontSize.ItemIndex";
constexpr const char* NumName = "chkNum.Checked";
constexpr const char* NameName = "chkName.Checked";
constexpr const char* CharName = "chkChar.Checked";
constexpr const char* Char1HeightName = "pnlChar1.Height";
constexpr const char* Char2HeightName = "pnlchar2.Height";
constexpr const char* SubdirName = "btnSubdir.Down";

// Beyond any screen; a larger stored value is damage, not a window.
constexpr int LargestExtent = 32767;
constexpr int GridFontSizeCount = 8;
constexpr int SmallestDetailPanel = 50;

// The store is asked for low - 1 as its fallback. For Width with low 630, a missing value reads as
// 629, yields nothing, and Read turns that into DefaultWidth 967.
std::optional<int> ReadInRange(SettingsStore& store, const char* name, int low, int high)
{
    // A missing or unreadable value reads as one below the range.
    const int value = store.ReadInteger(Params, name, low - 1);
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

Status Combine(Status first, const Status& next)
{
    return first.ok() ? next : first;
}

} // namespace

void WindowPlacement::Read(SettingsStore& store)
{
    *this = WindowPlacement();
    const auto left = ReadInRange(store, LeftName, -LargestExtent, LargestExtent);
    const auto top = ReadInRange(store, TopName, -LargestExtent, LargestExtent);
    // The position is taken only as a pair; a valid Left with a damaged Top leaves both unset.
    if (left && top) {
        Left = left;
        Top = top;
    }
    Width = ReadInRange(store, WidthName, MinimumWidth, LargestExtent).value_or(DefaultWidth);
    Height = ReadInRange(store, HeightName, MinimumHeight, LargestExtent).value_or(DefaultHeight);
    // Values 0..2 are accepted, but only 2 restores Maximized. A stored 1 (minimised) and anything
    // out of range give Normal.
    const int state = ReadInRange(store, StateName, 0, 2).value_or(0);
    State = state == static_cast<int>(ShowState::Maximized) ? ShowState::Maximized : ShowState::Normal;

    BrowseFolder = store.ReadText(Params, BrowseFolderName, "");
    // Eight grid font sizes, indices 0..7; anything else gives index 3.
    GridFontSizeItemIndex = ReadInRange(store, GridFontSizeName, 0, GridFontSizeCount - 1).value_or(3);
    NumChecked = store.ReadBool(Params, NumName, true);
    NameChecked = store.ReadBool(Params, NameName, true);
    CharChecked = store.ReadBool(Params, CharName, true);
    // A panel height below 50 or missing stays unset rather than defaulted.
    Char1Height = ReadInRange(store, Char1HeightName, SmallestDetailPanel, LargestExtent);
    Char2Height = ReadInRange(store, Char2HeightName, SmallestDetailPanel, LargestExtent);
    SubdirDown = store.ReadBool(Params, SubdirName, false);
}

Status WindowPlacement::Write(SettingsStore& store) const
{
    // This write opens no batch of its own; called from ProgramSettings::Write it runs inside that
    // batch.
    Status status = Status::Ok();
    if (Left && Top) {
        status = Combine(status, store.WriteInteger(Params, LeftName, *Left));
        status = Combine(status, store.WriteInteger(Params, TopName, *Top));
    }
    status = Combine(status, store.WriteInteger(Params, WidthName, Width));
    status = Combine(status, store.WriteInteger(Params, HeightName, Height));
    // The state is written as its number, Minimized included; Read turns that back into Normal.
    status = Combine(status, store.WriteInteger(Params, StateName, static_cast<int>(State)));
    if (!BrowseFolder.empty())
        status = Combine(status, store.WriteText(Params, BrowseFolderName, BrowseFolder));
    status = Combine(status, store.WriteInteger(Params, GridFontSizeName, GridFontSizeItemIndex));
    status = Combine(status, store.WriteBool(Params, NumName, NumChecked));
    status = Combine(status, store.WriteBool(Params, NameName, NameChecked));
    status = Combine(status, store.WriteBool(Params, CharName, CharChecked));
    // Unset heights are skipped, so the heights already stored remain.
    if (Char1Height)
        status = Combine(status, store.WriteInteger(Params, Char1HeightName, *Char1Height));
    if (Char2Height)
        status = Combine(status, store.WriteInteger(Params, Char2HeightName, *Char2Height));
    status = Combine(status, store.WriteBool(Params, SubdirName, SubdirDown));
    return status;
}

} // namespace glyvant
