#pragma once

#include <string>

namespace glyvant::xdg {

// The XDG base folders, read from the environment on every call so that a
// changed environment (tests) takes effect at once. No trailing "/".
std::string Home();
std::string DataHome();    // $XDG_DATA_HOME or ~/.local/share
std::string ConfigHome();  // $XDG_CONFIG_HOME or ~/.config
std::string CacheHome();   // $XDG_CACHE_HOME or ~/.cache
std::string RuntimeDir();  // $XDG_RUNTIME_DIR, else a private folder below /tmp

// Glyvant's own folders and files.
std::string ProgramFolder();       // DataHome()/Glyvant: cache, collections, Installed, Uninstalled
std::string FontsFolder();         // DataHome()/fonts
std::string FontsLinkFolder();     // FontsFolder()/Glyvant Links
std::string SessionFolder();       // RuntimeDir()/glyvant
std::string SessionFontsFolder();  // SessionFolder()/fonts
std::string SessionConfigFile();   // SessionFolder()/session.conf
std::string FontconfigSnippet();   // ConfigHome()/fontconfig/conf.d/90-glyvant-session.conf
std::string UninstalledSnippet();  // ConfigHome()/fontconfig/conf.d/90-glyvant-uninstalled.conf
std::string SettingsFile();        // ConfigHome()/Duskmere/Glyvant.conf
std::string FontsKeyFile();        // ConfigHome()/Duskmere/FontsKey.conf

} // namespace glyvant::xdg
