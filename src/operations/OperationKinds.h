#pragma once

namespace glyvant {

// The tabs of the left page control; each shows one font list.
enum class ListTab : int {
    Installed = 0,   // "Installed / Loaded"
    Browse = 1,      // "Browse / Find Fonts"
    Collections = 2, // "Collections"
};

enum class MessageIcon { None, Information, Warning, Question };

// The button sets the operations' message boxes use.
enum class MessageButtons { Ok, OkCancelIgnore, YesNo, YesNoCancelAll };

// The button a message box was closed with. A box closed without a button
// answers Cancel (No for Yes/No, Ok for Ok).
enum class Answer { Ok, Cancel, Ignore, Yes, No, All };

// How install places a font file (the "InstallMode" setting without "ask").
enum class InstallMode : int {
    Leave = 0,         // register the file where it lies
    FontsFolder = 1,   // copy into the fonts folder, register the bare name
    InstallFolder = 2, // copy into the install folder, register the full path
};

// What uninstall does with the file (the "UnInstallMode" setting without "ask").
enum class UninstallAction : int {
    Keep = 0,  // "Just Uninstall"
    Trash = 1, // "Delete": to the Trash
    Move = 2,  // "Move Files to" the uninstall folder
};

} // namespace glyvant
