// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// One frame of the oscilloscope, as a tick computes it: both views at the
// densest sampling, and the description of the one shown. Against the
// simulation's tick of 100 ms.
#include "Examples.h"
#include "Oscilloscope.h"
#include "OscilloscopeExplore.h"
#include "OscilloscopeText.h"

#include <benchmark/benchmark.h>

using namespace ombrix;

namespace {

void BM_OscilloscopeFrame(benchmark::State& state)
{
    CircuitParams p = ExampleNamed("inversor").params;
    p.Vi1 = 0;
    const Generator g{Waveform::Senoidal, 2000, 1000, DrivenInput::Vi1};
    for (auto _ : state) {
        OscilloscopeFrame f = ComputeFrame(p, g, 200000);
        std::string xy = DescribeXY(f.xy, p, g, ",");
        std::string yt = DescribeYT(f.yt, f.xy.transfer, p, g, ",");
        benchmark::DoNotOptimize(f);
        benchmark::DoNotOptimize(xy);
        benchmark::DoNotOptimize(yt);
    }
}
BENCHMARK(BM_OscilloscopeFrame)->Unit(benchmark::kMicrosecond);

// The X-Y table a screen reader walks, with its texts.
void BM_OscilloscopeTable(benchmark::State& state)
{
    CircuitParams p = ExampleNamed("inversor").params;
    const Generator g{Waveform::Senoidal, 2000, 1000, DrivenInput::Vi1};
    const XYView v = ComputeXY(p, g);
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const CurvePoint& row : TablePoints(p, v))
            bytes += PointText(row, g.input, ",").size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_OscilloscopeTable)->Unit(benchmark::kMicrosecond);

// The inversor with Vi1 at 0 under a 2 V sine.
CircuitParams inversorAtZero()
{
    CircuitParams p = ExampleNamed("inversor").params;
    p.Vi1 = 0;
    return p;
}

constexpr Generator kSwing2V{Waveform::Senoidal, 2000, 1000, DrivenInput::Vi1};

// What a new frame adds for the keys and the sound: the places the keys
// walk and the sentence before the curve, and the curve to be heard (X-Y,
// from the frame; Y-T's own evaluations, made when first heard).
void BM_OscilloscopeKeysXY(benchmark::State& state)
{
    const CircuitParams p = inversorAtZero();
    const Generator g = kSwing2V;
    const XYView v = ComputeXY(p, g);
    for (auto _ : state) {
        std::vector<ExplorePlace> places = XYPlaces(p, v);
        std::string sentence = XYSweepSentence(v, p, ",");
        SoundCurve curve = XYSoundCurve(v, p);
        benchmark::DoNotOptimize(places);
        benchmark::DoNotOptimize(sentence);
        benchmark::DoNotOptimize(curve);
    }
}
BENCHMARK(BM_OscilloscopeKeysXY)->Unit(benchmark::kMicrosecond);

void BM_OscilloscopeKeysYT(benchmark::State& state)
{
    const CircuitParams p = inversorAtZero();
    const Generator g = kSwing2V;
    const YTView v = ComputeYT(p, g, 200000);
    for (auto _ : state) {
        std::vector<ExplorePlace> places = YTPlaces(p, g, 200000);
        std::string sentence = YTSweepSentence(v, ",");
        benchmark::DoNotOptimize(places);
        benchmark::DoNotOptimize(sentence);
    }
}
BENCHMARK(BM_OscilloscopeKeysYT)->Unit(benchmark::kMicrosecond);

void BM_OscilloscopeSoundYT(benchmark::State& state)
{
    const CircuitParams p = inversorAtZero();
    const Generator g = kSwing2V;
    for (auto _ : state) {
        SoundCurve curve = YTSoundCurve(p, g, 200000);
        benchmark::DoNotOptimize(curve);
    }
}
BENCHMARK(BM_OscilloscopeSoundYT)->Unit(benchmark::kMicrosecond);

} // namespace
