// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// POSIX systems only: the errno of a failed call translated into the
// Windows numbering of EInOutError. On Windows the code is the system's own.
// In the browser a file the user chose is written by the page, whose
// failures come as the names of the browser's exceptions; they are numbered
// the same way.

#include <string_view>

namespace ombrix {

enum class IoDirection { Read, Write };

// The Windows-numbered code for an errno of a failed call. ENOENT means a
// missing file (2) when the folder exists and a missing path (3) otherwise;
// the caller says which.
int WindowsErrorCode(int err, IoDirection direction, bool folderExists = true) noexcept;

// The Windows-numbered code for a failed write of a file the browser let the
// page have, by the name of the exception ("NotAllowedError", ...).
int WindowsErrorCodeOfWrite(std::string_view exceptionName) noexcept;

} // namespace ombrix
