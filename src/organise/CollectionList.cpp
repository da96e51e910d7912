/*
 * Keeps the in-memory list of collections, one per ".gfl" file in a folder, and makes each change
 * on disk before it changes the list. Collection names compare case-folded through FoldName, both
 * against the list and against the folder's files. Each change first takes the folder lock, then
 * checks or rereads the files, so changes made by another instance are not lost. Collections are
 * held by unique_ptr, so a pointer from Find stays valid while other entries are added. It becomes
 * invalid when its own entry is deleted or the list is read again.
 */
#include "organise/CollectionList.h"

#include "catalogue/FontNameList.h"
#include "organise/CollectionFile.h"
#include "platform/AtomicWrite.h"
#include "platform/FileCopy.h"
#include "platform/PathNames.h"
#include "platform/XdgPaths.h"
#include "state/LanguageTable.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <unistd.h>
#include <unordered_set>

namespace glyvant {

namespace {

constexpr const char* Main = LanguageTable::MainWindow;
// Text ids passed to LanguageTable::Text for the messages below.
constexpr int kFileAlreadyExists = 644;
constexpr int kPathUnknown = 649;
constexpr int kDoesNotExist = 653;
// The lock every change of any collection takes, beside the files.
constexpr const char* kLockName = ".collections";

bool HasExtension(std::string_view fileName)
{
    // A bare ".gfl" is not counted, so NameOfFile never yields an empty name.
    return fileName.size() > kCollectionExtension.size() && fileName.ends_with(kCollectionExtension);
}

// The names of the collection files in the folder, in the order it lists them.
std::vector<std::string> CollectionFileNames(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (HasExtension(name))
            names.emplace_back(name);
    }
    closedir(dir);
    return names;
}

std::string NameOfFile(std::string_view fileName)
{
    // Expects a name that passed HasExtension; it strips the extension's length from the end.
    return std::string(fileName.substr(0, fileName.size() - kCollectionExtension.size()));
}

// Whether the folder holds a collection file called name, case ignored (as
// names compare), other than the file of except.
bool NameTaken(const std::string& folder, const std::string& name, const std::string& except = {})
{
    const std::string folded = FoldName(name);
    const std::string foldedExcept = FoldName(except);
    for (const std::string& fileName : CollectionFileNames(folder)) {
        const std::string taken = FoldName(NameOfFile(fileName));
        // A file whose folded name matches except is skipped. This lets a collection be renamed to
        // another case of its own name: renaming "serif" to "Serif" finds only "serif", which
        // folds like except.
        if (taken == folded && (except.empty() || taken != foldedExcept))
            return true;
    }
    return false;
}

} // namespace

CollectionList::CollectionList(std::string folder, const LanguageTable& texts)
    : m_folder(std::move(folder)), m_texts(texts)
{
}

std::string CollectionList::DefaultFolder()
{
    return xdg::ProgramFolder() + "/Collections";
}

std::string CollectionList::FileOf(std::string_view name) const
{
    std::string file = m_folder;
    file += '/';
    file += name;
    file += kCollectionExtension;
    return file;
}

std::string CollectionList::Text(const char* key) const
{
    return m_texts.Text(Main, key);
}

std::string CollectionList::Text(int ids) const
{
    return m_texts.Text(Main, ids);
}

std::string CollectionList::ReadErrorMessage(std::string_view name) const
{
    return Text("Collections.ReadError") + std::string(name) + std::string(kCollectionExtension);
}

std::string CollectionList::MissingMessage(std::string_view name) const
{
    return Text("Collections.Collection") + std::string(name) + Text(kDoesNotExist);
}

std::vector<std::string> CollectionList::ReadAll()
{
    m_collections.clear();
    std::vector<std::string> problems;
    for (const std::string& fileName : CollectionFileNames(m_folder)) {
        auto collection = std::make_unique<TFontCollection>();
        collection->Name = NameOfFile(fileName);
        // A collection that fails to read is still listed, with the members read before the fault
        // and its ReadProblem set.
        if (!ReadCollectionFile(m_folder + "/" + fileName, *collection).status)
            problems.push_back(ReadErrorMessage(collection->Name));
        m_collections.push_back(std::move(collection));
    }
    return problems;
}

// Lists names only; every collection is left with no members.
void CollectionList::ReadNames()
{
    m_collections.clear();
    for (const std::string& fileName : CollectionFileNames(m_folder)) {
        auto collection = std::make_unique<TFontCollection>();
        collection->Name = NameOfFile(fileName);
        m_collections.push_back(std::move(collection));
    }
}

