// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "Application.h"

#include "IntText.h"
#include "Platform.h"

#include <exception>

namespace ombrix {

namespace {

// The message of the exception being handled. The box is shown only once
// the handlers are left: a modal loop must not run inside one (in the
// browser it could not wait there).
QString currentExceptionMessage()
{
    try {
        throw;
    } catch (const EConvertError& e) {
        // The whole message: the value it quotes may hold a NUL byte.
        return QString::fromUtf8(e.Message().data(), qsizetype(e.Message().size()));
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
    errors_.Show(message);
    return false;
}

TApplication* TApplication::Instance()
{
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}

QString ErrorReport::BoxText(const QString& message)
{
    QString text = message;
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    // "'value' is not ...": the value between the first and the last quote.
    const qsizetype close = text.lastIndexOf(u'\'');
    if (text.startsWith(u'\'') && close - 1 > kQuotedMaxLength) {
        qsizetype kept = kQuotedMaxLength;
        if (text[kept].isHighSurrogate()) // a character is cut whole or kept whole
            --kept;
        text.replace(1 + kept, close - 1 - kept, QStringLiteral("…"));
    }
    if (!text.isEmpty() && text.back().unicode() > u'.')
        text += u'.';
    return text;
}

void ErrorReport::Show(const QString& message)
{
    if (platform_ == nullptr)
        return;
    // An error raised while a box is open (by a timer tick in the box's own
    // event loop, say) waits for that box to close: one box at a time, and
    // none lost.
    pending_.push_back(message);
    if (showing_)
        return;
    showing_ = true;
    while (!pending_.empty()) {
        const QString next = pending_.front();
        pending_.pop_front();
        try {
            platform_->ShowErrorBox(QString::fromUtf16(kApplicationTitle), BoxText(next));
        } catch (...) {
            showing_ = false;
            throw;
        }
    }
    showing_ = false;
}

void ErrorReport::Guard(const std::function<void()>& handler)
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

void ErrorReport::Run(const std::function<void()>& handler)
{
    if (TApplication* app = TApplication::Instance()) {
        app->Errors().Guard(handler);
        return;
    }
    try {
        handler();
    } catch (...) {
        // No application to report it: the handler's error goes unshown,
        // as before the application is made.
    }
}

} // namespace ombrix
