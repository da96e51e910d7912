/*
 * Builds the desktop hooks on Qt: adding and removing application fonts, opening URLs, and asking
 * the file manager on the session bus to show a file's properties. The font and URL hooks first
 * check for a QGuiApplication, and without one give -1, nothing or false.
 */
#include "view/QtDesktopHooks.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <QUrl>

namespace glyvant {

namespace {

// The properties call blocks its caller for at most this long while waiting for the reply.
constexpr int kPropertiesTimeoutMs = 2000;

// False both when no application object exists and when it is only a QCoreApplication.
bool HaveGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

DesktopHooks QtDesktopHooks()
{
    DesktopHooks hooks;
    hooks.addApplicationFont = [](const std::string& path) {
        // -1 is also the id QFontDatabase returns on failure, so callers see a single failure
        // value.
        return HaveGuiApplication() ? QFontDatabase::addApplicationFont(QString::fromStdString(path)) : -1;
    };
    hooks.removeApplicationFont = [](int id) {
        if (HaveGuiApplication())
            QFontDatabase::removeApplicationFont(id);
    };
    hooks.openUrl = [](const std::string& url) {
        return HaveGuiApplication() && QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
    };
    hooks.showProperties = [](const std::string& path) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return false;
        QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1",
                                                           "/org/freedesktop/FileManager1",
                                                           "org.freedesktop.FileManager1", "ShowItemProperties");
        // The method takes a list of file URIs and a startup id; the id is left empty.
        call << QStringList{QUrl::fromLocalFile(QString::fromStdString(path)).toString()} << QString();
        const QDBusMessage reply = bus.call(call, QDBus::Block, kPropertiesTimeoutMs);
        // An error reply or a timeout gives false; only a normal reply counts as success.
        return reply.type() == QDBusMessage::ReplyMessage;
    };
    return hooks;
}

} // namespace glyvant
