// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The program's files in the browser live in the page's memory: "&Abrir"
// takes a circuit file through the browser's own file picker (through Qt's
// access to the browser's files, without Qt's file dialog, which the
// browser's Qt is built without), "&Salvar" hands the written file to the
// page, which has the browser keep it, and the example circuits come inside
// the program.

#include "Platform.h"

#include <QString>

#include <string>
#include <string_view>

namespace ombrix {

// Makes the folders the commands keep their files in.
void MakeFileFolders();

// The browser's file picker for a file ending in suffix ("obx1"); the chosen
// file is opened with open as "&Abrir" opens a chosen file. Nothing happens
// when it is cancelled.
void PickFileToOpen(const QString& suffix, const UiPlatform::OpenFileHandler& open);

// Opens the bytes of a circuit file with open, kept under the program's
// own name while they are read (never a name from outside).
void OpenFileOfBytes(std::string_view bytes, const UiPlatform::OpenFileHandler& open);

// Where "&Salvar" writes the file before the page has it kept.
QString SaveFilePath();

// The file "&Salvar" has written at path goes to the page, which asks the
// browser where to keep it.
void HandSavedFileToPage(const QString& path);

// Called by the page (saveFailed) when the file "&Salvar" handed it could
// not be written where the user chose: the error box says so, in the words
// a failed save has on the desktop.
void SaveFailed(const std::string& exceptionName);

// An example circuit's path, by its file name ("inversor.obx1").
QString ExamplePath(const std::string& file);

} // namespace ombrix
