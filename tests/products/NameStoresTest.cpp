// Every store of a typed name in the product window: the size/colour matrix's sizes, colours and
// templates, a lookup list's "+" box, New Stock's supplier and the product code. A name typed in
// another spelling of a stored one is taken as that one or refused, never made a second row that
// reads the same; a name of blanks changes nothing. An older file that holds twins keeps each
// editable, Delete takes the one row pressed, and a store writes the spelling the list keeps.
#include <QLineEdit>
#include <QTest>

#include "ProductWindowFixture.h"
#include "platform/CaseFold.h"
#include "model/SizeColorMatrix.h"
#include "products/SmallEntryDialog.h"
#include "products/StockDialogs.h"
#include "setup/RealInput.h"
#include "support/NameSpellings.h"

namespace {

// Answers the next small entry dialog: types the text with real keys and presses Return. A text
// the dialog refuses leaves it open, and Escape then closes it.
platform::ModalSeam::Driver typeAndReturn(const QString& text) {
    return [text](QWidget* w) {
        auto* dialog = qobject_cast<SmallEntryDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        realinput::type(dialog->EditField1()->lineEdit(), text);
        QTest::keyClick(dialog->EditField1()->lineEdit(), Qt::Key_Return);
        if (w->isVisible())
            QTest::keyClick(dialog->EditField1()->lineEdit(), Qt::Key_Escape);
    };
}

} // namespace

class NameStoresTest : public ProductWindowTest {
  protected:
    void SetUp() override {
        ProductWindowTest::SetUp();
        exec("delete from SupplierInfo");
        addProduct({1, "MUG", "Mug", "NA", "NA", 10, "Default", "Default", "MUG1"});
    }
    void TearDown() override {
        WindowStock::destroyInstance();
        ProductWindowTest::TearDown();
    }
    // Product 1 shown on the matrix tab, its matrix made.
    void showMatrix() {
        win().show();
        show(1);
        win().setTabValue(3);
    }
};

// One table: each store × each spelling of a stored name, and each name of blanks.
TEST_F(NameStoresTest, ASpellingOfAStoredNameIsThatNameOrRefusedAndBlanksChangeNothing) {
    using Act = std::function<void(const QString&)>;
    struct Store {
        const char* name;
        Act keep;                         // stores the name
        Act type;                         // types a name beside it
        std::function<QStringList()> held; // what the store holds, by name
        QStringList twinSays;             // the messages after a twin
        QStringList blankSays;            // the messages after blanks
    };
    const auto inputBox = [this](void (ProductWindow::*button)()) {
        return [this, button](const QString& s) {
            platform::ModalSeam::setDriver(typeAndReturn(s));
            (win().*button)();
        };
    };
    const auto plus = [this](const QString& s) {
        platform::ModalSeam::setDriver(typeAndReturn(s));
        QTest::mouseClick(win().controlWidget("cmdAddProductValue", 2), Qt::LeftButton);
        flushDeletes();
    };
    const auto newStock = [this](const QString& s) {
        win().PushButtonNewStock_Action();
        WindowStock& d = *WindowStock::instance();
        d.control<platform::ComboBox>("ComboBoxSupplier")->setText(s);
        d.control<platform::EditField>("textImportQty")->setText("2");
        d.PushButtonBuild_Action();
        WindowStock::destroyInstance();
    };
    const auto ofProfile = [this](const char* sql) {
        return [this, sql] { return rows(QString(sql).arg(win().scMatrix->ProfileID)); };
    };
    const Store stores[] = {
        {"matrix size", inputBox(&ProductWindow::pbAddSize_Action), inputBox(&ProductWindow::pbAddSize_Action),
         ofProfile("select Size from MatrixSize where ProfileID = %1 order by id"),
         {"Same size description found"}, {}},
        {"matrix colour", inputBox(&ProductWindow::pbAddColor_Action), inputBox(&ProductWindow::pbAddColor_Action),
         ofProfile("select Color from MatrixColor where ProfileID = %1 order by id"),
         {"Same color description found"}, {}},
        {"template", inputBox(&ProductWindow::pbSaveAsTemple_Action), inputBox(&ProductWindow::pbSaveAsTemple_Action),
         [this] { return rows("select ProfileName from MatrixProfile where ProductID = 0"); },
         {"Same profile name found."}, {}},
        {"the colour list's \"+\"", plus, plus,
         [this] { return rows("select item from Color where item <> 'NA' order by rowid"); }, {}, {}},
        // The supplier is kept by the supplier page; New Stock names it on the stock it receives.
        {"New Stock's supplier",
         [this](const QString& s) { exec("insert into SupplierInfo (ID, SupplierName) values (1, ?)", {s}); },
         newStock,
         [this] {
             return rows("select SupplierName from SupplierInfo union all select 'layer of ' || SupplierID || ' ' || "
                         "SupplierName from Inventory");
         },
         {"Inventory Saved"}, {"Please select a supplier"}},
    };
    const auto reset = [this] {
        reopen();
        for (const char* table : {"MatrixProfile", "MatrixSize", "MatrixColor", "MatrixData", "Inventory",
                                  "InventoryMovement", "SupplierInfo"})
            exec(QString("delete from %1").arg(table));
        exec("delete from Color where item <> 'NA'");
        showMatrix();
    };
    for (const NameSpelling& spelling : nameSpellings()) {
        reset();
        for (const Store& store : stores) {
            SCOPED_TRACE(std::string(store.name) + ", " + spelling.what);
            store.keep(spelling.stored);
            const QStringList kept = store.held();
            ASSERT_EQ(kept, QStringList{spelling.stored});
            platform::MessageBoxSeam::clearShown();
            store.type(spelling.typed);
            EXPECT_EQ(shown(), store.twinSays);
            const bool received = store.twinSays == QStringList{"Inventory Saved"};
            EXPECT_EQ(store.held(), received ? kept + QStringList{"layer of 1 " + spelling.stored} : kept);
            exec("delete from Inventory");
            for (const QString& blank : blankNames()) {
                platform::MessageBoxSeam::clearShown();
                store.type(blank);
                EXPECT_EQ(shown(), store.blankSays);
                EXPECT_EQ(store.held(), kept);
            }
        }
    }
    // A new name is stored as the key reads it: trimmed and composed.
    reset();
    for (const Store& store : stores) {
        SCOPED_TRACE(store.name);
        if (store.twinSays == QStringList{"Inventory Saved"})
            continue; // New Stock keeps no name of its own
        store.keep(QString::fromUtf8(" Cafe\u0301\u00A0"));
        EXPECT_EQ(store.held(), QStringList{QString::fromUtf8("Café")});
    }
    EXPECT_EQ(list("ListboxMatrix")->heading(1), QString::fromUtf8("Café"));
    EXPECT_EQ(combo("cbMatrixTemplate")->list(0), QString::fromUtf8("Café"));
}

