// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "QuotedText.h"

namespace ombrix {

std::string QuotedText(std::string_view text)
{
    // A lead byte starts a character and admits up to its sequence's count
    // of continuation bytes (10xxxxxx); any other byte, a stray continuation
    // byte too, is a character of its own, so no character is longer than
    // four bytes whatever the text holds.
    std::size_t characters = 0;
    int continuations = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80 && continuations > 0) {
            --continuations;
            continue;
        }
        if (characters == kQuotedTextMaxLength)
            return std::string(text.substr(0, i)) + "…";
        ++characters;
        continuations = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    }
    return std::string(text);
}

} // namespace ombrix
