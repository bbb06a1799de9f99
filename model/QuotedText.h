// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// Text from outside (a file's line, a link's value) as a message quotes it:
// short enough for a message box whatever the text's size.

#include <cstddef>
#include <string>
#include <string_view>

namespace ombrix {

// A message quotes at most this many characters of a text.
inline constexpr std::size_t kQuotedTextMaxLength = 40;

// The text's first kQuotedTextMaxLength characters (a UTF-8 sequence is one
// character and is never cut in two), followed by "…" when the text is
// longer. Nothing else is changed: a blank or a tab is quoted as it is.
std::string QuotedText(std::string_view text);

} // namespace ombrix
