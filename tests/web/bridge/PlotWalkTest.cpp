// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "PlotWalk.h"
#include "PlotWalkJson.h"
#include "ScoreJson.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace ombrix;

namespace {

// The inversor (R1 1 kΩ, Rf 10 kΩ, ±15 V), Vi1 at 0, a 2 V sine into Vi1.
const CircuitParams kInversor{0, 0, -15, 15, 1000, 10000, 1000, 1000};

OscilloscopeSettings xySettings()
{
    OscilloscopeSettings s;
    s.mode = OscilloscopeMode::XY;
    s.generator = {Waveform::Senoidal, 2000, 1000, DrivenInput::Vi1};
    return s;
}

QJsonObject parsed(const std::string& json)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json.substr(0, 200);
    return doc.object();
}

struct Walked {
    OscilloscopeSettings settings = xySettings();
    OscilloscopeFrame frame;
    PlotWalk walk;

    explicit Walked(const CircuitParams& params = kInversor)
        : frame(ComputeFrame(params, settings.generator, settings.timePerDivision))
    {
        walk.Shows(PlotView{true, params, settings.generator, settings.timePerDivision, ",", "a descrição", &frame});
    }
    QJsonObject key(std::string_view key, bool playing = false)
    {
        const std::optional<PlotWalk::Outcome> o = walk.Key(key, playing);
        EXPECT_TRUE(o) << key;
        return o ? parsed(KeyOutcomeJson(walk, *o, settings)) : QJsonObject();
    }
};

} // namespace

// The score the page plays is the model's, number for number.
TEST(PlotWalk, TheScoreReachesThePageAsTheModelMadeIt)
{
    const OscilloscopeSettings s = xySettings();
    const OscilloscopeFrame frame = ComputeFrame(kInversor, s.generator, s.timePerDivision);
    const SoundScore score = SweepScore(XYSoundCurve(frame.xy, kInversor), SweepOptions{false, 3, 1.5});
    const QJsonObject page = parsed(ScoreJson(score));
    EXPECT_NEAR(page["duration"].toDouble(), score.duration, 1e-6);
    EXPECT_DOUBLE_EQ(page["gain"].toDouble(), score.toneGain);
    const QJsonArray tone = page["tone"].toArray();
    ASSERT_EQ(std::size_t(tone.size()), score.tone.size());
    for (std::size_t k = 0; k < score.tone.size(); ++k) {
        const ToneStretch& t = score.tone[k];
        const QJsonArray a = tone[qsizetype(k)].toArray();
        const double want[] = {t.start, t.end, t.hz0, t.hz1, t.pan0, t.pan1, t.timbre == Timbre::Hollow ? 1.0 : 0.0};
        for (qsizetype i = 0; i < 7; ++i)
            ASSERT_NEAR(a[i].toDouble(), want[i], 1e-6 * std::max(1.0, std::abs(want[i]))) << k << " " << i;
    }
    const QJsonArray cues = page["cues"].toArray();
    ASSERT_EQ(std::size_t(cues.size()), score.cues.size());
    for (std::size_t k = 0; k < score.cues.size(); ++k)
        EXPECT_EQ(cues[qsizetype(k)].toArray()[5].toInt(), score.cues[k].kind == CueKind::Reference ? 1 : 0) << k;
}

// Off until asked for; a page without sound says why, and the keys speak.
TEST(PlotWalk, TheSoundIsOffUntilAskedAndAPageWithoutItSaysSo)
{
    Walked w;
    EXPECT_FALSE(w.walk.SoundOn());
    EXPECT_EQ(w.walk.SoundHint(), "A tecla O liga ou desliga o som.");
    QJsonObject k = w.key("Home");
    EXPECT_EQ(k["said"].toString().toStdString(), "Vi1 -2 V, Vo 15 V, saturado");
    EXPECT_TRUE(k["play"].isNull());
    EXPECT_EQ(k["cursor"].toArray(), (QJsonArray{150.0, 50.0}));

    k = w.key("O");
    EXPECT_EQ(k["said"].toString().toStdString(), "Som ligado");
    EXPECT_EQ(k["sound"].toInt(), 1);
    EXPECT_EQ(w.walk.SoundHint(), "A tecla O liga ou desliga o som.") << "the key O changes no description";
    k = w.key("End");
    const QJsonArray note = k["play"].toObject()["cues"].toArray()[0].toArray();
    EXPECT_NEAR(note[2].toDouble(), 200, 1e-3); // -15 V, the lowest note
    EXPECT_NEAR(note[3].toDouble(), 1, 1e-9);   // at the right
    EXPECT_FALSE(w.walk.Key("Escape", false)) << "Esc is the page's while nothing plays";
    EXPECT_EQ(w.key("Escape", true)["stop"].toInt(), 1);
    k = w.key("o");
    EXPECT_EQ(k["stop"].toInt(), 1);
    EXPECT_EQ(k["sound"].toInt(), 0);

    const struct {
        PageAudio audio;
        const char* said;
    } cases[] = {
        {PageAudio::Missing, "Este navegador não produz som; as teclas continuam dizendo cada ponto."},
        {PageAudio::Failed, "Sem saída de som neste computador; as teclas continuam dizendo cada ponto."},
    };
    for (const auto& c : cases) {
        w.walk.SetSound(true, false, c.audio);
        EXPECT_FALSE(w.walk.SoundOn());
        EXPECT_EQ(w.walk.SoundHint(), c.said);
        EXPECT_EQ(parsed(SoundStateJson(w.walk, ""))["audio"].toString(),
                  c.audio == PageAudio::Missing ? "missing" : "failed");
        k = w.key("o");
        EXPECT_EQ(k["said"].toString().toStdString(), c.said);
        EXPECT_EQ(k["sound"].toInt(), 0);
        EXPECT_EQ(w.key("ArrowLeft")["said"].toString().left(4), "Vi1 ");
        EXPECT_TRUE(w.key("p")["said"].toString().endsWith(QString::fromUtf8(c.said)));
    }
}

