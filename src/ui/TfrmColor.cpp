/*
 * A colour-picker dialog with RGB and HSV spin boxes and scroll bars, a brightness bar, a colour
 * wheel, six colour ramps, a screen magnifier fed by a sampler, a named-colour list, a text
 * notation box and six stored swatches. Every change ends by setting m_colour and calling
 * updatevalues, which recomputes the other controls from it with their signals blocked and skips
 * the kind of control that caused the change, so the user's input is not rewritten. Settings are
 * read at construction and written on every close through done. Dialogs and warnings go through
 * Ask.
 */
#include "ui/TfrmColor.h"

#include "state/LanguageTable.h"
#include "ui/ColourViews.h"
#include "ui/ScreenSampler.h"
#include "view/ColourNotations.h"
#include "view/NamedColours.h"
#include "view/PaletteFile.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace glyvant {

namespace {

constexpr const char* ColorWindow = "TfrmColor";
constexpr int SwatchCount = 6;

// Wraps the buffer as 32-bit RGB rows of 4 bytes per pixel, then copies it, so the returned image
// does not point into a buffer that the next update redraws.
QImage ImageOf(const PixelBuffer& buffer)
{
    return QImage(reinterpret_cast<const uchar*>(buffer.pixels.data()), buffer.width, buffer.height,
                  buffer.width * 4, QImage::Format_RGB32)
        .copy();
}

std::string FilePath(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}

} // namespace

TfrmColor::TfrmColor(LanguageTable& language, SettingsStore& store, QWidget* parent)
    : QDialog(parent),
      m_language(language),
      m_texts(language, ColorWindow),
      m_store(store),
      m_settings(PickerSettings::Read(store)),
      m_random(std::random_device{}())
{
    setObjectName(QStringLiteral("frmColor"));
    // Removed again in the destructor, so the language table stops calling into this dialog once
    // it is gone.
    m_languageListener = language.AddListener([this] { m_texts.Retranslate(); });
    m_texts.WindowTitle(this, "Caption");
    // The ramp and wheel buffers are allocated once at fixed sizes and redrawn in place on each
    // update.
    for (std::size_t i = 0; i < m_rampPixels.size(); ++i)
        m_rampPixels[i] = PixelBuffer(RampWidth, RampHeight);
    m_wheelPixels = PixelBuffer(WheelSide, WheelSide);
    m_sampler = new ScreenSampler(this);
    connect(m_sampler, &ScreenSampler::sampled, this, &TfrmColor::Sampled);
    connect(m_sampler, &ScreenSampler::becameUnavailable, this, &TfrmColor::ShowGrabAvailability);

    Ask.paletteOpenPath = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(), m_texts.Text("Palette.Filter"));
    };
    Ask.paletteSavePath = [this] {
        QFileDialog dialog(this);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(m_texts.Text("Palette.Filter"));
        dialog.setDefaultSuffix(QStringLiteral("plt"));
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().front()
                                                                                      : QString();
    };
    // A cancelled dialog gives an invalid QColor, which btnDialogClick treats as no choice.
    Ask.systemColour = [this](Rgb colour) { return QColorDialog::getColor(ToQColor(colour), this); };
    Ask.frameFont = [this](const QFont& font) -> std::optional<QFont> {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font, this);
        return ok ? std::optional<QFont>(chosen) : std::nullopt;
    };
    Ask.message = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };

    // The controls must exist before settings are applied to them, and the settings must be in
    // place before the first updatevalues reads the display notation.
    BuildControls();
    BuildMenus();
    ApplySettings();
    updatevalues(PickerSource::Other);
}

TfrmColor::~TfrmColor()
{
    m_language.RemoveListener(m_languageListener);
}

