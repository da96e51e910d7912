/*
 * Copies both constant block tables, in table order, into a ReportTables. Code page rows become
 * name plus position, and Unicode rows become bit plus name.
 */
#include "chars/ReportCharacterTables.h"

#include "chars/CharacterTables.h"

namespace glyvant {

ReportTables ReportCharacterTables(const LanguageTable& language)
{
    ReportTables tables;
    const std::span<const TASCIIBlock> codePages = CodePageBlocks();
    for (std::size_t index = 0; index < codePages.size(); ++index)
        tables.codePages.push_back({CodePageBlockName(index, language), codePages[index].position});
    for (const TUnicodeBlock& block : UnicodeBlocks())
        tables.unicodeBlocks.push_back({block.bit, std::string(block.name)});
    return tables;
}

} // namespace glyvant
