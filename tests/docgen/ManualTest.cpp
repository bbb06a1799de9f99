// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The manual as the build made it: laid out so that a person can read it,
// holding every example's figures as the model gives them, in a student's
// and a teacher's edition, sound PDFs with their title, language and
// bookmarks, and made again byte for byte by a second build.

#include "Examples.h"
#include "Lesson.h"
#include "Manual.h"
#include "ManualFigures.h"
#include "ManualLayout.h"
#include "ManualText.h"
#include "SourceDate.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>

using namespace ombrix;

namespace {

struct ToolRun {
    int exitCode = -1;
    QByteArray output;
    QString text() const { return QString::fromUtf8(output); }
};

// Runs a tool (a PDF tool from the build packages, git, the generator); a
// missing tool fails the test.
ToolRun run(const QString& program, const QStringList& arguments,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << program.toStdString() << " did not run: " << process.errorString().toStdString();
        return {};
    }
    return {process.exitCode(), process.readAllStandardOutput()};
}

const QString kStudentPdf = QStringLiteral(OMBRIX_MANUAL_PDF);
const QString kTeacherPdf = QStringLiteral(OMBRIX_TEACHER_PDF);

// A PDF's text (or one page's) with every run of blanks and line ends made
// one blank.
QString pdfText(const QString& pdf, int page = 0)
{
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    const ToolRun text = run(QStringLiteral("pdftotext"), arguments << pdf << QStringLiteral("-"));
    EXPECT_EQ(text.exitCode, 0);
    return text.text().remove(QChar(0x2060)).simplified();
}

// A voltage as the text writes it: the display's digits with the
// typographic minus.
QString volts(Real value)
{
    return QString::fromStdString(FormatVolts(value, ",")).replace(u'-', QChar(0x2212));
}

QDateTime stamp()
{
    return QDateTime(QDate(2026, 3, 2), QTime(9, 30), Qt::UTC);
}

// The plain text of a document, blanks made one.
QString plain(QTextDocument& doc)
{
    // (without the word joiners that keep a fraction on one line)
    return doc.toPlainText().remove(QChar(0x2060)).simplified();
}

// Where a roteiro begins.
QString roteiro(const ExampleCircuit& e)
{
    return QStringLiteral("Arquivo %1.obx1.").arg(QString::fromLatin1(e.fileName));
}

// The text between two markers.
QString between(const QString& text, const QString& from, const QString& to)
{
    const qsizetype start = text.indexOf(from);
    const qsizetype end = text.indexOf(to, start + 1);
    EXPECT_GE(start, 0) << from.toStdString();
    EXPECT_GT(end, start) << to.toStdString();
    return text.mid(start, end - start);
}

// The text of a roteiro's or an exercise's part, filled for the teacher, as
// plain text.
QString partText(const QString& file, const char* part, const ExampleCircuit& e, const CircuitParams& circuit,
                 const CircuitParams* question = nullptr)
{
    manual::TextScope scope{manual::Edition::Teacher, kExampleCircuits, &e, &circuit, question, {}};
    const QString html = manual::Fill(manual::TextParts(manual::TextFile(file)).value(QString::fromLatin1(part)), scope);
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

QString roteiroFile(const ExampleCircuit& e)
{
    return QStringLiteral("roteiros/%1.html").arg(QString::fromLatin1(e.fileName));
}

QString exerciseFile(int number)
{
    return QStringLiteral("exercicios/%1.html").arg(number, 2, 10, QChar(u'0'));
}

} // namespace

TEST(Manual, BothEditionsAreLaidOutCleanly)
{
    for (const manual::Edition edition : {manual::Edition::Student, manual::Edition::Teacher}) {
        SCOPED_TRACE(manual::Title(edition).toStdString());
        const std::unique_ptr<QTextDocument> doc =
            manual::BuildManual(QStringLiteral(OMBRIX_EXAMPLES_DIR), edition, stamp());
        EXPECT_EQ(manual::CutWords(*doc), QStringList());
        EXPECT_EQ(manual::HeadingsLeftAlone(*doc), QStringList());
        EXPECT_EQ(manual::StrandedLines(*doc), QStringList());
        EXPECT_EQ(manual::FiguresAfterAGap(*doc), QStringList());
        EXPECT_EQ(manual::LonelyPages(*doc), QStringList());
        // One page at least for each roteiro.
        EXPECT_GT(manual::PageCount(*doc), int(kExampleCount));
    }
}

TEST(Manual, EachStudentsSheetIsOneLeafAndTheTeacherKnowsItsPages)
{
    // Printed on both sides, each roteiro starts on the front of a leaf and
    // fills its back; the activity follows on a leaf of its own. The
    // teacher's edition names those pages.
    const std::unique_ptr<QTextDocument> student =
        manual::BuildManual(QStringLiteral(OMBRIX_EXAMPLES_DIR), manual::Edition::Student, stamp());
    EXPECT_EQ(manual::SheetsOnABack(*student), QStringList());
    const QMap<QString, int> pages = manual::SheetPages(*student);
    ASSERT_EQ(pages.size(), qsizetype(kExampleCount + 1));
    const QString teacher = pdfText(kTeacherPdf);
    for (std::size_t k = 0; k < kExampleCount; ++k) {
        const QString number = manual::LabNumber(kExampleCircuits, QString::fromLatin1(kExampleCircuits[k].fileName));
        SCOPED_TRACE(number.toStdString());
        const int page = pages.value(number);
        // The bench's sheet, a leaf of its own, comes between the last
        // roteiro and the activity.
        const QString next = k + 1 < kExampleCount
                                 ? manual::LabNumber(kExampleCircuits, QString::fromLatin1(kExampleCircuits[k + 1].fileName))
                                 : QStringLiteral("10.1");
        EXPECT_EQ(pages.value(next), page + (k + 1 < kExampleCount ? 2 : 4));
        // The back holds the simulation, under the pair's names.
        const QString back = pdfText(kStudentPdf, page + 1);
        EXPECT_TRUE(back.contains(QStringLiteral("Nome")) && back.contains(QStringLiteral("Procedimento.")))
            << back.toStdString();
        EXPECT_TRUE(teacher.contains(QStringLiteral("No manual do aluno: páginas %1 e %2.").arg(page).arg(page + 1)));
    }
    const int activity = pages.value(QStringLiteral("10.1"));
    EXPECT_TRUE(teacher.contains(QStringLiteral("No manual do aluno: páginas %1 e %2.").arg(activity).arg(activity + 1)));

    // The check itself: a sheet on the second page moves to the third, with
    // its section's introduction.
    QTextDocument doc;
    doc.setPageSize(QSizeF(300, 300));
    doc.setHtml(QStringLiteral("<p>%1</p><h2>9. %2</h2><p>intro</p>"
                               "<h3 style=\"page-break-before: always\">9.1 Um</h3><p>%1</p>")
                    .arg(QStringLiteral("palavra ").repeated(40), manual::PhraseText(QStringLiteral("secao-roteiros"))));
    EXPECT_EQ(manual::SheetsOnABack(doc), QStringList{QStringLiteral("9.1 on page 2")});
    manual::StartSheetsOnAFront(doc);
    EXPECT_EQ(manual::SheetsOnABack(doc), QStringList());
    EXPECT_EQ(manual::SheetPages(doc).value(QStringLiteral("9.1")), 3);
}

