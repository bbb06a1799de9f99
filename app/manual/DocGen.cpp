// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// Builds the program's documents at build time:
//   ombrix_docgen --manual OUT.pdf      the user's manual, in Portuguese
//   ombrix_docgen --icon SVG SIZE OUT.png  a raster copy of the icon
// The manual's worked examples are computed by the circuit model itself, so
// the text cannot drift from what the program shows.

#include "Circuit.h"
#include "IntText.h"
#include "Schematic.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextDocument>

#include <cstdio>

using namespace ombrix;

namespace {

QString volts(Real v)
{
    return QString::fromStdString(FormatVolts(v, ","));
}

// One row: the values that differ from "Novo", then what the program shows.
QString example(const char* title, const CircuitParams& p)
{
    const CircuitResult r = EvaluateCircuit(p);
    const CircuitParams fresh = NewCircuit();
    QStringList values;
    for (const FieldInfo& f : kFields) {
        if (p.*f.member != fresh.*f.member)
            values << QStringLiteral("%1 = %2").arg(QString::fromLatin1(f.name)).arg(p.*f.member);
    }
    return QStringLiteral("<tr><td>%1</td><td>%2</td><td align=right>%3</td><td align=right>%4</td>"
                          "<td>%5</td></tr>")
        .arg(QString::fromUtf8(title),
             values.isEmpty() ? QStringLiteral("(nenhum)") : values.join(QStringLiteral(", ")),
             volts(r.Vx), volts(r.Vo),
             r.ShortCircuitVi2 ? QStringLiteral("curto-circuito em Vi2")
             : r.Saturated     ? QStringLiteral("saturado")
                               : QString());
}

CircuitParams with(std::initializer_list<std::pair<std::int32_t CircuitParams::*, std::int32_t>> values)
{
    CircuitParams p = NewCircuit();
    for (const auto& [member, value] : values)
        p.*member = value;
    return p;
}

QString fieldTable()
{
    const char* meaning[] = {
        "tensão aplicada ao terminal do lado inversor",
        "tensão aplicada ao terminal do lado não inversor",
        "limite inferior da saída (alimentação negativa)",
        "limite superior da saída (alimentação positiva)",
        "resistor de entrada do lado inversor",
        "resistor de realimentação",
        "resistor de entrada do lado não inversor",
        "resistor do terminal não inversor à terra",
    };
    const char* unit[] = {"mV", "mV", "V", "V", "-", "-", "-", "-"};
    QString html = QStringLiteral(
        "<table border=1 cellspacing=0 cellpadding=3 width=100%><tr><th>Campo</th><th>Significado</th>"
        "<th>Unidade</th><th>Mínimo</th><th>Máximo</th><th>Após &laquo;Novo&raquo;</th></tr>");
    for (std::size_t k = 0; k < kFieldCount; ++k) {
        const FieldInfo& f = kFields[k];
        const bool free = f.minValue == f.maxValue;
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td align=right>%4</td>"
                               "<td align=right>%5</td><td align=right>%6</td></tr>")
                    .arg(QString::fromLatin1(f.name), QString::fromUtf8(meaning[k]),
                         QString::fromLatin1(unit[k]),
                         free ? QStringLiteral("sem limite") : QString::number(f.minValue),
                         free ? QStringLiteral("sem limite") : QString::number(f.maxValue),
                         QString::number(f.newValue));
    }
    return html + QStringLiteral("</table>");
}

