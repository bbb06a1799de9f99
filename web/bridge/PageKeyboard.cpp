// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The keyboard a tablet shows, set on the browser's Qt's hidden text box.

#include "Keyboard.h"

#include <QApplication>

#include <emscripten/val.h>

namespace ombrix {

namespace {

void showKeyboardFor(const QWidget* focus)
{
    const emscripten::val inputs = emscripten::val::global("document")["body"].call<emscripten::val>(
        "querySelectorAll", std::string(":scope > input"));
    const int count = inputs["length"].as<int>();
    for (int i = 0; i < count; ++i) {
        emscripten::val input = inputs[i];
        if (input["data-qinputcontext"].isUndefined())
            continue; // not Qt's
        input.call<void>("setAttribute", std::string("inputmode"), KeyboardFor(focus));
        // Numbers, not words: nothing to correct, complete or capitalise.
        for (const char* off : {"autocomplete", "autocorrect", "autocapitalize"})
            input.call<void>("setAttribute", std::string(off), std::string("off"));
        input.set("spellcheck", false);
    }
}

} // namespace

void ShowKeyboardForTheFocus()
{
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) { showKeyboardFor(now); });
}

} // namespace ombrix
