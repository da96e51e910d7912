#pragma once

#include "platform/SettingsStore.h"

#include <QToolButton>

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

signals:
    // The user chose a colour (the dialog closed with OK).
    void colourChosen(Rgb colour);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Choose();
    void Repaint();

    Rgb m_colour;
};

} // namespace glyvant
