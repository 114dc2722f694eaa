// Stock holds of open sale lines: reserving on layers with free stock, releasing a line's own
// holds, and a failed write reserving or releasing nothing.
#include <gtest/gtest.h>

#include "model/InventoryManager.h"
#include "support/AppFixture.h"

namespace {

class InventoryHoldsTest : public AppFixture {
  protected:
    InventoryManager& im() { return *app().im; }
    void layer(int id, int productID, int balance, double cost, int onHold = 0) {
        db().sqlExecute(
            "insert into Inventory (ID, ProductID, Balance, Cost, itemOnHold) values (?, ?, ?, ?, ?)",
            {id, productID, balance, cost, onHold});
        db().commit();
    }
    QStringList held() { return rows("select ID, itemOnHold from Inventory order by ID"); }
};

TEST_F(InventoryHoldsTest, ReservesOldestFreeUnitsAndReleasesOnlyItsOwn) {
    layer(1, 7, 2, 1.0);
    layer(2, 7, 5, 2.0, 4);
    layer(3, 7, 3, 3.0);
    layer(4, 8, 9, 1.0, 2); // another product's hold
    StockHolds holds;
    ASSERT_TRUE(im().holdStock(7, 3.5, false, 0, 0, holds));
    EXPECT_EQ(held(), (QStringList{"1|2", "2|5", "3|1", "4|2"}));
    ASSERT_TRUE(im().releaseHeldUnits(holds, 2));
    EXPECT_EQ(held(), (QStringList{"1|2", "2|4", "3|0", "4|2"}));
    ASSERT_TRUE(im().releaseHolds(holds));
    EXPECT_EQ(held(), (QStringList{"1|0", "2|4", "3|0", "4|2"}));

    // Without any layer that has a balance nothing is held.
    StockHolds none;
    ASSERT_TRUE(im().holdStock(9, 2, false, 0, 0, none));
    EXPECT_TRUE(none.empty());

    // A size/colour line whose cell and plain layers have no stock holds nothing of another
    // cell's stock, which its sale would not take either.
    db().sqlExecute(
        "update Inventory set sizeColorMatrixEnabled = 1, sizeColorMatrixX = 0, sizeColorMatrixY = 1");
    db().commit();
    StockHolds other;
    ASSERT_TRUE(im().holdStock(7, 2, true, 1, 2, other));
    EXPECT_TRUE(other.empty());
    EXPECT_EQ(held(), (QStringList{"1|0", "2|4", "3|0", "4|2"}));
}

TEST_F(InventoryHoldsTest, AFailedWriteReservesNothing) {
    layer(1, 7, 2, 1.0);
    layer(2, 7, 2, 1.0);
    db().sqlExecute("create trigger NoSecond before update on Inventory when new.ID = 2 "
                    "begin select raise(abort, 'refused'); end");
    db().commit();
    StockHolds holds;
    EXPECT_FALSE(im().holdStock(7, 4, false, 0, 0, holds));
    EXPECT_TRUE(holds.empty());
    EXPECT_EQ(held(), (QStringList{"1|0", "2|0"}));
    StockHolds mine{{1, 1}, {2, 1}};
    db().sqlExecute("update Inventory set itemOnHold = 1 where ID = 1");
    db().commit();
    EXPECT_FALSE(im().releaseHolds(mine));
    EXPECT_EQ(held(), (QStringList{"1|1", "2|0"}));
}

// A checkout releases all its lines' holds at once: a layer listed twice gives back both, none
// goes below zero, layers not listed keep theirs, and the release is whole or not at all, alone
// or inside the save around it, over more layers than one statement can name.
TEST_F(InventoryHoldsTest, ASalesHoldsAreReleasedTogetherWholeOrNotAtAll) {
    constexpr int kLayers = 700;
    db().sqlExecute("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                    "insert into Inventory (ID, ProductID, Balance, Cost, itemOnHold) "
                    "select i, 7, 5, 1.0, 2 from n",
                    {kLayers + 1});
    db().sqlExecute("update Inventory set itemOnHold = 1 where ID = 5");
    db().commit();
    StockHolds sale;
    for (int round = 0; round < 2; ++round)
        for (int id = 1; id <= kLayers; ++id)
            sale.push_back({id, 1});
    const auto heldNow = [&] {
        return rows("select sum(itemOnHold), count(*) from Inventory where ID <= ? group by itemOnHold",
                    {kLayers}) +
               rows("select itemOnHold from Inventory where ID in (5, ?)", {kLayers + 1});
    };
    const QStringList before = heldNow();
    ASSERT_EQ(before, (QStringList{"1|1", "1398|699", "1", "2"}));

    db().sqlExecute("create trigger NoLate before update on Inventory when new.ID = 650 "
                    "begin select raise(abort, 'refused'); end");
    db().commit();
    EXPECT_FALSE(im().releaseHolds(sale));
    EXPECT_EQ(heldNow(), before) << "a refused layer in the last statement releases nothing";
    db().sqlExecute("drop trigger NoLate");
    db().commit();

    {
        platform::Database::SaveScope save(db());
        EXPECT_TRUE(im().releaseHolds(sale));
        EXPECT_EQ(heldNow(), (QStringList{"0|700", "0", "2"}));
    }
    EXPECT_EQ(heldNow(), before) << "a save that does not finish takes its release back";

    EXPECT_TRUE(im().releaseHolds(sale));
    EXPECT_EQ(heldNow(), (QStringList{"0|700", "0", "2"}));
}

} // namespace
