/*
 * Works out the per-user base folders from the environment and, from them, every folder and file
 * path the program uses. Each base reader accepts its variable only when it is set and absolute,
 * strips trailing slashes, and otherwise builds a default below Home(). Home() falls back from
 * $HOME to the password database and then to "/". Every path is rebuilt on each call by appending
 * a fixed suffix, so nothing is cached and call order does not matter. RuntimeDir(), and every
 * session path built on it, may create and chmod folders.
 */
#include "platform/XdgPaths.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glyvant::xdg {

namespace {

std::string WithoutTrailingSlash(std::string path)
{
    // Keeps a lone "/" intact: "/home/u//" becomes "/home/u", while "/" stays "/".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The base-directory rules ignore unset, empty and relative values.
std::string AbsoluteEnv(const char* name)
{
    const char* value = std::getenv(name);
    // An unset, empty or relative value such as "dir/sub" gives an empty string, which callers
    // read as "use the default".
    if (value == nullptr || value[0] != '/')
        return {};
    return WithoutTrailingSlash(value);
}

bool IsPrivateFolderOfOurs(const std::string& path)
{
    struct stat info {};
    // lstat examines a symlink itself rather than following it, so a link is rejected as not a
    // directory. The folder must also belong to the calling user.
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid();
}

} // namespace

std::string Home()
{
    std::string home = AbsoluteEnv("HOME");
    if (!home.empty())
        return home;
    // Reached only when $HOME is unset, empty or relative. A null entry or home field drops
    // through to the root.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return WithoutTrailingSlash(entry->pw_dir);
    return "/";
}

std::string DataHome()
{
    std::string path = AbsoluteEnv("XDG_DATA_HOME");
    // With XDG_DATA_HOME unset and HOME set to "/home/u/", this gives "/home/u/.local/share".
    return path.empty() ? Home() + "/.local/share" : path;
}

std::string ConfigHome()
{
    std::string path = AbsoluteEnv("XDG_CONFIG_HOME");
    return path.empty() ? Home() + "/.config" : path;
}

std::string CacheHome()
{
    std::string path = AbsoluteEnv("XDG_CACHE_HOME");
    return path.empty() ? Home() + "/.cache" : path;
}

std::string RuntimeDir()
{
    std::string path = AbsoluteEnv("XDG_RUNTIME_DIR");
    if (!path.empty())
        return path;
    // Without a session runtime folder, keep a private one in /tmp. If the
    // name is taken by someone else's file, fall back to the cache folder
    // rather than trust it.
    std::string fallback = "/tmp/glyvant-runtime-" + std::to_string(getuid());
    // mkdir fails when the name already exists. That is accepted only if it is a real folder owned
    // by this user; otherwise the path moves below the cache folder.
    if (mkdir(fallback.c_str(), 0700) != 0 && !IsPrivateFolderOfOurs(fallback)) {
        fallback = CacheHome() + "/glyvant-runtime";
        // Creates the cache base first so that the nested mkdir can succeed. Neither result is
        // checked.
        mkdir(CacheHome().c_str(), 0700);
        mkdir(fallback.c_str(), 0700);
    }
    // Runs on whichever path was chosen, so a folder that already existed is also set to
    // owner-only access.
    chmod(fallback.c_str(), 0700);
    return fallback;
}

std::string ProgramFolder()
{
    return DataHome() + "/Glyvant";
}

std::string FontsFolder()
{
    return DataHome() + "/fonts";
}

std::string FontsLinkFolder()
{
    return FontsFolder() + "/Glyvant Links";
}

std::string SessionFolder()
{
    return RuntimeDir() + "/glyvant";
}

std::string SessionFontsFolder()
{
    return SessionFolder() + "/fonts";
}

std::string SessionConfigFile()
{
    return SessionFolder() + "/session.conf";
}

std::string FontconfigSnippet()
{
    return ConfigHome() + "/fontconfig/conf.d/90-glyvant-session.conf";
}

std::string UninstalledSnippet()
{
    return ConfigHome() + "/fontconfig/conf.d/90-glyvant-uninstalled.conf";
}

std::string SettingsFile()
{
    return ConfigHome() + "/Duskmere/Glyvant.conf";
}

std::string FontsKeyFile()
{
    return ConfigHome() + "/Duskmere/FontsKey.conf";
}

} // namespace glyvant::xdg
