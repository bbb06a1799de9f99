// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "SpinEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <QVBoxLayout>

#include <climits>

using namespace ombrix;

namespace {

// Names are compared by content, so a literal matches the table entry wherever its characters are
// stored. The result refers to the entry in kFields itself, not to a copy.
const FieldInfo& field(const char* name)
{
    for (const FieldInfo& f : kFields) {
        if (std::string_view(f.name) == name)
            return f;
    }
    // A misspelt name in SetUp ends here, and the test framework reports the exception as a
    // failure instead of building an edit on a wrong field.
    throw std::logic_error("no such field");
}

class SpinEditTest : public ::testing::Test {
protected:
    // Creation order matters: it sets the default tab order, and one test presses Tab in R1 and
    // expects to land in Rx.
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        for (const char* name : {"Vi1", "LimInf", "LimSup", "R1", "Rx"}) {
            auto* edit = new TSpinEdit(field(name), &window);
            // Fixed to a comma because the typing tests expect "," to be accepted and "." to be
            // refused.
            edit->SetDecimalSeparator(QStringLiteral(","));
            // The mouse tests click at fixed points such as (10, 11), which must fall on the text,
            // and the expected button sizes are checked at this size too.
            edit->setFixedSize(89, 22);
            layout->addWidget(edit);
        }
        window.show();
        window.activateWindow();
        // Focus changes take effect only in an active window. If activation fails, the assertion
        // stops the test body from running, so focus checks don't fail for an unrelated reason.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // SetUp sets no object names, so the lookup relies on TSpinEdit naming itself "SE" plus the
    // field name. findChild returns null for a field that SetUp doesn't create; add the name there
    // before using it in a test.
    TSpinEdit* edit(const char* name) { return window.findChild<TSpinEdit*>(QStringLiteral("SE") + name); }

    // Owns the layout and the edits as their parent. Each test gets a new fixture, so no text or
    // focus carries over.
    QWidget window;
};

} // namespace

TEST_F(SpinEditTest, TypingTakesDigitsSignsAndTheSeparatorOnly)
{
    TSpinEdit* e = edit("Vi1");
    e->clear();
    QTest::keyClicks(e, "1a2 +-,.x3");
    // The filter judges single characters, not the number they form: "a", the space, "." and "x"
    // are dropped, while "+-," stays in the middle of the text.
    EXPECT_EQ(e->text(), QStringLiteral("12+-,3"));
    QTest::keyClick(e, Qt::Key_Backspace); // control keys still work
    EXPECT_EQ(e->text(), QStringLiteral("12+-,"));
    bool entered = false;
    QObject::connect(e, &QLineEdit::returnPressed, [&] { entered = true; });
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_FALSE(entered);
    EXPECT_EQ(e->Value(), 0) << "1,5-like text reads as the minimum";
}

TEST_F(SpinEditTest, InputMethodTextGoesThroughTheTypingFilter)
{
    TSpinEdit* e = edit("Vi1");
    e->setText(QStringLiteral("12"));
    // Puts the caret after "12" with nothing selected, so that an accepted commit is appended:
    // "12" and ",5" give "12,5".
    e->end(false);
    int refused = 0;
    QObject::connect(e, &TSpinEdit::InputRefused, [&] { ++refused; });
    const auto commit = [&](const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(e, &event);
    };
    commit(QStringLiteral("é"));   // a dead key's result
    commit(QStringLiteral("3a")); // refused whole, as a key would be
    EXPECT_EQ(e->text(), QStringLiteral("12"));
    // One refusal is reported per commit, not per character, so "é" and "3a" make two.
    EXPECT_EQ(refused, 2);
    commit(QStringLiteral(",5")); // the separator and digits are typing
    EXPECT_EQ(e->text(), QStringLiteral("12,5"));
    EXPECT_EQ(refused, 2);
    QTest::keyClicks(e, "x");
    EXPECT_EQ(refused, 3) << "refused keys are reported the same way";
}

TEST_F(SpinEditTest, PastingIsNotFiltered)
{
    TSpinEdit* e = edit("LimSup");
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    // With everything selected the paste replaces the old text, leaving exactly "abc".
    e->selectAll();
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->text(), QStringLiteral("abc"));
    EXPECT_EQ(e->Value(), 0);
}

