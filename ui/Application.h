// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The application and its error report: an exception that leaves an event
// handler is shown in one modal box, and the program goes on.

#include <QApplication>

#include <deque>
#include <functional>

namespace ombrix {

class UiPlatform;

inline constexpr char16_t kApplicationTitle[] = u"Ombrix";

// Shows the errors that escape the handlers, one box at a time, through
// the platform it is given (none while it has none).
class ErrorReport {
public:
    // A quoted value in a message is shown up to this many characters.
    static constexpr qsizetype kQuotedMaxLength = 40;

    void SetPlatform(UiPlatform* platform) { platform_ = platform; }

    // The message as the box shows it: a control character (a NUL byte
    // among them) as a blank, a quoted value cut after kQuotedMaxLength
    // characters ("'1234…' is not a valid integer value"), and a period
    // added when the last character's code is above that of ".".
    static QString BoxText(const QString& message);

    // Shows the box. An error raised while one is open is shown after it
    // closes, never stacked on it.
    void Show(const QString& message);

    // Runs an event handler; what escapes it is shown.
    void Guard(const std::function<void()>& handler);

    // Runs an event handler under the application's report (TApplication's);
    // what escapes it is shown there.
    static void Run(const std::function<void()>& handler);

private:
    UiPlatform* platform_ = nullptr;
    bool showing_ = false;         // a box is open
    std::deque<QString> pending_;  // errors waiting for their box
};

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    ErrorReport& Errors() { return errors_; }

    // The running application, when it is one of these.
    static TApplication* Instance();

private:
    ErrorReport errors_;
};

} // namespace ombrix
