// A value that stands for a group (colour, size, family, category, the custom fields) is one
// value in any letter case: every road that stores the product form stores the spelling its list
// keeps. A barcode is one product's in any letter case: Save refuses one another live product
// holds in another case, and the register then sells the one product that holds it.
#include <QTest>

#include "ProductWindowFixture.h"
#include "platform/CaseFold.h"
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

// A second spelling of a listed value, the same name by its key (blanks at the ends, letter case,
// a decomposed accent, the Greek final sigma, the Turkish dotted capital İ), is stored as the
// list spells it by every road that stores the form, in a group list and a custom field's list.
TEST_F(ProductGroupValueTest, EverySpellingOfAListedNameIsStoredAsTheListedOne) {
    struct Clash {
        const char* what;
        QString listed;
        QString typed;
    };
    const Clash clashes[] = {
        {"blank at the end", "Glass", "Glass "},
        {"letter case", "Glass", "GLASS"},
        {"decomposed accent", "Café", "Cafe\u0301"},
        {"final sigma", "κούπας", "ΚΟΎΠΑΣ"},
        {"dotted capital İ", "istanbul", "İstanbul"},
        {"no-break space, decomposed capital", "Åre", "\u00A0A\u030Are"},
    };
    using Road = std::function<void(ProductGroupValueTest&, const QString&)>;
    const auto type = [](ProductGroupValueTest& t, const QString& typed) {
        t.combo("ComboBoxFamily")->setText(typed);
        t.combo("ComboBoxCustomize1")->setText(typed);
    };
    const std::pair<const char*, Road> roads[] = {
        {"Save of a new product",
         [&](ProductGroupValueTest& t, const QString& typed) {
             t.win().cmdNewProduct_Action();
             t.field("textProductCode")->setText("BOWL");
             type(t, typed);
             t.win().cmdConfirm_Action();
         }},
        {"Save of a copy",
         [&](ProductGroupValueTest& t, const QString& typed) {
             t.show(2);
             t.win().cmdCopyAsNewProduct_Action();
             type(t, typed);
             t.win().cmdConfirm_Action();
         }},
        {"a batch update",
         [&](ProductGroupValueTest& t, const QString& typed) {
             t.show(1);
             t.tick("cbApplyToItemsInList", true);
             t.tick("cbChangeFamily", true);
             t.tick("cbChangeCustomize1", true);
             type(t, typed);
             t.win().isEditing = true;
             platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
             t.win().cmdConfirm_Action();
         }},
        {"Yes to the list's question",
         [&](ProductGroupValueTest& t, const QString& typed) {
             t.show(1);
             type(t, typed);
             t.win().isEditing = true;
             platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
             t.win().ListBoxProductList_MouseDown(10, 10);
         }},
    };
    for (const Clash& c : clashes) {
        for (const auto& [road, run] : roads) {
            SCOPED_TRACE(std::string(c.what) + ", " + road);
            reopen();
            exec("delete from Product where ID > 2");
            exec("delete from Family");
            exec("delete from CustomizeField1");
            exec("insert into Family (item) values (?)", {c.listed});
            exec("insert into CustomizeField1 (item) values (?)", {c.listed});
            exec("update Product set Family = 'Default', customizeField1 = ''");
            const int lastBefore = count("select max(ID) from Product");
            run(*this, c.typed);
            EXPECT_FALSE(shown().contains("Error: Product cannot be saved!"));
            // A new product or a copy, else the shown product 1.
            const int last = count("select max(ID) from Product");
            const int written = last > lastBefore ? last : 1;
            EXPECT_EQ(rows("select Family || '|' || customizeField1 from Product where ID = ?", {written}),
                      QStringList{c.listed + "|" + c.listed});
            EXPECT_EQ(rows("select item from Family"), QStringList{c.listed}) << "the list keeps one value";
            EXPECT_EQ(rows("select item from CustomizeField1"), QStringList{c.listed});
            platform::MessageBoxSeam::clearShown();
        }
    }
}

