// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "AccessKeys.h"
#include "Application.h"
#include "FakePlatform.h"
#include "FlashingLabel.h"
#include "IntText.h"
#include "IoError.h"
#include "ProductInfo.h"
#include "Schematic.h"
#include "SpeedButton.h"
#include "SpinEdit.h"
#include "Timer.h"
#include "UiTestSupport.h"
#include "Uombrix.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace ombrix;
using ombrix::testing::FakePlatform;

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ErrorReport::SetPlatform(&platform); }
    void TearDown() override { ErrorReport::SetPlatform(nullptr); }

    // The circuit typed into the fields, in the field order.
    void type(std::initializer_list<const char*> texts)
    {
        std::size_t k = 0;
        for (const char* text : texts)
            form.Fields()[k++]->setText(QString::fromUtf8(text));
    }
    void setPtBr()
    {
        platform.regional = RegionalSettingsOf(QLocale(QLocale::Portuguese, QLocale::Brazil));
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(&form, &change);
    }

    FakePlatform platform;
    TForm1 form{platform};
};

} // namespace

TEST_F(MainWindowTest, StartsSwitchedOffWithItsLayout)
{
    EXPECT_EQ(platform.splashes, 1);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Ombrix"));
    EXPECT_EQ(form.centralWidget()->size(), QSize(716, 484));
    EXPECT_TRUE(form.SpeedButton1->isChecked());
    EXPECT_FALSE(form.SpeedButton2->isChecked());
    EXPECT_FALSE(form.Timer1->Enabled());
    EXPECT_EQ(form.Timer1->Interval(), 100);
    EXPECT_TRUE(form.Timer2->IsTicking());
    EXPECT_EQ(form.Timer2->Interval(), 200);
    EXPECT_EQ(form.Lvx->text(), QStringLiteral("0 mV"));
    EXPECT_EQ(form.Lvo->text(), QStringLiteral("0 V"));
    EXPECT_TRUE(form.FlashingLabel1->text().isEmpty());
    EXPECT_EQ(form.Lvx->geometry().right() + 1, 348);
    EXPECT_EQ(form.Lvo->geometry().right() + 1, 700);

    const char* values[] = {"0", "0", "-10000", "10000", "1", "1", "1", "1"};
    for (std::size_t k = 0; k < kFieldCount; ++k)
        EXPECT_EQ(form.Fields()[k]->text(), QString::fromLatin1(values[k]));
    EXPECT_EQ(form.SEr1->geometry(), QRect(152, 120, 65, 22));
    EXPECT_EQ(form.SElimInf->geometry(), QRect(512, 280, 57, 22));
    EXPECT_EQ(form.Image1->geometry(), QRect(88, 16, 609, 449));
    EXPECT_EQ(form.StatusBar1->geometry(), QRect(0, 465, 716, 19));
    EXPECT_EQ(form.Panels[0]->text(), QString::fromUtf16(product::kHomePage));

    // Tab order: SEr1, SEvi1, SEr2, SEvi2, SErx, SErf, SElimSup, SElimInf.
    const TSpinEdit* order[] = {form.SEr1, form.SEvi1, form.SEr2, form.SEvi2,
                                form.SErx, form.SErf, form.SElimSup, form.SElimInf};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        QWidget* next = order[i]->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        EXPECT_EQ(next, order[i + 1]) << i;
    }
}

TEST_F(MainWindowTest, FocusGoesToR1OnFirstActivation)
{
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_TRUE(form.SEr1->hasFocus());
    EXPECT_EQ(form.SEr1->selectedText(), QStringLiteral("1"));
}

TEST_F(MainWindowTest, SwitchRunsAndStopsTheTick)
{
    form.SpeedButton2->click();
    EXPECT_TRUE(form.Timer1->IsTicking());
    EXPECT_TRUE(form.SpeedButton2->isChecked());
    EXPECT_FALSE(form.SpeedButton1->isChecked());
    form.SpeedButton2->click(); // the pressed one stays pressed
    EXPECT_TRUE(form.SpeedButton2->isChecked());
    EXPECT_TRUE(form.Timer1->IsTicking());
    form.SpeedButton1->click();
    EXPECT_FALSE(form.Timer1->Enabled());
    EXPECT_TRUE(form.SpeedButton1->isChecked());
}

