// Storing the product form on the real database: new and copied products, edits, the checks
// and messages of Save, batch updates, deletes in both modes, Cancel, the list's save question
// (real mouse press and arrow key), a form kept through every refill of the list, and stores
// that fail half-way (forced by triggers).
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "ProductWindowFixture.h"
#include "common/ModUtil.h"
#include "platform/ImageWell.h"
#include "platform/Picture.h"
#include "platform/Timer.h"
#include "products/StockDialogs.h"

class ProductSaveTest : public ProductWindowTest {
  protected:
    void SetUp() override {
        ProductWindowTest::SetUp();
        addProduct({1, "TS-RED", "Red shirt", "Red", "M", 20, "Tops", "Shirts", "ABC123", false, false, 8});
        addProduct({2, "JN-01", "Jeans", "Blue", "32", 60, "Bottoms", "Pants", "", false, false, 30});
        addProduct({3, "OLD-1", "Old shirt", "Red", "S", 5, "Tops", "Shirts", "GONE1", true, false, 2});
    }
    void answer(int a) { platform::MessageBoxSeam::queueAnswer(a); }
    // A trigger that refuses inserts into (or updates of) a table.
    void refuse(const QString& name, const QString& when) {
        exec("create trigger " + name + " " + when + " begin select raise(abort, 'refused by test'); end");
    }
    QString product(int id, const QString& columns) {
        const QStringList r = rows("select " + columns + " from Product where ID = ?", {id});
        return r.isEmpty() ? QString("<none>") : r.first();
    }
};

TEST_F(ProductSaveTest, ANewProductIsStoredWholeWithItsSearchRowEventAndMatrix) {
    tick("cbIncludeDeletedItem", true);
    show(3); // a deleted, tax-exempt product shown before New Product
    exec("update Product set TaxExempt1 = 1 where ID = 3");
    tick("cbTax1Exempt", true);
    win().cmdNewProduct_Action();
    EXPECT_EQ(win().CurrentProductID, -1);
    EXPECT_TRUE(win().addingNewProduct);
    EXPECT_FALSE(win().isEditing);
    EXPECT_TRUE(ticked("CheckBoxInventoried"));
    EXPECT_FALSE(ticked("cbTax1Exempt")) << "a new product starts from the default options";
    EXPECT_FALSE(ticked("cbDeleted"));
    EXPECT_EQ(field("EditFieldConsignerShare")->text(), "0");
    EXPECT_EQ(combo("ComboBoxColor")->currentText(), "NA");
    EXPECT_EQ(combo("ComboBoxFamily")->currentText(), "Default");
    win().setTabValue(3);
    EXPECT_EQ(count("select count(*) from MatrixProfile where ProductID = -1"), 0);
    win().setTabValue(0);

    field("textProductCode")->setText("NEW-1");
    field("textDescription")->setText("New tee");
    field("textSellingPrice")->setText("12.50");
    combo("ComboBoxColor")->setText("Teal");
    combo("ComboBoxSize")->setText("  ");
    win().cmdConfirm_Action();
    EXPECT_EQ(shown().last(), "Product Saved");
    EXPECT_EQ(win().CurrentProductID, 4);
    EXPECT_FALSE(win().addingNewProduct);
    EXPECT_EQ(product(4, "ProductCode, SellingPrice, Color, MarkDelete, TaxExempt1, Inventoried, version"),
              "NEW-1|12.5|Teal|0|0|1|1");
    EXPECT_EQ(count("select count(*) from SearchTable where id = 4"), 1);
    EXPECT_EQ(count("select count(*) from MatrixProfile where ProductID = 4"), 1);
    EXPECT_EQ(eventTexts(3), QStringList{"ID:4, CODE:NEW-1"});
    EXPECT_EQ(count("select count(*) from Color where item = 'Teal'"), 1) << "offered to the lookup list";
    EXPECT_EQ(count("select count(*) from Size where trim(item) = ''"), 0) << "blank texts are not offered";

    // The ID of a removed product is never used again.
    exec("delete from Product where ID = 4");
    win().cmdNewProduct_Action();
    field("textProductCode")->setText("NEW-2");
    win().cmdConfirm_Action();
    EXPECT_EQ(win().CurrentProductID, 5);
}

TEST_F(ProductSaveTest, ACopyKeepsTheFieldsButNotTheBarcodeNorTheDeletedMark) {
    tick("cbIncludeDeletedItem", true);
    show(3);
    win().cmdCopyAsNewProduct_Action();
    EXPECT_EQ(field("textProductCode")->text(), "OLD-1");
    EXPECT_EQ(field("textBarcode")->text(), "");
    EXPECT_EQ(win().CurrentProductID, -1);
    win().cmdConfirm_Action();
    EXPECT_EQ(shown().last(), "Product Saved");
    EXPECT_EQ(product(4, "ProductCode, Description, MarkDelete, Barcode"), "OLD-1|Old shirt|0|");
}

