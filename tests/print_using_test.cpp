// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/print_using.h"

#include <gtest/gtest.h>

namespace zeb {
namespace {

// Checks number formatting against pictures made of # marks, commas and a decimal point, comparing
// the exact text. Each table entry pairs a picture and a double with the result, and the
// parameterized test runs once per entry, so one failure does not hide the others. Formatting
// without a picture has its own test.
struct UsingCase {
  const char* picture;
  double number;
  const char* expected;
};

class PrintUsingTable : public ::testing::TestWithParam<UsingCase> {};

TEST_P(PrintUsingTable, FormatsAsThePictureSays) {
  const UsingCase& c = GetParam();
  EXPECT_EQ(FormatUsing(c.picture, c.number), c.expected) << c.picture << " with " << c.number;
}

// Results are right-aligned to the picture's width, and a minus sign takes one of its places:
// -9999999 fills the ten places of ##,###,###, while -10000000 needs eleven and is printed whole
// after a %. Rounding comes before that width check, so 9.999 in #.## becomes %10.00. For -0.5 the
// leading zero gives way to the sign.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PrintUsingTable,
    ::testing::Values(
        // The list column.
        UsingCase{"##,###,###", 5, "         5"}, UsingCase{"##,###,###", 0, "         0"},
        UsingCase{"##,###,###", 1234, "     1,234"}, UsingCase{"##,###,###", -32768, "   -32,768"},
        UsingCase{"##,###,###", 32767, "    32,767"},
        UsingCase{"##,###,###", 99999999, "99,999,999"},
        UsingCase{"##,###,###", 123456789, "%123,456,789"},
        UsingCase{"##,###,###", -9999999, "-9,999,999"},
        UsingCase{"##,###,###", -10000000, "%-10,000,000"},
        UsingCase{"##,###,###", 2.5, "         3"}, UsingCase{"##,###,###", -2.5, "        -3"},
        // Disk sizes, up to 2^53 exactly.
        UsingCase{"#,###,###,###", 527958016, "  527,958,016"},
        UsingCase{"#,###,###,###", 1234567890, "1,234,567,890"},
        UsingCase{"#,###,###,###", 12345678901, "%12,345,678,901"},
        UsingCase{"#,###,###,###", 9007199254740992.0, "%9,007,199,254,740,992"},
        // Beyond every integer type: the double's own digits.
        UsingCase{"#,###,###,###", 18446744073709551616.0, "%18,446,744,073,709,551,616"},
        UsingCase{"###", 1e20, "%100000000000000000000"},
        UsingCase{"#.##", -1e19, "%-10000000000000000000.00"},
        // Conventional memory.
        UsingCase{"###,###", 655360, "655,360"}, UsingCase{"###,###", 1048576, "%1,048,576"},
        // Versions.
        UsingCase{"#.##", 3.30, "3.30"}, UsingCase{"#.##", 5, "5.00"},
        UsingCase{"#.##", 6.22, "6.22"}, UsingCase{"#.##", 10, "%10.00"},
        UsingCase{"#.##", 0.005, "0.01"}, UsingCase{"#.##", 0, "0.00"},
        UsingCase{"#.##", -0.5, "-.50"}, UsingCase{"#.##", 9.999, "%10.00"}));

// Zero counts as positive here: its sign place is a blank, not dropped.
TEST(PrintNumber, IsBlankOrMinusDigitsBlank) {
  EXPECT_EQ(FormatNumber(76), " 76 ");
  EXPECT_EQ(FormatNumber(-5), "-5 ");
  EXPECT_EQ(FormatNumber(0), " 0 ");
}

}  // namespace
}  // namespace zeb
