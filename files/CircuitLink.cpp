// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "CircuitLink.h"

#include "IntText.h"
#include "OscilloscopeText.h"
#include "QuotedText.h"
#include "UArquivo.h"

#include <cstdint>
#include <optional>

namespace ombrix {

namespace {

constexpr char kValueSeparator = '_';
// The refusals end the same way: nothing was opened.
constexpr std::string_view kUnchanged = "; o circuito na janela não mudou.";

// "%" and two hexadecimal digits make that byte; any other "%" stays. With
// plusIsBlank, "+" is a blank, as in a form.
std::string percentDecoded(std::string_view text, bool plusIsBlank)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 2 < text.size()) {
            const int high = HexDigitValue(text[i + 1]);
            const int low = HexDigitValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(plusIsBlank && c == '+' ? ' ' : c);
    }
    return out;
}

// The value of the first parameter of that name, still encoded.
std::optional<std::string_view> parameter(std::string_view fragment, std::string_view name)
{
    std::size_t start = 0;
    while (start <= fragment.size()) {
        std::size_t end = fragment.find('&', start);
        if (end == std::string_view::npos)
            end = fragment.size();
        const std::string_view part = fragment.substr(start, end - start);
        const std::size_t equals = part.find('=');
        const std::string_view key = part.substr(0, equals);
        if (key == name)
            return equals == std::string_view::npos ? std::string_view() : part.substr(equals + 1);
        start = end + 1;
    }
    return std::nullopt;
}

