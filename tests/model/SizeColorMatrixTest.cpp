// Tests of the size/colour matrix on the real encrypted database: profiles and loading, sizes
// and colours with their cells, cell quantities, joined cell records, templates and the grid
// drawn into a list box.
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <vector>

#include "model/ClassSizeColorData.h"
#include "model/SizeColorMatrix.h"
#include "platform/ListBox.h"
#include "support/AppFixture.h"
#include "support/MatrixFixture.h"

namespace {

// Runs SizeColorMatrix against real tables and checks the rows it leaves behind as well as what
// its methods answer. A matrix belongs to a profile, whose size and colour rows meet in cell rows
// that hold quantities; callers name a cell by position, colour from 0 and size from 1, while
// getData takes row ids. Tests build matrices with makeSizeColorMatrix or raw SQL, change them,
// and often load them again before using positions, because a removal shifts those behind it.
// Templates are profiles under product ID 0. Cell writes stay in the caller's transaction until it
// commits.
class SizeColorMatrixTest : public AppFixture {
  protected:
    // The texts of the first column of a select, in the order returned.
    QStringList texts(const QString& sql) {
        QStringList out;
        // A null record set gives an empty list, which then fails the comparison with the expected
        // texts. Fields are counted from 1.
        if (auto rs = db().sqlSelect(sql))
            for (; !rs->eof(); rs->moveNext())
                out << rs->idxField(1).stringValue();
        return out;
    }

    // The profile of the worked example: sizes S (position 20, id 5), M (30, id 6) and XS
    // (10, id 9); colours Red (id 3) and Blue (id 4); one cell per pair, Blue in S holding 7.
    void insertWorkedExample(int productID) {
        db().sqlExecute("insert into MatrixProfile (id, ProductID, ProfileName) values (2, " +
                        QString::number(productID) + ", 'Shirts')");
        // The ids and the positions run in different orders: by id the sizes are S, M, XS, by
        // position XS, S, M. A load that sorted by id would be caught.
        db().sqlExecute("insert into MatrixSize (id, ProfileID, Position, Size) values "
                        "(5, 2, 20, 'S'), (6, 2, 30, 'M'), (9, 2, 10, 'XS')");
        db().sqlExecute(
            "insert into MatrixColor (id, ProfileID, Color) values (3, 2, 'Red'), (4, 2, 'Blue')");
        // Tests refer to these cell rows by id: 2 is Red in M, 4 is Blue in S.
        db().sqlExecute("insert into MatrixData (id, ProfileID, SizeID, ColorID, Data) values "
                        "(1, 2, 5, 3, 0), (2, 2, 6, 3, 0), (3, 2, 9, 3, 0), "
                        "(4, 2, 5, 4, 7), (5, 2, 6, 4, 0), (6, 2, 9, 4, 0)");
        db().commit();
    }

