// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The classroom circuits shipped with the program. One table feeds both the
// example files written at build time and the manual's pages about them, so
// the two cannot drift apart.
//
// The lesson texts hold no figure of their own. Every value, result and gain
// they quote is a mark in braces, "{Vo}", "{Ginv}", that the manual replaces
// with what the circuit model gives for the circuit the text is about (the
// marks are listed in app/manual/Lesson.h).

#include "Circuit.h"

#include <array>
#include <span>

namespace ombrix {

// One field of a circuit set to another value.
struct FieldChange {
    std::int32_t CircuitParams::*member = nullptr; // nullptr: no change
    std::int32_t value = 0;
};

// A question on a circuit: an example's values with up to three of them
// changed. The marks of the question, the answer and the note stand for the
// changed circuit.
struct Question {
    const char* text;   // UTF-8
    std::array<FieldChange, 3> changes;
    const char* answer; // UTF-8
    const char* note;   // UTF-8, for the teacher; may be empty
};

struct ExampleCircuit {
    const char* fileName;    // without the .obx1 extension; ASCII, Portuguese
    const char* title;       // UTF-8
    const char* objective;   // UTF-8: what the circuit shows a student
    const char* prelab;      // UTF-8: what the student works out before
                             // opening the program, with no result in it
    const char* calculation; // UTF-8: the expected result, worked out (for
                             // the teacher)
    const char* procedure;   // UTF-8: what to do and observe once it is
                             // switched on, never what will be seen
    Question question;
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

// The example of that file name in a table; throws std::out_of_range when
// there is none.
const ExampleCircuit& ExampleNamed(std::span<const ExampleCircuit> examples, const char* fileName);
const ExampleCircuit& ExampleNamed(const char* fileName);

// The circuit of a question on the given one.
CircuitParams Changed(CircuitParams params, const Question& question);

} // namespace ombrix
