// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The marks that give a roteiro's thresholds, against the sums a teacher
// does by hand.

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
