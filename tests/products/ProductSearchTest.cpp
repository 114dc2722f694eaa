// The product page's searches on the real database: Show All, the weighted word search with its
// markers, the filter search with its fields and operators, typed values that try to change
// the SQL, and the pause after typing driven by real keys.
#include <QTest>

#include "ProductWindowFixture.h"
#include "setup/RealInput.h"
#include "model/InventoryManager.h"
#include "platform/Timer.h"

// Drives the product page's list against a small catalogue in a real database and checks which
// products come back, in what order and with what stock. SetUp stores six products and three stock
// layers, and the tests add to these or change them. A search text goes into searchText, the
// search timer's action is called directly instead of being waited for, and the IDs are read from
// the first column of the list. The Show Filter box decides whether that action runs the weighted
// word search or the one-field filter search, so tests tick it before they choose a field and an
// operator.
class ProductSearchTest : public ProductWindowTest {
  protected:
    void SetUp() override {
        // The base SetUp must come first: it starts the application on its database, which the
        // inserts below write to.
        ProductWindowTest::SetUp();
        // id, code, description, colour, size, price, family, category, barcode, deleted, discontinued, cost
        addProduct({1, "TS-RED", "Red shirt", "Red", "M", 20, "Tops", "Shirts", "ABC123", false, false, 8});
        addProduct({2, "TS-BLU", "Blue shirt", "Blue", "L", 25, "Tops", "Shirts", "", false, false, 12});
        addProduct({3, "JN-01", "Jeans", "Blue", "32", 60, "Bottoms", "Pants", "J1", false, false, 30});
        // The next two products separate the two flags. The mark-deleted product 4 appears once
        // the deleted box is ticked. The discontinued product 5 is listed by Show All and the
        // filter search, but the word search leaves it out even with the box ticked.
        addProduct({4, "OLD-1", "Old red shirt", "Red", "S", 5, "Tops", "Shirts", "", true, false, 2});
        addProduct({5, "DIS-1", "Discontinued red", "Red", "M", 7, "Tops", "Shirts", "", false, true, 3});
        // The quote, percent sign and underscore in this description occur in no other seeded
        // product. A search for one of them must find product 6 alone; if % or _ worked as a LIKE
        // wildcard, other products would match too.
        addProduct(
            {6, "MN-1", "MEN'S 100% cotton_tee", "White", "XL", 15, "Tops", "Tees", "", false, false, 6});
        addLayer(1, 1, 4, 8.0);
        addLayer(2, 1, 3, 8.0);
        addLayer(3, 3, 2, 30.0);
        // Product 1 has layers of 4 and 3, so its balance is 7, and this hold leaves 6 available.
        // The list shows 6, while the Inventory filter compares with 7.
        exec("update Inventory set itemOnHold = 1 where ID = 2");
    }
};

TEST_F(ProductSearchTest, ShowAllListsByCodeWithStockAndHonoursDeleted) {
    win().showAllProduct();
    // The order is by product code, not by ID, so DIS-1 (product 5) comes first and TS-RED
    // (product 1) last.
    EXPECT_EQ(column(1), (QStringList{"DIS-1", "JN-01", "MN-1", "TS-BLU", "TS-RED"}));
    EXPECT_EQ(label("StaticTextFindResult"), "5 Record Found");
    EXPECT_EQ(column(7), (QStringList{"0", "2", "0", "0", "6"})) << "available stock, holds taken off";
    EXPECT_EQ(list()->cell(4, 6), "20.0") << "the database's own text";

    tick("cbIncludeDeletedItem", true);
    EXPECT_EQ(list()->rowCount(), 5) << "the box alone does not refresh";
    win().PushButtonShowAll_Action();
    EXPECT_EQ(list()->rowCount(), 6);

    exec("delete from Product");
    win().showAllProduct();
    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_EQ(label("StaticTextFindResult"), "0 Record Found");
}

