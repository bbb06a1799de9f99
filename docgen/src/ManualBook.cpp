// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The book's sections and sheets: the Portuguese text comes from the files
// under docgen/texto/ (ManualText.h); this file puts the sections in order,
// frames the roteiros and the exercises and fills them with what the circuit
// model computes from the example table, so the text cannot drift from what
// a student sees on the screen. The tables are in ManualTables.cpp.

#include "ManualBook.h"

#include "Lesson.h"
#include "Manual.h"

#include "CurveSound.h"
#include "OscilloscopeExplore.h"
#include "ProductInfo.h"
#include "Sonification.h"

#include <QDir>
#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

namespace ombrix::manual {

namespace {

// The sections, in order; the appendices close both editions.
const char* const kSections[] = {
    "00-abertura.html", "01-circuito.html", "02-janela.html",    "03-campos.html",   "04-equacoes.html",
    "05-saturacao.html", "06-arredondamento.html", "07-limitacoes.html", "08-menus.html", "09-roteiros.html",
    "10-atividade.html", "11-exercicios.html", "12-planos.html", "13-rubrica.html", "14-gabarito.html",
    "a-onde-estao.html", "b-formato.html",
};

// The room on the sheets: the lines under an exercise, the rows of the
// bench's table and the lines its back leaves to explain the deviations.
constexpr int kExerciseLines = 6;
constexpr int kBenchLines = 26;

// Lines to write on, 7.5 mm apart, as a photocopied sheet needs.
QString writingLines(int count)
{
    return QStringLiteral("<hr class=line>").repeated(count);
}

// An equation stays on one line: the blanks around its signs do not break,
// a fraction does not break after its bar, nor a number before its unit.
QString keepEquationsWhole(QString html)
{
    static const QRegularExpression sign(QStringLiteral(" ([=·+−×≈]) "));
    // A word joiner after the bar of a fraction, "Rf/R1", outside tags.
    static const QRegularExpression bar(QStringLiteral("([A-Za-z0-9)])/([A-Za-z0-9(])(?![^<]*>)"));
    // A number stays with its unit.
    static const QRegularExpression unit(QStringLiteral("(\\d) (?=(?:mV|mA|V|kΩ|Ω|dB|nV|%|min)(?![A-Za-z]))"));
    // A path in <tt> is copied as it is written: no joiner in it.
    static const QRegularExpression code(QStringLiteral("<tt>.*?</tt>"));
    QString out;
    qsizetype from = 0;
    const auto prose = [&](QString text) {
        return text.replace(sign, QStringLiteral("\u00a0\\1\u00a0"))
            .replace(bar, QStringLiteral("\\1/\u2060\\2"))
            .replace(unit, QStringLiteral("\\1\u00a0"));
    };
    for (auto it = code.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out += prose(html.mid(from, m.capturedStart() - from)) + m.captured();
        from = m.capturedEnd();
    }
    return out + prose(html.mid(from));
}

// The oscilloscope's roteiro, after the examples' own: "9.12".
QString scopeLabNumber(std::size_t examples)
{
    return QStringLiteral("%1.%2").arg(kLabSection).arg(examples + kRoteiroCount - kExampleCount);
}

// The printed book: its tables are read with the text before them, and its
// sheets are paper.
class PaperMedium : public Medium {
public:
    QString caption(const QString&) const override { return {}; }
    QString rowHead(const QString& text) const override { return QStringLiteral("<td>%1</td>").arg(text); }
    QString valuesRow(std::size_t index) const override { return Row(index); }
    QString tableId(const QString&) const override { return {}; }
    QString columnHead(const QString&) const override { return {}; }
    QString resultsRow(const Book& book, const QString&, std::size_t n, const QString& name,
                       const CircuitParams* circuit) const override
    {
        const QString head = Row(n) + QStringLiteral("<td>%1</td>").arg(name);
        if (book.teacher() && circuit != nullptr)
            return head + book.answerCells(EvaluateCircuit(*circuit));
        return head + Book::blankCells();
    }
    QString sweepRow(const Book& book, const QString&, std::size_t n, std::int32_t mv,
                     const CircuitParams& p) const override
    {
        const QString head = Row(n) + QStringLiteral("<td align=right>%1</td>").arg(WithUnit(mv, "mV"));
        if (book.teacher())
            return head + book.answerCells(EvaluateCircuit(p), Escaped(MarkValue(QStringLiteral("out"), p, {})));
        return head + Book::blankCells();
    }
    QString benchRow(const Book&, const QString&, int n, const QStringList& head) const override
    {
        return Row(std::size_t(n)) + QStringLiteral("<td>&nbsp;</td>").repeated(head.size()) + QStringLiteral("</tr>");
    }
    QString sheetStart(const QString&, const QString&) const override { return {}; }
    QString sheetEnd(const Book&) const override { return {}; }
    QString backNames(const Book& book, bool individual) const override
    {
        return book.phrase(individual ? QStringLiteral("nome-verso") : QStringLiteral("nomes-verso"));
    }
    QString formsNotice(const Book&) const override { return {}; }
    QString grid(const Book&) const override { return QStringLiteral("<p align=center>@fig:grid@</p>"); }
    QString exampleLink(const Book&, const ExampleCircuit&) const override { return {}; }
};

} // namespace

const Medium& Paper()
{
    static const PaperMedium paper;
    return paper;
}

const QString Book::kExercisesFirstPage = QStringLiteral("exercicios");
const QString Book::kExercisesLastPage = QStringLiteral("exercicios-fim");

QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QString WithUnit(Real value, const char* unit)
{
    return Escaped(Number(value) + QChar(0x00A0) + QString::fromUtf8(unit));
}

// (Ruled tables lose the text after them when printed.)
QString Row(std::size_t index)
{
    return index % 2 == 0 ? QStringLiteral("<tr>") : QStringLiteral("<tr bgcolor=#f0f0f0>");
}

QString SheetKey(const QString& number)
{
    return QString(number).replace(u'.', u'-');
}

QString ExampleFileName(const ExampleCircuit& e)
{
    return QString::fromLatin1(e.fileName) + QStringLiteral(".obx1");
}

QStringList Lines(const QString& part)
{
    QStringList list;
    for (const QString& line : part.split(u'\n')) {
        if (!line.trimmed().isEmpty())
            list << line.trimmed();
    }
    return list;
}

Book::Book(Edition edition, std::span<const ExampleCircuit> examples, QString folder, const Medium& medium,
           QMap<QString, int> studentPages)
    : edition_(edition), examples_(examples), folder_(std::move(folder)), medium_(medium), phrases_(Phrases()),
      studentPages_(std::move(studentPages))
{
}

bool Book::teacher() const
{
    return edition_ == Edition::Teacher;
}

TextScope Book::scope(const ExampleCircuit* e, const CircuitParams* circuit, const CircuitParams* question) const
{
    TextScope s{edition_, examples_, e, circuit, question, {}};
    for (const char* label : kLabels) {
        const QString name = QString::fromLatin1(label);
        s.blocks.insert(name, Fill(phrases_.value(name), TextScope{edition_, examples_, nullptr, nullptr, nullptr, {}}));
    }
    return s;
}

QString Book::phrase(const QString& name, const TextScope& s) const
{
    const auto found = phrases_.find(name);
    if (found == phrases_.end())
        throw std::runtime_error("no phrase " + name.toStdString());
    return Fill(found.value(), s);
}

// A note for the teacher, framed, or nothing when there is none.
QString Book::note(const QString& text) const
{
    return text.isEmpty() ? QString()
                          : QStringLiteral("<p class=note><b>%1</b> %2</p>").arg(phrase(QStringLiteral("rotulo-nota")), text);
}

QString Book::answerCells(const CircuitResult& r, const QString& first) const
{
    return QStringLiteral("<td align=right class=answer>%1</td><td align=right class=answer>%2</td>"
                          "<td align=center class=answer>%3</td></tr>")
        .arg(first.isEmpty() ? WithUnit(r.Vx, "V") : first, WithUnit(r.Vo, "V"), saturated(r));
}

QString Book::blankCells()
{
    return QStringLiteral("<td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>");
}

// A roteiro, on pages of its own, framed by modelo-roteiro.html with the
// parts of its own file.
QString Book::lab(const ExampleCircuit& e, int number) const
{
    const QString name = QString::fromLatin1(e.fileName);
    const QMap<QString, QString> parts = TextParts(TextFile(QStringLiteral("roteiros/") + name + QStringLiteral(".html")));
    const CircuitParams question = Changed(e.params, e.question);
    TextScope s = scope(&e, &e.params, &question);
    // A roteiro done at home alone says so on its sheet ("individual").
    const bool individual = parts.contains(QStringLiteral("individual"));
    for (const char* part : {"objetivo", "preparo", "calculo", "procedimento", "casos", "pergunta", "resposta", "nota"}) {
        const auto found = parts.find(QString::fromLatin1(part));
        if (found == parts.end())
            throw std::runtime_error("the roteiro " + name.toStdString() + " has no part " + part);
        s.blocks.insert(QString::fromLatin1(part), Fill(found.value(), s));
    }
    s.blocks[QStringLiteral("nota")] = note(s.blocks.value(QStringLiteral("nota")));
    // A roteiro on the differential gain has a results row for each Ad run,
    // one line each: on the file's circuit, and on the question's.
    qsizetype optional = individual ? 1 : 0;
    QString adCase[2];
    for (const int k : {0, 1}) {
        const auto found = parts.find(k == 0 ? QStringLiteral("caso-ad") : QStringLiteral("caso-ad-pergunta"));
        if (found != parts.end()) {
            adCase[k] = Fill(found.value(), s).trimmed();
            ++optional;
        }
    }
    if (parts.size() != 8 + optional)
        throw std::runtime_error("the roteiro " + name.toStdString() + " has parts of no use");
    s.blocks.insert(QStringLiteral("numero"), LabNumber(examples_, name));
    s.blocks.insert(QStringLiteral("titulo"), Escaped(QString::fromUtf8(e.title)));
    // In the teacher's edition the first follows the chapter's
    // introduction; every other one, and every student's sheet, starts a
    // page, so that a roteiro can be handed out by itself.
    s.blocks.insert(QStringLiteral("quebra"), number == 1 && teacher()
                                                  ? QString()
                                                  : QStringLiteral(" style=\"page-break-before: always\""));
    const int page = studentPages_.value(LabNumber(examples_, name));
    s.blocks.insert(QStringLiteral("pagina-aluno"), studentPagesNote(page, page + 1));
    s.blocks.insert(QStringLiteral("valores"),
                    valuesTable(e.params, phrase(QStringLiteral("legenda-valores"), scope(&e, &e.params))));
    s.blocks.insert(QStringLiteral("resultados"), resultsTable(e, Lines(s.blocks.value(QStringLiteral("casos"))), adCase[0], adCase[1]));
    s.blocks.insert(QStringLiteral("mostra"), display(e, e.params));
    s.blocks.insert(QStringLiteral("linhas-calculo"), writingLines(11));
    s.blocks.insert(QStringLiteral("linhas-comparacao"), writingLines(9));
    s.blocks.insert(QStringLiteral("linhas-resposta"), writingLines(9));
    s.blocks.insert(QStringLiteral("nomes"), individual ? phrase(QStringLiteral("nome")) + phrase(QStringLiteral("individual"))
                                                        : phrase(QStringLiteral("nomes")));
    s.blocks.insert(QStringLiteral("nomes-verso"), medium_.backNames(*this, individual));
    s.blocks.insert(QStringLiteral("folha-inicio"),
                    medium_.sheetStart(SheetKey(LabNumber(examples_, name)), phrase(QStringLiteral("folha-roteiro")).arg(LabNumber(examples_, name))));
    s.blocks.insert(QStringLiteral("folha-fim"), medium_.sheetEnd(*this));
    s.blocks.insert(QStringLiteral("visto"), individual ? QString() : phrase(QStringLiteral("visto")));
    s.blocks.insert(QStringLiteral("abrir"), medium_.exampleLink(*this, e));
    return Fill(TextFile(QStringLiteral("modelo-roteiro.html")), s);
}

QString Book::labs() const
{
    QString html;
    int n = 0;
    for (const ExampleCircuit& e : examples_)
        html += lab(e, ++n);
    return html;
}
QString Book::exercises() const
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
        s.blocks.insert(QStringLiteral("linhas-resposta"), writingLines(kExerciseLines));
        html += Fill(TextFile(QStringLiteral("modelo-exercicio.html")), s);
    }
    return html;
}

