// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The manual's pages: the Portuguese text comes from the files under
// app/manual/texto/ (ManualText.h); this file lays it out, makes its tables
// and fills it with what the circuit model computes from the example table,
// so the text cannot drift from what a student sees on the screen.

#include "Manual.h"
#include "Lesson.h"
#include "ManualFigures.h"
#include "ManualText.h"

#include "CircuitBody.h"
#include "ProductInfo.h"
#include "UArquivo.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <stdexcept>

namespace ombrix::manual {

namespace {

const char* const kUnits[kFieldCount] = {"mV", "mV", "V", "V", "Ω", "Ω", "Ω", "Ω"};

// The sections, in order; the appendices close both editions.
const char* const kSections[] = {
    "00-abertura.html", "01-circuito.html", "02-janela.html",    "03-campos.html",   "04-equacoes.html",
    "05-saturacao.html", "06-arredondamento.html", "07-limitacoes.html", "08-menus.html", "09-roteiros.html",
    "10-atividade.html", "11-exercicios.html", "12-planos.html", "13-rubrica.html", "14-gabarito.html",
    "a-onde-estao.html", "b-formato.html",
};

QString esc(const QString& text)
{
    return text.toHtmlEscaped();
}

QString fileName(const ExampleCircuit& e)
{
    return QString::fromLatin1(e.fileName) + QStringLiteral(".obx1");
}

QString withUnit(Real value, const char* unit)
{
    return esc(Number(value) + QChar(0x00A0) + QString::fromUtf8(unit));
}

// A table row, shaded every other one so that a line is easy to follow.
// (Ruled tables lose the text after them when printed.)
QString row(std::size_t index)
{
    return index % 2 == 0 ? QStringLiteral("<tr>") : QStringLiteral("<tr bgcolor=#f0f0f0>");
}

// Lines to write on, 7.5 mm apart, as a photocopied sheet needs.
QString writingLines(int count)
{
    return QStringLiteral("<hr class=line>").repeated(count);
}

// The lines of a part, one a line of its text.
QStringList lines(const QString& part)
{
    QStringList list;
    for (const QString& line : part.split(u'\n')) {
        if (!line.trimmed().isEmpty())
            list << line.trimmed();
    }
    return list;
}

class Writer {
public:
    Writer(Edition edition, std::span<const ExampleCircuit> examples, QString folder)
        : edition_(edition), examples_(examples), folder_(std::move(folder)),
          phrases_(TextParts(TextFile(QStringLiteral("frases.html"))))
    {
    }

    QString html() const;
    QString accessiblePage(QTextDocument& laidOut) const;

private:
    bool teacher() const { return edition_ == Edition::Teacher; }
    TextScope scope(const ExampleCircuit* e = nullptr, const CircuitParams* circuit = nullptr,
                    const CircuitParams* question = nullptr) const
    {
        return TextScope{edition_, examples_, e, circuit, question, {}};
    }
    // One of the short phrases the tables and the roteiros' frame use.
    QString phrase(const QString& name, const TextScope& s) const
    {
        const auto found = phrases_.find(name);
        if (found == phrases_.end())
            throw std::runtime_error("no phrase " + name.toStdString());
        return Fill(found.value(), s);
    }
    QString phrase(const QString& name) const { return phrase(name, scope()); }

    // A note for the teacher, framed, or nothing when there is none.
    QString note(const QString& text) const
    {
        return text.isEmpty() ? QString()
                              : QStringLiteral("<p class=note><b>%1</b> %2</p>").arg(phrase(QStringLiteral("nota-rotulo")), text);
    }
    QString fieldTable() const;
    QString valuesTable(const CircuitParams& p) const;
    QString display(const ExampleCircuit& e, const CircuitParams& p) const;
    QString saturated(const CircuitResult& r) const;
    QString summary() const;
    QString resultsTable(const ExampleCircuit& e, const QStringList& cases) const;
    QString lab(const ExampleCircuit& e, int number) const;
    QString labs() const;
    QString sweepTable() const;
    QString exercises() const;
    QString answerKey() const;
    QString fileListing(const QString& path) const;
    QMap<QString, QString> blocks() const;

