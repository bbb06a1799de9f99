// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The manual's text, in Portuguese. Every voltage, gain and value it quotes
// is computed here by the circuit model from the example table, so the text
// cannot drift from what a student sees on the screen.

#include "Manual.h"
#include "Lesson.h"
#include "ManualFigures.h"

#include "CircuitBody.h"
#include "UArquivo.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>

#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace ombrix::manual {

namespace {

const char* const kUnits[kFieldCount] = {"mV", "mV", "V", "V", "Ω", "Ω", "Ω", "Ω"};

// The sweep of the transfer-curve activity, in millivolts.
constexpr std::int32_t kSweepFrom = -2000, kSweepTo = 2000, kSweepStep = 250;

QString esc(const QString& text)
{
    return text.toHtmlEscaped();
}

QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

QString fileName(const ExampleCircuit& e)
{
    return QString::fromLatin1(e.fileName) + QStringLiteral(".obx1");
}

// A voltage as the program shows it, with the text's minus sign.
QString shownVolts(Real volts)
{
    return esc(Number(volts) + QChar(0x00A0) + u'V');
}

class Writer {
public:
    Writer(Edition edition, std::span<const ExampleCircuit> examples, QString folder)
        : edition_(edition), examples_(examples), folder_(std::move(folder))
    {
    }

    QString html() const;

private:
    bool teacher() const { return edition_ == Edition::Teacher; }
    const ExampleCircuit& example(const char* name) const { return ExampleNamed(examples_, name); }
    QString expand(const char* text, const CircuitParams& p, const ExampleCircuit& e) const
    {
        return Expand(text, p, fileName(e));
    }

    QString fieldTable() const;
    QString valuesTable(const CircuitParams& p) const;
    QString display(const CircuitParams& p) const;
    QString summary() const;
    QString transferText() const;
    QString limitations() const;
    QString realCircuit() const;
    QString safety() const;
    QString labNumber(const char* name) const;
    QString exerciseNumber(const char* example, int nth = 1) const;
    QString whereTheExamplesAre() const;
    QString labs() const;
    QString lab(const ExampleCircuit& e, int number) const;
    QString answerSpace(const ExampleCircuit& e, const Question& q) const;
    QString sweep() const;
    QString exercises() const;
    QString plans() const;
    QString rubric() const;
    QString answerKey() const;
    QString teacherSections() const;
    QString fileListing(const QString& path) const;
    QString rounding() const;

