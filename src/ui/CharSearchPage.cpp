/*
 * Builds the Character Search page: a bar with the search text, a button and three checked boxes,
 * and below it a view of m_model's hits. A click on the button copies the text and the boxes'
 * states into a job for m_jobs. The job's begin empties the model, work runs SearchCharacters,
 * delivered fills the model, and end shows an error as a warning or the hit count in the status
 * bar. Selection changes send the focused hit's code and name to status panels, and a double-click
 * appends its code to the studio text. Repaint and SetGridSize build the character column's font
 * from the preview font and the grid size.
 */
#include "ui/CharSearchPage.h"

#include "chars/CharacterSearch.h"
#include "chars/GridSizes.h"
#include "state/MainState.h"
#include "ui/CharHitsView.h"
#include "ui/UiTexts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace glyvant {
namespace {

// Alpha is left at QColor's default, fully opaque.
QColor ToColor(Rgb colour)
{
    return QColor(colour.r, colour.g, colour.b);
}

} // namespace

// m_gridSize is taken from the settings here so that charFont has a size before ApplySettings or
// SetGridSize runs.
CharSearchPage::CharSearchPage(MainState& state, UiTexts& texts, QWidget* parent)
    : QWidget(parent), m_state(state), m_texts(texts), m_model(this),
      m_gridSize(GridFontSizeOf(state.Settings.Window.GridFontSizeItemIndex))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* bar = new QHBoxLayout();
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("lblCharToFind"));
    m_texts.Caption(label, "lblCharToFind.Caption");
    m_edtChar = new QLineEdit(this);
    m_edtChar->setObjectName(QStringLiteral("edtChar"));
    label->setBuddy(m_edtChar);
    m_btnSearch = new QPushButton(this);
    m_btnSearch->setObjectName(QStringLiteral("btnSearch"));
    m_texts.Caption(m_btnSearch, "btnSearch.Caption");
    bar->addWidget(label);
    bar->addWidget(m_edtChar, 1);
    bar->addWidget(m_btnSearch);
    // Each entry holds the address of a member pointer, so one loop creates, names, checks and
    // captions all three boxes; the caption key is the name plus ".Caption", e.g.
    // "chkNum.Caption".
    const std::pair<QCheckBox**, const char*> boxes[] = {
        {&m_chkNum, "chkNum"}, {&m_chkName, "chkName"}, {&m_chkChar, "chkChar"}};
    for (const auto& [box, name] : boxes) {
        *box = new QCheckBox(this);
        (*box)->setObjectName(QString::fromLatin1(name));
        (*box)->setChecked(true);
        m_texts.Caption(*box, std::string(name) + ".Caption");
        bar->addWidget(*box);
    }
    layout->addLayout(bar);

    m_trvChars = new CharHitsView(m_model, this);
    layout->addWidget(m_trvChars, 1);
    // The column captions are built inside the callback given to m_texts.Custom, from the keys
    // "trvChars.Column0" up to ColumnCount minus one.
    m_texts.Custom(this, [this] {
        QStringList captions;
        for (int column = 0; column < CharHitsModel::ColumnCount; ++column)
            captions << m_texts.Text("trvChars.Column" + std::to_string(column));
        m_model.SetCaptions(captions);
    });

    connect(m_btnSearch, &QPushButton::clicked, this, &CharSearchPage::btnSearchClick);
    // Both selectionChanged and currentChanged go to trvCharsChange, so moving the focus without
    // changing the selection still updates the status panels.
    connect(m_trvChars->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CharSearchPage::trvCharsChange);
    connect(m_trvChars->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CharSearchPage::trvCharsChange);
    connect(m_trvChars, &QAbstractItemView::doubleClicked, this, &CharSearchPage::trvCharsDblClick);
}

void CharSearchPage::ApplySettings(const ProgramSettings& settings)
{
    m_edtChar->setText(QString::fromStdString(settings.CharSearch));
    m_chkNum->setChecked(settings.Window.NumChecked);
    m_chkName->setChecked(settings.Window.NameChecked);
    m_chkChar->setChecked(settings.Window.CharChecked);
    m_gridSize = GridFontSizeOf(settings.Window.GridFontSizeItemIndex);
}

void CharSearchPage::StoreSettings(ProgramSettings& settings) const
{
    settings.CharSearch = m_edtChar->text().toStdString();
    settings.Window.NumChecked = m_chkNum->isChecked();
    settings.Window.NameChecked = m_chkName->isChecked();
    settings.Window.CharChecked = m_chkChar->isChecked();
}

