#pragma once

#include "organise/TFontCollection.h"
#include "platform/FileLock.h"
#include "platform/Status.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace glyvant {

class LanguageTable;

// The collections, each kept in a file of its own ("NAME.gfl" in the
// collections folder), in the order they were read or made; names compare
// without regard to case, member paths exactly.
//
// Every change is one step for every running instance: it takes the
// folder's lock, reads the file afresh, applies itself to what is on disk
// and replaces the file atomically. A change that fails leaves the file and
// the list as they were and says why; a file that could not be read whole
// is never written over.
class CollectionList {
public:
    // texts gives the messages in the interface language.
    CollectionList(std::string folder, const LanguageTable& texts);

    // The collections folder in the program folder.
    static std::string DefaultFolder();

    const std::string& folder() const { return m_folder; }
    // The file of a collection of that name.
    std::string FileOf(std::string_view name) const;

    // Start-up: every "*.gfl" file of the folder, in the order the folder
    // lists them. Returns the message for each file that could not be read
    // whole ("Error Reading File: " and its name); those collections keep
    // what was read before the fault.
    std::vector<std::string> ReadAll();
    // Only the file of the collection called name (its case ignored), for a
    // command that names one collection. Fails when there is none, or with
    // the reading message.
    Status ReadOne(const std::string& name);

    // Only the names of the collections in the folder, none of their files
    // read (every one empty), for the name checks of a command.
    void ReadNames();

    std::size_t size() const { return m_collections.size(); }
    TFontCollection& at(std::size_t index) const { return *m_collections[index]; }
    // The first collection of that name, without regard to case, or null.
    TFontCollection* Find(std::string_view name) const;
    long IndexOf(std::string_view name) const;

    // A new, empty collection: its file with the header only. Fails with
    // "File Already Exists" when that file is there.
    Status Create(const std::string& name);
    // Renames the file without ever replacing another ("File Already
    // Exists"); on failure the old name stays.
    Status Rename(const std::string& oldName, const std::string& newName);
    // Deletes the file and drops the collection.
    Status Delete(const std::string& name);

    struct Member {
        std::string path;
        std::string name;
    };
    struct AddOutcome {
        Status status = Status::Ok(); // the collection or its file failed: nothing changed
        std::vector<std::size_t> added;   // indexes into the fonts given
        std::vector<std::size_t> present; // already members
        std::vector<std::pair<std::size_t, std::string>> refused; // with the message
    };
    // Appends the fonts whose paths are not members yet, in the order given,
    // and rewrites the file (also when nothing was new). A font without a
    // path, or whose path holds "|" or a line break, is refused.
    AddOutcome Add(const std::string& name, const std::vector<Member>& fonts);

    struct RemoveOutcome {
        Status status = Status::Ok();
        std::size_t removed = 0;
    };
    // Drops the members with these paths, keeping the order of the rest.
    RemoveOutcome Remove(const std::string& name, const std::vector<std::string>& paths);

    // Messages, in the interface language.
    std::string ReadErrorMessage(std::string_view name) const;
    std::string MissingMessage(std::string_view name) const;

private:
    Status LockFolder(FileLock& lock) const;
    // Under the lock: the collection's file read afresh into fresh.
    Status ReadAfresh(const TFontCollection& collection, TFontCollection& fresh) const;
    Status Save(const TFontCollection& collection) const;
    std::string Text(const char* key) const;
    std::string Text(int ids) const;

    std::string m_folder;
    const LanguageTable& m_texts;
    std::vector<std::unique_ptr<TFontCollection>> m_collections;
};

} // namespace glyvant
