// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "CurveSound.h"
#include "FakeSound.h"
#include "SoundRender.h"

#include "../model/PitchMeter.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>

using namespace ombrix;
using ombrix::testing::FakeSound;
using ombrix::testing::InversorByHand;
using ombrix::testing::PitchMeter;
using ombrix::testing::Semitones;

namespace {


// Drives CurveSound with a fake output and a fake screen reader. What is played and stopped goes
// into record, what is spoken into said, and events keeps the order between the two. The tests
// then check these logs, or render the recorded score and measure its pitch.
class CurveSoundTest : public ::testing::Test {
protected:
    FakeSound::Record record;
    QStringList said; // what the screen reader was given, in order, with "!" when assertive
    QStringList events; // "say" and "play" in the order they came

    // May be called more than once in a test: the sounds made share record, said and events, so
    // the logs run on unless cleared. The callbacks refer to the fixture, so a sound must not
    // outlive it.
    std::unique_ptr<CurveSound> Make(bool screenReader)
    {
        record.onPlay = [this] { events << QStringLiteral("play"); };
        auto sound = std::make_unique<CurveSound>(
            std::make_unique<FakeSound>(record),
            [this](const QString& text, Politeness p) {
                said << (p == Politeness::Assertive ? u'!' + text : text);
                events << QStringLiteral("say");
            },
            screenReader);
        // Points lie 100 mV apart, so the steps in these tests end on a point of the curve.
        sound->SetCurve(InversorByHand(100));
        return sound;
    }

