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

// Whether font is drawn from the face whose file data is raw: same header
// and name tables.
bool SameFace(const QFont& font, const QRawFont& raw)
{
    const QRawFont chosen = QRawFont::fromFont(font);
    if (!chosen.isValid())
        return false;
    const QByteArray head = raw.fontTable("head");
    const QByteArray names = raw.fontTable("name");
    return !head.isEmpty() && !names.isEmpty() && chosen.fontTable("head") == head && chosen.fontTable("name") == names;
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
    const int id = QFontDatabase::addApplicationFont(file);
    if (id < 0)
        return {};
    m_ids.push_back(id);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return {};
    const QRawFont raw(data, 12);
    Face face{raw.isValid() ? raw.familyName() : families.front(), raw.isValid() ? raw.styleName() : QString()};
    if (!families.contains(face.family))
        face.family = families.front();
    if (raw.isValid() && SameFace(FontOf(face, 12), raw))
        return face;
    return {};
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
