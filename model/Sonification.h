// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The transfer curve as sound: the rule that turns a voltage into a note and
// a curve into a score of tones and short cues. The score is what the
// desktop renders to samples (SoundRender.h) and what the browser's page
// plays through Web Audio, so both follow one rule.
//
// The pitch rule. Vo sets the pitch, evenly in semitones (the frequency is
// exponential in the voltage), three octaves from 200 Hz to 1600 Hz, higher
// voltage higher pitch (an option turns it upside down). The scale is
// symmetrical around 0 V and fixed: ±15 V, a bench's supply, for every stage
// whose limits lie within it, widened to the larger limit's magnitude for a
// stage whose limits pass it. So 0 V is always the middle note (565.7 Hz),
// on a bench's circuits the same voltage always has the same note whatever
// the limits, the gain or the input's swing (the limit is heard as a note,
// ±12 V lower than ±15 V), and a stage set wider than a bench still has its
// two limits on two different notes instead of both clipped to the ends.
// A scale fitted to each circuit's LimInf..LimSup would put every limit on
// the same two notes and move 0 V with them; a ±15 V scale clamped at its
// ends would make every limit past 15 V the same note.
//
// The score of a whole curve (a sweep): a soft reference tone at the pitch
// of 0 V first, then the curve left to right, the driven input mapped to
// time and to the stereo pan (left end to right end), one continuous tone
// whose pitch follows Vo (in Y-T the time runs in place of the input). A
// negative Vo adds odd harmonics (a hollower tone); where Vo crosses 0 a
// soft reference tone marks it; a short tick marks each whole volt of the
// input (a stronger one at 0 V; each ten volts, each hundred... where the
// swing would have more than 60); a saturated stretch is a flat tone at the
// limit's pitch, and each corner, where the straight part meets a limit,
// has a short two-note sound of its own: rising at the upper limit, falling
// at the lower. A step with the keys is a short separate note with the same
// cues.

#include <cstdint>
#include <vector>

namespace ombrix {

// One point of the curve, as drawn: where it lies along the sweep, x (the
// driven input in millivolts in X-Y, the time in Y-T), and the output in
// volts. A point lost to the short circuit in Vi2 is silent, and so is the
// curve on each side of it up to the next point.
struct SoundPoint {
    double x = 0;
    double vo = 0;
    bool saturated = false;
    bool shorted = false;
};

// A point where the straight part meets a limit.
struct SoundCorner {
    double x = 0;
    bool upper = false; // meets LimSup (otherwise LimInf)
};

// The curve to be heard: points in increasing x, corners, the stage's
// limits, which fix the pitch scale, and the distance in x between two
// ticks (a volt of the input in X-Y; a division of time in Y-T).
struct SoundCurve {
    std::vector<SoundPoint> points;
    std::vector<SoundCorner> corners;
    double tickEvery = 1000;
    std::int32_t limInf = -15; // V
    std::int32_t limSup = 15;  // V
};

// The pitch scale of one stage.
struct PitchScale {
    static constexpr double kLowHz = 200;
    static constexpr double kHighHz = 1600;
    static constexpr double kBenchVolts = 15;

    double halfSpanVolts = kBenchVolts; // the scale runs from -half to +half
    bool inverted = false;

    // The scale for a stage's limits (volts).
    static PitchScale ForLimits(std::int32_t limInf, std::int32_t limSup, bool inverted = false);
    // The note of a voltage, in hertz; clamped at the scale's ends.
    double Frequency(double volts) const;
};

// At most this many ticks over a curve: a wider swing ticks kTickWidening
// times as far apart (each ten volts, each hundred...), so that the ticks
// stay apart.
inline constexpr double kMostTicks = 60;
inline constexpr double kTickWidening = 10;

// The distance in x between two ticks over a curve from firstX to lastX:
// every, or ten, a hundred... times that for a wide swing.
double TickSpacing(double firstX, double lastX, double every);

// Where x lies on the left-right axis: -1 at the curve's first x, +1 at its
// last, 0 when the curve has a single x.
double Pan(double x, double firstX, double lastX);

enum class Timbre : std::uint8_t {
    Pure,   // a sine: Vo at or above 0, the cues
    Hollow, // the sine with its 3rd and 5th harmonics: Vo below 0
};

// A stretch of the continuous tone: frequency and pan run from their first
// to their last value (the frequency exponentially, the pan linearly).
// Stretches that meet in time join without a break (the phase runs on).
struct ToneStretch {
    double start = 0; // seconds
    double end = 0;
    double hz0 = 0, hz1 = 0;
    double pan0 = 0, pan1 = 0;
    Timbre timbre = Timbre::Pure;
};

enum class CueKind : std::uint8_t { Reference, Tick, Corner, Note };

// A short sound on its own: a pure tone of one frequency with a quick
// attack and a decay to silence over its duration.
struct Cue {
    double start = 0; // seconds
    double duration = 0;
    double hz = 0;
    double pan = 0;
    double gain = 0; // of full scale
    CueKind kind = CueKind::Note;
    Timbre timbre = Timbre::Pure;
};

struct SoundScore {
    std::vector<ToneStretch> tone;
    std::vector<Cue> cues;
    double duration = 0; // seconds, the last sound's end
    double toneGain = 0; // of full scale, for the whole tone
};

struct SweepOptions {
    bool inverted = false;
    double seconds = 3;     // the curve, first x to last
    double leadSeconds = 0; // silence before anything (time for a sentence)
};

// The score levels, shared by the renderers.
struct ScoreLevels {
    static constexpr double kTone = 0.42;
    static constexpr double kReference = 0.12;
    static constexpr double kTick = 0.22;
    static constexpr double kZeroTick = 0.32;
    static constexpr double kCorner = 0.2;
    static constexpr double kNote = 0.42;
    static constexpr double kTickHz = 2500;
    static constexpr double kZeroTickHz = 1900;
    static constexpr double kTickSeconds = 0.012;
    static constexpr double kReferenceSeconds = 0.1;
    static constexpr double kIntroSeconds = 0.4; // the reference tone before a sweep
    static constexpr double kIntroGapSeconds = 0.2;
    static constexpr double kCornerNoteSeconds = 0.05;
    static constexpr double kNoteSeconds = 0.16;
};

// The whole curve, first point to last. An empty curve gives an empty score.
SoundScore SweepScore(const SoundCurve& curve, const SweepOptions& options);

// One step with the keys, from fromX to toX: a short note at the curve's
// value at toX, with the cues of what the step reached (a corner, a tick's
// place, Vo = 0) in (fromX, toX]; a first note (fromX == toX) has the cues
// at toX itself.
SoundScore StepScore(const SoundCurve& curve, double fromX, double toX, bool inverted = false);

// The curve's value at x: Vo interpolated linearly between the two
// points around it (the ends held beyond the curve), saturated where both
// are, shorted where either is (and everywhere on an empty curve).
SoundPoint CurveAt(const SoundCurve& curve, double x);

} // namespace ombrix