    Edition edition_;
    std::span<const ExampleCircuit> examples_;
    QString folder_;
    QMap<QString, QString> phrases_;
};

QString Writer::fieldTable() const
{
    const QStringList meaning = lines(phrase(QStringLiteral("campos")));
    if (meaning.size() != qsizetype(kFieldCount))
        throw std::runtime_error("the phrase campos has not one line per field");
    QString html = QStringLiteral("<table class=grid width=100% cellspacing=0 cellpadding=3><tr>");
    const QStringList head = lines(phrase(QStringLiteral("campos-cabecalho")));
    const int widths[] = {10, 37, 10, 13, 19, 11};
    for (qsizetype k = 0; k < head.size() && k < 6; ++k)
        html += QStringLiteral("<th width=%1%>%2</th>").arg(widths[k]).arg(head[k]);
    html += QStringLiteral("</tr>");
    const QString free = phrase(QStringLiteral("sem-limite"));
    for (std::size_t k = 0; k < kFieldCount; ++k) {
        const FieldInfo& f = kFields[k];
        const bool unbounded = f.minValue == f.maxValue;
        html += row(k) + QStringLiteral("<td>%1</td><td>%2</td><td>%3</td><td align=right>%4</td>"
                                        "<td align=right>%5</td><td align=right>%6</td></tr>")
                             .arg(QString::fromLatin1(f.name), meaning[qsizetype(k)], QString::fromUtf8(kUnits[k]),
                                  unbounded ? free : esc(Number(f.minValue)),
                                  unbounded ? free : esc(Number(f.maxValue)), esc(Number(f.newValue)));
    }
    return html + QStringLiteral("</table>");
}

// The eight values of a circuit: as the text writes them, and as they are
// typed into the fields.
QString Writer::valuesTable(const CircuitParams& p) const
{
    const QStringList head = lines(phrase(QStringLiteral("valores-cabecalho")));
    QString html = QStringLiteral("<table class=grid width=70% cellspacing=0 cellpadding=2>"
                                  "<tr><th width=22%>%1</th><th width=42%>%2</th><th width=36%>%3</th></tr>")
                       .arg(head.value(0), head.value(1), head.value(2));
    for (std::size_t k = 0; k < kFieldCount; ++k) {
        const FieldInfo& f = kFields[k];
        const std::int32_t value = p.*f.member;
        html += row(k) + QStringLiteral("<td>%1</td><td align=right>%2</td><td align=right><tt>%3</tt></td></tr>")
                             .arg(QString::fromLatin1(f.name), withUnit(value, kUnits[k]), QString::number(value));
    }
    return html + QStringLiteral("</table>");
}

// "sim" or "não", with the short circuit's box where it shows.
QString Writer::saturated(const CircuitResult& r) const
{
    return phrase(r.Saturated ? QStringLiteral("sim") : QStringLiteral("nao")) +
           (r.ShortCircuitVi2 ? QStringLiteral(" ") + phrase(QStringLiteral("curto")) : QString());
}

// What the program shows for a circuit once switched on.
QString Writer::display(const ExampleCircuit& e, const CircuitParams& p) const
{
    const CircuitResult r = EvaluateCircuit(p);
    const TextScope s = scope(&e, &p);
    return phrase(r.ShortCircuitVi2 ? QStringLiteral("mostra-curto") : QStringLiteral("mostra"), s) +
           phrase(r.Saturated ? QStringLiteral("mostra-saturado") : QStringLiteral("mostra-nao-saturado"), s);
}

// The examples and their files; the teacher's edition adds what the program
// shows for each, which would answer the roteiros.
QString Writer::summary() const
{
    const QStringList head = lines(phrase(QStringLiteral("exemplos-cabecalho")));
    QString html = teacher() ? QStringLiteral("<table class=grid width=100% cellspacing=0 cellpadding=3>"
                                              "<tr><th width=7%>%1</th><th width=37%>%2</th><th width=24%>%3</th>"
                                              "<th width=10%>Vx</th><th width=10%>Vo</th><th width=12%>%4</th></tr>")
                                   .arg(head.value(0), head.value(1), head.value(2), head.value(3))
                             : QStringLiteral("<table class=grid width=100% cellspacing=0 cellpadding=3>"
                                              "<tr><th width=8%>%1</th><th width=55%>%2</th>"
                                              "<th width=37%>%3</th></tr>")
                                   .arg(head.value(0), head.value(1), head.value(2));
    std::size_t n = 0;
    for (const ExampleCircuit& e : examples_) {
        html += row(n) + QStringLiteral("<td>%1</td><td>%2</td><td>%3</td>")
                             .arg(LabNumber(examples_, QString::fromLatin1(e.fileName)),
                                  esc(QString::fromUtf8(e.title)), esc(fileName(e)));
        if (teacher()) {
            const CircuitResult r = EvaluateCircuit(e.params);
            html += QStringLiteral("<td align=right>%1</td><td align=right>%2</td><td>%3</td>")
                        .arg(withUnit(r.Vx, "V"), withUnit(r.Vo, "V"), saturated(r));
        }
        html += QStringLiteral("</tr>");
        ++n;
    }
    return html + QStringLiteral("</table>");
}

// The table a roteiro's results are written in: the file's values, the
// cases its procedure asks for and the question. The teacher's edition
// gives what the program shows for the file and the question.
QString Writer::resultsTable(const ExampleCircuit& e, const QStringList& cases) const
{
    const QStringList head = lines(phrase(QStringLiteral("resultados-cabecalho")));
    // The student writes in the rows: as tall as the answer lines.
    QString html = QStringLiteral("<table class=grid width=100% cellspacing=0 cellpadding=%1>"
                                  "<tr><th width=46%>%2</th><th width=18%>Vx</th><th width=18%>Vo</th>"
                                  "<th width=18%>%3</th></tr>")
                       .arg(teacher() ? 2 : 7)
                       .arg(head.value(0), head.value(1));
    const CircuitParams question = Changed(e.params, e.question);
    struct Case {
        QString name;
        const CircuitParams* circuit;
    };
    std::vector<Case> rows{{phrase(QStringLiteral("caso-arquivo"), scope(&e, &e.params)), &e.params}};
    for (const QString& c : cases)
        rows.push_back({c, nullptr});
    rows.push_back({phrase(QStringLiteral("caso-questao"), scope(&e, &e.params, &question)), &question});
    std::size_t n = 0;
    for (const Case& c : rows) {
        html += row(n++) + QStringLiteral("<td>%1</td>").arg(c.name);
        if (teacher() && c.circuit != nullptr) {
            const CircuitResult r = EvaluateCircuit(*c.circuit);
            html += QStringLiteral("<td align=right class=answer>%1</td><td align=right class=answer>%2</td>"
                                   "<td align=center class=answer>%3</td></tr>")
                        .arg(withUnit(r.Vx, "V"), withUnit(r.Vo, "V"), saturated(r));
        } else {
            html += QStringLiteral("<td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>");
        }
    }
    return html + QStringLiteral("</table>");
}

// A roteiro, on pages of its own, framed by modelo-roteiro.html with the
// parts of its own file.
QString Writer::lab(const ExampleCircuit& e, int number) const
{
    const QString name = QString::fromLatin1(e.fileName);
    const QMap<QString, QString> parts = TextParts(TextFile(QStringLiteral("roteiros/") + name + QStringLiteral(".html")));
    const CircuitParams question = Changed(e.params, e.question);
    TextScope s = scope(&e, &e.params, &question);
    for (const char* part : {"objetivo", "preparo", "calculo", "procedimento", "casos", "pergunta", "resposta", "nota"}) {
        const auto found = parts.find(QString::fromLatin1(part));
        if (found == parts.end())
            throw std::runtime_error("the roteiro " + name.toStdString() + " has no part " + part);
        s.blocks.insert(QString::fromLatin1(part), Fill(found.value(), s));
    }
    s.blocks[QStringLiteral("nota")] = note(s.blocks.value(QStringLiteral("nota")));
    if (parts.size() != 8)
        throw std::runtime_error("the roteiro " + name.toStdString() + " has parts of no use");
    s.blocks.insert(QStringLiteral("numero"), LabNumber(examples_, name));
    s.blocks.insert(QStringLiteral("titulo"), esc(QString::fromUtf8(e.title)));
    // The first follows the chapter's introduction; each other one starts a
    // page, so that a roteiro can be handed out by itself.
    s.blocks.insert(QStringLiteral("quebra"),
                    number == 1 ? QString() : QStringLiteral(" style=\"page-break-before: always\""));
    s.blocks.insert(QStringLiteral("quebra-simulacao"),
                    teacher() ? QString() : QStringLiteral(" style=\"page-break-before: always\""));
    s.blocks.insert(QStringLiteral("valores"), valuesTable(e.params));
    s.blocks.insert(QStringLiteral("resultados"), resultsTable(e, lines(s.blocks.value(QStringLiteral("casos")))));
    s.blocks.insert(QStringLiteral("mostra"), display(e, e.params));
    s.blocks.insert(QStringLiteral("linhas-calculo"), writingLines(11));
    s.blocks.insert(QStringLiteral("linhas-comparacao"), writingLines(4));
    s.blocks.insert(QStringLiteral("linhas-resposta"), writingLines(6));
    s.blocks.insert(QStringLiteral("nomes"), phrase(QStringLiteral("nomes")));
    return Fill(TextFile(QStringLiteral("modelo-roteiro.html")), s);
}

QString Writer::labs() const
{
    QString html;
    int n = 0;
    for (const ExampleCircuit& e : examples_)
        html += lab(e, ++n);
    return html;
}

QString Writer::sweepTable() const
{
    const ExampleCircuit& inv = ExampleNamed(examples_, "inversor");
    const QStringList head = lines(phrase(QStringLiteral("varredura-cabecalho")));
    QString html = QStringLiteral("<table class=grid width=80% cellspacing=0 cellpadding=%1>"
                                  "<tr><th width=20%>Vi1</th><th width=30%>%2</th><th width=30%>%3</th>"
                                  "<th width=20%>%4</th></tr>")
                       // The student writes in the rows: as tall as the answer lines.
                       .arg(teacher() ? 2 : 7)
                       .arg(head.value(0), head.value(1), head.value(2));
    std::size_t n = 0;
    for (std::int32_t mv = kSweepFromMv; mv <= kSweepToMv; mv += kSweepStepMv) {
        CircuitParams p = inv.params;
        p.Vi1 = mv;
        const CircuitResult r = EvaluateCircuit(p);
        html += row(n++) + QStringLiteral("<td align=right>%1</td>").arg(withUnit(mv, "mV"));
        if (teacher()) {
            html += QStringLiteral("<td align=right class=answer>%1</td><td align=right class=answer>%2</td>"
                                   "<td align=center class=answer>%3</td></tr>")
                        .arg(esc(MarkValue(QStringLiteral("out"), p, {})), withUnit(r.Vo, "V"), saturated(r));
        } else {
            html += QStringLiteral("<td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>");
        }
    }
    return html + QStringLiteral("</table>");
}

QString Writer::exercises() const
{
    QString html;
    int n = 0;
    for (const Exercise& x : kExercises) {
        ++n;
        const ExampleCircuit& e = ExampleNamed(examples_, x.example);
        const CircuitParams p = Changed(e.params, x.question);
        const QMap<QString, QString> parts =
            TextParts(TextFile(QStringLiteral("exercicios/%1.html").arg(n, 2, 10, QChar(u'0'))));
        TextScope s = scope(&e, &p);
        for (const char* part : {"enunciado", "resposta", "nota"}) {
            if (!parts.contains(QString::fromLatin1(part)))
                throw std::runtime_error(std::string("exercise ") + std::to_string(n) + " has no part " + part);
            s.blocks.insert(QString::fromLatin1(part), Fill(parts.value(QString::fromLatin1(part)), s));
        }
        s.blocks[QStringLiteral("nota")] = note(s.blocks.value(QStringLiteral("nota")));
        s.blocks.insert(QStringLiteral("numero"), QString::number(n));
        s.blocks.insert(QStringLiteral("linhas-resposta"), writingLines(3));
        html += Fill(TextFile(QStringLiteral("modelo-exercicio.html")), s);
    }
    return html;
}

// Every question and exercise with its answer, on one page.
QString Writer::answerKey() const
{
    const QStringList head = lines(phrase(QStringLiteral("gabarito-cabecalho")));
    QString html = QStringLiteral("<table class=key width=100% cellspacing=0 cellpadding=2>"
                                  "<tr><th width=9%>%1</th><th width=91%>%2</th></tr>")
                       .arg(head.value(0), head.value(1));
    std::size_t n = 0;
    for (const ExampleCircuit& e : examples_) {
        const QString name = QString::fromLatin1(e.fileName);
        const CircuitParams question = Changed(e.params, e.question);
        const TextScope s = scope(&e, &e.params, &question);
        const QString answer =
            Fill(TextParts(TextFile(QStringLiteral("roteiros/") + name + QStringLiteral(".html"))).value(QStringLiteral("resposta")), s);
        html += row(n++) + QStringLiteral("<td>%1</td><td>%2</td></tr>").arg(LabNumber(examples_, name), answer);
    }
    int k = 0;
    for (const Exercise& x : kExercises) {
        ++k;
        const ExampleCircuit& e = ExampleNamed(examples_, x.example);
        const CircuitParams p = Changed(e.params, x.question);
        const QString answer =
            Fill(TextParts(TextFile(QStringLiteral("exercicios/%1.html").arg(k, 2, 10, QChar(u'0')))).value(QStringLiteral("resposta")),
                 scope(&e, &p));
        html += row(n++) + QStringLiteral("<td>Ex. %1</td><td>%2</td></tr>").arg(k).arg(answer);
    }
    return html + QStringLiteral("</table>");
}

// The lines of an example file as it lies on disk, each line end shown.
QString Writer::fileListing(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    QList<QByteArray> fileLines = file.readAll().split('\n');
    if (!fileLines.isEmpty() && fileLines.constLast().isEmpty())
        fileLines.removeLast(); // the split after the final line end
    const QStringList head = lines(phrase(QStringLiteral("listagem-cabecalho")));
    QString html = QStringLiteral("<table class=listing cellspacing=0 cellpadding=1><tr><th align=right>%1&nbsp;&nbsp;</th>"
                                  "<th align=left>%2</th></tr>")
                       .arg(head.value(0), head.value(1));
    int line = 0;
    for (QByteArray text : fileLines) {
        if (text.endsWith('\r'))
            text.chop(1);
        html += QStringLiteral("<tr><td align=right>%1&nbsp;&nbsp;</td><td>%2<span class=eol> CR LF</span></td></tr>")
                    .arg(++line)
                    .arg(esc(QString::fromLatin1(text)));
    }
    return html + QStringLiteral("</table>");
}

// The generated blocks the sections name.
QMap<QString, QString> Writer::blocks() const
{
    const ExampleCircuit& inv = ExampleNamed(examples_, "inversor");
    // A tie the binary format holds exactly: 125 mV is 1/8 V, and a quarter
    // of it lies exactly halfway between two steps of the display.
    CircuitParams tie = NewCircuit();
    tie.Vi2 = 125;
    tie.R2 = 3;
    tie.Rx = 1;
    const double exact = double(tie.Vi2) / 1000 * tie.Rx / (tie.R2 + tie.Rx);
    return {
        {QStringLiteral("titulo"), esc(Title(edition_))},
        {QStringLiteral("total-roteiros"), QString::number(examples_.size())},
        {QStringLiteral("tabela-campos"), fieldTable()},
        {QStringLiteral("figura-esquema"), QStringLiteral("<p align=center>@fig:schematic@</p>")},
        {QStringLiteral("figura-janela"), QStringLiteral("<p align=center>@fig:window@</p>")},
        {QStringLiteral("figura-transferencia"), QStringLiteral("<p align=center>@fig:transfer@</p>")},
        {QStringLiteral("figura-grade"), QStringLiteral("<p align=center>@fig:grid@</p>")},
        {QStringLiteral("tabela-exemplos"), summary()},
        {QStringLiteral("listagem-inversor"), fileListing(QDir(folder_).filePath(fileName(inv)))},
        {QStringLiteral("empate-Vi2"), withUnit(tie.Vi2, "mV")},
        {QStringLiteral("empate-R2"), withUnit(tie.R2, "Ω")},
        {QStringLiteral("empate-Rx"), withUnit(tie.Rx, "Ω")},
        {QStringLiteral("empate-exato"), QString::number(exact, 'f', 5).replace(u'.', u',') + QStringLiteral("&nbsp;V")},
        {QStringLiteral("empate-Vx"), withUnit(EvaluateCircuit(tie).Vx, "V")},
        {QStringLiteral("varredura-de"), withUnit(kSweepFromMv, "mV")},
        {QStringLiteral("varredura-ate"), withUnit(kSweepToMv, "mV")},
        {QStringLiteral("varredura-passo"), withUnit(kSweepStepMv, "mV")},
        {QStringLiteral("varredura-pontos"), QString::number((kSweepToMv - kSweepFromMv) / kSweepStepMv + 1)},
        {QStringLiteral("autor"), esc(QString::fromUtf16(product::kAuthor))},
        {QStringLiteral("contato"), esc(QString::fromUtf16(product::kContact))},
        {QStringLiteral("pagina"), esc(QString::fromUtf16(product::kHomePage))},
        {QStringLiteral("tabela-varredura"), sweepTable()},
        {QStringLiteral("nomes"), phrase(QStringLiteral("nomes"))},
        {QStringLiteral("nome"), phrase(QStringLiteral("nome"))},
        {QStringLiteral("roteiros"), labs()},
        {QStringLiteral("exercicios"), exercises()},
        {QStringLiteral("gabarito"), teacher() ? answerKey() : QString()},
    };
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

// An equation stays on one line: the blanks around its signs do not break,
// a fraction does not break after its bar, nor a number before its unit.
QString keepEquationsWhole(QString html)
{
    static const QRegularExpression sign(QStringLiteral(" ([=·+−×≈]) "));
    // A word joiner after the bar of a fraction, "Rf/R1", outside tags.
    static const QRegularExpression bar(QStringLiteral("([A-Za-z0-9)])/([A-Za-z0-9(])(?![^<]*>)"));
    // A number stays with its unit.
    static const QRegularExpression unit(QStringLiteral("(\\d) (?=(?:mV|mA|V|kΩ|Ω|dB|nV|%|min)(?![A-Za-z]))"));
    return html.replace(sign, QStringLiteral("\u00a0\\1\u00a0"))
        .replace(bar, QStringLiteral("\\1/\u2060\\2"))
        .replace(unit, QStringLiteral("\\1\u00a0"));
}

QString Writer::html() const
{
    TextScope s = scope();
    s.blocks = blocks();
    QString html;
    for (const char* section : kSections)
        html += Fill(TextFile(QString::fromLatin1(section)), s) + u'\n';
    return keepEquationsWhole(html);
}

// The page's own look: the PDF's, in a column a line of text can be read
// in, with contrast to spare.
const char* const kPageStyle = R"(
body { font-family: 'DejaVu Sans', Verdana, sans-serif; line-height: 1.45; color: #111; background: #fff;
       max-width: 48em; margin: 0 auto; padding: 1em; }
table { border-collapse: collapse; margin: 0.5em 0; }
th, td { border: 1px solid #a0a0a0; padding: 0.2em 0.4em; vertical-align: top; }
th { background: #d8dde8; }
table[role=presentation], table[role=presentation] > tbody > tr > td { border: none; }
table[role=presentation] { width: 100%; }
img { max-width: 100%; height: auto; }
p.caption { font-size: 0.9em; color: #333; }
p.blank { color: #444; }
tt { font-family: 'DejaVu Sans Mono', monospace; }
span.eol { color: #555; }
)";

QString Writer::accessiblePage(QTextDocument& laidOut) const
{
    QString body = html();
    // The lines and rows to write on are for paper; a blank to fill in is
    // said in words, not read out as a run of underscores.
    body.remove(QStringLiteral("<hr class=line>"));
    static const QRegularExpression blank(QStringLiteral("_{3,}(?:/\u2060?_{3,})*"));
    body.replace(blank, phrase(QStringLiteral("lacuna")));
    static const QRegularExpression figure(QStringLiteral("<p align=center>@fig:([a-z]+)@</p>"));
    const ExampleCircuit& inv = ExampleNamed(examples_, "inversor");
    TextScope s = scope(&inv, &inv.params);
    s.blocks = blocks();
    QString page;
    qsizetype from = 0;
    for (auto it = figure.globalMatch(body); it.hasNext();) {
        const auto m = it.next();
        page += body.mid(from, m.capturedStart() - from);
        // At the page's size, in 256 colours: the page stays light for a
        // school's network (the site's service worker keeps it).
        const QImage image = FigureImage(laidOut, QStringLiteral("@fig:%1@").arg(m.captured(1)), 1)
                                 .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG", 0);
        // The alternative is plain text in an attribute: no markup, quotes
        // escaped.
        const QString alt = QTextDocumentFragment::fromHtml(phrase(QStringLiteral("alt-") + m.captured(1), s))
                                .toPlainText()
                                .simplified()
                                .toHtmlEscaped();
        page += QStringLiteral("<p class=figure><img src=\"data:image/png;base64,%1\" width=%2 height=%3 alt=\"%4\"></p>")
                    .arg(QString::fromLatin1(png.toBase64()))
                    .arg(image.width())
                    .arg(image.height())
                    .arg(alt);
        from = m.capturedEnd();
    }
    page += body.mid(from);
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                          "<title>%1</title>\n<style>%2</style>\n</head>\n<body>\n<main>\n%3\n</main>\n</body>\n</html>\n")
        .arg(esc(Title(edition_)), QString::fromUtf8(kPageStyle), page);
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

QString ManualHtml(const QString& examplesFolder, Edition edition, std::span<const ExampleCircuit> examples)
{
    return Writer(edition, examples, examplesFolder).html();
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

QString AccessibleManual(const QString& examplesFolder, const QDateTime& stamp,
                         std::span<const ExampleCircuit> examples)
{
    // The laid-out student's edition draws the figures: the same pictures
    // as its PDF.
    const std::unique_ptr<QTextDocument> doc = BuildManual(examplesFolder, Edition::Student, stamp, examples);
    return Writer(Edition::Student, examples, examplesFolder).accessiblePage(*doc);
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
    doc->setHtml(ManualHtml(examplesFolder, edition, examples));
    InsertFigures(*doc);
    Paginate(*doc);
    return doc;
}

} // namespace ombrix::manual
