#pragma once

#include "platform/SettingsStore.h"
#include "view/Magnifier.h"

#include <QCursor>
#include <QImage>
#include <QObject>
#include <QVariantMap>

class QTimer;

namespace glyvant {

// Takes colours from the screen for the picker. X11: while Start..Stop
// (the grab button held), every 200 ms the pixel under the pointer and,
// with zoom on, the magnifier block around it. Wayland: Start asks the
// desktop portal for one colour, which the user clicks. Otherwise the
// screen cannot be sampled.
class ScreenSampler : public QObject {
    Q_OBJECT

public:
    static constexpr int TickMs = 200;

    explicit ScreenSampler(QObject* parent = nullptr);

    GrabMethod method() const { return m_method; }
    bool available() const { return m_method != GrabMethod::None; }

    void SetZoom(int zoom, bool on, Crosshair crosshair);
    void Start();
    void Stop();
    bool sampling() const;

    // The eyedropper pointer shown while sampling, drawn here; its hot spot
    // is the tip.
    static QCursor EyedropperCursor();
    // A screen block stretched over the magnifier, the centre pixel marked
    // with inverted pixels.
    static QImage Magnified(const QImage& block, int zoom, Crosshair crosshair);
    // The block of the screen around a point, black beyond the screens.
    static QImage GrabBlock(QPoint centre, int zoom);

signals:
    // A colour taken; magnified is null when there is no magnifier view.
    void sampled(Rgb colour, const QImage& magnified);
    // The portal refused or failed: no sampling in this session.
    void becameUnavailable();

private slots:
    void PortalResponse(uint response, const QVariantMap& results);

private:
    void Tick();
    void AskPortal();

    GrabMethod m_method = GrabMethod::None;
    QTimer* m_timer = nullptr;
    int m_zoom = Magnifier::DefaultZoom;
    bool m_zoomOn = true;
    Crosshair m_crosshair = Crosshair::Cross;
    bool m_cursorSet = false;
    QString m_requestPath;
};

} // namespace glyvant
