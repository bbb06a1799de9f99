// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "Platform.h"

#include "ScreenReader.h"
#include "Sound.h"
#include "Unit_Apresentation.h"
#include "WindowActivation.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace ombrix {

QString WithoutTimeZone(const QString& format)
{
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'\'') {
            quoted = !quoted;
            out += c;
            continue;
        }
        if (quoted || c != u't') {
            out += c;
            continue;
        }
        while (i + 1 < format.size() && format[i + 1] == u't')
            ++i;
        if (out.endsWith(u' '))
            out.chop(1);
        else if (i + 1 < format.size() && format[i + 1] == u' ')
            ++i;
    }
    return out;
}

FocusReturn::FocusReturn()
    : window_(QApplication::activeWindow()),
      focus_(window_ ? window_->focusWidget() : nullptr)
{
}

FocusReturn::~FocusReturn()
{
    if (!window_ || !window_->isVisible() || QApplication::activeModalWidget())
        return; // gone, or a box shown by the dialog's own handlers is still up
    window_->activateWindow();
    // As a window coming back: a field keeps its caret and selection.
    if (focus_ && focus_->isVisible() && focus_->isEnabled() && focus_->window() == window_)
        focus_->setFocus(Qt::ActiveWindowFocusReason);
    // Once the dialog's own events are done: a program left with no active
    // window at all takes this one back (WindowActivation.h).
    QTimer::singleShot(0, window_.data(), [window = window_] {
        if (window && window->isVisible() && !QApplication::activeModalWidget() && !QApplication::activeWindow())
            TakeBackActivation(*window);
    });
}

RegionalSettings RegionalSettingsOf(const QLocale& locale)
{
    RegionalSettings s;
    s.locale = locale;
    s.decimalSeparator = locale.decimalPoint();
    if (s.decimalSeparator.isEmpty())
        s.decimalSeparator = QStringLiteral(".");
    s.shortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    s.longTimeFormat = WithoutTimeZone(locale.timeFormat(QLocale::LongFormat));
    return s;
}

RegionalSettings QtWidgetsPlatform::Regional()
{
    return RegionalSettingsOf(QLocale::system());
}

QMessageBox* NewErrorBox(const QString& caption, const QString& message)
{
    auto* box = new QMessageBox(QMessageBox::Critical, caption, message);
    // An error's message may carry text from outside (a file's line, a
    // link's value): it is shown as it is, never read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    return box;
}

QMessageBox* NewMessageBox(const QString& caption, const QString& message)
{
    auto* box = new QMessageBox(QMessageBox::NoIcon, caption, message);
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    return box;
}

void QtWidgetsPlatform::ShowErrorBox(const QString& caption, const QString& message)
{
    const FocusReturn back;
    const std::unique_ptr<QMessageBox> box(NewErrorBox(caption, message));
    box->exec();
}

void QtWidgetsPlatform::ShowMessageBox(const QString& caption, const QString& message)
{
    const FocusReturn back;
    const std::unique_ptr<QMessageBox> box(NewMessageBox(caption, message));
    box->exec();
}

void QtWidgetsPlatform::ShowSplash()
{
    auto* splash = new TForm_Apresentation();
    splash->exec(); // closes itself and is deleted once its timer fires
}

std::unique_ptr<SoundOutput> UiPlatform::CurveSoundOutput()
{
    return SystemSound();
}

bool UiPlatform::ScreenReaderRunning()
{
    return SystemScreenReaderRunning();
}

QString UiPlatform::ManualName()
{
    return ScreenReaderRunning() ? QStringLiteral("Ombrix.html") : QStringLiteral("Ombrix.pdf");
}

} // namespace ombrix