// Cancel and Delete leave a form that holds nothing of the product shown: no option, no stock,
// no row of the list chosen. Copy as new product refuses such a form, so no product is stored
// with the hidden options of the one shown before; a copy of a shown product takes that
// product's values, and a new product starts from the defaults.
TEST_F(ProductSaveTest, AnEmptiedFormHoldsNothingAndCopiesNothing) {
    exec("update Product set TaxExempt1 = 1, TaxExempt2 = 1, isConsignment = 1, consignerShare = 50, "
         "InventoryWatchList = 1, InventoryWatchListLevel = 3, Discountable = 1, MaxDiscountRate = 20, "
         "AllowMarkDown = 1, MaxMarkDownValue = 15, AllowMarkUp = 1, MaxMarkUpValue = 40, Discontinued = 1, "
         "sizeColorMatrixEnabled = 1 where ID = 1");
    addLayer(1, 1, 7, 8.0);
    const char* const boxes[] = {"cbTax1Exempt",      "cbTax2Exempt",          "CheckBoxIsConsignment",
                                 "CheckBoxWatchList", "CheckBoxDiscountable",  "CheckBoxAllowMarkDown",
                                 "CheckBoxAllowMarkUp", "CheckBoxDiscontinued", "CheckBoxInventoried",
                                 "cbDeleted",         "cbEnableSizeColorMatrix"};
    const char* const numbers[] = {"EditFieldMaxDiscountRate", "EditFieldMaxMarkDownValue",
                                   "EditFieldMaxMarkUpValue", "EditFieldConsignerShare", "EditFieldWatchListLevel"};
    const char* const stock[] = {"StaticTextInventoryBalance", "stTotalInventory"};
    const struct {
        const char* name;
        std::function<void()> empty;
    } roads[] = {
        {"Cancel", [&] { win().cmdCancel_Action(); }},
        {"Delete",
         [&] {
             answer(platform::MsgYes);
             win().cmdDelete_Action();
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        exec("update Product set MarkDelete = 0 where ID = 1");
        exec("delete from Product where ID > 3");
        show(1);
        ASSERT_TRUE(ticked("cbTax1Exempt"));
        ASSERT_EQ(field("EditFieldWatchListLevel")->text(), "3");
        ASSERT_EQ(label("StaticTextInventoryBalance"), "7");
        road.empty();
        for (const char* box : boxes)
            EXPECT_FALSE(ticked(box)) << box;
        for (const char* number : numbers)
            EXPECT_EQ(field(number)->text(), "") << number;
        for (const char* total : stock)
            EXPECT_EQ(label(total), "0") << total;
        EXPECT_EQ(list("ListBoxInventoryList")->rowCount(), 0);
        EXPECT_EQ(label("StaticTextProfit"), "");
        EXPECT_EQ(list()->listIndex(), -1) << "no row stays chosen beside the empty form";

        const int beeps = platform::MessageBoxSeam::beeps();
        win().cmdCopyAsNewProduct_Action();
        EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1) << "nothing to copy";
        EXPECT_FALSE(win().addingNewProduct);
        EXPECT_FALSE(ctl("TabPanelProductInfo")->isEnabled());
        field("textProductCode")->setText("NEWP");
        win().cmdConfirm_Action();
        EXPECT_EQ(count("select count(*) from Product"), 3) << "the greyed form stores nothing";

        // A copy of the plain product shown next takes its options, none of the first one's.
        show(2);
        win().cmdCopyAsNewProduct_Action();
        field("textProductCode")->setText("NEWP");
        field("textCost")->setText("3");
        field("textSellingPrice")->setText("9");
        win().cmdConfirm_Action();
        EXPECT_EQ(rows("select ProductCode, Cost, SellingPrice, Color, Size, Family, ProductCategory, TaxExempt1, "
                       "TaxExempt2, isConsignment, consignerShare, InventoryWatchList, "
                       "InventoryWatchListLevel, MaxDiscountRate, Discontinued, Inventoried from Product "
                       "where ID > 3"),
                  QStringList{"NEWP|3|9|Blue|32|Bottoms|Pants|0|0|0|0|0|0|0|0|1"});
    }
}

TEST_F(ProductSaveTest, SaveChecksLimitsShareAndBarcode) {
    struct Case {
        const char* name;
        std::function<void(ProductSaveTest&)> setup;
        const char* message;
    };
    const Case cases[] = {
        {"price below the lowest",
         [](ProductSaveTest& t) {
             t.tick("CheckBoxAllowMarkDown", true);
             t.field("EditFieldMaxMarkDownValue")->setText("10.01");
             t.field("textSellingPrice")->setText("10.00");
         },
         "Lowest price error!"},
        {"both limits wrong: the lowest first",
         [](ProductSaveTest& t) {
             t.tick("CheckBoxAllowMarkDown", true);
             t.tick("CheckBoxAllowMarkUp", true);
             t.field("EditFieldMaxMarkDownValue")->setText("11");
             t.field("EditFieldMaxMarkUpValue")->setText("9");
             t.field("textSellingPrice")->setText("10.00");
         },
         "Lowest price error!"},
        {"price above the highest",
         [](ProductSaveTest& t) {
             t.tick("CheckBoxAllowMarkUp", true);
             t.field("EditFieldMaxMarkUpValue")->setText("20.00");
             t.field("textSellingPrice")->setText("20.01");
         },
         "Highest price error!"},
        {"share above 100", [](ProductSaveTest& t) { t.field("EditFieldConsignerShare")->setText("100.5"); },
         "Consigner Share must between 0 to 100"},
        {"a live product's barcode", [](ProductSaveTest& t) { t.field("textBarcode")->setText("ABC123"); },
         "Same barcode already exist!"},
        {"a price no shop charges", [](ProductSaveTest& t) { t.field("textSellingPrice")->setText("100000000"); },
         "Selling Price must be between 0.00 and 99,999,999.99."},
        {"a pasted cost that is no number", [](ProductSaveTest& t) { t.field("textCost")->setText("nan"); },
         "Cost \"nan\" is not a number."},
        {"a negative discount rate", [](ProductSaveTest& t) { t.field("EditFieldMaxDiscountRate")->setText("-5"); },
         "Max discount rate must be between 0 and 100."},
        {"a watch level past any stock",
         [](ProductSaveTest& t) { t.field("EditFieldWatchListLevel")->setText("3000000000"); },
         "Watch list level must be between 0 and 999,999."},
        {"a share past any rate", [](ProductSaveTest& t) { t.field("EditFieldConsignerShare")->setText("1000.5"); },
         "Consigner's Share must be between -1,000 and 1,000."},
        {"a share with an exponent", [](ProductSaveTest& t) { t.field("EditFieldConsignerShare")->setText("1e2"); },
         "Consigner's Share \"1e2\" is not a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win().cmdNewProduct_Action();
        field("textProductCode")->setText("CHK");
        c.setup(*this);
        const int beeps = platform::MessageBoxSeam::beeps();
        win().cmdConfirm_Action();
        EXPECT_EQ(shown().last(), c.message);
        EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1);
        EXPECT_TRUE(win().addingNewProduct);
        EXPECT_EQ(count("select count(*) from Product"), 3);
    }
    // Limits met exactly, a share of 100 and a deleted product's barcode (quote included) pass.
    win().cmdNewProduct_Action();
    field("textProductCode")->setText("OK");
    tick("CheckBoxAllowMarkDown", true);
    field("EditFieldMaxMarkDownValue")->setText("10");
    field("textSellingPrice")->setText("10");
    field("EditFieldConsignerShare")->setText("100");
    exec("update Product set Barcode = 'G''ONE' where ID = 3");
    field("textBarcode")->setText("G'ONE");
    win().cmdConfirm_Action();
    EXPECT_EQ(shown().last(), "Product Saved");
    EXPECT_EQ(product(4, "Barcode"), "G'ONE");

    // Nothing to save: silent.
    const int before = static_cast<int>(shown().size());
    win().cmdConfirm_Action();
    EXPECT_EQ(shown().size(), before);
}

TEST_F(ProductSaveTest, AnEditIsWrittenWithItsEventsAndTheDeletedMarkAsShown) {
    show(1);
    field("textSellingPrice")->setText("20.00");
    field("textDescription")->setText("Red shirt, long");
    win().isEditing = true;
    win().cmdConfirm_Action();
    EXPECT_EQ(shown().last(), "Product Saved");
    EXPECT_EQ(events(10), 0) << "an unchanged price";
    EXPECT_EQ(eventTexts(4), QStringList{"ID:1, CODE:TS-RED"});
    field("textSellingPrice")->setText("1,300.00");
    win().isEditing = true;
    win().cmdConfirm_Action();
    EXPECT_EQ(eventTexts(10), QStringList{"ID:1, CODE:TS-RED from: 20.00 to:1,300.00"});
    EXPECT_EQ(product(1, "Description, SellingPrice"), "Red shirt, long|1300");
    EXPECT_FALSE(win().isEditing);

    tick("cbIncludeDeletedItem", true);
    show(3);
    win().isEditing = true;
    win().cmdConfirm_Action();
    EXPECT_EQ(product(3, "MarkDelete"), "1") << "still shown deleted, still stored deleted";
    tick("cbDeleted", false);
    win().isEditing = true;
    win().cmdConfirm_Action();
    EXPECT_EQ(product(3, "MarkDelete"), "0");
}

// A price retyped with real clicks and keys is stored as typed: a letter in it beeps and is left
// out, so what the field shows is what is stored (20.00 retyped "1e999" is 1999, not 20.001999).
TEST_F(ProductSaveTest, ARetypedPriceIsStoredAsTyped) {
    win().show();
    win().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&win()));
    const struct {
        bool doubleClick;
        const char* field;
        const char* typed;
        const char* shown;
        int beeps;
        const char* stored;
    } cases[] = {
        {false, "textSellingPrice", "1e999", "1999", 1, "1999|8"},
        {true, "textSellingPrice", "39,5", "39,5", 0, "39.5|8"},
        {false, "textCost", "2.25", "2.25", 0, "39.5|2.25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        show(1);
        QWidget* ed = field(c.field)->editor();
        if (c.doubleClick) {
            QTest::mouseDClick(ed, Qt::LeftButton, {}, QPoint(15, 10));
        } else {
            QTest::mouseClick(ed, Qt::LeftButton, {}, QPoint(15, 10));
            QTest::keyClick(ed, Qt::Key_A, Qt::ControlModifier);
        }
        const int beeps = platform::MessageBoxSeam::beeps();
        QTest::keyClicks(ed, c.typed);
        EXPECT_EQ(field(c.field)->text(), c.shown);
        EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + c.beeps);
        win().cmdConfirm_Action();
        EXPECT_EQ(shown().last(), "Product Saved");
        EXPECT_EQ(product(1, "SellingPrice, Cost"), c.stored);
    }
}

