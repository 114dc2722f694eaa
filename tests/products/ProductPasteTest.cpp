// Text pasted into the product window and the New Stock dialog, by the real clipboard, keys,
// right clicks and menus, acts as the same text typed: the search follows it, the form counts it
// as an edit that Save and the list's question store, a one-line field stores one line, and a
// quantity the field's keys would refuse is refused whole, aloud.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "ProductWindowFixture.h"
#include "app/Secrets.h"
#include "model/RegisterLine.h"
#include "platform/Timer.h"
#include "products/StockDialogs.h"
#include "support/PasteRoads.h"

namespace {

using pasteroads::kKeyAndMenuRoads;
using pasteroads::pasteBy;
using pasteroads::Road;
using pasteroads::roadName;

class ProductPasteTest : public ProductWindowTest {
  protected:
    void SetUp() override {
        ProductWindowTest::SetUp();
        addProduct({1, "B10-1", "Mug", "Red", "M", 20, "Kitchen", "Cups", "", false, false, 8});
        addProduct({2, "B10-2", "Plate", "Blue", "L", 25, "Kitchen", "Plates"});
        addProduct({3, "B10-3", "Bowl", "Red", "S", 15, "Kitchen", "Bowls"});
        addProduct({4, "B2-1", "Åsa's jug", "Grön", "", 30, "Kök", "Jugs"});
        addProduct({5, "B2-2", "Tray", "", "", 12, "Kök", "Trays"});
    }
    void TearDown() override {
        WindowStock::destroyInstance();
        ProductWindowTest::TearDown();
    }
    void showActive(platform::Window& w) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    void answer(int a) { platform::MessageBoxSeam::queueAnswer(a); }
    QString product(int id, const QString& columns) {
        const QStringList r = rows("select " + columns + " from Product where ID = ?", {id});
        return r.isEmpty() ? QString("<none>") : r.first();
    }
    // A real press on a listed row.
    void pressRow(int row) {
        QTest::mouseClick(list()->view()->viewport(), Qt::LeftButton, {},
                          QPoint(200, list()->view()->rowViewportPosition(row) + 5));
    }
    // A field of a window by name: the widget its keys go to and the editor of its text. A
    // click gives it the focus, as the user's does, and its whole text is selected in code, so
    // that no key but the paste's own reaches its handlers.
    struct Target {
        QWidget* receiver;
        QWidget* editor;
    };
    static Target focusField(platform::Window& w, const char* name) {
        if (auto* box = w.control<platform::ComboBox>(name)) {
            QTest::mouseClick(box->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
            box->lineEdit()->selectAll();
            return {box, box->lineEdit()};
        }
        auto* f = w.control<platform::EditField>(name);
        QWidget* ed = f->editor();
        QTest::mouseClick(f->textEdit() ? f->textEdit()->viewport() : ed, Qt::LeftButton, {}, QPoint(5, 5));
        f->selectAll();
        return {ed, ed};
    }
};

// The pasted word is what the search finds, in the word search and as the filter's value, by
// every road: the pause after typing starts with the paste's keys.
TEST_F(ProductPasteTest, TheSearchListsWhatThePastedWordFinds) {
    showActive(win());
    auto* timer = win().control<platform::Timer>("TimerStartSearch");
    QWidget* editor = field("searchText")->editor();
    // Products of equal score are listed in no set order.
    const auto found = [this] {
        QStringList ids = listed();
        ids.sort();
        return ids;
    };
    for (const Road road : kKeyAndMenuRoads) {
        SCOPED_TRACE(roadName(road));
        tick("cbSearchShowFilter", false);
        focusField(win(), "searchText");
        QTest::keyClicks(editor, "B10");
        timer->runAction();
        ASSERT_EQ(found(), (QStringList{"1", "2", "3"}));

        field("searchText")->selectAll();
        pasteBy(road, editor, editor, "B2");
        EXPECT_EQ(field("searchText")->text(), "B2");
        EXPECT_TRUE(timer->running()) << "the paste's keys restart the pause";
        timer->runAction();
        EXPECT_EQ(found(), (QStringList{"4", "5"}));

        tick("cbSearchShowFilter", true);
        ModUtil::RevealPopupMenuItem(win().popupMenu("PopupMenuFilter"), "Description");
        ModUtil::RevealPopupMenuItem(win().popupMenu("ProductSearchOption"), "Contains");
        focusField(win(), "searchText");
        pasteBy(road, editor, editor, "åsa's\n");
        EXPECT_EQ(field("searchText")->text(), "åsa's");
        EXPECT_TRUE(timer->running());
        timer->runAction();
        EXPECT_EQ(listed(), QStringList{"4"});
    }
}

// A pasted field changes the product as typing does: Save stores it, and a press on another row
// asks first and stores it on Yes. A one-line field stores one line, so a barcode copied with
// its line end is stored as shown; the description keeps the lines and tabs of its text, which
// never move the focus on as a typed Return or Tab does, and takes no control character (an
// Escape among them closed the window). Boxes are pasted into by their menus, since any key
// in a box (a modifier too) counts as an edit of its own.
TEST_F(ProductPasteTest, APastedFieldIsAnEditThatSaveAndTheListsQuestionStore) {
    showActive(win());
    enum End { Save, PressAnotherRow };
    const struct {
        Road road;
        const char* field;
        const char* pasted;
        const char* column;
        const char* stored;
        End end;
    } cases[] = {
        {Road::CtrlV, "textDescription", "Blue mug", "Description", "Blue mug", Save},
        {Road::CtrlV, "textDescription", "Blue mug\tLarge\r\nLid", "Description", "Blue mug\tLarge\nLid",
         Save},
        {Road::CtrlV, "textDescription", "Blue\x1b mug", "Description", "Blue mug", Save},
        {Road::FieldMenu, "ComboBoxColor", "GRÖN", "Color", "GRÖN", Save},
        {Road::FieldMenu, "ComboBoxColor", "GRÖN", "Color", "GRÖN", PressAnotherRow},
        {Road::EditMenu, "ComboBoxFamily", "Кухня", "Family", "Кухня", PressAnotherRow},
        {Road::ShiftInsert, "textBarcode", "7310865004703\n", "Barcode", "7310865004703", Save},
        {Road::EditMenu, "textProductCode", "B10-1a\r\n", "ProductCode", "B10-1a", PressAnotherRow},
        {Road::FieldMenu, "textSellingPrice", "19,50", "SellingPrice", "19.5", Save},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(roadName(c.road)) + " into " + c.field);
        exec("update Product set ProductCode = 'B10-1', Description = 'Mug', Color = 'Red', "
             "Family = 'Kitchen', Barcode = '', SellingPrice = 20 where ID = 1");
        win().showAllProduct(); // rows: B10-1 (1), B10-2 (2), ...
        pressRow(0);
        ASSERT_EQ(win().CurrentProductID, 1);
        const Target t = focusField(win(), c.field);
        ASSERT_FALSE(win().isEditing);
        pasteBy(c.road, t.receiver, t.editor, QString::fromUtf8(c.pasted));
        EXPECT_TRUE(win().isEditing) << "the paste is an edit";
        platform::MessageBoxSeam::clearShown();
        if (c.end == Save) {
            win().cmdConfirm_Action();
            EXPECT_EQ(shown(), QStringList{"Product Saved"});
        } else {
            answer(platform::MsgYes);
            pressRow(1);
            EXPECT_EQ(shown(), QStringList{"Do you want to save your current product?"});
            EXPECT_EQ(win().CurrentProductID, 2);
        }
        EXPECT_EQ(product(1, c.column), QString::fromUtf8(c.stored));
    }
}

// Undo and cut change the product's text as typing does: after a Save, Ctrl+Z takes a field back
// to its text before the paste and the product counts as edited again, so the list's press asks.
TEST_F(ProductPasteTest, UndoAndCutInAFieldAreEdits) {
    showActive(win());
    const struct {
        const char* field;
        int key;
        const char* shown;
    } cases[] = {
        {"textDescription", Qt::Key_Z, "Mug"},
        {"textProductCode", Qt::Key_Z, "B10-1"},
        {"textBarcode", Qt::Key_X, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        win().showAllProduct();
        pressRow(0);
        const Target t = focusField(win(), c.field);
        pasteBy(Road::CtrlV, t.receiver, t.editor, "Åsa");
        win().cmdConfirm_Action();
        ASSERT_FALSE(win().isEditing);
        ASSERT_EQ(field(c.field)->text(), "Åsa");
        if (c.key == Qt::Key_X)
            field(c.field)->selectAll();
        QTest::keyClick(t.receiver, c.key, Qt::ControlModifier);
        EXPECT_EQ(field(c.field)->text(), c.shown);
        EXPECT_TRUE(win().isEditing);
        platform::MessageBoxSeam::clearShown();
        answer(platform::MsgNo);
        pressRow(1);
        EXPECT_EQ(shown(), QStringList{"Do you want to save your current product?"});
        exec("update Product set Description = 'Mug', ProductCode = 'B10-1', Barcode = '' where ID = 1");
    }
}

// A barcode copied from a spreadsheet cell with its line end is stored without it, and the
// register's scan of the number sells that product.
TEST_F(ProductPasteTest, APastedBarcodeIsStoredAsOneLineAndScansAtTheRegister) {
    addLayer(1, 1, 5, 8.0);
    showActive(win());
    show(1);
    const Target t = focusField(win(), "textBarcode");
    pasteBy(Road::CtrlV, t.receiver, t.editor, "7310865004703\r\n");
    win().cmdConfirm_Action();
    ASSERT_EQ(product(1, "Barcode"), "7310865004703");
    win().close();

    Prefs::Pref_DontShowProductWindowForBarcode = true;
    Prefs::Pref_DontShowProductWindowForSearch = true;
    PosWindow& pos = *PosWindow::instance();
    pos.control<platform::EditField>("EditFieldLogin")->setText("root");
    pos.control<platform::EditField>("EditFieldPwd")->setText(Secrets::rootPassword());
    if (pos.cmdLogin_MouseDown(0, 0))
        pos.cmdLogin_MouseUp(0, 0);
    ASSERT_TRUE(Prefs::isPosLogin);
    auto* scan = pos.control<platform::EditField>("EditFieldSearchTerm");
    scan->setText(QString());
    QTest::keyClicks(scan->editor(), "7310865004703");
    QTest::keyClick(scan->editor(), Qt::Key_Return);
    auto* lines = pos.control<platform::ListBox>("ListBoxLine");
    ASSERT_EQ(lines->rowCount(), 1);
    EXPECT_EQ(lines->cell(0, RegisterLine::ColProductID), "1");
    EXPECT_EQ(lines->cell(0, RegisterLine::ColQty), "1");
}

// A long paste is taken whole as a short one is: 20,000 characters pasted into the description
// (lines, tabs and three alphabets) and into the barcode (a cell copied with its tab and line
// end) are stored as they show.
TEST_F(ProductPasteTest, ALongPasteIsStoredAsItShows) {
    showActive(win());
    const QString description = QStringLiteral("Blå mugg\tКружка كوب\n").repeated(1000).left(20000);
    const QString barcode = QStringLiteral("7310865004703").repeated(1539).left(20000);
    const struct {
        const char* field;
        QString pasted;
        const char* column;
        QString stored;
    } cases[] = {
        {"textDescription", description, "Description", description},
        {"textBarcode", barcode + "\t\r\n", "Barcode", barcode},
    };
    ASSERT_EQ(description.size(), 20000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        show(1);
        const Target t = focusField(win(), c.field);
        pasteBy(Road::CtrlV, t.receiver, t.editor, c.pasted);
        EXPECT_EQ(field(c.field)->text(), c.stored);
        EXPECT_TRUE(win().isEditing);
        win().cmdConfirm_Action();
        EXPECT_TRUE(product(1, c.column) == c.stored) << "stored " << product(1, c.column).size() << " characters";
    }
}

// New Stock's quantity takes a pasted number as typed, with the inventory cost following it;
// a text its keys refuse ("12 pcs") is refused whole with one beep, and the field and the cost
// stay as they were.
TEST_F(ProductPasteTest, NewStockTakesAPastedQuantityAsTypedOrRefusesItWhole) {
    addProduct({7, "BS", "Blue Shirt", {}, {}, 0, {}, {}, {}, false, false, 2.5});
    showActive(win());
    show(7);
    win().PushButtonNewStock_Action();
    WindowStock& d = *WindowStock::instance();
    showActive(d);
    auto* qty = d.control<platform::EditField>("textImportQty");
    auto* cost = d.control<platform::StaticText>("StaticTextInventoryCost");
    for (const Road road : kKeyAndMenuRoads) {
        SCOPED_TRACE(roadName(road));
        focusField(d, "textImportQty");
        QTest::keyClicks(qty->editor(), "3");
        ASSERT_EQ(cost->text(), "7.50");
        qty->selectAll();
        const int beeps = platform::MessageBoxSeam::beeps();
        pasteBy(road, qty->editor(), qty->editor(), "12 pcs");
        EXPECT_EQ(qty->text(), "3");
        EXPECT_EQ(cost->text(), "7.50");
        EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1);
        qty->selectAll();
        pasteBy(road, qty->editor(), qty->editor(), "12");
        EXPECT_EQ(qty->text(), "12");
        EXPECT_EQ(cost->text(), "30.00");
        EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1);
    }
}

