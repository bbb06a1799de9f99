// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// A label that blinks: its own timer shows and hides it every FlashRate
// milliseconds, and after FlashLimit reappearances it asks OnLimitReached
// whether to stop.

#include <QLabel>

#include <functional>

namespace ombrix {

class TTimer;

class TFlashingLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(bool FlashEnabled READ FlashEnabled WRITE SetFlashEnabled)
    Q_PROPERTY(int FlashRate READ FlashRate WRITE SetFlashRate)
    Q_PROPERTY(int FlashLimit READ FlashLimit WRITE SetFlashLimit)
public:
    using TLimitReachedEvent = std::function<void(TFlashingLabel* Sender, bool& Stop)>;

    explicit TFlashingLabel(QWidget* owner);

    bool FlashEnabled() const { return flashEnabled_; }
    void SetFlashEnabled(bool enabled);
    int FlashRate() const { return flashRate_; }
    void SetFlashRate(int rate);
    int FlashLimit() const { return flashLimit_; }
    void SetFlashLimit(int limit) { flashLimit_ = limit; }

    TLimitReachedEvent OnLimitReached;

    // One period of the blink timer: called by the timer, and by tests.
    virtual void TimerTick();

    int BlinkCount() const { return counter_; }
    // True while a blink period shows or hides the label: screen readers
    // are not told of that (Accessibility.cpp).
    bool TogglingForBlink() const { return togglingForBlink_; }
    const TTimer& BlinkTimer() const { return *timer_; }

protected:
    virtual void DoLimitReached();

private:
    bool flashEnabled_;
    int flashRate_;
    int flashLimit_;
    int counter_;
    TTimer* timer_;
    bool togglingForBlink_ = false;
};

} // namespace ombrix
