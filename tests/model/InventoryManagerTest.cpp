// Tests of the stock layers: receipts, balances, selling oldest layer first (and costing a
// line beforehand at what its sale then takes), returns, damage, and that a failed write
// leaves nothing half-done.
#include <QString>
#include <gtest/gtest.h>
#include <vector>

#include "app/ModAppProperties.h"
#include "model/InventoryLayers.h"
#include "model/InventoryManager.h"
#include "platform/MessageBox.h"
#include "support/AppFixture.h"

namespace {

// Drives InventoryManager and the inventorylayers planning functions against the fixture's
// database and compares the resulting Inventory and InventoryMovement rows with expected values. A
// test seeds stock with addLayers or replaceLayers, makes its calls, then reads back through
// balances, movements, soldCost or column. Seeding and receipts commit, while sales, returns and
// balance changes stay pending, so a rollback leads back to the seeded stock. The refuse helpers
// install a trigger that makes chosen writes fail, to show that a call undoes its own earlier
// steps.
struct Layer {
    int productID;
    double balance;
    double cost = 1.0;
    bool cell = false;
    int x = 0;
    int y = 0;
    int onHold = 0;
};

// The part of a movement row that most tests compare. The quantity is negative for sold units and
// positive for received, returned and damaged ones, although damage leaves the stock as it is.
struct Movement {
    int inventoryID;
    int type;
    double qty;
    // The product's stock over all its layers after the movement, not that of the one layer.
    // Returns and damage deduct held units here; a sale does not: selling 4 units that are all on
    // hold is expected to log 0, not -4.
    double balance;
    // Compares the doubles exactly, so expected quantities and balances should be values that
    // binary holds exactly, such as halves and quarters.
    bool operator==(const Movement&) const = default;
};

// GoogleTest prints a failed comparison through this operator; without it a mismatch would show up
// as raw bytes.
std::ostream& operator<<(std::ostream& os, const Movement& m) {
    return os << "{layer " << m.inventoryID << ", type " << m.type << ", qty " << m.qty << ", balance "
              << m.balance << "}";
}

class InventoryManagerTest : public AppFixture {
  protected:
    InventoryManager& im() { return *app().im; }

    // Layers get IDs 1, 2, ... in the order given (the oldest first), and are committed.
    void addLayers(const std::vector<Layer>& layers) {
        // Numbering goes on from the highest ID present, so a second call in one test appends
        // newer layers. On an empty table ifnull turns the NULL maximum into 0, and the first
        // layer gets ID 1.
        int id = count("select ifnull(max(ID), 0) from Inventory");
        for (const Layer& l : layers) {
            platform::DatabaseRecord rec;
            rec.integerColumn("ID", ++id);
            rec.integerColumn("ProductID", l.productID);
            rec.doubleColumn("OriginalQty", l.balance);
            rec.doubleColumn("Balance", l.balance);
            rec.doubleColumn("Cost", l.cost);
            rec.integerColumn("itemOnHold", l.onHold);
            rec.booleanColumn("sizeColorMatrixEnabled", l.cell);
            rec.integerColumn("sizeColorMatrixX", l.x);
            rec.integerColumn("sizeColorMatrixY", l.y);
            // A fatal assertion leaves only this helper, before the commit below, so the layers
            // inserted so far stay pending and the calling test goes on.
            ASSERT_TRUE(db().insertRecord("Inventory", rec)) << db().errorMessage().toStdString();
        }
        db().commit();
    }

    // The stock started afresh with only these layers: no layer or movement of a case before.
    void replaceLayers(const std::vector<Layer>& layers) {
        // The deletes become permanent through the commit in addLayers, which also runs for an
        // empty list. As the table is then empty, the new layers are numbered from 1 again, which
        // the expected layer IDs of the cases rely on.
        db().sqlExecute("delete from Inventory");
        db().sqlExecute("delete from InventoryMovement");
        addLayers(layers);
    }

    // Ordered by layer ID, so in a test that seeds from an empty table the entry at index 0
    // belongs to layer 1, and a layer made by a return comes last.
    std::vector<double> balances() {
        std::vector<double> out;
        auto rs = db().sqlSelect("select Balance from Inventory order by ID");
        for (; rs && !rs->eof(); rs->moveNext())
            out.push_back(rs->field("Balance").doubleValue());
        return out;
    }

    std::vector<Movement> movements() {
        std::vector<Movement> out;
        auto rs = db().sqlSelect("select * from InventoryMovement order by ID");
        for (; rs && !rs->eof(); rs->moveNext())
            out.push_back({rs->field("InventoryID").integerValue(), rs->field("MovementType").integerValue(),
                           rs->field("qty").doubleValue(), rs->field("balance").doubleValue()});
        return out;
    }

