// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The oscilloscope's screen walked with the keys and heard: what each key
// says (the chart's value, as a screen reader reads it; the same text goes
// to Qt's announcement), the cursor drawn, and the sound's switch.

#include "CurveSound.h"
#include "OscilloscopeExplore.h"
#include "OscilloscopeFixture.h"
#include "Timer.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using namespace ombrix;
using ombrix::testing::OscilloscopeTest;

namespace {

class PlotKeys : public OscilloscopeTest {
protected:
    // The inversor's oscilloscope in X-Y over a 2 V swing: the table's
    // places from -2 V to 2 V a tenth of a volt apart, the corners at
    // -1,5 V and 1,5 V.
    TForm_Osciloscopio& openXY()
    {
        TForm_Osciloscopio& osc = openOnInversor();
        osc.SEAmplitude->setValue(2000);
        osc.RBModoXY->setChecked(true);
        return osc;
    }
    // What the screen says after a key, as a screen reader reads it.
    static QString press(TForm_Osciloscopio& osc, int key)
    {
        QTest::keyClick(osc.Tela, Qt::Key(key));
        return QAccessible::queryAccessibleInterface(osc.Tela)->text(QAccessible::Value);
    }
    struct Said {
        int key;
        const char* text;
    };
    static void expectSaid(TForm_Osciloscopio& osc, std::initializer_list<Said> steps)
    {
        for (const Said& s : steps) {
            SCOPED_TRACE(s.text);
            EXPECT_EQ(press(osc, s.key), QString::fromUtf8(s.text));
        }
    }
};

TEST_F(PlotKeys, EachKeySaysThePointInATeachersWordsAndTheCursorFollows)
{
    TForm_Osciloscopio& osc = openXY();
    EXPECT_FALSE(osc.Tela->Cursor()) << "no cursor before a key";
    expectSaid(osc, {
                        {Qt::Key_Right, "Vi1 0 V, Vo 0 V"}, // the first step starts at the operating point
                        {Qt::Key_Right, "Vi1 0.1 V, Vo -1 V"},
                        {Qt::Key_PageUp, "Vi1 1.1 V, Vo -11 V"},
                        {Qt::Key_PageUp, "Vi1 2 V, Vo -15 V, saturado"}, // held at the end
                        {Qt::Key_Right, "Vi1 2 V, Vo -15 V, saturado"},
                        {Qt::Key_Left, "Vi1 1.9 V, Vo -15 V, saturado"},
                        {Qt::Key_PageDown, "Vi1 0.9 V, Vo -9 V"},
                        {Qt::Key_Home, "Vi1 -2 V, Vo 15 V, saturado"},
                        {Qt::Key_End, "Vi1 2 V, Vo -15 V, saturado"},
                        {Qt::Key_H, TPlotExplorer::KeysText().toUtf8().constData()},
                    });
    // The corners' neighbourhood: the straight part reaches the limit at
    // -1,5 V exactly, one step before it is clipped.
    expectSaid(osc, {
                        {Qt::Key_Home, "Vi1 -2 V, Vo 15 V, saturado"},
                        {Qt::Key_Right, "Vi1 -1.9 V, Vo 15 V, saturado"},
                        {Qt::Key_Right, "Vi1 -1.8 V, Vo 15 V, saturado"},
                        {Qt::Key_Right, "Vi1 -1.7 V, Vo 15 V, saturado"},
                        {Qt::Key_Right, "Vi1 -1.6 V, Vo 15 V, saturado"},
                        {Qt::Key_Right, "Vi1 -1.5 V, Vo 15 V"},
                        {Qt::Key_Right, "Vi1 -1.4 V, Vo 14 V"},
                    });
    ASSERT_TRUE(osc.Tela->Cursor());
    EXPECT_EQ(osc.Tela->Cursor()->x, -1400);
    EXPECT_EQ(osc.Tela->Cursor()->vo, Real(14));
    EXPECT_EQ(press(osc, Qt::Key_D), osc.Description());
    EXPECT_NE(osc.Tela->accessibleDescription().indexOf(TPlotExplorer::KeysText()), -1);
    EXPECT_EQ(osc.LTeclas->text().replace(u'\n', u' '), TPlotExplorer::KeysText()) << "shown one to a line";

    // The cursor is drawn: the screen differs where it moves.
    const QImage here = osc.Tela->grab().toImage();
    press(osc, Qt::Key_PageUp);
    EXPECT_NE(osc.Tela->grab().toImage(), here);

    // With the regional comma, the points say it; the cursor keeps its place.
    platform.regional = RegionalSettingsOf(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(&osc, &change);
    EXPECT_EQ(press(osc, Qt::Key_Right), QStringLiteral("Vi1 -0,3 V, Vo 3 V"));
}

TEST_F(PlotKeys, YTStepsTheTimeByATenthOfADivision)
{
    TForm_Osciloscopio& osc = openOnInversor(); // 1 V at 1 kHz, 200 µs/div
    osc.SEAmplitude->setValue(2000);
    expectSaid(osc, {
                        {Qt::Key_Right, "t 0 s, Vi1 0 V, Vo 0 V"},
                        {Qt::Key_Right, "t 20 µs, Vi1 0.251 V, Vo -2.51 V"},
                        {Qt::Key_PageUp, "t 220 µs, Vi1 1.965 V, Vo -15 V, saturado"},
                        {Qt::Key_End, "t 2 ms, Vi1 0 V, Vo 0 V"},
                        {Qt::Key_Home, "t 0 s, Vi1 0 V, Vo 0 V"},
                    });
    // Another mode starts afresh.
    osc.RBModoXY->setChecked(true);
    EXPECT_FALSE(osc.Tela->Cursor());
    // The simulation off: every key says so.
    form.SpeedButton1->click();
    EXPECT_TRUE(press(osc, Qt::Key_Right).startsWith(QStringLiteral("Simulação desligada")));
    EXPECT_TRUE(press(osc, Qt::Key_P).startsWith(QStringLiteral("Simulação desligada")));
}

TEST_F(PlotKeys, MonitorModeFollowsTheOperatingPointAtEachTick)
{
    TForm_Osciloscopio& osc = openXY();
    EXPECT_EQ(press(osc, Qt::Key_M), QStringLiteral("Segue o ponto de operação. Ponto de operação: Vi1 0 V, Vo 0 V"));
    EXPECT_TRUE(osc.Explorer().Monitoring());
    form.SEvi1->setText(QStringLiteral("1700"));
    form.Timer1Timer();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(osc.Tela)->text(QAccessible::Value),
              QStringLiteral("Ponto de operação: Vi1 1.7 V, Vo -15 V, saturado"));
    ASSERT_TRUE(osc.Tela->Cursor());
    EXPECT_EQ(osc.Tela->Cursor()->x, 1700);
    // A step leaves it, from the operating point's nearest place.
    EXPECT_EQ(press(osc, Qt::Key_Left), QStringLiteral("Vi1 1.6 V, Vo -15 V, saturado"));
    EXPECT_FALSE(osc.Explorer().Monitoring());
}

TEST_F(PlotKeys, TheSoundIsOffWithoutAScreenReaderAndItsSwitchAndKeyAgree)
{
    TForm_Osciloscopio& osc = openXY();
    const auto& played = platform.sound.played;
    EXPECT_FALSE(osc.CBSom->isChecked());
    EXPECT_FALSE(osc.Explorer().Sound().On());
    EXPECT_TRUE(osc.CBSom->isEnabled());
    EXPECT_FALSE(osc.LSemSom->isVisibleTo(&osc));
    press(osc, Qt::Key_Right);
    // Off, the play key says what would play and how to hear it.
    const QString sentence = QStringLiteral("Curva de Vo contra Vi1, de -2 V a 2 V: saturada em 15 V até -1.5 V; "
                                            "desce com ganho -10 V/V até 1.5 V; saturada em -15 V até 2 V.");
    EXPECT_EQ(press(osc, Qt::Key_P), sentence + QStringLiteral(" Som desligado: a tecla O liga."));
    EXPECT_TRUE(played.empty());

    // The key switches it on, and the box with it.
    EXPECT_EQ(press(osc, Qt::Key_O), CurveSound::SwitchedText(true));
    EXPECT_TRUE(osc.CBSom->isChecked());
    press(osc, Qt::Key_Right);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(played.back().tone.empty()) << "a step is a short note";
    EXPECT_FALSE(played.back().cues.empty());
    EXPECT_EQ(press(osc, Qt::Key_Space), sentence);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_FALSE(played.back().tone.empty()) << "the whole curve is one sweep";
    // While it plays, Esc on the screen stops it and the window stays; then
    // Esc closes it as before.
    ASSERT_TRUE(platform.sound.playing);
    EXPECT_EQ(press(osc, Qt::Key_Escape), QStringLiteral("Som parado"));
    EXPECT_FALSE(platform.sound.playing);
    EXPECT_TRUE(osc.isVisible());
    press(osc, Qt::Key_P);
    EXPECT_TRUE(platform.sound.playing);
    press(osc, Qt::Key_S);
    EXPECT_FALSE(platform.sound.playing);

    // The box switches it off, and the key says it on again.
    osc.CBSom->setChecked(false);
    EXPECT_FALSE(osc.Explorer().Sound().On());
    press(osc, Qt::Key_Right);
    EXPECT_EQ(played.size(), 3u);
    osc.CBInverter->setChecked(true);
    EXPECT_TRUE(osc.Explorer().Sound().Inverted());
    EXPECT_EQ(press(osc, Qt::Key_O), CurveSound::SwitchedText(true));
    EXPECT_TRUE(osc.CBSom->isChecked());

    // Closing the window stops what plays.
    press(osc, Qt::Key_P);
    osc.close();
    EXPECT_FALSE(osc.isVisible());
    EXPECT_FALSE(platform.sound.playing);
}

TEST_F(PlotKeys, TheSoundIsOnWhereAScreenReaderRunsAndSaysWhereThereIsNone)
{
    platform.screenReader = true;
    TForm_Osciloscopio& osc = openXY();
    EXPECT_TRUE(osc.CBSom->isChecked());
    EXPECT_TRUE(osc.Explorer().Sound().On());
    press(osc, Qt::Key_Home);
    EXPECT_EQ(platform.sound.played.size(), 1u);
}

TEST_F(PlotKeys, ABuildWithoutSoundSaysSoAndTheKeysStillSpeak)
{
    platform.screenReader = true;
    platform.sound.makesSound = false;
    TForm_Osciloscopio& osc = openXY();
    EXPECT_FALSE(osc.CBSom->isChecked());
    EXPECT_FALSE(osc.CBSom->isEnabled());
    EXPECT_TRUE(osc.LSemSom->isVisibleTo(&osc));
    EXPECT_EQ(osc.LSemSom->text(), CurveSound::NoSoundText());
    EXPECT_EQ(press(osc, Qt::Key_O), CurveSound::NoSoundText());
    EXPECT_EQ(press(osc, Qt::Key_End), QStringLiteral("Vi1 2 V, Vo -15 V, saturado"));
    EXPECT_TRUE(press(osc, Qt::Key_P).endsWith(CurveSound::NoSoundText()));
}

TEST_F(PlotKeys, TabStillLeavesTheScreenAndOtherKeysAreLeftAlone)
{
    TForm_Osciloscopio& osc = openXY();
    osc.show();
    osc.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&osc));
    osc.Tela->setFocus(Qt::TabFocusReason);
    for (int key : {Qt::Key_Right, Qt::Key_End, Qt::Key_M, Qt::Key_O})
        QTest::keyClick(osc.Tela, Qt::Key(key));
    EXPECT_EQ(QApplication::focusWidget(), osc.Tela);
    QTest::keyClick(osc.Tela, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), osc.RBModoYT);
    osc.Tela->setFocus(Qt::TabFocusReason);
    QTest::keyClick(osc.Tela, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), osc.Tabela);
    // In the window in use, Esc on the screen stops what plays and leaves
    // the window open; then it closes the window, as before.
    osc.Tela->setFocus(Qt::TabFocusReason);
    press(osc, Qt::Key_P); // the sound switched on above
    ASSERT_TRUE(platform.sound.playing);
    EXPECT_EQ(press(osc, Qt::Key_Escape), QStringLiteral("Som parado"));
    EXPECT_FALSE(platform.sound.playing);
    EXPECT_TRUE(osc.isVisible());
    QTest::keyClick(osc.Tela, Qt::Key_Escape);
    EXPECT_FALSE(osc.isVisible());
    // With Ctrl or Alt a letter is not the screen's.
    EXPECT_FALSE(osc.Explorer().Key(Qt::Key_P, Qt::ControlModifier));
    EXPECT_FALSE(osc.Explorer().Key(Qt::Key_H, Qt::AltModifier));
    EXPECT_FALSE(osc.Explorer().Key(Qt::Key_Up, Qt::NoModifier));
}

} // namespace
