/*
 * Wraps the base font list model and replaces, with words from the language table's main-window
 * section, the display text of the style, type and example columns and the horizontal headers. The
 * base data always runs first. Its value is returned unchanged for other roles, for other columns
 * and for rows with no record. Retranslate signals views to fetch every header and cell again.
 */
#include "view/TranslatedFontListModel.h"

#include "catalogue/FontColumns.h"
#include "state/LanguageTable.h"

namespace glyvant {
namespace {

constexpr int InvalidFontMessage = 704;
constexpr const char* FontNotFoundKey = "Cell.FontNotFound";
constexpr int HighestFontFamily = 5;
constexpr int HighestFontType = 5;

// A value outside 1..highest becomes 0: a FontFamily of 9 reads the key "FontStyle.0", while 3
// reads "FontStyle.3".
std::string Numbered(const char* prefix, int value, int highest)
{
    return std::string(prefix) + std::to_string(value >= 1 && value <= highest ? value : 0);
}

} // namespace

TranslatedFontListModel::TranslatedFontListModel(const LanguageTable& language, QObject* parent)
    : FontListModel(parent), m_language(language)
{
}

QString TranslatedFontListModel::Text(const std::string& key) const
{
    return QString::fromStdString(m_language.Text(LanguageTable::MainWindow, key));
}

QVariant TranslatedFontListModel::data(const QModelIndex& index, int role) const
{
    // The base class loads a pending font when the example is asked for, so
    // it always runs first.
    QVariant value = FontListModel::data(index, role);
    const TGvFont* record = entryAt(index.row());
    // entryAt gives null for a row without a record, and the base value then stands.
    if (role != Qt::DisplayRole || record == nullptr)
        return value;
    switch (index.column()) {
    case ColumnStyle:
        return Text(Numbered("FontStyle.", record->FontFamily, HighestFontFamily));
    case ColumnType:
        return Text(Numbered("FontType.", record->FontType, HighestFontType));
    case ColumnExample:
        // A message instead of the example: a name-less record whose file
        // exists is invalid, anything else that is not drawn is missing.
        if (record->FontName.empty() || (isCollectionView() && record->IsMissing)) {
            // Detection compares against the base model's English text, so it holds only while the
            // base model writes exactly "Invalid font".
            const bool invalid = value.toString() == QLatin1String("Invalid font");
            return invalid ? QString::fromStdString(m_language.Text(LanguageTable::MainWindow, InvalidFontMessage))
                           : Text(FontNotFoundKey);
        }
        return value;
    default:
        return value;
    }
}

QVariant TranslatedFontListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Other sections, vertical headers and other roles fall through to the base headers.
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section >= 0 && section < FontColumnCount)
        return Text("Column." + std::to_string(section));
    return FontListModel::headerData(section, orientation, role);
}

void TranslatedFontListModel::Retranslate()
{
    emit headerDataChanged(Qt::Horizontal, 0, FontColumnCount - 1);
    // With no rows, index(0, 0) would be invalid, so only the header signal is sent.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, FontColumnCount - 1), {Qt::DisplayRole});
}

} // namespace glyvant