    // What the "Sold" rows after movement afterID took: units times each layer's cost.
    double soldCost(int afterID = 0) {
        // Sold rows hold negative quantities, so the sign is turned to get a positive cost. The
        // coalesce gives 0 when nothing was sold, which leaves -1 for a query that failed.
        auto rs = db().sqlSelect("select coalesce(sum(-qty * Cost), 0) as cost from InventoryMovement where "
                                 "MovementType = 2 and ID > ?",
                                 {afterID});
        return rs && !rs->eof() ? rs->field("cost").doubleValue() : -1;
    }

    std::vector<double> column(const QString& name) {
        std::vector<double> out;
        // The name goes into the SQL as text, so a caller can pass an expression over several
        // columns as well as a single column. The result has one column, which idxField counts
        // from 1.
        auto rs = db().sqlSelect("select " + name + " from InventoryMovement order by ID");
        for (; rs && !rs->eof(); rs->moveNext())
            out.push_back(rs->idxField(1).doubleValue());
        return out;
    }

    // Makes every write of that kind ("INSERT ON InventoryMovement", "UPDATE ON Inventory")
    // that matches the condition fail.
    void refuse(const QString& write, const QString& condition) {
        // Only one refusal is in force at a time: a new one replaces the last, which lets a loop
        // go through several failures.
        db().sqlExecute("DROP TRIGGER IF EXISTS refuse_write");
        // ABORT undoes just the statement that fired the trigger and leaves the transaction's
        // earlier changes pending. Cleaning those up is therefore left to the code under test,
        // which is what the failure tests look at.
        db().sqlExecute("CREATE TRIGGER refuse_write BEFORE " + write + " WHEN " + condition +
                        " BEGIN SELECT RAISE(ABORT, 'write refused'); END");
        // Committed so that a rollback during the test does not take the trigger away with it.
        db().commit();
        ASSERT_FALSE(db().error()) << db().errorMessage().toStdString();
    }
    // The condition "1" is true for every row and so refuses all movement inserts; NEW.column
    // picks out particular rows.
    void refuseMovements(const QString& condition) { refuse("INSERT ON InventoryMovement", condition); }
};

TEST_F(InventoryManagerTest, ReceiptMakesLayerAndStockMovementAndCommits) {
    // Set before the receipts, because both the layer and its movement row are expected to carry
    // this user.
    ModAppProperties::UserID = 4;
    addLayers({{7, 2}}); // another product's stock never enters these sums
    ASSERT_TRUE(im().saveInventory(3, "O'Brien Supply", 2.35, 12, 1, false, 0, 0));
    ASSERT_TRUE(im().saveInventory(3, "O'Brien Supply", 2.35, 4, 1, true, 2, 3));
    db().rollback(); // the receipts were committed already

    auto layer = db().sqlSelect("select * from Inventory where ID = 2");
    ASSERT_TRUE(layer && !layer->eof());
    EXPECT_EQ(layer->field("ProductID").integerValue(), 1);
    EXPECT_EQ(layer->field("OriginalQty").integerValue(), 12);
    EXPECT_EQ(layer->field("Balance").integerValue(), 12);
    EXPECT_EQ(layer->field("SupplierID").integerValue(), 3);
    EXPECT_EQ(layer->field("SupplierName").stringValue(), "O'Brien Supply");
    EXPECT_DOUBLE_EQ(layer->field("Cost").doubleValue(), 2.35);
    EXPECT_EQ(layer->field("itemOnHold").integerValue(), 0);
    EXPECT_EQ(layer->field("UserID").integerValue(), 4);
    EXPECT_FALSE(layer->field("CreationDate").stringValue().isEmpty());
    EXPECT_EQ(count("select count(*) from Inventory where ID = 3 and sizeColorMatrixEnabled = 1 and "
                    "sizeColorMatrixX = 2 and sizeColorMatrixY = 3"),
              1);

    // The second balance is the product's total, 12 + 4 = 16, not the 4 units of its own layer,
    // and the 2 units of product 7 are not in it.
    EXPECT_EQ(movements(),
              (std::vector<Movement>{{2, MovementType::Stock, 12, 12}, {3, MovementType::Stock, 4, 16}}));
    EXPECT_EQ(column("Cost"), (std::vector<double>{2.35, 2.35}));
    EXPECT_EQ(column("SellingPrice"), (std::vector<double>{0, 0}));
    // The receipt's movement row leaves the cell at 0 although the layer has one.
    EXPECT_EQ(column("sizeColorMatrixEnabled + sizeColorMatrixX + sizeColorMatrixY"),
              (std::vector<double>{0, 0}));
    EXPECT_EQ(
        count(
            "select count(*) from InventoryMovement where InventoryID = 2 and UserID = 4 and MovementDate = "
            "(select CreationDate from Inventory where ID = 2)"),
        1);
}

TEST_F(InventoryManagerTest, ReceiptWhoseMovementFailsLeavesNoLayer) {
    refuseMovements("1");
    EXPECT_FALSE(im().saveInventory(1, "Supplier", 1.0, 5, 1, false, 0, 0));
    // A layer still pending after the failed receipt would be made permanent here, so the count of
    // 0 below shows that the receipt undid it and did not merely leave it uncommitted.
    db().commit();
    EXPECT_EQ(count("select count(*) from Inventory"), 0);
    EXPECT_EQ(platform::MessageBoxSeam::shown().size(), 1);
}

TEST_F(InventoryManagerTest, AvailableStockDeductsHoldsAbsoluteDoesNot) {
    // Product 1 has 5 - 1 = 4 and 4 - 2 = 2 units free, together 6, and 5 + 4 = 9 in all.
    // getInventoryBalance takes a layer ID instead of a product ID: layer 2 gives its full 4, with
    // the 2 held units not deducted. Unknown IDs give 0.
    addLayers({{1, 5, 1, false, 0, 0, 1}, {1, 4, 1, true, 1, 1, 2}, {2, 100}});
    EXPECT_EQ(im().getProductInventoryBalance(1), 6);
    EXPECT_EQ(im().getProductInventoryAbsoluteBalance(1), 9);
    EXPECT_EQ(im().getInventoryBalance(2), 4);
    EXPECT_EQ(im().getProductInventoryBalance(3), 0);
    EXPECT_EQ(im().getProductInventoryAbsoluteBalance(3), 0);
    EXPECT_EQ(im().getInventoryBalance(99), 0);
}

TEST_F(InventoryManagerTest, ReduceBalanceLowersOrRaisesOneLayerWithoutCommitting) {
    addLayers({{1, 5}, {1, 4}});
    EXPECT_TRUE(im().reduceInventoryBalance(1, 2));
    // A negative reduction adds stock: 4 - (-3) = 7.
    EXPECT_TRUE(im().reduceInventoryBalance(2, -3));
    EXPECT_EQ(balances(), (std::vector<double>{3, 7}));
    // A layer that does not exist is reported as a failure, although the two changes before it
    // stay in place until the rollback.
    EXPECT_FALSE(im().reduceInventoryBalance(99, 1));
    db().rollback();
    EXPECT_EQ(balances(), (std::vector<double>{5, 4}));
}

// One sale of product 1, either a plain line or one for the cell (x, y). balancesAfter lists the
// layers in seeding order, untouched ones included, while rows lists only the movements written,
// in order, with type 2 standing for MovementType::Sold.
struct SellCase {
    const char* name;
    std::vector<Layer> layers;
    double qty;
    bool cell;
    int x, y;
    std::vector<double> balancesAfter;
    std::vector<Movement> rows;
};

// Cases print as their names, so test lists stay readable and the same from run to run.
void PrintTo(const SellCase& c, std::ostream* os) { *os << c.name; }

class InventorySellTest : public InventoryManagerTest, public ::testing::WithParamInterface<SellCase> {};

// 40 one-unit layers sell 35: more layers than one read of them brings.
SellCase manyLayers() {
    SellCase c{"AcrossManyLayers", {}, 35, false, 0, 0, {}, {}};
    // Layers 1 to 35 are emptied, each with a row of its own whose balance is what the product
    // still has: 39 after the first and 40 - 35 = 5 after the last. Layers 36 to 40 keep their
    // unit and get no row.
    for (int i = 1; i <= 40; ++i) {
        c.layers.push_back({1, 1});
        c.balancesAfter.push_back(i <= 35 ? 0 : 1);
        if (i <= 35)
            c.rows.push_back({i, MovementType::Sold, -1, 40.0 - i});
    }
    return c;
}

TEST_P(InventorySellTest, TakesOldestLayersFirst) {
    const SellCase& c = GetParam();
    // Every layer its own cost, so that the cost tells which layers were taken.
    std::vector<Layer> layers = c.layers;
    for (size_t i = 0; i < layers.size(); ++i)
        layers[i].cost = 1.0 + static_cast<double>(i) * 0.25;
    addLayers(layers);
    // The plan has to be read before makeSell changes the balances it is based on. A zero or
    // negative quantity and a product without layers must still give a plan, one that costs 0, so
    // an empty optional is not the answer for "nothing to take".
    const std::optional<inventorylayers::Takes> planned =
        inventorylayers::saleTakes(1, c.qty, c.cell, c.x, c.y);
    ASSERT_TRUE(planned);
    EXPECT_TRUE(im().makeSell(1, c.qty, 9.0, 20.0, c.cell, c.x, c.y));
    // What the line is costed at beforehand is what its sale took.
    EXPECT_DOUBLE_EQ(inventorylayers::costOf(*planned), soldCost());
    EXPECT_EQ(balances(), c.balancesAfter);
    EXPECT_EQ(movements(), c.rows);
    // Every row carries the line's cell, whichever layer it drew on.
    EXPECT_EQ(count("select count(*) from InventoryMovement where sizeColorMatrixEnabled = ? and "
                    "sizeColorMatrixX = ? "
                    "and sizeColorMatrixY = ?",
                    {c.cell ? 1 : 0, c.x, c.y}),
              static_cast<int>(c.rows.size()));
    EXPECT_TRUE(platform::MessageBoxSeam::shown().isEmpty());
}

// In CellShortfallStaysInTheCellNeverPlain a line of 5 for cell (1, 2) takes the 2 units of layer
// 2 and puts the remaining 3 on layer 3, which holds 1 and ends at -2, while the plain layer keeps
// its 10. The row balances count the whole product: 10 + 2 + 1 + 6 = 19, then 17, then 14. Plain
// stock serves a cell's line only when the cell itself has nothing. The case names become part of
// the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Sales, InventorySellTest,
    ::testing::Values(
        SellCase{"OverTwoLayers", {{1, 3}, {1, 7}}, 5, false, 0, 0, {0, 5}, {{1, 2, -3, 7}, {2, 2, -2, 5}}},
        SellCase{"WithinOldestLayer", {{1, 3}, {1, 7}}, 2, false, 0, 0, {1, 7}, {{1, 2, -2, 8}}},
        SellCase{"SkipsEmptyAndOtherProducts",
                 {{2, 5}, {1, 0}, {1, 4}},
                 1,
                 false,
                 0,
                 0,
                 {5, 0, 3},
                 {{3, 2, -1, 3}}},
        SellCase{"QuantityZero", {{1, 3}}, 0, false, 0, 0, {3}, {}},
        SellCase{"NegativeQuantity", {{1, 3}}, -2, false, 0, 0, {3}, {}},
        SellCase{"NoLayers", {}, 4, false, 0, 0, {}, {}},
        SellCase{"HeldStockStillSells", {{1, 4, 1, false, 0, 0, 4}}, 4, false, 0, 0, {0}, {{1, 2, -4, 0}}},
        SellCase{"BeyondStockGoesBelowZeroOnTheLastLayer", {{1, 2}}, 5, false, 0, 0, {-3}, {{1, 2, -5, -3}}},
        SellCase{"NoStockDrawsOnTheNewestLayer", {{1, 0}, {1, 0}}, 2, false, 0, 0, {0, -2}, {{2, 2, -2, -2}}},
        SellCase{"CellWithoutStockAnywhereDrawsOnItsOwnNewestLayer",
                 {{1, 0, 1, true, 1, 2}, {1, 0}, {1, 0, 1, true, 0, 1}},
                 1,
                 true,
                 1,
                 2,
                 {-1, 0, 0},
                 {{1, 2, -1, -1}}},
        SellCase{"FractionalQuantity", {{1, 3}}, 0.5, false, 0, 0, {2.5}, {{1, 2, -0.5, 2.5}}},
        // Two units over layers of half a unit: more layers than the units the line sells.
        SellCase{"HalfUnitLayers",
                 {{1, 0.5}, {1, 0.5}, {1, 0.5}, {1, 3}},
                 2,
                 false,
                 0,
                 0,
                 {0, 0, 0, 2.5},
                 {{1, 2, -0.5, 4}, {2, 2, -0.5, 3.5}, {3, 2, -0.5, 3}, {4, 2, -0.5, 2.5}}},
        SellCase{"CellShortfallStaysInTheCellNeverPlain",
                 {{1, 10}, {1, 2, 1, true, 1, 2}, {1, 1, 1, true, 1, 2}, {1, 6, 1, true, 0, 2}},
                 5,
                 true,
                 1,
                 2,
                 {10, 0, -2, 6},
                 {{2, 2, -2, 17}, {3, 2, -3, 14}}},
        SellCase{"CellWithoutStockDrawsOnPlain",
                 {{1, 0, 1, true, 1, 2}, {1, 3, 1, true, 0, 1}, {1, 10}},
                 4,
                 true,
                 1,
                 2,
                 {0, 3, 6},
                 {{3, 2, -4, 9}}},
        SellCase{"PlainLineNeverDrawsOnCells",
                 {{1, 5, 1, true, 0, 1}, {1, 1}},
                 3,
                 false,
                 0,
                 0,
                 {5, -2},
                 {{2, 2, -3, 3}}},
        manyLayers()),
    [](const ::testing::TestParamInfo<SellCase>& param) { return std::string(param.param.name); });

