/*
 * Shows the font information report in a read-only QTextEdit. UpdateScreen asks FontInfoReport for
 * the lines of the current font, passing the collections from the source if one is set. It also
 * passes diagnostics when SetDiagnosticMode has stored the system name. The lines are written into
 * a new document that then replaces the shown one. An event filter on the view's viewport takes
 * the focus from a font list when the mouse moves over the report.
 */
#include "ui/FontInfoPage.h"

#include "state/MainState.h"
#include "ui/FontListView.h"
#include "view/FontInfoReport.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QSysInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>
#include <QVBoxLayout>

namespace glyvant {
namespace {

// Point size of the view's own font; the report document sets its default font from the
// application font instead.
constexpr int ViewPointSize = 9;
// A tab stop every this many average characters of the report's font.
constexpr qreal TabCharacters = 8;

} // namespace

FontInfoPage::FontInfoPage(MainState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_memoinfo = new QTextEdit(this);
    m_memoinfo->setObjectName(QStringLiteral("memoinfo"));
    m_memoinfo->setReadOnly(true);
    // Read-only, but the keys still move through the report.
    m_memoinfo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_memoinfo->setAcceptRichText(false);
    m_memoinfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont viewFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    viewFont.setPointSize(ViewPointSize);
    m_memoinfo->setFont(viewFont);
    m_memoinfo->viewport()->setMouseTracking(true);
    // The filter sees plain mouse moves only because mouse tracking is on; without it, moves
    // arrive only while a button is held.
    m_memoinfo->viewport()->installEventFilter(this);
    layout->addWidget(m_memoinfo);
}

QString FontInfoPage::ReportText() const
{
    return m_memoinfo->document()->toPlainText();
}

void FontInfoPage::SetDiagnosticMode(bool on)
{
    // The system name is taken once, when the mode is switched on; the screen font list is read
    // again at each UpdateScreen.
    if (on)
        m_systemText = QSysInfo::prettyProductName().toStdString();
    else
        m_systemText.reset();
}

void FontInfoPage::UpdateScreen()
{
    std::optional<ReportDiagnostics> diagnostics;
    if (m_systemText) {
        diagnostics.emplace();
        diagnostics->systemText = *m_systemText;
        for (const QString& family : QFontDatabase::families())
            diagnostics->screenFonts.push_back(family.toStdString());
    }
    // Without a collection source the report gets an empty list, and with the mode off the
    // diagnostics go in as a null pointer.
    const std::vector<ReportLine> lines =
        FontInfoReport(m_state.Preview.CurrentFont, m_state.Reader, m_collections ? m_collections() : std::vector<ReportCollection>{},
                       m_state.Language, QLocale(), diagnostics ? &*diagnostics : nullptr);

    // Composed off-screen; the view shows it in one step. Font texts go in
    // as plain text, so markup in a name shows as written.
    auto* document = new QTextDocument(m_memoinfo);
    const QFont reportFont = QApplication::font(this);
    document->setDefaultFont(reportFont);
    QTextOption option = document->defaultTextOption();
    // For example, an average character 6 pixels wide gives a tab stop every 48 pixels.
    option.setTabStopDistance(QFontMetricsF(reportFont).averageCharWidth() * TabCharacters);
    document->setDefaultTextOption(option);
    QTextCharFormat body;
    body.setFont(reportFont);
    QTextCharFormat heading = body;
    heading.setFontWeight(QFont::Bold);
    heading.setFontUnderline(true);
    QTextCursor cursor(document);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A block goes before every line but the first, so n lines make n paragraphs with no empty
        // one at the end.
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(QString::fromStdString(lines[i].text()), lines[i].heading ? heading : body);
    }
    m_memoinfo->setDocument(document);
    // Each rebuild shows the report from its top.
    m_memoinfo->moveCursor(QTextCursor::Start);
    m_memoinfo->verticalScrollBar()->setValue(0);
}

bool FontInfoPage::eventFilter(QObject* watched, QEvent* event)
{
    // Over the report, the wheel scrolls the report, not a font list.
    if (watched == m_memoinfo->viewport() && event->type() == QEvent::MouseMove
        && qobject_cast<FontListView*>(QApplication::focusWidget()) != nullptr)
        m_memoinfo->setFocus();
    return QWidget::eventFilter(watched, event);
}

} // namespace glyvant