QString examples()
{
    QString html = QStringLiteral(
        "<table border=1 cellspacing=0 cellpadding=3 width=100%><tr><th>Exemplo</th>"
        "<th>Valores diferentes de &laquo;Novo&raquo;</th><th>Vx</th><th>Vo</th><th>Estado</th></tr>");
    html += example("Valores de &laquo;Novo&raquo;", NewCircuit());
    html += example("Inversor de ganho 10",
                    with({{&CircuitParams::Vi1, 1000}, {&CircuitParams::R1, 1000}, {&CircuitParams::Rf, 10000}}));
    html += example("Divisor na entrada não inversora", with({{&CircuitParams::Vi2, 1000}}));
    html += example("Malha aberta (R1 = 0)", with({{&CircuitParams::R1, 0}, {&CircuitParams::Vi1, -5000}}));
    html += example("Seguidor de Vi1 (R1 = Rf = 0)",
                    with({{&CircuitParams::R1, 0}, {&CircuitParams::Rf, 0}, {&CircuitParams::Vi1, 2500}}));
    html += example("Arredondamento: empate",
                    with({{&CircuitParams::Vi2, 1}, {&CircuitParams::R2, 3}, {&CircuitParams::Rx, 1}}));
    html += example("Curto-circuito em Vi2",
                    with({{&CircuitParams::Vi2, 5}, {&CircuitParams::R2, 0}, {&CircuitParams::Rx, 0}}));
    return html + QStringLiteral("</table>");
}

QString fileExample()
{
    QString body;
    const CircuitParams p = NewCircuit();
    for (const FieldInfo& f : kFields)
        body += QString::fromStdString(IntToStr(p.*f.member)) + QStringLiteral("<br>");
    return QStringLiteral("<p style='font-family:monospace'>Kestrovan<br>OMBRIX<br>Version 1.0<br>"
                          "15/12/2026<br><br>") +
           body + QStringLiteral("</p>");
}

