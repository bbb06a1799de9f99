// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The page's copy of the shown windows, kept in step with them.

#include "PageAccessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace ombrix {

PageAccessibility::PageAccessibility(emscripten::val page, KeyboardForWidget keyboardFor)
    : QObject(qApp), page_(std::move(page)), keyboardFor_(keyboardFor)
{
    // Widgets tell screen readers of some changes only while one is
    // listening: this view always is.
    if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
        platform->setActive(true);
    QAccessible::installUpdateHandler(&PageAccessibility::changed);
    // At once: Qt gives its own text box the page's focus as the program's
    // focus moves, and the page must know where it goes.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!firstFocus_ && now && qobject_cast<QMainWindow*>(now->window()))
            firstFocus_ = now;
        followFocus();
        schedule();
    });
    page_.call<void>("start", emscripten::val::module_property("ombrixAccessFocused"),
                     emscripten::val::module_property("ombrixAccessActivated"));
    schedule();
}

PageAccessibility* PageAccessibility::Of()
{
    return qApp ? qApp->findChild<PageAccessibility*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void PageAccessibility::changed(QAccessibleEvent*)
{
    if (PageAccessibility* access = Of())
        access->schedule();
}

void PageAccessibility::schedule()
{
    if (scheduled_)
        return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        scheduled_ = false;
        update();
    });
}

void PageAccessibility::update()
{
    AccessibleTree tree = DescribeWindows(firstFocus_, keyboardFor_);
    objects_ = std::move(tree.objects);
    if (tree.mainWindow)
        mainWindow_ = tree.mainWindow;
    if (tree.json != shown_) {
        shown_ = tree.json;
        page_.call<void>("update", tree.json.toStdString());
    }
    followFocus();
}

void StartPageAccessibility(KeyboardForWidget keyboardFor)
{
    const emscripten::val page = emscripten::val::global("window")["ombrixAccess"];
    if (page.isUndefined() || PageAccessibility::Of())
        return;
    new PageAccessibility(page, keyboardFor); // the application's, as long as the page
}

} // namespace ombrix