    int cellCount(int profileID) {
        return count("select count(*) from MatrixData where ProfileID = " + QString::number(profileID));
    }
};

using IdMap = std::map<int, int>;

// ---------------------------------------------------------------- profiles and loading

TEST_F(SizeColorMatrixTest, CreateGivesTheNextProfileIdAndAnswersHasMatrix) {
    SizeColorMatrix first;
    first.createSizeColorMatrix(nullptr, 40, QString());
    EXPECT_EQ(first.ProfileID, 1);
    EXPECT_EQ(first.ProductID, 40);
    EXPECT_TRUE(first.sizeCollection.empty());

    // Profiles up to 7 with a gap below: the next is still one above the highest.
    db().sqlExecute("insert into MatrixProfile (id, ProductID, ProfileName) values (3, 41, ''), (7, 42, '')");
    db().commit();
    SizeColorMatrix next;
    next.createSizeColorMatrix(nullptr, 43, "");
    EXPECT_EQ(next.ProfileID, 8);
    EXPECT_EQ(
        count("select count(*) from MatrixProfile where id = 8 and ProductID = 43 and ProfileName = ''"), 1);

    EXPECT_TRUE(next.hasSizeColorMatrix(40));
    EXPECT_FALSE(next.hasSizeColorMatrix(44));
    // Templates carry product ID 0, so product 0 "has" a matrix once a template exists.
    EXPECT_FALSE(next.hasSizeColorMatrix(0));
    first.save_as_template("Basic");
    EXPECT_TRUE(next.hasSizeColorMatrix(0));
}

TEST_F(SizeColorMatrixTest, LoadOrdersSizesByPositionAndColorsAsAdded) {
    insertWorkedExample(50);
    SizeColorMatrix m;
    m.loadSizeColorMatrix(50);
    EXPECT_EQ(m.ProductID, 50);
    EXPECT_EQ(m.ProfileID, 2);
    EXPECT_EQ(m.ProfileName, "Shirts");
    // The keys are grid positions and the values row ids: column 1 shows size row 9 because XS has
    // the lowest position. Sizes start at 1 since column 0 holds the colour names, and colours
    // start at 0.
    EXPECT_EQ(m.sizeCollection, (IdMap{{1, 9}, {2, 5}, {3, 6}}));
    EXPECT_EQ(m.colorCollection, (IdMap{{0, 3}, {1, 4}}));

    // (1, 2) is Blue in S; the first colour is row 0 and the first size column 1.
    auto cell = m.getMatrixData(1, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Color_, "Blue");
    EXPECT_EQ(cell->Size, "S");
    EXPECT_EQ(cell->Data, 7);
    EXPECT_EQ(cell->id, 0);
    EXPECT_EQ(cell->ProfileID, 0);
    EXPECT_EQ(cell->Position, 0);
    cell = m.getMatrixData(0, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Color_ + "/" + cell->Size, "Red/XS");

    // Nothing to save: every change is written by the operation that makes it.
    m.saveSizeColorMatrix();
    EXPECT_EQ(m.ProfileID, 2);
    EXPECT_EQ(m.getTotalInventoryCount(), 7);
}

// One object reused for several products must give each product its own matrix only.
TEST_F(SizeColorMatrixTest, ReloadForAProductWithoutProfileForgetsTheFormerOne) {
    insertWorkedExample(50);
    for (const bool drawn : {false, true}) {
        SCOPED_TRACE(drawn ? "drawn" : "loaded");
        platform::ListBox list;
        SizeColorMatrix m;
        // Loads product 50 first, so that there are a profile, sizes and colours to forget. The
        // ASSERT makes sure of it; otherwise the checks below could pass on an object that never
        // held anything.
        m.loadSizeColorMatrix(50);
        ASSERT_EQ(m.ProfileID, 2);
        if (drawn)
            m.drawSizeColorMatrix(&list, 51);
        else
            m.loadSizeColorMatrix(51);
        EXPECT_EQ(m.ProductID, 51);
        EXPECT_EQ(m.ProfileID, 0);
        EXPECT_EQ(m.ProfileName, "");
        EXPECT_TRUE(m.sizeCollection.empty());
        EXPECT_TRUE(m.colorCollection.empty());
        EXPECT_EQ(m.getMatrixData(0, 1), nullptr);
        EXPECT_EQ(m.getTotalInventoryCount(), 0);
        EXPECT_FALSE(m.hasMatrixData());
        EXPECT_TRUE(m.getMatrixDataAll().empty());
        // A write to the product's cell reaches no other profile.
        m.saveData(1, 2, 99);
        // Row 4 is the cell at 1, 2 of product 50. An old map or profile id kept in the object
        // would send the 99 there.
        EXPECT_EQ(count("select Data from MatrixData where id = 4"), 7);
    }
}

// ---------------------------------------------------------------- sizes and colours

TEST_F(SizeColorMatrixTest, AddingSizesAndColoursMakesOneZeroCellPerPair) {
    struct Case {
        const char* name;
        bool sizesFirst;
    };
    // Cells are made by whichever side comes second, so both orders are tried: with sizes first,
    // each colour adds two cells; with colours first, each size adds three. Either way two sizes
    // by three colours give 6.
    for (const Case& c : {Case{"sizes first", true}, Case{"colours first", false}}) {
        SCOPED_TRACE(c.name);
        const int product = c.sizesFirst ? 60 : 61;
        SizeColorMatrix m;
        m.createSizeColorMatrix(nullptr, product, "");
        if (c.sizesFirst) {
            m.addSize("S");
            m.addSize("M");
        }
        for (const char* color : {"Red", "Blue", "Green"})
            EXPECT_TRUE(m.addColor(color));
        if (!c.sizesFirst) {
            m.addSize("S");
            m.addSize("M");
        }
        EXPECT_EQ(m.getSizeCount(), 2);
        EXPECT_EQ(m.getColorCount(), 3);
        EXPECT_EQ(cellCount(m.ProfileID), 6);
        EXPECT_EQ(
            count("select count(*) from (select distinct SizeID, ColorID from MatrixData where ProfileID = " +
                  QString::number(m.ProfileID) + ")"),
            6);
        EXPECT_EQ(m.getTotalInventoryCount(), 0);
        // A size takes its own id as its position. As a new id is above those in the table, a new
        // size sorts behind the older ones.
        EXPECT_EQ(count("select count(*) from MatrixSize where Position <> id"), 0);
    }
}

TEST_F(SizeColorMatrixTest, NewRowsTakeTheNextIdsAndANewSizeIsTheLastColumn) {
    SizeColorMatrix m = makeSizeColorMatrix(70, {"S", "M", "L"}, {});
    // A colour added to three sizes: one colour row and three zero cells naming it.
    EXPECT_TRUE(m.addColor("Red"));
    EXPECT_EQ(count("select max(id) from MatrixColor"), 1);
    EXPECT_EQ(count("select count(*) from MatrixData where ColorID = 1 and Data = 0"), 3);
    EXPECT_EQ(texts("select s.Size from MatrixData d, MatrixSize s where d.SizeID = s.id and d.ColorID = 1 "
                    "order by s.Position"),
              (QStringList{"S", "M", "L"}));

    // After the colour with the highest id is removed, its id is given out again.
    m.addColor("Blue");
    // removeColor() takes a position, not an id: after this load Red is at 0 and Blue at 1. Blue
    // had id 2, the highest, so Navy gets 2 again, and an id kept from before the removal would
    // now name another colour.
    m.loadSizeColorMatrix(70);
    m.removeColor(1);
    m.addColor("Navy");
    EXPECT_EQ(texts("select Color from MatrixColor where id = 2"), QStringList{"Navy"});

    // A colour added to a profile without sizes writes only the colour row.
    SizeColorMatrix bare = makeSizeColorMatrix(71, {}, {});
    EXPECT_TRUE(bare.addColor("Red"));
    EXPECT_EQ(bare.getColorCount(), 1);
    EXPECT_EQ(cellCount(bare.ProfileID), 0);

    m.addSize("XL");
    m.loadSizeColorMatrix(70);
    EXPECT_EQ(m.sizeCollection.size(), 4u);
    // The matrix now has S, M, L and XL, so XL is column 4, and its cell for the colour in row 0
    // was created with quantity 0.
    auto cell = m.getMatrixData(0, 4);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Size, "XL");
    EXPECT_EQ(cell->Data, 0);
}

