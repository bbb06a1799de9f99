// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The manual's content: every example's figures as the model gives them, in
// a student's edition that gives nothing away and a teacher's that gives the
// answers, each roteiro's sheet complete, and a text that follows a changed
// example. The words checked are taken from the texts' phrases and parts,
// so that a teacher may reword them.

#include "ManualTestSupport.h"

#include "Lesson.h"
#include "ManualLayout.h"
#include "ManualText.h"

#include <QColor>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>
#include <functional>

using namespace ombrix;
using namespace ombrix::manualtest;

namespace {

// The words before a blank of a names phrase, "Turma:", the same on every
// sheet.
QString classLine()
{
    const QStringList lines = PhraseLines(QStringLiteral("nome"));
    return lines.isEmpty() ? QString() : lines.last();
}

// The headings of the teacher's sections that the student's edition has
// not (the plans, the rubric, the answer key).
QStringList teachersSections()
{
    const auto sections = [](manual::Edition edition) {
        QStringList list;
        for (const QString& entry : manual::Outline(Editions::Of(edition))) {
            const QString text = entry.section(u' ', 1);
            if (!text.startsWith(u' '))
                list << text;
        }
        return list;
    };
    const QStringList student = sections(manual::Edition::Student);
    QStringList own;
    for (const QString& heading : sections(manual::Edition::Teacher)) {
        if (!student.contains(heading))
            own << heading;
    }
    return own;
}

} // namespace

TEST(Manual, ItsTextHoldsEveryExampleAndTheModelsFigures)
{
    const QString student = PdfText(StudentPdf());
    const QString teacher = PdfText(TeacherPdf());
    ASSERT_FALSE(student.isEmpty());
    ASSERT_FALSE(teacher.isEmpty());
    for (const QString& heading : {manual::PhraseText(QStringLiteral("secao-roteiros")), QStringLiteral("Exercícios"),
                                   QStringLiteral("Limitações do modelo"), QStringLiteral("Onde estão os exemplos"),
                                   QStringLiteral("O formato .obx1"), QStringLiteral("Simulação × circuito real (LM741)"),
                                   QStringLiteral("Segurança com fontes reais")}) {
        EXPECT_TRUE(student.contains(heading)) << heading.toStdString();
        EXPECT_TRUE(teacher.contains(heading)) << heading.toStdString();
    }
    for (const ExampleCircuit& e : kExampleCircuits) {
        SCOPED_TRACE(e.fileName);
        for (const QString& text : {student, teacher}) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(e.title)));
            EXPECT_TRUE(text.contains(QString::fromLatin1(e.fileName) + QStringLiteral(".obx1")));
        }
        // What the program shows for it, in the example's own section of
        // the teacher's edition only.
        const CircuitResult r = EvaluateCircuit(e.params);
        const QString line = ShownLine(e, e.params);
        EXPECT_TRUE(line.contains(Volts(r.Vx)) && line.contains(Volts(r.Vo))) << line.toStdString();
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
    const QString& student = Editions::TextOf(manual::Edition::Student);
    const QString& teacher = Editions::TextOf(manual::Edition::Teacher);
    QStringList results;
    for (const ExampleCircuit& e : kExampleCircuits) {
        const CircuitParams question = Changed(e.params, e.question);
        results << PartText(RoteiroFile(e), "calculo", e, e.params, &question)
                << PartText(RoteiroFile(e), "resposta", e, e.params, &question);
    }
    int n = 0;
    for (const Exercise& x : kExercises) {
        const ExampleCircuit& e = ExampleNamed(x.example);
        results << PartText(ExerciseFile(++n), "resposta", e, Changed(e.params, x.question));
    }
    ASSERT_EQ(results.size(), qsizetype(2 * kExampleCount + kExerciseCount));
    for (const QString& result : results) {
        EXPECT_TRUE(teacher.contains(result)) << result.toStdString();
        EXPECT_FALSE(student.contains(result)) << result.toStdString();
    }
    // The teacher's sections and labels, and the hints of the figure that
    // answers the activity and of the saturation.
    QStringList own = teachersSections();
    EXPECT_GE(own.size(), 3) << own.join(u'\n').toStdString();
    for (const char* label : {"rotulo-calculo", "rotulo-mostra", "rotulo-nota"})
        own << manual::PhraseText(QString::fromLatin1(label));
    for (const QString& hint : own) {
        EXPECT_TRUE(teacher.contains(hint)) << hint.toStdString();
        EXPECT_FALSE(student.contains(hint)) << hint.toStdString();
    }
    for (const QString& hint : {manual::RunningHeader(manual::Edition::Teacher), QStringLiteral("Figura 3"),
                                QStringLiteral("Satura ")})
        EXPECT_FALSE(student.contains(hint)) << hint.toStdString();
    // Section 7 states the program's conventions; the roteiros leave the
    // student to find them.
    const QString roteiros = student.mid(student.indexOf(manual::PhraseText(QStringLiteral("secao-roteiros"))));
    for (const char* hint : {"veja que Vo não muda", "qualquer que seja o sinal de Vi1", "abaixo, para LimSup",
                             "veja a saída voltar"}) {
        EXPECT_FALSE(roteiros.contains(QString::fromUtf8(hint))) << hint;
    }
    // Nor do the bench boxes and the warnings before the roteiros: the
    // common-mode question's output and gain, and what R1 = 0 shows.
    const ExampleCircuit& unbalanced = ExampleNamed("diferencial-desbalanceado");
    const CircuitParams asked = Changed(unbalanced.params, unbalanced.question);
    for (const QString& answer : {Volts(EvaluateCircuit(asked).Vo), manual::MarkValue(QStringLiteral("Acm"), asked, {})}) {
        EXPECT_TRUE(teacher.contains(answer)) << answer.toStdString();
        EXPECT_FALSE(student.contains(answer)) << answer.toStdString();
    }
    EXPECT_FALSE(student.contains(QStringLiteral("Vo mostra LimSup")));
    // Each roteiro sheet, the bench's, the activity's and the exercises'
    // ask for the student's name, class and date.
    ASSERT_FALSE(classLine().isEmpty());
    EXPECT_EQ(student.count(classLine()), qsizetype(manual::kRoteiroCount + 3)) << classLine().toStdString();
}

