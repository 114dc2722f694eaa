// A barcode is one product's by its name key (any letter case, blanks at the ends, composed or
// decomposed accents): the product form's Save and the import refuse one another live product
// holds so written, and the register, which compares a scan by the same key, then sells the one
// product that holds it.
#include "platform/EditField.h"
#include "products/ProductWindow.h"
#include "register/PosSaleFixture.h"
#include "setup/ImportData.h"

namespace {

class PosBarcodeCaseTest : public PosSaleTest {};

TEST_F(PosBarcodeCaseTest, ABarcodeRefusedInAnotherCaseScansTheOneProduct) {
    addProduct({1, "MUG", 10.0, "MUG1", "MUG"});
    addProduct({2, "PLATE", 20.0, "PL1", "PLATE"});
    addProduct({3, "ÄPPLE", 5.0, "ÅÄÖ1", "ÄPPLE"});
    addProduct({4, "KAKA", 3.0, "K1", "KAKA"});
    for (int id : {1, 2, 3, 4})
        addLayer(id, 5, 1.0);

    ProductWindow& products = *ProductWindow::instance();
    const auto saveBarcode = [&](int productID, const QString& barcode) {
        products.showAllProduct();
        auto* list = products.listBox("ListBoxProductList");
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->cell(r, 0).toInt() == productID)
                list->setListIndex(r);
        products.editField("textBarcode")->setText(barcode);
        products.isEditing = true;
        platform::MessageBoxSeam::clearShown();
        products.cmdConfirm_Action();
        return platform::MessageBoxSeam::shown();
    };
    EXPECT_EQ(saveBarcode(2, "mug1"), QStringList{"Same barcode already exist!"});
    EXPECT_EQ(saveBarcode(4, "åäö1"), QStringList{"Same barcode already exist!"});
    // A blank at the end and a decomposed accent are the same barcode too.
    EXPECT_EQ(saveBarcode(2, "MUG1 "), QStringList{"Same barcode already exist!"});
    EXPECT_EQ(saveBarcode(4, "A\u030Aa\u0308o\u0308" "1"), QStringList{"Same barcode already exist!"});
    ProductWindow::destroyInstance();

    QStringList mug(26), apple(26), decomposed(26);
    mug[2] = "Mug1";
    mug[3] = "MUG-COPY";
    apple[2] = "åÄö1";
    apple[3] = "ÄPPLE-COPY";
    decomposed[2] = "A\u030Aa\u0308o\u0308" "1";
    decomposed[3] = "ÄPPLE-PASTED";
    const ImportData::Outcome out = ImportData::importProducts({mug, apple, decomposed});
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.skipped, 3);
    EXPECT_EQ(rows("select ID || ':' || Barcode from Product order by ID"),
              (QStringList{"1:MUG1", "2:PL1", "3:ÅÄÖ1", "4:K1"}));

    typeAndReturn("mug1");
    typeAndReturn("åäö1");
    typeAndReturn("MUG1 ");
    typeAndReturn("A\u030Aa\u0308o\u0308" "1");
    // Each scan sold the one product again, on its line.
    ASSERT_EQ(lines().rowCount(), 2);
    EXPECT_EQ(line(0), "1|MUG|MUG|2|10.00|0.00|20.00");
    EXPECT_EQ(line(1), "3|ÄPPLE|ÄPPLE|2|5.00|0.00|10.00");
}

} // namespace
