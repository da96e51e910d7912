#include "platform/AtomicWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <fstream>
#include <sstream>

namespace glyvant {

Status WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    const QString name = QString::fromStdString(path);
    const QString folder = QFileInfo(name).absolutePath();
    if (!QDir().mkpath(folder))
        return Status::Error("Cannot create the folder \"" + folder.toStdString() + "\"");

    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return Status::Error("Cannot write \"" + path + "\": " + file.errorString().toStdString());
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        const std::string reason = file.errorString().toStdString();
        file.cancelWriting();
        return Status::Error("Cannot write \"" + path + "\": " + reason);
    }
    if (!file.commit())
        return Status::Error("Cannot write \"" + path + "\": " + file.errorString().toStdString());
    return Status::Ok();
}

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    bytes = buffer.str();
    return true;
}

} // namespace glyvant