TEST_F(SizeColorMatrixTest, NameTestsCompareByTheNameKeyWithinTheProfile) {
    // One of the names holds a quote and SQL text; it has to reach the tables as plain text. Had
    // it run as a statement, the cell table would be gone and the cell count below would fail.
    SizeColorMatrix m = makeSizeColorMatrix(80, {"Large", "Men's"}, {"Navy", "Robert'); drop table MatrixData; --"});
    SizeColorMatrix other = makeSizeColorMatrix(81, {"Small"}, {"Olive"});
    struct Case {
        const char* text;
        bool isColor;
        bool expected;
    };
    const Case cases[] = {
        {"Navy", true, true},
        {"navy", true, true}, // one name by its key
        {"Navy ", true, true},
        {"Olive", true, false}, // another profile's colour
        {"Robert'); drop table MatrixData; --", true, true},
        {"Large", false, true},
        {"LARGE", false, true},
        {"Men's", false, true},
        {"Small", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.isColor ? m.hasMatrixColorName(c.text) : m.hasMatrixSizeName(c.text), c.expected);
    }
    // Texts are stored unchanged, quotes included, and the cells are intact.
    EXPECT_EQ(texts("select Color from MatrixColor where ProfileID = " + QString::number(m.ProfileID)),
              (QStringList{"Navy", "Robert'); drop table MatrixData; --"}));
    EXPECT_EQ(cellCount(m.ProfileID), 4);
    // The add itself refuses nothing: a second colour of the same text is added.
    m.addColor("Navy");
    EXPECT_EQ(m.getColorCount(), 3);
    EXPECT_EQ(other.getColorCount(), 1);
}

TEST_F(SizeColorMatrixTest, RemovingAColourOrSizeDeletesItsCellsAndClosesTheGap) {
    SizeColorMatrix m = makeSizeColorMatrix(90, {"S", "M", "L"}, {"Red", "Blue"});
    m.saveData(0, 1, 4); // Red S
    m.saveData(1, 1, 5); // Blue S
    m.saveData(1, 3, 6); // Blue L
    db().commit();

    m.removeSize(0); // the colour-name column: nothing
    EXPECT_EQ(m.getSizeCount(), 3);
    EXPECT_EQ(cellCount(m.ProfileID), 6);

    m.removeColor(0);
    EXPECT_EQ(m.getColorCount(), 1);
    // Red's three cells go with it, and Blue moves up from row 1 to row 0. The quantity 6 in L
    // must move along, which the load and the read of 0, 3 below confirm.
    EXPECT_EQ(cellCount(m.ProfileID), 3);
    m.loadSizeColorMatrix(90);
    auto cell = m.getMatrixData(0, 3);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Color_ + "/" + cell->Size + "=" + QString::number(cell->Data), "Blue/L=6");

    // Removes S, with its 5 in Blue. M and L are left with 0 and 6, and L moves from column 3 to
    // column 2, so column 3 has no cell any more.
    m.removeSize(1);
    EXPECT_EQ(m.getSizeCount(), 2);
    EXPECT_EQ(cellCount(m.ProfileID), 2);
    EXPECT_EQ(m.getTotalInventoryCount(), 6);
    m.loadSizeColorMatrix(90);
    EXPECT_EQ(m.getMatrixData(0, 2)->Size, "L");
    EXPECT_EQ(m.getMatrixData(0, 3), nullptr);
}