// What the list showed when it was filled from a record set of the select and sorted as the user
// sorted it, then given each row's available stock read product by product.
QList<QStringList> listedFromRecordSet(platform::Database& db, const QString& sql, int sortColumn,
                                       bool ascending) {
    platform::ListBox reference;
    // Seven columns come from the select, at indexes 0 to 6, and the stock takes index 7.
    reference.setColumnCount(8);
    auto rs = db.sqlSelect(sql);
    std::vector<QStringList> rows;
    // A null record set gives no rows, so a failed select shows up as a difference from the
    // window's list rather than a crash here.
    for (; rs && !rs->eof(); rs->moveNext()) {
        QStringList cells;
        // Record set fields count from 1 while list columns count from 0, so field 1, the ID,
        // lands in column 0.
        for (int f = 1; f <= rs->fieldCount(); ++f)
            cells << rs->idxField(f).stringValue();
        rows.push_back(cells);
    }
    reference.setRows(rows);
    reference.setSortedColumn(sortColumn);
    reference.setSortAscending(ascending);
    // A sort column of -1 keeps the select's own order. The sort runs before any stock is known,
    // so sorting by column 7 compares blank cells here, and the window must give the same order in
    // that case.
    if (sortColumn >= 0)
        reference.sort();
    QList<QStringList> out;
    for (int r = 0; r < reference.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 7; ++c)
            cells << reference.cell(r, c);
        // The stock is looked up by the ID in column 0 after sorting, so it belongs to the row at
        // its final place.
        cells << QString::number(App::instance()->im->getProductInventoryBalance(reference.cell(r, 0).toInt()));
        out << cells;
    }
    return out;
}

// Compares the window's list cell by cell with a reference list built from the same select. It
// does so with six products and again with 66, because the window reads the stock differently for
// a short and a long list and both ways must give the same texts.
TEST_F(ProductSearchTest, ShowAllAndTheFilterListExactlyTheSelectsRowsWithEachProductsStock) {
    // The %1 takes the where clause, or nothing. A clause must bring its own leading space, since
    // the table name stands directly before the marker.
    const QString showAll = "SELECT ID,ProductCode, Description, customizeField2, Color, Size, SellingPrice FROM "
                            "Product%1 order by ProductCode, Description asc";
    const auto shownRows = [&] {
        QList<QStringList> shown;
        for (int r = 0; r < list()->rowCount(); ++r) {
            QStringList cells;
            for (int col = 0; col < 8; ++col)
                cells << list()->cell(r, col);
            shown << cells;
        }
        return shown;
    };
    struct Case {
        const char* name;
        bool deleted;
        int sortColumn;
        bool ascending;
    };
    // The sort column and direction are set before showAllProduct, so filling the list has to
    // apply them itself. The reference gets the same two values, and the select's clause follows
    // the state of the deleted box.
    const auto check = [&](const Case& c) {
        SCOPED_TRACE(c.name);
        tick("cbIncludeDeletedItem", c.deleted);
        list()->setSortedColumn(c.sortColumn);
        list()->setSortAscending(c.ascending);
        win().showAllProduct();
        const QList<QStringList> expected = listedFromRecordSet(
            db(), showAll.arg(c.deleted ? "" : " where markdelete = 0"), c.sortColumn, c.ascending);
        EXPECT_EQ(shownRows(), expected);
        EXPECT_EQ(label("StaticTextFindResult"), QString::number(expected.size()) + " Record Found");
    };
    // The six products: the stock is read product by product.
    check({"six products, select order", false, -1, true});
    check({"six products with the deleted, sorted by price", true, 6, true});

    // A catalogue long enough that the stock comes from one grouped read: names in other
    // alphabets and pasted text, prices and stock at odd values.
    const QString names[] = {"Smörgåsbord", "crème brûlée", "Ελληνικός καφές", "Кириллица", "قهوة عربية",
                             "pasted\ttext  with  blanks", "ÅÄÖ åäö", "Ölglas"};
    const double prices[] = {0.0, 0.1, 19.99, 1e-5, 12345678.9, 99999999999.9999, 1e20, -3.75, 1.0 / 3.0};
    // Codes repeat, so the description has to break ties: i = 0 and i = 34 both give E-0, with
    // descriptions "Smörgåsbord 0" and "Ελληνικός καφές 34". Multiples of 11 are mark-deleted,
    // which makes six of the sixty.
    for (int i = 0; i < 60; ++i) {
        addProduct({100 + i, (i % 2 ? "é-" : "E-") + QString::number(i % 17), names[i % 8] + " " + QString::number(i),
                    "Röd", "XL", prices[i % 9], "Tops", "Shirts", "", i % 11 == 0, i % 13 == 0, 1.0,
                    i % 3 ? "Ψ" : ""});
        // The balance runs from -2 to 4, so the grouped read also meets negative and zero stock.
        addLayer(1000 + i, 100 + i, i % 7 - 2, 1.0);
    }
    // A null price and a price that is text must reach the list as the record set gives them,
    // without upsetting the sort by price.
    exec("update Product set SellingPrice = null where ID = 101");
    exec("update Product set SellingPrice = 'ask' where ID = 102");
    // Fractions and a large number test how stock is turned into text. Layer 1005 starts with a
    // balance of 3, so the hold of 0.25 set below leaves 2.75 before any rounding.
    exec("update Inventory set Balance = 2.5 where ID = 1003");
    exec("update Inventory set Balance = 1500000 where ID = 1004");
    exec("update Inventory set itemOnHold = 0.25 where ID = 1005");
    // Product 106 already has a layer of 4 from the loop, so the grouped read must add the two up
    // to 8 and still list the product once.
    addLayer(2000, 106, 4, 1.0); // two layers of one product
    const Case cases[] = {
        {"whole catalogue, select order", false, -1, true},
        {"whole catalogue with the deleted", true, -1, true},
        {"sorted by description, descending", false, 2, false},
        {"sorted by price", false, 6, true},
        {"sorted by the stock column", true, 7, false},
    };
    for (const Case& c : cases)
        check(c);
    EXPECT_EQ(list()->cell(0, 7).isEmpty(), false);

    // The filter search fills the list the same way.
    list()->setSortedColumn(-1);
    tick("cbIncludeDeletedItem", false);
    tick("cbSearchShowFilter", true);
    // The field is chosen before the operator, because choosing a field can preset the operator
    // and would overwrite an earlier choice.
    ModUtil::RevealPopupMenuItem(win().popupMenu("PopupMenuFilter"), "Color");
    ModUtil::RevealPopupMenuItem(win().popupMenu("ProductSearchOption"), "Contains");
    search("RÖD");
    // The pattern is written already folded, while the search above was typed in capitals. Both
    // must select the same rows.
    const QList<QStringList> expected = listedFromRecordSet(
        db(), showAll.arg(" where casefold(Color) like '%röd%' and MarkDelete = 0"), -1, true);
    // Sixty products have the colour Röd and six of them are mark-deleted, which leaves 54. The
    // check makes sure that the comparison below covers a long list and not an empty one.
    ASSERT_GT(expected.size(), 50);
    EXPECT_EQ(shownRows(), expected);
    EXPECT_EQ(label("StaticTextFindResult"), QString::number(expected.size()) + " Record Found");
}

