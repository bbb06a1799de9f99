// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "Application.h"
#include "FakePlatform.h"
#include "SpeedButton.h"
#include "Timer.h"
#include "UiTestSupport.h"
#include "Uombrix.h"
#include "Unit_About.h"
#include "Unit_Apresentation.h"

#include <gtest/gtest.h>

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

    // Shown modally as at start-up; its tick ends the modal display.
    ombrix::testing::WhenModal([&](QWidget* modal) {
        EXPECT_EQ(modal, splash.data());
        splash->Timer1->Tick();
    });
    splash->exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
}

TEST(About, SameWindowEachTimeAndOnlyOkOrCloseEndIt)
{
    ombrix::testing::FakePlatform platform;
    ErrorReport::SetPlatform(&platform);
    TForm1 form(platform);
    TForm_About about;
    form.SetAboutForm(&about);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Sobre..."));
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
    ErrorReport::SetPlatform(nullptr);
}