    // The pitch of the last sound played, a time into it.
    double PlayedPitch(double seconds) const
    {
        // Needs at least one recorded sound: back() on an empty list is undefined, so check that
        // the play succeeded first.
        const PcmBuffer pcm = RenderScore(record.played.back());
        return PitchMeter(pcm.samples, pcm.sampleRate).Pitch(seconds);
    }
};

TEST_F(CurveSoundTest, OffForASightedClassOnWhereAScreenReaderRuns)
{
    const auto sighted = Make(false);
    EXPECT_FALSE(sighted->On());
    EXPECT_FALSE(sighted->PlayStep(-100, 0));
    EXPECT_FALSE(sighted->PlayCurve(QStringLiteral("Curva de Vo por Vi1.")));
    EXPECT_TRUE(record.played.empty()) << "a sighted class heard a sound nobody asked for";
    // One entry for two refusals: asking for the curve explains that sound is off, while a step
    // passes without a word.
    EXPECT_EQ(said, QStringList{u'!' + CurveSound::SoundOffText()});

    const auto blind = Make(true);
    EXPECT_TRUE(blind->On());
    EXPECT_TRUE(blind->PlayStep(-100, 0));
    EXPECT_EQ(record.played.size(), 1u);
}

TEST_F(CurveSoundTest, TheKeyTurnsItOnAndOffSayingSoAndOffStopsTheSound)
{
    const auto sound = Make(false);
    sound->Toggle();
    EXPECT_TRUE(sound->On());
    ASSERT_TRUE(sound->PlayCurve(QStringLiteral("Curva.")));
    EXPECT_TRUE(sound->Playing());
    sound->Toggle();
    EXPECT_FALSE(sound->On());
    EXPECT_FALSE(sound->Playing());
    // The single stop comes from switching off while the curve was playing.
    EXPECT_EQ(record.stops, 1);
    EXPECT_EQ(said, (QStringList{QStringLiteral("!Som ligado"), QStringLiteral("!Curva."),
                                 QStringLiteral("!Som desligado")}));
}

TEST_F(CurveSoundTest, TheSentenceComesFirstThenTheCurveAfterASilenceForIt)
{
    const auto sound = Make(true);
    const QString sentence = QStringLiteral("Curva de Vo por Vi1, de -3 V a 3 V, em 3 segundos.");
    ASSERT_TRUE(sound->PlayCurve(sentence));
    EXPECT_EQ(events, (QStringList{QStringLiteral("say"), QStringLiteral("play")}));
    EXPECT_EQ(said, QStringList{u'!' + sentence});
    // The lead grows by a tenth of a second for each character of the sentence.
    const double lead = CurveSound::LeadSeconds(sentence);
    EXPECT_NEAR(lead, 0.1 * static_cast<double>(sentence.size()), 1e-12);
    const PcmBuffer pcm = RenderScore(record.played.back());
    const PitchMeter meter(pcm.samples, pcm.sampleRate);
    // The window reaches about 12 ms to either side, so it ends well before the lead does. The
    // silence there must be exact.
    EXPECT_EQ(meter.Rms(lead - 0.05, 0), 0) << "a sound under the sentence";
    // The curve at -750 mV (Vo 7,5 V) where the sweep passes it.
    const double start = lead + ScoreLevels::kIntroSeconds + ScoreLevels::kIntroGapSeconds;
    // -750 mV is 2250 / 6000 = 0.375 of the way through the sweep. Its 7.5 V is 22.5 / 30 up the
    // scale, which gives 951.4 Hz.
    const double at = start + (-750.0 + 3000) / 6000 * CurveSound::kSweepSeconds;
    EXPECT_LT(std::abs(Semitones(meter.Pitch(at), 200 * std::exp2(3 * 22.5 / 30))), 1.0);
    EXPECT_NEAR(static_cast<double>(pcm.Frames()) / 44100.0, start + CurveSound::kSweepSeconds, 0.05);
}

TEST_F(CurveSoundTest, EachStepIsAShortNoteThatReplacesWhatPlays)
{
    const auto sound = Make(true);
    ASSERT_TRUE(sound->PlayCurve(QStringLiteral("Curva.")));
    ASSERT_TRUE(sound->PlayStep(-1600, -1500));
    EXPECT_EQ(record.stops, 1) << "the sweep went on under the step";
    ASSERT_EQ(record.played.size(), 2u);
    // At -1500 mV Vo is 15 V, the top of the scale.
    EXPECT_LT(std::abs(Semitones(PlayedPitch(0.06), 1600)), 0.25);
    EXPECT_LT(record.played.back().duration, 0.3);
    // Inverted: the upper limit is the low note.
    sound->SetInverted(true);
    ASSERT_TRUE(sound->PlayStep(-1600, -1500));
    EXPECT_LT(std::abs(Semitones(PlayedPitch(0.06), 200)), 0.25);
    sound->Stop();
    EXPECT_FALSE(sound->Playing());
}

TEST_F(CurveSoundTest, WithoutSoundItSaysWhyAndStaysQuiet)
{
    // Set before Make, so the sound is built on an output that makes none. It then stays off
    // although a screen reader runs.
    record.makesSound = false;
    const auto noBuild = Make(true);
    EXPECT_FALSE(noBuild->MakesSound());
    EXPECT_FALSE(noBuild->On()) << "on where the build has no sound";
    noBuild->Toggle();
    EXPECT_FALSE(noBuild->On());
    EXPECT_FALSE(noBuild->PlayCurve(QStringLiteral("Curva.")));
    // One message comes from the key and one from asking for the curve, whose own sentence is not
    // spoken.
    EXPECT_EQ(said, (QStringList{u'!' + CurveSound::NoSoundText(), u'!' + CurveSound::NoSoundText()}));

    said.clear();
    record.makesSound = true;
    record.deviceTakes = false;
    const auto noDevice = Make(true);
    EXPECT_FALSE(noDevice->PlayCurve(QStringLiteral("Curva.")));
    // The sentence is spoken before the device is tried, so the refusal follows it, and politely,
    // without the "!".
    EXPECT_EQ(said, (QStringList{QStringLiteral("!Curva."), CurveSound::NoDeviceText()}));
    EXPECT_FALSE(noDevice->PlayStep(0, 100));

    said.clear();
    // With the device accepting again, the empty curve is the one reason left to refuse.
    record.deviceTakes = true;
    noDevice->SetCurve(SoundCurve{});
    EXPECT_FALSE(noDevice->PlayCurve(QStringLiteral("Curva.")));
    EXPECT_FALSE(noDevice->PlayStep(0, 100));
    EXPECT_EQ(said, QStringList{u'!' + CurveSound::NothingText()});
    // Covers the whole test: the plays refused by the device were not recorded either.
    EXPECT_TRUE(record.played.empty());
}

} // namespace
