// Tests of the product record: every column loads into its field, a failed load changes
// nothing, pictures decode or give none, and the size/colour cell of a sale line loads.
#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include "model/ClassSizeColorData.h"
#include "model/ModDatabase.h"
#include "model/Product.h"
#include "model/SizeColorMatrix.h"
#include "support/AppFixture.h"

namespace {

// Writes product and matrix rows into the fixture's database, loads them through Product and
// ModDatabase, and checks the fields that result. A test stores its rows with addProduct, adds
// addMatrix when it needs cells, and then loads; the matrix rows name product 1, so the tests that
// use them load that product first. A failed load has to report false and leave the record alone,
// while a successful one replaces columns and picture but keeps the sale's working fields. The
// last test needs no database: it runs a table of prices through priceLimitError.
QByteArray jpegBytes(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    return bytes;
}

class ProductTest : public AppFixture {
  protected:
    // A product whose every column holds a distinct value; the image is given.
    void addProduct(int id, const QVariant& image) {
        platform::DatabaseRecord rec;
        rec.integerColumn("ID", id);
        rec.integerColumn("version", 1);
        rec.column("Barcode", "200" + QString::number(id));
        rec.column("ProductCode", "P-" + QString::number(id));
        rec.column("Description", "Wool 'Fine' scarf");
        rec.doubleColumn("Cost", 2.35);
        rec.doubleColumn("SellingPrice", 9.99);
        rec.column("Color", "Red");
        rec.column("Size", "XL");
        rec.column("Family", "Winter");
        rec.column("ProductCategory", "Scarves");
        rec.booleanColumn("AllowMarkUp", true);
        rec.booleanColumn("AllowMarkDown", true);
        rec.booleanColumn("Discountable", true);
        rec.booleanColumn("Inventoried", true);
        rec.booleanColumn("Discontinued", true);
        rec.booleanColumn("MarkDelete", true);
        rec.doubleColumn("MaxMarkDownValue", 7.5);
        rec.doubleColumn("MaxMarkUpValue", 12.25);
        rec.doubleColumn("MaxDiscountRate", 15);
        rec.booleanColumn("TaxExempt1", true);
        rec.booleanColumn("TaxExempt2", true);
        rec.column("customizeField1", "Field one");
        rec.column("customizeField2", "Field two");
        rec.column("customizeField5", "Field five");
        rec.booleanColumn("sizeColorMatrixEnabled", true);
        // The variant's type picks how the column is written: a byte array goes in as a blob even
        // when it is empty, an int as a number, and anything else, such as an invalid variant, as
        // NULL.
        if (image.typeId() == QMetaType::QByteArray)
            rec.blobColumn("Image", image.toByteArray());
        else if (image.typeId() == QMetaType::Int)
            rec.integerColumn("Image", image.toInt());
        else
            rec.nullColumn("Image");
        // A fatal assertion in a helper returns from the helper alone, so after a failed insert
        // the commit below is skipped but the calling test still runs on.
        ASSERT_TRUE(db().insertRecord("Product", rec)) << db().errorMessage().toStdString();
        db().commit();
    }

