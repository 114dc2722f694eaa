// The product form on the real database: a listed product shown on every tab, the inventory
// tab's lists and totals, the form's fields as the user works in them with real keys, and the
// greyed form that Cancel and Delete leave.
#include <QHeaderView>
#include <QMimeData>
#include <QTest>
#include <functional>

#include "ProductWindowFixture.h"
#include "model/SizeColorMatrix.h"
#include "platform/FileDialog.h"
#include "platform/ImageWell.h"
#include "platform/Picture.h"
#include "products/WindowProductInfoEdit.h"

// Drives the product window over three products, two live and one deleted, that are seeded anew
// for each test. Most tests load a product with show() and read the controls back, so the expected
// texts come out of the window's own loading. Handlers are reached by real clicks and keys or by a
// direct call, and the isEditing flag tells whether the window took an action as an edit. Message
// boxes, file dialogs and entry boxes are answered through seams that hold the answer in advance,
// so it has to be set before the action that asks.
class ProductFormTest : public ProductWindowTest {
  protected:
    void SetUp() override {
        ProductWindowTest::SetUp();
        // The price needs both a thousands separator and a padded decimal on the form, and the
        // cost of 10 at the end of the row feeds the profit.
        addProduct(
            {1, "TS-RED", "Red shirt", "Red", "M", 1234.5, "Tops", "Shirts", "ABC123", false, false, 10});
        addProduct({2, "JN-01", "Jeans", "Blue", "32", 60, "Bottoms", "Pants", "", false, false, 30});
        // The first flag makes this the deleted product. Its code OLD-1 must therefore count as
        // free when another product takes it.
        addProduct({3, "OLD-1", "Old shirt", "Red", "S", 5, "Tops", "Shirts", "", true, false, 2});
    }
    void TearDown() override {
        // Done here and not at the end of a test, because TearDown also runs after a failed
        // ASSERT; an active seam would otherwise reach into the next test.
        platform::FileDialogSeam::deactivate();
        ProductWindowTest::TearDown();
    }
};

