#pragma once

#include "platform/Progress.h"

#include <QFont>
#include <QSet>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace glyvant {

// The sample fonts of a print run, each drawn from its own file. Qt's PDF
// engine embeds a font only when it was opened from a file, so each file
// is registered by its path and asked for by family and style name; when
// that name would bring another face (an installed font of the same name,
// or another file of the run), a copy of the file under a name of its own
// is registered instead. Every font stays registered until the object
// goes. Needs a QGuiApplication; one thread at a time.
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

    // The faces of the font files, in their order; an empty face for a file
    // that cannot be drawn. Registers them all before asking for any: every
    // registration makes Qt list the fonts again at the next question.
    // Progress per file; false when cancel ended it.
    bool OpenAll(const std::vector<std::string>& paths, std::vector<Face>& faces, Progress& progress,
                 const Cancel& cancel);
    Face Open(const std::string& path);
    // A font of that face, sized in pixels, taking nothing from other fonts.
    static QFont FontOf(const Face& face, double pixelSize);

private:
    struct Pending;
    bool RegisterCopy(Pending& pending);

    std::vector<int> m_ids;
    QSet<QString> m_names; // family and style of the files registered by path
    std::unique_ptr<QTemporaryDir> m_copies;
    int m_serial = 0;
    QString m_tag;
};

} // namespace glyvant
