#include "app/InfoCommand.h"
#include "ui/TfrmMain.h"

#include <QApplication>

#include <iostream>
#include <string>
#include <vector>

namespace {

const char* const kHelp =
    "Usage: glyvant [COMMAND [ARGUMENTS]]\n"
    "\n"
    "Without a command, Glyvant opens its window.\n"
    "\n"
    "Commands:\n"
    "  info FILE... [--quick] [--json]   print what Glyvant reads from font files\n"
    "\n"
    "Options:\n"
    "  --help      show this text\n"
    "  --version   show the version\n";

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!arguments.empty()) {
        const std::string command = arguments.front();
        std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
        if (command == "--help" || command == "-h" || command == "help") {
            std::cout << kHelp;
            return 0;
        }
        if (command == "--version") {
            std::cout << GLYVANT_VERSION_TEXT << "\n";
            return 0;
        }
        if (command == "info")
            return glyvant::RunInfoCommand(rest);
        std::cerr << "glyvant: unknown command '" << command << "'\nTry 'glyvant --help'.\n";
        return 2;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName("Glyvant");
    QApplication::setOrganizationName("Duskmere");
    glyvant::TfrmMain window;
    window.show();
    return QApplication::exec();
}