// The money fields take cents, typed with real keys or pasted, in either decimal convention.
// More decimals or an exponent are refused aloud at Save, naming the field, and nothing is
// stored: Return leaves the text as typed for Save to name rather than rounding it silently.
TEST_F(ProductSaveTest, MoneyFieldsTakeCentsAndRefuseMoreAloud) {
    win().show();
    win().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&win()));
    enum Entry { Type, Paste };
    const struct {
        const char* field;
        const char* text;
        Entry entry;
        const char* shown;   // the field's text after the keys
        const char* message; // what Save says
        const char* stored;  // SellingPrice, Cost, MaxMarkDownValue, MaxMarkUpValue after Save
    } cases[] = {
        {"textSellingPrice", "19.755", Type, "19.755", "Selling Price \"19.755\" has more than two decimals.",
         "20|8|1|5000"},
        {"textSellingPrice", "1e3", Type, "13.00", "Product Saved", "13|8|1|5000"}, // the key e beeps
        {"textSellingPrice", "1e3", Paste, "1e3", "Selling Price \"1e3\" is not a number.", "20|8|1|5000"},
        {"textSellingPrice", "19.75", Type, "19.75", "Product Saved", "19.75|8|1|5000"},
        {"textSellingPrice", "19.7500", Type, "19.75", "Product Saved", "19.75|8|1|5000"},
        {"textSellingPrice", "1 234,50", Paste, "1,234.50", "Product Saved", "1234.5|8|1|5000"},
        {"textSellingPrice", "1234,50", Type, "1,234.50", "Product Saved", "1234.5|8|1|5000"},
        {"textCost", "4.255", Type, "4.255", "Cost \"4.255\" has more than two decimals.", "20|8|1|5000"},
        {"textCost", "1,255", Paste, "1,255", "Cost \"1,255\" has more than two decimals.", "20|8|1|5000"},
        {"textCost", "2e1", Paste, "2e1", "Cost \"2e1\" is not a number.", "20|8|1|5000"},
        {"textCost", "4,25", Type, "4.25", "Product Saved", "20|4.25|1|5000"},
        {"EditFieldMaxMarkDownValue", "19.755", Type, "19.755",
         "Lowest price \"19.755\" has more than two decimals.", "20|8|1|5000"},
        {"EditFieldMaxMarkDownValue", "1e1", Paste, "1e1", "Lowest price \"1e1\" is not a number.",
         "20|8|1|5000"},
        {"EditFieldMaxMarkDownValue", "19,75", Type, "19,75", "Product Saved", "20|8|19.75|5000"},
        {"EditFieldMaxMarkUpValue", "19.755", Type, "19.755",
         "Highest price \"19.755\" has more than two decimals.", "20|8|1|5000"},
        {"EditFieldMaxMarkUpValue", "1e3", Paste, "1e3", "Highest price \"1e3\" is not a number.",
         "20|8|1|5000"},
        {"EditFieldMaxMarkUpValue", "1 234,50", Paste, "1 234,50", "Product Saved", "20|8|1|1234.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text + (c.entry == Paste ? " pasted" : " typed"));
        exec("update Product set SellingPrice = 20, Cost = 8, AllowMarkDown = 1, MaxMarkDownValue = 1, "
             "AllowMarkUp = 1, MaxMarkUpValue = 5000 where ID = 1");
        show(1);
        const bool info = QLatin1String(c.field).startsWith(QLatin1String("text"));
        win().setTabValue(info ? 0 : 1);
        QWidget* ed = field(c.field)->editor();
        ASSERT_TRUE(ed->isEnabled());
        QTest::mouseClick(ed, Qt::LeftButton, {}, QPoint(15, 10));
        QTest::keyClick(ed, Qt::Key_A, Qt::ControlModifier);
        if (c.entry == Paste) {
            QGuiApplication::clipboard()->setText(c.text);
            const QString before = field(c.field)->text();
            const int beeps = platform::MessageBoxSeam::beeps();
            QTest::keyClick(ed, Qt::Key_V, Qt::ControlModifier);
            // A paste is typed: one holding a key the money field refuses (a blank, an
            // exponent) is refused whole, aloud; such a text is set here for Save to read.
            const QString typed(c.text);
            if (!std::all_of(typed.begin(), typed.end(),
                             [](QChar ch) { return ModUtil::isCurrencyValue(QString(ch)); })) {
                EXPECT_EQ(field(c.field)->text(), before) << "refused whole";
                EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1);
                field(c.field)->setText(c.text);
            }
        } else {
            QTest::keyClicks(ed, c.text);
        }
        // Return in the cost and price fields rewrites what it can read at its cents.
        if (info)
            QTest::keyClick(ed, Qt::Key_Return);
        EXPECT_EQ(field(c.field)->text(), c.shown);
        EXPECT_TRUE(win().isEditing) << "typed or pasted, the text is an edit";
        const int beeps = platform::MessageBoxSeam::beeps();
        platform::MessageBoxSeam::clearShown();
        win().cmdConfirm_Action();
        EXPECT_EQ(shown(), QStringList{c.message});
        EXPECT_EQ(product(1, "SellingPrice, Cost, MaxMarkDownValue, MaxMarkUpValue"), c.stored);
        const bool refused = QLatin1String(c.message) != QLatin1String("Product Saved");
        EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + (refused ? 1 : 0));
        if (refused) {
            EXPECT_EQ(field(c.field)->text(), c.shown) << "the text stays to be mended";
            EXPECT_TRUE(win().isEditing);
            EXPECT_EQ(events(4) + events(10), 0);
        }
        exec("delete from UserEvent");
    }

    // A batch update checks the same fields before it asks or writes.
    show(1);
    tick("cbApplyToItemsInList", true);
    tick("cbChangeSellingPrice", true);
    field("textSellingPrice")->setText("9.999");
    win().isEditing = true;
    platform::MessageBoxSeam::clearShown();
    win().cmdConfirm_Action();
    EXPECT_EQ(shown(), QStringList{"Selling Price \"9.999\" has more than two decimals."});
    EXPECT_EQ(rows("select SellingPrice from Product order by ID"), (QStringList{"20", "60", "5"}));
}