// The lines of one sale are costed before anything is taken, each after the lines above it,
// and the checkout then takes for each line exactly what it was costed at.
TEST_F(InventoryManagerTest, LinesOfOneSaleCostWhatEachThenTakes) {
    struct Line {
        double qty;
        bool cell = false;
        int x = 0, y = 0;
    };
    struct Case {
        const char* name;
        std::vector<Layer> layers;
        std::vector<Line> lines;
        std::vector<double> costs;
    };
    // In the first case the lines of 1, 4 and 6 units cost 1 x 3 = 3, then 1 x 3 + 3 x 5 = 18,
    // then 6 x 6 = 36, the last one going a unit past the 5 in the newest layer. In the plain
    // product sold twice beyond its stock, the first line costs 2 x 4 + 2 x 5 = 18 and the second
    // 2 x 5 = 10, both overdrawing the newest layer at its cost.
    const std::vector<Case> cases = {
        {"across layers of different cost",
         {{1, 2, 3.0}, {1, 3, 5.0}, {1, 5, 6.0}},
         {{1}, {4}, {6}},
         {3, 18, 36}},
        {"a second line of a cell its first line emptied, without plain stock",
         {{1, 2, 7.0, true, 0, 2}},
         {{2, true, 0, 2}, {1, true, 0, 2}},
         {14, 7}},
        {"a second line of an emptied cell from the plain stock",
         {{1, 2, 7.0, true, 0, 2}, {1, 5, 3.0}},
         {{2, true, 0, 2}, {1, true, 0, 2}},
         {14, 3}},
        {"a plain product beyond its stock, twice", {{1, 2, 4.0}, {1, 1, 5.0}}, {{4}, {2}}, {18, 10}},
        {"a sold-out cell at its newest layer",
         {{1, 0, 8.0, true, 1, 1}, {1, 0, 9.0, true, 1, 1}},
         {{1, true, 1, 1}},
         {9}},
        {"fractions of units", {{1, 3, 2.0}, {1, 3, 4.0}}, {{2.5}, {1}}, {5, 3}},
        {"a second line past layers of half a unit the first emptied",
         {{1, 0.5, 1.0}, {1, 0.5, 2.0}, {1, 0.5, 3.0}, {1, 0.5, 4.0}, {1, 0.5, 5.0}, {1, 4, 6.0}},
         {{1}, {2}},
         {1.5, 0.5 * 3 + 0.5 * 4 + 0.5 * 5 + 0.5 * 6}},
        {"a product without layers takes nothing", {}, {{3}}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        replaceLayers(c.layers);
        // Collects what the lines planned so far would take, since nothing is written to the
        // database between them. Without it each line would be planned on untouched layers: the
        // second line of the first case would cost 2 x 3 + 2 x 5 = 16 instead of 18.
        inventorylayers::Taken taken;
        std::vector<double> planned;
        for (const Line& l : c.lines) {
            const std::optional<inventorylayers::Takes> takes =
                inventorylayers::saleTakes(1, l.qty, l.cell, l.x, l.y, taken);
            ASSERT_TRUE(takes);
            planned.push_back(inventorylayers::costOf(*takes));
            // Added only after the line's own cost is worked out, and before the next line is
            // planned.
            inventorylayers::addTaken(taken, *takes);
        }
        EXPECT_EQ(planned, c.costs);
        std::vector<double> sold;
        for (const Line& l : c.lines) {
            // The highest movement ID before this line is sold, so that soldCost counts this
            // line's rows alone and not those of the lines above it.
            const int before = count("select coalesce(max(ID), 0) from InventoryMovement");
            ASSERT_TRUE(im().makeSell(1, l.qty, 0, 0, l.cell, l.x, l.y));
            sold.push_back(soldCost(before));
        }
        EXPECT_EQ(sold, c.costs);
        db().rollback();
    }
}

TEST_F(InventoryManagerTest, SoldRowsShareTheLineTotalToTheCent) {
    struct Case {
        std::vector<double> layers;
        double qty;
        double lineTotal;
        std::vector<double> shares;
    };
    // The expected shares are the steps of the running total rounded to cents, which makes them
    // add up to the line total. For 10.00 over three units the running totals are 3.33, 6.67 and
    // 10.00, so the shares are 3.33, 3.34 and 3.33. For 0.02 over four units they are 0.01, 0.01,
    // 0.02 and 0.02, so two of the rows get 0. A negative total is shared in the same way.
    const std::vector<Case> cases = {
        {{3, 7}, 5, 10.00, {6.00, 4.00}},
        {{1, 1, 1}, 3, 10.00, {3.33, 3.34, 3.33}},
        {{4}, 3, 9.99, {9.99}},
        {{2, 2}, 5, 7.77, {3.11, 4.66}}, // the uncovered unit goes with the last layer
        {{1, 1, 1, 1}, 4, 0.02, {0.01, 0, 0.01, 0}},
        {{1, 2}, 3, -3.00, {-1.00, -2.00}},
    };
    // Each case sells a product of its own, so the layers and rows of earlier cases can stay in
    // the tables without entering its result.
    int product = 0;
    for (const Case& c : cases) {
        ++product;
        std::vector<Layer> layers;
        for (double b : c.layers)
            layers.push_back({product, b, 2.35});
        addLayers(layers);
        ASSERT_TRUE(im().makeSell(product, c.qty, 0, c.lineTotal, false, 0, 0));
        std::vector<double> got;
        double sum = 0;
        auto rs = db().sqlSelect(
            "select SellingPrice, Cost from InventoryMovement where ProductID = ? order by ID", {product});
        for (; rs && !rs->eof(); rs->moveNext()) {
            got.push_back(rs->field("SellingPrice").doubleValue());
            sum += got.back();
            EXPECT_DOUBLE_EQ(rs->field("Cost").doubleValue(), 2.35);
        }
        // Fatal, because the loop below indexes the expected shares by the number of rows found.
        ASSERT_EQ(got.size(), c.shares.size()) << "product " << product;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.shares[i], 1e-9) << "product " << product << " row " << i;
        // Cents have no exact binary form, so the sum is compared with a tolerance far smaller
        // than a cent.
        EXPECT_NEAR(sum, c.lineTotal, 1e-9) << "product " << product;
    }
}

