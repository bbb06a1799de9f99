// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The main window used from the keyboard alone and through a screen reader:
// what it tells the accessibility layer, the Tab order, the focus shown,
// the switch's and the menus' keys.

#include "FlashingLabel.h"
#include "MainWindowFixture.h"
#include "ProductInfo.h"
#include "SpeedButton.h"
#include "SpinEdit.h"
#include "Timer.h"
#include "UiTestSupport.h"
#include "Uombrix.h"

#include <gtest/gtest.h>

#include <optional>

#include <QAccessible>
#include <QImage>
#include <QLocale>
#include <QToolTip>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QUrl>

using namespace ombrix;
using ombrix::testing::MainWindowTest;

// Looks at the window from two sides: it asks Qt's accessible interfaces for names, descriptions,
// roles, values and states, and it sends key presses and compares focus, timer state and grabbed
// images. Ticks and blinks are made by calling the timer handlers directly, so a change happens
// when the test asks for it and not after some elapsed time. Tests that depend on the focus call
// activate() first. Tests that count what a client is told create an AccessibilitySpy before the
// changes they count.
TEST_F(MainWindowTest, ScreenReadersHearNamesWithUnitsRolesAndValues)
{
    // The inversor example, read after a tick.
    type(ExampleNamed("inversor"));
    // Gives the readings expected below: Vi2 = 0 puts Vx at 0 V, and Vo is -Rf/R1 times Vi1, so
    // -10000/1000 times 500 mV is -5 V, inside the limits of -15 and 15.
    form.Timer1Timer();
    const struct {
        QWidget* widget;
        const char* name;
        QAccessible::Role role;
        const char* value; // the text a spin box holds
    } cases[] = {
        {form.SEr1, "R1, em ohms", QAccessible::SpinBox, "1000"},
        {form.SEvi1, "Vi1, em milivolts", QAccessible::SpinBox, "500"},
        {form.SEr2, "R2, em ohms", QAccessible::SpinBox, "1000"},
        {form.SEvi2, "Vi2, em milivolts", QAccessible::SpinBox, "0"},
        {form.SErx, "Rx, em ohms", QAccessible::SpinBox, "1000"},
        {form.SErf, "Rf, em ohms", QAccessible::SpinBox, "10000"},
        {form.SElimSup, "LimSup, em volts", QAccessible::SpinBox, "15"},
        {form.SElimInf, "LimInf, em volts", QAccessible::SpinBox, "-15"},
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
        // Fatal, because the interface is dereferenced on the next lines.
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
    // The three labels were in the table above, so their interfaces are already known to exist.
    for (const auto& d : displays)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(d.label)->text(QAccessible::Description),
                  QString::fromUtf8(d.description));

    // R1 = 0 is a case of its own in the model: the output goes to the upper limit, here 15 V, and
    // counts as saturated. The new value reaches the labels through the tick that follows.
    form.SEr1->setText(QStringLiteral("0"));
    form.Timer1Timer();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form.FlashingLabel1)->text(QAccessible::Name),
              QStringLiteral("Saturado"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form.Lvo)->text(QAccessible::Name),
              QStringLiteral("Vo: 15 V"));
}