// A product stored with more than cents by an earlier version is shown at its cents (rounded
// half away from zero) and, saved again, stored so.
TEST_F(ProductSaveTest, AnOldProductWithMoreThanCentsIsShownAndSavedAtItsCents) {
    exec("update Product set SellingPrice = 19.755, Cost = 4.255, MaxMarkDownValue = 9.995, "
         "MaxMarkUpValue = 29.994 where ID = 1");
    show(1);
    EXPECT_EQ(field("textSellingPrice")->text(), "19.76");
    EXPECT_EQ(field("textCost")->text(), "4.26");
    EXPECT_EQ(field("EditFieldMaxMarkDownValue")->text(), "10.00");
    EXPECT_EQ(field("EditFieldMaxMarkUpValue")->text(), "29.99");
    win().isEditing = true;
    win().cmdConfirm_Action();
    EXPECT_EQ(shown().last(), "Product Saved");
    EXPECT_EQ(product(1, "SellingPrice, Cost, MaxMarkDownValue, MaxMarkUpValue"), "19.76|4.26|10|29.99");
}

// With Hide decimal on the cost and price fields still hold the stored cents: a product shown
// and saved again, or its price retyped, keeps what it costs and sells for.
TEST_F(ProductSaveTest, CostAndPriceKeepTheirCentsWithHideDecimalOn) {
    exec("update Product set SellingPrice = 1234.5, Cost = 3.4 where ID = 1");
    Prefs::Pref_HideDecimal = true;
    show(1);
    EXPECT_EQ(field("textSellingPrice")->text(), "1.234,50");
    EXPECT_EQ(field("textCost")->text(), "3,40");
    field("textDescription")->setText("Red shirt, long");
    win().isEditing = true;
    win().cmdConfirm_Action();
    EXPECT_EQ(shown().last(), "Product Saved");
    EXPECT_EQ(product(1, "SellingPrice, Cost"), "1234.5|3.4");

    field("textSellingPrice")->setText("19,75");
    win().updateTaxedPriceAndProfits();
    EXPECT_EQ(field("textSellingPrice")->text(), "19,75");
    win().isEditing = true;
    win().cmdConfirm_Action();
    EXPECT_EQ(product(1, "SellingPrice, Cost"), "19.75|3.4");
    Prefs::Pref_HideDecimal = false;
}

TEST_F(ProductSaveTest, APictureThatCannotBeEncodedKeepsTheStoredOne) {
    exec("update Product set Image = x'FFD8FFE0' where ID = 2");
    show(2);
    QImage huge(70000, 1, QImage::Format_RGB32); // wider than JPEG allows
    huge.fill(Qt::red);
    win().control<platform::ImageWell>("ImageWellProductImage")->setImage(huge);
    win().isEditing = true;
    win().cmdConfirm_Action();
    EXPECT_EQ(shown().last(), "Product Saved");
    EXPECT_EQ(product(2, "hex(Image)"), "FFD8FFE0");
    win().control<platform::ImageWell>("ImageWellProductImage")->setImage(QImage());
    win().isEditing = true;
    win().cmdConfirm_Action();
    EXPECT_EQ(product(2, "length(Image)"), "0") << "an empty well removes the picture";
}

