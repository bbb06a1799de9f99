// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// What the parts of the browser's bridge share: the program's state in the
// page, which the application owns (the page's calls find it through the
// application), and the way the page's and the browser's requests are run.

#include "BoxTurns.h"
#include "Circuit.h"
#include "OscilloscopeJson.h"
#include "Platform.h"
#include "PlotWalk.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <emscripten/val.h>

#include <functional>
#include <optional>
#include <string>

namespace ombrix {

class WebPage : public QObject {
    Q_OBJECT
public:
    WebPage(); // the application's child

    // The application's, once the browser's platform has made it.
    static WebPage* Of();

    UiPlatform::OpenFileHandler openCircuit; // into the main window, as "&Abrir"
    QPointer<QWidget> mainWindow;
    qreal canvasRatio = 0; // the device pixel ratio the windows' canvases are sized for
    BoxTurns boxes;
    QString channel; // where the boxes of the work running now come from (BoxTurns)

    // The page's oscilloscope (PageOscilloscope.h): its settings while the
    // page shows it, the fields and the switch as the last tick left them,
    // what was last handed over, and its screen's keys and sound.
    struct Oscilloscope {
        std::optional<OscilloscopeSettings> shown;
        PlotWalk walk;
        std::optional<CircuitParams> params;
        bool on = false;
        std::string separator = ".";
        std::string lastFrame;
    } oscilloscope;
};

// A function of the page's (window.name), or undefined when the page has none.
emscripten::val PageFunction(const char* name);

// Work that the page or the browser asks for runs in the program's own
// event loop, where modal boxes work, and reports its errors as every
// handler does; its boxes as coming from channel (BoxTurns), when one is
// given.
void Later(std::function<void()> work, const QString& channel = {});

} // namespace ombrix
