#include "app/ArchiveCommand.h"
#include "platform/SanitizerOptions.h"
#include "app/CommandOutput.h"
#include "app/DupesCommand.h"
#include "app/InfoCommand.h"
#include "app/InstallCommand.h"
#include "app/ListCommand.h"
#include "app/LoadCommand.h"
#include "app/PlainText.h"
#include "app/RenameCommand.h"
#include "app/ScanCommand.h"
#include "app/UninstallCommand.h"

#include <dlfcn.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

// Each command: its usage line, then what it does. The README's command
// table lists the same usage lines.
const char* const kHelp =
    "Usage: glyvant [COMMAND [ARGUMENTS]]\n"
    "\n"
    "Without a command, Glyvant opens its window.\n"
    "\n"
    "Commands:\n"
    "  info FILE... [--quick] [--json]\n"
    "      print what Glyvant reads from font files\n"
    "  list [--json]\n"
    "      list the installed fonts\n"
    "  scan DIR [-r] [--json] [--no-cache]\n"
    "      list the fonts in a folder (-r: and its sub-folders)\n"
    "  rename FILE|DIR... [--remove-spaces] [--underscore] [--uppercase] [--dry-run] [--json]\n"
    "      rename font files after their font names (folders: not their sub-folders);\n"
    "      prints the undo journal it writes\n"
    "  rename --undo JOURNAL [--json]\n"
    "      put the files of a rename journal back\n"
    "  dupes DIR... [--contents] [--names] [--partial REGEX] [--dates] [--case] [--ignore-empty] [-r] [--json]\n"
    "      list duplicate TrueType files in numbered sets\n"
    "  install FILE... [--mode leave|fonts|folder DIR] [--overwrite]\n"
    "      install fonts for good (default: a copy in the fonts folder)\n"
    "  uninstall NAME... [--keep|--trash|--move DIR] [--overwrite]\n"
    "      uninstall fonts by full name or fonts registry value name\n"
    "      (default --keep: the file stays where it is)\n"
    "  load FILE...\n"
    "      add fonts to this session's font table until logout\n"
    "  unload FILE...\n"
    "      take loaded fonts out of this session's font table\n"
    "  archive OUT.zip FILE... [--overwrite]\n"
    "      pack font files (and each .pfb's .pfm) into a zip file\n"
    "\n"
    "  install, uninstall, load, unload and archive ask no questions: a file already\n"
    "  where a copy, move or archive would go is a failure unless --overwrite is given.\n"
    "  Each prints what it did font by font and exits non-zero, naming the font, when\n"
    "  one failed. Names and paths from files are printed with control characters\n"
    "  escaped; in --json, a path that is not UTF-8 also has its bytes in Base64 in a\n"
    "  field named after it plus \"Bytes\" (\"pathBytes\" for \"path\").\n"
    "\n"
    "Options:\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "  --quit-after-show\n"
    "              open the window and quit as soon as it is shown (start-up timing)\n";

// The window lives in a module beside the program (build tree) or in
// lib/glyvant (installed), loaded only when the window is wanted.
int RunWindow(int argc, char** argv)
{
    std::string self(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
    self.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    const std::string folder = self.substr(0, self.rfind('/') + 1);
    const std::string candidates[] = {folder + "glyvant-gui.so", folder + "../lib/glyvant/glyvant-gui.so"};
    std::string problem = "not found";
    for (const std::string& module : candidates) {
        if (access(module.c_str(), R_OK) != 0)
            continue;
        void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            problem = dlerror();
            continue;
        }
        using Entry = int (*)(int, char**);
        auto entry = reinterpret_cast<Entry>(dlsym(handle, "GlyvantGuiMain"));
        if (entry != nullptr)
            return entry(argc, argv);
        problem = "it has no window entry point";
    }
    std::cerr << "glyvant: cannot open the window: " << candidates[0] << ": " << problem << "\n";
    return 1;
}

// Runs one headless command; -1 when there is no such command.
int RunCommand(const std::string& command, const std::vector<std::string>& rest)
{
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
    if (command == "install")
        return glyvant::RunInstallCommand(rest);
    if (command == "uninstall")
        return glyvant::RunUninstallCommand(rest);
    if (command == "load" || command == "unload")
        return glyvant::RunLoadCommand(rest, command == "load");
    if (command == "archive")
        return glyvant::RunArchiveCommand(rest);
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool quitAfterShow = arguments.size() == 1 && arguments.front() == "--quit-after-show";
    if (!arguments.empty() && !quitAfterShow) {
        const std::string command = arguments.front();
        std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
        const int exitCode = RunCommand(command, rest);
        if (exitCode < 0) {
            std::cerr << "glyvant: unknown command '" << glyvant::PlainText(command) << "'\nTry 'glyvant --help'.\n";
            return 2;
        }
        return glyvant::FinishOutput(command.starts_with("-") ? std::string() : command, exitCode);
    }

    return RunWindow(argc, argv);
}