void TfrmColor::ApplySettings()
{
    for (int i = 0; i < SwatchCount; ++i)
        m_swatches[static_cast<std::size_t>(i)]->SetColour(m_settings.swatches[static_cast<std::size_t>(i)]);
    // The stored crosshair indexes the three crosshair actions; crosshair() maps the checked one
    // back.
    m_crosshairActions[static_cast<std::size_t>(m_settings.crosshair)]->setChecked(true);
    {
        // Blocked so that restoring the zoom list and switch runs none of their handlers; the zoom
        // is applied once, just below.
        const QSignalBlocker blockZoom(m_cbxZoom);
        const QSignalBlocker blockOn(m_chkzoomenabled);
        m_cbxZoom->setCurrentIndex(m_settings.zoomItem);
        m_chkzoomenabled->setChecked(m_settings.zoomOn);
    }
    // The zoom is the list index plus one, so item 2 gives zoom 3.
    SetZoom(m_settings.zoomItem + 1);
    m_cbxDisplay->setCurrentIndex(m_settings.displayItem);
    m_panel->SetTextFont(frameFont(), m_settings.fontColour);
    UseTextClick(false);
    if (m_settings.left != PickerSettings::NoPlace && m_settings.top != PickerSettings::NoPlace) {
        const QPoint place(m_settings.left, m_settings.top);
        // Only a place on a screen that is still there.
        if (QGuiApplication::screenAt(place + QPoint(20, 20)) != nullptr)
            move(place);
    }
    // Only the maximised state (2) is restored; a stored minimised state (1) is not.
    if (m_settings.windowState == 2)
        setWindowState(Qt::WindowMaximized);
}

void TfrmColor::StoreSettings()
{
    for (int i = 0; i < SwatchCount; ++i)
        m_settings.swatches[static_cast<std::size_t>(i)] = m_swatches[static_cast<std::size_t>(i)]->colour();
    m_settings.crosshair = crosshair();
    // Clamped because currentIndex is -1 when the list has no current item.
    m_settings.zoomItem = std::max(0, m_cbxZoom->currentIndex());
    m_settings.zoomOn = m_chkzoomenabled->isChecked();
    m_settings.displayItem = m_cbxDisplay->currentIndex();
    m_settings.left = pos().x();
    m_settings.top = pos().y();
    // Stored as 2 for maximised, 1 for minimised and 0 otherwise.
    m_settings.windowState = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    m_settings.Write(m_store);
}

QFont TfrmColor::frameFont() const
{
    // fontStyle is a bit set: 1 bold, 2 italic, 4 underline, 8 strike-out; btnFontClick packs the
    // same bits.
    QFont font(QString::fromStdString(m_settings.fontName), m_settings.fontSize);
    font.setBold(m_settings.fontStyle & 1);
    font.setItalic(m_settings.fontStyle & 2);
    font.setUnderline(m_settings.fontStyle & 4);
    font.setStrikeOut(m_settings.fontStyle & 8);
    return font;
}

std::optional<Rgb> TfrmColor::Execute(Rgb colour)
{
    SetColour(colour);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // On acceptance, returns the colour the user ended with, not the one passed in.
    return m_colour;
}

void TfrmColor::done(int result)
{
    // done is the path that accept, reject and closing all take, so sampling always stops and the
    // settings are always written.
    m_sampler->Stop();
    StoreSettings();
    QDialog::done(result);
}

void TfrmColor::SetColour(Rgb colour)
{
    m_colour = colour;
    SetZoom(m_cbxZoom->currentIndex() + 1); // the crosshair from the menu checks
    updatevalues(PickerSource::Other);
}

void TfrmColor::TakeColour(Rgb colour)
{
    m_colour = colour;
    updatevalues(PickerSource::Other);
}