TEST(Manual, WhatOnlyTheTeacherReadsBeforeTheRoteirosIsMarked)
{
    // The sections before the roteiros are the student's text: a paragraph
    // the student's edition does not have is a note or an answer, in their
    // colours, so that a teacher who reads the text aloud gives nothing
    // away. The title and the captions of the figures (in their own colour),
    // which differ, are left aside.
    const QString& student = Editions::TextOf(manual::Edition::Student);
    QTextDocument& teacher = Editions::Of(manual::Edition::Teacher);
    const QList<QColor> marked{QColor(QStringLiteral("#6a1b9a")), QColor(QStringLiteral("#1b5e20"))};
    const QColor caption(QStringLiteral("#404040"));
    const QString roteiros = QStringLiteral("%1. %2").arg(manual::kLabSection).arg(manual::PhraseText(QStringLiteral("secao-roteiros")));
    QStringList unmarked;
    int own = 0;
    for (QTextBlock block = teacher.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text().remove(QChar(0x2060)).simplified();
        if (text.startsWith(roteiros))
            break;
        const QColor color = block.begin().fragment().charFormat().foreground().color();
        if (text.isEmpty() || student.contains(text) || color == caption || text == manual::Title(manual::Edition::Teacher))
            continue;
        ++own;
        if (!marked.contains(color))
            unmarked << text.left(80);
    }
    EXPECT_TRUE(unmarked.isEmpty()) << unmarked.join(u'\n').toStdString();
    EXPECT_GT(own, 0);
}