// A code is stored trimmed and composed; a code that another live product holds in another
// spelling shows the red sign as one it holds exactly does, when the field is left with Tab.
TEST_F(NameStoresTest, AProductCodeIsStoredTrimmedAndATwinShowsTheSign) {
    win().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&win()));
    for (const NameSpelling& spelling : nameSpellings()) {
        SCOPED_TRACE(spelling.what);
        exec("delete from Product where ID > 1");
        addProduct({2, spelling.stored, "Cup"});
        win().cmdNewProduct_Action();
        auto* code = field("textProductCode");
        code->setFocus();
        realinput::type(code->editor(), spelling.typed);
        ASSERT_EQ(code->text(), spelling.typed);
        QTest::keyClick(code->editor(), Qt::Key_Tab);
        EXPECT_TRUE(ctl("stProductCodeError")->isVisible());
        platform::MessageBoxSeam::clearShown();
        QTest::mouseClick(ctl("cmdConfirm"), Qt::LeftButton);
        EXPECT_EQ(shown(), QStringList{"Product Saved"}) << "the sign warns; it refuses nothing";
        const QString stored = platform::normalName(spelling.typed);
        const int id = count("select max(ID) from Product");
        EXPECT_EQ(rows("select ProductCode from Product where ID = ?", {id}), QStringList{stored});
        EXPECT_EQ(code->text(), stored);
        EXPECT_EQ(eventTexts(3).last(), "ID:" + QString::number(id) + ", CODE:" + stored);
        // A code only a deleted product holds shows no sign.
        exec("update Product set MarkDelete = 1 where ID = 2");
        win().textProductCode_GotFocus();
        EXPECT_FALSE(ctl("stProductCodeError")->isVisible());
        exec("delete from Product where ID > 1");
    }
    // Blanks alone are no code: the sign stays hidden and the code is stored empty.
    win().cmdNewProduct_Action();
    field("textProductCode")->setText(QString::fromUtf8("\u00A0 "));
    win().textProductCode_LostFocus();
    EXPECT_FALSE(ctl("stProductCodeError")->isVisible());
    platform::MessageBoxSeam::clearShown();
    win().cmdConfirm_Action();
    EXPECT_EQ(shown(), QStringList{"Product Saved"});
    EXPECT_EQ(rows("select '[' || ProductCode || ']' from Product where ID = (select max(ID) from Product)"),
              QStringList{"[]"});
}

