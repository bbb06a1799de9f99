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

TEST(LessonMarks, TheOscilloscopesRoteiroAgreesWithTheHandSums)
{
    // The inversor, R1 = 1000 Ω, Rf = 10 000 Ω, limits ±15 V, Vi1 at 0 and
    // a 2000 mV sine on it: the gain −Rf/R1 = −10 asks ∓20 V of the ±2 V
    // peaks, the output shows ±15 V, 30 V over 4 V of peak to peak is 7,5,
    // −7,5 with the inversion; the corners at LimSup/gain, −1,5 and 1,5 V,
    // shown in volts as the screen shows them; 1500 mV is the amplitude
    // from which the tops flatten; at 1000 mV, ∓10 V, 10 and −10.
    const CircuitParams& p = ExampleNamed("inversor").params;
    const Real gain = -Real(p.Rf) / Real(p.R1);
    const Real peak = 2.0;
    const Real asked = 1.0;
    struct Case {
        const char* mark;
        Real hand;
        const char* unit;
    };
    const Case cases[] = {
        {"oscVo", 0, "V"},
        {"oscCH1max", peak, "V"},
        {"oscCH1min", -peak, "V"},
        {"oscCH1pp", 2 * peak, "V"},
        {"oscOutMin", gain * peak, "V"},
        {"oscOutMax", -gain * peak, "V"},
        {"oscCH2max", Real(p.LimSup), "V"},
        {"oscCH2min", Real(p.LimInf), "V"},
        {"oscCH2pp", Real(p.LimSup - p.LimInf), "V"},
        {"oscPeakRatio", Real(p.LimSup - p.LimInf) / (2 * peak), ""},
        {"oscPeakGain", -Real(p.LimSup - p.LimInf) / (2 * peak), ""},
        {"oscSlope", gain, ""},
        {"oscCornerSup", Real(p.LimSup) / gain, "V"},
        {"oscCornerInf", Real(p.LimInf) / gain, "V"},
        {"oscFlat", Real(p.LimSup) / -gain * 1000, "mV"},
        {"oscAskCH1pp", 2 * asked, "V"},
        {"oscAskCH2max", -gain * asked, "V"},
        {"oscAskCH2min", gain * asked, "V"},
        {"oscAskCH2pp", -2 * gain * asked, "V"},
        {"oscAskPeakRatio", -gain, ""},
        {"oscAskPeakGain", gain, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        QString hand = manual::Number(c.hand);
        if (*c.unit != '\0')
            hand += QChar(0x00A0) + QString::fromLatin1(c.unit);
        EXPECT_EQ(manual::MarkValue(QString::fromLatin1(c.mark), p, {}), hand);
    }
    EXPECT_EQ(manual::MarkValue(QStringLiteral("oscCH2pp"), p, {}), QStringLiteral("30\u00a0V"));
    EXPECT_EQ(manual::MarkValue(QStringLiteral("oscPeakRatio"), p, {}), QStringLiteral("7,5"));
    EXPECT_EQ(manual::MarkValue(QStringLiteral("oscPeakGain"), p, {}), QStringLiteral("\u22127,5"));

    // A circuit whose output never leaves one limit has no corners to give.
    EXPECT_THROW(manual::MarkValue(QStringLiteral("oscCornerSup"), ExampleNamed("r1-zero").params, {}),
                 std::runtime_error);
}