// Positions name cells in stock layers, invoice lines and purchase-order items: a removal that
// would make any of them name another cell is refused, and so is a template load.
TEST_F(SizeColorMatrixTest, RemovalOrTemplateIsRefusedWhileSomethingNamesAMovingCell) {
    struct Case {
        const char* what;
        const char* reference; // an insert naming a cell of product 95 as (x colour, y size)
        bool colourRemoved;    // removeColor(1): Blue, with Green after it
        bool sizeRemoved;      // removeSize(2): M, with L after it
        bool templateLoads;    // loadTemplate renumbers every cell
    };
    // A reference blocks a removal when it names the removed position or one behind it: removing
    // colour 1 is stopped by an x of 1 or 2, removing size 2 by a y of 2 or 3. So an invoice line
    // at 0, 2 stops the size but not the colour, and a purchase-order item at 2, 1 the colour but
    // not the size. An Inventory row with balance 0 counts while an item is on hold and is ignored
    // otherwise.
    const Case cases[] = {
        {"nothing names a cell", "", true, true, true},
        {"stock in the removed colour", "insert into Inventory (ID, ProductID, Balance, sizeColorMatrixEnabled, "
                                        "sizeColorMatrixX, sizeColorMatrixY) values (1, 95, 3, 1, 1, 1)",
         false, true, false},
        {"stock in a cell after the removed ones",
         "insert into Inventory (ID, ProductID, Balance, sizeColorMatrixEnabled, sizeColorMatrixX, "
         "sizeColorMatrixY) values (1, 95, 3, 1, 2, 3)",
         false, false, false},
        {"a reservation on an empty layer",
         "insert into Inventory (ID, ProductID, Balance, itemOnHold, sizeColorMatrixEnabled, sizeColorMatrixX, "
         "sizeColorMatrixY) values (1, 95, 0, 1, 1, 1, 1)",
         false, true, false},
        {"an emptied layer only", "insert into Inventory (ID, ProductID, Balance, sizeColorMatrixEnabled, "
                                  "sizeColorMatrixX, sizeColorMatrixY) values (1, 95, 0, 1, 1, 2)",
         true, true, true},
        {"an invoice line", "insert into InvoiceItem (ID, ProductID, sizeColorMatrixEnabled, sizeColorMatrixX, "
                            "sizeColorMatrixY) values (1, 95, 1, 0, 2)",
         true, false, false},
        {"a purchase-order item", "insert into POItem (ID, productID, sizeColorMatrixEnabled, sizeColorMatrixX, "
                                  "sizeColorMatrixY) values (1, 95, 1, 2, 1)",
         false, true, false},
        {"another product's stock", "insert into Inventory (ID, ProductID, Balance, sizeColorMatrixEnabled, "
                                    "sizeColorMatrixX, sizeColorMatrixY) values (1, 96, 3, 1, 1, 2)",
         true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases insert the same ids for the same product, so what the former case left has to
        // go first.
        for (const char* table : {"Inventory", "InvoiceItem", "POItem", "MatrixProfile", "MatrixSize",
                                  "MatrixColor", "MatrixData"})
            db().sqlExecute(QString("delete from %1").arg(table));
        db().commit();
        SizeColorMatrix other = makeSizeColorMatrix(0, {"S"}, {"Red"});
        other.save_as_template("Basic");
        SizeColorMatrix m = makeSizeColorMatrix(95, {"S", "M", "L"}, {"Red", "Blue", "Green"});
        if (*c.reference)
            db().sqlExecute(c.reference);
        db().commit();

        // The colour is removed through a copy, and m then reports the new count, so
        // getColorCount() follows the tables and not what the object itself loaded.
        SizeColorMatrix colour = m;
        EXPECT_EQ(colour.removeColor(1), c.colourRemoved);
        EXPECT_EQ(m.getColorCount(), c.colourRemoved ? 2 : 3);
        // m still holds the positions from before the removal, so it is loaded again before
        // removeSize() is given one.
        m.loadSizeColorMatrix(95);
        EXPECT_EQ(m.removeSize(2), c.sizeRemoved);
        EXPECT_EQ(m.getSizeCount(), c.sizeRemoved ? 2 : 3);
        m.loadSizeColorMatrix(95);
        EXPECT_EQ(m.loadTemplate("Basic"), c.templateLoads);
        // The count is 1 when the template was taken over, otherwise the 2 or 3 that the size
        // removal left. A refused template must not have emptied anything first.
        EXPECT_EQ(m.getSizeCount(), c.templateLoads ? 1 : (c.sizeRemoved ? 2 : 3));
    }
}

// ---------------------------------------------------------------- cell quantities

TEST_F(SizeColorMatrixTest, CellWritesChangeOnlyTheirCell) {
    enum Op { Save, Increment, Decrement };
    struct Step {
        const char* name;
        Op op;
        double amount;
        int expectedRead;      // getData of the cell afterwards
        double expectedStored; // the stored Data
    };
    // The steps run on one cell and build on each other: 3 less 5 is -2, then -3. Raising that by
    // 4.5 ends at 2, and 1 raised by 2.4 ends at 3. Quantities may go below zero; nothing stops at
    // 0.
    const Step steps[] = {
        {"set to 3", Save, 3, 3, 3},
        {"lowered below zero", Decrement, 5, -2, -2},
        {"adjusted downwards", Increment, -1, -3, -3},
        // A fraction is rounded as a received layer's quantity is, and read back as stored.
        {"raised by a fraction", Increment, 4.5, 2, 2},
        {"lowered", Decrement, 1, 1, 1},
        {"raised again by a fraction", Increment, 2.4, 3, 3},
        {"set whole again", Save, 10, 10, 10},
    };
    SizeColorMatrix m = makeSizeColorMatrix(100, {"S", "M"}, {"Red", "Blue"});
    const int blueM = count("select id from MatrixData where SizeID = " + QString::number(m.sizeIDAt(2)) +
                            " and ColorID = " + QString::number(m.colorIDAt(1)));
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.op == Save)
            m.saveData(1, 2, static_cast<int>(s.amount));
        else if (s.op == Increment)
            m.incrementData(1, 2, s.amount);
        else
            m.decrementData(1, 2, static_cast<int>(s.amount));
        EXPECT_EQ(m.getData(m.sizeIDAt(2), m.colorIDAt(1)), s.expectedRead);
        auto rs = db().sqlSelect("select Data from MatrixData where id = " + QString::number(blueM));
        ASSERT_NE(rs, nullptr);
        EXPECT_DOUBLE_EQ(rs->field("Data").doubleValue(), s.expectedStored);
        EXPECT_EQ(m.getTotalInventoryCount(), s.expectedRead);
    }
    // getData takes the size ID first: Blue in S (size 1, colour 2) against Red in M.
    m.saveData(1, 1, 6);
    EXPECT_EQ(m.getData(m.sizeIDAt(1), m.colorIDAt(1)), 6);
    // Both arguments are plain ints, so the compiler does not notice a swap: here the call asks
    // for size 2 with colour 1, Red in M, which holds 0.
    EXPECT_EQ(m.getData(m.colorIDAt(1), m.sizeIDAt(1)), 0);

    // Positions outside the grid change nothing and create nothing.
    const std::pair<int, int> outside[] = {{2, 1}, {0, 0}, {0, 3}, {-1, 1}};
    for (const auto& [x, y] : outside) {
        m.saveData(x, y, 50);
        m.incrementData(x, y, 50);
        m.decrementData(x, y, 50);
    }
    EXPECT_EQ(cellCount(m.ProfileID), 4);
    EXPECT_EQ(m.getTotalInventoryCount(), 16);
}

