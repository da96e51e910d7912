#include "app/HeadlessGui.h"

#include <QGuiApplication>

#include <iostream>

namespace glyvant {

std::unique_ptr<QGuiApplication> HeadlessGuiApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own notes (a missing runtime folder, a font it skips) are not
    // the command's output.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg)
            std::cerr << message.toStdString() << "\n";
    });
    static int argc = 1;
    static char name[] = "glyvant";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace glyvant
