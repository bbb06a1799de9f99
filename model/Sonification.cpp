// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "Sonification.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ombrix {

namespace {

// The corners' two-note motifs: a rising fifth where the curve meets its
// upper limit, a falling one at the lower, on fixed notes so that they are
// told from the curve's own.
constexpr double kCornerHz = 880;
constexpr double kFifth = 1.4983070768766815; // 2^(7/12)

// Gives −1, 0 or 1, so the product of two signs is below 0 only when the values lie strictly on
// opposite sides. A 0 at either end makes the product 0, which both scores rely on to tell a
// crossing from a touch.
int Sign(double v)
{
    return (v > 0) - (v < 0);
}

void AddCorner(SoundScore& score, double start, double pan, bool upper)
{
    // 880 Hz goes up to about 1318.5 Hz or down to about 587.3 Hz.
    const double second = upper ? kCornerHz * kFifth : kCornerHz / kFifth;
    const double d = ScoreLevels::kCornerNoteSeconds;
    score.cues.push_back({start, d, kCornerHz, pan, ScoreLevels::kCorner, CueKind::Corner, Timbre::Pure});
    // The second note starts as the first ends, so a motif takes two note lengths; StepScore
    // spaces its corners by that.
    score.cues.push_back({start + d, d, second, pan, ScoreLevels::kCorner, CueKind::Corner, Timbre::Pure});
}

void AddTick(SoundScore& score, double start, double pan, bool zero)
{
    score.cues.push_back({start, ScoreLevels::kTickSeconds, zero ? ScoreLevels::kZeroTickHz : ScoreLevels::kTickHz,
                          pan, zero ? ScoreLevels::kZeroTick : ScoreLevels::kTick, CueKind::Tick, Timbre::Pure});
}

void AddReference(SoundScore& score, const PitchScale& scale, double start, double duration, double pan)
{
    score.cues.push_back(
        {start, duration, scale.Frequency(0), pan, ScoreLevels::kReference, CueKind::Reference, Timbre::Pure});
}

// Takes the latest end by scanning everything, since cues are added by kind and not by time. It
// must run after the last push: RenderScore sizes its buffer from the duration and drops what lies
// past it.
void FinishDuration(SoundScore& score)
{
    for (const ToneStretch& s : score.tone)
        score.duration = std::max(score.duration, s.end);
    for (const Cue& c : score.cues)
        score.duration = std::max(score.duration, c.start + c.duration);
}

// Maps the curve's x onto the sweep's time and pan.
struct SweepAxis {
    double first = 0, last = 0, start = 0, seconds = 0;

    double Time(double x) const
    {
        // With a single x there is no width to divide by, and every x falls on the start.
        return last > first ? start + (x - first) / (last - first) * seconds : start;
    }
    double PanAt(double x) const { return Pan(x, first, last); }
};

void AddStretch(SoundScore& score, const SweepAxis& axis, const PitchScale& scale, double x0, double v0,
                double x1, double v1)
{
    // SweepScore splits at 0 V, so a stretch lies on one side and its mean has that side's sign
    // even when one end is 0: from 0 to −3 V the mean is −1.5, hollow.
    const double mid = (v0 + v1) / 2;
    score.tone.push_back({axis.Time(x0), axis.Time(x1), scale.Frequency(v0), scale.Frequency(v1), axis.PanAt(x0),
                          axis.PanAt(x1), mid < 0 ? Timbre::Hollow : Timbre::Pure});
}

} // namespace

PitchScale PitchScale::ForLimits(std::int32_t limInf, std::int32_t limSup, bool inverted)
{
    // Widened to double before abs, because the lowest 32-bit integer has no positive counterpart
    // in its own type. Limits of −12 and 12 keep the half span at 15; −20 and 5 make it 20.
    const double widest = std::max(std::abs(static_cast<double>(limInf)), std::abs(static_cast<double>(limSup)));
    return PitchScale{std::max(kBenchVolts, widest), inverted};
}