TEST(Manual, CutWordsAreFound)
{
    // The check itself: a word too long for its column is reported.
    QTextDocument doc;
    doc.setPageSize(QSizeF(400, 600));
    doc.setHtml(QStringLiteral("<table width=100%><tr><td width=5%>realimentação</td><td>x</td></tr></table>"));
    EXPECT_FALSE(manual::CutWords(doc).isEmpty());
}

TEST(Manual, APageWithALineAndNothingElseIsFound)
{
    // The check itself: a section's last line alone on its page before the
    // break that opens the next section; a full page is not reported.
    QTextDocument doc;
    doc.setPageSize(QSizeF(300, 300));
    doc.setHtml(QStringLiteral("<p>%1</p><p>Sobre...</p><h2 style=\"page-break-before: always\">9.</h2><p>%1</p>")
                    .arg(QStringLiteral("palavra ").repeated(60)));
    EXPECT_EQ(manual::LonelyPages(doc), QStringList());
    doc.setHtml(QStringLiteral("<p>Sobre...</p><h2 style=\"page-break-before: always\">9.</h2><p>%1</p>")
                    .arg(QStringLiteral("palavra ").repeated(60)));
    EXPECT_EQ(manual::LonelyPages(doc), QStringList{QStringLiteral("page 1: Sobre...")});
}

TEST(Manual, ALineLeftAloneIsFoundAndPaginationMovesIt)
{
    // A paragraph of several lines pushed down, a pixel at a time, across
    // the first page's foot: somewhere it leaves one line alone, and
    // pagination then moves it whole.
    int found = 0;
    for (int push = 0; push < 300; push += 2) {
        QTextDocument doc;
        doc.setPageSize(QSizeF(300, 300));
        doc.setHtml(QStringLiteral("<p>a</p><p style=\"margin-top: %1px\">%2</p>")
                        .arg(push)
                        .arg(QStringLiteral("palavra ").repeated(60)));
        if (manual::StrandedLines(doc).isEmpty())
            continue;
        ++found;
        manual::Paginate(doc);
        EXPECT_EQ(manual::StrandedLines(doc), QStringList()) << push;
    }
    EXPECT_GT(found, 0);
}

TEST(Manual, ItsTextHoldsEveryExampleAndTheModelsFigures)
{
    const QString student = pdfText(kStudentPdf);
    const QString teacher = pdfText(kTeacherPdf);
    ASSERT_FALSE(student.isEmpty());
    ASSERT_FALSE(teacher.isEmpty());
    for (const char* heading : {"Roteiros de laboratório", "Exercícios", "Limitações do modelo",
                                "Onde estão os exemplos", "O formato .obx1", "Simulação × circuito real (LM741)",
                                "Segurança com fontes reais"}) {
        EXPECT_TRUE(student.contains(QString::fromUtf8(heading))) << heading;
        EXPECT_TRUE(teacher.contains(QString::fromUtf8(heading))) << heading;
    }
    for (const ExampleCircuit& e : kExampleCircuits) {
        SCOPED_TRACE(e.fileName);
        const CircuitResult r = EvaluateCircuit(e.params);
        for (const QString& text : {student, teacher}) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(e.title)));
            EXPECT_TRUE(text.contains(QString::fromLatin1(e.fileName) + QStringLiteral(".obx1")));
        }
        // What the program shows for it, in the example's own section of
        // the teacher's edition only.
        const QString line = QStringLiteral("Vx mostra %1 e Vo mostra %2").arg(volts(r.Vx), volts(r.Vo));
        EXPECT_TRUE(teacher.contains(line)) << line.toStdString();
        EXPECT_FALSE(student.contains(line)) << line.toStdString();
    }
    // Where the examples are, on each system.
    for (const char* place : {"/usr/share/ombrix/exemplos", "Exemplos do Ombrix", "Manual do Ombrix", "zip"})
        EXPECT_TRUE(student.contains(QString::fromUtf8(place))) << place;
}