// Every question and exercise with its answer, on one page.
QString Book::answerKey() const
{
    const QStringList head = Lines(phrase(QStringLiteral("gabarito-cabecalho")));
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
        html += Row(n++) + QStringLiteral("<td>%1</td><td>%2</td></tr>").arg(LabNumber(examples_, name), answer);
    }
    const ExampleCircuit& inv = ExampleNamed(examples_, "inversor");
    html += Row(n++) + QStringLiteral("<td>%1</td><td>%2</td></tr>")
                           .arg(scopeLabNumber(examples_.size()),
                                phrase(QStringLiteral("resposta-osciloscopio"), scope(&inv, &inv.params)));
    int k = 0;
    for (const Exercise& x : kExercises) {
        ++k;
        const ExampleCircuit& e = ExampleNamed(examples_, x.example);
        const CircuitParams p = Changed(e.params, x.question);
        const QString answer =
            Fill(TextParts(TextFile(QStringLiteral("exercicios/%1.html").arg(k, 2, 10, QChar(u'0')))).value(QStringLiteral("resposta")),
                 scope(&e, &p));
        html += Row(n++) + QStringLiteral("<td>Ex. %1</td><td>%2</td></tr>").arg(k).arg(answer);
    }
    return html + QStringLiteral("</table>");
}
// "No manual do aluno: páginas 9 e 10.", or nothing when the student's
// pages are not known (in the student's edition).
QString Book::studentPagesNote(int first, int last) const
{
    if (first <= 0)
        return {};
    if (last <= first)
        return phrase(QStringLiteral("pagina-aluno-uma")).arg(first);
    return phrase(last == first + 1 ? QStringLiteral("pagina-aluno") : QStringLiteral("pagina-aluno-faixa"))
        .arg(first)
        .arg(last);
}

