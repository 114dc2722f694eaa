// The supplier page and the purchase-order pages on the real database: suppliers kept apart
// from the order page's look-up, entry to stored rows, the searches with hostile texts, the
// management filters, deliveries, building stock, voiding, completing, editing, and a printed
// order read back from a real PDF.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QPainter>
#include <QTableView>
#include <QTest>
#include <cmath>
#include <tuple>

#include <QTimer>

#include "support/MatrixFixture.h"
#include "model/Supplier.h"
#include "platform/PageGraphics.h"
#include "platform/PushButton.h"
#include "platform/Timer.h"
#include "products/WindowPOItem.h"
#include "support/PdfText.h"
#include "support/PrintedForm.h"
#include "ProductWindowFixture.h"
#include "setup/RealInput.h"
#include "support/ListKeyWalk.h"

class PurchaseOrderTest : public ProductWindowTest {
  protected:
    void TearDown() override {
        platform::PrintSeam::deactivate();
        ProductWindowTest::TearDown();
    }
    void suppliers() {
        exec("delete from SupplierInfo");
        exec("insert into SupplierInfo (ID, SupplierName, ContactPersonFirstName, ContactPersonLastName, "
             "ContactNumber1, Address) values (1, 'Acme', 'Ann', 'Smith', '555-1', '1 Main St'), "
             "(2, 'Old Harbor 12', 'Bo', '', '', ''), (3, '100% Wool', '', '', '', '')");
    }
    // An order with items; status and delivered quantities as given (NULL when delivered < 0).
    void order(int id, int supplierID, const QString& supplier, int status) {
        exec("insert into PO (ID, creationDate, supplierID, supplierName, userID, total, status, paymentTerms, "
             "shippingTerms, condition, deliveryDate) values (?, '2026-03-04 10:00:00', ?, ?, 1, 0, ?, 'Net 30', "
             "'Truck', 'Handle with care', 'Friday')",
             {id, supplierID, supplier, status});
    }
    void item(int id, int poID, int productID, int qty, double price, int status, int delivered,
              const QString& description = "Blue Shirt") {
        exec("insert into POItem (ID, poID, productID, productCode, productDescription, productColor, productSize, "
             "quantity, price, status, deliveredQty, sizeColorMatrixEnabled, sizeColorMatrixX, sizeColorMatrixY) "
             "values (?, ?, ?, 'BS', ?, 'Blue', 'M', ?, ?, ?, ?, 0, 0, 0)",
             {id, poID, productID, description, qty, price, status, delivered < 0 ? QVariant() : QVariant(delivered)});
    }
    // Lists the orders (all statuses ticked) and clicks the order's row.
    void chooseOrder(int poID) {
        tick("cbOPSearchOptionCompleted", true);
        tick("cbOPSearchOptionCancelled", true);
        win().fillPOList("ALL");
        const int row = static_cast<int>(column(0, "lbPOList").indexOf(QString::number(poID)));
        ASSERT_GE(row, 0);
        list("lbPOList")->setListIndex(row);
    }
    // A real shop's order 1 of 25 lines from a supplier with a long name and a three-line
    // address; the values that must print whole.
    QStringList realShopOrder() {
        exec("delete from SupplierInfo");
        exec(
            "insert into SupplierInfo (ID, SupplierName, ContactPersonFirstName, ContactNumber1, Address) values "
            "(1, 'Skandinaviska Verktygsgrossisten AB', 'Ann-Charlotte Bergström-Håkansson', '+46 31-765 43 21', "
            "'Box 5512\nHamnvägen 3\n402 26 Göteborg')");
        exec("insert into PO (ID, creationDate, supplierID, supplierName, userID, total, status, paymentTerms, "
             "shippingTerms, condition, deliveryDate) values (1, '2026-03-04 10:00:00', 1, "
             "'Skandinaviska Verktygsgrossisten AB', 1, 0, 0, '30 dagar netto från fakturadatum', "
             "'Fritt vårt lager, DHL Freight pall', 'Delleveranser godtas efter överenskommelse', '2026-03-20')");
        QStringList whole{"PO-0000001", QLocale().toString(QDate(2026, 3, 4), QLocale::ShortFormat)};
        double total = 0;
        for (int i = 0; i < 25; ++i) {
            const QString description = realShopProductName(i);
            EXPECT_TRUE(description.size() >= 30 && description.size() <= 45) << description.toStdString();
            const int qty = 1 + (i * 7) % 120;
            const double price = 19.9 + 173.35 * i;
            exec("insert into POItem (ID, poID, productID, productCode, productDescription, productColor, "
                 "productSize, "
                 "quantity, price, status, deliveredQty, sizeColorMatrixEnabled, sizeColorMatrixX, "
                 "sizeColorMatrixY) "
                 "values (?, 1, 1, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0)",
                 {i + 1, QString("NB-%1").arg(1000 + 37 * i), description, i % 2 ? "Svart/Orange" : "Vit",
                  i % 2 ? "250 st" : "XL", qty, price});
            const double amount = std::round(price * qty * 100) / 100;
            total += amount;
            whole << "$" + ModUtil::cFormat(price, "-###,###,##0.00")
                  << "$" + ModUtil::cFormat(amount, "-###,###,##0.00") << QString::number(qty);
        }
        whole << "$" + ModUtil::cFormat(total, "-###,###,##0.00") << "Purchase Order"
              << "Supplier Info"
              << "Terms"
              << "Total"
              << "Signature" << QString::fromUtf8("30 dagar netto från fakturadatum")
              << QString::fromUtf8("Fritt vårt lager, DHL Freight pall")
              << QString::fromUtf8("Delleveranser godtas efter överenskommelse") << "2026-03-20";
        whole << QString::fromUtf8("Skandinaviska Verktygsgrossisten AB")
              << QString::fromUtf8("Ann-Charlotte Bergström-Håkansson") << "NB-1000"
              << "NB-1888" << "Svart/Orange" << "250 st";
        return whole;
    }
    void press(const char* button) {
        QTest::mouseClick(static_cast<QAbstractButton*>(ctl(button)), Qt::LeftButton);
    }
    void selectItems(std::initializer_list<int> rows) {
        auto* items = list("lbPOItemList1");
        items->setListIndex(-1);
        for (int r : rows)
            items->setSelected(r, true);
    }
    // Answers each modal dialog by setting its field and pressing its button.
    void answerDialogs(std::vector<std::function<void(QWidget*)>> steps) {
        auto shared = std::make_shared<std::vector<std::function<void(QWidget*)>>>(std::move(steps));
        auto next = std::make_shared<size_t>(0);
        platform::ModalSeam::setDriver([shared, next](QWidget* w) {
            if (*next < shared->size())
                (*shared)[(*next)++](w);
        });
    }
    static void setDialogField(QWidget* w, const char* name, const QString& text) {
        static_cast<platform::Window*>(w)->control<platform::EditField>(name)->setText(text);
    }
    // Selects the listed items of these IDs, and no other.
    void selectItemIDs(const std::vector<int>& ids) {
        auto* items = list("lbPOItemList1");
        items->setListIndex(-1);
        for (int id : ids) {
            const int row = static_cast<int>(column(0, "lbPOItemList1").indexOf(QString::number(id)));
            ASSERT_GE(row, 0) << id;
            items->setSelected(row, true);
        }
    }
    // Each item's ID, status, ordered and delivered quantity and price, by ID.
    QStringList storedItems() {
        return rows("select ID, status, quantity, deliveredQty, price from POItem order by ID");
    }
};

// Answers the real modal boxes of one name as the modal wait shows them, one step per box, in
// the order they come up, with real keys and clicks. It looks from inside the wait, so it sees
// each box once it is shown, however long that takes.
class BoxAnswerer {
  public:
    using Step = std::function<void(platform::Window*)>;
    BoxAnswerer(const QString& name, std::vector<Step> steps) : name_(name), steps_(std::move(steps)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { look(); });
        poll_.start(5);
    }
    // How many boxes were shown and answered.
    int answered() const { return static_cast<int>(next_); }

    static QLineEdit* entry(platform::Window* box, const char* name) {
        return box->control<platform::EditField>(name)->lineEdit();
    }
    // Replaces a field's text with real keys: select all, then the digits.
    static void retype(platform::Window* box, const char* name, const QString& text) {
        QTest::keyClick(entry(box, name), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(entry(box, name), text);
    }
    static Step typeAndReturn(const char* field, const QString& text) {
        return [field, text](platform::Window* box) {
            retype(box, field, text);
            QTest::keyClick(entry(box, field), Qt::Key_Return);
        };
    }
    static Step typeAndClick(const char* field, const QString& text, const char* button) {
        return [field, text, button](platform::Window* box) {
            retype(box, field, text);
            QTest::mouseClick(box->controlWidget(button), Qt::LeftButton);
        };
    }
    static Step escape(const char* field) {
        return [field](platform::Window* box) { QTest::keyClick(entry(box, field), Qt::Key_Escape); };
    }

  private:
    // A box left open by its step (a refused entry) gets the next step.
    void look() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<platform::Window*>(w);
            if (!box || box->objectName() != name_ || !box->isVisible() || box->retired() || next_ >= steps_.size())
                continue;
            steps_[next_++](box);
            return;
        }
    }
    QString name_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    QTimer poll_;
};

