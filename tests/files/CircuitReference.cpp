// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// What this build of the program makes of one circuit, for a test that
// drives another build (the browser's) and compares:
//   circuit_reference DISPLAYS SEPARATOR Vi1 Vi2 LimInf LimSup R1 Rf R2 Rx
//       prints "Vx display|Vo display|S or -|C or -"
//   circuit_reference SAVE FILE DATE Vi1 Vi2 LimInf LimSup R1 Rf R2 Rx
//       writes the circuit file "&Salvar" writes, dated DATE

#include "CircuitBody.h"
#include "IntText.h"

#include <cstdio>
#include <exception>
#include <string>

using namespace ombrix;

namespace {

CircuitParams circuitFrom(char** values)
{
    CircuitParams p;
    for (std::size_t k = 0; k < kFieldCount; ++k)
        p.*kFields[k].member = StrToInt(values[k]);
    return p;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const std::string mode = argc > 1 ? argv[1] : "";
        if (mode == "DISPLAYS" && argc == 3 + 8) {
            const CircuitResult r = EvaluateCircuit(circuitFrom(argv + 3));
            std::printf("%s|%s|%s|%s\n", FormatVolts(r.Vx, argv[2]).c_str(), FormatVolts(r.Vo, argv[2]).c_str(),
                        r.Saturated ? "S" : "-", r.ShortCircuitVi2 ? "C" : "-");
            return 0;
        }
        if (mode == "SAVE" && argc == 4 + 8) {
            SaveCircuitFile(circuitFrom(argv + 4), argv[2], argv[3]);
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "circuit_reference: %s\n", e.what());
        return 1;
    }
    std::fputs("usage: circuit_reference DISPLAYS SEPARATOR 8 VALUES | SAVE FILE DATE 8 VALUES\n", stderr);
    return 2;
}