TEST_F(ProductSaveTest, AFailedStoreChangesNothingAndSaysSo) {
    struct Case {
        const char* name;
        const char* trigger;
        bool adding;
        const char* message;
    };
    const Case cases[] = {
        {"the search row of a new product", "before insert on SearchTable", true,
         "Error: Product cannot be saved! "},
        {"the event of a new product", "before insert on UserEvent", true,
         "Error: Product cannot be saved! "},
        {"the price event of an edit", "before insert on UserEvent", false,
         "Error: Product cannot be saved!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        refuse("t_refuse", c.trigger);
        if (c.adding) {
            win().cmdNewProduct_Action();
            field("textProductCode")->setText("FAIL");
        } else {
            show(1);
            field("textSellingPrice")->setText("99");
            win().isEditing = true;
        }
        platform::MessageBoxSeam::clearShown();
        win().cmdConfirm_Action();
        // The database error is shown once, whether the window or the event's helper met it.
        EXPECT_EQ(shown(), (QStringList{"Database Error: 19\n\nrefused by test", c.message}));
        EXPECT_EQ(count("select count(*) from Product"), 3);
        EXPECT_EQ(count("select count(*) from SearchTable"), 3);
        EXPECT_EQ(product(1, "SellingPrice"), "20");
        EXPECT_EQ(events(3) + events(4) + events(10), 0);
        EXPECT_EQ(win().addingNewProduct, c.adding) << "the form keeps its input";
        exec("drop trigger t_refuse");
        win().cmdCancel_Action();
    }
}

TEST_F(ProductSaveTest, ABatchUpdateWritesEveryListedProductOrNone) {
    show(1);
    tick("cbApplyToItemsInList", true);
    EXPECT_FALSE(ctl("cbChangeCost")->isHidden());
    win().isEditing = true;
    win().cmdConfirm_Action();
    EXPECT_EQ(shown().last(), "Select fields for batch update.");

    tick("cbChangeSellingPrice", true);
    tick("cbChangeFamily", true);
    field("textSellingPrice")->setText("60");
    combo("ComboBoxFamily")->setText("Sale");
    answer(platform::MsgNo);
    win().cmdConfirm_Action();
    EXPECT_EQ(product(1, "Family"), "Tops") << "No writes nothing";

    // A failure at the second product leaves every product as it was.
    refuse("t_refuse", "before update on Product when new.ID = 2");
    answer(platform::MsgYes);
    win().cmdConfirm_Action();
    EXPECT_EQ(shown().last(), "Error: Product cannot be saved!");
    EXPECT_EQ(product(1, "Family, SellingPrice"), "Tops|20");
    EXPECT_EQ(events(4) + events(10), 0);
    EXPECT_TRUE(win().isEditing);
    exec("drop trigger t_refuse");

    answer(platform::MsgYes);
    win().cmdConfirm_Action();
    EXPECT_EQ(shown().last(), "Product Saved");
    EXPECT_EQ(rows("select ID || ':' || Family || ':' || SellingPrice || ':' || ProductCode from Product "
                   "where MarkDelete = 0 order by ID"),
              (QStringList{"1:Sale:60.0:TS-RED", "2:Sale:60.0:JN-01"}));
    EXPECT_EQ(eventTexts(10), QStringList{"ID:1, CODE:TS-RED from: 20.00 to:60"}) << "product 2 was at 60";
    EXPECT_EQ(eventTexts(4), (QStringList{"ID:2, CODE:JN-01", "ID:1, CODE:TS-RED"})) << "in list order";
    EXPECT_EQ(product(3, "Family"), "Tops") << "not listed";
}

TEST_F(ProductSaveTest, DeleteMarksOrRemovesAndKeepsTheHistory) {
    exec("update Product set Image = x'FFD8FF' where ID = 1");
    addLayer(1, 1, 3, 2.0);
    addLayer(2, 2, 3, 2.0);
    addMovement(1, 2, 1, 3, 0.0);
    for (bool mark : {true, false}) {
        SCOPED_TRACE(mark);
        Prefs::Pref_dbBehavior_ProductDelete_MarkDelete = mark;
        const int id = mark ? 1 : 2;
        show(id);
        answer(platform::MsgNo);
        win().cmdDelete_Action();
        EXPECT_EQ(count("select count(*) from Product where MarkDelete = 0"), mark ? 2 : 1);
        answer(platform::MsgYes);
        win().cmdDelete_Action();
        EXPECT_EQ(shown().last(), "Are you sure you want to delete the selected item?");
        if (mark)
            EXPECT_EQ(product(1, "MarkDelete, length(Image)"), "1|3") << "the mark keeps the picture";
        else
            EXPECT_EQ(product(2, "ID"), "<none>");
        EXPECT_EQ(count("select count(*) from Inventory where ProductID = ?", {id}), 1);
        EXPECT_EQ(count("select count(*) from SearchTable where id = ?", {id}), 1);
        EXPECT_FALSE(ctl("TabPanelProductInfo")->isEnabled());
        EXPECT_EQ(field("textProductCode")->text(), "");
    }
    EXPECT_EQ(eventTexts(5), (QStringList{"ID:1, CODE:TS-RED", "ID:2, CODE:JN-01"}));
    // Delete with nothing loaded does nothing.
    win().cmdDelete_Action();
    EXPECT_EQ(events(5), 2);
    // New products never take a removed product's ID.
    win().cmdNewProduct_Action();
    field("textProductCode")->setText("N");
    win().cmdConfirm_Action();
    EXPECT_EQ(win().CurrentProductID, 4);
}

TEST_F(ProductSaveTest, ABatchDeleteRemovesEveryListedProductOrNone) {
    Prefs::Pref_dbBehavior_ProductDelete_MarkDelete = false;
    show(1);
    tick("cbApplyToItemsInList", true);
    refuse("t_refuse", "before delete on Product when old.ID = 2");
    answer(platform::MsgYes);
    win().cmdDelete_Action();
    EXPECT_EQ(shown().last(), "Error: Product cannot be deleted!");
    EXPECT_EQ(count("select count(*) from Product"), 3);
    EXPECT_EQ(events(5), 0);
    exec("drop trigger t_refuse");
    answer(platform::MsgYes);
    win().cmdDelete_Action();
    EXPECT_EQ(shown().last(), "Are you sure you want to delete all item in the list?");
    EXPECT_EQ(rows("select ID from Product"), QStringList{"3"});
    EXPECT_EQ(eventTexts(5), (QStringList{"ID:2, CODE:JN-01", "ID:1, CODE:TS-RED"}));
}

TEST_F(ProductSaveTest, CancelDropsTheEntry) {
    show(1);
    field("textDescription")->setText("changed");
    win().isEditing = true;
    win().cmdCancel_Action();
    EXPECT_FALSE(ctl("TabPanelProductInfo")->isEnabled());
    EXPECT_EQ(field("textDescription")->text(), "");
    EXPECT_FALSE(win().isEditing);
    EXPECT_EQ(product(1, "Description"), "Red shirt");
    EXPECT_EQ(list()->listIndex(), -1) << "no row stays chosen beside the empty form";
}

TEST_F(ProductSaveTest, FillingTheFormInCodeIsNoEdit) {
    // Opening fills the lookup lists; the first press in the list then asks nothing.
    reopen().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&win()));
    win().showAllProduct(); // rows: JN-01 (2), TS-RED (1)
    platform::MessageBoxSeam::clearShown();
    const auto press = [this](int row) {
        QTest::mouseClick(list()->view()->viewport(), Qt::LeftButton, {},
                          QPoint(200, list()->view()->rowViewportPosition(row) + 5));
    };
    press(1);
    EXPECT_EQ(shown(), QStringList{}) << "nothing was typed";
    EXPECT_EQ(win().CurrentProductID, 1);
    EXPECT_EQ(field("textProductCode")->text(), "TS-RED");
    EXPECT_EQ(combo("ComboBoxColor")->text(), "Red");

    // Showing a product, emptying the form and New Product are no edits either.
    press(0);
    EXPECT_EQ(win().CurrentProductID, 2);
    win().clearFields();
    EXPECT_FALSE(win().isEditing);
    press(1);
    win().cmdNewProduct_Action();
    win().cmdCancel_Action();
    press(0);
    EXPECT_EQ(shown(), QStringList{});
    EXPECT_EQ(win().CurrentProductID, 2);

    // A choice the manager makes in a list is an edit.
    combo("ComboBoxColor")->setListIndex(0);
    press(1);
    EXPECT_EQ(shown(), QStringList{"Do you want to save your current product?"});
}