TEST(Manual, TheStudentLeavesRoomForAnswersAndTheTeacherReadsThem)
{
    const QString student = PdfText(StudentPdf());
    const QString teacher = PdfText(TeacherPdf());
    ASSERT_FALSE(student.isEmpty());
    ASSERT_FALSE(teacher.isEmpty());
    for (const QString& label : PhraseLines(QStringLiteral("nome"))) {
        // "Nome: ____ Nº: ____": each label before a blank.
        for (const QString& word : label.split(QRegularExpression(QStringLiteral("[_/\\s]+")), Qt::SkipEmptyParts))
            EXPECT_TRUE(student.contains(word)) << word.toStdString();
    }
    const QString note = manual::PhraseText(QStringLiteral("rotulo-nota"));
    const QString answer = manual::PhraseText(QStringLiteral("rotulo-resposta"));
    EXPECT_FALSE(student.contains(note));
    // One answer per roteiro and per exercise in both: room in one, the
    // answer in the other.
    const qsizetype answers = qsizetype(manual::kRoteiroCount + kExerciseCount);
    EXPECT_EQ(student.count(answer), answers);
    EXPECT_EQ(teacher.count(answer), answers);
    // Every note for the teacher, in the teacher's edition only.
    int k = 0;
    for (const Exercise& x : kExercises) {
        const ExampleCircuit& e = ExampleNamed(x.example);
        const QString text = PartText(ExerciseFile(++k), "nota", e, Changed(e.params, x.question));
        EXPECT_TRUE(teacher.contains(text.left(60))) << text.toStdString();
    }
    for (const ExampleCircuit& e : kExampleCircuits) {
        const CircuitParams question = Changed(e.params, e.question);
        const QString text = PartText(RoteiroFile(e), "nota", e, e.params, &question);
        EXPECT_TRUE(teacher.contains(text.left(60))) << text.toStdString();
    }
    EXPECT_TRUE(teacher.contains(note));

    // Each roteiro's answer, worked out by the model for the question's
    // circuit, is in the teacher's edition only.
    for (const ExampleCircuit& e : kExampleCircuits) {
        SCOPED_TRACE(e.fileName);
        const CircuitResult r = EvaluateCircuit(Changed(e.params, e.question));
        const qsizetype start = teacher.indexOf(RoteiroStart(e));
        ASSERT_GE(start, 0);
        const QString given = teacher.mid(teacher.indexOf(answer, start), 160);
        EXPECT_TRUE(given.contains(Volts(r.Vo))) << given.toStdString();
    }
    // The largest input the saturacao example passes unclamped, found here
    // by a search of the model's own, is the answer of the exercise on it.
    CircuitParams p = ExampleNamed("saturacao").params;
    for (p.Vi1 = 0; !EvaluateCircuit(p).Saturated; ++p.Vi1) {
    }
    const int nth = manual::ExerciseNumber(QStringLiteral("saturacao")).toInt();
    const Exercise& x = kExercises[std::size_t(nth - 1)];
    const ExampleCircuit& e = ExampleNamed(x.example);
    const QString given = PartText(ExerciseFile(nth), "resposta", e, Changed(e.params, x.question));
    const QString limit = manual::Number(p.Vi1 - 1) + QChar(0x00A0) + QStringLiteral("mV");
    EXPECT_TRUE(PlainOf(limit).size() > 0 && given.startsWith(PlainOf(limit))) << given.toStdString();
    EXPECT_TRUE(teacher.contains(given.left(60))) << given.toStdString();
    EXPECT_FALSE(student.contains(given.left(60)));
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
        texts << manual::TextFile(RoteiroFile(e));
    for (int n = 1; n <= int(kExerciseCount); ++n)
        texts << manual::TextFile(ExerciseFile(n));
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
        const QString& text = Editions::TextOf(edition);
        EXPECT_FALSE(text.contains(u'{') || text.contains(u'}')) << manual::Title(edition).toStdString();
    }
    const ExampleCircuit& inv = ExampleNamed("inversor");
    const manual::TextScope scope{manual::Edition::Student, kExampleCircuits, &inv, &inv.params, nullptr, {}};
    EXPECT_EQ(manual::Fill(QStringLiteral("Vo = {Vo}{professor}, não{/professor}"), scope),
              QStringLiteral("Vo = ") + manual::Number(EvaluateCircuit(inv.params).Vo) + QChar(0x00A0) + u'V');
    for (const char* slip : {"{Voo}", "{pergunta.Vo}", "{inversr.Vo}", "{roteiro.nada}", "um { solto"})
        EXPECT_THROW(manual::Fill(QString::fromUtf8(slip), scope), std::runtime_error) << slip;
}

