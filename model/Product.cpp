// The product record: loading a product row by ID, its picture, and its size/colour matrix.
#include "model/Product.h"

#include "app/App.h"
#include "common/ModUtil.h"
#include "model/ClassSizeColorData.h"
#include "model/SizeColorMatrix.h"
#include "platform/Picture.h"

PriceLimit priceLimitError(double price, bool allowDown, double lowest, bool allowUp, double highest) {
    const auto cents = [](double amount) { return platform::Currency(ModUtil::roundToCents(amount)); };
    if (allowDown && cents(price) < cents(lowest))
        return PriceLimit::Lowest;
    if (allowUp && cents(price) > cents(highest))
        return PriceLimit::Highest;
    return PriceLimit::None;
}

bool Product::loadProduct(int productID) {
    auto rs =
        App::instance()->posDB->sqlSelect("select * from Product where ID = " + QString::number(productID));
    if (!rs || rs->eof())
        return false;
    const platform::RecordSet& row = *rs;
    id = row.field("ID").integerValue();
    code = row.field("ProductCode").stringValue();
    barcode = row.field("BarCode").stringValue();
    description = row.field("Description").stringValue();
    // Prices are sold in cents. A price stored with more by an earlier version (19.755) is read
    // at its cents, as the product window shows it and as a sale line keeps it, and so are its
    // limits: the price the cashier is shown is the one checked against them and charged.
    const auto price = [&row](const char* column) {
        return ModUtil::roundToCents(row.field(column).doubleValue());
    };
    cost = row.field("Cost").doubleValue();
    sellingPrice = price("SellingPrice");
    allowMarkDown = row.field("AllowMarkDown").booleanValue();
    allowMarkUp = row.field("AllowMarkUp").booleanValue();
    Inventoried = row.field("Inventoried").booleanValue();
    Discontinued = row.field("Discontinued").booleanValue();
    colour = row.field("Color").stringValue();
    size = row.field("Size").stringValue();
    category = row.field("ProductCategory").stringValue();
    family = row.field("Family").stringValue();
    discountable = row.field("Discountable").booleanValue();
    maxDiscountRate = row.field("MaxDiscountRate").doubleValue();
    maxMarkDownValue = price("MaxMarkDownValue");
    maxMarkUpValue = price("MaxMarkUpValue");
    MarkDelete = row.field("MarkDelete").booleanValue();
    Tax1Exempt = row.field("TaxExempt1").booleanValue();
    Tax2Exempt = row.field("TaxExempt2").booleanValue();
    customizeField1 = row.field("customizeField1").stringValue();
    customizeField2 = row.field("customizeField2").stringValue();
    customizeField5 = row.field("customizeField5").stringValue();
    sizeColorMatrixEnabled = row.field("SizeColorMatrixEnabled").booleanValue();
    // Decoded straight from the stored bytes; bytes that are no picture (a soft-deleted
    // product keeps a 0 there) give no picture.
    image = platform::pictureFromBytes(row.field("Image").blobValue());
    return true;
}

void Product::loadMatrix() {
    getMatrix();
}

std::shared_ptr<SizeColorMatrix> Product::getMatrix() {
    scMatrix = std::make_shared<SizeColorMatrix>();
    scMatrix->loadSizeColorMatrix(id);
    return scMatrix;
}

std::shared_ptr<ClassSizeColorData> Product::getMatrixData() {
    scMatrixData = scMatrix ? scMatrix->getMatrixData(matrixX, matrixY) : nullptr;
    return scMatrixData;
}

bool Product::loadMatrixData() {
    if (!getMatrixData())
        return false;
    matrixColor = scMatrixData->Color_;
    matrixSize = scMatrixData->Size;
    matrixData = scMatrixData->Data;
    return true;
}
