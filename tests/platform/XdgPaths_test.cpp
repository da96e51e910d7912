/*
 * Checks the XDG folder helpers against the variables set by ScopedXdgEnvironment: where each
 * program folder and file lies, the fallbacks under the home folder when a variable is unset,
 * empty or relative, and a private runtime folder when XDG_RUNTIME_DIR is unset.
 */
#include "platform/XdgPaths.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace glyvant {
namespace {

TEST(XdgPaths, FollowTheEnvironmentOnEveryCall)
{
    test::ScopedXdgEnvironment environment;
    EXPECT_EQ(xdg::DataHome(), environment.dataHome());
    EXPECT_EQ(xdg::FontsFolder(), environment.dataHome() + "/fonts");
    EXPECT_EQ(xdg::FontsLinkFolder(), environment.dataHome() + "/fonts/Glyvant Links");
    EXPECT_EQ(xdg::ProgramFolder(), environment.dataHome() + "/Glyvant");
    EXPECT_EQ(xdg::SessionFontsFolder(), environment.runtimeDir() + "/glyvant/fonts");
    EXPECT_EQ(xdg::SessionConfigFile(), environment.runtimeDir() + "/glyvant/session.conf");
    EXPECT_EQ(xdg::FontconfigSnippet(), environment.configHome() + "/fontconfig/conf.d/90-glyvant-session.conf");
    EXPECT_EQ(xdg::SettingsFile(), environment.configHome() + "/Duskmere/Glyvant.conf");
    EXPECT_EQ(xdg::FontsKeyFile(), environment.configHome() + "/Duskmere/FontsKey.conf");

    // Changed after the earlier calls and still seen by the next one, so nothing is cached; the
    // trailing and doubled slashes are dropped from the result.
    setenv("XDG_CONFIG_HOME", (environment.root() + "/other//").c_str(), 1);
    EXPECT_EQ(xdg::ConfigHome(), environment.root() + "/other");
}

TEST(XdgPaths, UnsetEmptyOrRelativeValuesFallBackToHome)
{
    test::ScopedXdgEnvironment environment;
    unsetenv("XDG_DATA_HOME");
    setenv("XDG_CONFIG_HOME", "", 1);
    setenv("XDG_CACHE_HOME", "relative/cache", 1);
    EXPECT_EQ(xdg::Home(), environment.home());
    EXPECT_EQ(xdg::DataHome(), environment.home() + "/.local/share");
    EXPECT_EQ(xdg::ConfigHome(), environment.home() + "/.config");
    EXPECT_EQ(xdg::CacheHome(), environment.home() + "/.cache");
}

TEST(XdgPaths, RuntimeFolderFallsBackToAPrivateFolder)
{
    test::ScopedXdgEnvironment environment;
    unsetenv("XDG_RUNTIME_DIR");
    const std::string folder = xdg::RuntimeDir();
    struct stat info {};
    // The fallback folder must exist, belong to the current user, deny all access to group and
    // others, and be the same path on every call.
    ASSERT_EQ(stat(folder.c_str(), &info), 0) << folder;
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_uid, getuid());
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(xdg::RuntimeDir(), folder) << "the same folder every time";
}

} // namespace
} // namespace glyvant