TEST_F(MainWindowTest, TickShowsTheResults)
{
    const struct {
        const char* what;
        std::initializer_list<const char*> fields; // Vi1 Vi2 LimInf LimSup R1 Rf R2 Rx
        const char* vx;
        const char* vo;
        bool saturated;
    } cases[] = {
        {"start-up values", {"0", "0", "-10000", "10000", "1", "1", "1", "1"}, "0 V", "0 V", false},
        {"R1 = 0", {"0", "0", "-10000", "10000", "0", "1", "1", "1"}, "0 V", "10000 V", true},
        {"empty R1 counts as 0", {"-3", "0", "-10000", "10000", "", "1", "1", "1"}, "0 V", "10000 V",
         true},
        {"empty LimInf counts as -10000",
         {"2000000000", "0", "", "10000", "1", "1", "1", "1"}, "0 V", "-10000 V", true},
        {"abc in LimSup counts as 0", {"-1000", "0", "-10000", "abc", "1", "1", "1", "1"}, "0 V",
         "0 V", true},
        {"typed beyond the range is used as typed",
         {"-15000000", "0", "-10000", "20000", "1", "1", "1", "1"}, "0 V", "15000 V", false},
        {"divider", {"0", "1000", "-10000", "10000", "1", "1", "1", "1"}, "0.5 V", "1 V", false},
    };
    form.SpeedButton2->click();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        type(c.fields);
        form.Timer1Timer();
        EXPECT_EQ(form.Lvx->text(), QString::fromLatin1(c.vx));
        EXPECT_EQ(form.Lvo->text(), QString::fromLatin1(c.vo));
        EXPECT_EQ(form.FlashingLabel1->text(),
                  c.saturated ? QStringLiteral("Saturado") : QString());
        EXPECT_EQ(form.Lvx->geometry().right() + 1, 348) << "right edge kept";
        EXPECT_EQ(form.Lvo->geometry().right() + 1, 700);
    }
    EXPECT_TRUE(platform.messageBoxes.isEmpty());
}

TEST_F(MainWindowTest, ShortCircuitSwitchesOffShowsOneBoxAndCompletesTheTick)
{
    type({"1000", "5", "-10000", "10000", "1", "1", "0", "0"});
    form.SpeedButton2->click();
    bool offDuringBox = false;
    platform.duringBox = [&] {
        offDuringBox = !form.Timer1->Enabled() && form.SpeedButton1->isChecked() &&
                       !form.SpeedButton2->isChecked();
        form.Lvo->setText(QStringLiteral("?")); // the captions come after the box
    };
    form.Timer1Timer();
    EXPECT_EQ(platform.messageBoxes, QStringList{QStringLiteral("Ombrix|Curto-circuito em Vi2")});
    EXPECT_TRUE(offDuringBox);
    EXPECT_EQ(form.Lvx->text(), QStringLiteral("0 V"));
    EXPECT_EQ(form.Lvo->text(), QStringLiteral("-1 V"));

    // Switched on again, the next tick repeats it; without Vi2 there is none.
    form.SpeedButton2->click();
    form.Timer1Timer();
    EXPECT_EQ(platform.messageBoxes.size(), 2);
    form.SEvi2->setText(QStringLiteral("0"));
    form.SpeedButton2->click();
    form.Timer1Timer();
    EXPECT_EQ(platform.messageBoxes.size(), 2);
    EXPECT_TRUE(form.Timer1->Enabled());
}

TEST_F(MainWindowTest, FollowsTheRegionalSettings)
{
    setPtBr();
    type({"0", "1000", "-10000", "10000", "1", "1", "1", "1"});
    form.Timer1Timer();
    EXPECT_EQ(form.Lvx->text(), QStringLiteral("0,5 V"));
    EXPECT_EQ(form.Lvo->text(), QStringLiteral("1 V"));

    form.SEvi1->clear();
    QTest::keyClicks(form.SEvi1, "1,5.");
    EXPECT_EQ(form.SEvi1->text(), QStringLiteral("1,5"));

    form.Timer2Timer();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                    .match(form.Panels[2]->text())
                    .hasMatch())
        << form.Panels[2]->text().toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"))
                    .match(form.Panels[3]->text())
                    .hasMatch())
        << form.Panels[3]->text().toStdString();
}

