#pragma once

#include <QIcon>
#include <QStyledItemDelegate>

#include <vector>

namespace glyvant {

class MainState;
class RawFontCache;
struct TGvFont;

// Draws the rows of the font lists: purple system fonts, green active
// fonts in the name column, the preview colours in the example column,
// the font type icons, and the example itself in the row's own font. The
// example is drawn from the very file the row names (so an installed font
// of the same family cannot stand in for it); a row without a file that
// can be drawn falls back to a font chosen by family name.
class FontExampleDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    FontExampleDelegate(const MainState& state, RawFontCache& fonts, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    void PaintExample(QPainter* painter, const QStyleOptionViewItem& option, const TGvFont& record,
                      const QString& text) const;
    // Draws text in the file's own font; false when the file cannot be used.
    bool DrawFromFile(QPainter* painter, const QRect& rect, const TGvFont& record, const QString& text,
                      qreal pixelSize) const;

    const MainState& m_state;
    RawFontCache& m_fonts;
    std::vector<QIcon> m_typeIcons;
};

} // namespace glyvant
