// Money, number and text formatting: both decimal conventions, taxes rounded to cents with
// exemptions, fixed-width columns, code-list names and the escapes.
#include <climits>
#include <cmath>
#include <optional>
#include <gtest/gtest.h>

#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "common/TaxesInPrice.h"
#include "platform/MessageBox.h"
#include "support/AppFixture.h"

namespace {

class ModUtilTest : public ::testing::Test {
  protected:
    // The preferences are shared by the whole test program, so each test starts from the defaults
    // and then sets the one sign that most of the amounts here use.
    void SetUp() override {
        ModAppProperties::reset();
        ModAppProperties::Pref_CurrencySign = "$";
    }
    // Tests change the sign, the decimal mode, the margin type and the prefixes; without this
    // reset those values would carry over into whichever test runs next.
    void TearDown() override { ModAppProperties::reset(); }
};

// With both marks present the last one is the decimal mark: "1,234.56" and "1.234,56" are the same
// amount. A single comma is a decimal mark, so "1,234" is 1.234, while "3,081,926" has several
// commas and no dot and cannot be read. Unreadable text gives 0, the same as empty text or a true
// zero, so a caller that must tell them apart needs readNumber.
TEST_F(ModUtilTest, MoneyToDoubleReadsBothDecimalConventions) {
    const std::pair<const char*, double> cases[] = {{"1,234.56", 1234.56},
                                                    {"1.234,56", 1234.56},
                                                    {"3,081,926.45", 3081926.45},
                                                    {"3.081.926,45", 3081926.45},
                                                    {"12,5", 12.5},
                                                    {"1,234", 1.234},
                                                    {"3,081,926", 0},
                                                    {"1'234.50", 1234.5},
                                                    {"1'234,50", 0},
                                                    {"$ 12.50", 12.5},
                                                    {"1 234,50", 1234.5},
                                                    {"7.5%", 7.5},
                                                    {"-3.20", -3.2},
                                                    {"", 0},
                                                    {"abc", 0},
                                                    {"12abc", 0},
                                                    {"1,234.", 1234},
                                                    {".75", 0.75},
                                                    {"-1,234.57", -1234.57},
                                                    // as pasted from other programs
                                                    {"1\u00a0234,50", 1234.5},
                                                    {"12\u202f345\u202f678,90", 12345678.9},
                                                    {"\u2212" "5,00", -5},
                                                    {"\u0661\u0662.\u0665", 12.5},
                                                    {"\uff14\uff12", 42},
                                                    {"\t 7,25\n", 7.25},
                                                    {"\u00b2", 0}};
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(ModUtil::MoneyToDouble(QString::fromUtf8(text)), value) << text;
}

// readNumber returns an empty optional for a refusal, so a refused text differs from an entered
// zero. The message starts with the field's name, which is "Price" throughout this table even
// where the kind is a quantity or a rate.
TEST_F(ModUtilTest, ReadNumberRefusesWhatIsNoFiniteNumberOrPastTheFieldAndNamesTheField) {
    using ModUtil::NumberKind;
    struct Case {
        NumberKind kind;
        // Decides the lower limit: 0 when false, and the upper limit with a minus sign when true.
        bool negative;
        const char* text;
        std::optional<double> value; // nothing: refused with the message
        const char* message;
        bool cents = false; // an amount in cents
    };
    // Being no number and being out of range are told apart: "3000000000" is past the limit of a
    // quantity, but "3,000,000,000" has only commas, several of them, and is no number. A count is
    // rounded before its range is checked, so "2,5" becomes 3 and "-0,4" becomes 0 and passes
    // although negatives are not allowed. In cents, "1,234" is refused because its comma is a
    // decimal mark with three digits after it.
    const Case cases[] = {
        // Money: up to 99,999,999.99, both decimal conventions.
        {NumberKind::Money, false, "12,50", 12.5, ""},
        {NumberKind::Money, false, "1.234,56", 1234.56, ""},
        {NumberKind::Money, false, "$ 99,999,999.99", 99999999.99, ""},
        {NumberKind::Money, false, "100000000", {}, "Price must be between 0.00 and 99,999,999.99."},
        {NumberKind::Money, false, "999999999999999", {}, "Price must be between 0.00 and 99,999,999.99."},
        // No field's keys take an exponent, so no text with one is a number.
        {NumberKind::Money, false, "1e3", {}, "Price \"1e3\" is not a number."},
        {NumberKind::Money, false, "2E-2", {}, "Price \"2E-2\" is not a number."},
        {NumberKind::Money, false, "1e26", {}, "Price \"1e26\" is not a number."},
        {NumberKind::Money, false, "1e999", {}, "Price \"1e999\" is not a number."},
        {NumberKind::Money, false, "-1e999", {}, "Price \"-1e999\" is not a number."},
        // An amount in cents takes no more decimals than it keeps; zeros past them are none.
        {NumberKind::Money, false, "19.755", 19.755, ""},
        {NumberKind::Money, false, "19.755", {}, "Price \"19.755\" has more than two decimals.", true},
        {NumberKind::Money, false, "1,234", {}, "Price \"1,234\" has more than two decimals.", true},
        {NumberKind::Money, false, "19.7500", 19.75, "", true},
        {NumberKind::Money, false, "1.234,5", 1234.5, "", true},
        {NumberKind::Money, false, "1,234.567", {}, "Price \"1,234.567\" has more than two decimals.", true},
        {NumberKind::Money, false, "-5", {}, "Price must be between 0.00 and 99,999,999.99."},
        {NumberKind::Money, true, "-5", -5.0, ""},
        {NumberKind::Money, true, "-100000000", {}, "Price must be between -99,999,999.99 and 99,999,999.99."},
        {NumberKind::Money, false, "nan", {}, "Price \"nan\" is not a number."},
        {NumberKind::Money, false, "NaN", {}, "Price \"NaN\" is not a number."},
        {NumberKind::Money, false, "inf", {}, "Price \"inf\" is not a number."},
        {NumberKind::Money, false, "-infinity", {}, "Price \"-infinity\" is not a number."},
        {NumberKind::Money, false, "0x10", {}, "Price \"0x10\" is not a number."},
        {NumberKind::Money, false, "12abc", {}, "Price \"12abc\" is not a number."},
        {NumberKind::Money, false, "  ", {}, "Please enter a number for Price."},
        {NumberKind::Money, false, "-0", 0.0, ""},
        // Quantity: up to 999,999 units, fractions kept.
        {NumberKind::Quantity, false, "1,5", 1.5, ""},
        {NumberKind::Quantity, false, "999999", 999999.0, ""},
        {NumberKind::Quantity, false, "3000000000", {}, "Price must be between 0 and 999,999."},
        {NumberKind::Quantity, false, "3,000,000,000", {}, "Price \"3,000,000,000\" is not a number."},
        {NumberKind::Quantity, true, "-1000000", {}, "Price must be between -999,999 and 999,999."},
        // Count: whole, rounded, up to 999,999,999.
        {NumberKind::Count, false, "2,5", 3.0, ""},
        {NumberKind::Count, false, "999999999", 999999999.0, ""},
        {NumberKind::Count, false, "2147483648", {}, "Price must be between 0 and 999,999,999."},
        {NumberKind::Count, false, "-0,4", 0.0, ""},
        // Rate: up to 1,000 %; Percent: up to 100 %.
        {NumberKind::Rate, false, "12,5%", 12.5, ""},
        {NumberKind::Rate, false, "1000.01", {}, "Price must be between 0 and 1,000."},
        {NumberKind::Percent, false, "2,5%", 2.5, ""},
        {NumberKind::Percent, false, "100", 100.0, ""},
        {NumberKind::Percent, false, "100.5", {}, "Price must be between 0 and 100."},
        {NumberKind::Percent, false, "-5", {}, "Price must be between 0 and 100."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A known starting text shows whether the call wrote to it: an accepted number must leave
        // the message alone, and only a refusal may replace it.
        QString message = "unchanged";
        const std::optional<double> read =
            ModUtil::readNumber(c.text, {.name = "Price", .kind = c.kind, .negativeAllowed = c.negative, .cents = c.cents},
                                &message);
        // The two optionals are compared directly, so a refusal matches only an expected refusal
        // and never an expected 0.
        EXPECT_EQ(read, c.value);
        EXPECT_EQ(message, c.value ? QString("unchanged") : QString(c.message));
        // The comparison above cannot see this, because -0.0 == 0.0. A negative zero would show up
        // later as "-0" in a formatted amount.
        if (read && *read == 0) {
            EXPECT_FALSE(std::signbit(*read)) << "no negative zero";
        }
    }
    // The message pointer may be left out. With emptyIsZero an empty field is a valid 0 instead of
    // the request to enter a number.
    EXPECT_EQ(ModUtil::readNumber("", {.name = "Qty", .emptyIsZero = true}), 0.0);
    QString message;
    // A field may bring its own wording, which replaces the standard sentence, name and quoted
    // text included.
    EXPECT_FALSE(ModUtil::readNumber("abc", {.name = "Qty", .notANumber = "Please enter a numeric figure"}, &message));
    EXPECT_EQ(message, "Please enter a numeric figure");
    // Under a sign that is itself a mark the amount's own marks stay.
    ModAppProperties::Pref_CurrencySign = "kr.";
    // The whole sign goes first, its dot included, which leaves 1.234,50. If only the letters
    // went, a stray dot would stand in front of the amount.
    EXPECT_EQ(ModUtil::readNumber("kr.1.234,50", {.name = "Price"}), 1234.5);
}

TEST_F(ModUtilTest, ListCellsReadAsIntegersCutAndClampToAnInt) {
    const std::pair<const char*, int> cases[] = {
        {"12", 12},           {"2.9", 2},           {"-2.9", -2},        {"1,234.00", 1234},
        {"1e300", INT_MAX},   {"-1e300", INT_MIN},  {"3000000000", INT_MAX}, {"abc", 0},
        {"", 0},              {"1e999", 0},
    };
    for (const auto& [cell, value] : cases)
        EXPECT_EQ(ModUtil::cellInteger(cell), value) << cell;
}

TEST_F(ModUtilTest, MoneyToDoubleRemovesTheCurrencySign) {
    ModAppProperties::Pref_CurrencySign = "kr";
    EXPECT_DOUBLE_EQ(ModUtil::MoneyToDouble("kr 1.234,50"), 1234.5);
    // A dollar sign is dropped even while the set sign is "kr".
    EXPECT_DOUBLE_EQ(ModUtil::MoneyToDouble("$12"), 12.0);
    ModAppProperties::Pref_CurrencySign = "€";
    EXPECT_DOUBLE_EQ(ModUtil::MoneyToDouble("€9,99"), 9.99);
    ModAppProperties::Pref_CurrencySign.clear(); // removes nothing
    // With no sign set the letters stay in the text, which makes it unreadable and gives 0. The
    // plain "5" that follows still reads.
    EXPECT_DOUBLE_EQ(ModUtil::MoneyToDouble("kr 5"), 0.0);
    EXPECT_DOUBLE_EQ(ModUtil::MoneyToDouble("5"), 5.0);
}

// An amount goes out through the formatter and comes back through the reader, so the two have to
// agree on the marks for each sign and each decimal mode. A change to one of them has to be
// matched in the other.
TEST_F(ModUtilTest, ShownAmountsReadBackAsTheirValue) {
    EXPECT_EQ(ModUtil::MoneyToDouble("Rs.1,234.50"), 0) << "without the sign set, Rs. is no number";
    // Every amount shown with a currency sign, in both decimal modes, reads back as the value
    // shown: with decimals hidden, the whole number shown.
    const double values[] = {1234.5, -3081926.45, 0.07, 1234, 12.5, -0.5};
    // The signs with dots are the hard ones. Under "." the value 12.5 is shown as ".12.50": taking
    // out each dot would read it as 1250, and taking out none would leave two.
    for (const char* sign : {"$", "Rs.", "kr.", "kr", "€", "."}) {
        for (bool hide : {false, true}) {
            ModAppProperties::Pref_CurrencySign = QString::fromUtf8(sign);
            ModAppProperties::Pref_HideDecimal = hide;
            for (double v : values) {
                const QString shown = ModAppProperties::Pref_CurrencySign + ModUtil::cFormat(v, "-###,###,##0.00");
                // With decimals hidden the shown text holds only the rounded number. 1234.5 is
                // shown as 1.235 with a dot between the thousands and must read back as 1235, not
                // as 1.235; 0.07 reads back as 0 and -0.5 as -1.
                const double expected = hide ? std::round(v) : v;
                EXPECT_DOUBLE_EQ(ModUtil::MoneyToDouble(shown), expected + 0.0)
                    << shown.toStdString() << (hide ? " (decimals hidden)" : "");
                // Money a person may type again keeps its cents in either mode.
                const QString money = ModAppProperties::Pref_CurrencySign + ModUtil::moneyText(v);
                // Compared with v itself in both modes, so 0.07 has to survive here even where the
                // display above has turned it into 0.
                EXPECT_DOUBLE_EQ(ModUtil::MoneyToDouble(money), v) << money.toStdString();
            }
        }
    }
    // The loops end with hidden decimals and "." as the sign, so both are set again before the
    // fixed texts are read.
    ModAppProperties::Pref_HideDecimal = false;
    ModAppProperties::Pref_CurrencySign = "Rs.";
    EXPECT_DOUBLE_EQ(ModUtil::MoneyToDouble("Rs.1,234.50"), 1234.5);
    ModAppProperties::Pref_CurrencySign = "kr.";
    EXPECT_DOUBLE_EQ(ModUtil::MoneyToDouble("kr.1.234,50"), 1234.5);
    // The sign may also stand after the amount, and its dot must not be taken for a decimal mark
    // there either.
    EXPECT_DOUBLE_EQ(ModUtil::MoneyToDouble("1.234,50 kr."), 1234.5);
}

// With decimals shown, the comma groups the thousands and the dot marks the decimals. With
// decimals hidden the value is rounded and the dot does the grouping, so -1234.6 turns from
// "-1,234.60" into "-1.235".
TEST_F(ModUtilTest, CFormatHidesDecimalsWhenSet) {
    EXPECT_EQ(ModUtil::cFormat(-1234.6, "-###,###,##0.00"), "-1,234.60");
    EXPECT_EQ(ModUtil::cFormat(platform::Currency(19.5), "-###,###,##0.00"), "19.50");
    ModAppProperties::Pref_HideDecimal = true;
    EXPECT_EQ(ModUtil::cFormat(-1234.6, "-###,###,##0.00"), "-1.235");
    // The pattern "0.00" asks for no grouping, yet with decimals hidden the thousands are grouped
    // all the same.
    EXPECT_EQ(ModUtil::cFormat(3081926.8, "0.00"), "3.081.927");
    EXPECT_EQ(ModUtil::cFormat(3, "-##0"), "3");
}

// The text has to be shorter than the column, because the last place stays blank to part it from
// the next one. "Coffee" in 7 places fits with one blank, while in 6 it is cut to 5 letters and a
// blank.
TEST_F(ModUtilTest, SpaceMakesFixedWidthColumns) {
    struct Case {
        const char* text;
        int width;
        int align;
        const char* expected;
    };
    // Alignment 0 puts the blanks after the text and 1 before it; another value gives an empty
    // string. A text that has to be cut gets its blank at the end even when aligned right, as
    // "Crème b " shows. Five 4-byte characters count 8 and are too wide for 7: three of them (4.8)
    // fit into 7 - 1 places, a fourth would make 6.4, and the 2.2 that remain give two blanks.
    const Case cases[] = {{"Coffee", 10, 0, "Coffee    "},
                          {"Coffee", 10, 1, "    Coffee"},
                          {"Coffee", 7, 0, "Coffee "},
                          {"Coffee", 6, 0, "Coffe "},
                          {"Coffee", 6, 1, "Coffe "},
                          {"", 5, 0, "     "},
                          {"Coffee", 10, 2, ""},
                          {"Crème brûlée", 14, 0, "Crème brûlée  "},
                          {"Crème brûlée", 8, 1, "Crème b "},
                          {"日本茶", 5, 1, "  日本茶"},
                          // A 4-byte character counts 1.6: 2 + 1.6 = 3.6, so 6.4 columns remain, 6 blanks.
                          {"ab😀", 10, 0, "ab😀      "},
                          // Cutting goes by counted width and never splits a 4-byte character:
                          // one (1.6) fits in 3 - 1 places, and the column is blank after it.
                          {"😀😀😀", 3, 0, "😀 "},
                          // Fewer characters than places: the cut pads with blanks, never NULs.
                          {"😀😀😀😀😀", 7, 0, "😀😀😀  "}};
    for (const Case& c : cases)
        EXPECT_EQ(ModUtil::space(QString::fromUtf8(c.text), c.width, c.align), QString::fromUtf8(c.expected))
            << c.text << " / " << c.width;
    EXPECT_EQ(ModUtil::repeat("-=", 3), "-=-=-=");
    EXPECT_EQ(ModUtil::repeat("-", 0), "");
    // A negative count is treated like 0, so a computed width that comes out below zero gives no
    // text and no failure.
    EXPECT_EQ(ModUtil::repeat("-", -2), "");
}

// The arguments are cost, then price. By default the margin is taken on the price, (10 - 8) / 10 =
// 0.2; type 1 takes it on the cost, (10 - 8) / 8 = 0.25; type 2 gives 2.0, the plain difference.
TEST_F(ModUtilTest, ProfitMarginOnPriceOrCost) {
    EXPECT_DOUBLE_EQ(ModUtil::getProfitMargin(8, 10), 0.2);
    // A cost of 0 gives a margin of 0, although the formula would give 1: without a cost there is
    // nothing to compute from. A price of 0 gives 0 as well and is never divided by.
    EXPECT_DOUBLE_EQ(ModUtil::getProfitMargin(0, 10), 0.0);
    EXPECT_DOUBLE_EQ(ModUtil::getProfitMargin(8, 0), 0.0);
    ModAppProperties::marginCalculationType = 1;
    EXPECT_DOUBLE_EQ(ModUtil::getProfitMargin(8, 10), 0.25);
    ModAppProperties::marginCalculationType = 2;
    EXPECT_DOUBLE_EQ(ModUtil::getProfitMargin(8, 10), 2.0);
}

TEST_F(ModUtilTest, InvoiceAndPurchaseOrderNumbers) {
    // Seven digits are the least, filled with zeros from the left. A longer number such as
    // 12345678 is shown whole and not cut.
    EXPECT_EQ(ModUtil::formatInvoiceNumber(42), "0000042");
    EXPECT_EQ(ModUtil::formatInvoiceNumber(12345678), "12345678");
    ModAppProperties::Pref_InvoicePrefix = "I";
    // The prefix is joined with a hyphen, which is left out when no prefix is set. The purchase
    // order's "PO" is fixed and does not follow this preference.
    EXPECT_EQ(ModUtil::formatInvoiceNumber(42), "I-0000042");
    EXPECT_EQ(ModUtil::formatPONumber(42), "PO-0000042");
}

TEST_F(ModUtilTest, PaymentTypeNames) {
    ModAppProperties::Pref_CustomPaymentMethod = "Gift Card";
    ModAppProperties::Pref_CustomPaymentMethod2 = "Cheque";
    // Codes 4 and 5 take their names from the two preferences set above, so their text can change
    // between shops. Code 3 has no name and gives an empty string, like the codes outside 0 to 9.
    const std::pair<int, const char*> cases[] = {
        {0, "Cash"}, {1, "VISA"},   {2, "Master"}, {3, ""},         {4, "Gift Card"}, {5, "Cheque"},
        {6, "Mix"},  {7, "Credit"}, {8, "AMEX"},   {9, "Discover"}, {-1, ""},         {10, ""}};
    for (const auto& [code, name] : cases)
        EXPECT_EQ(ModUtil::getPaymentTypeString(code), name) << code;
}

TEST_F(ModUtilTest, UserEventNamesInBothDirections) {
    // The codes have gaps (13 to 19, 23 to 29, 33 to 39), so a name cannot be found by its
    // position in a list.
    const std::pair<int, const char*> events[] = {{0, "Login"},
                                                  {1, "Logout"},
                                                  {2, "Open Drawer (Manual)"},
                                                  {3, "Add Product"},
                                                  {4, "Update Product"},
                                                  {5, "Delete Product"},
                                                  {6, "Add User"},
                                                  {7, "Update User"},
                                                  {8, "Delete User"},
                                                  {9, "Open Drawer (Auto)"},
                                                  {10, "Update selling price"},
                                                  {11, "Starting Tillvik"},
                                                  {12, "Quitting Tillvik"},
                                                  {20, "Create Invoice"},
                                                  {21, "Void Invoice"},
                                                  {22, "Refund Invoice"},
                                                  {30, "Adjust Inventory"},
                                                  {31, "Void Inventory"},
                                                  {32, "Create Inventory"},
                                                  {40, "Customer Credit Changed"}};
    for (const auto& [code, name] : events) {
        EXPECT_EQ(ModUtil::getUserEventName(code), name);
        // The way back has to give the same code, so no two events may share a name.
        EXPECT_EQ(ModUtil::getUserEventType(name), code);
    }
    EXPECT_EQ(ModUtil::getUserEventName(13), "");
    EXPECT_EQ(ModUtil::getUserEventName(-1), "");
    // A name that is no event gives 0, which is also the code of "Login". A caller has to sort out
    // "ALL" and the empty text before it uses the result as a filter.
    EXPECT_EQ(ModUtil::getUserEventType("ALL"), 0);
    EXPECT_EQ(ModUtil::getUserEventType(""), 0);
    // A name typed in another letter case is the same event.
    EXPECT_EQ(ModUtil::getUserEventType("CREATE invoice"), 20);
    EXPECT_EQ(ModUtil::getUserEventType("customer credit changed"), 40);
}

// Each single quote is doubled and other characters stay as they are. Quotes that are already
// doubled are doubled again, so the escape must be applied once only.
TEST_F(ModUtilTest, Escapes) {
    EXPECT_EQ(ModUtil::EscapeSQLData("O'Brien"), "O''Brien");
    EXPECT_EQ(ModUtil::EscapeSQLData("''"), "''''");
    EXPECT_EQ(ModUtil::EscapeSQLData("a\"b;--"), "a\"b;--");
    // Commas become blanks because they would start a new field. Double quotes are kept.
    EXPECT_EQ(ModUtil::EscapeCSVData("1,2,\"3\""), "1 2 \"3\"");
    // The two escapes are used together, the line ends first. The single line break comes out as
    // two blanks, so an address stays in one field on one line.
    EXPECT_EQ(ModUtil::EscapeCSVData(ModUtil::EscapeEndOfLine("12 Main St\nSpringfield")),
              "12 Main St  Springfield");
}

// What no one could read is refused, with one beep; anything with a visible character passes.
TEST_F(ModUtilTest, BlankTextIsRefusedWithABeep) {
    const struct {
        QString text;
        bool blank;
    } cases[] = {
        {"", true},
        {"   ", true},
        {"\t\n\r", true},
        {QString(QChar(0x00A0)) + QChar(0x3000), true}, // no-break and ideographic spaces
        {"Färg", false},
        {"  Цвет  ", false},
        {" لون", false},
        {".", false},
    };
    // While the seam is active, beeps are counted and can be read back below.
    platform::MessageBoxSeam::activate();
    for (const auto& c : cases) {
        // Taking the difference makes each case independent of the beeps counted for the cases
        // before it.
        const int before = platform::MessageBoxSeam::beeps();
        EXPECT_EQ(ModUtil::isBlank(c.text), c.blank) << c.text.toStdString();
        EXPECT_EQ(ModUtil::refuseBlank(c.text), c.blank) << c.text.toStdString();
        // Both functions ran since the count was taken, so exactly one beep also shows that
        // isBlank is silent and only refuseBlank sounds.
        EXPECT_EQ(platform::MessageBoxSeam::beeps() - before, c.blank ? 1 : 0) << c.text.toStdString();
    }
    platform::MessageBoxSeam::deactivate();
}

// The function is given the text of a key press. Digits, both decimal marks and the percent sign
// pass, and so do backspace and delete, without which a typed amount could not be corrected.
TEST_F(ModUtilTest, CurrencyKeys) {
    for (const char* key : {"0", "5", "9", ",", ".", "%", "\b", "\x7f"})
        EXPECT_TRUE(ModUtil::isCurrencyValue(key)) << int(key[0]);
    // The minus sign is refused here although MoneyToDouble reads negative amounts. A key that
    // gives no text is refused as well.
    for (const char* key : {"-", "$", " ", "\t", "a", "+", ""})
        EXPECT_FALSE(ModUtil::isCurrencyValue(key)) << key;
    EXPECT_FALSE(ModUtil::isCurrencyValue(QString(QChar(0x2190)))); // an arrow key's character
}

// Two taxes taken out of a price that includes them: both together on the price before tax,
// the cent of rounding to the tax it lies nearest, so the parts add up to the price.
TEST_F(ModUtilTest, TaxesInAPriceAreTakenOutTogetherAndAddUpToIt) {
    // The rates are factors, so 1.075 means 7.5 %, and 1.0 means no tax.
    struct Case {
        const char* what;
        double price, rate1, rate2;
        const char* parts; // net|tax1|tax2
    };
    // Both taxes are computed on the net, which is the price divided by rate1 + rate2 - 1. For
    // 12.19 that is 12.19 / 1.195 = 10.2008, with taxes of 0.765 and 1.224, so 10.20, 0.77 and
    // 1.22. For 0.04 the parts round to 0.03, 0.00 and 0.00; the missing cent goes to tax 2, whose
    // 0.0040 lies nearer to a cent than the 0.0025 of tax 1. For 0.08 they round to 0.07, 0.01 and
    // 0.01, a cent too many, which tax 1 gives back because its 0.0050 was rounded up the
    // furthest.
    const Case cases[] = {
        {"12.19 = 10.20 x 1.195", 12.19, 1.075, 1.12, "10.20|0.77|1.22"},
        {"11.95 = 10.00 x 1.195", 11.95, 1.075, 1.12, "10.00|0.75|1.20"},
        {"a refund line, the same parts negative", -12.19, 1.075, 1.12, "-10.20|-0.77|-1.22"},
        {"tax 2 takes the cent both round away", 0.04, 1.075, 1.12, "0.03|0.00|0.01"},
        {"tax 1 takes the cent both round away", 0.22, 1.075, 1.12, "0.18|0.02|0.02"},
        {"tax 1 gives back the cent both round up", 0.08, 1.075, 1.12, "0.07|0.00|0.01"},
        {"tax 2 gives back the cent both round up", 0.15, 1.075, 1.12, "0.13|0.01|0.01"},
        {"a large price", 1234.56, 1.075, 1.12, "1033.10|77.49|123.97"},
        {"the largest price", 99999999.99, 1.075, 1.12, "83682008.36|6276150.63|10041841.00"},
        {"equal rates: on a tie tax 1 gives back the cent", 1.27, 1.1, 1.1, "1.06|0.10|0.11"},
        {"one tax: price - price / rate, as ever", 12.19, 1.075, 1.0, "11.34|0.85|0.00"},
        {"exempt from tax 1: tax 2 alone", 12.19, 1.0, 1.12, "10.88|0.00|1.31"},
        {"no tax", 12.19, 1.0, 1.0, "12.19|0.00|0.00"},
        {"a rate of 0 is no tax, never a divisor", 12.19, 0.0, 0.0, "12.19|0.00|0.00"},
    };
    // Two fixed decimals turn each part into text, so the comparison is not disturbed by the
    // binary form of the doubles.
    const auto text = [](double v) { return QString::number(v, 'f', 2); };
    for (const Case& c : cases) {
        const ModUtil::TaxesInPrice p = ModUtil::taxesInPrice(c.price, c.rate1, c.rate2);
        EXPECT_EQ(QStringList({text(p.net), text(p.tax1), text(p.tax2)}).join('|'), c.parts) << c.what;
    }

    // Every price to 500.00 at a few pairs of rates: each part is in cents, the parts add up to
    // the price, the net is the price before tax rounded to cents, each tax lies within a cent
    // of its share of the exact net, and one tax alone is what it always was.
    const auto cents = [](double v) { return std::llround(v * 100); };
    // The pairs cover a higher first rate, a higher second rate, a rate with four decimals and two
    // equal rates, where the cent has to be settled on a tie.
    const std::pair<double, double> rates[] = {{1.075, 1.12}, {1.25, 1.06}, {1.0333, 1.19}, {1.1, 1.1}};
    for (const auto& [rate1, rate2] : rates) {
        int failures = 0;
        // Counting in whole cents keeps the steps exact, while adding 0.01 each time would drift.
        // The loop stops after five failures for a pair, so a broken rule does not print thousands
        // of lines.
        for (int c = 1; c <= 50000 && failures < 5; ++c) {
            const double price = c / 100.0;
            const ModUtil::TaxesInPrice p = ModUtil::taxesInPrice(price, rate1, rate2);
            // The net before rounding, from which the limits for all three parts are measured.
            const double exactNet = price / (rate1 + rate2 - 1);
            // The sum is checked in whole cents, where it must match exactly. The net may be off
            // by half a cent, as rounding allows, plus a little slack for the doubles; a tax may
            // be off by almost a whole cent, because it may have taken or given back the cent that
            // was left over.
            const bool ok = std::abs(p.tax1 * 100 - cents(p.tax1)) < 1e-6 &&
                            std::abs(p.tax2 * 100 - cents(p.tax2)) < 1e-6 &&
                            cents(p.net) + cents(p.tax1) + cents(p.tax2) == c &&
                            std::abs(p.net - exactNet) < 0.005 + 1e-9 &&
                            std::abs(p.tax1 - exactNet * (rate1 - 1)) < 0.01 &&
                            std::abs(p.tax2 - exactNet * (rate2 - 1)) < 0.01 &&
                            ModUtil::taxesInPrice(price, rate1, 1.0).tax1 ==
                                ModUtil::roundToCents(price - price / rate1);
            if (!ok) {
                ++failures;
                ADD_FAILURE() << price << " at " << rate1 << " and " << rate2 << ": " << p.net << " + "
                              << p.tax1 << " + " << p.tax2;
            }
        }
    }
}

// Taxed prices read the product's exemption flags from the real database.
class TaxedPriceTest : public AppFixture {
  protected:
    // The four products cover each combination of the two exemptions: 1 has none, 2 is exempt from
    // the first tax, 3 from the second and 4 from both. The cases below refer to them by these
    // numbers.
    void SetUp() override {
        AppFixture::SetUp();
        addProduct(1, false, false);
        addProduct(2, true, false);
        addProduct(3, false, true);
        addProduct(4, true, true);
        db().commit();
    }
    void addProduct(int id, bool exempt1, bool exempt2) {
        platform::DatabaseRecord r;
        r.integerColumn("ID", id);
        r.column("Description", "Item " + QString::number(id));
        r.booleanColumn("TaxExempt1", exempt1);
        r.booleanColumn("TaxExempt2", exempt2);
        // An assertion in a helper ends only the helper and not the test, so the database's own
        // message is added to explain the wrong prices that would follow.
        ASSERT_TRUE(db().insertRecord("Product", r)) << db().errorMessage().toStdString();
    }
};

TEST_F(TaxedPriceTest, EachTaxRoundedToCentsUnlessExempt) {
    struct Case {
        double rate1, rate2;
        bool useTax2;
        double price;
        int product;
        double expected;
    };
    // Each tax is computed on the untaxed price and rounded by itself. At 1.05 and 1.08 a price of
    // 100 becomes 100 + 5 + 8 = 113; one tax on top of the other would give 113.40. Product 99 is
    // not in the table.
    const Case cases[] = {
        {1.075, 1.0, false, 9.99, 1, 10.74},   // tax 0.74925 rounds to 0.75
        {1.075, 1.0, false, 9.99, 2, 9.99},    // exempt from tax 1
        {1.05, 1.08, true, 100, 2, 108},       // exempt from tax 1 only
        {1.05, 1.08, true, 100, 3, 105},       // exempt from tax 2 only
        {1.05, 1.08, true, 100, 4, 100},       // exempt from both
        {1.05, 1.08, true, 100, 1, 113},       // tax 2 on the untaxed price
        {1.05, 1.08, false, 100, 3, 105},      // tax 2 off
        {1.07, 1.0, false, 1, 1, 1.07},        // a tax below one unit survives
        {2.0, 1.0, false, 1234, 1, 2468},      // a tax of exactly 1234.00 is not read as 1.234
        {1.075, 1.0, false, -9.99, 1, -10.74}, // a refund line: negative tax rounded the same way
        {1.0, 1.0, false, 5, 1, 5},            // no tax
        {1.075, 1.0, false, 9.99, 99, 10.74},  // an unknown product is not exempt
    };
    for (const Case& c : cases) {
        // The rates and the switch for the second tax are read from the preferences and not passed
        // in, so they must be set before each call.
        ModAppProperties::Pref_TaxRate = c.rate1;
        ModAppProperties::Pref_Tax2Rate = c.rate2;
        ModAppProperties::Pref_UseTax2 = c.useTax2;
        // The margin only covers the inexact doubles. A tax left unrounded would give 10.73925
        // instead of 10.74 and be caught.
        EXPECT_NEAR(ModUtil::calculateTaxedPrice(c.price, c.product), c.expected, 1e-9)
            << c.price << " product " << c.product;
    }
}

TEST_F(TaxedPriceTest, AnOddCurrencySignDoesNotChangeTheTax) {
    ModAppProperties::Pref_TaxRate = 1.075;
    // With "." as the sign, a tax that went through text and had its sign removed could lose its
    // decimal mark, so that 0.75 came back as 75. The result has to be the same 10.74 as with an
    // ordinary sign.
    ModAppProperties::Pref_CurrencySign = ".";
    EXPECT_NEAR(ModUtil::calculateTaxedPrice(9.99, 1), 10.74, 1e-9);
}

} // namespace