TEST(RegionalSettings, TimeFormatsLoseTheirTimeZone)
{
    const struct {
        const char* format;
        const char* without;
    } cases[] = {
        {"HH:mm:ss t", "HH:mm:ss"},
        {"h:mm:ss AP t", "h:mm:ss AP"},
        {"t HH:mm:ss", "HH:mm:ss"},
        {"HH:mm:ss tttt", "HH:mm:ss"},
        {"HH'h'mm 'at' ss", "HH'h'mm 'at' ss"},
        {"HH:mm:ss", "HH:mm:ss"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithoutTimeZone(QString::fromLatin1(c.format)), QString::fromLatin1(c.without));

    const RegionalSettings us = RegionalSettingsOf(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(us.decimalSeparator, QStringLiteral("."));
    EXPECT_FALSE(us.longTimeFormat.contains(u't'));
    // The clock follows the locale, its time zone left out. The blank before
    // "PM" is the locale data's own: a space in older data, a narrow
    // no-break space (U+202F) in newer.
    const QString shown = us.locale.toString(QTime(15, 4, 5), us.longTimeFormat);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^3:04:05[ \\x{00A0}\\x{202F}]PM$")).match(shown).hasMatch())
        << shown.toStdString();
    const RegionalSettings br = RegionalSettingsOf(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(br.decimalSeparator, QStringLiteral(","));
    EXPECT_EQ(br.locale.toString(QTime(9, 4, 5), br.longTimeFormat), QStringLiteral("09:04:05"));
}

TEST(AccessKeys, DistinctWithinAMenu)
{
    const struct {
        QStringList captions;
        QStringList shown;
    } cases[] = {
        {{"&Arquivo", "&Ajuda"}, {"&Arquivo", "A&juda"}},
        {{"&Novo", "-", "&Abrir", "&Salvar", "-", "&Sair"},
         {"&Novo", "-", "&Abrir", "&Salvar", "-", "Sa&ir"}},
        {{"Arquivo de ajuda", "Home-page", "-", "Sobre..."},
         {"&Arquivo de ajuda", "&Home-page", "-", "&Sobre..."}},
        {{"&a", "A", "&&b", "..."}, {"&a", "A", "&&&b", "..."}},
        {{"&b", "ab"}, {"&b", "&ab"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DistinctAccessKeys(c.captions), c.shown) << c.captions.join(u',').toStdString();
}

TEST_F(MainWindowTest, MenusShowDistinctKeysAndNoShortcuts)
{
    const QList<QAction*> bar = form.menuBar()->actions();
    ASSERT_EQ(bar.size(), 2);
    EXPECT_EQ(bar[0]->text(), QStringLiteral("&Arquivo"));
    EXPECT_EQ(bar[1]->text(), QStringLiteral("A&juda"));
    QStringList file, help;
    for (QAction* a : bar[0]->menu()->actions())
        file << (a->isSeparator() ? QStringLiteral("-") : a->text());
    for (QAction* a : bar[1]->menu()->actions())
        help << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(file, (QStringList{"&Novo", "-", "&Abrir", "&Salvar", "-", "Sa&ir"}));
    EXPECT_EQ(help, (QStringList{"&Arquivo de ajuda", "&Home-page", "-", "&Sobre..."}));
    // The one key of the window is the oscilloscope's, which no menu shows.
    for (QAction* a : form.findChildren<QAction*>()) {
        if (a != form.Osciloscopio1) {
            EXPECT_TRUE(a->shortcut().isEmpty()) << a->objectName().toStdString();
        }
    }
    EXPECT_EQ(form.Osciloscopio1->shortcut(), QKeySequence(Qt::Key_F8));
    for (QAction* menu : bar)
        EXPECT_FALSE(menu->menu()->actions().contains(form.Osciloscopio1));
    EXPECT_EQ(form.Close1->objectName(), QStringLiteral("Close1"));
}

TEST_F(MainWindowTest, ScreenReadersHearNamesWithUnitsRolesAndValues)
{
    // The inversor: 500 mV through 1 kΩ into 10 kΩ of feedback, read after a tick.
    type({"500", "0", "-10000", "10000", "1000", "10000", "1", "1"});
    form.Timer1Timer();
    const struct {
        QWidget* widget;
        const char* name;
        QAccessible::Role role;
        const char* value; // the text a spin box holds
    } cases[] = {
        {form.SEr1, "R1, em ohms", QAccessible::SpinBox, "1000"},
        {form.SEvi1, "Vi1, em milivolts", QAccessible::SpinBox, "500"},
        {form.SEr2, "R2, em ohms", QAccessible::SpinBox, "1"},
        {form.SEvi2, "Vi2, em milivolts", QAccessible::SpinBox, "0"},
        {form.SErx, "Rx, em ohms", QAccessible::SpinBox, "1"},
        {form.SErf, "Rf, em ohms", QAccessible::SpinBox, "10000"},
        {form.SElimSup, "LimSup, em volts", QAccessible::SpinBox, "10000"},
        {form.SElimInf, "LimInf, em volts", QAccessible::SpinBox, "-10000"},
        {form.SEr1->UpButton(), "Aumentar R1", QAccessible::Button, ""},
        {form.SElimInf->DownButton(), "Diminuir LimInf", QAccessible::Button, ""},
        {form.Lvx, "Vx: 0 V", QAccessible::StaticText, ""},
        {form.Lvo, "Vo: -5 V", QAccessible::StaticText, ""},
        {form.FlashingLabel1, "Não saturado", QAccessible::StaticText, ""},
        {form.SpeedButton1, "OFF", QAccessible::Button, ""},
        {form.SpeedButton2, "ON", QAccessible::Button, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c.widget);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(c.name));
        EXPECT_EQ(iface->role(), c.role);
        EXPECT_EQ(iface->text(QAccessible::Value), QString::fromUtf8(c.value));
    }
    const struct {
        QLabel* label;
        const char* description;
    } displays[] = {{form.Lvx, "tensão na entrada não inversora"},
                    {form.Lvo, "tensão de saída"},
                    {form.FlashingLabel1, "indicador de saturação da saída"}};
    for (const auto& d : displays)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(d.label)->text(QAccessible::Description),
                  QString::fromUtf8(d.description));

    form.SEr1->setText(QStringLiteral("0"));
    form.Timer1Timer();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form.FlashingLabel1)->text(QAccessible::Name),
              QStringLiteral("Saturado"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form.Lvo)->text(QAccessible::Name),
              QStringLiteral("Vo: 10000 V"));
}

TEST_F(MainWindowTest, FieldsAreSpinBoxesAScreenReaderCanReadStepAndEdit)
{
    const struct {
        TSpinEdit* field;
        const char* text;
        int value; // by the read rule
        int minimum;
        int maximum;
    } cases[] = {
        {form.SEr1, "1000", 1000, 0, 1000000000},
        {form.SElimInf, "-20000", -20000, -10000, 0}, // typed beyond the range: read as typed
        {form.SElimSup, "abc", 0, 0, 10000},
        {form.SEvi1, "-7", -7, INT32_MIN, INT32_MAX}, // no range at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field->objectName().toStdString());
        c.field->setText(QString::fromLatin1(c.text));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c.field);
        QAccessibleValueInterface* value = iface->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(iface->text(QAccessible::Value), QString::fromLatin1(c.text));
        EXPECT_EQ(value->currentValue().toInt(), c.value);
        EXPECT_EQ(value->minimumValue().toInt(), c.minimum);
        EXPECT_EQ(value->maximumValue().toInt(), c.maximum);
        EXPECT_EQ(value->minimumStepSize().toInt(), 1);
        QAccessibleTextInterface* text = iface->textInterface();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->characterCount(), int(qstrlen(c.text)));
        EXPECT_EQ(text->text(0, text->characterCount()), QString::fromLatin1(c.text));
        EXPECT_TRUE(iface->state().editable);
    }

    // A value set through the value interface follows the range rule; text
    // inserted through the editing interface is taken as a paste is.
    QAccessibleInterface* limSup = QAccessible::queryAccessibleInterface(form.SElimSup);
    limSup->valueInterface()->setCurrentValue(20000.4);
    EXPECT_EQ(form.SElimSup->text(), QStringLiteral("10000"));
    limSup->editableTextInterface()->replaceText(0, 5, QStringLiteral("7"));
    EXPECT_EQ(form.SElimSup->text(), QStringLiteral("7"));
    limSup->editableTextInterface()->insertText(1, QStringLiteral("x"));
    EXPECT_EQ(form.SElimSup->text(), QStringLiteral("7x"));

    // The caret's and the characters' places are on the field.
    form.show();
    QApplication::processEvents();
    form.SEr1->setText(QStringLiteral("123"));
    form.SEr1->setCursorPosition(1);
    QAccessibleTextInterface* r1 = QAccessible::queryAccessibleInterface(form.SEr1)->textInterface();
    const QRect first = r1->characterRect(0);
    const QRect third = r1->characterRect(2);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_LT(first.x(), third.x());
    const QRect field(form.SEr1->mapToGlobal(QPoint(0, 0)), form.SEr1->size());
    EXPECT_TRUE(field.contains(first.center()) && field.contains(third.center()));
    EXPECT_EQ(r1->offsetAtPoint(third.center()), 2);
}