// An older file, from before names were compared by one key: Family holds "Café" composed (the
// older row) and decomposed, Color "Blue" twice byte for byte (beside NA and Red), Category "Glass " with its blank,
// and the suppliers "Acme" and "ACME". A Save stores the kept spellings trimmed and composed and
// changes no list; the Others tab marks only the later spellings and Delete takes the one row
// pressed; each supplier takes an edit that keeps its name, and a rename to the other's is
// refused.
TEST_F(NameStoresTest, AnOlderFilesTwinsAreStoredDeletedAndEditedAsAPersonDoes) {
    for (const char* table : {"Family", "ProductCategory"})
        exec(QString("delete from %1").arg(table));
    exec("insert into Family (item) values (?), (?)", {QString::fromUtf8("Café"), QString::fromUtf8("Cafe\u0301")});
    exec("insert into Color (item) values ('Blue'), ('Red'), ('Blue')");
    exec("insert into ProductCategory (item) values ('Glass ')");
    exec("insert into SupplierInfo (ID, SupplierName, ContactNumber1) values (1, 'Acme', '555-1'), "
         "(2, 'ACME', '555-2')");
    const QStringList lists = rows("select rowid || item from Family union all select rowid || item from Color "
                                   "union all select rowid || item from ProductCategory");
    reopen().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&win()));
    const auto retype = [](QLineEdit* line, const QString& text) {
        line->setFocus();
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        realinput::type(line, text);
    };

    // The form offers each name once, as it is stored; Save stores the kept spelling.
    show(1);
    EXPECT_EQ(combo("ComboBoxFamily")->findText(QString::fromUtf8("Café")), 0);
    EXPECT_EQ(combo("ComboBoxFamily")->listCount(), 1);
    EXPECT_EQ(combo("ComboBoxCategory")->list(0), "Glass");
    retype(combo("ComboBoxFamily")->lineEdit(), QString::fromUtf8("cafe\u0301"));
    retype(combo("ComboBoxCategory")->lineEdit(), "Glass");
    ASSERT_TRUE(win().isEditing);
    QTest::mouseClick(ctl("cmdConfirm"), Qt::LeftButton);
    EXPECT_EQ(shown().last(), "Product Saved");
    EXPECT_EQ(rows("select hex(Family) || '|' || ProductCategory from Product where ID = 1"),
              QStringList{QString::fromUtf8("Café").toUtf8().toHex().toUpper() + "|Glass"});
    EXPECT_EQ(rows("select rowid || item from Family union all select rowid || item from Color "
                   "union all select rowid || item from ProductCategory"),
              lists)
        << "a store changes no list's row";

    // The Others tab: the kept spelling unmarked, and Delete on a marked row takes that row alone.
    win().setTabValue(4);
    EXPECT_EQ(column(0, "ListboxFamily"),
              (QStringList{QString::fromUtf8("Cafe\u0301 (another spelling)"), QString::fromUtf8("Café")}));
    EXPECT_EQ(column(0, "ListboxColor"), (QStringList{"Blue", "Blue (another spelling)", "NA", "Red"}));
    clickRow("ListboxFamily", 0);
    QTest::mouseClick(static_cast<QAbstractButton*>(ctl("cmdDeleteFieldValue")), Qt::LeftButton);
    EXPECT_EQ(rows("select rowid || item from Family"), lists.mid(0, 1));
    clickRow("ListboxColor", 1);
    QTest::mouseClick(static_cast<QAbstractButton*>(ctl("cmdDeleteFieldValue")), Qt::LeftButton);
    EXPECT_EQ(rows("select rowid || item from Color order by rowid"), lists.mid(2, 3));
    EXPECT_EQ(column(0, "ListboxColor"), (QStringList{"Blue", "NA", "Red"}));

    // New Stock: a bare name two suppliers share names neither; the row that tells one apart does.
    win().setTabValue(0);
    win().PushButtonNewStock_Action();
    auto* supplier = WindowStock::instance()->control<platform::ComboBox>("ComboBoxSupplier");
    WindowStock::instance()->control<platform::EditField>("textImportQty")->setText("1");
    supplier->setText("acme");
    WindowStock::instance()->PushButtonBuild_Action();
    EXPECT_EQ(shown().last(), "Please select a supplier");
    supplier->setText("acme (555-2, #2) ");
    WindowStock::instance()->PushButtonBuild_Action();
    EXPECT_EQ(shown().last(), "Inventory Saved");
    EXPECT_EQ(rows("select SupplierID || '|' || SupplierName from Inventory"), QStringList{"2|ACME"});

    // Each twin supplier takes an edit that keeps its name; a rename to the other's is refused.
    win().cmdSupplier_MouseDown(0, 0);
    const struct {
        int id;
        const char* name;
        const char* phone;
        bool stored;
    } edits[] = {
        {2, "ACME", "555-9", true},
        {1, " Acme", "555-8", true},
        {2, "acme", "555-7", false},
        {2, "Acme Nord", "555-7", true},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        const QStringList before = rows("select SupplierName || '|' || ContactNumber1 from SupplierInfo order by ID");
        const auto row = column(0, "ListboxSupplierList").indexOf(QString::number(e.id));
        clickRow("ListboxSupplierList", static_cast<int>(row));
        retype(field("EditFieldSupplierName")->lineEdit(), e.name);
        retype(field("EditFieldSupplierContactPhone")->lineEdit(), e.phone);
        platform::MessageBoxSeam::clearShown();
        QTest::mouseClick(static_cast<QAbstractButton*>(ctl("PushButtonSave")), Qt::LeftButton);
        QStringList after = before;
        if (e.stored)
            after[e.id - 1] = QString(e.name).trimmed() + "|" + e.phone;
        EXPECT_EQ(shown(), e.stored ? QStringList{} : QStringList{"Supplier Name Duplicated"});
        EXPECT_EQ(rows("select SupplierName || '|' || ContactNumber1 from SupplierInfo order by ID"), after);
    }
}
