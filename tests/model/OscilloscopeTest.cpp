// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "Examples.h"
#include "Oscilloscope.h"
#include "OscilloscopeText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

using namespace ombrix;

namespace {

constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();

CircuitParams example(const char* name)
{
    return ExampleNamed(name).params;
}

CircuitParams with(CircuitParams p, std::int32_t CircuitParams::*member, std::int32_t value)
{
    p.*member = value;
    return p;
}

std::string mv(const Real& millivolts)
{
    return MillivoltsText(millivolts, ",");
}

// The transfer curves worked out by hand: the straight part's slope, the
// integer inputs it covers and the corners, in mV.
struct TransferCase {
    const char* what;
    CircuitParams params;
    DrivenInput input;
    bool dependsOnInput;
    const char* slope; // as the readout shows it
    bool hasLinear;
    std::int32_t linearFrom, linearTo;
    bool upperReached;
    const char* upper; // the corner as shown
    bool lowerReached;
    const char* lower;
};

const TransferCase kTransfers[] = {
    // -10 V/V: 15 V is reached at -1,5 V and -15 V at 1,5 V, exactly.
    {"inversor", example("inversor"), DrivenInput::Vi1, true, "-10 V/V", true, -1500, 1500, true, "-1,5 V", true,
     "1,5 V"},
    // 1 V/V from Vi2 straight to the output.
    {"seguidor", example("seguidor"), DrivenInput::Vi2, true, "1 V/V", true, -15000, 15000, true, "15 V", true,
     "-15 V"},
    // 1 + 10000/1000 = 11: 15/11 V = 1363,63... mV.
    {"nao-inversor", example("nao-inversor"), DrivenInput::Vi2, true, "11 V/V", true, -1363, 1363, true, "1,3636 V",
     true, "-1,3636 V"},
    // Vx = Vi2/4 and a gain of 2 on it: 0,5 V/V, the limits at 30 V.
    {"divisor", example("divisor"), DrivenInput::Vi2, true, "0,5 V/V", true, -30000, 30000, true, "30 V", true,
     "-30 V"},
    // A gain of a thousand million: only 0 mV is on the straight part and
    // both corners lie within 1 mV of it.
    {"comparador", example("comparador"), DrivenInput::Vi1, true, "-1000000000 V/V", true, 0, 0, true, "0 V", true,
     "0 V"},
    // R1 = 0 with Rf: the output sits at LimSup whatever Vi1 does.
    {"r1-zero", example("r1-zero"), DrivenInput::Vi1, false, "0 V/V", false, 0, 0, false, "0 V", false, "0 V"},
    // R1 = Rf = 0: the output is Vi1 itself.
    {"r1-rf-zero", with(with(example("inversor"), &CircuitParams::R1, 0), &CircuitParams::Rf, 0), DrivenInput::Vi1,
     true, "1 V/V", true, -15000, 15000, true, "15 V", true, "-15 V"},
    // Rx = 0 grounds the non-inverting input: Vi2 does nothing.
    {"rx-zero", with(example("divisor"), &CircuitParams::Rx, 0), DrivenInput::Vi2, false, "0 V/V", true, kMin32,
     kMax32, false, "0 V", false, "0 V"},
    // A gain of 10^-9: the limits lie beyond every input a field holds.
    {"tiny gain", with(with(example("inversor"), &CircuitParams::R1, 1000000000), &CircuitParams::Rf, 1),
     DrivenInput::Vi1, true, "0 V/V", true, kMin32, kMax32, false, "0 V", false, "0 V"},
    // Limits crossed while one is typed: no straight part at all.
    {"crossed limits", with(with(example("inversor"), &CircuitParams::LimInf, 5), &CircuitParams::LimSup, -5),
     DrivenInput::Vi1, true, "-10 V/V", false, 0, 0, false, "0 V", false, "0 V"},
};

} // namespace

