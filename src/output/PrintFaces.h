#pragma once

#include <QFont>
#include <QSet>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace glyvant {

// The sample fonts of a print run, each drawn from its own file. Qt's PDF
// engine embeds a font only when it was opened from a file, so each file
// is registered by its path and asked for by family and style name; when
// that name would bring another face (an installed font of the same name),
// a copy of the file under a name of its own is registered instead. Every
// font stays registered until the object goes. Needs a QGuiApplication;
// safe to use from one thread at a time.
class PrintFaces {
public:
    struct Face {
        QString family;
        QString style;
        explicit operator bool() const { return !family.isEmpty(); }
    };

    PrintFaces();
    ~PrintFaces();
    PrintFaces(const PrintFaces&) = delete;
    PrintFaces& operator=(const PrintFaces&) = delete;

    // The face of the font file at path; empty when it cannot be drawn.
    Face Open(const std::string& path);
    // A font of that face, sized in pixels, taking nothing from other fonts.
    static QFont FontOf(const Face& face, double pixelSize);

private:
    Face Register(const QString& file, const QByteArray& data);

    std::vector<int> m_ids;
    QSet<QString> m_names; // family and style of the files registered by path
    std::unique_ptr<QTemporaryDir> m_copies;
    int m_serial = 0;
    QString m_tag;
};

} // namespace glyvant
