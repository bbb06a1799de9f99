// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "IntText.h"

#include "QuotedText.h"

namespace ombrix {

namespace {

// Digits are accumulated in 64 bits and checked after each step, so the total is at most FFFFFFFF
// before the next multiplication and a long text cannot wrap round. The value is written only on
// success.
bool parseHex(std::string_view digits, std::int32_t& value) noexcept
{
    // A bare prefix such as "$" or "0x" arrives here with nothing after it.
    if (digits.empty())
        return false;
    std::uint64_t v = 0;
    for (char c : digits) {
        const int d = HexDigitValue(c);
        if (d < 0)
            return false;
        v = v * 16 + static_cast<std::uint64_t>(d);
        if (v > 0xFFFFFFFFu)
            return false;
    }
    // The 32 bits are a two's-complement value: FFFFFFFF reads as -1.
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return true;
}

bool parseDecimal(std::string_view s, std::int32_t& value) noexcept
{
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty())
        return false;
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    std::uint64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
        if (v > limit)
            return false;
    }
    // The negation is done in 64 bits because the magnitude 2147483648 does not fit a positive
    // 32-bit integer.
    value = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(v))
                     : static_cast<std::int32_t>(v);
    return true;
}

} // namespace

bool TryStrToInt(std::string_view text, std::int32_t& value) noexcept
{
    std::string_view s = text;
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    if (s.empty())
        return false;
    // The prefix is looked for before any sign, so "-$5" goes to parseDecimal and fails at the
    // "$".
    if (s.front() == '$' || s.front() == 'x' || s.front() == 'X')
        return parseHex(s.substr(1), value);
    // A leading zero alone does not mean hexadecimal: "0x10" gives 16, "010" goes on to
    // parseDecimal and gives 10.
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        return parseHex(s.substr(2), value);
    return parseDecimal(s, value);
}

std::int32_t StrToInt(std::string_view text)
{
    std::int32_t value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError("'" + QuotedText(text) + "' is not a valid integer value");
    return value;
}

std::string IntToStr(std::int32_t value)
{
    return std::to_string(value);
}

int HexDigitValue(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace ombrix
