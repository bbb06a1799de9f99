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

// The keys of the exercises' first and last page among the student's pages
// (beside the sheets' numbers).
const QString kExercisesFirstPage = QStringLiteral("exercicios");
const QString kExercisesLastPage = QStringLiteral("exercicios-fim");

// The pages of the student's edition the exercises fill: from their heading
// to the page before the next section's.
void AddExercisePages(QTextDocument& student, QMap<QString, int>& pages)
{
    const QString heading = QStringLiteral("%1. ").arg(kLabSection + 2);
    const QStringList outline = Outline(student);
    // "31 11. Exercícios"; a level-3 heading's text starts with blanks.
    const auto text = [](const QString& entry) { return entry.mid(entry.indexOf(u' ') + 1); };
    const auto page = [](const QString& entry) { return entry.section(u' ', 0, 0).toInt(); };
    for (qsizetype k = 0; k < outline.size(); ++k) {
        if (!text(outline[k]).startsWith(heading))
            continue;
        pages.insert(kExercisesFirstPage, page(outline[k]));
        int last = PageCount(student);
        for (qsizetype next = k + 1; next < outline.size(); ++next) {
            if (!text(outline[next]).startsWith(u' ')) {
                last = page(outline[next]) - 1;
                break;
            }
        }
        pages.insert(kExercisesLastPage, last);
        return;
    }
    throw std::runtime_error("the student's edition has no exercises' heading");
}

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

// The room on the sheets: the lines under an exercise, the rows of the
// bench's table and the lines its back leaves to explain the deviations.
constexpr int kExerciseLines = 6;
constexpr int kBenchRows = 16;
constexpr int kBenchLines = 26;

// Lines to write on, 7.5 mm apart, as a photocopied sheet needs.
QString writingLines(int count)
{
    return QStringLiteral("<hr class=line>").repeated(count);
}

// A sheet's key in the page's ids and its answers' store: "9-1".
QString sheetKey(const QString& number)
{
    return QString(number).replace(u'.', u'-');
}

// The words a screen reader says for a unit.
QString unitWords(const QString& unit)
{
    if (unit == u"mV")
        return QStringLiteral("em milivolts");
    if (unit == u"V")
        return QStringLiteral("em volts");
    if (unit == QStringLiteral("Ω"))
        return QStringLiteral("em ohms");
    return QStringLiteral("em ") + unit;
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
    // studentPages: for the teacher's edition, the page each sheet starts
    // on in the student's, by its number ("9.1").
    // page: the text is for the accessible page, whose sheets are forms.
    Writer(Edition edition, std::span<const ExampleCircuit> examples, QString folder,
           QMap<QString, int> studentPages = {}, bool page = false)
        : edition_(edition), examples_(examples), folder_(std::move(folder)),
          phrases_(TextParts(TextFile(QStringLiteral("frases.html")))), studentPages_(std::move(studentPages)),
          page_(page)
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
    QString valuesTable(const CircuitParams& p, const QString& title) const;
    QString display(const ExampleCircuit& e, const CircuitParams& p) const;
    QString saturated(const CircuitResult& r) const;
    QString summary() const;
    QString resultsTable(const ExampleCircuit& e, const QStringList& cases, const QString& adCase,
                         const QString& adQuestionCase) const;
    QString lab(const ExampleCircuit& e, int number) const;
    QString labs() const;
    QString sweepTable() const;
    QString benchTable() const;
    QString exercises() const;
    QString answerKey() const;
    QString fileListing(const QString& path) const;
    QString studentPagesNote(int first, int last) const;
    QMap<QString, QString> blocks() const;
    // The accessible page's forms: a sheet's frame, the back's names copied
    // from the front, a table's caption, a cell to type in and the plot of
    // the activity's points. Nothing in the PDF.
    QString sheetStart(const QString& key, const QString& label) const;
    QString sheetEnd() const;
    QString backNames(bool individual) const;
    QString caption(const QString& text) const;
    QString cellField(const QString& key, const QString& name, const QString& labelledBy) const;
    QString sweepPlot() const;

    Edition edition_;
    std::span<const ExampleCircuit> examples_;
    QString folder_;
    QMap<QString, QString> phrases_;
    QMap<QString, int> studentPages_;
    bool page_;
};

