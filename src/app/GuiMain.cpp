// The window's entry point. It lives in a module that the glyvant command
// loads only to open the window, so the headless commands start without
// the GUI libraries.
#include "app/PictureCommands.h"
#include "app/PrintCommand.h"
#include "ui/TfrmMain.h"

#include <QApplication>

#include <cstring>

extern "C" __attribute__((visibility("default"))) int GlyvantGuiMain(int argc, char** argv)
{
    const bool quitAfterShow = argc == 2 && std::strcmp(argv[1], "--quit-after-show") == 0;
    QApplication application(argc, argv);
    QApplication::setApplicationName("Glyvant");
    QApplication::setOrganizationName("Duskmere");
    // No display name: Qt would append it to every window title, which
    // already names the program.
    glyvant::TfrmMain::Options options;
    options.tipsAtStart = !quitAfterShow;
    options.diagnosticMode = argc >= 2 && std::strcmp(argv[1], "trolk") == 0;
    glyvant::TfrmMain window(std::move(options));
    if (quitAfterShow)
        QObject::connect(&window, &glyvant::TfrmMain::firstShown, &application, &QCoreApplication::quit,
                         Qt::QueuedConnection);
    window.show();
    return QApplication::exec();
}

// `glyvant blur`, `render`, `print` and `fontbook`: their drawing needs Qt Gui, which
// only this module links.
extern "C" __attribute__((visibility("default"))) int GlyvantPictureCommand(const char* verb,
                                                                           const glyvant::CommandArguments* arguments)
{
    if (std::strcmp(verb, "blur") == 0)
        return glyvant::RunBlurCommand(*arguments);
    if (std::strcmp(verb, "print") == 0)
        return glyvant::RunPrintCommand(*arguments);
    if (std::strcmp(verb, "fontbook") == 0)
        return glyvant::RunFontBookCommand(*arguments);
    return glyvant::RunRenderCommand(*arguments);
}