double PitchScale::Frequency(double volts) const
{
    const double v = std::clamp(volts, -halfSpanVolts, halfSpanVolts);
    double u = (v + halfSpanVolts) / (2 * halfSpanVolts); // 0 at the bottom, 1 at the top
    if (inverted)
        u = 1 - u;
    // The ratio 1600/200 is three octaves, so u counts thirds of the scale. On ±15 V, 5 V gives u
    // = 20/30 and 200 · 2^2 = 800 Hz; inverted, u = 1/3 and 400 Hz.
    return kLowHz * std::exp2(std::log2(kHighHz / kLowHz) * u);
}

double TickSpacing(double firstX, double lastX, double every)
{
    // A spacing of 0 or less would make the division below meaningless, so 1000 stands in for it.
    // A swing of 200 000 at 1000 is 200 spacings, above 60, and widens once to 10 000, which
    // leaves 20.
    double spacing = every > 0 ? every : 1000;
    while ((lastX - firstX) / spacing > kMostTicks)
        spacing *= kTickWidening;
    return spacing;
}

double Pan(double x, double firstX, double lastX)
{
    if (!(lastX > firstX))
        return 0;
    return std::clamp(2 * (x - firstX) / (lastX - firstX) - 1, -1.0, 1.0);
}

SoundPoint CurveAt(const SoundCurve& curve, double x)
{
    const std::vector<SoundPoint>& pts = curve.points;
    // Shorted, so that StepScore returns before it reads the first and last points of an empty
    // curve.
    if (pts.empty())
        return SoundPoint{x, 0, false, true};
    if (x <= pts.front().x)
        return SoundPoint{x, pts.front().vo, pts.front().saturated, pts.front().shorted};
    if (x >= pts.back().x)
        return SoundPoint{x, pts.back().vo, pts.back().saturated, pts.back().shorted};
    // The two returns above leave x strictly inside the curve, so the search finds a point that
    // has another before it.
    const auto after = std::lower_bound(pts.begin(), pts.end(), x,
                                        [](const SoundPoint& p, double at) { return p.x < at; });
    // A point hit exactly keeps its own flags; blending would let a shorted neighbour silence it.
    if (after->x == x)
        return *after;
    const SoundPoint& a = *(after - 1);
    const SoundPoint& b = *after;
    const double t = (x - a.x) / (b.x - a.x);
    return SoundPoint{x, a.vo + (b.vo - a.vo) * t, a.saturated && b.saturated, a.shorted || b.shorted};
}

SoundScore SweepScore(const SoundCurve& curve, const SweepOptions& options)
{
    SoundScore score;
    const std::vector<SoundPoint>& pts = curve.points;
    if (pts.empty())
        return score;
    score.toneGain = ScoreLevels::kTone;
    const PitchScale scale = PitchScale::ForLimits(curve.limInf, curve.limSup, options.inverted);
    AddReference(score, scale, options.leadSeconds, ScoreLevels::kIntroSeconds, 0);
    const SweepAxis axis{pts.front().x, pts.back().x,
                         options.leadSeconds + ScoreLevels::kIntroSeconds + ScoreLevels::kIntroGapSeconds,
                         options.seconds};

    // No width to sweep: the first point's note is held for the whole time at the centre, and the
    // loop below adds nothing because it skips pairs that do not advance in x.
    if (pts.size() == 1 || !(axis.last > axis.first)) {
        if (!pts.front().shorted)
            score.tone.push_back({axis.start, axis.start + axis.seconds, scale.Frequency(pts.front().vo),
                                  scale.Frequency(pts.front().vo), 0, 0,
                                  pts.front().vo < 0 ? Timbre::Hollow : Timbre::Pure});
    }
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const SoundPoint& a = pts[i];
        const SoundPoint& b = pts[i + 1];
        // A short circuit leaves a gap in the tone. Two points at the same x leave none: the
        // stretches on either side still meet in time, and the pitch jumps there.
        if (a.shorted || b.shorted || !(b.x > a.x))
            continue;
        // From 4 V at x = 0 to −6 V at x = 1000 the crossing is at 4/10 of the way, x = 400. A
        // pair with an end at exactly 0 is not split; the next loop marks that point, so it is not
        // marked twice.
        if (Sign(a.vo) * Sign(b.vo) < 0) {
            // Split where the straight line between the two crosses 0 V.
            const double zero = a.x + (0 - a.vo) / (b.vo - a.vo) * (b.x - a.x);
            AddStretch(score, axis, scale, a.x, a.vo, zero, 0);
            AddStretch(score, axis, scale, zero, 0, b.x, b.vo);
            AddReference(score, scale, axis.Time(zero), ScoreLevels::kReferenceSeconds, axis.PanAt(zero));
        } else {
            AddStretch(score, axis, scale, a.x, a.vo, b.x, b.vo);
        }
    }
    // Vo exactly 0 at a point: marked where a run of zeros begins.
    for (std::size_t i = 0; i < pts.size(); ++i) {
        if (pts[i].shorted || pts[i].vo != 0 || (i > 0 && pts[i - 1].vo == 0 && !pts[i - 1].shorted))
            continue;
        AddReference(score, scale, axis.Time(pts[i].x), ScoreLevels::kReferenceSeconds,
                     axis.PanAt(pts[i].x));
    }
    const double spacing = TickSpacing(axis.first, axis.last, curve.tickEvery);
    // Counts whole multiples instead of adding the spacing up, so no rounding error builds up and
    // the zero test is exact. From −2500 to 2500 at 1000 the marks are −2 to 2.
    for (double mark = std::ceil(axis.first / spacing); mark * spacing <= axis.last; ++mark)
        AddTick(score, axis.Time(mark * spacing), axis.PanAt(mark * spacing), mark == 0);
    for (const SoundCorner& c : curve.corners)
        if (c.x >= axis.first && c.x <= axis.last)
            AddCorner(score, axis.Time(c.x), axis.PanAt(c.x), c.upper);
    FinishDuration(score);
    return score;
}

