// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// In the browser, for screen readers and the keyboard: the page keeps a
// hidden copy of the program's controls (web/access/), made from what the
// windows tell screen readers through Qt (AccessibleTree.h), and the page's
// focus and the program's follow each other. What goes between the two is
// written down in messages.txt.
//
// The copy is made again after any change Qt reports to screen readers (at
// most once per pass of the event loop), and handed to the page only when it
// differs from the last one, so an unchanged window costs the page nothing
// (PageMirror.cpp). The focus follows both ways (PageFocus.cpp): the page
// focuses the element of what has the program's focus, and an element the
// page focuses (a screen reader's command, a Tab from the page) gives the
// program's focus to its widget. A screen reader's activation of a button or
// a menu item does what the control's default action does (PageActions.cpp).
// The readings and the saturation indicator are heard through the program's
// announcements (SpokenNews, AnnouncementWeb.cpp); a box is heard when it
// takes the focus, as a dialog described by its message: said once, by the
// screen reader itself.
//
// Qt's own view for screen readers (switched on by a button it adds to each
// window) stays off: this one takes its place.

#include "AccessibleTree.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <emscripten/val.h>

#include <map>
#include <string>

class QAccessibleEvent;

namespace ombrix {

// Starts keeping the page's copy, when the page has the script for it.
void StartPageAccessibility(KeyboardForWidget keyboardFor);

// The page's calls (ombrixAccessFocused, ombrixAccessActivated).
void PageFocused(const std::string& id);
void PageActivated(const std::string& id);

class PageAccessibility : public QObject {
    Q_OBJECT
public:
    PageAccessibility(emscripten::val page, KeyboardForWidget keyboardFor); // the application's child

    // The application's, once started.
    static PageAccessibility* Of();

    // The page has focused the element of id: the program's focus follows.
    void Focused(const std::string& id);
    // A screen reader has activated the element of id (a button, a menu
    // item) without the keys the program takes: its default action.
    void Activated(const std::string& id);

private:
    static void changed(QAccessibleEvent* event);
    void schedule();
    void update();
    void followFocus();

    emscripten::val page_;
    KeyboardForWidget keyboardFor_;
    bool scheduled_ = false;
    QByteArray shown_;
    std::map<std::string, QPointer<QObject>> objects_;
    QPointer<QWidget> mainWindow_;
    QPointer<QWidget> firstFocus_; // where the main window's focus started: its first control
    QPointer<QObject> focus_;
};

} // namespace ombrix