TEST_F(ProductFormTest, AListedProductIsShownOnEveryTab) {
    QImage picture(600, 300, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // AllowMarkDown is the one option set to 0, so a single load checks both an enabled and a
    // greyed amount field.
    exec("update Product set Discountable = 1, MaxDiscountRate = 15, AllowMarkUp = 1, MaxMarkUpValue = 2000, "
         "AllowMarkDown = 0, TaxExempt2 = 1, isConsignment = 1, consignerShare = 40, InventoryWatchList = 1, "
         "InventoryWatchListLevel = 3, customizeField1 = 'Cotton', Image = ? where ID = 1",
         {platform::pictureToJpeg(picture)});
    // The two layers give a balance of 5 + 3 = 8 and a cost of 5 × 2.5 + 3 × 10 = 42.50. The later
    // one also supplies the default supplier.
    addLayer(1, 1, 5, 2.5, "Older");
    addLayer(2, 1, 3, 10.0, "Newest");
    addMovement(1, 1, 2, -2, 40.0);
    addMovement(2, 1, 7, 1, 0.0);
    win().show();
    show(1);

    EXPECT_EQ(win().CurrentProductID, 1);
    EXPECT_TRUE(ctl("TabPanelProductInfo")->isEnabled());
    EXPECT_EQ(field("textProductCode")->text(), "TS-RED");
    EXPECT_EQ(field("textSellingPrice")->text(), "1,234.50");
    EXPECT_EQ(field("textCost")->text(), "10.00");
    EXPECT_EQ(combo("ComboBoxColor")->currentText(), "Red");
    EXPECT_EQ(combo("ComboBoxCustomize1")->currentText(), "Cotton");
    // (1234.5 - 10) / 1234.5 = 0.99190, so the profit is a share of the selling price and not of
    // the cost.
    EXPECT_EQ(label("StaticTextProfit"), "99.19%");
    // The stored picture was 600 wide; the well holds it at half that size.
    EXPECT_EQ(win().control<platform::ImageWell>("ImageWellProductImage")->image().width(), 300);
    // Option tab: boxes and the fields that follow them.
    EXPECT_TRUE(ticked("CheckBoxDiscountable"));
    EXPECT_EQ(field("EditFieldMaxDiscountRate")->text(), "15");
    EXPECT_TRUE(ctl("EditFieldMaxMarkUpValue")->isEnabled());
    EXPECT_FALSE(ctl("EditFieldMaxMarkDownValue")->isEnabled());
    EXPECT_FALSE(ctl("StaticTextMaxMarkDownValue")->isEnabled());
    EXPECT_EQ(field("EditFieldConsignerShare")->text(), "40.00");
    EXPECT_EQ(field("EditFieldWatchListLevel")->text(), "3");
    EXPECT_TRUE(ticked("cbTax2Exempt"));
    EXPECT_FALSE(ticked("cbDeleted"));
    EXPECT_FALSE(ctl("cbDeleted")->isEnabled()) << "a live product cannot be marked here";
    // Inventory tab: newest first, totals over the layers, type names painted from codes.
    EXPECT_EQ(column(0, "ListBoxInventoryList"), (QStringList{"2", "1"}));
    // These layers name no matrix cell, so the column falls back on the product's own size and
    // colour.
    EXPECT_EQ(list("ListBoxInventoryList")->cell(0, 7), "M/Red");
    EXPECT_EQ(label("StaticTextInventoryCounter"), "2 Items");
    EXPECT_EQ(label("StaticTextInventoryBalance"), "8");
    EXPECT_EQ(label("StaticTextInventoryCost"), "42.50");
    EXPECT_EQ(label("stTotalInventory"), "8");
    EXPECT_EQ(label("StaticTextInventoryTotalSells"), "40.00");
    EXPECT_EQ(label("StaticTextInventoryMovementCounter1"), "2 Items");
    EXPECT_EQ(win().defaultSupplier, "Newest");
    // Matrix: its first showing gives the product a profile, the next one draws it.
    EXPECT_EQ(count("select count(*) from MatrixProfile where ProductID = 1"), 1);
    EXPECT_EQ(label("stAssignedInventory"), "0");
    // Opening the tab a second time must find the profile already made; a count of 2 below would
    // mean that each showing adds one.
    win().setTabValue(3);
    win().setTabValue(4);
    EXPECT_EQ(count("select count(*) from MatrixProfile where ProductID = 1"), 1);
    EXPECT_EQ(column(0, "ListboxSize"), (QStringList{"L", "M", "NA", "S"}));
    EXPECT_FALSE(win().isEditing);
    EXPECT_FALSE(win().addingNewProduct);

    // A deleted product shows its mark, and the mark can be taken away.
    tick("cbIncludeDeletedItem", true);
    show(3);
    EXPECT_TRUE(ticked("cbDeleted"));
    EXPECT_TRUE(ctl("cbDeleted")->isEnabled());
}

TEST_F(ProductFormTest, InventoryTotalsCoverEveryLayerAndUnknownCellsShowNothing) {
    // 101 layers of 1 at 2.0 and one of 4 at 1.0 make 102 rows, a balance of 105 and a cost of 202
    // + 4 = 206. The list stops at 100 rows, so totals summed from the listed rows would come out
    // too low.
    for (int i = 1; i <= 101; ++i)
        addLayer(i, 2, 1, 2.0);
    addLayer(200, 2, 4, 1.0, "Cells", 1, 5, 9); // a size/colour cell that is not in the matrix
    addMovement(1, 2, 0, 1, 0.0);
    show(2);
    EXPECT_EQ(list("ListBoxInventoryList")->rowCount(), 100);
    EXPECT_EQ(label("StaticTextInventoryBalance"), "105");
    EXPECT_EQ(label("StaticTextInventoryCost"), "206.00");
    EXPECT_EQ(list("ListBoxInventoryList")->cell(0, 7), "");
    EXPECT_EQ(list("ListBoxInventoryList")->cell(1, 7), "32/Blue");
    EXPECT_EQ(win().defaultSupplier, "Cells");

    // A new product shows an empty history.
    win().cmdNewProduct_Action();
    EXPECT_EQ(list("ListBoxInventoryList")->rowCount(), 0);
    EXPECT_EQ(label("StaticTextInventoryBalance"), "0");
    EXPECT_EQ(label("StaticTextInventoryTotalSells"), "0.00");
    // The supplier has to go back to Default, or the new product would inherit "Cells" from the
    // product shown before.
    EXPECT_EQ(win().defaultSupplier, "Default");
}

TEST_F(ProductFormTest, TabAndReturnMoveAroundTheFieldsWithRealKeys) {
    win().show();
    win().activateWindow();
    // A widget reports hasFocus only while its window is active, so the focus checks below depend
    // on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&win()));
    show(2);
    auto* code = field("textProductCode");
    code->setFocus();
    QTest::keyClick(code->editor(), Qt::Key_Tab);
    EXPECT_TRUE(field("textDescription")->editor()->hasFocus());
    EXPECT_EQ(code->text(), "JN-01") << "no tab typed";
    QTest::keyClick(field("textDescription")->editor(), Qt::Key_Return);
    EXPECT_TRUE(field("textBarcode")->editor()->hasFocus());
    EXPECT_EQ(field("textDescription")->text(), "Jeans") << "no line break";
    EXPECT_FALSE(win().isEditing) << "moving is no edit";

    // Money fields refuse letters silently; a digit is an edit; Tab reformats before moving.
    auto* cost = field("textCost");
    cost->setFocus();
    // Text set by the program is no edit: isEditing is still false after this and the two refused
    // keys, and turns true only with the typed 0, which makes 50.
    cost->setText("5");
    QTest::keyClicks(cost->editor(), "x-");
    EXPECT_EQ(cost->text(), "5");
    EXPECT_FALSE(win().isEditing);
    QTest::keyClick(cost->editor(), Qt::Key_0);
    EXPECT_TRUE(win().isEditing);
    QTest::keyClick(cost->editor(), Qt::Key_Tab);
    EXPECT_EQ(cost->text(), "50.00");
    EXPECT_TRUE(field("textSellingPrice")->editor()->hasFocus());

    // Shift goes back, past the cost to the barcode.
    platform::KeyboardState::setKeyDown(platform::KeyCodes::Shift, true);
    // The handler is called directly with character 9, Tab, and reads Shift from the keyboard
    // state. True means the key was used up, so no tab lands in the field.
    EXPECT_TRUE(win().textSellingPrice_KeyDown(QString(QChar(9))));
    // Shift is released before the next handler call, which expects a plain Return to move
    // forward.
    platform::KeyboardState::setKeyDown(platform::KeyCodes::Shift, false);
    EXPECT_TRUE(field("textBarcode")->editor()->hasFocus());
    // The last combo box comes back to the code with the caret after its text.
    EXPECT_TRUE(win().ComboBoxCustomize1_KeyDown(QString(QChar(13))));
    EXPECT_TRUE(code->editor()->hasFocus());
    EXPECT_EQ(code->selStart(), 5);
}

TEST_F(ProductFormTest, TheCodeMarkShowsAnotherLiveProductsCode) {
    show(2);
    struct Case {
        const char* code;
        bool mark;
    };
    // Product 2 is shown, so its own JN-01 is no clash. Letter case and a blank at the end do not
    // hide a clash, while blanks alone are no code. The last entry would match every row if it
    // were pasted into the SQL as it stands; it has to be compared as plain text.
    const Case cases[] = {{"TS-RED", true},   {"JN-01", false}, {"OLD-1", false},       {"ts-red", true},
                          {"TS-RED ", true},  {"   ", false},   {"x' or '1'='1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        field("textProductCode")->setText(c.code);
        win().textProductCode_LostFocus();
        // isHidden gives the sign's own state, whereas isVisible is also false whenever the window
        // around it is not on screen.
        EXPECT_EQ(!ctl("stProductCodeError")->isHidden(), c.mark);
    }
    exec("update Product set ProductCode = 'O''Neil' where ID = 1");
    field("textProductCode")->setText("O'Neil");
    win().textProductCode_LostFocus();
    EXPECT_FALSE(ctl("stProductCodeError")->isHidden()) << "a code with a quote is checked too";
}

TEST_F(ProductFormTest, OptionBoxesSwitchTheirFieldsAndNumberFieldsTakeOnlyAmounts) {
    show(2);
    tick("CheckBoxIsConsignment", true);
    EXPECT_TRUE(ctl("EditFieldConsignerShare")->isEnabled());
    tick("CheckBoxIsConsignment", false);
    EXPECT_FALSE(ctl("EditFieldConsignerShare")->isEnabled());
    EXPECT_FALSE(ctl("StaticTextConsignerShare")->isEnabled());
    tick("CheckBoxWatchList", false);
    EXPECT_FALSE(ctl("EditFieldWatchListLevel")->isEnabled());
    // True means the key is swallowed. A letter, a minus and Tab are all swallowed and leave
    // isEditing alone; the "%" further down is let through and counts as an edit.
    EXPECT_TRUE(win().EditFieldMaxMarkDownValue_KeyDown("a"));
    EXPECT_TRUE(win().EditFieldMaxMarkDownValue_KeyDown("-"));
    EXPECT_TRUE(win().EditFieldMaxMarkDownValue_KeyDown(QString(QChar(9))));
    EXPECT_FALSE(win().isEditing);
    EXPECT_FALSE(win().EditFieldConsignerShare_KeyDown("%"));
    EXPECT_TRUE(win().isEditing);
    // Cleared so that the next check can only pass through the press on the box, not through the
    // key before it.
    win().isEditing = false;
    EXPECT_FALSE(win().CheckBoxInventoried_MouseDown(0, 0));
    EXPECT_TRUE(win().isEditing);
}

TEST_F(ProductFormTest, APressOnAMatrixHeadingNeverSortsTheGrid) {
    win().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&win()));
    show(1);
    win().setTabValue(3);
    auto* grid = list("ListboxMatrix");
    grid->setColumnCount(2);
    grid->setHeadings({" ", "M"});
    // Red stands above Blue on purpose: an ascending sort on the first column would swap them.
    grid->addRow(QStringList{"Red", "2"});
    grid->addRow(QStringList{"Blue", "1"});
    QHeaderView* header = grid->view()->horizontalHeader();
    // The click lands 5 pixels inside the first heading, at half its height, where a sortable
    // header would react.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    EXPECT_EQ(column(0, "ListboxMatrix"), (QStringList{"Red", "Blue"}));
}

