// The sale's totals in both tax modes, loaded-invoice and refund rows, the discount presets and
// their dialog, and the tax exemption.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "model/ModDatabase.h"
#include "register/PosSaleFixture.h"
#include "register/WindowDiscountEdit.h"

namespace {

// Fixture that writes rows straight into the sale's line list instead of selling products, so each
// test fixes exactly the values the totals read. Writing a row recalculates nothing: a test has to
// call updateTotal, or a handler that does so, before it looks at labels or sums.
class PosTotalsTest : public PosSaleTest {
  protected:
    // A line as the list holds it: product, total and (optional) type, refund mark, discount text.
    void addRow(int productID, double total, int type = 0, int mark = 0, const QString& discount = "0.00") {
        // Taken before the first write, because setting a cell at this index adds the row and the
        // count then moves on.
        const int r = lines().rowCount();
        rl().setProductID(r, productID);
        rl().setLineTotal(r, total);
        // Type and refund mark are written only when given, so an ordinary product row leaves both
        // cells untouched.
        if (type)
            rl().setInvoiceItemType(r, type);
        if (mark)
            rl().setMarkRefund(r, mark);
        rl().setDiscountString(r, discount);
    }
    // A sold line of product 1 at 5.00 as a preset finds it.
    void addSoldLine(double qty, double supplierCost = 4.0) {
        // Product 1 is added here, so a test using this helper does not add it itself.
        addProduct({1, "A", 5.0});
        const int r = lines().rowCount();
        rl().setProductID(r, 1);
        rl().setQty(r, qty);
        rl().setSellingPrice(r, 5);
        rl().setLineTotal(r, 5 * qty);
        // The cost is for the whole line, not per unit: the margin checks subtract it once,
        // whatever the quantity.
        rl().setSupplierCost(r, supplierCost);
    }
    struct Shown {
        QString subtotal, tax, tax2, total;
    };
    Shown shown() {
        return {label("StaticTextSubtotal"), label("StaticTextTax"), label("StaticText2Tax"),
                label("StaticTextTotal")};
    }
};

// Tax is rounded per row and then summed. At 8 % each 0.10 row gives 0.008, stored as 0.01, so
// three rows give 0.03, where taxing the sum of 0.30 would give 0.02. The exempt product adds its
// 10.00 to the subtotal but nothing to the tax, hence 1.00 and not 2.00.
TEST_F(PosTotalsTest, BothTaxModesRoundEachRowAndSkipExemptProducts) {
    addProduct({1, "A"});
    addProduct({2, "B"});
    addProduct({3, "C"});
    addProduct({9, "EXEMPT", 10, "", "", "", "", "", 1, Exempt1});
    struct Case {
        // True when row totals already contain the tax: 10.75 at 7.5 % splits into 10.00 and 0.75.
        bool withTax;
        // A multiplier, not a percentage: 1.075 stands for 7.5 %.
        double rate;
        std::vector<std::pair<int, double>> rows;
        const char *subtotal, *tax, *total;
    };
    const Case cases[] = {
        {false, 1.075, {{1, 10.0}}, "10.00", "0.75", "10.75"},
        {true, 1.075, {{1, 10.75}}, "10.00", "0.75", "10.75"},
        {false, 1.08, {{1, 0.10}, {2, 0.10}, {3, 0.10}}, "0.30", "0.03", "0.33"},
        {false, 1.1, {{1, 10.0}, {9, 10.0}}, "20.00", "1.00", "21.00"},
    };
    for (const Case& c : cases) {
        // The list outlives a case, so rows left over would be summed into the next one.
        lines().deleteAllRows();
        Prefs::Pref_TaxOption1 = c.withTax;
        Prefs::Pref_TaxRate = c.rate;
        for (const auto& [id, total] : c.rows)
            addRow(id, total);
        // Zero for both rates makes the calculation fall back on the rates in the settings, which
        // is why each case sets Pref_TaxRate first.
        pos().updateTotal(0, 0);
        EXPECT_EQ(label("StaticTextSubtotal"), c.subtotal) << c.rate;
        EXPECT_EQ(label("StaticTextTax"), c.tax) << c.rate;
        EXPECT_EQ(label("StaticTextTotal"), c.total) << c.rate;
        EXPECT_EQ(label("StaticText2Tax"), "0.00");
    }
}

// What a percent discount takes off is stored as exact cents: 10 % of 119.70 is 11.97, not the
// 11.969999999999999 that subtracting the doubles leaves, with prices before or with the taxes.
TEST_F(PosTotalsTest, APercentDiscountTakesOffExactCents) {
    addProduct({1, "A", 39.90});
    for (const bool withTax : {false, true}) {
        SCOPED_TRACE(withTax ? "prices with tax" : "prices before tax");
        Prefs::Pref_TaxOption1 = withTax;
        lines().deleteAllRows();
        addRow(1, 3 * 39.90);
        // A row without product or amount stands between the products and the discount; it must
        // not change any sum.
        addRow(0, 0, 0);
        // Type 15 is the invoice discount: a negative amount, with the percent kept as text in the
        // discount cell.
        addRow(0, -11.97, 15, 0, "10%");
        pos().updateTotal(0, 0);
        // Compared exactly on purpose; a tolerance would let the inexact difference of the doubles
        // pass.
        EXPECT_EQ(pos().posInvoiceDiscountValue, 11.97);
        EXPECT_EQ(pos().posTotal, platform::Currency(107.73));
    }
}

TEST_F(PosTotalsTest, RoundingTheTotalCountAndLabelWidths) {
    addProduct({1, "A"});
    Prefs::Pref_TaxRate = 1.075;
    // Rounds to a whole amount: 10.00 plus 0.75 tax is 10.75, shown as 11.00. The 0.25 added is
    // kept as a negative discount, and the subtotal becomes 11.00 - 0.75 = 10.25.
    Prefs::Pref_RoundInvoiceTotal = true;
    addRow(1, 10.0);
    pos().updateTotal(0, 0);
    EXPECT_EQ(label("StaticTextTotal"), "11.00");
    // Before tax as with prices including tax, the subtotal takes what the rounding put on.
    EXPECT_DOUBLE_EQ(pos().posInvoiceDiscountValue, -0.25);
    EXPECT_EQ(label("StaticTextSubtotal"), "10.25");
    Prefs::Pref_TaxOption1 = true;
    lines().deleteAllRows();
    addRow(1, 10.75);
    pos().updateTotal(0, 0);
    EXPECT_EQ(label("StaticTextTotal"), "11.00");
    EXPECT_DOUBLE_EQ(pos().posInvoiceDiscountValue, -0.25);
    EXPECT_EQ(label("StaticTextSubtotal"), "10.25");
    // With the 10.75 row already there the sum is 5,010.75, rounded to 5,011.00, and six product
    // rows are counted.
    for (int i = 0; i < 5; ++i)
        addRow(1, 1000.0);
    addRow(1, 0, 6); // a held line: summed, not counted
    pos().updateTotal(0, 0);
    EXPECT_EQ(label("stInvoiceItemCount"), "6 items in this invoice");
    // The label is sized by its text, 14 for each of the eight characters, so a longer total
    // widens it.
    EXPECT_EQ(pos().control<platform::StaticText>("StaticTextTotal")->width(), 14 * 8); // "5,011.00"
}

TEST_F(PosTotalsTest, ALoadedInvoicesDiscountIsTaxedOnce) {
    addProduct({1, "A"});
    // Marks the sale as a loaded invoice, whose discount row is already in the list and is
    // recalculated from its percent.
    pos().isFindingInvoice = true;
    struct Case {
        bool withTax;
        double rate;
        double line, discountAmount;
        const char *subtotal, *tax, *total, *discountCell;
    };
    const Case cases[] = {
        // 10 % off 100.00 at 10 %: the tax of 90.00, not 8.10.
        {false, 1.10, 100.0, 10.0, "90.00", "9.00", "99.00", "- 10.00"},
        {true, 1.075, 107.50, 10.75, "90.00", "6.75", "96.75", "- 10.75"},
    };
    // The row's amount keeps its cents with Hide decimal on too: it is taxed again next time.
    for (const bool hide : {false, true}) {
        // Run with both settings because updateTotal writes the discount cell and reads it again
        // on the next call; cents lost there would change the second result.
        Prefs::Pref_HideDecimal = hide;
        for (const Case& c : cases) {
            SCOPED_TRACE(
                QString("prices with tax %1, Hide decimal %2").arg(c.withTax).arg(hide).toStdString());
            lines().deleteAllRows();
            Prefs::Pref_TaxOption1 = c.withTax;
            addRow(1, c.line);
            addRow(0, 0, 0);
            addRow(0, -c.discountAmount, 15, 0, "10%");
            // The invoice's own rate is passed in, so the settings' rate plays no part. In the
            // case with tax included, 107.50 - 10.75 = 96.75, which at 7.5 % splits into 90.00 and
            // 6.75.
            pos().updateTotal(c.rate, 0);
            // Reads the stored sums rather than the labels, so the same expected texts hold with
            // decimals hidden; the labels are compared only when decimals are shown.
            const auto amounts = [&] {
                return QStringList{RegisterLine::amountText(pos().posSubtotal.toDouble()),
                                   RegisterLine::amountText(pos().posTax.toDouble()),
                                   RegisterLine::amountText(pos().posTotal.toDouble())};
            };
            const QStringList expected{c.subtotal, c.tax, c.total};
            EXPECT_EQ(amounts(), expected);
            if (!hide) {
                EXPECT_EQ(label("StaticTextSubtotal"), c.subtotal);
                EXPECT_EQ(label("StaticTextTax"), c.tax);
                EXPECT_EQ(label("StaticTextTotal"), c.total);
            }
            EXPECT_EQ(lines().cell(2, RegisterLine::ColLineTotal), c.discountCell);
            // The second call works from the discount cell the first one wrote, and must not take
            // the discount or its tax off again.
            pos().updateTotal(c.rate, 0);
            EXPECT_EQ(amounts(), expected) << "the same after the row is rewritten";
        }
    }
    // The settings are global, and the label checks below expect cents.
    Prefs::Pref_HideDecimal = false;
    // Rates of 0 from the caller: the invoice's own, else the settings; never a division by 0.
    Prefs::Pref_TaxOption1 = true;
    Prefs::Pref_TaxRate = 1.075;
    lines().deleteAllRows();
    addRow(1, 10.75);
    pos().updateTotal(0, 0);
    EXPECT_EQ(label("StaticTextTax"), "0.75");
    // A payment row leaves the rest outstanding.
    addRow(0, 5.75, 12);
    pos().updateTotal(0, 0);
    // The payment is entered as a positive amount and taken off the total: 10.75 - 5.75 = 5.00.
    EXPECT_EQ(pos().posOutstanding, platform::Currency(5));
}

TEST_F(PosTotalsTest, RefundAmountsCarryBothTaxesRoundedInEitherMode) {
    addProduct({1, "A"});
    pos().isRefunding = true;
    Prefs::Pref_TaxRate = 1.075;
    Prefs::Pref_UseTax2 = true;
    Prefs::Pref_Tax2Rate = 1.0333;
    // The refund mark puts the row into the refund sums. Each tax is taken on the 10.00 and
    // rounded by itself: 0.75 and 0.333 as 0.33, together 11.08.
    addRow(1, 10.0, 0, 1);
    pos().updateTotal(0, 0);
    EXPECT_EQ(pos().posRefundTax, platform::Currency(0.75));
    EXPECT_EQ(pos().posRefundTax2, platform::Currency(0.33));
    EXPECT_EQ(label("StaticTextRefundTotal"), "11.08");
    Prefs::Pref_TaxOption1 = true;
    lines().deleteAllRows();
    // Tax included, the line is divided by 1 + 0.075 + 0.0333 = 1.1083, giving 9.6996; the two
    // taxes on that are 0.7275 and 0.323. Taking them out one after the other would give different
    // figures.
    addRow(1, 10.75, 0, 1);
    pos().updateTotal(0, 0);
    // Both taxes come out of the line together: 10.75 = 9.70 + 0.73 + 0.32.
    EXPECT_EQ(pos().posRefundTax, platform::Currency(0.73));
    EXPECT_EQ(pos().posRefundTax2, platform::Currency(0.32)) << "rounded like tax 1";
    EXPECT_EQ(label("StaticTextReturnTax"), "1.05");
    EXPECT_EQ(label("StaticTextRefundValue"), "9.70");
    EXPECT_EQ(label("StaticTextRefundTotal"), "10.75");
}

TEST_F(PosTotalsTest, PresetsDiscountProductLinesOnlyAndOnlyWhenAllowed) {
    addSoldLine(3, 6);
    addRow(0, 20, 12); // a payment row of a loaded invoice
    Prefs::Pref_DiscountPreset_1 = 10;
    Prefs::Pref_DiscountPreset_2 = 20;
    auto* button = pos().control<platform::StaticText>("cmdInvoiceDiscount1", 0);
    auto* button2 = pos().control<platform::StaticText>("cmdInvoiceDiscount1", 1);
    // The caption decides what a click does: "Empty" opens the dialog, a percent applies the
    // stored preset.
    button->setText("10%");
    button2->setText("20%");
    pos().cmdInvoiceDiscount1_MouseUp(button, 0, 0);
    EXPECT_EQ(line(0), "1|||3|5.00|10%|13.50");
    EXPECT_EQ(rl().getDiscountValue(0), 10) << "the percent, as the line dialog keeps one";
    // 3 × 5.00 less 10 % is 13.50, and the line's cost of 6 leaves 7.50.
    EXPECT_EQ(rl().getProfitMargin(0), 7.5);
    EXPECT_EQ(lines().cell(1, 5), "0.00") << "the payment row stays";
    EXPECT_EQ(pos().posDiscountPreset, 10);
    Prefs::Pref_TaxOption1 = true;
    Prefs::Pref_TaxRate = 1.1;
    pos().cmdInvoiceDiscount1_MouseUp(button, 0, 0);
    // Prices now include 10 % tax, which is no profit: 13.50 / 1.1 = 12.27, less 6 is 6.27.
    EXPECT_EQ(rl().getProfitMargin(0), 6.27);
    pos().cmdInvoiceDiscount1_MouseUp(button2, 0, 0);
    EXPECT_EQ(lines().cell(0, 6), "12.00") << "20 % of price × quantity, not 28 %";

    // Refused on the payment page: no line changes, and the preset is not the sale's.
    pos().isPaymentBoxOn = true;
    // The counter runs on through the test, so refusals are measured as a difference.
    const int beeps = platform::MessageBoxSeam::beeps();
    pos().cmdInvoiceDiscount1_MouseUp(button, 0, 0);
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1);
    EXPECT_EQ(lines().cell(0, 6), "12.00");
    EXPECT_EQ(pos().posDiscountPreset, 20);
    // A stored percent out of range is never applied.
    pos().isPaymentBoxOn = false;
    // The caption still reads 10%, but the stored value decides. Had the caption been used, the
    // line would go back to 13.50.
    Prefs::Pref_DiscountPreset_1 = 150;
    pos().cmdInvoiceDiscount1_MouseUp(button, 0, 0);
    EXPECT_EQ(lines().cell(0, 6), "12.00");
}

