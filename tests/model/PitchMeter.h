// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// Measures rendered sound the way a tuner would: the strongest frequency in
// a window of stereo 16-bit samples (left and right summed), found by a
// Hann-windowed Goertzel filter swept over a fine grid of frequencies, and
// the strength of a given frequency in that window; and the inversor's
// transfer curve by hand, the curve they are measured on.

#include "Sonification.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

namespace ombrix::testing {

class PitchMeter {
public:
    static constexpr std::size_t kWindow = 1024;

    PitchMeter(std::span<const std::int16_t> interleaved, int sampleRate)
        : samples_(interleaved), rate_(sampleRate)
    {
    }

    std::size_t Frames() const { return samples_.size() / 2; }

    // The window's samples around a time, channel 0 left, 1 right, 2 both.
    std::vector<double> Window(double centreSeconds, int channel = 2) const
    {
        std::vector<double> w(kWindow, 0.0);
        const long long first = std::llround(centreSeconds * rate_) - static_cast<long long>(kWindow / 2);
        for (std::size_t k = 0; k < kWindow; ++k) {
            const long long n = first + static_cast<long long>(k);
            if (n < 0 || static_cast<std::size_t>(n) >= Frames())
                continue;
            const std::size_t i = static_cast<std::size_t>(n) * 2;
            const double l = samples_[i] / 32768.0;
            const double r = samples_[i + 1] / 32768.0;
            const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(kWindow - 1));
            w[k] = hann * (channel == 0 ? l : channel == 1 ? r : l + r);
        }
        return w;
    }

    // The amplitude of one frequency in a window.
    double Strength(const std::vector<double>& window, double hz) const
    {
        const double coeff = 2 * std::cos(2 * std::numbers::pi * hz / rate_);
        double s1 = 0, s2 = 0;
        for (double x : window) {
            const double s0 = x + coeff * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - coeff * s1 * s2)) / static_cast<double>(window.size());
    }

    // The strongest frequency between lowHz and highHz, to a twentieth of a
    // semitone.
    double Pitch(double centreSeconds, double lowHz = 120, double highHz = 2200) const
    {
        const std::vector<double> w = Window(centreSeconds);
        double best = lowHz, bestStrength = -1;
        for (double hz = lowHz; hz <= highHz; hz *= std::exp2(1.0 / 240)) {
            const double s = Strength(w, hz);
            if (s > bestStrength) {
                bestStrength = s;
                best = hz;
            }
        }
        return best;
    }

    // The root mean square of a channel's samples in a window (unweighted).
    double Rms(double centreSeconds, int channel) const
    {
        const long long first = std::llround(centreSeconds * rate_) - static_cast<long long>(kWindow / 2);
        double sum = 0;
        for (std::size_t k = 0; k < kWindow; ++k) {
            const long long n = first + static_cast<long long>(k);
            if (n < 0 || static_cast<std::size_t>(n) >= Frames())
                continue;
            const double v = samples_[static_cast<std::size_t>(n) * 2 + static_cast<std::size_t>(channel)] / 32768.0;
            sum += v * v;
        }
        return std::sqrt(sum / static_cast<double>(kWindow));
    }

private:
    std::span<const std::int16_t> samples_;
    double rate_;
};

// The inversor by hand: gain -10 from Vi1, limits ±15 V, its corners at
// -1500 mV (LimSup) and +1500 mV (LimInf), a point every stepMv from -3000
// to +3000 mV.
inline SoundCurve InversorByHand(int stepMv)
{
    SoundCurve curve;
    for (int mv = -3000; mv <= 3000; mv += stepMv) {
        const double vo = std::clamp(-10.0 * mv / 1000, -15.0, 15.0);
        curve.points.push_back({static_cast<double>(mv), vo, std::abs(mv) > 1500, false});
    }
    curve.corners = {{-1500, true}, {1500, false}};
    return curve;
}

// How many semitones apart two frequencies are.
inline double Semitones(double hz, double reference)
{
    return 12 * std::log2(hz / reference);
}

} // namespace ombrix::testing
