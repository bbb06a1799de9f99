// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// Fuzzes the circuit file reader: the bytes of a file become the text the
// reader builds, the stamp is checked, and each body line goes through the
// integer parse and the range rule as the Open command does.

#include "CircuitBody.h"
#include "IntText.h"
#include "UArquivo.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace ombrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = TextFromFileBytes(bytes);

    // Every line end of the text is CR LF, and it ends with one.
    if (!text.empty() && (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0))
        std::abort();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))
            std::abort();
        if (text[i] == 26)
            std::abort();
    }

    const std::string body = BodyFromStampedText(text);
    if (!body.empty() && CountLines(text) < 400) {
        std::string expected;
        for (int k = 6; k <= CountLines(text); ++k)
            expected += GetLine(text, k) + "\r\n";
        if (body != expected)
            std::abort();
    }

    try {
        ApplyCircuitBody(body, [](std::size_t k, std::int32_t value) {
            if (k >= kFieldCount || ClampToRange(value, kFields[k]) != value)
                std::abort();
        });
    } catch (const EConvertError& e) {
        // The message quotes at most 40 characters of four bytes at most.
        if (std::string_view(e.what()).size() > 2 + 40 * 4 + 3 + 29)
            std::abort();
    }
    for (int k = 1; k <= 8; ++k) {
        const std::string line = GetLine(body, k);
        std::int32_t value = 0;
        if (TryStrToInt(line, value) && IntToStr(value) != line && StrToInt(IntToStr(value)) != value)
            std::abort();
    }
    return 0;
}