TEST_F(PurchaseOrderTest, SupplierPageKeepsItsOwnSupplierAndSearchesTextAsItself) {
    suppliers();
    win().PushButtonNewSupplier_Action();
    win().PushButtonNewSupplier_Action();
    // No two suppliers share a name: the second new one is numbered.
    EXPECT_EQ(column(1, "ListboxSupplierList"), (QStringList{"Unnamed Supplier", "Unnamed Supplier 2"}));
    EXPECT_EQ(field("EditFieldSupplierName")->text(), "Unnamed Supplier 2");
    const int created = win().thisSupplier->ID;

    // The order page looks Acme up; the supplier page still writes only its own supplier.
    win().isPOSupplierSearchable = true;
    combo("cbPOInfoSupplier")->setText("Acme");
    win().cbPOInfoSupplier_LostFocus();
    EXPECT_EQ(label("stPOInfoContactPerson"), "Ann");
    EXPECT_EQ(win().thisSupplier->ID, created);
    field("EditFieldSupplierName")->setText("Zeta Trading");
    field("EditFieldSupplierContactEmail")->setText("z@example.com");
    win().PushButtonSave_Action();
    db().rollback(); // committed by Save: nothing pending to lose
    EXPECT_EQ(rows("select SupplierName, EmailAddress from SupplierInfo where ID = ?", {created}),
              QStringList{"Zeta Trading|z@example.com"});
    EXPECT_EQ(rows("select SupplierName, ContactPersonLastName from SupplierInfo where ID = 1"),
              QStringList{"Acme|Smith"});

    struct Case {
        const char* text;
        QStringList names;
    };
    for (const Case& c : {Case{"harbor", {"Old Harbor 12"}}, Case{"%", {"100% Wool"}}, Case{"_", {}},
                          Case{"x' or '1'='1", {}}, Case{"", {"100% Wool", "Acme", "Old Harbor 12", "Unnamed Supplier",
                                                              "Zeta Trading"}}}) {
        field("EditFieldSupplierSearch")->setText(c.text);
        win().EditFieldSupplierSearch_TextChange();
        QStringList names = column(1, "ListboxSupplierList");
        names.sort(); // the engine's order
        EXPECT_EQ(names, c.names) << c.text;
        EXPECT_EQ(label("StaticText6"), QString::number(c.names.size()) + " Items") << c.text;
    }

    win().PushButton1_Action();
    db().rollback();
    EXPECT_EQ(count("select count(*) from SupplierInfo where ID = ?", {created}), 0);
    EXPECT_FALSE(ctl("EditFieldSupplierName")->isEnabled());
    win().PushButton1_Action(); // nothing chosen any more: nothing happens
    EXPECT_EQ(count("select count(*) from SupplierInfo"), 4);
}

TEST_F(PurchaseOrderTest, SavingASupplierDeletedMeanwhileSaysSoAndKeepsTheTypedTexts) {
    suppliers();
    win().PushButtonNewSupplier_Action();
    const int created = win().thisSupplier->ID;
    db().sqlExecute("delete from SupplierInfo where ID = ?", {created}); // another window deleted it
    db().commit();
    field("EditFieldSupplierName")->setText("Åkerlund & Söner");
    platform::MessageBoxSeam::clearShown();
    QTest::mouseClick(static_cast<QAbstractButton*>(ctl("PushButtonSave")), Qt::LeftButton);
    EXPECT_EQ(platform::MessageBoxSeam::shown(),
              QStringList{"This supplier was deleted meanwhile, so the changes were not saved. Add it again with "
                          "\"New Supplier\" if it is still needed."});
    EXPECT_EQ(field("EditFieldSupplierName")->text(), "Åkerlund & Söner");
    EXPECT_EQ(count("select count(*) from SupplierInfo where SupplierName = 'Åkerlund & Söner'"), 0);
}

// Save with a name another supplier has, in any letter case, typed and pressed with real keys
// and clicks: refused with the message, every typed text kept, the row as it was.
TEST_F(PurchaseOrderTest, ASupplierNameTakenInAnyLetterCaseIsRefusedAndTheFormKept) {
    suppliers();
    win().cmdSupplier_MouseDown(0, 0);
    EXPECT_FALSE(ctl("EditFieldSupplierName")->isEnabled()) << "no supplier chosen yet";
    auto click = [this](const char* button) {
        QTest::mouseClick(static_cast<QAbstractButton*>(ctl(button)), Qt::LeftButton);
    };
    click("PushButtonNewSupplier");
    click("PushButtonNewSupplier");
    EXPECT_EQ(rows("select ID, SupplierName from SupplierInfo where ID > 3 order by ID"),
              (QStringList{"4|Unnamed Supplier", "5|Unnamed Supplier 2"}));

    struct Case {
        const char* name;
        bool stored;
    };
    const Case cases[] = {
        {"ACME", false},             // Acme's
        {"old harbor 12", false},    // another letter case is the same name
        {"unnamed supplier", false}, // the first new supplier's
        {"Åsa & Söner", true},
        {"ÅSA & SÖNER", true}, // its own name in another case
        {"Unnamed Supplier 2", true},
    };
    QString stored = "Unnamed Supplier 2|";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit* name = field("EditFieldSupplierName")->lineEdit();
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        realinput::type(name, QString::fromUtf8(c.name));
        field("EditFieldSupplierContactEmail")->setText("typed@example.com");
        platform::MessageBoxSeam::clearShown();
        click("PushButtonSave");
        db().rollback(); // what Save stored it committed
        if (c.stored)
            stored = QString::fromUtf8(c.name) + "|typed@example.com";
        EXPECT_EQ(shown(), c.stored ? QStringList{} : QStringList{"Supplier Name Duplicated"});
        EXPECT_EQ(rows("select SupplierName, EmailAddress from SupplierInfo where ID = 5"), QStringList{stored});
        EXPECT_EQ(field("EditFieldSupplierName")->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(field("EditFieldSupplierContactEmail")->text(), "typed@example.com");
        EXPECT_EQ(count("select count(*) from SupplierInfo"), 5);
    }
}

// A file from before names had to differ: the order is stored with the supplier picked in the
// box, each shared name shown with the phone and number that tell its suppliers apart.
TEST_F(PurchaseOrderTest, AnOrderIsStoredWithThePickedOneOfSuppliersSharingAName) {
    exec("delete from SupplierInfo");
    exec("insert into SupplierInfo (ID, SupplierName, ContactNumber1, ContactPersonFirstName) values "
         "(1, 'ACME', '111', 'Ann'), (2, 'Acme Nord', '', 'Bo'), (3, 'ACME', '222', 'Cy'), (4, 'acme', '', 'Di')");
    win().cmdPurchaseOrder_MouseDown(0, 0);
    auto* box = combo("cbPOInfoSupplier");
    QStringList texts;
    for (int r = 0; r < box->listCount(); ++r)
        texts << box->list(r);
    EXPECT_EQ(texts, (QStringList{"ACME (111, #1)", "Acme Nord", "ACME (222, #3)", "acme (#4)"}));

    struct Case {
        int row;          // the row picked, or -1 to type the text
        const char* text; // typed
        QString stored;   // the order's supplierID|supplierName, empty when refused
        const char* contact;
    };
    const Case cases[] = {
        {2, "", "3|ACME", "Cy"},
        {0, "", "1|ACME", "Ann"},
        {-1, "acme (#4)", "4|acme", "Di"},
        {-1, "Acme Nord", "2|Acme Nord", "Bo"},
        {-1, "ACME", "", ""}, // shared by two: which one is not for the page to guess
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row < 0 ? c.text : std::to_string(c.row).c_str());
        win().pbPONewPO_Action();
        if (c.row >= 0)
            box->setListIndex(c.row);
        else
            box->setText(c.text);
        EXPECT_EQ(label("stPOInfoContactPerson"), c.contact);
        exec("delete from PO");
        platform::MessageBoxSeam::clearShown();
        platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
        win().pbPOSave_Action();
        EXPECT_EQ(rows("select supplierID, supplierName from PO"),
                  c.stored.isEmpty() ? QStringList{} : QStringList{c.stored});
        EXPECT_EQ(shown(), QStringList{c.stored.isEmpty() ? "Please select a supplier" : "Do you want to print this PO?"});
    }
}

// After a Delete, and before any supplier is chosen, the form is greyed: typing reaches no field
// and Save writes nothing. A Delete that fails keeps the supplier shown, so the next Save
// cannot write emptied fields over its row.
TEST_F(PurchaseOrderTest, AGreyedSupplierFormTakesNoEditAndNoSaveEmptiesAStoredSupplier) {
    suppliers();
    const QString all = "select ID, SupplierName, ContactPersonFirstName, ContactNumber1, Address from SupplierInfo "
                        "order by ID";
    const QStringList before = rows(all);
    win().cmdSupplier_MouseDown(0, 0);
    auto click = [this](const char* button) {
        QTest::mouseClick(static_cast<QAbstractButton*>(ctl(button)), Qt::LeftButton);
    };
    auto typeAndSave = [&] {
        QTest::keyClicks(field("EditFieldSupplierName")->lineEdit(), "Emptied");
        click("PushButtonSave");
        db().rollback();
    };
    auto choose = [this](int id) {
        const int row = static_cast<int>(column(0, "ListboxSupplierList").indexOf(QString::number(id)));
        ASSERT_GE(row, 0);
        list("ListboxSupplierList")->setListIndex(row);
    };

    typeAndSave(); // on opening
    EXPECT_EQ(field("EditFieldSupplierName")->text(), "");
    EXPECT_EQ(rows(all), before);

    choose(1);
    exec("create trigger keepSupplier before delete on SupplierInfo begin select raise(abort, 'kept'); end");
    platform::MessageBoxSeam::clearShown();
    click("PushButton1");
    ASSERT_EQ(shown().size(), 1);
    EXPECT_TRUE(shown().first().startsWith("Database Error: ")) << shown().first().toStdString();
    EXPECT_EQ(field("EditFieldSupplierName")->text(), "Acme");
    EXPECT_EQ(field("EditFieldSupplierContactPhone")->text(), "555-1");
    click("PushButtonSave");
    EXPECT_EQ(rows(all), before) << "Acme keeps its texts";

    exec("drop trigger keepSupplier");
    click("PushButton1");
    EXPECT_FALSE(ctl("EditFieldSupplierName")->isEnabled());
    EXPECT_EQ(field("EditFieldSupplierContactPhone")->text(), "");
    typeAndSave(); // after Delete
    EXPECT_EQ(field("EditFieldSupplierName")->text(), "");
    EXPECT_EQ(rows(all), before.mid(1));
    choose(2);
    EXPECT_EQ(field("EditFieldSupplierName")->text(), "Old Harbor 12");
    EXPECT_EQ(field("EditFieldSupplierContactName")->text(), "Bo");
}

