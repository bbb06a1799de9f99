// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The accessible page, Ombrix.html, as the build wrote it: the student's
// edition for a screen reader, and its sheets forms whose every field is
// named.

#include "ManualTestSupport.h"

#include "Lesson.h"
#include "ManualLayout.h"
#include "ManualText.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>

using namespace ombrix;
using namespace ombrix::manualtest;

namespace {

QString pageText()
{
    QFile file(ManualPage());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << ManualPage().toStdString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

TEST(Manual, TheAccessiblePageIsTheStudentsEditionForAScreenReader)
{
    const QString page = pageText();
    ASSERT_FALSE(page.isEmpty());
    EXPECT_TRUE(page.contains(QStringLiteral("<html lang=\"pt-BR\">")));
    const QString body = page.mid(page.indexOf(QStringLiteral("<body>")));
    ASSERT_FALSE(body.isEmpty());
    // (The script at its end is a program's text.)
    const QString content = body.left(body.indexOf(QStringLiteral("<script>")));
    EXPECT_FALSE(content.contains(u'{') || content.contains(u'}'));
    EXPECT_FALSE(body.contains(QStringLiteral("___"))) << "a blank read out as underscores";
    // Nor a fraction or a path with an invisible joiner in it.
    EXPECT_FALSE(body.contains(QChar(0x2060)));

    // Headings in order: one h1, then no level skipped.
    static const QRegularExpression heading(QStringLiteral("<h([1-6])[ >]"));
    QList<int> levels;
    for (auto it = heading.globalMatch(body); it.hasNext();)
        levels << it.next().captured(1).toInt();
    ASSERT_FALSE(levels.isEmpty());
    EXPECT_EQ(levels.first(), 1);
    EXPECT_EQ(levels.count(1), 1);
    for (qsizetype k = 1; k < levels.size(); ++k)
        EXPECT_LE(levels[k], levels[k - 1] + 1) << k;

    // The bench's and the safety box's titles are headings.
    for (const char* box : {"<h3 class=quadro>Simulação × circuito real (LM741)</h3>",
                            "<h3 class=quadro>Segurança com fontes reais (LM741)</h3>"})
        EXPECT_TRUE(QString(body).replace(QChar(0x00A0), u' ').contains(QString::fromUtf8(box))) << box;

    // Every table of data has header cells, each saying what it heads, and a
    // caption; the boxes are layout.
    static const QRegularExpression table(QStringLiteral("<table([^>]*)>(.*?)</table>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    int tables = 0;
    int captions = 0;
    for (auto it = table.globalMatch(body); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1).contains(QStringLiteral("role=presentation")))
            continue;
        ++tables;
        // A box's own tables end its match early; look from the table's start.
        EXPECT_TRUE(m.captured(2).contains(QStringLiteral("<th"))) << m.captured(0).left(200).toStdString();
        EXPECT_FALSE(QRegularExpression(QStringLiteral("<th(?![^>]*scope=(row|col))")).match(m.captured(2)).hasMatch())
            << m.captured(0).left(200).toStdString();
        captions += m.captured(2).contains(QStringLiteral("<caption>")) ? 1 : 0;
    }
    EXPECT_GT(tables, int(kExampleCount));
    // (The LM741's pins, under their title inside the box, are not
    // counted: the box's match ends at their table.)
    EXPECT_EQ(captions, tables);

    // Every picture says what it shows: the circuit in its alternative, the
    // window shortly, with the values the model gives the example it opens
    // in the paragraph after it. (The activity's grid is a plot of the
    // student's own points there.)
    static const QRegularExpression image(QStringLiteral("<img [^>]*alt=\"([^\"]*)\"[^>]*></p>\\s*(<p class=descricao>.*?</p>)?"));
    QStringList alts;
    QString windowAlt;
    for (auto it = image.globalMatch(body); it.hasNext();) {
        const auto m = it.next();
        alts << m.captured(1);
        if (m.captured(1).contains(QStringLiteral("janela principal")))
            windowAlt = m.captured(2);
    }
    EXPECT_EQ(body.count(QStringLiteral("<img ")), alts.size());
    ASSERT_EQ(alts.size(), 2);
    EXPECT_GT(alts.filter(QStringLiteral("Esquema do circuito")).value(0).size(), 100);
    EXPECT_LT(alts.filter(QStringLiteral("janela principal")).value(0).size(), 150) << "a short alternative";
    const CircuitParams inv = ExampleNamed("inversor").params;
    const char* const units[] = {"mV", "mV", "V", "V", "Ω", "Ω", "Ω", "Ω"};
    for (std::size_t k = 0; k < kFieldCount; ++k) {
        // (The page spaces a number's groups by its style: "10000" in the text.)
        const QString value = QStringLiteral("%1 = %2").arg(QString::fromLatin1(kFields[k].name),
                                                            manual::Number(inv.*kFields[k].member).remove(QChar(0x00A0)) +
                                                                u' ' + QString::fromUtf8(units[k]));
        EXPECT_TRUE(QTextDocumentFragment::fromHtml(windowAlt).toPlainText().simplified().contains(value))
            << value.toStdString() << " in " << windowAlt.toStdString();
    }

    // None of the teacher's text.
    const QString text = QTextDocumentFragment::fromHtml(body).toPlainText().remove(QChar(0x2060)).simplified();
    QStringList hints{manual::RunningHeader(manual::Edition::Teacher), QStringLiteral("Figura 3")};
    for (const char* label : {"rotulo-calculo", "rotulo-mostra", "rotulo-nota"})
        hints << manual::PhraseText(QString::fromLatin1(label));
    // (the teacher's sections, by their headings)
    QStringList student;
    for (const QString& entry : manual::Outline(Editions::Of(manual::Edition::Student)))
        student << entry.section(u' ', 1);
    for (const QString& entry : manual::Outline(Editions::Of(manual::Edition::Teacher))) {
        if (!student.contains(entry.section(u' ', 1)))
            hints << entry.section(u' ', 1).trimmed();
    }
    for (const QString& hint : hints)
        EXPECT_FALSE(text.contains(hint)) << hint.toStdString();
    for (const ExampleCircuit& e : kExampleCircuits) {
        const CircuitParams question = Changed(e.params, e.question);
        const QString answer = PartText(RoteiroFile(e), "resposta", e, e.params, &question);
        EXPECT_FALSE(text.contains(answer)) << answer.toStdString();
    }
}

namespace {

// The blanks of a student's sheet in the student's laid-out edition: the
// runs of underscores on its lines (a date's three one), the groups of lines
// to write on, and the empty cells of its tables. The back's copy of the
// names, under a page break, is left out: the page copies it from the front.
// The sheets are the roteiros, the bench's, the activity and the exercises
// (section 11); the appendices, unnumbered, hold none.
int BlanksOfSheets(QTextDocument& doc, QMap<QString, int>& bySheet)
{
    const QRegularExpression heading(QStringLiteral("^(\\d+\\.\\d+) |^(%1)$|^(%2)\\. ")
                                         .arg(QRegularExpression::escape(PhrasePlain(QStringLiteral("folha-bancada"))))
                                         .arg(manual::kLabSection + 2));
    const QString backNames = PhrasePlain(QStringLiteral("nome-verso")).section(u':', 0, 0);
    static const QRegularExpression run(QStringLiteral("_{3,}(?:/_{3,})*"));
    QString sheet;
    int total = 0;
    bool rule = false;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const auto h = heading.match(text);
        if (h.hasMatch() && block.blockFormat().headingLevel() > 0) {
            sheet = h.captured(1).isEmpty() ? (h.captured(2).isEmpty() ? h.captured(3) : QStringLiteral("bancada"))
                                             : h.captured(1);
            sheet.replace(u'.', u'-');
        }
        if (block.blockFormat().headingLevel() == 2 && !text.isEmpty() && !text[0].isDigit())
            sheet.clear();
        const bool isRule = block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        int blanks = 0;
        if (isRule && !rule)
            ++blanks;
        rule = isRule;
        const bool back = block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
        if (!back || !text.startsWith(backNames)) {
            for (auto it = run.globalMatch(text); it.hasNext(); it.next())
                ++blanks;
        }
        const QTextTable* table = QTextCursor(block).currentTable();
        if (table && text.trimmed().isEmpty() && table->cellAt(block.position()).row() > 0)
            ++blanks;
        if (!sheet.isEmpty() && blanks > 0) {
            bySheet[sheet] += blanks;
            total += blanks;
        }
    }
    return total;
}

} // namespace

TEST(Manual, EveryBlankOfTheStudentsSheetsIsALabelledFieldOfThePage)
{
    // The accessible page's sheets are forms: each blank the student's
    // edition leaves on a roteiro, the bench's sheet, the activity and the
    // exercises is one field there, named for a screen reader by the words
    // of its question or its line; the PDFs have none of the forms.
    const QString page = pageText();
    ASSERT_FALSE(page.isEmpty());
    QMap<QString, int> blanks;
    EXPECT_GT(BlanksOfSheets(Editions::Of(manual::Edition::Student), blanks), 300);

    static const QRegularExpression section(QStringLiteral("<section class=folha data-folha=\"([^\"]+)\"[^>]*>(.*?)</section>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression field(QStringLiteral("<(input|textarea)\\b([^>]*)>"));
    static const QRegularExpression id(QStringLiteral("\\bid=\"?([A-Za-z0-9-]+)"));
    QMap<QString, int> fields;
    QStringList unnamed;
    for (auto it = section.globalMatch(page); it.hasNext();) {
        const auto sheet = it.next();
        for (auto f = field.globalMatch(sheet.captured(2)); f.hasNext();) {
            const QString attributes = f.next().captured(2);
            ++fields[sheet.captured(1)];
            // Named by aria-label, by the elements aria-labelledby names
            // (each there, with words), or by a label for it.
            const auto label = QRegularExpression(QStringLiteral("aria-label=\"([^\"]+)\"")).match(attributes);
            const auto by = QRegularExpression(QStringLiteral("aria-labelledby=\"?([^\">]+)\"?")).match(attributes);
            bool named = label.hasMatch() && !label.captured(1).trimmed().isEmpty();
            if (!named && by.hasMatch()) {
                named = true;
                for (const QString& ref : by.captured(1).split(u' ', Qt::SkipEmptyParts)) {
                    const auto at = QRegularExpression(QStringLiteral("id=\"?") + ref + QStringLiteral("[\" >][^>]*>(.*?)</(?:p|th)>"),
                                                       QRegularExpression::DotMatchesEverythingOption)
                                        .match(page);
                    named = named && at.hasMatch() &&
                            !QString(at.captured(1)).remove(QRegularExpression(QStringLiteral("<[^>]*>"))).trimmed().isEmpty();
                }
            }
            if (!named)
                unnamed << attributes.left(120);
        }
    }
    EXPECT_EQ(fields, blanks);
    EXPECT_EQ(fields.size(), qsizetype(manual::kRoteiroCount + 3));
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(u'\n').toStdString();
    // Each field's id is the page's only one.
    QMap<QString, int> ids;
    for (auto it = id.globalMatch(page); it.hasNext();)
        ++ids[it.next().captured(1)];
    for (auto it = ids.cbegin(); it != ids.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
    // The page says what its forms do; no PDF does.
    const QString notice = PhrasePlain(QStringLiteral("aviso-formularios")).left(60);
    const QString buttons = PhrasePlain(QStringLiteral("acoes-folha"));
    ASSERT_FALSE(notice.isEmpty());
    ASSERT_FALSE(buttons.isEmpty());
    EXPECT_TRUE(PlainOf(page).contains(notice));
    EXPECT_TRUE(PlainOf(page).contains(buttons));
    // (The plans name the buttons; only the page has them.)
    for (const QString& pdf : {StudentPdf(), TeacherPdf()}) {
        const QString text = PdfText(pdf);
        EXPECT_FALSE(text.contains(notice)) << pdf.toStdString();
        EXPECT_FALSE(text.contains(buttons)) << pdf.toStdString();
    }
}


TEST(Manual, EachFieldOfASheetIsSaidByItsOwnQuestion)
{
    // What a screen reader says for the fields of a sheet's lines, in their
    // order: a pair's two names and numbers say whose, "Nº" is said as a
    // word, and a field whose printed label leans on the one before it
    // ("LimInf em Vi1") is said whole. The roteiros and the bench's sheet
    // are a pair's, the last roteiro, the activity and the exercises one
    // student's.
    const QStringList pair{QStringLiteral("Nome, aluno 1"), QStringLiteral("Número, aluno 1"),
                           QStringLiteral("Nome, aluno 2"), QStringLiteral("Número, aluno 2"),
                           QStringLiteral("Turma"),         QStringLiteral("Data, dia, mês e ano")};
    const QStringList one{QStringLiteral("Nome"), QStringLiteral("Número"), QStringLiteral("Turma"),
                          QStringLiteral("Data, dia, mês e ano")};
    QMap<QString, QStringList> expected;
    for (std::size_t k = 0; k + 1 < kExampleCount; ++k)
        expected[QStringLiteral("9-%1").arg(k + 1)] = pair;
    expected[QStringLiteral("9-%1").arg(kExampleCount)] = one;
    expected[QStringLiteral("9-%1").arg(kExampleCount + 1)] = pair;
    expected[QStringLiteral("bancada")] = pair;
    expected[QStringLiteral("11")] = one;
    expected[QStringLiteral("10-1")] = one + QStringList{QStringLiteral("LimSup, o limite superior da saída"),
                                                         QStringLiteral("LimInf, o limite inferior da saída"),
                                                         QStringLiteral("Vi1 em que a parte reta encontra LimSup"),
                                                         QStringLiteral("Vi1 em que a parte reta encontra LimInf"),
                                                         QStringLiteral("Inclinação da parte reta (com unidade)"),
                                                         QStringLiteral("Em X-Y, inclinação, em volts por volt"),
                                                         QStringLiteral("canto em LimSup, Vi1, em volts"),
                                                         QStringLiteral("canto em LimInf, Vi1, em volts"),
                                                         QStringLiteral("Diferenças e explicação")};

    const QString page = pageText();
    ASSERT_FALSE(page.isEmpty());
    static const QRegularExpression section(QStringLiteral("<section class=folha data-folha=\"([^\"]+)\"[^>]*>(.*?)</section>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression line(QStringLiteral("<p [^>]*campos[^>]*>(.*?)</p>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression named(QStringLiteral("<(?:input|textarea)\\b[^>]*aria-label=\"([^\"]*)\""));
    QMap<QString, QStringList> heard;
    for (auto it = section.globalMatch(page); it.hasNext();) {
        const auto sheet = it.next();
        QStringList& names = heard[sheet.captured(1)];
        for (auto l = line.globalMatch(sheet.captured(2)); l.hasNext();) {
            for (auto f = named.globalMatch(l.next().captured(1)); f.hasNext();)
                names << QTextDocumentFragment::fromHtml(f.next().captured(1)).toPlainText();
        }
        // The lines the bench's sheet adds (visto, measured resistors) and
        // the roteiros' visto follow the names; their own words say them.
        if (expected.contains(sheet.captured(1)) && sheet.captured(1) != u"10-1")
            names = names.mid(0, expected[sheet.captured(1)].size());
        // No field of a sheet is said like another.
        QStringList all;
        for (auto f = named.globalMatch(sheet.captured(2)); f.hasNext();)
            all << f.next().captured(1);
        EXPECT_EQ(all.size(), QSet<QString>(all.cbegin(), all.cend()).size()) << sheet.captured(1).toStdString();
        for (const QString& name : all)
            EXPECT_FALSE(name.contains(QStringLiteral("outro valor, aluno"))) << name.toStdString();
    }
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(heard.value(it.key()), it.value()) << it.key().toStdString();

    // The activity's table: each cell says its question, its unit and its
    // row's Vi1 once, in words, not the columns' full titles.
    const QString activity = page.mid(page.indexOf(QStringLiteral("data-folha=\"10-1\""))).section(QStringLiteral("</table>"), 0, 0);
    static const QRegularExpression row(QStringLiteral("<tr data-vi1=(-?\\d+)>(.*?)</tr>"));
    int rows = 0;
    for (auto it = row.globalMatch(activity); it.hasNext();) {
        const auto r = it.next();
        const QString vi1 = QStringLiteral("Vi1 %1 milivolts").arg(r.captured(1).toInt() < 0 ? u'\u2212' + r.captured(1).mid(1) : r.captured(1));
        QStringList cells;
        for (auto f = named.globalMatch(r.captured(2)); f.hasNext();)
            cells << f.next().captured(1);
        EXPECT_EQ(cells, (QStringList{QStringLiteral("Saída sem limite, em volts, ") + vi1, QStringLiteral("Vo no programa, em volts, ") + vi1,
                                      QStringLiteral("Saturado, ") + vi1}));
        ++rows;
    }
    EXPECT_EQ(rows, (manual::kSweepToMv - manual::kSweepFromMv) / manual::kSweepStepMv + 1);
    // Its explanation is a box of a few lines, not a line.
    EXPECT_TRUE(page.contains(QStringLiteral("<textarea id=f10-1-diferencas name=diferencas rows=3 aria-label=\"Diferenças e explicação\">")));
}

TEST(Manual, AFieldsLabelAndUnitAreSaidInWords)
{
    // Orca in Chromium says a field's label as printed and its name as the
    // page gives it: a label that begins with the line's "; " is said
    // "ponto e vírgula CH1 mínimo", and a unit left as its symbol is read
    // by the synthesizer letter by letter ("em vê vê" for V/V). Each label
    // begins with its words, and each unit is said as the program's own
    // fields say theirs ("R1, em ohms").
    const QString page = pageText();
    ASSERT_FALSE(page.isEmpty());
    static const QRegularExpression label(QStringLiteral("<label for=[^>]+>([^<]*)</label>"));
    static const QRegularExpression named(QStringLiteral("aria-label=\"([^\"]*)\""));
    static const QRegularExpression symbol(QStringLiteral(", em (?:mV|V|Ω|kΩ|mA|dB|V/mV|V/V)(?=[,\\s]|$)"));
    QStringList wrong;
    for (auto it = label.globalMatch(page); it.hasNext();) {
        const QString text = it.next().captured(1);
        if (!text.isEmpty() && !text[0].isLetterOrNumber())
            wrong << text;
    }
    for (auto it = named.globalMatch(page); it.hasNext();) {
        const QString name = QTextDocumentFragment::fromHtml(it.next().captured(1)).toPlainText();
        if (symbol.match(name).hasMatch())
            wrong << name;
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
    // Roteiro 9.12's X-Y line, as Orca says its three fields.
    const auto sheet = page.indexOf(QStringLiteral("data-folha=\"9-%1\"").arg(kExampleCount + 1));
    ASSERT_GE(sheet, 0);
    const QString line = page.mid(page.indexOf(QStringLiteral("X-Y, inclina"), sheet)).section(QStringLiteral("</p>"), 0, 0);
    QStringList xy;
    for (auto it = named.globalMatch(line); it.hasNext();)
        xy << it.next().captured(1);
    EXPECT_EQ(xy, (QStringList{QStringLiteral("X-Y, inclinação da parte reta, em volts por volt"),
                               QStringLiteral("canto em LimSup, Vi1, em volts"), QStringLiteral("canto em LimInf, Vi1, em volts")}));
    QStringList printed;
    for (auto it = label.globalMatch(line); it.hasNext();)
        printed << it.next().captured(1);
    EXPECT_EQ(printed, (QStringList{QStringLiteral("canto em LimSup, Vi1:"), QStringLiteral("canto em LimInf, Vi1:")}));
}

TEST(Manual, ANumbersGroupsAreSpacedByThePagesStyleNotByASpace)
{
    // eSpeak NG, Orca's and NVDA's voice, reads "10 000 Ω" as "dez zero
    // zero zero ômega": the page writes the number whole, its groups
    // spaced by its style (span.milhar), and whole in an attribute.
    const QString page = pageText();
    ASSERT_FALSE(page.isEmpty());
    static const QRegularExpression grouped(QStringLiteral("\\d(?:\\x{00a0}|&nbsp;)\\d{3}(?!\\d)"));
    const QString body = page.mid(page.indexOf(QStringLiteral("<body>"))).section(QStringLiteral("<script>"), 0, 0);
    QStringList spaced;
    for (auto it = grouped.globalMatch(body); it.hasNext();)
        spaced << body.mid(it.next().capturedStart() - 30, 60);
    EXPECT_TRUE(spaced.isEmpty()) << spaced.join(u'\n').toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("span.milhar { margin-left:")));
    // Figure 2's values, and the explanation of the groups itself.
    for (const char* shown : {"Rf = 10<span class=milhar>000</span>\u00a0Ω",
                              "(1<span class=milhar>000</span><span class=milhar>000</span><span class=milhar>000</span>)"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(shown))) << shown;
}