QImage schematicPicture()
{
    TSchematic schematic(nullptr);
    QImage image(schematic.size() * 2, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    schematic.render(&image);
    return image;
}

QString manualHtml()
{
    return QStringLiteral(R"(
<h1>Ombrix 2.0 &mdash; Manual do usuário</h1>
<p>O Ombrix simula, ao vivo, um estágio com amplificador operacional. Os valores dos
resistores, das duas entradas e dos limites de alimentação são digitados nos campos
desenhados sobre o esquema; com a simulação ligada (botão <b>ON</b>), o programa recalcula
o circuito dez vezes por segundo e mostra a tensão na entrada não inversora e a tensão de
saída.</p>

<h2>1. O circuito e o esquema</h2>
<p>O amplificador é ideal. A entrada inversora recebe o terminal Vi1 através do resistor R1;
o resistor Rf leva a saída de volta à entrada inversora. A entrada não inversora recebe o
terminal Vi2 através do resistor R2, e o resistor Rx a liga à terra. A saída não pode sair da
faixa entre o limite inferior (LimInf) e o superior (LimSup).</p>
<p><img src="schematic" width="457"></p>
<p>Os campos ficam sobre os elementos que representam: R1, R2 e Rf sobre as caixas dos
resistores, Rx ao lado do seu resistor, Vi1 e Vi2 à esquerda dos terminais de entrada, e os
limites ao lado dos terminais de alimentação. A tensão Vx aparece junto à entrada não
inversora, a tensão Vo junto ao fio de saída, e &laquo;Saturado&raquo; pisca dentro do
triângulo quando a saída é limitada.</p>

<h2>2. Os campos</h2>
%1
<p>Cada campo aceita algarismos, os sinais + e - e o separador decimal; as setas do teclado e
os pequenos botões somam ou subtraem 1. Ao sair de um campo, um valor fora da faixa é
trazido para o limite mais próximo. Um texto que não é um número inteiro vale o mínimo do
campo. Enquanto se digita, a simulação usa o valor como está, sem limitá-lo.</p>

<h2>3. As equações</h2>
<p>Com u1 = Vi1/1000 e u2 = Vi2/1000 (em volts):</p>
<ul>
<li>Vx = u2 &middot; Rx / (R2 + Rx) quando R2 e Rx não são nulos; Vx = 0 quando Rx = 0;
Vx = u2 quando R2 = 0 e Rx não é nulo.</li>
<li>Saída sem limite: u1 &middot; (&minus;Rf/R1) + Vx &middot; (Rf/R1 + 1) quando R1 não é nulo;
1000000 V (malha aberta) quando R1 = 0 e Rf não é nulo; u1 quando R1 = Rf = 0.</li>
<li>Vo é essa saída limitada à faixa de LimInf a LimSup.</li>
</ul>
<p>Todas as contas são feitas em precisão estendida (80 bits).</p>

<h2>4. Saturação e curto-circuito</h2>
<p>Quando a saída calculada passa de LimSup, ou fica abaixo de LimInf, Vo mostra o limite e
&laquo;Saturado&raquo; pisca dentro do amplificador. Quando R2 e Rx são ambos nulos e Vi2 não é
zero, o terminal Vi2 está em curto com a terra: a simulação é desligada e aparece a mensagem
&laquo;Curto-circuito em Vi2&raquo;.</p>

<h2>5. Exemplos</h2>
<p>Os resultados abaixo foram calculados pelo próprio programa.</p>
%2

<h2>6. Arredondamento da exibição</h2>
<p>As tensões são arredondadas a 0,0001 V; um valor exatamente no meio vai para o algarismo par
(0,00025 V aparece como 0,0002 V). Zeros à direita não são mostrados e um valor que arredonda
para zero aparece como &laquo;0 V&raquo;, nunca &laquo;-0 V&raquo;. O separador decimal é o das
configurações regionais.</p>

<h2>7. Os menus</h2>
<ul>
<li><b>Arquivo &rarr; Novo</b>: volta os oito campos aos valores iniciais.</li>
<li><b>Arquivo &rarr; Abrir</b>: lê um circuito de um arquivo .obx1.</li>
<li><b>Arquivo &rarr; Salvar</b>: grava os oito valores num arquivo .obx1.</li>
<li><b>Arquivo &rarr; Sair</b>: encerra o programa.</li>
<li><b>Ajuda &rarr; Arquivo de ajuda</b>: abre este manual.</li>
<li><b>Ajuda &rarr; Home-page</b>: abre a página do produto.</li>
<li><b>Ajuda &rarr; Sobre...</b>: mostra a versão e o contato.</li>
</ul>

<h2>8. O formato .obx1</h2>
<p>Um arquivo de circuito é texto simples com linhas terminadas por CR LF: quatro linhas de
identificação (fabricante, produto, versão do formato e data da gravação), uma linha vazia,
os oito valores na ordem da tabela de campos, em decimal, e uma linha vazia final. O arquivo
de um circuito novo é:</p>
%3
<p>Ao abrir, cada valor é trazido para a faixa do seu campo. Um arquivo que não seja de
circuito, ou uma linha que não seja número inteiro, produz a mensagem de erro correspondente.
A gravação substitui o arquivo de uma só vez: se falhar, o arquivo anterior fica intacto.</p>
)")
        .arg(fieldTable(), examples(), fileExample());
}

int writeManual(const QString& out)
{
    QPdfWriter pdf(out);
    pdf.setTitle(QStringLiteral("Ombrix 2.0 - Manual do usuário"));
    pdf.setCreator(QStringLiteral("Ombrix"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
    pdf.setResolution(300);

    QTextDocument doc;
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("schematic")),
                    schematicPicture());
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    doc.setDefaultFont(font);
    doc.setHtml(manualHtml());
    doc.print(&pdf);
    return 0;
}

int writeIcon(const QString& svg, int size, const QString& out)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return 1;
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    renderer.render(&p);
    p.end();
    return image.save(out) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == u"--manual")
        return writeManual(args[2]);
    if (args.size() == 5 && args[1] == u"--icon")
        return writeIcon(args[2], args[3].toInt(), args[4]);
    std::fputs("usage: ombrix_docgen --manual OUT.pdf | --icon SVG SIZE OUT.png\n", stderr);
    return 2;
}
