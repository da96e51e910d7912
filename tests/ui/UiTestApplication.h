#pragma once

// The QApplication the widget tests need, made once.
#include <QApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

namespace glyvant::test {

namespace detail {
inline int g_argc = 1;
inline char g_name[] = "tests_ui";
inline char* g_argv[] = {g_name, nullptr};
} // namespace detail

// Made on first use and never ended: ended at exit, after Qt's own globals
// that windows touched are gone, it could crash on the way out.
inline QApplication& App()
{
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    static QApplication* application = new QApplication(detail::g_argc, detail::g_argv);
    return *application;
}

// For suites whose windows must go together with their application: it
// lives for the suite only (unless one existed before).
class ApplicationSuite : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (QCoreApplication::instance() == nullptr)
            s_application = new QApplication(detail::g_argc, detail::g_argv);
    }
    static void TearDownTestSuite()
    {
        delete s_application;
        s_application = nullptr;
    }

private:
    static inline QApplication* s_application = nullptr;
};

// Serves the event loop until done() holds, for work that ends on another
// thread; false when it never does, so that a fault fails the test instead
// of hanging it.
template <typename Done>
bool ServeUntil(Done done)
{
    QDeadlineTimer patience(60000);
    while (!done()) {
        if (patience.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Waits until a main window's folder scan has ended and its end was applied.
template <typename MainWindow>
bool WaitForBrowse(MainWindow& window)
{
    return ServeUntil([&] { return !window.Browser().Jobs().Busy(); });
}

} // namespace glyvant::test
