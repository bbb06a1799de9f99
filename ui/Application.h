// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The application and its default error report: an exception that leaves an
// event handler is shown in one modal box, and the program goes on.

#include <QApplication>

#include <functional>

namespace ombrix {

class UiPlatform;

inline constexpr char16_t kApplicationTitle[] = u"Ombrix";

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

namespace ErrorReport {

void SetPlatform(UiPlatform* platform);

// The message as the box shows it: a period is added when the last
// character's code is above that of ".".
QString BoxText(const QString& message);

// Shows the box. An error raised while one is open is shown after it
// closes, never stacked on it.
void Show(const QString& message);

// Runs an event handler; what escapes it is shown.
void Run(const std::function<void()>& handler);

} // namespace ErrorReport

} // namespace ombrix
