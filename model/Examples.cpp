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
    {"inversor", "Amplificador inversor",
     "Medir o ganho do amplificador inversor e ver que a saída tem o sinal oposto ao da entrada.",
     "Vi1 é aplicada à entrada inversora através de R1. Como Vi2 = {Vi2}, a entrada não inversora "
     "fica em Vx = {Vx}, e o amplificador ideal mantém a entrada inversora V− no mesmo potencial "
     "(terra virtual). A corrente em R1 é (u1 − Vx)/R1 = {u1}/{R1} = {I1}; ela não entra no "
     "amplificador e passa toda por Rf. O ganho é −Rf/R1 = {Ginv}, e a saída é "
     "{Ginv} · {u1} = {out}.",
     "Troque o sinal de Vi1 (digite o hífen antes do número) e veja que a saída também troca de "
     "sinal.",
     {"Com Vi1 = {Vi1}, quanto deve mostrar Vo? Calcule antes de conferir no programa.",
      {set(&P::Vi1, 800)},
      "{Vo}: {Ginv} · {u1} = {out}.",
      "Insista que a corrente em R1 não entra no amplificador: ela passa inteira por Rf, e é isso "
      "que fixa o ganho."},
     circuit(500, 0, 1000, 10000, 1000, 1000)},
    {"nao-inversor", "Amplificador não inversor",
     "Medir o ganho do amplificador não inversor, em que a saída tem o mesmo sinal da entrada.",
     "Com R2 = {R2}, Vi2 é aplicada diretamente à entrada não inversora: Vx = {Vx}. Com Vi1 = {Vi1}, "
     "o terminal Vi1 está no potencial da terra, e R1 liga a entrada inversora à terra. O ganho é "
     "1 + Rf/R1 = {Gni}, e a saída é {Gni} · {Vx} = {out}. A corrente em R1, no sentido de Vi1 para "
     "V−, é (u1 − Vx)/R1 = {I1}: o sinal negativo diz que ela sai de V− para a terra.",
     "Troque Vi2 por outros valores e compare o sinal de Vo com o de Vi2.",
     {"Com Vi2 = {Vi2}, quanto valem Vx e Vo, e com que sinal?",
      {set(&P::Vi2, -300)},
      "Vx = {Vx} e Vo = {Vo}: o ganho {Gni} mantém o sinal da entrada.",
      ""},
     circuit(0, 500, 1000, 10000, 0, 1000)},
    {"seguidor", "Seguidor de tensão",
     "Ver que o seguidor de tensão repete na saída a tensão da entrada não inversora.",
     "Rf = {Rf} é um fio: a saída fica ligada diretamente à entrada inversora, e a realimentação é "
     "total. Com qualquer R1 diferente de zero, o ganho é 1 + Rf/R1 = {Gni}; aqui R1 = {R1}, o maior "
     "valor que o campo aceita, faz o papel de um circuito aberto. Com R2 = {R2}, Vx = {Vx} e "
     "Vo = {Vo}. Não use R1 nulo neste circuito: é uma convenção do programa para outra situação "
     "(veja “Limitações do modelo”).",
     "Troque R1 por outros valores diferentes de zero e veja que Vo não muda.",
     {"Com R1 = {R1} e Vi2 = {Vi2}, o que mostra Vo?",
      {set(&P::R1, 1000), set(&P::Vi2, -1200)},
      "{Vo}: com Rf = {Rf}, o ganho é {Gni} qualquer que seja R1, desde que não seja zero.",
      "O seguidor serve para ligar uma fonte de alta impedância a uma carga sem carregá-la. O "
      "modelo ideal não mostra esse efeito; vale comentá-lo com a turma."},
     circuit(0, 2500, 1000000000, 0, 0, 1000)},
    {"divisor", "Divisor na entrada não inversora",
     "Ver o divisor R2–Rx na entrada não inversora e separar o ganho do divisor do ganho do "
     "estágio.",
     "R2 = {R2} e Rx = {Rx} formam um divisor: Vx = u2 · Rx/(R2 + Rx) = {u2} · {Kdiv} = {Vx}. Com "
     "Vi1 = {Vi1}, o estágio é um amplificador não inversor de ganho 1 + Rf/R1 = {Gni} de Vx para "
     "Vo: Vo = {Gni} · {Vx} = {Vo}. De Vi2 para Vo, o ganho é {Kdiv} · {Gni} = {Gtot}.",
     "Mude Rx e veja Vx e Vo mudarem juntos, sempre na razão {Gni}.",
     {"Com Rx = {Rx}, igual a R2, o que mostram Vx e Vo?",
      {set(&P::Rx, 3000)},
      "Vx = {Vx} e Vo = {Vo}: com R2 = Rx o divisor entrega {Kdiv} de Vi2, e o estágio multiplica "
      "esse valor por {Gni}.",
      ""},
     circuit(0, 4000, 1000, 1000, 3000, 1000)},
    {"diferencial", "Amplificador diferencial",
     "Amplificar a diferença entre duas tensões e conhecer a condição para que o circuito rejeite "
     "a tensão de modo comum.",
     "Pelo divisor, Vx = u2 · Rx/(R2 + Rx) = {Vx}. A equação geral do estágio é "
     "Vo = Vx · (1 + Rf/R1) − u1 · Rf/R1. Quando Rf/R1 = Rx/R2 (aqui {RfR1} = {RxR2}), ela se "
     "reduz a Vo = (Rf/R1) · (Vi2 − Vi1). Os campos estão em milivolts, e o resultado também sai em "
     "milivolts: {RfR1} · ({Vi2} − {Vi1}) = {RfR1} · {dV} = {GdV}, ou seja, Vo = {Vo}. A tensão "
     "de modo comum, o que as duas entradas têm em comum, só é rejeitada quando as duas razões são "
     "exatamente iguais (veja o roteiro seguinte).",
     "Some o mesmo valor às duas entradas e veja que Vo não muda.",
     {"Com Vi1 = {Vi1} e Vi2 = {Vi2}, o que muda em Vo?",
      {set(&P::Vi1, 1200), set(&P::Vi2, 1700)},
      "Nada: Vo mostra {Vo}, porque a diferença Vi2 − Vi1 continua {dV}.",
      "Este é o momento de apresentar a tensão de modo comum: o que as duas entradas têm em comum "
      "não passa para a saída, desde que as razões sejam iguais."},
     circuit(200, 700, 1000, 10000, 1000, 10000)},
    {"diferencial-desbalanceado", "Amplificador diferencial desbalanceado",
     "Ver o que acontece com a tensão de modo comum quando as razões do amplificador diferencial "
     "não são iguais.",
     "As duas entradas recebem a mesma tensão, {Vi1}: um amplificador diferencial balanceado "
     "mostraria saída nula. Aqui Rx = {Rx} em vez de {RxMatch}, e Rx/R2 = {RxR2} difere de "
     "Rf/R1 = {RfR1}. Então Vx = {u2} · {Kdiv} = {Vx} e Vo = Vx · (1 + Rf/R1) − u1 · Rf/R1 = "
     "{Vx} · {Gni} − {u1} · {RfR1} = {Vo}. Essa saída é o erro de modo comum: o ganho de modo "
     "comum é Vo/u1 = {Gcm}, quando deveria ser zero. A rejeição de modo comum de um amplificador "
     "diferencial depende de quão iguais são as duas razões.",
     "Aproxime Rx de {RxMatch} e veja o erro diminuir.",
     {"Com Rx = {Rx}, o que mostra Vo?",
      {set(&P::Rx, 9900)},
      "{Vo}: quanto mais perto Rx fica de R2 · Rf/R1, menor o erro de modo comum.",
      "Resistores reais têm tolerância, e as razões raramente são exatamente iguais: é por isso "
      "que existem amplificadores de instrumentação."},
     circuit(1000, 1000, 1000, 10000, 1000, 9000)},
    {"saturacao", "Saturação",
     "Ver a saída limitada pelas tensões de saturação e o indicador “Saturado”.",
     "O ganho é −Rf/R1 = {Ginv}: {u1} na entrada pediria {out} na saída. A tensão de saída fica "
     "limitada à faixa de LimInf = {LimInf} a LimSup = {LimSup}: Vo mostra {Vo} e {Sat} dentro do "
     "amplificador.",
     "Diminua Vi1 aos poucos e observe quando “Saturado” deixa de piscar.",
     {"Com Vi1 = {Vi1}, em que valor a saída para?",
      {set(&P::Vi1, -50)},
      "Em {Vo}, o limite superior, e {Sat}.",
      ""},
     circuit(50, 0, 1000, 1000000, 1000, 1000)},
    {"fonte-simples", "Inversor com fonte simples",
     "Ver o que acontece com um amplificador inversor alimentado por uma fonte simples, entre a "
     "terra e uma tensão positiva.",
     "Os limites são LimInf = {LimInf} e LimSup = {LimSup}. O inversor pede "
     "{Ginv} · {u1} = {out}, abaixo de LimInf: Vo mostra {Vo} e {Sat}. Com fonte simples, a saída "
     "não pode ficar negativa, e o inversor só responde a entradas negativas (ou com a entrada não "
     "inversora deslocada para o meio da faixa).",
     "Troque o sinal de Vi1 e veja a saída voltar a responder.",
     {"Com Vi1 = {Vi1}, o que mostra Vo?",
      {set(&P::Vi1, -500)},
      "{Vo}, e {Sat}: a saída pedida, {out}, cabe na faixa de {LimInf} a {LimSup}.",
      "Vale lembrar que muitos circuitos reais usam fonte simples; o deslocamento da entrada não "
      "inversora para o meio da faixa pode virar um projeto para a turma."},
     circuit(500, 0, 1000, 10000, 1000, 1000, 0, 12)},
    {"comparador", "Comparador (malha aberta)",
     "Ver um amplificador praticamente em malha aberta funcionar como comparador.",
     "Com R1 = {R1} e Rf = {Rf}, o ganho −Rf/R1 = {Ginv} é tão grande que qualquer diferença de "
     "um milivolt leva a saída a uma das tensões de saturação. Com Vi1 = {Vi1}, a saída pedida é "
     "{out}: Vo mostra {Vo}, e {Sat}. O estágio compara Vi1 com Vx = {Vx}: acima de Vx a saída "
     "vai para LimInf; abaixo, para LimSup.",
     "Troque Vi1 por um valor negativo e depois por zero, e observe Vo.",
     {"Com Vi1 = {Vi1}, o que mostra Vo?",
      {set(&P::Vi1, -200)},
      "{Vo}, e {Sat}: a entrada está abaixo de Vx, e a saída vai para LimSup.",
      "Aqui a malha está de fato aberta (Rf enorme). Compare com o roteiro seguinte, em que R1 nulo "
      "é só uma convenção do programa."},
     circuit(200, 0, 1, 1000000000, 1000, 1000)},
    {"r1-zero", "Entrada inversora sem resistor: convenção do programa",
     "Conhecer uma convenção do programa que não corresponde ao comportamento de um circuito real.",
     "Com R1 = {R1} e Rf diferente de zero, o programa não resolve o circuito: por convenção, ele "
     "leva a saída a {out}, qualquer que seja o sinal de Vi1, e ela para em LimSup: Vo mostra {Vo} "
     "e {Sat}. Isso não é malha aberta, pois Rf continua fechando a malha. Num circuito real, a "
     "fonte Vi1 = {Vi1} ligada diretamente à entrada inversora levaria a saída a {Vreal}.",
     "Troque o sinal de Vi1 e veja que Vo não muda.",
     {"Com Vi1 = {Vi1}, o que o programa mostra? E um circuito real?",
      {set(&P::Vi1, -200)},
      "O programa mostra {Vo}, e {Sat}, pela mesma convenção. Um circuito real iria para {Vreal}.",
      "Use este roteiro para discutir a diferença entre modelo e circuito: o programa adota uma "
      "regra simples onde a equação do estágio deixa de valer."},
     circuit(200, 0, 0, 10000, 1000, 1000)},
    {"curto-vi2", "Curto-circuito em Vi2",
     "Ver como o programa trata o curto-circuito do terminal Vi2 com a terra.",
     "Com R2 = {R2} e Rx = {Rx}, o terminal Vi2 fica ligado diretamente à terra. Uma fonte ideal "
     "de {Vi2} em curto exigiria uma corrente infinita: o programa desliga a simulação no primeiro "
     "passo e mostra a mensagem “Curto-circuito em Vi2”. A saída é calculada com Vx = {Vx}: "
     "Vo = {Ginv} · {u1} = {Vo}.",
     "Feche a mensagem com OK e veja que a simulação ficou desligada (botão OFF).",
     {"Com Rx = {Rx}, ligue a simulação. A mensagem volta a aparecer? O que mostram Vx e Vo?",
      {set(&P::Rx, 1000)},
      "Não: com R2 = {R2} e Rx = {Rx}, o terminal Vi2 é aplicado diretamente à entrada não "
      "inversora. Vx mostra {Vx} e Vo mostra {Vo}.",
      ""},
     circuit(100, 1000, 1000, 10000, 0, 0)},
}};