void CharSearchPage::btnSearchClick()
{
    // The text and the steps are copied by value before the job is built, so the work function
    // reads no widget.
    const std::string text = m_edtChar->text().toStdString();
    const CharSearchSteps steps{m_chkNum->isChecked(), m_chkName->isChecked(), m_chkChar->isChecked()};
    JobRunner::Job<CharSearchResult> job;
    // View updates stay off from here until end, so the hits arrive without a repaint for each
    // change.
    job.begin = [this] {
        m_model.Clear();
        m_trvChars->setUpdatesEnabled(false);
    };
    job.work = [text, steps](ItemProgress<CharSearchResult>& progress, const Cancel& cancel) {
        CharSearchResult result = SearchCharacters(text, steps, QuietProgress(), cancel);
        // A cancelled result is never delivered, so outcome stays empty and end returns early.
        if (!result.cancelled)
            progress.Deliver(std::move(result));
    };
    // The outcome is shown once the job has ended, so that the window's
    // error display never opens while the runner applies reports.
    auto outcome = std::make_shared<std::optional<CharSearchResult>>();
    // Only the last delivered result counts: its hits go to the model and the rest of it is kept
    // in outcome for end.
    job.delivered = [this, outcome](std::vector<CharSearchResult>& results) {
        m_model.SetHits(std::move(results.back().hits));
        *outcome = std::move(results.back());
    };
    // End ignores its flag and judges by outcome alone.
    job.end = [this, outcome](bool) {
        m_trvChars->setUpdatesEnabled(true);
        if (!outcome->has_value())
            return; // stopped before it was done
        if (const std::optional<CharSearchError>& error = (*outcome)->error) {
            // The status bar keeps its text.
            emit warning(QString::fromStdString(CharSearchErrorText(*error, m_state.Language)));
            return;
        }
        // The hit count is read from the model and worded by CharSearchStatus in the state's
        // language.
        emit statusMessage(CountPanel,
                           QString::fromStdString(CharSearchStatus(m_model.hits().size(), m_state.Language)));
    };
    m_jobs.Start(std::move(job));
}

void CharSearchPage::trvCharsChange()
{
    const CharSearchHit* hit = m_model.hitAt(m_trvChars->focusedRow());
    // A row without a hit, as in an empty list, leaves the panels as they are.
    if (hit == nullptr)
        return;
    emit statusMessage(DecimalPanel, m_texts.Text("CharSearch.Decimal") + QString::number(hit->code));
    // The code is padded to at least four hex digits and upper-cased, so code 233 shows as "
    // U+00E9".
    emit statusMessage(HexPanel, QStringLiteral(" U+%1").arg(hit->code, 4, 16, QLatin1Char('0')).toUpper());
    // The name's bytes are read as Latin-1 with their stored length, so no terminator is needed.
    emit statusMessage(NamePanel, QLatin1Char(' ') + QString::fromLatin1(hit->name.data(), static_cast<qsizetype>(hit->name.size())));
}

void CharSearchPage::trvCharsDblClick()
{
    // The double-click uses the first selected row rather than the focused one.
    const CharSearchHit* hit = m_model.hitAt(m_trvChars->firstSelectedRow());
    if (hit != nullptr)
        m_state.AppendToStudioText(static_cast<std::uint32_t>(hit->code));
}

QFont CharSearchPage::charFont() const
{
    // The face and style flags come from the preview font, while the point size comes from the
    // grid size.
    QFont font(QString::fromStdString(m_previewFont.face));
    font.setPointSize(m_gridSize);
    font.setBold(m_previewFont.bold);
    font.setItalic(m_previewFont.italic);
    font.setUnderline(m_previewFont.underline);
    font.setStrikeOut(m_previewFont.strikeOut);
    return font;
}

void CharSearchPage::Repaint(const PreviewFont& font, Rgb text, Rgb background)
{
    // The preview font is kept so that SetGridSize can rebuild the font with a new size.
    m_previewFont = font;
    m_trvChars->SetCharLook(charFont(), ToColor(text), ToColor(background));
}

void CharSearchPage::SetGridSize(int itemIndex)
{
    m_gridSize = GridFontSizeOf(itemIndex);
    m_trvChars->SetRowHeight(CharSearchRowHeight(itemIndex));
    // The view's current colours are passed back, so only the size and the row height change.
    m_trvChars->SetCharLook(charFont(), m_trvChars->charText(), m_trvChars->charBackground());
}

} // namespace glyvant
