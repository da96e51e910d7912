#pragma once

#include "organise/TFontCollection.h"
#include "platform/Status.h"

#include <string>
#include <string_view>

namespace glyvant {

// The first line of every collection file.
inline constexpr std::string_view kCollectionHeader = "Glyvant Collection";
inline constexpr std::string_view kCollectionExtension = ".gfl";

// The members of a collection file's text: every line after the first, each
// split at its first "|" (else its first ","), path before, name after. A
// line without either is a path with no name; an empty line is a member
// too. Lines end in CR LF (a lone LF is taken as well); the line break that
// ends the last line adds no member.
void ParseCollectionText(std::string_view text, TFontCollection& collection);

// The whole file: the header, then "path|name" per member, each line ended
// by CR LF.
std::string CollectionText(const TFontCollection& collection);

// Reads the file whole into collection's members. Fails, keeping the members
// of the lines before the fault, when the file cannot be opened or read,
// is not a regular file or holds a NUL byte; collection.ReadProblem then
// says why. A missing file reads as such (missing set, no members).
struct CollectionReadResult {
    Status status = Status::Ok();
    bool missing = false;
};
CollectionReadResult ReadCollectionFile(const std::string& path, TFontCollection& collection);

// Why a member with this path could not be written as one line of the
// file, or "" when it can: a "|" or a line break in it.
std::string MemberPathProblem(std::string_view path);

} // namespace glyvant
