// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "Circuit.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <random>

using namespace ombrix;

namespace {

CircuitParams circuit(std::int32_t vi1, std::int32_t vi2, std::int32_t r1, std::int32_t rf,
                      std::int32_t r2, std::int32_t rx, std::int32_t limInf = -10000,
                      std::int32_t limSup = 10000)
{
    CircuitParams p;
    p.Vi1 = vi1;
    p.Vi2 = vi2;
    p.LimInf = limInf;
    p.LimSup = limSup;
    p.R1 = r1;
    p.Rf = rf;
    p.R2 = r2;
    p.Rx = rx;
    return p;
}

struct Case {
    const char* what;
    CircuitParams params;
    const char* vx; // displays with "." as separator
    const char* vo;
    bool saturated;
    bool shorted;
};

const Case kCases[] = {
    {"values after Novo", NewCircuit(), "0 V", "0 V", false, false},
    {"divider half", circuit(0, 1000, 1, 1, 1, 1), "0.5 V", "1 V", false, false},
    {"inverting gain 10", circuit(1000, 0, 1000, 10000, 1, 1), "0 V", "-10 V", false, false},
    {"open loop, positive Vi1", circuit(5000, 0, 0, 1, 1, 1), "0 V", "10000 V", true, false},
    {"open loop, negative Vi1", circuit(-5000, 0, 0, 1, 1, 1), "0 V", "10000 V", true, false},
    {"open loop, negative Vx", circuit(0, -3000, 0, 1, 0, 1), "-3 V", "10000 V", true, false},
    {"follower of Vi1", circuit(2500, 0, 0, 0, 1, 1), "0 V", "2.5 V", false, false},
    {"Vi2 shorted", circuit(1000, 5, 1, 1, 0, 0), "0 V", "-1 V", false, true},
    {"no Vi2, no short", circuit(1000, 0, 1, 1, 0, 0), "0 V", "-1 V", false, false},
    {"R2 = 0 passes Vi2", circuit(0, 1234, 1, 1, 0, 7), "1.234 V", "2.468 V", false, false},
    {"Rx = 0 grounds", circuit(0, 1234, 1, 1, 7, 0), "0 V", "0 V", false, false},
    {"largest resistors", circuit(0, 1000, 1, 1, 1000000000, 1000000000), "0.5 V", "1 V", false, false},
    {"resistors typed at twice the maximum", circuit(0, 1000, 1, 1, 2000000000, 2000000000),
     "0.5 V", "1 V", false, false},
    {"rounding tie goes to even", circuit(0, 1, 1, 1, 3, 1), "0.0002 V", "0.0005 V", false, false},
    {"Vo at the upper limit", circuit(5000, 0, 0, 0, 1, 1, -5, 5), "0 V", "5 V", false, false},
    {"Vo at the lower limit", circuit(-5000, 0, 0, 0, 1, 1, -5, 5), "0 V", "-5 V", false, false},
    {"just above the upper limit", circuit(5001, 0, 0, 0, 1, 1, -5, 5), "0 V", "5 V", true, false},
    {"just below the lower limit", circuit(-5001, 0, 0, 0, 1, 1, -5, 5), "0 V", "-5 V", true, false},
    {"crossed limits, upper test first", circuit(0, 0, 1, 1, 1, 1, 5, -5), "0 V", "-5 V", true, false},
    {"empty LimSup reads 0", circuit(1000, 0, 1, 1, 1, 1, -10000, 0), "0 V", "-1 V", false, false},
    {"positive output clamps at LimSup 0", circuit(-1000, 0, 1, 1, 1, 1, -10000, 0), "0 V", "0 V", true,
     false},
};

} // namespace

TEST(EvaluateCircuit, DisplaysOfTheStage)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const CircuitResult r = EvaluateCircuit(c.params);
        EXPECT_EQ(FormatVolts(r.Vx, "."), c.vx);
        EXPECT_EQ(FormatVolts(r.Vo, "."), c.vo);
        EXPECT_EQ(r.Saturated, c.saturated);
        EXPECT_EQ(r.ShortCircuitVi2, c.shorted);
    }
}