// The next code point of UTF-8 text at i, moving i past it; a byte that
// starts no well-formed sequence (overlong, a surrogate, beyond U+10FFFF,
// cut short) gives U+FFFD and moves one byte.
char32_t nextCodePoint(std::string_view text, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char first = byte(i);
    if (first < 0x80) {
        ++i;
        return first;
    }
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if ((first & 0xE0) == 0xC0) {
        length = 2;
        cp = first & 0x1F;
        least = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3;
        cp = first & 0x0F;
        least = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4;
        cp = first & 0x07;
        least = 0x10000;
    }
    if (length == 0 || i + length > text.size()) {
        ++i;
        return U'\uFFFD';
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return U'\uFFFD';
    }
    i += length;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Characters that a title shows as a blank: controls, line and paragraph
// separators, and the invisible ones that change the direction or the
// joining of the text around them.
bool shownAsBlank(char32_t cp)
{
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x061C || (cp >= 0x200B && cp <= 0x200F) ||
           (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x206F) || cp == 0xFEFF ||
           (cp >= 0xFFF9 && cp <= 0xFFFB);
}

// Characters that a title leaves out: invisible ones that stand inside a
// word (the soft hyphen, the Mongolian vowel separator, the Hangul fillers,
// the shorthand and musical format controls) and the tag characters, which
// can spell a hidden text after a visible one. The variation selectors
// stay: they choose how the character before them is drawn.
bool leftOut(char32_t cp)
{
    return cp == 0x00AD || cp == 0x034F || cp == 0x115F || cp == 0x1160 || cp == 0x17B4 || cp == 0x17B5 ||
           (cp >= 0x180B && cp <= 0x180F) || cp == 0x3164 || cp == 0xFFA0 || (cp >= 0xFFF0 && cp <= 0xFFF8) ||
           (cp >= 0x1BCA0 && cp <= 0x1BCA3) || (cp >= 0x1D173 && cp <= 0x1D17A) ||
           (cp >= 0xE0000 && cp <= 0xE0FFF && !(cp >= 0xE0100 && cp <= 0xE01EF));
}

std::string cleaned(std::string_view text, std::size_t maxLength)
{
    std::string out;
    std::size_t characters = 0;
    bool blankPending = false;
    for (std::size_t i = 0; i < text.size() && characters < maxLength;) {
        char32_t cp = nextCodePoint(text, i);
        if (leftOut(cp))
            continue;
        if (shownAsBlank(cp))
            cp = U' ';
        if (cp == U' ') {
            blankPending = !out.empty();
            continue;
        }
        if (blankPending) {
            out.push_back(' ');
            ++characters;
            blankPending = false;
            if (characters == maxLength)
                break;
        }
        appendUtf8(out, cp);
        ++characters;
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

const ExampleCircuit* exampleNamed(std::span<const ExampleCircuit> examples, std::string_view name)
{
    std::string lower;
    for (const char c : name)
        lower.push_back(lowerAscii(c));
    constexpr std::string_view kExtension = ".obx1";
    if (lower.size() > kExtension.size() && lower.ends_with(kExtension))
        lower.resize(lower.size() - kExtension.size());
    for (const ExampleCircuit& e : examples)
        if (lower == e.fileName)
            return &e;
    return nullptr;
}

CircuitLink refused(std::string message)
{
    CircuitLink link;
    link.kind = CircuitLink::Kind::Refused;
    link.message = std::move(message);
    link.message.append(kUnchanged);
    return link;
}

// A circuit file as a save would write it, without a date: the values'
// texts are its body lines, whatever they hold.
std::string circuitFile(std::string_view encodedValues)
{
    std::string file;
    file.append(kMakerWord).append(kCRLF);
    file.append(kProductWord).append(kCRLF);
    file.append("Version ").append(kFormatVersion).append(kCRLF);
    file.append(kCRLF); // the date of saving, never read
    file.append(kCRLF);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = encodedValues.find(kValueSeparator, start);
        const std::string_view value =
            encodedValues.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        file.append(percentDecoded(value, false)).append(kCRLF);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    file.append(kCRLF);
    return file;
}

} // namespace

std::string CleanLinkTitle(std::string_view text)
{
    return cleaned(text, kLinkTitleMaxLength);
}

CircuitLink ReadCircuitLink(std::string_view fragment, std::span<const ExampleCircuit> examples)
{
    if (fragment.starts_with('#'))
        fragment.remove_prefix(1);
    if (fragment.empty())
        return {};
    if (fragment.size() > kLinkMaxLength)
        return refused("Este link é longo demais para trazer um circuito do Ombrix (mais de " +
                       std::to_string(kLinkMaxLength) + " caracteres)");

    if (const std::optional<std::string_view> name = parameter(fragment, "exemplo")) {
        const std::string decoded = percentDecoded(*name, true);
        if (const ExampleCircuit* example = exampleNamed(examples, decoded)) {
            CircuitLink link;
            link.kind = CircuitLink::Kind::Example;
            link.example = example;
            return link;
        }
        return refused("O Ombrix não tem um exemplo chamado “" + QuotedText(cleaned(decoded, kLinkMaxLength)) + "”");
    }

    if (const std::optional<std::string_view> values = parameter(fragment, "c")) {
        CircuitLink link;
        link.kind = CircuitLink::Kind::Circuit;
        link.file = circuitFile(*values);
        if (const std::optional<std::string_view> title = parameter(fragment, "t"))
            link.title = CleanLinkTitle(percentDecoded(*title, true));
        return link;
    }

    return refused("Este link não traz um circuito do Ombrix");
}

std::string MakeCircuitLink(const CircuitParams& params, std::string_view title)
{
    std::string link = "c=";
    for (std::size_t k = 0; k < kFieldCount; ++k) {
        if (k > 0)
            link.push_back(kValueSeparator);
        link.append(IntToStr(params.*kFields[k].member));
    }
    const std::string clean = CleanLinkTitle(title);
    if (clean.empty())
        return link;
    link.append("&t=");
    constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : clean) {
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '~') {
            link.push_back(c);
        } else if (c == ' ') {
            link.push_back('+');
        } else {
            link.push_back('%');
            link.push_back(kHex[byte >> 4]);
            link.push_back(kHex[byte & 0x0F]);
        }
    }
    return link;
}

