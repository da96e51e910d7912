#pragma once

#include <QIcon>

#include <vector>

namespace glyvant {

// The program's own small pictures: the tool bar buttons, the font type
// icons of the lists and the window icon. Drawn with QPainter so they look
// the same on every desktop, themed or not.
class DrawnIcons {
public:
    enum class Tool {
        Print,
        Report,
        Options,
        Refresh,
        Filter,
        ClearFilter,
        CopyTo,
        MoveTo,
        Archive,
        Help,
        Find,
        Cancel,
        Subfolders,
        Favorites,
    };

    static QIcon ToolIcon(Tool tool);
    // TrueType, OpenType, Type 1, other: the list's icon indexes 0 to 3.
    // Made anew on each call (icons must not outlive the application), so
    // callers keep them.
    static std::vector<QIcon> FontTypeIcons();
    // The program's icon from its resources, or a drawn one when the SVG
    // cannot be read here.
    static QIcon ApplicationIcon();
};

} // namespace glyvant
