// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// A message timer as the windows use it: it ticks every Interval
// milliseconds while it is Enabled, has an interval above 0 and a handler.
// Changing the interval or switching it on starts the period afresh. What a
// handler throws goes to the error report.

#include <QObject>
#include <QTimer>

#include <functional>

namespace ombrix {

class TTimer : public QObject {
    Q_OBJECT
public:
    explicit TTimer(QObject* owner, int interval = 1000, bool enabled = true);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    void SetInterval(int interval);
    void SetOnTimer(std::function<void()> handler);

    // One tick: runs the handler and reports what it throws.
    void Tick();

    // Whether ticks are actually coming.
    bool IsTicking() const { return timer_.isActive(); }

private:
    void updateTimer();

    QTimer timer_;
    std::function<void()> onTimer_;
    int interval_;
    bool enabled_;
};

} // namespace ombrix
