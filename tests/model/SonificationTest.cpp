// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "Circuit.h"
#include "PitchMeter.h"
#include "Sonification.h"
#include "SoundRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace ombrix;
using ombrix::testing::PitchMeter;
using ombrix::testing::Semitones;

namespace {

// The rule by hand: three octaves over 200..1600 Hz, evenly in semitones,
// across -half..+half volts.
double Expected(double volts, double half = 15, bool inverted = false)
{
    // With half = 15, +5 V gives u = 20/30 and 200 * 2^2 = 800 Hz. The clamp holds u within 0..1,
    // so 40 V sounds like 15 V, at 1600 Hz.
    double u = (std::clamp(volts, -half, half) + half) / (2 * half);
    // Mirroring u about 0.5 swaps the two ends and leaves 0 V at 565.685 Hz.
    if (inverted)
        u = 1 - u;
    return 200 * std::exp2(3 * u);
}

// One row of the voltage rule: the limits in whole volts, the voltage to sound, and the frequency
// it must give. The text in what names the row when it fails.
struct PitchCase {
    const char* what;
    std::int32_t limInf, limSup;
    bool inverted;
    double volts;
    double hz;
};

// The rows fix how the scale's half width comes from the limits: the largest of 15, |limInf| and
// |limSup|. Limits of ±12 or 0..10 keep ±15, so 10 V gives 200 * 2^(3 * 25/30) = 1131.37 Hz.
// Limits of -1 and 30 widen both ends to ±30, which puts -30 V at 200 Hz.
const PitchCase kPitchCases[] = {
    {"bench, lower limit", -15, 15, false, -15, 200},
    {"bench, upper limit", -15, 15, false, 15, 1600},
    {"bench, 0 V is the middle note", -15, 15, false, 0, 565.685424949238},
    {"bench, +5 V two octaves up", -15, 15, false, 5, 800},
    {"bench, -5 V one octave up", -15, 15, false, -5, 400},
    {"limits ±12: same notes as ±15", -12, 12, false, 10, 1131.37084989848},
    {"limits 0..10: same scale", 0, 10, false, 10, 1131.37084989848},
    {"past the scale clamps", -15, 15, false, 40, 1600},
    {"wider limits widen the scale", -20, 20, false, 20, 1600},
    {"wider limits keep 0 V in the middle", -20, 20, false, 0, 565.685424949238},
    {"one wide limit widens both ends", -1, 30, false, -30, 200},
    {"inverted: the upper limit low", -15, 15, true, 15, 200},
    {"inverted: the lower limit high", -15, 15, true, -15, 1600},
    {"inverted: 0 V stays", -15, 15, true, 0, 565.685424949238},
    {"the widest field ranges", -10000, 10000, false, 5000, 951.365692002177},
};

TEST(PitchRule, VoltageToFrequency)
{
    for (const PitchCase& c : kPitchCases) {
        const PitchScale scale = PitchScale::ForLimits(c.limInf, c.limSup, c.inverted);
        // The tolerance is relative, so it is equally strict at 200 Hz and at 1600 Hz.
        EXPECT_NEAR(scale.Frequency(c.volts), c.hz, 1e-9 * c.hz) << c.what;
    }
}

TEST(PitchRule, HigherVoltageHigherPitchByEqualSemitones)
{
    const PitchScale scale = PitchScale::ForLimits(-15, 15);
    const PitchScale inverted = PitchScale::ForLimits(-15, 15, true);
    // The last v is 14.5, so v + 0.5 stops at the edge of the scale. One more turn would compare
    // two clamped voltages and find 0 semitones instead of 0.6.
    for (double v = -15; v < 15; v += 0.5) {
        // 36 semitones over 30 V: 0.6 semitone per half volt, everywhere.
        EXPECT_NEAR(Semitones(scale.Frequency(v + 0.5), scale.Frequency(v)), 0.6, 1e-9) << v;
        EXPECT_NEAR(Semitones(inverted.Frequency(v + 0.5), inverted.Frequency(v)), -0.6, 1e-9) << v;
    }
}

TEST(PitchRule, PanRunsLeftToRight)
{
    // The pan is the place in first..last mapped onto -1..1: 1500 is 4500/6000 of the way, so 2 *
    // 0.75 - 1 = 0.5. Inputs outside the range stop at the ends, and a range of no width gives the
    // middle instead of a division by zero.
    const struct {
        double x, first, last, pan;
    } cases[] = {
        {-3000, -3000, 3000, -1}, {3000, -3000, 3000, 1}, {0, -3000, 3000, 0},  {1500, -3000, 3000, 0.5},
        {-9000, -3000, 3000, -1}, {9000, -3000, 3000, 1}, {100, 100, 100, 0}, {0, 0, 1000, -1},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Pan(c.x, c.first, c.last), c.pan) << c.x << " in " << c.first << ".." << c.last;
}

// The inversor: gain -10 from Vi1, limits ±15 V, its corners where the
// straight part meets them at -1500 mV (LimSup) and +1500 mV (LimInf).
SoundCurve Inversor(std::int32_t fromX = -3000, std::int32_t toX = 3000, std::int32_t stepMv = 10)
{
    // Unlike InversorByHand in PitchMeter.h, this curve takes its points from EvaluateCircuit, so
    // the tests that use it cover the circuit model and the sound together. Rf / R1 = 10000 / 1000
    // sets the gain of 10.
    CircuitParams p;
    p.LimInf = -15;
    p.LimSup = 15;
    p.R1 = 1000;
    p.Rf = 10000;
    p.R2 = 1000;
    p.Rx = 1000;
    SoundCurve curve;
    for (std::int32_t mv = fromX; mv <= toX; mv += stepMv) {
        p.Vi1 = mv;
        const CircuitResult r = EvaluateCircuit(p);
        curve.points.push_back({static_cast<double>(mv), static_cast<double>(r.Vo), r.Saturated, r.ShortCircuitVi2});
    }
    // The corners are given by hand and do not depend on the range asked for: a curve from -100 to
    // 100 mV still carries both. The flag is true for the upper limit.
    curve.corners = {{-1500, true}, {1500, false}};
    return curve;
}

// The inversor's Vo by hand.
double InversorVo(double mv)
{
    // It does not call the circuit model, so a mistake there cannot move the expected value along
    // with the measured one. At -750 mV it gives 7.5 V; at -2750 mV the 27.5 V is cut to 15 V.
    return std::clamp(-10 * mv / 1000, -15.0, 15.0);
}

// Silence before the score, in seconds. SweepTime adds it to every time it returns, so a score
// checked with SweepTime must be built with this same lead.
constexpr double kLead = 0.25;
// Length of the sweep: 6000 mV in 3 s is 2000 mV each second, so 0.1 s is 200 mV of the curve.
constexpr double kSeconds = 3;

// When the sweep reaches an input of the -3000..3000 mV curve.
double SweepTime(double mv)
{
    // The curve starts after the lead, the reference tone and the gap that follows it. Vi1 = 0
    // comes 3000 / 6000 * 3 = 1.5 s after that start. The 6000 mV span is fixed here, so the
    // result does not fit a curve of another range.
    return kLead + ScoreLevels::kIntroSeconds + ScoreLevels::kIntroGapSeconds + (mv + 3000) / 6000 * kSeconds;
}

// Renders the whole inversor sweep to samples, so its tests judge what would be heard and not the
// list of cues.
class RenderedSweep : public ::testing::Test {
protected:
    static PcmBuffer Render(bool inverted)
    {
        return RenderScore(SweepScore(Inversor(), SweepOptions{inverted, kSeconds, kLead}));
    }
};

// Ten points of the curve, clear of the ticks, the corners and the
// reference tone: four past the corners, six on the straight part.
const double kTenPoints[] = {-2750, -2250, -1250, -750, -250, 250, 750, 1250, 2250, 2750};

TEST_F(RenderedSweep, PitchFollowsTheRuleWithinASemitoneAtTenPoints)
{
    for (bool inverted : {false, true}) {
        const PcmBuffer pcm = Render(inverted);
        ASSERT_EQ(pcm.sampleRate, 44100);
        // The meter keeps a view of the samples, not a copy, so pcm has to outlive it.
        const PitchMeter meter(pcm.samples, pcm.sampleRate);
        for (double mv : kTenPoints) {
            const double expected = Expected(InversorVo(mv), 15, inverted);
            const double measured = meter.Pitch(SweepTime(mv));
            // The pitch moves while it is measured. A window of 1024 frames lasts about 23 ms, or
            // 46 mV, and on the straight part that is 0.46 V and some 0.56 semitone, hence a
            // tolerance as wide as one semitone.
            EXPECT_LT(std::abs(Semitones(measured, expected)), 1.0)
                << "Vi1 " << mv << " mV" << (inverted ? " inverted" : "") << ": measured " << measured
                << " Hz, the rule says " << expected << " Hz";
        }
    }
}

TEST_F(RenderedSweep, SaturationIsAFlatToneAtTheLimitsNote)
{
    const PcmBuffer pcm = Render(false);
    const PitchMeter meter(pcm.samples, pcm.sampleRate);
    const struct {
        double from, to, hz;
    } stretches[] = {{-2950, -1750, 1600}, {1750, 2950, 200}}; // clear of the corners' sound
    for (const auto& s : stretches) {
        std::vector<double> pitches, levels;
        for (double mv = s.from; mv <= s.to; mv += 100) {
            // Ticks fall on whole volts, so points less than 150 mV from one are left out. Of the
            // 13 points from -2950 to -1750, 2950, 2050 and 1950 go and ten stay, above the six
            // asked for below.
            if (std::fmod(std::abs(mv), 1000) < 150 || std::fmod(std::abs(mv), 1000) > 850)
                continue; // a tick nearby
            pitches.push_back(meter.Pitch(SweepTime(mv)));
            // The pan keeps moving along the flat stretch and shifts sound from left to right.
            // Taking the root of the summed squares of both channels keeps that shift from
            // counting as a change of level.
            levels.push_back(std::hypot(meter.Rms(SweepTime(mv), 0), meter.Rms(SweepTime(mv), 1)));
        }
        ASSERT_GE(pitches.size(), 6u);
        for (std::size_t i = 0; i < pitches.size(); ++i) {
            EXPECT_LT(std::abs(Semitones(pitches[i], s.hz)), 0.1) << s.from << ".." << s.to << " #" << i;
            // So tight a tolerance works because Pitch returns a point of a fixed grid: a steady
            // tone lands on the same grid point each time. The check above allows 0.1 semitone,
            // two grid steps, against the true note.
            EXPECT_NEAR(pitches[i], pitches.front(), 1e-9) << "the pitch moves past the corner";
            EXPECT_NEAR(levels[i], levels.front(), 0.03 * levels.front()) << "the level moves past the corner " << i;
        }
    }
}

TEST_F(RenderedSweep, EachCornerHasASoundOfItsOwn)
{
    const PcmBuffer pcm = Render(false);
    const PitchMeter meter(pcm.samples, pcm.sampleRate);
    // The two notes of a corner follow one another, each d long, so d / 2 is the middle of the
    // first and 1.5 * d the middle of the second.
    const double d = ScoreLevels::kCornerNoteSeconds;
    // At LimSup (-1500 mV) 880 Hz then a fifth up, at LimInf a fifth down.
    const struct {
        double mv, second;
    } corners[] = {{-1500, 1318.51}, {1500, 587.33}};
    for (const auto& c : corners) {
        const std::vector<double> first = meter.Window(SweepTime(c.mv) + d / 2);
        const std::vector<double> second = meter.Window(SweepTime(c.mv) + 1.5 * d);
        // A tenth of a second earlier, 200 mV before the corner, only the curve's own tone is
        // there. It is the baseline for what the corner adds at the same frequency.
        const std::vector<double> before = meter.Window(SweepTime(c.mv) - 0.1);
        EXPECT_GT(meter.Strength(first, 880), 5 * meter.Strength(before, 880)) << c.mv;
        EXPECT_GT(meter.Strength(second, c.second), 5 * meter.Strength(before, c.second)) << c.mv;
        // By now the 880 Hz note must have given way to the second one, and not sound on beneath
        // it.
        EXPECT_GT(meter.Strength(second, c.second), 3 * meter.Strength(second, 880)) << c.mv;
    }
}

TEST_F(RenderedSweep, NegativeVoIsHollowTheReferenceMarksZeroAndThePanRuns)
{
    const PcmBuffer pcm = Render(false);
    const PitchMeter meter(pcm.samples, pcm.sampleRate);
    // Odd harmonics below 0 V only.
    for (double mv : {-750.0, 750.0}) {
        const double f = Expected(InversorVo(mv));
        const std::vector<double> w = meter.Window(SweepTime(mv));
        // Dividing by the fundamental cancels the loudness, so one pair of thresholds serves both
        // points. At +750 mV, Vo is -7.5 V, f is 336.4 Hz and the third harmonic is near 1009 Hz.
        const double third = meter.Strength(w, 3 * f) / meter.Strength(w, f);
        if (InversorVo(mv) < 0)
            EXPECT_GT(third, 0.2) << mv;
        else
            EXPECT_LT(third, 0.02) << mv;
    }
    // The reference tone first, at the pitch of 0 V, in the middle.
    const double intro = kLead + ScoreLevels::kIntroSeconds / 2;
    EXPECT_LT(std::abs(Semitones(meter.Pitch(intro), 565.685)), 0.1);
    // Equal levels on both sides mean the tone is panned to the middle.
    EXPECT_NEAR(meter.Rms(intro, 0), meter.Rms(intro, 1), 0.01 * meter.Rms(intro, 0));
    // Where Vo crosses 0 V (Vi1 = 0), the reference tone with the curve's.
    const std::vector<double> atZero = meter.Window(SweepTime(0) + 0.05);
    // At -250 mV Vo is 2.5 V and the curve sounds at about 673 Hz, three semitones above the
    // reference, so little of it is measured at 565.685 Hz.
    const std::vector<double> beforeZero = meter.Window(SweepTime(-250));
    EXPECT_GT(meter.Strength(atZero, 565.685), 3 * meter.Strength(beforeZero, 565.685));
    // Left at the start, right at the end.
    const double start = SweepTime(-2950), end = SweepTime(2950);
    // At -2950 mV the pan is -2950/3000, just short of fully left, so the right channel is faint
    // but need not be silent. The ratio allows for that.
    EXPECT_GT(meter.Rms(start, 0), 20 * meter.Rms(start, 1));
    EXPECT_GT(meter.Rms(end, 1), 20 * meter.Rms(end, 0));
    // Nothing before the lead's end, and the same samples each time.
    EXPECT_EQ(meter.Rms(kLead / 2, 0) + meter.Rms(kLead / 2, 1), 0);
    EXPECT_EQ(Render(false).samples, pcm.samples);
}

TEST(SweepScore, TicksAtEachVoltCornersAndZeroInTime)
{
    const SoundScore score = SweepScore(Inversor(), SweepOptions{false, kSeconds, kLead});
    std::vector<double> ticks, corners, references;
    // References takes whatever is neither a tick nor a corner. The check on Note keeps a stray
    // note from being counted there.
    for (const Cue& c : score.cues) {
        (c.kind == CueKind::Tick ? ticks : c.kind == CueKind::Corner ? corners : references).push_back(c.start);
        EXPECT_NE(c.kind, CueKind::Note);
    }
    ASSERT_EQ(ticks.size(), 7u); // -3 V .. +3 V
    for (std::size_t i = 0; i < ticks.size(); ++i)
        EXPECT_NEAR(ticks[i], SweepTime(-3000 + 1000 * static_cast<double>(i)), 1e-12);
    ASSERT_EQ(corners.size(), 4u); // two notes each
    // Corner notes come in pairs, so indices 0 and 2 are the opening notes of the two corners, and
    // those are the ones that must fall on the corner's time.
    EXPECT_NEAR(corners[0], SweepTime(-1500), 1e-12);
    EXPECT_NEAR(corners[2], SweepTime(1500), 1e-12);
    ASSERT_EQ(references.size(), 2u); // before the curve, and at Vo = 0
    EXPECT_NEAR(references[0], kLead, 1e-12);
    EXPECT_NEAR(references[1], SweepTime(0), 1e-12);
    EXPECT_NEAR(score.tone.front().start, SweepTime(-3000), 1e-12);
    EXPECT_NEAR(score.tone.back().end, SweepTime(3000), 1e-12);
}

TEST(SweepScore, AWideSwingTicksLessOften)
{
    // The tick spacing grows with the span. The widest row steps by 100,000,000 mV, and 2147483648
    // / 100000000 = 21.47 gives 21 ticks on each side of zero and one at zero: 43.
    const struct {
        double first, last;
        std::size_t ticks;
    } cases[] = {
        {-30000, 30000, 61},              // each volt
        {-100000, 100000, 21},            // each ten volts
        {-2147483648.0, 2147483647.0, 43}, // the widest Vi1: each hundred thousand volts
    };
    for (const auto& c : cases) {
        SoundCurve curve;
        curve.points = {{c.first, 15, true, false}, {c.last, -15, true, false}};
        std::size_t ticks = 0, zeros = 0;
        for (const Cue& q : SweepScore(curve, SweepOptions{}).cues)
            if (q.kind == CueKind::Tick) {
                ++ticks;
                // The tick at zero has a frequency of its own, which lets the count show that zero
                // is ticked exactly once at each spacing.
                zeros += q.hz == ScoreLevels::kZeroTickHz;
            }
        EXPECT_EQ(ticks, c.ticks) << c.first << ".." << c.last;
        EXPECT_EQ(zeros, 1u) << c.first << ".." << c.last;
        // A step of a millivolt onto 0 V ticks; one beside it does not.
        EXPECT_EQ(StepScore(curve, -1, 0).cues.size(), 3u) << "note, tick, reference";
        // The step from 1 to 2 mV passes no tick and no zero of Vo, so the note stands alone. In
        // the widest row Vo crosses zero at -0.5 mV, which is still inside the step from -1 to 0
        // checked above.
        EXPECT_EQ(StepScore(curve, 1, 2).cues.size(), 1u);
    }
}

TEST(SweepScore, TicksAtEachDivisionOfTimeInYT)
{
    // Vo against the time in microseconds, a division of 200 us.
    SoundCurve curve;
    for (double us = 0; us <= 1000; us += 10)
        curve.points.push_back({us, 10 * std::sin(us / 1000 * 2 * 3.14159265358979), false, false});
    // The spacing is set by the curve here instead of being worked out from its span.
    curve.tickEvery = 200;
    std::vector<double> ticks;
    for (const Cue& c : SweepScore(curve, SweepOptions{false, 2, 0}).cues)
        if (c.kind == CueKind::Tick)
            ticks.push_back(c.start);
    // SweepTime does not fit this curve: the lead is 0, the sweep takes 2 s and x runs from 0 to
    // 1000. Ticks at 0, 200, ... 1000 make six, 200 / 1000 * 2 = 0.4 s apart.
    const double start = ScoreLevels::kIntroSeconds + ScoreLevels::kIntroGapSeconds;
    ASSERT_EQ(ticks.size(), 6u);
    for (std::size_t i = 0; i < ticks.size(); ++i)
        EXPECT_NEAR(ticks[i], start + 0.4 * static_cast<double>(i), 1e-12);
}

TEST(SweepScore, ShortedPointsAndEmptyCurvesAreSilent)
{
    SoundCurve curve = Inversor(-100, 100, 10);
    for (SoundPoint& p : curve.points)
        p.shorted = p.x != 0; // the short in Vi2 everywhere but 0
    // Of the 21 points only the one at 0 is left unshorted. It has no sounding neighbour, and the
    // tone stays empty.
    const SoundScore score = SweepScore(curve, SweepOptions{});
    EXPECT_TRUE(score.tone.empty());
    EXPECT_TRUE(SweepScore(SoundCurve{}, SweepOptions{}).cues.empty());
    // The step starts on the sounding point but ends on a shorted one, and where it ends decides:
    // there is no note and no other cue either.
    EXPECT_TRUE(StepScore(curve, 0, 50).cues.empty());
    EXPECT_TRUE(StepScore(SoundCurve{}, 0, 0).cues.empty());
    EXPECT_EQ(RenderScore(SoundScore{}).samples.size(), 0u);
}

TEST(StepScore, ANoteWithTheCuesOfWhatTheStepReached)
{
    const SoundCurve curve = Inversor();
    // The note belongs to the point stepped to, the other cues to what was passed on the way. The
    // starting point does not count, so leaving -1500 for -1400 does not sound the corner again.
    // Home and End, where from equals to, still count their own point.
    const struct {
        const char* what;
        double from, to;
        double hz, pan;
        bool tick, upperCorner, lowerCorner, reference;
    } cases[] = {
        {"Home: first note at the left end", -3000, -3000, 1600, -1, true, false, false, false},
        {"End: the right end", 3000, 3000, 200, 1, true, false, false, false},
        {"onto the upper corner", -1600, -1500, 1600, -0.5, false, true, false, false},
        {"off it again", -1500, -1400, Expected(14), -1.4 / 3, false, false, false, false},
        {"onto it from the other side", -1400, -1500, 1600, -0.5, false, true, false, false},
        {"a page over the lower corner", 1000, 2000, 200, 2.0 / 3, true, false, true, false},
        {"onto Vo = 0", -100, 0, Expected(0), 0, true, false, false, true},
        {"over Vo = 0", -100, 100, Expected(-1), 1.0 / 30, true, false, false, true},
        {"within the straight part", 200, 300, Expected(-3), 0.1, false, false, false, false},
        {"Home to End: both corners", -3000, 3000, 200, 1, true, true, true, true},
    };
    for (const auto& c : cases) {
        const SoundScore s = StepScore(curve, c.from, c.to);
        ASSERT_FALSE(s.cues.empty()) << c.what;
        EXPECT_TRUE(s.tone.empty()) << c.what;
        // The note has to be the first cue; the checks below take it from there.
        const Cue& note = s.cues.front();
        EXPECT_EQ(note.kind, CueKind::Note) << c.what;
        EXPECT_NEAR(note.hz, c.hz, 1e-9 * c.hz) << c.what;
        EXPECT_NEAR(note.pan, c.pan, 1e-12) << c.what;
        EXPECT_EQ(note.timbre, CurveAt(curve, c.to).vo < 0 ? Timbre::Hollow : Timbre::Pure) << c.what;
        bool tick = false, upper = false, lower = false, reference = false;
        for (const Cue& q : s.cues) {
            tick |= q.kind == CueKind::Tick;
            reference |= q.kind == CueKind::Reference;
            // Both corners open with the same 880 Hz, which cannot tell them apart. The second
            // note can: above 880 Hz for the upper limit, below it for the lower. The strict
            // comparisons also leave out a later corner's 880 Hz.
            if (q.kind == CueKind::Corner && q.start > note.start + 0.06) {
                upper |= q.hz > 880;
                lower |= q.hz < 880;
            }
        }
        std::vector<double> cornerNotes;
        for (const Cue& q : s.cues)
            if (q.kind == CueKind::Corner)
                cornerNotes.push_back(q.start);
        std::sort(cornerNotes.begin(), cornerNotes.end());
        // After sorting, two equal neighbours would be two notes that start together. Home to End
        // passes both corners, so their four notes must be spread out in time.
        EXPECT_EQ(std::adjacent_find(cornerNotes.begin(), cornerNotes.end()), cornerNotes.end())
            << c.what << ": two corners' notes at once";
        EXPECT_EQ(tick, c.tick) << c.what;
        EXPECT_EQ(upper, c.upperCorner) << c.what;
        EXPECT_EQ(lower, c.lowerCorner) << c.what;
        EXPECT_EQ(reference, c.reference) << c.what;
    }
}

TEST(StepScore, TheRenderedNoteHasThePointsPitch)
{
    const SoundCurve curve = Inversor();
    // The first step starts at -3100 mV, outside the curve, and must still sound the point at its
    // end.
    for (double mv : {-3000.0, -1000.0, -300.0, 700.0, 3000.0}) {
        const PcmBuffer pcm = RenderScore(StepScore(curve, mv - 100, mv));
        const PitchMeter meter(pcm.samples, pcm.sampleRate);
        const double measured = meter.Pitch(0.06);
        // The pitch of a step holds still, so the tolerance can be a quarter of the sweep's. At
        // 700 mV Vo is -7 V and the note 348.2 Hz.
        EXPECT_LT(std::abs(Semitones(measured, Expected(InversorVo(mv)))), 0.25) << mv << " mV: " << measured;
        EXPECT_LE(static_cast<double>(pcm.Frames()), 0.3 * pcm.sampleRate) << "a step is a short note";
    }
}

} // namespace