// The Edit menu offers Paste while an editable box has the focus, and pastes into it: New
// Stock's supplier and the product's colour.
TEST_F(ProductPasteTest, TheEditMenuPastesIntoAnEditableBox) {
    exec("insert into SupplierInfo (ID, SupplierName) values (41, 'Åkessons Garn')");
    showActive(win());
    show(1);
    Target t = focusField(win(), "ComboBoxColor");
    QGuiApplication::clipboard()->setText("GRÖN");
    EXPECT_TRUE(pasteroads::editMenuOffers("EditPaste"));
    pasteBy(Road::EditMenu, t.receiver, t.editor, "GRÖN");
    EXPECT_EQ(combo("ComboBoxColor")->currentText(), "GRÖN");
    EXPECT_TRUE(win().isEditing);
    win().cmdConfirm_Action();
    EXPECT_EQ(product(1, "Color"), "GRÖN");

    win().PushButtonNewStock_Action();
    WindowStock& d = *WindowStock::instance();
    showActive(d);
    t = focusField(d, "ComboBoxSupplier");
    QGuiApplication::clipboard()->setText("Åkessons Garn\n");
    EXPECT_TRUE(pasteroads::editMenuOffers("EditPaste"));
    pasteBy(Road::EditMenu, t.receiver, t.editor, "Åkessons Garn\n");
    EXPECT_EQ(d.control<platform::ComboBox>("ComboBoxSupplier")->currentText(), "Åkessons Garn");
    d.control<platform::EditField>("textImportQty")->setText("2");
    d.PushButtonBuild_Action();
    EXPECT_EQ(shown().last(), "Inventory Saved");
    EXPECT_EQ(rows("select SupplierID, SupplierName, Balance from Inventory where ProductID = 1"),
              QStringList{"41|Åkessons Garn|2"});
}