TEST(OscilloscopeTransfer, MatchesTheHandWorkedCurves)
{
    for (const TransferCase& c : kTransfers) {
        SCOPED_TRACE(c.what);
        const Transfer t = TransferOf(c.params, c.input);
        EXPECT_EQ(t.dependsOnInput, c.dependsOnInput);
        EXPECT_EQ(GainText(t.slope, ","), c.slope);
        ASSERT_EQ(t.hasLinear, c.hasLinear);
        if (c.hasLinear) {
            EXPECT_EQ(t.linearFrom, c.linearFrom);
            EXPECT_EQ(t.linearTo, c.linearTo);
        }
        ASSERT_EQ(t.upper.reached, c.upperReached);
        ASSERT_EQ(t.lower.reached, c.lowerReached);
        if (c.upperReached) {
            EXPECT_EQ(mv(t.upper.input), c.upper);
        }
        if (c.lowerReached) {
            EXPECT_EQ(mv(t.lower.input), c.lower);
        }
    }
}

TEST(OscilloscopeTransfer, CornersAreExactAndAgreeWithTheEvaluation)
{
    const Transfer t = TransferOf(example("inversor"), DrivenInput::Vi1);
    EXPECT_EQ(t.upper.input, -1500);
    EXPECT_EQ(t.lower.input, 1500);
    for (const TransferCase& c : kTransfers) {
        SCOPED_TRACE(c.what);
        const Transfer tc = TransferOf(c.params, c.input);
        for (const Corner* corner : {&tc.upper, &tc.lower}) {
            if (!corner->reached)
                continue;
            // One integer step apart, the outer one saturated, the corner
            // between them.
            EXPECT_EQ(std::abs(std::int64_t(corner->firstSaturated) - corner->lastLinear), 1);
            EXPECT_TRUE(EvaluateCircuit(WithInput(c.params, c.input, corner->firstSaturated)).Saturated);
            EXPECT_GE(corner->input, std::min(corner->firstSaturated, corner->lastLinear));
            EXPECT_LE(corner->input, std::max(corner->firstSaturated, corner->lastLinear));
        }
        if (tc.hasLinear) {
            EXPECT_FALSE(EvaluateCircuit(WithInput(c.params, c.input, tc.linearFrom)).Saturated);
            EXPECT_FALSE(EvaluateCircuit(WithInput(c.params, c.input, tc.linearTo)).Saturated);
        }
    }
    // The comparator's corners are closer than 1 mV, on either side of 0.
    const Transfer comparator = TransferOf(example("comparador"), DrivenInput::Vi1);
    EXPECT_LT(comparator.upper.input, 0);
    EXPECT_GT(comparator.lower.input, 0);
    EXPECT_LT(comparator.lower.input - comparator.upper.input, 1);
}

TEST(OscilloscopeXY, EveryPointIsTheEvaluationAtAnIntegerInput)
{
    Generator g{Waveform::Senoidal, 2000, 1000, DrivenInput::Vi1};
    const CircuitParams p = with(example("inversor"), &CircuitParams::Vi1, 0);
    const XYView v = ComputeXY(p, g);
    EXPECT_EQ(v.range.from, -2000);
    EXPECT_EQ(v.range.to, 2000);
    ASSERT_GE(v.points.size(), std::size_t(kXYSegments));
    for (std::size_t i = 0; i < v.points.size(); ++i) {
        const CurvePoint& pt = v.points[i];
        const CircuitResult r = EvaluateCircuit(with(p, &CircuitParams::Vi1, pt.input));
        EXPECT_EQ(pt.result.Vo, r.Vo);
        EXPECT_EQ(pt.result.Saturated, r.Saturated);
        if (i > 0) {
            EXPECT_LT(v.points[i - 1].input, pt.input);
        }
    }
    // The corners are drawn sharp: both sides of each are points.
    for (const std::int32_t x : {-1501, -1500, 1500, 1501})
        EXPECT_TRUE(std::any_of(v.points.begin(), v.points.end(), [x](const CurvePoint& c) { return c.input == x; }))
            << x;
    EXPECT_EQ(PointText(v.operating, DrivenInput::Vi1, ","), "Vi1 0 V, Vo 0 V");
}

