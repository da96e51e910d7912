/*
 * Makes a list of font files drawable by family and style name through Qt's application font
 * database, for the print pages. Each file is first registered from its own path. A table
 * fingerprint then checks that asking Qt for those names gives back that very file. Files whose
 * names are shared, missing or lead elsewhere are registered again as a copy renamed to a unique
 * family in a temporary folder. The ids of the registrations kept are held in m_ids and removed
 * when the object is destroyed.
 */
#include "output/PrintFaces.h"

#include "fontinfo/RenamedFontData.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QRawFont>

#include <random>
#include <span>

namespace glyvant {

namespace {

// The tables that tell faces apart (two files may share every name).
QByteArray Fingerprint(const QRawFont& font)
{
    // Each table's size goes in before its bytes so the boundaries between tables count; when no
    // table is present the result is empty, meaning there is nothing to compare.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    bool any = false;
    for (const char* tag : {"head", "name", "cmap", "maxp", "hmtx", "OS/2"}) {
        const QByteArray table = font.fontTable(tag);
        any = any || !table.isEmpty();
        hash.addData(QByteArray::number(table.size()));
        hash.addData(table);
    }
    return any ? hash.result() : QByteArray();
}

bool ReadAll(const QString& file, QByteArray& data)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    data = input.readAll();
    // An empty file counts as a failure.
    return !data.isEmpty() && input.error() == QFileDevice::NoError;
}

} // namespace

struct PrintFaces::Pending {
    QString file;
    Face face;
    QByteArray fingerprint; // empty: the file has no tables to compare
    int id = -1;
    bool copy = false; // the names alone cannot reach this file
    bool failed = false;
};

PrintFaces::PrintFaces()
{
    std::random_device random;
    // Two 32-bit random values in base 36 make the tag that keeps copy family names apart between
    // PrintFaces objects.
    m_tag = QString::number((quint64{random()} << 32) | random(), 36);
}

PrintFaces::~PrintFaces()
{
    // Removal is skipped when no QGuiApplication exists.
    if (QGuiApplication::instance() != nullptr) {
        for (const int id : m_ids)
            QFontDatabase::removeApplicationFont(id);
    }
}

QFont PrintFaces::FontOf(const Face& face, double pixelSize)
{
    QFont font;
    font.setFamilies({face.family});
    if (!face.style.isEmpty())
        font.setStyleName(face.style);
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    // No font merging, so a glyph missing from the face is not drawn from another font.
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setKerning(false);
    // Outlines as drawn: hinting would only run each font's programs.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

bool PrintFaces::RegisterCopy(Pending& pending)
{
    QByteArray data;
    if (!ReadAll(pending.file, data))
        return false;
    // The temporary folder is made on the first copy and shared by every later one.
    if (!m_copies) {
        m_copies = std::make_unique<QTemporaryDir>();
        if (!m_copies->isValid())
            return false;
    }
    // m_serial grows by one for each copy, so both family and file name are unique even for two
    // files of the same name from different folders.
    const QString family = QStringLiteral("Glyvant Print Face %1 %2").arg(m_tag).arg(++m_serial);
    const std::vector<std::uint8_t> renamed = WithFamilyName(
        std::span(reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size())),
        family.toStdString());
    if (renamed.empty())
        return false;
    const QString copyName = m_copies->filePath(QString::number(m_serial) + "-" + QFileInfo(pending.file).fileName());
    QFile copy(copyName);
    const QByteArray copied(reinterpret_cast<const char*>(renamed.data()), static_cast<qsizetype>(renamed.size()));
    if (!copy.open(QIODevice::WriteOnly) || copy.write(copied) != copied.size())
        return false;
    copy.close();
    const int id = QFontDatabase::addApplicationFont(copyName);
    if (id < 0)
        return false;
    // The id is recorded before the family check, so a registration that fails that check is still
    // removed by the destructor.
    m_ids.push_back(id);
    if (!QFontDatabase::applicationFontFamilies(id).contains(family))
        return false;
    const QRawFont raw(copied, 12, QFont::PreferNoHinting);
    pending.face = {family, raw.isValid() ? raw.styleName() : QString()};
    // The fingerprint is taken from the renamed bytes, whose name table differs from the file's,
    // so the later check compares the copy with itself.
    pending.fingerprint = raw.isValid() ? Fingerprint(raw) : QByteArray();
    return true;
}

