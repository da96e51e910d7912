#pragma once

#include <QMainWindow>

namespace glyvant {

// The main window. For now it only carries the program's title; the font
// lists and pages bind to it as they are built.
class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TfrmMain(QWidget* parent = nullptr);
};

} // namespace glyvant
