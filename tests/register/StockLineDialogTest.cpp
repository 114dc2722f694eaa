// The line dialogs: opening values, the checks and line total, the key filters with the
// two-Return confirmation, retyping with real clicks and keys, fields that take no input, and
// the hand-back to the product.
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/Timer.h"
#include "register/PosSaleFixture.h"
#include "support/PasteRoads.h"

namespace {

class StockLineDialogTest : public PosSaleTest {
  protected:
    // The add-line dialog opened on a product with list price 10.00, limits and discount rate.
    StockLineDialog& open(bool markUpDown = false, bool discountable = true, double rate = 20) {
        Product& p = *pos().sellingProduct;
        p = Product();
        p.id = 1;
        p.description = "CUP";
        p.sellingPrice = 10;
        p.allowMarkDown = p.allowMarkUp = markUpDown;
        p.maxMarkDownValue = 8;
        p.maxMarkUpValue = 12;
        p.discountable = discountable;
        p.maxDiscountRate = rate;
        p.Inventoried = true;
        WindowStockLinePreparation* d = WindowStockLinePreparation::instance();
        d->show();
        return *d;
    }
    QWidget* editor(StockLineDialog& d, const char* name) { return d.field(name)->editor(); }
};

TEST_F(StockLineDialogTest, OpensWithTheProductAndStartingValues) {
    addLayer(1, 3, 1.0);
    StockLineDialog& d = open();
    EXPECT_EQ(d.field("textQty")->text(), "1");
    EXPECT_EQ(d.field("textDiscount")->text(), "0");
    EXPECT_EQ(d.field("textAdjustedSellingPrice")->text(), "10.00");
    EXPECT_FALSE(d.field("textAdjustedSellingPrice")->isEnabled()) << "no mark-up or mark-down";
    EXPECT_TRUE(d.perItemBox()->isChecked());
    EXPECT_FALSE(d.doneButton()->isDefault());
    EXPECT_FALSE(d.defaultTimer()->running());
    EXPECT_EQ(d.label("StaticTextBalance")->text(), " (3 in stock)");
    EXPECT_EQ(d.label("StaticTextSellTotal")->text(), "$10.00");
    EXPECT_EQ(d.windowTitle(), "CUP");
}

TEST_F(StockLineDialogTest, ChecksRefuseBadValuesAndComputeTheTotal) {
    struct Case {
        const char* price;
        const char* qty;
        const char* discount;
        bool perItem;
        bool ok;
        const char* total;       // shown after the call (the last accepted total when refused)
        const char* subDiscount; // of a passing call
        const char* priceNote;
        const char* discountNote;
    };
    const Case cases[] = {
        {"10", "3", "10%", true, true, "$27.00", "10%", "", ""},
        {"10", "3", "2", true, true, "$24.00", "6.00", "", ""},
        {"10", "3", "2", false, true, "$28.00", "2.00", "", ""},
        {"10", "3", "2.5", false, false, "$10.00", "", "", "Error"},   // C: 25 % of a unit
        {"10", "3", "25%", true, false, "$10.00", "", "", "Error"},    // C
        {"10", "0", "0", true, false, "$10.00", "", "", ""},           // B
        {"10", "abc", "0", true, false, "$10.00", "", "", ""},         // B
        {"7.99", "1", "0", true, false, "$10.00", "", "Error", ""},    // A: below the lowest price
        {"12.01", "1", "0", true, false, "$10.00", "", "Error", ""},   // A
        {"10.555", "1", "0", true, false, "$10.00", "", "", ""},       // no more than cents
        {"10", "3", "0,555", true, false, "$10.00", "", "", ""},
        {"12", "1", "x", true, false, "$10.00", "", "", ""},           // no number: refused, said why
        {"12", "1,5", "1,5", true, true, "$15.75", "2.25", "", ""},    // either decimal mark
        {"10", "3", "2,5%", true, true, "$29.25", "2.5%", "", ""},
        {"10", "3", "-5", true, false, "$10.00", "", "", ""},          // pasted: no surcharge
        {"10", "3", "-5%", true, false, "$10.00", "", "", ""},
        {"10", "3000000000", "0", true, false, "$10.00", "", "", ""},  // past any line
        {"10", "nan", "0", true, false, "$10.00", "", "", ""},
        {"1e26", "1", "0", true, false, "$10.00", "", "", ""},
        {"10", "3", "1e0", true, false, "$10.00", "", "", ""},
    };
    for (const Case& c : cases) {
        StockLineDialog& d = open(true);
        const int beeps = platform::MessageBoxSeam::beeps();
        d.field("textAdjustedSellingPrice")->setText(c.price);
        d.field("textQty")->setText(c.qty);
        d.field("textDiscount")->setText(c.discount);
        d.perItemBox()->setChecked(c.perItem);
        EXPECT_EQ(d.updateTotal(), c.ok) << c.price << " " << c.qty << " " << c.discount;
        EXPECT_EQ(d.label("StaticTextSellTotal")->text(), c.total) << c.discount;
        if (c.ok)
            EXPECT_EQ(d.subDiscount, c.subDiscount) << c.discount;
        else
            EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1) << c.discount;
        EXPECT_EQ(d.label("StaticTextSellingPriceNote")->text(), c.priceNote) << c.price;
        EXPECT_EQ(d.label("StaticTextDiscountlNote")->text(), c.discountNote) << c.discount;
        d.close();
        WindowStockLinePreparation::destroyInstance();
    }
    // A refusal names the field by its label; under a Swedish locale a discount typed with a
    // decimal comma counts whole.
    {
        StockLineDialog& named = open(true);
        named.field("textQty")->setText("3000000000");
        platform::MessageBoxSeam::clearShown();
        EXPECT_FALSE(named.updateTotal());
        EXPECT_EQ(platform::MessageBoxSeam::shown(), QStringList{"Quantity must be between 0 and 999,999."});
        named.field("textQty")->setText("3");
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
        named.field("textDiscount")->selectAll();
        QTest::keyClicks(editor(named, "textDiscount"), "2,5%");
        QTest::keyClick(editor(named, "textDiscount"), Qt::Key_Return);
        QLocale::setDefault(before);
        EXPECT_EQ(named.label("StaticTextSellTotal")->text(), "$29.25");
        EXPECT_EQ(named.subDiscount, "2.5%");
        named.close();
        WindowStockLinePreparation::destroyInstance();
    }
    // D: above 100 % (a rate above 100 lets it through C) empties the field.
    StockLineDialog& d = open(false, true, 150);
    d.field("textDiscount")->setText("100.01%");
    EXPECT_FALSE(d.updateTotal());
    EXPECT_EQ(d.field("textDiscount")->text(), "0");
    d.field("textDiscount")->setText("100%");
    EXPECT_TRUE(d.updateTotal());
    EXPECT_EQ(d.label("StaticTextSellTotal")->text(), "$0.00");
}

