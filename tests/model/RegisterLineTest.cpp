// Tests of the sale-line accessor over a real list box laid out as the register's sale-line
// list, with taxed prices read against products of the real database.
#include <functional>
#include <gtest/gtest.h>

#include "app/ModAppProperties.h"
#include "model/RegisterLine.h"
#include "platform/ListBox.h"
#include "support/AppFixture.h"

namespace {

// Drives RegisterLine over a list box with the register's column layout and compares what its
// setters write with what its getters read. SetUp binds the shared accessor to the shared list, so
// a test either writes through the accessor and looks at the cell text, or puts text straight into
// a cell and reads it back as a value. The tests also pin down how missing rows, differing number
// formats and a deleted list are treated. For taxed prices the accessor also depends on product
// rows in the database and on the static tax preferences.
class RegisterLineTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        list.setColumnCount(RegisterLine::ColumnCount);
        list.setColumnWidths("0,100,,40,0,60,90,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
        rl.setListBox(&list);
    }
    void insertProduct(int id, bool exempt1, bool exempt2) {
        platform::DatabaseRecord r;
        r.integerColumn("ID", id);
        r.booleanColumn("TaxExempt1", exempt1);
        r.booleanColumn("TaxExempt2", exempt2);
        ASSERT_TRUE(db().insertRecord("Product", r));
        db().commit();
    }
    // All 21 cells of a row joined with "|".
    QString rowText(int row) const {
        QStringList cells;
        for (int c = 0; c < RegisterLine::ColumnCount; ++c)
            cells << list.cell(row, c);
        return cells.join('|');
    }

    // Declared before the accessor that points to it: members are destroyed in reverse order, so
    // the list outlives rl.
    platform::ListBox list;
    RegisterLine rl;
};

