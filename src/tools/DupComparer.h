#pragma once

#include "tools/ContentComparer.h"
#include "tools/DupCriteria.h"
#include "tools/DupProgress.h"
#include "tools/DupRow.h"
#include "tools/NameComparer.h"
#include "tools/TDupfile.h"

#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace glyvant {

// Builds the numbered duplicate sets over a sorted file list. Each file is
// compared only with the run of files after it that share its sort key (the
// size, or the name as the name rule sees it); files of that run that do not
// match it may form a set of their own when their turn comes.
class DupComparer {
public:
    using TypeNameOf = std::function<std::string(const std::string& path)>;

    DupComparer(DupProgress& progress, const DupCriteria& criteria, const NameComparer& names,
                TypeNameOf typeNameOf);

    // Appends a row per file put into a set. Returns false once stopped.
    bool Comparefiles(std::vector<TDupfile>& files, std::vector<DupRow>& rows);

    int setsFound() const { return m_sets; }
    // Files left out of every set because each was only another name (a
    // hard link) of a file it was compared with.
    std::uint64_t linksSkipped() const { return m_linksSkipped; }

private:
    bool ContentsOnlyMatch(TDupfile& first, TDupfile& second);
    bool NamedMatch(TDupfile& first, TDupfile& second);
    // Compares contents, noting a second name of the same file.
    bool SameContents(TDupfile& first, TDupfile& second);
    void AddPair(TDupfile& first, TDupfile& second, std::vector<DupRow>& rows);
    // The type name depends on the extension alone: asked once per extension.
    const std::string& TypeName(const std::string& path);

    DupProgress& m_progress;
    const DupCriteria& m_criteria;
    const NameComparer& m_names;
    TypeNameOf m_typeNameOf;
    ContentComparer m_contents;
    int m_sets = 0;
    std::uint64_t m_linksSkipped = 0;
    std::unordered_set<const TDupfile*> m_otherNames;
    std::string m_setTypeName;
    std::map<std::string, std::string> m_typeNames; // extension -> type name
};

} // namespace glyvant