// Cancel and Delete leave the form empty and greyed. What the manager still reaches there (a
// "+" beside a list, a label, the picture, a box, a list's change) is no edit: the press in the
// product list and its arrow keys ask nothing, and the product shown before is stored as it was.
// (An unqueued question would be answered Yes and store the emptied form.)
TEST_F(ProductFormTest, NothingDoneToAGreyedFormIsStoredOverTheProductItShowed) {
    platform::FileDialogSeam::activate();
    // The ticked box and the picture make the row differ from an empty form, so storing the greyed
    // form over it would change the text compared below.
    exec("update Product set Discountable = 1, Image = ? where ID = 1",
         {platform::pictureToJpeg(QImage(QSize(40, 20), QImage::Format_RGB32))});
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString picturePath = folder() + "/p.png";
    ASSERT_TRUE(picture.save(picturePath));
    win().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&win()));
    // One text stands for the whole row, with the picture reduced to its length. In SQL a null
    // joined with || makes the result null, so a lost picture changes the text as well.
    const auto stored = [this] {
        return rows(
            "select ProductCode || '|' || Description || '|' || SellingPrice || '|' || Color || '|' || "
            "Discountable || '|' || sizeColorMatrixEnabled || '|' || MarkDelete || '|' || "
            "length(Image) from Product where ID = 1");
    };
    const auto press = [this](int row) {
        QTest::mouseClick(list()->view()->viewport(), Qt::LeftButton, {},
                          QPoint(200, list()->view()->rowViewportPosition(row) + 5));
    };
    int added = 0;
    // The counter gives each call a new name, since Color is not emptied between passes and a
    // repeated value would prove nothing.
    const auto addValue = [&] {
        const QString value = QString("Mauve %1").arg(++added);
        // The driver refers to the local value, so the dialog has to open and close within the
        // click below, before this function returns.
        platform::ModalSeam::setDriver([&](QWidget* w) {
            auto* field = static_cast<SmallEntryDialog*>(w)->EditField1()->lineEdit();
            QTest::keyClicks(field, value);
            QTest::keyClick(field, Qt::Key_Return);
        });
        QTest::mouseClick(win().controlWidget("cmdAddProductValue", 2), Qt::LeftButton);
        flushDeletes();
        return value;
    };

    struct Step {
        const char* name;
        std::function<void()> run;
    };
    const Step befores[] = {
        {"Cancel", [&] { win().cmdCancel_Action(); }},
        {"New, then Cancel",
         [&] {
             win().cmdNewProduct_Action();
             win().cmdCancel_Action();
         }},
        {"Delete, then Show All",
         [&] {
             // The Yes is queued first because the question is asked inside the delete call.
             platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
             win().cmdDelete_Action();
             win().showAllProduct();
         }},
    };
    // Each of these six actions runs after each of the three ways to grey the form, 18 passes in
    // all.
    const Step roads[] = {
        {"the plus beside Color",
         [&] {
             const QString value = addValue();
             EXPECT_EQ(count("select count(*) from Color where item = ?", {value}), 1);
             EXPECT_EQ(combo("ComboBoxColor")->currentText(), "") << "the greyed form shows none of it";
         }},
        {"a label renamed",
         [&] {
             platform::ModalSeam::setDriver([](QWidget* w) {
                 auto* field = static_cast<SmallEntryDialog*>(w)->EditField1()->lineEdit();
                 QTest::keyClicks(field, "Shade");
                 QTest::keyClick(field, Qt::Key_Return);
             });
             QTest::mouseClick(ctl("StaticTextProductInfoColor"), Qt::LeftButton);
             flushDeletes();
             EXPECT_EQ(label("StaticTextProductInfoColor"), "Shade");
         }},
        {"a picture chosen",
         [&] {
             platform::FileDialogSeam::queueAnswer(picturePath);
             QTest::mouseClick(ctl("cmdAddProductImage"), Qt::LeftButton);
         }},
        {"a picture dropped",
         [&] {
             QMimeData mime;
             mime.setImageData(picture);
             platform::DragItem item;
             // The item only points to the mime data, which therefore has to outlive the handler
             // call.
             item.mime = &mime;
             win().ImageWellProductImage_DropObject(item, 0);
         }},
        {"boxes pressed",
         [&] {
             // Both boxes belong to columns that stored() reads, so a tick that reached the
             // product would show there.
             QTest::mouseClick(ctl("CheckBoxDiscountable"), Qt::LeftButton);
             QTest::mouseClick(ctl("cbEnableSizeColorMatrix"), Qt::LeftButton);
         }},
        {"a list's value changed", [&] { combo("ComboBoxSize")->setListIndex(0); }},
    };
    for (const Step& before : befores) {
        for (const Step& road : roads) {
            SCOPED_TRACE(std::string(before.name) + ", then " + road.name);
            // Takes back the mark left by a Delete pass, so every pass starts from a live product
            // 1.
            exec("update Product set MarkDelete = 0 where ID = 1");
            show(1);
            before.run();
            // Taken after the form is greyed, because Delete itself changes MarkDelete; only what
            // the action and the presses in the list do is compared.
            const QStringList was = stored();
            const int updates = events(4);
            platform::MessageBoxSeam::clearShown();
            road.run();
            EXPECT_FALSE(win().isEditing);
            EXPECT_TRUE(win().control<platform::ImageWell>("ImageWellProductImage")->image().isNull());
            // The product's own row when the list still holds it (the selected one), else another.
            const int row = static_cast<int>(listed().indexOf("1"));
            // After Delete the product may be gone from the list, and indexOf then gives -1; the
            // first row is pressed instead.
            press(row >= 0 ? row : 0);
            list()->view()->setFocus();
            QTest::keyClick(list()->view(), Qt::Key_Up);
            EXPECT_EQ(shown(), QStringList{});
            EXPECT_EQ(stored(), was);
            EXPECT_EQ(events(4), updates);
        }
    }

    // After New the form holds the new product: the value added is its edit, and Yes to the
    // question stores it as a new product, not over the one shown before.
    exec("update Product set MarkDelete = 0 where ID = 1");
    show(1);
    const QStringList was = stored();
    win().cmdNewProduct_Action();
    const QString value = addValue();
    EXPECT_TRUE(win().isEditing);
    platform::MessageBoxSeam::clearShown();
    // Leaving for product 2 raises the question, and with no answer queued it counts as Yes.
    press(static_cast<int>(listed().indexOf("2")));
    EXPECT_EQ(shown(), QStringList{"Do you want to save your current product?"});
    EXPECT_EQ(stored(), was);
    // The seeded products end at 3, so the new one is 4; a row stored by one of the cancelled
    // forms above would have taken that number.
    EXPECT_EQ(rows("select Color from Product where ID = 4"), QStringList{value});
}
