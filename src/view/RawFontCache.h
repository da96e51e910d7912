#pragma once

#include <QRawFont>

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace glyvant {

// Fonts opened straight from their files, so that a list row is drawn in
// exactly the file it names even when another font of the same family is
// installed. The most recently used fonts stay open, up to a number of
// fonts and of file bytes, so scrolling a long list keeps memory bounded.
// A file that cannot be drawn is remembered and not read again.
class RawFontCache {
public:
    static constexpr std::size_t DefaultMaxFonts = 128;
    static constexpr std::int64_t DefaultMaxBytes = 32LL * 1024 * 1024;

    explicit RawFontCache(std::size_t maxFonts = DefaultMaxFonts, std::int64_t maxBytes = DefaultMaxBytes);

    // The font of the file at pixelSize; an invalid font when the file
    // cannot be drawn. Needs a QGuiApplication.
    QRawFont Font(const std::string& path, qreal pixelSize);

    std::size_t count() const { return m_entries.size(); }
    std::int64_t bytes() const { return m_bytes; }
    // Files read from disk so far, good or bad.
    std::size_t filesRead() const { return m_filesRead; }
    bool Failed(const std::string& path) const { return m_failed.count(path) != 0; }

    // Closes every font and forgets the failures.
    void Clear();

private:
    struct Entry {
        std::string path;
        QRawFont font;
        std::int64_t bytes = 0;
    };

    void Evict();

    std::size_t m_maxFonts;
    std::int64_t m_maxBytes;
    std::list<Entry> m_entries; // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> m_byPath;
    std::unordered_set<std::string> m_failed;
    std::int64_t m_bytes = 0;
    std::size_t m_filesRead = 0;
};

} // namespace glyvant
