// The colour picker's updatevalues, which runs for every mouse move on the
// wheel: the values, the six ramps and the 103 x 103 wheel drawn (headless),
// and the same inside the dialog with its controls and pictures (offscreen).
#include "platform/SettingsStore.h"
#include "state/LanguageTable.h"
#include "ui/TfrmColor.h"
#include "view/ColourPicker.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>

namespace {

using namespace glyvant;

// A walk over the wheel, so each call draws a different colour.
Rgb ColourAt(std::int64_t step)
{
    return HsvToRgb(static_cast<double>(step * 7 % 361), static_cast<double>(step * 13 % 256), 200);
}

void BM_UpdateValuesHeadless(benchmark::State& state)
{
    std::array<PixelBuffer, 6> ramps;
    ramps.fill(PixelBuffer(TfrmColor::RampWidth, TfrmColor::RampHeight));
    PixelBuffer wheel(TfrmColor::WheelSide, TfrmColor::WheelSide);
    const ColourWheel table(TfrmColor::WheelSide);
    const Ramp kinds[6] = {Ramp::Red, Ramp::Green, Ramp::Blue, Ramp::Hue, Ramp::Saturation, Ramp::Value};
    std::int64_t step = 0;
    for (auto _ : state) {
        const Rgb colour = ColourAt(step++);
        const PickerValues values = UpdateValues(colour, PickerSource::HsvBars, RgbToHsv(colour), 0);
        for (std::size_t i = 0; i < ramps.size(); ++i)
            DrawRamp(ramps[i], kinds[i], colour, values.hsvBars);
        table.Draw(wheel, values.hsvBars[2]);
        benchmark::DoNotOptimize(wheel.pixels.data());
    }
}
BENCHMARK(BM_UpdateValuesHeadless)->Unit(benchmark::kMicrosecond);

void BM_UpdateValuesDialog(benchmark::State& state)
{
    QTemporaryDir folder;
    LanguageTable language;
    SettingsStore store(QDir(folder.path()).filePath(QStringLiteral("Glyvant.conf")).toStdString());
    TfrmColor picker(language, store);
    picker.SetDisplay(0);
    std::int64_t step = 0;
    for (auto _ : state) {
        picker.SetColour(ColourAt(step++));
        benchmark::DoNotOptimize(picker.colour());
    }
}
BENCHMARK(BM_UpdateValuesDialog)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
