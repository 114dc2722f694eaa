// The narrow receipts on the recording context: header, item blocks (description split, colour
// and size row, discount column), totals with the payment line and change or balance, the
// refund receipt, the page check at its exact boundary and item blocks kept on one page.
#include <QLocale>
#include <cmath>

#include "PrintingFixture.h"
#include "common/ModUtil.h"
#include "support/LocalSettings.h"

namespace {

class ReceiptTest : public PrintingFixture {
  protected:
    void SetUp() override {
        PrintingFixture::SetUp();
        Prefs::Pref_PageSize = "RECEIPT";
    }
    const QString stamp = QLocale().toString(QDate(2026, 3, 5), QLocale::ShortFormat) + " " +
                          QLocale().toString(QTime(14, 30), QLocale::ShortFormat);
    static int after(int y, double th) { return static_cast<int>(y + th); }
};

TEST_F(ReceiptTest, StoredTimesPrintAsWritten) {
    // Stockholm skips 02:00 to 03:00 on 29 March 2026 and has 02:00 to 03:00 twice on 25 October.
    ScopedTimeZone zone("Europe/Stockholm");
    struct Case {
        const char* stored;
        QDate date;
        QTime time;
    };
    const Case cases[] = {{"2026-03-29 02:30:00", {2026, 3, 29}, {2, 30}},
                          {"2026-03-29 03:30:00", {2026, 3, 29}, {3, 30}},
                          {"2026-10-25 02:30:00", {2026, 10, 25}, {2, 30}},
                          {"2026-03-29 00:00:00", {2026, 3, 29}, {0, 0}}};
    int id = 60;
    for (const Case& c : cases) {
        Invoice inv = sale(0, 10, 1, 11, 20, 9);
        inv.CreationDate = c.stored;
        storeInvoice(++id, inv);
        ModPrinting::printThermalReceipt(id, 0);
        const QString printed = QLocale().toString(c.date, QLocale::ShortFormat) + " " +
                                QLocale().toString(c.time, QLocale::ShortFormat);
        EXPECT_TRUE(hasText(printed)) << c.stored;
    }
}

TEST_F(ReceiptTest, HeaderAndHeadingRule) {
    storeInvoice(42, sale(0, 10, 1, 11, 20, 9));
    ModPrinting::printThermalReceipt(42, 0);
    EXPECT_FALSE(platform::PrintSeam::requests()[0].landscape);
    const int w = 595;
    const GraphicsCall name = text("Tillvik Test Shop");
    EXPECT_EQ(name.describe(), "p1 text (0,50) 50 b #000000 \"Tillvik Test Shop\"");
    EXPECT_EQ(text("shop.example.com").y, 90);
    EXPECT_EQ(text("555-0100").y, 130);
    const GraphicsCall address = text("1 Harbour Street");
    EXPECT_EQ(address.y, 170);
    EXPECT_EQ(address.textSize, 25);
    EXPECT_EQ(text("Invoice  0000042").describe(), "p1 text (0,310) 25 #000000 \"Invoice  0000042\"");
    EXPECT_EQ(text(stamp).x, rightAt(w, stamp, 25));
    EXPECT_EQ(text(stamp).y, 310);
    EXPECT_EQ(text("Description").describe(), "p1 text (0,360) 25 b #000000 \"Description\"");
    EXPECT_EQ(text("Total").x, rightAt(w, "Total", 25, true));
    EXPECT_FALSE(hasText("Disc"));
    const auto lines = rec().callsOfKind(GraphicsCall::Line);
    ASSERT_FALSE(lines.empty());
    const int ruleY = static_cast<int>(360 + lineHeight(25) / 2);
    EXPECT_EQ(lines[0].describe(), QString("p1 line (0,%1)-(595,%1) pen 1 #000000").arg(ruleY));
    // No items: the totals go on from the rule, in the heading size.
    const int y0 = static_cast<int>(ruleY + lineHeight(25) + 3);
    const GraphicsCall subtotal = text("Subtotal");
    EXPECT_EQ(subtotal.y, y0 + 53);
    EXPECT_EQ(subtotal.textSize, 20);
    EXPECT_TRUE(subtotal.italic);
}

TEST_F(ReceiptTest, ItemBlocksSplitDescriptionsAndPlaceAmounts) {
    Prefs::Pref_PrintProductColor = true;
    addProduct(80, "Crimson", "XL");
    addMatrixProduct(81);
    storeInvoice(43, sale(0, 10, 0, 10, 10, 0));
    addLine(43, "", QString(44, 'a') + "Z", 2, 1, 2, "0", 0, 80); // 45: one row
    addLine(43, "", QString(45, 'b') + "Y" + QString(44, 'c') + "Q", 1, 1, 3, "0", 0, 81, 1, 2); // 91
    addLine(43, "", QString(45, 'd') + "     ", 1, 1, 4, "0", 0, 81, 9, 9); // blanks after the cut
    addLine(43, "", "Skruvdragare 18V med två batterier och laddare i väska", 1, 5, 5, "0"); // cut in a word
    ModPrinting::printThermalReceipt(43, 0);

    const double th = lineHeight(20);
    const GraphicsCall one = text(QString(44, 'a') + "Z  x 2");
    EXPECT_EQ(one.textSize, 20);
    EXPECT_EQ(text("Crimson   /XL        ").y, after(one.y, th));
    EXPECT_EQ(text("$2.00").y, static_cast<int>(after(one.y, th) - th / 2));
    EXPECT_EQ(text("$2.00").x, rightAt(595, "$2.00", 20));

    const GraphicsCall first = text(QString(45, 'b'));
    const GraphicsCall second = text("Y" + QString(44, 'c') + "  x 1"); // the 91st character is dropped
    EXPECT_EQ(second.y, after(first.y, th));
    EXPECT_EQ(text("Blue/M").y, after(second.y, th));
    EXPECT_EQ(text("$3.00").y, second.y); // three rows: level with the second
    EXPECT_FALSE(hasText("Q", true));

    // A cut inside "laddare" moves back to the blank before the word.
    const GraphicsCall words = text("Skruvdragare 18V med två batterier och");
    EXPECT_EQ(text("laddare i väska  x 1").y, after(words.y, th));

    const GraphicsCall blanks = text(QString(45, 'd') + "  x 1");
    EXPECT_EQ(text("/").y, after(blanks.y, th)); // the matrix cell is gone
    // Each block ends with a rule a line below its last row.
    bool ruled = false;
    for (const GraphicsCall& line : rec().callsOfKind(GraphicsCall::Line))
        ruled |= line.y == after(after(one.y, th), th);
    EXPECT_TRUE(ruled);
}

TEST_F(ReceiptTest, DiscountColumnNarrowsTheItems) {
    Prefs::Pref_PrintDiscountValue = true;
    storeInvoice(44, sale(0, 10, 0, 10, 10, 0));
    addLine(44, "", QString(30, 'e'), 2, 4, 7.2, "10%");
    addLine(44, "", QString(30, 'f') + "g", 1, 3, 0.5, "2.5");
    addLine(44, "", "Plain", 1, 9, 9, "0");
    ModPrinting::printThermalReceipt(44, 0);

    const int w = 595;
    const GraphicsCall heading = text("Disc");
    const int discountEdge =
        static_cast<int>(w - rec().measure("Total", 20, true) - rec().measure("Disc", 20, true) - 10);
    EXPECT_EQ(heading.x, rightAt(discountEdge, "Disc", 20, true));
    EXPECT_EQ(heading.textSize, 20);
    const int priceEdge =
        static_cast<int>(w - rec().measure("Total", 20, true) - rec().measure("Disc", 20, true) -
                         rec().measure("Unit Price", 20, true) - 10);

    const GraphicsCall row = text(QString(30, 'e') + "  x 2");
    EXPECT_EQ(row.textSize, 15);
    const GraphicsCall price = text("$8.00"); // unit price x quantity, before the discount
    EXPECT_EQ(price.x, rightAt(priceEdge, "$8.00", 15));
    EXPECT_EQ(price.y, row.y);
    EXPECT_EQ(text("       10%").x, rightAt(discountEdge, "       10%", 15));
    EXPECT_TRUE(hasText(QString(30, 'f')));
    EXPECT_TRUE(hasText("g  x 1"));
    EXPECT_TRUE(hasText("   - $2.50"));
    // "0" prints no discount at all.
    const int plainY = text("Plain  x 1").y;
    for (const GraphicsCall& t : rec().texts())
        if (t.y == plainY && t.x > 0 && t.x < priceEdge + 1) {
            EXPECT_TRUE(t.text == "$9.00" || t.text.trimmed().isEmpty()) << t.text.toStdString();
        }
}

TEST_F(ReceiptTest, TotalsPaymentLineAndChangeOrBalanceByType) {
    struct Case {
        const char* name;
        int type;
        QString paymentLabel, paymentAmount, lastLabel, lastAmount;
    };
    Prefs::Pref_UseTax2 = true;
    useWord(2, "Sum");
    int id = 50;
    for (const Case& c : {Case{"paid", 0, "Payment (Cash, VISA, Cash)", "$120.00", "Change", "$9.50"},
                          Case{"discounted", 6, "Payment (Cash, VISA, Cash)", "$120.00", "Change", "$9.50"},
                          Case{"held", 4, "Payment", "$0.00", "Balance", "$110.50"},
                          Case{"outstanding", 5, "Payment", "$120.00", "Balance", "$-9.50"}}) {
        // An invoice that took the second tax prints its row even once the tax is off.
        Prefs::Pref_UseTax2 = c.type != 5;
        Invoice inv = sale(c.type, 100, 8, 110.5, 120, 9.5);
        inv.Tax2Received = 2.5;
        inv.DiscountPresetValue = 10;
        inv.DiscountValue = 11;
        storeInvoice(++id, inv);
        addPayment(id, 0, 60);
        addPayment(id, 1, 40);
        addPayment(id, 0, 20);
        ModPrinting::printThermalReceipt(id, 0);

        const double th = lineHeight(20, false, true);
        const int edge = static_cast<int>(595 - rec().measure("Total", 20, false, true) - 100);
        std::vector<std::pair<QString, QString>> rows;
        if (c.type == 6)
            rows.push_back({"Discount 10.0%", "- $11.00"});
        rows.push_back({"Subtotal", "$100.00"});
        rows.push_back({"Tax", "$8.00"});
        rows.push_back({"Tax2", "$2.50"});
        rows.push_back({"Sum", "$110.50"});
        rows.push_back({c.paymentLabel, c.paymentAmount});
        int y = text(rows[0].first).y;
        for (size_t i = 0; i < rows.size(); ++i) {
            const bool bold = rows[i].first == "Sum";
            const GraphicsCall label = text(rows[i].first);
            EXPECT_EQ(label.y, y) << c.name << " " << rows[i].first.toStdString();
            EXPECT_EQ(label.x, rightAt(edge, rows[i].first, 20, bold, true)) << c.name;
            EXPECT_TRUE(label.italic);
            EXPECT_EQ(label.bold, bold) << c.name;
            EXPECT_EQ(lastText(rows[i].second).x, rightAt(595 - 5, rows[i].second, 20, bold, true)) << c.name;
            y = static_cast<int>(y + 2 * th);
        }
        const GraphicsCall last = text(c.lastLabel);
        EXPECT_EQ(last.y, y) << c.name;
        EXPECT_TRUE(last.bold);
        EXPECT_EQ(lastText(c.lastAmount).y, y) << c.name;
        EXPECT_EQ(hasText("Discount", true), c.type == 6) << c.name;
    }
}

// On a 58 mm roll the payment word and its methods end at the label edge where they fit left of
// it, take the room up to the amount where they need it, and go on a line of their own (broken
// after their commas where wider than the roll) where they do not fit beside the amount; the
// amount prints whole on the word's line, and nothing leaves the roll.
TEST_F(ReceiptTest, PaymentMethodsUseTheRoomUpToTheAmountOrALineOfTheirOwn) {
    struct Case {
        const char* name;
        QString custom; // the first custom method's name
        bool besideTheAmount;
        bool pastTheLabelEdge;
    };
    const Case cases[] = {
        {"fits left of the label edge", "Paypal", true, false},
        {"fits up to the amount", "Presentkort", true, true},
        {"a line of its own", "Presentkort Norrlands Järn", false, false},
        {"broken over lines", "Presentkort från Norrlands Verktygs & Järnhandel AB, Umeå", false, false},
    };
    int id = 90;
    for (const Case& c : cases) {
        Prefs::Pref_CustomPaymentMethod = c.custom;
        platform::PrintSeam::sendToRecorder(QPageSize(QSizeF(136, 3000), QPageSize::Point, "Roll 58"));
        storeInvoice(++id, sale(0, 1000, 250, 1250, 1300, 50));
        addPayment(id, 0, 500);
        addPayment(id, 1, 500);
        addPayment(id, 4, 300);
        ModPrinting::printThermalReceipt(id, 0);

        const int w = rec().width();
        const int edge = static_cast<int>(w - rec().measure("Total", 20, false, true) - 100);
        const QString methods = "(Cash, VISA, " + c.custom + ")";
        const GraphicsCall amount = text("$1,300.00");
        EXPECT_NEAR(amount.x + rec().measure("$1,300.00", 20, false, true), w - 5, 1.0) << c.name;
        QStringList printed;
        for (const GraphicsCall& t : rec().texts()) {
            EXPECT_GE(t.x, 0) << c.name << " " << t.text.toStdString();
            EXPECT_LE(t.x + rec().measure(t.text, t.textSize, t.bold, t.italic), w + 0.5)
                << c.name << " " << t.text.toStdString();
            if (t.y > amount.y - 1 && t.y <= amount.y + 4 * lineHeight(20, false, true) &&
                t.text != "$1,300.00" && t.text != "Change" && t.text != "$50.00")
                printed << t.text;
        }
        if (c.besideTheAmount) {
            const GraphicsCall label = text("Payment " + methods);
            EXPECT_EQ(label.y, amount.y) << c.name;
            const int end = label.x + static_cast<int>(rec().measure(label.text, 20, false, true));
            EXPECT_LE(end, c.pastTheLabelEdge ? amount.x - 6 : edge) << c.name;
            EXPECT_EQ(end > edge, c.pastTheLabelEdge) << c.name;
        } else {
            EXPECT_EQ(text("Payment").y, amount.y) << c.name;
            EXPECT_EQ(printed.mid(1).join(' '), methods) << c.name;
            EXPECT_GT(text(printed[1]).y, amount.y) << c.name;
        }
    }
}

TEST_F(ReceiptTest, PageCheckAtItsExactBoundary) {
    platform::RecordingGraphics g(200, 300);
    g.setTextSize(20);
    const int lh = static_cast<int>(std::ceil(g.textHeight()));
    int y = 300 - lh;
    ModPrinting::determineNextPage(y, g);
    EXPECT_EQ(y, 300 - lh);
    EXPECT_EQ(g.pageCount(), 1);
    y = 300 - lh + 1;
    ModPrinting::determineNextPage(y, g);
    EXPECT_EQ(y, 25);
    EXPECT_EQ(g.pageCount(), 2);
    // Text taller than the page: each check starts exactly one more page.
    g.setTextSize(400);
    ModPrinting::determineNextPage(y, g);
    ModPrinting::determineNextPage(y, g);
    EXPECT_EQ(g.pageCount(), 4);
    EXPECT_TRUE(g.texts().empty());
}

TEST_F(ReceiptTest, LongReceiptContinuesWithBlocksKeptWhole) {
    Prefs::Pref_PrintProductColor = true;
    addProduct(80, "Red", "S");
    storeInvoice(60, sale(0, 10, 0, 10, 10, 0));
    for (int i = 1; i <= 12; ++i)
        addLine(60, "", QString("Block %1 ").arg(i, 2, 10, QChar('0')) + QString(40, '-') + "tail", 1, 1, 1,
                "0", 0, 80);
    // On a long roll, block 5 starts at y5. A page that ends just over one line below y5 passes
    // the page check before block 5, but its three rows would not fit. The roll draws in units
    // scaled to its width, so its height in points is found from the units wanted.
    platform::PrintSeam::sendToRecorder(QPageSize(QSizeF(226, 5000), QPageSize::Point, "Roll"));
    ModPrinting::printThermalReceipt(60, 0);
    const int y5 = text("Block 05", true).y;
    const double pointsPerUnit = rec().pointsPerUnit();
    ASSERT_LT(pointsPerUnit, 1.0);
    const int wanted = y5 + static_cast<int>(std::ceil(lineHeight(20))) + 5;
    platform::PrintSeam::sendToRecorder(
        QPageSize(QSizeF(226, std::ceil(wanted * pointsPerUnit)), QPageSize::Point, "Roll"));
    ModPrinting::printThermalReceipt(60, 0);
    const int pageHeight = rec().height();
    ASSERT_GE(pageHeight, wanted);
    ASSERT_LE(pageHeight, wanted + 3);

    const GraphicsCall block5 = text("Block 05", true);
    EXPECT_EQ(block5.page, 2);
    EXPECT_EQ(block5.y, 25); // continuation pages start at 25
    // Every block's three rows stand together on one page, inside it.
    const auto texts = rec().texts();
    int blocks = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_LE(texts[i].y, pageHeight) << texts[i].describe().toStdString();
        if (!texts[i].text.startsWith("Block"))
            continue;
        ++blocks;
        ASSERT_LT(i + 3, texts.size());
        // The cut at 45 falls among the dashes: the row breaks at the blank before them.
        EXPECT_EQ(texts[i].text, QString("Block %1").arg(blocks, 2, 10, QChar('0')));
        EXPECT_EQ(texts[i + 1].text, QString(40, '-') + "tail  x 1");
        EXPECT_EQ(texts[i + 2].text, "Red       /S         ");
        EXPECT_EQ(texts[i + 1].page, texts[i].page);
        EXPECT_EQ(texts[i + 2].page, texts[i].page);
    }
    EXPECT_EQ(blocks, 12);
}

