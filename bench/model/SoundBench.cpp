// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The sound of the whole curve: the inversor's transfer curve at every
// millivolt from -3000 to +3000 mV, scored and rendered as a 3 s sweep
// (stereo, 44.1 kHz), as the "play the curve" key does it; and one step's
// note, as each arrow key does.
#include "Circuit.h"
#include "Sonification.h"
#include "SoundRender.h"

#include <benchmark/benchmark.h>

using namespace ombrix;

namespace {

SoundCurve inversorCurve()
{
    CircuitParams p;
    p.LimInf = -15;
    p.LimSup = 15;
    p.R1 = 1000;
    p.Rf = 10000;
    p.R2 = 1000;
    p.Rx = 1000;
    SoundCurve curve;
    for (std::int32_t mv = -3000; mv <= 3000; ++mv) {
        p.Vi1 = mv;
        const CircuitResult r = EvaluateCircuit(p);
        curve.points.push_back({static_cast<double>(mv), static_cast<double>(r.Vo), r.Saturated, r.ShortCircuitVi2});
    }
    curve.corners = {{-1500, true}, {1500, false}};
    return curve;
}

void BM_SweepOfThreeSeconds(benchmark::State& state)
{
    const SoundCurve curve = inversorCurve();
    for (auto _ : state) {
        PcmBuffer pcm = RenderScore(SweepScore(curve, SweepOptions{false, 3, 0}));
        benchmark::DoNotOptimize(pcm.samples.data());
    }
}
BENCHMARK(BM_SweepOfThreeSeconds)->Unit(benchmark::kMillisecond);

void BM_StepNote(benchmark::State& state)
{
    const SoundCurve curve = inversorCurve();
    for (auto _ : state) {
        PcmBuffer pcm = RenderScore(StepScore(curve, 1400, 1500));
        benchmark::DoNotOptimize(pcm.samples.data());
    }
}
BENCHMARK(BM_StepNote)->Unit(benchmark::kMicrosecond);

} // namespace
