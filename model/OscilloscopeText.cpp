// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "OscilloscopeText.h"

#include "IntText.h"

namespace ombrix {

namespace {

// Builds the Portuguese wording for voltages, times, gains, single points and whole views. Numbers
// pass through one volt formatter, and the other units are made by trimming or extending its
// result, so the helpers depend on its exact ending. DescribeYT and DescribeXY assemble full
// paragraphs from these pieces, choosing sentences by the transfer's slope, corners and limits and
// by the view's clipping and short-circuit flags. The sentence fragments carry their own spaces
// and full stops, so changing one means checking what is appended after it.
std::string volts(const Real& v, std::string_view sep)
{
    return FormatVolts(v, sep);
}

// The name comes first and is followed by a comma; straightPart cuts at that comma to get the bare
// name back.
std::string limitText(const char* name, std::int32_t value, std::string_view sep)
{
    return std::string(name) + ", " + volts(static_cast<Real>(value), sep);
}

// "abaixo de -1,5 V" or "acima de 1,5 V": on which side of the corner the
// input holds Vo at the limit.
std::string beyond(const Corner& c, std::string_view sep)
{
    // If the first saturated input is smaller than the last linear one, the limit holds on the low
    // side: -1501 against -1500 gives "abaixo de".
    return std::string(c.firstSaturated < c.lastLinear ? "abaixo de " : "acima de ") +
           MillivoltsText(c.input, sep);
}

// The straight part's corners, in increasing input, as one sentence.
std::string straightPart(const Transfer& t, const CircuitParams& p, std::string_view sep)
{
    const std::string in = InputName(t.input);
    // A falling line meets LimSup first as the input grows. With slope -10 and limits of 15 V and
    // -15 V, a is the upper corner at -1,5 V and b the lower at 1,5 V.
    const bool upperFirst = t.slope < 0;
    const Corner& a = upperFirst ? t.upper : t.lower;
    const Corner& b = upperFirst ? t.lower : t.upper;
    const std::string aLimit = upperFirst ? limitText("LimSup", p.LimSup, sep) : limitText("LimInf", p.LimInf, sep);
    const std::string bLimit = upperFirst ? limitText("LimInf", p.LimInf, sep) : limitText("LimSup", p.LimSup, sep);
    if (a.reached && b.reached) {
        // Corner inputs are in mV, so this catches a straight part narrower than 1 mV. A slope of
        // -40000 between 15 V and -15 V spans 30 / 40000 V, or 0.75 mV, and its two ends would be
        // hard to tell apart when read out.
        if (b.input - a.input < 1)
            return "A reta é quase vertical: Vo passa de " + aLimit + " a " + bLimit +
                   " num trecho de menos de 1 mV, em " + in + " = " + MillivoltsText(a.input, sep) +
                   ". Fora dele Vo fica nos limites.";
        return "A reta vai de " + in + " = " + MillivoltsText(a.input, sep) + ", onde encontra " + aLimit +
               ", a " + in + " = " + MillivoltsText(b.input, sep) + ", onde encontra " + bLimit +
               ". Fora desse trecho Vo fica nos limites.";
    }
    if (a.reached || b.reached) {
        // Exactly one corner is reached here, since the case of both has returned above.
        const Corner& c = a.reached ? a : b;
        const std::string& limit = a.reached ? aLimit : bLimit;
        const std::string& other = a.reached ? bLimit : aLimit;
        // Keeps the text before the first comma, "LimInf" out of "LimInf, -15 V". A decimal comma
        // does no harm because it comes after the name.
        return "A reta encontra " + limit + " em " + in + " = " + MillivoltsText(c.input, sep) + "; " +
               other.substr(0, other.find(',')) + " fica além do que o campo " + in + " alcança.";
    }
    return "A reta não chega aos limites dentro do que o campo " + in + " alcança.";
}

std::string slopeSentence(const Transfer& t, std::string_view sep)
{
    const std::string in = InputName(t.input);
    const Real magnitude = t.slope < 0 ? -t.slope : t.slope;
    // Tests the displayed text, not the value: a small nonzero slope that rounds to "0" would
    // otherwise be read as an inclination of 0 with Vo changing by 0 V.
    if (NumberText(magnitude, sep) == "0")
        return "A reta é quase horizontal: Vo " + std::string(t.slope < 0 ? "desce" : "sobe") +
               " menos de " + volts(Real(1) / 10000, sep) + " para cada volt a mais em " + in + ".";
    return "A reta tem inclinação " + NumberText(t.slope, sep) + ": Vo " + (t.slope < 0 ? "desce " : "sobe ") +
           volts(magnitude, sep) + " para cada volt a mais em " + in + ".";
}

// Which limits the trace is flat at, and from where.
std::string clipping(const YTView& v, const Transfer& t, const CircuitParams& p, std::string_view sep)
{
    const std::string in = InputName(t.input);
    if (!v.clippedHigh && !v.clippedLow)
        return "Vo não satura.";
    // Without a straight part, or without dependence on the input, there is no corner to quote, so
    // the limits are given with no "quando" condition.
    if (!t.dependsOnInput || !t.hasLinear) {
        // Used just when one limit is hit; with both, the text names the two limits instead.
        const Real vo = v.highest.result.Vo;
        if (v.clippedHigh && v.clippedLow)
            return "Vo está saturada: só vale LimSup ou LimInf.";
        return "Vo está saturada: fica em " + volts(vo, sep) + (v.clippedHigh ? " (LimSup)." : " (LimInf).");
    }
    std::string text = "Vo está saturada: achatada";
    // The condition on the input is left out when the corner was not reached, because its input
    // would then mean nothing.
    if (v.clippedHigh)
        text += " em " + limitText("LimSup", p.LimSup, sep) + (t.upper.reached ? " quando " + in + " fica " + beyond(t.upper, sep) : "");
    if (v.clippedHigh && v.clippedLow)
        text += ", e";
    if (v.clippedLow)
        text += " em " + limitText("LimInf", p.LimInf, sep) + (t.lower.reached ? " quando " + in + " fica " + beyond(t.lower, sep) : "");
    return text + ".";
}

} // namespace

const char* InputName(DrivenInput input)
{
    return input == DrivenInput::Vi1 ? "Vi1" : "Vi2";
}

const char* WaveformName(Waveform waveform)
{
    switch (waveform) {
    case Waveform::Senoidal:
        return "senoidal";
    case Waveform::Triangular:
        return "triangular";
    case Waveform::Quadrada:
        return "quadrada";
    }
    // Reached for a value outside the enumerators; the caller then gets an empty word, not a null
    // pointer.
    return "";
}

std::string MillivoltsText(const Real& millivolts, std::string_view separator)
{
    return volts(millivolts / 1000, separator);
}

std::string NumberText(const Real& value, std::string_view separator)
{
    std::string text = volts(value, separator);
    // Relies on the formatted text ending in a space and "V", and drops exactly those two bytes. A
    // change to that ending would cut digits here and in each text built on this one.
    text.resize(text.size() - 2); // " V"
    return text;
}

std::string VoltsPerDivisionText(std::int64_t millivolts, std::string_view separator)
{
    return MillivoltsText(static_cast<Real>(millivolts), separator) + "/div";
}

std::string TimeText(std::int64_t ns, std::string_view separator)
{
    struct Unit {
        std::int64_t size;
        const char* name;
    };
    // Ordered from largest to smallest, as the loop takes the first unit that fits.
    constexpr Unit kUnits[] = {{1000000000, " s"}, {1000000, " ms"}, {1000, " µs"}, {1, " ns"}};
    // Zero fits none of the larger units and would otherwise come out as "0 ns".
    if (ns == 0)
        return "0 s";
    for (const Unit& u : kUnits) {
        // The size is compared with both signs so that negative times pick the same unit. 400000
        // is below 1000000 but not below 1000, giving "400 µs"; 1500000 gives 1.5 in ms. The size
        // of 1 accepts what is left, so the loop always returns.
        if (ns >= u.size || -ns >= u.size || u.size == 1)
            return NumberText(static_cast<Real>(ns) / static_cast<Real>(u.size), separator) + u.name;
    }
    return {};
}

std::string TimePerDivisionText(std::int64_t ns, std::string_view separator)
{
    return TimeText(ns, separator) + "/div";
}

std::string GainText(const Real& slope, std::string_view separator)
{
    // The formatted value already ends in " V", so adding "/V" makes "-10 V/V".
    return volts(slope, separator) + "/V";
}

std::string PointText(const CurvePoint& point, DrivenInput input, std::string_view separator)
{
    std::string text = std::string(InputName(input)) + " " + MillivoltsText(static_cast<Real>(point.input), separator);
    // A shorted point returns before Vo, which is not quoted for it.
    if (point.result.ShortCircuitVi2)
        return text + ", " + std::string(kShortCircuitText);
    text += ", Vo " + volts(point.result.Vo, separator);
    if (point.result.Saturated)
        text += ", saturado";
    return text;
}

std::string DescribeYT(const YTView& v, const Transfer& t, const CircuitParams& p, const Generator& g,
                       std::string_view sep)
{
    const std::string in = InputName(t.input);
    std::string scale = TimePerDivisionText(v.timePerDivision, sep);
    // Removes the four characters that TimePerDivisionText appends; the two must change together.
    scale.resize(scale.size() - 4); // "/div", said in words
    std::string text = "Modo Y-T, " + scale + " por divisão, começando na subida do gerador. Canal 1, " + in + ": ";
    // The amplitude and frequency are read after clamping, so an out-of-range setting is not
    // quoted as entered.
    if (Clamped(g).amplitude == 0)
        text += "gerador desligado, " + in + " fica em " + volts(v.input.high, sep) + ". ";
    else
        text += "onda " + std::string(WaveformName(g.waveform)) + " de " + IntToStr(Clamped(g).frequency) +
                " Hz, de " + volts(v.input.low, sep) + " a " + volts(v.input.high, sep) + ", " +
                volts(v.input.PeakToPeak(), sep) + " de pico a pico. ";
    // The output range is optional and is dereferenced below, so its absence has to return here.
    if (!v.output)
        return text + std::string(kShortCircuitText) + ": o canal 2, Vo, não é mostrado.";
    text += "Canal 2, Vo: de " + volts(v.output->low, sep) + " a " + volts(v.output->high, sep) + ", " +
            volts(v.output->PeakToPeak(), sep) + " de pico a pico";
    if (!t.dependsOnInput)
        text += "; Vo não acompanha " + in + ". ";
    else if (t.slope < 0)
        text += ", invertida em relação a " + in + " (ganho " + NumberText(t.slope, sep) + "). ";
    else
        text += ", em fase com " + in + " (ganho " + NumberText(t.slope, sep) + "). ";
    text += clipping(v, t, p, sep);
    // A short can also be flagged while an output range exists; it is then added after the
    // description of the trace.
    if (v.shortCircuit)
        text += " " + std::string(kShortCircuitText) + ".";
    return text;
}

std::string DescribeXY(const XYView& v, const CircuitParams& p, const Generator& g, std::string_view sep)
{
    const Transfer& t = v.transfer;
    const std::string in = InputName(t.input);
    std::string text = "Modo X-Y: Vo no eixo vertical contra " + in + " no horizontal, " + in + " de " +
                       MillivoltsText(static_cast<Real>(v.range.from), sep) + " a " +
                       MillivoltsText(static_cast<Real>(v.range.to), sep) +
                       (Clamped(g).amplitude == 0 ? " (gerador desligado). " : ". ");
    // The order of the cases matters: crossed and equal limits are settled first, so slopeSentence
    // and straightPart run only with LimInf below LimSup and a Vo that depends on the input.
    if (t.limitsCrossed)
        text += "LimInf está acima de LimSup: não há trecho reto, Vo só vale " + volts(p.LimSup, sep) + " ou " +
                volts(p.LimInf, sep) + ". ";
    else if (p.LimInf == p.LimSup)
        text += "LimInf e LimSup são iguais: Vo fica em " + volts(p.LimSup, sep) + ". ";
    else if (!t.dependsOnInput)
        text += "Vo não depende de " + in + ": fica em " + volts(v.operating.result.Vo, sep) +
                (v.operating.result.Saturated ? ", saturada. " : ". ");
    else
        text += slopeSentence(t, sep) + " " + straightPart(t, p, sep) + " ";
    // Each branch above ends in a space, so this sentence can follow directly.
    text += "Ponto de operação: " + PointText(v.operating, t.input, sep) + ".";
    if (v.shortCircuit)
        text += " " + std::string(kShortCircuitText) + ": os pontos em curto não são mostrados.";
    return text;
}

} // namespace ombrix