TEST_F(ProductSaveTest, ThePressInTheListAsksFirstAndAFailedStoreKeepsTheInput) {
    win().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&win()));
    show(2); // rows: JN-01 (2), TS-RED (1)
    const auto rowCentre = [this](int row) {
        const int y = list()->view()->rowViewportPosition(row) + 5;
        return QPoint(200, y);
    };
    // Yes stores the edit, then the pressed row's product is shown.
    field("textDescription")->setText("Jeans, blue");
    win().isEditing = true;
    answer(platform::MsgYes);
    QTest::mouseClick(list()->view()->viewport(), Qt::LeftButton, {}, rowCentre(1));
    EXPECT_EQ(shown().last(), "Do you want to save your current product?");
    EXPECT_EQ(product(2, "Description"), "Jeans, blue");
    EXPECT_EQ(win().CurrentProductID, 1);

    // A store that fails keeps the form on its product with the input.
    refuse("t_refuse", "before update on Product");
    field("textDescription")->setText("kept");
    win().isEditing = true;
    answer(platform::MsgYes);
    QTest::mouseClick(list()->view()->viewport(), Qt::LeftButton, {}, rowCentre(0));
    EXPECT_EQ(win().CurrentProductID, 1);
    EXPECT_EQ(field("textDescription")->text(), "kept");
    EXPECT_TRUE(win().isEditing);
    exec("drop trigger t_refuse");

    // Yes to the question stores nothing Save would refuse: the field is named and the input kept.
    field("textSellingPrice")->setText("19.755");
    win().isEditing = true;
    answer(platform::MsgYes);
    platform::MessageBoxSeam::clearShown();
    QTest::mouseClick(list()->view()->viewport(), Qt::LeftButton, {}, rowCentre(0));
    EXPECT_EQ(shown(), (QStringList{"Do you want to save your current product?",
                                    "Selling Price \"19.755\" has more than two decimals."}));
    EXPECT_EQ(win().CurrentProductID, 1);
    EXPECT_EQ(product(1, "SellingPrice"), "20");
    EXPECT_EQ(field("textSellingPrice")->text(), "19.755");
    EXPECT_TRUE(win().isEditing);

    // An arrow key asks as the press does; No drops the input.
    answer(platform::MsgNo);
    list()->view()->setFocus();
    QTest::keyClick(list()->view(), Qt::Key_Up);
    EXPECT_EQ(shown().last(), "Do you want to save your current product?");
    EXPECT_EQ(win().CurrentProductID, 2);
    EXPECT_EQ(product(1, "Description"), "Red shirt");
    EXPECT_FALSE(win().isEditing);
}

TEST_F(ProductSaveTest, AProductRemovedSinceTheListWasFilledIsNeitherShownNorWritten) {
    win().showAllProduct();
    exec("delete from Product where ID = 2");
    select(2);
    EXPECT_EQ(win().CurrentProductID, 2);
    EXPECT_EQ(field("textProductCode")->text(), "");
    EXPECT_FALSE(win().isEditing);
    field("textProductCode")->setText("BACK");
    win().isEditing = true;
    win().cmdConfirm_Action();
    EXPECT_EQ(shown().last(), "Error: Product cannot be saved!");
    EXPECT_EQ(count("select count(*) from Product"), 2);
    EXPECT_EQ(events(4), 0);
}

TEST_F(ProductSaveTest, EveryRefillOfTheListKeepsTheProductBeingEditedOrAdded) {
    win().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&win()));
    auto* option = win().popupMenu("ProductSearchOption");
    const struct {
        const char* name;
        std::function<void()> refill;
        bool withNewProduct; // Build Stock refuses a product not stored yet
    } refills[] = {
        {"typed word search",
         [this] {
             field("searchText")->selectAll();
             QTest::keyClicks(field("searchText")->editor(), "shirt");
             win().control<platform::Timer>("TimerStartSearch")->runAction();
         },
         true},
        {"Show All", [this] { QTest::mouseClick(ctl("PushButtonShowAll"), Qt::LeftButton); }, true},
        {"the filter's operator",
         [this, option] {
             tick("cbSearchShowFilter", true);
             field("searchText")->setText(QString());
             ModUtil::RevealPopupMenuItem(option, option->text() == "Contains" ? "Is Exactly" : "Contains");
             tick("cbSearchShowFilter", false);
         },
         true},
        {"Build Stock",
         [this] {
             win().PushButtonNewStock_Action();
             WindowStock::destroyInstance();
         },
         false},
    };
    int nextID = 4;
    for (const auto& r : refills) {
        SCOPED_TRACE(r.name);
        // An edit of a selected product survives the refill, which leaves no row selected.
        show(2);
        field("textDescription")->setText("Jeans, Åsa Öberg's " + QString(r.name));
        win().isEditing = true;
        r.refill();
        EXPECT_EQ(list()->listIndex(), -1);
        EXPECT_TRUE(win().isEditing);
        EXPECT_EQ(win().CurrentProductID, 2);
        platform::MessageBoxSeam::clearShown();
        win().cmdConfirm_Action();
        EXPECT_EQ(shown(), QStringList{"Product Saved"});
        EXPECT_EQ(product(2, "Description"), "Jeans, Åsa Öberg's " + QString(r.name));
        if (!r.withNewProduct)
            continue;

        // A new product typed while a row was selected survives it too, and is stored once.
        show(1);
        win().cmdNewProduct_Action();
        const QString code = "ÖB-" + QString::number(nextID);
        field("textProductCode")->setText(code);
        field("textDescription")->setText("Tröja");
        field("textSellingPrice")->setText("12.50");
        r.refill();
        EXPECT_TRUE(win().addingNewProduct);
        EXPECT_EQ(field("textProductCode")->text(), code);
        platform::MessageBoxSeam::clearShown();
        win().cmdConfirm_Action();
        EXPECT_EQ(shown(), QStringList{"Product Saved"});
        EXPECT_EQ(product(nextID, "ProductCode, SellingPrice, MarkDelete"), code + "|12.5|0");
        EXPECT_EQ(win().CurrentProductID, nextID);
        ++nextID;
    }
    EXPECT_EQ(count("select count(*) from Product"), 6);
}

