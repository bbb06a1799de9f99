// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The book's tables: the fields, a circuit's values, the examples, a
// roteiro's results, the activity's sweep, the bench's measurements and an
// example file's listing, each computed from the example table. The rows a
// student writes in are the medium's (ManualBook.h).

#include "ManualBook.h"

#include "Lesson.h"
#include "Manual.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>
#include <stdexcept>
#include <vector>

namespace ombrix::manual {

namespace {

const char* const kUnits[kFieldCount] = {"mV", "mV", "V", "V", "Ω", "Ω", "Ω", "Ω"};

// The rows of the bench's table on a student's sheet.
constexpr int kBenchRows = 16;

// A case whose values the roteiro fixes ends in the change it makes to the
// file's circuit, "[[Vi1 = −500 mV]]" once its marks are filled, or
// "[[Vi1 = nulo]]" (a text writes no figure of its own): the mark is taken
// off the row's text, and the teacher's row gives what the model shows for
// the changed circuit. A case without one is the pair's own.
std::optional<CircuitParams> fixedCase(QString& name, const CircuitParams& file)
{
    static const QRegularExpression mark(QStringLiteral("\\[\\[(\\w+) = ([^\\]]*)\\]\\]"));
    const auto m = mark.match(name);
    if (!m.hasMatch())
        return std::nullopt;
    QString value = m.captured(2);
    value.replace(QChar(0x2212), u'-').remove(QChar(0x00A0)).remove(u' ');
    for (const char* unit : kUnits) {
        if (value.endsWith(QString::fromUtf8(unit))) {
            value.chop(QString::fromUtf8(unit).size());
            break;
        }
    }
    bool ok = value == QLatin1String("nulo");
    const int number = ok ? 0 : value.toInt(&ok);
    for (const FieldInfo& f : kFields) {
        if (ok && m.captured(1) == QLatin1String(f.name)) {
            CircuitParams p = file;
            p.*f.member = number;
            name.remove(m.capturedStart(), m.capturedLength());
            return p;
        }
    }
    throw std::runtime_error("a case fixes no field it can: " + m.captured().toStdString());
}

} // namespace

QString Book::fieldTable() const
{
    const QStringList meaning = Lines(phrase(QStringLiteral("campos")));
    if (meaning.size() != qsizetype(kFieldCount))
        throw std::runtime_error("the phrase campos has not one line per field");
    QString html = QStringLiteral("<table class=grid width=100% cellspacing=0 cellpadding=3>") +
                   medium_.caption(phrase(QStringLiteral("legenda-campos"))) + QStringLiteral("<tr>");
    const QStringList head = Lines(phrase(QStringLiteral("campos-cabecalho")));
    const int widths[] = {10, 37, 10, 13, 19, 11};
    for (qsizetype k = 0; k < head.size() && k < 6; ++k)
        html += QStringLiteral("<th width=%1%>%2</th>").arg(widths[k]).arg(head[k]);
    html += QStringLiteral("</tr>");
    const QString free = phrase(QStringLiteral("sem-limite"));
    for (std::size_t k = 0; k < kFieldCount; ++k) {
        const FieldInfo& f = kFields[k];
        const bool unbounded = f.minValue == f.maxValue;
        html += Row(k) + medium_.rowHead(QString::fromLatin1(f.name)) +
                QStringLiteral("<td>%1</td><td>%2</td><td align=right>%3</td><td align=right>%4</td>"
                               "<td align=right>%5</td></tr>")
                    .arg(meaning[qsizetype(k)], QString::fromUtf8(kUnits[k]),
                         unbounded ? free : Escaped(Number(f.minValue)), unbounded ? free : Escaped(Number(f.maxValue)),
                         Escaped(Number(f.newValue)));
    }
    return html + QStringLiteral("</table>");
}

// The keys of the oscilloscope's screen: a line of the phrase a key, its
// name and what it does parted by " | ".
QString Book::keysTable() const
{
    const QStringList head = Lines(phrase(QStringLiteral("teclas-cabecalho")));
    QString html = QStringLiteral("<table class=grid width=100% cellspacing=0 cellpadding=3>%3"
                                  "<tr><th width=27%>%1</th><th width=73%>%2</th></tr>")
                       .arg(head.value(0), head.value(1), medium_.caption(phrase(QStringLiteral("legenda-teclas"))));
    // What a key does may give a figure of the sound.
    TextScope withSound = scope();
    withSound.blocks.insert(SoundMarks());
    std::size_t n = 0;
    for (const QString& line : Lines(phrase(QStringLiteral("teclas-osciloscopio"), withSound))) {
        const QStringList cells = line.split(QStringLiteral(" | "));
        if (cells.size() != 2)
            throw std::runtime_error("a line of the phrase teclas-osciloscopio is not a key and what it does: " +
                                     line.toStdString());
        html += Row(n++) + medium_.rowHead(cells[0]) + QStringLiteral("<td>%1</td></tr>").arg(cells[1]);
    }
    return html + QStringLiteral("</table>");
}

// The eight values of a circuit: as the text writes them, and as they are
// typed into the fields.
QString Book::valuesTable(const CircuitParams& p, const QString& title) const
{
    const QStringList head = Lines(phrase(QStringLiteral("valores-cabecalho")));
    QString html = QStringLiteral("<table class=grid width=70% cellspacing=0 cellpadding=2>%4"
                                  "<tr><th width=22%>%1</th><th width=42%>%2</th><th width=36%>%3</th></tr>")
                       .arg(head.value(0), head.value(1), head.value(2), medium_.caption(title));
    for (std::size_t k = 0; k < kFieldCount; ++k) {
        const FieldInfo& f = kFields[k];
        const std::int32_t value = p.*f.member;
        html += medium_.valuesRow(k) + medium_.rowHead(QString::fromLatin1(f.name)) +
                QStringLiteral("<td align=right>%1</td><td align=right><tt>%2</tt></td></tr>")
                    .arg(WithUnit(value, kUnits[k]), QString::number(value));
    }
    return html + QStringLiteral("</table>");
}

// "sim" or "não", with the short circuit's box where it shows.
QString Book::saturated(const CircuitResult& r) const
{
    return phrase(r.Saturated ? QStringLiteral("sim") : QStringLiteral("nao")) +
           (r.ShortCircuitVi2 ? QStringLiteral(" ") + phrase(QStringLiteral("curto")) : QString());
}

// What the program shows for a circuit once switched on.
QString Book::display(const ExampleCircuit& e, const CircuitParams& p) const
{
    const CircuitResult r = EvaluateCircuit(p);
    const TextScope s = scope(&e, &p);
    return phrase(r.ShortCircuitVi2 ? QStringLiteral("mostra-curto") : QStringLiteral("mostra"), s) +
           phrase(r.Saturated ? QStringLiteral("mostra-saturado") : QStringLiteral("mostra-nao-saturado"), s);
}

// The examples and their files; the teacher's edition adds what the program
// shows for each, which would answer the roteiros.
QString Book::summary() const
{
    const QStringList head = Lines(phrase(QStringLiteral("exemplos-cabecalho")));
    QString html = teacher() ? QStringLiteral("<table class=grid width=100% cellspacing=0 cellpadding=3>"
                                              "<tr><th width=7%>%1</th><th width=31%>%2</th><th width=31%>%3</th>"
                                              "<th width=10%>Vx</th><th width=9%>Vo</th><th width=12%>%4</th></tr>")
                                   .arg(head.value(0), head.value(1), head.value(2), head.value(3))
                             : QStringLiteral("<table class=grid width=100% cellspacing=0 cellpadding=3>%4"
                                              "<tr><th width=8%>%1</th><th width=55%>%2</th>"
                                              "<th width=37%>%3</th></tr>")
                                   .arg(head.value(0), head.value(1), head.value(2),
                                        medium_.caption(phrase(QStringLiteral("legenda-exemplos"))));
    std::size_t n = 0;
    for (const ExampleCircuit& e : examples_) {
        // A file name is not broken across lines: it is copied as it is.
        html += Row(n) + QStringLiteral("<td>%1</td><td>%2</td><td nowrap>%3</td>")
                             .arg(LabNumber(examples_, QString::fromLatin1(e.fileName)),
                                  Escaped(QString::fromUtf8(e.title)), Escaped(ExampleFileName(e)));
        if (teacher()) {
            const CircuitResult r = EvaluateCircuit(e.params);
            html += QStringLiteral("<td align=right>%1</td><td align=right>%2</td><td>%3</td>")
                        .arg(WithUnit(r.Vx, "V"), WithUnit(r.Vo, "V"), saturated(r));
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
QString Book::resultsTable(const ExampleCircuit& e, const QStringList& cases, const QString& adCase,
                             const QString& adQuestionCase) const
{
    const QStringList head = Lines(phrase(QStringLiteral("resultados-cabecalho")));
    // The student writes a reading such as "0,6364 V" in each row: 8 mm
    // or more.
    const QString number = LabNumber(examples_, QString::fromLatin1(e.fileName));
    const QString key = SheetKey(number);
    QString html = QStringLiteral("<table class=grid width=100% cellspacing=0 cellpadding=%1>%4"
                                  "<tr><th width=46%%5>%2</th><th width=18%%6>Vx</th><th width=18%%7>Vo</th>"
                                  "<th width=18%%8>%3</th></tr>")
                       .arg(teacher() ? 2 : 9)
                       .arg(head.value(0), head.value(1),
                            medium_.caption(phrase(QStringLiteral("legenda-resultados")).arg(number)));
    const QStringList columns{QStringLiteral("caso"), QStringLiteral("vx"), QStringLiteral("vo"), QStringLiteral("sat")};
    for (const QString& c : columns)
        html = html.arg(medium_.columnHead(QStringLiteral("f%1-c-%2").arg(key, c)));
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
    std::vector<CircuitParams> fixed;
    fixed.reserve(std::size_t(cases.size())); // the rows point into it
    for (QString c : cases) {
        const std::optional<CircuitParams> p = fixedCase(c, e.params);
        if (p)
            fixed.push_back(*p);
        rows.push_back({c, p ? &fixed.back() : nullptr});
    }
    rows.push_back({phrase(QStringLiteral("caso-questao"), scope(&e, &e.params, &question)), &question});
    if (!adQuestionCase.isEmpty())
        rows.push_back({adQuestionCase, &questionProbe});
    std::size_t n = 0;
    for (const Case& c : rows)
        html += medium_.resultsRow(*this, key, n++, c.name, c.circuit);
    return html + QStringLiteral("</table>");
}

QString Book::sweepTable() const
{
    const ExampleCircuit& inv = ExampleNamed(examples_, "inversor");
    const QStringList head = Lines(phrase(QStringLiteral("varredura-cabecalho")));
    const QString key = SheetKey(QStringLiteral("%1.1").arg(kLabSection + 1));
    const QStringList columns{QStringLiteral("vi1"), QStringLiteral("calc"), QStringLiteral("prog"), QStringLiteral("sat")};
    QString html = QStringLiteral("<table class=grid width=80% cellspacing=0 cellpadding=%1%5>%6"
                                  "<tr><th width=20%%7>Vi1</th><th width=30%%8>%2</th><th width=30%%9>%3</th>"
                                  "<th width=20%%10>%4</th></tr>")
                       // The student writes in the rows: as tall as the answer lines.
                       .arg(teacher() ? 2 : 7)
                       .arg(head.value(0), head.value(1), head.value(2),
                            medium_.tableId(QStringLiteral("f%1-pontos").arg(key)),
                            medium_.caption(phrase(QStringLiteral("legenda-varredura"))));
    for (const QString& c : columns)
        html = html.arg(medium_.columnHead(QStringLiteral("f%1-c-%2").arg(key, c)));
    std::size_t n = 0;
    for (std::int32_t mv = kSweepFromMv; mv <= kSweepToMv; mv += kSweepStepMv) {
        CircuitParams p = inv.params;
        p.Vi1 = mv;
        html += medium_.sweepRow(*this, key, n++, mv, p);
    }
    return html + QStringLiteral("</table>");
}

// The table of the bench's measurements: a row for each case a pair
// measures in a bench class.
QString Book::benchTable() const
{
    const QStringList head = Lines(phrase(QStringLiteral("bancada-cabecalho")));
    const QString key = QStringLiteral("bancada");
    QString html = QStringLiteral("<table class=grid width=100% cellspacing=0 cellpadding=%1>").arg(teacher() ? 2 : 9) +
                   medium_.caption(phrase(QStringLiteral("legenda-bancada"))) + QStringLiteral("<tr>");
    const int widths[] = {30, 14, 14, 14, 14, 14};
    if (head.size() != qsizetype(std::size(widths)))
        throw std::runtime_error("the phrase bancada-cabecalho has not one line per column");
    for (qsizetype k = 0; k < head.size(); ++k) {
        html += QStringLiteral("<th width=%1%%3>%2</th>")
                    .arg(widths[k])
                    .arg(head[k], medium_.columnHead(QStringLiteral("f%1-c%2").arg(key).arg(k)));
    }
    html += QStringLiteral("</tr>");
    for (int n = 0; n < (teacher() ? 2 : kBenchRows); ++n)
        html += medium_.benchRow(*this, key, n, head);
    return html + QStringLiteral("</table>");
}

// The lines of an example file as it lies on disk, each line end shown.
QString Book::fileListing(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    QList<QByteArray> fileLines = file.readAll().split('\n');
    if (!fileLines.isEmpty() && fileLines.constLast().isEmpty())
        fileLines.removeLast(); // the split after the final line end
    const QStringList head = Lines(phrase(QStringLiteral("listagem-cabecalho")));
    QString html = QStringLiteral("<table class=listing cellspacing=0 cellpadding=1>%3<tr><th align=right>%1&nbsp;&nbsp;</th>"
                                  "<th align=left>%2</th></tr>")
                       .arg(head.value(0), head.value(1),
                            medium_.caption(phrase(QStringLiteral("legenda-listagem")).arg(Escaped(QFileInfo(path).fileName()))));
    int line = 0;
    for (QByteArray text : fileLines) {
        if (text.endsWith('\r'))
            text.chop(1);
        html += QStringLiteral("<tr><td align=right>%1&nbsp;&nbsp;</td><td>%2<span class=eol> CR LF</span></td></tr>")
                    .arg(++line)
                    .arg(Escaped(QString::fromLatin1(text)));
    }
    return html + QStringLiteral("</table>");
}

} // namespace ombrix::manual