TEST_F(SizeColorMatrixTest, CellWritesWaitForTheCallersCommit) {
    SizeColorMatrix m = makeSizeColorMatrix(110, {"S"}, {"Red"});
    m.saveData(0, 1, 8);
    db().commit();
    // Not committed: 8 - 3 + 1 reads as 6 inside the transaction, and the rollback returns the
    // cell to the committed 8. If a cell write committed by itself, the caller could not take it
    // back together with its other writes.
    m.decrementData(0, 1, 3);
    m.incrementData(0, 1, 1);
    EXPECT_EQ(m.getData(m.sizeIDAt(1), m.colorIDAt(0)), 6);
    db().rollback();
    EXPECT_EQ(m.getData(m.sizeIDAt(1), m.colorIDAt(0)), 8);
}

TEST_F(SizeColorMatrixTest, TotalsAndAnyCellAnswers) {
    SizeColorMatrix never;
    EXPECT_EQ(never.getTotalInventoryCount(), 0);
    EXPECT_FALSE(never.hasMatrixData());

    SizeColorMatrix sizesOnly = makeSizeColorMatrix(120, {"S", "M"}, {});
    EXPECT_FALSE(sizesOnly.hasMatrixData());
    EXPECT_EQ(sizesOnly.getTotalInventoryCount(), 0);

    SizeColorMatrix m = makeSizeColorMatrix(121, {"S", "M", "L"}, {"Red"});
    EXPECT_TRUE(m.hasMatrixData()); // rows, not stock
    m.saveData(0, 1, 2);
    m.saveData(0, 2, -1);
    // 2 and -1 add up to 1: a negative cell lowers the total and is not left out.
    EXPECT_EQ(m.getTotalInventoryCount(), 1);
}

// ---------------------------------------------------------------- cells with names

