// Drives the real main window without a person, for the checks that need
// pixels or timing:
//   bench_ui shot OUT.png [FOLDER]   the window with the installed list, or
//                                    with FOLDER browsed, saved as a picture
//   bench_ui scroll                  scrolls the installed list from top to
//                                    bottom a page at a time, drawing every
//                                    page, and prints time, peak memory and
//                                    how many font files were opened
// Run it with HOME and the XDG folders pointed at a scratch folder.
#include "ui/FontListView.h"
#include "ui/TfrmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScrollBar>
#include <QTabWidget>

#include <sys/resource.h>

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

int Shot(glyvant::TfrmMain& window, const char* out, const char* folder)
{
    if (folder != nullptr) {
        window.BrowseTo(folder);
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

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "shot" && mode != "scroll") {
        std::fprintf(stderr, "usage: bench_ui shot OUT.png [FOLDER] | bench_ui scroll\n");
        return 2;
    }
    glyvant::TfrmMain::Options options;
    options.tipsAtStart = false;
    glyvant::TfrmMain window(std::move(options));
    window.show();
    Settle();
    const int result = mode == "shot" ? Shot(window, argc > 2 ? argv[2] : "shot.png", argc > 3 ? argv[3] : nullptr)
                                      : Scroll(window);
    window.close();
    return result;
}