TEST_F(PurchaseOrderTest, EntryChecksLinesAndStoresTheOrderWholeBeforeThePrintQuestion) {
    suppliers();
    addProduct({.id = 1, .code = "BS", .description = "Blue Shirt", .cost = 1250.5});
    addProduct({.id = 2, .code = "HAT", .description = "100% Wool Hat", .cost = 3});
    win().show();
    win().cmdPurchaseOrder_MouseDown(0, 0);
    win().pbPONewPO_Action();
    EXPECT_EQ(label("stPOInfoPONum"), "PO-0000001");

    field("EditFieldSearchTerm")->setText("shirt");
    win().searchProduct();
    ASSERT_EQ(column(0, "ListBoxSearch"), QStringList{"1"});
    list("ListBoxSearch")->setListIndex(0);
    EXPECT_EQ(field("efPOProductPrice")->text(), "1,250.50");
    for (const char* bad : {"0", "-2", "2.5", "abc"}) {
        field("efPOProductQty")->setText(bad);
        win().pbPOAddProduct_Action();
        EXPECT_EQ(shown().last(), "Please enter a whole quantity of 1 or more.") << bad;
    }
    // Numbers past what a line holds, pasted: the message says how far a line goes.
    const std::tuple<const char*, const char*, const char*> pasted[] = {
        {"3000000000", "1", "Quantity must be between -999,999 and 999,999."},
        {"3", "100000000", "Price must be between 0.00 and 99,999,999.99."},
        {"3", "1e3", "Price \"1e3\" is not a number."},
        {"3", "1,255", "Price \"1,255\" has more than two decimals."},
        {"3", "19.755", "Price \"19.755\" has more than two decimals."},
        {"3", "nan", "Price \"nan\" is not a number."},
        {"3", "-1", "Please enter a price of 0 or more."},
        {"3", "-1e3", "Price \"-1e3\" is not a number."},
        {"3", "  ", "Please enter a price of 0 or more."},
    };
    for (const auto& [qty, price, message] : pasted) {
        field("efPOProductQty")->setText(qty);
        field("efPOProductPrice")->setText(price);
        win().pbPOAddProduct_Action();
        EXPECT_EQ(shown().last(), message) << qty << " at " << price;
    }
    // Pasted with real keys, the exponent is named as what it is.
    field("efPOProductQty")->setText("3");
    QGuiApplication::clipboard()->setText("1e3");
    QWidget* priceEditor = field("efPOProductPrice")->editor();
    QTest::mouseClick(priceEditor, Qt::LeftButton, {}, QPoint(15, 10));
    QTest::keyClick(priceEditor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(priceEditor, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(field("efPOProductPrice")->text(), "1e3");
    win().pbPOAddProduct_Action();
    EXPECT_EQ(shown().last(), "Price \"1e3\" is not a number.");
    EXPECT_EQ(list("lbPOItemList")->rowCount(), 0);
    field("efPOProductPrice")->setText("1,250.5");
    win().pbPOAddProduct_Action();
    EXPECT_EQ(list("lbPOItemList")->cell(0, 7), "3,751.50");
    // The same product again, added with Return in the quantity field.
    list("ListBoxSearch")->setListIndex(-1);
    list("ListBoxSearch")->setListIndex(0);
    field("efPOProductQty")->setText("2");
    QTest::keyClick(field("efPOProductQty")->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(list("lbPOItemList")->rowCount(), 2);

    combo("cbPOInfoSupplier")->setText("Acme Ltd"); // no supplier's name
    win().pbPOSave_Action();
    EXPECT_EQ(shown().last(), "Please select a supplier");
    EXPECT_EQ(list("lbPOItemList")->rowCount(), 2);
    EXPECT_EQ(count("select count(*) from PO"), 0);

    combo("cbPOInfoSupplier")->setText(" acme"); // the listed Acme, by its name key
    field("efPOPaymentTerms")->setText("Net 30");
    platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
    win().pbPOSave_Action();
    EXPECT_EQ(shown().last(), "Do you want to print this PO?");
    db().rollback(); // the order was committed before the question
    EXPECT_EQ(rows("select ID, supplierID, supplierName, status, paymentTerms from PO"),
              QStringList{"1|1|Acme|0|Net 30"});
    EXPECT_EQ(rows("select ID, poID, productID, quantity, price, status, deliveredQty, sizeColorMatrixEnabled "
                   "from POItem order by ID"),
              (QStringList{"1|1|1|3|1250.5|0|0|0", "2|1|1|2|1250.5|0|0|0"}));
    EXPECT_EQ(win().currentPOID, 1);
    EXPECT_EQ(list("lbPOItemList")->rowCount(), 0);
    EXPECT_FALSE(ctl("efPOProductQty")->isEnabled());
}

TEST_F(PurchaseOrderTest, ProductSearchBindsEveryWordAndFilter) {
    addProduct({.id = 1, .code = "BS", .description = "Blue Shirt", .color = "Red"});
    addProduct({.id = 2, .code = "HAT", .description = "100% Wool Hat", .color = "Blue"});
    addProduct({.id = 3, .code = "OLD", .description = "Old Shirt", .discontinued = true});
    struct Case {
        const char* text;
        QStringList ids;
    };
    for (const Case& c : {Case{"shirt", {"1"}}, Case{"%", {"2"}}, Case{"_", {}}, Case{"' or 1=1 --", {}},
                          Case{"c=red shirt", {"1"}}, Case{"c=' shirt", {}}, Case{"s=%", {}}}) {
        field("EditFieldSearchTerm")->setText(c.text);
        win().searchProduct();
        EXPECT_EQ(column(0, "ListBoxSearch"), c.ids) << c.text;
    }
    field("EditFieldSearchTerm")->setText("Type here to search");
    win().searchProduct();
    EXPECT_EQ(label("StaticText32"), "0 Items");
}

TEST_F(PurchaseOrderTest, OrderListFollowsTheStatusBoxesAndBindsTheSearch) {
    order(1, 1, "Acme", 0);
    order(2, 2, "Old Harbor 12", 1);
    order(12, 1, "Acme", 2);
    order(13, 3, "100% Wool", 0);
    struct Case {
        const char* text;
        bool pending, completed, cancelled;
        QStringList ids;
    };
    for (const Case& c : {Case{"", true, false, false, {"1", "13"}}, Case{"", true, true, true, {"1", "2", "12", "13"}},
                          Case{"", false, false, false, {}}, Case{"12", true, true, true, {"2", "12"}},
                          Case{"12", true, false, false, {}}, Case{"PO-0000012", true, true, true, {"12"}},
                          Case{"po-12", true, true, true, {"12"}}, Case{" PO-0000013 ", true, false, false, {"13"}},
                          Case{"PO-0000012", true, false, false, {}}, Case{"PO-", true, true, true, {}},
                          Case{"PO-12x", true, true, true, {}}, Case{"PO-0000099", true, true, true, {}},
                          Case{"%", true, true, true, {"13"}}, Case{"' or 1=1 --", true, true, true, {}},
                          Case{"12 or 1=1", true, true, true, {}}}) {
        tick("cbOPSearchOptionPending", c.pending);
        tick("cbOPSearchOptionCompleted", c.completed);
        tick("cbOPSearchOptionCancelled", c.cancelled);
        // Typed as a person types it; the search timer's action runs the search.
        field("efSearchPO")->setText(QString());
        QTest::keyClicks(field("efSearchPO")->editor(), c.text);
        win().TimerStartSearchPO_Action();
        EXPECT_EQ(column(0, "lbPOList"), c.ids) << c.text;
        EXPECT_EQ(label("StaticText9"), QString::number(c.ids.size()) + " Items") << c.text;
    }
    // A single hit shows its items at once.
    item(1, 13, 1, 5, 2.0, 0, -1);
    field("efSearchPO")->setText("wool");
    win().searchPO();
    EXPECT_EQ(column(5, "lbPOItemList1"), QStringList{"M/Blue"});
    EXPECT_EQ(column(9, "lbPOItemList1"), QStringList{""});
}

TEST_F(PurchaseOrderTest, DeliveriesAddUpWithinTheOrderedQuantity) {
    order(1, 1, "Acme", 0);
    item(1, 1, 1, 10, 2.5, 0, -1); // never delivered: no stored quantity
    item(2, 1, 1, 5, 2.5, 3, 0);   // void
    chooseOrder(1);
    const int beeps = platform::MessageBoxSeam::beeps();
    const auto set = [](const char* qty) {
        return [qty](QWidget* w) {
            setDialogField(w, "efQty", qty);
            static_cast<WindowPOItemDelivery*>(w)->pbSet_Action();
        };
    };
    answerDialogs({set("4")});
    selectItems({0, 1});
    win().pbPOSetDelivered_Action();
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1); // the void item
    EXPECT_EQ(rows("select status, deliveredQty from POItem where ID = 1"), QStringList{"4|4"});
    EXPECT_EQ(list("lbPOItemList1")->cell(0, 9), "4");

    answerDialogs({set("0")});
    selectItems({0});
    win().pbPOSetDelivered_Action();
    EXPECT_EQ(rows("select status, deliveredQty from POItem where ID = 1"), QStringList{"4|4"});

    // 7 more would exceed 10: refused with a beep, then 6 is accepted.
    answerDialogs({[&](QWidget* w) {
        setDialogField(w, "efQty", "7");
        static_cast<WindowPOItemDelivery*>(w)->pbSet_Action();
        EXPECT_TRUE(w->isVisible());
        setDialogField(w, "efQty", "6");
        static_cast<WindowPOItemDelivery*>(w)->pbSet_Action();
    }});
    win().pbPOSetDelivered_Action();
    EXPECT_EQ(rows("select status, deliveredQty from POItem where ID = 1"), QStringList{"1|10"});
    EXPECT_EQ(list("lbPOItemList1")->cell(0, 8), "1");
}

// The page lists the orders of the ticked statuses once shown, by the register's P.O. button
// and by the page's own label alike, also when its search field was empty already.
TEST_F(PurchaseOrderTest, ManagePOListsThePendingOrdersOnceShown) {
    order(1, 1, "Acme", 0);
    order(2, 1, "Acme", 1);
    const auto listedOnceSearched = [&] {
        EXPECT_EQ(field("efSearchPO")->text(), "");
        EXPECT_NE(win().control<platform::Timer>("TimerStartSearchPO")->mode(), platform::Timer::ModeOff)
            << "the delayed search is on its way";
        win().TimerStartSearchPO_Action();
        return column(0, "lbPOList");
    };
    win().cmdPurchaseOrderManage_MouseDown(0, 0);
    EXPECT_EQ(listedOnceSearched(), QStringList{"1"});

    const bool login = Prefs::isPosLogin;
    const int level = Prefs::UserLevel;
    Prefs::isPosLogin = true;
    Prefs::UserLevel = 1;
    reopen();
    QStringList listed;
    platform::ModalSeam::setDriver([&](QWidget* w) {
        if (w == &win())
            listed = listedOnceSearched();
    });
    PosWindow::instance()->cmdPO_MouseUp(0, 0);
    Prefs::isPosLogin = login;
    Prefs::UserLevel = level;
    EXPECT_EQ(listed, QStringList{"1"});
    flushDeletes();
}

// Set Delivery gives every selected open item a real box of its own, answered with real keys
// and a click: a box closed before never ends the next one's wait. Items that are not open beep.
TEST_F(PurchaseOrderTest, SetDeliveryGivesEverySelectedOpenItemABoxOfItsOwn) {
    order(1, 1, "Acme", 0);
    item(1, 1, 1, 10, 2.5, 0, 0);
    item(2, 1, 1, 8, 2.5, 0, 0);
    item(3, 1, 1, 5, 2.5, 1, 5); // delivered
    item(4, 1, 1, 4, 2.5, 3, 0); // void
    item(5, 1, 1, 6, 2.5, 0, 0);
    chooseOrder(1);
    platform::ModalSeam::deactivate();
    const int beeps = platform::MessageBoxSeam::beeps();
    {
        BoxAnswerer boxes("WindowPOItemDelivery",
                          {BoxAnswerer::typeAndReturn("efQty", "4"), BoxAnswerer::typeAndReturn("efQty", "8")});
        selectItemIDs({1, 2});
        win().pbPOSetDelivered_Action();
        EXPECT_EQ(boxes.answered(), 2);
    }
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps);
    EXPECT_EQ(rows("select status, deliveredQty from POItem where ID in (1, 2) order by ID"),
              (QStringList{"4|4", "1|8"}));

    // Partly delivered, delivered, void and pending: two beeps, two boxes; the first is
    // closed with Escape and the second still comes.
    {
        BoxAnswerer boxes("WindowPOItemDelivery",
                          {BoxAnswerer::escape("efQty"), BoxAnswerer::typeAndClick("efQty", "6", "pbSet")});
        selectItemIDs({1, 3, 4, 5});
        win().pbPOSetDelivered_Action();
        EXPECT_EQ(boxes.answered(), 2);
    }
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 2);
    EXPECT_EQ(rows("select ID, status, deliveredQty from POItem order by ID"),
              (QStringList{"1|4|4", "2|1|8", "3|1|5", "4|3|0", "5|1|6"}));
    EXPECT_EQ(column(8, "lbPOItemList1"), (QStringList{"4", "1", "1", "3", "1"}));
    EXPECT_EQ(column(9, "lbPOItemList1"), (QStringList{"4", "8", "5", "0", "6"}));
    flushDeletes();
}