TEST_F(MainWindowTest, SwitchSaysWhichIsPressedAndIsDrivenByItsActions)
{
    QAccessibleInterface* on = QAccessible::queryAccessibleInterface(form.SpeedButton2);
    QAccessibleInterface* off = QAccessible::queryAccessibleInterface(form.SpeedButton1);
    ASSERT_NE(on->actionInterface(), nullptr);
    EXPECT_TRUE(off->state().checked && off->state().pressed && off->state().checkable);
    EXPECT_FALSE(on->state().checked || on->state().pressed);
    EXPECT_TRUE(on->state().focusable);
    EXPECT_EQ(on->text(QAccessible::Description), QStringLiteral("Liga a simulação. Simulação desligada."));
    on->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(form.Timer1->Enabled());
    EXPECT_TRUE(on->state().checked && on->state().pressed);
    EXPECT_FALSE(off->state().checked || off->state().pressed);
    EXPECT_EQ(on->text(QAccessible::Description), QStringLiteral("Liga a simulação. Simulação ligada."));
    EXPECT_EQ(off->text(QAccessible::Description), QStringLiteral("Desliga a simulação. Simulação ligada."));
    off->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(form.Timer1->Enabled());
    EXPECT_TRUE(form.SpeedButton1->isChecked());
}

TEST_F(MainWindowTest, ScreenReadersAreToldOfEachNewReadingAndOfNothingElse)
{
    ombrix::testing::AccessibilitySpy spy;
    form.SpeedButton2->click();
    type({"500", "0", "-10000", "10000", "1000", "10000", "1", "1"});
    form.Timer1Timer();
    form.Timer1Timer(); // the same readings again
    EXPECT_EQ(spy.Names(form.Lvx, QAccessible::NameChanged), QStringList{"Vx: 0 V"});
    EXPECT_EQ(spy.Names(form.Lvo, QAccessible::NameChanged), QStringList{"Vo: -5 V"});
    EXPECT_EQ(spy.Count(form.FlashingLabel1, QAccessible::NameChanged), 0);

    form.SEr1->setText(QStringLiteral("0")); // saturates
    for (int tick = 0; tick < 5; ++tick)
        form.Timer1Timer();
    form.SEr1->setText(QStringLiteral("1000"));
    form.Timer1Timer();
    EXPECT_EQ(spy.Names(form.Lvo, QAccessible::NameChanged),
              (QStringList{"Vo: -5 V", "Vo: 10000 V", "Vo: -5 V"}));
    EXPECT_EQ(spy.Names(form.FlashingLabel1, QAccessible::NameChanged),
              (QStringList{"Saturado", "Não saturado"}));
    EXPECT_EQ(spy.Count(form.Lvx, QAccessible::NameChanged), 1);
    // A typed value is heard as typed text only; a stepped one as a spin
    // box's new value, once per change.
    EXPECT_EQ(spy.Count(form.SEr1, QAccessible::ValueChanged), 0);
    form.SEr1->Step(1);
    form.SElimSup->Step(1); // at its maximum already
    EXPECT_EQ(spy.Count(form.SEr1, QAccessible::ValueChanged), 1);
    EXPECT_EQ(spy.Count(form.SElimSup, QAccessible::ValueChanged), 0);
}

