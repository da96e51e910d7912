#pragma once

#include "operations/OperationContext.h"
#include "operations/OperationKinds.h"

#include <cstddef>
#include <string>

namespace glyvant {

struct TGvFont;

// "Uninstall": the selected fonts of any list are unregistered, unloaded and
// their files kept, sent to the Trash or moved to the uninstall folder, with
// the system-font warning and the confirmation question.
class UninstallOperation {
public:
    explicit UninstallOperation(const OperationContext& context);

    // Returns the number of fonts processed.
    std::size_t Run(ListTab tab);

private:
    enum class Verdict { Go, Skip, EndLoop, EndAll };

    struct InstalledFiles {
        std::string font;
        std::string metrics;
    };

    Verdict Confirm(const TGvFont& font, bool& all);
    // The files that leave with the font in CurrentFont.
    InstalledFiles FilesOf(ListTab tab, const TGvFont* listRecord) const;
    // Takes the font's record out of the installed-font list and the
    // installed view, and destroys it.
    void Forget(const TGvFont* listRecord, const TGvFont*& remembered);
    bool MayReplace(const std::string& target);

    OperationContext m_context;
};

} // namespace glyvant
