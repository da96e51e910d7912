#include "output/PrintFaces.h"

#include "fontinfo/RenamedFontData.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QRawFont>

#include <random>
#include <span>

namespace glyvant {

namespace {

// Whether font is drawn from the face whose file data is raw: the tables
// that tell faces apart (two files may share every name) are the same.
bool SameFace(const QFont& font, const QRawFont& raw)
{
    const QRawFont chosen = QRawFont::fromFont(font);
    if (!chosen.isValid())
        return false;
    bool any = false;
    for (const char* tag : {"head", "name", "cmap", "maxp", "hmtx", "OS/2"}) {
        const QByteArray own = raw.fontTable(tag);
        if (chosen.fontTable(tag) != own)
            return false;
        any = any || !own.isEmpty();
    }
    return any;
}

} // namespace

PrintFaces::PrintFaces()
{
    std::random_device random;
    m_tag = QString::number((quint64{random()} << 32) | random(), 36);
}

PrintFaces::~PrintFaces()
{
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
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setKerning(false);
    return font;
}

PrintFaces::Face PrintFaces::Register(const QString& file, const QByteArray& data)
{
    const QRawFont raw(data, 12);
    if (!raw.isValid())
        return {};
    // A face of these names registered from another file already: the
    // names would no longer tell the two apart.
    const QString key = raw.familyName() + QChar(0) + raw.styleName();
    if (m_names.contains(key))
        return {};
    const int id = QFontDatabase::addApplicationFont(file);
    if (id < 0)
        return {};
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    Face face{raw.familyName(), raw.styleName()};
    if (!families.isEmpty() && !families.contains(face.family))
        face.family = families.front();
    if (families.isEmpty() || !SameFace(FontOf(face, 12), raw)) {
        // Another face answers to these names; this registration would
        // only make them ambiguous.
        QFontDatabase::removeApplicationFont(id);
        return {};
    }
    m_ids.push_back(id);
    m_names.insert(key);
    return face;
}

PrintFaces::Face PrintFaces::Open(const std::string& path)
{
    const QString file = QFile::decodeName(QByteArray::fromStdString(path));
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = input.readAll();
    if (data.isEmpty() || input.error() != QFileDevice::NoError)
        return {};
    if (const Face face = Register(file, data))
        return face;

    // Another face answers to the name (or the file has no tables to tell
    // them apart): a copy that answers to a name of its own.
    if (!m_copies) {
        m_copies = std::make_unique<QTemporaryDir>();
        if (!m_copies->isValid())
            return {};
    }
    const QString family = QStringLiteral("Glyvant Print Face %1 %2").arg(m_tag).arg(++m_serial);
    const std::vector<std::uint8_t> renamed = WithFamilyName(
        std::span(reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size())),
        family.toStdString());
    if (renamed.empty())
        return {};
    const QString copyName = m_copies->filePath(QString::number(m_serial) + "-" + QFileInfo(file).fileName());
    QFile copy(copyName);
    const QByteArray copied(reinterpret_cast<const char*>(renamed.data()), static_cast<qsizetype>(renamed.size()));
    if (!copy.open(QIODevice::WriteOnly) || copy.write(copied) != copied.size())
        return {};
    copy.close();
    const int id = QFontDatabase::addApplicationFont(copyName);
    if (id < 0)
        return {};
    m_ids.push_back(id);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.contains(family))
        return {};
    const QRawFont raw(copied, 12);
    Face face{family, raw.isValid() ? raw.styleName() : QString()};
    if (raw.isValid() && !raw.fontTable("head").isEmpty() && !SameFace(FontOf(face, 12), raw))
        return {};
    return face;
}

} // namespace glyvant