TEST_F(ReceiptTest, RefundReceiptPrintsTheLinesTakenBackAndTheRefundTotal) {
    useWord(15, "Return");
    storeInvoice(70, refund(20, 2, 22, 22));
    addLine(70, "", "Kept from the sale", 1, 5, 5, "0", 4);
    addLine(70, "", "Short back", 2, 5, 10, "0", 3);
    addLine(70, "", QString(45, 'h') + "  rest of it  " + QString(40, 'i'), 1, 10, 10, "0", 5);
    ModPrinting::printThermalReceiptRefund(70, 0);

    EXPECT_FALSE(hasText("Kept from the sale", true));
    EXPECT_EQ(text("Return  0000070").y, 310);
    const GraphicsCall shortLine = text("Short back x 2");
    EXPECT_EQ(shortLine.textSize, 20);
    EXPECT_EQ(text("$10.00").y, shortLine.y);
    const double th = lineHeight(20);
    const GraphicsCall first = text(QString(45, 'h'));
    const GraphicsCall second = text("rest of it  " + QString(26, 'i') + " x 1"); // to the 85th
    EXPECT_EQ(second.y, static_cast<int>(first.y + th));
    EXPECT_EQ(lastText("$10.00").y, static_cast<int>(second.y - th / 2));

    const int edge = static_cast<int>(595 - rec().measure("Total", 20, false, true) - 100);
    const GraphicsCall subtotal = text("Subtotal");
    EXPECT_TRUE(subtotal.italic);
    EXPECT_EQ(subtotal.x, rightAt(edge, "Subtotal", 20, false, true));
    const GraphicsCall refund = lastText("Return");
    EXPECT_TRUE(refund.bold);
    EXPECT_TRUE(refund.italic);
    EXPECT_EQ(refund.y, static_cast<int>(static_cast<int>(subtotal.y + 2 * lineHeight(20, false, true)) +
                                         2 * lineHeight(20, false, true)));
    EXPECT_EQ(text("$22.00").x, rightAt(590, "$22.00", 20, true, true));
    EXPECT_FALSE(ModPrinting::isPrinting);
}

