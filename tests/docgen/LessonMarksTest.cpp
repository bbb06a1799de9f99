// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The marks that give a roteiro's thresholds, against the sums a teacher
// does by hand, and the cases a roteiro fixes, answered in the teacher's
// table by the model.

#include "ManualTestSupport.h"

#include "Lesson.h"
#include "ManualText.h"

#include <cmath>
#include <string>
#include <string_view>

using namespace ombrix;
using namespace ombrix::manualtest;

TEST(LessonMarks, ThresholdsAgreeWithTheHandSumAndTheModelsRule)
{
    // kneeDown: LimSup over the gain −Rf/R1, in millivolts (Vx = 0 in both
    // files). Vi2VxVi1: Vi1 · (R2 + Rx)/Rx.
    struct Case {
        const char* example;
        const char* mark;
        Real handMv;
    };
    const Case cases[] = {
        {"fonte-simples", "kneeDown", 12.0 / (-10000.0 / 1000.0) * 1000}, // −1200 mV
        {"saturacao", "kneeDown", 15.0 / (-1000000.0 / 1000.0) * 1000},   // −15 mV
        {"saturacao", "knee", -15.0 / (-1000000.0 / 1000.0) * 1000},      // 15 mV
        {"r1-zero", "Vi2VxVi1", 200.0 * (1000.0 + 1000.0) / 1000.0},      // 400 mV
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.example) + " " + c.mark);
        const CircuitParams& p = ExampleNamed(c.example).params;
        EXPECT_EQ(manual::MarkValue(QString::fromLatin1(c.mark), p, {}),
                  manual::Number(c.handMv) + QChar(0x00A0) + QStringLiteral("mV"));
        if (std::string_view(c.mark) == "Vi2VxVi1") {
            CircuitParams at = p;
            at.Vi2 = std::int32_t(std::lround(c.handMv));
            EXPECT_EQ(EvaluateCircuit(at).Vx, Real(p.Vi1) / 1000);
            continue;
        }
        // The threshold shows the limit without “Saturado”; a millivolt
        // beyond it, “Saturado” blinks.
        CircuitParams at = p;
        at.Vi1 = std::int32_t(std::lround(c.handMv));
        const CircuitResult there = EvaluateCircuit(at);
        EXPECT_FALSE(there.Saturated);
        EXPECT_EQ(there.Vo, Real(c.handMv < 0 ? p.LimSup : p.LimInf));
        at.Vi1 += c.handMv < 0 ? -1 : 1;
        EXPECT_TRUE(EvaluateCircuit(at).Saturated);
    }
    CircuitParams noDivider = ExampleNamed("r1-zero").params;
    noDivider.Rx = 0;
    EXPECT_THROW(manual::MarkValue(QStringLiteral("Vi2VxVi1"), noDivider, {}), std::runtime_error);
}

TEST(LessonMarks, ACaseTheRoteiroFixesIsAnsweredByTheModelForTheTeacherOnly)
{
    // 9.1's input with its sign changed, −500 mV, and 9.9's null input: the
    // teacher's row gives Vx, Vo and “Saturado?” as the model computes
    // them (0 V, 5 V, não; 0 V, 0 V, não), and the mark that fixes the
    // case is read nowhere.
    struct Case {
        const char* example;
        const char* head;
        std::int32_t vi1;
    };
    const Case cases[] = {{"inversor", "sinal trocado: Vi1 = ", -ExampleNamed("inversor").params.Vi1},
                          {"comparador", "Vi1 nulo", 0}};
    const QString& teacher = Editions::TextOf(manual::Edition::Teacher);
    const QString& student = Editions::TextOf(manual::Edition::Student);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.example);
        CircuitParams p = ExampleNamed(c.example).params;
        p.Vi1 = c.vi1;
        const CircuitResult r = EvaluateCircuit(p);
        EXPECT_FALSE(r.Saturated);
        const QString cells = Volts(r.Vx) + u' ' + Volts(r.Vo) + u' ' + manual::PhraseText(QStringLiteral("nao"));
        const qsizetype at = teacher.indexOf(QString::fromUtf8(c.head));
        ASSERT_GE(at, 0);
        const qsizetype answer = teacher.indexOf(cells, at);
        EXPECT_GE(answer, 0) << cells.toStdString();
        EXPECT_LT(answer - at, 200) << "the row's cells are not the case's own";
        const qsizetype blank = student.indexOf(QString::fromUtf8(c.head).section(u':', 0, 0));
        ASSERT_GE(blank, 0);
        const qsizetype given = student.indexOf(cells, blank);
        EXPECT_TRUE(given < 0 || given - blank > 200) << "the student's row is answered";
    }
    for (const QString* text : {&teacher, &student})
        EXPECT_FALSE(text->contains(QStringLiteral("[["))) << "a fixed case's mark left in the text";
}
