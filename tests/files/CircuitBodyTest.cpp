// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "CircuitBody.h"
#include "IntText.h"
#include "StampedFileFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

using namespace ombrix;
using namespace ombrix::testing_support;

namespace {

constexpr std::int32_t kUntouched = 777;

struct Fields {
    std::array<std::int32_t, kFieldCount> values;
    Fields() { values.fill(kUntouched); }
    StoreField store()
    {
        return [this](std::size_t k, std::int32_t v) { values.at(k) = v; };
    }
};

} // namespace

TEST(CircuitBody, EightDecimalLines)
{
    CircuitParams p = NewCircuit();
    p.Vi1 = INT_MIN;
    p.R1 = 2000000000; // typed, not yet clamped: saved as read
    EXPECT_EQ(BuildCircuitBody(p),
              "-2147483648\r\n0\r\n-10000\r\n10000\r\n2000000000\r\n1\r\n1\r\n1\r\n");
}

TEST(CircuitBody, AppliesLineByLineUnderTheRangeRule)
{
    Fields f;
    ApplyCircuitBody("-99999999\r\n 12\r\n-5\r\n-5\r\n1500000000\r\n$1F\r\n0\r\n3\r\nextra\r\n",
                     f.store());
    EXPECT_EQ(f.values, (std::array<std::int32_t, kFieldCount>{-99999999, 12, -5, 0, 1000000000, 31,
                                                                 0, 3}));
}

TEST(CircuitBody, StopsAtTheFirstBadLine)
{
    const struct {
        const char* body;
        std::size_t stored;
        const char* message;
    } cases[] = {
        {"1\r\n2\r\nabc\r\n4\r\n5\r\n6\r\n7\r\n8\r\n", 2, "'abc' is not a valid integer value"},
        {"", 0, "'' is not a valid integer value"},
        {"12 \r\n", 0, "'12 ' is not a valid integer value"},
        {"1\r\n\t12\r\n", 1, "'\t12' is not a valid integer value"},
        {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n", 7, "'' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        Fields f;
        try {
            ApplyCircuitBody(c.body, f.store());
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        for (std::size_t k = 0; k < kFieldCount; ++k) {
            if (k < c.stored)
                EXPECT_NE(f.values[k], kUntouched) << k;
            else
                EXPECT_EQ(f.values[k], kUntouched) << k;
        }
    }
}

TEST_F(StampedFileTest, AValueLineOfMegabytesIsQuotedShort)
{
    // A file of ten megabytes on one line opens to the same short message as
    // any bad line: the fields before it loaded, the others untouched.
    const std::string rest = "\r\n0\r\n-10\r\n10\r\n1\r\n1\r\n1\r\n1\r\n\r\n";
    const std::string quoted = "'" + std::string(40, '9') + "…' is not a valid integer value";
    for (const std::size_t size : {std::size_t{1} << 20, std::size_t{10} << 20}) {
        for (const std::size_t line : {std::size_t{0}, std::size_t{2}}) {
            SCOPED_TRACE(std::to_string(size) + " bytes on value line " + std::to_string(line + 1));
            std::string body;
            for (std::size_t k = 0; k < line; ++k)
                body += "5\r\n";
            write(path("long.obx1"), kStamp + body + std::string(size, '9') + rest);
            Fields f;
            try {
                OpenCircuitFile(path("long.obx1"), f.store());
                ADD_FAILURE() << "no error";
            } catch (const EConvertError& e) {
                EXPECT_EQ(std::string(e.what()), quoted);
            }
            for (std::size_t k = 0; k < kFieldCount; ++k)
                EXPECT_EQ(f.values[k], k < line ? 5 : kUntouched) << k;
        }
        // A long line that is a number is read whole.
        write(path("zeros.obx1"), kStamp + std::string(size, '0') + "15" + rest);
        Fields f;
        OpenCircuitFile(path("zeros.obx1"), f.store());
        EXPECT_EQ(f.values, (std::array<std::int32_t, kFieldCount>{15, 0, -10, 10, 1, 1, 1, 1}));
    }
}
