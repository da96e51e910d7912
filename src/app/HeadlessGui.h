#pragma once

#include <QGuiApplication>

#include <memory>

namespace glyvant {

// A Qt Gui application without a display, for the commands that draw:
// fonts need the platform's font database, not a screen.
std::unique_ptr<QGuiApplication> HeadlessGuiApplication();

} // namespace glyvant