// The monitor mode says each new operating point politely with the frame
// that brings it, and the cursor stands on it.
TEST(PlotWalk, TheMonitorModeFollowsTheFields)
{
    Walked w;
    EXPECT_EQ(w.key("m")["cursor"].toArray(), (QJsonArray{250.0, 200.0}));
    CircuitParams moved = kInversor;
    moved.Vi1 = 500;
    const OscilloscopeFrame frame = ComputeFrame(moved, w.settings.generator, w.settings.timePerDivision);
    const std::optional<PlotWalk::Said> said =
        w.walk.Shows(PlotView{true, moved, w.settings.generator, w.settings.timePerDivision, ",", "", &frame});
    ASSERT_TRUE(said);
    EXPECT_TRUE(said->polite);
    EXPECT_EQ(said->text, "Ponto de operação: Vi1 0,5 V, Vo -5 V");
    const QJsonObject members = parsed("{\"x\":0" + WalkMembers(w.walk, w.settings, said) + "}");
    EXPECT_EQ(members["cursor"].toArray(), (QJsonArray{275.0, 250.0}));
    EXPECT_EQ(members["follow"].toString().toStdString(), said->text);
    EXPECT_FALSE(w.walk.Shows(PlotView{true, moved, w.settings.generator, w.settings.timePerDivision, ",", "", &frame}))
        << "the same point is said once";
}

// The screen as a slider: the place the first step goes to before any,
// then each step's place and words, the same as the key says; no curve
// while the simulation is off.
TEST(PlotWalk, TheSliderStandsWhereTheKeysLead)
{
    Walked w;
    const auto place = [](const QJsonObject& o) { return o["place"].toArray(); };
    const auto members = [&] { return parsed("{\"x\":0" + WalkMembers(w.walk, w.settings, std::nullopt) + "}"); };
    const QJsonArray before = place(members());
    ASSERT_EQ(before.size(), 3);
    const int last = before[1].toInt();
    EXPECT_EQ(last % 2, 0) << "the points table's places, -2 V to 2 V, 0 V among them";
    EXPECT_EQ(before[0].toInt(), last / 2) << "before any step: the operating point's place";
    EXPECT_EQ(before[2].toString().toStdString(), "Vi1 0 V, Vo 0 V");
    const struct {
        const char* key;
        int index;
        const char* text;
    } steps[] = {
        {"ArrowRight", last / 2, "Vi1 0 V, Vo 0 V"}, // the first step: the operating point itself
        {"End", last, "Vi1 2 V, Vo -15 V, saturado"},
        {"ArrowRight", last, "Vi1 2 V, Vo -15 V, saturado"},
        {"Home", 0, "Vi1 -2 V, Vo 15 V, saturado"},
        {"PageUp", 10, nullptr},
        {"ArrowLeft", 9, nullptr},
    };
    for (const auto& c : steps) {
        const QJsonObject k = w.key(c.key);
        EXPECT_EQ(place(k)[0].toInt(), c.index) << c.key;
        EXPECT_EQ(place(k)[1].toInt(), last) << c.key;
        EXPECT_EQ(place(k)[2].toString(), k["said"].toString()) << c.key << ": the slider's words are the key's";
        if (c.text) {
            EXPECT_EQ(k["said"].toString().toStdString(), c.text) << c.key;
        }
    }
    EXPECT_EQ(place(w.key("d"))[0].toInt(), 9) << "a key that is no step leaves the place";
    EXPECT_EQ(place(members())[0].toInt(), 9);

    w.walk.Shows(PlotView{true, kInversor, w.settings.generator, w.settings.timePerDivision, ",", "desligada", nullptr});
    EXPECT_EQ(place(members()), (QJsonArray{0, 0, "Sem curva na tela"}))
        << "not the description again, which a screen reader says beside the value";
}