QString Writer::fieldTable() const
{
    const QStringList meaning = lines(phrase(QStringLiteral("campos")));
    if (meaning.size() != qsizetype(kFieldCount))
        throw std::runtime_error("the phrase campos has not one line per field");
    QString html = QStringLiteral("<table class=grid width=100% cellspacing=0 cellpadding=3>") +
                   caption(phrase(QStringLiteral("legenda-campos"))) + QStringLiteral("<tr>");
    const QStringList head = lines(phrase(QStringLiteral("campos-cabecalho")));
    const int widths[] = {10, 37, 10, 13, 19, 11};
    for (qsizetype k = 0; k < head.size() && k < 6; ++k)
        html += QStringLiteral("<th width=%1%>%2</th>").arg(widths[k]).arg(head[k]);
    html += QStringLiteral("</tr>");
    const QString free = phrase(QStringLiteral("sem-limite"));
    for (std::size_t k = 0; k < kFieldCount; ++k) {
        const FieldInfo& f = kFields[k];
        const bool unbounded = f.minValue == f.maxValue;
        html += row(k) + QStringLiteral("<%7>%1</%8><td>%2</td><td>%3</td><td align=right>%4</td>"
                                        "<td align=right>%5</td><td align=right>%6</td></tr>")
                             .arg(QString::fromLatin1(f.name), meaning[qsizetype(k)], QString::fromUtf8(kUnits[k]),
                                  unbounded ? free : esc(Number(f.minValue)),
                                  unbounded ? free : esc(Number(f.maxValue)), esc(Number(f.newValue)),
                                  page_ ? QStringLiteral("th scope=row") : QStringLiteral("td"),
                                  page_ ? QStringLiteral("th") : QStringLiteral("td"));
    }
    return html + QStringLiteral("</table>");
}