TEST_F(MainWindowTest, BlinkingIndicatorStaysInTheTreeAndIsNotReportedComingAndGoing)
{
    form.show();
    QApplication::processEvents();
    ombrix::testing::AccessibilitySpy spy;
    form.SEr1->setText(QStringLiteral("0"));
    form.Timer1Timer();
    QAccessibleInterface* indicator = QAccessible::queryAccessibleInterface(form.FlashingLabel1);
    const QRect place = indicator->rect();
    EXPECT_FALSE(place.isEmpty());
    for (int period = 0; period < 4; ++period) {
        const bool wasHidden = form.FlashingLabel1->isHidden();
        form.FlashingLabel1->TimerTick();
        EXPECT_NE(form.FlashingLabel1->isHidden(), wasHidden) << "it still blinks";
        EXPECT_FALSE(indicator->state().invisible) << period;
        EXPECT_EQ(indicator->rect(), place);
        EXPECT_EQ(indicator->text(QAccessible::Name), QStringLiteral("Saturado"));
        const QAccessibleInterface* parent = indicator->parent();
        EXPECT_GE(parent->indexOfChild(indicator), 0);
    }
    EXPECT_EQ(spy.Count(form.FlashingLabel1, QAccessible::ObjectShow), 0);
    EXPECT_EQ(spy.Count(form.FlashingLabel1, QAccessible::ObjectHide), 0);

    // An ordinary label hidden the same way is reported gone, which is what
    // the indicator must not be.
    form.Label1->setVisible(false);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(form.Label1)->state().invisible);
    EXPECT_EQ(spy.Count(form.Label1, QAccessible::ObjectHide), 1);
}