TEST_F(InventoryManagerTest, SaleIsPendingUntilTheCallerCommits) {
    addLayers({{1, 3}, {1, 7}});
    ASSERT_TRUE(im().makeSell(1, 5, 2, 10, false, 0, 0));
    // Had makeSell committed any part of its work, this rollback could not bring back 3 and 7 and
    // remove both movement rows.
    db().rollback();
    EXPECT_EQ(balances(), (std::vector<double>{3, 7}));
    EXPECT_TRUE(movements().empty());
}

TEST_F(InventoryManagerTest, FailedStepUndoesTheWholeSale) {
    // The first layer's step fails; the sale must not go on to take the second layer.
    const std::vector<std::pair<QString, QString>> failures = {
        {"INSERT ON InventoryMovement", "NEW.qty = -3"},
        {"UPDATE ON Inventory", "NEW.ID = 1"},
    };
    addLayers({{1, 3}, {1, 7}});
    for (const auto& [write, condition] : failures) {
        SCOPED_TRACE(write.toStdString());
        // A sale of 5 from layers of 3 and 7 would log -3 and then -2, so the condition on the
        // quantity hits the first layer's row only, just as the condition on the ID hits only the
        // first layer's balance. The second layer's writes would succeed if the sale went on.
        refuse(write, condition);
        // The messages of the previous round would otherwise be counted in the check for exactly
        // one.
        platform::MessageBoxSeam::clearShown();
        EXPECT_FALSE(im().makeSell(1, 5, 2, 10, false, 0, 0));
        db().commit(); // someone else's later commit must find nothing of the failed sale
        EXPECT_EQ(balances(), (std::vector<double>{3, 7}));
        EXPECT_TRUE(movements().empty());
        EXPECT_EQ(platform::MessageBoxSeam::shown().size(), 1);
    }
}

