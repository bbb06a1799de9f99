// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The accessible page, Ombrix.html: the student's edition for a screen
// reader, with real headings, tables with captions and header cells, each
// figure an image with its alternative, and the sheets forms whose every
// field is named by the words of its question or its line.

#include "ManualPage.h"

#include "Lesson.h"
#include "Manual.h"
#include "ManualBook.h"
#include "ManualFigures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <stdexcept>

namespace ombrix::manual {

namespace {

// The words a screen reader says for a unit, as the program's own fields
// say theirs ("R1, em ohms"): a synthesizer reads "V/V" letter by letter,
// its bar dropped.
QString unitWords(const QString& unit)
{
    static const QMap<QString, QString> words{
        {QStringLiteral("mV"), QStringLiteral("milivolts")},
        {QStringLiteral("V"), QStringLiteral("volts")},
        {QStringLiteral("Ω"), QStringLiteral("ohms")},
        {QStringLiteral("kΩ"), QStringLiteral("quilo-ohms")},
        {QStringLiteral("mA"), QStringLiteral("miliampères")},
        {QStringLiteral("dB"), QStringLiteral("decibéis")},
        {QStringLiteral("V/V"), QStringLiteral("volts por volt")},
        {QStringLiteral("V/mV"), QStringLiteral("volts por milivolt")},
    };
    return QStringLiteral("em ") + words.value(unit, unit);
}

// A cell to type in, named by its row's and its column's heads.
QString cellField(const QString& key, const QString& name, const QString& labelledBy)
{
    return QStringLiteral("<input type=text id=f%1-%2 name=%2 size=8 aria-labelledby=\"%3\">").arg(key, name, labelledBy);
}

// The activity's plot on the page: the axes and their scales from the
// activity's sweep and the inversor's limits; the page's script draws the
// points typed in the table's column "Vo no programa" and says them in
// words below it.
QString sweepPlot(const Book& book)
{
    const CircuitParams inv = ExampleNamed(book.examples(), "inversor").params;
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
        svg += QStringLiteral("<text x=%1 y=%2 text-anchor=middle>%3</text>").arg(x(mv)).arg(bottom + 16).arg(Escaped(Number(mv)));
    for (int v = yMin + 1; v <= yMax - 1; v += 5)
        svg += QStringLiteral("<text x=%1 y=%2 text-anchor=end>%3</text>").arg(left - 6).arg(y(v) + 4).arg(Escaped(Number(v)));
    svg += QStringLiteral("<text x=%1 y=%2 text-anchor=middle>%3</text>")
               .arg((left + right) / 2)
               .arg(bottom + 36)
               .arg(book.phrase(QStringLiteral("grafico-eixo-x")));
    svg += QStringLiteral("<text x=14 y=%1 text-anchor=middle transform=\"rotate(-90 14 %1)\">%2</text>")
               .arg((top + bottom) / 2)
               .arg(book.phrase(QStringLiteral("grafico-eixo-y")));
    svg += QStringLiteral("</g><polyline class=curva points=\"\"></polyline><g class=pontos></g></svg>");
    return book.phrase(QStringLiteral("grafico")).arg(svg);
}

// The page: captions and header cells, the rows a student writes in made
// fields, the sheets forms with their buttons.
class PageMedium : public Medium {
public:
    QString caption(const QString& text) const override { return QStringLiteral("<caption>%1</caption>").arg(text); }
    QString rowHead(const QString& text) const override { return QStringLiteral("<th scope=row>%1</th>").arg(text); }
    // (unshaded: the page's style rules its tables)
    QString valuesRow(std::size_t) const override { return QStringLiteral("<tr>"); }
    QString tableId(const QString& id) const override { return QStringLiteral(" id=") + id; }
    QString columnHead(const QString& id) const override { return QStringLiteral(" scope=col id=") + id; }
    // The row's head is its case, with a field for each value the case
    // leaves to the pair ("Rx = ______ Ω"); the row's cells are named by it
    // and by their column.
    QString resultsRow(const Book&, const QString& key, std::size_t n, const QString& name,
                       const CircuitParams*) const override
    {
        const QStringList columns{QStringLiteral("vx"), QStringLiteral("vo"), QStringLiteral("sat")};
        QString row;
        const QString rowId = QStringLiteral("f%1-r%2").arg(key).arg(n + 1);
        static const QRegularExpression blank(QStringLiteral("([A-Za-z0-9]+) = _{3,}(?:&nbsp;|\\s|\u00a0)*(mV|V|Ω)"));
        QString caseHead;
        qsizetype from = 0;
        int k = 0;
        for (auto it = blank.globalMatch(name); it.hasNext();) {
            const auto m = it.next();
            ++k;
            caseHead += name.mid(from, m.capturedStart() - from) +
                    QStringLiteral("%1 = <input type=text id=%2-v%3 name=r%4-v%3 size=7 aria-label=\"%1, %5, linha %4\"> %6")
                        .arg(m.captured(1), rowId)
                        .arg(k)
                        .arg(n + 1)
                        .arg(unitWords(m.captured(2)), m.captured(2));
            from = m.capturedEnd();
        }
        caseHead += name.mid(from);
        // A head with fields names its row's cells by its words alone,
        // "Rx, linha 2": a field's own name, or what was typed in it,
        // is no part of theirs.
        QString words = name;
        words.replace(blank, QStringLiteral("\\1")).replace(QStringLiteral(" = "), QStringLiteral(" "));
        const QString rowName = k == 0 ? QString()
                                       : QStringLiteral(" aria-label=\"%1, linha %2\"").arg(words.simplified().toHtmlEscaped()).arg(n + 1);
        row += QStringLiteral("<tr><th scope=row id=%1%3>%2</th>").arg(rowId, caseHead, rowName);
        for (const QString& column : columns)
            row += QStringLiteral("<td>%1</td>")
                        .arg(cellField(key, QStringLiteral("r%1-%2").arg(n + 1).arg(column),
                                       QStringLiteral("%1 f%2-c-%3").arg(rowId, key, column)));
        row += QStringLiteral("</tr>");
        return row;
    }
    // Each row a point: Vi1 its head, the three cells to type in, each
    // named by its question in a few words, its unit and the row's Vi1
    // ("Vo no programa, em volts, Vi1 −2000 milivolts"), each name the
    // sheet's only one (the saved file lists the answers by them). A
    // screen reader says the column's full title itself when the column
    // changes.
    QString sweepRow(const Book& book, const QString& key, std::size_t n, std::int32_t mv,
                     const CircuitParams&) const override
    {
        const QStringList columns{QStringLiteral("calc"), QStringLiteral("prog"), QStringLiteral("sat")};
        const QStringList asked = Lines(book.phrase(QStringLiteral("varredura-campos")));
        if (asked.size() != columns.size())
            throw std::runtime_error("the phrase varredura-campos has not one line per column");
        QString row;
        const QString rowId = QStringLiteral("f%1-p%2").arg(key).arg(n + 1);
        row += QStringLiteral("<tr data-vi1=%1><th scope=row id=%2 align=right>%3</th>")
                    .arg(mv)
                    .arg(rowId, WithUnit(mv, "mV"));
        const QString vi1 = QStringLiteral("Vi1 %1 %2").arg(Number(mv), unitWords(QStringLiteral("mV")).mid(3));
        for (qsizetype k = 0; k < columns.size(); ++k)
            row += QStringLiteral("<td><input type=text id=f%1-%2 name=%2 size=8 aria-label=\"%3, %4\"></td>")
                       .arg(key, QStringLiteral("p%1-%2").arg(n + 1).arg(columns[k]), asked[k].toHtmlEscaped(), vi1);
        row += QStringLiteral("</tr>");
        return row;
    }
    QString benchRow(const Book& book, const QString& key, int n, const QStringList& head) const override
    {
        QString row;
        // The first cell names the case: it heads the row.
        const QString rowId = QStringLiteral("f%1-l%2").arg(key).arg(n + 1);
        row += QStringLiteral("<tr><td><input type=text id=%1 name=l%2-c0 aria-label=\"%3\"></td>")
                    .arg(rowId)
                    .arg(n + 1)
                    .arg(book.phrase(QStringLiteral("bancada-linha")).arg(n + 1).arg(head.value(0)));
        for (qsizetype k = 1; k < head.size(); ++k)
            row += QStringLiteral("<td><input type=text id=%1-c%2 name=l%3-c%2 size=8 aria-label=\"%4\"></td>")
                        .arg(rowId)
                        .arg(k)
                        .arg(n + 1)
                        .arg(book.phrase(QStringLiteral("bancada-linha")).arg(n + 1).arg(head[k]));
        row += QStringLiteral("</tr>");
        return row;
    }
    QString sheetStart(const QString& key, const QString& label) const override
    {
        return QStringLiteral("<section class=folha data-folha=\"%1\" aria-label=\"%2\">").arg(key, label);
    }
    QString sheetEnd(const Book& book) const override
    {
        return book.phrase(QStringLiteral("acoes-folha")) + QStringLiteral("</section>");
    }
    // On paper the back of a sheet repeats the names; on the page they are
    // copied there from the front's fields, for printing.
    QString backNames(const Book& book, bool individual) const override
    {
        return book.phrase(individual ? QStringLiteral("nome-verso-pagina") : QStringLiteral("nomes-verso-pagina"));
    }
    QString formsNotice(const Book& book) const override { return book.phrase(QStringLiteral("aviso-formularios")); }
    QString grid(const Book& book) const override { return sweepPlot(book); }
    // (Hidden until the page's script finds the program beside it.)
    QString exampleLink(const Book& book, const ExampleCircuit& e) const override
    {
        const QString name = QString::fromLatin1(e.fileName);
        return book.phrase(QStringLiteral("abrir-exemplo")).arg(name, Escaped(ExampleFileName(e)));
    }
};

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
span.milhar { margin-left: 0.25em; }
span.eol { color: #555; }
)";

// The page's own style and script for its forms (docgen/pagina/).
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
QString SheetFields(const QString& key, QString sheet, const QString& answerLabel, const QMap<QString, QString>& spokenNames)
{
    QMap<QString, int> used;
    const auto unique = [&](const QString& name) {
        const int n = ++used[name];
        return n == 1 ? name : QStringLiteral("%1-%2").arg(name).arg(n);
    };
    static const QRegularExpression lines(QStringLiteral("(?:<hr class=line>)+"));
    const QRegularExpression answer(
        QStringLiteral("<p class=blank>\\s*%1\\s*</p>\\s*$").arg(QRegularExpression::escape(answerLabel)));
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
    // The words too short to name a field alone ("e", "ou", a sign): any
    // letter or digit counts, "Nº" being two.
    static const QRegularExpression shortWords(QStringLiteral("\\b(e|ou|a)\\b|[^\\p{L}\\p{N}]"));
    // Each blank of a line with its words and its label: "Vi1 = ____ mV e
    // ____ mV": the second is Vi1's second value.
    struct Blank {
        QRegularExpressionMatch match;
        Words words;
        QString label;
    };
    const auto blanksOf = [&](const QString& text) {
        QList<Blank> list;
        qsizetype from = 0;
        for (auto b = blank.globalMatch(text); b.hasNext();) {
            Blank each{b.next(), {}, {}};
            each.words = wordsOf(text.mid(from, each.match.capturedStart() - from), !list.isEmpty());
            each.label = each.words.plain;
            if (QString(each.label).remove(shortWords).size() < 2) {
                const QString previous = list.isEmpty() ? QString() : list.last().label;
                each.label = previous.isEmpty() ? QStringLiteral("valor") : previous + QStringLiteral(", outro valor");
            }
            from = each.match.capturedEnd();
            list << each;
        }
        return list;
    };
    // Labels that come twice on a sheet (a pair's two names and numbers)
    // say whose.
    QMap<QString, int> twice;
    for (auto it = paragraph.globalMatch(sheet); it.hasNext();) {
        for (const Blank& b : blanksOf(it.next().captured(2)))
            ++twice[b.label];
    }
    QMap<QString, int> seen;
    QString out;
    qsizetype done = 0;
    for (auto it = paragraph.globalMatch(sheet); it.hasNext();) {
        const auto p = it.next();
        const QString text = p.captured(2);
        const QList<Blank> blanks = blanksOf(text);
        if (blanks.isEmpty())
            continue;
        QString line;
        qsizetype from = 0;
        for (qsizetype k = 0; k < blanks.size(); ++k) {
            const auto& m = blanks[k].match;
            const Words& words = blanks[k].words;
            const QString& label = blanks[k].label;
            const qsizetype next = k + 1 < blanks.size() ? blanks[k + 1].match.capturedStart() : text.size();
            const auto unit = unitWord.match(text.mid(m.capturedEnd(), next - m.capturedEnd()));
            const QString base = fieldName(words.label.trimmed().isEmpty() ? label : words.label);
            const QString name = unique(base);
            const QString id = QStringLiteral("f%1-%2").arg(key, name);
            // A short label, or one that leans on the field before it, is
            // said in the words of its question.
            QString spoken = spokenNames.value(label, label);
            if (twice.value(label) > 1)
                spoken += QStringLiteral(", aluno %1").arg(++seen[label]);
            if (unit.hasMatch())
                spoken += QStringLiteral(", ") + unitWords(unit.captured(1));
            // A date is typed as on paper, day/month/year, in one field: a
            // browser's date field is three stops and a button, in its own
            // language's order.
            const bool date = m.captured().contains(u'/');
            if (date)
                spoken += QStringLiteral(", dia, mês e ano");
            const bool number = base == u"numero";
            // A line's one long blank, at its end ("Diferenças e
            // explicação: ______"), asks for sentences: a box of a few
            // lines on the page.
            const bool box = blanks.size() == 1 && m.capturedLength() >= 30 && text.mid(m.capturedEnd()).trimmed().isEmpty();
            // The blank and the punctuation before the label stay outside
            // it, as written: a screen reader says a label's "; " as
            // "ponto e vírgula".
            static const QRegularExpression leading(QStringLiteral("^[\\s;,]+"));
            const qsizetype lead = words.label.size() - QString(words.label).remove(leading).size();
            line += words.unit + words.label.left(lead) +
                    QStringLiteral("<label for=%1>%2</label> <%4 id=%1 name=%3 %5 aria-label=\"%6\">%7")
                        .arg(id, words.label.mid(lead).trimmed(), name, box ? QStringLiteral("textarea") : QStringLiteral("input"),
                             box ? QStringLiteral("rows=3") :
                             date ? QStringLiteral("type=text size=10 autocomplete=off") :
                             number ? QStringLiteral("type=text inputmode=numeric size=4") :
                                      QStringLiteral("type=text size=%1").arg(std::max(6, int(m.capturedLength() * 2 / 3))),
                             spoken.toHtmlEscaped(), box ? QStringLiteral("</textarea>") : QString());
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
QString FormFields(const QString& body, const QString& answerLabel, const QMap<QString, QString>& spokenNames)
{
    static const QRegularExpression start(QStringLiteral("<section class=folha data-folha=\"([^\"]+)\""));
    QString out;
    qsizetype done = 0;
    for (auto it = start.globalMatch(body); it.hasNext();) {
        const auto m = it.next();
        const qsizetype end = body.indexOf(QStringLiteral("</section>"), m.capturedStart());
        if (end < 0)
            throw std::runtime_error("a sheet of the page without its end");
        out += body.mid(done, m.capturedStart() - done) + SheetFields(m.captured(1), body.mid(m.capturedStart(), end - m.capturedStart()), answerLabel, spokenNames);
        done = end;
    }
    return out + body.mid(done);
}

// A large number's groups of three digits ("10 000 Ω") spaced by the
// page's style, not by a space in the text: a synthesizer reads "10 000"
// as "dez zero zero zero" (eSpeak NG in Portuguese, Orca's and NVDA's
// voice), "10000" as "dez mil". In an attribute (a picture's alternative)
// the number is written whole.
QString UngroupedNumbers(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression group(QStringLiteral("(?<=\\d)(?:\u00a0|&nbsp;)(\\d{3})(?!\\d)"));
    QString out;
    qsizetype from = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out += html.mid(from, m.capturedStart() - from).replace(group, QStringLiteral("<span class=milhar>\\1</span>"));
        out += m.captured().replace(group, QStringLiteral("\\1"));
        from = m.capturedEnd();
    }
    return out + html.mid(from).replace(group, QStringLiteral("<span class=milhar>\\1</span>"));
}

QString accessiblePage(const Book& book, QTextDocument& laidOut)
{
    QString body = book.html();
    body.remove(QChar(0x2060));
    // The words a screen reader says for the fields whose printed label is
    // short ("Nº") or leans on the one before it.
    QMap<QString, QString> spoken;
    for (const QString& line : Lines(book.phrase(QStringLiteral("campos-falados")))) {
        const qsizetype eq = line.indexOf(QStringLiteral(" = "));
        if (eq <= 0)
            throw std::runtime_error("a spoken field name without its label: " + line.toStdString());
        spoken.insert(line.left(eq).trimmed(), line.mid(eq + 3).trimmed());
    }
    body = FormFields(body, book.phrase(QStringLiteral("rotulo-resposta")), spoken);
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
    body.replace(blank, book.phrase(QStringLiteral("lacuna")));
    static const QRegularExpression figure(QStringLiteral("<p align=center>@fig:([a-z]+)@</p>"));
    const ExampleCircuit& inv = ExampleNamed(book.examples(), "inversor");
    TextScope s = book.scope(&inv, &inv.params);
    s.blocks.insert(book.blocks());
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
        const QString alt = QTextDocumentFragment::fromHtml(book.phrase(QStringLiteral("alt-") + m.captured(1), s))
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
        if (book.hasPhrase(QStringLiteral("descricao-") + m.captured(1)))
            page += QStringLiteral("<p class=descricao>%1</p>").arg(book.phrase(QStringLiteral("descricao-") + m.captured(1), s));
        from = m.capturedEnd();
    }
    page += body.mid(from);
    page = UngroupedNumbers(page);
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                          "<title>%1</title>\n<style>%2%4</style>\n</head>\n<body>\n<main>\n%3\n</main>\n"
                          "<script>\n%5</script>\n</body>\n</html>\n")
        .arg(Escaped(Title(book.edition())), QString::fromUtf8(kPageStyle), page, PageFile(QStringLiteral("folhas.css")),
             PageFile(QStringLiteral("folhas.js")));
}

} // namespace

QString AccessiblePage(std::span<const ExampleCircuit> examples, const QString& examplesFolder, QTextDocument& laidOut)
{
    const PageMedium page;
    return accessiblePage(Book(Edition::Student, examples, examplesFolder, page), laidOut);
}

} // namespace ombrix::manual
