// SPDX-License-Identifier: MIT
#include "platform/Fonts.h"
#include "platform/QtCanvas.h"
#include "platform/RuntimeFolder.h"
#include "problem/Builder.h"
#include "render/Sheet.h"
#include "tests/PrinterSizePage.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// Times the drawing of one answer sheet of 20 problems, once into an image of the design size and
// once into a PDF page. Both benchmarks build the sheet from the same seed and bounds before their
// loops, so building it is not timed.
ProblemSet AnswerSheet() {
    LcgRandom rng(77);
    ProblemSet set;
    set.ProblemCount = 20;
    BuildProblemSet(set, rng, 0, 3, 0, 3, 2, 12, 2, 12, 0, false, 0, nullptr);
    set.ShowAnswer = 1;
    return set;
}

void PreviewPage(benchmark::State& state) {
    ProblemSet set = AnswerSheet();
    QImage image(DesignWidth, DesignHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Painter and canvas are made anew in each round, so their set-up and the painter's end
        // count in the time.
        QPainter painter(&image);
        QtCanvas canvas(painter);
        DrawSheet(canvas, DesignWidth, DesignHeight, set, "つぎの計算をしましょう。");
    }
}
BENCHMARK(PreviewPage)->Unit(benchmark::kMicrosecond);

void PrinterPagePdf(benchmark::State& state) {
    ProblemSet set = AnswerSheet();
    for (auto _ : state)
        state.counters["bytes"] = double(A4At600DpiPdf(set).size());
}
BENCHMARK(PrinterPagePdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform while the application object is constructed, so this must come first;
    // the benchmarks then need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    EnsureRuntimeFolder();
    QGuiApplication app(argc, argv);
    InstallFaceSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
