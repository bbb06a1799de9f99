// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The classroom circuits shipped with the program. One table feeds both the
// example files written at build time and the manual's pages about them, so
// the two cannot drift apart.

#include "Circuit.h"

#include <array>

namespace ombrix {

struct ExampleCircuit {
    const char* fileName; // without the .obx1 extension; ASCII, Portuguese
    const char* title;    // UTF-8
    const char* lesson;   // UTF-8: what the circuit shows a student
    CircuitParams params;
};

inline constexpr std::size_t kExampleCount = 8;
extern const std::array<ExampleCircuit, kExampleCount> kExampleCircuits;

// The example of that file name; throws std::out_of_range when there is none.
const ExampleCircuit& ExampleNamed(const char* fileName);

} // namespace ombrix
