// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "PageScreen.h"

#include "Page.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <emscripten/val.h>

#include <algorithm>

namespace ombrix {

void PlaceAtScreenOrigin(QWidget& window)
{
    window.move(window.screen()->geometry().topLeft());
}

void CentreOnScreen(QWidget& window)
{
    const QRect screen = window.screen()->geometry();
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen.center());
    window.move(std::max(frame.left(), screen.left()), std::max(frame.top(), screen.top()));
}

// Qt sizes a window's canvas for the device pixel ratio of the moment only
// when the window moves or changes size, but paints it at the ratio of the
// moment. When the page's zoom changes with the windows in place (a phone's
// page pinched, or fitted again to a turned phone), the picture would come
// larger or smaller than its canvas, cut or in a corner: each shown window
// is then moved a pixel and back, which sizes its canvas again.
void ViewportChanged(emscripten::val)
{
    WebPage* page = WebPage::Of();
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    if (!page || ratio == page->canvasRatio)
        return;
    page->canvasRatio = ratio;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        QWindow* window = widget->windowHandle();
        if (!widget->isVisible() || !window)
            continue;
        const QRect geometry = window->geometry();
        window->setGeometry(geometry.translated(1, 0));
        window->setGeometry(geometry);
    }
}

ScreenKeeper::ScreenKeeper()
{
    qApp->installEventFilter(this);
    QScreen* screen = QGuiApplication::primaryScreen();
    screenOrigin_ = screen->geometry().topLeft();
    QObject::connect(screen, &QScreen::geometryChanged, this,
                     [this](const QRect& geometry) { followScreen(geometry.topLeft()); });
    if (WebPage* page = WebPage::Of())
        page->canvasRatio = screen->devicePixelRatio();
    for (const char* source : {"window", "visualViewport"}) {
        emscripten::val target = emscripten::val::global(source);
        if (!target.isUndefined())
            target.call<void>("addEventListener", std::string("resize"),
                              emscripten::val::module_property("ombrixViewportChanged"));
    }
}

// The browser's Qt shows every window full screen; the program's windows
// keep their own fixed sizes and places, as on the desktop.
bool ScreenKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->windowState().testFlag(Qt::WindowFullScreen))
            widget->setWindowState(widget->windowState() & ~Qt::WindowFullScreen);
    }
    return false;
}

// The page has placed the screen elsewhere: every window keeps its place on
// the screen.
void ScreenKeeper::followScreen(QPoint origin)
{
    const QPoint delta = origin - screenOrigin_;
    screenOrigin_ = origin;
    if (delta.isNull())
        return;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->move(window->pos() + delta);
}

} // namespace ombrix
