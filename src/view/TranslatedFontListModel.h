#pragma once

#include "catalogue/FontListModel.h"

namespace glyvant {

class LanguageTable;

// A font list model whose headers, style and type words and example
// messages ("Invalid font", "Font not Found") follow the interface
// language. Sorting still compares the English words.
class TranslatedFontListModel : public FontListModel {
    Q_OBJECT

public:
    explicit TranslatedFontListModel(const LanguageTable& language, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // After a change of language: every header and cell is shown again.
    void Retranslate();

private:
    QString Text(const std::string& key) const;

    const LanguageTable& m_language;
};

} // namespace glyvant
