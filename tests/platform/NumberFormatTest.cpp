// The number formatter's pattern characters and the numeric test, independent of the locale.
#include <QLocale>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/NumberFormat.h"

namespace {

struct FormatCase {
    double value;
    const char* pattern;
    const char* expected;
};

// Cases print as value and pattern, so test lists stay readable and the same from run to run.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.value << " as " << c.pattern; }

class NumberFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormatTest, WritesThePatternsInUse) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(platform::formatNumber(c.value, c.pattern), QString::fromUtf8(c.expected))
        << c.value << " with " << c.pattern;
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, NumberFormatTest,
    ::testing::Values(
        // 0: digits always written; #: only significant ones; ",": grouping.
        FormatCase{1234.5, "-###,###,##0.00", "1,234.50"}, FormatCase{0, "-###,###,##0.00", "0.00"},
        FormatCase{0.5, "-###,###,##0.00", "0.50"}, FormatCase{-1234.567, "-###,###,##0.00", "-1,234.57"},
        FormatCase{3081926.45, "-###,###,##0.00", "3,081,926.45"},
        FormatCase{1234567890123.0, "-###,###,###,##0.00", "1,234,567,890,123.00"},
        FormatCase{42, "0000000", "0000042"}, FormatCase{12345678, "0000000", "12345678"},
        FormatCase{7, "-##0", "7"}, FormatCase{-7, "-##0", "-7"}, FormatCase{2.25, "##0.0", "2.3"},
        FormatCase{3081926.8, "-###,###,##0", "3,081,927"},
        // ".": decimals rounded half away from zero on the decimal digits.
        FormatCase{0.145, "0.00", "0.15"}, FormatCase{-0.145, "-0.00", "-0.15"},
        FormatCase{1.005, "0.00", "1.01"}, FormatCase{0.74925, "-###,###,###.##", ".75"},
        FormatCase{0.07, "-###,###,###.##", ".07"}, FormatCase{1234, "-###,###,###.##", "1,234."},
        FormatCase{1234.5, "-###,###,###.##", "1,234.5"}, FormatCase{1234, "-###,###,###.00", "1,234.00"},
        FormatCase{0.001, "-###,###,###.##", "."}, FormatCase{1.06789, "-#,###,##0.0000", "1.0679"},
        FormatCase{1.0725, "-#,###,##0.0000", "1.0725"}, FormatCase{9.99999, "0.00", "10.00"},
        // A value that rounds to zero shows no minus sign.
        FormatCase{-0.001, "-0.00", "0.00"},
        // A negative value keeps its sign even where the pattern has no "-".
        FormatCase{-2.5, "0.00", "-2.50"},
        // %: times 100, the sign written in its place.
        FormatCase{0.25, "-0.00%", "25.00%"}, FormatCase{-0.125, "-0.00%", "-12.50%"},
        // \: the next character is literal.
        FormatCase{42, "\\-0000000", "-0000042"}, FormatCase{42, "\\P\\O\\-0000000", "PO-0000042"},
        FormatCase{1234.5, "-##,###,##0.00", "1,234.50"}));

TEST(NumberFormat, IgnoresTheMachinesLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(platform::formatNumber(1234.5, "-###,###,##0.00"), "1,234.50");
    EXPECT_TRUE(platform::isNumeric("1234.5"));
    EXPECT_DOUBLE_EQ(platform::numericValue("1234.5"), 1234.5);
    QLocale::setDefault(before);
}

TEST(NumberFormat, NumericTest) {
    const std::pair<const char*, bool> cases[] = {
        {"12", true},   {"-3.2", true},   {"+4", true},  {".5", true},     {"1234.", true}, {"1e3", true},
        {"", false},    {".", false},     {"-", false},  {"12abc", false}, {"abc", false},  {"1.2.3", false},
        {" 12", false}, {"1,234", false}, {"1e", false}, {"٣", false}};
    for (const auto& [text, numeric] : cases)
        EXPECT_EQ(platform::isNumeric(QString::fromUtf8(text)), numeric) << text;
    EXPECT_DOUBLE_EQ(platform::numericValue("1234."), 1234.0);
    EXPECT_DOUBLE_EQ(platform::numericValue(".07"), 0.07);
    EXPECT_DOUBLE_EQ(platform::numericValue("12abc"), 0.0);
}

TEST(NumberFormat, EveryWrittenAmountReadsBackAsTheValue) {
    const char* patterns[] = {"-###,###,##0.00", "-###,###,###.##", "-###,###,###.00", "0.00",
                              "-#,###,##0.0000"};
    const double values[] = {0.07, 0.5, 12.34, 1234.0, 1234.56, 98765432.1};
    for (const char* p : patterns)
        for (double v : values) {
            QString text = platform::formatNumber(v, p);
            EXPECT_TRUE(platform::isNumeric(text.remove(','))) << p << " " << v;
            EXPECT_NEAR(platform::numericValue(text), v, 0.005) << p << " " << v;
        }
}

// Amounts of up to four decimals take a shorter road to their digits than other values: every
// such amount in a range, and the edges of that road, read as exact decimal arithmetic gives them.
TEST(NumberFormat, ShortDecimalsRoundAsTheirDecimalDigits) {
    // The text of thousandths as "-###,###,##0.00" gives it, rounded half away from zero in integers.
    auto expected = [](qint64 thousandths) {
        const qint64 cents = (std::llabs(thousandths) + 5) / 10;
        QString whole = QString::number(cents / 100);
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, QLatin1Char(','));
        return QString(thousandths < 0 && cents > 0 ? "-" : "") + whole + "." +
               QString::number(cents % 100).rightJustified(2, '0');
    };
    for (qint64 m = -2'000'000; m <= 2'000'000; m += 7)
        ASSERT_EQ(platform::formatNumber(double(m) / 1000, "-###,###,##0.00"), expected(m)) << m;
    for (qint64 m : {99'999'999'999'995LL, 99'999'999'999'994LL, 1'005LL, 2'675LL, -2'675LL, 10'005LL})
        EXPECT_EQ(platform::formatNumber(double(m) / 1000, "-###,###,##0.00"), expected(m)) << m;
    const FormatCase edges[] = {
        {99999999999.99, "-###,###,##0.00", "99,999,999,999.99"}, // the last below 10^11
        {100000000000.5, "-###,###,##0.00", "100,000,000,000.50"},
        {0.00005, "0.0000", "0.0001"}, // five decimals: the general road
        {0.0001, "0.0000", "0.0001"},
        {0.12345, "0.0000", "0.1235"},
        {12.0001, "-##0.##", "12."},
        {1e-5, "0.00", "0.00"}};
    for (const FormatCase& c : edges)
        EXPECT_EQ(platform::formatNumber(c.value, c.pattern), c.expected) << c.value;
}

} // namespace
