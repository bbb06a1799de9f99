// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "Oscilloscope.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <numbers>

namespace ombrix {

namespace {

// The ends are held in 64 bits so that sums of offset and amplitude, and the "none" value
// kHighestInput + 1, can be formed without overflow.
constexpr std::int64_t kLowestInput = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kHighestInput = std::numeric_limits<std::int32_t>::max();

// Saturates instead of wrapping: an offset of 2000000000 plus an amplitude of 1000000000 becomes
// 2147483647.
std::int32_t toInput(std::int64_t millivolts) noexcept
{
    return static_cast<std::int32_t>(std::clamp(millivolts, kLowestInput, kHighestInput));
}

CurvePoint evaluateAt(const CircuitParams& params, DrivenInput input, std::int32_t millivolts) noexcept
{
    return {millivolts, EvaluateCircuit(WithInput(params, input, millivolts))};
}

// Periods of the generator per column of the Y-T screen.
double periodsPerColumn(const Generator& g, std::int64_t timePerDivision) noexcept
{
    // At 1000 Hz and 100000 ns per division this gives 0.001, so the 1000 columns hold exactly one
    // period. The product is formed in double, since it can grow large, and 1e9 turns nanoseconds
    // into seconds.
    return double(g.frequency) * double(timePerDivision) * kDivisions / (double(kYTColumns) * 1e9);
}

double phaseAtEdge(double perColumn, int edge) noexcept
{
    // Multiplied from the edge number rather than summed column by column, so rounding errors do
    // not pile up and TimePoint can find one edge without the ones before it.
    const double cycles = perColumn * edge;
    return cycles - std::floor(cycles);
}

// The stage with the driven input at the generator's value at a phase.
CurvePoint evaluateAtPhase(const CircuitParams& params, const Generator& g, double phase) noexcept
{
    const double offset = DrivenValue(params, g.input);
    // Rounded to whole millivolts, because a field holds an integer. The sum stays within a few
    // thousand million, so it fits 64 bits, and toInput then cuts it to the field's range.
    const double mv = std::nearbyint(offset + double(g.amplitude) * WaveAt(g.waveform, phase));
    return evaluateAt(params, g.input, toInput(static_cast<std::int64_t>(mv)));
}

// Where an evaluation stands: -1 at LimInf, 0 on the straight part, +1 at
// LimSup. Only asked with LimInf below LimSup, where the two are told
// apart by the value alone.
int side(const CircuitResult& r, const Real& limSup) noexcept
{
    // An output exactly equal to a limit counts as the straight part as long as the evaluation did
    // not flag it as saturated.
    if (!r.Saturated)
        return 0;
    return r.Vo == limSup ? 1 : -1;
}

// The unlimited output as a straight line in the driven input:
// out = u * gain + base, u in volts. Written as EvaluateCircuit forms it.
struct Line {
    Real gain = 0;
    Real base = 0;
};

// Used for the slope and the closed-form corner, while the side of each integer input comes from
// EvaluateCircuit. With Vi1 = 200, R1 = R2 = 1000 and Rf = Rx = 10000, driving Vi2 gives share
// 10/11, gain 10 and base -2 V; Vi2 = 700 mV then yields 5 V.
Line lineOf(const CircuitParams& p, DrivenInput input) noexcept
{
    const Real rf = static_cast<Real>(p.Rf);
    const Real r1 = static_cast<Real>(p.R1);
    if (input == DrivenInput::Vi1) {
        if (p.R1 != 0)
            return {(-rf) / r1, EvaluateCircuit(p).Vx * (rf / r1 + 1)};
        // With R1 = 0 there is no ratio to form: a nonzero Rf makes the line flat, and Rf = 0
        // passes Vi1 straight through with gain 1.
        if (p.Rf != 0)
            return {0, 1000000};
        return {1, 0};
    }
    // Vi2 through the divider: Vx = u2 * share.
    Real share = 0;
    // Rx = 0 leaves the share at 0, whatever R2 is; R2 = 0 with a nonzero Rx passes Vi2 whole.
    if (p.R2 != 0 && p.Rx != 0) {
        const Real sum = static_cast<Real>(p.R2) + static_cast<Real>(p.Rx);
        // Two nonzero values of opposite sign can add up to 0, which must not reach the division.
        share = sum == 0 ? Real(0) : static_cast<Real>(p.Rx) / sum;
    } else if (p.R2 == 0 && p.Rx != 0) {
        share = 1;
    }
    const Real u1 = static_cast<Real>(p.Vi1) / 1000;
    if (p.R1 != 0)
        return {share * (rf / r1 + 1), u1 * ((-rf) / r1)};
    return {0, p.Rf != 0 ? Real(1000000) : u1};
}

// The first input from which side(...) * direction is at least rank, or
// kHighestInput + 1 when there is none: side is monotonic in the input.
template <typename Rank>
std::int64_t firstAtLeast(int rank, Rank rankAt) noexcept
{
    // Binary search on the half-open range from lo to hi: inputs below lo are known to rank too
    // low, and hi is either a known match or the "none" value. It needs about 32 evaluations
    // instead of four thousand million.
    std::int64_t lo = kLowestInput;
    std::int64_t hi = kHighestInput + 1;
    while (lo < hi) {
        // Halving the distance rounds down for negative inputs too, which keeps mid below hi. With
        // lo = -2 and hi = -1, (lo + hi) / 2 would give -1, the same as hi, and the loop would not
        // end.
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (rankAt(static_cast<std::int32_t>(mid)) >= rank)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// A corner between the saturated integer input outside and its neighbour
// inside; the closed-form input kept between the two.
Corner cornerBetween(std::int64_t outside, std::int64_t inside, const Line& line, const Real& limit) noexcept
{
    // For gain -10, base 0 and a limit of -15 V, u is 1.5 V and the corner lies at 1500 mV,
    // between inside 1500 and outside 1501.
    Corner c;
    c.reached = true;
    c.firstSaturated = static_cast<std::int32_t>(outside);
    c.lastLinear = static_cast<std::int32_t>(inside);
    const Real a = static_cast<Real>(std::min(outside, inside));
    const Real b = static_cast<Real>(std::max(outside, inside));
    // The starting value stands when the line is flat or the quotient is not a number, since the
    // corner then has no closed form.
    Real x = static_cast<Real>(inside);
    if (line.gain != 0) {
        const Real u = (limit - line.base) / line.gain;
        // A not-a-number value differs from itself, so this test keeps it away from clamp, which
        // cannot order it.
        if (u == u)
            x = u * 1000;
    }
    // Rounding in the closed form could put the corner slightly beyond the integer inputs that
    // EvaluateCircuit found on either side.
    c.input = std::clamp(x, a, b);
    return c;
}

// Tries 1, 2, 5, 10, 20, 50 and so on: 150 gives 200, and 0 or less gives 1. The second test ends
// the search at the 32-bit maximum, which is then returned as it is, though not a round step.
std::int32_t niceStepAtLeast(std::int64_t raw) noexcept
{
    std::int64_t decade = 1;
    while (true) {
        for (const std::int64_t m : {1, 2, 5}) {
            if (m * decade >= raw || m * decade >= kHighestInput)
                return static_cast<std::int32_t>(std::min(m * decade, kHighestInput));
        }
        decade *= 10;
    }
}

// Multiples of step within a range, lowest first.
std::int64_t firstMultiple(std::int64_t from, std::int64_t step) noexcept
{
    // Integer division drops the fraction towards zero. From 1300 with step 500, q is 2 and 1000
    // lies below the start, so it becomes 1500; from -1300, q is -2 and -1000 is already inside.
    std::int64_t q = from / step;
    if (q * step < from)
        ++q;
    return q * step;
}

} // namespace

Generator Clamped(Generator g) noexcept
{
    // A negative amplitude becomes 0, which ComputeXY takes as no generator, and the frequency is
    // kept at 1 or more.
    g.amplitude = std::clamp(g.amplitude, 0, kMaxAmplitude);
    g.frequency = std::clamp(g.frequency, 1, kMaxFrequency);
    return g;
}

double WaveAt(Waveform waveform, double phase) noexcept
{
    switch (waveform) {
    case Waveform::Senoidal:
        return std::sin(2 * std::numbers::pi * phase);
    case Waveform::Triangular:
        // The three pieces meet at their ends: 1 at phase 0.25, -1 at 0.75, and back to 0 as the
        // phase nears 1.
        if (phase < 0.25)
            return 4 * phase;
        if (phase < 0.75)
            return 2 - 4 * phase;
        return 4 * phase - 4;
    case Waveform::Quadrada:
        return phase < 0.5 ? 1 : -1;
    }
    // Reached only by a value outside the three enumerators.
    return 0;
}

std::int32_t DrivenValue(const CircuitParams& params, DrivenInput input) noexcept
{
    return input == DrivenInput::Vi1 ? params.Vi1 : params.Vi2;
}

CircuitParams WithInput(CircuitParams params, DrivenInput input, std::int32_t millivolts) noexcept
{
    (input == DrivenInput::Vi1 ? params.Vi1 : params.Vi2) = millivolts;
    return params;
}

// Evaluates both ends of the input range, then searches for the two places where the side changes.
// For gain -10, no offset and limits of ±15 V, the straight part runs from -1500 to 1500 mV, the
// upper corner has 1501 below zero as its first saturated input, and the lower corner has 1501
// above.
Transfer TransferOf(const CircuitParams& params, DrivenInput input) noexcept
{
    Transfer t;
    t.input = input;
    const Line line = lineOf(params, input);
    t.slope = line.gain;
    t.limitsCrossed = params.LimInf > params.LimSup;
    const auto sideAt = [&](std::int32_t x) {
        return side(evaluateAt(params, input, x).result, static_cast<Real>(params.LimSup));
    };
    // side cannot tell equal limits apart by value, and crossed limits leave no straight part, so
    // the search is skipped and the corners stay unreached.
    if (params.LimInf >= params.LimSup) {
        // No room between the limits: Vo is at one of them, or where the
        // unlimited output equals both, at that one value.
        t.dependsOnInput = line.gain != 0;
        return t;
    }
    // The side is monotonic in the input, so equal sides at both ends settle every input between
    // them.
    const int atLowest = sideAt(static_cast<std::int32_t>(kLowestInput));
    const int atHighest = sideAt(static_cast<std::int32_t>(kHighestInput));
    t.dependsOnInput = line.gain != 0 || atLowest != atHighest;
    if (atLowest == atHighest) {
        // One side for every input a field can hold.
        if (atLowest == 0) {
            t.hasLinear = true;
            t.linearFrom = static_cast<std::int32_t>(kLowestInput);
            t.linearTo = static_cast<std::int32_t>(kHighestInput);
        }
        return t;
    }
    // Ranked so that the rank grows with the input: -1, then 0, then 1.
    const int direction = atHighest > atLowest ? 1 : -1;
    const auto rankAt = [&](std::int32_t x) { return direction * sideAt(x); };
    const std::int64_t entry = firstAtLeast(0, rankAt); // leaves the first limit
    const std::int64_t exit = firstAtLeast(1, rankAt);  // reaches the second
    // A very steep line can jump from one limit to the other between neighbouring integers. Entry
    // and exit then coincide and no linear range is reported.
    if (entry < exit) {
        t.hasLinear = true;
        t.linearFrom = static_cast<std::int32_t>(entry);
        t.linearTo = static_cast<std::int32_t>(exit - 1);
    }
    const Real limSup = static_cast<Real>(params.LimSup);
    const Real limInf = static_cast<Real>(params.LimInf);
    Corner first;
    Corner second;
    // An entry at the lowest input means the curve already starts off the first limit, so there is
    // no corner on that side. Likewise an exit past the highest input means the second limit is
    // not reached.
    if (entry > kLowestInput && entry <= kHighestInput)
        first = cornerBetween(entry - 1, entry, line, direction > 0 ? limInf : limSup);
    if (exit > kLowestInput && exit <= kHighestInput)
        second = cornerBetween(exit, exit - 1, line, direction > 0 ? limSup : limInf);
    // first and second follow increasing input, lower and upper follow the limits; the two orders
    // are opposite when the output falls.
    t.lower = direction > 0 ? first : second;
    t.upper = direction > 0 ? second : first;
    return t;
}

// With corners at ±1500/1501 mV and the operating point between them, the margin is 1000, the span
// 5002 and the step 500, so the range becomes -3000 to 3000.
InputRange RangeShowingLimits(const Transfer& transfer, std::int32_t operatingInput) noexcept
{
    std::int64_t lo = operatingInput;
    std::int64_t hi = operatingInput;
    for (const Corner* c : {&transfer.upper, &transfer.lower}) {
        if (!c->reached)
            continue;
        lo = std::min({lo, std::int64_t(c->lastLinear), std::int64_t(c->firstSaturated)});
        hi = std::max({hi, std::int64_t(c->lastLinear), std::int64_t(c->firstSaturated)});
    }
    // The minimum of 1000 mV on each side gives a usable range even when no corner is reached and
    // lo equals hi.
    const std::int64_t margin = std::max<std::int64_t>((hi - lo) / 4, 1000);
    lo -= margin;
    hi += margin;
    const std::int64_t step = niceStepAtLeast((hi - lo) / 10);
    // firstMultiple rounds up, so the lower end goes back one step unless it is already a
    // multiple; the range only widens here.
    lo = firstMultiple(lo, step) - (firstMultiple(lo, step) > lo ? step : 0);
    hi = firstMultiple(hi, step);
    return {toInput(lo), toInput(hi)};
}

InputRange Swing(const CircuitParams& params, const Generator& generator) noexcept
{
    // Both terms are 64-bit, so the sum and difference are exact before being cut to the field's
    // range.
    const std::int64_t offset = DrivenValue(params, generator.input);
    const std::int64_t amplitude = Clamped(generator).amplitude;
    return {toInput(offset - amplitude), toInput(offset + amplitude)};
}

XYView ComputeXY(const CircuitParams& params, const Generator& generator)
{
    XYView v;
    v.transfer = TransferOf(params, generator.input);
    const std::int32_t offset = DrivenValue(params, generator.input);
    v.operating = evaluateAt(params, generator.input, offset);
    // With a generator the sweep covers just what it drives; at amplitude 0 that would be a single
    // point, so the range is built round the corners instead.
    v.range = Clamped(generator).amplitude > 0 ? Swing(params, generator)
                                               : RangeShowingLimits(v.transfer, offset);
    const std::int64_t from = v.range.from;
    const std::int64_t span = std::int64_t(v.range.to) - from;
    std::vector<std::int32_t> inputs;
    // Room for the 1001 evenly spaced points and up to four corner neighbours.
    inputs.reserve(kXYSegments + 5);
    // Adding half the divisor rounds to the nearest millivolt. The first point is exactly the
    // range's start and the last exactly its end, and 64 bits hold the product for the full 32-bit
    // span.
    for (std::int64_t i = 0; i <= kXYSegments; ++i)
        inputs.push_back(static_cast<std::int32_t>(from + (span * i + kXYSegments / 2) / kXYSegments));
    // The corners drawn sharp: their two integer inputs are points too.
    for (const Corner* c : {&v.transfer.upper, &v.transfer.lower}) {
        for (const std::int32_t x : {c->lastLinear, c->firstSaturated}) {
            if (c->reached && x >= v.range.from && x <= v.range.to)
                inputs.push_back(x);
        }
    }
    // unique drops only adjacent repeats, so sorting must come first. Repeats arise when the span
    // is under 1000 mV or a corner neighbour falls on an even point. CornerMarks relies on the
    // neighbours still being in the list.
    std::sort(inputs.begin(), inputs.end());
    inputs.erase(std::unique(inputs.begin(), inputs.end()), inputs.end());
    v.points.reserve(inputs.size());
    for (const std::int32_t x : inputs) {
        v.points.push_back(evaluateAt(params, generator.input, x));
        v.shortCircuit = v.shortCircuit || v.points.back().result.ShortCircuitVi2;
    }
    return v;
}

YTView ComputeYT(const CircuitParams& params, const Generator& setting, std::int64_t timePerDivision)
{
    const Generator g = Clamped(setting);
    YTView v;
    v.timePerDivision = std::clamp(timePerDivision, kMinTimePerDivision, kMaxTimePerDivision);
    const InputRange swing = Swing(params, g);
    // Vo moves in one direction with the input, so its extremes lie at the ends of the swing. An
    // inverting stage has its highest Vo at the lowest input, hence the min and max below.
    v.lowest = evaluateAt(params, g.input, swing.from);
    v.highest = evaluateAt(params, g.input, swing.to);
    v.input = {static_cast<Real>(swing.from) / 1000, static_cast<Real>(swing.to) / 1000};
    v.shortCircuit = v.lowest.result.ShortCircuitVi2 || v.highest.result.ShortCircuitVi2;
    // A short at either extreme is enough to leave the output peaks empty.
    if (!v.shortCircuit)
        v.output = ChannelPeaks{std::min(v.lowest.result.Vo, v.highest.result.Vo),
                                std::max(v.lowest.result.Vo, v.highest.result.Vo)};
    const Real limSup = static_cast<Real>(params.LimSup);
    const Real limInf = static_cast<Real>(params.LimInf);
    for (const CurvePoint* e : {&v.lowest, &v.highest}) {
        if (e->result.Saturated && !e->result.ShortCircuitVi2) {
            // Both tests are made on their own, so equal limits set both flags.
            v.clippedHigh = v.clippedHigh || e->result.Vo == limSup;
            v.clippedLow = v.clippedLow || e->result.Vo == limInf;
        }
    }

    // Periods per column; from one period a column on, each shows the
    // whole swing.
    const double perColumn = periodsPerColumn(g, v.timePerDivision);
    // One more edge than columns: each inner edge is the right end of one column and the left end
    // of the next, so the trace has no gaps.
    std::vector<CurvePoint> edges(kYTColumns + 1);
    std::vector<double> phases(kYTColumns + 1);
    for (int k = 0; k <= kYTColumns; ++k) {
        phases[std::size_t(k)] = phaseAtEdge(perColumn, k);
        edges[std::size_t(k)] = evaluateAtPhase(params, g, phases[std::size_t(k)]);
    }
    // Whether the column from phase p over perColumn periods passes phase x.
    const auto passes = [perColumn](double p, double x) {
        // d is the forward distance from p to x, wrapped into one period. From p = 0.9995 to x = 0
        // it is 0.0005, so a column 0.001 wide passes the start of the next period. A phase lying
        // on an edge is left out, as that edge is evaluated anyway.
        const double d = x - p - std::floor(x - p);
        return d > 0 && d < perColumn;
    };
    const bool square = g.waveform == Waveform::Quadrada;
    v.columns.resize(kYTColumns);
    for (std::size_t k = 0; k < std::size_t(kYTColumns); ++k) {
        const CurvePoint* lo = &edges[k];
        const CurvePoint* hi = &edges[k + 1];
        // Ordered by input, not by output, because the peaks that may replace them are the ends of
        // the input swing.
        if (hi->input < lo->input)
            std::swap(lo, hi);
        const double p = phases[k];
        const bool whole = perColumn >= 1;
        // A peak inside a column shows at neither edge: phases 0.2495 and 0.2505 both miss the top
        // at 0.25. A square wave has no such peak but jumps at 0 and 0.5, and a column containing
        // a jump must show both levels.
        const bool passesTop = whole || (square ? passes(p, 0) || passes(p, 0.5) : passes(p, 0.25));
        const bool passesBottom = whole || (square ? passes(p, 0) || passes(p, 0.5) : passes(p, 0.75));
        if (passesTop)
            hi = &v.highest;
        if (passesBottom)
            lo = &v.lowest;
        TimeColumn& c = v.columns[k];
        c.inputLow = lo->input;
        c.inputHigh = hi->input;
        // Ordered afresh, since the lower input gives the higher Vo in an inverting stage.
        c.outputLow = std::min(lo->result.Vo, hi->result.Vo);
        c.outputHigh = std::max(lo->result.Vo, hi->result.Vo);
        c.shortCircuit = lo->result.ShortCircuitVi2 || hi->result.ShortCircuitVi2;
    }
    return v;
}

CurvePoint TimePoint(const CircuitParams& params, const Generator& generator, std::int64_t timePerDivision,
                     int edge) noexcept
{
    // The setting, time scale and edge are clamped as in ComputeYT, so a reading at an edge
    // matches the drawn trace; an edge off the screen reads as the nearest end.
    const Generator g = Clamped(generator);
    const std::int64_t perDivision = std::clamp(timePerDivision, kMinTimePerDivision, kMaxTimePerDivision);
    return evaluateAtPhase(params, g, phaseAtEdge(periodsPerColumn(g, perDivision), std::clamp(edge, 0, kYTColumns)));
}

OscilloscopeFrame ComputeFrame(const CircuitParams& params, const Generator& generator,
                               std::int64_t timePerDivision)
{
    return {ComputeYT(params, generator, timePerDivision), ComputeXY(params, generator)};
}

std::vector<std::int64_t> ScaleSteps(std::int64_t first, std::int64_t last)
{
    std::vector<std::int64_t> steps;
    // From 100 to 2000 this gives 100, 200, 500, 1000 and 2000. The bounds are tested for each
    // step, because a decade can lie only partly within them; a last below 1 gives an empty list.
    for (std::int64_t decade = 1; decade <= last; decade *= 10) {
        for (const std::int64_t m : {1, 2, 5}) {
            if (m * decade >= first && m * decade <= last)
                steps.push_back(m * decade);
        }
    }
    return steps;
}

std::int32_t TableStep(const InputRange& range) noexcept
{
    const std::int64_t span = std::int64_t(range.to) - range.from;
    // Divides by 40 rounding up, so the table has at most 41 rows. A span of 6000 mV gives 150,
    // then a step of 200 and 31 rows from -3000 to 3000.
    return niceStepAtLeast((span + 39) / 40);
}

std::vector<CurvePoint> TablePoints(const CircuitParams& params, const XYView& view)
{
    const std::int64_t step = TableStep(view.range);
    std::vector<CurvePoint> rows;
    // x is 64-bit so that the final addition may pass the 32-bit maximum and end the loop.
    // Starting at a multiple of the step, not at the range's start, makes 0 a row when the range
    // contains it.
    for (std::int64_t x = firstMultiple(view.range.from, step); x <= view.range.to; x += step)
        rows.push_back(evaluateAt(params, view.transfer.input, static_cast<std::int32_t>(x)));
    return rows;
}

std::vector<CornerMark> CornerMarks(const XYView& view)
{
    std::vector<CornerMark> marks;
    for (const Corner* c : {&view.transfer.upper, &view.transfer.lower}) {
        if (!c->reached)
            continue;
        // ComputeXY adds the saturated neighbour only when it lies in the swept range, so a corner
        // off the screen is not found and gets no mark.
        const auto outside = std::find_if(view.points.begin(), view.points.end(),
                                          [c](const CurvePoint& pt) { return pt.input == c->firstSaturated; });
        if (outside == view.points.end() || outside->result.ShortCircuitVi2)
            continue;
        marks.push_back({c == &view.transfer.upper, c->input, outside->result.Vo});
    }
    return marks;
}

} // namespace ombrix