TEST(Manual, TheStudentsEditionGivesNothingAway)
{
    // Every worked calculation and every answer, as the teacher's edition
    // prints them, is missing from the student's; so are the teacher's
    // sections, the figure that answers the activity, the table of results
    // and the hints that gave results away in the procedures.
    const auto textOf = [](manual::Edition edition) {
        return plain(*manual::BuildManual(QStringLiteral(OMBRIX_EXAMPLES_DIR), edition, stamp()));
    };
    const QString student = textOf(manual::Edition::Student);
    const QString teacher = textOf(manual::Edition::Teacher);
    QStringList results;
    for (const ExampleCircuit& e : kExampleCircuits) {
        const CircuitParams question = Changed(e.params, e.question);
        results << partText(roteiroFile(e), "calculo", e, e.params, &question)
                << partText(roteiroFile(e), "resposta", e, e.params, &question);
    }
    int n = 0;
    for (const Exercise& x : kExercises) {
        const ExampleCircuit& e = ExampleNamed(x.example);
        results << partText(exerciseFile(++n), "resposta", e, Changed(e.params, x.question));
    }
    ASSERT_EQ(results.size(), qsizetype(2 * kExampleCount + kExerciseCount));
    for (const QString& result : results) {
        EXPECT_TRUE(teacher.contains(result)) << result.toStdString();
        EXPECT_FALSE(student.contains(result)) << result.toStdString();
    }
    for (const char* hint : {"Cálculo esperado", "O que o programa mostra", "Nota para o professor", "Figura 3",
                             "Planos de aula", "Rubrica", "Gabarito", "Satura ", "Edição do professor"}) {
        EXPECT_FALSE(student.contains(QString::fromUtf8(hint))) << hint;
    }
    // Section 7 states the program's conventions; the roteiros leave the
    // student to find them.
    const QString roteiros = student.mid(student.indexOf(QStringLiteral("9. Roteiros de laboratório")));
    for (const char* hint : {"veja que Vo não muda", "qualquer que seja o sinal de Vi1", "abaixo, para LimSup",
                             "veja a saída voltar"}) {
        EXPECT_FALSE(roteiros.contains(QString::fromUtf8(hint))) << hint;
    }
    // Nor do the bench boxes and the warnings before the roteiros: the
    // common-mode question's output and gain, and what R1 = 0 shows.
    const ExampleCircuit& unbalanced = ExampleNamed("diferencial-desbalanceado");
    const CircuitParams asked = Changed(unbalanced.params, unbalanced.question);
    for (const QString& answer : {volts(EvaluateCircuit(asked).Vo),
                                  manual::MarkValue(QStringLiteral("Acm"), asked, {})}) {
        EXPECT_TRUE(teacher.contains(answer)) << answer.toStdString();
        EXPECT_FALSE(student.contains(answer)) << answer.toStdString();
    }
    EXPECT_FALSE(student.contains(QStringLiteral("Vo mostra LimSup")));
    // Each roteiro sheet, the bench's, the activity's and the exercises'
    // ask for the student's name, class and date.
    EXPECT_EQ(student.count(QStringLiteral("Turma:")), qsizetype(kExampleCount + 3));
}

TEST(Manual, WhatOnlyTheTeacherReadsBeforeTheRoteirosIsMarked)
{
    // The sections before the roteiros are the student's text: a paragraph
    // the student's edition does not have is a note or an answer, in their
    // colours, so that a teacher who reads the text aloud gives nothing
    // away. The title and the captions of the figures, which differ, are
    // left aside.
    const QString student = plain(*manual::BuildManual(QStringLiteral(OMBRIX_EXAMPLES_DIR), manual::Edition::Student, stamp()));
    const std::unique_ptr<QTextDocument> teacher =
        manual::BuildManual(QStringLiteral(OMBRIX_EXAMPLES_DIR), manual::Edition::Teacher, stamp());
    const QList<QColor> marked{QColor(QStringLiteral("#6a1b9a")), QColor(QStringLiteral("#1b5e20"))};
    QStringList unmarked;
    int own = 0;
    for (QTextBlock block = teacher->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text().remove(QChar(0x2060)).simplified();
        if (text.startsWith(QStringLiteral("9. Roteiros")))
            break;
        if (text.isEmpty() || student.contains(text) || text.startsWith(QStringLiteral("Figura ")) ||
            text == manual::Title(manual::Edition::Teacher))
            continue;
        ++own;
        if (!marked.contains(block.begin().fragment().charFormat().foreground().color()))
            unmarked << text.left(80);
    }
    EXPECT_TRUE(unmarked.isEmpty()) << unmarked.join(u'\n').toStdString();
    EXPECT_GT(own, 0);
}

TEST(Manual, EveryPageIsNumberedAndTheTeachersPagesSaySo)
{
    const QString header = QStringLiteral("Edição do professor: não distribuir aos alunos");
    EXPECT_EQ(manual::RunningHeader(manual::Edition::Teacher), header);
    for (const QString& pdf : {kStudentPdf, kTeacherPdf}) {
        SCOPED_TRACE(pdf.toStdString());
        const ToolRun info = run(QStringLiteral("pdfinfo"), {pdf});
        const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info.text());
        ASSERT_TRUE(pages.hasMatch()) << info.output.toStdString();
        const int count = pages.captured(1).toInt();
        ASSERT_GT(count, int(kExampleCount));
        for (int page = 1; page <= count; ++page) {
            const QString text = pdfText(pdf, page);
            EXPECT_TRUE(text.contains(QStringLiteral("Página %1 de %2").arg(page).arg(count))) << page;
            EXPECT_EQ(text.contains(header), pdf == kTeacherPdf) << page;
        }
    }
}

