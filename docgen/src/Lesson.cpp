// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "Lesson.h"

#include "Oscilloscope.h"
#include "OscilloscopeExplore.h"

#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>

namespace ombrix::manual {

namespace {

constexpr QChar kMinus(0x2212);
constexpr QChar kNoBreak(0x00A0);

QString withUnit(Real value, const char* unit)
{
    return Number(value) + kNoBreak + QString::fromUtf8(unit);
}

QString volts(Real value)
{
    return withUnit(value, "V");
}

Real ratio(std::int32_t num, std::int32_t den)
{
    if (den == 0)
        throw std::runtime_error("a ratio over a zero resistor");
    return Real(num) / Real(den);
}

// The unlimited output, by the same rules as the model but without the
// clamp: the limits are pushed out of its way.
Real unlimited(CircuitParams p)
{
    p.LimInf = std::numeric_limits<std::int32_t>::min();
    p.LimSup = std::numeric_limits<std::int32_t>::max();
    return EvaluateCircuit(p).Vo;
}

QString saturated(const CircuitResult& r)
{
    return r.Saturated ? QStringLiteral("“Saturado” pisca") : QStringLiteral("“Saturado” não aparece");
}

// The last Vi1 in whole millivolts, from 0 up (step 1) or down (step −1),
// that leaves the output unclamped.
std::int32_t knee(CircuitParams p, std::int32_t step = 1)
{
    constexpr std::int32_t kSearched = 10000000;
    for (std::int32_t mv = 0; mv * step < kSearched; mv += step) {
        p.Vi1 = mv + step;
        if (EvaluateCircuit(p).Saturated)
            return mv;
    }
    throw std::runtime_error("the output never saturates from Vi1");
}

// The Vi2 in millivolts that puts Vx, through the divider R2–Rx, at Vi1.
Real vi2AtVi1(const CircuitParams& p)
{
    if (p.R2 == 0 || p.Rx == 0)
        throw std::runtime_error("no divider to take Vx to Vi1");
    return Real(p.Vi1) * (Real(p.R2) + Real(p.Rx)) / Real(p.Rx);
}

// The common-mode gain Vo/Vcm of a circuit whose two inputs are equal, as
// the model gives it.
Real commonModeGain(const CircuitParams& p)
{
    if (p.Vi1 != p.Vi2 || p.Vi1 == 0)
        throw std::runtime_error("a common-mode gain needs two equal inputs");
    return unlimited(p) / (Real(p.Vi1) / 1000);
}

// The differential gain Vo/Vd that the model gives for the same resistors
// with no common mode: a millivolt below and above ground.
Real differentialGain(CircuitParams p)
{
    p.Vi1 = -1;
    p.Vi2 = 1;
    return unlimited(p) / (Real(p.Vi2 - p.Vi1) / 1000);
}

// The common-mode rejection ratio |Ad/Acm|.
Real rejection(const CircuitParams& p)
{
    const Real acm = commonModeGain(p);
    if (acm == 0)
        throw std::runtime_error("a balanced amplifier has no finite rejection ratio");
    return std::abs(differentialGain(p) / acm);
}

} // namespace

// Inputs that measure Ad: opposite, of the same size, half the file's
// common-mode input, with the output inside the limits.
CircuitParams DifferentialProbe(CircuitParams p)
{
    const std::int32_t half = std::abs(p.Vi1 + p.Vi2) / 4;
    if (half == 0)
        throw std::runtime_error("no common-mode input to measure Ad beside");
    p.Vi1 = -half;
    p.Vi2 = half;
    if (EvaluateCircuit(p).Saturated)
        throw std::runtime_error("the inputs that measure Ad saturate the output");
    return p;
}

namespace {

// What a bench adds to a measured common-mode gain, at worst: four
// resistors matched with a 3½-digit meter, each known to one count in a
// thousand, 4 · 0,001 · (Rf/R1)/(1 + Rf/R1); and the LM741C's own rejection,
// 70 dB at the least (its datasheet's minimum), which turns the common-mode
// voltage at its inputs, Vx, into an error of Vx/10^(70/20) there and
// (1 + Rf/R1) times that at the output.
constexpr Real kMeterCount = Real(0.001);
constexpr Real kLm741CmrrDb = 70;

Real meterAcm(const CircuitParams& p)
{
    const Real k = ratio(p.Rf, p.R1);
    return 4 * kMeterCount * k / (1 + k);
}

// In volts at the output.
Real lm741CommonModeError(const CircuitParams& p)
{
    const CircuitResult r = EvaluateCircuit(p);
    return std::abs(r.Vx) * (ratio(p.Rf, p.R1) + 1) / std::pow(Real(10), kLm741CmrrDb / 20);
}

// The rejection in whole decibels a bench may measure for the circuit: the
// common-mode gain pushed up (more) or down (less) by both errors at once.
Real benchRejectionDb(const CircuitParams& p, bool more)
{
    const Real acm = std::abs(commonModeGain(p));
    const Real error = meterAcm(p) + lm741CommonModeError(p) / (Real(p.Vi1) / 1000);
    const Real worst = more ? acm - error : acm + error;
    if (worst <= 0)
        throw std::runtime_error("the bench's errors hide the common-mode gain altogether");
    return std::nearbyint(20 * std::log10(std::abs(differentialGain(p)) / worst));
}

// The common-mode output in whole millivolts a bench may measure for the
// circuit with both errors at once: pulled towards zero, or pushed away.
Real benchOutputMv(const CircuitParams& p, bool farther)
{
    const Real vo = unlimited(p);
    const Real error = meterAcm(p) * std::abs(Real(p.Vi1) / 1000) + lm741CommonModeError(p);
    const Real size = farther ? std::abs(vo) + error : std::abs(vo) - error;
    if (size <= 0)
        throw std::runtime_error("the bench's errors hide the common-mode output altogether");
    return std::copysign(std::nearbyint(size * 1000), vo);
}

CircuitParams withVi1(CircuitParams p, std::int32_t mv)
{
    p.Vi1 = mv;
    return p;
}


// The oscilloscope's roteiro: the file's circuit with Vi1 at 0 (the level
// the generator rides on), a sine from the generator on Vi1, and the
// smaller amplitude its question asks about, both seen at the time base
// the window opens with.
constexpr std::int32_t kScopeLevelMv = 0;
constexpr Generator kScopeGenerator{Waveform::Senoidal, 2000, 1000, DrivenInput::Vi1};
constexpr std::int32_t kScopeQuestionMv = 1000;
constexpr std::int64_t kScopeTimePerDivision = 200000; // ns

Generator scopeGenerator(bool question)
{
    Generator g = kScopeGenerator;
    if (question)
        g.amplitude = kScopeQuestionMv;
    return g;
}

YTView scopeYT(const CircuitParams& p, bool question)
{
    return ComputeYT(withVi1(p, kScopeLevelMv), scopeGenerator(question), kScopeTimePerDivision);
}

ChannelPeaks scopeOutput(const CircuitParams& p, bool question)
{
    const YTView v = scopeYT(p, question);
    if (!v.output)
        throw std::runtime_error("the oscilloscope shows no Vo for the circuit");
    return *v.output;
}

Transfer scopeTransfer(const CircuitParams& p)
{
    const Transfer t = ComputeXY(withVi1(p, kScopeLevelMv), kScopeGenerator).transfer;
    if (!t.hasLinear || !t.upper.reached || !t.lower.reached)
        throw std::runtime_error("the transfer curve has no straight part between two corners");
    return t;
}

// What P says in X-Y before the whole curve plays, in the roteiro's
// setting (the Portuguese separator), and the silence left for it before
// the curve, to a tenth of a second.
std::string scopeSentence(const CircuitParams& p)
{
    const CircuitParams at = withVi1(p, kScopeLevelMv);
    return XYSweepSentence(ComputeXY(at, kScopeGenerator), at, ",");
}

Real scopeLeadSeconds(const CircuitParams& p)
{
    const double lead = SweepLeadSeconds(std::size_t(QString::fromStdString(scopeSentence(p)).size()));
    return std::nearbyint(lead * 10) / 10;
}

// The ratio of the peaks: Vo's peak to peak over the input's, always
// positive, as the screen's readings give it.
Real peakRatio(const CircuitParams& p, bool question)
{
    return scopeOutput(p, question).PeakToPeak() / scopeYT(p, question).input.PeakToPeak();
}

// The gain read from the peaks: that ratio with the sign of the inversion.
Real peakGain(const CircuitParams& p, bool question)
{
    return scopeTransfer(p).slope < 0 ? -peakRatio(p, question) : peakRatio(p, question);
}

// The amplitude from which the tops flatten: the nearer corner's distance
// from the level.
Real flatteningAmplitude(const CircuitParams& p)
{
    const Transfer t = scopeTransfer(p);
    return std::min(std::abs(t.upper.input - kScopeLevelMv), std::abs(t.lower.input - kScopeLevelMv));
}

} // namespace

std::int64_t NearestE24(std::int32_t ohms)
{
    static constexpr int kE24[] = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                   33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91, 100};
    std::int64_t decade = 1;
    while (ohms >= 100 * decade)
        decade *= 10;
    std::int64_t best = kE24[0] * decade;
    for (const int v : kE24) {
        if (std::abs(v * decade - ohms) < std::abs(best - ohms))
            best = v * decade;
    }
    return best;
}