TEST_F(MainWindowTest, FieldsAreSpinBoxesAScreenReaderCanReadStepAndEdit)
{
    // Text and value are listed apart because the field keeps what was typed: "abc" stays as text
    // while the value read is the field's minimum, 0.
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
        // For "-20000" the value lies below the minimum reported on the next line: the range is
        // told to the client but does not alter what is read.
        EXPECT_EQ(value->currentValue().toInt(), c.value);
        EXPECT_EQ(value->minimumValue().toInt(), c.minimum);
        EXPECT_EQ(value->maximumValue().toInt(), c.maximum);
        EXPECT_EQ(value->minimumStepSize().toInt(), 1);
        QAccessibleTextInterface* text = iface->textInterface();
        ASSERT_NE(text, nullptr);
        // The texts are plain ASCII, so their length in bytes is also their number of characters.
        EXPECT_EQ(text->characterCount(), int(qstrlen(c.text)));
        EXPECT_EQ(text->text(0, text->characterCount()), QString::fromLatin1(c.text));
        EXPECT_TRUE(iface->state().editable);
    }

    // A value set through the value interface follows the range rule; text
    // inserted through the editing interface is taken as a paste is.
    QAccessibleInterface* limSup = QAccessible::queryAccessibleInterface(form.SElimSup);
    // The fraction has no effect on the result: cut or rounded, 20000 is above the maximum and
    // becomes 10000.
    limSup->valueInterface()->setCurrentValue(20000.4);
    EXPECT_EQ(form.SElimSup->text(), QStringLiteral("10000"));
    // The end offset is exclusive, so 0 to 5 covers the whole of "10000".
    limSup->editableTextInterface()->replaceText(0, 5, QStringLiteral("7"));
    EXPECT_EQ(form.SElimSup->text(), QStringLiteral("7"));
    // Editing does not check the text: "7x" is no integer and is kept all the same.
    limSup->editableTextInterface()->insertText(1, QStringLiteral("x"));
    EXPECT_EQ(form.SElimSup->text(), QStringLiteral("7x"));

    // The caret's and the characters' places are on the field.
    form.show();
    // Lets the pending show and layout events run, so that the positions asked for below are
    // final.
    QApplication::processEvents();
    form.SEr1->setText(QStringLiteral("123"));
    form.SEr1->setCursorPosition(1);
    QAccessibleTextInterface* r1 = QAccessible::queryAccessibleInterface(form.SEr1)->textInterface();
    const QRect first = r1->characterRect(0);
    const QRect third = r1->characterRect(2);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_LT(first.x(), third.x());
    // Character rectangles are in screen coordinates, so the field's own rectangle has to be
    // mapped to the screen before the two can be compared.
    const QRect field(form.SEr1->mapToGlobal(QPoint(0, 0)), form.SEr1->size());
    EXPECT_TRUE(field.contains(first.center()) && field.contains(third.center()));
    // The way back: a point inside the third character yields its offset, counted from zero.
    EXPECT_EQ(r1->offsetAtPoint(third.center()), 2);
}

TEST_F(MainWindowTest, SwitchSaysWhichIsPressedAndIsDrivenByItsActions)
{
    // Both interfaces are fetched once and asked again after each action, since they report the
    // button's present state and not the one at the time of the query.
    QAccessibleInterface* on = QAccessible::queryAccessibleInterface(form.SpeedButton2);
    QAccessibleInterface* off = QAccessible::queryAccessibleInterface(form.SpeedButton1);
    ASSERT_NE(on->actionInterface(), nullptr);
    EXPECT_TRUE(off->state().checked && off->state().pressed && off->state().checkable);
    EXPECT_FALSE(on->state().checked || on->state().pressed);
    EXPECT_TRUE(on->state().focusable);
    // The second sentence tells the state of the simulation, and both buttons carry it, so a user
    // on either one hears whether it is running.
    EXPECT_EQ(on->text(QAccessible::Description), QStringLiteral("Liga a simulação. Simulação desligada."));
    on->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(form.Timer1->Enabled());
    EXPECT_TRUE(on->state().checked && on->state().pressed);
    EXPECT_FALSE(off->state().checked || off->state().pressed);
    EXPECT_EQ(on->text(QAccessible::Description), QStringLiteral("Liga a simulação. Simulação ligada."));
    EXPECT_EQ(off->text(QAccessible::Description), QStringLiteral("Desliga a simulação. Simulação ligada."));
    // Pressing OFF also releases ON, as the two exclude each other; the timer stops with it.
    off->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(form.Timer1->Enabled());
    EXPECT_TRUE(form.SpeedButton1->isChecked());
}