TEST(Manual, WritingRoomIsAsTallAsAPhotocopiedSheetNeeds)
{
    // The lines to answer on, and the rows of the activity's table, are 7
    // to 8 mm apart, the rows of a roteiro's results 8 mm or more; the
    // answer key fits on one page.
    constexpr qreal kMillimetre = 96 / 25.4;
    const std::unique_ptr<QTextDocument> student =
        manual::BuildManual(QStringLiteral(OMBRIX_EXAMPLES_DIR), manual::Edition::Student, stamp());
    QAbstractTextDocumentLayout* layout = student->documentLayout();
    layout->documentSize();
    int pairs = 0;
    for (QTextBlock block = student->begin(); block.next().isValid(); block = block.next()) {
        const auto rule = [](const QTextBlock& b) {
            return b.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        };
        if (!rule(block) || !rule(block.next()))
            continue;
        const qreal gap = layout->blockBoundingRect(block.next()).top() - layout->blockBoundingRect(block).top();
        EXPECT_GE(gap, 7 * kMillimetre);
        EXPECT_LE(gap, 8 * kMillimetre);
        ++pairs;
    }
    EXPECT_GT(pairs, int(kExampleCount + kExerciseCount));

    // The tables to write in: a roteiro's results ("Caso" in its head) and
    // the activity's sweep ("Vi1").
    int results = 0;
    int sweeps = 0;
    for (QTextCursor head = student->find(QStringLiteral("Saturado?")); !head.isNull();
         head = student->find(QStringLiteral("Saturado?"), head)) {
        const QTextTable* table = head.currentTable();
        if (table == nullptr)
            continue;
        const QString first = table->cellAt(0, 0).firstCursorPosition().block().text();
        const bool result = first == QStringLiteral("Caso");
        if (!result && first != QStringLiteral("Vi1"))
            continue;
        (result ? results : sweeps) += 1;
        ASSERT_GT(table->rows(), 2);
        for (int r = 2; r < table->rows(); ++r) {
            const qreal pitch = layout->blockBoundingRect(table->cellAt(r, 0).firstCursorPosition().block()).top() -
                                layout->blockBoundingRect(table->cellAt(r - 1, 0).firstCursorPosition().block()).top();
            EXPECT_GE(pitch, (result ? 8 : 7) * kMillimetre) << first.toStdString() << r;
            EXPECT_LE(pitch, (result ? 10 : 8) * kMillimetre) << first.toStdString() << r;
        }
    }
    EXPECT_EQ(results, int(kExampleCount));
    EXPECT_EQ(sweeps, 1);

    const std::unique_ptr<QTextDocument> teacher =
        manual::BuildManual(QStringLiteral(OMBRIX_EXAMPLES_DIR), manual::Edition::Teacher, stamp());
    const QStringList outline = manual::Outline(*teacher);
    const QStringList key = outline.filter(QRegularExpression(QStringLiteral("^\\d+ 14\\. Gabarito$")));
    ASSERT_EQ(key.size(), 1) << outline.join(u'\n').toStdString();
    // Alone on its page: the appendices start on the next.
    const QStringList after = outline.filter(QRegularExpression(QStringLiteral("^\\d+ Apêndice A")));
    ASSERT_EQ(after.size(), 1) << outline.join(u'\n').toStdString();
    EXPECT_EQ(key.first().section(u' ', 0, 0).toInt() + 1, after.first().section(u' ', 0, 0).toInt());
}

TEST(Manual, TheStudentLeavesRoomForAnswersAndTheTeacherReadsThem)
{
    const QString student = pdfText(kStudentPdf);
    const QString teacher = pdfText(kTeacherPdf);
    ASSERT_FALSE(student.isEmpty());
    ASSERT_FALSE(teacher.isEmpty());
    EXPECT_TRUE(student.contains(QStringLiteral("Nome:")));
    EXPECT_TRUE(student.contains(QStringLiteral("Data:")));
    EXPECT_FALSE(student.contains(QStringLiteral("Nota para o professor")));
    // One answer per roteiro and per exercise in both: room in one, the
    // answer in the other.
    const qsizetype answers = qsizetype(kExampleCount + kExerciseCount);
    EXPECT_EQ(student.count(QStringLiteral("Resposta:")), answers);
    EXPECT_EQ(teacher.count(QStringLiteral("Resposta:")), answers);
    // Every note for the teacher, in the teacher's edition only.
    int k = 0;
    for (const Exercise& x : kExercises) {
        const ExampleCircuit& e = ExampleNamed(x.example);
        const QString note = partText(exerciseFile(++k), "nota", e, Changed(e.params, x.question));
        EXPECT_EQ(teacher.contains(note.left(60)), true) << note.toStdString();
    }
    for (const ExampleCircuit& e : kExampleCircuits) {
        const CircuitParams question = Changed(e.params, e.question);
        const QString note = partText(roteiroFile(e), "nota", e, e.params, &question);
        EXPECT_TRUE(teacher.contains(note.left(60))) << note.toStdString();
    }
    EXPECT_TRUE(teacher.contains(QStringLiteral("Nota para o professor:")));

    // Each roteiro's answer, worked out by the model for the question's
    // circuit, is in the teacher's edition only.
    for (const ExampleCircuit& e : kExampleCircuits) {
        SCOPED_TRACE(e.fileName);
        const CircuitResult r = EvaluateCircuit(Changed(e.params, e.question));
        const qsizetype start = teacher.indexOf(roteiro(e));
        ASSERT_GE(start, 0);
        const QString answer = teacher.mid(teacher.indexOf(QStringLiteral("Resposta:"), start), 160);
        EXPECT_TRUE(answer.contains(volts(r.Vo))) << answer.toStdString();
    }
    // The largest input the saturacao example passes unclamped, found here
    // by a search of the model's own.
    CircuitParams p = ExampleNamed("saturacao").params;
    for (p.Vi1 = 0; !EvaluateCircuit(p).Saturated; ++p.Vi1) {
    }
    const QString limit = QStringLiteral("%1 mV, pela regra do limite").arg(p.Vi1 - 1);
    EXPECT_TRUE(teacher.contains(limit)) << limit.toStdString();
    EXPECT_FALSE(student.contains(limit));
}

TEST(Manual, TheLessonTextsHoldNoFigureOfTheirOwn)
{
    // Every number in the roteiros and the exercises is a mark the model
    // fills; what is left once the marks, the comments, the names that hold
    // a digit and the datasheet's figures are taken out has no digit.
    static const QRegularExpression marks(QStringLiteral("\\{[A-Za-z0-9.-]+\\}"));
    static const QRegularExpression comments(QStringLiteral("<!--.*?-->"), QRegularExpression::DotMatchesEverythingOption);
    // Names and definitions that hold digits: the fields, the parts named
    // for the bench and the LM741's figures, and the constants of a formula.
    static const QRegularExpression names(QStringLiteral(
        "\\b(Vi[12]|R[12]|u[12]|LM741C?|TLV2372|LMC6482|E12|E24)\\b|1 \\+ Rf/R1|\\)/2|20 · log₁₀|Figura \\d|seção \\d|"
        "±15 V|±13,5 V|13,5 [m]?V|2 mV"));
    QStringList texts;
    for (const ExampleCircuit& e : kExampleCircuits)
        texts << manual::TextFile(roteiroFile(e));
    for (int n = 1; n <= int(kExerciseCount); ++n)
        texts << manual::TextFile(exerciseFile(n));
    for (const QString& text : texts) {
        QString left = text;
        left.remove(comments).remove(marks).remove(names);
        EXPECT_FALSE(left.contains(QRegularExpression(QStringLiteral("\\d")))) << text.toStdString();
    }
}