// A value no list holds joins its list by whichever road first stores it, the custom fields'
// lists too, trimmed and composed; a second spelling stored by another road is then the first.
TEST_F(ProductGroupValueTest, ANewValueJoinsItsListByEveryRoadAndASecondSpellingFollowsIt) {
    const auto store = [this](int id, const QString& family, const QString& custom, bool byQuestion) {
        reopen();
        show(id);
        combo("ComboBoxFamily")->setText(family);
        combo("ComboBoxCustomize1")->setText(custom);
        combo("ComboBoxCustomize5")->setText(custom);
        win().isEditing = true;
        if (byQuestion) {
            platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
            win().ListBoxProductList_MouseDown(10, 10);
        } else {
            win().cmdConfirm_Action();
            EXPECT_EQ(shown().last(), "Product Saved");
        }
    };
    for (bool questionFirst : {true, false}) {
        SCOPED_TRACE(questionFirst ? "the question, then Save" : "Save, then the question");
        exec("update Product set Family = 'Default', customizeField1 = '', customizeField5 = ''");
        exec("delete from Family where item <> 'Default'");
        exec("delete from CustomizeField1");
        exec("delete from CustomizeField5");
        store(1, " Cafe\u0301 ", "Blue", questionFirst);
        store(2, "CAFÉ", "BLUE ", !questionFirst);
        EXPECT_EQ(rows("select Family || '|' || customizeField1 || '|' || customizeField5 from Product order by ID"),
                  (QStringList{"Café|Blue|Blue", "Café|Blue|Blue"}));
        EXPECT_EQ(rows("select item from Family where item <> 'Default'"), QStringList{"Café"});
        EXPECT_EQ(rows("select item from CustomizeField1"), QStringList{"Blue"});
        EXPECT_EQ(rows("select item from CustomizeField5"), QStringList{"Blue"});
    }
    // A blank value joins no list.
    exec("delete from CustomizeField2");
    store(1, "Café", "  ", false);
    EXPECT_EQ(count("select count(*) from CustomizeField1 where trim(item) = ''"), 0);
    EXPECT_EQ(count("select count(*) from CustomizeField2"), 0);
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
    typeInto("ComboBoxFamily", "CUPS ");
    typeInto("ComboBoxCategory", "Glas");
    typeInto("ComboBoxCustomize1", " Blau ");
    ASSERT_TRUE(win().isEditing) << "the keys mark the product edited";
    QTest::mouseClick(ctl("cmdConfirm"), Qt::LeftButton);
    EXPECT_EQ(shown().last(), "Product Saved");
    EXPECT_EQ(rows("select Family || '|' || ProductCategory || '|' || customizeField1 from Product where ID = 1"),
              QStringList{"cups|Glas|Blau"});
    EXPECT_EQ(combo("ComboBoxFamily")->currentText(), "cups");
    EXPECT_EQ(count("select count(*) from ProductCategory where item = 'Glas'"), 1);
    EXPECT_EQ(rows("select item from CustomizeField1 where item like '%Blau%'"), QStringList{"Blau"});

    // PLATE's barcode typed "MUG1 " beside MUG's "MUG1": refused, nothing stored.
    show(2);
    auto* barcode = field("textBarcode");
    barcode->setFocus();
    barcode->selectAll();
    QTest::keyClick(barcode->editor(), Qt::Key_Delete);
    QTest::keyClicks(barcode->editor(), "MUG1 ");
    ASSERT_EQ(barcode->text(), "MUG1 ");
    platform::MessageBoxSeam::clearShown();
    QTest::mouseClick(ctl("cmdConfirm"), Qt::LeftButton);
    EXPECT_EQ(shown(), QStringList{"Same barcode already exist!"});
    EXPECT_EQ(rows("select Barcode from Product order by ID"), (QStringList{"MUG1", "PL1"}));
}

// "mug1" or "MUG1 " beside a live "MUG1" is refused by Save, new or edited, as the scan would find
// both; a barcode only a deleted product holds, or the product's own in another case, is no clash.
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
        // Blanks at the ends and a decomposed accent are the same barcode; blanks alone are none.
        {0, "MUG1 ", true},  {2, "\tmug1\u00A0", true}, {0, "A\u030Aa\u0308o\u0308" "1", true},
        {1, " MUG1 ", false}, {0, "   ", false},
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
            // Stored, and shown, trimmed and composed.
            const int id = c.product ? c.product : count("select max(ID) from Product");
            EXPECT_EQ(rows("select Barcode from Product where ID = ?", {id}),
                      QStringList{platform::normalName(c.barcode)});
            EXPECT_EQ(field("textBarcode")->text(), platform::normalName(c.barcode));
        }
        exec("delete from Product where ID > 4");
        exec("update Product set Barcode = 'MUG1' where ID = 1");
        exec("update Product set Barcode = 'ÅÄÖ1' where ID = 3");
    }
}

} // namespace