TEST_F(ProductSaveTest, APressOnARowAfterARefillAsksBeforeTheInputGoes) {
    win().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&win()));
    const auto press = [this](int row) {
        QTest::mouseClick(list()->view()->viewport(), Qt::LeftButton, {},
                          QPoint(200, list()->view()->rowViewportPosition(row) + 5));
    };
    // An edit, Show All, a press on another row: the question comes; No drops the edit.
    show(2); // rows: JN-01 (2), TS-RED (1)
    field("textDescription")->setText("Jeans EDITED");
    win().isEditing = true;
    win().showAllProduct();
    answer(platform::MsgNo);
    platform::MessageBoxSeam::clearShown();
    press(1);
    EXPECT_EQ(shown(), QStringList{"Do you want to save your current product?"});
    EXPECT_EQ(win().CurrentProductID, 1);
    EXPECT_EQ(field("textDescription")->text(), "Red shirt");
    EXPECT_EQ(product(2, "Description"), "Jeans");

    // A new product, a word search, a press on a row: Yes stores it once, then the row is shown.
    win().cmdNewProduct_Action();
    field("textProductCode")->setText("ÅSA-1");
    field("textDescription")->setText("Åsa Öberg");
    search("jeans");
    ASSERT_EQ(listed(), QStringList{"2"});
    answer(platform::MsgYes);
    platform::MessageBoxSeam::clearShown();
    press(0);
    EXPECT_EQ(shown(), QStringList{"Do you want to save your current product?"});
    EXPECT_EQ(rows("select ID, ProductCode, Description from Product where ID > 3"),
              QStringList{"4|ÅSA-1|Åsa Öberg"});
    EXPECT_EQ(win().CurrentProductID, 2);
    EXPECT_FALSE(win().addingNewProduct);
}

// Every way the product form is stored (Save, Yes to the list's question by a press or by the
// Down key, the batch update) refuses a product its own price limits exclude, since the register
// could not sell it at its price, and a barcode another live product holds, since a scan then
// finds neither. A refusal stores nothing and keeps the form as typed.
class ProductLimitSaveTest : public ProductWindowTest {
  protected:
    void SetUp() override {
        ProductWindowTest::SetUp();
        // Listed by code: X1, X2, X3, X4.
        addProduct({1, "X1", "Tee", "", "", 12.00, "fam b", "", "XB1"});
        addProduct({2, "X2", "Cap", "", "", 20.00, "fam b", "", "XB2"});
        addProduct({3, "X3", "Bag", "", "", 30.00, "fam b", "", "XB3"});
        addProduct({4, "X4", "Coat", "", "", 50.00, "fam b", "", "XB4"});
        exec("update Product set AllowMarkDown = 1, MaxMarkDownValue = 18 where ID = 2");
        exec("update Product set AllowMarkUp = 1, MaxMarkUpValue = 35 where ID = 3");
    }

  public:
    void answer(int a) { platform::MessageBoxSeam::queueAnswer(a); }
    // A product's description and barcode as stored.
    QString product(int id) {
        return rows("select Description, Barcode from Product where ID = ?", {id}).value(0);
    }
    // Every stored product, whole, and the number of user events.
    QStringList stored() {
        return rows("select * from Product order by ID") << rows("select count(*) from UserEvent");
    }
    // What the form holds and which state it is in.
    QStringList form() {
        QStringList out;
        for (const char* name :
             {"textProductCode", "textBarcode", "textSellingPrice", "EditFieldMaxMarkDownValue",
              "EditFieldMaxMarkUpValue", "EditFieldConsignerShare"})
            out << field(name)->text();
        for (const char* name : {"CheckBoxAllowMarkDown", "CheckBoxAllowMarkUp", "CheckBoxIsConsignment"})
            out << (ticked(name) ? "ticked" : "-");
        out << QString::number(win().CurrentProductID) << QString::number(win().addingNewProduct)
            << QString::number(win().isEditing) << QString::number(list()->listIndex());
        return out;
    }
    void press(int row) {
        QTest::mouseClick(list()->view()->viewport(), Qt::LeftButton, {},
                          QPoint(200, list()->view()->rowViewportPosition(row) + 5));
    }
    // A fresh window, shown, listing every product; the product shown in the form (0: none).
    void start(int productID) {
        reopen().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&win()));
        if (productID > 0)
            show(productID);
        else
            win().showAllProduct();
    }
    // Batch update on, with these field boxes ticked.
    void batch(const std::vector<const char*>& boxes) {
        tick("cbApplyToItemsInList", true);
        for (const char* box : boxes)
            tick(box, true);
    }
};

TEST_F(ProductLimitSaveTest, EveryWritePathRefusesWhatTheLimitsOrABarcodeExclude) {
    using T = ProductLimitSaveTest;
    const QString limits = "These products would be priced outside their price limits:\n";
    struct Case {
        const char* name;
        int product; // shown in the form; 0 for a new product
        std::function<void(T&)> input;
        const char* message;
        // The same input as a batch of these boxes from the form of another product, which
        // passes its own checks (no boxes for a barcode, which a batch never writes).
        int batchProduct;
        std::vector<const char*> batchBoxes;
        QString batchMessage;
    };
    const Case cases[] = {
        {"a lowest price above the price",
         1,
         [](T& t) {
             t.tick("CheckBoxAllowMarkDown", true);
             t.field("EditFieldMaxMarkDownValue")->setText("25");
         },
         "Lowest price error!",
         3,
         {"cbChangeMarkDown"},
         limits + "X1 (12.00)\nX2 (20.00)\nNothing was saved."},
        {"a highest price below the price",
         2,
         [](T& t) {
             t.tick("CheckBoxAllowMarkUp", true);
             t.field("EditFieldMaxMarkUpValue")->setText("15");
         },
         "Highest price error!",
         1,
         {"cbChangeMarkUp"},
         limits + "X2 (20.00)\nX3 (30.00)\nX4 (50.00)\nNothing was saved."},
        // An empty highest price reads as 0, which the form's own price breaks first.
        {"an empty highest price with its flag",
         1,
         [](T& t) {
             t.tick("CheckBoxAllowMarkUp", true);
             t.field("EditFieldMaxMarkUpValue")->setText("");
         },
         "Highest price error!",
         1,
         {"cbChangeMarkUp"},
         "Highest price error!"},
        {"a price below the product's stored lowest",
         2,
         [](T& t) { t.field("textSellingPrice")->setText("10"); },
         "Lowest price error!",
         1,
         {"cbChangeSellingPrice"},
         limits + "X2 (10.00)\nNothing was saved."},
        {"a price above the product's stored highest",
         3,
         [](T& t) { t.field("textSellingPrice")->setText("40"); },
         "Highest price error!",
         1,
         {"cbChangeSellingPrice"},
         limits + "X3 (40.00)\nNothing was saved."},
        {"a consigner's share over 100",
         2,
         [](T& t) {
             t.tick("CheckBoxIsConsignment", true);
             t.field("EditFieldConsignerShare")->setText("150");
         },
         "Consigner Share must between 0 to 100",
         2,
         {"cbChangeConsignment"},
         "Consigner Share must between 0 to 100"},
        {"a new product with a live product's barcode",
         0,
         [](T& t) {
             t.field("textProductCode")->setText("N1");
             t.field("textBarcode")->setText("XB2");
         },
         "Same barcode already exist!",
         0,
         {},
         {}},
        {"an edit to a live product's barcode",
         1,
         [](T& t) { t.field("textBarcode")->setText("XB2"); },
         "Same barcode already exist!",
         0,
         {},
         {}},
        // A scan folds letter case, so the barcode is the other product's.
        {"an edit to a live product's barcode in small letters",
         1,
         [](T& t) { t.field("textBarcode")->setText("xb2"); },
         "Same barcode already exist!",
         0,
         {},
         {}},
    };
    enum Path { Save, Press, DownKey, Batch };
    const std::pair<Path, const char*> paths[] = {
        {Save, "Save"}, {Press, "Yes after a press"}, {DownKey, "Yes after Down"}, {Batch, "batch update"}};
    const QStringList before = stored();
    for (const Case& c : cases) {
        for (const auto& [path, pathName] : paths) {
            SCOPED_TRACE(std::string(c.name) + " / " + pathName);
            if (path == Batch && c.batchBoxes.empty())
                continue;
            start(path == Batch ? c.batchProduct : c.product);
            if (path != Batch && c.product == 0)
                win().cmdNewProduct_Action();
            if (path == Batch)
                batch(c.batchBoxes);
            c.input(*this);
            if (!win().addingNewProduct)
                win().isEditing = true;
            const QStringList typed = form();
            platform::MessageBoxSeam::clearShown();
            const int beeps = platform::MessageBoxSeam::beeps();
            switch (path) {
            case Save:
            case Batch:
                win().cmdConfirm_Action();
                break;
            case Press:
                answer(platform::MsgYes);
                press(list()->listIndex() == 3 ? 0 : 3);
                break;
            case DownKey:
                answer(platform::MsgYes);
                list()->view()->setFocus();
                QTest::keyClick(list()->view(), Qt::Key_Down);
                break;
            }
            const QString message = path == Batch ? c.batchMessage : QString(c.message);
            if (path == Press || path == DownKey)
                EXPECT_EQ(shown(), (QStringList{"Do you want to save your current product?", message}));
            else
                EXPECT_EQ(shown(), QStringList{message}) << "refused before the batch question";
            EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1);
            EXPECT_EQ(stored(), before);
            EXPECT_EQ(form(), typed) << "the form keeps its product, input and state";
        }
    }
}

