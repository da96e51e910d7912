/*
 * Keeps QRawFonts opened from files in a most-recently-used list indexed by path, beside a set of
 * paths that failed. Font moves a hit to the front, or reads a miss from disk and pushes it there.
 * Evict then drops entries from the back until both the count and byte limits hold, but it never
 * drops the newest entry.
 */
#include "view/RawFontCache.h"

#include <QFileInfo>

namespace glyvant {

// A limit of zero fonts becomes one, so the entry just opened always fits the count.
RawFontCache::RawFontCache(std::size_t maxFonts, std::int64_t maxBytes)
    : m_maxFonts(maxFonts < 1 ? 1 : maxFonts), m_maxBytes(maxBytes)
{
}

QRawFont RawFontCache::Font(const std::string& path, qreal pixelSize)
{
    // Returns an invalid font without touching the cache or the read count.
    if (path.empty() || pixelSize <= 0)
        return {};
    if (const auto found = m_byPath.find(path); found != m_byPath.end()) {
        // splice moves the hit to the front and keeps the iterator stored in m_byPath valid.
        m_entries.splice(m_entries.begin(), m_entries, found->second);
        QRawFont& font = found->second->font;
        // Another size shares the file's data; only the engine is new.
        if (font.pixelSize() != pixelSize)
            font.setPixelSize(pixelSize);
        return font;
    }
    if (m_failed.count(path) != 0)
        return {};

    ++m_filesRead;
    const QString file = QString::fromStdString(path);
    const QFileInfo info(file);
    QRawFont font;
    if (info.isFile())
        font.loadFromFile(file, pixelSize, QFont::PreferDefaultHinting);
    // Missing files and unreadable data both end here, and they are not read again until Clear.
    if (!font.isValid()) {
        m_failed.insert(path);
        return {};
    }
    m_entries.push_front({path, font, info.size()});
    m_byPath[path] = m_entries.begin();
    // The bytes counted are the file's size on disk, not the memory the font uses.
    m_bytes += info.size();
    Evict();
    return font;
}

void RawFontCache::Evict()
{
    // The font just opened stays, however large.
    while (m_entries.size() > 1 && (m_entries.size() > m_maxFonts || m_bytes > m_maxBytes)) {
        const Entry& oldest = m_entries.back();
        m_bytes -= oldest.bytes;
        m_byPath.erase(oldest.path);
        m_entries.pop_back();
    }
}

void RawFontCache::Clear()
{
    m_entries.clear();
    m_byPath.clear();
    m_failed.clear();
    m_bytes = 0;
}

} // namespace glyvant
