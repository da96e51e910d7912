/*
 * Gives tests their own files and environment. TempDir makes a unique folder under the system
 * temporary directory and removes it, with everything in it, when destroyed. ScopedXdgEnvironment
 * writes a fontconfig configuration into its root folder m_root and, for its lifetime, points
 * HOME, the XDG variables and FONTCONFIG_FILE at folders and files under that root, restoring the
 * earlier values when it ends. The remaining functions write and read whole files, run shell
 * commands while capturing their output, quote shell arguments and return folders fixed at build
 * time.
 */
#include "support/TestEnvironment.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace glyvant::test {

TempDir::TempDir()
{
    std::string base = fs::temp_directory_path().string() + "/glyvant-test-XXXXXX";
    // mkdtemp replaces the XXXXXX in the buffer in place, so base holds the created path when it
    // succeeds.
    if (!mkdtemp(base.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = base;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // Tests may leave read-only files or folders behind; make them removable.
    for (auto it = fs::recursive_directory_iterator(m_path, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_symlink())
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_path, ec);
}

std::string TempDir::file(const std::string& name) const
{
    return m_path + "/" + name;
}

namespace {
const char* const kVariables[6] = {"HOME",           "XDG_DATA_HOME",   "XDG_CONFIG_HOME",
                                   "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "FONTCONFIG_FILE"};

// A configuration that writes caches into cacheFolder and otherwise is the
// one in force (FONTCONFIG_FILE, or the system's).
std::string FontconfigFile(const std::string& cacheFolder)
{
    const char* current = std::getenv("FONTCONFIG_FILE");
    // An empty FONTCONFIG_FILE is treated the same as an unset one.
    const std::string included = current != nullptr && *current != '\0' ? current : "/etc/fonts/fonts.conf";
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
           "  <cachedir>" + cacheFolder + "</cachedir>\n"
           "  <include ignore_missing=\"no\">" + included + "</include>\n</fontconfig>\n";
}
} // namespace

ScopedXdgEnvironment::ScopedXdgEnvironment()
{
    const std::string fontconfigFile = m_root.file("fonts.conf");
    // Fontconfig caches go into a folder under the redirected cache home, so they stay inside the
    // temporary root.
    WriteFile(fontconfigFile, FontconfigFile(cacheHome() + "/fontconfig-test"));
    const std::string values[6] = {home(), dataHome(), configHome(), cacheHome(), runtimeDir(), fontconfigFile};
    // kVariables and values are parallel arrays. Each old value is saved before it is overwritten,
    // with wasSet telling "unset" apart from "empty". Only the first five values are folders; the
    // sixth is the configuration file.
    for (int i = 0; i < 6; ++i) {
        const char* old = std::getenv(kVariables[i]);
        m_saved[i] = {kVariables[i], old != nullptr, old ? old : ""};
        if (i < 5)
            fs::create_directories(values[i]);
        setenv(kVariables[i], values[i].c_str(), 1);
    }
    // The XDG rules expect the runtime folder to be accessible only by its owner.
    chmod(runtimeDir().c_str(), 0700);
}

ScopedXdgEnvironment::~ScopedXdgEnvironment()
{
    for (const Saved& saved : m_saved) {
        // A variable that was unset before is removed again rather than left as an empty string.
        if (saved.wasSet)
            setenv(saved.name.c_str(), saved.value.c_str(), 1);
        else
            unsetenv(saved.name.c_str());
    }
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::error_code ec;
    fs::path p(path);
    // Parent folders are created first; an error there is ignored here and shows up as a failed
    // stream.
    if (p.has_parent_path())
        fs::create_directories(p.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

int RunCommand(const std::string& command, std::string* output)
{
    // Only the command's standard output is captured; its standard error goes to the test's own.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, n);
    int status = pclose(pipe);
    if (output)
        *output = text;
    // Returns the shell's exit code when it exited normally, and -1 when popen failed or the
    // command ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ShellQuote(const std::string& text)
{
    std::string quoted = "'";
    // Each embedded quote closes the string, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string FixtureDir()
{
    // Both folders are macros defined by the build.
    return GLYVANT_FIXTURE_DIR;
}

std::string SourceDir()
{
    return GLYVANT_SOURCE_DIR;
}

} // namespace glyvant::test
