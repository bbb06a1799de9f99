// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "SoundRender.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ombrix {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// The hollow timbre's odd harmonics, against the fundamental's 1.
constexpr double kThird = 0.3;
constexpr double kFifth = 0.15;

// The sum of all sounds in floating point, one buffer per channel. Overlapping sounds add up here
// and are limited only in ToSample.
struct Mix {
    std::vector<float> left, right;
    double rate = 44100;

    std::size_t Frame(double seconds) const
    {
        // Rounds absolute times, so equal times give the same frame, which is how RenderTone finds
        // stretches that meet.
        return seconds <= 0 ? 0 : static_cast<std::size_t>(std::llround(seconds * rate));
    }
    void Add(std::size_t frame, double value, double pan)
    {
        // A cue's start and length are rounded separately and can together end a frame past the
        // rounded duration.
        if (frame >= left.size())
            return;
        // Pan −1 gives angle 0, all left; 0 gives 45°, about 0.707 in each channel; +1 gives 90°,
        // all right.
        const double angle = (pan + 1) * std::numbers::pi / 4;
        left[frame] += static_cast<float>(value * std::cos(angle));
        right[frame] += static_cast<float>(value * std::sin(angle));
    }
};

// One cycle's shape at a phase, with the harmonics' weight 0..1.
double Wave(double phase, double hollow)
{
    const double v = std::sin(phase) + hollow * (kThird * std::sin(3 * phase) + kFifth * std::sin(5 * phase));
    // Divided by the sum of the weights, 1.45 at full hollow, so the harmonics cannot push the
    // wave beyond ±1.
    return v / (1 + hollow * (kThird + kFifth));
}

void RenderTone(const SoundScore& score, Mix& mix)
{
    const std::size_t fade = mix.Frame(kFadeSeconds);
    const double step = 1 / (kFadeSeconds * mix.rate); // the harmonics' change per frame
    double phase = 0;
    double hollow = 0;
    const std::vector<ToneStretch>& tone = score.tone;
    const auto joined = [&](std::size_t i) { return mix.Frame(tone[i].end) == mix.Frame(tone[i + 1].start); };
    std::size_t runStart = 0; // the current run of joined stretches, its first frame
    std::size_t runEnd = 0;   // and its end
    for (std::size_t i = 0; i < tone.size(); ++i) {
        const ToneStretch& s = tone[i];
        const std::size_t n0 = mix.Frame(s.start);
        const std::size_t n1 = mix.Frame(s.end);
        // A new run looks ahead to its last joined stretch, because the fade out needs the end of
        // the run and not of this stretch. Phase and harmonics can restart here unheard, as the
        // fade in begins at 0.
        if (i == 0 || !joined(i - 1)) {
            runStart = n0;
            std::size_t last = i;
            while (last + 1 < tone.size() && joined(last))
                ++last;
            runEnd = mix.Frame(tone[last].end);
            phase = 0;
            hollow = s.timbre == Timbre::Hollow ? 1 : 0;
        }
        const double target = s.timbre == Timbre::Hollow ? 1 : 0;
        const double frames = static_cast<double>(std::max<std::size_t>(n1 - n0, 1));
        const double ratio = s.hz1 / s.hz0;
        for (std::size_t n = n0; n < n1; ++n) {
            const double u = static_cast<double>(n - n0) / frames;
            // Equal times give equal ratios: from 200 to 800 Hz, halfway is 400 Hz, not 500.
            const double hz = s.hz0 * std::pow(ratio, u);
            // Moves one step towards the target and stops on it: at 44100 Hz a full change takes
            // 441 frames.
            hollow = hollow < target ? std::min(target, hollow + step) : std::max(target, hollow - step);
            double env = 1;
            if (n - runStart < fade)
                env = static_cast<double>(n - runStart) / static_cast<double>(fade);
            // The smaller of the two fades wins, so a run shorter than both rises only part of the
            // way before it falls.
            if (runEnd - n < fade)
                env = std::min(env, static_cast<double>(runEnd - n) / static_cast<double>(fade));
            mix.Add(n, score.toneGain * env * Wave(phase, hollow), s.pan0 + (s.pan1 - s.pan0) * u);
            // Adding up the phase keeps the wave unbroken while the pitch moves. Wrapping it at a
            // full turn does not disturb the harmonics, which are whole multiples.
            phase = std::fmod(phase + kTwoPi * hz / mix.rate, kTwoPi);
        }
    }
}

void RenderCue(const Cue& cue, Mix& mix)
{
    const std::size_t n0 = mix.Frame(cue.start);
    const std::size_t count = std::max<std::size_t>(mix.Frame(cue.duration), 1);
    const bool held = cue.kind == CueKind::Reference;
    const double attack = (held ? 0.015 : 0.003) * mix.rate;
    // A cue that is not held decays over its whole length, by the square: halfway through, a
    // quarter is left.
    const double release = held ? 0.03 * mix.rate : static_cast<double>(count);
    const double hollow = cue.timbre == Timbre::Hollow ? 1 : 0;
    for (std::size_t k = 0; k < count; ++k) {
        const double n = static_cast<double>(k);
        const double left = static_cast<double>(count - k);
        double env = std::min(1.0, n / attack);
        if (left < release)
            env *= held ? left / release : (left / release) * (left / release);
        mix.Add(n0 + k, cue.gain * env * Wave(kTwoPi * cue.hz * n / mix.rate, hollow), cue.pan);
    }
}

std::int16_t ToSample(float v)
{
    // Clamped before scaling, since a sum above full scale would not fit 16 bits; the range is
    // ±32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

} // namespace

PcmBuffer RenderScore(const SoundScore& score, int sampleRate)
{
    PcmBuffer pcm;
    pcm.sampleRate = sampleRate;
    Mix mix;
    mix.rate = sampleRate;
    // The score's duration must already be set; at 0 the result has no samples.
    const std::size_t frames = mix.Frame(score.duration);
    mix.left.assign(frames, 0);
    mix.right.assign(frames, 0);
    RenderTone(score, mix);
    for (const Cue& cue : score.cues)
        RenderCue(cue, mix);
    // Converted only after everything is mixed, so the limit applies to the sum and not to each
    // sound.
    pcm.samples.resize(frames * PcmBuffer::kChannels);
    for (std::size_t n = 0; n < frames; ++n) {
        pcm.samples[2 * n] = ToSample(mix.left[n]);
        pcm.samples[2 * n + 1] = ToSample(mix.right[n]);
    }
    return pcm;
}

} // namespace ombrix
