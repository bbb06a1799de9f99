// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace ombrix::testing {

// Runs action on the next modal widget as soon as it is up, polling for it
// (gives up after about five seconds).
inline void WhenModal(std::function<void(QWidget*)> action)
{
    auto* poll = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, tries, action] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            action(modal);
        } else if (++*tries > 500) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(10);
}

} // namespace ombrix::testing
