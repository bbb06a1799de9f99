// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "UArquivo.h"
#include "UArquivoPlatform.h"

namespace ombrix {

// ---------------------------------------------------------------- lines

int CountLines(std::string_view text)
{
    if (text.empty())
        return 0;
    int lines = 1;
    // 0-based i from 1 to size-2: an LF preceded by CR, not the last character.
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == '\n' && text[i - 1] == '\r')
            ++lines;
    }
    return lines;
}

std::string GetLine(std::string_view text, int n)
{
    if (text.size() <= 1)
        return std::string(text);
    std::string line;
    int current = 1;
    // Past line n nothing more is taken: the rest of the text is not read.
    for (std::size_t i = 0; i < text.size() && current <= n; ++i) {
        const char c = text[i];
        if (current == n && c != '\r' && c != '\n')
            line.push_back(c);
        if (c == '\n' && i > 0 && text[i - 1] == '\r')
            ++current;
    }
    return line;
}

std::string SplitWords(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != ' ' && c != '\t')
            out.push_back(c);
        else if (i + 1 < text.size())
            out.append(kCRLF);
    }
    return out;
}

// ---------------------------------------------------------------- stamped text

void SaveStampedText(std::string_view product, std::string_view version,
                     std::string_view body, const std::string& path, std::string_view date)
{
    std::string text;
    text.reserve(body.size() + 64);
    text.append(kMakerWord).append(kCRLF);
    text.append(product).append(kCRLF);
    text.append("Version ").append(version).append(kCRLF);
    text.append(date).append(kCRLF);
    text.append(kCRLF);
    text.append(body);
    text.append(kCRLF);
    platform::WriteFileAtomically(path, text);
}

std::string TextFromFileBytes(std::string_view bytes)
{
    constexpr char kCtrlZ = 26;
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8 + 2);
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    // A line starts only where there is a character to read: the end of the
    // file, or a Ctrl-Z, at a line's start starts no further line.
    while (i < n && bytes[i] != kCtrlZ) {
        bool stopped = false;
        while (i < n) {
            const char c = bytes[i];
            if (c == kCtrlZ) {
                stopped = true;
                break;
            }
            ++i;
            if (c == '\r') {
                if (i < n && bytes[i] == '\n')
                    ++i;
                break;
            }
            text.push_back(c);
        }
        text.append(kCRLF);
        if (stopped)
            break;
    }
    return text;
}

std::string BodyFromStampedText(std::string_view text)
{
    if (text.empty())
        return {};
    const int n = CountLines(text);
    if (n < 5)
        return {};
    if (GetLine(text, 1) != kMakerWord || GetLine(text, 2) != kProductWord)
        return {};
    const std::string words = SplitWords(GetLine(text, 3));
    if (GetLine(words, 1) != "Version" || GetLine(words, 2) != kFormatVersion)
        return {};
    // Lines 6 to n, each as GetLine gives it, in one pass over the text.
    std::string body;
    body.reserve(text.size());
    int line = 1;
    for (std::size_t i = 0; i < text.size() && line <= n; ++i) {
        const char c = text[i];
        if (line >= 6 && c != '\r' && c != '\n')
            body.push_back(c);
        if (c == '\n' && i > 0 && text[i - 1] == '\r') {
            if (line >= 6)
                body.append(kCRLF);
            ++line;
        }
    }
    if (line == n && n >= 6)
        body.append(kCRLF); // the last line has no CR LF of its own
    return body;
}

std::string LoadStampedText(const std::string& path)
{
    const std::optional<std::string> bytes = platform::ReadRegularFile(path);
    if (!bytes)
        return {};
    return BodyFromStampedText(TextFromFileBytes(*bytes));
}

} // namespace ombrix
