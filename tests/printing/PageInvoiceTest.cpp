// The page invoice on the recording context: layout by page size, columns by setting, page
// breaks with the repeated header, payment lines, totals, foot and fine print, and the mended
// description split, payment overflow and card masking.
#include <map>

#include "PrintingFixture.h"

namespace {

// Prints stored invoices as whole jobs through ModPrinting::printInvoice and reads the result back
// from the recorder that rec() returns. A test sets Prefs, stores an invoice with its lines and
// payments under an ID of its own, prints it, and then looks up texts by content to check page,
// position and style. After a second print rec() shows only the newer job. Many expected positions
// are built from measured line heights and text widths, so they follow the font in use.
class PageInvoiceTest : public PrintingFixture {
  protected:
    // A cash sale of the given number of lines, paid 100 with 2.50 change.
    void cashSale(int id, int lines) {
        // The arguments after the type are subtotal, tax, total, paid and change. The foot prints
        // these stored amounts and does not add up the lines, so the 1.50 lines need not come to
        // 90.
        storeInvoice(id, sale(0, 90, 7.5, 97.5, 100, 2.5));
        for (int i = 1; i <= lines; ++i)
            addLine(id, QString("C%1").arg(i), QString("Item %1").arg(i), 1, 1.5, 1.5);
        addPayment(id, 0, 100);
    }
    // Baselines of the product code texts C1, C2, ... with their pages.
    std::vector<GraphicsCall> codeCalls() {
        std::vector<GraphicsCall> out;
        // toInt() gives 0 for text that is not a number, which drops Color, Change and Cash 100.00
        // and keeps the codes.
        for (const GraphicsCall& c : rec().texts())
            if (c.text.startsWith('C') && c.text.mid(1).toInt() > 0)
                out.push_back(c);
        return out;
    }
};

// firstBaseline and boxTop are counted in points from the top of the page, bottomReserve from its
// end; rowFactor is a number of size 8 lines.
struct LayoutCase {
    const char* name;
    const char* pageSize;
    bool loose;
    bool landscape;
    int width, height;
    int firstBaseline, boxTop, rowFactor, bottomReserve;
};

// GoogleTest finds this overload through the namespace of LayoutCase, so it must stay beside the
// struct; without it a failing case is shown as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class PageInvoiceLayoutTest : public PageInvoiceTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(PageInvoiceLayoutTest, FirstRowPitchAndPageBreakWithRepeatedHeader) {
    const LayoutCase& c = GetParam();
    Prefs::Pref_PageSize = c.pageSize;
    Prefs::Pref_PrintRowHeightLoose = c.loose;
    // The recorder gets upright A5 paper and the A5 setting turns it, which gives the page 595
    // wide and 420 high.
    if (c.landscape)
        platform::PrintSeam::sendToRecorder(QPageSize(QPageSize::A5));
    // Thirty lines are more than one page holds in the cases listed, so a first row on page 2
    // exists for the checks below.
    cashSale(7, 30);
    ModPrinting::printInvoice(7, 0);

    ASSERT_EQ(platform::PrintSeam::requests().size(), 1u);
    EXPECT_EQ(platform::PrintSeam::requests()[0].landscape, c.landscape);
    EXPECT_EQ(rec().width(), c.width);
    EXPECT_EQ(rec().height(), c.height);

    const int pitch = static_cast<int>(c.rowFactor * lineHeight(8));
    const auto codes = codeCalls();
    ASSERT_EQ(codes.size(), 30u);
    EXPECT_EQ(codes[0].y, c.firstBaseline);
    EXPECT_EQ(codes[0].x, 6);
    EXPECT_EQ(codes[0].textSize, 8);
    EXPECT_EQ(codes[1].y, c.firstBaseline + pitch);
    // Rows go on while their baseline is at most H - reserve; the next page starts its rows at
    // the same baseline under a repeated header with its page number.
    int onFirstPage = 0;
    for (const auto& call : codes)
        onFirstPage += call.page == 1;
    // Starts at 1 because the first row stands at firstBaseline itself. With a pitch of 55, say,
    // A4 loose allows baselines up to 842 - 130 = 712: the tenth row, at 182 + 9 * 55 = 677, fits,
    // and the eleventh, at 732, does not, so expected ends at 10.
    int expected = 1;
    while (c.firstBaseline + expected * pitch <= c.height - c.bottomReserve)
        ++expected;
    EXPECT_EQ(onFirstPage, expected);
    EXPECT_EQ(codes[onFirstPage].page, 2);
    EXPECT_EQ(codes[onFirstPage].y, c.firstBaseline);

