/*
 * Presents the hits of the character search to Qt views as a flat table. SetHits swaps the whole
 * list inside a model reset, data looks rows up through hitAt, and headers come from captions that
 * are set separately.
 */
#include "chars/CharHitsModel.h"

namespace glyvant {

CharHitsModel::CharHitsModel(QObject* parent) : QAbstractTableModel(parent) {}

void CharHitsModel::SetHits(std::vector<CharSearchHit> hits)
{
    // The reset brackets the swap so that attached views drop every old row and index before the
    // vector changes.
    beginResetModel();
    m_hits = std::move(hits);
    endResetModel();
}

void CharHitsModel::Clear()
{
    SetHits({});
}

const CharSearchHit* CharHitsModel::hitAt(int row) const
{
    // An invalid index has row -1, and the negative check comes before the size_t cast so such
    // rows never wrap to a huge value.
    if (row < 0 || static_cast<std::size_t>(row) >= m_hits.size())
        return nullptr;
    return &m_hits[static_cast<std::size_t>(row)];
}

void CharHitsModel::SetCaptions(const QStringList& captions)
{
    m_captions = captions;
    // Captions do not touch row data, so only a header repaint is signalled, across all four
    // columns.
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

QString CharHitsModel::CharacterText(std::int32_t code)
{
    return QString(QChar(static_cast<char16_t>(code)));
}

int CharHitsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_hits.size());
}

int CharHitsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CharHitsModel::data(const QModelIndex& index, int role) const
{
    const CharSearchHit* hit = hitAt(index.row());
    if (hit == nullptr)
        return {};
    if (role == Qt::TextAlignmentRole) {
        if (index.column() == ColumnChar)
            return int(Qt::AlignCenter);
        if (index.column() == ColumnNumber)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case ColumnChar:
        return CharacterText(hit->code);
    case ColumnNumber:
        return QString::number(hit->code);
    case ColumnName:
        // The table texts are read as Latin-1 with the view's explicit length, so no terminator is
        // needed.
        return QString::fromLatin1(hit->name.data(), static_cast<qsizetype>(hit->name.size()));
    case ColumnTable:
        return QString::fromLatin1(hit->table.data(), static_cast<qsizetype>(hit->table.size()));
    default:
        return {};
    }
}

QVariant CharHitsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections past the captions set so far show no text, so before SetCaptions every header is
    // blank.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_captions.size())
        return {};
    return m_captions[section];
}

} // namespace glyvant
