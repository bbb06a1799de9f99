// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "Examples.h"
#include "OscilloscopeExplore.h"
#include "OscilloscopeText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace ombrix;

namespace {

// An example with both inputs' fields at 0, so the generator swings around 0.
CircuitParams centred(const char* name)
{
    CircuitParams p = ExampleNamed(name).params;
    p.Vi1 = 0;
    p.Vi2 = 0;
    return p;
}

constexpr Generator kNone{Waveform::Senoidal, 0, 1000, DrivenInput::Vi1};

} // namespace

// What is said before the whole X-Y curve plays, for the shapes a student
// meets: clipped on both sides, rising, flat, and lost to the short.
TEST(OscilloscopeExplore, TheSweepSentenceTellsTheCurvesShapeInOrder)
{
    struct Case {
        const char* what;
        CircuitParams params;
        Generator generator;
        const char* sentence;
    };
    const Generator vi1{Waveform::Senoidal, 2000, 1000, DrivenInput::Vi1};
    const Generator vi2{Waveform::Senoidal, 2000, 1000, DrivenInput::Vi2};
    // Only Vi2 = 0 escapes the short: one point heard, the rest silent.
    const CircuitParams shorted = centred("curto-vi2");
    const Case cases[] = {
        {"inversor", centred("inversor"), vi1,
         "Curva de Vo contra Vi1, de -2 V a 2 V: saturada em 15 V até -1,5 V; desce com ganho -10 V/V até 1,5 V; "
         "saturada em -15 V até 2 V."},
        // Unclipped over the swing: where it starts, and which way it goes.
        {"seguidor", centred("seguidor"), vi2,
         "Curva de Vo contra Vi2, de -2 V a 2 V: parte de -2 V e sobe com ganho 1 V/V até 2 V."},
        // The corners in closed form, not the table's points around them.
        {"nao-inversor", centred("nao-inversor"), vi2,
         "Curva de Vo contra Vi2, de -2 V a 2 V: saturada em -15 V até -1,3636 V; sobe com ganho 11 V/V até "
         "1,3636 V; saturada em 15 V até 2 V."},
        {"r1-zero", centred("r1-zero"), vi1, "Curva de Vo contra Vi1, de -2 V a 2 V: saturada em 15 V até 2 V."},
        {"short but at 0", shorted, vi2,
         "Curva de Vo contra Vi2, de -2 V a 2 V: curto-circuito em Vi2 até 0 V; fica em 0 V até 0,004 V; "
         "curto-circuito em Vi2 até 2 V."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const XYView xy = ComputeXY(c.params, c.generator);
        EXPECT_EQ(XYSweepSentence(xy, c.params, ","), c.sentence);
    }
    const CircuitParams inv = centred("inversor");
    EXPECT_EQ(YTSweepSentence(ComputeYT(inv, vi1, 200000), ","),
              "Vo no tempo, de 0 s a 2 ms: entre -15 V e 15 V, saturada em 15 V e em -15 V.");
    EXPECT_EQ(YTSweepSentence(ComputeYT(inv, Generator{Waveform::Senoidal, 1000, 1000, DrivenInput::Vi1}, 500), ","),
              "Vo no tempo, de 0 s a 5 µs: entre -10 V e 10 V.");
}

// The curve sounds only once its sentence has been said at a screen
// reader's usual rate, however many parts the curve has.
TEST(OscilloscopeExplore, TheCurveWaitsForItsWholeSentence)
{
    const CircuitParams inv = centred("inversor");
    const std::string sentence =
        XYSweepSentence(ComputeXY(inv, Generator{Waveform::Senoidal, 2000, 1000, DrivenInput::Vi1}), inv, ",");
    const std::size_t characters = std::size_t(std::count_if(
        sentence.begin(), sentence.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    EXPECT_GT(SweepLeadSeconds(characters), 12.0) << sentence;
    EXPECT_DOUBLE_EQ(SweepLeadSeconds(characters), 0.1 * static_cast<double>(characters));
    EXPECT_DOUBLE_EQ(SweepLeadSeconds(2), 0.5) << "a moment even for a word";
}

TEST(OscilloscopeExplore, PlacesAreTheTablesInXYAndTenthsOfADivisionInYT)
{
    const CircuitParams inv = centred("inversor");
    const Generator vi1{Waveform::Senoidal, 2000, 1000, DrivenInput::Vi1};
    const XYView xy = ComputeXY(inv, vi1);
    const std::vector<CurvePoint> table = TablePoints(inv, xy);
    const std::vector<ExplorePlace> places = XYPlaces(inv, xy);
    ASSERT_EQ(places.size(), table.size());
    for (std::size_t k = 0; k < places.size(); ++k)
        EXPECT_EQ(places[k].x, table[k].input);

    // Y-T: 101 places from the trigger to the screen's end, each the
    // generator's value at its time, as the screen's columns have it.
    const YTView yt = ComputeYT(inv, vi1, 200000);
    const std::vector<ExplorePlace> times = YTPlaces(inv, vi1, 200000);
    ASSERT_EQ(times.size(), 101u);
    EXPECT_EQ(times[1].x, 20000);
    EXPECT_EQ(times.back().x, 2000000);
    for (std::size_t s = 0; s + 1 < times.size(); ++s) {
        const TimeColumn& c = yt.columns[s * 10];
        EXPECT_GE(times[s].point.input, c.inputLow) << s;
        EXPECT_LE(times[s].point.input, c.inputHigh) << s;
        const double expected = std::nearbyint(2000 * std::sin(2 * std::numbers::pi * double(times[s].x) * 1e-6));
        EXPECT_EQ(times[s].point.input, std::int32_t(expected)) << s;
    }
    EXPECT_EQ(PlaceText(times[11], false, DrivenInput::Vi1, ","), "t 220 µs, Vi1 1,965 V, Vo -15 V, saturado");
    EXPECT_EQ(PlaceText(places[5], true, DrivenInput::Vi1, ","), "Vi1 -1,5 V, Vo 15 V");
}

TEST(OscilloscopeExplore, TheCurvesHeardHaveTheCornersInClosedFormAndTheirTicks)
{
    const CircuitParams inv = centred("inversor");
    const XYView xy = ComputeXY(inv, Generator{Waveform::Senoidal, 3000, 1000, DrivenInput::Vi1});
    const SoundCurve curve = XYSoundCurve(xy, inv);
    ASSERT_EQ(curve.corners.size(), 2u);
    EXPECT_EQ(curve.corners[0].x, -1500);
    EXPECT_TRUE(curve.corners[0].upper);
    EXPECT_EQ(curve.corners[1].x, 1500);
    EXPECT_FALSE(curve.corners[1].upper);
    EXPECT_EQ(curve.tickEvery, 1000);
    EXPECT_EQ(curve.limInf, -15);
    EXPECT_EQ(curve.limSup, 15);
    ASSERT_EQ(curve.points.size(), xy.points.size());
    EXPECT_EQ(curve.points.front().x, -3000);
    EXPECT_EQ(curve.points.front().vo, 15);
    EXPECT_TRUE(curve.points.front().saturated);
    // Without a generator the range runs past both corners: both heard.
    EXPECT_EQ(XYSoundCurve(ComputeXY(inv, kNone), inv).corners.size(), 2u);

    // Y-T: the time in ns, a tick each division, Vo along it.
    const SoundCurve time = YTSoundCurve(inv, Generator{Waveform::Quadrada, 1000, 1000, DrivenInput::Vi1}, 100000);
    EXPECT_EQ(time.tickEvery, 100000);
    ASSERT_EQ(time.points.size(), std::size_t(kYTColumns + 1));
    EXPECT_EQ(time.points.back().x, 1000000);
    EXPECT_EQ(time.points[100].vo, -10); // the square's first half, +1 V
    EXPECT_EQ(time.points[600].vo, 10);  // its second, -1 V
    EXPECT_TRUE(time.corners.empty());
}

TEST(OscilloscopeExplore, TimesAreSaidInTheirUnit)
{
    const struct {
        std::int64_t ns;
        const char* text;
    } cases[] = {{0, "0 s"}, {10, "10 ns"}, {20000, "20 µs"}, {220000, "220 µs"}, {2000000, "2 ms"},
                 {2500000, "2,5 ms"}, {100000000000, "100 s"}};
    for (const auto& c : cases)
        EXPECT_EQ(TimeText(c.ns, ","), c.text) << c.ns;
}
