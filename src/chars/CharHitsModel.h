#pragma once

#include "chars/CharacterSearch.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace glyvant {

// The hits of the character search as a list of four columns: the
// character, its number, its name and its table. The list owns its hits; a
// new search replaces them in one step.
class CharHitsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { ColumnChar = 0, ColumnNumber = 1, ColumnName = 2, ColumnTable = 3, ColumnCount = 4 };

    explicit CharHitsModel(QObject* parent = nullptr);

    void SetHits(std::vector<CharSearchHit> hits);
    void Clear();
    const std::vector<CharSearchHit>& hits() const { return m_hits; }
    // The hit of a row, or null.
    const CharSearchHit* hitAt(int row) const;
    // The column captions, in the interface language.
    void SetCaptions(const QStringList& captions);

    // The character a hit shows: one UTF-16 code unit.
    static QString CharacterText(std::int32_t code);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<CharSearchHit> m_hits;
    QStringList m_captions;
};

} // namespace glyvant