void TfrmColor::updatevalues(PickerSource source)
{
    // Every spin box and bar stays blocked for the whole update, so the values set here do not
    // re-enter EditChanged or BarChanged; the blockers release when the vector is destroyed on
    // return.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QSpinBox* edit : m_edits)
        blockers.push_back(std::make_unique<QSignalBlocker>(edit));
    for (QScrollBar* bar : m_bars)
        blockers.push_back(std::make_unique<QSignalBlocker>(bar));
    // Only an HSV-bar change reads the bars; every other source passes the HSV spin boxes to
    // UpdateValues.
    const Hsv fromControls =
        source == PickerSource::HsvBars
            ? Hsv{static_cast<double>(m_bars[4]->value()), static_cast<double>(m_bars[5]->value()),
                  static_cast<double>(m_bars[6]->value())}
            : Hsv{static_cast<double>(m_edits[3]->value()), static_cast<double>(m_edits[4]->value()),
                  static_cast<double>(m_edits[5]->value())};
    const PickerValues values = UpdateValues(m_colour, source, fromControls, m_cbxDisplay->currentIndex());
    const int channels[3] = {m_colour.r, m_colour.g, m_colour.b};
    // The control set that caused the change keeps the user's values; for example, typing into the
    // red box updates every bar and the HSV boxes, but not the RGB boxes.
    if (source != PickerSource::RgbEdits)
        for (std::size_t i = 0; i < 3; ++i)
            m_edits[i]->setValue(channels[i]);
    if (source != PickerSource::RgbBars)
        for (std::size_t i = 0; i < 3; ++i)
            m_bars[i]->setValue(m_edits[i]->value());
    m_bars[3]->setValue(values.brightness);
    if (source != PickerSource::HsvEdits) {
        m_edits[3]->setValue(RoundEven(values.hsv.h));
        m_edits[4]->setValue(RoundEven(values.hsv.s));
        m_edits[5]->setValue(RoundEven(values.hsv.v));
    }
    if (source != PickerSource::HsvBars)
        for (std::size_t i = 0; i < 3; ++i)
            m_bars[4 + i]->setValue(values.hsvBars[i]);
    m_cbxColors->setCurrentIndex(values.namedRow);

    const Ramp kinds[6] = {Ramp::Red, Ramp::Green, Ramp::Blue, Ramp::Hue, Ramp::Saturation, Ramp::Value};
    for (std::size_t i = 0; i < 6; ++i) {
        // Each ramp is redrawn into its buffer from the colour and the HSV bar positions, then
        // shown as a pixmap of a copy.
        DrawRamp(m_rampPixels[i], kinds[i], m_colour, values.hsvBars);
        m_ramps[i]->setPixmap(QPixmap::fromImage(ImageOf(m_rampPixels[i])));
    }
    // The wheel is redrawn for the position of the value bar.
    m_wheelTable.Draw(m_wheelPixels, values.hsvBars[2]);
    m_wheel->SetImage(ImageOf(m_wheelPixels));
    m_edtColor->setText(QString::fromStdString(values.text));
    m_panel->SetColour(m_colour);
}

void TfrmColor::EditChanged(int index)
{
    // Indices 0 to 2 are the RGB boxes; 3 to 5 are hue, saturation and value.
    if (index < 3) {
        m_colour = {static_cast<std::uint8_t>(m_edits[0]->value()), static_cast<std::uint8_t>(m_edits[1]->value()),
                    static_cast<std::uint8_t>(m_edits[2]->value())};
        updatevalues(PickerSource::RgbEdits);
        return;
    }
    m_colour = HsvToRgb(m_edits[3]->value(), m_edits[4]->value(), m_edits[5]->value());
    updatevalues(PickerSource::HsvEdits);
}

void TfrmColor::BarChanged(int index)
{
    if (index < 3) {
        m_colour = {static_cast<std::uint8_t>(m_bars[0]->value()), static_cast<std::uint8_t>(m_bars[1]->value()),
                    static_cast<std::uint8_t>(m_bars[2]->value())};
        updatevalues(PickerSource::RgbBars);
        return;
    }
    m_colour = HsvToRgb(m_bars[4]->value(), m_bars[5]->value(), m_bars[6]->value());
    updatevalues(PickerSource::HsvBars);
}