namespace {

// The words that open the comparison on a roteiro's frame: the bold start
// of the paragraph before its lines to write on.
QString comparisonStart()
{
    static const QRegularExpression before(QStringLiteral("<p><b>([^<]+)</b>[^\\n]*\\n\\{aluno\\}\\{linhas-comparacao\\}"));
    const auto m = before.match(manual::TextFile(QStringLiteral("modelo-roteiro.html")));
    EXPECT_TRUE(m.hasMatch()) << "the roteiro's frame has no comparison before its lines";
    return m.captured(1);
}

// A roteiro sheet's heading in the laid-out text: "9.1 Inversor".
QString sheetHeading(const ExampleCircuit& e)
{
    return manual::LabNumber(kExampleCircuits, QString::fromLatin1(e.fileName)) + u' ' + QString::fromUtf8(e.title);
}

} // namespace

TEST(Manual, EachRoteiroSheetHasItsResultsTableAndComparison)
{
    const QString& student = Editions::TextOf(manual::Edition::Student);
    const QStringList head = PhraseLines(QStringLiteral("resultados-cabecalho"));
    ASSERT_EQ(head.size(), 2);
    // The head of the results' table, then its first row.
    const QString table = QStringLiteral("%1 Vx Vo %2 %3").arg(head[0], head[1], PhrasePlain(QStringLiteral("caso-arquivo")));
    const QString comparison = comparisonStart();
    const QString endorsed = PhrasePlain(QStringLiteral("visto")).section(u'(', 0, 0).trimmed();
    const QString alone = PhrasePlain(QStringLiteral("individual")).section(u':', 0, 0);
    const QString pair = PhrasePlain(QStringLiteral("nomes-verso")).section(u'_', 0, 0).trimmed();
    for (std::size_t k = 0; k < kExampleCount; ++k) {
        const ExampleCircuit& e = kExampleCircuits[k];
        SCOPED_TRACE(e.fileName);
        const QString sheet = Between(student, sheetHeading(e),
                                      k + 1 < kExampleCount ? sheetHeading(kExampleCircuits[k + 1])
                                                            : QStringLiteral("%1.%2 ").arg(manual::kLabSection).arg(kExampleCount + 1));
        EXPECT_TRUE(sheet.contains(table)) << sheet.toStdString();
        EXPECT_TRUE(sheet.contains(comparison));
        // The roteiro done alone at home says so, and has no visto.
        const bool individual = manual::TextParts(manual::TextFile(RoteiroFile(e))).contains(QStringLiteral("individual"));
        EXPECT_EQ(sheet.contains(endorsed), !individual);
        EXPECT_EQ(sheet.contains(alone), individual);
        EXPECT_EQ(sheet.contains(pair), !individual) << "the back's names, one or two";
        EXPECT_TRUE(sheet.contains(manual::PhraseText(QStringLiteral("rotulo-resposta"))));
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
    const QString& student = Editions::TextOf(manual::Edition::Student);
    const QString teacher = PdfText(TeacherPdf());
    const QString sheet = Between(student, sheetHeading(e), comparisonStart());
    const qsizetype questionRow = sheet.indexOf(PhrasePlain(QStringLiteral("caso-questao")));
    ASSERT_GE(questionRow, 0) << sheet.toStdString();
    const struct {
        const CircuitParams& circuit;
        const char* part;
    } runs[] = {{e.params, "caso-ad"}, {question, "caso-ad-pergunta"}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.part);
        CircuitParams probe = run.circuit;
        const std::int32_t half = std::abs(run.circuit.Vi1 + run.circuit.Vi2) / 4;
        probe.Vi1 = -half;
        probe.Vi2 = half;
        // The row names the run's Rx and its inputs, as the model gives them.
        const QString row = PartText(RoteiroFile(e), run.part, e, e.params, &question);
        EXPECT_TRUE(row.contains(manual::Number(run.circuit.Rx)) && row.contains(manual::Number(probe.Vi1)))
            << row.toStdString();
        const qsizetype at = sheet.indexOf(row);
        EXPECT_GE(at, 0) << row.toStdString() << "\n" << sheet.toStdString();
        EXPECT_EQ(at > questionRow, &run.circuit == &question) << row.toStdString();
        const CircuitResult r = EvaluateCircuit(probe);
        ASSERT_FALSE(r.Saturated);
        for (const QString& shown : {Volts(r.Vx), Volts(r.Vo)}) {
            EXPECT_TRUE(teacher.contains(shown)) << shown.toStdString();
            EXPECT_FALSE(sheet.contains(shown)) << shown.toStdString();
        }
    }
}

