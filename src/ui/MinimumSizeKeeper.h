#pragma once

#include <QObject>
#include <QSize>

class QWidget;

namespace glyvant {

// Keeps a window's smallest size at a given size and at what its layout
// needs, whichever is larger, also when captions change later (another
// language). A fixed smallest size alone would let the window cut its
// controls.
class MinimumSizeKeeper : public QObject {
    Q_OBJECT

public:
    // The keeper belongs to the window.
    static void Attach(QWidget* window, QSize least);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MinimumSizeKeeper(QWidget* window, QSize least);
    void Update();

    QWidget* m_window;
    QSize m_least;
};

} // namespace glyvant