namespace {

// Presses Tab (or Shift+Tab) where the focus is, as the keyboard does.
QWidget* pressTab(bool back = false)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus)
        QTest::keyClick(focus, back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
    return QApplication::focusWidget();
}

} // namespace

TEST_F(MainWindowTest, TabFollowsTheSchematicThenTheSwitchAndComesBackToR1)
{
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(form.SEr1->hasFocus());
    const QImage onUnfocused = form.SpeedButton2->grab().toImage();

    const QWidget* expected[] = {form.SEvi1,    form.SEr2,     form.SEvi2,        form.SErx,
                                 form.SErf,     form.SElimSup, form.SElimInf,     form.SpeedButton1,
                                 form.SpeedButton2, form.SEr1};
    for (const QWidget* next : expected)
        EXPECT_EQ(pressTab(), next) << next->objectName().toStdString();
    EXPECT_EQ(pressTab(true), form.SpeedButton2) << "Shift+Tab from R1";

    // Reached by the keyboard, the button shows its focus; left, it is drawn
    // as before.
    const QImage onFocused = form.SpeedButton2->grab().toImage();
    EXPECT_NE(onFocused, onUnfocused);
    pressTab();
    EXPECT_EQ(form.SpeedButton2->grab().toImage(), onUnfocused);

    // A click switches without taking the focus from the field.
    QTest::mouseClick(form.SpeedButton2, Qt::LeftButton);
    EXPECT_TRUE(form.Timer1->Enabled());
    EXPECT_TRUE(form.SEr1->hasFocus());
}

TEST_F(MainWindowTest, AFieldReachedByTheKeyboardShowsAClearFrame)
{
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(form.SEr1->hasFocus());
    const QColor dark = form.SEr1->palette().color(QPalette::WindowText);
    // The frame: two pixels deep on every side, in the text's dark colour.
    const auto framed = [&](TSpinEdit* field) {
        const QImage image = field->grab().toImage();
        const int w = image.width(), h = image.height();
        for (const QPoint p : {QPoint(0, h / 2), QPoint(1, h / 2), QPoint(w - 1, h / 2), QPoint(w - 2, h / 2),
                               QPoint(w / 4, 0), QPoint(w / 4, 1), QPoint(w / 4, h - 1), QPoint(w / 4, h - 2)})
            if (image.pixelColor(p) != dark)
                return false;
        return true;
    };
    // Focused at start, before any key: as a mouse user has always seen it.
    EXPECT_FALSE(framed(form.SEr1));
    const QImage vi1Before = form.SEvi1->grab().toImage();

    for (TSpinEdit* field : {form.SEvi1, form.SEr2}) {
        pressTab();
        ASSERT_TRUE(field->hasFocus());
        EXPECT_TRUE(framed(field)) << field->objectName().toStdString();
    }
    EXPECT_FALSE(framed(form.SEvi1)) << "left, the frame goes";
    EXPECT_EQ(form.SEvi1->grab().toImage(), vi1Before);
    // The supply fields' grey face too.
    pressTab();
    EXPECT_TRUE(framed(form.SEvi2));
}

TEST_F(MainWindowTest, MouseUserSeesTheSwitchAsBefore)
{
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const QImage before = form.SpeedButton1->grab().toImage();
    // Focused by the program rather than by Tab: no focus rectangle.
    form.SpeedButton1->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(form.SpeedButton1->hasFocus());
    EXPECT_EQ(form.SpeedButton1->grab().toImage(), before);
    EXPECT_EQ(form.SpeedButton1->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(form.SEr1->UpButton()->focusPolicy(), Qt::NoFocus);
}

TEST_F(MainWindowTest, SwitchAnswersSpaceAndEnterButNotTheArrows)
{
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const struct {
        TSpeedButton* button;
        Qt::Key key;
        bool ticking;
    } presses[] = {
        {form.SpeedButton2, Qt::Key_Space, true},  {form.SpeedButton1, Qt::Key_Return, false},
        {form.SpeedButton2, Qt::Key_Enter, true},  {form.SpeedButton1, Qt::Key_Space, false},
        {form.SpeedButton1, Qt::Key_Right, false}, {form.SpeedButton1, Qt::Key_Down, false},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.key);
        p.button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(p.button, p.key);
        EXPECT_EQ(form.Timer1->Enabled(), p.ticking);
        EXPECT_EQ(form.SpeedButton2->isChecked(), p.ticking);
        EXPECT_TRUE(p.button->hasFocus());
    }
}

