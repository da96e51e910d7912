#pragma once

#include <string>

namespace glyvant::test {

// A folder that is removed, with everything in it, when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    // path() + "/" + name
    std::string file(const std::string& name) const;

private:
    std::string m_path;
};

// Points HOME and the XDG folders at fresh folders below a new temporary
// folder for the life of the object, and restores the previous values after.
// Every test that touches fonts, settings or fontconfig uses one.
// fontconfig is pointed at a configuration that includes the one in force
// but names this folder's cache first, so that font caches made by a test
// (as root, fontconfig would write them into the system's cache folder)
// stay inside it.
class ScopedXdgEnvironment {
public:
    ScopedXdgEnvironment();
    ~ScopedXdgEnvironment();
    ScopedXdgEnvironment(const ScopedXdgEnvironment&) = delete;
    ScopedXdgEnvironment& operator=(const ScopedXdgEnvironment&) = delete;

    const std::string& root() const { return m_root.path(); }
    std::string home() const { return m_root.path() + "/home"; }
    std::string dataHome() const { return m_root.path() + "/data"; }
    std::string configHome() const { return m_root.path() + "/config"; }
    std::string cacheHome() const { return m_root.path() + "/cache"; }
    std::string runtimeDir() const { return m_root.path() + "/runtime"; }

private:
    TempDir m_root;
    struct Saved {
        std::string name;
        bool wasSet;
        std::string value;
    };
    Saved m_saved[6];
};

// Writes bytes to a file, creating parent folders. Returns false on failure.
bool WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFileBytes(const std::string& path);

// Runs a shell command with the current environment, returns its exit code
// and fills output with what it printed on stdout.
int RunCommand(const std::string& command, std::string* output = nullptr);

// Quotes a string for use as one shell word.
std::string ShellQuote(const std::string& text);

std::string FixtureDir();
std::string SourceDir();

} // namespace glyvant::test
