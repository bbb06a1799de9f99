// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// Fuzzes the circuit link reader: any address fragment is read; a circuit
// link's file goes through the circuit file reader as "Abrir" takes it, its
// title is clean text, and a link written back from what was opened reads
// the same again. The oscilloscope's parameters in it read as a mode and a
// generator within their ranges, or a message, and write back the same.

#include "CircuitBody.h"
#include "CircuitLink.h"
#include "IntText.h"
#include "UArquivo.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace ombrix;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// The number of code points of well-formed UTF-8 text, or -1.
long utf8Length(std::string_view text)
{
    long count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return -1;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return -1;
        i += length;
    }
    return count;
}

struct Opened {
    std::array<std::int32_t, kFieldCount> values{};
    std::size_t stored = 0;
};

Opened open(const std::string& file)
{
    const std::string text = TextFromFileBytes(file);
    // The stamp is the link reader's own: it always matches.
    check(GetLine(text, 1) == kMakerWord && GetLine(text, 2) == kProductWord);
    Opened opened;
    try {
        ApplyCircuitBody(BodyFromStampedText(text), [&](std::size_t k, std::int32_t value) {
            check(k == opened.stored && k < kFieldCount && ClampToRange(value, kFields[k]) == value);
            opened.values[k] = value;
            ++opened.stored;
        });
    } catch (const EConvertError&) {
    }
    return opened;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view fragment(reinterpret_cast<const char*>(data), size);
    const CircuitLink link = ReadCircuitLink(fragment);
    const std::size_t length = fragment.size() - (fragment.starts_with('#') ? 1 : 0);
    if (length > kLinkMaxLength)
        check(link.kind == CircuitLink::Kind::Refused);
    if (length == 0)
        check(link.kind == CircuitLink::Kind::Nothing);

    const OscilloscopeLink osc = ReadOscilloscopeLink(fragment);
    check(osc.message.empty() || utf8Length(osc.message) > 0);
    if (osc.generator) {
        const Generator& g = *osc.generator;
        check(g.amplitude >= 0 && g.amplitude <= kMaxAmplitude && g.frequency >= 1 && g.frequency <= kMaxFrequency);
        const OscilloscopeMode mode = osc.mode == OscilloscopeMode::Closed ? OscilloscopeMode::XY : osc.mode;
        const OscilloscopeLink back = ReadOscilloscopeLink(MakeOscilloscopeLink(mode, g));
        check(back.message.empty() && back.mode == mode && back.generator && back.generator->waveform == g.waveform &&
              back.generator->amplitude == g.amplitude && back.generator->frequency == g.frequency &&
              back.generator->input == g.input);
    }

    switch (link.kind) {
    case CircuitLink::Kind::Nothing:
        check(length == 0);
        break;
    case CircuitLink::Kind::Refused:
        check(!link.message.empty() && utf8Length(link.message) > 0);
        break;
    case CircuitLink::Kind::Example:
        check(link.example != nullptr);
        break;
    case CircuitLink::Kind::Circuit: {
        const long titleLength = utf8Length(link.title);
        check(titleLength >= 0 && static_cast<std::size_t>(titleLength) <= kLinkTitleMaxLength);
        check(CleanLinkTitle(link.title) == link.title);
        for (const char c : link.title)
            check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
        // No soft hyphen, Arabic letter mark, Mongolian vowel separator or tag character.
        for (const std::string_view hidden : {"\xC2\xAD", "\xD8\x9C", "\xE1\xA0\x8E", "\xF3\xA0\x80", "\xF3\xA0\x81"})
            check(link.title.find(hidden) == std::string::npos);
        const Opened opened = open(link.file);
        if (opened.stored == kFieldCount) {
            CircuitParams params;
            for (std::size_t k = 0; k < kFieldCount; ++k)
                params.*kFields[k].member = opened.values[k];
            const std::string again = MakeCircuitLink(params, link.title);
            const CircuitLink reread = ReadCircuitLink(again);
            check(reread.kind == CircuitLink::Kind::Circuit && reread.title == link.title);
            const Opened reopened = open(reread.file);
            check(reopened.stored == kFieldCount && reopened.values == opened.values);
        }
        break;
    }
    }
    return 0;
}
