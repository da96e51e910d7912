#pragma once

#include "platform/SettingsStore.h"

#include <QFont>
#include <QImage>
#include <QStyledItemDelegate>
#include <QWidget>

namespace glyvant {

// A fixed-size picture that reports presses and moves with a button held,
// in its own pixels: the picker's wheel (Image10) and magnifier (Image9).
class PictureView : public QWidget {
    Q_OBJECT

public:
    PictureView(const QString& name, QSize size, QWidget* parent = nullptr);

    const QImage& image() const { return m_image; }
    void SetImage(QImage image);
    bool dragging() const { return m_dragging; }

signals:
    void picked(QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_image;
    bool m_dragging = false;
};

// The colour frame (Panel1): the current colour with an optional text in
// its own font and colour.
class ColourFrame : public QWidget {
    Q_OBJECT

public:
    explicit ColourFrame(QWidget* parent = nullptr);

    void SetColour(Rgb colour);
    void SetText(const QString& text);
    void SetTextFont(const QFont& font, Rgb colour);
    const QString& text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Rgb m_colour;
    QString m_text;
    QFont m_font;
    Rgb m_textColour{255, 255, 255};
};

// One storage swatch (mempan1..6): a left click takes its colour, a middle
// click stores the current colour; its context menu comes from the dialog.
class StorageSwatch : public QWidget {
    Q_OBJECT

public:
    StorageSwatch(int index, QWidget* parent = nullptr);

    Rgb colour() const { return m_colour; }
    void SetColour(Rgb colour);

signals:
    void leftClicked(int index);
    void middleClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_index;
    Rgb m_colour;
};

// An item of the named colour list: a 25-pixel swatch of its colour (the
// item's decoration) at the left and its name 32 pixels from the left.
class NamedColourDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

QColor ToQColor(Rgb colour);
Rgb FromQColor(const QColor& colour);

} // namespace glyvant