// Edit Item does the same: three pending items selected around a partly delivered one give
// three boxes (saved by Return, closed by Escape, saved by a click) and one beep.
TEST_F(PurchaseOrderTest, EditItemGivesEverySelectedPendingItemABoxOfItsOwn) {
    order(1, 1, "Acme", 0);
    item(1, 1, 1, 10, 12.5, 0, 0);
    item(2, 1, 1, 8, 3.25, 4, 2); // partly delivered: not editable
    item(3, 1, 1, 5, 2.75, 0, 0);
    item(4, 1, 1, 6, 1.5, 0, 0);
    chooseOrder(1);
    platform::ModalSeam::deactivate();
    const int beeps = platform::MessageBoxSeam::beeps();
    {
        BoxAnswerer boxes("WindowPOItemEdit", {BoxAnswerer::typeAndReturn("efUnitPrice", "7"),
                                               BoxAnswerer::escape("efQty"),
                                               BoxAnswerer::typeAndClick("efQty", "9", "pbSave")});
        selectItemIDs({1, 2, 3, 4});
        win().pbPOEditItem_Action();
        EXPECT_EQ(boxes.answered(), 3);
    }
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1);
    EXPECT_EQ(rows("select ID, price, quantity from POItem order by ID"),
              (QStringList{"1|7|10", "2|3.25|8", "3|2.75|5", "4|1.5|9"}));
    EXPECT_EQ(column(7, "lbPOItemList1"), (QStringList{"7", "3.25", "2.75", "1.5"}));
    EXPECT_EQ(column(6, "lbPOItemList1"), (QStringList{"10", "8", "5", "9"}));
    flushDeletes();
}

// An order is completed only when nothing of it is left to deliver or to build. Each build
// turn stores its item, rest, layer and the order's status whole or not at all.
TEST_F(PurchaseOrderTest, BuildStockCompletesAnOrderOnlyWhenNothingIsOwed) {
    addProduct({.id = 1, .code = "MUG", .description = "Mug"});
    order(1, 1, "Acme", 0);
    item(1, 1, 1, 10, 2.5, 4, 4); // partly delivered, 4 of 10
    item(2, 1, 1, 3, 2.5, 1, 3);  // delivered
    item(3, 1, 1, 8, 2.5, 4, 3);  // partly delivered, 3 of 8
    item(4, 1, 1, 2, 2.5, 0, 0);  // pending
    chooseOrder(1);
    struct Step {
        const char* what;
        QString before; // a change made first, as other actions would
        std::vector<int> build;
        int beeps;
        QString status;
    };
    const Step steps[] = {
        {"a pending item only: nothing built", {}, {4}, 1, "0"},
        {"the delivered item, with partial ones left", {}, {2}, 0, "0"},
        {"a partial item: its rest of 6 is owed", {}, {1}, 0, "0"},
        {"the other partial and the pending one", {}, {3, 4}, 1, "0"},
        {"one of two delivered rests",
         "update POItem set status = case ID when 4 then 3 else 1 end, deliveredQty = quantity where ID in (4, 5, 6)",
         {5},
         0,
         "0"},
        {"the last owed item", {}, {6}, 0, "1"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (!step.before.isEmpty()) {
            exec(step.before);
            win().fillPOItemList("1");
        }
        const int beeps = platform::MessageBoxSeam::beeps();
        selectItemIDs(step.build);
        win().pbPOBuildInventory_Action();
        EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + step.beeps);
        EXPECT_EQ(rows("select status from PO where ID = 1"), QStringList{step.status});
        EXPECT_EQ(list("lbPOList")->cell(list("lbPOList")->listIndex(), 4), step.status);
    }
    EXPECT_EQ(rows("select ID, status, quantity from POItem where poID = 1 order by ID"),
              (QStringList{"1|2|4", "2|2|3", "3|2|3", "4|3|2", "5|2|6", "6|2|5"}));
    EXPECT_EQ(rows("select sum(OriginalQty) from Inventory"), QStringList{"21"});

    // Orders stored Completed while owing units: a build that splits a rest off puts the order
    // back to Pending; one that adds nothing owed leaves it Completed (forced complete).
    order(2, 1, "Acme", 1);
    item(10, 2, 1, 10, 2.5, 4, 4);
    order(3, 1, "Acme", 1);
    item(20, 3, 1, 3, 2.5, 1, 3);
    item(21, 3, 1, 5, 2.5, 4, 2);
    for (const auto& [po, build, status] : {std::tuple{2, 10, "0"}, std::tuple{3, 20, "1"}}) {
        SCOPED_TRACE(po);
        chooseOrder(po);
        selectItemIDs({build});
        win().pbPOBuildInventory_Action();
        EXPECT_EQ(rows("select status from PO where ID = ?", {po}), QStringList{status});
        EXPECT_EQ(list("lbPOList")->cell(list("lbPOList")->listIndex(), 4), status);
    }

    // The order's completion fails: the whole turn is taken back, the item stays buildable.
    order(4, 1, "Acme", 0);
    item(30, 4, 1, 6, 2.5, 1, 6);
    chooseOrder(4);
    exec("create trigger po_locked before update on PO begin select raise(abort, 'locked'); end");
    const int layers = count("select count(*) from Inventory");
    const int built = events(32);
    const int messages = static_cast<int>(shown().size());
    selectItemIDs({30});
    win().pbPOBuildInventory_Action();
    EXPECT_EQ(shown().size(), messages + 1);
    EXPECT_TRUE(shown().last().startsWith("Database Error: "));
    EXPECT_EQ(rows("select status, quantity from POItem where ID = 30"), QStringList{"1|6"});
    EXPECT_EQ(count("select count(*) from Inventory"), layers);
    EXPECT_EQ(events(32), built);
    EXPECT_EQ(rows("select status from PO where ID = 4"), QStringList{"0"});
    EXPECT_EQ(list("lbPOList")->cell(list("lbPOList")->listIndex(), 4), "0");
}

TEST_F(PurchaseOrderTest, BuildStockTakesTheOrdersSupplierSplitsTheRestAndCompletesTheOrder) {
    exec("delete from SupplierInfo");
    addProduct({.id = 1, .code = "BS", .description = "Blue Shirt"});
    order(1, 4, "Acme", 0);
    item(1, 1, 1, 10, 2.5, 4, 4);
    item(2, 1, 1, 3, 1.0, 1, 3);
    // The order's row is not selected (a single search hit): the PO row names the supplier.
    field("efSearchPO")->setText("acme");
    win().searchPO();
    ASSERT_EQ(list("lbPOItemList1")->rowCount(), 2);
    selectItems({0});
    win().pbPOBuildInventory_Action();
    EXPECT_EQ(rows("select SupplierID, SupplierName, OriginalQty, Cost from Inventory"), QStringList{"4|Acme|4|2.5"});
    EXPECT_EQ(rows("select MovementType, qty from InventoryMovement"), QStringList{"1|4"});
    EXPECT_EQ(rows("select ID, status, quantity from POItem order by ID"),
              (QStringList{"1|2|4", "2|1|3", "3|0|6"}));
    EXPECT_EQ(eventTexts(32), QStringList{"Creating 4 items of Blue Shirt"});
    EXPECT_EQ(rows("select status from PO"), QStringList{"0"});

    // A failing layer write skips its row and changes nothing of it.
    exec("create trigger no_layers before insert on Inventory begin select raise(abort, 'disk full'); end");
    selectItems({1});
    const int before = static_cast<int>(shown().size());
    win().pbPOBuildInventory_Action();
    EXPECT_EQ(shown().size(), before + 1); // the database error, once
    EXPECT_EQ(rows("select status from POItem where ID = 2"), QStringList{"1"});
    exec("drop trigger no_layers");

    // Void the pending rest, then build the delivered item: nothing is pending, so the order completes.
    exec("update POItem set status = 3 where ID = 3");
    win().fillPOItemList("1");
    selectItems({1});
    win().pbPOBuildInventory_Action();
    EXPECT_EQ(rows("select status from PO"), QStringList{"1"});
    EXPECT_EQ(count("select count(*) from Inventory"), 2);
}

