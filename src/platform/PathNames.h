#pragma once

#include <string>

namespace glyvant {

// Small helpers on file names and names shown to the user, shared by the
// platform classes.

// Absolute and lexically normal ("a/./b/../c" -> "/cwd/a/c"), no trailing "/".
// Symbolic links are kept: a link the user chose is the name we track.
std::string NormalPath(const std::string& path);

// True when path lies below folder, at any depth (both taken as NormalPath).
bool IsInsideFolder(const std::string& path, const std::string& folder);

// The folder part of a path ("/a/b.ttf" -> "/a"), "/" for top-level files.
std::string ParentFolder(const std::string& path);

// True when link is a symbolic link whose stored target is exactly target.
bool IsLinkTo(const std::string& link, const std::string& target);

// A file name that is the same for the same target path and differs for
// different ones: a short hash of the full path, "-", then the base name
// (shortened to stay within the file-name limit).
std::string UniqueLinkName(const std::string& targetPath);

// Names compared "without regard to case" compare equal after this.
std::string FoldCase(const std::string& text);

// Keeps at most maxChars Unicode characters of UTF-8 text, never cutting one.
std::string TruncateUtf8(const std::string& text, std::size_t maxChars);

// What is at path, following symbolic links; false when nothing can be found.
bool IsFolder(const std::string& path);
bool IsRegularFile(const std::string& path);
// Whether anything has this name, a broken symbolic link included.
bool PathExists(const std::string& path);

// The operating system's reason text for an errno value.
std::string ErrnoText(int error);

// Why path cannot be read as a regular file, in words for a message ("" when
// it can): "no such file", "is a folder", "is not a regular file (a named
// pipe)" and so on, or the system's reason. It only looks (stat), so a named
// pipe or a device is never opened and never makes the caller wait.
std::string RegularFileProblem(const std::string& path);

// Opens path read-only for reading a regular file. The open never waits (a
// named pipe without a writer would block an ordinary open), and anything
// but a regular file is closed again. Returns the descriptor, or -1 with
// problem worded as RegularFileProblem does and error set to an errno value.
int OpenRegularFile(const std::string& path, std::string& problem, int& error);

// Why path cannot be opened and read as a regular file, or "" when it can:
// OpenRegularFile's problem, the file closed again.
std::string OpenRegularFileProblem(const std::string& path);

} // namespace glyvant