TEST(Manual, MarksAreFilledAndASlipStopsTheBuild)
{
    // No brace is left in either edition, and an unknown mark, a mark with
    // no circuit or a stray brace throws.
    for (const manual::Edition edition : {manual::Edition::Student, manual::Edition::Teacher}) {
        const QString text = plain(*manual::BuildManual(QStringLiteral(OMBRIX_EXAMPLES_DIR), edition, stamp()));
        EXPECT_FALSE(text.contains(u'{') || text.contains(u'}')) << manual::Title(edition).toStdString();
    }
    const ExampleCircuit& inv = ExampleNamed("inversor");
    const manual::TextScope scope{manual::Edition::Student, kExampleCircuits, &inv, &inv.params, nullptr, {}};
    EXPECT_EQ(manual::Fill(QStringLiteral("Vo = {Vo}{professor}, não{/professor}"), scope),
              QStringLiteral("Vo = ") + manual::Number(EvaluateCircuit(inv.params).Vo) + QChar(0x00A0) + u'V');
    for (const char* slip : {"{Voo}", "{pergunta.Vo}", "{inversr.Vo}", "{roteiro.nada}", "um { solto"})
        EXPECT_THROW(manual::Fill(QString::fromUtf8(slip), scope), std::runtime_error) << slip;
}

TEST(Manual, EachRoteiroSheetHasItsResultsTableAndComparison)
{
    const QString student = plain(*manual::BuildManual(QStringLiteral(OMBRIX_EXAMPLES_DIR), manual::Edition::Student, stamp()));
    for (std::size_t k = 0; k < kExampleCount; ++k) {
        const ExampleCircuit& e = kExampleCircuits[k];
        SCOPED_TRACE(e.fileName);
        const auto heading = [](const ExampleCircuit& c) {
            return manual::LabNumber(kExampleCircuits, QString::fromLatin1(c.fileName)) + u' ' + QString::fromUtf8(c.title);
        };
        const QString sheet = between(student, heading(e),
                                      k + 1 < kExampleCount ? heading(kExampleCircuits[k + 1]) : QStringLiteral("Folha da bancada"));
        EXPECT_TRUE(sheet.contains(QStringLiteral("Caso Vx Vo Saturado? Valores do arquivo"))) << sheet.toStdString();
        EXPECT_TRUE(sheet.contains(QStringLiteral("Comparação.")));
        // The roteiro done alone at home says so, and has no visto.
        const bool alone = manual::TextParts(manual::TextFile(roteiroFile(e))).contains(QStringLiteral("individual"));
        EXPECT_EQ(sheet.contains(QStringLiteral("Visto do professor")), !alone);
        EXPECT_EQ(sheet.contains(QStringLiteral("Roteiro individual, feito em casa")), alone);
        EXPECT_EQ(sheet.contains(QStringLiteral("Nomes:")), !alone) << "the back's names, one or two";
        EXPECT_TRUE(sheet.contains(QStringLiteral("Resposta:")));
    }
}

TEST(Manual, TheUnbalancedRoteiroMeasuresAdOnEachCircuitItAsksAbout)
{
    // 9.6 asks for Ad on the file's circuit (the calculation) and on the
    // question's: its table has a row for each, the question's after the
    // question's own row, and the teacher's edition prints what the program
    // shows in both, worked out here from the model.
    const ExampleCircuit& e = ExampleNamed("diferencial-desbalanceado");
    const CircuitParams question = Changed(e.params, e.question);
    const QString student = plain(*manual::BuildManual(QStringLiteral(OMBRIX_EXAMPLES_DIR), manual::Edition::Student, stamp()));
    const QString teacher = pdfText(kTeacherPdf);
    const QString number = manual::LabNumber(kExampleCircuits, QStringLiteral("diferencial-desbalanceado"));
    const QString sheet = between(student, number + u' ' + QString::fromUtf8(e.title), QStringLiteral("Comparação."));
    qsizetype questionRow = sheet.indexOf(QStringLiteral("Questão (os valores do enunciado)"));
    ASSERT_GE(questionRow, 0) << sheet.toStdString();
    for (const CircuitParams& circuit : {e.params, question}) {
        CircuitParams probe = circuit;
        const std::int32_t half = std::abs(circuit.Vi1 + circuit.Vi2) / 4;
        probe.Vi1 = -half;
        probe.Vi2 = half;
        const QString row = QStringLiteral("Ad (Rx = %1 Ω): Vi1 = −Vi2 = %2 mV").arg(manual::Number(circuit.Rx), manual::Number(probe.Vi1));
        const qsizetype at = sheet.indexOf(row);
        EXPECT_GE(at, 0) << row.toStdString() << "\n" << sheet.toStdString();
        EXPECT_EQ(at > questionRow, circuit.Rx == question.Rx) << row.toStdString();
        const CircuitResult r = EvaluateCircuit(probe);
        ASSERT_FALSE(r.Saturated);
        for (const QString& shown : {volts(r.Vx), volts(r.Vo)}) {
            EXPECT_TRUE(teacher.contains(shown)) << shown.toStdString();
            EXPECT_FALSE(sheet.contains(shown)) << shown.toStdString();
        }
    }
}

