// Clearing data areas: each area alone, Product with Inventory, a No answer, nothing ticked,
// and a statement forced to fail, which leaves its area whole and shows the error.
#include <QTest>

#include "setup/CompanySetupFixture.h"

namespace {

// Every table an area may touch, and one the clearing never touches.
const QStringList kTables = {"Invoice",
                             "InvoiceItem",
                             "Payment",
                             "InvoiceRelation",
                             "PO",
                             "POItem",
                             "Product",
                             "SearchTable",
                             "Inventory",
                             "InventoryMovement",
                             "ProductShortCutListView",
                             "MatrixProfile",
                             "MatrixColor",
                             "MatrixSize",
                             "MatrixData",
                             "Customers"};

// Each test starts from a committed, known filling, presses Clear in the setup window and compares
// the tables that still hold rows with those it expects. SetUp() fills the database before it
// opens the window on tab 4; tick() sets the boxes, clear() clicks and returns the messages, and
// filled() and usedTiles() read back what is left. They share one database and one window, so a
// test that clears several times must seed again in between.
class CompanyClearTest : public CompanySetupTest {
  protected:
    void SetUp() override {
        CompanySetupTest::SetUp();
        seed();
        open();
        tabs()->setValue(4);
    }
    // Two rows in every table, and three shortcut tiles holding a product.
    void seed() {
        // Emptying first makes seed() repeatable: tables the last clearing kept still hold rows 1
        // and 2, which a second insert would double or be refused for.
        for (const QString& table : kTables) {
            db().sqlExecute("delete from " + table);
            for (int id : {1, 2})
                db().sqlExecute("insert into " + table + " (ID) values (?)", {id});
        }
        // The tiles are updated, not inserted, as their rows exist already. Tiles 1 to 3 get
        // product 7 and the rest 0, which counts as empty, so usedTiles() gives 3 after each
        // seeding.
        db().sqlExecute("update ProductShortCut set ProductID = case when ID <= 3 then 7 else 0 end");
        db().commit();
        ASSERT_FALSE(db().error());
    }
    // Tables left with rows, and the number of shortcut tiles that still hold a product.
    QStringList filled() {
        // The names come out in the order of kTables, so a test can compare the result with a copy
        // of kTables from which names were removed.
        QStringList out;
        for (const QString& table : kTables)
            if (count("select count(*) from " + table) > 0)
                out << table;
        return out;
    }
    int usedTiles() { return count("select count(*) from ProductShortCut where ProductID <> 0"); }
    void tick(const QStringList& boxes) {
        // Every box is set, not just the named ones, so ticks from an earlier case cannot linger
        // and tick({}) unticks all four.
        for (const char* name : {"cbClearSalesRecord", "cbClearPO", "cbClearProduct", "cbClearInventory"})
            box(name)->setValue(boxes.contains(name));
    }
    QStringList clear() {
        platform::MessageBoxSeam::clearShown();
        // A real click on Clear.
        QTest::mouseClick(w().control<platform::PushButton>("PushButton1"), Qt::LeftButton);
        return platform::MessageBoxSeam::shown();
    }
};

const QString kQuestion = "Are you sure you want to clear the selected area from the database?";

TEST_F(CompanyClearTest, EachAreaEmptiesItsTablesOnly) {
    const QStringList sales = {"Invoice", "InvoiceItem", "Payment", "InvoiceRelation"};
    const QStringList orders = {"PO", "POItem"};
    const QStringList stock = {"Inventory",   "InventoryMovement", "MatrixProfile",
                               "MatrixColor", "MatrixSize",        "MatrixData"};
    // Product takes the stock tables with it, so ticking Product alone or together with Inventory
    // leads to the same nine empty tables.
    const QStringList products = QStringList{"Product", "SearchTable", "ProductShortCutListView"} + stock;
    struct Case {
        const char* what;
        QStringList boxes;
        QStringList emptied;
        bool tilesEmptied;
    };
    const Case cases[] = {
        {"sales", {"cbClearSalesRecord"}, sales, false},
        {"purchase orders", {"cbClearPO"}, orders, false},
        {"products", {"cbClearProduct"}, products, true},
        {"stock", {"cbClearInventory"}, stock, false},
        {"products with stock", {"cbClearProduct", "cbClearInventory"}, products, true},
        {"everything",
         {"cbClearSalesRecord", "cbClearPO", "cbClearProduct", "cbClearInventory"},
         sales + orders + products,
         true},
    };
    for (const Case& c : cases) {
        seed();
        tick(c.boxes);
        EXPECT_EQ(clear(), (QStringList{kQuestion, "Database cleared."})) << c.what;
        // Starting from the full list also checks what must stay: Customers is in no case's
        // emptied list, and for "everything" it is the one name left of sixteen.
        QStringList kept = kTables;
        for (const QString& table : c.emptied)
            kept.removeAll(table);
        EXPECT_EQ(filled(), kept) << c.what;
        EXPECT_EQ(usedTiles(), c.tilesEmptied ? 0 : 3) << c.what;
        EXPECT_EQ(count("select count(*) from ProductShortCut"), 60) << "the tiles stay";
        for (const char* name : {"cbClearSalesRecord", "cbClearPO", "cbClearProduct", "cbClearInventory"})
            EXPECT_EQ(box(name)->value(), c.boxes.contains(name)) << "the boxes stay as ticked";
    }
}

TEST_F(CompanyClearTest, NoAnswerOrNoBoxChangesNothing) {
    tick({"cbClearSalesRecord", "cbClearProduct"});
    platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
    EXPECT_EQ(clear(), QStringList{kQuestion});
    EXPECT_EQ(filled(), kTables);

    tick({});
    EXPECT_TRUE(clear().isEmpty()) << "nothing is asked";
    EXPECT_EQ(filled(), kTables);
}

TEST_F(CompanyClearTest, AFailingStatementLeavesItsAreaWholeAndShowsTheError) {
    // The trigger fires for each row about to be deleted, so it depends on the seeded rows.
    // MatrixColor is a stock table, which the Product area empties too.
    db().sqlExecute("create trigger keep_colours before delete on MatrixColor begin select raise(abort, "
                    "'colours locked'); end");
    db().commit();
    tick({"cbClearSalesRecord", "cbClearProduct", "cbClearInventory"});
    // 19 is SQLite's constraint error, the code that raise(abort) gives. "Database cleared." is
    // not shown, although the sales were cleared.
    EXPECT_EQ(clear(), (QStringList{kQuestion, "Database Error: 19\n\ncolours locked"}));
    QStringList kept = kTables;
    for (const char* table : {"Invoice", "InvoiceItem", "Payment", "InvoiceRelation"})
        kept.removeAll(table);
    EXPECT_EQ(filled(), kept) << "the sales went first; the products are whole";
    EXPECT_EQ(usedTiles(), 3);
    // Nothing of the failed area waits for a later commit.
    db().commit();
    EXPECT_EQ(filled(), kept);
}

} // namespace