void TfrmColor::BrightnessChanged(int position)
{
    // Brightness is applied through the RGB bars: they are set silently to the brighter colour,
    // then BarChanged(0) reads all three as an RGB-bar change.
    const Rgb brighter = WithBrightness(m_colour, position);
    {
        const QSignalBlocker r(m_bars[0]), g(m_bars[1]), b(m_bars[2]);
        m_bars[0]->setValue(brighter.r);
        m_bars[1]->setValue(brighter.g);
        m_bars[2]->setValue(brighter.b);
    }
    BarChanged(0);
}

void TfrmColor::WheelPicked(QPoint at)
{
    // Hue and saturation come from the clicked point while the value bar keeps its position;
    // BarChanged(4) then reads all three HSV bars.
    const WheelPoint point = WheelPointAt(at.x(), at.y(), m_wheel->height());
    {
        const QSignalBlocker h(m_bars[4]), s(m_bars[5]);
        m_bars[4]->setValue(point.hue);
        m_bars[5]->setValue(point.saturation);
    }
    BarChanged(4);
}

void TfrmColor::MagnifierPicked(QPoint at)
{
    const QImage& image = m_magnifier->image();
    // A click before any image exists, or outside it, is ignored.
    if (image.isNull() || !image.rect().contains(at))
        return;
    TakeColour(FromQColor(image.pixelColor(at)));
}

void TfrmColor::Sampled(Rgb colour, const QImage& magnified)
{
    // A null magnified image keeps the last one shown, while the sampled colour is still taken.
    if (!magnified.isNull())
        m_magnifier->SetImage(magnified);
    TakeColour(colour);
}

void TfrmColor::SetDisplay(int notation)
{
    if (m_cbxDisplay->currentIndex() != notation)
        m_cbxDisplay->setCurrentIndex(notation);
    // Only the notation text is rewritten for the current colour; no other control changes.
    m_edtColor->setText(QString::fromStdString(WriteColour(m_colour, notation)));
}

void TfrmColor::SetZoom(int zoom)
{
    m_sampler->SetZoom(zoom, m_chkzoomenabled->isChecked(), crosshair());
}

Crosshair TfrmColor::crosshair() const
{
    // The first of the three checked actions wins; if none is checked, the result is
    // Crosshair::None.
    for (int mode = 0; mode < 3; ++mode)
        if (m_crosshairActions[static_cast<std::size_t>(mode)]->isChecked())
            return static_cast<Crosshair>(mode);
    return Crosshair::None;
}

void TfrmColor::ClearZoomClick()
{
    QImage blank(Magnifier::Width, Magnifier::Height, QImage::Format_RGB32);
    blank.fill(palette().color(QPalette::Window));
    m_magnifier->SetImage(blank);
}

void TfrmColor::ShowGrabAvailability()
{
    const bool available = m_sampler->available();
    // Availability sets both whether the button works and which tool tip explains it.
    m_btnGrab->setEnabled(available);
    m_btnGrab->setToolTip(m_texts.Text(available ? "btnGrab.Hint" : "Grab.Unavailable"));
}

void TfrmColor::UseTextClick(bool on)
{
    m_useText = on;
    // Once set, m_frameTextChosen is never cleared, so the default panel text does not return.
    if (on)
        m_frameTextChosen = true;
    m_btnFont->setEnabled(on);
    ShowFrameText();
}

void TfrmColor::ShowFrameText()
{
    // "Tintorama" until the frame text is first switched on; then the
    // sample text while on and nothing while off.
    if (!m_frameTextChosen)
        m_panel->SetText(m_texts.Text("Panel1.Text"));
    else
        m_panel->SetText(m_useText ? m_texts.Text("Panel1.ColorText") : QString());
}

void TfrmColor::btnInvertClick()
{
    TakeColour(Inverted(m_colour));
}