TEST_F(MainWindowTest, AFieldThatIsNotAnIntegerSaysWhatItIsReadAs)
{
    // "4,7" in R1 reads as 0 (the output saturates) while the text stays:
    // the tooltip and the accessible description say so, and say nothing
    // once the text is an integer again, even one out of the range.
    const QString notInteger = QStringLiteral("não é um número inteiro: vale ");
    // The cases mark the edges of the reading rule: a leading space is accepted and a trailing one
    // is not, "$1F" counts as an integer, and 99999999999 does not because it exceeds 32 bits.
    // "20000" is beyond the field's maximum but gets no hint, being an integer.
    const struct {
        TSpinEdit* field;
        const char* text;
        const char* readAs; // nullptr: an integer, no hint
    } cases[] = {
        {form.SEr1, "4,7", "0"},       {form.SEr1, "47", nullptr},      {form.SElimInf, "-10,5", "-10000"},
        {form.SElimInf, "-5", nullptr}, {form.SEvi1, "", "0"},           {form.SEvi1, " 12", nullptr},
        {form.SEvi1, "12 ", "0"},       {form.SElimSup, "20000", nullptr}, {form.SEvi2, "99999999999", "0"},
        {form.SErx, "$1F", nullptr},    {form.SErf, "1k", "0"},          {form.SErf, "1000", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field->objectName().toStdString() + " \"" + c.text + "\"");
        // Taken before the text changes, to show that text which is no integer does not recolour
        // the field.
        const QPalette colours = c.field->palette();
        c.field->setText(QString::fromUtf8(c.text));
        const QString hint = c.readAs ? notInteger + QString::fromUtf8(c.readAs) : QString();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c.field);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->text(QAccessible::Description), hint);
        EXPECT_EQ(c.field->toolTip(), hint);
        EXPECT_EQ(iface->text(QAccessible::Value), QString::fromUtf8(c.text)) << "the text is kept";
        EXPECT_EQ(c.field->palette(), colours);
        if (c.readAs) {
            // Text that is no integer is read as the field's minValue. For the inputs, which have
            // no range, that is 0, although their accessible minimum is INT32_MIN.
            EXPECT_EQ(c.field->Value(), c.field->Field().minValue);
        }
    }

    // Typed key by key, the hint follows the text.
    changeRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Brazil));
    form.SEr1->clear();
    // Each key is paired with the hint expected after it. The text runs through "4", "4,", "4,7",
    // "4," and "4", so the hint comes with the comma and goes when the comma is deleted. Under the
    // Brazilian settings the comma is the decimal separator.
    const std::pair<Qt::Key, const char*> keys[] = {
        {Qt::Key_4, nullptr}, {Qt::Key_Comma, "0"}, {Qt::Key_7, "0"}, {Qt::Key_Backspace, "0"}, {Qt::Key_Backspace, nullptr}};
    QAccessibleInterface* r1 = QAccessible::queryAccessibleInterface(form.SEr1);
    for (const auto& [key, readAs] : keys) {
        QTest::keyClick(form.SEr1, key);
        SCOPED_TRACE(form.SEr1->text().toStdString());
        EXPECT_EQ(r1->text(QAccessible::Description), readAs ? notInteger + QString::fromUtf8(readAs) : QString());
    }
    EXPECT_EQ(form.SEr1->text(), QStringLiteral("4"));
    // The hint goes into the description; the name a reader announces for the field stays the
    // same.
    EXPECT_EQ(r1->text(QAccessible::Name), QStringLiteral("R1, em ohms"));

    // The hint is not drawn: the window looks the same with it as without.
    form.SEr1->setText(QStringLiteral("4,7"));
    // Fatal, since without a hint the two images below would match and prove nothing.
    ASSERT_FALSE(form.SEr1->toolTip().isEmpty());
    const QImage withHint = form.grab().toImage();
    // Tooltip and description are cleared by hand while the text stays "4,7", so the hint is the
    // one thing that differs between the two images.
    form.SEr1->setToolTip({});
    form.SEr1->setAccessibleDescription({});
    EXPECT_EQ(form.grab().toImage(), withHint);
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(MainWindowTest, ScreenReadersAreToldOfEachNewReadingAndOfNothingElse)
{
    // Created before the first tick, so that the first readings are recorded too.
    ombrix::testing::AccessibilitySpy spy;
    form.SpeedButton2->click();
    type(ExampleNamed("inversor"));
    form.Timer1Timer();
    form.Timer1Timer(); // the same readings again
    EXPECT_EQ(spy.Names(form.Lvx, QAccessible::NameChanged), QStringList{"Vx: 0 V"});
    EXPECT_EQ(spy.Names(form.Lvo, QAccessible::NameChanged), QStringList{"Vo: -5 V"});
    // The indicator already said "Não saturado" before the ticks, and a name that stays the same
    // is not announced.
    EXPECT_EQ(spy.Count(form.FlashingLabel1, QAccessible::NameChanged), 0);

    form.SEr1->setText(QStringLiteral("0")); // saturates
    // Five ticks in saturation must add one "Vo: 15 V" and one "Saturado" to the lists below, not
    // five of each.
    for (int tick = 0; tick < 5; ++tick)
        form.Timer1Timer();
    form.SEr1->setText(QStringLiteral("1000"));
    form.Timer1Timer();
    EXPECT_EQ(spy.Names(form.Lvo, QAccessible::NameChanged),
              (QStringList{"Vo: -5 V", "Vo: 15 V", "Vo: -5 V"}));
    EXPECT_EQ(spy.Names(form.FlashingLabel1, QAccessible::NameChanged),
              (QStringList{"Saturado", "Não saturado"}));
    // Still the one change from the start: with Vi2 = 0, Vx stays at 0 V whatever R1 is.
    EXPECT_EQ(spy.Count(form.Lvx, QAccessible::NameChanged), 1);
    // A typed value is heard as typed text only; a stepped one as a spin
    // box's new value, once per change.
    EXPECT_EQ(spy.Count(form.SEr1, QAccessible::ValueChanged), 0);
    // From 1000 to 1001, a real change and so one event. The step on SElimSup below starts at
    // 10000, its maximum, changes nothing and must stay silent.
    form.SEr1->Step(1);
    form.SElimSup->setText(QStringLiteral("10000"));
    form.SElimSup->Step(1); // at its maximum already
    EXPECT_EQ(spy.Count(form.SEr1, QAccessible::ValueChanged), 1);
    EXPECT_EQ(spy.Count(form.SElimSup, QAccessible::ValueChanged), 0);
}