TEST_F(RegisterLineTest, EveryTypedColumnIsWrittenInItsEncodingAndReadBack) {
    struct Case {
        const char* name;
        int column;
        std::function<void(int)> set; // writes row
        QString cellText;             // what the cell then holds
        std::function<double(int)> get;
        double value;
    };
    RegisterLine& r = rl;
    // IDs and flags are written as plain digits, prices and totals with two decimals and thousands
    // marks. A line total of 1234567.891 becomes "1,234,567.89" and so reads back as 1234567.89.
    // Column 13 has two setters: setDiscountValue writes 2.5 as "2.5", setUnitDiscount as "2.50",
    // and the same getter reads both.
    const std::vector<Case> cases{
        {"product ID", 0, [&](int row) { r.setProductID(row, 1234567); }, "1234567",
         [&](int row) { return r.getProductID(row); }, 1234567},
        {"quantity", 3, [&](int row) { r.setQty(row, 2); }, "2", [&](int row) { return r.getQty(row); }, 2},
        {"fractional quantity", 3, [&](int row) { r.setQty(row, 0.5); }, "0.5",
         [&](int row) { return r.getQty(row); }, 0.5},
        {"unit price", 4, [&](int row) { r.setSellingPrice(row, 1234.5); }, "1,234.50",
         [&](int row) { return r.getSellingPrice(row); }, 1234.5},
        {"negative price", 4, [&](int row) { r.setSellingPrice(row, -3); }, "-3.00",
         [&](int row) { return r.getSellingPrice(row); }, -3},
        {"line total", 6, [&](int row) { r.setLineTotal(row, 1234567.891); }, "1,234,567.89",
         [&](int row) { return r.getLineTotal(row); }, 1234567.89},
        {"invoice item ID", 7, [&](int row) { r.setInvoiceItemID(row, -1); }, "-1",
         [&](int row) { return r.getInvoiceItemID(row); }, -1},
        {"item type", 8, [&](int row) { r.setInvoiceItemType(row, 15); }, "15",
         [&](int row) { return r.getInvoiceItemType(row); }, 15},
        {"refund mark", 9, [&](int row) { r.setMarkRefund(row, 1); }, "1",
         [&](int row) { return r.getMarkRefund(row); }, 1},
        {"refundable", 10, [&](int row) { r.setRefundable(row, 3); }, "3",
         [&](int row) { return r.getRefundable(row); }, 3},
        {"return location", 11, [&](int row) { r.setReturnLocation(row, 2); }, "2",
         [&](int row) { return r.getReturnLocation(row); }, 2},
        {"discount type", 12, [&](int row) { r.setDiscountType(row, 1); }, "1",
         [&](int row) { return r.getDiscountType(row); }, 1},
        {"discount value", 13, [&](int row) { r.setDiscountValue(row, 2.5); }, "2.5",
         [&](int row) { return r.getDiscountValue(row); }, 2.5},
        {"unit discount", 13, [&](int row) { r.setUnitDiscount(row, 2.5); }, "2.50",
         [&](int row) { return r.getDiscountValue(row); }, 2.5},
        {"parent ID", 14, [&](int row) { r.setParentID(row, 812); }, "812",
         [&](int row) { return r.getParentID(row); }, 812},
        {"profit margin", 15, [&](int row) { r.setProfitMargin(row, -0.5); }, "-0.50",
         [&](int row) { return r.getProfitMargin(row); }, -0.5},
        {"per-item flag", 16, [&](int row) { r.setDiscountPerItem(row, 1); }, "1",
         [&](int row) { return r.getDiscountPerItem(row).toDouble(); }, 1},
        {"supplier cost", 17, [&](int row) { r.setSupplierCost(row, 1000); }, "1,000.00",
         [&](int row) { return r.getSupplierCost(row); }, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.deleteAllRows();
        // The list is empty, so writing row 1 has to append rows 0 and 1.
        c.set(1);
        ASSERT_EQ(2, list.rowCount());
        EXPECT_EQ(c.cellText, list.cell(1, c.column));
        EXPECT_DOUBLE_EQ(c.value, c.get(1));
        EXPECT_DOUBLE_EQ(0.0, c.get(0)); // the row added before it stays empty
        for (int col = 0; col < RegisterLine::ColumnCount; ++col) {
            if (col != c.column) {
                EXPECT_EQ("", list.cell(1, col)) << col;
            }
        }
    }

    list.deleteAllRows();
    rl.setProductCode(0, "TEE-01");
    rl.setProductDescription(0, "Tee (Red/S)");
    rl.setDiscountString(0, "10%");
    EXPECT_EQ("TEE-01", rl.getProductCode(0));
    EXPECT_EQ("Tee (Red/S)", rl.getProductDescription(0));
    EXPECT_EQ("10%", rl.getDiscountString(0));
    EXPECT_EQ("1", (rl.setDiscountPerItem(0, 1), rl.getDiscountPerItem(0))); // the text, undecoded
    QStringList expected(RegisterLine::ColumnCount);
    expected[1] = "TEE-01";
    expected[2] = "Tee (Red/S)";
    expected[5] = "10%";
    expected[16] = "1";
    EXPECT_EQ(expected.join('|'), rowText(0));
}

TEST_F(RegisterLineTest, SettersAppendMissingRowsAndNeverTouchOtherCells) {
    rl.setQty(5, 2);
    ASSERT_EQ(6, list.rowCount());
    // Twenty bars are the separators of 21 empty cells. In row 5 three of them come before the
    // quantity in column 3 and 17 after it.
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(QString(20, '|'), rowText(r)) << r;
    EXPECT_EQ("|||2" + QString(17, '|'), rowText(5));

    for (int r = 0; r < 5; ++r)
        list.setCell(r, 20, "keep");
    rl.setLineTotal(2, 9.5);
    EXPECT_EQ(6, list.rowCount());
    EXPECT_EQ("9.50", list.cell(2, 6));
    EXPECT_EQ("keep", list.cell(2, 20)); // hidden data survives the edit

    // Row 3 exists already, so addLine() must leave the row count as it is.
    rl.addLine(3);
    rl.setQty(-1, 4); // no row below 0
    EXPECT_EQ(6, list.rowCount());
    EXPECT_DOUBLE_EQ(0.0, rl.getQty(40)); // a getter never adds rows
    EXPECT_EQ(6, list.rowCount());
}

TEST_F(RegisterLineTest, CellsReadWhateverMarksTheFormattingUsed) {
    struct Case {
        QString text;
        int column;
        double expected;
    };
    // When both marks occur the last one is the decimal mark, so "1,234.50" and "1.234,50" both
    // give 1234.5; the lone comma in "1,5" is read as a decimal mark too. A text without a number
    // gives 0.
    const std::vector<Case> cases{
        {"1,5", RegisterLine::ColQty, 1.5},
        {"1.5", RegisterLine::ColQty, 1.5},
        {"1.50", RegisterLine::ColQty, 1.5},
        {"1,234.50", RegisterLine::ColSellingPrice, 1234.5},
        {"1.234,50", RegisterLine::ColSellingPrice, 1234.5},
        {"- 12.34", RegisterLine::ColLineTotal, -12.34},
        {"abc", RegisterLine::ColLineTotal, 0},
        {"", RegisterLine::ColLineTotal, 0},
        // A cell shown with the currency sign reads without it, whatever marks the sign holds.
        {"Rs.1,234.50", RegisterLine::ColLineTotal, 1234.5},
        {"Rs.-0.50", RegisterLine::ColLineTotal, -0.5},
    };
    // This sign itself ends in a point, which must not be taken for a decimal mark, so the sign
    // has to be removed before the number is read.
    ModAppProperties::Pref_CurrencySign = "Rs.";
    for (const Case& c : cases) {
        list.deleteAllRows();
        rl.addLine(0);
        // Written past the accessor, because its setters would format the value their own way.
        list.setCell(0, c.column, c.text);
        const double got = c.column == RegisterLine::ColQty            ? rl.getQty(0)
                           : c.column == RegisterLine::ColSellingPrice ? rl.getSellingPrice(0)
                                                                       : rl.getLineTotal(0);
        EXPECT_DOUBLE_EQ(c.expected, got) << c.text.toStdString();
    }
    // The preference is static and outlives this test, so it is set to "$" again for the code that
    // runs after it.
    ModAppProperties::Pref_CurrencySign = "$";

    struct IntCase {
        QString text;
        int expected;
    };
    // The number at the start of the text counts and the rest is dropped: "12abc" gives 12, "2.9"
    // gives 2, and "1e3" is read with its exponent as 1000. A value too large for an int stops at
    // 2147483647 rather than wrapping round.
    for (const IntCase& c : std::vector<IntCase>{{"42", 42},
                                                 {"-3", -3},
                                                 {" 7", 7},
                                                 {"12abc", 12},
                                                 {"2.9", 2},
                                                 {"1e3", 1000},
                                                 {"abc", 0},
                                                 {"", 0},
                                                 {"-", 0},
                                                 {"99999999999", 2147483647}}) {
        // Row 0 is still there from the last pass of the loop above.
        list.setCell(0, RegisterLine::ColInvoiceItemType, c.text);
        EXPECT_EQ(c.expected, rl.getInvoiceItemType(0)) << c.text.toStdString();
    }

    // A blank display row reads as nothing at all.
    rl.addLine(1);
    EXPECT_EQ(0, rl.getProductID(1));
    EXPECT_EQ(0, rl.getInvoiceItemType(1));
    EXPECT_DOUBLE_EQ(0.0, rl.getQty(1));
    EXPECT_EQ("", rl.getProductCode(1));
}

TEST_F(RegisterLineTest, SizeColorCellAndItsFlag) {
    // The comma expression adds row 0 first and then yields 0 as the row index, since setCell()
    // writes to the list directly.
    list.setCell((rl.addLine(0), 0), RegisterLine::ColSCMatrixX, "2");
    list.setCell(0, RegisterLine::ColSCMatrixY, "3");
    EXPECT_DOUBLE_EQ(2.0, rl.getSCMatrixX(0));
    EXPECT_DOUBLE_EQ(3.0, rl.getSCMatrixY(0));
    struct Case {
        const char* text;
        bool enabled;
    };
    // The flag is on when the cell reads as 1, not when it is anything other than 0: "1.00"
    // switches it on and "2" does not.
    for (const Case& c :
         std::vector<Case>{{"1", true}, {"1.00", true}, {"0", false}, {"", false}, {"2", false}}) {
        list.setCell(0, RegisterLine::ColSCMatrixEnable, c.text);
        EXPECT_EQ(c.enabled, rl.getSCMatrixEnable(0)) << c.text;
    }
}

TEST_F(RegisterLineTest, TaxedPricesAddEachTaxUnlessTheProductIsExempt) {
    // The rates are factors, so 1.08 stands for a tax of 8 percent.
    ModAppProperties::Pref_TaxRate = 1.08;
    ModAppProperties::Pref_Tax2Rate = 1.05;
    insertProduct(1, false, false);
    insertProduct(2, true, false);
    insertProduct(3, false, true);
    struct Case {
        int productID;
        bool useTax2;
        double price, lineTotal;
        double taxedPrice, taxedLineTotal;
    };
    // Both taxes are taken from the untaxed price and added, not applied one on top of the other:
    // 10.00 gives 0.80 and 0.50, so 11.30, where chaining them would give 11.34. A product exempt
    // from tax 1 pays just the second, 10.50.
    const std::vector<Case> cases{
        {1, true, 10.00, 25.00, 11.30, 28.25},  // 0.80 + 0.50, 2.00 + 1.25
        {1, false, 10.00, 25.00, 10.80, 27.00}, // second tax off
        {2, false, 19.99, 39.98, 19.99, 39.98}, // exempt from tax 1, tax 2 off: untaxed
        {2, true, 10.00, 25.00, 10.50, 26.25},  {3, true, 10.00, 25.00, 10.80, 27.00},
        {1, true, 0.05, 0.05, 0.05, 0.05},     // each tax rounds to cents: 0.004 and 0.0025 give 0.00
        {0, true, 10.00, 10.00, 11.30, 11.30}, // a display row carries no product
    };
    for (const Case& c : cases) {
        ModAppProperties::Pref_UseTax2 = c.useTax2;
        // Row 0 is appended by the first case and overwritten by the later ones, so a case must
        // set all three cells.
        rl.setProductID(0, c.productID);
        rl.setSellingPrice(0, c.price);
        rl.setLineTotal(0, c.lineTotal);
        EXPECT_DOUBLE_EQ(c.taxedPrice, rl.getTaxedPrice(0)) << c.productID << " " << c.useTax2;
        EXPECT_DOUBLE_EQ(c.taxedLineTotal, rl.getTaxedLineTotal(0)) << c.productID << " " << c.useTax2;
    }
}

TEST_F(RegisterLineTest, AnUnboundOrRemovedListReadsEmptyAndWritesNothing) {
    RegisterLine unbound;
    // With no list bound the write has nowhere to go and must simply return; the read then gives
    // 0.
    unbound.setQty(0, 3);
    EXPECT_DOUBLE_EQ(0.0, unbound.getQty(0));
    EXPECT_EQ(nullptr, unbound.listBox());

    auto* owned = new platform::ListBox;
    RegisterLine bound;
    bound.setListBox(owned);
    bound.setQty(1, 3);
    EXPECT_EQ(2, owned->rowCount());
    delete owned; // the window owns its list; the accessor must not keep a dangling one
    EXPECT_EQ(nullptr, bound.listBox());
    // After the delete the accessor behaves like one that was never bound: this write is dropped
    // and the read gives 0.
    bound.setQty(0, 1);
    EXPECT_DOUBLE_EQ(0.0, bound.getQty(1));
}

} // namespace
