/*
 * A preview pane: a bold title line above either a plain-text editor or a centred message label.
 * ShowMessage makes exactly one of the two visible. SetLook applies the font, colours, title and
 * highlight in one call. A mouse release on the editor's viewport or on the message emits clicked.
 */
#include "ui/PreviewPane.h"

#include "ui/ElidedLabel.h"
#include "view/FileFaces.h"
#include "view/PreviewState.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace glyvant {
namespace {

constexpr int TitlePointSize = 12;

// Converts an Rgb to an opaque QColor.
QColor ToColor(Rgb colour)
{
    return QColor(colour.r, colour.g, colour.b);
}

} // namespace

PreviewPane::PreviewPane(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_title = new ElidedLabel(this);
    m_title->setObjectName(name + QStringLiteral("Title"));
    // The title must fill its background, or the Window colour that SetHighlighted sets would not
    // show.
    m_title->setAutoFillBackground(true);
    m_title->setContentsMargins(4, 2, 4, 2);
    QFont titleFont(QStringLiteral("Sans Serif"), TitlePointSize);
    titleFont.setStyleHint(QFont::SansSerif);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    layout->addWidget(m_title);

    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(name + QStringLiteral("Text"));
    // The filter sits on the viewport, which is the widget that receives the editor's mouse
    // events.
    m_editor->viewport()->installEventFilter(this);
    layout->addWidget(m_editor, 1);

    m_message = new QLabel(this);
    m_message->setObjectName(name + QStringLiteral("Message"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAutoFillBackground(true);
    m_message->installEventFilter(this);
    m_message->hide();
    // The editor and the message share stretch 1, so whichever is visible takes the free space.
    layout->addWidget(m_message, 1);
    // The pane starts unwrapped and unhighlighted.
    SetWrap(false);
    SetHighlighted(false);
}

void PreviewPane::SetTitle(const QString& title)
{
    m_title->SetFullText(title);
}

void PreviewPane::SetHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    QPalette palette = m_title->palette();
    const QPalette& standard = this->palette();
    // The colours come from the pane's own palette, so a highlighted title uses the style's
    // selection colours.
    palette.setColor(QPalette::Window, standard.color(highlighted ? QPalette::Highlight : QPalette::Window));
    palette.setColor(QPalette::WindowText,
                     standard.color(highlighted ? QPalette::HighlightedText : QPalette::WindowText));
    m_title->setPalette(palette);
}

void PreviewPane::SetTitleVisible(bool visible)
{
    m_title->setVisible(visible);
}

void PreviewPane::SetLook(const PaneLook& look)
{
    QFont font(QString::fromStdString(look.font.face));
    // QFont needs a positive point size, so a size of 0 or below becomes 1.
    font.setPointSize(std::max(1, look.font.size));
    font.setBold(look.font.bold);
    font.setItalic(look.font.italic);
    font.setUnderline(look.font.underline);
    font.setStrikeOut(look.font.strikeOut);
    m_editor->setFont(font);
    QPalette palette = m_editor->palette();
    palette.setColor(QPalette::Base, ToColor(look.background));
    palette.setColor(QPalette::Text, ToColor(look.text));
    m_editor->setPalette(palette);
    // The message uses the editor's colours, so switching between the two does not change the
    // look.
    QPalette messagePalette = m_message->palette();
    messagePalette.setColor(QPalette::Window, ToColor(look.background));
    messagePalette.setColor(QPalette::WindowText, ToColor(look.text));
    m_message->setPalette(messagePalette);
    SetTitle(QString::fromStdString(look.title));
    SetHighlighted(look.highlighted);
}

void PreviewPane::DrawInFileFace(const QString& family)
{
    QFont font = m_editor->font();
    // Only the family changes; the size and style set by SetLook stay.
    FileFaces::UseFace(font, family);
    m_editor->setFont(font);
}

void PreviewPane::ShowMessage(const QString& message)
{
    m_message->setText(message);
    // An empty message hides the label and shows the editor again.
    m_message->setVisible(!message.isEmpty());
    m_editor->setVisible(message.isEmpty());
}

void PreviewPane::SetWrap(bool wrap)
{
    m_editor->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // Wrapping at the widget width turns off the horizontal scroll bar; unwrapped text gets one
    // when a line is too long.
    m_editor->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

bool PreviewPane::wraps() const
{
    return m_editor->lineWrapMode() != QPlainTextEdit::NoWrap;
}

bool PreviewPane::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_editor->viewport() || watched == m_message) && event->type() == QEvent::MouseButtonRelease)
        emit clicked();
    // The event is passed on, so the editor and label still handle the click.
    return QWidget::eventFilter(watched, event);
}

} // namespace glyvant