TEST_F(SizeColorMatrixTest, CellListsComeByColourThenSizePosition) {
    SizeColorMatrix m = makeSizeColorMatrix(130, {"S", "M", "L"}, {"Red", "Blue"});
    auto all = m.getMatrixDataAll();
    QStringList order;
    for (const ClassSizeColorData& c : all)
        order << c.Color_ + "/" + c.Size;
    EXPECT_EQ(order, (QStringList{"Red/S", "Red/M", "Red/L", "Blue/S", "Blue/M", "Blue/L"}));
    EXPECT_TRUE(m.getMatrixDataAllNoneZero().empty());

    m.saveData(0, 2, 3);  // Red M
    m.saveData(1, 1, -2); // Blue S
    m.incrementData(1, 3, 1.5);
    // A cell whose size belongs to another profile, and one whose colour is gone.
    SizeColorMatrix other = makeSizeColorMatrix(131, {"XL"}, {"Pink"});
    // Row 500 points to a size of the other matrix, row 501 to colour 999, which does not exist.
    // Both carry this profile's id and a quantity of 9, so the profile id alone is not enough to
    // keep them out of the lists: the size and colour must be the profile's own.
    db().sqlExecute("insert into MatrixData (id, ProfileID, SizeID, ColorID, Data) values (500, " +
                    QString::number(m.ProfileID) + ", " + QString::number(other.sizeIDAt(1)) + ", " +
                    QString::number(m.colorIDAt(0)) + ", 9), (501, " + QString::number(m.ProfileID) + ", " +
                    QString::number(m.sizeIDAt(1)) + ", 999, 9)");

    all = m.getMatrixDataAll();
    ASSERT_EQ(all.size(), 6u);
    // The indexes follow the order checked above: 1 is Red/M, 3 is Blue/S and 5 is Blue/L, where
    // 1.5 was stored as 2.
    EXPECT_EQ(all[1].Data, 3);
    EXPECT_EQ(all[3].Data, -2);
    EXPECT_EQ(all[5].Data, 2);
    auto stocked = m.getMatrixDataAllNoneZero();
    // Blue/S with its -2 is left out: getMatrixDataAllNoneZero() returns quantities above zero. A
    // caller that needs negative ones has to go through getMatrixDataAll().
    ASSERT_EQ(stocked.size(), 2u);
    EXPECT_EQ(stocked[0].Color_ + "/" + stocked[0].Size + "=" + QString::number(stocked[0].Data), "Red/M=3");
    EXPECT_EQ(stocked[1].Color_ + "/" + stocked[1].Size + "=" + QString::number(stocked[1].Data), "Blue/L=2");
}

// ---------------------------------------------------------------- templates

TEST_F(SizeColorMatrixTest, SavedTemplateCopiesRowsWithoutQuantities) {
    SizeColorMatrix m = makeSizeColorMatrix(140, {"S", "M", "L"}, {"Red", "Blue"});
    m.saveData(0, 1, 5);
    m.saveData(1, 3, 2);
    db().commit();
    const int productCells = cellCount(m.ProfileID);

    m.save_as_template("Men's");
    const int t = count("select id from MatrixProfile where ProductID = 0 and ProfileName = 'Men''s'");
    ASSERT_GT(t, m.ProfileID);
    const QString tp = QString::number(t);
    EXPECT_EQ(texts("select Size from MatrixSize where ProfileID = " + tp + " order by id"),
              (QStringList{"S", "M", "L"}));
    // The sizes are read by id and by position: the copies must be made in the source's order,
    // since their positions are equal to the new ids.
    EXPECT_EQ(texts("select Size from MatrixSize where ProfileID = " + tp + " order by Position"),
              (QStringList{"S", "M", "L"}));
    EXPECT_EQ(count("select count(*) from MatrixSize where ProfileID = " + tp + " and Position <> id"), 0);
    EXPECT_EQ(texts("select Color from MatrixColor where ProfileID = " + tp + " order by id"),
              (QStringList{"Red", "Blue"}));
    EXPECT_EQ(cellCount(t), 6);
    // abs() keeps a positive and a negative quantity from cancelling out to 0.
    EXPECT_EQ(count("select sum(abs(Data)) from MatrixData where ProfileID = " + tp), 0);
    // Every template cell names the template's own size and colour rows.
    EXPECT_EQ(count("select count(*) from MatrixData d, MatrixSize s, MatrixColor c where d.ProfileID = " +
                    tp + " and s.id = d.SizeID and s.ProfileID = " + tp +
                    " and c.id = d.ColorID and c.ProfileID = " + tp),
              6);
    EXPECT_EQ(cellCount(m.ProfileID), productCells);
    EXPECT_EQ(m.getTotalInventoryCount(), 7);

    EXPECT_TRUE(m.hasMatrixProfileName("Men's"));
    EXPECT_TRUE(m.hasMatrixProfileName(" MEN'S"));
    EXPECT_FALSE(m.hasMatrixProfileName("Women's"));
}

TEST_F(SizeColorMatrixTest, LoadedTemplateReplacesTheMatrixWithZeroCells) {
    SizeColorMatrix source = makeSizeColorMatrix(150, {"XS", "S", "M"}, {"Red", "Blue"});
    source.save_as_template("Shirts");
    const int t = count("select id from MatrixProfile where ProfileName = 'Shirts'");

    // The matrix to be replaced differs from the template in both directions, one size against
    // three and three colours against two, so rows left over would show in the counts.
    SizeColorMatrix first = makeSizeColorMatrix(151, {"One size"}, {"Black", "White", "Grey"});
    first.saveData(2, 1, 9);
    db().commit();
    const int profile = first.ProfileID;
    first.loadTemplate("Shirts");
    // The product keeps its profile row and id; the sizes, colours and cells below it are what the
    // template replaces.
    EXPECT_EQ(first.ProfileID, profile);
    EXPECT_EQ(count("select count(*) from MatrixProfile where id = " + QString::number(profile) +
                    " and ProductID = 151"),
              1);
    first.loadSizeColorMatrix(151);
    EXPECT_EQ(texts("select Size from MatrixSize where ProfileID = " + QString::number(profile) +
                    " order by Position"),
              (QStringList{"XS", "S", "M"}));
    EXPECT_EQ(texts("select Color from MatrixColor where ProfileID = " + QString::number(profile)),
              (QStringList{"Red", "Blue"}));
    EXPECT_EQ(cellCount(profile), 6);
    // The 9 stored in Grey is gone with its cell: three sizes by two colours give six new cells,
    // and their total is 0.
    EXPECT_EQ(first.getTotalInventoryCount(), 0);

    // A second product gets rows of its own; the template is unchanged.
    SizeColorMatrix second = makeSizeColorMatrix(152, {}, {});
    second.loadTemplate("Shirts");
    EXPECT_EQ(cellCount(second.ProfileID), 6);
    // Groups the rows by id over the whole table: copying the template's ids, or numbering per
    // profile, would give an id twice.
    EXPECT_EQ(count("select count(*) from (select id from MatrixSize group by id having count(*) > 1)"), 0);
    EXPECT_EQ(count("select count(*) from (select id from MatrixData group by id having count(*) > 1)"), 0);
    EXPECT_EQ(cellCount(t), 6);
    EXPECT_EQ(count("select count(*) from MatrixSize where ProfileID = " + QString::number(t)), 3);
}

