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
#include <QTextDocument>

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
    QString limitations() const;
    QString labNumber(const char* name) const;
    QString whereTheExamplesAre() const;
    QString labs() const;
    QString lab(const ExampleCircuit& e, int number) const;
    QString answerSpace(const ExampleCircuit& e, const Question& q, bool lines) const;
    QString sweep() const;
    QString exercises() const;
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
                         free ? QStringLiteral("livre") : esc(Number(f.minValue)),
                         free ? QStringLiteral("livre") : esc(Number(f.maxValue)),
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

QString Writer::summary() const
{
    QString html = QStringLiteral(
        "<table class=grid width=100% cellspacing=0 cellpadding=3>"
        "<tr><th width=8%>Nº</th><th width=38%>Roteiro</th><th width=26%>Arquivo</th>"
        "<th width=10%>Vx</th><th width=10%>Vo</th><th width=8%>Satura</th></tr>");
    std::size_t n = 0;
    for (const ExampleCircuit& e : examples_) {
        const CircuitResult r = EvaluateCircuit(e.params);
        html += row(n) + QStringLiteral("<td>11.%1</td><td>%2</td><td>%3</td><td align=right>%4</td>"
                                        "<td align=right>%5</td><td>%6</td></tr>")
                             .arg(n + 1)
                             .arg(esc(utf8(e.title)), esc(fileName(e)), shownVolts(r.Vx), shownVolts(r.Vo),
                                  r.ShortCircuitVi2 ? QStringLiteral("curto")
                                  : r.Saturated     ? QStringLiteral("sim")
                                                    : QStringLiteral("não"));
        ++n;
    }
    return html + QStringLiteral("</table>");
}

QString Writer::limitations() const
{
    CircuitParams r1zero = NewCircuit();
    r1zero.R1 = 0;
    const QString convention = Expand("{out}", r1zero, {});
    return QStringLiteral(R"(
<table width=100% cellspacing=0 cellpadding=8 bgcolor=#fff4d6><tr><td>
<ul>
<li><b>R1 = 0 é uma convenção do programa.</b> Com R1 nulo e Rf diferente de zero, o programa
não resolve o circuito: ele leva a saída a %1, qualquer que seja o sinal de Vi1, e ela para
em LimSup, com “Saturado”. Isso não é malha aberta, pois Rf continua fechando a malha: um
circuito real iria para o limite oposto ao sinal de Vi1 − Vx (roteiro %2). Para estudar a
malha aberta, use um comparador com R1 pequeno e Rf muito grande (roteiro %3).</li>
<li><b>R1 = Rf = 0.</b> A saída fica ligada diretamente ao terminal Vi1: Vo = u1.</li>
<li><b>A regra do limite.</b> Uma saída exatamente igual a LimInf ou a LimSup não é
considerada saturada: Vo mostra o limite e “Saturado” não aparece.</li>
<li><b>Fontes e amplificador ideais.</b> Vi1 e Vi2 não têm resistência interna, e o
amplificador não tem corrente de entrada, tensão de offset nem limite de corrente; por isso o
curto-circuito de Vi2 com a terra é tratado à parte.</li>
<li><b>Só números inteiros.</b> Cada campo guarda um número inteiro: frações se escrevem na
unidade do campo (4,7 kΩ como 4700; 1,5 V como 1500 mV).</li>
</ul>
</td></tr></table>)")
        .arg(convention, labNumber("r1-zero"), labNumber("comparador"));
}

QString Writer::labNumber(const char* name) const
{
    const ExampleCircuit& e = example(name);
    return QStringLiteral("11.%1").arg(&e - examples_.data() + 1);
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
<p>Abra um deles com <b>Arquivo &rarr; Abrir</b> e ligue a simulação. A tabela mostra o que o
programa exibe para cada um; os valores foram calculados pelo próprio programa.</p>
)")
        .arg(examples_.size());
}

