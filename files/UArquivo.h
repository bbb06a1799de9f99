// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// Stamped text files: a block of text kept behind a five-line stamp that
// names the maker, the product and the format version and records the day
// of saving; and the line routines that pick lines out of such a text.
//
// Texts are byte strings. The only line break is CR LF; a CR or an LF
// standing alone is an ordinary character for line numbering.

#include "IoError.h"

#include <string>
#include <string_view>

namespace ombrix {

inline constexpr std::string_view kCRLF = "\r\n";
inline constexpr std::string_view kMakerWord = "Kestrovan";
inline constexpr std::string_view kProductWord = "OMBRIX";
inline constexpr std::string_view kFormatVersion = "1.0";

int CountLines(std::string_view text);

// Line n (from 1) without any CR or LF. A one-character text is returned as
// it is, whatever n.
std::string GetLine(std::string_view text, int n);

// Each blank or tab becomes CR LF, except at the very end, where it is dropped.
std::string SplitWords(std::string_view text);

// Writes the stamp, the body and one final CR LF. date is the day of saving
// as line 4 shows it (the saver's short date format for today: the window
// takes it from the user's regional settings); it is never read back. The
// file is replaced atomically: a failure leaves any earlier file as it was.
// Raises EInOutError.
void SaveStampedText(std::string_view product, std::string_view version,
                     std::string_view body, const std::string& path, std::string_view date);

// The body of a stamped OMBRIX 1.0 file, or an empty text when there is no
// file at path or it is not such a file. Raises EInOutError when an
// existing file cannot be read.
std::string LoadStampedText(const std::string& path);

// The two halves of LoadStampedText without the file: the text the reader
// builds from the file's bytes (every line end made CR LF, reading stopped at
// Ctrl-Z), and the body behind a matching stamp.
std::string TextFromFileBytes(std::string_view bytes);
std::string BodyFromStampedText(std::string_view text);

} // namespace ombrix