// The first is an easy one; only the one on the saturacao example turns on
// the rule that an output equal to a limit is not saturated.
const std::array<Exercise, kExerciseCount> kExercises = {{
    {"inversor",
     {"Abra {file} e troque R1 por {R1}. Qual é o novo ganho, e o que mostra Vo?",
      {set(&P::R1, 2000)},
      "O ganho é −Rf/R1 = {Ginv}, e Vo mostra {Vo}.",
      ""}},
    {"nao-inversor",
     {"Em {file}, troque Vi2 por {Vi2}. O que mostram Vx e Vo?",
      {set(&P::Vi2, 1000)},
      "Vx mostra {Vx} e Vo mostra {Vo}: {Gni} · {Vx}.",
      ""}},
    {"seguidor",
     {"Em {file}, troque Rf por {Rf}. O circuito continua sendo um seguidor? O que mostra Vo?",
      {set(&P::Rf, 1000000000)},
      "Não: com Rf = {Rf}, igual a R1, o ganho passa a 1 + Rf/R1 = {Gni}, e Vo mostra {Vo}.",
      "O seguidor depende de Rf nulo; com Rf diferente de zero, o circuito volta a ser um "
      "amplificador não inversor."}},
    {"divisor",
     {"Em {file}, que valor de Rx faz a saída Vo igual a u2, a tensão de Vi2 em volts? Calcule e "
      "confira no programa.",
      {set(&P::Rx, 3000)},
      "Rx = R2 = {Rx}: o divisor entrega {Kdiv} de Vi2 e o estágio multiplica por {Gni}; Vo mostra "
      "{Vo}.",
      ""}},
    {"diferencial",
     {"Em {file}, ponha {Vi1} nas duas entradas. O que a saída mostra?",
      {set(&P::Vi1, 1000), set(&P::Vi2, 1000)},
      "Vo mostra {Vo}: a diferença Vi2 − Vi1 é zero, e a tensão de modo comum é rejeitada (Vx "
      "mostra {Vx}).",
      ""}},
    {"comparador",
     {"Em {file}, ponha Vi1 = {Vi1}. O que mostra Vo?",
      {set(&P::Vi1, 0)},
      "{Vo}, e {Sat}: as duas entradas estão no mesmo potencial, e o ganho enorme multiplica "
      "zero.",
      "Num comparador real, o ruído e a tensão de offset fariam a saída oscilar entre os limites."}},
    {"inversor",
     {"Na Figura 3, até que valor positivo de Vi1 a saída acompanha a reta, e qual é a "
      "inclinação da reta?",
      {},
      "Até {knee}, em que Vo vale {VoKnee}; a inclinação é o ganho, {Ginv} V/V.",
      ""}},
    {"saturacao",
     {"Em {file}, qual é o maior Vi1, em milivolts inteiros, que não faz a saída saturar?",
      {},
      "{knee}: Vo mostra {VoKnee}, e {SatKnee}, porque uma saída igual ao limite não é "
      "saturação. Com {kneeNext}, Vo mostra {VoKneeNext}, e {SatKneeNext}.",
      "Este é o único exercício que depende da regra do limite; vale discuti-la com a turma."}},
    {"curto-vi2",
     {"Em {file}, troque R2 por {R2}. A mensagem volta a aparecer? O que mostram Vx e Vo?",
      {set(&P::R2, 1000)},
      "Não: com R2 = {R2} e Rx = {Rx}, a entrada não inversora fica ligada à terra através de R2, "
      "sem curto. Vx mostra {Vx} e Vo mostra {Vo}.",
      ""}},
    {"inversor",
     {"Projeto: com R1 = {R1}, escolha Rf para que o ganho seja {Ginv}. Confira no programa com "
      "Vi1 = {Vi1}.",
      {set(&P::R1, 1000), set(&P::Rf, 4700), set(&P::Vi1, 1000)},
      "Rf = {Rf}, pois −Rf/R1 = {Ginv}; Vo mostra {Vo}.",
      "Rf é um valor comercial comum; lembre que se digita como número inteiro, em ohms."}},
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
