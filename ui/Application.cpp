// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "Application.h"

#include "Platform.h"

#include <exception>

namespace ombrix {

namespace {

UiPlatform* gPlatform = nullptr;
bool gShowing = false;

void showCurrentException()
{
    try {
        throw;
    } catch (const std::exception& e) {
        ErrorReport::Show(QString::fromUtf8(e.what()));
    } catch (...) {
        ErrorReport::Show(QStringLiteral("Unknown error"));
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
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showCurrentException();
        return false;
    }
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
    if (gShowing || gPlatform == nullptr)
        return;
    gShowing = true;
    try {
        gPlatform->ShowErrorBox(QString::fromUtf16(kApplicationTitle), BoxText(message));
    } catch (...) {
        gShowing = false;
        throw;
    }
    gShowing = false;
}

void Run(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        showCurrentException();
    }
}

} // namespace ErrorReport

} // namespace ombrix