TEST(EvaluateCircuit, ExactValuesInExtendedPrecision)
{
    EXPECT_EQ(EvaluateCircuit(circuit(0, 1000, 1, 1, 1000000000, 1000000000)).Vx, Real(0.5));
    EXPECT_EQ(EvaluateCircuit(circuit(0, 1000, 1, 1, 2000000000, 2000000000)).Vx, Real(0.5));
    EXPECT_EQ(EvaluateCircuit(circuit(1000, 0, 1000, 10000, 1, 1)).Vo, Real(-10.0));
    // u2 x Rx / (R2 + Rx) for 1 mV over 3:1 lies on the 0.00025 tie in 80 bits.
    EXPECT_EQ(EvaluateCircuit(circuit(0, 1, 1, 1, 3, 1)).Vx * 10000, Real(2.5));
}

TEST(FormatVolts, RoundsHalfToEvenAndNeverShowsMinusZero)
{
    // Written as long doubles, which hold every value of the real type.
    const struct {
        long double volts;
        const char* text;
    } cases[] = {
        {0.0L, "0 V"},
        {-0.0L, "0 V"},
        {-0.00004L, "0 V"},
        {0.00004L, "0 V"},
        {-0.00005L, "0 V"}, // -0.5 -> 0, even
        {1.23456L, "1.2346 V"},
        {-1.23454L, "-1.2345 V"},
        {0.0001L, "0.0001 V"},
        {10000.0L, "10000 V"},
        {-10000.0L, "-10000 V"},
        {123456789.5L, "123456789.5 V"},
        {toLongDouble(kMaxDisplayVolts), "922337203685477 V"},
        {-toLongDouble(kMaxDisplayVolts), "-922337203685477 V"},
        // beyond 10^11 V the 15 significant digits cut into the decimals
        {123456789012.3456L, "123456789012.346 V"},
        // never handed over by the evaluation, but must not overflow either
        {1e30L, "922337203685478 V"},
        {-1e30L, "-922337203685478 V"},
        {NAN, "0 V"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatVolts(static_cast<Real>(c.volts), "."), c.text);
    }
}

TEST(FormatVolts, UsesTheGivenDecimalSeparator)
{
    const CircuitResult r = EvaluateCircuit(circuit(0, 1000, 1, 1, 1, 1));
    EXPECT_EQ(FormatVolts(r.Vx, ","), "0,5 V");
    EXPECT_EQ(FormatVolts(r.Vo, ","), "1 V");
    EXPECT_EQ(FormatVolts(Real(-2.25), ","), "-2,25 V");
    EXPECT_EQ(FormatVolts(Real(-2.25), "\xd9\xab"), "-2\xd9\xab" "25 V"); // a two-byte separator
}

// The display is built from the rounded integer directly; it must match the
// general 15-digit printing of k / 10000 to the byte.
TEST(FormatVolts, MatchesTheGeneralFormatOverTheWholeDisplayRange)
{
    std::mt19937_64 rng(20261215);
    for (int i = 0; i < 200000; ++i) {
        const int digits = 1 + i % 15;
        std::int64_t bound = 1;
        for (int d = 0; d < digits; ++d)
            bound *= 10;
        std::int64_t k = static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(bound));
        if (rng() & 1)
            k = -k;
        const Real y = static_cast<Real>(k) / 10000;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.15Lg V", toLongDouble(y));
        ASSERT_EQ(FormatVolts(y, "."), buf) << "k = " << k;
    }
}

TEST(ClampToRange, ClampsExceptWhereTheFieldHasNoRange)
{
    const FieldInfo& vi1 = kFields[0];
    const FieldInfo& limInf = kFields[2];
    const FieldInfo& limSup = kFields[3];
    const FieldInfo& r1 = kFields[4];
    EXPECT_EQ(ClampToRange(INT_MIN, vi1), INT_MIN);
    EXPECT_EQ(ClampToRange(INT_MAX, vi1), INT_MAX);
    EXPECT_EQ(ClampToRange(20000, limSup), 10000);
    EXPECT_EQ(ClampToRange(-5, limSup), 0);
    EXPECT_EQ(ClampToRange(5, limInf), 0);
    EXPECT_EQ(ClampToRange(-20000, limInf), -10000);
    EXPECT_EQ(ClampToRange(-1, r1), 0);
    EXPECT_EQ(ClampToRange(2000000000, r1), 1000000000);
    EXPECT_EQ(ClampToRange(1000000000, r1), 1000000000);
}

