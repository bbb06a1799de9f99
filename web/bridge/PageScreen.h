// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The screen is the page's stage, which the page sizes for the main
// window's frame and places where the page's layout puts it. Qt takes the
// stage's place in the page as the screen's place, and a window's place as
// a place in the page, so the program's windows are placed relative to the
// screen here: the main window fills the stage, the other windows come
// centred on it, and all of them move with it when the page is laid out
// again (a resized browser window, a turned tablet).

#include <QObject>
#include <QPoint>

#include <emscripten/val.h>

class QWidget;

namespace ombrix {

// A shown window's frame moved to the screen's top-left corner.
void PlaceAtScreenOrigin(QWidget& window);

// A shown window's frame centred on the screen, its title bar kept inside.
void CentreOnScreen(QWidget& window);

// The page's zoom has changed (ombrixViewportChanged, on the page's
// resize): the windows' canvases are sized for it.
void ViewportChanged(emscripten::val event);

// From its making on, for as long as it lives: the windows keep their own
// fixed sizes (the browser's Qt shows every window full screen) and their
// places on the screen when the page moves it, and their canvases follow
// the page's zoom.
class ScreenKeeper : public QObject {
public:
    ScreenKeeper();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followScreen(QPoint origin);

    QPoint screenOrigin_;
};

} // namespace ombrix
