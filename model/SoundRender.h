// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// A score (Sonification.h) rendered to samples, for the desktop's sound
// output: stereo, interleaved left then right, signed 16-bit, the same
// samples for the same score on every run. The browser's page plays scores
// through Web Audio instead, so this is not part of its build.
//
// The tone's phase runs on across stretches that meet; each run of them
// fades in and out over kFadeSeconds, and the odd harmonics of a negative Vo
// come and go over the same time, so that nothing clicks. The pan keeps the
// loudness (equal power). A cue rises in a few milliseconds and decays to
// silence over its duration; the reference tone holds and fades out.

#include "Sonification.h"

#include <cstdint>
#include <vector>

namespace ombrix {

struct PcmBuffer {
    static constexpr int kChannels = 2;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples; // left, right, left, right ...

    std::size_t Frames() const { return samples.size() / kChannels; }
};

inline constexpr double kFadeSeconds = 0.01;

PcmBuffer RenderScore(const SoundScore& score, int sampleRate = 44100);

} // namespace ombrix
