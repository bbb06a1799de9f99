// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The manual's text, in Portuguese. Every voltage it quotes is computed here
// by the circuit model and written as the program displays it, so the text
// cannot drift from what a student sees on the screen.

#include "Manual.h"
#include "ManualFigures.h"

#include "CircuitBody.h"
#include "Examples.h"
#include "UArquivo.h"

#include <QDir>
#include <QFile>
#include <QTextDocument>

#include <functional>
#include <vector>

namespace ombrix::manual {

namespace {

const char* const kUnits[kFieldCount] = {"mV", "mV", "V", "V", "", "", "", ""};

// A voltage as the program shows it with a Brazilian locale.
QString shown(Real volts)
{
    return QString::fromStdString(FormatVolts(volts, ","));
}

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

// "Vi1 = 500 mV · Vi2 = 0 mV · ...", each pair kept on one line.
QString valuesLine(const CircuitParams& p)
{
    QStringList parts;
    for (std::size_t k = 0; k < kFieldCount; ++k) {
        const FieldInfo& f = kFields[k];
        QString part = QString::fromLatin1(f.name) + QStringLiteral("&nbsp;=&nbsp;") +
                       QString::number(p.*f.member);
        if (*kUnits[k] != '\0')
            part += QStringLiteral("&nbsp;") + QString::fromLatin1(kUnits[k]);
        parts << part;
    }
    return parts.join(QStringLiteral(" &middot; "));
}

// What the program shows for a circuit once switched on.
QString display(const CircuitParams& p)
{
    const CircuitResult r = EvaluateCircuit(p);
    QString text;
    if (r.ShortCircuitVi2)
        text = QStringLiteral("no primeiro passo a simulação é desligada e aparece a mensagem "
                              "«Curto-circuito em Vi2»; depois do OK, ");
    text += QStringLiteral("Vx mostra <b>%1</b> e Vo mostra <b>%2</b>")
                .arg(esc(shown(r.Vx)), esc(shown(r.Vo)));
    text += r.Saturated ? QStringLiteral(", e «Saturado» pisca dentro do amplificador.")
                        : QStringLiteral("; «Saturado» não aparece.");
    return text;
}

QString stateWord(const CircuitResult& r)
{
    if (r.ShortCircuitVi2)
        return QStringLiteral("curto em Vi2");
    return r.Saturated ? QStringLiteral("Saturado") : QStringLiteral("&mdash;");
}

// A table row, shaded every other one so that a line is easy to follow.
// (Ruled tables lose the text after them when printed.)
QString row(std::size_t index)
{
    return index % 2 == 0 ? QStringLiteral("<tr>") : QStringLiteral("<tr bgcolor=#f0f0f0>");
}

QString fieldTable()
{
    const char* meaning[kFieldCount] = {
        "tensão no terminal do lado inversor",
        "tensão no terminal do lado não inversor",
        "limite inferior da saída (alimentação negativa)",
        "limite superior da saída (alimentação positiva)",
        "resistor de entrada do lado inversor",
        "resistor de realimentação",
        "resistor de entrada do lado não inversor",
        "resistor da entrada não inversora à terra",
    };
    QString html = QStringLiteral(
        "<table class=grid width=100% cellspacing=0 cellpadding=3>"
        "<tr><th width=10%>Campo</th><th width=36%>Significado</th><th width=12%>Unidade</th>"
        "<th width=13%>Mínimo</th><th width=18%>Máximo</th><th width=11%>Novo</th></tr>");
    for (std::size_t k = 0; k < kFieldCount; ++k) {
        const FieldInfo& f = kFields[k];
        const bool free = f.minValue == f.maxValue;
        html += row(k) + QStringLiteral("<td>%1</td><td>%2</td><td>%3</td><td align=right>%4</td>"
                               "<td align=right>%5</td><td align=right>%6</td></tr>")
                    .arg(QString::fromLatin1(f.name), utf8(meaning[k]),
                         *kUnits[k] ? QString::fromLatin1(kUnits[k]) : QStringLiteral("&mdash;"),
                         free ? QStringLiteral("livre") : QString::number(f.minValue),
                         free ? QStringLiteral("livre") : QString::number(f.maxValue),
                         QString::number(f.newValue));
    }
    return html + QStringLiteral("</table>");
}

QString exampleSummary()
{
    QString html = QStringLiteral(
        "<table class=grid width=100% cellspacing=0 cellpadding=3>"
        "<tr><th width=34%>Exemplo</th><th width=24%>Arquivo</th><th width=13%>Vx</th>"
        "<th width=13%>Vo</th><th width=16%>Indicador</th></tr>");
    std::size_t n = 0;
    for (const ExampleCircuit& e : kExampleCircuits) {
        const CircuitResult r = EvaluateCircuit(e.params);
        html += row(n++) + QStringLiteral("<td>%1</td><td>%2</td><td align=right>%3</td>"
                               "<td align=right>%4</td><td>%5</td></tr>")
                    .arg(esc(utf8(e.title)), esc(fileName(e)), esc(shown(r.Vx)), esc(shown(r.Vo)),
                         stateWord(r));
    }
    return html + QStringLiteral("</table>");
}

QString exampleSections()
{
    QString html;
    int n = 0;
    for (const ExampleCircuit& e : kExampleCircuits) {
        html += QStringLiteral("<h3>7.%1 %2</h3>"
                               "<p>Arquivo <b>%3</b>. %4</p>"
                               "<p class=values>%5</p>"
                               "<p>Ligado, o programa mostra: %6</p>")
                    .arg(++n)
                    .arg(esc(utf8(e.title)), esc(fileName(e)), esc(utf8(e.lesson)),
                         valuesLine(e.params), display(e.params));
    }
    return html;
}

// One class exercise: a question on an example with one or two values
// changed, and its answer, worked out by the model.
struct Exercise {
    QString question;
    QString answer;
};

CircuitParams changed(const char* example, const std::function<void(CircuitParams&)>& change)
{
    CircuitParams p = ExampleNamed(example).params;
    change(p);
    return p;
}

std::vector<Exercise> exercises()
{
    std::vector<Exercise> list;

    {
        const CircuitParams at = changed("inversor", [](CircuitParams& p) { p.Vi1 = 1500; });
        const CircuitParams past = changed("inversor", [](CircuitParams& p) { p.Vi1 = 1501; });
        const CircuitResult r = EvaluateCircuit(at);
        const CircuitResult s = EvaluateCircuit(past);
        list.push_back(
            {QStringLiteral("Abra <b>inversor.obx1</b> e ponha 1500 mV em Vi1. O que mostra Vo? "
                            "«Saturado» aparece? Por quê?"),
             QStringLiteral("Vo mostra <b>%1</b> e «Saturado» %2. A saída calculada, −10 × 1,5 V, "
                            "é exatamente o limite inferior, e uma saída igual ao limite não é "
                            "limitada. Com 1501 mV, Vo mostra <b>%3</b> e «Saturado» %4.")
                 .arg(esc(shown(r.Vo)), r.Saturated ? QStringLiteral("aparece") : QStringLiteral("não aparece"),
                      esc(shown(s.Vo)), s.Saturated ? QStringLiteral("pisca") : QStringLiteral("não aparece"))});
    }
    {
        const CircuitParams p = changed("nao-inversor", [](CircuitParams& c) { c.Vi2 = -300; });
        const CircuitResult r = EvaluateCircuit(p);
        list.push_back(
            {QStringLiteral("No <b>nao-inversor.obx1</b>, troque Vi2 por −300 mV. Quanto vale Vo, e "
                            "com que sinal?"),
             QStringLiteral("Vx mostra <b>%1</b> e Vo mostra <b>%2</b>: o ganho 1 + Rf/R1 = 11 "
                            "mantém o sinal da entrada.")
                 .arg(esc(shown(r.Vx)), esc(shown(r.Vo)))});
    }
    {
        const CircuitParams p = changed("diferencial", [](CircuitParams& c) {
            c.Vi1 = 1000;
            c.Vi2 = 1000;
        });
        const CircuitResult r = EvaluateCircuit(p);
        list.push_back(
            {QStringLiteral("No <b>diferencial.obx1</b>, ponha 1000 mV nas duas entradas. O que a "
                            "saída mostra?"),
             QStringLiteral("Vo mostra <b>%1</b>. O amplificador diferencial responde só à "
                            "diferença Vi2 − Vi1, que é zero; a tensão comum às duas entradas é "
                            "rejeitada (Vx mostra %2).")
                 .arg(esc(shown(r.Vo)), esc(shown(r.Vx)))});
    }
    {
        const CircuitParams p = changed("divisor", [](CircuitParams& c) { c.Rx = 3000; });
        const CircuitResult r = EvaluateCircuit(p);
        list.push_back(
            {QStringLiteral("No <b>divisor.obx1</b>, iguale Rx a R2 (3000). O que mostram Vx e Vo?"),
             QStringLiteral("Vx mostra <b>%1</b> e Vo mostra <b>%2</b>: com R2 = Rx o divisor "
                            "entrega metade de Vi2, e o estágio de ganho 2 dobra esse valor.")
                 .arg(esc(shown(r.Vx)), esc(shown(r.Vo)))});
    }
    {
        // The largest input, in whole millivolts, that the stage passes unclamped.
        std::int32_t largest = 0;
        for (std::int32_t mv = 0; mv <= 100000; ++mv) {
            if (EvaluateCircuit(changed("saturacao", [mv](CircuitParams& c) { c.Vi1 = mv; })).Saturated)
                break;
            largest = mv;
        }
        const CircuitResult r =
            EvaluateCircuit(changed("saturacao", [largest](CircuitParams& c) { c.Vi1 = largest; }));
        const CircuitResult s =
            EvaluateCircuit(changed("saturacao", [largest](CircuitParams& c) { c.Vi1 = largest + 1; }));
        list.push_back(
            {QStringLiteral("No <b>saturacao.obx1</b>, qual é o maior Vi1, em mV inteiros, que não "
                            "faz a saída saturar?"),
             QStringLiteral("<b>%1 mV</b>: Vo mostra %2 e «Saturado» %3. Com %4 mV, Vo mostra %5 e "
                            "«Saturado» %6. Com ganho −1000, cada milivolt de entrada vale −1 V "
                            "na saída, e a alimentação vai só até −15 V.")
                 .arg(largest)
                 .arg(esc(shown(r.Vo)), r.Saturated ? QStringLiteral("pisca") : QStringLiteral("não aparece"))
                 .arg(largest + 1)
                 .arg(esc(shown(s.Vo)), s.Saturated ? QStringLiteral("pisca") : QStringLiteral("não aparece"))});
    }
    {
        const CircuitParams p = changed("curto-vi2", [](CircuitParams& c) { c.Rx = 1000; });
        const CircuitResult r = EvaluateCircuit(p);
        list.push_back(
            {QStringLiteral("No <b>curto-vi2.obx1</b>, dê a Rx o valor 1000 e ligue a simulação. "
                            "A mensagem volta a aparecer? O que mostram Vx e Vo?"),
             QStringLiteral("%1 Com R2 = 0 o terminal Vi2 chega direto à entrada não inversora: "
                            "Vx mostra <b>%2</b> e Vo mostra <b>%3</b>.")
                 .arg(r.ShortCircuitVi2 ? QStringLiteral("Sim.") : QStringLiteral("Não: Rx já não é nulo."),
                      esc(shown(r.Vx)), esc(shown(r.Vo)))});
    }
    return list;
}

QString exerciseQuestions(const std::vector<Exercise>& list)
{
    QString html = QStringLiteral("<ol>");
    for (const Exercise& e : list)
        html += QStringLiteral("<li>%1</li>").arg(e.question);
    return html + QStringLiteral("</ol>");
}

QString exerciseAnswers(const std::vector<Exercise>& list)
{
    QString html = QStringLiteral("<ol>");
    for (const Exercise& e : list)
        html += QStringLiteral("<li>%1</li>").arg(e.answer);
    return html + QStringLiteral("</ol>");
}

// The lines of an example file as it lies on disk, each line end shown.
QString fileListing(const QString& path)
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

QString roundingExample()
{
    CircuitParams p = NewCircuit();
    p.Vi2 = 1;
    p.R2 = 3;
    p.Rx = 1;
    return esc(shown(EvaluateCircuit(p).Vx));
}

const char* const kStyle = R"(
h1 { font-size: 20pt; }
h2 { font-size: 14pt; margin-top: 14px; }
h3 { font-size: 11pt; margin-top: 10px; }
p { margin-bottom: 4px; }
table.grid { border-style: solid; border-color: #a0a0a0; font-size: 9pt; }
table.grid th { background-color: #d8dde8; }
table.listing { font-family: 'DejaVu Sans Mono'; font-size: 9pt; }
span.eol { color: #808080; }
p.values { margin-left: 12px; }
p.caption { font-size: 9pt; color: #404040; }
)";

QString manualHtml(const QString& examplesFolder)
{
    const std::vector<Exercise> work = exercises();
    const ExampleCircuit& inv = ExampleNamed("inversor");
    const CircuitResult invResult = EvaluateCircuit(inv.params);
    return QStringLiteral(R"(
<h1>Ombrix 2.0 &mdash; Manual do usuário</h1>
<p>O Ombrix simula, ao vivo, um estágio com amplificador operacional. Os valores dos
resistores, das duas entradas e dos limites de alimentação são digitados nos campos
desenhados sobre o esquema; com a simulação ligada (botão <b>ON</b>), o programa recalcula
o circuito dez vezes por segundo e mostra a tensão na entrada não inversora e a tensão de
saída. Este manual apresenta o circuito, a janela, as equações e oito circuitos de exemplo
prontos para a sala de aula, com exercícios e respostas.</p>

<h2>1. O circuito</h2>
<p>O amplificador é ideal. A entrada inversora recebe o terminal Vi1 através do resistor R1;
o resistor Rf leva a saída de volta à entrada inversora. A entrada não inversora recebe o
terminal Vi2 através do resistor R2, e o resistor Rx a liga à terra. A saída não pode sair da
faixa entre o limite inferior (LimInf) e o superior (LimSup).</p>
<p align=center>@fig:schematic@</p>
<p class=caption align=center>Figura 1. O esquema, como o programa o desenha.</p>

<h2>2. A janela principal</h2>
<p>Os campos ficam sobre os elementos que representam: R1, R2 e Rf sobre as caixas dos
resistores, Rx ao lado do seu resistor, Vi1 e Vi2 à esquerda dos terminais de entrada e os
limites ao lado dos terminais de alimentação. Vx aparece junto à entrada não inversora, Vo
junto ao fio de saída, e «Saturado» pisca dentro do triângulo quando a saída é limitada.
Os botões <b>OFF</b> e <b>ON</b>, no canto superior esquerdo, desligam e ligam a simulação; a
barra de estado mostra a página do produto, a hora e a data.</p>
<p align=center>@fig:window@</p>
<p class=caption align=center>Figura 2. A janela com o exemplo %1 aberto e a simulação
ligada: Vx mostra %2 e Vo mostra %3.</p>

<h2>3. Os campos</h2>
%4
<p>Cada campo aceita algarismos, os sinais + e − e o separador decimal; as setas do teclado e
os pequenos botões somam ou subtraem 1. Ao sair de um campo, um valor fora da faixa é
trazido para o limite mais próximo. Um texto que não é um número inteiro vale o mínimo do
campo. Enquanto se digita, a simulação usa o valor como está, sem limitá-lo. As tensões de
entrada são dadas em milivolts; os limites e os resultados, em volts.</p>

<h2>4. As equações</h2>
<p>Com u1 = Vi1/1000 e u2 = Vi2/1000 (em volts):</p>
<ul>
<li>Vx = u2 &middot; Rx / (R2 + Rx) quando R2 e Rx não são nulos; Vx = 0 quando Rx = 0;
Vx = u2 quando R2 = 0 e Rx não é nulo.</li>
<li>Saída sem limite: u1 &middot; (&minus;Rf/R1) + Vx &middot; (Rf/R1 + 1) quando R1 não é nulo;
1000000 V (malha aberta) quando R1 = 0 e Rf não é nulo; u1 quando R1 = Rf = 0.</li>
<li>Vo é essa saída limitada à faixa de LimInf a LimSup.</li>
</ul>
<p>Todas as contas são feitas em precisão estendida (80 bits).</p>

<h2>5. Saturação e curto-circuito</h2>
<p>Quando a saída calculada passa de LimSup, ou fica abaixo de LimInf, Vo mostra o limite e
«Saturado» pisca dentro do amplificador. Uma saída exatamente igual a um limite não é
saturação. Quando R2 e Rx são ambos nulos e Vi2 não é zero, o terminal Vi2 está em curto com a
terra: a simulação é desligada e aparece a mensagem «Curto-circuito em Vi2».</p>
<p>A curva de transferência mostra, ponto a ponto, a saída Vo do exemplo %1 para cada tensão
de entrada Vi1. No meio ela é uma reta de inclinação −10; fora da faixa marcada a saída fica
presa num limite.</p>
<p align=center>@fig:transfer@</p>
<p class=caption align=center>Figura 3. Vo em função de Vi1 no exemplo %1, calculada pelo
modelo do programa, com os limites de alimentação marcados.</p>

<h2>6. Arredondamento da exibição</h2>
<p>As tensões são arredondadas a 0,0001 V; um valor exatamente no meio vai para o algarismo par:
com Vi2 = 1 mV, R2 = 3 e Rx = 1, Vx vale 0,00025 V e aparece como <b>%5</b>. Zeros à direita
não são mostrados e um valor que arredonda para zero aparece como «0 V», nunca «-0 V». O
separador decimal é o das configurações regionais.</p>

<h2>7. Circuitos de exemplo</h2>
<p>Os oito circuitos abaixo acompanham o programa, na pasta <b>exemplos</b> (no Linux,
/usr/share/ombrix/exemplos). Abra um deles com <b>Arquivo &rarr; Abrir</b> e ligue a simulação.
Todos usam alimentação de ±15 V. Os resultados foram calculados pelo próprio programa.</p>
%6
%7

<h2>8. Os menus</h2>
<ul>
<li><b>Arquivo &rarr; Novo</b>: volta os oito campos aos valores iniciais.</li>
<li><b>Arquivo &rarr; Abrir</b>: lê um circuito de um arquivo .obx1.</li>
<li><b>Arquivo &rarr; Salvar</b>: grava os oito valores num arquivo .obx1.</li>
<li><b>Arquivo &rarr; Sair</b>: encerra o programa.</li>
<li><b>Ajuda &rarr; Arquivo de ajuda</b>: abre este manual.</li>
<li><b>Ajuda &rarr; Home-page</b>: abre a página do produto.</li>
<li><b>Ajuda &rarr; Sobre...</b>: mostra a versão e o contato.</li>
</ul>

<h2>9. O formato .obx1</h2>
<p>Um arquivo de circuito é texto simples com linhas terminadas por CR LF: quatro linhas de
identificação (fabricante, produto, versão do formato e data da gravação), uma linha vazia,
os oito valores na ordem da tabela de campos, em decimal, e uma linha vazia final. Este é o
arquivo %8, tal como está no disco:</p>
%9
<p>Ao abrir, cada valor é trazido para a faixa do seu campo. Um arquivo que não seja de
circuito, ou uma linha que não seja número inteiro, produz a mensagem de erro correspondente.
A gravação substitui o arquivo de uma só vez: se falhar, o arquivo anterior fica intacto.</p>

<h2 style="page-break-before: always">10. Exercícios</h2>
<p>Cada exercício parte de um dos exemplos: abra o arquivo, mude o que o enunciado pede e
ligue a simulação. Responda primeiro com as equações e depois confira no programa. As
respostas estão na última página.</p>
%10

<h2 style="page-break-before: always">Respostas dos exercícios</h2>
%11
)")
        .arg(esc(fileName(inv)), esc(shown(invResult.Vx)), esc(shown(invResult.Vo)), fieldTable(),
             roundingExample(), exampleSummary(), exampleSections(), esc(fileName(inv)),
             fileListing(QDir(examplesFolder).filePath(fileName(inv))), exerciseQuestions(work),
             exerciseAnswers(work));
}

} // namespace

bool WriteExampleFiles(const QString& folder, QDate date)
{
    if (!QDir().mkpath(folder))
        return false;
    const std::string dateText = date.toString(QStringLiteral("dd/MM/yyyy")).toStdString();
    SetDateTextSource([dateText] { return dateText; });
    bool ok = true;
    for (const ExampleCircuit& e : kExampleCircuits) {
        try {
            SaveCircuitFile(e.params, QFile::encodeName(QDir(folder).filePath(fileName(e))).toStdString());
        } catch (const std::exception&) {
            ok = false;
        }
    }
    SetDateTextSource(nullptr);
    return ok;
}

std::unique_ptr<QTextDocument> BuildManual(const QString& examplesFolder)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultStyleSheet(QString::fromUtf8(kStyle));
    PrepareDocument(*doc, examplesFolder);
    doc->setHtml(manualHtml(examplesFolder));
    InsertFigures(*doc);
    KeepHeadingsWithTheirSections(*doc);
    return doc;
}

} // namespace ombrix::manual
