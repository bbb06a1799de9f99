// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "OscilloscopeJson.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace ombrix;

namespace {

// The inversor (R1 1 kΩ, Rf 10 kΩ, ±15 V), Vi1 at 0.
const CircuitParams kInversor{0, 0, -15, 15, 1000, 10000, 1000, 1000};

OscilloscopeSettings driven(OscilloscopeMode mode)
{
    OscilloscopeSettings s;
    s.mode = mode;
    s.generator = {Waveform::Senoidal, 2000, 1000, DrivenInput::Vi1};
    return s;
}

// The frame as the page's JSON.parse reads it: it must parse.
QJsonObject frame(const CircuitParams& params, bool on, const OscilloscopeSettings& s)
{
    QJsonParseError error{};
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray::fromStdString(OscilloscopeFrameJson(params, on, s, ",")), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return doc.object();
}

} // namespace

// What the page hands over is clamped into what the oscilloscope offers.
TEST(OscilloscopeJson, HostileSettingsAreTakenToTheNearestOffered)
{
    struct Case {
        std::int64_t given, volts, time;
    } const cases[] = {
        {0, 1, 100}, {3, 5, 100}, {1000, 1000, 1000}, {1001, 2000, 2000}, {999999999999, 5000000, 10000000000},
    };
    for (const Case& c : cases) {
        OscilloscopeSettings s;
        s.ch1PerDivision = s.ch2PerDivision = c.given;
        s.timePerDivision = c.given;
        s.generator.amplitude = -5;
        s.generator.frequency = 0;
        const OscilloscopeSettings got = Sanitized(s);
        EXPECT_EQ(got.ch1PerDivision, c.volts) << c.given;
        EXPECT_EQ(got.ch2PerDivision, c.volts) << c.given;
        EXPECT_EQ(got.timePerDivision, c.time) << c.given;
        EXPECT_EQ(got.generator.amplitude, 0);
        EXPECT_EQ(got.generator.frequency, 1);
    }
}

TEST(OscilloscopeJson, YTOfTheInversorInvertedTenTimesAndClipped)
{
    const QJsonObject f = frame(kInversor, true, driven(OscilloscopeMode::YT));
    EXPECT_EQ(f["mode"].toString(), "yt");
    EXPECT_EQ(f["notice"].toString(), "");
    EXPECT_EQ(f["ch1"].toString(), "CH1 Vi1  1 V/div");
    EXPECT_EQ(f["ch2"].toString(), "CH2 Vo  5 V/div");
    EXPECT_EQ(f["time"].toString(), QString::fromUtf8("200 µs/div"));
    EXPECT_EQ(f["gain"].toString(), "Ganho (Vo/Vi1): -10 V/V");
    EXPECT_EQ(f["saturated"].toInt(), 1);
    EXPECT_EQ(f["link"].toString(), "osc=yt&ger=senoidal_2000_1000_vi1");
    // CH2 flat at +15 V (y 50) and -15 V (y 350) at 5 V/div; CH1 within ±2 V.
    const QString trace2 = f["trace2"].toString();
    EXPECT_TRUE(trace2.contains(" 50.0") && trace2.contains(" 350.0"));
    EXPECT_FALSE(f["trace1"].toString().contains(" 50.0"));
    EXPECT_FALSE(f["desc"].toString().isEmpty());
}

TEST(OscilloscopeJson, XYCornersTableAndTheOperatingPoint)
{
    const QJsonObject f = frame(kInversor, true, driven(OscilloscopeMode::XY));
    QStringList labels;
    for (const QJsonValue c : f["corners"].toArray())
        labels << c.toObject()["label"].toString();
    labels.sort();
    EXPECT_EQ(labels, QStringList({"-1,5 V", "1,5 V"}));
    // The operating point: Vi1 0, Vo 0, the screen's centre.
    EXPECT_EQ(f["operating"].toArray(), QJsonArray({250.0, 200.0}));
    EXPECT_EQ(f["caption"].toString(), "Pontos X-Y: Vi1 de -2 V a 2 V, a cada 0,1 V");
    const QJsonArray rows = f["rows"].toArray();
    ASSERT_EQ(rows.size(), 41);
    EXPECT_EQ(rows[0].toArray(), QJsonArray({"-2 V", "15 V", "saturado"}));
    EXPECT_EQ(rows[30].toArray(), QJsonArray({"1 V", "-10 V", "linear"}));
}

TEST(OscilloscopeJson, OffAndTheShortAreSaid)
{
    const QJsonObject off = frame(kInversor, false, driven(OscilloscopeMode::YT));
    EXPECT_EQ(off["notice"].toString(), QString::fromUtf8("Simulação desligada"));
    EXPECT_TRUE(off["rows"].toArray().isEmpty());
    EXPECT_FALSE(off.contains("trace2"));
    // Vi2 on a wire to ground (R2 = Rx = 0), driven.
    OscilloscopeSettings s = driven(OscilloscopeMode::XY);
    s.generator.input = DrivenInput::Vi2;
    const QJsonObject shorted = frame({100, 1000, -15, 15, 1000, 10000, 0, 0}, true, s);
    EXPECT_EQ(shorted["notice"].toString(), "Curto-circuito em Vi2");
    EXPECT_FALSE(shorted.contains("operating"));
}
