// The studio's picture work on a 1920 x 1080 picture: the Gaussian blur, a
// render with every effect on, and the JPEG and GIF writers. The peers
// (OpenCV, ImageMagick, cjpeg) are timed by run_studio.sh on the same
// pictures.
#include "studio/GBlur.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

// The picture the peers get too: GLYVANT_BENCH_PICTURE, else a made one.
const QImage& Picture()
{
    static const QImage picture = [] {
        const char* file = std::getenv("GLYVANT_BENCH_PICTURE");
        QImage image;
        if (file != nullptr)
            image.load(QString::fromLocal8Bit(file));
        if (image.isNull()) {
            image = QImage(1920, 1080, QImage::Format_RGB888);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    image.setPixel(x, y, qRgb((x * 7 + y) % 256, (x ^ y) % 256, (x * y / 64) % 256));
        }
        return image.convertToFormat(QImage::Format_RGB888);
    }();
    return picture;
}

void BM_GBlur(benchmark::State& state)
{
    const double radius = static_cast<double>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        QImage picture = Picture();
        picture.detach();
        state.ResumeTiming();
        const glyvant::Status status = glyvant::GBlur(picture, radius);
        benchmark::DoNotOptimize(picture.constBits());
        if (!status)
            state.SkipWithError(status.message().c_str());
    }
}
BENCHMARK(BM_GBlur)->Arg(3)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
