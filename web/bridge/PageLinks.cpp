// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "PageLinks.h"

#include "CircuitLink.h"
#include "Examples.h"
#include "Page.h"
#include "PageFiles.h"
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

// Tells the page that a circuit is in the fields, with its title and
// whether an address brought it.
void tellOpened(const std::string& title, bool fromAddress)
{
    emscripten::val opened = PageFunction("ombrixOpened");
    if (!opened.isUndefined())
        opened(title, fromAddress);
}

void openExampleCircuit(const ExampleCircuit& e, bool fromAddress)
{
    WebPage* page = WebPage::Of();
    if (!page || !page->openCircuit)
        return;
    Later(
        [open = page->openCircuit, file = exampleFile(e), title = std::string(e.title), fromAddress] {
            open(ExamplePath(file));
            tellOpened(title, fromAddress);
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
    switch (link.kind) {
    case CircuitLink::Kind::Nothing:
        return "nothing";
    case CircuitLink::Kind::Refused: {
        emscripten::val refused = PageFunction("ombrixLinkRefused");
        if (!refused.isUndefined())
            refused(link.message);
        return "refused";
    }
    case CircuitLink::Kind::Example:
        openExampleCircuit(*link.example, true);
        return "example";
    case CircuitLink::Kind::Circuit:
        break;
    }
    WebPage* page = WebPage::Of();
    if (page && page->openCircuit) {
        Later(
            [open = page->openCircuit, file = link.file, title = link.title] {
                OpenFileOfBytes(file, open);
                tellOpened(title, true);
            },
            QString::fromLatin1(kAddressChannel));
    }
    return "circuit";
}

std::string LinkToTheFields(const std::string& title)
{
    CircuitParams params = NewCircuit();
    WebPage* page = WebPage::Of();
    if (page && page->mainWindow) {
        for (const TSpinEdit* field : page->mainWindow->findChildren<TSpinEdit*>())
            params.*field->Field().member = field->Value();
    }
    return MakeCircuitLink(params, title);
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
