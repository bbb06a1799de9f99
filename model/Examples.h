// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The classroom circuits shipped with the program. One table feeds both the
// example files written at build time and the manual's pages about them, so
// the two cannot drift apart.
//
// The lesson texts about them are the manual's (docgen/texto/): they
// hold no figure of their own, only marks in braces, "{Vo}", "{Ginv}", that
// the manual fills with what the circuit model gives for these circuits.

#include "Circuit.h"

#include <array>
#include <span>

namespace ombrix {

// One field of a circuit set to another value.
struct FieldChange {
    std::int32_t CircuitParams::*member = nullptr; // nullptr: no change
    std::int32_t value = 0;
};

// The circuit a question asks about: an example's values with up to three
// of them changed.
struct Question {
    std::array<FieldChange, 3> changes;
};

struct ExampleCircuit {
    const char* fileName; // without the .obx1 extension; ASCII, Portuguese
    const char* title;    // UTF-8, as the manual and the page list it
    Question question;    // its roteiro's question
    CircuitParams params;
};

inline constexpr std::size_t kExampleCount = 11;
extern const std::array<ExampleCircuit, kExampleCount> kExampleCircuits;

// A class exercise on one of the examples.
struct Exercise {
    const char* example; // the example's file name
    Question question;
};

inline constexpr std::size_t kExerciseCount = 10;
extern const std::array<Exercise, kExerciseCount> kExercises;

// An example as its roteiro's bench box has it built, where the file's
// circuit is out of a bench's reach: the unbalanced differential amplifier
// with an Rx of the E24 series, mismatched enough for a 3½-digit meter and an
// LM741C to show its common-mode gain.
struct BenchCircuit {
    const char* example; // the example's file name
    Question change;
};

inline constexpr std::size_t kBenchCircuitCount = 1;
extern const std::array<BenchCircuit, kBenchCircuitCount> kBenchCircuits;

// The example of that file name in a table; throws std::out_of_range when
// there is none.
const ExampleCircuit& ExampleNamed(std::span<const ExampleCircuit> examples, const char* fileName);
const ExampleCircuit& ExampleNamed(const char* fileName);

// The circuit of a question on the given one.
CircuitParams Changed(CircuitParams params, const Question& question);

} // namespace ombrix
