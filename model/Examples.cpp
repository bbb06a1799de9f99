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
     "Medir o ganho do amplificador inversor e comparar o sinal da saída com o da entrada.",
     "Calcule a tensão Vx na entrada não inversora, a corrente em R1, o ganho −Rf/R1 e a saída Vo "
     "esperada.",
     "Vi1 é aplicada à entrada inversora através de R1. Como Vi2 = {Vi2}, a entrada não inversora "
     "fica em Vx = {Vx}, e o amplificador ideal mantém a entrada inversora V− no mesmo potencial "
     "(terra virtual). A corrente em R1 é (u1 − Vx)/R1 = {u1}/{R1} = {I1}; ela não entra no "
     "amplificador e passa toda por Rf. O ganho é −Rf/R1 = {Ginv}, e a saída é "
     "{Ginv} · {u1} = {out}.",
     "Troque o sinal de Vi1 (digite o hífen antes do número) e observe o sinal de Vo.",
     {"Com Vi1 = {Vi1}, quanto deve mostrar Vo? Calcule antes de conferir no programa.",
      {set(&P::Vi1, 800)},
      "{Vo}: {Ginv} · {u1} = {out}.",
      "Insista em que a corrente em R1 não entra no amplificador: ela passa inteira por Rf, e é isso "
      "que fixa o ganho."},
     circuit(500, 0, 1000, 10000, 1000, 1000)},
    {"nao-inversor", "Amplificador não inversor",
     "Medir o ganho do amplificador não inversor e comparar o sinal da saída com o da entrada.",
     "Calcule Vx, o ganho 1 + Rf/R1 e a saída Vo esperada, e diga em que sentido passa a corrente "
     "em R1.",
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
     "Verificar a relação entre a saída do seguidor de tensão e a tensão na entrada não inversora.",
     "Calcule o ganho 1 + Rf/R1 com os valores do arquivo e a saída Vo esperada.",
     "Rf = {Rf} é um fio: a saída fica ligada diretamente à entrada inversora, e a realimentação é "
     "total. Com qualquer R1 diferente de zero, o ganho é 1 + Rf/R1 = {Gni}; aqui R1 = {R1}, o maior "
     "valor que o campo aceita, faz o papel de um circuito aberto. Com R1 de fato aberto, o circuito "
     "também seria um seguidor com qualquer Rf: nenhuma corrente passaria por Rf, e V− seria igual a "
     "Vo. Com R2 = {R2}, Vx = {Vx} e Vo = {Vo}. Não use R1 nulo neste circuito: é uma convenção do "
     "programa para outra situação (veja “Limitações do modelo”).",
     "Troque R1 por outros valores diferentes de zero e observe Vo.",
     {"Com R1 = {R1} e Vi2 = {Vi2}, o que mostra Vo?",
      {set(&P::R1, 1000), set(&P::Vi2, -1200)},
      "{Vo}: com Rf = {Rf}, o ganho é {Gni} qualquer que seja R1, desde que não seja zero.",
      "O seguidor serve para que uma fonte de alta impedância alimente uma carga sem ser carregada "
      "por ela: a fonte só vê a entrada do amplificador, que não consome corrente, e a corrente da "
      "carga vem da saída do amplificador. O modelo ideal não mostra esse efeito; vale comentá-lo "
      "com a turma."},
     circuit(0, 2500, 1000000000, 0, 0, 1000)},
    {"divisor", "Divisor na entrada não inversora",
     "Ver o divisor R2–Rx na entrada não inversora e separar o ganho do divisor do ganho do "
     "estágio.",
     "Calcule Vx pelo divisor R2–Rx, o ganho do estágio de Vx para Vo, a saída Vo e o ganho total "
     "de Vi2 para Vo.",
     "R2 = {R2} e Rx = {Rx} formam um divisor: Vx = u2 · Rx/(R2 + Rx) = {u2} · {Kdiv} = {Vx}. Com "
     "Vi1 = {Vi1}, o estágio é um amplificador não inversor de ganho 1 + Rf/R1 = {Gni} de Vx para "
     "Vo: Vo = {Gni} · {Vx} = {Vo}. De Vi2 para Vo, o ganho é {Kdiv} · {Gni} = {Gtot}.",
     "Mude Rx e observe como Vx e Vo mudam; compare as duas mudanças.",
     {"Com Rx = {Rx}, igual a R2, o que mostram Vx e Vo?",
      {set(&P::Rx, 3000)},
      "Vx = {Vx} e Vo = {Vo}: com R2 = Rx o divisor entrega {Kdiv} de Vi2, e o estágio multiplica "
      "esse valor por {Gni}.",
      ""},
     circuit(0, 4000, 1000, 1000, 3000, 1000)},
    {"diferencial", "Amplificador diferencial",
     "Amplificar a diferença entre duas tensões e conhecer a condição para que o circuito rejeite "
     "a tensão de modo comum.",
     "Verifique se Rf/R1 = Rx/R2. Calcule Vx, a tensão de modo comum Vcm = (Vi1 + Vi2)/2, a tensão "
     "diferencial Vd = Vi2 − Vi1 e a saída Vo esperada.",
     "Pelo divisor, Vx = u2 · Rx/(R2 + Rx) = {Vx}. A equação geral do estágio é "
     "Vo = Vx · (1 + Rf/R1) − u1 · Rf/R1. Quando Rf/R1 = Rx/R2 (aqui {RfR1} = {RxR2}), ela se "
     "reduz a Vo = (Rf/R1) · (Vi2 − Vi1). Os campos estão em milivolts, e o resultado também sai em "
     "milivolts: {RfR1} · ({Vi2} − {Vi1}) = {RfR1} · {dV} = {GdV}, ou seja, Vo = {Vo}. As duas "
     "entradas se descrevem pela tensão de modo comum, Vcm = (Vi1 + Vi2)/2 = {Vcm}, o que elas têm "
     "em comum, e pela tensão diferencial, Vd = Vi2 − Vi1 = {Vd}. O ganho diferencial é "
     "Ad = Vo/Vd = {Ad}; o ganho de modo comum, Acm = Vo/Vcm com Vd nula, só é zero quando as duas "
     "razões são exatamente iguais (veja o roteiro seguinte).",
     "Some o mesmo valor às duas entradas e observe Vo.",
     {"Com Vi1 = {Vi1} e Vi2 = {Vi2}, o que muda em Vo?",
      {set(&P::Vi1, 1200), set(&P::Vi2, 1700)},
      "Nada: Vo mostra {Vo}, porque a diferença Vi2 − Vi1 continua {dV}; só a tensão de modo comum "
      "mudou, para Vcm = {Vcm}.",
      "Este é o momento de apresentar a tensão de modo comum: o que as duas entradas têm em comum "
      "não passa para a saída, desde que as razões sejam iguais."},
     circuit(200, 700, 1000, 10000, 1000, 10000)},
    {"diferencial-desbalanceado", "Amplificador diferencial desbalanceado",
     "Ver o que acontece com a tensão de modo comum quando as razões do amplificador diferencial "
     "não são iguais.",
     "Compare Rx/R2 com Rf/R1. Calcule Vcm, Vx, a saída Vo pela equação geral do estágio e o "
     "ganho de modo comum Acm = Vo/Vcm (com Vd nula, como no arquivo). Calcule também o ganho "
     "diferencial Ad = Vo/Vd com Vcm nula (Vi1 e Vi2 opostas, de mesmo módulo) e a razão de "
     "rejeição de modo comum, CMRR = |Ad/Acm|, também em decibéis: 20 · log₁₀ CMRR.",
     "As duas entradas recebem a mesma tensão, {Vi1}: a tensão diferencial é nula e a de modo "
     "comum é Vcm = (Vi1 + Vi2)/2 = {Vcm}. Um amplificador diferencial balanceado mostraria saída "
     "nula. Aqui Rx = {Rx} em vez de {RxMatch}, e Rx/R2 = {RxR2} difere de Rf/R1 = {RfR1}. Então "
     "Vx = {u2} · {Kdiv} = {Vx} e Vo = Vx · (1 + Rf/R1) − u1 · Rf/R1 = "
     "{Vx} · {Gni} − {u1} · {RfR1} = {Vo}. Essa saída é o erro de modo comum: o ganho de modo "
     "comum é Acm = Vo/Vcm = {Acm}, quando deveria ser zero. O ganho diferencial, que o modelo dá "
     "com Vcm nula, é Ad = {Ad}, e a razão de rejeição de modo comum é "
     "CMRR = |Ad/Acm| = {CMRR}, ou 20 · log₁₀ CMRR = {CMRRdB}, calculada com os valores sem "
     "arredondar. A rejeição de modo comum depende de quão iguais são as duas razões.",
     "Aproxime Rx de R2 · Rf/R1 = {RxMatch} e observe Vo.",
     {"Com Rx = {Rx}, o que mostra Vo? Quanto valem Acm e a CMRR?",
      {set(&P::Rx, 9900)},
      "{Vo}. Acm = Vo/Vcm ≈ {Acm} e Ad = {Ad}; com os valores sem arredondar, CMRR = |Ad/Acm| = "
      "{CMRR}, ou {CMRRdB}. Com o Vo arredondado da tela, a conta dá um pouco menos: aceite os "
      "dois. Quanto mais perto Rx fica de R2 · Rf/R1, menor o erro de modo comum e maior a CMRR.",
      "Resistores reais têm tolerância, e as razões raramente são exatamente iguais (veja o quadro "
      "“Simulação × circuito real”): por isso se usam redes de resistores casados e amplificadores "
      "de instrumentação, que também têm alta impedância de entrada."},
     circuit(1000, 1000, 1000, 10000, 1000, 9000)},
    {"saturacao", "Saturação",
     "Ver a saída limitada pelas tensões de saturação e o indicador “Saturado”.",
     "Calcule a saída que o ganho pediria e compare-a com LimInf e LimSup: o que Vo deve mostrar, "
     "e “Saturado” deve piscar?",
     "O ganho é −Rf/R1 = {Ginv}: {u1} na entrada pediria {out} na saída. A tensão de saída fica "
     "limitada à faixa de LimInf = {LimInf} a LimSup = {LimSup}: Vo mostra {Vo} e {Sat} dentro do "
     "amplificador.",
     "Diminua Vi1 aos poucos e observe quando “Saturado” deixa de piscar.",
     {"Com Vi1 = {Vi1}, em que valor a saída para?",
      {set(&P::Vi1, -50)},
      "Em {Vo}, o limite superior, e {Sat}.",
      "Ao diminuir Vi1, a turma encontra a regra do limite, uma convenção do programa: uma saída "
      "exatamente igual a LimInf ou a LimSup é mostrada sem “Saturado”."},
     circuit(50, 0, 1000, 1000000, 1000, 1000)},
    {"fonte-simples", "Inversor com fonte simples",
     "Ver o que acontece com um amplificador inversor alimentado por uma fonte simples, entre a "
     "terra e uma tensão positiva.",
     "Calcule a saída que o inversor pediria e compare-a com a faixa de LimInf a LimSup.",
     "Os limites são LimInf = {LimInf} e LimSup = {LimSup}. O inversor pede "
     "{Ginv} · {u1} = {out}, abaixo de LimInf: Vo mostra {Vo} e {Sat}. Com fonte simples, a saída "
     "não pode ficar negativa, e o inversor só responde a entradas negativas (ou com a entrada não "
     "inversora deslocada para o meio da faixa).",
     "Troque o sinal de Vi1 e observe Vo e “Saturado”.",
     {"Com Vi1 = {Vi1}, o que mostra Vo?",
      {set(&P::Vi1, -500)},
      "{Vo}, e {Sat}: a saída pedida, {out}, cabe na faixa de {LimInf} a {LimSup}.",
      "Muitos circuitos reais usam fonte simples; o deslocamento da entrada não inversora para o "
      "meio da faixa pode virar um projeto para a turma. Um LM741 com fonte simples não chega a "
      "nenhum dos dois limites (a saída para a um ou dois volts de cada um), e entradas no potencial "
      "da terra ficam fora da sua faixa de entrada: na prática se usa um amplificador rail-to-rail "
      "de entrada e saída, como o TLV2372 ou o LMC6482. Atenção: os dois são duplos, com outra "
      "pinagem (veja o quadro “Simulação × circuito real”)."},
     circuit(500, 0, 1000, 10000, 1000, 1000, 0, 12)},
    {"comparador", "Comparador (ganho muito alto)",
     "Ver um amplificador de ganho muito alto funcionar, na prática, como comparador.",
     "Calcule o ganho −Rf/R1 e a saída que ele pediria com os valores do arquivo; compare-a com "
     "os limites.",
     "Com R1 = {R1} e Rf = {Rf}, a malha continua fechada, mas o fator de realimentação "
     "β = R1/(R1 + Rf), o inverso de {Gni}, é minúsculo, e o ganho −Rf/R1 = {Ginv} é tão grande que uma "
     "diferença de poucos nanovolts entre Vi1 e Vx já leva a saída a uma das tensões de saturação. Com "
     "Vi1 = {Vi1}, a saída pedida é {out}: Vo mostra {Vo}, e {Sat}. Na prática, o estágio compara "
     "Vi1 com Vx = {Vx}: acima de Vx, a saída vai para LimInf; abaixo, para LimSup.",
     "Troque Vi1 por um valor negativo e depois por zero, e observe Vo.",
     {"Com Vi1 = {Vi1}, o que mostra Vo?",
      {set(&P::Vi1, -200)},
      "{Vo}, e {Sat}: a entrada está abaixo de Vx, e a saída vai para LimSup.",
      "A malha não está aberta: Rf ainda realimenta a saída, só que muito pouco, e o circuito se "
      "comporta como um comparador. Na bancada, abre-se a malha retirando Rf. Compare com o roteiro "
      "seguinte, em que R1 nulo abre a malha de fato no circuito real, e o programa adota uma "
      "convenção."},
     circuit(200, 0, 1, 1000000000, 1000, 1000)},
    {"r1-zero", "Entrada inversora sem resistor: convenção do programa",
     "Conhecer uma convenção do programa que não corresponde ao comportamento de um circuito real.",
     "Com R1 = {R1}, a equação do estágio deixa de valer. Antes de ligar a simulação, responda: que "
     "tensão a fonte Vi1 impõe à entrada inversora? A saída ainda consegue agir sobre ela? Para que "
     "limite iria a saída de um circuito real?",
     "Com R1 = {R1}, a fonte ideal Vi1 fica ligada diretamente à entrada inversora e fixa "
     "V− = {u1}. A saída não consegue mais agir sobre V−: o fator de realimentação é zero, e a "
     "malha está de fato aberta, embora Rf continue ligado. Um circuito real compara então "
     "V+ = Vx = {Vx} com V− e satura conforme o sinal de V+ − V−: iria para {Vreal}. O programa não "
     "modela isso: por convenção, com R1 nulo e Rf diferente de zero, ele leva a saída a {out}, "
     "qualquer que seja o sinal de V+ − V− (isto é, quaisquer que sejam Vi1 e Vx), e ela para em "
     "LimSup: Vo mostra {Vo} e {Sat}.",
     "Depois troque o sinal de Vi1 e anote de novo. Por fim, compare o que o programa mostrou com "
     "a sua previsão para o circuito real.",
     {"Com Vi1 = {Vi1}, o que o programa mostra? E um circuito real?",
      {set(&P::Vi1, -200)},
      "O programa mostra {Vo}, e {Sat}, pela mesma convenção. Um circuito real iria para {Vreal}: "
      "aqui programa e circuito concordam, mas só por acaso.",
      "Use este roteiro para discutir a diferença entre modelo e circuito: com R1 nulo, a malha do "
      "circuito real está aberta, e o programa adota uma regra simples onde a equação do estágio "
      "deixa de valer."},
     circuit(200, 0, 0, 10000, 1000, 1000)},
    {"curto-vi2", "Curto-circuito em Vi2",
     "Ver como o programa trata o curto-circuito do terminal Vi2 com a terra.",
     "Com R2 e Rx nulos, o que acontece com a fonte Vi2? Calcule Vx e a saída Vo que o programa deve "
     "mostrar.",
     "Com R2 = {R2} e Rx = {Rx}, o terminal Vi2 fica ligado diretamente à terra. Uma fonte ideal "
     "de {Vi2} em curto exigiria uma corrente infinita: o programa desliga a simulação no primeiro "
     "passo e mostra a mensagem “Curto-circuito em Vi2”. A saída é calculada com Vx = {Vx}: "
     "Vo = {Ginv} · {u1} = {Vo}.",
     "Se aparecer uma mensagem, leia-a e feche-a com OK antes de anotar os valores; depois observe "
     "os botões OFF e ON.",
     {"Com Rx = {Rx}, ligue a simulação. A mensagem volta a aparecer? O que mostram Vx e Vo?",
      {set(&P::Rx, 1000)},
      "Não: com R2 = {R2} e Rx = {Rx}, a fonte Vi2 fica ligada diretamente à entrada não "
      "inversora. Vx mostra {Vx} e Vo mostra {Vo}.",
      ""},
     circuit(100, 1000, 1000, 10000, 0, 0)},
}};

