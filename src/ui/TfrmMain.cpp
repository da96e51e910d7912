#include "ui/TfrmMain.h"

#include <QLabel>

namespace glyvant {

TfrmMain::TfrmMain(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(GLYVANT_VERSION_TEXT);
    setMinimumSize(630, 400);
    resize(900, 600);
    auto* placeholder = new QLabel(tr("Glyvant"), this);
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);
}

} // namespace glyvant