    // A matrix for product 1 with sizes S, M (positions 1, 2), colours Red, Blue (0, 1) and a
    // quantity in every cell but Blue/M.
    void addMatrix() {
        // Sizes are found by Position, colours by the order they were added. The cells join size
        // rows 10 and 11 to colour rows 20 and 21: 10 with 20 is Red/S holding 4, 11 with 20 is
        // Red/M with 6, and 10 with 21 is Blue/S with 8.
        for (const QString& sql :
             {QString("insert into MatrixProfile (id, ProductID, ProfileName) values (1, 1, 'Scarf')"),
              QString("insert into MatrixSize (id, ProfileID, Size, Position) values (10, 1, 'S', 1)"),
              QString("insert into MatrixSize (id, ProfileID, Size, Position) values (11, 1, 'M', 2)"),
              QString("insert into MatrixColor (id, ProfileID, Color) values (20, 1, 'Red')"),
              QString("insert into MatrixColor (id, ProfileID, Color) values (21, 1, 'Blue')"),
              QString(
                  "insert into MatrixData (id, ProfileID, SizeID, ColorID, Data) values (1, 1, 10, 20, 4)"),
              QString(
                  "insert into MatrixData (id, ProfileID, SizeID, ColorID, Data) values (2, 1, 11, 20, 6)"),
              QString("insert into MatrixData (id, ProfileID, SizeID, ColorID, Data) values (3, 1, 10, 21, "
                      "8)")}) {
            db().sqlExecute(sql);
            ASSERT_FALSE(db().error()) << db().errorMessage().toStdString();
        }
        db().commit();
    }
};

TEST_F(ProductTest, LoadsEveryColumnIntoItsField) {
    addProduct(5, jpegBytes(4, 3));
    Product p;
    ASSERT_TRUE(p.loadProduct(5));
    EXPECT_EQ(p.id, 5);
    EXPECT_EQ(p.barcode, "2005");
    EXPECT_EQ(p.code, "P-5");
    EXPECT_EQ(p.description, "Wool 'Fine' scarf");
    EXPECT_EQ(p.cost, 2.35);
    EXPECT_EQ(p.sellingPrice, 9.99);
    EXPECT_EQ(p.colour, "Red");
    EXPECT_EQ(p.size, "XL");
    EXPECT_EQ(p.family, "Winter");
    EXPECT_EQ(p.category, "Scarves");
    EXPECT_TRUE(p.allowMarkUp);
    EXPECT_TRUE(p.allowMarkDown);
    EXPECT_TRUE(p.discountable);
    EXPECT_TRUE(p.Inventoried);
    EXPECT_TRUE(p.Discontinued);
    EXPECT_TRUE(p.MarkDelete);
    EXPECT_EQ(p.maxMarkDownValue, 7.5);
    EXPECT_EQ(p.maxMarkUpValue, 12.25);
    EXPECT_EQ(p.maxDiscountRate, 15);
    EXPECT_TRUE(p.Tax1Exempt);
    EXPECT_TRUE(p.Tax2Exempt);
    EXPECT_EQ(p.customizeField1, "Field one");
    EXPECT_EQ(p.customizeField2, "Field two");
    EXPECT_EQ(p.customizeField5, "Field five");
    EXPECT_TRUE(p.sizeColorMatrixEnabled);
    // The picture is compared by size because JPEG does not keep pixels exactly. Width and height
    // differ, so swapping them would fail.
    EXPECT_EQ(p.image.size(), QSize(4, 3));
}

TEST_F(ProductTest, TheModuleFunctionFillsTheRecordItIsGiven) {
    addProduct(5, jpegBytes(4, 3));
    Product p;
    p.qty = 3; // a working field the load keeps
    ASSERT_TRUE(ModDatabase::getProductObjectByID(p, 5));
    EXPECT_EQ(p.id, 5);
    EXPECT_EQ(p.description, "Wool 'Fine' scarf");
    EXPECT_EQ(p.qty, 3);
    Product none;
    EXPECT_FALSE(ModDatabase::getProductObjectByID(none, 6));
    EXPECT_EQ(none.id, 0);
}

TEST_F(ProductTest, PictureIsNoneWhenColumnIsEmptyNullOrNoPicture) {
    // QByteArray() and QVariant() take different ways through addProduct: the first is stored as
    // an empty blob, the second as a NULL column.
    const std::vector<std::pair<const char*, QVariant>> cases = {
        {"empty bytes", QByteArray()},
        {"NULL", QVariant()},
        {"the 0 a soft delete leaves", QVariant(0)},
        {"bytes that are no picture", QByteArray("not a jpeg")},
    };
    int id = 0;
    for (const auto& [name, image] : cases) {
        SCOPED_TRACE(name);
        addProduct(++id, image);
        Product p;
        p.image = QImage(2, 2, QImage::Format_RGB32); // a reload replaces the old picture
        ASSERT_TRUE(p.loadProduct(id));
        EXPECT_TRUE(p.image.isNull());
        EXPECT_EQ(p.description, "Wool 'Fine' scarf");
    }
}

TEST_F(ProductTest, FailedLoadLeavesTheRecordAsItWas) {
    addProduct(1, jpegBytes(6, 2));
    Product p;
    ASSERT_TRUE(p.loadProduct(1));
    // There is no product 99. The record already holds product 1, so fields cleared before the row
    // was found missing would show up below.
    EXPECT_FALSE(p.loadProduct(99));
    EXPECT_EQ(p.id, 1);
    EXPECT_EQ(p.code, "P-1");
    EXPECT_EQ(p.image.size(), QSize(6, 2));

    // The same failure on a record that was never loaded leaves the starting values: id 0, no
    // matrix and a zero line total.
    Product fresh;
    EXPECT_FALSE(fresh.loadProduct(99));
    EXPECT_EQ(fresh.id, 0);
    EXPECT_TRUE(fresh.code.isEmpty());
    EXPECT_FALSE(fresh.MarkDelete);
    EXPECT_EQ(fresh.lineTotal, platform::Currency());
    EXPECT_EQ(fresh.scMatrix, nullptr);
}

TEST_F(ProductTest, ReloadKeepsTheWorkingFields) {
    addProduct(1, QVariant());
    addProduct(2, QVariant());
    addMatrix();
    Product p;
    ASSERT_TRUE(p.loadProduct(1));
    p.loadMatrix();
    p.qty = 3;
    p.discount = "10%";
    p.sellingPriceAdjusted = 8.5;
    p.lineTotal = platform::Currency(22.95);
    p.matrixX = 1;
    p.matrixY = 2;
    // Kept for the last check, which compares pointers: the record must still refer to the same
    // matrix object after the reload.
    const auto matrix = p.scMatrix;
    ASSERT_TRUE(p.loadProduct(2));
    EXPECT_EQ(p.id, 2);
    EXPECT_EQ(p.qty, 3);
    EXPECT_EQ(p.discount, "10%");
    EXPECT_EQ(p.sellingPriceAdjusted, 8.5);
    EXPECT_EQ(p.lineTotal, platform::Currency(22.95));
    EXPECT_EQ(p.matrixX, 1);
    EXPECT_EQ(p.matrixY, 2);
    EXPECT_EQ(p.scMatrix, matrix);
}

TEST_F(ProductTest, LoadsTheChosenCellOfItsMatrix) {
    addProduct(1, QVariant());
    addMatrix();
    Product p;
    ASSERT_TRUE(p.loadProduct(1));
    // getMatrix() is called with no loadMatrix() before it, so it has to supply the matrix itself
    // and leave it in scMatrix, which the next line reads through.
    ASSERT_EQ(p.getMatrix(), p.scMatrix);
    EXPECT_EQ(p.scMatrix->ProductID, 1);

    struct Case {
        // x is the colour's position counted from 0, y the size's counted from 1.
        int x, y;
        bool found;
        const char* colour;
        const char* size;
        double quantity;
    };
    // A cell without a quantity row keeps what the last cell loaded.
    const std::vector<Case> cases = {
        {0, 1, true, "Red", "S", 4},   {0, 2, true, "Red", "M", 6},   {1, 1, true, "Blue", "S", 8},
        {1, 2, false, "Blue", "S", 8}, {5, 1, false, "Blue", "S", 8}, {0, 0, false, "Blue", "S", 8},
    };
    // The order of the cases matters: the last three find no cell and so still show Blue, S and 8
    // from the third. 1,2 is Blue/M without a row, 5,1 names a colour that does not exist, and 0,0
    // has no size at position 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.x << "," << c.y);
        p.matrixX = c.x;
        p.matrixY = c.y;
        EXPECT_EQ(p.loadMatrixData(), c.found);
        // The cell record does not keep its last value as the texts do: it is null after a miss,
        // so it tells a loaded cell from left-over texts.
        EXPECT_EQ(p.scMatrixData != nullptr, c.found);
        EXPECT_EQ(p.matrixColor, c.colour);
        EXPECT_EQ(p.matrixSize, c.size);
        EXPECT_EQ(p.matrixData, c.quantity);
    }
}