namespace {

// The oscilloscope's refusals end the same way: the rest was opened.
constexpr std::string_view kRestOpened = "; o resto do link foi aberto.";

std::string lowered(std::string_view text)
{
    std::string lower;
    for (const char c : text)
        lower.push_back(lowerAscii(c));
    return lower;
}

// Decimal digits only, within [minimum, maximum].
std::optional<std::int32_t> linkNumber(std::string_view text, std::int32_t minimum, std::int32_t maximum)
{
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < minimum || value > maximum)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string quoted(std::string_view name, std::string_view value)
{
    return std::string(name) + "=" + QuotedText(cleaned(value, kLinkMaxLength));
}

// The generator of a ger value, or why it is refused.
std::optional<Generator> linkGenerator(std::string_view encoded, std::string& why)
{
    std::string parts[4];
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = encoded.find(kValueSeparator, start);
        if (count == 4) {
            why = "o gerador tem quatro partes, forma_amplitude_frequência_entrada";
            return std::nullopt;
        }
        parts[count++] = percentDecoded(encoded.substr(start, end == std::string_view::npos ? end : end - start), false);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    if (count != 4) {
        why = "o gerador tem quatro partes, forma_amplitude_frequência_entrada";
        return std::nullopt;
    }
    Generator g;
    const std::string form = lowered(parts[0]);
    if (form == "senoidal") {
        g.waveform = Waveform::Senoidal;
    } else if (form == "triangular") {
        g.waveform = Waveform::Triangular;
    } else if (form == "quadrada") {
        g.waveform = Waveform::Quadrada;
    } else {
        why = "a forma é senoidal, triangular ou quadrada";
        return std::nullopt;
    }
    const std::optional<std::int32_t> amplitude = linkNumber(parts[1], 0, kMaxAmplitude);
    if (!amplitude) {
        why = "a amplitude é um número de milivolts de 0 a " + IntToStr(kMaxAmplitude);
        return std::nullopt;
    }
    const std::optional<std::int32_t> frequency = linkNumber(parts[2], 1, kMaxFrequency);
    if (!frequency) {
        why = "a frequência é um número de hertz de 1 a " + IntToStr(kMaxFrequency);
        return std::nullopt;
    }
    const std::string input = lowered(parts[3]);
    if (input != "vi1" && input != "vi2") {
        why = "a entrada é vi1 ou vi2";
        return std::nullopt;
    }
    g.amplitude = *amplitude;
    g.frequency = *frequency;
    g.input = input == "vi1" ? DrivenInput::Vi1 : DrivenInput::Vi2;
    return g;
}

} // namespace

OscilloscopeLink ReadOscilloscopeLink(std::string_view fragment)
{
    if (fragment.starts_with('#'))
        fragment.remove_prefix(1);
    OscilloscopeLink link;
    if (fragment.size() > kLinkMaxLength)
        return link; // the circuit's reader says why
    std::string messages;
    if (const std::optional<std::string_view> mode = parameter(fragment, "osc")) {
        const std::string value = lowered(percentDecoded(*mode, true));
        if (value == "yt")
            link.mode = OscilloscopeMode::YT;
        else if (value == "xy")
            link.mode = OscilloscopeMode::XY;
        else
            messages = "O link pede o osciloscópio com “" + quoted("osc", percentDecoded(*mode, true)) +
                       "”, mas o modo é yt ou xy";
    }
    if (const std::optional<std::string_view> generator = parameter(fragment, "ger")) {
        std::string why;
        link.generator = linkGenerator(*generator, why);
        if (!link.generator) {
            if (!messages.empty())
                messages += ". ";
            messages += "O gerador do link, “" + quoted("ger", percentDecoded(*generator, false)) +
                        "”, não foi usado: " + why;
        }
    }
    if (!messages.empty())
        link.message = messages + std::string(kRestOpened);
    return link;
}

std::string MakeOscilloscopeLink(OscilloscopeMode mode, const Generator& generator)
{
    if (mode == OscilloscopeMode::Closed)
        return {};
    const Generator g = Clamped(generator);
    std::string link = mode == OscilloscopeMode::YT ? "osc=yt" : "osc=xy";
    link.append("&ger=").append(WaveformName(g.waveform));
    link.push_back(kValueSeparator);
    link.append(IntToStr(g.amplitude));
    link.push_back(kValueSeparator);
    link.append(IntToStr(g.frequency));
    link.push_back(kValueSeparator);
    link.append(g.input == DrivenInput::Vi1 ? "vi1" : "vi2");
    return link;
}

} // namespace ombrix
