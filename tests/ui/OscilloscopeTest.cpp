// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "Application.h"
#include "ChartNews.h"
#include "FakePlatform.h"
#include "OscilloscopeFixture.h"
#include "FlashingLabel.h"
#include "OscilloscopeScreen.h"
#include "ScaleKnob.h"
#include "Schematic.h"
#include "SpeedButton.h"
#include "SpinEdit.h"
#include "Timer.h"
#include "UiTestSupport.h"
#include "Unit_Osciloscopio.h"
#include "Uombrix.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <iterator>

using namespace ombrix;
using ombrix::testing::FakePlatform;
using ombrix::testing::OscilloscopeTest;

namespace {

// What a context menu offers, read as it opens and then closed.
QStringList contextMenuOf(QWidget* target)
{
    QStringList items;
    // Queued before the event goes out, so that it fires inside the event loop the menu runs while
    // sendEvent waits. The lambda holds items by reference and must therefore run before this
    // function returns.
    QTimer::singleShot(0, [&items] {
        // With no popup open the cast gives null and the list stays empty, which the caller sees
        // as a failed comparison.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : menu->actions())
                items << (a->isSeparator() ? QStringLiteral("-") : a->text());
            // Closing the menu ends its loop and lets sendEvent return.
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(target, &event);
    return items;
}

} // namespace

TEST_F(OscilloscopeTest, OpensFromItsKeyAndTheContextMenusLeavingTheMainWindowAsItIs)
{
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const QSize before = form.size();
    const QRect aboveStatusBar(0, 0, 716, 465); // the clock may tick meanwhile
    const QImage pixels = form.centralWidget()->grab(aboveStatusBar).toImage();
    // Null until the first opening, so the window found after F8 is one the key has made.
    EXPECT_EQ(form.Oscilloscope(), nullptr);

    // The key goes to an edit field and not to the form, which shows that F8 works while a value
    // is being typed.
    QTest::keyClick(form.SEr1, Qt::Key_F8);
    TForm_Osciloscopio* osc = form.Oscilloscope();
    ASSERT_NE(osc, nullptr);
    EXPECT_TRUE(osc->isVisible());
    EXPECT_EQ(osc->windowTitle(), QStringLiteral("Osciloscópio"));
    EXPECT_EQ(form.size(), before);
    EXPECT_EQ(form.centralWidget()->grab(aboveStatusBar).toImage(), pixels);
    // indexOf gives -1 for text that is absent, so the phrase may stand anywhere in the
    // description.
    EXPECT_NE(form.accessibleDescription().indexOf(QStringLiteral("F8 abre o osciloscópio")), -1);
    EXPECT_NE(form.accessibleDescription().indexOf(QStringLiteral("Shift+F10")), -1);
    // Opened again, the same window.
    form.Osciloscopio1->trigger();
    EXPECT_EQ(form.Oscilloscope(), osc);
    // The schematic's menu, and a field's with its editing items first.
    EXPECT_EQ(contextMenuOf(form.Image1), QStringList{QStringLiteral("&Osciloscópio")});
    const QStringList fieldMenu = contextMenuOf(form.SEr1);
    // Stops the test here on a short list, since the lines below index from its end: one item of
    // the field's own, the separator and the oscilloscope's entry make three.
    ASSERT_GE(fieldMenu.size(), 3);
    EXPECT_EQ(fieldMenu.last(), QStringLiteral("&Osciloscópio"));
    EXPECT_EQ(fieldMenu[fieldMenu.size() - 2], QStringLiteral("-"));
    EXPECT_GT(fieldMenu.size(), 3) << "the field's own items are kept";


}

TEST_F(OscilloscopeTest, ControlsAreNamedWithTheirUnitsInOneTabRoundWithAFocusShown)
{
    TForm_Osciloscopio& osc = openOnInversor();
    // The names are what a screen reader says, so each field's name carries its unit. A control
    // added to the window needs its row here, and its place in the stops below if Tab halts at it.
    const struct {
        QWidget* widget;
        const char* name;
        QAccessible::Role role;
    } controls[] = {
        {osc.Tela, "Tela do osciloscópio", QAccessible::Chart},
        {osc.RBModoYT, "Modo Y-T: tensões no tempo", QAccessible::RadioButton},
        {osc.RBModoXY, "Modo X-Y: Vo contra a entrada", QAccessible::RadioButton},
        {osc.RBSenoidal, "Onda senoidal", QAccessible::RadioButton},
        {osc.RBTriangular, "Onda triangular", QAccessible::RadioButton},
        {osc.RBQuadrada, "Onda quadrada", QAccessible::RadioButton},
        {osc.SEAmplitude, "Amplitude do gerador, em milivolts de pico", QAccessible::SpinBox},
        {osc.SEFrequencia, "Frequência do gerador, em hertz", QAccessible::SpinBox},
        {osc.RBVi1, "Gerador em Vi1", QAccessible::RadioButton},
        {osc.RBVi2, "Gerador em Vi2", QAccessible::RadioButton},
        {osc.KCanal1, "Canal 1, entrada, volts por divisão", QAccessible::SpinBox},
        {osc.KCanal2, "Canal 2, Vo, volts por divisão", QAccessible::SpinBox},
        {osc.KTempo, "Base de tempo, tempo por divisão", QAccessible::SpinBox},
        {osc.CBSom, "Som da curva", QAccessible::CheckBox},
        {osc.CBInverter, "Inverter tons: tensão mais alta, nota mais grave", QAccessible::CheckBox},
        {osc.Tabela, "Tabela dos pontos X-Y: Vi1 de -1 V a 1 V, a cada 0.05 V", QAccessible::Table},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c.widget);
        // An assertion that ends the test, because the pointer is used on the next lines.
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(c.name));
        EXPECT_EQ(iface->role(), c.role);
    }
    // Tab stops once in each group of choices (at the chosen one, the
    // arrows move within it), then at each field, and goes round; Shift+Tab
    // leaves the screen backwards; neither is kept in the table.
    osc.show();
    osc.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&osc));
    osc.Tela->setFocus(Qt::TabFocusReason);
    // Twelve stops for the sixteen controls above: the four left out are the radio buttons not
    // chosen in their groups (X-Y, triangular, square and Vi2). The screen comes last because the
    // walk starts from it, which proves the round closes.
    const QWidget* stops[] = {osc.RBModoYT, osc.RBSenoidal, osc.SEAmplitude, osc.SEFrequencia, osc.RBVi1,
                              osc.KCanal1,  osc.KCanal2,    osc.KTempo,      osc.CBSom,        osc.CBInverter,
                              osc.Tabela,   osc.Tela};
    for (const QWidget* next : stops) {
        // The key is sent to whatever holds the focus now, as a keyboard would, so one wrong stop
        // also shifts the ones after it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    QTest::keyClick(osc.Tela, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), osc.Tabela);
    QTest::keyClick(osc.Tabela, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), osc.Tabela);
    osc.RBModoYT->setFocus(Qt::TabFocusReason);
    // The arrow both moves to the next button of the group and chooses it, and the picture's mode
    // follows with no tick in between.
    QTest::keyClick(osc.RBModoYT, Qt::Key_Right);
    EXPECT_TRUE(osc.RBModoXY->isChecked());
    EXPECT_EQ(osc.Tela->Picture().mode, ScreenMode::XY);
    // The knobs say their setting with its unit.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(osc.KCanal2)->text(QAccessible::Value), QStringLiteral("5 V/div"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(osc.KTempo)->text(QAccessible::Value),
              QStringLiteral("200 µs/div"));
    // The screen shows where the focus is.
    osc.KTempo->setFocus(Qt::TabFocusReason);
    // Taken with the focus on a knob, so that the two pictures differ by the focus alone.
    const QImage unfocused = osc.Tela->grab().toImage();
    osc.Tela->setFocus(Qt::TabFocusReason);
    EXPECT_NE(osc.Tela->grab().toImage(), unfocused);
    // Escape closes it, and the main window stays.
    QTest::keyClick(osc.Tela, Qt::Key_Escape);
    EXPECT_FALSE(osc.isVisible());
}

