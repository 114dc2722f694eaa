// The greyed controls of the real windows take no press, double-click, key or drop, by real clicks,
// keys and drops: the sale's lines after a finished sale, Manage P.O.'s items of a void order and
// the product form greyed while it holds no product. No handler hears them, no dialog opens and
// nothing is stored; the product form's field labels, which the window lets take presses while
// greyed, still open their editor.
#include <QTableView>

#include "platform/ImageWell.h"
#include "platform/Modal.h"
#include "products/ProductWindow.h"
#include "register/PosCheckoutFixture.h"
#include "support/GreyedRoads.h"

namespace {

// Holds what both tests share: two logs, one of handler calls and one of windows opened, and the
// helpers that fill them. A test opens a window, then installs the window counter and, where
// handlers matter, the spies, and only then acts on the control. The spies and the counter refer
// to the fixture itself, so they are of use only while its test runs.
class GreyedWindowControlTest : public PosCheckoutTest {
  protected:
    // The product window goes first, and with it the spies that still point at this fixture; the
    // next test then starts with a newly made one.
    void TearDown() override {
        ProductWindow::destroyInstance();
        PosCheckoutTest::TearDown();
    }
    // Counts what the control's wired handlers hear, and lets them run.
    void spy(QWidget* control) {
        // Only handlers already wired are wrapped. An event without a handler stays without one,
        // so spying does not make a control answer something it ignored before.
        platform::ControlEvents* ce = platform::ControlEvents::of(control);
        // The comma operator logs the name first and then returns the original handler's own
        // answer, so the caller sees the same result as without the spy.
        if (auto f = ce->MouseDown)
            ce->MouseDown = [this, f](int x, int y) { return heard << "MouseDown", f(x, y); };
        if (auto f = ce->DoubleClick)
            ce->DoubleClick = [this, f] { heard << "DoubleClick", f(); };
        if (auto f = ce->KeyDown)
            ce->KeyDown = [this, f](const QString& k) { return heard << "KeyDown", f(k); };
        if (auto f = ce->CellClick)
            ce->CellClick = [this, f](int r, int c, int x, int y) {
                return heard << "CellClick", f(r, c, x, y);
            };
        if (auto f = ce->Change)
            ce->Change = [this, f] { heard << "Change", f(); };
        if (auto f = ce->DropObject)
            ce->DropObject = [this, f](platform::DragItem& item, int a) {
                heard << "DropObject", f(item, a);
            };
    }
    // Every window a road opens is counted and closed unanswered.
    void countDialogs() {
        // Closing the window at once lets a modal call return; otherwise the test would wait in it
        // for an answer.
        platform::ModalSeam::setDriver([this](QWidget* w) {
            dialogs << w->objectName();
            w->close();
        });
    }
    static void activate(QWidget* window) {
        window->show();
        window->activateWindow();
        // A failed ASSERT leaves only this helper, not the test that called it; the caller's next
        // step still runs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    QStringList heard;
    QStringList dialogs;
};

using greyedroads::Road;
constexpr Road kRoads[] = {Road::Press, Road::DoubleClick, Road::Return, Road::Drop};

// The point is in the coordinates of the view's viewport, so it suits events sent there and not to
// the list box around it. The row must exist, or there is no cell to aim at.
QPoint rowCentre(platform::ListBox* list, int row) {
    QTableView* view = list->view();
    return view->visualRect(view->model()->index(row, 1)).center();
}

// Each case is taken down all four roads in turn, with the shown and stored state read before and
// after each one, so a failure names the window, the control and the road.
TEST_F(GreyedWindowControlTest, AGreyedControlOfAWindowTakesNoRoad) {
    struct Case {
        const char* window;
        const char* control;
        // The members are functions, not widgets, because a control exists only once its window
        // has been opened, and the product window is made anew for each case that uses it.
        std::function<void()> open;        // brings the window to the control greyed
        std::function<QWidget*()> widget;  // the greyed control
        std::function<QWidget*()> pointer; // where its pointer events land
        std::function<QWidget*()> keys;    // where its keys land
        std::function<QPoint()> at;
        std::function<QString()> state; // what is shown and stored
    };
    const auto line = [this] { return pos().control<platform::ListBox>("ListBoxLine"); };
    const auto items = [] { return ProductWindow::instance()->listBox("lbPOItemList1"); };
    ProductWindow* pw = nullptr;
    const Case cases[] = {
        {"register", "the finished sale's lines",
         [&] {
             // The finished sale must stay on the screen after payment, since the case aims at its
             // first line.
             Prefs::Pref_AutoClearScreen = false;
             activate(&pos());
             sell(1);
             payInCash();
         },
         line, [&] { return line()->view()->viewport(); }, [&] { return line()->view(); },
         [&] { return rowCentre(line(), 0); },
         [&] {
             // Joins what the register shows with the stored invoices, so a change in either makes
             // the texts differ.
             return QString("%1 lines, row %2, qty %3, total %4, %5")
                 .arg(lines().rowCount())
                 .arg(line()->listIndex())
                 .arg(rl().getQty(0))
                 .arg(label("StaticTextTotal"))
                 .arg(rows("select ID, InvoiceTotal from Invoice").join(";"));
         }},
        {"Manage P.O.", "a void order's items",
         [&] {
             db().sqlExecute("insert into SupplierInfo (ID, SupplierName) values (1, 'Åkes Lager')");
             // A void order of one line: 5 pieces at 10 make the total of 50, with none delivered
             // yet.
             db().sqlExecute(
                 "insert into PO (ID, creationDate, supplierID, supplierName, userID, total, status) "
                 "values (1, '2026-03-04 10:00:00', 1, 'Åkes Lager', 1, 50, 2)");
             db().sqlExecute(
                 "insert into POItem (ID, poID, productID, productCode, productDescription, quantity, "
                 "price, status, deliveredQty, sizeColorMatrixEnabled, sizeColorMatrixX, "
                 "sizeColorMatrixY) values (1, 1, 1, 'SHIRT', 'Shirt', 5, 10, 0, 0, 0, 0, 0)");
             db().commit();
             pw = ProductWindow::instance();
             activate(pw);
             pw->cmdPurchaseOrderManage_MouseDown(0, 0);
             // Must be ticked before the list is filled, so that the void order is among those
             // listed; the row count below confirms it.
             pw->setChecked("cbOPSearchOptionCancelled", true);
             pw->fillPOList("ALL");
             auto* orders = pw->listBox("lbPOList");
             ASSERT_EQ(orders->rowCount(), 1);
             // Choosing the order is what brings its one item into the item list.
             orders->setListIndex(0);
             ASSERT_EQ(items()->rowCount(), 1);
         },
         items, [&] { return items()->view()->viewport(); }, [&] { return items()->view(); },
         [&] { return rowCentre(items(), 0); },
         [&] {
             // A delivery wrongly taken would show in the statuses, in the delivered quantity or
             // as a new inventory row of the product.
             return QString("row %1; %2; %3; %4")
                 .arg(items()->listIndex())
                 .arg(rows("select ID, status from PO").join(";"))
                 .arg(rows("select ID, status, deliveredQty from POItem").join(";"))
                 .arg(count("select count(*) from Inventory where ProductID = 1"));
         }},
        {"product", "the greyed form's picture",
         [&] {
             pw = ProductWindow::instance();
             activate(pw);
             ASSERT_FALSE(pw->formOpen());
         },
         [] { return ProductWindow::instance()->controlWidget("ImageWellProductImage"); },
         [] { return ProductWindow::instance()->controlWidget("ImageWellProductImage"); },
         [] { return ProductWindow::instance()->controlWidget("ImageWellProductImage"); },
         [] { return QPoint(5, 5); },
         [] {
             auto* well = ProductWindow::instance()->control<platform::ImageWell>("ImageWellProductImage");
             return QString("picture %1, edited %2")
                 .arg(well->hasImage())
                 .arg(ProductWindow::instance()->isEditing);
         }},
        {"product", "the greyed form's Discountable box",
         [&] {
             pw = ProductWindow::instance();
             activate(pw);
         },
         [] { return ProductWindow::instance()->controlWidget("CheckBoxDiscountable"); },
         [] { return ProductWindow::instance()->controlWidget("CheckBoxDiscountable"); },
         [] { return ProductWindow::instance()->controlWidget("CheckBoxDiscountable"); },
         [] { return QPoint(6, 6); },
         [] {
             return QString("ticked %1, edited %2")
                 .arg(ProductWindow::instance()->checked("CheckBoxDiscountable"))
                 .arg(ProductWindow::instance()->isEditing);
         }},
    };
    for (const Case& c : cases) {
        c.open();
        QWidget* control = c.widget();
        ASSERT_NE(control, nullptr) << c.control;
        // Without this check a control that is enabled but has no handlers could pass unnoticed.
        ASSERT_FALSE(control->isEnabled()) << c.control << " is greyed";
        // Once per case, outside the road loop: a second call would wrap the wrappers and log each
        // event twice.
        spy(control);
        countDialogs();
        for (const Road road : kRoads) {
            const QString before = c.state();
            // Both logs start empty for each road, so a fault is not reported again under the next
            // one.
            heard.clear();
            dialogs.clear();
            greyedroads::take(road, c.pointer(), c.keys(), c.at());
            const std::string where =
                std::string(c.window) + ", " + c.control + ", " + greyedroads::roadName(road);
            EXPECT_EQ(heard, QStringList()) << where;
            EXPECT_EQ(dialogs, QStringList()) << where;
            EXPECT_EQ(c.state(), before) << where;
        }
        // The next case gets a product window without this case's spies, selection or ticked
        // options.
        ProductWindow::destroyInstance();
    }
}

// The product form's field labels answer a press while the form is greyed: the label editor
// opens, and the form holds no edit.
TEST_F(GreyedWindowControlTest, AGreyedProductFormsLabelStillOpensItsEditor) {
    ProductWindow* pw = ProductWindow::instance();
    activate(pw);
    ASSERT_FALSE(pw->formOpen());
    countDialogs();
    QWidget* label = pw->controlWidget("StaticTextProductInfoDescription");
    ASSERT_FALSE(label->isEnabled());
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    // Exactly one window opened, and the counter closed it unanswered, which is why the form may
    // hold no edit afterwards.
    EXPECT_EQ(dialogs.size(), 1);
    EXPECT_FALSE(pw->isEditing);
    // Its greyed neighbour, the description field, takes no press.
    dialogs.clear();
    // The click goes to the inner editor, the widget that would take the focus if the field were
    // enabled.
    QTest::mouseClick(pw->control<platform::EditField>("textDescription")->editor(), Qt::LeftButton, {},
                      QPoint(5, 5));
    EXPECT_EQ(dialogs, QStringList());
    EXPECT_NE(QApplication::focusWidget(), pw->control<platform::EditField>("textDescription")->editor());
}

} // namespace
