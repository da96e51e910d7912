/*
 * Picks at construction how the screen can be sampled, then serves colours in one of two ways. In
 * screen mode a timer runs between Start and Stop under an eyedropper override cursor; each tick
 * grabs the block around the pointer, reads its centre pixel and emits it with an optional
 * magnified image. In portal mode Start sends one PickColor request over the session bus, and the
 * Response signal brings one colour. A failed or refused request sets the method to None and emits
 * becameUnavailable.
 */
#include "ui/ScreenSampler.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace glyvant {

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// True when the portal is running now or the bus can start it on demand; false without a usable
// session bus.
bool PortalAnswers()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || bus.interface() == nullptr)
        return false;
    QDBusConnectionInterface* names = bus.interface();
    if (names->isServiceRegistered(PortalService))
        return true;
    const QDBusReply<QStringList> activatable = names->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(PortalService);
}

} // namespace

ScreenSampler::ScreenSampler(QObject* parent) : QObject(parent)
{
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const std::string waylandDisplay = wayland ? wayland : "";
    const std::string platform = QGuiApplication::platformName().toStdString();
    // Only ask the bus when the answer matters: it can take a moment.
    const bool portal = !waylandDisplay.empty() || platform == "wayland" ? PortalAnswers() : false;
    m_method = GrabMethodFor(waylandDisplay, platform, portal);
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(TickMs);
    connect(m_timer, &QTimer::timeout, this, &ScreenSampler::Tick);
}

void ScreenSampler::SetZoom(int zoom, bool on, Crosshair crosshair)
{
    m_zoom = std::clamp(zoom, Magnifier::MinZoom, Magnifier::MaxZoom);
    m_zoomOn = on;
    m_crosshair = crosshair;
}

bool ScreenSampler::sampling() const
{
    return m_timer->isActive();
}

void ScreenSampler::Start()
{
    if (m_method == GrabMethod::Portal) {
        AskPortal();
        return;
    }
    // With no usable method, or while already sampling, nothing happens, so the override cursor is
    // pushed only once.
    if (m_method != GrabMethod::Screen || m_timer->isActive())
        return;
    QGuiApplication::setOverrideCursor(EyedropperCursor());
    m_cursorSet = true;
    m_timer->start();
}

void ScreenSampler::Stop()
{
    m_timer->stop();
    // Stop may run while idle; the cursor is restored only when Start set it, which keeps the
    // override cursor stack balanced.
    if (m_cursorSet) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorSet = false;
    }
}

void ScreenSampler::Tick()
{
    const QPoint at = QCursor::pos();
    // With zoom off the block is grabbed at MaxZoom and only its centre pixel is used.
    const QImage block = GrabBlock(at, m_zoomOn ? m_zoom : Magnifier::MaxZoom);
    if (block.isNull())
        return;
    // The pixel at (width / 2, height / 2) is read, so a 9 by 9 block gives (4, 4).
    const QColor pixel = block.pixelColor(block.width() / 2, block.height() / 2);
    const Rgb colour{static_cast<std::uint8_t>(pixel.red()), static_cast<std::uint8_t>(pixel.green()),
                     static_cast<std::uint8_t>(pixel.blue())};
    emit sampled(colour, m_zoomOn ? Magnified(block, m_zoom, m_crosshair) : QImage());
}

QImage ScreenSampler::GrabBlock(QPoint centre, int zoom)
{
    const PixelRect rect = MagnifierBlock(centre.x(), centre.y(), zoom);
    QImage block(rect.width, rect.height, QImage::Format_RGB32);
    block.fill(Qt::black);
    const QRect wanted(rect.x, rect.y, rect.width, rect.height);
    QPainter painter(&block);
    for (QScreen* screen : QGuiApplication::screens()) {
        // The rectangle is compared with screen geometries, so it is in desktop coordinates. Each
        // screen adds only its overlap, so a block across two screens comes from two grabs, and
        // black stays wherever no screen covers it.
        const QRect part = wanted & screen->geometry();
        if (part.isEmpty())
            continue;
        // grabWindow takes coordinates from the screen's own origin: for a screen at x 1920 and a
        // part starting at x 1925, the grab starts at x 5 and is drawn at the part's offset within
        // the block.
        const QPoint inScreen = part.topLeft() - screen->geometry().topLeft();
        const QPixmap grabbed = screen->grabWindow(0, inScreen.x(), inScreen.y(), part.width(), part.height());
        painter.drawPixmap(part.topLeft() - wanted.topLeft(), grabbed);
    }
    return block;
}