// The curve's sound, as the oscilloscope plays it: for section 8 and the
// keys' table.
QMap<QString, QString> SoundMarks()
{
    // The scale Arquivo → Novo's limits give, over the bench's span.
    const PitchScale novo = PitchScale::ForLimits(NewCircuit().LimInf, NewCircuit().LimSup);
    const double novoSemitones =
        12 * std::log2(novo.Frequency(PitchScale::kBenchVolts) / novo.Frequency(-PitchScale::kBenchVolts));
    // The silence P leaves for its sentence, as characters a second (any
    // sentence between the wait's bounds gives the same rate).
    constexpr std::size_t kSample = 100;
    return {
        {QStringLiteral("som-grave"), WithUnit(PitchScale::kLowHz, "Hz")},
        {QStringLiteral("som-agudo"), WithUnit(PitchScale::kHighHz, "Hz")},
        {QStringLiteral("som-escala"), WithUnit(PitchScale::kBenchVolts, "V")},
        {QStringLiteral("som-curva"), WithUnit(CurveSound::kSweepSeconds, "s")},
        {QStringLiteral("som-meio"), WithUnit(std::nearbyint(PitchScale{}.Frequency(0) * 10) / 10, "Hz")},
        // The bench's scale: its three octaves over twice its half span.
        {QStringLiteral("som-oitava"),
         WithUnit(2 * PitchScale::kBenchVolts / std::log2(PitchScale::kHighHz / PitchScale::kLowHz), "V")},
        // The X-Y curve ticks each volt of the input, a wide one ten times,
        // a hundred times as far apart: at most one more tick than the
        // spaces between them.
        {QStringLiteral("som-tiques"), Number(kMostTicks + 1)},
        {QStringLiteral("som-tique-largo"), WithUnit(kTickWidening * SoundCurve{}.tickEvery / 1000, "V")},
        {QStringLiteral("som-tique-mais-largo"),
         WithUnit(kTickWidening * kTickWidening * SoundCurve{}.tickEvery / 1000, "V")},
        // What Arquivo → Novo puts in the limits, which fix the sound's scale.
        {QStringLiteral("novo-LimInf"), WithUnit(NewCircuit().LimInf, "V")},
        {QStringLiteral("novo-LimSup"), WithUnit(NewCircuit().LimSup, "V")},
        {QStringLiteral("som-novo-semitom"), Number(std::nearbyint(novoSemitones * 1000) / 1000)},
        {QStringLiteral("som-caracteres"),
         Number(std::nearbyint(double(kSample) / SweepLeadSeconds(kSample)))},
    };
}