TEST(ReadField, TextOrTheFieldMinimumUnclamped)
{
    EXPECT_EQ(ReadField("", kFields[2]), -10000); // LimInf
    EXPECT_EQ(ReadField("abc", kFields[3]), 0);   // LimSup
    EXPECT_EQ(ReadField("1,5", kFields[0]), 0);
    EXPECT_EQ(ReadField("", kFields[4]), 0);
    EXPECT_EQ(ReadField("20000", kFields[3]), 20000);
    EXPECT_EQ(ReadField("-7", kFields[7]), -7);
    EXPECT_EQ(ReadField("$1F", kFields[5]), 31);
}

TEST(FieldTable, OrderBoundsAndNewValues)
{
    const char* names[] = {"Vi1", "Vi2", "LimInf", "LimSup", "R1", "Rf", "R2", "Rx"};
    for (std::size_t i = 0; i < kFieldCount; ++i)
        EXPECT_STREQ(kFields[i].name, names[i]);
    const CircuitParams p = NewCircuit();
    EXPECT_EQ(p.Vi1, 0);
    EXPECT_EQ(p.Vi2, 0);
    EXPECT_EQ(p.LimInf, -10000);
    EXPECT_EQ(p.LimSup, 10000);
    EXPECT_EQ(p.R1, 1);
    EXPECT_EQ(p.Rf, 1);
    EXPECT_EQ(p.R2, 1);
    EXPECT_EQ(p.Rx, 1);
}

// Values typed but not yet confirmed can be negative or at the 32-bit ends.
TEST(EvaluateCircuit, NegativeResistanceTransientsStayDisplayable)
{
    // R2 + Rx = 0: the divider saturates at the largest display.
    CircuitResult r = EvaluateCircuit(circuit(0, 1000, 1, 1, 5, -5));
    EXPECT_EQ(FormatVolts(r.Vx, "."), "-922337203685477 V");
    EXPECT_EQ(FormatVolts(r.Vo, "."), "-10000 V");
    EXPECT_TRUE(r.Saturated);
    r = EvaluateCircuit(circuit(0, -1000, 1, 1, 5, -5));
    EXPECT_EQ(FormatVolts(r.Vx, "."), "922337203685477 V");
    r = EvaluateCircuit(circuit(0, 0, 1, 1, 5, -5));
    EXPECT_EQ(FormatVolts(r.Vx, "."), "0 V");

    // R1 negative divides as usual.
    r = EvaluateCircuit(circuit(1000, 0, -1, 1, 1, 1));
    EXPECT_EQ(FormatVolts(r.Vo, "."), "1 V");
    EXPECT_FALSE(r.Saturated);

    // R2 + Rx = -1 with Vi2 at its largest: 4.6e15 V, beyond the display.
    r = EvaluateCircuit(circuit(0, INT_MAX, 1, 1, INT_MIN, INT_MAX));
    EXPECT_EQ(r.Vx, -kMaxDisplayVolts);
    EXPECT_EQ(FormatVolts(r.Vx, "."), "-922337203685477 V");
    EXPECT_EQ(r.Vo, Real(-10000));
}

TEST(EvaluateCircuit, EveryFieldAtItsExtremes)
{
    const std::int32_t values[] = {INT_MIN, -1, 0, 1, INT_MAX};
    CircuitParams p;
    int index[kFieldCount] = {};
    for (;;) {
        for (std::size_t f = 0; f < kFieldCount; ++f)
            p.*kFields[f].member = values[index[f]];
        const CircuitResult r = EvaluateCircuit(p);
        ASSERT_TRUE(r.Vx == r.Vx) << "not a number";
        ASSERT_TRUE(r.Vx <= kMaxDisplayVolts && r.Vx >= -kMaxDisplayVolts);
        ASSERT_TRUE(r.Vo == r.Vo) << "not a number";
        ASSERT_TRUE(r.Vo == static_cast<Real>(p.LimSup) || r.Vo == static_cast<Real>(p.LimInf) ||
                    (r.Vo <= p.LimSup && r.Vo >= p.LimInf));
        ASSERT_EQ(r.ShortCircuitVi2, p.R2 == 0 && p.Rx == 0 && p.Vi2 != 0);
        ASSERT_FALSE(FormatVolts(r.Vx, ".").empty());
        ASSERT_FALSE(FormatVolts(r.Vo, ".").empty());
        std::size_t f = 0;
        while (f < kFieldCount && ++index[f] == 5)
            index[f++] = 0;
        if (f == kFieldCount)
            break;
    }
}