// The eight values of a circuit: as the text writes them, and as they are
// typed into the fields.
QString Writer::valuesTable(const CircuitParams& p, const QString& title) const
{
    const QStringList head = lines(phrase(QStringLiteral("valores-cabecalho")));
    QString html = QStringLiteral("<table class=grid width=70% cellspacing=0 cellpadding=2>%4"
                                  "<tr><th width=22%>%1</th><th width=42%>%2</th><th width=36%>%3</th></tr>")
                       .arg(head.value(0), head.value(1), head.value(2), caption(title));
    const QString first = page_ ? QStringLiteral("<tr><th scope=row>%1</th>") : QStringLiteral("<td>%1</td>");
    for (std::size_t k = 0; k < kFieldCount; ++k) {
        const FieldInfo& f = kFields[k];
        const std::int32_t value = p.*f.member;
        html += (page_ ? QString() : row(k)) + first.arg(QString::fromLatin1(f.name)) +
                QStringLiteral("<td align=right>%1</td><td align=right><tt>%2</tt></td></tr>")
                    .arg(withUnit(value, kUnits[k]), QString::number(value));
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
                                              "<tr><th width=7%>%1</th><th width=31%>%2</th><th width=31%>%3</th>"
                                              "<th width=10%>Vx</th><th width=9%>Vo</th><th width=12%>%4</th></tr>")
                                   .arg(head.value(0), head.value(1), head.value(2), head.value(3))
                             : QStringLiteral("<table class=grid width=100% cellspacing=0 cellpadding=3>%4"
                                              "<tr><th width=8%>%1</th><th width=55%>%2</th>"
                                              "<th width=37%>%3</th></tr>")
                                   .arg(head.value(0), head.value(1), head.value(2),
                                        caption(phrase(QStringLiteral("legenda-exemplos"))));
    std::size_t n = 0;
    for (const ExampleCircuit& e : examples_) {
        // A file name is not broken across lines: it is copied as it is.
        html += row(n) + QStringLiteral("<td>%1</td><td>%2</td><td nowrap>%3</td>")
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
// The rows: the file's values, its Ad run (adCase, when the roteiro has
// one), the pair's own cases, the question, and the question's Ad run.
QString Writer::resultsTable(const ExampleCircuit& e, const QStringList& cases, const QString& adCase,
                             const QString& adQuestionCase) const
{
    const QStringList head = lines(phrase(QStringLiteral("resultados-cabecalho")));
    // The student writes a reading such as "0,6364 V" in each row: 8 mm
    // or more.
    const QString number = LabNumber(examples_, QString::fromLatin1(e.fileName));
    const QString key = sheetKey(number);
    QString html = QStringLiteral("<table class=grid width=100% cellspacing=0 cellpadding=%1>%4"
                                  "<tr><th width=46%%5>%2</th><th width=18%%6>Vx</th><th width=18%%7>Vo</th>"
                                  "<th width=18%%8>%3</th></tr>")
                       .arg(teacher() ? 2 : 9)
                       .arg(head.value(0), head.value(1),
                            caption(phrase(QStringLiteral("legenda-resultados")).arg(number)));
    const QStringList columns{QStringLiteral("caso"), QStringLiteral("vx"), QStringLiteral("vo"), QStringLiteral("sat")};
    for (const QString& c : columns)
        html = html.arg(page_ ? QStringLiteral(" scope=col id=f%1-c-%2").arg(key, c) : QString());
    const CircuitParams question = Changed(e.params, e.question);
    struct Case {
        QString name;
        const CircuitParams* circuit;
    };
    const CircuitParams fileProbe = adCase.isEmpty() ? e.params : DifferentialProbe(e.params);
    const CircuitParams questionProbe = adQuestionCase.isEmpty() ? question : DifferentialProbe(question);
    std::vector<Case> rows{{phrase(QStringLiteral("caso-arquivo"), scope(&e, &e.params)), &e.params}};
    if (!adCase.isEmpty())
        rows.push_back({adCase, &fileProbe});
    for (const QString& c : cases)
        rows.push_back({c, nullptr});
    rows.push_back({phrase(QStringLiteral("caso-questao"), scope(&e, &e.params, &question)), &question});
    if (!adQuestionCase.isEmpty())
        rows.push_back({adQuestionCase, &questionProbe});
    std::size_t n = 0;
    for (const Case& c : rows) {
        if (page_) {
            // The row's head is its case, with a field for each value the
            // case leaves to the pair ("Rx = ______ Ω"); the row's cells are
            // named by it and by their column.
            const QString rowId = QStringLiteral("f%1-r%2").arg(key).arg(n + 1);
            static const QRegularExpression blank(QStringLiteral("([A-Za-z0-9]+) = _{3,}(?:&nbsp;|\\s|\u00a0)*(mV|V|Ω)"));
            QString caseHead;
            qsizetype from = 0;
            int k = 0;
            for (auto it = blank.globalMatch(c.name); it.hasNext();) {
                const auto m = it.next();
                ++k;
                caseHead += c.name.mid(from, m.capturedStart() - from) +
                        QStringLiteral("%1 = <input type=text id=%2-v%3 name=r%4-v%3 size=7 aria-label=\"%1, %5, linha %4\"> %6")
                            .arg(m.captured(1), rowId)
                            .arg(k)
                            .arg(n + 1)
                            .arg(unitWords(m.captured(2)), m.captured(2));
                from = m.capturedEnd();
            }
            caseHead += c.name.mid(from);
            // A head with fields names its row's cells by its words alone,
            // "Rx, linha 2": a field's own name, or what was typed in it,
            // is no part of theirs.
            QString words = c.name;
            words.replace(blank, QStringLiteral("\\1")).replace(QStringLiteral(" = "), QStringLiteral(" "));
            const QString rowName = k == 0 ? QString()
                                           : QStringLiteral(" aria-label=\"%1, linha %2\"").arg(words.simplified().toHtmlEscaped()).arg(n + 1);
            html += QStringLiteral("<tr><th scope=row id=%1%3>%2</th>").arg(rowId, caseHead, rowName);
            for (const QString& column : columns.mid(1))
                html += QStringLiteral("<td>%1</td>")
                            .arg(cellField(key, QStringLiteral("r%1-%2").arg(n + 1).arg(column),
                                           QStringLiteral("%1 f%2-c-%3").arg(rowId, key, column)));
            html += QStringLiteral("</tr>");
            ++n;
            continue;
        }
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
    s.blocks.insert(QStringLiteral("titulo"), esc(QString::fromUtf8(e.title)));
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
    s.blocks.insert(QStringLiteral("resultados"), resultsTable(e, lines(s.blocks.value(QStringLiteral("casos"))), adCase[0], adCase[1]));
    s.blocks.insert(QStringLiteral("mostra"), display(e, e.params));
    s.blocks.insert(QStringLiteral("linhas-calculo"), writingLines(11));
    s.blocks.insert(QStringLiteral("linhas-comparacao"), writingLines(9));
    s.blocks.insert(QStringLiteral("linhas-resposta"), writingLines(9));
    s.blocks.insert(QStringLiteral("nomes"), individual ? phrase(QStringLiteral("nome")) + phrase(QStringLiteral("individual"))
                                                        : phrase(QStringLiteral("nomes")));
    s.blocks.insert(QStringLiteral("nomes-verso"), backNames(individual));
    s.blocks.insert(QStringLiteral("folha-inicio"),
                    sheetStart(sheetKey(LabNumber(examples_, name)), phrase(QStringLiteral("folha-roteiro")).arg(LabNumber(examples_, name))));
    s.blocks.insert(QStringLiteral("folha-fim"), sheetEnd());
    s.blocks.insert(QStringLiteral("visto"), individual ? QString() : phrase(QStringLiteral("visto")));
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
    const QString key = sheetKey(QStringLiteral("%1.1").arg(kLabSection + 1));
    const QStringList columns{QStringLiteral("vi1"), QStringLiteral("calc"), QStringLiteral("prog"), QStringLiteral("sat")};
    QString html = QStringLiteral("<table class=grid width=80% cellspacing=0 cellpadding=%1%5>%6"
                                  "<tr><th width=20%%7>Vi1</th><th width=30%%8>%2</th><th width=30%%9>%3</th>"
                                  "<th width=20%%10>%4</th></tr>")
                       // The student writes in the rows: as tall as the answer lines.
                       .arg(teacher() ? 2 : 7)
                       .arg(head.value(0), head.value(1), head.value(2),
                            page_ ? QStringLiteral(" id=f%1-pontos").arg(key) : QString(),
                            caption(phrase(QStringLiteral("legenda-varredura"))));
    for (const QString& c : columns)
        html = html.arg(page_ ? QStringLiteral(" scope=col id=f%1-c-%2").arg(key, c) : QString());
    std::size_t n = 0;
    for (std::int32_t mv = kSweepFromMv; mv <= kSweepToMv; mv += kSweepStepMv) {
        CircuitParams p = inv.params;
        p.Vi1 = mv;
        const CircuitResult r = EvaluateCircuit(p);
        if (page_) {
            // Each row a point: Vi1 its head, the three cells to type in.
            const QString rowId = QStringLiteral("f%1-p%2").arg(key).arg(n + 1);
            html += QStringLiteral("<tr data-vi1=%1><th scope=row id=%2 align=right>%3</th>")
                        .arg(mv)
                        .arg(rowId, withUnit(mv, "mV"));
            for (const QString& column : columns.mid(1))
                html += QStringLiteral("<td>%1</td>")
                            .arg(cellField(key, QStringLiteral("p%1-%2").arg(n + 1).arg(column),
                                           QStringLiteral("%1 f%2-c-%3").arg(rowId, key, column)));
            html += QStringLiteral("</tr>");
            ++n;
            continue;
        }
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

// The table of the bench's measurements: a row for each case a pair
// measures in a bench class.
QString Writer::benchTable() const
{
    const QStringList head = lines(phrase(QStringLiteral("bancada-cabecalho")));
    const QString key = QStringLiteral("bancada");
    QString html = QStringLiteral("<table class=grid width=100% cellspacing=0 cellpadding=%1>").arg(teacher() ? 2 : 9) +
                   caption(phrase(QStringLiteral("legenda-bancada"))) + QStringLiteral("<tr>");
    const int widths[] = {30, 14, 14, 14, 14, 14};
    if (head.size() != qsizetype(std::size(widths)))
        throw std::runtime_error("the phrase bancada-cabecalho has not one line per column");
    for (qsizetype k = 0; k < head.size(); ++k) {
        html += QStringLiteral("<th width=%1%%3>%2</th>")
                    .arg(widths[k])
                    .arg(head[k], page_ ? QStringLiteral(" scope=col id=f%1-c%2").arg(key).arg(k) : QString());
    }
    html += QStringLiteral("</tr>");
    for (int n = 0; n < (teacher() ? 2 : kBenchRows); ++n) {
        if (!page_) {
            html += row(std::size_t(n)) + QStringLiteral("<td>&nbsp;</td>").repeated(head.size()) + QStringLiteral("</tr>");
            continue;
        }
        // The first cell names the case: it heads the row.
        const QString rowId = QStringLiteral("f%1-l%2").arg(key).arg(n + 1);
        html += QStringLiteral("<tr><td><input type=text id=%1 name=l%2-c0 aria-label=\"%3\"></td>")
                    .arg(rowId)
                    .arg(n + 1)
                    .arg(phrase(QStringLiteral("bancada-linha")).arg(n + 1).arg(head.value(0)));
        for (qsizetype k = 1; k < head.size(); ++k)
            html += QStringLiteral("<td><input type=text id=%1-c%2 name=l%3-c%2 size=8 aria-label=\"%4\"></td>")
                        .arg(rowId)
                        .arg(k)
                        .arg(n + 1)
                        .arg(phrase(QStringLiteral("bancada-linha")).arg(n + 1).arg(head[k]));
        html += QStringLiteral("</tr>");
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
        s.blocks.insert(QStringLiteral("linhas-resposta"), writingLines(kExerciseLines));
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
    QString html = QStringLiteral("<table class=listing cellspacing=0 cellpadding=1>%3<tr><th align=right>%1&nbsp;&nbsp;</th>"
                                  "<th align=left>%2</th></tr>")
                       .arg(head.value(0), head.value(1),
                            caption(phrase(QStringLiteral("legenda-listagem")).arg(esc(QFileInfo(path).fileName()))));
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

// "No manual do aluno: páginas 9 e 10.", or nothing when the student's
// pages are not known (in the student's edition).
QString Writer::studentPagesNote(int first, int last) const
{
    if (first <= 0)
        return {};
    if (last <= first)
        return phrase(QStringLiteral("pagina-aluno-uma")).arg(first);
    return phrase(last == first + 1 ? QStringLiteral("pagina-aluno") : QStringLiteral("pagina-aluno-faixa"))
        .arg(first)
        .arg(last);
}

QString Writer::sheetStart(const QString& key, const QString& label) const
{
    if (!page_)
        return {};
    return QStringLiteral("<section class=folha data-folha=\"%1\" aria-label=\"%2\">").arg(key, label);
}

QString Writer::sheetEnd() const
{
    if (!page_)
        return {};
    return phrase(QStringLiteral("acoes-folha")) + QStringLiteral("</section>");
}

// On paper the back of a sheet repeats the names; on the page they are
// copied there from the front's fields, for printing.
QString Writer::backNames(bool individual) const
{
    if (!page_)
        return phrase(individual ? QStringLiteral("nome-verso") : QStringLiteral("nomes-verso"));
    return phrase(individual ? QStringLiteral("nome-verso-pagina") : QStringLiteral("nomes-verso-pagina"));
}

QString Writer::caption(const QString& text) const
{
    return page_ ? QStringLiteral("<caption>%1</caption>").arg(text) : QString();
}

QString Writer::cellField(const QString& key, const QString& name, const QString& labelledBy) const
{
    return QStringLiteral("<input type=text id=f%1-%2 name=%2 size=8 aria-labelledby=\"%3\">").arg(key, name, labelledBy);
}

// The activity's plot on the page: the axes and their scales from the
// activity's sweep and the inversor's limits; the page's script draws the
// points typed in the table's column "Vo no programa" and says them in
// words below it.
QString Writer::sweepPlot() const
{
    const CircuitParams inv = ExampleNamed(examples_, "inversor").params;
    const int yMin = inv.LimInf - 1;
    const int yMax = inv.LimSup + 1;
    // The drawing's frame, in its own units: 40 to 460 across, 20 to 320 down.
    constexpr int left = 60, right = 460, top = 20, bottom = 320;
    const auto x = [&](int mv) { return left + (mv - kSweepFromMv) * (right - left) / (kSweepToMv - kSweepFromMv); };
    const auto y = [&](int v) { return top + (yMax - v) * (bottom - top) / (yMax - yMin); };
    QString svg = QStringLiteral("<svg id=grafico-10-1 class=grafico viewBox=\"0 0 480 360\" width=480 height=360 "
                                 "role=img aria-labelledby=\"grafico-titulo grafico-texto\" data-x-min=%1 data-x-max=%2 "
                                 "data-y-min=%3 data-y-max=%4 data-left=%5 data-right=%6 data-top=%7 data-bottom=%8>")
                      .arg(kSweepFromMv)
                      .arg(kSweepToMv)
                      .arg(yMin)
                      .arg(yMax)
                      .arg(left)
                      .arg(right)
                      .arg(top)
                      .arg(bottom);
    svg += QStringLiteral("<g class=grade>");
    for (int mv = kSweepFromMv; mv <= kSweepToMv; mv += kSweepStepMv)
        svg += QStringLiteral("<line x1=%1 y1=%2 x2=%1 y2=%3></line>").arg(x(mv)).arg(top).arg(bottom);
    for (int v = yMin; v <= yMax; ++v)
        svg += QStringLiteral("<line x1=%1 y1=%2 x2=%3 y2=%2></line>").arg(left).arg(y(v)).arg(right);
    svg += QStringLiteral("</g><g class=eixos><line x1=%1 y1=%2 x2=%3 y2=%2></line><line x1=%4 y1=%5 x2=%4 y2=%6></line></g>")
               .arg(left)
               .arg(y(0))
               .arg(right)
               .arg(x(0))
               .arg(top)
               .arg(bottom);
    svg += QStringLiteral("<g class=escala>");
    for (int mv = kSweepFromMv; mv <= kSweepToMv; mv += 4 * kSweepStepMv)
        svg += QStringLiteral("<text x=%1 y=%2 text-anchor=middle>%3</text>").arg(x(mv)).arg(bottom + 16).arg(esc(Number(mv)));
    for (int v = yMin + 1; v <= yMax - 1; v += 5)
        svg += QStringLiteral("<text x=%1 y=%2 text-anchor=end>%3</text>").arg(left - 6).arg(y(v) + 4).arg(esc(Number(v)));
    svg += QStringLiteral("<text x=%1 y=%2 text-anchor=middle>%3</text>")
               .arg((left + right) / 2)
               .arg(bottom + 36)
               .arg(phrase(QStringLiteral("grafico-eixo-x")));
    svg += QStringLiteral("<text x=14 y=%1 text-anchor=middle transform=\"rotate(-90 14 %1)\">%2</text>")
               .arg((top + bottom) / 2)
               .arg(phrase(QStringLiteral("grafico-eixo-y")));
    svg += QStringLiteral("</g><polyline class=curva points=\"\"></polyline><g class=pontos></g></svg>");
    return phrase(QStringLiteral("grafico")).arg(svg);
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
    const int activityPage = studentPages_.value(QStringLiteral("%1.1").arg(kLabSection + 1));
    return {
        {QStringLiteral("pagina-atividade"), studentPagesNote(activityPage, activityPage + 1)},
        {QStringLiteral("pagina-exercicios"),
         studentPagesNote(studentPages_.value(kExercisesFirstPage), studentPages_.value(kExercisesLastPage))},
        {QStringLiteral("titulo"), esc(Title(edition_))},
        // The teacher's roteiros follow the chapter's introduction; the
        // student's start on the front of a leaf, and the introduction goes
        // where that leaves room (StartSheetsOnAFront).
        {QStringLiteral("quebra-roteiros"), teacher() ? QStringLiteral(" style=\"page-break-before: always\"") : QString()},
        {QStringLiteral("total-roteiros"), QString::number(examples_.size())},
        {QStringLiteral("tabela-campos"), fieldTable()},
        {QStringLiteral("figura-esquema"), QStringLiteral("<p align=center>@fig:schematic@</p>")},
        {QStringLiteral("figura-janela"), QStringLiteral("<p align=center>@fig:window@</p>")},
        {QStringLiteral("figura-transferencia"), QStringLiteral("<p align=center>@fig:transfer@</p>")},
        {QStringLiteral("figura-grade"), page_ ? sweepPlot() : QStringLiteral("<p align=center>@fig:grid@</p>")},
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
        {QStringLiteral("nomes-verso"), backNames(false)},
        {QStringLiteral("folha-atividade"),
         sheetStart(QStringLiteral("%1-1").arg(kLabSection + 1), phrase(QStringLiteral("folha-atividade")))},
        {QStringLiteral("folha-exercicios"), sheetStart(QStringLiteral("%1").arg(kLabSection + 2), phrase(QStringLiteral("folha-exercicios")))},
        {QStringLiteral("folha-bancada"), sheetStart(QStringLiteral("bancada"), phrase(QStringLiteral("folha-bancada")))},
        {QStringLiteral("folha-fim"), sheetEnd()},
        {QStringLiteral("aviso-formularios"), page_ ? phrase(QStringLiteral("aviso-formularios")) : QString()},
        {QStringLiteral("tabela-bancada"), benchTable()},
        {QStringLiteral("linhas-bancada"), writingLines(kBenchLines)},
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
p.answer { color: #1b5e20; background-color: #eef6ee; }
td.answer { color: #1b5e20; }
p.note { color: #6a1b9a; background-color: #f3eef8; }
p.pageref { font-size: 9pt; color: #404040; }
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

// The page's own style and script for its forms (app/manual/pagina/).
QString PageFile(const QString& name)
{
    QFile file(QStringLiteral(":/pagina/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the page has no " + name.toStdString());
    return QString::fromUtf8(file.readAll());
}

// A field's name from the words that label it: "Nome:" is nome, "Nº:"
// numero, "Cálculo (faça…" calculo, an exercise's "3." exercicio-3.
QString fieldName(const QString& label)
{
    const QString text = QTextDocumentFragment::fromHtml(label).toPlainText().simplified().remove(
        QRegularExpression(QStringLiteral("^[^\\p{L}\\p{N}]+")));
    if (text.startsWith(QStringLiteral("Nº")))
        return QStringLiteral("numero");
    QString word = text.section(u' ', 0, 0).normalized(QString::NormalizationForm_D).toLower();
    word.remove(QRegularExpression(QStringLiteral("[^a-z0-9]")));
    if (!word.isEmpty() && word[0].isDigit())
        return QStringLiteral("exercicio-") + word;
    return word.isEmpty() ? QStringLiteral("campo") : word;
}

// The fields of one sheet of the page, its key "9-1": each run of lines to
// write on becomes a box for text named by the paragraph that asks for it
// (the question, past a "Resposta:"), and each blank of a line to fill in
// ("Nome: ____ Nº: ____") a field named by the words before it.
QString SheetFields(const QString& key, QString sheet)
{
    QMap<QString, int> used;
    const auto unique = [&](const QString& name) {
        const int n = ++used[name];
        return n == 1 ? name : QStringLiteral("%1-%2").arg(name).arg(n);
    };
    static const QRegularExpression lines(QStringLiteral("(?:<hr class=line>)+"));
    static const QRegularExpression answer(QStringLiteral("<p class=blank>\\s*Resposta:\\s*</p>\\s*$"));
    for (QRegularExpressionMatch m = lines.match(sheet); m.hasMatch(); m = lines.match(sheet)) {
        const QString before = sheet.left(m.capturedStart());
        qsizetype asked = before.lastIndexOf(QStringLiteral("<p"));
        if (answer.match(before.mid(asked)).hasMatch())
            asked = before.lastIndexOf(QStringLiteral("<p"), asked - 1);
        if (asked < 0)
            throw std::runtime_error("lines to write on with no question before them");
        const QString question = before.mid(asked, before.indexOf(QStringLiteral("</p>"), asked) - asked);
        const QString name = unique(fieldName(question.mid(question.indexOf(u'>') + 1)));
        const QString id = QStringLiteral("f%1-%2").arg(key, name);
        const int rows = std::min(int(m.capturedLength() / QStringLiteral("<hr class=line>").size()), 10);
        sheet.replace(m.capturedStart(), m.capturedLength(),
                      QStringLiteral("<textarea id=%1 name=%2 rows=%3 aria-labelledby=%1-pergunta></textarea>")
                          .arg(id, name)
                          .arg(rows));
        sheet.insert(asked + 2, QStringLiteral(" id=%1-pergunta").arg(id));
    }
    // The lines with blanks: the label of each is the text since the last
    // blank (past the unit of that one), its unit the word after it when it
    // is one ("mV", "V/mV").
    static const QRegularExpression paragraph(QStringLiteral("<p(\\s[^>]*)?>(.*?)</p>"));
    static const QRegularExpression blank(QStringLiteral("_{3,}(?:/_{3,})*"));
    static const QRegularExpression unitWord(QStringLiteral("^\\s*(mV|V|Ω|kΩ|mA|dB|V/mV|V/V)(?![\\w/])"));
    // The words before a blank, split into the unit of the blank before it
    // and the label of this one.
    struct Words {
        QString unit;  // as written, with the blanks around it
        QString label; // as written
        QString plain; // the label as text, without a closing ":" or "="
    };
    const auto wordsOf = [](const QString& html, bool afterBlank) {
        Words w;
        const auto u = unitWord.match(html);
        if (afterBlank && u.hasMatch()) {
            w.unit = html.left(u.capturedEnd());
            w.label = html.mid(u.capturedEnd());
        } else {
            w.label = html;
        }
        w.plain = QTextDocumentFragment::fromHtml(w.label).toPlainText().simplified().remove(
            QRegularExpression(QStringLiteral("^[^\\p{L}\\p{N}]+")));
        while (w.plain.endsWith(u':') || w.plain.endsWith(u'='))
            w.plain = w.plain.chopped(1).trimmed();
        return w;
    };
    // Labels that come twice on a sheet (a pair's two names) say whose.
    QMap<QString, int> twice;
    for (auto it = paragraph.globalMatch(sheet); it.hasNext();) {
        const QString text = it.next().captured(2);
        qsizetype from = 0;
        for (auto b = blank.globalMatch(text); b.hasNext();) {
            const auto m = b.next();
            ++twice[fieldName(wordsOf(text.mid(from, m.capturedStart() - from), from > 0).label)];
            from = m.capturedEnd();
        }
    }
    QMap<QString, int> seen;
    QString out;
    qsizetype done = 0;
    for (auto it = paragraph.globalMatch(sheet); it.hasNext();) {
        const auto p = it.next();
        const QString text = p.captured(2);
        if (!blank.match(text).hasMatch())
            continue;
        QString line;
        qsizetype from = 0;
        QList<QRegularExpressionMatch> blanks;
        for (auto b = blank.globalMatch(text); b.hasNext();)
            blanks << b.next();
        QString previous;
        for (qsizetype k = 0; k < blanks.size(); ++k) {
            const auto& m = blanks[k];
            const Words words = wordsOf(text.mid(from, m.capturedStart() - from), k > 0);
            const qsizetype next = k + 1 < blanks.size() ? blanks[k + 1].capturedStart() : text.size();
            const auto unit = unitWord.match(text.mid(m.capturedEnd(), next - m.capturedEnd()));
            // "Vi1 = ____ mV e ____ mV": the second is Vi1's second value.
            QString label = words.plain;
            if (QString(label).remove(QRegularExpression(QStringLiteral("\\b(e|ou|a)\\b|\\W"))).size() < 2)
                label = previous.isEmpty() ? QStringLiteral("valor") : previous + QStringLiteral(", outro valor");
            previous = label;
            const QString base = fieldName(words.label.trimmed().isEmpty() ? label : words.label);
            const QString name = unique(base);
            const QString id = QStringLiteral("f%1-%2").arg(key, name);
            QString spoken = label;
            if (twice.value(base) > 1)
                spoken += QStringLiteral(", aluno %1").arg(++seen[base]);
            if (unit.hasMatch())
                spoken += QStringLiteral(", em ") + unit.captured(1);
            // A date is typed as on paper, day/month/year, in one field: a
            // browser's date field is three stops and a button, in its own
            // language's order.
            const bool date = m.captured().contains(u'/');
            if (date)
                spoken += QStringLiteral(" (dia/mês/ano)");
            const bool number = base == u"numero";
            // The blank before the label stays outside it, as written.
            const qsizetype lead = words.label.size() - QString(words.label).remove(QRegularExpression(QStringLiteral("^\\s+"))).size();
            line += words.unit + words.label.left(lead) +
                    QStringLiteral("<label for=%1>%2</label> <input id=%1 name=%3 %4 aria-label=\"%5\">")
                        .arg(id, words.label.mid(lead).trimmed(), name,
                             date ? QStringLiteral("type=text size=10 autocomplete=off") :
                             number ? QStringLiteral("type=text inputmode=numeric size=4") :
                                      QStringLiteral("type=text size=%1").arg(std::max(6, int(m.capturedLength() * 2 / 3))),
                             spoken.toHtmlEscaped());
            from = m.capturedEnd();
        }
        line += text.mid(from);
        QString attributes = p.captured(1);
        if (attributes.contains(QStringLiteral("class=blank")))
            attributes.replace(QStringLiteral("class=blank"), QStringLiteral("class=\"blank campos\""));
        else
            attributes += QStringLiteral(" class=campos");
        out += sheet.mid(done, p.capturedStart() - done) + QStringLiteral("<p%1>%2</p>").arg(attributes, line);
        done = p.capturedEnd();
    }
    return out + sheet.mid(done);
}

// The page's sheets made forms.
QString FormFields(const QString& body)
{
    static const QRegularExpression start(QStringLiteral("<section class=folha data-folha=\"([^\"]+)\""));
    QString out;
    qsizetype done = 0;
    for (auto it = start.globalMatch(body); it.hasNext();) {
        const auto m = it.next();
        const qsizetype end = body.indexOf(QStringLiteral("</section>"), m.capturedStart());
        if (end < 0)
            throw std::runtime_error("a sheet of the page without its end");
        out += body.mid(done, m.capturedStart() - done) + SheetFields(m.captured(1), body.mid(m.capturedStart(), end - m.capturedStart()));
        done = end;
    }
    return out + body.mid(done);
}

QString Writer::accessiblePage(QTextDocument& laidOut) const
{
    QString body = html();
    body.remove(QChar(0x2060));
    body = FormFields(body);
    // Each box's title heads it, as a heading the page's outline lists.
    static const QRegularExpression boxTitle(QStringLiteral("(role=presentation><tr><td>)\\s*<p><b>([^<]+)</b></p>"));
    body.replace(boxTitle, QStringLiteral("\\1\n<h3 class=quadro>\\2</h3>"));
    // Every other head cell heads its column.
    static const QRegularExpression head(QStringLiteral("<th(?![^>]*scope)"));
    body.replace(head, QStringLiteral("<th scope=col"));
    // The lines and rows to write on are for paper; a blank to fill in is
    // said in words, not read out as a run of underscores.
    body.remove(QStringLiteral("<hr class=line>"));
    // The word joiners that keep a fraction whole on paper: a screen
    // reader stumbles on them, and the page's lines may wrap where they
    // like.
    body.remove(QChar(0x2060));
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
        // A long description follows its figure, where a screen reader
        // reads it as text.
        if (phrases_.contains(QStringLiteral("descricao-") + m.captured(1)))
            page += QStringLiteral("<p class=descricao>%1</p>").arg(phrase(QStringLiteral("descricao-") + m.captured(1), s));
        from = m.capturedEnd();
    }
    page += body.mid(from);
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                          "<title>%1</title>\n<style>%2%4</style>\n</head>\n<body>\n<main>\n%3\n</main>\n"
                          "<script>\n%5</script>\n</body>\n</html>\n")
        .arg(esc(Title(edition_)), QString::fromUtf8(kPageStyle), page, PageFile(QStringLiteral("folhas.css")),
             PageFile(QStringLiteral("folhas.js")));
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
    bool ok = true;
    for (const ExampleCircuit& e : examples) {
        try {
            SaveCircuitFile(e.params, QFile::encodeName(QDir(folder).filePath(fileName(e))).toStdString(), dateText);
        } catch (const std::exception&) {
            ok = false;
        }
    }
    return ok;
}

QString AccessibleManual(const QString& examplesFolder, const QDateTime& stamp,
                         std::span<const ExampleCircuit> examples)
{
    // The laid-out student's edition draws the figures: the same pictures
    // as its PDF.
    const std::unique_ptr<QTextDocument> doc = BuildManual(examplesFolder, Edition::Student, stamp, examples);
    return Writer(Edition::Student, examples, examplesFolder, {}, true).accessiblePage(*doc);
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
    // The teacher's edition says on which of the student's pages each
    // roteiro is, so that a teacher can name it in class.
    QMap<QString, int> studentPages;
    if (edition == Edition::Teacher) {
        const std::unique_ptr<QTextDocument> student = BuildManual(examplesFolder, Edition::Student, stamp, examples);
        studentPages = SheetPages(*student);
        AddExercisePages(*student, studentPages);
    }
    doc->setHtml(Writer(edition, examples, examplesFolder, studentPages).html());
    InsertFigures(*doc);
    Paginate(*doc);
    if (edition == Edition::Student) {
        StartSheetsOnAFront(*doc);
        Paginate(*doc);
    }
    return doc;
}

} // namespace ombrix::manual