TEST_F(PurchaseOrderTest, VoidCompleteAndEditChangeTheListOnlyAfterTheWrite) {
    order(1, 1, "Acme", 0);
    order(2, 1, "Acme", 1);
    order(3, 1, "Acme", 0);
    item(1, 1, 1, 10, 12.5, 0, 0);
    item(2, 1, 1, 4, 1.0, 0, 0);
    item(3, 1, 1, 4, 1.0, 0, 0);
    item(4, 1, 1, 4, 1.0, 4, 2);
    chooseOrder(1);
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    win().pbPOVoid_Action();
    EXPECT_EQ(rows("select status from PO where ID = 1"), QStringList{"2"});
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    win().pbPOVoid_Action();
    EXPECT_EQ(shown().last(), "Are you sure you want to undo void this PO?\n\nPO-0000001 (Acme)");
    EXPECT_EQ(rows("select status from PO where ID = 1"), QStringList{"0"});

    // Three items voided with the answers Yes, No, Yes; the partly delivered one beeps.
    const int beeps = platform::MessageBoxSeam::beeps();
    for (int a : {platform::MsgYes, platform::MsgNo, platform::MsgYes})
        platform::MessageBoxSeam::queueAnswer(a);
    selectItems({1, 2, 3});
    win().pbPOVoidItem_Action();
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1);
    EXPECT_EQ(rows("select status from POItem order by ID"), (QStringList{"0", "3", "0", "4"}));

    // Edit: a quantity of 0 is refused and the dialog stays; then 1,250.00 and 12 are stored.
    answerDialogs({[](QWidget* w) {
        auto* d = static_cast<WindowPOItemEdit*>(w);
        EXPECT_EQ(d->control<platform::EditField>("efUnitPrice")->text(), "12.50");
        setDialogField(w, "efQty", "0");
        d->pbSave_Action();
        EXPECT_TRUE(w->isVisible());
        setDialogField(w, "efUnitPrice", "1,250.00");
        setDialogField(w, "efQty", "12");
        d->pbSave_Action();
    }});
    selectItems({0});
    win().pbPOEditItem_Action();
    EXPECT_EQ(shown().last(), "Please enter a whole quantity of 1 or more.");
    EXPECT_EQ(rows("select price, quantity from POItem where ID = 1"), QStringList{"1250|12"});
    EXPECT_EQ(list("lbPOItemList1")->cell(0, 7), "1250");
    EXPECT_EQ(list("lbPOItemList1")->cell(0, 6), "12");

    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    win().pbPOVoid1_Action();
    EXPECT_EQ(rows("select status from PO where ID = 1"), QStringList{"1"});
    const int asked = static_cast<int>(shown().size());
    win().pbPOVoid_Action(); // completed: nothing is asked, the refusal says why
    win().pbPOVoid1_Action();
    EXPECT_EQ(shown().mid(asked), (QStringList{"PO-0000001 is completed and cannot be voided.",
                                               "PO-0000001 is completed: nothing more can be delivered or "
                                               "changed on it."}));
    EXPECT_EQ(rows("select status from PO where ID = 1"), QStringList{"1"});

    // A write that fails leaves the list cell as it was.
    exec("create trigger frozen before update on PO begin select raise(abort, 'locked'); end");
    chooseOrder(3);
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    win().pbPOVoid_Action();
    EXPECT_TRUE(shown().last().startsWith("Database Error: "));
    EXPECT_EQ(list("lbPOList")->cell(list("lbPOList")->listIndex(), 4), "0");
}

TEST_F(PurchaseOrderTest, PrintedOrderReadsBackFromItsPdf) {
    Prefs::Pref_PageSize = "A5";
    Prefs::Pref_CurrencySign = "$";
    Prefs::CompanyName = "Tillvik Test Shop";
    exec("delete from SupplierInfo");
    exec("insert into SupplierInfo (ID, SupplierName, ContactPersonFirstName) values (1, 'Acme Supply', 'Ann')");
    order(1, 1, "Acme Supply", 0);
    for (int i = 1; i <= 30; ++i)
        item(i, 1, 1, 1, 0.333, i == 30 ? 3 : 0, 0, QString("Line %1").arg(i));
    platform::PrintSeam::sendToPdf(folder(), QPageSize(QPageSize::A4));

    // Print PO on the management page needs a chosen order.
    tick("cbOPSearchOptionCompleted", true);
    win().fillPOList("ALL");
    list("lbPOList")->setListIndex(-1);
    win().PushButton2_Action();
    EXPECT_TRUE(platform::PrintSeam::requests().empty());
    list("lbPOList")->setListIndex(0);
    win().PushButton2_Action();
    ASSERT_EQ(platform::PrintSeam::pdfFiles().size(), 1);
    EXPECT_TRUE(platform::PrintSeam::requests()[0].landscape);
    const QString pdf = platform::PrintSeam::pdfFiles()[0];
    const QString text = pdfText(pdf);
    for (const char* expected : {"Purchase Order", "PO-0000001", "Tillvik Test Shop", "Supplier Info", "Acme Supply",
                                 "Payment Terms: Net 30", "Conditions: Handle with care", "Unit Price", "Line 1 ",
                                 "Line 29", "$0.33", "Total", "$9.57", "Signature", "Page 2"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("Line 30"));
    EXPECT_GE(pdfPages(pdf), 2);
    const QSizeF size = pdfPageSize(pdf);
    EXPECT_GT(size.width(), size.height());
}

TEST_F(PurchaseOrderTest, ALineCarriesAMatrixCellOnlyWhenOneWasConfirmed) {
    addProduct({.id = 5, .code = "TEE", .description = "Tee", .color = "Mixed", .size = "All", .cost = 4});
    exec("update Product set sizeColorMatrixEnabled = 1 where ID = 5");
    SizeColorMatrix m = makeSizeColorMatrix(5, {"S", "M"}, {"Red", "Blue"});
    m.saveData(0, 1, 2);
    db().commit();
    win().show();
    win().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&win()));
    win().cmdPurchaseOrder_MouseDown(0, 0);
    win().pbPONewPO_Action();
    // The typed word's delayed search runs now, as its timer would, and is then off: it cannot
    // refill the results (dropping the chosen row) while a pick below waits for its keys.
    field("EditFieldSearchTerm")->setText("tee");
    win().TimerStartSearch1_Action();
    EXPECT_EQ(win().control<platform::Timer>("TimerStartSearch1")->mode(), platform::Timer::ModeOff);
    auto* results = list("ListBoxSearch");
    auto* cells = list("ListboxMatrixPO");
    results->setListIndex(0);
    // The keys go to the pick list once it is shown and waits for them.
    const auto whenPicking = [cells](std::function<void()> keys) {
        auto* poll = new QTimer(cells);
        QObject::connect(poll, &QTimer::timeout, cells, [poll, cells, keys] {
            if (!cells->view()->isVisible())
                return;
            poll->deleteLater();
            poll->stop();
            keys();
        });
        poll->start(5);
    };
    // Return picks; in the pick list Down and Return confirm Blue / S.
    whenPicking([cells] {
        QTest::keyClick(cells->view(), Qt::Key_Down);
        QTest::keyClick(cells->view(), Qt::Key_Return);
    });
    results->view()->setFocus();
    QTest::keyClick(results->view(), Qt::Key_Return);
    EXPECT_EQ(results->cell(0, 3), "S");
    EXPECT_EQ(results->cell(0, 4), "Blue");
    EXPECT_TRUE(field("efPOProductQty")->lineEdit()->hasFocus());
    field("efPOProductQty")->setText("2");
    win().pbPOAddProduct_Action();

    // Escape cancels the choice: the product is still taken, without a cell.
    ASSERT_TRUE(results->selected(0));
    whenPicking([cells] { QTest::keyClick(cells->view(), Qt::Key_Escape); });
    results->view()->setFocus();
    QTest::keyClick(results->view(), Qt::Key_Return);
    field("efPOProductQty")->setText("1");
    win().pbPOAddProduct_Action();

    auto* lines = list("lbPOItemList");
    ASSERT_EQ(lines->rowCount(), 2);
    QStringList carried;
    for (int r = 0; r < 2; ++r)
        carried << lines->cell(r, 3) + "/" + lines->cell(r, 4) + "|" + lines->cell(r, 8) + "|" + lines->cell(r, 9) +
                       "|" + lines->cell(r, 10);
    EXPECT_EQ(carried, (QStringList{"Blue/S|1|1|1", "Mixed/All|0|0|0"}));
}

// Each status word, the longest too, is drawn whole inside its badge at the list's own font
// and the column's width: nothing of it lands beside the badge.
TEST_F(PurchaseOrderTest, StatusBadgesHoldTheirWholeWord) {
    suppliers();
    order(1, 1, "Acme", 0);
    const char* const words[] = {"Pending", "Delivered", "Stock", "Void", "Partial-Delivery"};
    for (int status = 0; status <= 4; ++status)
        item(status + 1, 1, 1, 5, 2.0, status, status == 4 ? 2 : -1);
    win().fillPOItemList("1");
    auto* items = list("lbPOItemList1");
    ASSERT_EQ(items->listCount(), 5);
    const int width = items->columnWidth(8);
    const int height = items->defaultRowHeight();
    const QFontMetrics fm(items->view()->font());
    const int x = 4;
    const int y = (height - fm.height()) / 2 + fm.ascent();
    const int margin = 60;
    for (int row = 0; row < 5; ++row) {
        // The cell drawn in the middle of a white picture, as the list draws it (cell coordinates).
        QImage picture(width + 2 * margin, height, QImage::Format_RGB32);
        picture.fill(Qt::white);
        {
            QPainter g(&picture);
            g.translate(margin, 0);
            g.setFont(items->view()->font());
            ASSERT_TRUE(win().lbPOItemList1_CellTextPaint(g, row, 8, x, y));
        }
        int outside = 0;
        for (int px = 0; px < picture.width(); ++px) {
            if (px >= margin + x - 1 && px <= margin + x + width - 9)
                continue;
            for (int py = 0; py < height; ++py)
                outside += picture.pixel(px, py) != qRgb(255, 255, 255);
        }
        EXPECT_EQ(outside, 0) << words[row];
    }
}