// A click on a preset that cannot apply beeps once and leaves the lines: a stored percent above
// 100 or at 0 behind a caption that still shows a percent, and any preset on the payment page.
TEST_F(PosTotalsTest, AClickOnAPresetThatCannotApplyBeepsOnce) {
    addSoldLine(2);
    pos().show();
    // Opens the discount buttons; the real mouse clicks below need a visible button.
    pos().cmdDiscount_MouseUp(0, 0);
    auto* button = pos().control<platform::StaticText>("cmdInvoiceDiscount1", 1);
    ASSERT_TRUE(button->isVisible());
    struct Case {
        const char* what;
        double preset;
        const char* caption;
        bool paymentPage;
        int beeps;
        const char* lineTotal;
    };
    const Case cases[] = {
        {"above 100", 150, "150%", false, 1, "10.00"},
        {"at 0", 0, "5%", false, 1, "10.00"},
        {"on the payment page", 10, "10%", true, 1, "10.00"},
        {"above 100 on the payment page", 150, "150%", true, 1, "10.00"},
        {"100", 100, "100%", false, 0, "0.00"},
        {"10", 10, "10%", false, 0, "9.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::Pref_DiscountPreset_2 = c.preset;
        button->setText(c.caption);
        pos().isPaymentBoxOn = c.paymentPage;
        // Done before the beeps are read, so only the click itself is measured.
        pos().cmdDiscount_MouseUp(0, 0);
        const int beeps = platform::MessageBoxSeam::beeps();
        // A full press and release, so a handler beeping on both would be counted twice.
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(platform::MessageBoxSeam::beeps() - beeps, c.beeps);
        EXPECT_EQ(lines().cell(0, 6), c.lineTotal);
    }
    pos().isPaymentBoxOn = false;
}

TEST_F(PosTotalsTest, ThePresetDialogTakesOnlyAPercentUpTo100) {
    auto* button = pos().control<platform::StaticText>("cmdInvoiceDiscount1", 2);
    button->setText("Empty");
    struct Case {
        const char* typed;
        bool accepted;
    };
    // The accepted value comes last: once the button carries a percent, a click applies it and no
    // longer opens the dialog. "1e999" overflows a double and "nan" is no number, so neither may
    // slip through a range check.
    const Case cases[] = {{"0", false},   {"00", false},    {"", false},   {"101", false},
                          {"-5", false},  {"1e999", false}, {"nan", false}, {"15", true}};
    for (const Case& c : cases) {
        // The driver acts while the modal dialog is open, so it has to be in place before the
        // click.
        platform::ModalSeam::setDriver([&](QWidget* w) {
            auto* d = qobject_cast<WindowDiscountEdit*>(w);
            ASSERT_NE(d, nullptr);
            // Setting the text directly goes round the key filter, leaving the check on Return to
            // refuse the value.
            d->entry()->setText(c.typed);
            const int beeps = platform::MessageBoxSeam::beeps();
            keyClick(d->entry()->editor(), Qt::Key_Return, "\r");
            EXPECT_EQ(d->isVisible(), !c.accepted) << c.typed;
            EXPECT_EQ(platform::MessageBoxSeam::beeps() - beeps, c.accepted ? 0 : 1) << "a refusal beeps: " << c.typed;
        });
        pos().cmdInvoiceDiscount1_MouseUp(button, 0, 0);
    }
    EXPECT_EQ(button->text(), "15%");
    EXPECT_EQ(Prefs::Pref_DiscountPreset_3, 15);
    EXPECT_EQ(pos().posDiscountPreset, 0) << "opening the dialog applies nothing";
    pos().cmdDiscountReset_MouseUp(0, 0);
    EXPECT_EQ(button->text(), "Empty");
    EXPECT_EQ(Prefs::Pref_DiscountPreset_3, 0);
}

// The preset box says it takes a whole percent from 1 to 100, and refuses every other
// character aloud, typed or pasted: "2,5" never becomes 25 % without a sound.
TEST_F(PosTotalsTest, ThePresetBoxRefusesAloudWhatIsNoWholePercent) {
    auto* button = pos().control<platform::StaticText>("cmdInvoiceDiscount1", 0);
    // Typing is filtered key by key, so "2,5" loses its comma and leaves 25 with one beep. A paste
    // is taken or refused whole, so a refused one leaves the opening "0", which Return then
    // refuses too. The escaped characters are the Arabic-Indic digits 1 and 5, read as 15.
    const struct {
        const char* typed;
        const char* pasted;
        const char* shown;
        int beeps;
        const char* caption; // after Return; "Empty": refused, the box stays open
    } cases[] = {
        {"2,5", "", "25", 1, "25%"},
        {"2.5", "", "25", 1, "25%"},
        {"", "-10", "0", 1, "Empty"},
        {"", "2,5", "0", 1, "Empty"},
        {"1000", "", "100", 1, "100%"},
        {"", "15", "15", 0, "15%"},
        {"\u0661\u0665", "", "\u0661\u0665", 0, "15%"},
        {"5%", "", "5", 1, "5%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed + std::string("|") + c.pasted);
        // Puts back the caption that opens the dialog; an accepted case has replaced it with a
        // percent.
        button->setText("Empty");
        platform::ModalSeam::setDriver([&](QWidget* w) {
            auto* d = qobject_cast<WindowDiscountEdit*>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->control<platform::StaticText>("StaticTextNote")->text(), "A whole percent from 1 to 100");
            QWidget* ed = d->entry()->editor();
            const int beeps = platform::MessageBoxSeam::beeps();
            if (*c.pasted) {
                QGuiApplication::clipboard()->setText(c.pasted);
                QTest::keyClick(ed, Qt::Key_V, Qt::ControlModifier);
            } else {
                keyClicks(ed, QString::fromUtf8(c.typed));
            }
            // Checked before Return, since a refused Return beeps as well.
            EXPECT_EQ(platform::MessageBoxSeam::beeps() - beeps, c.beeps);
            EXPECT_EQ(d->entry()->text(), QString::fromUtf8(c.shown));
            returnKey(ed);
            // A refused box stays open and would keep the click's call from returning, so Escape
            // closes it.
            if (d->isVisible())
                keyClick(ed, Qt::Key_Escape, QString(QChar(27)));
        });
        pos().cmdInvoiceDiscount1_MouseUp(button, 0, 0);
        EXPECT_EQ(button->text(), c.caption);
    }
    // Left by the last case, where "5%" lost its sign and was accepted as 5.
    EXPECT_EQ(Prefs::Pref_DiscountPreset_1, 5);
}

// The preset box opens beside its button as the cashier sees it, wherever the windowed register
// lies: the same box, shown again after the register moved, follows the button.
TEST_F(PosTotalsTest, ThePresetBoxOpensBesideItsButtonWhereverTheRegisterLies) {
    auto* button = pos().control<platform::StaticText>("cmdInvoiceDiscount1", 3);
    button->setText("Empty");
    QRect box;
    // One driver serves all three clicks. It notes the place while the box is open, then cancels,
    // so the button stays "Empty" and the next click opens the box again.
    platform::ModalSeam::setDriver([&](QWidget* w) {
        box = w->frameGeometry();
        keyClick(qobject_cast<WindowDiscountEdit*>(w)->entry()->editor(), Qt::Key_Escape, QString(QChar(27)));
    });
    const QPoint registerPlaces[] = {{449, 183}, {20, 30}, {880, 250}};
    for (const QPoint& place : registerPlaces) {
        SCOPED_TRACE(place.x());
        pos().move(place);
        pos().show();
        pos().cmdDiscount_MouseUp(0, 0);
        // The expected place is worked out from the button's, so the round means something only if
        // the window really went where it was put.
        ASSERT_EQ(pos().frameGeometry().topLeft(), place);
        // Cleared so that a box that fails to open cannot pass with the previous round's place.
        box = {};
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(box.topLeft(), button->mapToGlobal(QPoint(10, 0)));
        EXPECT_EQ(box.width(), 230);
    }
    EXPECT_EQ(button->text(), "Empty");
    pos().hide();
}

TEST_F(PosTotalsTest, TaxExemptionIsTheSalesAndLeavesTheSettings) {
    addProduct({1, "A"});
    Prefs::Pref_TaxRate = 1.1;
    addRow(1, 10.0);
    // The handler recalculates the totals itself. The exemption belongs to the sale: the total
    // drops to 10.00 while Pref_TaxRate stays 1.1, and a second press brings the tax back.
    pos().stTaxExempt_MouseDown(0, 0);
    EXPECT_EQ(label("stTaxExempt"), "Tax exemption on");
    EXPECT_EQ(label("StaticTextTotal"), "10.00");
    EXPECT_EQ(Prefs::Pref_TaxRate, 1.1);
    pos().stTaxExempt_MouseDown(0, 0);
    EXPECT_EQ(label("StaticTextTotal"), "11.00");
    EXPECT_EQ(label("stTaxExempt"), "<");
}

TEST_F(PosTotalsTest, HeldInvoicesShowTheirCount) {
    pos().updateInvoiceOnHoldLabel();
    // With no held invoice the count is hidden rather than shown as 0.
    EXPECT_FALSE(ctl("stOnHoldItems")->isVisibleTo(&pos()));
    // Two invoices of type 4 and one of type 5: only type 4 counts as held, so the label shows 2.
    db().sqlExecute("insert into Invoice (ID, InvoiceType) values (1, 4), (2, 4), (3, 5)");
    db().commit();
    pos().updateInvoiceOnHoldLabel();
    EXPECT_EQ(label("stOnHoldItems"), "2");
    EXPECT_TRUE(ctl("rrOnHoldItems")->isVisibleTo(&pos()));
}

} // namespace