TEST_F(MainWindowTest, BlinkingIndicatorStaysInTheTreeAndIsNotReportedComingAndGoing)
{
    form.show();
    QApplication::processEvents();
    // Created after the window is shown, so the events of that first showing are not counted
    // below.
    ombrix::testing::AccessibilitySpy spy;
    form.SEr1->setText(QStringLiteral("0"));
    form.Timer1Timer();
    QAccessibleInterface* indicator = QAccessible::queryAccessibleInterface(form.FlashingLabel1);
    const QRect place = indicator->rect();
    EXPECT_FALSE(place.isEmpty());
    // Four periods cover both halves of the blink twice, so the checks run with the label hidden
    // as well as shown.
    for (int period = 0; period < 4; ++period) {
        const bool wasHidden = form.FlashingLabel1->isHidden();
        form.FlashingLabel1->TimerTick();
        EXPECT_NE(form.FlashingLabel1->isHidden(), wasHidden) << "it still blinks";
        // The widget itself is hidden in every other period, yet its interface must go on
        // reporting it as visible, at the same place and with the same name.
        EXPECT_FALSE(indicator->state().invisible) << period;
        EXPECT_EQ(indicator->rect(), place);
        EXPECT_EQ(indicator->text(QAccessible::Name), QStringLiteral("Saturado"));
        const QAccessibleInterface* parent = indicator->parent();
        // The index would be -1 if the parent no longer listed the indicator among its children.
        EXPECT_GE(parent->indexOfChild(indicator), 0);
    }
    EXPECT_EQ(spy.Count(form.FlashingLabel1, QAccessible::ObjectShow), 0);
    EXPECT_EQ(spy.Count(form.FlashingLabel1, QAccessible::ObjectHide), 0);

    // An ordinary label hidden the same way is reported gone, which is what
    // the indicator must not be.
    form.Label1->setVisible(false);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(form.Label1)->state().invisible);
    // Also shows that the spy does catch hide events, which gives the zero counts above their
    // meaning.
    EXPECT_EQ(spy.Count(form.Label1, QAccessible::ObjectHide), 1);
}

