// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The sound as ALSA plays it. The tests run with a home of their own whose
// ALSA configuration makes the default device a file (ALSA's file plugin in
// front of its null device), or a card that does not exist: what the device
// was given is read back and measured, and nothing is heard.

#include "Sound.h"
#include "SoundRender.h"

#include "../model/PitchMeter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

using namespace ombrix;
using ombrix::testing::InversorByHand;
using ombrix::testing::PitchMeter;
using ombrix::testing::Semitones;

namespace {

// The file the test configuration's default device writes (raw samples).
std::string PlayedFile()
{
    const char* file = std::getenv("OMBRIX_ALSA_FILE");
    return file ? file : "";
}

std::vector<std::int16_t> ReadPlayed()
{
    std::ifstream in(PlayedFile(), std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                               (static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8));
    return samples;
}

bool WaitUntilDone(const SoundOutput& sound, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (sound.Playing() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !sound.Playing();
}


TEST(AlsaFileDevice, TheDeviceGetsTheSweepSampleForSampleAtTheRulesPitches)
{
    ASSERT_FALSE(PlayedFile().empty()) << "run by CTest, which gives the device's file";
    std::remove(PlayedFile().c_str());
    const SoundScore score = SweepScore(InversorByHand(10), SweepOptions{false, 3, 0});
    const std::unique_ptr<SoundOutput> sound = SystemSound();
    ASSERT_TRUE(sound->MakesSound());
    ASSERT_TRUE(sound->Play(score));
    ASSERT_TRUE(WaitUntilDone(*sound, std::chrono::seconds(30)));

    const std::vector<std::int16_t> played = ReadPlayed();
    const PcmBuffer rendered = RenderScore(score);
    ASSERT_EQ(played.size(), rendered.samples.size());
    EXPECT_TRUE(played == rendered.samples) << "the device got other samples";

    const PitchMeter meter(played, 44100);
    const double start = ScoreLevels::kIntroSeconds + ScoreLevels::kIntroGapSeconds;
    for (double mv : {-2750.0, -2250.0, -1250.0, -750.0, -250.0, 250.0, 750.0, 1250.0, 2250.0, 2750.0}) {
        const double vo = std::clamp(-10 * mv / 1000, -15.0, 15.0);
        const double expected = 200 * std::exp2(3 * (vo + 15) / 30);
        const double measured = meter.Pitch(start + (mv + 3000) / 6000 * 3);
        EXPECT_LT(std::abs(Semitones(measured, expected)), 1.0) << mv << " mV: " << measured << " Hz";
        std::printf("Vi1 %6.0f mV  Vo %6.2f V  rule %8.2f Hz  played %8.2f Hz  %+.2f semitones\n", mv, vo, expected,
                    measured, Semitones(measured, expected));
    }
}

TEST(AlsaFileDevice, StopEndsTheSoundAtOnceAndANewOneReplacesIt)
{
    const std::unique_ptr<SoundOutput> sound = SystemSound();
    const SoundScore sweep = SweepScore(InversorByHand(10), SweepOptions{false, 3, 0});
    ASSERT_TRUE(sound->Play(sweep));
    sound->Stop();
    EXPECT_FALSE(sound->Playing());
    // One sound after another, the second replacing the first.
    std::remove(PlayedFile().c_str());
    ASSERT_TRUE(sound->Play(sweep));
    const SoundScore step = StepScore(InversorByHand(10), -1600, -1500);
    ASSERT_TRUE(sound->Play(step));
    ASSERT_TRUE(WaitUntilDone(*sound, std::chrono::seconds(30)));
    const std::vector<std::int16_t> played = ReadPlayed();
    EXPECT_EQ(played, RenderScore(step).samples) << "the file holds the step alone (the device is opened afresh)";
}

// Whether ALSA's library is in this process.
bool AlsaLoaded()
{
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find("/libasound.so") != std::string::npos)
            return true;
    }
    return false;
}

// The only test of its process: nothing has played before it.
TEST(AlsaMissingDevice, TheLibraryIsLoadedOnlyToPlayThenPlayFailsAndNothingPlays)
{
    const std::unique_ptr<SoundOutput> sound = SystemSound();
    EXPECT_TRUE(sound->MakesSound());
    EXPECT_FALSE(AlsaLoaded()) << "ALSA's library is loaded before any sound is asked for";
    EXPECT_FALSE(sound->Play(SweepScore(InversorByHand(10), SweepOptions{})));
    EXPECT_TRUE(AlsaLoaded());
    EXPECT_FALSE(sound->Playing());
    sound->Stop();
}

} // namespace
