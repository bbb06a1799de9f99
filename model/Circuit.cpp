// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "Circuit.h"

#include "IntText.h"

#include <cstdio>
#include <limits>

namespace ombrix {

const std::array<FieldInfo, kFieldCount> kFields = {{
    {"Vi1", &CircuitParams::Vi1, 0, 0, 0},
    {"Vi2", &CircuitParams::Vi2, 0, 0, 0},
    {"LimInf", &CircuitParams::LimInf, -10000, 0, -10000},
    {"LimSup", &CircuitParams::LimSup, 0, 10000, 10000},
    {"R1", &CircuitParams::R1, 0, 1000000000, 1},
    {"Rf", &CircuitParams::Rf, 0, 1000000000, 1},
    {"R2", &CircuitParams::R2, 0, 1000000000, 1},
    {"Rx", &CircuitParams::Rx, 0, 1000000000, 1},
}};

std::int32_t ReadField(std::string_view text, const FieldInfo& field) noexcept
{
    std::int32_t value = 0;
    return TryStrToInt(text, value) ? value : field.minValue;
}

CircuitParams NewCircuit() noexcept
{
    CircuitParams p;
    for (const FieldInfo& f : kFields)
        p.*f.member = f.newValue;
    return p;
}

namespace {

Real limitToDisplay(const Real& volts)
{
    if (volts > kMaxDisplayVolts)
        return kMaxDisplayVolts;
    if (volts < -kMaxDisplayVolts)
        return -kMaxDisplayVolts;
    return volts;
}

// Voltage at the non-inverting input, from the R2/Rx divider.
//
// Resistances are never negative once a field has been left, but a value
// being typed is read as it stands, so "-" in a resistor field is seen by the
// simulation for a moment. For such transients:
//  - R2 + Rx = 0 with neither being 0 has no finite answer: the divider is
//    taken as saturated, at the largest voltage the display can show, with
//    the sign of u2 x Rx (0 V when that is 0);
//  - otherwise the quotient is formed as usual and, when it lies beyond what
//    the display can show (a sum of -1 and a large Rx, say), it is saturated
//    the same way.
// The output needs nothing of the kind: R1 is only ever divided by when it is
// not 0, and limiting always leaves a value between the two 32-bit limits.
Real dividerVoltage(const Real& u2, std::int32_t r2, std::int32_t rx)
{
    const Real numerator = u2 * static_cast<Real>(rx);
    const Real sum = static_cast<Real>(r2) + static_cast<Real>(rx);
    if (sum == 0)
        return numerator == 0 ? Real(0) : copysign(kMaxDisplayVolts, numerator);
    return limitToDisplay(numerator / sum);
}

} // namespace

CircuitResult EvaluateCircuit(const CircuitParams& p) noexcept
{
    CircuitResult r;
    const Real u1 = static_cast<Real>(p.Vi1) / 1000;
    const Real u2 = static_cast<Real>(p.Vi2) / 1000;

    if (p.R2 != 0 && p.Rx != 0) {
        r.Vx = dividerVoltage(u2, p.R2, p.Rx);
    } else if (p.R2 != 0) {
        r.Vx = 0; // input grounded through Rx = 0
    } else if (p.Rx != 0) {
        r.Vx = u2; // terminal connected straight to the input
    } else {
        r.Vx = 0;
        r.ShortCircuitVi2 = p.Vi2 != 0;
    }

    Real out;
    if (p.R1 != 0) {
        const Real r1 = static_cast<Real>(p.R1);
        const Real rf = static_cast<Real>(p.Rf);
        const Real gainInv = (-rf) / r1;
        const Real gainNonInv = rf / r1 + 1;
        out = u1 * gainInv + r.Vx * gainNonInv;
    } else if (p.Rf != 0) {
        out = 1000000; // open loop: beyond every upper limit a field can hold
    } else {
        out = u1; // output tied to Vi1
    }

    const Real hi = static_cast<Real>(p.LimSup);
    const Real lo = static_cast<Real>(p.LimInf);
    if (out > hi) {
        r.Saturated = true;
        r.Vo = hi;
    } else if (!(out >= lo)) {
        r.Saturated = true;
        r.Vo = lo;
    } else {
        r.Vo = out;
    }
    return r;
}

namespace {

constexpr std::int64_t kFastLimit = 1000000000000000; // 10^15

// Digits of k / 10000 written straight from the integer. Exact for |k| below
// 10^15, where the value has at most 15 significant digits.
void appendScaled(std::string& text, std::int64_t k, std::string_view sep)
{
    char buf[24];
    std::uint64_t a = k < 0 ? static_cast<std::uint64_t>(-k) : static_cast<std::uint64_t>(k);
    if (k < 0)
        text.push_back('-');
    std::uint64_t whole = a / 10000;
    unsigned frac = static_cast<unsigned>(a % 10000);
    char* end = buf + sizeof buf;
    char* p = end;
    do {
        *--p = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    text.append(p, static_cast<std::size_t>(end - p));
    if (frac != 0) {
        char d[4];
        for (int i = 3; i >= 0; --i) {
            d[i] = static_cast<char>('0' + frac % 10);
            frac /= 10;
        }
        std::size_t n = 4;
        while (d[n - 1] == '0')
            --n;
        text.append(sep);
        text.append(d, n);
    }
}

// The general number format with 15 significant digits. Only reached for
// |k| >= 10^15, that is for values of 10^11 V and more, which still print in
// fixed notation since they stay below 10^15.
void appendGeneral(std::string& text, std::int64_t k, std::string_view sep)
{
    const Real y = static_cast<Real>(k) / 10000;
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "%.15Lg", toLongDouble(y));
    for (int i = 0; i < n; ++i) {
        if (buf[i] == '.')
            text.append(sep);
        else
            text.push_back(buf[i]);
    }
}

std::int64_t roundToTenThousandths(const Real& volts)
{
    const Real k = rint(volts * 10000);
    const Real two63 = Real(9223372036854775807LL) + 1;
    if (k != k)
        return 0;
    if (k >= two63)
        return std::numeric_limits<std::int64_t>::max();
    if (k < -two63)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(k);
}

} // namespace

std::string FormatVolts(const Real& volts, std::string_view decimalSeparator)
{
    const std::int64_t k = roundToTenThousandths(volts);
    std::string text; // short displays fit the string's own buffer
    if (k > -kFastLimit && k < kFastLimit)
        appendScaled(text, k, decimalSeparator);
    else
        appendGeneral(text, k, decimalSeparator);
    text.append(" V");
    return text;
}

} // namespace ombrix