SoundScore StepScore(const SoundCurve& curve, double fromX, double toX, bool inverted)
{
    SoundScore score;
    const SoundPoint at = CurveAt(curve, toX);
    if (at.shorted)
        return score;
    const PitchScale scale = PitchScale::ForLimits(curve.limInf, curve.limSup, inverted);
    const double first = curve.points.front().x, last = curve.points.back().x;
    const double pan = Pan(toX, first, last);
    score.cues.push_back({0, ScoreLevels::kNoteSeconds, scale.Frequency(at.vo), pan, ScoreLevels::kNote,
                          CueKind::Note, at.vo < 0 ? Timbre::Hollow : Timbre::Pure});

    // What lies in (fromX, toX], or at toX for a first note.
    const auto reached = [&](double x) {
        if (fromX < toX)
            return fromX < x && x <= toX;
        if (fromX > toX)
            return toX <= x && x < fromX;
        return x == toX;
    };
    const double spacing = TickSpacing(first, last, curve.tickEvery);
    bool tick = false;
    // Stops at the first mark reached, so a long step has one tick however many it passes. The
    // mark at the start may come up first and is turned down by reached.
    for (double mark = std::ceil(std::min(fromX, toX) / spacing); mark * spacing <= std::max(fromX, toX) && !tick;
         ++mark)
        tick = reached(mark * spacing);
    // Asked of 0 itself, so a step over 0 has the stronger tick even when the loop stopped at
    // another mark.
    if (tick)
        AddTick(score, 0, pan, reached(0));
    const double after = ScoreLevels::kNoteSeconds;
    double cornerAt = after; // a long step over both corners has both, one after the other
    for (const SoundCorner& c : curve.corners)
        if (reached(c.x)) {
            AddCorner(score, cornerAt, pan, c.upper);
            cornerAt += 2 * ScoreLevels::kCornerNoteSeconds;
        }
    const double fromVo = CurveAt(curve, fromX).vo;
    // Arriving at 0 V or changing sign counts; leaving 0 V does not, as it was marked on arrival.
    // Only the two ends are compared, not the curve between them.
    const bool zero = fromX == toX ? at.vo == 0 : (at.vo == 0 && fromVo != 0) || Sign(at.vo) * Sign(fromVo) < 0;
    if (zero)
        AddReference(score, scale, after, ScoreLevels::kReferenceSeconds, pan);
    FinishDuration(score);
    return score;
}

} // namespace ombrix
