// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "Page.h"

#include "Application.h"
#include "PageScreen.h"

#include <QApplication>
#include <QTimer>

namespace ombrix {

// Makes the page's state a direct child of the application, which is where Of looks for it, and
// runs requested work from the event loop. Later sets the shared channel while the work runs and
// then puts the previous one back.
WebPage::WebPage()
    : QObject(qApp), boxes([](QWidget& box) { CentreOnScreen(box); })
{
}

WebPage* WebPage::Of()
{
    return qApp ? qApp->findChild<WebPage*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

emscripten::val PageFunction(const char* name)
{
    const emscripten::val f = emscripten::val::global("window")[name];
    return f.typeOf().as<std::string>() == "function" ? f : emscripten::val::undefined();
}

void Later(std::function<void()> work, const QString& channel)
{
    QTimer::singleShot(0, qApp, [work = std::move(work), channel] {
        WebPage* page = WebPage::Of();
        // A modal box in work runs an event loop of its own, where another Later may start; each
        // restores what it found.
        const QString before = page ? page->channel : QString();
        if (page)
            page->channel = channel;
        ErrorReport::Run(work);
        if (page)
            page->channel = before;
    });
}

} // namespace ombrix
