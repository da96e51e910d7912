/*
 * Registers font files with the application font database under family names of their own. The
 * most recently requested ones are kept in a list, newest first, keyed by path. An entry holds
 * while the file's size and modification time are unchanged; otherwise, or when the list outgrows
 * its limit, Release removes the entry's registered font. Failed loads stay in the list too, with
 * id -1 and their problem.
 */
#include "view/FileFaces.h"

#include "fontinfo/RenamedFontData.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>
#include <random>
#include <span>

namespace glyvant {

// At least two entries are kept. The random tag, written in base 36, keeps family names apart
// between instances.
FileFaces::FileFaces(std::size_t keep) : m_keep(std::max<std::size_t>(keep, 2))
{
    std::random_device random;
    const quint64 tag = (quint64{random()} << 32) | random();
    m_tag = QString::number(tag, 36);
}

FileFaces::~FileFaces()
{
    for (Entry& entry : m_entries)
        Release(entry);
}

void FileFaces::UseFace(QFont& font, const QString& family)
{
    font.setFamilies({family});
    // NoFontMerging stops Qt from drawing missing characters from other fonts.
    font.setStyleStrategy(QFont::NoFontMerging);
}

std::size_t FileFaces::Count() const
{
    // Failed loads are in the list but are not counted.
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& entry) { return entry.id >= 0; }));
}

FileFaces::Face FileFaces::FaceFor(const std::string& path)
{
    const QFileInfo info(QFile::decodeName(QByteArray::fromStdString(path)));
    // Such paths are answered without touching the list.
    if (path.empty() || !info.isFile())
        return {QString(), Problem::NotAFile, {}};
    const std::int64_t size = info.size();
    const std::int64_t modified = info.lastModified().toMSecsSinceEpoch();

    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) { return entry.path == path; });
    if (found != m_entries.end()) {
        // A hit moves to the front without rereading. A changed file is dropped and loaded again
        // under a new name.
        if (found->size == size && found->modified == modified) {
            m_entries.splice(m_entries.begin(), m_entries, found);
            return m_entries.front().face;
        }
        Release(*found);
        m_entries.erase(found);
    }
    m_entries.push_front(Load(path, size, modified));
    // The panes ask for their fonts on every update, so the fonts they show
    // are always the most recent ones.
    while (m_entries.size() > m_keep) {
        Release(m_entries.back());
        m_entries.pop_back();
    }
    return m_entries.front().face;
}

FileFaces::Entry FileFaces::Load(const std::string& path, std::int64_t size, std::int64_t modified)
{
    Entry entry{path, size, modified, -1, {}};
    QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    QByteArray data;
    if (file.open(QIODevice::ReadOnly))
        data = file.readAll();
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        entry.face = {QString(), Problem::CannotRead, file.errorString().toStdString()};
        return entry;
    }

    // A name no installed font has: asking for an installed family's name
    // would draw the installed font, not this file.
    const QString family = QStringLiteral("Glyvant File Face %1 %2").arg(m_tag).arg(++m_serial);
    // m_serial grows with each load, so the family name above is new even when the same file is
    // loaded again.
    const std::vector<std::uint8_t> renamed = WithFamilyName(
        std::span(reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size())),
        family.toStdString());
    // Formats without a name to replace (bitmap fonts) keep their own.
    if (!renamed.empty())
        data = QByteArray(reinterpret_cast<const char*>(renamed.data()), static_cast<qsizetype>(renamed.size()));
    entry.id = QFontDatabase::addApplicationFontFromData(data);
    const QStringList families = entry.id >= 0 ? QFontDatabase::applicationFontFamilies(entry.id) : QStringList();
    if (families.isEmpty()) {
        Release(entry);
        entry.face = {QString(), Problem::NotAFont, {}};
        return entry;
    }
    // If the renamed family is not among those registered, the first registered family is used.
    entry.face = {families.contains(family) ? family : families.front(), Problem::None, {}};
    return entry;
}

void FileFaces::Release(Entry& entry)
{
    // Without an application object the font database is left alone. Setting id to -1 afterwards
    // makes a second call do nothing.
    if (entry.id >= 0 && QGuiApplication::instance() != nullptr)
        QFontDatabase::removeApplicationFont(entry.id);
    entry.id = -1;
}

} // namespace glyvant
