// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// Built against a Qt without announcements (before 6.8): the program says
// so, and switching tells the accessibility layer nothing new.

#include "Announcement.h"
#include "MainWindowFixture.h"
#include "SpeedButton.h"
#include "UiTestSupport.h"
#include "Uombrix.h"

#include <gtest/gtest.h>

using namespace ombrix;

namespace {

class Announcement : public ombrix::testing::MainWindowTest {};

} // namespace

TEST_F(Announcement, NoneOnThisQt)
{
    EXPECT_FALSE(AnnouncementsSpoken());
    const ombrix::testing::AccessibilitySpy spy;
    Announce(&form, QStringLiteral("Simulação ligada"), Politeness::Polite);
    EXPECT_TRUE(spy.heard.empty());
}