TEST_F(StockLineDialogTest, TheSecondReturnConfirmsAndEscapeAtTheRegisterCancels) {
    StockLineDialog& d = open(true);
    QPointer<StockLineDialog> guard(&d);
    keyClick(editor(d, "textAdjustedSellingPrice"), Qt::Key_Return, "\r");
    keyClicks(editor(d, "textQty"), "2");
    keyClick(editor(d, "textQty"), Qt::Key_Comma, ",");
    EXPECT_EQ(d.field("textQty")->text(), "2") << "a comma is refused in the quantity";
    keyClick(editor(d, "textQty"), Qt::Key_Return, "\r");
    keyClicks(editor(d, "textDiscount"), "1a");
    EXPECT_EQ(d.field("textDiscount")->text(), "1") << "letters are refused in the discount";
    keyClick(editor(d, "textDiscount"), Qt::Key_Return, "\r");
    EXPECT_TRUE(d.defaultTimer()->running());
    EXPECT_FALSE(pos().sellingProduct->confirmSell) << "the first Return only checks";
    d.defaultTimer()->runAction();
    EXPECT_TRUE(d.doneButton()->isDefault());
    keyClick(editor(d, "textDiscount"), Qt::Key_Return, "\r");
    EXPECT_TRUE(pos().sellingProduct->confirmSell);
    EXPECT_EQ(pos().sellingProduct->qty, 2);
    EXPECT_EQ(pos().sellingProduct->discount, "2.00");
    EXPECT_EQ(pos().sellingProduct->lineTotal, platform::Currency(18));
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
}

