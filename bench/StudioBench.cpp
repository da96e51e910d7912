// The studio's picture work on a 1920 x 1080 picture: the Gaussian blur, a
// render with every effect on, and the JPEG and GIF writers. The peers
// (OpenCV, ImageMagick, cjpeg) are timed by run_studio.sh on the same
// pictures.
#include "studio/GBlur.h"
#include "studio/GifWriter.h"
#include "studio/JpegWriter.h"
#include "studio/StudioRenderer.h"
#include "view/FileFaces.h"
#include "view/PreviewState.h"

#include <QGuiApplication>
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

// Every effect on, blur radius 10, on the picture as background:
// GLYVANT_BENCH_FONT (a font file) draws the text.
void BM_RenderEveryEffect(benchmark::State& state)
{
    const char* file = std::getenv("GLYVANT_BENCH_FONT");
    glyvant::FileFaces faces;
    const glyvant::FileFaces::Face face = faces.FaceFor(file != nullptr ? file : "");
    if (!face) {
        state.SkipWithError("GLYVANT_BENCH_FONT names no font file");
        return;
    }
    glyvant::PreviewFont preview;
    preview.size = 72;
    glyvant::StudioScene scene;
    scene.text = QStringLiteral("Duskmere Software");
    scene.font = glyvant::MakeStudioFont(face.family, preview);
    scene.background = Picture();
    scene.hasBackground = true;
    glyvant::StudioLook& look = scene.look;
    look.shadowOffsetX = 7;
    look.shadowOffsetY = -3;
    look.shadow1 = look.shadow2 = look.fullShadow = true;
    look.blur = look.blurText = look.blurShadow = true;
    look.blurRadius = 10;
    look.gradient = true;
    look.outline = look.outlineShadow = true;
    look.antialiased = look.flipVertical = look.flipHorizontal = true;
    look.textOffsetH = look.textOffsetV = 100;
    for (auto _ : state) {
        glyvant::StudioRender render = glyvant::RenderStudio(scene);
        benchmark::DoNotOptimize(render.picture.constBits());
        if (!render.status)
            state.SkipWithError(render.status.message().c_str());
    }
}
BENCHMARK(BM_RenderEveryEffect)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Jpeg(benchmark::State& state)
{
    std::string bytes;
    for (auto _ : state) {
        const glyvant::Status status = glyvant::EncodeJpeg(Picture(), glyvant::StudioJpegQuality, bytes);
        benchmark::DoNotOptimize(bytes.data());
        if (!status)
            state.SkipWithError(status.message().c_str());
    }
}
BENCHMARK(BM_Jpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

// Many colours: the palette is chosen and the picture dithered.
void BM_Gif(benchmark::State& state)
{
    std::string bytes;
    for (auto _ : state) {
        const glyvant::Status status = glyvant::EncodeGif(Picture(), {}, bytes);
        benchmark::DoNotOptimize(bytes.data());
        if (!status)
            state.SkipWithError(status.message().c_str());
    }
}
BENCHMARK(BM_Gif)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Text needs the platform's font database; no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