QString Writer::answerSpace(const ExampleCircuit& e, const Question& q, bool lines) const
{
    const CircuitParams p = Changed(e.params, q);
    if (!teacher())
        return lines ? QStringLiteral("<p class=blank>Resposta:</p><hr><hr>") : QString();
    QString html = QStringLiteral("<p class=answer><b>Resposta:</b> %1</p>").arg(expand(q.answer, p, e));
    if (*q.note != '\0')
        html += QStringLiteral("<p class=note><b>Nota para o professor:</b> %1</p>").arg(expand(q.note, p, e));
    return html;
}

QString Writer::lab(const ExampleCircuit& e, int number) const
{
    const Question& q = e.question;
    return QStringLiteral(R"(
<h3%11>11.%1 %2</h3>
<p>Arquivo <b>%3</b>.</p>
<p><b>Objetivo.</b> %4</p>
<p><b>Circuito.</b> Os oito valores do arquivo:</p>
%5
<p><b>Cálculo esperado.</b> %6</p>
<p><b>Procedimento.</b> Abra %3 com <b>Arquivo &rarr; Abrir</b>, confira os valores e clique em
<b>ON</b>. %7 %8</p>
<p><b>Questões.</b> %9</p>
%10
)")
        .arg(number)
        .arg(esc(utf8(e.title)), esc(fileName(e)), expand(e.objective, e.params, e), valuesTable(e.params),
             expand(e.calculation, e.params, e), display(e.params), expand(e.procedure, e.params, e),
             expand(q.text, Changed(e.params, q), e), answerSpace(e, q, true),
             // The first follows the chapter's introduction; each other one
             // starts a page, so that a roteiro can be handed out by itself.
             number == 1 ? QString() : QStringLiteral(" style=\"page-break-before: always\""));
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
<p>Abra <b>%1</b> e ligue a simulação. Varie Vi1 de %2 a %3, de %4 em %4, e anote Vo e se
“Saturado” aparece. Depois desenhe a curva de Vo em função de Vi1 em papel quadriculado e
compare-a com a Figura 3.</p>
<table class=grid width=80% cellspacing=0 cellpadding=2>
<tr><th width=20%>Vi1</th><th width=30%>Vo calculado</th><th width=30%>Vo no programa</th>
<th width=20%>“Saturado”</th></tr>)")
                       .arg(esc(fileName(inv)), esc(Number(kSweepFrom) + QStringLiteral("\u00a0mV")),
                            esc(Number(kSweepTo) + QStringLiteral("\u00a0mV")),
                            esc(Number(kSweepStep) + QStringLiteral("\u00a0mV")));
    std::size_t n = 0;
    for (std::int32_t mv = kSweepFrom; mv <= kSweepTo; mv += kSweepStep) {
        CircuitParams p = inv.params;
        p.Vi1 = mv;
        const CircuitResult r = EvaluateCircuit(p);
        html += row(n++) + QStringLiteral("<td align=right>%1</td>").arg(esc(Number(mv) + QStringLiteral("\u00a0mV")));
        if (teacher()) {
            html += QStringLiteral("<td align=right>%1</td><td align=right class=answer>%2</td><td class=answer>%3</td></tr>")
                        .arg(esc(Expand("{out}", p, {})), shownVolts(r.Vo),
                             r.Saturated ? QStringLiteral("pisca") : QStringLiteral("não"));
        } else {
            html += QStringLiteral("<td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>");
        }
    }
    html += QStringLiteral("</table>");
    if (teacher())
        html += QStringLiteral("<p class=note><b>Nota para o professor:</b> nos pontos em que o Vo "
                               "calculado passa dos limites, o programa mostra o limite; nos pontos "
                               "em que ele é exatamente igual a um limite, “Saturado” não aparece.</p>");
    return html;
}

