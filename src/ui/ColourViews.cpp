/*
 * Small painted widgets for the colour picker: conversions between Rgb and QColor, a delegate that
 * draws a swatch and a name per list row, a picture view that reports pointer positions, the
 * colour frame and the storage swatches. Each widget holds its own colour or image, schedules a
 * repaint with update() when it changes, and reports clicks through signals for the dialog to act
 * on.
 */
#include "ui/ColourViews.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace glyvant {

QColor ToQColor(Rgb colour)
{
    // Alpha is dropped in both directions; FromQColor reads channel values 0 to 255, so its casts
    // lose nothing.
    return QColor(colour.r, colour.g, colour.b);
}

Rgb FromQColor(const QColor& colour)
{
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

void NamedColourDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    // The style draws the row's background, selection and focus with the text and icon removed;
    // the swatch and name are then painted on top, so the name can sit 32 pixels in.
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QColor swatch = index.data(Qt::UserRole).value<QColor>();
    item.text.clear();
    item.icon = QIcon();
    item.features &= ~QStyleOptionViewItem::HasDecoration;
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
    const QRect box = option.rect;
    painter->save();
    // The swatch is 25 pixels wide, inset one pixel from the left, top and bottom, filled with the
    // QColor stored under Qt::UserRole.
    painter->fillRect(QRect(box.left() + 1, box.top() + 1, 25, box.height() - 2), swatch);
    // Selected rows use the highlighted text colour so the name stays readable on the highlight.
    painter->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                                                          : option.palette.text().color());
    painter->drawText(box.adjusted(32, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
    painter->restore();
}

QSize NamedColourDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The width is the 32-pixel name offset plus the name's advance plus 8 pixels of padding, so a
    // 60-pixel name asks for 100. The height stays the base delegate's.
    size.setWidth(32 + option.fontMetrics.horizontalAdvance(index.data().toString()) + 8);
    return size;
}

PictureView::PictureView(const QString& name, QSize size, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setFixedSize(size);
}

void PictureView::SetImage(QImage image)
{
    m_image = std::move(image);
    update();
}

void PictureView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The image is drawn unscaled at the top left; with no image, the window colour fills the
    // view.
    if (m_image.isNull())
        painter.fillRect(rect(), palette().window());
    else
        painter.drawImage(QPoint(0, 0), m_image);
    // A sunken edge, so that an empty magnifier still shows where it is.
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.drawLine(0, 0, 0, height() - 1);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(width() - 1, 1, width() - 1, height() - 1);
    painter.drawLine(1, height() - 1, width() - 1, height() - 1);
}

void PictureView::mousePressEvent(QMouseEvent* event)
{
    // Only the left button starts a drag; other buttons go to QWidget.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    // Qt keeps sending moves to the widget that got the press, so points during a drag can fall
    // outside it, even negative, and receivers have to clamp them.
    emit picked(event->position().toPoint());
}

void PictureView::mouseMoveEvent(QMouseEvent* event)
{
    // Without mouse tracking, moves arrive only while a button is held; m_dragging limits them to
    // a drag begun with the left button.
    if (m_dragging)
        emit picked(event->position().toPoint());
}

void PictureView::mouseReleaseEvent(QMouseEvent*)
{
    // The release of any button ends the drag.
    m_dragging = false;
}

ColourFrame::ColourFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel1"));
    setMinimumSize(120, 60);
}

void ColourFrame::SetColour(Rgb colour)
{
    m_colour = colour;
    update();
}

void ColourFrame::SetText(const QString& text)
{
    m_text = text;
    update();
}

void ColourFrame::SetTextFont(const QFont& font, Rgb colour)
{
    m_font = font;
    m_textColour = colour;
    update();
}

void ColourFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(m_colour));
    painter.setPen(palette().color(QPalette::Mid));
    // The border is drawn one pixel in from the right and bottom edges so that it fits inside
    // rect().
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // With no text, only the colour and the border show.
    if (m_text.isEmpty())
        return;
    painter.setFont(m_font);
    painter.setPen(ToQColor(m_textColour));
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

StorageSwatch::StorageSwatch(int index, QWidget* parent) : QWidget(parent), m_index(index)
{
    // Object names count from 1: index 0 becomes mempan1.
    setObjectName(QStringLiteral("mempan%1").arg(index + 1));
    setFixedSize(24, 24);
    // Context menu requests go out through customContextMenuRequested for the dialog to handle.
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void StorageSwatch::SetColour(Rgb colour)
{
    m_colour = colour;
    update();
}

void StorageSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(m_colour));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void StorageSwatch::mousePressEvent(QMouseEvent* event)
{
    // The index from the constructor tells the receiver which swatch was clicked; right and other
    // buttons go to QWidget.
    if (event->button() == Qt::LeftButton)
        emit leftClicked(m_index);
    else if (event->button() == Qt::MiddleButton)
        emit middleClicked(m_index);
    else
        QWidget::mousePressEvent(event);
}

} // namespace glyvant