TEST_F(InventoryManagerTest, FailedSaleFailsTheCallersSaveScope) {
    addLayers({{1, 3}, {1, 7}, {2, 4}});
    // Refuses only the rows of product 2, so that the first sale in the scope succeeds and the
    // second fails.
    refuseMovements("NEW.ProductID = 2");
    {
        platform::Database::SaveScope scope(db());
        EXPECT_TRUE(im().makeSell(1, 5, 2, 10, false, 0, 0));
        db().commit(); // a helper's commit inside the scope is deferred
        EXPECT_FALSE(im().makeSell(2, 1, 2, 2, false, 0, 0));
        // The one failed sale is enough to make the whole scope fail. The successful sale of
        // product 1 is taken back with it, despite the commit in between, so the balances after
        // the block are the seeded 3, 7 and 4.
        EXPECT_FALSE(scope.finish());
    }
    EXPECT_EQ(balances(), (std::vector<double>{3, 7, 4}));
    EXPECT_TRUE(movements().empty());
}

TEST_F(InventoryManagerTest, ReturnGoesBackToTheLinesOwnCellOrToPlainStock) {
    struct Case {
        const char* name;
        bool cell;
        int x, y;
        // -1 means that the line's cost is not known; a new layer then gets the cost of the
        // product's oldest layer, here 2.35. A known cost such as 3.1 is used for the new layer
        // instead.
        double lineCost;
        std::vector<double> balancesAfter;
        // The layer the movement row must name; 5 is the first ID after the four seeded layers, so
        // it stands for a layer made by the return.
        int layer;
        double layerCost;
    };
    // Layers: 1 and 2 cell (1,1), 1 empty and 2 holding 5 (1 held); 3 cell (0,3) at 0;
    // 4 another product's. Layer 5, when there is one, was made for the return.
    const std::vector<Case> cases = {
        {"cell line takes its cell's oldest layer, empty or not", true, 1, 1, -1, {2, 5, 0, 7}, 1, 2.35},
        {"cell without a layer gets a new one at the oldest cost", true, 4, 4, -1, {0, 5, 0, 7, 2}, 5, 2.35},
        {"cell without a layer gets a new one at the line's cost", true, 4, 4, 3.1, {0, 5, 0, 7, 2}, 5, 3.1},
        {"plain line never goes onto a cell", false, 0, 0, -1, {0, 5, 0, 7, 2}, 5, 2.35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        replaceLayers({{1, 0, 2.35, true, 1, 1}, {1, 5, 2.35, true, 1, 1, 1}, {1, 0, 4.0, true, 0, 3}, {2, 7}});
        ASSERT_TRUE(im().returnStock(1, 2, 4, 8.5, c.cell, c.x, c.y, c.lineCost));
        EXPECT_EQ(balances(), c.balancesAfter);
        // balance: the available stock before the return (5 - 1 held) plus the 2 returned
        EXPECT_EQ(movements(), (std::vector<Movement>{{c.layer, MovementType::Returned, 2, 6}}));
        // The row stores the line's total as passed in. It is 8.5 on purpose of the check: 2 units
        // at 4 would give 8, so a value worked out from the unit price would show.
        EXPECT_EQ(column("SellingPrice"), std::vector<double>{8.5});
        EXPECT_EQ(column("Cost"), std::vector<double>{c.layerCost});
        // Packs the cell into one number, so (4, 4) reads as 44; this tells cells apart as long as
        // y stays below 10.
        EXPECT_EQ(column("sizeColorMatrixX * 10 + sizeColorMatrixY"), std::vector<double>{c.x * 10.0 + c.y});
        // OriginalQty is 0 in every case: layer 1 was seeded empty, and a layer made for a return
        // starts with an original quantity of 0 although its balance becomes 2.
        EXPECT_EQ(rows("select ProductID, OriginalQty, sizeColorMatrixEnabled, sizeColorMatrixX, sizeColorMatrixY "
                       "from Inventory where ID = ?",
                       {c.layer}),
                  QStringList{QString("1|0|%1|%2|%3").arg(c.cell ? 1 : 0).arg(c.x).arg(c.y)})
            << "the layer names the line's own cell";
    }
}

// A void or refund to stock gives each unit back to the layer its sale took it from, at that
// layer's cost, the units taken last first; what the sale's rows do not cover goes back by the
// older rule, to the oldest layer of the line's kind. Units refunded to damage are logged on
// those same layers and count as had back; without the sale's rows, on the oldest layer of the
// line's kind, else the product's oldest.
TEST_F(InventoryManagerTest, ReturnGivesUnitsBackToTheLayersTheirSaleTook) {
    struct Step {
        double qty;
        int sale; // the invoice the units are sold under or given back to (0: none)
        // True sends the units through damageStock, which logs them without raising a balance,
        // instead of returnStock.
        bool damaged = false;
    };
    // An expected movement row of a return or damage. The sale is 0 for units that no row of the
    // given sale covers, even when the call named an invoice.
    struct Back {
        int layer;
        double qty;
        double cost;
        int sale;
        int type = MovementType::Returned;
        bool operator==(const Back&) const = default;
    };
    struct Case {
        const char* name;
        std::vector<Layer> layers;
        bool cell;
        std::vector<Step> sales, returns;
        std::vector<double> balancesAfter;
        std::vector<Back> returned;
    };
    // In the refund in parts, the sale of 3 took 2 units from layer 1 and then 1 from layer 2, so
    // the first unit refunded goes to layer 2 and the next two to layer 1. In the case with a unit
    // damaged first, the sale took 3 and then 1; the damaged unit uses up what layer 2 gave, so
    // the returned one goes to layer 1. Only that one raises a balance, which leaves 1 and 0.
    const std::vector<Case> cases = {
        {"a void of the second sale goes back to the layer it took",
         {{1, 2, 4.0}, {1, 5, 5.0}}, false, {{2, 1}, {2, 2}}, {{2, 2}}, {0, 5}, {{2, 2, 5.0, 2}}},
        {"the first sale's units go back to its own layer",
         {{1, 2, 4.0}, {1, 5, 5.0}}, false, {{2, 1}, {2, 2}}, {{2, 1}}, {2, 3}, {{1, 2, 4.0, 1}}},
        {"a refund in parts, the units taken last given back first",
         {{1, 2, 3.0}, {1, 1, 5.0}, {1, 4, 6.0}}, false, {{3, 7}}, {{1, 7}, {2, 7}}, {2, 1, 4},
         {{2, 1, 5.0, 7}, {1, 2, 3.0, 7}}},
        {"a size/colour line back onto its cell's layers",
         {{1, 1, 2.0, true, 1, 1}, {1, 3, 4.0, true, 1, 1}, {1, 5, 1.0}}, true, {{2, 3}}, {{2, 3}}, {1, 3, 5},
         {{2, 1, 4.0, 3}, {1, 1, 2.0, 3}}},
        {"units sold beyond the stock go back to the layer that lent them",
         {{1, 2, 3.0}}, false, {{5, 4}}, {{5, 4}}, {2}, {{1, 5, 3.0, 4}}},
        {"a sale stored without its rows goes back to the oldest layer",
         {{1, 0, 3.0}, {1, 4, 5.0}}, false, {{2, 0}}, {{2, 9}}, {2, 2}, {{1, 2, 3.0, 0}}},
        {"more than the sale took: the rest by the older rule",
         {{1, 1, 2.0}, {1, 3, 4.0}}, false, {{1, 5}}, {{2, 5}}, {2, 3}, {{1, 1, 2.0, 5}, {1, 1, 2.0, 0}}},
        {"a unit damaged first counts as had back: the next goes back to the older layer",
         {{1, 3, 5.0, true, 1, 1}, {1, 1, 7.0, true, 1, 1}}, true, {{4, 6}}, {{1, 6, true}, {1, 6}}, {1, 0},
         {{2, 1, 7.0, 6, MovementType::Damaged}, {1, 1, 5.0, 6}}},
        {"damage over two layers, one row each",
         {{1, 3, 5.0}, {1, 1, 7.0}}, false, {{4, 6}}, {{2, 6, true}}, {0, 0},
         {{2, 1, 7.0, 6, MovementType::Damaged}, {1, 1, 5.0, 6, MovementType::Damaged}}},
        {"a cell's damage without its sale's rows: the cell's oldest layer",
         {{1, 2, 1.0}, {1, 2, 6.0, true, 2, 2}, {1, 2, 3.0, true, 1, 1}}, true, {}, {{1, 0, true}}, {2, 2, 2},
         {{3, 1, 3.0, 0, MovementType::Damaged}}},
        {"a cell without layers of its own: the product's oldest",
         {{1, 2, 6.0, true, 2, 2}, {1, 2, 3.0, true, 2, 1}}, true, {}, {{1, 9, true}}, {2, 2},
         {{1, 1, 6.0, 0, MovementType::Damaged}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        replaceLayers(c.layers);
        // Every cell line in these cases is for (1, 1); layers seeded with other coordinates
        // belong to different cells.
        const int x = c.cell ? 1 : 0, y = c.cell ? 1 : 0;
        for (const Step& sale : c.sales)
            ASSERT_TRUE(im().makeSell(1, sale.qty, 10, sale.qty * 10, c.cell, x, y, sale.sale));
        // Taken after the sales, so that the query further down finds only the rows written by the
        // returns and damage.
        const int before = count("select coalesce(max(ID), 0) from InventoryMovement");
        for (const Step& back : c.returns) {
            // returnStock has the line's cost in front of the sale's number, and -1.0 leaves it
            // unknown, so the costs expected in the rows come from the layers.
            ASSERT_TRUE(
                back.damaged
                    ? im().damageStock(1, back.qty, 10, back.qty * 10, c.cell, x, y, back.sale)
                    : im().returnStock(1, back.qty, 10, back.qty * 10, c.cell, x, y, -1.0, back.sale));
        }
        EXPECT_EQ(balances(), c.balancesAfter);
        std::vector<Back> returned;
        auto rs = db().sqlSelect("select * from InventoryMovement where ID > ? order by ID", {before});
        for (; rs && !rs->eof(); rs->moveNext()) {
            EXPECT_EQ(rs->field("sizeColorMatrixEnabled").booleanValue(), c.cell);
            returned.push_back({rs->field("InventoryID").integerValue(), rs->field("qty").doubleValue(),
                                rs->field("Cost").doubleValue(), rs->field("SaleInvoiceID").integerValue(),
                                rs->field("MovementType").integerValue()});
        }
        // The order counts as well: rows are read by ID, so this also checks that the units taken
        // last are given back first.
        EXPECT_EQ(returned, c.returned);
        db().rollback();
    }
}

TEST_F(InventoryManagerTest, DamageLogsOnOldestLayerWithoutChangingStock) {
    addLayers({{1, 3, 2.35, false, 0, 0, 1}, {1, 4}});
    ASSERT_TRUE(im().damageStock(1, 1, 4, 4.25, true, 2, 3));
    EXPECT_EQ(balances(), (std::vector<double>{3, 4}));
    // The product has no layer for cell (2, 3), so the row goes to its oldest layer while still
    // being marked as a cell's. Its balance is the free stock, 3 - 1 + 4 = 6, which the damaged
    // unit does not lower.
    EXPECT_EQ(movements(), (std::vector<Movement>{{1, MovementType::Damaged, 1, 6}}));
    EXPECT_EQ(column("SellingPrice"), std::vector<double>{4.25});
    EXPECT_EQ(column("Cost"), std::vector<double>{2.35});
    EXPECT_EQ(column("sizeColorMatrixEnabled"), std::vector<double>{1});
}

TEST_F(InventoryManagerTest, ReturnAndDamageWithoutLayersWriteNothing) {
    addLayers({{2, 5}});
    // Having no layer at all counts as success with nothing to do. The return makes no new layer
    // here, unlike for a product whose layers merely belong to other cells, where the oldest one
    // can supply a cost.
    EXPECT_TRUE(im().returnStock(1, 2, 1, 2, false, 0, 0));
    EXPECT_TRUE(im().damageStock(1, 2, 1, 2, false, 0, 0));
    EXPECT_EQ(balances(), std::vector<double>{5});
    EXPECT_TRUE(movements().empty());
}

TEST_F(InventoryManagerTest, FailedReturnRowUndoesTheReturn) {
    addLayers({{1, 3}});
    refuseMovements("1");
    EXPECT_FALSE(im().returnStock(1, 2, 1, 2, false, 0, 0));
    EXPECT_FALSE(im().damageStock(1, 2, 1, 2, false, 0, 0));
    // If the refused return had left its balance change pending, this commit would keep it and the
    // layer would show 3 + 2 = 5.
    db().commit();
    EXPECT_EQ(balances(), std::vector<double>{3});
}

} // namespace