// The order page looks its supplier up as the box's text changes: a name typed or pasted shows
// the supplier's contact at once, before the box is left.
TEST_F(ProductPasteTest, TheOrdersSupplierIsLookedUpAsItsNameIsTypedOrPasted) {
    exec("insert into SupplierInfo (ID, SupplierName, ContactPersonFirstName, ContactNumber1) "
         "values (41, 'Åkessons Garn', 'Åsa', '08-123')");
    showActive(win());
    win().cmdPurchaseOrder_MouseDown(0, 0);
    const std::optional<Road> typed;
    for (const std::optional<Road> road :
         {typed, std::optional(Road::CtrlV), std::optional(Road::FieldMenu), std::optional(Road::EditMenu)}) {
        SCOPED_TRACE(road ? roadName(*road) : "typed");
        win().pbPONewPO_Action();
        ASSERT_EQ(label("stPOInfoContactPerson"), "");
        const Target t = focusField(win(), "cbPOInfoSupplier");
        if (road)
            pasteBy(*road, t.receiver, t.editor, "Åkessons Garn\n");
        else
            QTest::keyClicks(t.editor, "Åkessons Garn");
        EXPECT_EQ(combo("cbPOInfoSupplier")->currentText(), "Åkessons Garn");
        EXPECT_EQ(label("stPOInfoContactPerson"), "Åsa");
        EXPECT_EQ(label("stPOInfoPhone"), "08-123");
    }
}

} // namespace
