// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "MainWindowFixture.h"
#include "SpeedButton.h"
#include "SpinEdit.h"
#include "Timer.h"
#include "UiTestSupport.h"
#include "Uombrix.h"
#include "Unit_About.h"
#include "Unit_Apresentation.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QAccessible>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QLabel>
#include <QPointer>
#include <QTest>

using namespace ombrix;

TEST(Splash, ClosesItselfAfterThreeSeconds)
{
    QPointer<TForm_Apresentation> splash = new TForm_Apresentation();
    EXPECT_EQ(splash->Timer1->Interval(), 3000);
    EXPECT_TRUE(splash->Timer1->IsTicking());
    EXPECT_EQ(splash->size(), QSize(249, 219));
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash->Label_Kestrovan->text(), QStringLiteral("Ombrix"));
    EXPECT_EQ(splash->Label_Versao->text(), QStringLiteral("Versão 2.0"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(splash)->text(QAccessible::Name),
              QStringLiteral("Ombrix"))
        << "a screen reader names it by the program, not by its hidden title";

    // Its background is the system's button-text colour, whatever the scheme.
    EXPECT_EQ(splash->palette().color(QPalette::Window),
              splash->palette().color(QPalette::ButtonText));

    // Shown modally as at start-up; Escape does not end it, its tick does.
    ombrix::testing::WhenModal([&](QWidget* modal) {
        EXPECT_EQ(modal, splash.data());
        QTest::keyClick(modal, Qt::Key_Escape);
        EXPECT_TRUE(modal->isVisible()) << "Escape closed the splash";
        splash->Timer1->Tick();
    });
    splash->exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
}

TEST(Timer, NoTickComesBeforeItsInterval)
{
    // A coarse system timer may fire up to 5 % early: a 3000 ms splash then
    // closes after 2.85 s. Tick k must come no sooner than k intervals after
    // the timer was switched on. Windows keeps timers in whole milliseconds,
    // so measured with the finer elapsed clock a tick may land up to 1 ms
    // before its time; 5 % of 200 ms is ten times that.
    constexpr qint64 kTimerResolutionNs = 1'000'000;
    TTimer timer(nullptr, 200, false);
    QElapsedTimer clock;
    std::vector<qint64> times;
    timer.SetOnTimer([&] { times.push_back(clock.nsecsElapsed()); });
    clock.start();
    timer.SetEnabled(true);
    while (times.size() < 5)
        QTest::qWait(5);
    for (std::size_t k = 0; k < times.size(); ++k)
        EXPECT_GE(times[k] + kTimerResolutionNs, qint64(k + 1) * 200'000'000)
            << "tick " << k + 1 << " came early";
}

namespace {

// The About window, shown by the main window's "Sobre...".
class About : public ombrix::testing::MainWindowTest {};

// The real desktop's dialogs and boxes over the main window.
class DialogsAndBoxes : public ombrix::testing::MainWindowOn<QtPlatform> {};

} // namespace

TEST_F(About, SameWindowEachTimeAndOnlyOkOrCloseEndIt)
{
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Sobre..."));
    // A screen reader reads it whole: the name, version, years, author and
    // contact, as shown.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&about);
    EXPECT_EQ(window->role(), QAccessible::Dialog);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Sobre..."));
    EXPECT_EQ(window->text(QAccessible::Description),
              QStringLiteral("Ombrix. Versão 2.0. 2009 - 2026. Autor: Equipe Kestrovan de Ensino. "
                             "Contato: contato@kestrovan.com.br"));
    // Its texts are all taken up by that description: each labels the window.
    for (QLabel* text : about.findChildren<QLabel*>()) {
        const auto labelled = QAccessible::queryAccessibleInterface(text)->relations(QAccessible::Labelled);
        EXPECT_TRUE(labelled.size() == 1 && labelled.first().first->object() == &about)
            << text->text().toStdString();
    }
    EXPECT_EQ(about.size(), QSize(266, 330));
    EXPECT_EQ(about.SpeedButton1->geometry(), QRect(184, 288, 71, 33));
    EXPECT_FALSE(about.isVisible());

    int shown = 0;
    const auto closeWith = [&](bool byOk) {
        ombrix::testing::WhenModal([&, byOk](QWidget* modal) {
            ++shown;
            EXPECT_EQ(modal, &about);
            QTest::keyClick(modal, Qt::Key_Escape);
            QTest::keyClick(modal, Qt::Key_Return);
            EXPECT_TRUE(modal->isVisible()) << "Enter and Escape leave it open";
            if (byOk)
                about.SpeedButton1->click();
            else
                about.close(); // the title-bar close button
        });
        form.About1->trigger();
    };
    closeWith(true);
    closeWith(false);
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(about.isVisible());
}