namespace {

// Presses Tab (or Shift+Tab) where the focus is, as the keyboard does.
QWidget* pressTab(bool back = false)
{
    QWidget* focus = QApplication::focusWidget();
    // Qt delivers Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier set. With no
    // focused widget there is nothing to send the key to, and the result is null.
    if (focus)
        QTest::keyClick(focus, back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
    return QApplication::focusWidget();
}

} // namespace

TEST_F(MainWindowTest, TabFollowsTheSchematicThenTheSwitchAndComesBackToR1)
{
    // Keyboard focus needs an active window; without one the checks below would fail for reasons
    // unrelated to the Tab order.
    ASSERT_TRUE(activate());
    ASSERT_TRUE(form.SEr1->hasFocus());
    const QImage onUnfocused = form.SpeedButton2->grab().toImage();

    // The stops after SEr1, where the focus starts. SEr1 comes last, which closes the circle.
    const QWidget* expected[] = {form.SEvi1,    form.SEr2,     form.SEvi2,        form.SErx,
                                 form.SErf,     form.SElimSup, form.SElimInf,     form.SpeedButton1,
                                 form.SpeedButton2, form.SEr1};
    for (const QWidget* next : expected)
        EXPECT_EQ(pressTab(), next) << next->objectName().toStdString();
    // Leaves the focus on the ON button, which the image taken next relies on.
    EXPECT_EQ(pressTab(true), form.SpeedButton2) << "Shift+Tab from R1";

    // Reached by the keyboard, the button shows its focus; left, it is drawn
    // as before.
    const QImage onFocused = form.SpeedButton2->grab().toImage();
    EXPECT_NE(onFocused, onUnfocused);
    // Moves on from ON to SEr1, the field that must still have the focus after the click below.
    pressTab();
    EXPECT_EQ(form.SpeedButton2->grab().toImage(), onUnfocused);

    // A click switches without taking the focus from the field.
    QTest::mouseClick(form.SpeedButton2, Qt::LeftButton);
    EXPECT_TRUE(form.Timer1->Enabled());
    EXPECT_TRUE(form.SEr1->hasFocus());
}

TEST_F(MainWindowTest, AFieldReachedByTheKeyboardShowsAClearFrame)
{
    ASSERT_TRUE(activate());
    ASSERT_TRUE(form.SEr1->hasFocus());
    const QColor dark = form.SEr1->palette().color(QPalette::WindowText);
    // The frame: two pixels deep on every side, in the text's dark colour.
    const auto framed = [&](TSpinEdit* field) {
        const QImage image = field->grab().toImage();
        const int w = image.width(), h = image.height();
        // Samples the outermost pixel and the one inside it on all four sides. For an image of 80
        // by 24 these are x = 0, 1, 79 and 78 at y = 12, and y = 0, 1, 23 and 22 at x = 20. One
        // pixel of another colour is enough to say there is no frame.
        for (const QPoint p : {QPoint(0, h / 2), QPoint(1, h / 2), QPoint(w - 1, h / 2), QPoint(w - 2, h / 2),
                               QPoint(w / 4, 0), QPoint(w / 4, 1), QPoint(w / 4, h - 1), QPoint(w / 4, h - 2)})
            if (image.pixelColor(p) != dark)
                return false;
        return true;
    };
    // Focused at start, before any key: as a mouse user has always seen it.
    EXPECT_FALSE(framed(form.SEr1));
    // Taken before the field has had the focus, to compare with its look after the focus has moved
    // on.
    const QImage vi1Before = form.SEvi1->grab().toImage();

    // In Tab order from SEr1, so that each pressTab() lands on the field checked next.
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
    ASSERT_TRUE(activate());
    const QImage before = form.SpeedButton1->grab().toImage();
    // Focused by the program rather than by Tab: no focus rectangle.
    form.SpeedButton1->setFocus(Qt::OtherFocusReason);
    // Fatal, because an unchanged image means something only if the button really took the focus.
    ASSERT_TRUE(form.SpeedButton1->hasFocus());
    EXPECT_EQ(form.SpeedButton1->grab().toImage(), before);
    // Tab reaches the button but a click does not move the focus to it, so the caret stays in the
    // field being edited. The small step buttons take no focus at all.
    EXPECT_EQ(form.SpeedButton1->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(form.SEr1->UpButton()->focusPolicy(), Qt::NoFocus);
}

TEST_F(MainWindowTest, SwitchAnswersSpaceAndEnterButNotTheArrows)
{
    ASSERT_TRUE(activate());
    // The rows build on each other: Space switches on, Return off, Enter on and Space off again.
    // The two arrow rows start from OFF, where arrow keys in a group of exclusive buttons would
    // usually check the neighbour; here nothing may move.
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
        // Neither the switching nor an arrow key may carry the focus to the other button.
        EXPECT_TRUE(p.button->hasFocus());
    }
}

TEST_F(MainWindowTest, MenusOpenByTheirAccessKeysFromAField)
{
    ASSERT_TRUE(activate());
    ASSERT_TRUE(form.SEr1->hasFocus());
    // Differs from the 1 that New gives R1, so the check after the menu command can tell that it
    // ran.
    form.SEr1->setText(QStringLiteral("5"));
    QTest::keyClick(form.SEr1, Qt::Key_A, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr) << "Alt+A opened no menu";
    EXPECT_EQ(menu->objectName(), QStringLiteral("Arquivo1"));
    // Inside an open menu the letter alone picks the item; Alt is needed just to open the menu.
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

TEST_F(MainWindowTest, WithAScreenReaderRunningHelpOpensTheAccessiblePage)
{
    // A screen reader cannot read the PDF: while the system says one is
    // running, "Arquivo de ajuda" opens the manual's page beside it, and the
    // PDF again once it has stopped. Qt's accessibility alone, which any
    // assistive client turns on, keeps the PDF.
    const QString page = QDir::current().absoluteFilePath("Ombrix.html");
    const QString pdf = QDir::current().absoluteFilePath("Ombrix.pdf");
    // The two flags in all four combinations. The reader's flag changes from row to row in the
    // same window, so the choice has to be made anew at each trigger.
    const struct {
        bool screenReader;
        bool qtAccessibility;
        QString opened;
    } cases[] = {
        {true, false, page},
        {false, false, pdf},
        {true, true, page},
        {false, true, pdf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "screen reader " << c.screenReader << ", Qt's accessibility "
                                        << c.qtAccessibility);
        platform.screenReader = c.screenReader;
        // Drops the target of the previous row, so that the size check below counts this trigger
        // alone.
        platform.opened.clear();
        // Creating the spy turns Qt's accessibility on. It is destroyed at the end of the pass,
        // and the assertion below confirms the state before the command is triggered.
        std::optional<ombrix::testing::AccessibilitySpy> client;
        if (c.qtAccessibility)
            client.emplace();
        ASSERT_EQ(QAccessible::isActive(), c.qtAccessibility);
        form.Manual1->trigger();
        ASSERT_EQ(platform.opened.size(), 1u);
        EXPECT_EQ(platform.opened[0], QUrl::fromLocalFile(c.opened));
    }
    EXPECT_TRUE(platform.errorBoxes.isEmpty());
}
