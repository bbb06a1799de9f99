// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// Integer text parse and integer to text, shared by the value fields and the
// circuit file. Texts are byte strings (UTF-8 here); only ASCII matters.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ombrix {

// Raised when a text is not an integer; the message is shown to the user as
// it stands (the error report adds the final period).
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const std::string& message) : std::runtime_error(message), message_(message) {}
    // The whole message: what() ends at a NUL byte the quoted text may hold.
    const std::string& Message() const noexcept { return message_; }

private:
    std::string message_;
};

// Accepts leading blanks (the blank only, not a tab), then either an optional
// sign and decimal digits within the 32-bit range, or a hexadecimal number
// after "$", "x", "X", "0x" or "0X" of at most FFFFFFFF, read as a signed
// 32-bit value. Nothing may follow the digits.
bool TryStrToInt(std::string_view text, std::int32_t& value) noexcept;

// As TryStrToInt, but raises EConvertError("'text' is not a valid integer
// value"), the text quoted by QuotedText: a line of megabytes is not shown whole.
std::int32_t StrToInt(std::string_view text);

std::string IntToStr(std::int32_t value);

// The value of a hexadecimal digit of either case, or -1 for any other
// character.
int HexDigitValue(char c) noexcept;

} // namespace ombrix