TEST_F(SizeColorMatrixTest, TemplatesWithoutSizesOrColours) {
    struct Case {
        const char* name;
        QStringList sizes;
        QStringList colors;
        int expectedSizes;
        int expectedColors;
    };
    const Case cases[] = {
        {"Empty", {}, {}, 0, 0},
        {"Sizes only", {"S", "M"}, {}, 2, 0},
        {"Colours only", {}, {"Red"}, 0, 1},
    };
    int product = 160;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SizeColorMatrix source = makeSizeColorMatrix(product++, c.sizes, c.colors);
        source.save_as_template(c.name);
        EXPECT_TRUE(source.hasMatrixProfileName(c.name));
        // The target starts with one cell. A template that lacks sizes or colours has no cells, so
        // after the load none may be left.
        SizeColorMatrix target = makeSizeColorMatrix(product++, {"L"}, {"Green"});
        target.loadTemplate(c.name);
        EXPECT_EQ(target.getSizeCount(), c.expectedSizes);
        EXPECT_EQ(target.getColorCount(), c.expectedColors);
        EXPECT_EQ(target.hasMatrixData(), false);
    }
}

// Taking over a template that is not there, or the matrix's own profile, must not empty the
// matrix and lose its quantities.
TEST_F(SizeColorMatrixTest, LoadingAMissingTemplateKeepsTheMatrix) {
    SizeColorMatrix m = makeSizeColorMatrix(170, {"S", "M"}, {"Red"});
    m.saveData(0, 2, 4);
    db().commit();
    // Names the matrix's own profile, so that loadTemplate("Own") points at the very rows it would
    // replace.
    db().sqlExecute("update MatrixProfile set ProfileName = 'Own' where id = " +
                    QString::number(m.ProfileID));
    db().commit();
    for (const char* name : {"No such template", "Own"}) {
        SCOPED_TRACE(name);
        m.loadTemplate(name);
        // Loading must find out that there is nothing to copy before it deletes; the 4 in M would
        // be lost otherwise.
        EXPECT_EQ(m.getSizeCount(), 2);
        EXPECT_EQ(m.getColorCount(), 1);
        EXPECT_EQ(m.getTotalInventoryCount(), 4);
    }
}

// A size, colour or template is stored whole or not at all.
TEST_F(SizeColorMatrixTest, AFailedWriteLeavesNoPartialRows) {
    SizeColorMatrix m = makeSizeColorMatrix(180, {"S", "M", "L"}, {"Red"});
    m.saveData(0, 1, 3);
    db().commit();
    const int profile = m.ProfileID;
    const int cellsBefore = cellCount(profile);
    // The cell insert fails for the third size.
    db().sqlExecute("create trigger FailThirdCell before insert on MatrixData when new.SizeID = " +
                    QString::number(m.sizeIDAt(3)) + " begin select raise(abort, 'disk full'); end");
    // Committed before the test goes on, so that a rollback of the failed write cannot remove the
    // trigger with it.
    db().commit();

    // The colour row and the cells for S and M can be written before the cell for L is refused.
    // They have to vanish with it, leaving one colour and three cells as before.
    EXPECT_FALSE(m.addColor("Blue"));
    EXPECT_EQ(m.getColorCount(), 1);
    EXPECT_EQ(cellCount(profile), cellsBefore);

    // The template copy never names the product's sizes, so only loadTemplate meets the trigger.
    SizeColorMatrix other = makeSizeColorMatrix(181, {"XS"}, {"Pink", "Teal"});
    other.save_as_template("Two");
    db().sqlExecute("drop trigger FailThirdCell");
    // This trigger refuses every cell of the product's profile, so loadTemplate() fails while it
    // writes the new cells, at a point where the old rows may be deleted already. The three sizes,
    // the colour and the quantity 3 must be there afterwards.
    db().sqlExecute("create trigger FailTemplateCell before insert on MatrixData when new.ProfileID = " +
                    QString::number(profile) + " begin select raise(abort, 'disk full'); end");
    db().commit();
    m.loadTemplate("Two");
    EXPECT_EQ(m.getSizeCount(), 3);
    EXPECT_EQ(m.getColorCount(), 1);
    EXPECT_EQ(m.getTotalInventoryCount(), 3);

    db().sqlExecute("drop trigger FailTemplateCell");
    db().sqlExecute(
        "create trigger FailEveryCell before insert on MatrixData begin select raise(abort, 'x'); end");
    db().commit();
    // With all cell inserts refused, the template's profile row must not remain either, or the
    // name would be found without its cells behind it.
    m.save_as_template("Broken");
    EXPECT_FALSE(m.hasMatrixProfileName("Broken"));
    EXPECT_EQ(count("select count(*) from MatrixProfile where ProductID = 0"), 1);
}