    Edition edition_;
    std::span<const ExampleCircuit> examples_;
    QString folder_;
};

// A table row, shaded every other one so that a line is easy to follow.
// (Ruled tables lose the text after them when printed.)
QString row(std::size_t index)
{
    return index % 2 == 0 ? QStringLiteral("<tr>") : QStringLiteral("<tr bgcolor=#f0f0f0>");
}

QString Writer::fieldTable() const
{
    const char* meaning[kFieldCount] = {
        "tensão no terminal do lado inversor",
        "tensão no terminal do lado não inversor",
        "limite inferior da saída (−Vsat)",
        "limite superior da saída (+Vsat)",
        "resistor de entrada do lado inversor",
        "resistor de realimentação",
        "resistor de entrada do lado não inversor",
        "resistor da entrada não inversora à terra",
    };
    QString html = QStringLiteral(
        "<table class=grid width=100% cellspacing=0 cellpadding=3>"
        "<tr><th width=10%>Campo</th><th width=37%>Significado</th><th width=10%>Unidade</th>"
        "<th width=13%>Mínimo</th><th width=19%>Máximo</th><th width=11%>Novo</th></tr>");
    for (std::size_t k = 0; k < kFieldCount; ++k) {
        const FieldInfo& f = kFields[k];
        const bool free = f.minValue == f.maxValue;
        html += row(k) + QStringLiteral("<td>%1</td><td>%2</td><td>%3</td><td align=right>%4</td>"
                               "<td align=right>%5</td><td align=right>%6</td></tr>")
                    .arg(QString::fromLatin1(f.name), utf8(meaning[k]), utf8(kUnits[k]),
                         free ? QStringLiteral("sem limite") : esc(Number(f.minValue)),
                         free ? QStringLiteral("sem limite") : esc(Number(f.maxValue)),
                         esc(Number(f.newValue)));
    }
    return html + QStringLiteral("</table>");
}

// The eight values of a circuit: as the text writes them, and as they are
// typed into the fields.
QString Writer::valuesTable(const CircuitParams& p) const
{
    QString html = QStringLiteral(
        "<table class=grid width=70% cellspacing=0 cellpadding=2>"
        "<tr><th width=22%>Campo</th><th width=42%>Valor</th><th width=36%>Digite no campo</th></tr>");
    for (std::size_t k = 0; k < kFieldCount; ++k) {
        const FieldInfo& f = kFields[k];
        const std::int32_t value = p.*f.member;
        html += row(k) + QStringLiteral("<td>%1</td><td align=right>%2</td><td align=right><tt>%3</tt></td></tr>")
                             .arg(QString::fromLatin1(f.name),
                                  esc(Number(value) + QChar(0x00A0) + utf8(kUnits[k])),
                                  QString::number(value));
    }
    return html + QStringLiteral("</table>");
}

// Lines to write on, 7.5 mm apart, as a photocopied sheet needs.
QString writingLines(int count)
{
    return QStringLiteral("<hr class=line>").repeated(count);
}

// The student's name, class and date, at the top of every sheet handed out.
QString nameLine()
{
    return QStringLiteral("<p class=blank>Nome: ________________________________________ Turma: __________ "
                          "Data: ____/____/________</p>");
}

// What the program shows for a circuit once switched on.
QString Writer::display(const CircuitParams& p) const
{
    const CircuitResult r = EvaluateCircuit(p);
    QString text;
    if (r.ShortCircuitVi2)
        text = QStringLiteral("No primeiro passo, a simulação é desligada e aparece a mensagem "
                              "“Curto-circuito em Vi2”; depois do OK, ");
    text += QStringLiteral("%1 mostra <b>%2</b> e Vo mostra <b>%3</b>")
                .arg(r.ShortCircuitVi2 ? QStringLiteral("Vx") : QStringLiteral("Com a simulação ligada, Vx"),
                     shownVolts(r.Vx), shownVolts(r.Vo));
    text += r.Saturated ? QStringLiteral(", e “Saturado” pisca dentro do amplificador.")
                        : QStringLiteral("; “Saturado” não aparece.");
    return text;
}

// The examples and their files; the teacher's edition adds what the program
// shows for each, which would answer the roteiros.
QString Writer::summary() const
{
    QString html = teacher() ? QStringLiteral("<table class=grid width=100% cellspacing=0 cellpadding=3>"
                                              "<tr><th width=7%>Nº</th><th width=37%>Roteiro</th><th width=24%>Arquivo</th>"
                                              "<th width=10%>Vx</th><th width=10%>Vo</th><th width=12%>Saturado?</th></tr>")
                             : QStringLiteral("<table class=grid width=100% cellspacing=0 cellpadding=3>"
                                              "<tr><th width=8%>Nº</th><th width=55%>Roteiro</th>"
                                              "<th width=37%>Arquivo</th></tr>");
    std::size_t n = 0;
    for (const ExampleCircuit& e : examples_) {
        html += row(n) + QStringLiteral("<td>11.%1</td><td>%2</td><td>%3</td>")
                             .arg(n + 1)
                             .arg(esc(utf8(e.title)), esc(fileName(e)));
        if (teacher()) {
            const CircuitResult r = EvaluateCircuit(e.params);
            html += QStringLiteral("<td align=right>%1</td><td align=right>%2</td><td>%3</td>")
                        .arg(shownVolts(r.Vx), shownVolts(r.Vo),
                             r.ShortCircuitVi2 ? (r.Saturated ? QStringLiteral("sim (curto)") : QStringLiteral("não (curto)"))
                             : r.Saturated     ? QStringLiteral("sim")
                                               : QStringLiteral("não"));
        }
        html += QStringLiteral("</tr>");
        ++n;
    }
    return html + QStringLiteral("</table>");
}

// Figure 3 and what it shows, in the teacher's edition: it answers the
// transfer-curve activity and an exercise, so the student's edition only
// says what the activity will draw.
QString Writer::transferText() const
{
    const ExampleCircuit& inv = example("inversor");
    if (!teacher()) {
        return QStringLiteral(
                   "<p>Na atividade 12.1 você vai traçar, ponto a ponto, a saída Vo do exemplo %1 em "
                   "função da tensão de entrada Vi1, e comparar a curva com o que as equações das "
                   "seções 4 e 5 preveem.</p>")
            .arg(esc(fileName(inv)));
    }
    return QStringLiteral(R"(
<p>A Figura 3 mostra a saída Vo do exemplo %1 em função da tensão de entrada Vi1. As faixas
sombreadas marcam onde a saída está limitada, com |Vi1| acima de %2: ali Vo fica presa em
LimSup ou em LimInf. Entre elas, Vo segue uma reta de inclinação %3 V/V, o ganho do
estágio. Os dois
eixos estão em volts: no eixo horizontal, Vi1 foi dividida por 1000, porque o campo Vi1 é em
milivolts. A Figura 3 responde à atividade 12.1 e ao exercício %4, e por isso só aparece
nesta edição.</p>
<p align=center>@fig:transfer@</p>
<p class=caption align=center>Figura 3. Vo em função de Vi1 no exemplo %1, calculada pelo
modelo do programa, com os limites marcados.</p>)")
        .arg(esc(fileName(inv)), Expand("{knee}", inv.params, {}), Expand("{Ginv}", inv.params, {}),
             exerciseNumber("inversor", 2));
}

QString Writer::limitations() const
{
    CircuitParams r1zero = NewCircuit();
    r1zero.R1 = 0;
    const QString convention = Expand("{out}", r1zero, {});
    return QStringLiteral(R"(
<table width=100% cellspacing=0 cellpadding=8 bgcolor=#fff4d6><tr><td>
<ul>
<li><b>R1 = 0 abre a malha no circuito real; no programa, é uma convenção.</b> Com R1 nulo, a
fonte ideal Vi1 fica ligada diretamente à entrada inversora e fixa V−: a saída não consegue
mais agir sobre V−, o fator de realimentação é zero, e a malha está de fato aberta, embora Rf
continue ligado. Um circuito real compara então Vi1 com V+ e satura conforme o sinal de
V+ − V−. O programa não modela isso: por convenção, com R1 nulo e Rf diferente de zero, ele
leva a saída a %1, qualquer que seja o sinal de V+ − V− (isto é, quaisquer que sejam Vi1 e
Vx), e ela para em LimSup, com “Saturado” (roteiro %2). Um estágio com R1 pequeno e Rf muito
grande continua com a malha fechada, mas seu ganho enorme o faz comportar-se como um
comparador (roteiro %3).</li>
<li><b>R1 = Rf = 0 (convenção do programa).</b> A saída fica ligada diretamente à fonte ideal
Vi1: Vo = u1. Num circuito real, isso poria a saída do amplificador em curto com uma
fonte.</li>
<li><b>A regra do limite (convenção do programa).</b> Uma saída exatamente igual a LimInf ou a
LimSup não é mostrada como saturada: Vo mostra o limite e “Saturado” não aparece. O roteiro
%4, a atividade 12.1 e o exercício %5 passam por ela.</li>
<li><b>Fontes e amplificador ideais.</b> Vi1 e Vi2 não têm resistência interna, e o
amplificador tem ganho de malha aberta infinito, sem corrente de entrada, tensão de offset,
limite de corrente nem limite de velocidade (o modelo é estático). Por isso o ganho de um
estágio é sempre o das equações da seção 4, e o curto-circuito de Vi2 com a terra é tratado à
parte.</li>
<li><b>Só números inteiros.</b> Cada campo guarda um número inteiro: frações se escrevem na
unidade do campo (4,7 kΩ como 4700; 1,5 V como 1500 mV).</li>
</ul>
</td></tr></table>)")
        .arg(convention, labNumber("r1-zero"), labNumber("comparador"), labNumber("saturacao"),
             exerciseNumber("saturacao"));
}

// The resistor of the E24 series nearest to a value, in ohms.
std::int64_t nearestE24(std::int32_t ohms)
{
    static constexpr int kE24[] = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                   33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91, 100};
    std::int64_t decade = 1;
    while (ohms >= 100 * decade)
        decade *= 10;
    std::int64_t best = kE24[0] * decade;
    for (const int v : kE24) {
        if (std::abs(v * decade - ohms) < std::abs(best - ohms))
            best = v * decade;
    }
    return best;
}