TEST(Manual, TheTextFollowsAChangedExample)
{
    // The manual made from a copy of the table with the inversor's values
    // changed quotes the changed circuit's figures, in its own roteiro and
    // in the sections about it, and none of the old ones.
    auto examples = kExampleCircuits;
    auto& inversor = const_cast<ExampleCircuit&>(ExampleNamed(examples, "inversor"));
    const CircuitParams before = inversor.params;
    inversor.params.R1 = 2000;
    inversor.params.Vi1 = 700;
    const CircuitParams after = inversor.params;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(manual::WriteExampleFiles(folder.path(), Stamp().date(), examples));

    QTextDocument& oldDoc = Editions::Of(manual::Edition::Teacher);
    const std::unique_ptr<QTextDocument> changedDoc =
        manual::BuildManual(folder.path(), manual::Edition::Teacher, Stamp(), examples);
    const QString& old = Editions::TextOf(manual::Edition::Teacher);
    const QString changed = Plain(*changedDoc);
    const QString title = RoteiroStart(inversor);
    const QString next = RoteiroStart(kExampleCircuits[1]);

    const struct {
        const char* what;
        std::function<QString(const CircuitParams&)> text;
    } figures[] = {
        {"display", [&](const CircuitParams& p) { return ShownLine(inversor, p); }},
        {"gain", [](const CircuitParams& p) { return QStringLiteral("−Rf/R1 = ") + Volts(-Real(p.Rf) / p.R1).chopped(2); }},
        {"input", [](const CircuitParams& p) { return Volts(Real(p.Vi1) / 1000) + QStringLiteral(" = "); }},
        {"R1", [](const CircuitParams& p) { return QStringLiteral("/%1 Ω").arg(p.R1); }},
    };
    const QString oldRoteiro = Between(old, title, next);
    const QString newRoteiro = Between(changed, title, next);
    for (const auto& f : figures) {
        SCOPED_TRACE(f.what);
        const QString was = f.text(before);
        const QString is = f.text(after);
        ASSERT_NE(was, is);
        EXPECT_TRUE(oldRoteiro.contains(was)) << was.toStdString();
        EXPECT_TRUE(newRoteiro.contains(is)) << is.toStdString();
        EXPECT_FALSE(newRoteiro.contains(was)) << was.toStdString();
    }
    // The window's section (Figure 2's caption) quotes its displays, the
    // saturation's (Figure 3's paragraph) the gain: the changed ones.
    const struct {
        int section;
        QString was;
        QString is;
    } quoted[] = {
        {2, Volts(EvaluateCircuit(before).Vo), Volts(EvaluateCircuit(after).Vo)},
        {5, Volts(-Real(before.Rf) / before.R1).chopped(2) + QStringLiteral(" V/V"),
         Volts(-Real(after.Rf) / after.R1).chopped(2) + QStringLiteral(" V/V")},
    };
    for (const auto& q : quoted) {
        SCOPED_TRACE(q.section);
        EXPECT_TRUE(SectionText(oldDoc, q.section).contains(q.was)) << q.was.toStdString();
        EXPECT_TRUE(SectionText(*changedDoc, q.section).contains(q.is)) << q.is.toStdString();
        EXPECT_FALSE(SectionText(*changedDoc, q.section).contains(q.was)) << q.was.toStdString();
    }
}
TEST(Manual, TheBenchBoxSaysWhatABenchCanResolve)
{
    // 9.6's question asks for an Acm the bench cannot resolve: the student's
    // box gives a larger mismatch for the bench, of the E24 series; the
    // meter's and the LM741C's share, whose size would hint at the
    // question's answer, and the range of CMRR a bench may measure, which
    // would bracket it, are the teacher's alone.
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
    const QString student = PdfText(StudentPdf());
    const QString teacher = PdfText(TeacherPdf());
    EXPECT_TRUE(student.contains(QStringLiteral("Rx = %1 Ω").arg(bench.Rx)));
    for (const QString& share : {manual::Number(meter).left(6), manual::Number(std::nearbyint(lm741 * 10000) / 10)}) {
        EXPECT_TRUE(teacher.contains(share)) << share.toStdString();
        EXPECT_FALSE(student.contains(share)) << share.toStdString();
    }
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

