// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "PageLinks.h"

#include "CircuitLink.h"
#include "Examples.h"
#include "Page.h"
#include "PageFiles.h"
#include "PageOscilloscope.h"
#include "SpinEdit.h"

#include <emscripten/val.h>

#include <string>

namespace ombrix {

namespace {

// The channel of the boxes an address brings (BoxTurns): a newer address's
// box takes the place of an older one's still waiting.
constexpr char kAddressChannel[] = "address";

// An example circuit's file name in /exemplos, which is also how the page
// names it.
std::string exampleFile(const ExampleCircuit& e)
{
    return std::string(e.fileName) + ".obx1";
}

void tellRefused(const std::string& message)
{
    emscripten::val refused = PageFunction("ombrixLinkRefused");
    if (!refused.isUndefined())
        refused(message);
}

// Tells the page that a circuit is in the fields, with its title and
// whether an address brought it; then what of the address was refused
// beside it (refusal: the oscilloscope's parameters), which the page's
// opening would have cleared.
void tellOpened(const std::string& title, bool fromAddress, const std::string& refusal = {})
{
    emscripten::val opened = PageFunction("ombrixOpened");
    if (!opened.isUndefined())
        opened(title, fromAddress);
    if (!refusal.empty())
        tellRefused(refusal);
}

void openExampleCircuit(const ExampleCircuit& e, bool fromAddress, const std::string& refusal = {})
{
    WebPage* page = WebPage::Of();
    if (!page || !page->openCircuit)
        return;
    Later(
        [open = page->openCircuit, file = exampleFile(e), title = std::string(e.title), fromAddress, refusal] {
            open(ExamplePath(file));
            tellOpened(title, fromAddress, refusal);
        },
        fromAddress ? QString::fromLatin1(kAddressChannel) : QString());
}

} // namespace

void OpenExample(const std::string& file)
{
    for (const ExampleCircuit& e : kExampleCircuits) {
        if (file == exampleFile(e)) {
            openExampleCircuit(e, false);
            return;
        }
    }
}

std::string OpenLink(const std::string& fragment)
{
    const CircuitLink link = ReadCircuitLink(fragment);
    // The oscilloscope's parameters beside the circuit: what is well formed
    // is taken, whatever the circuit is.
    const OscilloscopeLink oscilloscope = ReadOscilloscopeLink(fragment);
    TellPageOscilloscopeLink(oscilloscope);
    switch (link.kind) {
    case CircuitLink::Kind::Nothing:
        if (!oscilloscope.message.empty())
            tellRefused(oscilloscope.message);
        return "nothing";
    case CircuitLink::Kind::Refused:
        tellRefused(link.message);
        return "refused";
    case CircuitLink::Kind::Example:
        openExampleCircuit(*link.example, true, oscilloscope.message);
        return "example";
    case CircuitLink::Kind::Circuit:
        break;
    }
    WebPage* page = WebPage::Of();
    if (page && page->openCircuit) {
        Later(
            [open = page->openCircuit, file = link.file, title = link.title, refusal = oscilloscope.message] {
                OpenFileOfBytes(file, open);
                tellOpened(title, true, refusal);
            },
            QString::fromLatin1(kAddressChannel));
    }
    return "circuit";
}

CircuitParams FieldsOfTheMainWindow()
{
    CircuitParams params = NewCircuit();
    WebPage* page = WebPage::Of();
    if (page && page->mainWindow) {
        for (const TSpinEdit* field : page->mainWindow->findChildren<TSpinEdit*>())
            params.*field->Field().member = field->Value();
    }
    return params;
}

std::string LinkToTheFields(const std::string& title)
{
    return MakeCircuitLink(FieldsOfTheMainWindow(), title);
}

std::string LinkToTheOscilloscope()
{
    const WebPage* page = WebPage::Of();
    if (!page || !page->oscilloscope.shown)
        return {};
    const OscilloscopeSettings& s = *page->oscilloscope.shown;
    return MakeOscilloscopeLink(s.mode, s.generator);
}

void TellPageStarted()
{
    emscripten::val started = PageFunction("ombrixStarted");
    if (started.isUndefined())
        return;
    emscripten::val examples = emscripten::val::array();
    for (const ExampleCircuit& e : kExampleCircuits) {
        emscripten::val item = emscripten::val::object();
        item.set("file", exampleFile(e));
        item.set("title", std::string(e.title));
        examples.call<void>("push", item);
    }
    started(examples);
    // The page's own address, once the main window is up.
    const std::string address = emscripten::val::global("location")["href"].as<std::string>();
    const std::size_t hash = address.find('#');
    if (hash != std::string::npos)
        OpenLink(address.substr(hash + 1));
}

} // namespace ombrix
