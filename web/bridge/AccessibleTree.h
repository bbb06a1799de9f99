// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The program's shown windows as the browser's page copies them, made from
// what the windows tell screen readers through Qt: one description per
// control, in the form written down in messages.txt. Nothing here needs the
// browser: the desktop's tests build it too.

#include <QByteArray>
#include <QPointer>
#include <QWidget>

#include <map>
#include <string>

namespace ombrix {

// The keyboard a tablet shows for a widget: "numeric", "text" or "none".
using KeyboardForWidget = std::string (*)(const QWidget* widget);

// The id the page knows an object by: the same object, the same id, for as
// long as it lives.
std::string PageIdOf(const QObject* object);

struct AccessibleTree {
    QByteArray json; // the windows, as the page's update() takes them
    std::map<std::string, QPointer<QObject>> objects; // each described object, by its id
    QPointer<QWidget> mainWindow;
};

// The shown windows: the main window first, then the boxes, dialogs and
// menus over it. firstFocus is the main window's first control, where its
// Tab order is counted from.
AccessibleTree DescribeWindows(const QWidget* firstFocus, KeyboardForWidget keyboardFor);

} // namespace ombrix
