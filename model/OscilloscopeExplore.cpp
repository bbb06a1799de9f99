// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "OscilloscopeExplore.h"

#include "OscilloscopeText.h"

#include <algorithm>
#include <cstdlib>

namespace ombrix {

namespace {

// Turns the points and corners of an oscilloscope view into what a user steps through, hears
// described or hears played. The place builders give a list ordered along the screen; NearestPlace
// and SteppedPlace then work on indices into it, and PlaceText words the chosen entry.
// XYSweepSentence groups neighbouring points in the same state into runs and words each run with
// its end. The sound curve builders carry the same evaluations over as plain doubles. Nothing is
// kept between calls, so each result depends on its arguments alone.
double toDouble(const Real& v)
{
    return static_cast<double>(toLongDouble(v));
}

// Shared by the places and the sound curve, so that both lay their times out on the same scale
// even when the argument is out of range.
std::int64_t clampedTime(std::int64_t timePerDivision)
{
    return std::clamp(timePerDivision, kMinTimePerDivision, kMaxTimePerDivision);
}

// Integer division: a cursor step falls on a whole column edge, the same index that YTSoundCurve
// passes to TimePoint.
constexpr int kEdgesPerStep = kYTColumns / (kDivisions * kStepsPerDivision);

// A stretch of the X-Y curve in one state: at a limit (its value), on the
// straight part, or lost to the short.
struct Run {
    // Both ends are indices into the view's points, and last is inclusive.
    std::size_t first = 0;
    std::size_t last = 0;
};

bool sameState(const CircuitResult& a, const CircuitResult& b)
{
    // A short is compared first and alone, so two shorted points match whatever their Vo or
    // Saturated hold.
    if (a.ShortCircuitVi2 || b.ShortCircuitVi2)
        return a.ShortCircuitVi2 == b.ShortCircuitVi2;
    // Saturated points must also share Vo: a direct jump from 15 V to -15 V starts a new run,
    // while straight points match at differing Vo.
    return a.Saturated == b.Saturated && (!a.Saturated || a.Vo == b.Vo);
}

// Where one run ends and the next begins: at the corner between a limit and
// the straight part, in closed form; otherwise at the next run's first input.
std::string boundary(const XYView& v, const CircuitParams& p, const Run& run, std::string_view sep)
{
    // Needs a point after the run; XYSweepSentence returns on the final run before calling this.
    const CircuitResult& a = v.points[run.last].result;
    const CircuitResult& b = v.points[run.last + 1].result;
    if (!a.ShortCircuitVi2 && !b.ShortCircuitVi2 && a.Saturated != b.Saturated) {
        // The saturated side's Vo tells which limit was met, and so which corner to read.
        const Real limit = a.Saturated ? a.Vo : b.Vo;
        const Corner& c = limit == static_cast<Real>(p.LimSup) ? v.transfer.upper : v.transfer.lower;
        if (c.reached)
            return MillivoltsText(c.input, sep);
    }
    return MillivoltsText(static_cast<Real>(v.points[run.last + 1].input), sep);
}

std::string runText(const XYView& v, const Run& run, bool first, std::string_view sep)
{
    const CircuitResult& r = v.points[run.first].result;
    if (r.ShortCircuitVi2)
        return "curto-circuito em Vi2";
    if (r.Saturated)
        return "saturada em " + FormatVolts(r.Vo, sep);
    const Real& slope = v.transfer.slope;
    if (slope == 0)
        return "fica em " + FormatVolts(r.Vo, sep);
    // The starting value is said for the opening run alone; later runs start where the previous
    // one ended.
    std::string text = first ? "parte de " + FormatVolts(r.Vo, sep) + " e " : std::string();
    return text + (slope < 0 ? "desce" : "sobe") + " com ganho " + GainText(slope, sep);
}

} // namespace

std::vector<ExplorePlace> XYPlaces(const CircuitParams& params, const XYView& view)
{
    std::vector<ExplorePlace> places;
    for (const CurvePoint& pt : TablePoints(params, view))
        places.push_back({pt.input, pt});
    return places;
}

std::vector<ExplorePlace> YTPlaces(const CircuitParams& params, const Generator& generator,
                                   std::int64_t timePerDivision)
{
    const std::int64_t perDivision = clampedTime(timePerDivision);
    std::vector<ExplorePlace> places;
    // Runs through the right end inclusive, giving one place more than there are steps.
    // Multiplying before dividing keeps truncation from adding up across steps.
    for (int s = 0; s <= kDivisions * kStepsPerDivision; ++s)
        places.push_back({s * perDivision / kStepsPerDivision,
                          TimePoint(params, generator, perDivision, s * kEdgesPerStep)});
    return places;
}

std::size_t NearestPlace(const std::vector<ExplorePlace>& places, std::int64_t x)
{
    const auto by = [x](const ExplorePlace& a, const ExplorePlace& b) {
        return std::llabs(a.x - x) < std::llabs(b.x - x);
    };
    // On a tie min_element keeps the earlier place: with places at 0 and 100, x = 50 gives index
    // 0. An empty list would also give 0, which is no valid index.
    return std::size_t(std::min_element(places.begin(), places.end(), by) - places.begin());
}

std::size_t SteppedPlace(std::size_t count, std::optional<std::size_t> at, std::size_t start, bool monitoring,
                         bool xy, std::ptrdiff_t by)
{
    if (!at && !monitoring)
        return start;
    // Monitoring in X-Y steps from start even when at holds a place; in Y-T a held place wins.
    const auto from = std::ptrdiff_t(monitoring && xy ? start : at.value_or(start));
    // Signed arithmetic lets a step left of 0 go negative and be clamped. With 21 places, 15 + 10
    // gives 20. A count of 0 would put the upper bound below the lower, which std::clamp does not
    // allow.
    return std::size_t(std::clamp(from + by, std::ptrdiff_t(0), std::ptrdiff_t(count) - 1));
}

double SweepLeadSeconds(std::size_t characters)
{
    // The whole sentence is said before the curve sounds. Our sentences are
    // mostly numbers and units, which a synthesizer says at length ("-10
    // V/V", "menos dez volts por volt"): eSpeak NG's Brazilian voice at its
    // default 175 words a minute says the inversor's 129 characters in 13 s,
    // a tenth of a second each.
    // The upper end only guards against a sentence no curve of ours makes.
    constexpr double kSecondsPerCharacter = 0.1;
    // 2 characters give 0.2 s, raised to 0.5; 200 give 20 s, cut to 15.
    return std::clamp(kSecondsPerCharacter * static_cast<double>(characters), 0.5, 15.0);
}

std::string PlaceText(const ExplorePlace& place, bool xy, DrivenInput input, std::string_view separator)
{
    // In X-Y the point's text already opens with the input, so x is added just for Y-T.
    const std::string point = PointText(place.point, input, separator);
    return xy ? point : "t " + TimeText(place.x, separator) + ", " + point;
}

std::string XYSweepSentence(const XYView& v, const CircuitParams& p, std::string_view sep)
{
    std::string text = std::string("Curva de Vo contra ") + InputName(v.transfer.input) + ", de " +
                       MillivoltsText(static_cast<Real>(v.range.from), sep) + " a " +
                       MillivoltsText(static_cast<Real>(v.range.to), sep) + ": ";
    if (v.points.empty())
        return text + "sem pontos.";
    Run run;
    // k goes one past the last index so that the final run is closed inside the loop too, ending
    // at the last input instead of a boundary.
    for (std::size_t k = 1; k <= v.points.size(); ++k) {
        if (k < v.points.size() && sameState(v.points[run.first].result, v.points[k].result))
            continue;
        run.last = k - 1;
        text += runText(v, run, run.first == 0, sep) + " até ";
        if (k == v.points.size())
            return text + MillivoltsText(static_cast<Real>(v.points.back().input), sep) + ".";
        text += boundary(v, p, run, sep) + "; ";
        run.first = k;
    }
    return text;
}

std::string YTSweepSentence(const YTView& v, std::string_view sep)
{
    std::string text = "Vo no tempo, de 0 s a " + TimeText(v.timePerDivision * kDivisions, sep) + ": ";
    if (!v.output)
        return text + std::string(kShortCircuitText) + ".";
    text += "entre " + FormatVolts(v.output->low, sep) + " e " + FormatVolts(v.output->high, sep);
    if (v.clippedHigh)
        text += ", saturada em " + FormatVolts(v.output->high, sep);
    // The joining words depend on whether the upper limit was already named, so both limits share
    // one "saturada em".
    if (v.clippedLow)
        text += std::string(v.clippedHigh ? " e em " : ", saturada em ") + FormatVolts(v.output->low, sep);
    return text + ".";
}

SoundCurve XYSoundCurve(const XYView& view, const CircuitParams& params)
{
    SoundCurve curve;
    curve.limInf = params.LimInf;
    curve.limSup = params.LimSup;
    for (const CurvePoint& pt : view.points)
        curve.points.push_back({double(pt.input), toDouble(pt.result.Vo), pt.result.Saturated,
                                pt.result.ShortCircuitVi2});
    for (const Corner* c : {&view.transfer.upper, &view.transfer.lower}) {
        const double x = toDouble(c->input);
        // Corners outside the shown range are dropped, as the curve has no points there.
        if (c->reached && x >= view.range.from && x <= view.range.to)
            curve.corners.push_back({x, c == &view.transfer.upper});
    }
    // A falling line meets the upper limit at the smaller input and a rising one at the larger, so
    // the order pushed above is not always increasing.
    std::sort(curve.corners.begin(), curve.corners.end(),
              [](const SoundCorner& a, const SoundCorner& b) { return a.x < b.x; });
    return curve;
}

SoundCurve YTSoundCurve(const CircuitParams& params, const Generator& generator, std::int64_t timePerDivision)
{
    const std::int64_t perDivision = clampedTime(timePerDivision);
    SoundCurve curve;
    curve.limInf = params.LimInf;
    curve.limSup = params.LimSup;
    curve.tickEvery = double(perDivision);
    for (int k = 0; k <= kYTColumns; ++k) {
        const CurvePoint pt = TimePoint(params, generator, perDivision, k);
        // Computed in double, so a column's time keeps its fraction of a nanosecond, unlike the
        // truncated times of the places.
        curve.points.push_back({double(perDivision) * kDivisions * k / kYTColumns, toDouble(pt.result.Vo),
                                pt.result.Saturated, pt.result.ShortCircuitVi2});
    }
    return curve;
}

} // namespace ombrix
