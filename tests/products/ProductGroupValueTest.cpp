// A value that stands for a group (colour, size, family, category, the custom fields) is one
// value in any letter case: every road that stores the product form stores the spelling its list
// keeps. A barcode is one product's in any letter case: Save refuses one another live product
// holds in another case, and the register then sells the one product that holds it.
#include <QTest>

#include "ProductWindowFixture.h"
#include "platform/PushButton.h"

namespace {

// A combo of the form, the list that spells its values, the spelling listed and what is typed.
struct GroupValue {
    const char* combo;
    const char* list;
    const char* column;
    QString listed;
    QString typed;
};

const GroupValue kGroupValues[] = {
    {"ComboBoxFamily", "Family", "Family", "cups", "Cups"},
    {"ComboBoxCategory", "ProductCategory", "ProductCategory", "äpplen", "ÄPPLEN"},
    {"ComboBoxColor", "Color", "Color", "Röd", "röd"},
    {"ComboBoxSize", "Size", "Size", "Ö-stor", "ö-STOR"},
    {"ComboBoxCustomize1", "CustomizeField1", "customizeField1", "κούπα", "ΚΟΎΠΑ"},
    {"ComboBoxCustomize2", "CustomizeField2", "customizeField2", "Smörgås", "SMÖRGÅS"},
    {"ComboBoxCustomize5", "CustomizeField5", "customizeField5", "Éte", "éTE"},
};

class ProductGroupValueTest : public ProductWindowTest {
  public:
    void SetUp() override {
        ProductWindowTest::SetUp();
        addProduct({1, "MUG", "Mug", "NA", "NA", 10, "Default", "Default", "MUG1"});
        addProduct({2, "PLATE", "Plate", "NA", "NA", 20, "Default", "Default", "PL1"});
        for (const GroupValue& g : kGroupValues)
            exec(QString("insert into %1 (item) values (?)").arg(g.list), {g.listed});
    }
    void typeGroupValues() {
        for (const GroupValue& g : kGroupValues)
            combo(g.combo)->setText(g.typed);
    }
    // The group columns of a product as stored, and the form's combos, one text each.
    QString storedGroups(int id) {
        QStringList columns;
        for (const GroupValue& g : kGroupValues)
            columns << g.column;
        return rows("select " + columns.join(" || '|' || ") + " from Product where ID = ?", {id}).value(0);
    }
    QString formGroups() {
        QStringList out;
        for (const GroupValue& g : kGroupValues)
            out << combo(g.combo)->currentText();
        return out.join('|');
    }
    static QString listedGroups() {
        QStringList out;
        for (const GroupValue& g : kGroupValues)
            out << g.listed;
        return out.join('|');
    }
};

TEST_F(ProductGroupValueTest, EveryStoreOfTheFormKeepsTheListedSpelling) {
    struct Road {
        const char* name;
        std::function<void(ProductGroupValueTest&)> run;
        std::vector<int> written; // the products that must hold the listed spellings (0: the new one)
        QString said = "Product Saved"; // the last message shown
    };
    const Road roads[] = {
        {"a new product",
         [](ProductGroupValueTest& t) {
             t.win().cmdNewProduct_Action();
             t.field("textProductCode")->setText("BOWL");
             t.typeGroupValues();
             t.win().cmdConfirm_Action();
         },
         {0}},
        {"an edit",
         [](ProductGroupValueTest& t) {
             t.show(1);
             t.typeGroupValues();
             t.win().isEditing = true;
             t.win().cmdConfirm_Action();
         },
         {1}},
        {"a copy",
         [](ProductGroupValueTest& t) {
             t.show(2);
             t.win().cmdCopyAsNewProduct_Action();
             t.typeGroupValues();
             t.win().cmdConfirm_Action();
         },
         {0}},
        {"a batch update",
         [](ProductGroupValueTest& t) {
             t.show(1);
             t.tick("cbApplyToItemsInList", true);
             for (const char* box : {"cbChangeFamily", "cbChangeCategory", "cbChangeColor", "cbChangeSize",
                                     "cbChangeCustomize1", "cbChangeCustomize2", "cbChangeCustomize5"})
                 t.tick(box, true);
             t.typeGroupValues();
             t.win().isEditing = true;
             platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
             t.win().cmdConfirm_Action();
         },
         {1, 2}},
        {"Yes to the list's question",
         [](ProductGroupValueTest& t) {
             t.show(1);
             t.typeGroupValues();
             t.win().isEditing = true;
             platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
             t.win().ListBoxProductList_MouseDown(10, 10);
         },
         {1},
         "Do you want to save your current product?"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        reopen();
        exec("delete from Product where ID > 2");
        exec("update Product set Family = 'Default', ProductCategory = 'Default', Color = 'NA', Size = 'NA', "
             "customizeField1 = '', customizeField2 = '', customizeField5 = ''");
        road.run(*this);
        ASSERT_FALSE(shown().isEmpty());
        EXPECT_EQ(shown().last(), road.said);
        for (int id : road.written)
            EXPECT_EQ(storedGroups(id ? id : count("select max(ID) from Product")), listedGroups()) << id;
        if (road.said == "Product Saved") {
            EXPECT_EQ(formGroups(), listedGroups()) << "the form shows what was stored";
        }
        for (const GroupValue& g : kGroupValues)
            EXPECT_EQ(count(QString("select count(*) from %1 where casefold(item) = casefold(?)").arg(g.list),
                            {g.listed}),
                      1)
                << g.list << ": the list keeps one value";
        platform::MessageBoxSeam::clearShown();
    }
}

// Typed into the real combo and saved with a click on Save: "CUPS" beside a listed "cups" is
// stored as "cups"; a value no list holds is stored as typed and joins its list.
TEST_F(ProductGroupValueTest, TypedAndSavedByClickTheProductJoinsTheListedGroup) {
    win().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&win()));
    show(1);
    const auto typeInto = [this](const char* name, const QString& text) {
        auto* box = combo(name);
        box->lineEdit()->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(box->lineEdit(), text);
    };
    typeInto("ComboBoxFamily", "CUPS");
    typeInto("ComboBoxCategory", "Glas");
    ASSERT_TRUE(win().isEditing) << "the keys mark the product edited";
    QTest::mouseClick(ctl("cmdConfirm"), Qt::LeftButton);
    EXPECT_EQ(shown().last(), "Product Saved");
    EXPECT_EQ(rows("select Family || '|' || ProductCategory from Product where ID = 1"),
              QStringList{"cups|Glas"});
    EXPECT_EQ(combo("ComboBoxFamily")->currentText(), "cups");
    EXPECT_EQ(count("select count(*) from ProductCategory where item = 'Glas'"), 1);
}

