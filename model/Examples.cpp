// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "Examples.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace ombrix {

namespace {

// Fields in the file order: Vi1 and Vi2 in mV, the limits in V, then R1, Rf,
// R2 and Rx in ohms. Unless said otherwise a circuit runs from a ±15 V
// supply, as on a lab bench.
constexpr CircuitParams circuit(std::int32_t vi1, std::int32_t vi2, std::int32_t r1,
                                std::int32_t rf, std::int32_t r2, std::int32_t rx,
                                std::int32_t limInf = -15, std::int32_t limSup = 15)
{
    return CircuitParams{vi1, vi2, limInf, limSup, r1, rf, r2, rx};
}

constexpr FieldChange set(std::int32_t CircuitParams::*member, std::int32_t value)
{
    return FieldChange{member, value};
}

using P = CircuitParams;

} // namespace

// Ordered from the easiest circuit to the hardest; the program's own
// conventions come last.
const std::array<ExampleCircuit, kExampleCount> kExampleCircuits = {{
    {"inversor", "Amplificador inversor", {{set(&P::Vi1, 800)}}, circuit(500, 0, 1000, 10000, 1000, 1000)},
    {"nao-inversor", "Amplificador não inversor",
     {{set(&P::Vi2, -300)}}, circuit(0, 500, 1000, 10000, 0, 1000)},
    {"seguidor", "Seguidor de tensão",
     {{set(&P::R1, 1000), set(&P::Vi2, -1200)}}, circuit(0, 2500, 1000000000, 0, 0, 1000)},
    {"divisor", "Divisor na entrada não inversora",
     {{set(&P::Rx, 3000)}}, circuit(0, 4000, 1000, 1000, 3000, 1000)},
    {"diferencial", "Amplificador diferencial",
     {{set(&P::Vi1, 1200), set(&P::Vi2, 1700)}}, circuit(200, 700, 1000, 10000, 1000, 10000)},
    {"diferencial-desbalanceado", "Amplificador diferencial desbalanceado",
     {{set(&P::Rx, 9900)}}, circuit(1000, 1000, 1000, 10000, 1000, 9000)},
    {"saturacao", "Saturação", {{set(&P::Vi1, -50)}}, circuit(50, 0, 1000, 1000000, 1000, 1000)},
    {"fonte-simples", "Inversor com fonte simples",
     {{set(&P::Vi1, -500)}}, circuit(500, 0, 1000, 10000, 1000, 1000, 0, 12)},
    {"comparador", "Comparador (ganho muito alto)",
     {{set(&P::Vi1, -200)}}, circuit(200, 0, 1, 1000000000, 1000, 1000)},
    {"r1-zero", "Entrada inversora sem resistor: convenção do programa",
     {{set(&P::Vi1, -200)}}, circuit(200, 0, 0, 10000, 1000, 1000)},
    {"curto-vi2", "Curto-circuito em Vi2", {{set(&P::Rx, 1000)}}, circuit(100, 1000, 1000, 10000, 0, 0)},
}};

// The first is an easy one. The one on the saturacao example turns on the
// rule that an output equal to a limit is not saturated, as the saturacao
// roteiro and the transfer-curve activity do.
const std::array<Exercise, kExerciseCount> kExercises = {{
    {"inversor", {{set(&P::R1, 2000)}}},
    {"nao-inversor", {{set(&P::Vi2, 1000)}}},
    {"seguidor", {{set(&P::Rf, 1000000000)}}},
    {"divisor", {{set(&P::Rx, 1800)}}},
    {"diferencial", {{set(&P::Vi1, 1000), set(&P::Vi2, 1000)}}},
    {"comparador", {{set(&P::Vi1, 0)}}},
    {"inversor", {{}}},
    {"saturacao", {{}}},
    {"curto-vi2", {{set(&P::R2, 1000)}}},
    {"inversor", {{set(&P::R1, 1000), set(&P::Rf, 4700), set(&P::Vi1, 1000)}}},
}};

const std::array<BenchCircuit, kBenchCircuitCount> kBenchCircuits = {{
    {"diferencial-desbalanceado", {{set(&P::Rx, 9100)}}},
}};

const ExampleCircuit& ExampleNamed(std::span<const ExampleCircuit> examples, const char* fileName)
{
    for (const ExampleCircuit& e : examples) {
        if (std::string_view(e.fileName) == fileName)
            return e;
    }
    throw std::out_of_range(std::string("no example named ") + fileName);
}

const ExampleCircuit& ExampleNamed(const char* fileName)
{
    return ExampleNamed(kExampleCircuits, fileName);
}

CircuitParams Changed(CircuitParams params, const Question& question)
{
    for (const FieldChange& c : question.changes) {
        if (c.member != nullptr)
            params.*c.member = c.value;
    }
    return params;
}

} // namespace ombrix