// ---------------------------------------------------------------- drawing

TEST_F(SizeColorMatrixTest, DrawShowsColoursAsRowsAndSizesAsColumns) {
    insertWorkedExample(200);
    db().sqlExecute("update MatrixData set Data = -3 where id = 2"); // Red in M
    db().commit();
    platform::ListBox list;
    list.setHasHeading(true);
    SizeColorMatrix m;
    for (int pass = 0; pass < 2; ++pass) { // drawing twice gives the same grid
        SCOPED_TRACE(pass);
        m.drawSizeColorMatrix(&list, 200);
        EXPECT_EQ(m.sizeColorTable, &list);
        EXPECT_EQ(m.ProfileID, 2);
        EXPECT_EQ(m.ProfileName, "Shirts");
        EXPECT_EQ(m.sizeCollection, (IdMap{{1, 9}, {2, 5}, {3, 6}}));
        EXPECT_EQ(m.colorCollection, (IdMap{{0, 3}, {1, 4}}));
        ASSERT_EQ(list.columnCount(), 4);
        ASSERT_EQ(list.rowCount(), 2);
        QStringList grid{list.heading(0) + "|" + list.heading(1) + "|" + list.heading(2) + "|" +
                         list.heading(3)};
        for (int r = 0; r < 2; ++r)
            grid << list.cell(r, 0) + "|" + list.cell(r, 1) + "|" + list.cell(r, 2) + "|" + list.cell(r, 3);
        // Columns follow the size positions, so the -3 of Red in M stands last and the 7 of Blue
        // in S in the middle. A negative quantity is shown as it is.
        EXPECT_EQ(grid, (QStringList{" |XS|S|M", "Red|0|0|-3", "Blue|0|7|0"}));
    }
    // The drawn positions are the positions the cell operations take.
    m.decrementData(1, 2, 2);
    EXPECT_EQ(m.getMatrixData(1, 2)->Data, 5);

    // After a colour is removed the next draw closes the gap.
    m.removeColor(0);
    m.drawSizeColorMatrix(&list, 200);
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.cell(0, 0) + "|" + list.cell(0, 2), "Blue|5");
    EXPECT_EQ(m.colorCollection, (IdMap{{0, 4}}));
}

TEST_F(SizeColorMatrixTest, DrawOfPartialOrMissingMatrices) {
    struct Case {
        const char* name;
        QStringList sizes;
        QStringList colors;
        bool hasProfile;
        int expectedColumns;
        QStringList expectedColumn0;
    };
    // Without sizes the list reports no columns at all, yet the colour names are in column 0 of
    // its rows. A profile with sizes gets one column more than it has sizes, so two sizes give 3.
    const Case cases[] = {
        {"no profile", {}, {}, false, 0, {}},
        {"colours only", {}, {"Red", "Blue"}, true, 0, {"Red", "Blue"}},
        {"sizes only", {"S", "M"}, {}, true, 3, {}},
    };
    int product = 210;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.hasProfile)
            makeSizeColorMatrix(product, c.sizes, c.colors);
        platform::ListBox list;
        list.setHasHeading(true);
        // Five columns and a row from an earlier use: the draw has to clear them, even when the
        // product has no profile to show.
        list.setColumnCount(5);
        list.addRow("left over");
        list.resize(400, 200);
        SizeColorMatrix m;
        m.drawSizeColorMatrix(&list, product++);
        EXPECT_EQ(list.columnCount(), c.expectedColumns);
        EXPECT_EQ(list.heading(0), " ");
        QStringList column0;
        for (int r = 0; r < list.rowCount(); ++r)
            column0 << list.cell(r, 0);
        EXPECT_EQ(column0, c.expectedColumn0);
        EXPECT_EQ(list.cell(0, 1), "");
        // The colour names stay visible, alone when there are no sizes.
        EXPECT_GT(list.columnWidth(0), 0);
        if (c.expectedColumns > 1) {
            EXPECT_EQ(list.heading(1) + "," + list.heading(2), "S,M");
        }
        // The loaded colours must match the rows drawn, also when no size column stands beside
        // them.
        EXPECT_EQ(m.colorCollection.size(), static_cast<size_t>(c.expectedColumn0.size()));
    }
}

} // namespace