// The generated blocks the sections name.
QMap<QString, QString> Book::blocks() const
{
    const ExampleCircuit& inv = ExampleNamed(examples_, "inversor");
    // A tie the binary format holds exactly: 125 mV is 1/8 V, and a quarter
    // of it lies exactly halfway between two steps of the display.
    CircuitParams tie = NewCircuit();
    tie.Vi2 = 125;
    tie.R2 = 3;
    tie.Rx = 1;
    const double exact = double(tie.Vi2) / 1000 * tie.Rx / (tie.R2 + tie.Rx);
    const int activityPage = studentPages_.value(QStringLiteral("%1.1").arg(kLabSection + 1));
    // The oscilloscope's roteiro follows the examples' own, on the inversor.
    const QString scopeNumber = scopeLabNumber(examples_.size());
    const int scopePage = studentPages_.value(scopeNumber);
    const TextScope onInverter = scope(&inv, &inv.params);
    QMap<QString, QString> marks{
        {QStringLiteral("pagina-atividade"), studentPagesNote(activityPage, activityPage + 1)},
        {QStringLiteral("pagina-exercicios"),
         studentPagesNote(studentPages_.value(kExercisesFirstPage), studentPages_.value(kExercisesLastPage))},
        {QStringLiteral("titulo"), Escaped(Title(edition_))},
        // The teacher's roteiros follow the chapter's introduction; the
        // student's start on the front of a leaf, and the introduction goes
        // where that leaves room (StartSheetsOnAFront).
        {QStringLiteral("quebra-roteiros"), teacher() ? QStringLiteral(" style=\"page-break-before: always\"") : QString()},
        {QStringLiteral("total-roteiros"), QString::number(examples_.size() + kRoteiroCount - kExampleCount)},
        {QStringLiteral("total-exemplos"), QString::number(examples_.size())},
        {QStringLiteral("tabela-campos"), fieldTable()},
        {QStringLiteral("tabela-teclas"), keysTable()},
        {QStringLiteral("figura-esquema"), QStringLiteral("<p align=center>@fig:schematic@</p>")},
        {QStringLiteral("figura-janela"), QStringLiteral("<p align=center>@fig:window@</p>")},
        {QStringLiteral("figura-transferencia"), QStringLiteral("<p align=center>@fig:transfer@</p>")},
        {QStringLiteral("figura-grade"), medium_.grid(*this)},
        {QStringLiteral("tabela-exemplos"), summary()},
        {QStringLiteral("listagem-inversor"), fileListing(QDir(folder_).filePath(ExampleFileName(inv)))},
        {QStringLiteral("empate-Vi2"), WithUnit(tie.Vi2, "mV")},
        {QStringLiteral("empate-R2"), WithUnit(tie.R2, "Ω")},
        {QStringLiteral("empate-Rx"), WithUnit(tie.Rx, "Ω")},
        {QStringLiteral("empate-exato"), QString::number(exact, 'f', 5).replace(u'.', u',') + QStringLiteral("&nbsp;V")},
        {QStringLiteral("empate-Vx"), WithUnit(EvaluateCircuit(tie).Vx, "V")},
        {QStringLiteral("varredura-de"), WithUnit(kSweepFromMv, "mV")},
        {QStringLiteral("varredura-ate"), WithUnit(kSweepToMv, "mV")},
        {QStringLiteral("varredura-passo"), WithUnit(kSweepStepMv, "mV")},
        {QStringLiteral("varredura-pontos"), QString::number((kSweepToMv - kSweepFromMv) / kSweepStepMv + 1)},
        {QStringLiteral("autor"), Escaped(QString::fromUtf16(product::kAuthor))},
        {QStringLiteral("contato"), Escaped(QString::fromUtf16(product::kContact))},
        {QStringLiteral("pagina"), Escaped(QString::fromUtf16(product::kHomePage))},
        {QStringLiteral("tabela-varredura"), sweepTable()},
        {QStringLiteral("abrir-inversor"), medium_.exampleLink(*this, ExampleNamed(examples_, "inversor"))},
        {QStringLiteral("nomes"), phrase(QStringLiteral("nomes"))},
        {QStringLiteral("nome"), phrase(QStringLiteral("nome"))},
        {QStringLiteral("nomes-verso"), medium_.backNames(*this, false)},
        {QStringLiteral("folha-atividade"),
         medium_.sheetStart(QStringLiteral("%1-1").arg(kLabSection + 1), phrase(QStringLiteral("folha-atividade")))},
        {QStringLiteral("folha-exercicios"), medium_.sheetStart(QStringLiteral("%1").arg(kLabSection + 2), phrase(QStringLiteral("folha-exercicios")))},
        {QStringLiteral("folha-bancada"), medium_.sheetStart(QStringLiteral("bancada"), phrase(QStringLiteral("folha-bancada")))},
        {QStringLiteral("folha-fim"), medium_.sheetEnd(*this)},
        {QStringLiteral("folha-osciloscopio"),
         medium_.sheetStart(SheetKey(scopeNumber), phrase(QStringLiteral("folha-roteiro")).arg(scopeNumber))},
        {QStringLiteral("numero-osciloscopio"), scopeNumber},
        // The inversor's button in the browser page's list of examples.
        {QStringLiteral("titulo-inversor"), Escaped(QString::fromUtf8(inv.title))},
        {QStringLiteral("pagina-osciloscopio"), studentPagesNote(scopePage, scopePage + 1)},
        {QStringLiteral("linhas-osciloscopio-calculo"), writingLines(9)},
        {QStringLiteral("linhas-osciloscopio"), writingLines(6)},
        {QStringLiteral("visto"), phrase(QStringLiteral("visto"))},
        {QStringLiteral("resposta-osciloscopio"), phrase(QStringLiteral("resposta-osciloscopio"), onInverter)},
        {QStringLiteral("aviso-formularios"), medium_.formsNotice(*this)},
        {QStringLiteral("tabela-bancada"), benchTable()},
        {QStringLiteral("linhas-bancada"), writingLines(kBenchLines)},
        {QStringLiteral("roteiros"), labs()},
        {QStringLiteral("exercicios"), exercises()},
        {QStringLiteral("gabarito"), teacher() ? answerKey() : QString()},
    };
    marks.insert(SoundMarks());
    return marks;
}

// The book's look, on paper.
const char* const kBookStyle = R"(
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
p.answer { color: #1b5e20; background-color: #eef6ee; }
td.answer { color: #1b5e20; }
p.note { color: #6a1b9a; background-color: #f3eef8; }
p.pageref { font-size: 9pt; color: #404040; }
p.blank { color: #606060; margin-top: 6px; }
hr.line { margin-top: 12px; }
)";

QString Book::html() const
{
    TextScope s = scope();
    s.blocks.insert(blocks());
    QString html;
    for (const char* section : kSections)
        html += Fill(TextFile(QString::fromLatin1(section)), s) + u'\n';
    return keepEquationsWhole(html);
}

} // namespace ombrix::manual