TEST_F(MainWindowTest, MenusOpenByTheirAccessKeysFromAField)
{
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(form.SEr1->hasFocus());
    form.SEr1->setText(QStringLiteral("5"));
    QTest::keyClick(form.SEr1, Qt::Key_A, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr) << "Alt+A opened no menu";
    EXPECT_EQ(menu->objectName(), QStringLiteral("Arquivo1"));
    QTest::keyClick(menu, Qt::Key_N); // "&Novo"
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(form.SEr1->text(), QStringLiteral("1"));
    EXPECT_TRUE(form.SEr1->hasFocus()) << "the focus comes back to the field";

    QTest::keyClick(form.SEr1, Qt::Key_J, Qt::AltModifier);
    menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr) << "Alt+J opened no menu";
    EXPECT_EQ(menu->objectName(), QStringLiteral("Ajuda1"));
    QTest::keyClick(menu, Qt::Key_H); // "&Home-page"
    ASSERT_EQ(platform.opened.size(), 1u);
    EXPECT_EQ(platform.opened[0], QUrl(QString::fromUtf16(product::kHomePage)));
}

TEST_F(MainWindowTest, HelpCommandsAskTheShellForTheExactTargets)
{
    form.Manual1->trigger();
    form.Homepage1->trigger();
    ASSERT_EQ(platform.opened.size(), 2u);
    EXPECT_EQ(platform.opened[0], QUrl::fromLocalFile(QDir::current().absoluteFilePath("Ombrix.pdf")));
    EXPECT_TRUE(platform.opened[0].isLocalFile());
    EXPECT_EQ(platform.opened[1], QUrl(QStringLiteral("https://kestrovan.com.br")));
    EXPECT_TRUE(platform.errorBoxes.isEmpty());
}

TEST_F(MainWindowTest, WithAScreenReaderRunningHelpOpensTheAccessiblePage)
{
    // A screen reader cannot read the PDF: while one is running (Qt's
    // accessibility active), "Arquivo de ajuda" opens the manual's page
    // beside it, and the PDF again once it has stopped.
    {
        const ombrix::testing::AccessibilitySpy screenReader;
        ASSERT_TRUE(QAccessible::isActive());
        form.Manual1->trigger();
    }
    ASSERT_FALSE(QAccessible::isActive());
    form.Manual1->trigger();
    ASSERT_EQ(platform.opened.size(), 2u);
    EXPECT_EQ(platform.opened[0], QUrl::fromLocalFile(QDir::current().absoluteFilePath("Ombrix.html")));
    EXPECT_EQ(platform.opened[1], QUrl::fromLocalFile(QDir::current().absoluteFilePath("Ombrix.pdf")));
    EXPECT_TRUE(platform.errorBoxes.isEmpty());
}

// ---------------------------------------------------------------- error report

TEST(ErrorReport, PeriodAfterALetterOrDigitOnly)
{
    EXPECT_EQ(ErrorReport::BoxText("'abc' is not a valid integer value"),
              QStringLiteral("'abc' is not a valid integer value."));
    EXPECT_EQ(ErrorReport::BoxText("I/O error 112"), QStringLiteral("I/O error 112."));
    EXPECT_EQ(ErrorReport::BoxText("Done."), QStringLiteral("Done."));
    EXPECT_EQ(ErrorReport::BoxText("Really!"), QStringLiteral("Really!"));
    EXPECT_EQ(ErrorReport::BoxText("x-"), QStringLiteral("x-"));
    EXPECT_EQ(ErrorReport::BoxText("Ação"), QStringLiteral("Ação."));
    EXPECT_EQ(ErrorReport::BoxText(""), QString());
}

namespace {

class Thrower : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            ombrix::StrToInt("abc");
        return QObject::event(e);
    }
};

} // namespace