TEST(Manual, TheTextFollowsAChangedExample)
{
    // The manual made from a copy of the table with the inversor's values
    // changed quotes the changed circuit's figures, in its own roteiro and
    // in the captions about it, and none of the old ones.
    auto examples = kExampleCircuits;
    auto& inversor = const_cast<ExampleCircuit&>(ExampleNamed(examples, "inversor"));
    const CircuitParams before = inversor.params;
    inversor.params.R1 = 2000;
    inversor.params.Vi1 = 700;
    const CircuitParams after = inversor.params;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(manual::WriteExampleFiles(folder.path(), stamp().date(), examples));

    const auto textOf = [&](std::span<const ExampleCircuit> table, const QString& files) {
        const std::unique_ptr<QTextDocument> doc =
            manual::BuildManual(files, manual::Edition::Teacher, stamp(), table);
        return plain(*doc);
    };
    const QString old = textOf(kExampleCircuits, QStringLiteral(OMBRIX_EXAMPLES_DIR));
    const QString changed = textOf(examples, folder.path());
    const QString title = roteiro(inversor);
    const QString next = roteiro(kExampleCircuits[1]);

    const struct {
        const char* what;
        std::function<QString(const CircuitParams&)> text;
    } figures[] = {
        {"display",
         [](const CircuitParams& p) {
             const CircuitResult r = EvaluateCircuit(p);
             return QStringLiteral("Vx mostra %1 e Vo mostra %2").arg(volts(r.Vx), volts(r.Vo));
         }},
        {"gain", [](const CircuitParams& p) { return QStringLiteral("−Rf/R1 = ") + volts(-Real(p.Rf) / p.R1).chopped(2); }},
        {"input", [](const CircuitParams& p) { return volts(Real(p.Vi1) / 1000) + QStringLiteral(" = "); }},
        {"R1", [](const CircuitParams& p) { return QStringLiteral("/%1 Ω").arg(p.R1); }},
    };
    const QString oldRoteiro = between(old, title, next);
    const QString newRoteiro = between(changed, title, next);
    for (const auto& f : figures) {
        SCOPED_TRACE(f.what);
        const QString was = f.text(before);
        const QString is = f.text(after);
        ASSERT_NE(was, is);
        EXPECT_TRUE(oldRoteiro.contains(was)) << was.toStdString();
        EXPECT_TRUE(newRoteiro.contains(is)) << is.toStdString();
        EXPECT_FALSE(newRoteiro.contains(was)) << was.toStdString();
    }
    // Figure 2's caption quotes the window's displays, Figure 3's paragraph
    // the gain.
    const CircuitResult r = EvaluateCircuit(after);
    EXPECT_TRUE(between(changed, QStringLiteral("Figura 2."), QStringLiteral("3. Os campos"))
                    .contains(QStringLiteral("Vo mostra %1").arg(volts(r.Vo))));
    EXPECT_TRUE(between(changed, QStringLiteral("a Figura 3 mostra"), QStringLiteral("Figura 3."))
                    .contains(QStringLiteral("inclinação %1 V/V").arg(volts(-Real(after.Rf) / after.R1).chopped(2))));
}

TEST(Manual, AreSoundPdfsWithTitleLanguageAndBookmarks)
{
    const struct {
        QString pdf;
        manual::Edition edition;
    } editions[] = {{kStudentPdf, manual::Edition::Student}, {kTeacherPdf, manual::Edition::Teacher}};
    for (const auto& e : editions) {
        SCOPED_TRACE(e.pdf.toStdString());
        const ToolRun check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), e.pdf});
        EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
        const ToolRun catalog = run(QStringLiteral("qpdf"), {QStringLiteral("--show-object=trailer"), e.pdf});
        const auto match = QRegularExpression(QStringLiteral("/Root (\\d+) 0 R")).match(catalog.text());
        ASSERT_TRUE(match.hasMatch()) << catalog.output.toStdString();
        const ToolRun dict = run(QStringLiteral("qpdf"), {QStringLiteral("--show-object=") + match.captured(1), e.pdf});
        EXPECT_TRUE(dict.text().contains(QStringLiteral("/Lang (pt-BR)"))) << dict.output.toStdString();
        const ToolRun info = run(QStringLiteral("pdfinfo"), {e.pdf});
        EXPECT_TRUE(info.text().contains(QStringLiteral("Title:           ") + manual::Title(e.edition)))
            << info.output.toStdString();

        // Every section and roteiro has a bookmark, and each bookmark opens
        // the page that holds its heading.
        const ToolRun json = run(QStringLiteral("qpdf"), {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), e.pdf});
        QStringList titles;
        std::function<void(const QJsonArray&)> walk = [&](const QJsonArray& items) {
            for (const QJsonValue& item : items) {
                const QJsonObject o = item.toObject();
                const QString title = o.value(QStringLiteral("title")).toString();
                titles << title;
                const int page = o.value(QStringLiteral("destpageposfrom1")).toInt();
                EXPECT_TRUE(pdfText(e.pdf, page).contains(title)) << title.toStdString() << " on page " << page;
                // A roteiro's pages are headed with its number, the back of
                // a student's sheet too.
                const auto lab = QRegularExpression(QStringLiteral("^(9\\.\\d+) ")).match(title);
                if (lab.hasMatch()) {
                    const QString head = QStringLiteral("Ombrix – Roteiro ") + lab.captured(1);
                    EXPECT_TRUE(pdfText(e.pdf, page).contains(head)) << head.toStdString();
                    if (e.edition == manual::Edition::Student) {
                        EXPECT_TRUE(pdfText(e.pdf, page + 1).contains(head)) << head.toStdString();
                    }
                }
                walk(o.value(QStringLiteral("kids")).toArray());
            }
        };
        walk(QJsonDocument::fromJson(json.output).object().value(QStringLiteral("outlines")).toArray());
        for (int section = 1; section <= 11; ++section) {
            const QString prefix = QStringLiteral("%1. ").arg(section);
            EXPECT_EQ(titles.filter(QRegularExpression(QStringLiteral("^") + prefix)).size(), 1) << section;
        }
        for (const ExampleCircuit& x : kExampleCircuits) {
            const QRegularExpression heading(QStringLiteral("^9\\.\\d+ ") +
                                             QRegularExpression::escape(QString::fromUtf8(x.title)) + u'$');
            EXPECT_EQ(titles.filter(heading).size(), 1) << x.fileName;
        }
    }
}

