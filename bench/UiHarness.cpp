// Drives the real main window without a person, for the checks that need
// pixels or timing:
//   bench_ui shot OUT.png [FOLDER]   the window with the installed list, or
//                                    with FOLDER browsed, saved as a picture
//   bench_ui scroll                  scrolls the installed list from top to
//                                    bottom a page at a time, drawing every
//                                    page, and prints time, peak memory and
//                                    how many font files were opened
//   bench_ui stall FOLDER [--scroll]  the longest time the user interface
//                                    thread did not serve its events while
//                                    the window browses FOLDER with its
//                                    subfolders, and while the duplicate
//                                    search looks through it; --scroll
//                                    scrolls the browse list meanwhile
// Run it with HOME and the XDG folders pointed at a scratch folder.
#include "ui/BrowseTab.h"
#include "ui/FontListView.h"
#include "ui/FontSelectionPanel.h"
#include "ui/TfrmDupFonts.h"
#include "ui/TfrmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

#include <sys/resource.h>

#include <ctime>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

void Settle(int rounds = 20)
{
    for (int i = 0; i < rounds; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

long PeakRssKb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Serves events until done() holds: a scan or search may run on its own
// thread, or inside the call that started it.
template <typename Done>
void ServeUntil(Done done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

int Shot(glyvant::TfrmMain& window, const char* out, const char* folder)
{
    if (folder != nullptr) {
        window.BrowseTo(folder);
        ServeUntil([&] { return !window.State().Catalogue.Scanning; });
        Settle();
    }
    window.grab().save(QString::fromLocal8Bit(out));
    window.windowIcon().pixmap(128, 128).save(QString::fromLocal8Bit(out) + QStringLiteral(".icon.png"));
    std::printf("saved %s (%d rows installed, %d rows browsed)\n", out,
                window.State().Model(glyvant::LeftTab::Installed).rowCount(),
                window.State().Model(glyvant::LeftTab::Browse).rowCount());
    return 0;
}

int Scroll(glyvant::TfrmMain& window)
{
    glyvant::FontListView* list = window.List(glyvant::LeftTab::Installed);
    QScrollBar* bar = list->verticalScrollBar();
    const long rssBefore = PeakRssKb();
    QElapsedTimer clock;
    clock.start();
    int pages = 0;
    std::size_t openedForFirstPage = 0;
    for (int value = 0;; value += bar->pageStep()) {
        bar->setValue(value);
        list->viewport()->repaint();
        if (++pages == 1)
            openedForFirstPage = window.RawFonts().FilesRead();
        if (value >= bar->maximum())
            break;
    }
    const qint64 ms = clock.elapsed();
    const auto& fonts = window.RawFonts();
    const int visibleRows = list->viewport()->height() / std::max(1, list->sizeHintForRow(0));
    std::printf("rows %d, pages drawn %d, time %lld ms\n", list->Model().rowCount(), pages,
                static_cast<long long>(ms));
    std::printf("first page: %d rows visible, %zu font files opened\n", visibleRows, openedForFirstPage);
    std::printf("font files opened for drawing %zu (open now %zu, %.1f MB), loads through the font table %zu\n",
                fonts.FilesRead(), fonts.Count(), static_cast<double>(fonts.Bytes()) / (1024.0 * 1024.0),
                window.State().LoadsForDrawing());
    std::printf("peak RSS before scrolling %ld KB, after %ld KB\n", rssBefore, PeakRssKb());
    return 0;
}

// How long the user interface thread went without serving its events: a
// timer asks to run every 5 ms, and the gaps between its runs are the
// stalls the user would feel (no drawing, no input). On a busy machine the
// wall-clock gaps also hold the time the thread waited for a processor, so
// the thread's own processor time between two runs is kept too: the stall
// the same work would make on an idle machine.
class StallMonitor {
public:
    StallMonitor()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
    }

    void Start()
    {
        m_longestUs = 0;
        m_longestAtUs = 0;
        m_longestCpuUs = 0;
        m_over50 = 0;
        m_clock.start();
        m_lastUs = 0;
        m_lastCpuUs = ThreadCpuUs();
        m_timer.start(5);
    }
    void Stop()
    {
        Tick();
        m_timer.stop();
    }
    double LongestMs() const { return static_cast<double>(m_longestUs) / 1000.0; }
    int Over50() const { return m_over50; }
    double LongestCpuMs() const { return static_cast<double>(m_longestCpuUs) / 1000.0; }
    // When the longest stall began, from Start.
    double LongestAtMs() const { return static_cast<double>(m_longestAtUs) / 1000.0; }

private:
    void Tick()
    {
        const qint64 now = m_clock.nsecsElapsed() / 1000;
        const qint64 gap = now - m_lastUs;
        if (gap > m_longestUs) {
            m_longestUs = gap;
            m_longestAtUs = m_lastUs;
        }
        if (gap > 50000)
            ++m_over50;
        m_lastUs = now;
        const qint64 cpu = ThreadCpuUs();
        m_longestCpuUs = std::max(m_longestCpuUs, cpu - m_lastCpuUs);
        m_lastCpuUs = cpu;
    }

    static qint64 ThreadCpuUs()
    {
        timespec now {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<qint64>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastUs = 0;
    qint64 m_longestUs = 0;
    qint64 m_longestAtUs = 0;
    qint64 m_lastCpuUs = 0;
    qint64 m_longestCpuUs = 0;
    int m_over50 = 0;
};

// Scrolls a list a page every 20 ms, wrapping round, as a user dragging the
// scroll bar would.
class Scroller {
public:
    explicit Scroller(glyvant::FontListView* list) : m_list(list)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QScrollBar* bar = m_list->verticalScrollBar();
            bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
        });
    }
    void Start() { m_timer.start(20); }
    void Stop() { m_timer.stop(); }

private:
    glyvant::FontListView* m_list;
    QTimer m_timer;
};

int Stall(glyvant::TfrmMain& window, const char* folder, bool scroll)
{
    StallMonitor monitor;
    glyvant::FontListView* list = window.List(glyvant::LeftTab::Browse);
    Scroller scroller(list);
    window.SelectionPanel()->Browse()->SetIncludeSubfolders(true);
    Settle();

    if (scroll)
        scroller.Start();
    QElapsedTimer clock;
    clock.start();
    monitor.Start();
    window.BrowseTo(folder);
    ServeUntil([&] { return !window.State().Catalogue.Scanning; });
    monitor.Stop();
    scroller.Stop();
    std::printf("browse: %zu files, %d rows, %lld ms; longest UI stall %.1f ms (from %.0f ms), stalls over 50 ms: %d; longest UI-thread work between serves %.1f ms\n",
                window.State().Catalogue.BrowseFileCount, list->Model().rowCount(),
                static_cast<long long>(clock.elapsed()), monitor.LongestMs(), monitor.LongestAtMs(), monitor.Over50(), monitor.LongestCpuMs());
    std::fflush(stdout);

    glyvant::TfrmDupFonts dupes(window.State().Platform(), &window);
    dupes.show();
    Settle();
    dupes.findChild<QComboBox*>("ComboBoxEx1")->setEditText(QString::fromLocal8Bit(folder));
    QPushButton* start = dupes.findChild<QPushButton*>("btnStart");
    if (scroll)
        scroller.Start();
    clock.start();
    monitor.Start();
    start->click();
    ServeUntil([&] { return start->isEnabled(); });
    monitor.Stop();
    scroller.Stop();
    std::printf("dupes: %s; %lld ms; longest UI stall %.1f ms (from %.0f ms), stalls over 50 ms: %d; longest UI-thread work between serves %.1f ms\n",
                dupes.findChild<QLabel*>("panel4")->text().trimmed().toLocal8Bit().constData(),
                static_cast<long long>(clock.elapsed()), monitor.LongestMs(), monitor.LongestAtMs(), monitor.Over50(), monitor.LongestCpuMs());
    dupes.close();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    if ((mode != "shot" && mode != "scroll" && mode != "stall") || (mode == "stall" && argc < 3)) {
        std::fprintf(stderr, "usage: bench_ui shot OUT.png [FOLDER] | bench_ui scroll | bench_ui stall FOLDER [--scroll]\n");
        return 2;
    }
    glyvant::TfrmMain::Options options;
    options.tipsAtStart = false;
    glyvant::TfrmMain window(std::move(options));
    window.show();
    Settle();
    int result = 0;
    if (mode == "shot")
        result = Shot(window, argc > 2 ? argv[2] : "shot.png", argc > 3 ? argv[3] : nullptr);
    else if (mode == "scroll")
        result = Scroll(window);
    else
        result = Stall(window, argv[2], argc > 3 && std::string(argv[3]) == "--scroll");
    window.close();
    return result;
}
