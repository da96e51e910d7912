#pragma once

#include "platform/KeyFile.h"
#include "platform/Status.h"

#include <optional>
#include <string>
#include <vector>

namespace glyvant {

// The fonts registry key: value name -> data, a file name relative to the
// fonts folder or a full path. Names are compared without regard to case.
// A value naming a full path outside the fonts folder also gets a symbolic
// link in the fonts folder's "Glyvant Links", so that fontconfig really sees
// the font as installed; deleting the value removes that link again.
class FontsRegistry {
public:
    FontsRegistry();                       // the user's key file
    explicit FontsRegistry(std::string path);

    const std::string& path() const { return m_file.path(); }

    std::vector<std::string> ValueNames();
    std::optional<std::string> Value(const std::string& name);
    // Each holds the key file's lock from reading the old value to removing
    // a link no value needs any more. Both fail, changing nothing, when the
    // key file is there but could not be read.
    Status Write(const std::string& name, const std::string& data);
    Status Delete(const std::string& name);

    // The file data names: a full path as it is, a bare name in fontsFolder.
    // Empty when data names no file there: a name with "." or ".." parts, or
    // one whose folder leads out of fontsFolder. Every reader of a value's
    // file resolves it here.
    static std::string FileOf(const std::string& data, const std::string& fontsFolder);

    // The link a full path outside the fonts folder gets, else empty.
    static std::string LinkPathFor(const std::string& data);
    // Whether some value still needs the link of this data.
    bool IsReferenced(const std::string& data, const std::string& exceptName);

private:
    static Status CreateLink(const std::string& data);
    static void RemoveLink(const std::string& data);

    KeyFile m_file;
};

} // namespace glyvant