// Typed with real keys, supplier names and product words are found in any letter case of any
// alphabet: the supplier list, the order list by supplier name and the order page's product
// search with its filters.
TEST_F(PurchaseOrderTest, TypedNamesAndWordsMatchInAnyLetterCase) {
    exec("delete from SupplierInfo");
    exec("insert into SupplierInfo (ID, SupplierName) values (1, 'Åkesson Väveri'), (2, 'Éditions Dupré'), "
         "(3, 'Οίκος Σταύρου'), (4, 'Торговый дом'), (5, 'Acme'), (6, 'Işık')");
    order(1, 1, "Åkesson Väveri", 0);
    order(2, 3, "Οίκος Σταύρου", 0);
    order(3, 4, "Торговый дом", 0);
    addProduct({.id = 1, .code = "SM", .description = "Smörgåsbord napkins", .color = "Grön"});
    addProduct({.id = 2, .code = "EC", .description = "éclair", .size = "Ö"});
    addProduct({.id = 3, .code = "RU", .description = "Шоколад тёмный"});
    const auto typeInto = [&](const char* name, const char* text) {
        field(name)->setText(QString());
        realinput::type(field(name)->editor(), QString::fromUtf8(text));
        EXPECT_EQ(field(name)->text(), QString::fromUtf8(text));
    };
    struct Case {
        const char* text;
        QStringList found;
    };
    const Case suppliers[] = {
        {"ÅKESSON", {"Åkesson Väveri"}},
        {"väveri", {"Åkesson Väveri"}},
        {"DUPRÉ", {"Éditions Dupré"}},
        {"ΣΤΑΎΡΟΥ", {"Οίκος Σταύρου"}},
        {"ТОРГОВЫЙ", {"Торговый дом"}},
        {"akesson", {}},
        {"acme ", {"Acme"}},
        {" ACME\u00A0", {"Acme"}},
        {"IŞIK", {"Işık"}},
        {"ışık", {"Işık"}},
        {"торговый\u00A0 дом", {"Торговый дом"}},
    };
    for (const Case& c : suppliers) {
        typeInto("EditFieldSupplierSearch", c.text);
        win().EditFieldSupplierSearch_TextChange();
        EXPECT_EQ(column(1, "ListboxSupplierList"), c.found) << c.text;
    }
    const Case orders[] = {
        {"åkesson", {"1"}}, {"ΟΊΚΟΣ", {"2"}}, {"ДОМ", {"3"}},
        {"VÄV", {"1"}},     {"дом ", {"3"}},  {"\u00A0Торговый\u00A0дом", {"3"}},
    };
    for (const Case& c : orders) {
        typeInto("efSearchPO", c.text);
        win().searchPO();
        EXPECT_EQ(column(0, "lbPOList"), c.found) << c.text;
    }
    const Case products[] = {
        {"SMÖRG", {"1"}}, {"ÉCLAIR", {"2"}}, {"шоколад", {"3"}}, {"napkins C=GRÖN", {"1"}},
        {"éclair S=ö", {"2"}}, {"smorg", {}},
    };
    win().show();
    win().cmdPurchaseOrder_MouseDown(0, 0);
    win().pbPONewPO_Action(); // the order page's fields take keys from here on
    for (const Case& c : products) {
        typeInto("EditFieldSearchTerm", c.text);
        win().searchProduct();
        EXPECT_EQ(column(0, "ListBoxSearch"), c.found) << c.text;
    }
}

