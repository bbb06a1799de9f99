// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The one amplifier stage the program simulates: its eight values, their
// ranges, the evaluation of the stage and the display form of a voltage.

#include "Real.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ombrix {

struct CircuitParams {
    std::int32_t Vi1 = 0;    // mV, inverting-side input terminal
    std::int32_t Vi2 = 0;    // mV, non-inverting-side input terminal
    std::int32_t LimInf = 0; // V, lower output limit
    std::int32_t LimSup = 0; // V, upper output limit
    std::int32_t R1 = 0;     // input resistor, inverting side
    std::int32_t Rf = 0;     // feedback resistor
    std::int32_t R2 = 0;     // input resistor, non-inverting side
    std::int32_t Rx = 0;     // non-inverting input to ground
};

struct CircuitResult {
    Real Vx = 0;                  // volts at the non-inverting input
    Real Vo = 0;                  // output volts after limiting
    bool Saturated = false;       // the output was clamped to a limit
    bool ShortCircuitVi2 = false; // R2 = Rx = 0 while Vi2 is not 0
};

// One row of the field table, in the order used everywhere a circuit is
// listed (the fields of the window, the lines of a circuit file).
struct FieldInfo {
    const char* name;
    std::int32_t CircuitParams::*member;
    std::int32_t minValue;
    std::int32_t maxValue;
    std::int32_t newValue; // value after "&Novo"
};

inline constexpr std::size_t kFieldCount = 8;
extern const std::array<FieldInfo, kFieldCount> kFields;

// Range rule: a stored value is clamped to the field's bounds, unless both
// bounds are equal, in which case the field has no range at all.
constexpr std::int32_t ClampToRange(std::int32_t value, const FieldInfo& field) noexcept
{
    if (field.minValue == field.maxValue)
        return value;
    if (value < field.minValue)
        return field.minValue;
    if (value > field.maxValue)
        return field.maxValue;
    return value;
}

// Read rule: a field's text as an integer, or the field's minimum when the
// text is not one. The value is not clamped.
std::int32_t ReadField(std::string_view text, const FieldInfo& field) noexcept;

// The circuit after "&Novo".
CircuitParams NewCircuit() noexcept;

// Largest voltage magnitude the display can show: its product with 10000
// still fits a signed 64-bit integer.
inline const Real kMaxDisplayVolts = Real(922337203685477);

CircuitResult EvaluateCircuit(const CircuitParams& params) noexcept;

// Display text of a voltage: rounded half to even to 0.0001 V, 15 significant
// digits in fixed notation, trailing zeros dropped, then " V". The decimal
// separator is the user's.
std::string FormatVolts(const Real& volts, std::string_view decimalSeparator);

} // namespace ombrix
