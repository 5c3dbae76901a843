// The number rules: writing, reading, rounding and the overflow-checked steps.
#include "game/Numbers.h"

#include <gtest/gtest.h>
#include <limits>

namespace clickmonger::test {
namespace {

// One number and the two texts it must write as: SignPosition puts a space where a minus would
// stand, so 7 gives " 7", while PlainDecimal writes "7"; a negative number comes out the same in
// both, -3 as "-3".
struct WriteCase {
    double n;
    const char* signPosition;
    const char* plain;
};

class RulesNumbersWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(RulesNumbersWrite, SignPositionAndPlain)
{
    EXPECT_EQ(SignPosition(GetParam().n), QString::fromLatin1(GetParam().signPosition));
    EXPECT_EQ(PlainDecimal(GetParam().n), QString::fromLatin1(GetParam().plain));
}

INSTANTIATE_TEST_SUITE_P(Rules, RulesNumbersWrite,
                         ::testing::Values(WriteCase{7, " 7", "7"}, WriteCase{0, " 0", "0"},
                                           WriteCase{-3, "-3", "-3"}, WriteCase{150, " 150", "150"},
                                           WriteCase{-32768, "-32768", "-32768"},
                                           WriteCase{2.5, " 2.5", "2.5"}));

// When isNumber is false, ReadNumber must give an empty optional and value is not looked at.
struct ReadCase {
    const char* text;
    bool isNumber;
    double value;
};

class RulesNumbersRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RulesNumbersRead, TextToNumber)
{
    const std::optional<double> read = ReadNumber(QString::fromLatin1(GetParam().text));
    // An ASSERT rather than an EXPECT, so that a missing value is never dereferenced below.
    ASSERT_EQ(read.has_value(), GetParam().isNumber) << GetParam().text;
    if (read) {
        EXPECT_DOUBLE_EQ(*read, GetParam().value);
    }
}

// Spaces around the digits, a leading plus and an exponent are read; a comma, a hexadecimal
// prefix, a sign parted from its digits, NaN, inf, blank text and 1e400, which is past the range
// of a double, are not.
INSTANTIATE_TEST_SUITE_P(Rules, RulesNumbersRead,
                         ::testing::Values(ReadCase{" 7", true, 7}, ReadCase{"-3", true, -3},
                                           ReadCase{" 0", true, 0}, ReadCase{" 12 ", true, 12},
                                           ReadCase{"99.9", true, 99.9},
                                           ReadCase{"1e3", true, 1000}, ReadCase{"+5", true, 5},
                                           ReadCase{"12a", false, 0}, ReadCase{"", false, 0},
                                           ReadCase{"1,5", false, 0}, ReadCase{"  ", false, 0},
                                           ReadCase{"1e400", false, 0}, ReadCase{"NaN", false, 0},
                                           ReadCase{"inf", false, 0}, ReadCase{"- 3", false, 0},
                                           ReadCase{"0x10", false, 0}));

// Ties go to the even neighbour, 101.5 to 102 and 102.5 to 102 as well; a result outside 16 bits
// is empty, so 32767.5, which would round to 32768, gives nothing, while -32768.5 rounds to the
// even -32768 and fits.
TEST(RulesNumbers, RoundsHalfToEvenInto16Bits)
{
    EXPECT_EQ(RoundToInt16(2.5), 2);
    EXPECT_EQ(RoundToInt16(3.5), 4);
    EXPECT_EQ(RoundToInt16(-2.5), -2);
    EXPECT_EQ(RoundToInt16(101.5), 102);
    EXPECT_EQ(RoundToInt16(102.5), 102);
    EXPECT_EQ(RoundToInt16(2.4999), 2);
    EXPECT_EQ(RoundToInt16(32767.4), 32767);
    EXPECT_FALSE(RoundToInt16(32767.5).has_value());
    EXPECT_EQ(RoundToInt16(-32768.5), -32768);
    EXPECT_FALSE(RoundToInt16(-32769).has_value());
    EXPECT_FALSE(RoundToInt16(1e300).has_value());
}

TEST(RulesNumbers, FloorsInto16Bits)
{
    // Flooring goes down, not toward zero: -0.5 gives -1.
    EXPECT_EQ(FloorToInt16(99.9), 99);
    EXPECT_EQ(FloorToInt16(-0.5), -1);
    EXPECT_FALSE(FloorToInt16(32768.0).has_value());
}

// Each step is empty once the sum leaves the type's range, in either direction.
TEST(RulesNumbers, StepsRefuseToOverflow)
{
    EXPECT_EQ(Step16(32766, 1), 32767);
    EXPECT_FALSE(Step16(32767, 1).has_value());
    EXPECT_FALSE(Step16(-32768, -1).has_value());
    EXPECT_EQ(Step32(2147483646, 1), 2147483647);
    EXPECT_FALSE(Step32(2147483647, 1).has_value());
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit an int.
    EXPECT_FALSE(Step32(-2147483647 - 1, -1).has_value());
    EXPECT_EQ(Step32(20, 40), 60);
}

// A stat text is written only when it reads back: the 15-digit form of the largest doubles
// rounds past them, and no form of a value that is not finite is a number.
TEST(RulesNumbers, StatTextOnlyWhenItReadsBack)
{
    const double largest = std::numeric_limits<double>::max();
    EXPECT_FALSE(StatText(largest, PlainDecimal).has_value());
    EXPECT_FALSE(StatText(-largest, SignPosition).has_value());
    EXPECT_FALSE(StatText(std::numeric_limits<double>::infinity(), PlainDecimal).has_value());
    EXPECT_FALSE(StatText(std::numeric_limits<double>::quiet_NaN(), SignPosition).has_value());
    // 1e308 is finite and its text reads back, so both forms give it.
    EXPECT_EQ(StatText(1e308, PlainDecimal), QStringLiteral("1e+308"));
    EXPECT_EQ(StatText(-1e308, SignPosition), QStringLiteral("-1e+308"));
    EXPECT_EQ(StatText(12, SignPosition), QStringLiteral(" 12"));
    EXPECT_EQ(StatText(-3, PlainDecimal), QStringLiteral("-3"));
}

} // namespace
} // namespace clickmonger::test