// What changes on a bench with a real LM741, and how the roteiros are built
// there. Every value of an example comes from the example table.
QString Writer::realCircuit() const
{
    const ExampleCircuit& unbalanced = example("diferencial-desbalanceado");
    const ExampleCircuit& inv = example("inversor");
    const ExampleCircuit& comparator = example("comparador");
    const std::int32_t rx = unbalanced.params.Rx;
    const std::int32_t rxQuestion = Changed(unbalanced.params, unbalanced.question).Rx;
    const QString ohms = QStringLiteral("\u00a0Ω");
    return QStringLiteral(R"(
<table width=100% cellspacing=0 cellpadding=8 bgcolor=#e3f0fa><tr><td>
<p><b>Simulação × circuito real (LM741)</b></p>
<ul>
<li><b>Saturação.</b> Um LM741 alimentado com ±15 V satura em cerca de ±13,5 V, e não
exatamente na tensão da fonte; o valor varia com a carga e de um exemplar para outro.</li>
<li><b>Roteiro %1 na bancada.</b> Com R1 nulo, a saída de um circuito real vai para uma das
tensões de saturação (cerca de +13,5 V ou −13,5 V com ±15 V de alimentação), conforme o sinal
de V+ − V−; o programa, por convenção, mostra sempre LimSup. A fonte Vi1 precisa ter resistência
interna muito baixa e também absorver corrente, como a saída de um seguidor de tensão: a
corrente de Rf pode entrar na fonte, e uma fonte de laboratório comum, que não absorve
corrente, deixaria V− mudar. A resistência de um potenciômetro faria o papel de R1 e fecharia a
malha de novo.</li>
<li><b>Roteiro %2 na bancada.</b> Não há resistor de %3 no almoxarifado: para abrir a malha,
retire Rf e ligue a saída ao multímetro ou, por um resistor de 1 kΩ, a dois LEDs em
antiparalelo (um acende com a saída positiva, o outro com a negativa); um LED sozinho ficaria
com cerca de 13,5 V reversos, muito acima dos 5 V que costuma suportar. Num LM741 real, o
ganho de malha aberta, de cerca de 200 000, é muito menor que Rf/R1: o estágio fica com ganho
perto de −200 000, e não de %4; o efeito prático, de comparador, é o mesmo.</li>
<li><b>Roteiro %5 na bancada.</b> Um LM741 com fonte simples de 12 V não chega a nenhum dos
limites e não aceita entradas perto de 0 V: use um amplificador com entrada e saída
rail-to-rail, como o TLV2372 ou o LMC6482 (alimentação até cerca de 15 V). Os dois são duplos e
têm outra pinagem: alimentação positiva no pino 8, terra no pino 4, e o primeiro amplificador
nos pinos 1 (saída), 2 (V−) e 3 (V+); o segundo, sem uso, fica ligado como seguidor, com a
entrada V+ no meio da alimentação.</li>
<li><b>Roteiro %6 na bancada.</b> Deixe R1 fora do circuito (aberto).</li>
<li><b>Valores comerciais e tolerância.</b> %7 e %8 (roteiro %9) não estão nas séries E12 e
E24; os valores E24 mais próximos são, respectivamente, %10 e %11. Para chegar ao valor exato,
use um trimpot de 1 kΩ em série com um resistor fixo menor e ajuste-o com o multímetro. Nos roteiros %12 e %9, meça os
quatro resistores com o multímetro, com a fonte desligada e o resistor fora do circuito: com
resistores de 5 %, o próprio circuito pode ficar mais desbalanceado que o do roteiro %9. Use
resistores de 1 % ou escolha pares casados.</li>
<li><b>Tensões de entrada.</b> Para obter %13 (roteiro %14), ligue um resistor de 4,7 kΩ em
série com um potenciômetro de 1 kΩ entre +15 V e a terra (sem carga, o cursor vai de 0 a cerca
de 2,6 V; com R1 ligado, até cerca de 1,4 V); para valores negativos, ligue o conjunto a
−15 V. Ajuste o cursor com o circuito montado e ligado, até o multímetro ler o valor desejado
no terminal de R1 ligado ao cursor: a resistência de saída do divisor, vista do cursor
(algumas centenas de ohms), fica em série com R1. Um seguidor de tensão (roteiro %15) entre o
cursor e R1 elimina esse efeito.</li>
</ul>
<p><b>Pinagem do LM741 (encapsulamento DIP de 8 pinos, visto de cima, com o chanfro para cima:
pinos 1 a 4 à esquerda, de cima para baixo; 5 a 8 à direita, de baixo para cima):</b></p>
<table class=grid width=80% cellspacing=0 cellpadding=2>
<tr><th width=10%>Pino</th><th width=40%>Função</th><th width=10%>Pino</th><th width=40%>Função</th></tr>
<tr><td align=center>1</td><td>ajuste de offset</td><td align=center>8</td><td>sem ligação</td></tr>
<tr bgcolor=#f0f0f0><td align=center>2</td><td>entrada inversora (V−)</td><td align=center>7</td><td>alimentação positiva (+15 V)</td></tr>
<tr><td align=center>3</td><td>entrada não inversora (V+)</td><td align=center>6</td><td>saída (Vo)</td></tr>
<tr bgcolor=#f0f0f0><td align=center>4</td><td>alimentação negativa (−15 V)</td><td align=center>5</td><td>ajuste de offset</td></tr>
</table>
</td></tr></table>)")
        .arg(labNumber("r1-zero"), labNumber("comparador"), esc(Number(comparator.params.Rf) + ohms),
             esc(Expand("{Ginv}", comparator.params, {})), labNumber("fonte-simples"), labNumber("seguidor"),
             esc(Number(rx) + ohms), esc(Number(rxQuestion) + ohms), labNumber("diferencial-desbalanceado"))
        .arg(esc(Number(Real(nearestE24(rx))) + ohms), esc(Number(Real(nearestE24(rxQuestion))) + ohms),
             labNumber("diferencial"), esc(Expand("{Vi1}", inv.params, {})), labNumber("inversor"),
             labNumber("seguidor"));
}

