// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// What the stamped text file asks of the operating system. One source file
// per system implements it (UArquivoPosix.cpp, UArquivoWindows.cpp); the
// build picks one. Paths are UTF-8. Every failure raises EInOutError with
// the Windows-numbered code of the failed call.

#include <optional>
#include <string>
#include <string_view>

namespace ombrix::platform {

// Replaces the file at path by one holding data: a temporary file in the
// same folder is written, flushed to the disk and moved over the old one, so
// a failure at any step leaves the old file whole and no temporary behind.
void WriteFileAtomically(const std::string& path, std::string_view data);

// All bytes of the file at path; nothing when there is no file there (a
// folder or a device of that name counts as no file). Others may read the
// file meanwhile; a file another program holds open for writing cannot be
// read.
std::optional<std::string> ReadRegularFile(const std::string& path);

} // namespace ombrix::platform
