/*
 * Maps file names to picture formats, encodes and saves pictures, and reads picture files. JPEG
 * and GIF are encoded by their own writers, and PNG, PPM and BMP by Qt's image writer into a
 * memory buffer. Saving encodes fully before anything is written to disk. ReadPicture checks the
 * path, detects the format from the contents and checks the header size against the limits. It
 * then decodes, flattens transparency and returns 24-bit RGB. Its problem and detail feed
 * PictureReadMessage, which builds the translated text.
 */
#include "studio/PictureFiles.h"

#include "platform/AtomicWrite.h"
#include "state/LanguageTable.h"
#include "studio/JpegWriter.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cctype>

namespace glyvant {

namespace {

std::string LowerExtension(const std::string& path)
{
    // The extension is the text from the last dot, but only when that dot lies after the last '/'.
    // "shots/Photo.JPG" gives ".jpg", "archive.tar.gz" gives ".gz", and "dir.v2/name" gives
    // nothing.
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

QString FromPath(const std::string& path)
{
    // decodeName turns the locally encoded byte path into a QString, as QFile expects.
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

PictureFormat StudioSaveFormat(const std::string& path)
{
    const std::string extension = LowerExtension(path);
    // No extension, an unknown one, or even ".png" all save as GIF here.
    return extension == ".jpg" || extension == ".jpeg" ? PictureFormat::Jpeg : PictureFormat::Gif;
}

std::optional<PictureFormat> PictureFormatOf(const std::string& path)
{
    const std::string extension = LowerExtension(path);
    if (extension == ".jpg" || extension == ".jpeg")
        return PictureFormat::Jpeg;
    if (extension == ".gif")
        return PictureFormat::Gif;
    if (extension == ".png")
        return PictureFormat::Png;
    if (extension == ".ppm")
        return PictureFormat::Ppm;
    if (extension == ".bmp")
        return PictureFormat::Bmp;
    return std::nullopt;
}

Status EncodePicture(const QImage& picture, PictureFormat format, const GifOptions& gif, std::string& bytes)
{
    // Cleared first. The JPEG and Qt paths fill it only on success, so on those paths a failure
    // leaves it empty.
    bytes.clear();
    switch (format) {
    case PictureFormat::Jpeg:
        return EncodeJpeg(picture, StudioJpegQuality, bytes);
    case PictureFormat::Gif:
        return EncodeGif(picture, gif, bytes);
    case PictureFormat::Png:
    case PictureFormat::Ppm:
    case PictureFormat::Bmp:
        break;
    }
    // This check covers only the three Qt formats, since JPEG and GIF returned above.
    if (picture.isNull())
        return Status::Error("There is no picture to save.");
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // Bmp is whatever remains after Png and Ppm.
    const char* name = format == PictureFormat::Png ? "png" : format == PictureFormat::Ppm ? "ppm" : "bmp";
    QImageWriter writer(&buffer, name);
    if (!writer.write(picture))
        return Status::Error("The picture could not be encoded: " + writer.errorString().toStdString());
    bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
    return Status::Ok();
}

Status SavePicture(const QImage& picture, const std::string& path, PictureFormat format, const GifOptions& gif)
{
    std::string bytes;
    // An encoding failure returns before any file is touched.
    if (Status encoded = EncodePicture(picture, format, gif, bytes); !encoded)
        return encoded;
    return WriteFileAtomically(path, bytes);
}

PictureRead ReadPicture(const std::string& path, Rgb behindTransparent)
{
    PictureRead read;
    const QString name = FromPath(path);
    const QFileInfo info(name);
    // Checked in this order: existence, regular file, openable, then contents. Each step gets its
    // own Problem.
    if (!info.exists()) {
        read.problem = PictureRead::Problem::Missing;
        return read;
    }
    if (!info.isFile()) {
        read.problem = PictureRead::Problem::NotAFile;
        return read;
    }
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        read.problem = PictureRead::Problem::CannotRead;
        read.detail = file.errorString().toStdString();
        return read;
    }
    // By the contents: a name says nothing about what a file holds.
    QImageReader reader(&file, QByteArray());
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) {
        read.problem = PictureRead::Problem::NotAPicture;
        return read;
    }
    // reader.size() comes from the header, so the limits apply before any pixel is decoded. For
    // example, 8000 x 5000 has both sides under 16384, but its 40,000,000 pixels exceed
    // 33,554,432, so it is refused.
    const QSize size = reader.size();
    if (size.width() > MaxPictureSide || size.height() > MaxPictureSide
        || static_cast<long long>(size.width()) * size.height() > MaxPicturePixels) {
        read.problem = PictureRead::Problem::TooLarge;
        read.detail = std::to_string(size.width()) + " x " + std::to_string(size.height());
        return read;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        read.problem = PictureRead::Problem::NotAPicture;
        read.detail = reader.errorString().toStdString();
        return read;
    }
    // Drawing onto an opaque background blends each pixel by its alpha. A fully transparent pixel
    // takes behindTransparent, and a half-transparent one takes a mix.
    if (image.hasAlphaChannel()) {
        QImage behind(image.size(), QImage::Format_RGB888);
        // A null image here means the allocation failed; it is reported as TooLarge.
        if (behind.isNull()) {
            read.problem = PictureRead::Problem::TooLarge;
            return read;
        }
        behind.fill(QColor(behindTransparent.r, behindTransparent.g, behindTransparent.b));
        QPainter painter(&behind);
        painter.drawImage(0, 0, image);
        painter.end();
        image = behind;
    }
    // Pictures without alpha are converted too. A null result means there was no memory for the
    // conversion.
    read.picture = image.convertToFormat(QImage::Format_RGB888);
    if (read.picture.isNull())
        read.problem = PictureRead::Problem::TooLarge;
    return read;
}

std::string PictureReadMessage(const LanguageTable& texts, const PictureRead& read, const std::string& shownName,
                               const std::string& separator)
{
    // The default also covers NotAPicture and None.
    const char* key = "Picture.NotAPicture";
    switch (read.problem) {
    case PictureRead::Problem::Missing:
        key = "Picture.Missing";
        break;
    case PictureRead::Problem::NotAFile:
        key = "Picture.NotAFile";
        break;
    case PictureRead::Problem::CannotRead:
        key = "Picture.CannotRead";
        break;
    case PictureRead::Problem::TooLarge:
        key = "Picture.TooLarge";
        break;
    case PictureRead::Problem::NotAPicture:
    case PictureRead::Problem::None:
        break;
    }
    // The result is the reason, then the separator, then the name, and for a size problem then "
    // (8000 x 5000)".
    std::string message = texts.Text(LanguageTable::MainWindow, key) + separator + shownName;
    if (!read.detail.empty())
        message += " (" + read.detail + ")";
    return message;
}

} // namespace glyvant