QString Writer::safety() const
{
    return QStringLiteral(R"(
<table width=100% cellspacing=0 cellpadding=8 bgcolor=#fde2e2><tr><td>
<p><b>Segurança com fontes reais</b></p>
<ul>
<li>Desligue a fonte antes de montar, mudar ou desfazer qualquer ligação.</li>
<li>Ajuste o limite de corrente da fonte em cerca de 50 mA antes de ligá-la ao circuito.</li>
<li>Confira a polaridade antes de ligar: +15 V no pino 7, −15 V no pino 4, e a terra comum às
duas fontes.</li>
<li>Nunca passe de ±18 V, o máximo absoluto do LM741C, a versão comum nas escolas.</li>
<li>Não aplique sinais às entradas com o amplificador sem alimentação: ligue a alimentação antes
dos sinais e desligue os sinais antes dela.</li>
<li>Nunca ponha uma fonte real em curto-circuito, como o roteiro %1 faz na simulação: sem limite
de corrente, uma fonte em curto aquece e pode danificar a fonte e o circuito; com o limite
ajustado, ela só entra em limitação, mas o curto continua sendo um erro de montagem.</li>
</ul>
</td></tr></table>)")
        .arg(labNumber("curto-vi2"));
}

QString Writer::labNumber(const char* name) const
{
    const ExampleCircuit& e = example(name);
    return QStringLiteral("11.%1").arg(&e - examples_.data() + 1);
}

// The number of the nth exercise on an example.
QString Writer::exerciseNumber(const char* example, int nth) const
{
    int seen = 0;
    for (std::size_t k = 0; k < kExercises.size(); ++k) {
        if (std::string_view(kExercises[k].example) == example && ++seen == nth)
            return QString::number(k + 1);
    }
    throw std::runtime_error(std::string("no exercise on ") + example);
}

QString Writer::whereTheExamplesAre() const
{
    return QStringLiteral(R"(
<p>Os %1 circuitos dos roteiros acompanham o programa, numa pasta <b>exemplos</b>:</p>
<ul>
<li><b>Linux</b>, com o pacote instalado: <tt>/usr/share/ombrix/exemplos</tt>; com o programa
compilado a partir do código-fonte: a pasta <tt>exemplos</tt> ao lado do programa.</li>
<li><b>Windows</b>, com o instalador: a pasta <tt>exemplos</tt> dentro da pasta de instalação
(normalmente <tt>%LOCALAPPDATA%\Programs\Ombrix\exemplos</tt>). O menu Iniciar traz os atalhos
“Exemplos do Ombrix”, que abre essa pasta, e “Manual do Ombrix”.</li>
<li><b>Windows</b>, com o arquivo zip: a pasta <tt>exemplos</tt> dentro da pasta que o zip
cria ao ser extraído.</li>
<li><b>No navegador</b>: a página do programa lista os exemplos ao lado da janela; um clique
abre o circuito, como <b>Arquivo &rarr; Abrir</b>.</li>
</ul>
<p>Abra um deles com <b>Arquivo &rarr; Abrir</b> e ligue a simulação. %2</p>
)")
        .arg(examples_.size())
        .arg(teacher() ? QStringLiteral("A tabela mostra o que o programa exibe para cada um; os valores foram "
                                        "calculados pelo próprio programa.")
                       : QStringLiteral("A tabela indica o arquivo de cada roteiro."));
}

QString Writer::answerSpace(const ExampleCircuit& e, const Question& q) const
{
    const CircuitParams p = Changed(e.params, q);
    if (!teacher())
        return QStringLiteral("<p class=blank>Resposta:</p>") + writingLines(3);
    QString html = QStringLiteral("<p class=answer><b>Resposta:</b> %1</p>").arg(expand(q.answer, p, e));
    if (*q.note != '\0')
        html += QStringLiteral("<p class=note><b>Nota para o professor:</b> %1</p>").arg(expand(q.note, p, e));
    return html;
}

// A roteiro, on pages of its own. The student works the calculation out
// before opening the program and writes down what it shows; the teacher's
// edition gives both.
QString Writer::lab(const ExampleCircuit& e, int number) const
{
    const Question& q = e.question;
    const QString calculation =
        teacher() ? QStringLiteral("<p class=answer><b>Cálculo esperado:</b> %1</p>").arg(expand(e.calculation, e.params, e))
                  : writingLines(5);
    const QString seen = teacher() ? QStringLiteral("<p class=answer><b>O que o programa mostra:</b> %1</p>").arg(display(e.params))
                                   : writingLines(2);
    return QStringLiteral(R"(
<h3%1>11.%2 %3</h3>
%4
<p>Arquivo <b>%5</b>.</p>
<p><b>Objetivo.</b> %6</p>
<p><b>Circuito.</b> Os oito valores do arquivo:</p>
%7
<p><b>Cálculo (faça antes de abrir o programa).</b> %8</p>
%9)")
               // The first follows the chapter's introduction; each other one
               // starts a page, so that a roteiro can be handed out by itself.
               .arg(number == 1 ? QString() : QStringLiteral(" style=\"page-break-before: always\""))
               .arg(number)
               .arg(esc(utf8(e.title)), teacher() ? QString() : nameLine(), esc(fileName(e)),
                    expand(e.objective, e.params, e), valuesTable(e.params), expand(e.prelab, e.params, e),
                    calculation) +
           QStringLiteral(R"(
<p><b>Procedimento.</b> Abra %1 com <b>Arquivo &rarr; Abrir</b>, confira os valores e clique em
<b>ON</b>. Anote o que Vx e Vo mostram e se “Saturado” pisca. %2</p>
%3
<p><b>Questão.</b> %4</p>
%5
)")
               .arg(esc(fileName(e)), expand(e.procedure, e.params, e), seen, expand(q.text, Changed(e.params, q), e),
                    answerSpace(e, q));
}