TEST(OscilloscopeXY, WithoutAGeneratorTheRangeShowsBothLimitsAndTheOperatingPoint)
{
    const Generator off{Waveform::Senoidal, 0, 1000, DrivenInput::Vi1};
    struct Case {
        const char* name;
        DrivenInput input;
    };
    for (const Case& c : {Case{"inversor", DrivenInput::Vi1}, Case{"comparador", DrivenInput::Vi1},
                          Case{"nao-inversor", DrivenInput::Vi2}, Case{"r1-zero", DrivenInput::Vi1}}) {
        SCOPED_TRACE(c.name);
        Generator g = off;
        g.input = c.input;
        const CircuitParams p = example(c.name);
        const XYView v = ComputeXY(p, g);
        EXPECT_LT(v.range.from, v.range.to);
        EXPECT_LE(v.range.from, DrivenValue(p, c.input));
        EXPECT_GE(v.range.to, DrivenValue(p, c.input));
        for (const Corner* corner : {&v.transfer.upper, &v.transfer.lower}) {
            if (corner->reached) {
                EXPECT_LT(v.range.from, std::min(corner->firstSaturated, corner->lastLinear));
                EXPECT_GT(v.range.to, std::max(corner->firstSaturated, corner->lastLinear));
            }
        }
    }
}

TEST(OscilloscopeYT, AClippedSineHasTheLimitsForPeaks)
{
    // The lab: Vi1 at 0, a 2 V sine at 1 kHz into the inversor.
    const CircuitParams p = with(example("inversor"), &CircuitParams::Vi1, 0);
    const Generator g{Waveform::Senoidal, 2000, 1000, DrivenInput::Vi1};
    const YTView v = ComputeYT(p, g, 200000);
    EXPECT_EQ(FormatVolts(v.input.low, ","), "-2 V");
    EXPECT_EQ(FormatVolts(v.input.high, ","), "2 V");
    ASSERT_TRUE(v.output);
    EXPECT_EQ(FormatVolts(v.output->low, ","), "-15 V");
    EXPECT_EQ(FormatVolts(v.output->high, ","), "15 V");
    EXPECT_EQ(FormatVolts(v.output->PeakToPeak(), ","), "30 V");
    EXPECT_TRUE(v.clippedHigh);
    EXPECT_TRUE(v.clippedLow);
    // Unclipped at 1 V: ten times larger, inverted.
    const YTView small = ComputeYT(p, Generator{Waveform::Triangular, 1000, 1000, DrivenInput::Vi1}, 200000);
    ASSERT_TRUE(small.output);
    EXPECT_EQ(FormatVolts(small.output->low, ","), "-10 V");
    EXPECT_EQ(small.highest.result.Vo, -10);
    EXPECT_FALSE(small.clippedHigh || small.clippedLow);

    // Two periods over the screen, each column an evaluation at its inputs,
    // the first rising from 0 (the trigger).
    ASSERT_EQ(v.columns.size(), std::size_t(kYTColumns));
    EXPECT_EQ(v.columns[0].inputLow, 0);
    EXPECT_EQ(v.columns[125].inputHigh, 2000); // a quarter period in
    for (const TimeColumn& c : v.columns) {
        const Real a = EvaluateCircuit(with(p, &CircuitParams::Vi1, c.inputLow)).Vo;
        const Real b = EvaluateCircuit(with(p, &CircuitParams::Vi1, c.inputHigh)).Vo;
        EXPECT_EQ(c.outputLow, std::min(a, b));
        EXPECT_EQ(c.outputHigh, std::max(a, b));
    }
}

TEST(OscilloscopeYT, EveryTimeScaleShowsTheWaveWithoutAliasing)
{
    const CircuitParams p = with(example("inversor"), &CircuitParams::Vi1, 0);
    for (const Waveform w : {Waveform::Senoidal, Waveform::Triangular, Waveform::Quadrada}) {
        const Generator g{w, 1000, 1000, DrivenInput::Vi1};
        // One period on the screen: neighbouring columns close together,
        // except at the square's edges.
        const YTView fine = ComputeYT(p, g, 100000);
        int jumps = 0;
        for (std::size_t k = 1; k < fine.columns.size(); ++k)
            jumps += std::abs(fine.columns[k].inputHigh - fine.columns[k - 1].inputHigh) > 20;
        EXPECT_LE(jumps, w == Waveform::Quadrada ? 2 : 0) << WaveformName(w);
        // A thousand periods on the screen: every column spans the swing,
        // as a peak detector shows it, never a slower alias.
        const YTView coarse = ComputeYT(p, g, 100000000);
        for (const TimeColumn& c : coarse.columns) {
            EXPECT_EQ(c.inputLow, -1000);
            EXPECT_EQ(c.inputHigh, 1000);
        }
    }
}

