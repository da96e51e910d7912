#pragma once

#include <QGuiApplication>

namespace glyvant::test {

// Fonts need the platform's font database: one application for the whole
// test program, made on first use and never ended. Ended at exit, after Qt's
// own per-thread font cache is gone, it would crash clearing the fonts that
// tests registered.
inline void EnsureGuiApplication()
{
    static int argc = 1;
    static char name[] = "tests_view";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr)
        new QGuiApplication(argc, argv);
}

} // namespace glyvant::test