// The refund of a sale that took 10 % off its lines' total prints above its subtotal, as the
// refund invoice does, the share of the discount its lines carried, so that on the roll the
// printed lines less the discount come to the subtotal (before tax) or to the refund (prices
// including tax). The refund of a sale without a discount prints no such row.
TEST_F(ReceiptTest, RefundReceiptOfADiscountedSaleAddsUpOnTheRoll) {
    struct Case {
        const char* what;
        int saleType;
        bool withTax;
        double subTotal, tax, total; // the sale's and, refunded whole, the refund's
        const char* discount;        // the row above the subtotal; empty: none
        const char* addsUpTo;        // the row the lines less the discount come to
    };
    const Case cases[] = {
        {"before tax", 6, false, 71.78, 5.74, 77.52, "- $7.97", "Subtotal"},
        {"prices with tax", 6, true, 57.42, 14.36, 71.78, "- $7.97", "Refund"},
        {"no discount", 0, false, 79.75, 6.38, 86.13, "", "Subtotal"},
    };
    int id = 80;
    for (const Case& c : cases) {
        const int saleID = ++id, refundID = ++id;
        Invoice sold = sale(c.saleType, c.subTotal, c.tax, c.total, c.total, 0);
        sold.PricesWithTax = c.withTax;
        sold.DiscountPresetValue = c.saleType == 6 ? 10 : 0;
        sold.DiscountValue = c.saleType == 6 ? 7.97 : 0;
        storeInvoice(saleID, sold);
        Invoice back = refund(c.subTotal, c.tax, c.total, c.total);
        back.PricesWithTax = c.withTax;
        storeInvoice(refundID, back);
        for (int type : {0, 3}) {
            const int invoice = type == 0 ? saleID : refundID;
            addLine(invoice, "A1", "Mugg", 1, 19.90, 19.90, "0", type, 501);
            addLine(invoice, "B2", "Kanna", 3, 19.95, 59.85, "0", type, 502);
        }
        db().sqlExecute("insert into InvoiceRelation (ID, OriginalInvoiceID, PreviousInvoiceID, NewInvoiceID) "
                        "values (?, ?, ?, ?)",
                        {refundID, saleID, saleID, refundID});
        db().commit();
        ModPrinting::printThermalReceiptRefund(refundID, 0);

        const double lines = ModUtil::MoneyToDouble(text("$19.90").text) + ModUtil::MoneyToDouble(text("$59.85").text);
        const GraphicsCall subtotal = text("Subtotal");
        // The row the lines come to, and its amount on the same baseline at the right.
        const GraphicsCall sumRow = lastText(c.addsUpTo);
        double sum = 0;
        for (const GraphicsCall& t : rec().texts())
            if (t.y == sumRow.y && t.x > sumRow.x && t.text.startsWith('$'))
                sum = ModUtil::MoneyToDouble(t.text);
        double discount = 0;
        if (*c.discount) {
            const GraphicsCall label = text("Discount 10.0%");
            const GraphicsCall amount = text(c.discount);
            EXPECT_EQ(label.y, amount.y) << c.what;
            EXPECT_EQ(static_cast<int>(label.y + 2 * lineHeight(20, false, true)), subtotal.y)
                << c.what << ": the row stands above the subtotal";
            discount = ModUtil::MoneyToDouble(QString(c.discount).remove("- "));
        } else {
            EXPECT_FALSE(hasText("Discount", true)) << c.what;
        }
        EXPECT_EQ(qRound64((lines - discount) * 100), qRound64(sum * 100)) << c.what;
        EXPECT_EQ(qRound64(sum * 100), qRound64((c.withTax ? c.total : c.subTotal) * 100)) << c.what;
    }
}

} // namespace