TEST_F(About, OpenedFromTheKeyboardItsOkHasTheFocusAndSpaceClosesIt)
{
    ASSERT_TRUE(activate());
    QTest::keyClick(form.SEr1, Qt::Key_Tab); // the window is used from the keyboard
    ASSERT_TRUE(form.SEvi1->hasFocus());

    bool seen = false;
    ombrix::testing::WhenModal([&](QWidget* modal) {
        seen = true;
        ASSERT_EQ(modal, &about);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
        EXPECT_TRUE(about.SpeedButton1->hasFocus());
        EXPECT_TRUE(about.testAttribute(Qt::WA_KeyboardFocusChange)) << "OK shows its focus";
        QTest::keyClick(about.SpeedButton1, Qt::Key_Tab); // the only control: Tab stays on it
        EXPECT_TRUE(about.SpeedButton1->hasFocus());
        QTest::keyClick(about.SpeedButton1, Qt::Key_Return);
        EXPECT_TRUE(about.isVisible()) << "Enter leaves it open";
        QTest::keyClick(about.SpeedButton1, Qt::Key_Space);
        EXPECT_FALSE(about.isVisible()) << "Space on OK closes it";
    });
    QTest::keyClick(form.SEvi1, Qt::Key_J, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_S); // "&Sobre..."
    EXPECT_TRUE(seen);
    EXPECT_FALSE(about.isVisible());
}

TEST_F(DialogsAndBoxes, WhenOneClosesByAnyKeyTheWindowIsActiveAndTheFocusBackWhereItWas)
{
    ASSERT_TRUE(activate());

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("novo.obx1"));
    const struct {
        const char* what;
        std::function<void()> open;
        std::function<void(QWidget*)> close; // the dialog or box, by its keys
    } cases[] = {
        {"the short circuit's box, by Enter",
         [&] { platform.ShowMessageBox(QStringLiteral("Ombrix"), QStringLiteral("Curto-circuito em Vi2")); },
         [](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }},
        {"the short circuit's box, by Escape",
         [&] { platform.ShowMessageBox(QStringLiteral("Ombrix"), QStringLiteral("Curto-circuito em Vi2")); },
         [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); }},
        {"the error box, by Enter",
         [&] { platform.ShowErrorBox(QStringLiteral("Ombrix"), QStringLiteral("x")); },
         [](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }},
        {"Sobre..., by Space", [&] { form.About1->trigger(); },
         [&](QWidget*) { QTest::keyClick(about.SpeedButton1, Qt::Key_Space); }},
        {"Salvar, a name typed and Enter", [&] { form.Save1->trigger(); },
         [&](QWidget* dialog) {
             auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
             ASSERT_NE(name, nullptr);
             name->setText(file);
             QTest::keyClick(name, Qt::Key_Return);
         }},
        {"Abrir, the name typed and Enter", [&] { form.Open1->trigger(); },
         [&](QWidget* dialog) {
             auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
             ASSERT_NE(name, nullptr);
             name->setText(file); // typed: the completer's list is Qt's own
             QTest::keyClick(name, Qt::Key_Return);
         }},
        {"Abrir, by Escape", [&] { form.Open1->trigger(); },
         [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }},
    };
    for (QWidget* from : std::initializer_list<QWidget*>{form.SEvi1, form.SpeedButton2}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            ASSERT_TRUE(activate());
            from->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(from->hasFocus());
            bool closed = false;
            ombrix::testing::WhenModal([&](QWidget* modal) {
                ASSERT_TRUE(QTest::qWaitForWindowActive(modal));
                c.close(modal);
                closed = !modal->isVisible();
            });
            c.open();
            EXPECT_TRUE(closed);
            // Activation is the window system's answer: it comes, without a key.
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }, 1000));
            EXPECT_EQ(QApplication::focusWidget(), from) << from->objectName().toStdString();
        }
    }
    EXPECT_TRUE(QFileInfo::exists(file)) << "saved";
}