QString Writer::labs() const
{
    QString html;
    int n = 0;
    for (const ExampleCircuit& e : examples_)
        html += lab(e, ++n);
    return html;
}

QString Writer::sweep() const
{
    const ExampleCircuit& inv = example("inversor");
    QString html = QStringLiteral(R"(
<h3>12.1 Curva de transferência ponto a ponto</h3>
%5
<p>Abra <b>%1</b> e ligue a simulação. Varie Vi1 de %2 a %3, de %4 em %4, e anote Vo e se
“Saturado” aparece. Depois desenhe a curva de Vo em função de Vi1 em papel quadriculado, marque
os limites e meça a inclinação da parte reta.</p>
<table class=grid width=80% cellspacing=0 cellpadding=%6>
<tr><th width=20%>Vi1</th><th width=30%>Vo calculado</th><th width=30%>Vo no programa</th>
<th width=20%>Saturado?</th></tr>)")
                       .arg(esc(fileName(inv)), esc(Number(kSweepFrom) + QStringLiteral("\u00a0mV")),
                            esc(Number(kSweepTo) + QStringLiteral("\u00a0mV")),
                            esc(Number(kSweepStep) + QStringLiteral("\u00a0mV")),
                            teacher() ? QString() : nameLine(),
                            // The student writes in the rows: as tall as the answer lines.
                            teacher() ? QStringLiteral("2") : QStringLiteral("7"));
    std::size_t n = 0;
    for (std::int32_t mv = kSweepFrom; mv <= kSweepTo; mv += kSweepStep) {
        CircuitParams p = inv.params;
        p.Vi1 = mv;
        const CircuitResult r = EvaluateCircuit(p);
        html += row(n++) + QStringLiteral("<td align=right>%1</td>").arg(esc(Number(mv) + QStringLiteral("\u00a0mV")));
        if (teacher()) {
            html += QStringLiteral("<td align=right>%1</td><td align=right class=answer>%2</td><td class=answer>%3</td></tr>")
                        .arg(esc(Expand("{out}", p, {})), shownVolts(r.Vo),
                             r.Saturated ? QStringLiteral("sim") : QStringLiteral("não"));
        } else {
            html += QStringLiteral("<td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>");
        }
    }
    html += QStringLiteral("</table>");
    if (teacher())
        html += QStringLiteral("<p class=note><b>Nota para o professor:</b> nos pontos em que o Vo "
                               "calculado passa dos limites, o programa mostra o limite; nos pontos "
                               "em que ele é exatamente igual a um limite, “Saturado” não aparece "
                               "(a regra do limite, uma convenção do programa). A Figura 3 traz a "
                               "curva completa.</p>");
    return html;
}

QString Writer::exercises() const
{
    QString html = teacher() ? QString() : nameLine();
    int n = 0;
    for (const Exercise& x : kExercises) {
        const ExampleCircuit& e = example(x.example);
        html += QStringLiteral("<p><b>%1.</b> %2</p>")
                    .arg(++n)
                    .arg(expand(x.question.text, Changed(e.params, x.question), e));
        html += answerSpace(e, x.question);
    }
    return html;
}

// Class plans with their times, for a 50-minute class and a 100-minute lab.
QString Writer::plans() const
{
    const auto labs = [&](std::initializer_list<const char*> names) {
        QStringList numbers;
        for (const char* name : names)
            numbers << labNumber(name);
        return numbers.join(QStringLiteral(", "));
    };
    return QStringLiteral(R"(
<h2 style="page-break-before: always">14. Planos de aula</h2>
<p>Os tempos supõem um computador para cada dupla de alunos, com o programa e os exemplos já
instalados, e o manual do usuário impresso ou aberto.</p>
<p><b>Aula de 50 minutos (sala de informática)</b></p>
<table class=grid width=100% cellspacing=0 cellpadding=3>
<tr><th width=14%>Tempo</th><th width=86%>Atividade</th></tr>
<tr><td>10 min</td><td>O circuito da Figura 1: as entradas, a realimentação e os limites; a
janela do programa (seção 2).</td></tr>
<tr bgcolor=#f0f0f0><td>25 min</td><td>Roteiros %1: inversor, não inversor e saturação, cada um
com o cálculo feito antes de ligar a simulação.</td></tr>
<tr><td>15 min</td><td>Atividade 12.1 (uma dupla por faixa de Vi1, e a turma junta os pontos) e
exercício %2.</td></tr>
</table>
<p><b>Laboratório de 100 minutos</b></p>
<table class=grid width=100% cellspacing=0 cellpadding=3>
<tr><th width=14%>Tempo</th><th width=86%>Atividade</th></tr>
<tr><td>10 min</td><td>A seção 7: o que o modelo não faz e como ele difere de um circuito
real.</td></tr>
<tr bgcolor=#f0f0f0><td>40 min</td><td>Roteiros %3: o seguidor, o divisor, o amplificador
diferencial e o modo comum.</td></tr>
<tr><td>35 min</td><td>Roteiros %4: fonte simples, comparador e as situações em que o modelo
ideal deixa de valer; discussão de modelo e circuito real.</td></tr>
<tr bgcolor=#f0f0f0><td>15 min</td><td>Exercícios %5, corrigidos com a turma.</td></tr>
</table>
<p>Os roteiros %6 cabem na aula de 50 minutos: pedem as equações da seção 4 e a saturação da
seção 5, com a regra do limite. No laboratório de 100 minutos, só de simulação, ficam os
roteiros %7, que pedem o modo comum, a fonte simples, o comparador e as convenções do programa.
A montagem na bancada, com os quadros da seção 7, pede uma aula própria. Os demais exercícios
podem ir para casa.</p>)")
        .arg(labs({"inversor", "nao-inversor", "saturacao"}), exerciseNumber("saturacao"),
             labs({"seguidor", "divisor", "diferencial", "diferencial-desbalanceado"}),
             labs({"fonte-simples", "comparador", "r1-zero", "curto-vi2"}),
             QStringList{exerciseNumber("seguidor"), exerciseNumber("comparador"), exerciseNumber("curto-vi2"),
                         exerciseNumber("inversor", 3)}
                 .join(QStringLiteral(", ")),
             labs({"inversor", "nao-inversor", "saturacao"}),
             labs({"seguidor", "divisor", "diferencial", "diferencial-desbalanceado", "fonte-simples", "comparador",
                   "r1-zero", "curto-vi2"}));
}

