#pragma once

#include "platform/SettingsStore.h"

#include <QToolButton>

#include <functional>
#include <optional>

namespace glyvant {

// A button that shows its colour as a swatch and lets the user choose
// another one.
class ColourButton : public QToolButton {
    Q_OBJECT

public:
    explicit ColourButton(const QString& name, QWidget* parent = nullptr);

    Rgb colour() const { return m_colour; }
    // Repaints the swatch; no signal.
    void SetColour(Rgb colour);

    // What a click asks for the new colour: the colour chosen, or nothing
    // when the dialog was cancelled. Without one, the system colour dialog.
    using Chooser = std::function<std::optional<Rgb>(Rgb current, QWidget* parent)>;
    void SetChooser(Chooser chooser) { m_chooser = std::move(chooser); }

signals:
    // The user chose a colour (the dialog closed with OK).
    void colourChosen(Rgb colour);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Choose();
    void Repaint();

    Rgb m_colour;
    Chooser m_chooser;
};

} // namespace glyvant