// A real shop's order of 25 lines, and one printed from a new file, on A4 and on A5, and on Letter
// paper; and a stress shop's order (codes of 40 characters, descriptions of 45 capitals, a long
// colour, prices of 1,234,567.89, long terms) on A4, A5 and Letter, and on A5 upright with and
// without a margin of 60 points: the words read back from the PDF lie neither over each other nor
// off the paper, and the order number, the date, every code (but on A5 upright, where the longest
// break), colour, price, quantity and amount, the total, the supplier and the shop's name print
// whole.
TEST_F(PurchaseOrderTest, PrintedOrderOfARealShopKeepsEveryWordWholeAndApart) {
    const QStringList whole = realShopOrder();

    // The stress shop's order 2: codes of 40 characters, descriptions of 45 capitals, a colour of
    // one long word, prices of 1,234,567.89 and terms longer than their block.
    const QStringList terms{
        QString::fromUtf8("60 dagar netto från fakturadatum, dröjsmålsränta enligt räntelagen, "
                          "förskott vid första order"),
        QString::fromUtf8("Fritt vårt lager i Skellefteå, DHL Freight pall, lossning med bakgavellyft"),
        QString::fromUtf8("Delleveranser godtas efter överenskommelse; restorder makuleras efter 30 dagar. "
                          "Varje kolli märks med ordernummer, artikelnummer och antal; följesedel bifogas "
                          "i kolli 1. Skadat gods noteras på fraktsedeln och anmäls inom sju dagar.")};
    exec("insert into PO (ID, creationDate, supplierID, supplierName, userID, total, status, paymentTerms, "
         "shippingTerms, condition, deliveryDate) values (2, '2026-03-04 10:00:00', 1, "
         "'Skandinaviska Verktygsgrossisten AB', 1, 0, 0, ?, ?, ?, '2026-03-20')",
         {terms[0], terms[1], terms[2]});
    QStringList stress = terms + QStringList{"PO-0000002"}, codes;
    double stressTotal = 0;
    for (int i = 0; i < 7; ++i) {
        const QString code = QString::fromUtf8("HKB-%1-SKRUVDRAGARE-BORSTLÖS-18V-2025X").arg(4471 + i);
        // The last line's description is longer than the 60 characters that print.
        const QString description =
            i % 2   ? QString::fromUtf8("GRÖSSENVERSTELLBARER FUSSHOCKER FÜR BÄCKEREI")
            : i < 6 ? QString::fromUtf8("SLAGBORRMASKIN MED TVÅ BATTERIER OCH VÄSKA")
                    : QString::fromUtf8(
                          "SLAGBORRMASKIN MED TVÅ BATTERIER OCH VÄSKA, LADDARE OCH BITSATS I PLASTLÅDA");
        ASSERT_EQ(code.size(), 40);
        ASSERT_GE(description.size(), 41);
        const int qty = i == 3 ? 999 : 1 + i;
        const double price = i == 3 ? 1234567.89 : 1234.5 * (i + 1);
        exec("insert into POItem (ID, poID, productID, productCode, productDescription, productColor, "
             "productSize, quantity, price, status, deliveredQty, sizeColorMatrixEnabled, sizeColorMatrixX, "
             "sizeColorMatrixY) values (?, 2, 1, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0)",
             {100 + i, code, description, QString::fromUtf8("Mörkblå/Ljusgrå"), i % 2 ? "XXL 52/54" : "42",
              qty, price});
        const double amount = std::round(price * qty * 100) / 100;
        stressTotal += amount;
        codes << code;
        stress << "$" + ModUtil::cFormat(price, "-###,###,##0.00")
               << "$" + ModUtil::cFormat(amount, "-###,###,##0.00") << QString::number(qty);
    }
    stress << "$" + ModUtil::cFormat(stressTotal, "-###,###,##0.00") << "Total"
           << "Signature";
    codes << QString::fromUtf8("Mörkblå/Ljusgrå");

    struct Case {
        const char* name;
        const char* pageSize;
        QPageSize::PageSizeId paper;
        bool realShop; // the real shop's company; otherwise a new file's, with none set up
        int order = 1;
        int margin = 0;
    };
    const Case cases[] = {{"A4, new file", "A4", QPageSize::A4, false},
                          {"A5, new file", "A5", QPageSize::A5, false},
                          {"A4", "A4", QPageSize::A4, true},
                          {"A5", "A5", QPageSize::A5, true},
                          {"Letter", "A4", QPageSize::Letter, true},
                          {"stress, A4", "A4", QPageSize::A4, true, 2},
                          {"stress, A5", "A5", QPageSize::A5, true, 2},
                          {"stress, Letter", "A4", QPageSize::Letter, true, 2},
                          // Paper narrower than the codes and colours need beside a sixth for the
                          // descriptions: they break, but nothing overlaps or leaves the paper.
                          {"stress, A5 upright", "A4", QPageSize::A5, true, 2},
                          {"stress, A5 upright, margin 60", "A4", QPageSize::A5, true, 2, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::Pref_PageSize = c.pageSize;
        Prefs::Pref_CurrencySign = "$";
        Prefs::Pref_PrintMargin = c.margin;
        QStringList values = c.order == 1 ? whole : stress;
        const bool upright = c.paper == QPageSize::A5 && QString(c.pageSize) == "A4";
        if (c.order == 2 && !upright)
            values += codes;
        if (c.realShop) {
            setUpRealShopCompany();
            Prefs::UserName = QString::fromUtf8("Karl-Johan Alexandersson-Wikström");
            values << Prefs::CompanyName;
        }
        platform::PrintSeam::sendToPdf(folder(), QPageSize(c.paper));
        win().printPO(c.order);
        ASSERT_FALSE(platform::PrintSeam::pdfFiles().isEmpty());
        const QString pdf = platform::PrintSeam::pdfFiles().back();
        EXPECT_EQ(printedFormFaults(pdf, values), QStringList{});
        if (c.order == 2 && !upright) {
            // Every line's description is there, wrapped, none of its words lost.
            const QString text = pdfText(pdf).simplified();
            for (const auto& [word, lines] : {std::pair{"FUSSHOCKER", 3}, std::pair{"BÄCKEREI", 3},
                                              std::pair{"SLAGBORRMASKIN", 4}, std::pair{"BATTERIER", 4}})
                EXPECT_EQ(text.count(QString::fromUtf8(word)), lines) << word;
            EXPECT_TRUE(text.contains(QString::fromUtf8("BIT…"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QString::fromUtf8("PLASTLÅDA")));
        }
    }
}

// The real shop's order on every paper a printer dialog offers (A4, A5 both ways, Letter and an
// 80 mm roll), with each page size setting and print margins from none to 60 points: on page paper
// every word lies inside the margins, on the paper, apart from the others and at 6 points or
// more, every value prints whole, and 25 lines take at most 10 pages (a page 300 points high
// between its margins still holds a few of them under a short header); a roll, which cannot hold the
// form, is refused with the message naming the setting that fits and gets no word.
TEST_F(PurchaseOrderTest, PrintedOrderKeepsToThePaperAndTheMarginItIsGiven) {
    const QStringList whole = realShopOrder() << "Norrlands";
    setUpRealShopCompany();
    Prefs::UserName = QString::fromUtf8("Karl-Johan Alexandersson-Wikström");
    Prefs::Pref_CurrencySign = "$";
    const struct {
        const char* name;
        QPageSize paper;
    } papers[] = {{"A4", QPageSize(QPageSize::A4)},
                  {"A5", QPageSize(QPageSize::A5)},
                  {"A5 across", QPageSize(QSizeF(210, 148), QPageSize::Millimeter, "A5 across")},
                  {"Letter", QPageSize(QPageSize::Letter)},
                  {"80 mm roll", QPageSize(QSizeF(80, 297), QPageSize::Millimeter, "Roll 80")}};
    for (const auto& paper : papers)
        for (const char* setting : {"A4", "A5", "RECEIPT"})
            for (const int margin : {0, 10, 30, 60}) {
                SCOPED_TRACE(QString("%1 paper, %2 setting, margin %3").arg(paper.name, setting).arg(margin)
                                 .toStdString());
                Prefs::Pref_PageSize = setting;
                Prefs::Pref_PrintMargin = margin;
                platform::MessageBoxSeam::clearShown();
                platform::PrintSeam::sendToPdf(folder(), paper.paper);
                const bool roll = QString(paper.name) == "80 mm roll";
                if (roll && margin == 0) {
                    // The roll is refused on the road a user takes: the Manage P.O. page's Print
                    // PO, clicked, for the order chosen in the list.
                    chooseOrder(1);
                    press("PushButton2");
                } else {
                    win().printPO(1);
                }
                ASSERT_FALSE(platform::PrintSeam::pdfFiles().isEmpty());
                const QString pdf = platform::PrintSeam::pdfFiles().back();
                if (roll) {
                    EXPECT_EQ(platform::MessageBoxSeam::shown(),
                              QStringList{"A purchase order prints on page paper, not on a receipt roll. Choose a "
                                          "page printer, and set the page size to A4 or A5 in Company Setup."});
                    EXPECT_FALSE(QFileInfo::exists(pdf)) << "nothing is printed";
                    continue;
                }
                const std::vector<PdfWord> words = pdfWords(pdf);
                EXPECT_EQ(platform::MessageBoxSeam::shown(), QStringList{});
                EXPECT_EQ(printedFormFaults(pdf, whole), QStringList{});
                const QSizeF size = pdfPageSize(pdf);
                EXPECT_LE(pdfPages(pdf), 10);
                for (const PdfWord& w : words) {
                    EXPECT_GE(w.xMin, margin - 0.25) << w.text.toStdString();
                    EXPECT_LE(w.xMax, size.width() - margin + 0.25) << w.text.toStdString();
                    EXPECT_GE(w.yMin, margin - 0.25) << w.text.toStdString();
                    EXPECT_LE(w.yMax, size.height() - margin + 0.25) << w.text.toStdString();
                    ASSERT_GE(w.yMax - w.yMin, 6.0) << w.text.toStdString();
                }
            }
}

// An order of 40 lines (every fourth code of 40 characters, sizes of two words, a long colour,
// descriptions with long words) on small page paper: on A5 upright with margins of 45 and 60
// points (the A4 setting) every code, size, colour and description word prints whole and the 40
// lines take a sane number of pages; A6 and A7 either print it so or refuse it once, naming the
// page and not a roll, with no file.
TEST_F(PurchaseOrderTest, AnOrderOnSmallPaperKeepsItsWordsWholeOrNamesThePageTooSmall) {
    realShopOrder(); // its supplier
    setUpRealShopCompany();
    Prefs::Pref_CurrencySign = "$";
    exec("insert into PO (ID, creationDate, supplierID, supplierName, userID, total, status, paymentTerms, "
         "shippingTerms, condition, deliveryDate) values (5, '2026-03-04 10:00:00', 1, "
         "'Skandinaviska Verktygsgrossisten AB', 1, 0, 0, '30 dagar netto', 'DHL Freight', 'Delleveranser', "
         "'2026-03-20')");
    QStringList whole;
    for (int i = 0; i < 40; ++i) {
        const QString code = i % 4 ? QString("NB-%1").arg(1000 + 37 * i)
                                   : QString::fromUtf8("HKB-%1-SKRUVDRAGARE-BORSTLÖS-18V-2025X").arg(4471 + i);
        const QString description = i % 3 ? realShopProductName(i)
                                          : QString::fromUtf8("GRÖSSENVERSTELLBARER FUSSHOCKER FÜR BÄCKEREI");
        const QString size = i % 2 ? "XXL 52/54" : "42";
        const QString colour = i % 2 ? QString::fromUtf8("Mörkblå/Ljusgrå") : "Vit";
        const int qty = i == 7 ? 999 : 1 + i;
        const double price = i == 7 ? 1234567.89 : 19.9 + 173.35 * i;
        exec("insert into POItem (ID, poID, productID, productCode, productDescription, productColor, "
             "productSize, quantity, price, status, deliveredQty, sizeColorMatrixEnabled, sizeColorMatrixX, "
             "sizeColorMatrixY) values (?, 5, 1, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0)",
             {200 + i, code, description, colour, size, qty, price});
        whole << code << size << colour << "$" + ModUtil::cFormat(price, "-###,###,##0.00")
              << "$" + ModUtil::cFormat(std::round(price * qty * 100) / 100, "-###,###,##0.00");
        for (const QString& word : description.split(' '))
            whole << word;
    }
    whole.removeDuplicates();
    // The A5 setting turns the paper across; the A4 setting prints on it as it is given.
    const QPageSize a6(QPageSize::A6), a7(QPageSize::A7);
    const QPageSize a6Across(QSizeF(148, 105), QPageSize::Millimeter, "A6 across");
    const struct {
        const char* name;
        QPageSize paper;
        const char* setting;
        int margin;
        const char* refusedAs; // the printable area the message names; empty: it prints
        int mostPages;
    } cases[] = {{"A5 upright, margin 45", QPageSize(QPageSize::A5), "A4", 45, "", 12},
                 {"A5 upright, margin 60", QPageSize(QPageSize::A5), "A4", 60, "", 12},
                 {"A6 upright", a6, "A4", 0, "", 20},
                 {"A6 across, A5 setting", a6, "A5", 0, "", 20},
                 {"A6 across, A4 setting", a6Across, "A4", 30, "", 20},
                 {"A7 upright", a7, "A4", 0, "67 × 98", 0},
                 {"A7 across", a7, "A5", 30, "98 × 67", 0},
                 {"100 mm wide, 300 mm long", QPageSize(QSizeF(100, 300), QPageSize::Millimeter, "100 x 300"), "A4",
                  0, "", 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::Pref_PageSize = c.setting;
        Prefs::Pref_PrintMargin = c.margin;
        platform::MessageBoxSeam::clearShown();
        platform::PrintSeam::sendToPdf(folder(), c.paper);
        win().printPO(5);
        ASSERT_FALSE(platform::PrintSeam::pdfFiles().isEmpty());
        const QString pdf = platform::PrintSeam::pdfFiles().back();
        if (*c.refusedAs) {
            EXPECT_EQ(platform::MessageBoxSeam::shown(),
                      QStringList{QString("A purchase order does not fit readably on this page: its printable "
                                          "area of %1 mm is too small. Choose larger paper, such as A5 or A4, or "
                                          "a smaller print margin in Company Setup.")
                                      .arg(c.refusedAs)});
            EXPECT_FALSE(QFileInfo::exists(pdf)) << "nothing is printed";
            continue;
        }
        EXPECT_EQ(platform::MessageBoxSeam::shown(), QStringList{});
        EXPECT_EQ(printedFormFaults(pdf, whole), QStringList{});
        EXPECT_LE(pdfPages(pdf), c.mostPages);
        if (const QString keep = qEnvironmentVariable("TILLVIK_TEST_ARTIFACTS"); !keep.isEmpty() && QDir().mkpath(keep))
            QFile::copy(pdf, QDir(keep).filePath(QString("po-%1.pdf").arg(c.name).replace(' ', '-').remove(',')));
        for (const PdfWord& w : pdfWords(pdf))
            ASSERT_GE(w.yMax - w.yMin, 6.0) << w.text.toStdString();
    }
}

// A list beside a form shows and acts on the row it reaches, by a real click, the Down and End
// keys or a search: the Manage P.O. order list shows that order's items, and Force Complete asks
// about that order by number and supplier and completes it alone; the supplier list shows that
// supplier, and Delete (which asks nothing) removes it alone.
TEST_F(PurchaseOrderTest, AListShowsAndActsOnTheRowItReachesByAnyRoad) {
    enum Road { Click, Down, End, Search };
    struct Case {
        const char* road;
        const char* list;
        int start; // the ID whose row is clicked first; 0 none
        Road how;
        int id;             // the ID clicked or searched for; 0: the row the key reaches
        const char* search; // typed into the list's search field
    };
    const Case cases[] = {
        {"order: a click", "lbPOList", 0, Click, 2, ""},
        {"order: Down after a click", "lbPOList", 1, Down, 0, ""},
        {"order: End", "lbPOList", 1, End, 0, ""},
        {"order: a search with one hit", "lbPOList", 1, Search, 3, "Åkers"},
        {"order: a search keeping the order chosen", "lbPOList", 2, Search, 2, "a"},
        {"supplier: a click", "ListboxSupplierList", 0, Click, 2, ""},
        {"supplier: Down after a click", "ListboxSupplierList", 1, Down, 0, ""},
        {"supplier: End", "ListboxSupplierList", 1, End, 0, ""},
        {"supplier: a search keeping the supplier chosen", "ListboxSupplierList", 4, Search, 4, "R"},
    };
    const QMap<int, QString> supplierOf{
        {1, "Acme"}, {2, "Old Harbor 12"}, {3, "100% Wool"}, {4, "Åkers Trä"}};
    const QMap<int, QString> orderSupplier{{1, "Acme"}, {2, "Old Harbor 12"}, {3, "Åkers Trä"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        const bool orders = QString(c.list) == "lbPOList";
        exec("delete from PO");
        exec("delete from POItem");
        suppliers();
        exec("insert into SupplierInfo (ID, SupplierName) values (4, 'Åkers Trä')");
        for (int id = 1; id <= 3; ++id) {
            order(id, id == 3 ? 4 : id, orderSupplier[id], 0);
            item(id, id, 1, 5 + id, 1.5, 0, 0, "Item of " + QString::number(id));
        }
        platform::MessageBoxSeam::clearShown();
        field("efSearchPO")->setText("");
        field("EditFieldSupplierSearch")->setText("");
        if (orders) {
            win().cmdPurchaseOrderManage_MouseDown(0, 0);
            win().TimerStartSearchPO_Action();
        } else {
            win().cmdSupplier_MouseDown(0, 0);
        }
        auto* lb = list(c.list);
        ASSERT_EQ(lb->rowCount(), orders ? 3 : 4);
        const QStringList ids = column(0, c.list); // in the engine's order
        const auto rowOf = [&](int id) { return static_cast<int>(ids.indexOf(QString::number(id))); };
        if (c.start > 0)
            clickRow(c.list, rowOf(c.start));
        int id = c.id;
        switch (c.how) {
        case Click:
            clickRow(c.list, rowOf(c.id));
            break;
        case Down:
            id = ids[rowOf(c.start) + 1].toInt();
            QTest::keyClick(lb->view(), Qt::Key_Down);
            break;
        case End:
            id = ids.last().toInt();
            QTest::keyClick(lb->view(), Qt::Key_End);
            break;
        case Search:
            if (orders) {
                realinput::type(field("efSearchPO")->lineEdit(), QString::fromUtf8(c.search));
                win().TimerStartSearchPO_Action();
            } else {
                realinput::type(field("EditFieldSupplierSearch")->lineEdit(), QString::fromUtf8(c.search));
            }
            break;
        }
        ASSERT_GE(lb->listIndex(), 0);
        EXPECT_EQ(lb->cell(lb->listIndex(), 0), QString::number(id)) << "the row highlighted";
        if (orders) {
            EXPECT_EQ(column(1, "lbPOItemList1"), QStringList{QString::number(id)}) << "its items shown";
            platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
            press("pbPOVoid1");
            EXPECT_EQ(shown(), QStringList{"Are you sure you want to force complete this PO?\n\nPO-000000" +
                                           QString::number(id) + " (" + orderSupplier[id] + ")"});
            EXPECT_EQ(rows("select ID from PO where status = 1"), QStringList{QString::number(id)});
        } else {
            EXPECT_EQ(field("EditFieldSupplierName")->text(), supplierOf[id]) << "the supplier shown";
            press("PushButton1");
            EXPECT_TRUE(shown().isEmpty()) << "Delete asks nothing";
            EXPECT_EQ(count("select count(*) from SupplierInfo where ID = ?", {id}), 0);
            EXPECT_EQ(count("select count(*) from SupplierInfo"), 3);
        }
    }
}

// Every list beside a form on the product window, walked with real keys after a Tab or a click
// into it: each row reached is the one the form shows, the focus stays in the list so the next
// key moves it on, and a letter typed lands in no field. After Cancel and a supplier's Delete no
// row stays chosen beside the emptied form, and a click on the row shown before loads it again.
TEST_F(PurchaseOrderTest, AListBesideAFormKeepsTheFocusAndShowsEachRowItsKeysReach) {
    for (int id = 1; id <= 5; ++id) {
        addProduct({.id = id, .code = "P" + QString::number(id), .description = "Ware " + QString::number(id)});
        order(id, 1, "Acme", 0);
        item(id, id, id, 1, 2.0, 0, 0);
    }
    suppliers();
    exec("insert into SupplierInfo (ID, SupplierName) values (4, 'Åkers Trä'), (5, 'Echo')");
    win().show();
    win().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&win()));
    struct Case {
        const char* list;
        const char* before;                 // the field a Tab leaves for the list; null: a click
        std::function<void()> open;         // shows the page and fills the list
        std::function<QString()> shownID;   // the ID of the row the form shows
        const char* field;                  // a field of the form, which no key of the list reaches
    };
    const Case cases[] = {
        {"ListBoxProductList", nullptr,
         [&] {
             win().cmdProduct_MouseDown(0, 0);
             win().showAllProduct();
         },
         [&] { return QString::number(win().CurrentProductID); }, "textProductCode"},
        {"ListboxSupplierList", "EditFieldSupplierSearch", [&] { win().cmdSupplier_MouseDown(0, 0); },
         [&] {
             return rows("select ID from SupplierInfo where SupplierName = ?",
                         {field("EditFieldSupplierName")->text()})
                 .value(0);
         },
         "EditFieldSupplierName"},
        {"ListboxSupplierList", nullptr, [&] { win().cmdSupplier_MouseDown(0, 0); },
         [&] {
             return rows("select ID from SupplierInfo where SupplierName = ?",
                         {field("EditFieldSupplierName")->text()})
                 .value(0);
         },
         "EditFieldSupplierName"},
        {"lbPOList", nullptr,
         [&] {
             win().cmdPurchaseOrderManage_MouseDown(0, 0);
             win().TimerStartSearchPO_Action();
         },
         [&] { return column(1, "lbPOItemList1").value(0); }, "efSearchPO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + (c.before ? " after a Tab" : " after a click"));
        c.open();
        auto* lb = list(c.list);
        ASSERT_EQ(lb->rowCount(), 5);
        QTableView* view = lb->view();
        if (c.before) {
            field(c.before)->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_TRUE(view->hasFocus()) << "Tab reaches the list";
            QTest::keyClick(view, Qt::Key_Down);
        } else {
            clickRow(c.list, 0);
        }
        const auto reached = [&](int row, const char* how) {
            EXPECT_EQ(lb->listIndex(), row) << how;
            EXPECT_EQ(c.shownID(), lb->cell(row, 0)) << how << ": the form shows the row reached";
            EXPECT_FALSE(field(c.field)->text().endsWith("x")) << how << ": no key lands in a field";
        };
        reached(0, "entering");
        EXPECT_TRUE(view->hasFocus());
        walkListKeys(view, 4, reached);
    }

    // Cancel empties the product form and leaves no row chosen; a click on the row shown
    // before brings its product back.
    win().cmdProduct_MouseDown(0, 0);
    clickRow("ListBoxProductList", 2);
    const QString third = list()->cell(2, 0);
    press("cmdCancel");
    EXPECT_EQ(field("textProductCode")->text(), "");
    EXPECT_EQ(list()->listIndex(), -1);
    clickRow("ListBoxProductList", 2);
    EXPECT_EQ(QString::number(win().CurrentProductID), third);
    EXPECT_EQ(field("textProductCode")->text(), "P" + third);
    EXPECT_TRUE(ctl("TabPanelProductInfo")->isEnabled());

    // The supplier deleted leaves no row chosen; a click on another row shows that supplier.
    win().cmdSupplier_MouseDown(0, 0);
    clickRow("ListboxSupplierList", 1);
    press("PushButton1");
    EXPECT_EQ(list("ListboxSupplierList")->listIndex(), -1);
    EXPECT_EQ(field("EditFieldSupplierName")->text(), "");
    clickRow("ListboxSupplierList", 1);
    EXPECT_EQ(field("EditFieldSupplierName")->text(),
              rows("select SupplierName from SupplierInfo where ID = ?", {list("ListboxSupplierList")->cell(1, 0)})
                  .value(0));
    EXPECT_TRUE(ctl("EditFieldSupplierName")->isEnabled());
}

// A void order is closed, whatever road reaches its items: Void greys them at once; an item of
// it pressed, Set Delivery and Build Stock are refused with a message, no box opens, and its
// status and the stock stay as they were. A list that still shows it as pending changes
// nothing: the stored status decides. A completed order takes no delivery, while the items
// delivered before it was completed are still built into stock and it stays completed.
TEST_F(PurchaseOrderTest, AVoidOrderTakesNoDeliveryNoStockAndStaysVoid) {
    addProduct({.id = 1, .code = "MUG", .description = "Mug"});
    order(1, 1, "Acme", 0);
    item(1, 1, 1, 9, 2.0, 0, 0, "Mug");
    item(2, 1, 1, 5, 2.0, 1, 5, "Mug");
    order(2, 1, "Acme", 1);
    item(3, 2, 1, 4, 3.0, 0, 0, "Mug");
    item(4, 2, 1, 6, 3.0, 1, 6, "Mug");
    int boxes = 0;
    platform::ModalSeam::setDriver([&](QWidget* w) {
        ++boxes;
        static_cast<platform::Window*>(w)->close();
    });
    tick("cbOPSearchOptionCompleted", true);
    win().cmdPurchaseOrderManage_MouseDown(0, 0);
    win().TimerStartSearchPO_Action();
    ASSERT_EQ(column(0, "lbPOList"), (QStringList{"1", "2"}));
    clickRow("lbPOList", 0);
    clickRow("lbPOItemList1", 1); // the delivered item, chosen while the order is pending
    ASSERT_TRUE(list("lbPOItemList1")->selected(1));

    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    press("pbPOVoid");
    EXPECT_EQ(rows("select status from PO where ID = 1"), QStringList{"2"});
    EXPECT_FALSE(ctl("lbPOItemList1")->isEnabled()) << "greyed at once";
    EXPECT_EQ(static_cast<platform::PushButton*>(ctl("pbPOVoid"))->caption(), "Undo Void");

    const QString refused =
        "PO-0000001 is void: nothing can be delivered, built into stock, completed or changed "
        "on it. Undo Void opens it again.";
    const QStringList itemsBefore = storedItems();
    platform::MessageBoxSeam::clearShown();
    press("pbPOSetDelivered");
    press("pbPOBuildInventory");
    clickRow("lbPOItemList1", 0);
    press("pbPOSetDelivered");
    // The list forged to show the order pending, as a list filled before another window voided it.
    list("lbPOList")->setCell(0, 4, "0");
    press("pbPOBuildInventory");
    press("pbPOVoid1");
    EXPECT_EQ(shown(), (QStringList{refused, refused, refused, refused, refused}));
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(rows("select status from PO where ID = 1"), QStringList{"2"});
    EXPECT_EQ(storedItems(), itemsBefore);
    EXPECT_EQ(count("select count(*) from Inventory"), 0);
    EXPECT_EQ(count("select count(*) from InventoryMovement"), 0);

    // The completed order: no delivery, but its delivered item is built and it stays completed.
    clickRow("lbPOList", 1);
    EXPECT_TRUE(ctl("lbPOItemList1")->isEnabled());
    EXPECT_EQ(static_cast<platform::PushButton*>(ctl("pbPOVoid"))->caption(), "Void PO");
    platform::MessageBoxSeam::clearShown();
    clickRow("lbPOItemList1", 0);
    press("pbPOSetDelivered");
    EXPECT_EQ(shown(),
              QStringList{"PO-0000002 is completed: nothing more can be delivered or changed on it."});
    EXPECT_EQ(boxes, 0);
    clickRow("lbPOItemList1", 1);
    press("pbPOBuildInventory");
    EXPECT_EQ(rows("select productID, Balance from Inventory"), QStringList{"1|6"});
    EXPECT_EQ(rows("select status from PO order by ID"), (QStringList{"2", "1"}));
}

// No list of the window loads its form on the click alone: a click is wired only on the
// size/colour grids, where it picks a cell, and the lists that choose a row hear RowChosen,
// raised by a click and the keys alike.
TEST_F(PurchaseOrderTest, NoListOfTheWindowLoadsItsRowOnTheClickAlone) {
    QStringList clicked, chosen;
    for (const auto& w : win().form().wirings()) {
        if (!qobject_cast<platform::ListBox*>(w.control.data()))
            continue;
        if (w.event == platform::Event::CellClick)
            clicked << w.name;
        if (w.event == platform::Event::RowChosen)
            chosen << w.name;
    }
    clicked.sort();
    chosen.sort();
    EXPECT_EQ(clicked, (QStringList{"ListboxMatrix", "ListboxMatrixPO"}));
    EXPECT_EQ(chosen, (QStringList{"ListBoxSearch", "ListboxSupplierList", "lbPOList"}));
}
