// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "FlashingLabel.h"

#include "Accessibility.h"
#include "Timer.h"

#include <QScopedValueRollback>

namespace ombrix {

TFlashingLabel::TFlashingLabel(QWidget* owner)
    : QLabel(owner), flashEnabled_(true), flashRate_(800), flashLimit_(0), counter_(0),
      timer_(new TTimer(this, flashRate_, true))
{
    InstallAccessibility();
    timer_->SetOnTimer([this] { TimerTick(); });
}

void TFlashingLabel::SetFlashEnabled(bool enabled)
{
    flashEnabled_ = enabled;
    timer_->SetEnabled(enabled);
    if (!enabled)
        setVisible(true); // a stopped label is never left hidden
}

void TFlashingLabel::SetFlashRate(int rate)
{
    flashRate_ = rate;
    timer_->SetInterval(rate);
}

void TFlashingLabel::TimerTick()
{
    {
        const QScopedValueRollback<bool> toggling(togglingForBlink_, true);
        setVisible(isHidden());
    }
    if (flashLimit_ != 0 && !isHidden()) {
        ++counter_;
        if (counter_ == flashLimit_) {
            counter_ = 0;
            DoLimitReached();
        }
    }
}

void TFlashingLabel::DoLimitReached()
{
    bool stop = false;
    if (OnLimitReached)
        OnLimitReached(this, stop);
    SetFlashEnabled(!stop);
}

} // namespace ombrix
