// The 64-bit fixed-point money type: exact sums, rounding at four decimals, text and doubles.
#include <gtest/gtest.h>

#include "platform/Currency.h"

using platform::Currency;

// Units are ten-thousandths of the whole, so 19.99 becomes 199900. A half unit rounds away from
// zero in both directions: 0.00005 gives 1 and -0.00005 gives -1, while 0.00004 gives 0.
// 1.23456789 is 12345.6789 units and becomes 12346.
TEST(Currency, ConvertsFromDoublesRoundedAtFourDecimals) {
    // The sum 0.1 + 0.2 is slightly more than 0.3 as a double and must still give 3000. The
    // largest case stays below 2 to the power 53 in units, so the double still tells its
    // neighbouring units apart.
    const std::pair<double, int64_t> cases[] = {{0.0, 0},          {1.0, 10000},
                                                {19.99, 199900},   {-19.99, -199900},
                                                {0.00005, 1},      {-0.00005, -1},
                                                {0.00004, 0},      {1.23456789, 12346},
                                                {0.1 + 0.2, 3000}, {92233720368.5477, 922337203685477}};
    for (const auto& [value, units] : cases)
        EXPECT_EQ(Currency(value).units(), units) << value;
}

TEST(Currency, SumsAreExactWhereDoublesDrift) {
    Currency sum;
    double dsum = 0.0;
    for (int i = 0; i < 1000; ++i) {
        // Currency(0.1) is exactly 1000 units, so a thousand additions give 1,000,000 units, which
        // is 100.0000. The double beside it adds up the binary error of 0.1.
        sum += Currency(0.1);
        dsum += 0.1;
    }
    EXPECT_EQ(sum, Currency(100));
    // Guards the premise of the test: if the doubles did not drift, the exact sum above would
    // prove nothing.
    EXPECT_NE(dsum, 100.0);
    EXPECT_EQ(sum.toString(), "100.0000");
    EXPECT_EQ((Currency(10.75) - Currency(0.76)).toString(), "9.9900");
    EXPECT_EQ((-Currency(3.5)).toString(), "-3.5000");
}

TEST(Currency, ProductsAndQuotientsRoundHalfAwayFromZero) {
    // In units 99900 times 10750 is 1,073,925,000, and dividing by the scale of 10000 leaves
    // 107392.5, a true half, which goes up to 107393. The negative twin must go down to -107393.
    EXPECT_EQ((Currency(9.99) * Currency(1.075)).toString(), "10.7393"); // 10.739250
    EXPECT_EQ((Currency(-9.99) * Currency(1.075)).toString(), "-10.7393");
    EXPECT_EQ((Currency(3) * 2).toString(), "6.0000");
    EXPECT_EQ((Currency(10) / Currency(3)).toString(), "3.3333");
    EXPECT_EQ((Currency(20) / Currency(3)).toString(), "6.6667");
    // Division by zero gives zero units instead of trapping as an integer division would.
    EXPECT_EQ((Currency(5) / Currency(0)).units(), 0);
}

TEST(Currency, TextRoundTrip) {
    // The flag tells whether the text is accepted and the last text is what the result prints.
    // Refused text gives zero, also when a number starts it, as in "1.2.3", or when it is too
    // large for 64 bits.
    const std::tuple<const char*, bool, const char*> cases[] = {{"1234.5", true, "1234.5000"},
                                                                {"-0.0001", true, "-0.0001"},
                                                                {"+7", true, "7.0000"},
                                                                {"0.00005", true, "0.0001"},
                                                                {".25", true, "0.2500"},
                                                                {"12.", true, "12.0000"},
                                                                {"", false, "0.0000"},
                                                                {"abc", false, "0.0000"},
                                                                {"1,234.50", false, "0.0000"},
                                                                {"1.2.3", false, "0.0000"},
                                                                {"99999999999999999999", false, "0.0000"}};
    for (const auto& [text, good, expected] : cases) {
        // Starts as the opposite of the expected answer, so a parse that left the flag unset would
        // fail the check.
        bool ok = !good;
        EXPECT_EQ(Currency::fromString(text, &ok).toString(), expected) << text;
        EXPECT_EQ(ok, good) << text;
    }
    EXPECT_DOUBLE_EQ(Currency::fromString("10.7393").toDouble(), 10.7393);
    // The two amounts differ by one unit, the smallest step the type can hold.
    EXPECT_LT(Currency(1), Currency(1.0001));
}