QString Writer::rubric() const
{
    const struct {
        const char* criterion;
        const char* full;
        int points;
    } rows[] = {
        {"Cálculo prévio", "feito antes da simulação, com as equações, os valores e as unidades", 3},
        {"Medidas", "Vx, Vo e “Saturado” anotados para cada caso pedido, com unidade", 2},
        {"Comparação", "cálculo e programa comparados; toda diferença explicada", 2},
        {"Questão", "respondida com o número e a justificativa física", 2},
        {"Apresentação", "nome, turma e data; letra legível; circuito identificado", 1},
    };
    QString html = QStringLiteral(R"(
<h2>15. Rubrica para o relatório de um roteiro</h2>
<p>Cada roteiro entregue vale 10 pontos. Um critério atendido em parte vale metade dos
pontos.</p>
<table class=grid width=100% cellspacing=0 cellpadding=3>
<tr><th width=20%>Critério</th><th width=68%>Atendido quando</th><th width=12%>Pontos</th></tr>)");
    int total = 0;
    std::size_t n = 0;
    for (const auto& r : rows) {
        html += row(n++) + QStringLiteral("<td>%1</td><td>%2</td><td align=right>%3</td></tr>")
                               .arg(utf8(r.criterion), esc(utf8(r.full)))
                               .arg(r.points);
        total += r.points;
    }
    return html + QStringLiteral("<tr><td><b>Total</b></td><td></td><td align=right><b>%1</b></td></tr></table>").arg(total);
}

// Every question and exercise with its answer, on one page.
QString Writer::answerKey() const
{
    QString html = QStringLiteral(R"(
<h2 style="page-break-before: always">16. Gabarito</h2>
<table class=key width=100% cellspacing=0 cellpadding=2>
<tr><th width=9%>Item</th><th width=91%>Resposta</th></tr>)");
    std::size_t n = 0;
    for (const ExampleCircuit& e : examples_) {
        html += row(n) + QStringLiteral("<td>%1</td><td>%2</td></tr>")
                             .arg(labNumber(e.fileName), expand(e.question.answer, Changed(e.params, e.question), e));
        ++n;
    }
    int k = 0;
    for (const Exercise& x : kExercises) {
        const ExampleCircuit& e = example(x.example);
        html += row(n) + QStringLiteral("<td>Ex. %1</td><td>%2</td></tr>")
                             .arg(++k)
                             .arg(expand(x.question.answer, Changed(e.params, x.question), e));
        ++n;
    }
    return html + QStringLiteral("</table>");
}

QString Writer::teacherSections() const
{
    return teacher() ? plans() + rubric() + answerKey() : QString();
}

// The lines of an example file as it lies on disk, each line end shown.
QString Writer::fileListing(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QList<QByteArray> lines = file.readAll().split('\n');
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast(); // the split after the final line end
    QString html = QStringLiteral("<table class=listing cellspacing=0 cellpadding=1>");
    int line = 0;
    for (QByteArray text : lines) {
        if (text.endsWith('\r'))
            text.chop(1);
        html += QStringLiteral("<tr><td align=right>%1&nbsp;&nbsp;</td><td>%2<span class=eol> CR LF</span></td></tr>")
                    .arg(++line)
                    .arg(esc(QString::fromLatin1(text)));
    }
    return html + QStringLiteral("</table>");
}

// The display's tie rule on a value that lies halfway between two steps.
QString Writer::rounding() const
{
    CircuitParams p = NewCircuit();
    // A tie the binary format holds exactly: 125 mV is 1/8 V, and a quarter
    // of it lies exactly halfway between two steps of the display.
    p.Vi2 = 125;
    p.R2 = 3;
    p.Rx = 1;
    const double exact = double(p.Vi2) / 1000 * p.Rx / (p.R2 + p.Rx);
    return QStringLiteral("com Vi2 = %1, R2 = %2 e Rx = %3, Vx vale exatamente %4 V e aparece como <b>%5</b>")
        .arg(esc(Expand("{Vi2}", p, {})), esc(Expand("{R2}", p, {})), esc(Expand("{Rx}", p, {})),
             QString::number(exact, 'f', 5).replace(u'.', u','), shownVolts(EvaluateCircuit(p).Vx));
}