TEST_F(OscilloscopeTest, FollowsTheFieldsAtEachTickAndSaysWhenTheSimulationIsOff)
{
    TForm_Osciloscopio& osc = openOnInversor();
    // The field is in millivolts: 2000 is a 2 V peak. A gain of -10 would ask for 20 V, so Vo is
    // held at 15 V on both sides and swings 30 V. The gain shown stays -10, the slope of the
    // straight part, and not the -7.5 that the clipped peaks would give.
    osc.SEAmplitude->setValue(2000);
    EXPECT_EQ(osc.LCanal1->text(), QStringLiteral("CH1 (Vi1): máx 2 V, mín -2 V, pico a pico 4 V"));
    EXPECT_EQ(osc.LCanal2->text(), QStringLiteral("CH2 (Vo): máx 15 V, mín -15 V, pico a pico 30 V"));
    EXPECT_EQ(osc.LGanho->text(), QStringLiteral("Ganho (Vo/Vi1): -10 V/V"));
    EXPECT_EQ(osc.FlashingLabel1->text(), QStringLiteral("Saturado"));
    EXPECT_NE(osc.Description().indexOf(QStringLiteral("invertida em relação a Vi1 (ganho -10)")), -1)
        << osc.Description().toStdString();

    // R1 typed as 2000: the next tick halves the gain, unclipped at 10 V.
    form.SEr1->setText(QStringLiteral("2000"));
    EXPECT_EQ(osc.LGanho->text(), QStringLiteral("Ganho (Vo/Vi1): -10 V/V")) << "not before the tick";
    // The tick is called directly, so the test doesn't wait for the timer. A 2 V peak at a gain of
    // -5 gives 10 V, inside the 15 V limits, and the saturation label changes with it.
    form.Timer1Timer();
    EXPECT_EQ(osc.LGanho->text(), QStringLiteral("Ganho (Vo/Vi1): -5 V/V"));
    EXPECT_EQ(osc.LCanal2->text(), QStringLiteral("CH2 (Vo): máx 10 V, mín -10 V, pico a pico 20 V"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(osc.FlashingLabel1)->text(QAccessible::Name),
              QStringLiteral("Não saturado"));

    // X-Y: the corners move to -3 V and 3 V.
    osc.RBModoXY->setChecked(true);
    EXPECT_EQ(osc.Tela->Picture().mode, ScreenMode::XY);
    // A corner lies where the gain times Vi1 reaches a limit: 15 V / 5 = 3 V, against 1.5 V at the
    // earlier gain of -10. It is described even though the generator swings only 2 V.
    EXPECT_NE(osc.Description().indexOf(QStringLiteral("de Vi1 = -3 V, onde encontra LimSup, 15 V, a Vi1 = 3 V")),
              -1)
        << osc.Description().toStdString();
    // The operating point follows Vi1.
    form.SEvi1->setText(QStringLiteral("1000"));
    // 1000 mV in the field is 1 V, and -5 times that is the -5 V expected.
    form.Timer1Timer();
    EXPECT_NE(osc.Description().indexOf(QStringLiteral("Ponto de operação: Vi1 1 V, Vo -5 V.")), -1)
        << osc.Description().toStdString();

    form.SpeedButton1->click();
    // Switched off, the picture keeps no frame at all, so code that reads the frame must test it
    // first. The gain becomes a dash and not a stale number.
    EXPECT_FALSE(osc.Tela->Picture().simulationOn);
    EXPECT_FALSE(osc.Tela->Picture().frame);
    EXPECT_TRUE(osc.Description().startsWith(QStringLiteral("Simulação desligada")));
    EXPECT_EQ(osc.LGanho->text(), QStringLiteral("Ganho (Vo/Vi1): —"));
}

TEST_F(OscilloscopeTest, TheShortInVi2IsShownAndNotDrawn)
{
    // The fields are fine (Vi2 at 0); the generator on Vi2 shorts it.
    type({"0", "0", "-15", "15", "1000", "10000", "0", "0"});
    form.SpeedButton2->click();
    form.Osciloscopio1->trigger();
    TForm_Osciloscopio& osc = *form.Oscilloscope();
    osc.RBVi2->setChecked(true);
    form.Timer1Timer();
    // The short is told in the oscilloscope's own texts: no message box opens and the timer keeps
    // running.
    EXPECT_TRUE(platform.messageBoxes.isEmpty());
    EXPECT_TRUE(form.Timer1->Enabled());
    // Unlike a simulation switched off, a short still has a frame, with its flag set. The
    // assertion guards the dereferences below.
    ASSERT_TRUE(osc.Tela->Picture().frame);
    EXPECT_TRUE(osc.Tela->Picture().frame->yt.shortCircuit);
    EXPECT_EQ(osc.LCanal2->text(), QStringLiteral("CH2 (Vo): Curto-circuito em Vi2"));
    EXPECT_NE(osc.Description().indexOf(QStringLiteral("Curto-circuito em Vi2")), -1);
    // Drawn, the screen says so too: it differs from the same screen without the short.
    const QImage shorted = osc.Tela->grab().toImage();
    // Choosing the other input recomputes the frame at once, as no tick is called before the flag
    // is read.
    osc.RBVi1->setChecked(true);
    EXPECT_FALSE(osc.Tela->Picture().frame->yt.shortCircuit);
    EXPECT_NE(osc.Tela->grab().toImage(), shorted);
}

TEST_F(OscilloscopeTest, ThePointsTableIsATableAScreenReaderWalks)
{
    TForm_Osciloscopio& osc = openOnInversor();
    osc.SEAmplitude->setValue(2000);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(osc.Tabela);
    ASSERT_NE(table, nullptr);
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    // From -2 V to 2 V in steps of 0.1 V makes 41 rows. The amplitude changes the step and not the
    // count: at 1 V the step is 0.05 V.
    EXPECT_EQ(cells->rowCount(), 41);
    EXPECT_EQ(cells->columnCount(), 3);
    EXPECT_EQ(cells->columnDescription(0), QStringLiteral("Vi1"));
    // Asks for the cell afresh at each call, so the same lambda reads the new text after the
    // locale changes.
    const auto cell = [cells](int row, int column) { return cells->cellAt(row, column)->text(QAccessible::Name); };
    EXPECT_EQ(cell(0, 0), QStringLiteral("-2 V"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("15 V"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("saturado"));
    // Row 5 is -2 V + 5 × 0.1 V = -1.5 V, where Vo reaches 15 V exactly. Reaching the limit still
    // counts as linear; only going past it is saturated, as in row 0.
    EXPECT_EQ(cell(5, 0), QStringLiteral("-1.5 V"));
    EXPECT_EQ(cell(5, 2), QStringLiteral("linear"));
    EXPECT_EQ(cell(20, 1), QStringLiteral("0 V"));

    // With the regional comma, every number of the window has it.
    platform.regional = RegionalSettingsOf(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(&osc, &change);
    EXPECT_EQ(cell(5, 0), QStringLiteral("-1,5 V"));
    EXPECT_EQ(osc.KTempo->text(), QStringLiteral("200 µs/div"));
    // The setting is in millivolts: 500 reads as half a volt per division.
    osc.KCanal1->SetSetting(500);
    EXPECT_EQ(osc.KCanal1->text(), QStringLiteral("0,5 V/div"));
    EXPECT_EQ(osc.Tela->Picture().separator, ",");
}

TEST(ChartNews, SaysANewDescriptionAtMostOnceASecondAndOnlyWhereItIsUsed)
{
    // The clock is a variable in milliseconds that the lambda reads by reference, so the test
    // moves time by assigning to it and never sleeps.
    std::int64_t now = 0;
    QStringList said;
    ChartNews news([&now] { return now; }, [&said](const QString& text, Politeness) { said << text; });
    news.Shows(QStringLiteral("a"), true);
    // The same text again is dropped whatever the time.
    news.Shows(QStringLiteral("a"), true);
    now = 300;
    news.Shows(QStringLiteral("b"), true); // too soon
    now = 600;
    news.Shows(QStringLiteral("c"), true); // too soon
    now = 1000;
    // Exactly 1000 ms after "a" is already enough. "b" was replaced while it waited and is never
    // said.
    news.Shows(QStringLiteral("c"), true); // the newest, a second on
    now = 2500;
    // 1500 ms after "c" the interval has passed, so only the false flag keeps this one silent.
    news.Shows(QStringLiteral("d"), false); // the window is not in use
    now = 2600;
    // Said now, which shows that a text offered while the window was unused isn't taken as already
    // said.
    news.Shows(QStringLiteral("d"), true);
    EXPECT_EQ(said, (QStringList{"a", "c", "d"}));
    // What the screen reader has just read as the window was entered is not
    // said again.
    now = 5000;
    news.Read(QStringLiteral("e"));
    news.Shows(QStringLiteral("e"), true);
    now = 6000;
    // A full second after the reading, the interval no longer explains the silence: the text is
    // held back because it is the one last read.
    news.Shows(QStringLiteral("e"), true);
    EXPECT_EQ(said.size(), 3);
}