TEST(ErrorReport, WhatEscapesAHandlerIsShownOnceAndTheProgramGoesOn)
{
    FakePlatform platform;
    ErrorReport::SetPlatform(&platform);

    // From an event handler, through the application's notify.
    Thrower thrower;
    QEvent user(QEvent::User);
    QApplication::sendEvent(&thrower, &user);
    EXPECT_EQ(platform.errorBoxes,
              QStringList{QStringLiteral("Ombrix|'abc' is not a valid integer value.")});

    // From a timer tick. Errors raised while the box is open are shown after
    // it closes, in order, one box at a time.
    TTimer timer(nullptr, 100, false);
    timer.SetOnTimer([] { throw EInOutError(112); });
    int open = 0;
    int most = 0;
    int raised = 0;
    platform.duringBox = [&] {
        most = std::max(most, ++open);
        if (raised < 2)
            ErrorReport::Show(QStringLiteral("while open %1").arg(++raised));
        --open;
    };
    timer.Tick();
    EXPECT_EQ(platform.errorBoxes,
              (QStringList{QStringLiteral("Ombrix|'abc' is not a valid integer value."),
                           QStringLiteral("Ombrix|I/O error 112."),
                           QStringLiteral("Ombrix|while open 1."),
                           QStringLiteral("Ombrix|while open 2.")}));
    EXPECT_EQ(most, 1) << "a box was stacked on another";
    timer.Tick(); // and the report is ready for the next one
    EXPECT_EQ(platform.errorBoxes.size(), 5);
    ErrorReport::SetPlatform(nullptr);
}

TEST(QtPlatform, FileDialogsListTheTypeByItsDescription)
{
    QtPlatform platform;
    const FileDialogSettings settings{QStringLiteral("Ombrix File (*.obx1)"), QStringLiteral("obx1")};
    for (bool saving : {false, true}) {
        bool seen = false;
        ombrix::testing::WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            seen = true;
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr);
            ASSERT_EQ(types->count(), 1);
            EXPECT_EQ(types->itemText(0), QStringLiteral("Ombrix File"));
            EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("obx1"));
            dialog->reject();
        });
        QString name;
        bool opened = false;
        if (saving)
            name = platform.SaveFileName(nullptr, settings);
        else
            platform.OpenFile(nullptr, settings, [&](const QString&) { opened = true; });
        EXPECT_TRUE(seen);
        EXPECT_TRUE(name.isEmpty()) << "a cancelled dialog gives no name";
        EXPECT_FALSE(opened) << "a cancelled dialog opens nothing";
    }
}

TEST(QtPlatform, BoxesHaveTheirIconsCaptionAndOneOkButton)
{
    QtPlatform platform;
    const struct {
        bool error;
        QMessageBox::Icon icon;
        QString text;
    } cases[] = {
        {true, QMessageBox::Critical, QStringLiteral("'' is not a valid integer value.")},
        // Markup from a file's line or a link's value is shown as it is.
        {true, QMessageBox::Critical, QStringLiteral("'<b>1</b><script>x</script>' is not a valid integer value.")},
        {false, QMessageBox::NoIcon, QStringLiteral("Curto-circuito em Vi2")},
    };
    for (const auto& c : cases) {
        bool seen = false;
        ombrix::testing::WhenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            seen = true;
            EXPECT_EQ(box->icon(), c.icon);
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Ombrix"));
            EXPECT_EQ(box->text(), c.text);
            // What is read from the box is the text itself, tags and all.
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(label);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->text(QAccessible::Name), c.text);
            ASSERT_EQ(box->buttons().size(), 1);
            EXPECT_EQ(box->buttons().first()->text(), QStringLiteral("OK"));
            QTest::keyClick(box, c.error ? Qt::Key_Return : Qt::Key_Escape);
        });
        if (c.error)
            platform.ShowErrorBox(QStringLiteral("Ombrix"), c.text);
        else
            platform.ShowMessageBox(QStringLiteral("Ombrix"), c.text);
        EXPECT_TRUE(seen);
    }
}

TEST_F(MainWindowTest, IndicatorIsSizedToItsTextInsideTheAmplifier)
{
    form.SEr1->setText(QStringLiteral("0"));
    form.Timer1Timer();
    const QRect r = form.FlashingLabel1->geometry();
    EXPECT_EQ(r.topLeft(), QPoint(384, 200));
    EXPECT_GE(r.width(), form.FlashingLabel1->fontMetrics().horizontalAdvance(QStringLiteral("Saturado")));
    // Inside the triangle, whose left side is at x = 265 + 88 and apex at (520 + 88, 195 + 16).
    EXPECT_LT(r.right(), 520 + 88 - 60);
    form.show();
    QApplication::processEvents();
    form.FlashingLabel1->setVisible(true);
    EXPECT_TRUE(form.FlashingLabel1->isVisible());
    EXPECT_FALSE(form.FlashingLabel1->visibleRegion().isEmpty());
}