QImage ScreenSampler::Magnified(const QImage& block, int zoom, Crosshair crosshair)
{
    QImage out(Magnifier::Width, Magnifier::Height, QImage::Format_RGB32);
    if (block.isNull())
        return out;
    const QImage source = block.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < Magnifier::Height; ++y) {
        // Nearest-neighbour stretch: output row y reads source row y * height / Magnifier::Height,
        // so a 9-row block over 90 rows maps rows 40 to 49 to row 4; min keeps the index inside
        // the block.
        const int sy = std::min(source.height() - 1, y * source.height() / Magnifier::Height);
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < Magnifier::Width; ++x)
            to[x] = from[std::min(source.width() - 1, x * source.width() / Magnifier::Width)];
    }
    // Flips the colour bits and keeps alpha opaque, so 0xFF102030 becomes 0xFFEFDFCF. Points
    // outside the image are skipped.
    const auto invert = [&out](int x, int y) {
        if (x < 0 || y < 0 || x >= out.width() || y >= out.height())
            return;
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        line[x] = 0xFF000000u | (~line[x] & 0x00FFFFFFu);
    };
    if (crosshair == Crosshair::Cross) {
        const auto [cx, cy] = CrosshairCentre(zoom);
        // The horizontal arm covers the centre and the vertical arm skips d == 0, because
        // inverting the centre twice would restore it.
        for (int d = -Magnifier::CrossArm; d <= Magnifier::CrossArm; ++d) {
            invert(cx + d, cy);
            if (d != 0)
                invert(cx, cy + d);
        }
    } else if (crosshair == Crosshair::Rectangle) {
        const PixelRect cell = CentreCell(zoom);
        const auto [dx, dy] = CrosshairOffset(zoom);
        const int left = cell.x + dx, top = cell.y + dy;
        const int right = left + cell.width - 1, bottom = top + cell.height - 1;
        for (int x = left; x <= right; ++x) {
            invert(x, top);
            // The guards keep a one-pixel-high or one-pixel-wide cell from being inverted twice.
            // The side loop runs from top + 1 to bottom - 1 so the corners are not flipped back.
            if (bottom != top)
                invert(x, bottom);
        }
        for (int y = top + 1; y < bottom; ++y) {
            invert(left, y);
            if (right != left)
                invert(right, y);
        }
    }
    return out;
}

QCursor ScreenSampler::EyedropperCursor()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The glass tube from the tip (bottom left) up to the bulb.
    QPen outline(Qt::black, 4, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(outline);
    painter.drawLine(QPointF(3, 28), QPointF(19, 12));
    // The narrower white stroke on top of the black one leaves a white tube with a black edge.
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(3, 28), QPointF(19, 12));
    // The collar and the rubber bulb.
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(QColor(60, 60, 60));
    painter.drawPolygon(QPolygonF({QPointF(15, 12), QPointF(19, 8), QPointF(23, 12), QPointF(19, 16)}));
    painter.drawEllipse(QPointF(24, 7), 5, 5);
    painter.end();
    // The hot spot (2, 29) lies at the tube's end near (3, 28).
    return QCursor(picture, 2, 29);
}

void ScreenSampler::AskPortal()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!m_requestPath.isEmpty())
        return; // a request is open
    const QString token = QStringLiteral("glyvant%1").arg(QRandomGenerator::global()->generate());
    // The unique bus name without its leading colon and with underscores for dots, so :1.42
    // becomes 1_42, forms the sender part of the request path.
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    // Listen on the request's path before asking, so the answer cannot come
    // first.
    m_requestPath = PortalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
    bus.connect(PortalService, m_requestPath, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"), this, SLOT(PortalResponse(uint, QVariantMap)));
    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath,
                                                       QStringLiteral("org.freedesktop.portal.Screenshot"),
                                                       QStringLiteral("PickColor"));
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    // The watcher only reports whether the call itself failed; the colour arrives later through
    // Response.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        // A failed call removes the listener set up above and gives up sampling for the session.
        if (done->isError()) {
            QDBusConnection::sessionBus().disconnect(PortalService, m_requestPath,
                                                     QStringLiteral("org.freedesktop.portal.Request"),
                                                     QStringLiteral("Response"), this,
                                                     SLOT(PortalResponse(uint, QVariantMap)));
            m_requestPath.clear();
            m_method = GrabMethod::None;
            emit becameUnavailable();
        }
    });
}

void ScreenSampler::PortalResponse(uint response, const QVariantMap& results)
{
    // Each request answers once, so the listener is removed whatever the answer, and the cleared
    // path lets Start ask again.
    QDBusConnection::sessionBus().disconnect(PortalService, m_requestPath,
                                             QStringLiteral("org.freedesktop.portal.Request"),
                                             QStringLiteral("Response"), this, SLOT(PortalResponse(uint, QVariantMap)));
    m_requestPath.clear();
    // 0 is success and 1 a cancel by the user, which keeps the portal available; any other code
    // disables sampling.
    if (response == 1)
        return; // the user cancelled
    if (response != 0 || !results.contains(QStringLiteral("color"))) {
        m_method = GrabMethod::None;
        emit becameUnavailable();
        return;
    }
    double red = 0, green = 0, blue = 0;
    const QDBusArgument colour = results.value(QStringLiteral("color")).value<QDBusArgument>();
    colour.beginStructure();
    colour >> red >> green >> blue;
    colour.endStructure();
    const auto channel = [](double value) {
        // Scales to 0..255 with rounding, so 0.5 gives 128; values outside 0..1 are clamped.
        return static_cast<std::uint8_t>(std::clamp(static_cast<int>(value * 255 + 0.5), 0, 255));
    };
    emit sampled(Rgb{channel(red), channel(green), channel(blue)}, QImage());
}

} // namespace glyvant