QString Writer::exercises() const
{
    QString html = teacher() ? QString()
                             : QStringLiteral("<p>Nome: ______________________________________________ "
                                              "Data: ____/____/________</p>");
    int n = 0;
    for (const Exercise& x : kExercises) {
        const ExampleCircuit& e = example(x.example);
        html += QStringLiteral("<p><b>%1.</b> %2</p>")
                    .arg(++n)
                    .arg(expand(x.question.text, Changed(e.params, x.question), e));
        html += answerSpace(e, x.question, true);
    }
    return html;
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
    p.Vi2 = 1;
    p.R2 = 3;
    p.Rx = 1;
    const double exact = double(p.Vi2) / 1000 * p.Rx / (p.R2 + p.Rx);
    return QStringLiteral("com Vi2 = %1, R2 = %2 e Rx = %3, Vx vale %4 V e aparece como <b>%5</b>")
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
table.listing { font-family: 'DejaVu Sans Mono'; font-size: 9pt; }
tt { font-family: 'DejaVu Sans Mono'; }
span.eol { color: #808080; }
p.caption { font-size: 9pt; color: #404040; }
p.answer { color: #1b5e20; }
td.answer { color: #1b5e20; }
p.note { color: #6a1b9a; }
p.blank { color: #606060; margin-top: 6px; }
)";

QString Writer::html() const
{
    const ExampleCircuit& inv = example("inversor");
    const CircuitResult invResult = EvaluateCircuit(inv.params);
    CircuitParams r1zero = NewCircuit();
    r1zero.R1 = 0;
    const QString edition =
        teacher() ? QStringLiteral(
                        "<p class=answer>Edição do professor: o mesmo texto do manual do usuário, com as "
                        "respostas das questões e dos exercícios (em verde) e notas para a aula (em "
                        "violeta).</p>")
                  : QString();
    return QStringLiteral(R"(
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
amplificador operacional real satura de 1 a 2 V antes da tensão de alimentação: com uma fonte
de ±15 V, a saída chega a cerca de ±13,5 V. Os roteiros usam limites iguais à alimentação
para simplificar as contas.</p>
<p align=center>@fig:schematic@</p>
<p class=caption align=center>Figura 1. O esquema do circuito, com os nomes dos resistores, das
tensões e dos limites.</p>

<h2>2. A janela principal</h2>
<p>Os campos ficam sobre os elementos que representam: R1, R2 e Rf sobre os resistores, Rx ao
lado do seu resistor, Vi1 e Vi2 à esquerda dos terminais de entrada e os limites ao lado dos
terminais de alimentação. Vx aparece junto à entrada não inversora, Vo junto ao fio de saída,
e “Saturado” pisca dentro do triângulo quando a saída é limitada. Os botões <b>OFF</b> e
<b>ON</b>, no canto superior esquerdo, desligam e ligam a simulação; a barra de status mostra a
página do produto, a hora e a data.</p>
<p align=center>@fig:window@</p>
<p class=caption align=center>Figura 2. A janela com o exemplo %4 aberto e a simulação
ligada: Vx mostra %5 e Vo mostra %6.</p>

<h2>3. Os campos</h2>
%7
<p><b>Só números inteiros.</b> Todos os campos guardam números inteiros. Um valor com vírgula
se escreve na unidade do campo: um resistor de 4,7 kΩ se digita 4700 (os resistores estão em
ohms), e uma entrada de 1,5 V se digita 1500 (as entradas estão em milivolts). Um texto que não
é um número inteiro, como 4,7, vale o mínimo do campo: 0 para R1 e para as entradas.</p>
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
e Rf não é nulo (convenção do programa, veja a seção 7); u1 quando R1 = Rf = 0.</li>
<li>Vo é essa saída limitada à faixa de LimInf a LimSup.</li>
</ul>
<p>Todas as contas são feitas em precisão estendida (80 bits).</p>

<h2>5. Saturação e curto-circuito</h2>
<p>Quando a saída calculada passa de LimSup, ou fica abaixo de LimInf, Vo mostra o limite e
“Saturado” pisca dentro do amplificador. Uma saída exatamente igual a um limite não é
considerada saturada. Quando R2 e Rx são ambos nulos e Vi2 não é zero, o terminal Vi2 está em
curto com a terra: a simulação é desligada e aparece a mensagem “Curto-circuito em Vi2”.</p>
<p>A Figura 3 mostra, ponto a ponto, a saída Vo do exemplo %4 para cada tensão de entrada
Vi1. As faixas sombreadas marcam onde a saída está limitada, com |Vi1| acima de %9: ali Vo
fica presa em LimSup ou em LimInf. Entre elas, Vo segue uma reta de ganho %10 V/V. Os dois
eixos estão em volts: no eixo horizontal, Vi1 foi dividida por 1000, porque o campo Vi1 é em
milivolts.</p>
<p align=center>@fig:transfer@</p>
<p class=caption align=center>Figura 3. Vo em função de Vi1 no exemplo %4, calculada pelo
modelo do programa, com os limites marcados.</p>

<h2>6. Arredondamento da exibição</h2>
<p>As tensões são arredondadas a 0,0001 V; um valor exatamente no meio vai para o algarismo
par: %11. Zeros à direita não são mostrados, e um valor que arredonda para zero aparece como
“0 V”, nunca “-0 V”. O separador decimal é o das configurações regionais.</p>

<h2>7. Limitações do modelo</h2>
%12

<h2>8. Onde estão os exemplos</h2>
%13
%14

<h2>9. Os menus</h2>
<ul>
<li><b>Arquivo &rarr; Novo</b>: restaura os valores iniciais dos oito campos.</li>
<li><b>Arquivo &rarr; Abrir</b>: lê um circuito de um arquivo .obx1.</li>
<li><b>Arquivo &rarr; Salvar</b>: grava os oito valores num arquivo .obx1.</li>
<li><b>Arquivo &rarr; Sair</b>: encerra o programa.</li>
<li><b>Ajuda &rarr; Arquivo de ajuda</b>: abre o manual do usuário, Ombrix.pdf; a edição
do professor, Ombrix-professor.pdf, fica na mesma pasta nos pacotes para Linux e Windows.</li>
<li><b>Ajuda &rarr; Home-page</b>: abre a página do produto.</li>
<li><b>Ajuda &rarr; Sobre...</b>: mostra a versão e o contato.</li>
</ul>

<h2>10. O formato .obx1</h2>
<p>Um arquivo de circuito é texto simples com linhas terminadas por CR LF: quatro linhas de
identificação (fabricante, produto, versão do formato e data da gravação), uma linha vazia,
os oito valores na ordem da tabela de campos, em decimal, e uma linha vazia final. Este é o
arquivo %4, tal como está no disco:</p>
%15
<p>Ao abrir, cada valor é trazido para a faixa do seu campo. Um arquivo que não seja de
circuito, ou uma linha que não seja um número inteiro, produz a mensagem de erro
correspondente. A gravação substitui o arquivo de uma só vez: se falhar, o arquivo anterior
fica intacto.</p>

<h2 style="page-break-before: always">11. Roteiros de laboratório</h2>
<p>Cada roteiro segue o mesmo modelo: objetivo, circuito, cálculo esperado, procedimento e
questões. Os roteiros vão do mais simples ao mais difícil; os dois últimos mostram convenções
do programa, que a seção 7 resume. Faça o cálculo antes de ligar a simulação e depois confira
o resultado no programa.</p>
%16

<h2 style="page-break-before: always">12. Atividade</h2>
%17

<h2 style="page-break-before: always">13. Exercícios</h2>
<p>Cada exercício parte de um dos exemplos: abra o arquivo, mude o que o enunciado pede e
ligue a simulação. Responda primeiro com as equações e depois confira no programa.</p>
%18
)")
        .arg(esc(Title(edition_)), edition)
        .arg(examples_.size())
        .arg(esc(fileName(inv)), shownVolts(invResult.Vx), shownVolts(invResult.Vo), fieldTable(),
             Expand("{out}", r1zero, {}), Expand("{knee}", inv.params, {}), Expand("{Ginv}", inv.params, {}),
             rounding(), limitations(), whereTheExamplesAre(), summary())
        .arg(fileListing(QDir(folder_).filePath(fileName(inv))), labs(), sweep(), exercises());
}

} // namespace

QString Title(Edition edition)
{
    return edition == Edition::Teacher ? QStringLiteral("Ombrix 2.0 - Manual do professor")
                                       : QStringLiteral("Ombrix 2.0 - Manual do usuário");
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
    PrepareDocument(*doc, examplesFolder, ExampleNamed(examples, "inversor").params, stamp);
    doc->setHtml(Writer(edition, examples, examplesFolder).html());
    InsertFigures(*doc);
    Paginate(*doc);
    return doc;
}

} // namespace ombrix::manual