QString Number(Real value)
{
    QString text = QString::fromStdString(FormatVolts(value, ","));
    text.chop(2); // " V"
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    qsizetype digits = text.indexOf(u',');
    if (digits < 0)
        digits = text.size();
    if (digits >= 5) {
        for (qsizetype at = digits - 3; at > 0; at -= 3)
            text.insert(at, kNoBreak);
    }
    return negative ? kMinus + text : text;
}

QString MarkValue(const QString& name, const CircuitParams& p, const QString& file)
{
    const CircuitResult r = EvaluateCircuit(p);
    const Real u1 = Real(p.Vi1) / 1000;
    const Real u2 = Real(p.Vi2) / 1000;
    using Value = std::function<QString()>;
    const std::map<QString, Value> marks = {
        {QStringLiteral("Vi1"), [&] { return withUnit(p.Vi1, "mV"); }},
        {QStringLiteral("Vi2"), [&] { return withUnit(p.Vi2, "mV"); }},
        {QStringLiteral("LimInf"), [&] { return volts(p.LimInf); }},
        {QStringLiteral("LimSup"), [&] { return volts(p.LimSup); }},
        {QStringLiteral("R1"), [&] { return withUnit(p.R1, "Ω"); }},
        {QStringLiteral("Rf"), [&] { return withUnit(p.Rf, "Ω"); }},
        {QStringLiteral("R2"), [&] { return withUnit(p.R2, "Ω"); }},
        {QStringLiteral("Rx"), [&] { return withUnit(p.Rx, "Ω"); }},
        {QStringLiteral("u1"), [&] { return volts(u1); }},
        {QStringLiteral("u2"), [&] { return volts(u2); }},
        {QStringLiteral("Vx"), [&] { return volts(r.Vx); }},
        {QStringLiteral("Vo"), [&] { return volts(r.Vo); }},
        {QStringLiteral("out"), [&] { return volts(unlimited(p)); }},
        {QStringLiteral("Ginv"), [&] { return Number(-ratio(p.Rf, p.R1)); }},
        {QStringLiteral("GinvPerMv"), [&] { return Number(-ratio(p.Rf, p.R1) / 1000); }},
        {QStringLiteral("Gni"), [&] { return Number(ratio(p.Rf, p.R1) + 1); }},
        {QStringLiteral("RfR1"), [&] { return Number(ratio(p.Rf, p.R1)); }},
        {QStringLiteral("RxR2"), [&] { return Number(ratio(p.Rx, p.R2)); }},
        {QStringLiteral("Kdiv"), [&] { return Number(Real(p.Rx) / (Real(p.R2) + Real(p.Rx))); }},
        {QStringLiteral("Gtot"),
         [&] { return Number(Real(p.Rx) / (Real(p.R2) + Real(p.Rx)) * (ratio(p.Rf, p.R1) + 1)); }},
        {QStringLiteral("nVsat"),
         [&] {
             // The difference between the inputs that takes the output to
             // LimSup, in nanovolts: LimSup over the gain Rf/R1.
             return withUnit(Real(p.LimSup) / ratio(p.Rf, p.R1) * 1000000000, "nV");
         }},
        {QStringLiteral("RxE24"), [&] { return withUnit(Real(NearestE24(p.Rx)), "Ω"); }},
        {QStringLiteral("RxMatch"), [&] { return withUnit(Real(p.R2) * ratio(p.Rf, p.R1), "Ω"); }},
        {QStringLiteral("dV"), [&] { return withUnit(Real(p.Vi2) - Real(p.Vi1), "mV"); }},
        {QStringLiteral("GdV"),
         [&] { return withUnit(ratio(p.Rf, p.R1) * (Real(p.Vi2) - Real(p.Vi1)), "mV"); }},
        {QStringLiteral("Vcm"), [&] { return volts((u1 + u2) / 2); }},
        {QStringLiteral("Vd"), [&] { return volts(u2 - u1); }},
        {QStringLiteral("Acm"), [&] { return Number(commonModeGain(p)); }},
        {QStringLiteral("Ad"), [&] { return Number(differentialGain(p)); }},
        {QStringLiteral("AdVi1"), [&] { return withUnit(DifferentialProbe(p).Vi1, "mV"); }},
        {QStringLiteral("AdVi2"), [&] { return withUnit(DifferentialProbe(p).Vi2, "mV"); }},
        {QStringLiteral("AcmTol"),
         [&] {
             // The worst common-mode gain of four resistors each 1 % off:
             // 4 · 0,01 · (Rf/R1)/(1 + Rf/R1).
             const Real k = ratio(p.Rf, p.R1);
             return Number(4 * Real(0.01) * k / (1 + k));
         }},
        {QStringLiteral("AcmMeter"), [&] { return Number(meterAcm(p)); }},
        {QStringLiteral("VoCMRR741"),
         [&] { return withUnit(std::nearbyint(lm741CommonModeError(p) * 10000) / 10, "mV"); }},
        {QStringLiteral("CMRRdBbenchMin"), [&] { return withUnit(benchRejectionDb(p, false), "dB"); }},
        {QStringLiteral("CMRRdBbenchMax"), [&] { return withUnit(benchRejectionDb(p, true), "dB"); }},
        {QStringLiteral("VoBenchNear"), [&] { return withUnit(benchOutputMv(p, false), "mV"); }},
        {QStringLiteral("VoBenchFar"), [&] { return withUnit(benchOutputMv(p, true), "mV"); }},
        {QStringLiteral("CMRR"), [&] { return Number(rejection(p)); }},
        {QStringLiteral("CMRRdB"),
         [&] {
             // To a hundredth of a decibel.
             const Real db = 20 * std::log10(rejection(p));
             return withUnit(std::nearbyint(db * 100) / 100, "dB");
         }},
        {QStringLiteral("CMRRdBmin"), [&] { return withUnit(std::nearbyint(20 * std::log10(rejection(p)) * 10) / 10 - Real(0.1), "dB"); }},
        {QStringLiteral("CMRRdBmax"), [&] { return withUnit(std::nearbyint(20 * std::log10(rejection(p)) * 10) / 10 + Real(0.1), "dB"); }},
        {QStringLiteral("I1"), [&] { return withUnit((u1 - r.Vx) / Real(p.R1) * 1000, "mA"); }},
        {QStringLiteral("Sat"), [&] { return saturated(r); }},
        {QStringLiteral("VrealSide"),
         [&] {
             if (r.Vx == u1)
                 throw std::runtime_error("a real amplifier with equal inputs has no saturation side");
             return r.Vx > u1 ? QStringLiteral("positiva") : QStringLiteral("negativa");
         }},
        {QStringLiteral("VrealLim"),
         [&] {
             return r.Vx > u1 ? QStringLiteral("LimSup = ") + volts(p.LimSup)
                              : QStringLiteral("LimInf = ") + volts(p.LimInf);
         }},
        {QStringLiteral("knee"), [&] { return withUnit(knee(p), "mV"); }},
        {QStringLiteral("kneeDown"), [&] { return withUnit(knee(p, -1), "mV"); }},
        {QStringLiteral("Vi2VxVi1"), [&] { return withUnit(vi2AtVi1(p), "mV"); }},
        {QStringLiteral("kneeBefore"), [&] { return withUnit(knee(p) - 1, "mV"); }},
        {QStringLiteral("kneeNext"), [&] { return withUnit(knee(p) + 1, "mV"); }},
        {QStringLiteral("VoKnee"), [&] { return volts(EvaluateCircuit(withVi1(p, knee(p))).Vo); }},
        {QStringLiteral("SatKnee"), [&] { return saturated(EvaluateCircuit(withVi1(p, knee(p)))); }},
        {QStringLiteral("VoKneeNext"), [&] { return volts(EvaluateCircuit(withVi1(p, knee(p) + 1)).Vo); }},
        {QStringLiteral("SatKneeNext"),
         [&] { return saturated(EvaluateCircuit(withVi1(p, knee(p) + 1))); }},
        {QStringLiteral("oscVi1"), [&] { return withUnit(kScopeLevelMv, "mV"); }},
        {QStringLiteral("oscVo"), [&] { return volts(EvaluateCircuit(withVi1(p, kScopeLevelMv)).Vo); }},
        {QStringLiteral("oscAmp"), [&] { return withUnit(kScopeGenerator.amplitude, "mV"); }},
        {QStringLiteral("oscFreq"), [&] { return withUnit(kScopeGenerator.frequency, "Hz"); }},
        {QStringLiteral("oscAskAmp"), [&] { return withUnit(kScopeQuestionMv, "mV"); }},
        {QStringLiteral("oscCH1max"), [&] { return volts(scopeYT(p, false).input.high); }},
        {QStringLiteral("oscCH1min"), [&] { return volts(scopeYT(p, false).input.low); }},
        {QStringLiteral("oscCH1pp"), [&] { return volts(scopeYT(p, false).input.PeakToPeak()); }},
        {QStringLiteral("oscCH2max"), [&] { return volts(scopeOutput(p, false).high); }},
        {QStringLiteral("oscCH2min"), [&] { return volts(scopeOutput(p, false).low); }},
        {QStringLiteral("oscCH2pp"), [&] { return volts(scopeOutput(p, false).PeakToPeak()); }},
        {QStringLiteral("oscOutMax"),
         [&] { return volts(unlimited(withVi1(p, kScopeLevelMv - kScopeGenerator.amplitude))); }},
        {QStringLiteral("oscOutMin"),
         [&] { return volts(unlimited(withVi1(p, kScopeLevelMv + kScopeGenerator.amplitude))); }},
        {QStringLiteral("oscPeakRatio"), [&] { return Number(peakRatio(p, false)); }},
        {QStringLiteral("oscPeakGain"), [&] { return Number(peakGain(p, false)); }},
        {QStringLiteral("oscAskCH1pp"), [&] { return volts(scopeYT(p, true).input.PeakToPeak()); }},
        {QStringLiteral("oscAskCH2max"), [&] { return volts(scopeOutput(p, true).high); }},
        {QStringLiteral("oscAskCH2min"), [&] { return volts(scopeOutput(p, true).low); }},
        {QStringLiteral("oscAskCH2pp"), [&] { return volts(scopeOutput(p, true).PeakToPeak()); }},
        {QStringLiteral("oscAskPeakRatio"), [&] { return Number(peakRatio(p, true)); }},
        {QStringLiteral("oscAskPeakGain"), [&] { return Number(peakGain(p, true)); }},
        {QStringLiteral("oscSlope"), [&] { return Number(scopeTransfer(p).slope); }},
        {QStringLiteral("oscCornerSup"), [&] { return volts(scopeTransfer(p).upper.input / 1000); }},
        {QStringLiteral("oscCornerInf"), [&] { return volts(scopeTransfer(p).lower.input / 1000); }},
        {QStringLiteral("oscFlat"), [&] { return withUnit(flatteningAmplitude(p), "mV"); }},
        {QStringLiteral("oscFrase"),
         [&] {
             // Printed with the text's minus.
             return QString::fromStdString(scopeSentence(p))
                 .replace(QRegularExpression(QStringLiteral("-(?=\\d)")), QString(kMinus));
         }},
        {QStringLiteral("oscEspera"), [&] { return withUnit(scopeLeadSeconds(p), "s"); }},
        {QStringLiteral("file"), [&] { return file; }},
    };
    if (p.R1 == 0 && name == QStringLiteral("I1"))
        throw std::runtime_error("a current in a zero R1");
    const auto found = marks.find(name);
    if (found == marks.end())
        throw std::runtime_error("unknown mark {" + name.toStdString() + "}");
    return found->second();
}

} // namespace ombrix::manual