// A quantity past the limit, with Return where that Return arms Done (the discount takes no
// input), is refused with one message: the real message box runs its own event loop, long enough
// for an armed 100 ms timer to make Done the default under it.
TEST_F(StockLineDialogTest, OneReturnOnAQuantityPastTheLimitSaysSoOnce) {
    StockLineDialog& d = open(false, false);
    ASSERT_FALSE(d.field("textDiscount")->isEnabled());
    d.field("textQty")->setText("9999999");
    QStringList shown;
    QTimer answer;
    answer.setInterval(250);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->accept();
        }
    });
    platform::MessageBoxSeam::deactivate();
    answer.start();
    keyClick(editor(d, "textQty"), Qt::Key_Return, "\r");
    answer.stop();
    platform::MessageBoxSeam::activate();
    EXPECT_EQ(shown, QStringList{"Quantity must be between 0 and 999,999."});
    EXPECT_FALSE(d.doneButton()->isDefault());
    EXPECT_FALSE(d.defaultTimer()->running());
    EXPECT_FALSE(pos().sellingProduct->confirmSell);
    WindowStockLinePreparation::destroyInstance();
}

// Every way a cashier retypes a number (with real clicks and keys) puts the typed number in the
// line, never one appended to the old text.
TEST_F(StockLineDialogTest, RetypingAFieldPutsTheTypedNumberInTheLine) {
    const struct {
        const char* name;
        const char* before; // the field Tab leaves for this one (none: no field Tabs into it)
        const char* typed;
        std::function<double(const Product&)> stored;
    } fields[] = {
        {"textAdjustedSellingPrice", nullptr, "11", [](const Product& p) { return p.sellingPriceAdjusted; }},
        {"textQty", "textAdjustedSellingPrice", "4", [](const Product& p) { return p.qty; }},
        {"textDiscount", "textQty", "2", [](const Product& p) { return p.discountPerUnit; }},
    };
    enum Way { ClickCtrlA, Click, DoubleClick, Tab };
    const char* const wayNames[] = {"click, Ctrl+A", "click", "double-click", "Tab"};
    for (const auto& f : fields) {
        for (Way way : {ClickCtrlA, Click, DoubleClick, Tab}) {
            if (way == Tab && !f.before)
                continue;
            const QString what = QString("%1 by %2").arg(f.name, wayNames[way]);
            StockLineDialog& d = open(true);
            d.field("textAdjustedSellingPrice")->setText("10.00");
            d.field("textQty")->setText("1");
            d.field("textDiscount")->setText("1");
            QWidget* ed = editor(d, f.name);
            const QPoint at(20, 11);
            switch (way) {
            case ClickCtrlA:
                QTest::mouseClick(ed, Qt::LeftButton, {}, at);
                QTest::keyClick(ed, Qt::Key_End);
                QTest::keyClick(ed, Qt::Key_A, Qt::ControlModifier);
                break;
            case Click:
                QTest::mouseClick(ed, Qt::LeftButton, {}, at);
                break;
            case DoubleClick:
                QTest::mouseDClick(ed, Qt::LeftButton, {}, at);
                break;
            case Tab:
                d.field(f.before)->editor()->setFocus();
                QTest::keyClick(editor(d, f.before), Qt::Key_Tab);
                break;
            }
            const int beeps = platform::MessageBoxSeam::beeps();
            QTest::keyClicks(ed, f.typed);
            EXPECT_EQ(d.field(f.name)->text(), f.typed) << what.toStdString();
            EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps) << what.toStdString();
            QTest::mouseClick(d.doneButton(), Qt::LeftButton);
            EXPECT_TRUE(pos().sellingProduct->confirmSell) << what.toStdString();
            EXPECT_EQ(f.stored(*pos().sellingProduct), QString(f.typed).toDouble()) << what.toStdString();
            WindowStockLinePreparation::destroyInstance();
        }
    }
}