TEST_F(ProductSearchTest, WordSearchRanksByWeightAndNarrowsByMarkers) {
    struct Case {
        const char* text;
        QStringList ids;
        bool deleted = false;
    };
    // A marker narrows what the words find and finds nothing alone, so "c=red" lists no product.
    // An empty marker narrows nothing, and of two colour markers the last one counts: "c=red
    // c=blue" gives the blue shirt. Commas separate words as blanks do.
    const Case cases[] = {
        // Description (3) + colour start (1) for product 1; product 4 is deleted, 5 discontinued.
        {"red", {"1"}},
        {"shirt", {"1", "2"}},
        {"red", {"1", "4"}, true},
        // Family TOPS: 4 + 5 = 9 each.
        {"TOPS", {"1", "2", "6"}},
        // Barcode exact 20; a barcode that only contains the word gets nothing from it.
        {"abc123", {"1"}},
        {"ABC", {}},
        {"shirt c=blu", {"2"}},
        {"shirt c=red c=blue", {"2"}},
        {"shirt c=", {"1", "2"}},
        {"shirt s=m", {"1"}},
        {"jeans,red", {"1", "3"}},
        {"c=red", {}},
        {"  ,, ", {}},
        // Typed SQL and LIKE wildcards are matched as text.
        {"men's", {"6"}},
        {"100%", {"6"}},
        {"%", {"6"}},
        {"_", {"6"}},
        {"' or 1=1 --", {"6"}}, // only the quote matches, in MEN'S
        {"x'); drop table Product; --", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        tick("cbIncludeDeletedItem", c.deleted);
        search(c.text);
        QStringList ids = listed();
        // The IDs are sorted because the cases check which products are found. The ranking is
        // checked after the loop.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, c.ids);
        // The word search labels its count "Items", while Show All and the filter search write
        // "Record Found", so the label also tells which search ran.
        EXPECT_EQ(label("StaticTextFindResult"), QString::number(c.ids.size()) + " Items");
    }
    // The last case typed a drop statement. All six rows still being there shows that it was
    // matched as text and not run.
    EXPECT_EQ(count("select count(*) from Product"), 6);

    // RED: description 3, code 4, colour 1; SHIRT: description 5, category 7. Highest first.
    search("jeans red shirt");
    // Product 1 gets 3 + 4 + 1 for RED and 5 + 7 for SHIRT, together 20. Product 2 gets 12 for
    // SHIRT, and product 3 gets 5 for JEANS. The weight decides the order, so jeans comes last
    // although it was typed first.
    EXPECT_EQ(listed(), (QStringList{"1", "2", "3"}));
    // The search leaves its weights in SearchTable, in the rows that addProduct inserted with 0.
    EXPECT_EQ(rows("select weight from SearchTable where id in (1, 2, 3) order by id"),
              (QStringList{"20", "12", "5"}));
}

TEST_F(ProductSearchTest, TheHintTextChangesNothing) {
    // A search with one hit comes first, so a list emptied or filled again by the hint text would
    // be noticed.
    search("jeans");
    ASSERT_EQ(listed(), QStringList{"3"});
    search("Type here to search");
    EXPECT_EQ(listed(), QStringList{"3"});
    EXPECT_EQ(label("StaticTextFindResult"), "1 Items");
}

TEST_F(ProductSearchTest, FilterSearchComparesOneFieldByOneOperator) {
    tick("cbSearchShowFilter", true);
    auto* filter = win().popupMenu("PopupMenuFilter");
    auto* option = win().popupMenu("ProductSearchOption");
    struct Case {
        const char* field;
        const char* op;
        const char* text;
        QStringList ids;
        bool deleted = false;
    };
    // The IDs are expected in product code order, so 5 (DIS-1) comes before 1 (TS-RED). Less Than
    // and Greater Than leave out the limit itself: product 1 costs exactly 8 and is missing from
    // "Less Than 8". An empty text lists all products that are not mark-deleted.
    const Case cases[] = {
        {"Description", "Contains", "red", {"5", "1"}},
        {"Description", "Contains", "red", {"5", "4", "1"}, true},
        {"Product Code", "Begins With", "ts-", {"2", "1"}},
        {"Product Code", "Ends With", "-1", {"5", "6"}},
        {"Barcode", "Is Exactly", "abc123", {"1"}},
        {"Cost", "Less Than", "8", {"5", "6"}},
        {"Selling Price", "Greater Than", "24.5", {"3", "2"}},
        {"Selling Price", "Is Exactly", "20", {"1"}},
        {"Inventory", "Greater Than", "0", {"3", "1"}},
        {"Inventory", "Is Exactly", "7", {"1"}},
        {"Description", "Contains", "100%", {"6"}},
        {"Description", "Contains", "_tee", {"6"}},
        {"Description", "Contains", "%", {"6"}},
        {"Description", "Contains", "o'", {}},
        {"Description", "Contains", "men'", {"6"}},
        {"Description", "Is Exactly", "x' or '1'='1", {}},
        {"Description", "Contains", "", {"5", "3", "6", "2", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.op + " " + c.text);
        tick("cbIncludeDeletedItem", c.deleted);
        ModUtil::RevealPopupMenuItem(filter, c.field);
        ModUtil::RevealPopupMenuItem(option, c.op);
        // Choosing the field or operator may already have searched with the previous case's text,
        // so the result is read after this search with the case's own text.
        search(c.text);
        EXPECT_EQ(listed(), c.ids);
        EXPECT_EQ(label("StaticTextFindResult"), QString::number(c.ids.size()) + " Record Found");
    }
    // A mark-deleted product with stock shows in the stock filter only with the box ticked.
    addLayer(9, 4, 5, 1.0);
    ModUtil::RevealPopupMenuItem(filter, "Inventory");
    ModUtil::RevealPopupMenuItem(option, "Greater Than");
    tick("cbIncludeDeletedItem", false);
    // Balances above 4 are 7 for product 1 and now 5 for the mark-deleted product 4. Product 3 has
    // 2 and stays out either way.
    search("4");
    EXPECT_EQ(listed(), (QStringList{"1"}));
    tick("cbIncludeDeletedItem", true);
    search("4");
    EXPECT_EQ(listed(), (QStringList{"4", "1"}));

    // A numeric operator with text that is no number keeps the list as it was.
    ModUtil::RevealPopupMenuItem(filter, "Cost");
    ModUtil::RevealPopupMenuItem(option, "Less Than"); // runs: cost below 4
    const QStringList before = listed();
    // The deleted box is still ticked, so product 4 with a cost of 2 is listed beside product 5
    // with a cost of 3.
    EXPECT_EQ(before, (QStringList{"5", "4"}));
    search("five; delete from Product");
    EXPECT_EQ(listed(), before);
    EXPECT_EQ(count("select count(*) from Product"), 6);
}

TEST_F(ProductSearchTest, ChoosingAFieldPresetsTheOperatorAndSearchesAgain) {
    tick("cbSearchShowFilter", true);
    auto* filter = win().popupMenu("PopupMenuFilter");
    auto* option = win().popupMenu("ProductSearchOption");
    // The text is set first because this test never calls the search action. The rows found below
    // must come from the change of the pop-ups.
    field("searchText")->setText("abc123");
    ModUtil::RevealPopupMenuItem(filter, "Barcode");
    EXPECT_EQ(option->text(), "Is Exactly");
    EXPECT_EQ(listed(), QStringList{"1"}) << "the operator's change ran the filter search";
    ModUtil::RevealPopupMenuItem(filter, "Cost");
    EXPECT_EQ(option->text(), "Less Than");
    ModUtil::RevealPopupMenuItem(filter, "Category");
    EXPECT_EQ(option->text(), "Contains");
    const QString before = option->text();
    filter->setListIndex(10); // a custom field keeps the operator
    EXPECT_EQ(option->text(), before);

    tick("cbSearchShowFilter", false);
    // isHidden is true for a control that was itself hidden. A check of isVisible would prove
    // nothing here, since the window was never shown.
    EXPECT_TRUE(ctl("PopupMenuFilter")->isHidden());
    EXPECT_FALSE(Prefs::Pref_ShowSearchFilter);
}

// The three custom-field rows of the field pop-up, chosen with the keys, each search their own
// column whatever the labels say: alike, or one a fixed row's name ("Color", a numeric "Cost").
TEST_F(ProductSearchTest, EachCustomFieldRowSearchesItsOwnColumnWhateverItsLabel) {
    // The three values are rotated over the three columns, so "alpha" stands in custom field 1 of
    // product 1, field 2 of product 3 and field 5 of product 2. A row that searched the wrong
    // column would list a different product.
    exec("update Product set customizeField1 = 'alpha', customizeField2 = 'beta', customizeField5 = 'gamma' "
         "where ID = 1");
    exec("update Product set customizeField1 = 'beta', customizeField2 = 'gamma', customizeField5 = 'alpha' "
         "where ID = 2");
    exec("update Product set customizeField1 = 'gamma', customizeField2 = 'alpha', customizeField5 = 'beta' "
         "where ID = 3");
    const struct {
        QString labels[3];
    } cases[] = {
        {{"Custom Field", "Custom Field", "Custom Field"}},
        {{"Color", "Cost", "Product ID"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.labels[0].toStdString() + " / " + c.labels[1].toStdString());
        exec("update CompanyPreference set productCustomizedField1 = ?, productCustomizedField2 = ?, "
             "productCustomizedField5 = ?",
             {c.labels[0], c.labels[1], c.labels[2]});
        // The field pop-up takes its labels from the company preferences when the window opens, so
        // a new window is needed after the update. It is shown so that the pop-up can take the
        // focus and the keys.
        reopen().show();
        tick("cbSearchShowFilter", true);
        auto* filter = win().popupMenu("PopupMenuFilter");
        auto* option = win().popupMenu("ProductSearchOption");
        ASSERT_EQ(filter->listCount(), 13);
        EXPECT_EQ((QStringList{filter->list(10), filter->list(11), filter->list(12)}),
                  (QStringList{c.labels[0], c.labels[1], c.labels[2]}));
        field("searchText")->setText("ALPHA");
        filter->setFocus();
        // Home and then ten Down keys reach row 10, the first custom field, whatever row was
        // current. The rows are reached by position because their labels may be alike.
        QTest::keyClick(filter, Qt::Key_Home);
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(filter, Qt::Key_Down);
        ASSERT_EQ(filter->listIndex(), 10);
        platform::MessageBoxSeam::clearShown();
        ModUtil::RevealPopupMenuItem(option, "Is Exactly"); // searches again
        // Rows 10, 11 and 12: custom fields 1, 2 and 5, holding "alpha" on products 1, 3 and 2.
        const QStringList found[] = {{"1"}, {"3"}, {"2"}};
        // The first pass searches row 10, and the Down key that ends a pass moves to the row for
        // the next one. The operator and the text stay as they were set above.
        for (const QStringList& ids : found) {
            SCOPED_TRACE("row " + std::to_string(filter->listIndex()));
            EXPECT_EQ(option->text(), "Is Exactly") << "a custom row keeps the operator";
            win().TimerStartSearch_Action();
            EXPECT_EQ(listed(), ids);
            QTest::keyClick(filter, Qt::Key_Down);
        }
        EXPECT_EQ(shown(), QStringList{}) << "a custom field labelled Cost is searched as text";
        // The fixed "Color" row still searches the colour.
        filter->setListIndex(7);
        ModUtil::RevealPopupMenuItem(option, "Is Exactly");
        search("blue");
        EXPECT_EQ(listed(), (QStringList{"3", "2"}));
    }
}

TEST_F(ProductSearchTest, NumericFiltersReadBothDecimalMarksAndRefuseWhatIsNoFiniteNumber) {
    win().show();
    tick("cbSearchShowFilter", true);
    auto* timer = win().control<platform::Timer>("TimerStartSearch");
    auto* editor = field("searchText")->editor();
    // The cases build on each other: a refused entry must leave the list of the case before it.
    // "8,5" is read as 8.5 and so includes the cost of 8. With "2,5" the Inventory filter lists
    // just product 3, which has 2 in stock; products without a stock layer are not counted as 0.
    const struct {
        const char* field;
        const char* typed;
        QStringList ids; // the list shown afterwards
        const char* message;
    } cases[] = {
        {"Cost", "8,5", {"5", "6", "1"}, ""},
        {"Cost", "nan", {"5", "6", "1"}, "Cost \"nan\" is not a number."},
        {"Cost", "inf", {"5", "6", "1"}, "Cost \"inf\" is not a number."},
        {"Cost", "1e999", {"5", "6", "1"}, "Cost \"1e999\" is not a number."},
        {"Selling Price", "-100000000", {"5", "6", "1"},
         "Selling Price must be between -99,999,999.99 and 99,999,999.99."},
        {"Selling Price", "15,5", {"5", "6"}, ""},
        {"Inventory", "3000000000", {"5", "6"}, "Inventory must be between -999,999 and 999,999."},
        {"Inventory", "2,5", {"3"}, ""},
    };
    ModUtil::RevealPopupMenuItem(win().popupMenu("PopupMenuFilter"), "Cost"); // presets "Less Than"
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        ModUtil::RevealPopupMenuItem(win().popupMenu("PopupMenuFilter"), c.field);
        // The messages are cleared after the field is chosen, since that choice may itself search
        // with the text left from the case before and raise a message of its own.
        platform::MessageBoxSeam::clearShown();
        // Selecting the whole text makes the typed keys replace the previous number instead of
        // adding to it.
        field("searchText")->selectAll();
        QTest::keyClicks(editor, c.typed);
        timer->runAction();
        EXPECT_EQ(listed(), c.ids);
        EXPECT_EQ(shown(), *c.message ? QStringList{c.message} : QStringList{});
    }
}

TEST_F(ProductSearchTest, TypedKeysStartTheSearchAfterAPause) {
    win().show();
    auto* timer = win().control<platform::Timer>("TimerStartSearch");
    QTest::keyClicks(field("searchText")->editor(), "jeans");
    EXPECT_EQ(field("searchText")->text(), "jeans");
    EXPECT_TRUE(timer->running());
    EXPECT_EQ(timer->period(), 300);
    EXPECT_EQ(list()->rowCount(), 0) << "nothing runs from the key handler";
    // Runs the timer's action at once, so the test does not wait out the 300 period. The action
    // must also stop the timer, or the same search would run again.
    timer->runAction();
    EXPECT_FALSE(timer->running());
    EXPECT_EQ(listed(), QStringList{"3"});
}

// Typed with real keys, words of any alphabet find their products in any letter case, in the
// word search with its markers and in the filter search with each text operator.
TEST_F(ProductSearchTest, TypedWordsMatchInAnyLetterCaseOfAnyAlphabet) {
    addProduct({11, "SM-1", "Smörgåsbord napkins", "Grön", "Ö", 3, "Bord", "Servetter", "ÅB-1"});
    addProduct({12, "JK-1", "Jönköping matches", "Röd", "", 1, "Tändstickor", "Kök"});
    addProduct({13, "EC-1", "éclair", "", "", 2, "Pâtisserie", "Café"});
    addProduct({14, "GR-1", "Σοκολάτα γάλακτος", "", "", 2, "Γλυκά"});
    addProduct({15, "RU-1", "Шоколад тёмный", "", "", 2, "Сладости"});
    addProduct({16, "AR-1", "قهوة عربية", "", "", 2});
    win().show();
    auto* timer = win().control<platform::Timer>("TimerStartSearch");
    // Used for both searches: the field is emptied, the text is typed with real keys and the
    // timer's action is run. The state of the Show Filter box decides which search answers.
    const auto typed = [&](const char* text) {
        field("searchText")->setText(QString());
        realinput::type(field("searchText")->editor(), QString::fromUtf8(text));
        timer->runAction();
        return listed();
    };
    struct Case {
        const char* text;
        QStringList ids;
    };
    // Letter case is ignored but accents are not, so "smorg" does not find Smörgåsbord. The
    // capital Σ that ends ΓΆΛΑΚΤΟΣ must match the final ς in the stored word, which plain
    // lowercasing to σ would miss. A marker may be written with a colon as well as an equals sign.
    const Case words[] = {
        {"SMÖRG", {"11"}},
        {"jö", {"12"}},
        {"ÉCLAIR", {"13"}},
        {"ΓΆΛΑΚΤΟΣ", {"14"}},
        {"ШОКОЛАД", {"15"}},
        {"قهوة", {"16"}},
        {"åb-1", {"11"}},         // the whole barcode
        {"kök", {"12"}},          // the category
        {"napkins C=GRÖN", {"11"}},
        {"napkins s:ö", {"11"}},
        {"napkins c=röd", {}},
        {"smorg", {}},
    };
    for (const Case& c : words)
        EXPECT_EQ(typed(c.text), c.ids) << c.text;

    tick("cbSearchShowFilter", true);
    struct Filter {
        const char* field;
        const char* op;
        const char* text;
        QStringList ids;
    };
    const Filter filters[] = {
        {"Description", "Contains", "ÖRGÅS", {"11"}},
        {"Description", "Begins With", "JÖN", {"12"}},
        {"Description", "Ends With", "ΓΆΛΑΚΤΟΣ", {"14"}},
        {"Description", "Is Exactly", "ÉCLAIR", {"13"}},
        {"Family", "Contains", "PÂTISS", {"13"}},
        {"Color", "Is Exactly", "gRÖN", {"11"}},
        {"Barcode", "Is Exactly", "åb-1", {"11"}},
    };
    for (const Filter& f : filters) {
        ModUtil::RevealPopupMenuItem(win().popupMenu("PopupMenuFilter"), f.field);
        ModUtil::RevealPopupMenuItem(win().popupMenu("ProductSearchOption"), f.op);
        EXPECT_EQ(typed(f.text), f.ids) << f.field << " " << f.op << " " << f.text;
    }
}
