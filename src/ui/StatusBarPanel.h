#pragma once

#include <QLabel>

namespace glyvant {

// One panel of the main window's status bar: as wide as the window's
// layout gives it while there is room, as wide as its text needs when that
// is wider, and down to its text when the window is narrow.
class StatusBarPanel : public QLabel {
    Q_OBJECT

public:
    StatusBarPanel(int width, QWidget* parent = nullptr);

    QSize sizeHint() const override;

private:
    int m_width;
};

} // namespace glyvant