TEST(OscilloscopeYT, TheGeneratorStopsAtWhatAFieldCanHold)
{
    const CircuitParams p = with(example("inversor"), &CircuitParams::Vi1, kMax32 - 10);
    const Generator g{Waveform::Quadrada, kMaxAmplitude, kMaxFrequency, DrivenInput::Vi1};
    const InputRange s = Swing(p, g);
    EXPECT_EQ(s.to, kMax32);
    EXPECT_EQ(s.from, kMax32 - 10 - kMaxAmplitude);
    const Generator hostile{Waveform::Senoidal, kMax32, kMin32, DrivenInput::Vi1};
    EXPECT_EQ(Clamped(hostile).amplitude, kMaxAmplitude);
    EXPECT_EQ(Clamped(hostile).frequency, 1);
    const OscilloscopeFrame f = ComputeFrame(p, hostile, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(f.yt.timePerDivision, kMaxTimePerDivision);
    EXPECT_EQ(f.xy.range.to, kMax32);
    // Vo at 10000 V with the limits typed at their widest: shown as it is.
    const CircuitParams wide = with(with(p, &CircuitParams::LimSup, kMax32), &CircuitParams::LimInf, kMin32);
    const YTView v = ComputeYT(wide, hostile, 1000000);
    ASSERT_TRUE(v.output);
    EXPECT_LE(v.output->high, kMaxDisplayVolts);
}

TEST(OscilloscopeViews, TheShortInVi2IsNotDrawn)
{
    // Vi2 at 1 V with R2 = Rx = 0: every point has the short.
    const CircuitParams p = example("curto-vi2");
    const Generator vi1{Waveform::Senoidal, 1000, 1000, DrivenInput::Vi1};
    const OscilloscopeFrame f = ComputeFrame(p, vi1, 200000);
    EXPECT_TRUE(f.yt.shortCircuit);
    EXPECT_FALSE(f.yt.output);
    EXPECT_TRUE(f.xy.shortCircuit);
    for (const TimeColumn& c : f.yt.columns)
        EXPECT_TRUE(c.shortCircuit);
    EXPECT_NE(DescribeYT(f.yt, f.xy.transfer, p, vi1, ",").find("Curto-circuito em Vi2"), std::string::npos);
    EXPECT_NE(DescribeXY(f.xy, p, vi1, ",").find("Curto-circuito em Vi2"), std::string::npos);

    // Driving Vi2 from 0: only the point at 0 mV is drawn.
    const CircuitParams zero = with(p, &CircuitParams::Vi2, 0);
    const Generator vi2{Waveform::Triangular, 1000, 1000, DrivenInput::Vi2};
    const XYView xy = ComputeXY(zero, vi2);
    EXPECT_TRUE(xy.shortCircuit);
    for (const CurvePoint& pt : xy.points)
        EXPECT_EQ(pt.result.ShortCircuitVi2, pt.input != 0) << pt.input;
    EXPECT_EQ(PointText(xy.points.front(), DrivenInput::Vi2, ","), "Vi2 -1 V, Curto-circuito em Vi2");
}

TEST(OscilloscopeTable, StepsAStudentReads)
{
    EXPECT_EQ(TableStep({-2000, 2000}), 100);
    EXPECT_EQ(TableStep({0, 100}), 5);
    EXPECT_EQ(TableStep({-1, 1}), 1);
    EXPECT_EQ(TableStep({kMin32, kMax32}), 200000000);
    const CircuitParams p = with(example("inversor"), &CircuitParams::Vi1, 0);
    const Generator g{Waveform::Senoidal, 2000, 1000, DrivenInput::Vi1};
    const std::vector<CurvePoint> rows = TablePoints(p, ComputeXY(p, g));
    ASSERT_EQ(rows.size(), 41u);
    EXPECT_EQ(PointText(rows[0], DrivenInput::Vi1, ","), "Vi1 -2 V, Vo 15 V, saturado");
    EXPECT_EQ(PointText(rows[5], DrivenInput::Vi1, ","), "Vi1 -1,5 V, Vo 15 V");
    EXPECT_EQ(PointText(rows[21], DrivenInput::Vi1, "."), "Vi1 0.1 V, Vo -1 V");
    EXPECT_EQ(TablePoints(p, ComputeXY(p, Generator{Waveform::Senoidal, kMaxAmplitude, 1, DrivenInput::Vi1})).size(),
              41u);
}

TEST(OscilloscopeText, ScalesAndDescriptionsInATeachersWords)
{
    EXPECT_EQ(VoltsPerDivisionText(500, ","), "0,5 V/div");
    EXPECT_EQ(VoltsPerDivisionText(5000, ","), "5 V/div");
    EXPECT_EQ(TimePerDivisionText(200000, ","), "200 µs/div");
    EXPECT_EQ(TimePerDivisionText(1000000, ","), "1 ms/div");
    EXPECT_EQ(TimePerDivisionText(100, ","), "100 ns/div");
    EXPECT_EQ(TimePerDivisionText(2500000000, ","), "2,5 s/div");

    const CircuitParams p = with(example("inversor"), &CircuitParams::Vi1, 0);
    const Generator g{Waveform::Senoidal, 2000, 1000, DrivenInput::Vi1};
    const OscilloscopeFrame f = ComputeFrame(p, g, 200000);
    const std::string xy = DescribeXY(f.xy, p, g, ",");
    EXPECT_NE(xy.find("inclinação -10: Vo desce 10 V para cada volt a mais em Vi1"), std::string::npos) << xy;
    EXPECT_NE(xy.find("de Vi1 = -1,5 V, onde encontra LimSup, 15 V, a Vi1 = 1,5 V, onde encontra LimInf, -15 V"),
              std::string::npos)
        << xy;
    EXPECT_NE(xy.find("Ponto de operação: Vi1 0 V, Vo 0 V."), std::string::npos) << xy;
    const std::string yt = DescribeYT(f.yt, f.xy.transfer, p, g, ",");
    EXPECT_NE(yt.find("onda senoidal de 1000 Hz, de -2 V a 2 V, 4 V de pico a pico"), std::string::npos) << yt;
    EXPECT_NE(yt.find("invertida em relação a Vi1 (ganho -10)"), std::string::npos) << yt;
    EXPECT_NE(yt.find("achatada em LimSup, 15 V quando Vi1 fica abaixo de -1,5 V, e em LimInf, -15 V quando Vi1 "
                      "fica acima de 1,5 V"),
              std::string::npos)
        << yt;

    const std::string comparator = DescribeXY(ComputeXY(example("comparador"), g), example("comparador"), g, ",");
    EXPECT_NE(comparator.find("quase vertical"), std::string::npos) << comparator;
    const std::string r1zero = DescribeXY(ComputeXY(example("r1-zero"), g), example("r1-zero"), g, ",");
    EXPECT_NE(r1zero.find("Vo não depende de Vi1: fica em 15 V, saturada."), std::string::npos) << r1zero;
    EXPECT_EQ(yt.find("Modo Y-T, 200 µs por divisão,"), 0u) << yt;
    // A slope the display rounds to 0 is not said to be 0.
    const CircuitParams tiny = with(with(p, &CircuitParams::R1, 1000000000), &CircuitParams::Rf, 1);
    const std::string flat = DescribeXY(ComputeXY(tiny, g), tiny, g, ",");
    EXPECT_NE(flat.find("quase horizontal: Vo desce menos de 0,0001 V para cada volt a mais em Vi1"),
              std::string::npos)
        << flat;
}
