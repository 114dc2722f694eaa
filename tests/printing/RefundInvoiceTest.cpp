// The page refund invoice on the recording context: only the lines taken back, their columns,
// rows and page breaks, the refunded totals, fine print and signature.
#include "PrintingFixture.h"

namespace {

class RefundInvoiceTest : public PrintingFixture {
  protected:
    // A refund of 30 + 3 tax (total 33) with one line of each type a refund invoice can hold.
    void storeRefund(int id) {
        Invoice inv = refund(30, 3, 33, 34.5);
        inv.Tax2Received = 1.5;
        storeInvoice(id, inv);
        for (int type : {4, 3, 10, 5, 11, 0, 15})
            addLine(id, QString("T%1").arg(type), QString("Type %1 line").arg(type), 2, 7.5, 15, "0", type,
                    70);
    }
};

TEST_F(RefundInvoiceTest, PrintsOnlyTheLinesTakenBackInFixedColumns) {
    addProduct(70, "Burgundyred", "L");
    storeRefund(30);
    ModPrinting::isPrinting = false;
    ModPrinting::printInvoiceRefund(30, 0);
    EXPECT_FALSE(ModPrinting::isPrinting);

    QStringList codes;
    for (const GraphicsCall& t : rec().texts())
        if (t.text.startsWith('T') && t.x == 6)
            codes << t.text;
    EXPECT_EQ(codes, QStringList({"T3", "T5"}));

    const double th = lineHeight(8);
    const int first = 172; // 170 + m
    const int second = first + static_cast<int>(6 * th);
    EXPECT_EQ(text("T3").y, first);
    EXPECT_EQ(text("T5").y, second);
    const GraphicsCall desc = text("Type 3 line", true);
    EXPECT_EQ(desc.x, 76);
    EXPECT_EQ(desc.text, "Type 3 line");   // whole, as stored
    EXPECT_EQ(text("Burgundyred").x, 356); // a plain colour whole too
    const int r = 593;
    EXPECT_EQ(text("$7.50").x, rightAt(r - 125, "$7.50", 8));
    EXPECT_EQ(text("2").x, rightAt(r - 80, "2", 8));
    EXPECT_EQ(text("$15.00").x, rightAt(r - 5, "$15.00", 8));
    bool ruleFound = false;
    for (const GraphicsCall& line : rec().callsOfKind(GraphicsCall::Line))
        ruleFound |= line.x == 2 && line.x2 == r && line.y == static_cast<int>(first + (th * 6) / 2);
    EXPECT_TRUE(ruleFound);

    // Totals from the foot up. The second tax is off, but this refund gave one back: its row is
    // printed, so that the rows add up to what is due. Three rules whatever the taxes.
    const int h = 842;
    const GraphicsCall due = text("Due");
    EXPECT_EQ(due.x, r - 135);
    EXPECT_EQ(due.y, h - 30);
    EXPECT_TRUE(due.bold);
    const GraphicsCall dueAmount = text("$34.50");
    EXPECT_TRUE(dueAmount.bold);
    EXPECT_EQ(dueAmount.x, rightAt(r - 5, "$34.50", 8, true));
    EXPECT_EQ(text("Tax2").y, h - 50);
    EXPECT_EQ(text("$1.50").y, h - 50);
    EXPECT_EQ(text("Tax").y, h - 70);
    EXPECT_EQ(text("$3.00").y, h - 70);
    EXPECT_EQ(text("Refund").y, h - 90);
    EXPECT_EQ(text("$30.00").y, h - 90);
    int rules = 0;
    for (const GraphicsCall& line : rec().callsOfKind(GraphicsCall::Line))
        rules += line.x == r - 75 && line.y == line.y2;
    EXPECT_EQ(rules, 3);
    const GraphicsCall signature = text("Signature", true);
    EXPECT_EQ(signature.textSize, 7);
    EXPECT_EQ(signature.x, 66);
    EXPECT_EQ(signature.y, h - 30);

    // A refund that gave no second tax back has no row for it while the tax is off.
    Invoice plain = refund(30, 3, 33, 33);
    storeInvoice(32, plain);
    addLine(32, "T3", "Type 3 line", 2, 7.5, 15, "0", 3, 70);
    ModPrinting::printInvoiceRefund(32, 0);
    EXPECT_FALSE(hasText("Tax2"));
    EXPECT_EQ(text("Tax").y, h - 50);
    EXPECT_EQ(text("Refund").y, h - 70);
}

// The fine print is 6 points, as on the sale's page invoice, and grows with the adjustment.
TEST_F(RefundInvoiceTest, SecondTaxFinePrintAndFixedSizes) {
    Prefs::Pref_UseTax2 = true;
    Prefs::Pref_InvoiceFontSizeAdjustment = 2;
    Prefs::Pref_fineprintReceipt = "No refunds after 30 days.";
    addMatrixProduct(70);
    storeRefund(31);
    ModPrinting::printInvoiceRefund(31, 0);
    const int h = 842;
    EXPECT_EQ(text("Tax2").y, h - 50);
    EXPECT_EQ(text("$1.50").y, h - 50);
    EXPECT_EQ(text("Tax").y, h - 70);
    EXPECT_EQ(text("Refund").y, h - 90);
    EXPECT_EQ(text("Refund").textSize, 10);
    const GraphicsCall fine = text("No refunds after 30 days.");
    EXPECT_EQ(fine.textSize, 8);
    EXPECT_EQ(fine.x, 6);
    EXPECT_EQ(fine.y, h - 50);
    EXPECT_EQ(text("Signature", true).textSize, 7);
    // A size/colour line whose cell is gone prints an empty colour.
    const int row = text("T3").y;
    for (const GraphicsCall& t : rec().texts())
        if (t.y == row && t.x == 356) {
            EXPECT_EQ(t.text, "");
        }
}

TEST_F(RefundInvoiceTest, PageBreaksOnA4AndA5) {
    struct Case {
        const char* pageSize;
        QPageSize paper;
        int first, rowFactor, reserve, boxTop;
    };
    for (const Case& c : {Case{"A4", QPageSize(QPageSize::A4), 172, 6, 130, 132},
                          Case{"A5", QPageSize(QPageSize::A5), 152, 3, 110, 122}}) {
        Prefs::Pref_PageSize = c.pageSize;
        platform::PrintSeam::sendToRecorder(c.paper);
        const int id = c.rowFactor == 6 ? 40 : 41;
        storeInvoice(id, refund(0, 0, 0, 0));
        for (int i = 1; i <= 25; ++i) {
            addLine(id, QString("R%1").arg(i), "Back", 1, 1, 1, "0", 3);
            addLine(id, "skipped", "Kept from the sale", 1, 1, 1, "0", 4); // takes no room
        }
        ModPrinting::printInvoiceRefund(id, 0);
        EXPECT_EQ(platform::PrintSeam::requests().back().landscape, c.rowFactor == 3);
        const int pitch = static_cast<int>(c.rowFactor * lineHeight(8));
        const int h = rec().height();
        int onFirst = 1;
        while (c.first + onFirst * pitch <= h - c.reserve)
            ++onFirst;
        const GraphicsCall last1 = text(QString("R%1").arg(onFirst));
        const GraphicsCall first2 = text(QString("R%1").arg(onFirst + 1));
        EXPECT_EQ(last1.page, 1) << c.pageSize;
        EXPECT_EQ(first2.page, 2) << c.pageSize;
        EXPECT_EQ(first2.y, c.first) << c.pageSize;
        EXPECT_EQ(rec().callsOfKind(GraphicsCall::RoundRect)[1].y, c.boxTop) << c.pageSize;
        EXPECT_EQ(text("Page 2").page, 2);
        EXPECT_EQ(text("Due").page, rec().pageCount()) << c.pageSize;
        EXPECT_FALSE(hasText("skipped"));
    }
}

TEST_F(RefundInvoiceTest, WithoutRefundedLinesOnePageWithHeaderAndTotals) {
    storeInvoice(32, refund(0, 0, 0, 5));
    addLine(32, "X", "Kept", 1, 5, 5, "0", 4);
    ModPrinting::printInvoiceRefund(32, 0);
    EXPECT_EQ(rec().pageCount(), 1);
    EXPECT_TRUE(hasText("Invoice (Refund)"));
    EXPECT_TRUE(hasText("Due"));
    EXPECT_FALSE(hasText("X"));
}

} // namespace