void TfrmColor::btnRandomClick()
{
    TakeColour(RandomColour(m_random));
}

void TfrmColor::btnDialogClick()
{
    const QColor chosen = Ask.systemColour(m_colour);
    if (chosen.isValid())
        TakeColour(FromQColor(chosen));
}

void TfrmColor::btnFontClick()
{
    const std::optional<QFont> font = Ask.frameFont(frameFont());
    if (!font)
        return;
    m_settings.fontName = font->family().toStdString();
    // pointSize is -1 for a pixel-sized font, so it is clamped to 1.
    m_settings.fontSize = std::max(1, font->pointSize());
    m_settings.fontStyle = (font->bold() ? 1 : 0) | (font->italic() ? 2 : 0) | (font->underline() ? 4 : 0)
                           | (font->strikeOut() ? 8 : 0);
    m_panel->SetTextFont(frameFont(), m_settings.fontColour);
}

void TfrmColor::btnCopyClick()
{
    QGuiApplication::clipboard()->setText(m_edtColor->text());
}

void TfrmColor::btnSetClick()
{
    // Parsed in the selected notation; text that cannot be read raises warning 8 and keeps the
    // current colour.
    const std::optional<Rgb> read = ReadColour(m_edtColor->text().toStdString(), m_cbxDisplay->currentIndex());
    if (!read) {
        ShowWarning(m_texts.Text(8));
        return;
    }
    TakeColour(*read);
}

void TfrmColor::LoadPaletteClick()
{
    const QString path = Ask.paletteOpenPath();
    if (path.isEmpty())
        return;
    const PaletteRead read = ReadPaletteFile(FilePath(path), m_language);
    if (!read.status) {
        ShowWarning(QString::fromStdString(read.status.message()));
        return;
    }
    // The swatches change only after the whole file has been read successfully.
    for (int i = 0; i < SwatchCount; ++i)
        m_swatches[static_cast<std::size_t>(i)]->SetColour(read.palette[static_cast<std::size_t>(i)]);
}

void TfrmColor::SavePaletteClick()
{
    const QString path = Ask.paletteSavePath();
    if (path.isEmpty())
        return;
    Palette palette{};
    for (int i = 0; i < SwatchCount; ++i)
        palette[static_cast<std::size_t>(i)] = m_swatches[static_cast<std::size_t>(i)]->colour();
    if (const Status written = WritePaletteFile(FilePath(path), palette, m_language); !written)
        ShowWarning(QString::fromStdString(written.message()));
}

void TfrmColor::ShowWarning(const QString& text)
{
    Ask.message(text);
}

bool TfrmColor::eventFilter(QObject* watched, QEvent* event)
{
    // Press-and-hold grabbing applies only while the button is enabled and in screen mode: a left
    // press starts the sampler and the left release stops it.
    if (watched == m_btnGrab && m_btnGrab->isEnabled() && m_sampler->method() == GrabMethod::Screen) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
            m_sampler->Start();
        else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
            m_sampler->Stop();
    }
    // The event always continues to the base filter, so the button still gets its own handling.
    return QDialog::eventFilter(watched, event);
}

void TfrmColor::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // A left press anywhere on the dialog's own surface starts a window drag; the offset from
        // the frame's top-left keeps the grabbed point under the cursor, and the press is not
        // passed on.
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
        return;
    }
    QDialog::mousePressEvent(event);
}

void TfrmColor::mouseMoveEvent(QMouseEvent* event)
{
    // Moves the window only while a press was recorded and the left button is still held.
    if (m_dragOffset && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - *m_dragOffset);
}

void TfrmColor::mouseReleaseEvent(QMouseEvent* event)
{
    // Any button release ends the drag.
    m_dragOffset.reset();
    QDialog::mouseReleaseEvent(event);
}

void TfrmColor::contextMenuEvent(QContextMenuEvent* event)
{
    m_menu->exec(event->globalPos());
}

} // namespace glyvant