// A key a field refuses beeps, in the price and discount fields as in the quantity; the text
// shows what the line will take.
TEST_F(StockLineDialogTest, RefusedKeysBeepAndTheFieldShowsWhatTheLineTakes) {
    const struct {
        const char* name;
        const char* typed;
        const char* shown;
        int beeps;
    } cases[] = {
        {"textAdjustedSellingPrice", "1e1", "11", 1}, {"textAdjustedSellingPrice", "-9", "9", 1},
        {"textQty", "2,5%", "25", 2},                  {"textQty", "1.5.", "1.5", 1},
        {"textDiscount", "2,5%", "2,5%", 0},           {"textDiscount", "x1", "1", 1},
    };
    for (const auto& c : cases) {
        StockLineDialog& d = open(true);
        QWidget* ed = editor(d, c.name);
        QTest::mouseClick(ed, Qt::LeftButton, {}, QPoint(20, 11));
        QTest::keyClick(ed, Qt::Key_A, Qt::ControlModifier);
        const int beeps = platform::MessageBoxSeam::beeps();
        keyClicks(ed, c.typed);
        EXPECT_EQ(d.field(c.name)->text(), c.shown) << c.name << " " << c.typed;
        EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + c.beeps) << c.name << " " << c.typed;
        WindowStockLinePreparation::destroyInstance();
    }
}

// A click on the price of a product without mark-up or mark-down, or on the discount of one
// that takes none, selects nothing, beeps and says why; the keys typed next reach no field.
TEST_F(StockLineDialogTest, AClickOnAFieldThatTakesNoInputSaysWhyAndTheKeysReachNoField) {
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"textDiscount", "This product is not discountable."},
        {"textAdjustedSellingPrice", "This product's price cannot be changed."},
    };
    for (const auto& c : cases) {
        StockLineDialog& d = open(false, false);
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        ASSERT_FALSE(d.field(c.name)->isEnabled());
        ASSERT_TRUE(editor(d, "textQty")->hasFocus());
        const int beeps = platform::MessageBoxSeam::beeps();
        QTest::mouseClick(editor(d, c.name), Qt::LeftButton, {}, QPoint(20, 11));
        EXPECT_EQ(d.field(c.name)->selLength(), 0) << c.name;
        EXPECT_EQ(d.label("StaticTextFieldNote")->text(), c.why);
        EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1) << c.name;
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        keyClicks(focus, "2,5%");
        EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 5) << c.name;
        EXPECT_EQ(d.field("textQty")->text(), "1") << c.name;
        // Back in the quantity by a click, the note goes and typing replaces the quantity.
        QTest::mouseClick(editor(d, "textQty"), Qt::LeftButton, {}, QPoint(20, 11));
        EXPECT_EQ(d.label("StaticTextFieldNote")->text(), "");
        keyClicks(editor(d, "textQty"), "3");
        QTest::mouseClick(d.doneButton(), Qt::LeftButton);
        EXPECT_EQ(pos().sellingProduct->qty, 3) << c.name;
        EXPECT_EQ(pos().sellingProduct->discountPerUnit, 0) << c.name;
        EXPECT_EQ(pos().sellingProduct->sellingPriceAdjusted, 10) << c.name;
        WindowStockLinePreparation::destroyInstance();
    }
}