// The first is an easy one. The one on the saturacao example turns on the
// rule that an output equal to a limit is not saturated, as the saturacao
// roteiro and the transfer-curve activity do.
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
      "O que faz o seguidor é a razão Rf/R1 desprezível: Rf nulo, ou R1 aberto (então qualquer Rf "
      "serve, pois nenhuma corrente passa por ele). Aqui R1 é finito e igual a Rf, e a razão pesa."}},
    {"divisor",
     {"Em {file}, que valor de Rx faz Vo mostrar {Vo}? Calcule e confira no programa.",
      {set(&P::Rx, 1800)},
      "Rx = {Rx}: o estágio tem ganho {Gni}, então Vx deve valer {Vx}, e o divisor precisa entregar "
      "{Kdiv} de Vi2; Vx mostra {Vx} e Vo mostra {Vo}.",
      "Rx é um valor comercial da série E12."}},
    {"diferencial",
     {"Em {file}, ponha {Vi1} nas duas entradas. O que a saída mostra?",
      {set(&P::Vi1, 1000), set(&P::Vi2, 1000)},
      "Vo mostra {Vo}: a diferença Vi2 − Vi1 é zero, e a tensão de modo comum, Vcm = {Vcm}, é "
      "rejeitada (Vx mostra {Vx}).",
      ""}},
    {"comparador",
     {"Em {file}, ponha Vi1 = {Vi1}. O que mostra Vo?",
      {set(&P::Vi1, 0)},
      "{Vo}, e {Sat}: as duas entradas estão no mesmo potencial, e o ganho enorme multiplica "
      "zero.",
      "Num comparador real com as entradas iguais, a tensão de offset leva a saída a um dos "
      "limites, e, perto do limiar, o ruído a faz saltar de um limite ao outro; por isso se "
      "acrescenta histerese (realimentação positiva, como no disparador Schmitt) aos comparadores "
      "reais."}},
    {"inversor",
     {"Na curva de transferência que você traçou na atividade, até que valor positivo de Vi1 a "
      "saída acompanha a reta, e qual é a inclinação da reta?",
      {},
      "Até {knee}, em que Vo vale {VoKnee}; a inclinação é o ganho, {Ginv} V/V ({GinvPerMv} V/mV "
      "com Vi1 em milivolts).",
      "A Figura 3 mostra a curva calculada pelo modelo, para comparar com a da turma."}},
    {"saturacao",
     {"Em {file}, qual é o maior Vi1, em milivolts inteiros, que não faz a saída saturar?",
      {},
      "{knee}: Vo mostra {VoKnee}, e {SatKnee}, porque uma saída igual ao limite não é "
      "saturação. Com {kneeNext}, Vo mostra {VoKneeNext}, e {SatKneeNext}.",
      "A resposta depende da regra do limite, uma convenção do programa, assim como a do roteiro de "
      "saturação e a da atividade da curva de transferência; vale discuti-la com a turma."}},
    {"curto-vi2",
     {"Em {file}, troque R2 por {R2}. A mensagem volta a aparecer? O que mostram Vx e Vo?",
      {set(&P::R2, 1000)},
      "Não: com Rx = {Rx}, a entrada não inversora fica ligada diretamente à terra, e a fonte Vi2 "
      "chega à terra através de R2 = {R2}, sem curto. Vx mostra {Vx} e Vo mostra {Vo}.",
      ""}},
    {"inversor",
     {"Projeto: em {file}, com R1 = {R1}, escolha Rf para que o ganho seja {Ginv}. Confira no "
      "programa com Vi1 = {Vi1}.",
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
