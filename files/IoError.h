// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The I/O error raised by file work, with a Windows-numbered code (2 file not
// found, 3 path not found, 5 access denied, 112 disk full, ...) and the
// message the user is shown for it.

#include <stdexcept>
#include <string>

namespace ombrix {

class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(int code);
    int ErrorCode() const noexcept { return code_; }

private:
    int code_;
};

// "File not found", "Invalid filename", ..., or "I/O error <code>".
std::string IoErrorMessage(int code);

} // namespace ombrix