Status CollectionList::ReadOne(const std::string& name)
{
    m_collections.clear();
    std::string fileName;
    const std::string folded = FoldName(name);
    for (const std::string& candidate : CollectionFileNames(m_folder)) {
        const std::string candidateName = NameOfFile(candidate);
        // An exact match wins at once. Otherwise the first case-folded match in listing order is
        // used, and the stored Name takes the file's spelling.
        if (candidateName == name) {
            fileName = candidate;
            break;
        }
        if (fileName.empty() && FoldName(candidateName) == folded)
            fileName = candidate;
    }
    if (fileName.empty())
        return Status::Error(MissingMessage(name));
    auto collection = std::make_unique<TFontCollection>();
    collection->Name = NameOfFile(fileName);
    const CollectionReadResult read = ReadCollectionFile(m_folder + "/" + fileName, *collection);
    // The file was listed but is gone by the time it is read.
    if (read.missing)
        return Status::Error(MissingMessage(name));
    // On a read failure the collection is still kept, with its partial members, and the error adds
    // ReadProblem.
    m_collections.push_back(std::move(collection));
    if (!read.status)
        return Status::Error(ReadErrorMessage(m_collections.back()->Name) + " (" + m_collections.back()->ReadProblem + ")");
    return Status::Ok();
}

long CollectionList::IndexOf(std::string_view name) const
{
    const std::string folded = FoldName(name);
    for (std::size_t i = 0; i < m_collections.size(); ++i)
        if (FoldName(m_collections[i]->Name) == folded)
            return static_cast<long>(i);
    // Returns -1 when no collection folds to the same name.
    return -1;
}

TFontCollection* CollectionList::Find(std::string_view name) const
{
    const long index = IndexOf(name);
    return index < 0 ? nullptr : m_collections[static_cast<std::size_t>(index)].get();
}

Status CollectionList::LockFolder(FileLock& lock) const
{
    return lock.Lock(m_folder + "/" + kLockName);
}

Status CollectionList::ReadAfresh(const TFontCollection& collection, TFontCollection& fresh) const
{
    // Reads the file as it is now, not the in-memory members, so members added by another instance
    // survive the coming Save.
    fresh.Name = collection.Name;
    const CollectionReadResult read = ReadCollectionFile(FileOf(collection.Name), fresh);
    if (read.missing)
        return Status::Error(MissingMessage(collection.Name));
    if (!read.status)
        return Status::Error(ReadErrorMessage(collection.Name));
    return Status::Ok();
}

Status CollectionList::Save(const TFontCollection& collection) const
{
    // The whole file is rewritten from collection's members, through WriteFileAtomically.
    if (const Status written = WriteFileAtomically(FileOf(collection.Name), CollectionText(collection)); !written)
        return Status::Error(Text("Collections.SaveFailed") + written.message());
    return Status::Ok();
}

Status CollectionList::Create(const std::string& name)
{
    FileLock lock;
    if (Status locked = LockFolder(lock); !locked)
        return Status::Error(Text("Collections.SaveFailed") + locked.message());
    // Another instance may have made it, in this case or another.
    if (PathExists(FileOf(name)) || NameTaken(m_folder, name))
        return Status::Error(Text(kFileAlreadyExists));
    auto collection = std::make_unique<TFontCollection>();
    collection->Name = name;
    // The new file holds only the header, and the list gains the collection only after it is
    // saved.
    if (Status saved = Save(*collection); !saved)
        return saved;
    m_collections.push_back(std::move(collection));
    return Status::Ok();
}

Status CollectionList::Rename(const std::string& oldName, const std::string& newName)
{
    TFontCollection* collection = Find(oldName);
    if (collection == nullptr)
        return Status::Error(MissingMessage(oldName));
    FileLock lock;
    if (Status locked = LockFolder(lock); !locked)
        return Status::Error(Text("Collections.RenameFailed") + locked.message());
    const std::string from = FileOf(collection->Name);
    const std::string to = FileOf(newName);
    // An identical file name needs no rename on disk; only Name is updated.
    if (from != to) {
        if (NameTaken(m_folder, newName, collection->Name))
            return Status::Error(Text(kFileAlreadyExists));
        // A target that appeared after the NameTaken check gives EEXIST and the same
        // already-exists message.
        if (const int error = filecopy::RenameNoReplace(from, to); error != 0) {
            if (error == EEXIST)
                return Status::Error(Text(kFileAlreadyExists));
            return Status::Error(Text("Collections.RenameFailed") + ErrnoText(error));
        }
        // Its result is not checked: the rename has already happened.
        filecopy::SyncFolder(m_folder);
    }
    collection->Name = newName;
    return Status::Ok();
}