    const auto boxes = rec().callsOfKind(GraphicsCall::RoundRect);
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].y, c.boxTop);
    EXPECT_EQ(boxes[1].page, 2);
    EXPECT_EQ(boxes[1].y, c.boxTop);
    EXPECT_EQ(textsEqual("Invoice").size(), static_cast<size_t>(rec().pageCount()));
    const GraphicsCall page2 = text("Page 2");
    EXPECT_EQ(page2.page, 2);
    EXPECT_EQ(page2.x, 6);
    EXPECT_EQ(page2.y, c.height - 30);
    EXPECT_TRUE(page2.bold);
    EXPECT_TRUE(rec().finished());
}

// The loose setting is on in the A5 case too, yet its numbers are the tight ones: the first row at
// 162 instead of 182, 3 lines per row instead of 6. The names have to be unique and free of
// blanks, since they become part of the test names.
INSTANTIATE_TEST_SUITE_P(
    PageSizes, PageInvoiceLayoutTest,
    ::testing::Values(LayoutCase{"A4Loose", "A4", true, false, 595, 842, 182, 142, 6, 130},
                      LayoutCase{"A4Tight", "A4", false, false, 595, 842, 162, 132, 3, 110},
                      LayoutCase{"A5AlwaysTight", "a5", true, true, 595, 420, 162, 132, 3, 110}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PageInvoiceTest, FontAdjustmentMovesTheFirstRowAndSizesTheTexts) {
    // An adjustment of 2 moves the first row from 182 to 192 and adds 2 to the text sizes checked
    // here: 8 becomes 10 for the row and 6 becomes 8 for the fine print.
    Prefs::Pref_InvoiceFontSizeAdjustment = 2;
    Prefs::Pref_fineprintReceipt = "Goods once sold are not returned.";
    cashSale(8, 1);
    ModPrinting::printInvoice(8, 0);
    const GraphicsCall code = text("C1");
    EXPECT_EQ(code.y, 192);
    EXPECT_EQ(code.textSize, 10);
    // A single description line stands a points lower than the row.
    EXPECT_EQ(text("Item 1").y, 194);
    EXPECT_EQ(text("Goods once sold are not returned.").textSize, 8);
}

struct ColumnCase {
    const char* name;
    bool code, colour, size;
    int descX;
};

void PrintTo(const ColumnCase& c, std::ostream* os) {
    *os << c.name;
}

class PageInvoiceColumnsTest : public PageInvoiceTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(PageInvoiceColumnsTest, DescriptionColumnAndHeadingsFollowTheSettings) {
    const ColumnCase& c = GetParam();
    Prefs::Pref_PrintProductCode = c.code;
    Prefs::Pref_PrintProductColor = c.colour;
    Prefs::Pref_PrintProductSize = c.size;
    Prefs::Pref_PrintUnitPrice = false;
    Prefs::Pref_PrintDiscountValue = true;
    addProduct(50, "Crimson", "XL");
    storeInvoice(9, sale(0, 10, 0, 10, 10, 0));
    // Two at 5.00 less 10% come to 9.00. The last argument ties the line to product 50, from which
    // colour and size are read.
    addLine(9, "SKU9", "Wool scarf", 2, 5, 9, "10%", 0, 50);
    ModPrinting::printInvoice(9, 0);

    EXPECT_EQ(text("Description").x, c.descX);
    EXPECT_EQ(text("Wool scarf").x, c.descX);
    EXPECT_EQ(hasText("Product Code"), c.code);
    EXPECT_EQ(hasText("SKU9"), c.code);
    EXPECT_EQ(hasText("Unit Price"), false);
    // The colour column gives way to the size column: it starts 200 right of the description when
    // size is printed too, otherwise 235. Size stays at 245. With code, colour and size on, the
    // places are 66, 266 and 311.
    const int colourX = c.descX + (c.size ? 200 : 235);
    if (c.colour) {
        EXPECT_EQ(text("Color").x, colourX);
        EXPECT_EQ(text("Crimson").x, colourX); // whole, as the product holds it
    }
    if (c.size) {
        EXPECT_EQ(text("XL").x, c.descX + 245);
    }
    EXPECT_EQ(hasText("Crimson"), c.colour);
    // Right-aligned columns: quantity at R - 125, discount at R - 80, total at R - 5.
    const int r = 595 - 2;
    const GraphicsCall qty = text("2");
    EXPECT_EQ(qty.x, rightAt(r - 125, "2", 8));
    EXPECT_EQ(text("10%").x, rightAt(r - 80, "10%", 8));
    EXPECT_EQ(text("$9.00").x, rightAt(r - 5, "$9.00", 8));
    EXPECT_EQ(text("Quantity").x, rightAt(r - 125, "Quantity", 7, true));
    EXPECT_EQ(text("Disc").x, rightAt(r - 80, "Disc", 7, true));
    EXPECT_EQ(text("Total").bold, true);
}

// The description starts at 6; a code column before it adds 60, and having neither colour nor size
// adds 10. So code alone gives 6 + 60 + 10 = 76, and none of the three gives 16.
INSTANTIATE_TEST_SUITE_P(Settings, PageInvoiceColumnsTest,
                         ::testing::Values(ColumnCase{"CodeColourSize", true, true, true, 66},
                                           ColumnCase{"CodeOnly", true, false, false, 76},
                                           ColumnCase{"SizeWithoutCode", false, false, true, 6},
                                           ColumnCase{"ColourWithoutCode", false, true, false, 6},
                                           ColumnCase{"Nothing", false, false, false, 16}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PageInvoiceTest, MatrixLinesTakeTheirCellAndMissingRowsPrintEmpty) {
    Prefs::Pref_PrintProductColor = true;
    Prefs::Pref_PrintProductSize = true;
    addMatrixProduct(60);
    storeInvoice(10, sale(0, 3, 0, 3, 3, 0));
    addLine(10, "M1", "Shirt blue M", 1, 1, 1, "0", 0, 60, 1, 2);
    addLine(10, "M2", "Shirt gone", 1, 1, 1, "0", 0, 60, 5, 5); // the cell no longer exists
    addLine(10, "M3", "Product gone", 1, 1, 1, "0", 0, 999);
    ModPrinting::printInvoice(10, 77); // no such customer either
    const int row = text("M1").y;
    EXPECT_EQ(text("Blue").y, row);
    EXPECT_EQ(text("M").y, row);
    for (const char* code : {"M2", "M3"}) {
        const int y = text(code).y;
        for (const GraphicsCall& c : rec().texts())
            if (c.y == y && c.x == 66 + 200) {
                EXPECT_EQ(c.text, "");
            }
    }
    EXPECT_FALSE(hasText("Ship To:", true));
}

// A row's texts wrap within the room up to the next column drawn, at blanks where there are
// some, losing no character; the row's lines start half a line above its baseline.
TEST_F(PageInvoiceTest, RowTextsWrapWithinTheirColumnsLosingNoCharacter) {
    Prefs::Pref_PrintProductColor = true;
    Prefs::Pref_PrintProductSize = true;
    addProduct(50, QString::fromUtf8("Mörkgrå melerad"), "XXL / 54-56");
    const QString fits = "Wool scarf";
    const QString code = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789WXYZ";      // 40 characters, no blank
    const QString words = "BATTERIDRIVEN SKRUVDRAGARE MED TVÅ BATTERIER"; // 45 capitals
    storeInvoice(11, sale(0, 3, 0, 3, 3, 0));
    addLine(11, "L1", fits, 1, 1, 1);
    // The large unit price is right-aligned and so reaches far left, which narrows the room of the
    // size column beside it. The code has no blank to wrap at and must be broken between
    // characters.
    addLine(11, code, words, 1, 1234567.89, 1234567.89, "0", 0, 50);
    ModPrinting::printInvoice(11, 0);

    const int descX = 66, colourX = descX + 200, sizeX = descX + 245;
    EXPECT_EQ(text(fits).y, text("L1").y); // one line, at the row
    // Each column's lines, top down, from the row of the long code on.
    std::map<int, std::vector<GraphicsCall>> columns;
    const int row1 = text("L1").y;
    // Skips the header and the first row, and stops at 700, short of the foot, whose top row
    // stands at 842 - 110 = 732. What remains is sorted by its column's x.
    for (const GraphicsCall& t : rec().texts())
        if (t.y > row1 + 5 && t.y < 700 && !t.bold && !t.italic &&
            (t.x == 6 || t.x == descX || t.x == colourX || t.x == sizeX))
            columns[t.x].push_back(t);
    // A wrap at a blank uses the blank up, so those lines are joined with one; the code is broken
    // without a blank and joined with nothing. A lost or doubled character makes the comparison
    // fail.
    const auto joined = [&](int x, const QString& by) {
        QStringList lines;
        for (const GraphicsCall& t : columns[x])
            lines << t.text;
        return lines.join(by);
    };
    EXPECT_EQ(joined(6, ""), code);
    EXPECT_EQ(joined(descX, " "), words);
    EXPECT_EQ(joined(colourX, " "), QString::fromUtf8("Mörkgrå melerad"));
    EXPECT_EQ(joined(sizeX, " "), "XXL / 54-56");
    const double th = lineHeight(8);
    const int row2 = text("$1,234,567.89").y; // the amounts stand on the row's baseline
    for (const auto& [x, lines] : columns) {
        const int end = x == 6         ? descX
                        : x == descX   ? colourX
                        : x == colourX ? sizeX
                                       : 593 - 170 - rec().measure("$1,234,567.89", 8);
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(x + rec().measure(lines[i].text, 8), end - 2) << lines[i].text.toStdString();
            // Truncated only after the sum, so the error does not grow from line to line. With th
            // 9.2 and a baseline of 237, say, the lines stand at 232, 241 and 250.
            EXPECT_EQ(lines[i].y, static_cast<int>(row2 - th / 2 + static_cast<double>(i) * th));
        }
    }
    EXPECT_GT(columns[descX].size(), 1u);
    EXPECT_GT(columns[6].size(), 1u);
}

TEST_F(PageInvoiceTest, PaymentLinesTotalsAndFootOfAPaidSale) {
    Prefs::Pref_fineprintReceipt = "";
    Invoice inv = sale(0, 90, 7.5, 97.5, 100, 2.5);
    inv.CreditCardNumber = "4111 1111 1111 1234";
    inv.ApprovalCode = "A77";
    inv.Memo = "Gift wrap";
    storeInvoice(12, inv);
    addLine(12, "C1", "Item", 1, 1, 1);
    addPayment(12, 0, 50);
    addPayment(12, 1, 50);
    ModPrinting::printInvoice(12, 0);

    const int h = 842, r = 593;
    const int afterRow = 182 + static_cast<int>(6 * lineHeight(8));
    const GraphicsCall cash = text("Cash 50.00");
    EXPECT_EQ(cash.x, 76);
    EXPECT_EQ(cash.y, afterRow + 13);
    EXPECT_TRUE(cash.italic);
    EXPECT_EQ(text("Ref: A77").y, afterRow + 26);
    EXPECT_EQ(text("VISA 50.00").y, afterRow + 39);
    // The card number shows only its last four digits.
    EXPECT_EQ(text("Card: ", true).text, "Card: ************1234       Ref: A77");
    EXPECT_FALSE(hasText("4111", true));

    struct Row {
        QString label, value;
        int y;
        bool bold;
    };
    for (const Row& row :
         {Row{"Change", "$2.50", h - 30, true}, Row{"Payment (Cash, VISA)", "$100.00", h - 50, false},
          Row{"Total", "$97.50", h - 70, true}, Row{"Tax", "$7.50", h - 90, false},
          Row{"Subtotal", "$90.00", h - 110, false}}) {
        // Total is also a heading of the item table. The foot is drawn after it, so the last match
        // is the label wanted.
        const auto labels = textsEqual(row.label);
        ASSERT_FALSE(labels.empty()) << row.label.toStdString();
        const GraphicsCall label = labels.back();
        EXPECT_EQ(label.x, r - 180) << row.label.toStdString();
        EXPECT_EQ(label.y, row.y) << row.label.toStdString();
        EXPECT_EQ(label.bold, row.bold) << row.label.toStdString();
        EXPECT_FALSE(label.italic);
        const GraphicsCall value = text(row.value);
        EXPECT_EQ(value.y, row.y);
        EXPECT_EQ(value.x, rightAt(r - 5, row.value, 8, row.bold));
    }
    // Six grey rules under the totals from R - 75 to W - m.
    int totalsRules = 0;
    for (const GraphicsCall& line : rec().callsOfKind(GraphicsCall::Line))
        if (line.x == r - 75 && line.x2 == r && line.y == line.y2) {
            ++totalsRules;
            EXPECT_EQ(line.colour, QColor(150, 150, 150));
        }
    EXPECT_EQ(totalsRules, 6);

    const GraphicsCall helped = text("Helped by:");
    EXPECT_EQ(helped.x, 6);
    EXPECT_EQ(helped.y, h - 110);
    EXPECT_EQ(helped.textSize, 6);
    // The memo column starts 50 right of the name's width taken at size 6, although the name
    // itself is drawn bold at 7.
    const int memoX = 6 + width("Ann Cashier", 6) + 50;
    EXPECT_EQ(text("Memo").x, memoX);
    const GraphicsCall user = text("Ann Cashier");
    EXPECT_EQ(user.y, h - 100);
    EXPECT_TRUE(user.bold);
    EXPECT_EQ(user.textSize, 7);
    EXPECT_EQ(text("Gift wrap").x, memoX);
    const GraphicsCall signature = text("Signature", true);
    EXPECT_EQ(signature.text, "Signature  ______________________________________ ");
    EXPECT_EQ(signature.x, 66);
    EXPECT_EQ(signature.y, h - 30);
}

TEST_F(PageInvoiceTest, HeldAndOutstandingShowTheBalanceAndSecondTaxAddsARow) {
    Prefs::Pref_UseTax2 = true;
    // 90 + 7.5 + 2.5 = 100, with nothing paid. The second tax takes the place at h - 90 and pushes
    // Tax and Subtotal up by 20.
    Invoice held = sale(4, 90, 7.5, 100, 0, 0);
    held.Tax2Received = 2.5;
    storeInvoice(13, held);
    addLine(13, "C1", "Item", 1, 1, 1);
    ModPrinting::printInvoice(13, 0);
    const int h = 842;
    EXPECT_EQ(text("Balance").y, h - 30);
    EXPECT_EQ(text("$100.00").y, h - 30); // the whole total is owed
    EXPECT_EQ(text("Payment").y, h - 50); // no method list
    EXPECT_EQ(text("$0.00").y, h - 50);
    EXPECT_EQ(text("Tax2").y, h - 90);
    EXPECT_EQ(text("$2.50").y, h - 90);
    EXPECT_EQ(text("Tax").y, h - 110);
    EXPECT_EQ(text("Subtotal").y, h - 130);
    int rules = 0;
    // The test on y leaves out the upright rule of the total column, which also starts at 593 -
    // 75. The extra tax row brings one rule more, seven instead of six.
    for (const GraphicsCall& line : rec().callsOfKind(GraphicsCall::Line))
        rules += line.x == 593 - 75 && line.y == line.y2;
    EXPECT_EQ(rules, 7);

    storeInvoice(14, sale(5, 90, 10, 100, 40, 0));
    addPayment(14, 0, 40);
    ModPrinting::printInvoice(14, 0);
    EXPECT_EQ(text("Balance").y, h - 30);
    EXPECT_EQ(text("$60.00").y, h - 30);
    EXPECT_EQ(text("$40.00").y, h - 50);
    // Compares the whole label: with a cash payment stored, an outstanding sale still shows no
    // method list. Its balance is 100 - 40 = 60.
    EXPECT_TRUE(hasText("Payment"));
}

// The fine print wraps left of the totals with its last line 50 points above the page's end,
// below the helped-by row; one too long for that room takes lines of its own under the item
// table, above the foot, over as many pages as it needs, losing no word.
TEST_F(PageInvoiceTest, FinePrintKeepsToTheFootOrTakesRoomOfItsOwn) {
    struct Case {
        int words;
        bool inFoot;
    };
    const int h = 842;
    for (const Case& c : {Case{5, true}, Case{25, true}, Case{300, false}, Case{3000, false}}) {
        QStringList words;
        for (int i = 0; i < c.words; ++i)
            words << QString("ÖVERLÅTELSE%1").arg(i);
        Prefs::Pref_fineprintReceipt = words.join(' ');
        const int id = 20 + c.words;
        storeInvoice(id, sale(0, 1, 0, 1, 1, 0));
        addLine(id, "C1", "Item", 1, 1, 1);
        addPayment(id, 0, 1);
        ModPrinting::printInvoice(id, 0);
        std::vector<GraphicsCall> lines;
        for (const GraphicsCall& t : rec().texts())
            if (t.text.startsWith(QString::fromUtf8("ÖVERLÅTELSE")))
                lines.push_back(t);
        ASSERT_FALSE(lines.empty()) << c.words;
        QStringList printed;
        for (const GraphicsCall& t : lines) {
            printed << t.text;
            EXPECT_EQ(t.textSize, 6);
            EXPECT_EQ(t.x, 6);
            const double right = t.x + rec().measure(t.text, 6);
            if (c.inFoot) {
                EXPECT_LE(right, 593 - 180 - 2);
                EXPECT_GT(t.y, text("Ann Cashier").y + 7);
            } else {
                // Under the item table the lines may run up to the upright rule of the total
                // column at 593 - 75 = 518, wider than in the foot.
                EXPECT_LE(right, 593 - 75 - 2);
                EXPECT_LE(t.y + 2, h - 126); // above the totals' top rule
            }
        }
        EXPECT_EQ(printed.join(' '), Prefs::Pref_fineprintReceipt) << c.words;
        if (c.inFoot) {
            EXPECT_EQ(lines.back().y, h - 50);
        }
        // The totals stand on the last page. 300 words end on page 1, while 3000 run on to the
        // page of the totals.
        EXPECT_EQ(text("Subtotal").page, rec().pageCount());
        EXPECT_EQ(lines.back().page, c.words == 3000 ? rec().pageCount() : 1);
        if (c.words == 3000) {
            EXPECT_GT(rec().pageCount(), 2);
        }
    }
}

TEST_F(PageInvoiceTest, PaymentLinesThatWouldReachTheFootGoTogetherOnANewPage) {
    Prefs::Pref_PrintRowHeightLoose = false;
    // Rows fill page 1 to just above its limit, so the payments start low on the page.
    storeInvoice(15, sale(0, 90, 0, 90, 90, 0));
    const int pitch = static_cast<int>(3 * lineHeight(8));
    int rows = 1;
    // Counts the rows with a baseline up to 642. With a pitch of 27, say, that is 18, the last at
    // 162 + 17 * 27 = 621, which leaves too little room above the foot at 712 for six payments.
    while (162 + rows * pitch <= 842 - 200)
        ++rows;
    for (int i = 1; i <= rows; ++i)
        addLine(15, QString("C%1").arg(i), "Item", 1, 1, 1);
    for (int i = 0; i < 6; ++i)
        addPayment(15, 0, 15);
    ModPrinting::printInvoice(15, 0);

    ASSERT_EQ(rec().pageCount(), 2);
    const GraphicsCall subtotal = text("Subtotal");
    const int footTop = 842 - 130;
    for (const GraphicsCall& t : rec().texts())
        if (t.text.startsWith("Cash ") || t.text.startsWith("Ref:")) {
            EXPECT_LT(t.y, footTop) << t.describe().toStdString();
        }
    // The payments do not all fit under the rows, so all of them start page 2 under its header,
    // with the totals.
    const auto cashLines = textsEqual("Cash 15.00");
    ASSERT_EQ(cashLines.size(), 6u);
    for (const auto& c : cashLines)
        EXPECT_EQ(c.page, 2);
    // On the new page the first payment takes the place of a first row, 162, without the 13 points
    // of space it gets below item rows.
    EXPECT_EQ(cashLines.front().y, 162);
    EXPECT_EQ(subtotal.page, 2);
    EXPECT_EQ(text("Page 2").page, 2);
}

TEST_F(PageInvoiceTest, LastRowPastTheLimitLeavesTheFootToAPageOfItsOwn) {
    storeInvoice(16, sale(0, 1, 0, 1, 1, 0));
    const int pitch = static_cast<int>(6 * lineHeight(8));
    int rows = 1;
    // Gives as many rows as page 1 takes without starting a new page. With a pitch of 55, say,
    // there are ten, the last at 677, and the foot no longer fits below it.
    while (182 + rows * pitch <= 842 - 130)
        ++rows;
    for (int i = 1; i <= rows; ++i)
        addLine(16, QString("C%1").arg(i), "Item", 1, 1, 1);
    ModPrinting::printInvoice(16, 0);
    ASSERT_EQ(rec().pageCount(), 2);
    EXPECT_EQ(text(QString("C%1").arg(rows)).page, 1);
    EXPECT_EQ(text("Subtotal").page, 2);
    EXPECT_EQ(text("Signature", true).page, 2);
}

} // namespace
