#pragma once

#include <QFont>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>

namespace glyvant {

// Fonts of single files registered in this process only, each under a
// family name no other font has, so that text laid out with a QFont of that
// family comes from that file even when a font of its own family is
// installed. With QFont::NoFontMerging (see UseFace) a character the file
// lacks shows the file's own "missing" glyph instead of another font's.
// Other programs never see these fonts. The most recently used few stay
// registered; a changed file is read again.
class FileFaces {
public:
    enum class Problem {
        None,
        NotAFile,   // missing, a folder or another kind of entry
        CannotRead, // exists but could not be read
        NotAFont,   // read, but no font the font engine can draw
    };

    struct Face {
        QString family; // empty unless the file can be drawn
        Problem problem = Problem::None;
        std::string detail; // the system's reason for CannotRead
        explicit operator bool() const { return !family.isEmpty(); }
    };

    static constexpr std::size_t DefaultKeep = 8;

    explicit FileFaces(std::size_t keep = DefaultKeep);
    ~FileFaces();
    FileFaces(const FileFaces&) = delete;
    FileFaces& operator=(const FileFaces&) = delete;

    // The family that draws the font file at path; needs a QGuiApplication.
    Face FaceFor(const std::string& path);
    // Makes font draw from family alone, nothing from other fonts.
    static void UseFace(QFont& font, const QString& family);

    // Files registered now.
    std::size_t Count() const;

private:
    struct Entry {
        std::string path;
        std::int64_t size = -1;
        std::int64_t modified = 0;
        int id = -1; // the application font, -1 for a failure
        Face face;
    };

    Entry Load(const std::string& path, std::int64_t size, std::int64_t modified);
    void Release(Entry& entry);

    std::size_t m_keep;
    std::list<Entry> m_entries; // most recently used first
    // Families are named from a tag of this instance and a serial: several
    // instances (the panes, the studio, the print preview) never hand out
    // one name for two files, which each thread's font cache would mix up.
    QString m_tag;
    int m_serial = 0;
};

} // namespace glyvant
