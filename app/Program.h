// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The running program's objects, made in the order the program starts: the
// application, Qt's own texts, the platform, the main window (showing the
// splash meanwhile) and the hidden About window. They live on the heap,
// for as long as the event loop runs (RunEventLoop).

#include "Application.h"
#include "Platform.h"
#include "Uombrix.h"
#include "Unit_About.h"

#include <QTranslator>

#include <memory>
#include <string>
#include <vector>

namespace ombrix {

class Program {
public:
    Program(int argc, char** argv);

private:
    // The application keeps a reference to the argument count and the
    // argument vector: they are the program's own copies.
    std::vector<std::string> arguments_;
    std::vector<char*> argv_;
    int argc_;
    TApplication app_;
    QTranslator qtTexts_;
    std::unique_ptr<UiPlatform> platform_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm_About> about_;
};

// Runs the event loop with the program's objects, until the program ends,
// and gives the exit code. On the desktop the loop runs here and the
// objects are destroyed when it ends. In the browser the page's own loop
// carries the events once main() has returned: the objects then live as
// long as the page.
int RunEventLoop(std::unique_ptr<Program> program);

} // namespace ombrix