TEST_F(ProductTest, CellWithoutLoadedMatrixIsNone) {
    addProduct(1, QVariant());
    Product p;
    ASSERT_TRUE(p.loadProduct(1));
    // Product 1 has no matrix rows here and no matrix was loaded, so both calls must simply answer
    // that there is no cell.
    EXPECT_EQ(p.getMatrixData(), nullptr);
    EXPECT_FALSE(p.loadMatrixData());
}

} // namespace

TEST(PriceLimitTest, ThePriceIsTestedAgainstTheLimitsItsFlagsAllowAtItsCents) {
    const struct {
        const char* name;
        double price;
        bool allowDown;
        double lowest;
        bool allowUp;
        double highest;
        // The single answer expected: a price of 10 with a lowest of 11 and a highest of 9 breaks
        // both limits, and Lowest is reported.
        PriceLimit broken;
    } cases[] = {
        {"inside both limits", 20, true, 18, true, 35, PriceLimit::None},
        {"equal to both limits", 18.13, true, 18.13, true, 18.13, PriceLimit::None},
        {"a sum's noise under the lowest", 0.7 + 0.1, true, 0.8, false, 0, PriceLimit::None},
        {"a sum's noise over the highest", 0.1 + 0.2, false, 0, true, 0.3, PriceLimit::None},
        {"a cent under the lowest", 18.12, true, 18.13, false, 0, PriceLimit::Lowest},
        {"a cent over the highest", 20.01, false, 0, true, 20, PriceLimit::Highest},
        {"under a lowest whose flag is off", 12, false, 25, false, 0, PriceLimit::None},
        {"over a highest whose flag is off", 12, false, 0, false, 10, PriceLimit::None},
        {"an empty highest reads 0", 12, false, 0, true, 0, PriceLimit::Highest},
        {"both broken: the lowest first", 10, true, 11, true, 9, PriceLimit::Lowest},
        {"an old price past cents, read at them", 19.755, true, 19.76, false, 0, PriceLimit::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(priceLimitError(c.price, c.allowDown, c.lowest, c.allowUp, c.highest), c.broken) << c.name;
}
