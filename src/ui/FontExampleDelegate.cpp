/*
 * Paints the rows of the font list views, taking the record behind each row from the model's
 * RecordRole. initStyleOption adds the type icon and the system and active colours, and sizeHint
 * takes the row height from the preview size. paint sends the example column to PaintExample,
 * which draws the style's background first. The text is then drawn through DrawFromFile with a
 * QRawFont from RawFontCache for the record's own file, or else with a QFont chosen by family. All
 * other columns, and rows without a record, are painted by QStyledItemDelegate.
 */
#include "ui/FontExampleDelegate.h"

#include "catalogue/FontColumns.h"
#include "catalogue/FontListModel.h"
#include "state/MainState.h"
#include "ui/DrawnIcons.h"
#include "view/RawFontCache.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>

namespace glyvant {
namespace {

const QColor SystemFontColour(128, 0, 128);
const QColor ActiveFontColour(0, 128, 0);
// Family used for records marked missing.
constexpr const char* MissingFontFace = "Arial";
constexpr int TextMargin = 3;
// Turns the preview's point size into pixels: at 96 dpi, 12 points give 12 * 96 / 72 = 16 pixels.
constexpr qreal PointsPerInch = 72.0;

QColor ToColor(Rgb colour)
{
    return QColor(colour.r, colour.g, colour.b);
}

TGvFont* RecordOf(const QModelIndex& index)
{
    // Null when the index carries no record, which sends every method below to the base behaviour.
    return index.data(FontListModel::RecordRole).value<TGvFont*>();
}

} // namespace

FontExampleDelegate::FontExampleDelegate(const MainState& state, RawFontCache& fonts, QObject* parent)
    : QStyledItemDelegate(parent), m_state(state), m_fonts(fonts), m_typeIcons(DrawnIcons::FontTypeIcons())
{
}

QSize FontExampleDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Every row takes the node height of the current preview size, whatever height the base hint
    // gave.
    size.setHeight(PreviewSizeAt(m_state.Preview.listPreviewSize()).nodeHeight);
    return size;
}

void FontExampleDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const TGvFont* record = RecordOf(index);
    if (record == nullptr)
        return;
    if (index.column() == ColumnFontName) {
        const QVariant icon = index.data(FontListModel::IconIndexRole);
        const auto& icons = m_typeIcons;
        // An index without an icon role value uses icon 3; a value outside the icon list leaves
        // the row without an icon.
        const int which = icon.isValid() ? icon.toInt() : 3;
        if (which >= 0 && which < static_cast<int>(icons.size())) {
            option->icon = icons[static_cast<std::size_t>(which)];
            option->features |= QStyleOptionViewItem::HasDecoration;
            option->decorationSize = QSize(16, 16);
        }
    }
    const ProgramSettings& settings = m_state.Settings;
    // A system font turns purple first; in the name column an active font is then set green, so
    // green wins when both apply.
    if (settings.SystemFonts && record->IsSystem)
        option->palette.setColor(QPalette::Text, SystemFontColour);
    if (index.column() == ColumnFontName && settings.InstalledFonts && record->IsActive)
        option->palette.setColor(QPalette::Text, ActiveFontColour);
}

void FontExampleDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    const TGvFont* record = RecordOf(index);
    if (index.column() != ColumnExample || record == nullptr) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Asking for the text is what loads a pending font, before drawing it.
    const QString text = index.data(Qt::DisplayRole).toString();
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Clearing the text lets the style's CE_ItemViewItem call in PaintExample draw background,
    // selection and focus without text of its own.
    opt.text.clear();
    PaintExample(painter, opt, *record, text);
}

void FontExampleDelegate::PaintExample(QPainter* painter, const QStyleOptionViewItem& option,
                                       const TGvFont& record, const QString& text) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const bool showColours = m_state.Settings.ShowColors;
    QColor textColour = option.palette.color(QPalette::Text);
    QStyleOptionViewItem background = option;
    // The preview colours apply only to unselected rows; a selected row keeps the highlight and
    // takes HighlightedText from the active or inactive group, depending on the window state.
    if (showColours && !selected) {
        background.backgroundBrush = QBrush(ToColor(m_state.Preview.BackgroundColor));
        textColour = ToColor(m_state.Preview.TextColor);
    }
    if (selected)
        textColour = option.palette.color(option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive,
                                          QPalette::HighlightedText);
    // The row's selection and focus frame, without text.
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : nullptr;
    if (style != nullptr)
        style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    const QRect rect = option.rect.adjusted(TextMargin, 0, -TextMargin, 0);
    const int points = PreviewSizeAt(m_state.Preview.listPreviewSize()).exampleSize;
    // Without a paint device the conversion assumes 96 dpi.
    const qreal dpi = painter->device() != nullptr ? painter->device()->logicalDpiY() : 96;
    const qreal pixelSize = points * dpi / PointsPerInch;

    painter->save();
    // Clipped to the cell, so a tall font cannot paint over the neighbouring rows.
    painter->setClipRect(option.rect);
    painter->setPen(textColour);
    const bool isMessage = record.FontName.empty() || record.IsMissing;
    // Records without a name or marked missing skip the file and go straight to the family
    // fallback, and so does a file that DrawFromFile cannot use.
    if (isMessage || !DrawFromFile(painter, rect, record, text, pixelSize)) {
        // A record without a face (an unreadable file) speaks in the list's font.
        QFont font = option.font;
        if (record.IsMissing || !record.FontFace.empty())
            font.setFamily(QString::fromStdString(record.IsMissing ? MissingFontFace : record.FontFace));
        font.setBold(record.IsBold);
        font.setItalic(record.IsItalic);
        // Rounded and kept at least 1, since QFont ignores a pixel size below 1.
        font.setPixelSize(std::max(1, qRound(pixelSize)));
        painter->setFont(font);
        painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    painter->restore();
}

bool FontExampleDelegate::DrawFromFile(QPainter* painter, const QRect& rect, const TGvFont& record,
                                       const QString& text, qreal pixelSize) const
{
    if (record.FontPath.empty())
        return false;
    const QRawFont font = m_fonts.Font(record.FontPath, pixelSize);
    // An invalid QRawFont sends the caller to the family fallback.
    if (!font.isValid())
        return false;
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    // A text with no glyphs counts as drawn, so an empty preview does not fall back to another
    // font.
    if (glyphs.isEmpty())
        return true;
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    // Only what fits: a long preview text costs nothing past the cell's end.
    QList<QPointF> positions;
    QList<quint32> shown;
    QPointF pen(0, 0);
    // Glyphs are placed by their kerned advances from x = 0 while the pen has not passed the
    // cell's width; the glyph that starts at the edge is still added and the clip cuts it. With a
    // 100-pixel cell and 30-pixel advances, glyphs go at 0, 30, 60 and 90, and the loop stops at
    // 120.
    for (qsizetype i = 0; i < glyphs.size() && pen.x() <= rect.width(); ++i) {
        shown.append(glyphs[i]);
        positions.append(pen);
        // A missing advance leaves the pen where it is.
        pen += i < advances.size() ? advances[i] : QPointF();
    }
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(shown);
    run.setPositions(positions);
    const qreal ascent = font.ascent();
    const qreal height = ascent + font.descent();
    // Centres the line box of ascent plus descent in the cell: in a 24-pixel cell with ascent 14
    // and descent 4, the baseline lies 3 + 14 = 17 pixels below the top.
    const qreal baseline = rect.top() + (rect.height() - height) / 2 + ascent;
    painter->drawGlyphRun(QPointF(rect.left(), baseline), run);
    return true;
}

} // namespace glyvant