TEST_F(StockLineDialogTest, EditDialogStartsFromTheLine) {
    Product& p = *pos().selectedProduct;
    p.id = 1;
    p.sellingPrice = 10;
    p.sellingPriceAdjusted = 9.5;
    p.qty = 3;
    p.discountPerUnit = 10;
    p.discountType = 1;
    p.discountPerItem = 0;
    p.discountable = true;
    p.maxDiscountRate = 50;
    WindowStockLineUpdate* d = WindowStockLineUpdate::instance();
    d->show();
    EXPECT_EQ(d->field("textAdjustedSellingPrice")->text(), "9.50");
    EXPECT_EQ(d->field("textQty")->text(), "3");
    EXPECT_EQ(d->field("textDiscount")->text(), "10%");
    EXPECT_FALSE(d->perItemBox()->isChecked());
    EXPECT_EQ(d->label("StaticTextCategory")->text(), "Category");
}

// A quantity pasted into either dialog is typed: its digit takes the default off "Done", so the
// Return after it only recounts, and the next Return (once the default-button timer has run)
// confirms what was pasted. A paste holding a key the quantity refuses is refused whole, aloud.
TEST_F(StockLineDialogTest, APastedQuantityIsRecountedBeforeItIsConfirmed) {
    using pasteroads::Road;
    for (const bool edits : {false, true}) {
        for (const Road road : pasteroads::kKeyAndMenuRoads) {
            SCOPED_TRACE(std::string(edits ? "edit-line dialog, " : "add-line dialog, ") +
                         pasteroads::roadName(road));
            // Neither dialog takes a discount here, so Return in the quantity arms "Done".
            StockLineDialog* opened = nullptr;
            if (edits) {
                Product& p = *pos().selectedProduct;
                p = Product();
                p.id = 1;
                p.description = "CUP";
                p.sellingPrice = p.sellingPriceAdjusted = 10;
                p.qty = 1;
                WindowStockLineUpdate* d = WindowStockLineUpdate::instance();
                d->show();
                opened = d;
            } else {
                opened = &open(false, false);
            }
            StockLineDialog& d = *opened;
            d.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            QWidget* qty = editor(d, "textQty");
            ASSERT_EQ(QApplication::focusWidget(), qty);
            // "Done" is the default after a first Return, as it was when the cashier pasted.
            returnKey(qty);
            d.defaultTimer()->runAction();
            ASSERT_TRUE(d.doneButton()->isDefault());

            d.field("textQty")->selectAll();
            pasteroads::pasteBy(road, qty, qty, "5");
            EXPECT_EQ(d.field("textQty")->text(), "5");
            EXPECT_FALSE(d.doneButton()->isDefault()) << "the pasted digit takes the default off";
            returnKey(qty);
            const Product& line = edits ? *pos().selectedProduct : *pos().sellingProduct;
            EXPECT_FALSE(line.confirmSell) << "the Return after the paste only recounts";
            EXPECT_EQ(d.label("StaticTextSellTotal")->text(), "$50.00");

            const int beeps = platform::MessageBoxSeam::beeps();
            pasteroads::pasteBy(road, qty, qty, "2x");
            EXPECT_EQ(d.field("textQty")->text(), "5") << "refused whole";
            EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1);

            returnKey(qty);
            ASSERT_TRUE(d.defaultTimer()->running());
            d.defaultTimer()->runAction();
            returnKey(qty);
            EXPECT_TRUE(line.confirmSell);
            EXPECT_EQ(line.qty, 5);
            EXPECT_EQ(line.lineTotal, platform::Currency(50));
            WindowStockLinePreparation::destroyInstance();
            WindowStockLineUpdate::destroyInstance();
        }
    }
}

} // namespace
