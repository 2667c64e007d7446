#include "export/export.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <algorithm>
#include <array>

namespace tavrin {
namespace {

// A sheet of 348 voicings, as many as a common chord with a wide window
// lists; the boxes vary so that barres, open strings and fret labels all show.
SheetInput sheetOf348()
{
    const char* const shapes[] = {"x 3 2 0 1 0", "8 10 10 9 8 8", "0 7 6 4 5 0", "x x 10 9 8 x"};
    const std::array<int, 6> fingers[] = {
        {0, 1, 0, 2, 3, -1}, {1, 1, 2, 4, 3, 1}, {0, 2, 1, 3, 4, 0}, {-1, 1, 2, 3, -1, -1}};
    SheetInput sheet;
    sheet.title = "C maj - melody any, wide window";
    for (int i = 0; i < 348; ++i) {
        ChordBoxInput box;
        parseVoicing(shapes[i % 4], box.voicing);
        std::copy(fingers[i % 4].begin(), fingers[i % 4].end(), box.fingers.begin());
        box.title = "Cmaj";
        box.bottomLabels = {"E", "C", "G", "E", "C", "G"};
        sheet.boxes.push_back(box);
    }
    return sheet;
}

// Pictures need a QGuiApplication, which the program makes: one for the run.
void startGui()
{
    static const std::unique_ptr<QGuiApplication> application = makeOffscreenGuiApplication();
}

// Target: at most 1 s for the whole PDF.
void BM_SheetPdf348(benchmark::State& state)
{
    startGui();
    const SheetInput sheet = sheetOf348();
    for (auto _ : state) {
        const std::string pdf = sheetPdf(sheet);
        benchmark::DoNotOptimize(pdf.data());
    }
}
BENCHMARK(BM_SheetPdf348)->Unit(benchmark::kMillisecond);

void BM_ChordBoxPng(benchmark::State& state)
{
    startGui();
    const SheetInput sheet = sheetOf348();
    for (auto _ : state) {
        const std::string png = chordBoxPng(sheet.boxes[1]);
        benchmark::DoNotOptimize(png.data());
    }
}
BENCHMARK(BM_ChordBoxPng)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrin
