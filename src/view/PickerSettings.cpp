/*
 * Loads and saves PickerSettings in the settings group "Colors", under keys named after the
 * picker's controls. Read starts from the defaults and passes each one as the fallback for its
 * key. It then clamps or rejects values that are out of range. Write puts every field into one
 * batch, so the status EndBatch returns covers all of them.
 */
#include "view/PickerSettings.h"

#include <algorithm>

namespace glyvant {

namespace {

// Indexed by Crosshair's values 0 to 2, so the enum's order and this array must match.
constexpr const char* CrosshairNames[3] = {"mnuCrossNone.Checked", "mnuCrossCross.Checked",
                                           "mnuCrossRectangle.Checked"};

std::string SwatchName(std::size_t index)
{
    // Swatch indexes 0 to 5 become the keys mempan1.Color to mempan6.Color.
    return "mempan" + std::to_string(index + 1) + ".Color";
}

} // namespace

PickerSettings PickerSettings::Read(SettingsStore& store)
{
    PickerSettings s;
    const char* group = Group;
    s.left = store.ReadInteger(group, "Left", s.left);
    s.top = store.ReadInteger(group, "Top", s.top);
    // Clamped rather than reset: a stored 5 becomes 2 (maximised), and -1 becomes 0.
    s.windowState = std::clamp(store.ReadInteger(group, "WindowState", s.windowState), 0, 2);
    s.zoomOn = store.ReadBool(group, "chkzoomenabled.Checked", s.zoomOn);
    s.zoomItem = store.ReadInteger(group, "cbxZoom.ItemIndex", s.zoomItem);
    // Item i stands for zoom factor i + 1, so 0 to 19 are valid. Anything else goes back to item
    // 4, "Zoom x 5".
    if (s.zoomItem < 0 || s.zoomItem >= Magnifier::MaxZoom)
        s.zoomItem = Magnifier::DefaultZoom - 1;
    const PickerSettings defaults;
    // Gives the default instead of clamping: a stored size of 300 becomes 8, not 250.
    const auto within = [](int value, int low, int high, int fallback) {
        return value >= low && value <= high ? value : fallback;
    };
    // -1 means no notation chosen; 0 to 9 are the list's items.
    s.displayItem = within(store.ReadInteger(group, "cbxDisplay.ItemIndex", s.displayItem), -1, 9, defaults.displayItem);
    s.fontName = store.ReadWideText(group, "Panel1.Font.Name", s.fontName);
    s.fontSize = within(store.ReadInteger(group, "Panel1.Font.Size", s.fontSize), 1, 250, defaults.fontSize);
    // Keeps only the four style bits: a stored 19 (16 + 2 + 1) gives 3, bold italic.
    s.fontStyle = store.ReadInteger(group, "Panel1.Font.Style", s.fontStyle) & 15;
    s.fontColour = store.ReadColour(group, "Panel1.Font.Color", s.fontColour);
    // The three menu checks; the first one checked wins.
    for (int mode = 0; mode < 3; ++mode)
        if (store.ReadBool(group, CrosshairNames[mode], mode == static_cast<int>(s.crosshair))) {
            s.crosshair = static_cast<Crosshair>(mode);
            break;
        }
    for (std::size_t i = 0; i < s.swatches.size(); ++i)
        s.swatches[i] = store.ReadColour(group, SwatchName(i), s.swatches[i]);
    return s;
}

Status PickerSettings::Write(SettingsStore& store) const
{
    const char* group = Group;
    // The batch is opened before the first write so that every key goes out together.
    store.BeginBatch();
    store.WriteInteger(group, "Left", left);
    store.WriteInteger(group, "Top", top);
    store.WriteInteger(group, "WindowState", windowState);
    store.WriteBool(group, "chkzoomenabled.Checked", zoomOn);
    store.WriteInteger(group, "cbxZoom.ItemIndex", zoomItem);
    store.WriteInteger(group, "cbxDisplay.ItemIndex", displayItem);
    store.WriteWideText(group, "Panel1.Font.Name", fontName);
    store.WriteInteger(group, "Panel1.Font.Size", fontSize);
    store.WriteInteger(group, "Panel1.Font.Style", fontStyle);
    store.WriteColour(group, "Panel1.Font.Color", fontColour);
    for (int mode = 0; mode < 3; ++mode)
        store.WriteBool(group, CrosshairNames[mode], mode == static_cast<int>(crosshair));
    for (std::size_t i = 0; i < swatches.size(); ++i)
        store.WriteColour(group, SwatchName(i), swatches[i]);
    return store.EndBatch();
}

} // namespace glyvant