Status CollectionList::Delete(const std::string& name)
{
    const long index = IndexOf(name);
    if (index < 0)
        return Status::Error(MissingMessage(name));
    FileLock lock;
    if (Status locked = LockFolder(lock); !locked)
        return Status::Error(Text("Collections.DeleteFailed") + locked.message());
    const std::string file = FileOf(m_collections[static_cast<std::size_t>(index)]->Name);
    // A file that is already gone counts as deleted, and the entry is still dropped from the list.
    if (::unlink(file.c_str()) != 0 && errno != ENOENT)
        return Status::Error(Text("Collections.DeleteFailed") + ErrnoText(errno));
    m_collections.erase(m_collections.begin() + index);
    return Status::Ok();
}

CollectionList::AddOutcome CollectionList::Add(const std::string& name, const std::vector<Member>& fonts)
{
    AddOutcome outcome;
    TFontCollection* collection = Find(name);
    if (collection == nullptr) {
        outcome.status = Status::Error(MissingMessage(name));
        return outcome;
    }
    FileLock lock;
    if (Status locked = LockFolder(lock); !locked) {
        outcome.status = Status::Error(Text("Collections.SaveFailed") + locked.message());
        return outcome;
    }
    TFontCollection fresh;
    if (Status read = ReadAfresh(*collection, fresh); !read) {
        outcome.status = read;
        return outcome;
    }
    // The set starts with the file's current paths, and each accepted font joins it. A path given
    // twice in fonts is therefore added once, and its second index goes to present.
    std::unordered_set<std::string> paths(fresh.FontPaths.begin(), fresh.FontPaths.end());
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        const Member& font = fonts[i];
        if (font.path.empty()) {
            // refused pairs the font's index in fonts with the message; refused entries are kept
            // even when the save fails.
            outcome.refused.emplace_back(i, Text(kPathUnknown));
            continue;
        }
        if (!MemberPathProblem(font.path).empty()) {
            outcome.refused.emplace_back(i, Text("Collections.PathRefused") + font.path);
            continue;
        }
        if (!paths.insert(font.path).second) {
            outcome.present.push_back(i);
            continue;
        }
        fresh.FontPaths.push_back(font.path);
        fresh.FontNames.push_back(font.name);
        outcome.added.push_back(i);
    }
    if (Status saved = Save(fresh); !saved) {
        outcome.status = saved;
        // Nothing was written, so no font counts as added or present; the in-memory members stay
        // as they were.
        outcome.added.clear();
        outcome.present.clear();
        return outcome;
    }
    // The in-memory collection takes the file's members as saved, including those added by others.
    collection->FontPaths = std::move(fresh.FontPaths);
    collection->FontNames = std::move(fresh.FontNames);
    collection->ReadProblem.clear();
    return outcome;
}

CollectionList::RemoveOutcome CollectionList::Remove(const std::string& name, const std::vector<std::string>& paths)
{
    RemoveOutcome outcome;
    TFontCollection* collection = Find(name);
    if (collection == nullptr) {
        outcome.status = Status::Error(MissingMessage(name));
        return outcome;
    }
    FileLock lock;
    if (Status locked = LockFolder(lock); !locked) {
        outcome.status = Status::Error(Text("Collections.SaveFailed") + locked.message());
        return outcome;
    }
    TFontCollection fresh;
    if (Status read = ReadAfresh(*collection, fresh); !read) {
        outcome.status = read;
        return outcome;
    }
    const std::unordered_set<std::string> gone(paths.begin(), paths.end());
    TFontCollection kept;
    kept.Name = fresh.Name;
    for (std::size_t i = 0; i < fresh.count(); ++i) {
        // Every member whose path is in paths is dropped and counted, duplicates included. Paths
        // not in the file are ignored.
        if (gone.count(fresh.FontPaths[i]) != 0) {
            ++outcome.removed;
            continue;
        }
        kept.FontPaths.push_back(std::move(fresh.FontPaths[i]));
        kept.FontNames.push_back(std::move(fresh.FontNames[i]));
    }
    if (Status saved = Save(kept); !saved) {
        outcome.status = saved;
        // The file is unchanged, so nothing counts as removed.
        outcome.removed = 0;
        return outcome;
    }
    collection->FontPaths = std::move(kept.FontPaths);
    collection->FontNames = std::move(kept.FontNames);
    collection->ReadProblem.clear();
    return outcome;
}

} // namespace glyvant