// "mug1" beside a live "MUG1" is refused by Save, new or edited, as the scan would find both; a
// barcode only a deleted product holds, or the product's own in another case, is no clash.
TEST_F(ProductGroupValueTest, SaveRefusesABarcodeAnotherLiveProductHoldsInAnyCase) {
    addProduct({3, "ÄPPLE", "Äpple", "NA", "NA", 5, "Default", "Default", "ÅÄÖ1"});
    addProduct({4, "OLD", "Old", "NA", "NA", 5, "Default", "Default", "GONE1", true});
    struct Case {
        int product; // 0: a new product
        QString barcode;
        bool refused;
    };
    const Case cases[] = {
        {0, "mug1", true},   {0, "åäö1", true},  {2, "Mug1", true},  {2, "åäÖ1", true},
        {0, "gone1", false}, {3, "åäö1", false}, {1, "mug1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.product).arg(c.barcode).toStdString());
        reopen();
        tick("cbIncludeDeletedItem", true);
        if (c.product == 0) {
            win().cmdNewProduct_Action();
            field("textProductCode")->setText("NEW");
        } else {
            show(c.product);
            win().isEditing = true;
        }
        field("textBarcode")->setText(c.barcode);
        const QStringList before = rows("select ID || Barcode from Product order by ID");
        platform::MessageBoxSeam::clearShown();
        win().cmdConfirm_Action();
        if (c.refused) {
            EXPECT_EQ(shown(), QStringList{"Same barcode already exist!"});
            EXPECT_EQ(rows("select ID || Barcode from Product order by ID"), before);
        } else {
            EXPECT_EQ(shown(), QStringList{"Product Saved"});
        }
        exec("delete from Product where ID > 4");
        exec("update Product set Barcode = 'MUG1' where ID = 1");
        exec("update Product set Barcode = 'ÅÄÖ1' where ID = 3");
    }
}

} // namespace
