// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "FlashingLabel.h"
#include "Timer.h"

#include <gtest/gtest.h>

#include <QWidget>

using namespace ombrix;

namespace {

class FlashingLabelTest : public ::testing::Test {
protected:
    QWidget owner;
    TFlashingLabel* label = new TFlashingLabel(&owner);
};

} // namespace

TEST_F(FlashingLabelTest, BlinksAtOnceWithTheDefaults)
{
    EXPECT_TRUE(label->FlashEnabled());
    EXPECT_EQ(label->FlashRate(), 800);
    EXPECT_EQ(label->FlashLimit(), 0);
    EXPECT_TRUE(label->BlinkTimer().IsTicking());
    EXPECT_EQ(label->BlinkTimer().Interval(), 800);
    EXPECT_FALSE(label->isHidden());
    label->TimerTick();
    EXPECT_TRUE(label->isHidden());
    label->setText(QStringLiteral("Saturado")); // a caption set while hidden
    label->TimerTick();
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->BlinkCount(), 0); // no limit: nothing counted
}

TEST_F(FlashingLabelTest, LimitWithoutHandlerOnlyRestartsTheCount)
{
    label->SetFlashLimit(3);
    const int counts[] = {0, 1, 1, 2, 2, 0}; // after each tick, from visible
    for (int expected : counts) {
        label->TimerTick();
        EXPECT_EQ(label->BlinkCount(), expected);
    }
    EXPECT_TRUE(label->FlashEnabled());
    EXPECT_TRUE(label->BlinkTimer().IsTicking());
}

TEST_F(FlashingLabelTest, HandlerThatStopsLeavesItVisibleAndSteady)
{
    label->SetFlashLimit(2);
    int calls = 0;
    label->OnLimitReached = [&](TFlashingLabel* sender, bool& stop) {
        EXPECT_EQ(sender, label);
        EXPECT_FALSE(stop);
        ++calls;
        stop = true;
    };
    const bool hiddenAfter[] = {true, false, true, false};
    for (bool hidden : hiddenAfter) {
        label->TimerTick();
        EXPECT_EQ(label->isHidden(), hidden);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(label->FlashEnabled());
    EXPECT_FALSE(label->BlinkTimer().IsTicking());
    EXPECT_FALSE(label->isHidden());
}

TEST_F(FlashingLabelTest, SwitchingOffWhileHiddenShowsIt)
{
    label->TimerTick();
    ASSERT_TRUE(label->isHidden());
    label->SetFlashEnabled(false);
    EXPECT_FALSE(label->isHidden());
    EXPECT_FALSE(label->BlinkTimer().IsTicking());
    label->SetFlashEnabled(true);
    EXPECT_TRUE(label->BlinkTimer().IsTicking());
}

TEST_F(FlashingLabelTest, RateZeroHaltsWhereItStands)
{
    label->TimerTick();
    label->SetFlashRate(0);
    EXPECT_TRUE(label->isHidden());
    EXPECT_TRUE(label->FlashEnabled());
    EXPECT_FALSE(label->BlinkTimer().IsTicking());
    label->SetFlashRate(300);
    EXPECT_TRUE(label->BlinkTimer().IsTicking());
    EXPECT_EQ(label->BlinkTimer().Interval(), 300);
}

TEST_F(FlashingLabelTest, CountIsComparedForEqualityOnly)
{
    int calls = 0;
    label->OnLimitReached = [&](TFlashingLabel*, bool&) { ++calls; };
    label->SetFlashLimit(5);
    for (int i = 0; i < 4; ++i)
        label->TimerTick(); // two reappearances
    ASSERT_EQ(label->BlinkCount(), 2);
    label->SetFlashEnabled(false);
    label->SetFlashEnabled(true);
    label->SetFlashLimit(1); // at or below the count: never met again
    EXPECT_EQ(label->BlinkCount(), 2);
    for (int i = 0; i < 6; ++i)
        label->TimerTick();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(label->BlinkCount(), 5);
}
