// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The model work of one simulation tick: the eight field texts read by the
// read rule, the evaluation, and the two voltage displays.
#include "Circuit.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

using namespace ombrix;

namespace {

const std::array<std::string, kFieldCount> kTexts = {"1000", "2500", "-10000", "10000",
                                                     "1000", "4700", "3300", "1000"};

CircuitParams readFields()
{
    CircuitParams p;
    for (std::size_t i = 0; i < kFieldCount; ++i)
        p.*kFields[i].member = ReadField(kTexts[i], kFields[i]);
    return p;
}

// A plain display for comparison: the same rounding, then snprintf.
std::string plainFormatVolts(Real volts, const char* sep)
{
    const Real k = std::nearbyint(volts * 10000);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15Lg", k / 10000);
    std::string text;
    for (const char* c = buf; *c; ++c) {
        if (*c == '.')
            text += sep;
        else
            text += *c;
    }
    return text + " V";
}

void BM_Tick(benchmark::State& state)
{
    for (auto _ : state) {
        const CircuitResult r = EvaluateCircuit(readFields());
        std::string vx = FormatVolts(r.Vx, ",");
        std::string vo = FormatVolts(r.Vo, ",");
        benchmark::DoNotOptimize(vx);
        benchmark::DoNotOptimize(vo);
    }
}
BENCHMARK(BM_Tick);

void BM_TickPlainSnprintf(benchmark::State& state)
{
    for (auto _ : state) {
        const CircuitResult r = EvaluateCircuit(readFields());
        std::string vx = plainFormatVolts(r.Vx, ",");
        std::string vo = plainFormatVolts(r.Vo, ",");
        benchmark::DoNotOptimize(vx);
        benchmark::DoNotOptimize(vo);
    }
}
BENCHMARK(BM_TickPlainSnprintf);

} // namespace