TEST_F(SpinEditTest, ArrowsReadStepAndStoreUnderTheRange)
{
    // Each row is set, stepped once and compared. "abc" in LimInf reads as -10000 and one step up
    // gives -9999. Vi1 reads unreadable text as 0 yet steps from -5 to -6, so that fallback is no
    // lower limit for stepping.
    const struct {
        const char* field;
        const char* text;
        Qt::Key key;
        const char* after;
    } cases[] = {
        {"LimSup", "10000", Qt::Key_Up, "10000"},
        {"Rx", "1", Qt::Key_Up, "2"},
        {"R1", "0", Qt::Key_Down, "0"},
        {"LimSup", "20000", Qt::Key_Up, "10000"}, // typed beyond the range
        {"LimInf", "abc", Qt::Key_Up, "-9999"},   // not a number reads as the minimum
        {"Vi1", "2147483647", Qt::Key_Up, "2147483647"}, // no wrap-around
        {"Vi1", "-2147483648", Qt::Key_Down, "-2147483648"},
        {"Vi1", "-5", Qt::Key_Down, "-6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        TSpinEdit* e = edit(c.field);
        e->setText(QString::fromLatin1(c.text));
        QTest::keyClick(e, c.key);
        EXPECT_EQ(e->text(), QString::fromLatin1(c.after));
    }
}

TEST_F(SpinEditTest, LeavingStoresTheClampedValueOnlyWhenItDiffers)
{
    TSpinEdit* limSup = edit("LimSup");
    TSpinEdit* r1 = edit("R1");
    // The comparison is between values, not texts. "abc" and "" read as the minimum, 0, which
    // clamping leaves alone, so the text stays; "-3" is clamped to 0 and "20000" to 10000, so
    // those are rewritten.
    const struct {
        const char* typed;
        const char* left;
    } cases[] = {{"20000", "10000"}, {"abc", "abc"}, {"", ""}, {"0x10", "0x10"}, {"-3", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        limSup->setFocus(Qt::TabFocusReason);
        limSup->setText(QString::fromLatin1(c.typed));
        // Moving the focus to another field is what triggers the store in limSup.
        r1->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(limSup->text(), QString::fromLatin1(c.left));
    }
}

TEST_F(SpinEditTest, EnteringSelectsAllButALeftClickPlacesTheCaret)
{
    TSpinEdit* rx = edit("Rx");
    TSpinEdit* r1 = edit("R1");
    rx->setText(QStringLiteral("12345"));
    r1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(r1, Qt::Key_Tab);
    ASSERT_TRUE(rx->hasFocus());
    EXPECT_EQ(rx->selectedText(), QStringLiteral("12345"));

    // Rx must lose the focus first, or the click would not count as entering it.
    r1->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(rx, Qt::LeftButton, {}, QPoint(10, 11));
    ASSERT_TRUE(rx->hasFocus());
    EXPECT_FALSE(rx->hasSelectedText());
}

TEST_F(SpinEditTest, ButtonsFocusTheFieldAndStepOnRelease)
{
    TSpinEdit* rx = edit("Rx");
    edit("R1")->setFocus(Qt::TabFocusReason);
    rx->setText(QStringLiteral("7"));
    QTest::mousePress(rx->UpButton(), Qt::LeftButton);
    EXPECT_TRUE(rx->hasFocus());
    // The press alone moves the focus; the value changes from 7 to 8 only on release.
    EXPECT_EQ(rx->text(), QStringLiteral("7"));
    QTest::mouseRelease(rx->UpButton(), Qt::LeftButton);
    EXPECT_EQ(rx->text(), QStringLiteral("8"));
    QTest::mouseClick(rx->DownButton(), Qt::LeftButton);
    QTest::mouseClick(rx->DownButton(), Qt::LeftButton);
    EXPECT_EQ(rx->text(), QStringLiteral("6"));
    // Both times are in milliseconds.
    EXPECT_EQ(rx->UpButton()->autoRepeatDelay(), 400);
    EXPECT_EQ(rx->UpButton()->autoRepeatInterval(), 100);
    EXPECT_EQ(rx->UpButton()->size(), QSize(15, 9));
    EXPECT_EQ(rx->DownButton()->size(), QSize(15, 8));
}

TEST_F(SpinEditTest, AButtonPressEntersTheFieldWithTheTextSelected)
{
    TSpinEdit* rx = edit("Rx");
    TSpinEdit* r1 = edit("R1");
    // Each round starts from "40" with the focus elsewhere, so the second button doesn't depend on
    // what the first left behind.
    for (TSpinButton* button : {rx->UpButton(), rx->DownButton()}) {
        r1->setFocus(Qt::TabFocusReason);
        rx->setText(QStringLiteral("40"));
        // The press reaches the button through the application, which gives
        // the field the focus as for a click.
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(7, 4));
        ASSERT_TRUE(rx->hasFocus());
        EXPECT_EQ(rx->selectedText(), QStringLiteral("40")) << "a press is not a click into the text";
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(7, 4));
        const QString stepped = button == rx->UpButton() ? QStringLiteral("41") : QStringLiteral("39");
        EXPECT_EQ(rx->text(), stepped);
        // A step writes new text and must leave it selected again, so typing straight after it
        // replaces the number.
        EXPECT_EQ(rx->selectedText(), stepped);
    }
    // A right click into the text enters with everything selected too.
    r1->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(rx, Qt::RightButton, {}, QPoint(10, 11));
    EXPECT_EQ(rx->selectedText(), rx->text());
}

TEST_F(SpinEditTest, ValueIsTheTextByTheReadRule)
{
    // Value() reports what the text says without applying the range, unlike stepping and leaving:
    // -20000 comes back as it is, although LimInf reads an empty text as -10000. " $1F" is
    // hexadecimal after a skipped space, 1 * 16 + 15 = 31. The 70 leading zeros show that length
    // alone makes no text unreadable, while one trailing "x" does.
    const struct {
        const char* field;
        QString text;
        std::int32_t value;
    } cases[] = {
        {"LimInf", QString(), -10000},
        {"LimInf", QStringLiteral("-20000"), -20000}, // not clamped
        {"R1", QStringLiteral(" $1F"), 31},
        {"R1", QStringLiteral("１２"), 0},            // full-width digits are not digits
        {"R1", QStringLiteral("1é"), 0},
        {"Vi1", QString(70, u'0') + QStringLiteral("42"), 42}, // long texts too
        {"Vi1", QString(70, u'0') + QStringLiteral("4x"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        TSpinEdit* e = edit(c.field);
        e->setText(c.text);
        EXPECT_EQ(e->Value(), c.value);
    }
}
