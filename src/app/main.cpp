#include "app/DupesCommand.h"
#include "app/InfoCommand.h"
#include "app/ListCommand.h"
#include "app/RenameCommand.h"
#include "app/ScanCommand.h"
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
    "  list [--json]                     list the installed fonts\n"
    "  scan DIR [-r] [--json] [--no-cache]\n"
    "                                    list the fonts in a folder (-r: and its sub-folders)\n"
    "  rename FILE|DIR... [--remove-spaces] [--underscore] [--uppercase] [--dry-run] [--json]\n"
    "                                    rename font files after their font names (folders: not\n"
    "                                    their sub-folders); prints the undo journal it writes\n"
    "  rename --undo JOURNAL [--json]    put the files of a rename journal back\n"
    "  dupes DIR... [--contents] [--names] [--partial REGEX] [--dates] [--case]\n"
    "        [--ignore-empty] [-r] [--json]\n"
    "                                    list duplicate TrueType files in numbered sets\n"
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
        if (command == "list")
            return glyvant::RunListCommand(rest);
        if (command == "scan")
            return glyvant::RunScanCommand(rest);
        if (command == "dupes")
            return glyvant::RunDupesCommand(rest);
        if (command == "rename")
            return glyvant::RunRenameCommand(rest);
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
