// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "Application.h"

#include "Platform.h"

#include <deque>
#include <exception>

namespace ombrix {

namespace {

UiPlatform* gPlatform = nullptr;
bool gShowing = false;          // a box is open
std::deque<QString> gPending;   // errors waiting for their box

// The message of the exception being handled. The box is shown only once
// the handlers are left: a modal loop must not run inside one (in the
// browser it could not wait there).
QString currentExceptionMessage()
{
    try {
        throw;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // Only the name: a display name would be appended to every window's
    // caption ("Sobre... - Ombrix").
    setApplicationName(QString::fromUtf16(kApplicationTitle));
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    QString message;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        message = currentExceptionMessage();
    }
    ErrorReport::Show(message);
    return false;
}

namespace ErrorReport {

void SetPlatform(UiPlatform* platform)
{
    gPlatform = platform;
}

QString BoxText(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

void Show(const QString& message)
{
    if (gPlatform == nullptr)
        return;
    // An error raised while a box is open (by a timer tick in the box's own
    // event loop, say) waits for that box to close: one box at a time, and
    // none lost.
    gPending.push_back(message);
    if (gShowing)
        return;
    gShowing = true;
    while (!gPending.empty()) {
        const QString next = gPending.front();
        gPending.pop_front();
        try {
            gPlatform->ShowErrorBox(QString::fromUtf16(kApplicationTitle), BoxText(next));
        } catch (...) {
            gShowing = false;
            throw;
        }
    }
    gShowing = false;
}

void Run(const std::function<void()>& handler)
{
    QString message;
    try {
        handler();
        return;
    } catch (...) {
        message = currentExceptionMessage();
    }
    Show(message);
}

} // namespace ErrorReport

} // namespace ombrix