namespace {

// The example files and the manual as the generator writes them into a new
// folder, one after the other; the generator's output is added to log.
QByteArray generatedFiles(const QStringList& source, const QProcessEnvironment& environment, QString& log)
{
    QTemporaryDir folder;
    EXPECT_TRUE(folder.isValid());
    const QString examples = folder.filePath(QStringLiteral("exemplos"));
    const QString pdf = folder.filePath(QStringLiteral("Ombrix.pdf"));
    for (const QStringList& arguments : {QStringList{QStringLiteral("--examples"), examples},
                                         QStringList{QStringLiteral("--manual"), pdf, examples}}) {
        const ToolRun docgen = run(QStringLiteral(OMBRIX_DOCGEN), source + arguments, environment);
        EXPECT_EQ(docgen.exitCode, 0) << docgen.output.toStdString();
        log += docgen.text();
    }
    QByteArray bytes;
    for (const ExampleCircuit& e : kExampleCircuits) {
        QFile file(QDir(examples).filePath(QString::fromLatin1(e.fileName) + QStringLiteral(".obx1")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << e.fileName;
        bytes += file.readAll();
    }
    QFile manualFile(pdf);
    EXPECT_TRUE(manualFile.open(QIODevice::ReadOnly));
    return bytes + manualFile.readAll();
}

// A git archive of the source tree's last commit, unpacked with no .git,
// and that commit's date; empty when the tree is not a checkout (itself an
// archive) or git is not installed.
QString unpackedArchive(const QTemporaryDir& into, QDateTime& commit)
{
    const QString source = QStringLiteral(OMBRIX_SOURCE_DIR);
    if (QStandardPaths::findExecutable(QStringLiteral("git")).isEmpty() || !QDir(source).exists(QStringLiteral(".git")))
        return {};
    const ToolRun log = run(QStringLiteral("git"), {QStringLiteral("-C"), source, QStringLiteral("log"),
                                                    QStringLiteral("-1"), QStringLiteral("--format=%ct")});
    if (log.exitCode != 0)
        return {};
    commit = QDateTime::fromSecsSinceEpoch(log.output.trimmed().toLongLong(), Qt::UTC);
    const QString tar = into.filePath(QStringLiteral("source.tar"));
    const QString tree = into.filePath(QStringLiteral("ombrix"));
    EXPECT_EQ(run(QStringLiteral("git"), {QStringLiteral("-C"), source, QStringLiteral("archive"),
                                          QStringLiteral("--format=tar"), QStringLiteral("-o"), tar,
                                          QStringLiteral("HEAD")}).exitCode, 0);
    QDir().mkpath(tree);
    EXPECT_EQ(run(QStringLiteral("tar"), {QStringLiteral("-xf"), tar, QStringLiteral("-C"), tree}).exitCode, 0);
    EXPECT_FALSE(QDir(tree).exists(QStringLiteral(".git")));
    return tree;
}

} // namespace

namespace {

// Builds the documents twice, the second time in another time zone (Qt 6.8
// writes the local time into a PDF), and checks that both builds give the
// same bytes, dated date, with a line naming how the date was found.
void expectTwoBuildsDated(const QStringList& source, const QProcessEnvironment& environment, const QDateTime& date,
                          const char* how)
{
    ASSERT_TRUE(date.isValid());
    QString log;
    QProcessEnvironment elsewhere = environment;
    elsewhere.insert(QStringLiteral("TZ"), QStringLiteral("BRT3")); // UTC-3, without the zone files
    const QByteArray first = generatedFiles(source, environment, log);
    const QByteArray second = generatedFiles(source, elsewhere, log);
    EXPECT_TRUE(first == second) << "the second build differs";
    EXPECT_TRUE(first.contains(date.date().toString(QStringLiteral("dd/MM/yyyy")).toLatin1()));
    EXPECT_TRUE(first.contains("/CreationDate (D:" + date.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)"));
    EXPECT_TRUE(log.contains(QString::fromLatin1(how))) << log.toStdString();
}

QProcessEnvironment docgenEnvironment(const char* epoch)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("SOURCE_DATE_EPOCH"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    if (epoch)
        environment.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QString::fromLatin1(epoch));
    return environment;
}

} // namespace

TEST(Manual, TwoBuildsOfOneSourceGiveTheSameFiles)
{
    // Dated by SOURCE_DATE_EPOCH when it is set, by the source tree
    // otherwise (in a checkout, its last commit).
    {
        SCOPED_TRACE("SOURCE_DATE_EPOCH");
        expectTwoBuildsDated({}, docgenEnvironment("946641600"), QDateTime(QDate(1999, 12, 31), QTime(12, 0), Qt::UTC),
                             "by SOURCE_DATE_EPOCH");
    }
    {
        SCOPED_TRACE("this source tree");
        expectTwoBuildsDated({}, docgenEnvironment(nullptr),
                             manual::FindSourceDate(QStringLiteral(OMBRIX_SOURCE_DIR), {}).when, "documents dated");
    }
}

TEST(Manual, DocumentsBuiltFromAGitArchiveWithoutGitAreDatedByItsCommit)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QDateTime commit;
    const QString archive = unpackedArchive(folder, commit);
    if (archive.isEmpty())
        GTEST_SKIP() << "the source tree is not a git checkout, or git is not installed";
    QTemporaryDir noTools; // a PATH on which git is not found
    ASSERT_TRUE(noTools.isValid());
    QProcessEnvironment environment = docgenEnvironment(nullptr);
    environment.insert(QStringLiteral("PATH"), noTools.path());
    expectTwoBuildsDated({QStringLiteral("--source"), archive}, environment, commit, "archive's commit date");
}

TEST(Manual, TheAccessiblePageIsTheStudentsEditionForAScreenReader)
{
    QFile file(QStringLiteral(OMBRIX_MANUAL_HTML));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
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
        const QString value = QStringLiteral("%1 = %2").arg(QString::fromLatin1(kFields[k].name),
                                                            manual::Number(inv.*kFields[k].member).simplified() +
                                                                u' ' + QString::fromUtf8(units[k]));
        EXPECT_TRUE(QTextDocumentFragment::fromHtml(windowAlt).toPlainText().simplified().contains(value))
            << value.toStdString() << " in " << windowAlt.toStdString();
    }

