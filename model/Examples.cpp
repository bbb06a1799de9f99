// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "Examples.h"

#include <stdexcept>
#include <string_view>

namespace ombrix {

namespace {

// Fields in the file order: Vi1 and Vi2 in mV, the limits in V, then R1, Rf,
// R2 and Rx. Every circuit runs from a ±15 V supply, as on a lab bench.
constexpr CircuitParams circuit(std::int32_t vi1, std::int32_t vi2, std::int32_t r1,
                                std::int32_t rf, std::int32_t r2, std::int32_t rx)
{
    return CircuitParams{vi1, vi2, -15, 15, r1, rf, r2, rx};
}

} // namespace

const std::array<ExampleCircuit, kExampleCount> kExampleCircuits = {{
    {"inversor", "Amplificador inversor",
     "Vi1 entra pela entrada inversora através de R1 = 1 kΩ, com Rf = 10 kΩ: o ganho é "
     "−Rf/R1 = −10. A entrada não inversora fica em 0 V, pois Vi2 = 0. Com 500 mV na entrada a "
     "saída é −5 V.",
     circuit(500, 0, 1000, 10000, 1000, 1000)},
    {"nao-inversor", "Amplificador não inversor",
     "Vi2 chega direto à entrada não inversora (R2 = 0) e Vi1 = 0. O ganho é 1 + Rf/R1 = 11: "
     "com 500 mV na entrada a saída é 5,5 V, com o mesmo sinal da entrada.",
     circuit(0, 500, 1000, 10000, 0, 1000)},
    {"seguidor", "Seguidor de tensão",
     "Sem resistor de realimentação (Rf = 0) e com R1 muito grande, o ganho é 1: a saída "
     "repete a tensão da entrada não inversora. Serve para ligar uma fonte fraca a uma carga "
     "sem carregá-la.",
     circuit(0, 2500, 1000000000, 0, 0, 1000)},
    {"diferencial", "Amplificador diferencial",
     "Com R1 = R2 = 1 kΩ e Rf = Rx = 10 kΩ a saída é 10 · (Vi2 − Vi1): o circuito amplifica a "
     "diferença entre as duas entradas e ignora o que elas têm em comum.",
     circuit(200, 700, 1000, 10000, 1000, 10000)},
    {"divisor", "Divisor na entrada não inversora",
     "R2 = 3 kΩ e Rx = 1 kΩ dividem Vi2 por 4 antes da entrada não inversora: 4000 mV "
     "chegam como Vx = 1 V. Com R1 = Rf o estágio tem ganho 2 e a saída é 2 V.",
     circuit(0, 4000, 1000, 1000, 3000, 1000)},
    {"saturacao", "Saturação",
     "Um ganho de −1000 (Rf = 1 MΩ, R1 = 1 kΩ) levaria 50 mV a −50 V, mas a saída não passa "
     "da alimentação: ela fica em −15 V e «Saturado» pisca dentro do amplificador.",
     circuit(50, 0, 1000, 1000000, 1000, 1000)},
    {"malha-aberta", "Malha aberta",
     "Com R1 = 0 não há resistor de entrada: o modelo leva a saída sem limite a um milhão de "
     "volts, qualquer que seja o sinal de Vi1, e ela satura no limite superior, 15 V.",
     circuit(-200, 0, 0, 10000, 1000, 1000)},
    {"curto-vi2", "Curto-circuito em Vi2",
     "R2 e Rx nulos ligam o terminal Vi2 direto à terra. Como Vi2 não é zero, a simulação é "
     "desligada no primeiro passo e aparece a mensagem «Curto-circuito em Vi2»; a saída é "
     "calculada com Vx = 0.",
     circuit(100, 1000, 1000, 10000, 0, 0)},
}};

const ExampleCircuit& ExampleNamed(const char* fileName)
{
    for (const ExampleCircuit& e : kExampleCircuits) {
        if (std::string_view(e.fileName) == fileName)
            return e;
    }
    throw std::out_of_range(std::string("no example named ") + fileName);
}

} // namespace ombrix