const char* const kStyle = R"(
h1 { font-size: 20pt; }
h2 { font-size: 14pt; margin-top: 14px; }
h3 { font-size: 12pt; margin-top: 10px; }
p { margin-bottom: 5px; }
table.grid { border-style: solid; border-color: #a0a0a0; font-size: 9pt; }
table.grid th { background-color: #d8dde8; }
table.key { border-style: solid; border-color: #a0a0a0; font-size: 8pt; }
table.key th { background-color: #d8dde8; }
table.listing { font-family: 'DejaVu Sans Mono'; font-size: 9pt; }
tt { font-family: 'DejaVu Sans Mono'; }
span.eol { color: #808080; }
p.caption { font-size: 9pt; color: #404040; }
p.answer { color: #1b5e20; }
td.answer { color: #1b5e20; }
p.note { color: #6a1b9a; }
p.blank { color: #606060; margin-top: 6px; }
hr.line { margin-top: 12px; }
)";

// An equation stays on one line: the blanks around its signs do not break.
QString keepEquationsWhole(QString html)
{
    static const QRegularExpression sign(QStringLiteral(" ([=·+−×]) "));
    return html.replace(sign, QStringLiteral("\u00a0\\1\u00a0"));
}

QString Writer::html() const
{
    const ExampleCircuit& inv = example("inversor");
    const CircuitResult invResult = EvaluateCircuit(inv.params);
    CircuitParams r1zero = NewCircuit();
    r1zero.R1 = 0;
    const QString edition =
        teacher() ? QStringLiteral(
                        "<p class=answer>Edição do professor: o texto do manual do usuário, com os cálculos "
                        "e as respostas dos roteiros e dos exercícios (em verde), notas para a aula (em "
                        "violeta), a Figura 3, os resultados na Figura 2 e na tabela da seção 8, planos de "
                        "aula, uma rubrica e o gabarito. Não a distribua aos alunos.</p>")
                  : QString();
    return keepEquationsWhole(QStringLiteral(R"(
<h1>%1</h1>
%2
<p>O Ombrix simula, em tempo real, um estágio com amplificador operacional. Os valores dos
resistores, das duas entradas e dos limites de saída são digitados nos campos desenhados sobre
o esquema; com a simulação ligada (botão <b>ON</b>), o programa recalcula o circuito dez vezes
por segundo e mostra a tensão na entrada não inversora e a tensão de saída. Este manual
apresenta o circuito, a janela, as equações e as limitações do modelo, e traz %3 roteiros de
laboratório, uma atividade e exercícios para a sala de aula.</p>

<h2>1. O circuito</h2>
<p>O amplificador é ideal. Vi1 é aplicada à entrada inversora (V−) através do resistor R1, e o
resistor de realimentação Rf liga a saída Vo de volta à entrada inversora. Vi2 é aplicada à
entrada não inversora (V+) através do resistor R2, e o resistor Rx liga essa entrada à terra;
a tensão nela é Vx. A tensão de saída fica limitada à faixa entre o limite inferior (LimInf) e
o superior (LimSup).</p>
<p>LimInf e LimSup são as tensões de saturação da saída (±Vsat), não a tensão da fonte. Um
amplificador operacional comum, como o 741, satura de 1 a 2 V antes da tensão de alimentação:
com uma fonte de ±15 V, a saída chega a cerca de ±13,5 V; os de saída rail-to-rail chegam a
poucos milivolts dela. Os roteiros usam limites iguais à alimentação
para simplificar as contas.</p>
<p align=center>@fig:schematic@</p>
<p class=caption align=center>Figura 1. O esquema do circuito, com os nomes dos resistores, das
tensões e dos limites.</p>

<h2>2. A janela principal</h2>
<p>Os campos ficam sobre os elementos que representam: R1, R2 e Rf sobre os resistores, Rx ao
lado do seu resistor, Vi1 e Vi2 à esquerda dos terminais de entrada e os limites ao lado dos
terminais de alimentação. Vx aparece junto à entrada não inversora, Vo junto ao fio de saída,
e “Saturado” pisca dentro do amplificador (o triângulo) quando a saída é limitada. Os botões <b>OFF</b> e
<b>ON</b>, no canto superior esquerdo, desligam e ligam a simulação; a barra de status mostra a
página do produto, a hora e a data.</p>
<p align=center>@fig:window@</p>
<p class=caption align=center>Figura 2. %4 Os nomes dos campos, em azul, foram acrescentados
à figura.</p>

<h2>3. Os campos</h2>
%7
<p>A coluna Novo dá o valor que <b>Arquivo &rarr; Novo</b> põe em cada campo.</p>
<p><b>Só números inteiros.</b> Cada campo guarda um número inteiro, e um valor fracionário deve
ser convertido para a unidade do campo antes de ser digitado: um resistor de 4,7 kΩ se digita 4700 (os resistores estão em
ohms), e uma entrada de 1,5 V se digita 1500 (as entradas estão em milivolts). Um texto que não
é um número inteiro, como 4,7, vale o mínimo do campo: 0 para R1 e os outros resistores,
−10 000 para LimInf. Vi1 e Vi2 não têm limite, nem mínimo nem máximo, e um texto inválido
nelas vale 0.</p>
<p>As setas do teclado e os pequenos botões somam ou subtraem 1. Ao sair de um campo, um
valor fora da faixa é trazido para o limite mais próximo. Enquanto se digita, a simulação usa
o valor como está, sem limitá-lo. As tensões de entrada são dadas em milivolts; os limites e
os resultados, em volts; os resistores, em ohms.</p>
<p><b>Sinais e números.</b> Este texto usa o sinal de menos tipográfico (−), como em −15 V; no
teclado, digite o hífen (-): −15 V se digita <tt>-15</tt>, e o programa também mostra os
resultados com o hífen. Números grandes aparecem aqui em grupos de três algarismos
(1 000 000 000); nos campos, digite-os sem espaços (<tt>1000000000</tt>).</p>

<h2>4. As equações</h2>
<p>Com u1 = Vi1/1000 e u2 = Vi2/1000 (em volts):</p>
<ul>
<li>Vx = u2 · Rx/(R2 + Rx) quando R2 e Rx não são nulos; Vx = 0 quando Rx = 0; Vx = u2
quando R2 = 0 e Rx não é nulo.</li>
<li>Saída sem limite: u1 · (−Rf/R1) + Vx · (Rf/R1 + 1) quando R1 não é nulo; %8 quando R1 = 0
e Rf não é nulo (convenção do programa, veja a seção 7); u1 quando R1 = Rf = 0 (também uma
convenção).</li>
<li>Vo é essa saída limitada à faixa de LimInf a LimSup.</li>
</ul>
<p>Todas as contas são feitas em precisão estendida (80 bits).</p>

<h2>5. Saturação e curto-circuito</h2>
<p>Quando a saída calculada passa de LimSup, ou fica abaixo de LimInf, Vo mostra o limite e
“Saturado” pisca dentro do amplificador. Por convenção do programa, uma saída exatamente igual
a um limite não é mostrada como saturada. Quando R2 e Rx são ambos nulos e Vi2 não é zero, o
terminal Vi2 está em curto com a terra: a simulação é desligada e aparece a mensagem
“Curto-circuito em Vi2”.</p>
%9
)")
        .arg(esc(Title(edition_)), edition)
        .arg(examples_.size())
        .arg(teacher() ? QStringLiteral("A janela com o exemplo %1 aberto e a simulação ligada: Vx mostra %2 e "
                                        "Vo mostra %3.")
                             .arg(esc(fileName(inv)), shownVolts(invResult.Vx), shownVolts(invResult.Vo))
                       : QStringLiteral("A janela com o exemplo %1 aberto, antes de a simulação ser ligada com "
                                        "o botão ON: até o primeiro cálculo, Vx mostra “0 mV” e Vo mostra “0 V”; "
                                        "ligada a simulação, os dois passam a mostrar volts.")
                             .arg(esc(fileName(inv))),
             fieldTable(), Expand("{out}", r1zero, {}), transferText()) +
                              QStringLiteral(R"(
<h2>6. Arredondamento da exibição</h2>
<p>As tensões são arredondadas a 0,0001 V; um valor exatamente no meio vai para o algarismo
par: %1. Zeros à direita não são mostrados, e um valor que arredonda para zero aparece como
“0 V”, nunca “-0 V”. O separador decimal é o das configurações regionais.</p>

<h2>7. Limitações do modelo</h2>
%2
<p>Antes de montar um roteiro na bancada, leia os dois quadros a seguir.</p>
%3
<p></p>
%4

<h2>8. Onde estão os exemplos</h2>
%5
%6

<h2>9. Os menus</h2>
<ul>
<li><b>Arquivo &rarr; Novo</b>: restaura os valores iniciais dos oito campos.</li>
<li><b>Arquivo &rarr; Abrir</b>: lê um circuito de um arquivo .obx1.</li>
<li><b>Arquivo &rarr; Salvar</b>: grava os oito valores num arquivo .obx1.</li>
<li><b>Arquivo &rarr; Sair</b>: encerra o programa.</li>
<li><b>Ajuda &rarr; Arquivo de ajuda</b>: %9</li>
<li><b>Ajuda &rarr; Home-page</b>: abre a página do produto.</li>
<li><b>Ajuda &rarr; Sobre...</b>: mostra a versão e o contato.</li>
</ul>

<h2>10. O formato .obx1</h2>
<p>Um arquivo de circuito é texto simples com linhas terminadas por CR LF: quatro linhas de
identificação (fabricante, produto, versão do formato e data da gravação), uma linha vazia,
os oito valores na ordem da tabela de campos, em decimal, e uma linha vazia final. Este é o
arquivo %7, tal como está no disco:</p>
%8
<p>Ao abrir, cada valor é trazido para a faixa do seu campo. Um arquivo que não seja de
circuito, ou uma linha que não seja um número inteiro, produz a mensagem de erro
correspondente. A gravação substitui o arquivo de uma só vez: se falhar, o arquivo anterior
fica intacto.</p>
)")
                                  .arg(rounding(), limitations(), realCircuit(), safety(), whereTheExamplesAre(),
                                       summary(), esc(fileName(inv)), fileListing(QDir(folder_).filePath(fileName(inv))),
                                       // The student's edition does not point to the answers.
                                       teacher() ? QStringLiteral("abre o manual do usuário, Ombrix.pdf. Atenção: os "
                                                                  "pacotes para Linux e Windows instalam esta edição do "
                                                                  "professor, Ombrix-professor.pdf, na mesma pasta; nos "
                                                                  "computadores da turma, apague-a dessa pasta antes da "
                                                                  "aula, ou os alunos terão acesso às respostas.")
                                                 : QStringLiteral("abre este manual, Ombrix.pdf.")) +
                              QStringLiteral(R"(
<h2 style="page-break-before: always">11. Roteiros de laboratório</h2>
<p>Cada roteiro segue o mesmo modelo: objetivo, circuito, cálculo, procedimento e questão. Os
roteiros vão do mais simples ao mais difícil; os dois últimos mostram como o programa trata
situações em que o modelo ideal deixa de valer, resumidas na seção 7. Faça o cálculo antes de abrir o programa, anote o que ele mostra e
compare os dois. Na bancada, siga os quadros da seção 7.</p>
%1

<h2 style="page-break-before: always">12. Atividade</h2>
%2

<h2 style="page-break-before: always">13. Exercícios</h2>
<p>Cada exercício parte de um dos exemplos: abra o arquivo, mude o que o enunciado pede e
ligue a simulação. Responda primeiro com as equações e depois confira no programa.</p>
%3
%4
)")
                                  .arg(labs(), sweep(), exercises(), teacherSections()));
}

} // namespace

QString Title(Edition edition)
{
    return edition == Edition::Teacher ? QStringLiteral("Ombrix 2.0 – Manual do professor")
                                       : QStringLiteral("Ombrix 2.0 – Manual do usuário");
}

QString RunningHeader(Edition edition)
{
    return edition == Edition::Teacher ? QStringLiteral("Edição do professor: não distribuir aos alunos") : QString();
}

bool WriteExampleFiles(const QString& folder, QDate date, std::span<const ExampleCircuit> examples)
{
    if (!QDir().mkpath(folder))
        return false;
    const std::string dateText = date.toString(QStringLiteral("dd/MM/yyyy")).toStdString();
    SetDateTextSource([dateText] { return dateText; });
    bool ok = true;
    for (const ExampleCircuit& e : examples) {
        try {
            SaveCircuitFile(e.params, QFile::encodeName(QDir(folder).filePath(fileName(e))).toStdString());
        } catch (const std::exception&) {
            ok = false;
        }
    }
    SetDateTextSource(nullptr);
    return ok;
}

std::unique_ptr<QTextDocument> BuildManual(const QString& examplesFolder, Edition edition,
                                           const QDateTime& stamp, std::span<const ExampleCircuit> examples)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultStyleSheet(QString::fromUtf8(kStyle));
    // The student's edition shows the window before the simulation is
    // switched on: its displays would answer the first roteiro.
    PrepareDocument(*doc, examplesFolder, ExampleNamed(examples, "inversor").params, stamp,
                    edition == Edition::Teacher);
    doc->setHtml(Writer(edition, examples, examplesFolder).html());
    InsertFigures(*doc, edition == Edition::Teacher);
    Paginate(*doc);
    return doc;
}

} // namespace ombrix::manual