    // None of the teacher's text.
    const QString text = QTextDocumentFragment::fromHtml(body).toPlainText().remove(QChar(0x2060)).simplified();
    for (const char* hint : {"Cálculo esperado", "O que o programa mostra", "Nota para o professor", "Figura 3",
                             "Planos de aula", "Rubrica", "Gabarito", "Edição do professor"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(hint))) << hint;
    for (const ExampleCircuit& e : kExampleCircuits) {
        const CircuitParams question = Changed(e.params, e.question);
        const QString answer = partText(roteiroFile(e), "resposta", e, e.params, &question);
        EXPECT_FALSE(text.contains(answer)) << answer.toStdString();
    }
}

namespace {

// The blanks of a student's sheet in the student's laid-out edition: the
// runs of underscores on its lines (a date's three one), the groups of lines
// to write on, and the empty cells of its tables. The back's copy of the
// names, under a page break, is left out: the page copies it from the front.
int BlanksOfSheets(QTextDocument& doc, QMap<QString, int>& bySheet)
{
    static const QRegularExpression heading(QStringLiteral("^(\\d+\\.\\d+) |^(Folha da bancada)$|^(\\d+)\\.\\s+Exerc"));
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
        if (text.startsWith(QStringLiteral("Apêndice")))
            sheet.clear();
        const bool isRule = block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        int blanks = 0;
        if (isRule && !rule)
            ++blanks;
        rule = isRule;
        const bool back = block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
        if (!back || !text.startsWith(QStringLiteral("Nome"))) {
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
    QFile file(QStringLiteral(OMBRIX_MANUAL_HTML));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    const std::unique_ptr<QTextDocument> student =
        manual::BuildManual(QStringLiteral(OMBRIX_EXAMPLES_DIR), manual::Edition::Student, stamp());
    QMap<QString, int> blanks;
    EXPECT_GT(BlanksOfSheets(*student, blanks), 300);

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
    EXPECT_EQ(fields.size(), qsizetype(kExampleCount + 3));
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(u'\n').toStdString();
    // Each field's id is the page's only one.
    QMap<QString, int> ids;
    for (auto it = id.globalMatch(page); it.hasNext();)
        ++ids[it.next().captured(1)];
    for (auto it = ids.cbegin(); it != ids.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
    // The page says what its forms do; no PDF does.
    const QString notice = QStringLiteral("As folhas desta página são formulários");
    EXPECT_TRUE(page.contains(notice));
    EXPECT_FALSE(pdfText(kStudentPdf).contains(notice));
    EXPECT_FALSE(pdfText(kTeacherPdf).contains(notice));
    // The plans name the buttons; only the page has them.
    for (const QString& pdf : {kStudentPdf, kTeacherPdf})
        EXPECT_FALSE(pdfText(pdf).contains(QStringLiteral("Imprimir Salvar respostas Apagar respostas")));
}

TEST(Manual, TheBenchBoxSaysWhatABenchCanResolve)
{
    // 9.6's question asks for an Acm the bench cannot resolve: the student's
    // box gives the meter's and the LM741C's share and a larger mismatch for
    // the bench, of the E24 series; the range of CMRR a bench may measure,
    // which would bracket the question's answer, is the teacher's alone.
    // All worked out here again from the model's outputs.
    const ExampleCircuit& e = ExampleNamed("diferencial-desbalanceado");
    const CircuitParams asked = Changed(e.params, e.question);
    ASSERT_EQ(kBenchCircuits.size(), 1u);
    const CircuitParams bench = Changed(e.params, kBenchCircuits[0].change);
    const auto unlimited = [](CircuitParams p) {
        p.LimInf = -1000;
        p.LimSup = 1000;
        return EvaluateCircuit(p);
    };
    const Real k = Real(asked.Rf) / asked.R1;
    const Real vcm = Real(asked.Vi1) / 1000;
    const Real acm = std::abs(unlimited(asked).Vo / vcm);
    CircuitParams opposite = asked;
    opposite.Vi1 = -1;
    opposite.Vi2 = 1;
    const Real ad = std::abs(unlimited(opposite).Vo / Real(0.002));
    const Real meter = 4 * Real(0.001) * k / (1 + k);
    const Real lm741 = std::abs(unlimited(asked).Vx) * (1 + k) / std::pow(Real(10), Real(3.5));
    const auto db = [&](Real gain) { return manual::Number(std::nearbyint(20 * std::log10(ad / gain))) + QStringLiteral(" dB"); };
    const QString student = pdfText(kStudentPdf);
    const QString teacher = pdfText(kTeacherPdf);
    for (const QString& figure : {manual::Number(meter).left(6), manual::Number(std::nearbyint(lm741 * 10000) / 10),
                                  QStringLiteral("Rx = %1 Ω").arg(bench.Rx)})
        EXPECT_TRUE(student.contains(figure)) << figure.toStdString();
    for (const QString& range : {db(acm + meter + lm741 / vcm), db(acm - meter - lm741 / vcm)}) {
        EXPECT_TRUE(teacher.contains(range)) << range.toStdString();
        EXPECT_FALSE(student.contains(range)) << range.toStdString();
    }
    // The output the bench's teacher expects with the larger mismatch: its
    // Vo moved by both errors, in whole millivolts.
    const Real benchVo = unlimited(bench).Vo;
    const Real benchError = meter * vcm + std::abs(unlimited(bench).Vx) * (1 + k) / std::pow(Real(10), Real(3.5));
    for (const Real mv : {std::abs(benchVo) - benchError, std::abs(benchVo) + benchError}) {
        const QString figure = manual::Number(std::copysign(std::nearbyint(mv * 1000), benchVo)) + QStringLiteral(" mV");
        EXPECT_TRUE(teacher.contains(figure)) << figure.toStdString();
    }
    EXPECT_EQ(manual::NearestE24(bench.Rx), bench.Rx);
    // The bench's mismatch stands well above both errors; its answer is the
    // teacher's.
    const Real benchAcm = std::abs(unlimited(bench).Vo / vcm);
    EXPECT_GT(benchAcm, 5 * (meter + lm741 / vcm));
    const QString acmText = manual::MarkValue(QStringLiteral("Acm"), bench, {});
    EXPECT_TRUE(teacher.contains(acmText)) << acmText.toStdString();
    EXPECT_FALSE(student.contains(acmText));
}