bool PrintFaces::OpenAll(const std::vector<std::string>& paths, std::vector<Face>& faces, Progress& progress,
                         const Cancel& cancel)
{
    std::vector<Pending> pending(paths.size());
    // First every file by its own path, asking Qt nothing in between.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (cancel.requested())
            return false;
        progress.Advance(i, paths.size());
        Pending& entry = pending[i];
        entry.file = QFile::decodeName(QByteArray::fromStdString(paths[i]));
        QByteArray data;
        if (!ReadAll(entry.file, data)) {
            entry.failed = true;
            continue;
        }
        const QRawFont raw(data, 12, QFont::PreferNoHinting);
        if (!raw.isValid()) {
            entry.failed = true;
            continue;
        }
        entry.face = {raw.familyName(), raw.styleName()};
        entry.fingerprint = Fingerprint(raw);
        // A NUL separates family and style so that two different pairs cannot join into the same
        // key; m_names is a member, so names registered by an earlier call count too.
        const QString key = entry.face.family + QChar(0) + entry.face.style;
        if (entry.fingerprint.isEmpty() || m_names.contains(key)) {
            entry.copy = true;
            continue;
        }
        entry.id = QFontDatabase::addApplicationFont(entry.file);
        const QStringList families = entry.id >= 0 ? QFontDatabase::applicationFontFamilies(entry.id) : QStringList();
        if (families.isEmpty()) {
            if (entry.id >= 0)
                QFontDatabase::removeApplicationFont(entry.id);
            entry.id = -1;
            entry.copy = true;
            continue;
        }
        // When Qt reports a different family for the file, its first family is used instead.
        if (!families.contains(entry.face.family))
            entry.face.family = families.front();
        m_names.insert(key);
    }
    // Then whether the names reach each file; the rest get their copies.
    for (Pending& entry : pending) {
        if (cancel.requested())
            return false;
        if (entry.id < 0)
            continue;
        // Asking Qt for the face by name and fingerprinting what it returns shows whether the name
        // reaches this file rather than another font of the same name.
        if (Fingerprint(QRawFont::fromFont(FontOf(entry.face, 12))) == entry.fingerprint) {
            m_ids.push_back(entry.id);
            continue;
        }
        // The registration is dropped, and the file is handled as a copy instead.
        QFontDatabase::removeApplicationFont(entry.id);
        entry.id = -1;
        entry.copy = true;
    }
    std::vector<Pending*> copies;
    for (Pending& entry : pending) {
        if (cancel.requested())
            return false;
        if (entry.copy && !entry.failed) {
            if (RegisterCopy(entry))
                copies.push_back(&entry);
            else
                entry.failed = true;
        }
    }
    // Copies without a fingerprint cannot be checked and are kept; the others must be reached by
    // their new family names.
    for (Pending* entry : copies) {
        if (!entry->fingerprint.isEmpty()
            && Fingerprint(QRawFont::fromFont(FontOf(entry->face, 12))) != entry->fingerprint)
            entry->failed = true;
    }
    faces.clear();
    // One face per path, in path order; an empty Face marks a file that cannot be printed. A stop
    // returns false before faces is touched.
    for (const Pending& entry : pending)
        faces.push_back(entry.failed ? Face{} : entry.face);
    return true;
}

PrintFaces::Face PrintFaces::Open(const std::string& path)
{
    std::vector<Face> faces;
    // A single path with no progress and no stop, so OpenAll fills exactly one face.
    OpenAll({path}, faces, QuietProgress(), NeverCancelled());
    return faces.empty() ? Face{} : faces.front();
}

} // namespace glyvant