// Twelve of fourteen listed products would break the batch's lowest price: the first ten are
// named with the price they would have, the rest counted, and not one product or event changes.
TEST_F(ProductLimitSaveTest, ABatchThatBreaksManyNamesTheFirstTenAndChangesNothing) {
    const std::pair<const char*, double> more[] = {
        {"B101", 18.13}, {"B102", 24.89},   {"B103", 19.5}, {"B104", 20}, {"B105", 21},
        {"B106", 22},    {"Åsa-Öl", 18.13}, {"Ёлка", 9.99}, {"شاي", 3.5}, {"茶", 4}};
    int id = 5;
    for (const auto& [code, price] : more)
        addProduct({id++, code, "Fam B item", "", "", price, "fam b"});
    start(3);
    ASSERT_EQ(list()->rowCount(), 14);
    batch({"cbChangeMarkDown"});
    tick("CheckBoxAllowMarkDown", true);
    field("EditFieldMaxMarkDownValue")->setText("25");
    win().isEditing = true;
    const QStringList before = stored();
    const int beeps = platform::MessageBoxSeam::beeps();
    platform::MessageBoxSeam::clearShown();
    win().cmdConfirm_Action();
    EXPECT_EQ(shown(), QStringList{"These products would be priced outside their price limits:\n"
                                   "B101 (18.13)\nB102 (24.89)\nB103 (19.50)\nB104 (20.00)\nB105 (21.00)\n"
                                   "B106 (22.00)\nX1 (12.00)\nX2 (20.00)\nÅsa-Öl (18.13)\nЁлка (9.99)\n"
                                   "and 2 more.\nNothing was saved."});
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1);
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(win().isEditing);

    // The writer itself stores no such batch, whoever calls it.
    EXPECT_FALSE(win().updateProductBatchUpdate());
    EXPECT_EQ(stored(), before);
}

// A batch every listed product fits is stored whole: a price equal to the new limit passes at
// its cents, whatever its stored double holds, and the form's own barcode is neither tested
// nor written.
TEST_F(ProductLimitSaveTest, ABatchEveryProductFitsIsStoredForAll) {
    exec("update Product set SellingPrice = 18.129999999 where ID = 1");
    start(3);
    batch({"cbChangeMarkDown"});
    tick("CheckBoxAllowMarkDown", true);
    field("EditFieldMaxMarkDownValue")->setText("18.13");
    field("textBarcode")->setText("XB2");
    win().isEditing = true;
    answer(platform::MsgYes);
    win().cmdConfirm_Action();
    EXPECT_EQ(shown().last(), "Product Saved");
    EXPECT_EQ(rows("select ProductCode, AllowMarkDown, MaxMarkDownValue, Barcode from Product order by ID"),
              (QStringList{"X1|1|18.13|XB1", "X2|1|18.13|XB2", "X3|1|18.13|XB3", "X4|1|18.13|XB4"}));
    EXPECT_EQ(events(4), 4);
}

// Older files may hold two live products with one barcode, in one spelling or two. An edit that
// keeps the product's own barcode is stored, so either can be mended at any time; a barcode
// changed to another live product's is refused, and so is bringing back live a deleted product
// whose barcode a live one holds.
TEST_F(ProductLimitSaveTest, AnOlderDuplicateBarcodeStaysEditableAndIsNeverTaken) {
    addProduct({5, "X5", "Old cap", "", "", 20.00, "fam b", "", "xb2 "});
    addProduct({6, "X6", "Gone cap", "", "", 20.00, "fam b", "", "XB2", true});
    start(5);
    field("textDescription")->setText("Old cap, blue");
    win().isEditing = true;
    win().cmdConfirm_Action();
    EXPECT_EQ(shown().last(), "Product Saved");
    EXPECT_EQ(product(5), "Old cap, blue|xb2");
    field("textBarcode")->setText("XB3");
    win().isEditing = true;
    win().cmdConfirm_Action();
    EXPECT_EQ(shown().last(), "Same barcode already exist!");
    EXPECT_EQ(product(5), "Old cap, blue|xb2");
    field("textBarcode")->setText("XB5");
    win().isEditing = true;
    win().cmdConfirm_Action();
    EXPECT_EQ(shown().last(), "Product Saved");
    EXPECT_EQ(product(5), "Old cap, blue|XB5");

    tick("cbIncludeDeletedItem", true);
    show(6);
    field("textDescription")->setText("Gone cap, kept");
    win().isEditing = true;
    win().cmdConfirm_Action();
    EXPECT_EQ(shown().last(), "Product Saved");
    tick("cbDeleted", false);
    win().isEditing = true;
    win().cmdConfirm_Action();
    EXPECT_EQ(shown().last(), "Same barcode already exist!");
    EXPECT_EQ(rows("select MarkDelete from Product where ID = 6"), QStringList{"1"});
}
