// Sale lines: holds over layers and what the line costs, merging, the size/colour grid and its
// wait, the line dialog's answer, deleting and editing lines, and starting over.
#include <QPainter>
#include <QTableView>

#include "model/SizeColorMatrix.h"
#include "platform/MessageBox.h"
#include "platform/PagePanel.h"
#include "register/PosSaleFixture.h"
#include "support/ModalSteps.h"

namespace {

class PosLinesTest : public PosSaleTest {
  protected:
    // Sells a product as a searched product (the dialog skipped unless answerDialogs was set).
    void sell(int id) {
        pos().isSearchedProduct = true;
        pos().sellProduct(id);
    }
};

TEST_F(PosLinesTest, HoldsGoOnLayersWithFreeStockAndTheLineCostsWhatItsSaleTakes) {
    addProduct({1, "BOLT", 3.0, {}, {}, {}, {}, {}, 4.0, Inventoried});
    addLayer(1, 2, 1.0);
    addLayer(1, 4, 2.0, 3); // one unit free
    addLayer(1, 0, 9.0);
    answerDialogs("", "5", "0");
    sell(1);
    ASSERT_EQ(lines().rowCount(), 1);
    EXPECT_EQ(line(0), "1||BOLT|5|3.00|0.00|15.00");
    EXPECT_EQ(holds(), (QStringList{"1|2", "2|4", "3|0"}));
    EXPECT_EQ(rl().getSupplierCost(0), 8.0) << "the sale takes 2 at 1.00 and 3 at 2.00, held or not";
    EXPECT_EQ(rl().getProfitMargin(0), 7.0);

    // A product without layers costs its own cost; a fraction reserves the whole unit.
    addProduct({2, "NUT", 1.0, "", "", "", "", "", 0.5, Inventoried});
    answerDialogs("", "2.5", "0");
    sell(2);
    EXPECT_EQ(rl().getSupplierCost(1), 1.25);
    addLayer(2, 10, 0.4);
    sell(2);
    EXPECT_EQ(lines().rowCount(), 2) << "merged";
    EXPECT_EQ(lines().cell(1, 3), "5") << "2.5 + 2.5 keeps its fraction";
    EXPECT_EQ(rl().getSupplierCost(1), 2.0) << "the merged line's 5 units come from the new layer";
    EXPECT_EQ(count("select itemOnHold from Inventory where ProductID = 2"), 3);

    // A product whose stock is not kept takes none at the sale: its own cost, whatever its layers.
    addProduct({3, "WASHER", 1.0, "", "", "", "", "", 0.3});
    addLayer(3, 10, 0.1);
    answerDialogs("", "5", "0");
    sell(3);
    EXPECT_DOUBLE_EQ(rl().getSupplierCost(2), 1.5);
}

TEST_F(PosLinesTest, IdenticalLinesMergeAndDifferentOnesDoNot) {
    addProduct({1, "CUP", 5.0, "", "", "", "", "", 2, Discountable | MarkUpDown});
    addLayer(1, 20, 2.0);
    answerDialogs("", "1", "10%");
    sell(1);
    sell(1);
    ASSERT_EQ(lines().rowCount(), 1);
    EXPECT_EQ(line(0), "1||CUP|2|5.00|10%|9.00");
    EXPECT_EQ(rl().getSupplierCost(0), 4.0);
    EXPECT_EQ(rl().getProfitMargin(0), 5.0);
    answerDialogs("", "1", "0.5", false);
    sell(1);
    answerDialogs("6.00", "1", "10%");
    sell(1);
    EXPECT_EQ(lines().rowCount(), 3) << "another discount text and another price make new lines";
    EXPECT_EQ(lines().cell(1, 5), "0.50");
    EXPECT_EQ(count("select itemOnHold from Inventory"), 4);
}

TEST_F(PosLinesTest, TheDialogsAnswerDecidesAndAnyCloseButDoneCancels) {
    addProduct({1, "CUP", 5.0});
    addLayer(1, 5, 2.0);
    Prefs::Pref_DontShowProductWindowForSearch = false;
    pos().sellingProduct->confirmSell = true; // left from an earlier sale
    platform::ModalSeam::setDriver([](QWidget* w) { w->close(); });
    sell(1);
    EXPECT_EQ(lines().rowCount(), 0);
    platform::ModalSeam::setDriver(
        [](QWidget* w) { qobject_cast<StockLineDialog*>(w)->PushButtonQuit_Action(); });
    sell(1);
    EXPECT_EQ(lines().rowCount(), 0);
    EXPECT_FALSE(pos().isAddLineWindowOpened);
    EXPECT_EQ(holds(), QStringList{"1|0"});
    EXPECT_EQ(platform::ModalSeam::shown(),
              (QStringList{"WindowStockLinePreparation", "WindowStockLinePreparation"}));
}

// The line dialog in the program's own wait: quantity 3 typed with real keys, the dialog minimised
// and restored, another program visited, then Done clicked. The wait lasts until Done, the
// dialog keeps what was typed, the line is added as typed, and the register has the keys back
// in its search field however the visit left them.
TEST_F(PosLinesTest, AMinimisedLineDialogKeepsItsInputAndTheRegisterGetsTheKeysBack) {
    addProduct({1, "MUG", 5.0});
    Prefs::Pref_DontShowProductWindowForSearch = false;
    platform::ModalSeam::deactivate();
    pos().show();
    pos().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pos()));
    searchField().editor()->setFocus(Qt::MouseFocusReason);
    AnotherProgram other;
    const auto dialog = [] { return qobject_cast<StockLineDialog*>(QApplication::activeModalWidget()); };
    ModalSteps steps({
        [&] {
            StockLineDialog* d = dialog();
            ASSERT_NE(d, nullptr);
            QWidget* editor = d->field("textQty")->editor();
            editor->setFocus(Qt::MouseFocusReason);
            d->field("textQty")->selectAll();
            keyClicks(editor, "3");
        },
        [&] { dialog()->setWindowState(Qt::WindowMinimized); },
        [&] {
            ASSERT_NE(dialog(), nullptr) << "minimised, the dialog is still waited for";
            dialog()->setWindowState(Qt::WindowNoState);
        },
        [&] { other.visit(); },
        [&] {
            StockLineDialog* d = dialog();
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->field("textQty")->text(), "3");
            QTest::mouseClick(d->doneButton(), Qt::LeftButton);
        },
    });
    sell(1);
    EXPECT_EQ(steps.done(), steps.count()) << "the wait ended before the dialog was answered";
    ASSERT_EQ(lines().rowCount(), 1);
    EXPECT_EQ(line(0), "1||MUG|3|5.00|0.00|15.00");
    EXPECT_TRUE(QTest::qWaitForWindowActive(&pos()));
    EXPECT_EQ(QApplication::focusWidget(), searchField().editor());
    pos().hide();
}

TEST_F(PosLinesTest, TheGridChoosesTheCellAndItsWaitCanBeCancelled) {
    addMatrixProduct(1, 2);
    addLayer(1, 8, 1.0);
    auto* grid = pos().control<platform::ListBox>("ListboxMatrix");
    // Down, right and Return while the register waits.
    platform::EventLoopPauseSeam::setHook([&] {
        EXPECT_EQ(pos().control<platform::PagePanel>("ppSearchPanel")->value(), 1);
        EXPECT_EQ(grid->rowCount(), 2);
        gridKey(Qt::Key_Down);
        gridKey(Qt::Key_Down);
        gridKey(Qt::Key_Right);
        gridKey(Qt::Key_Right);
        gridKey(Qt::Key_Return, "\r");
    });
    sell(1);
    ASSERT_EQ(lines().rowCount(), 1);
    EXPECT_EQ(lines().cell(0, 2), "TEE (BLUE/M)");
    EXPECT_EQ(lines().cell(0, 18) + lines().cell(0, 19) + lines().cell(0, 20), "121");
    EXPECT_EQ(pos().control<platform::PagePanel>("ppSearchPanel")->value(), 0);

    // While the grid waits, another pick is refused and start over ends the wait.
    int beeps = 0;
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    platform::EventLoopPauseSeam::setHook([&] {
        beeps = platform::MessageBoxSeam::beeps();
        pos().sellProduct(1);
        EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1);
        EXPECT_TRUE(pos().startOver());
    });
    sell(1);
    EXPECT_EQ(lines().rowCount(), 0);
    EXPECT_FALSE(pos().isWaitingForSizeColor);

    // Escape cancels: no line, no hold.
    platform::EventLoopPauseSeam::setHook([&] { gridKey(Qt::Key_Escape, QString(QChar(27))); });
    sell(1);
    EXPECT_EQ(lines().rowCount(), 0);
    EXPECT_EQ(holds(), QStringList{"1|0"});
}

// A cell is asked for whenever the grid has one, whatever the cells count: a shop that sells
// below zero sells cells that hold nothing, or less than nothing. A grid without a cell says why
// and adds nothing.
TEST_F(PosLinesTest, TheGridIsWaitedForWheneverItHasACell) {
    const QString noCell = "This product's size/color matrix has no cell to pick yet: add at least one "
                           "size and one color on the product's Size/Color Matrix tab.";
    struct Case {
        const char* name;
        std::function<void(int)> make;
        QList<int> keys;
        QString line; // description, then the cell columns 18 to 20; empty: no line
        bool message;
    };
    const Case cases[] = {
        {"every cell 0, no stock at all", [&](int id) { addMatrixProduct(id, 0); },
         {Qt::Key_Down, Qt::Key_Right, Qt::Key_Return}, "TEE (BLUE/M)|121", false},
        {"cells of 2 and -2", [&](int id) {
             addMatrixProduct(id, 0);
             SizeColorMatrix m;
             m.loadSizeColorMatrix(id);
             m.saveData(0, 1, 2);
             m.saveData(1, 2, -2);
             db().commit();
         },
         {Qt::Key_Down, Qt::Key_Return}, "TEE (BLUE/S)|111", false},
        {"sizes but no colour", [&](int id) {
             addProduct({id, "CAP", 8.0});
             db().sqlExecute("update Product set sizeColorMatrixEnabled = 1 where ID = ?", {id});
             SizeColorMatrix m;
             m.createSizeColorMatrix(nullptr, id, QString());
             m.addSize("S");
             db().commit();
         },
         {Qt::Key_Return}, "", true},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(++id);
        lines().deleteAllRows();
        platform::MessageBoxSeam::clearShown();
        platform::EventLoopPauseSeam::clear();
        platform::EventLoopPauseSeam::setHook([&] {
            for (int k : c.keys)
                gridKey(k, k == Qt::Key_Return ? "\r" : QString());
        });
        sell(id);
        EXPECT_EQ(platform::EventLoopPauseSeam::pauses(), c.message ? 0 : 1);
        const QString line = lines().rowCount() == 1 ? lines().cell(0, 2) + "|" + lines().cell(0, 18) +
                                                           lines().cell(0, 19) + lines().cell(0, 20)
                                                     : QString();
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(platform::MessageBoxSeam::shown(), c.message ? QStringList{noCell} : QStringList{});
        EXPECT_FALSE(pos().isWaitingForSizeColor);
        EXPECT_EQ(pos().control<platform::PagePanel>("ppSearchPanel")->value(), 0);
    }
}

TEST_F(PosLinesTest, BackspaceReleasesOnlyTheDeletedLinesHolds) {
    addMatrixProduct(1, 0);
    addLayer(1, 10, 1.0);
    // The first cell each time: Return as soon as the grid waits.
    platform::EventLoopPauseSeam::setHook([&] { gridKey(Qt::Key_Return, "\r"); });
    sell(1);
    answerDialogs("", "3", "0");
    pos().isSearchedProduct = true;
    sell(1);
    ASSERT_EQ(lines().rowCount(), 1) << "the same cell merges";
    addProduct({2, "CAP"});
    addLayer(2, 5, 1.0);
    sell(2);
    EXPECT_EQ(holds(), (QStringList{"1|4", "2|3"}));
    lines().setListIndex(1);
    const int beeps = platform::MessageBoxSeam::beeps();
    keyClick(lines().view(), Qt::Key_Backspace, QString(QChar(8)));
    EXPECT_EQ(lines().rowCount(), 1);
    EXPECT_EQ(holds(), (QStringList{"1|4", "2|0"}));
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1);
    EXPECT_EQ(label("StaticTextTotal"), "32.00");

    pos().isRefunding = true;
    lines().setListIndex(0);
    pos().ListBoxLine_KeyDown(QString(QChar(8)));
    EXPECT_EQ(lines().rowCount(), 1) << "refund mode keeps the line";
}

TEST_F(PosLinesTest, EditRewritesTheLineAndItsHoldsAndCost) {
    addProduct({1, "CUP", 10.0, "", "", "", "", "", 4.0, Discountable | Exempt1});
    addLayer(1, 10, 4.0);
    sell(1);
    ASSERT_EQ(lines().rowCount(), 1);
    Prefs::Pref_TaxOption1 = true;
    Prefs::Pref_TaxRate = 1.1;
    lines().setListIndex(0);
    answerDialogs("", "3", "10%");
    pos().ListBoxLine_DoubleClick();
    EXPECT_EQ(line(0), "1||CUP|3|10.00|10%|27.00");
    EXPECT_EQ(rl().getDiscountType(0), 1);
    EXPECT_EQ(rl().getSupplierCost(0), 12.0) << "the cost follows the quantity";
    EXPECT_EQ(rl().getProfitMargin(0), 15.0) << "no tax 1 comes off an exempt product";
    EXPECT_EQ(holds(), QStringList{"1|3"});
    answerDialogs("", "1", "0");
    pos().ListBoxLine_DoubleClick();
    EXPECT_EQ(holds(), QStringList{"1|1"});

    // A line that changed while the dialog was open is left alone.
    platform::ModalSeam::setDriver([&](QWidget* w) {
        rl().setQty(0, 7);
        auto* d = qobject_cast<StockLineDialog*>(w);
        d->field("textQty")->setText("2");
        d->PushButtonDone_Action();
    });
    pos().updateLine();
    EXPECT_EQ(lines().cell(0, 3), "7");
    EXPECT_EQ(holds(), QStringList{"1|1"});

    // No selection, or a row without a product: nothing opens.
    lines().addRow(QString());
    lines().setListIndex(1);
    const QStringList shown = platform::ModalSeam::shown();
    pos().updateLine();
    lines().setListIndex(-1);
    pos().updateLine();
    EXPECT_EQ(platform::ModalSeam::shown(), shown);
}

// With prices including both taxes a line's margin is its total less both taxes taken out of it
// together, as the totals take them: added, and edited to a new quantity.
TEST_F(PosLinesTest, ALinesMarginTakesBothTaxesOutOfItsTotalTogether) {
    addProduct({1, "MUG", 12.19, "", "", "", "", "", 1.0, 0});
    Prefs::Pref_TaxOption1 = true;
    Prefs::Pref_TaxRate = 1.075;
    Prefs::Pref_Tax2Rate = 1.12;
    Prefs::Pref_UseTax2 = true;
    sell(1);
    ASSERT_EQ(lines().rowCount(), 1);
    EXPECT_EQ(lines().cell(0, RegisterLine::ColProfitMargin), "9.20") << "12.19 - 0.77 - 1.22 - 1.00";
    lines().setListIndex(0);
    answerDialogs("", "3", "0");
    pos().ListBoxLine_DoubleClick();
    EXPECT_EQ(line(0), "1||MUG|3|12.19|0.00|36.57");
    EXPECT_EQ(lines().cell(0, RegisterLine::ColProfitMargin), "27.60") << "36.57 - 2.30 - 3.67 - 3.00";
    EXPECT_EQ(label("StaticTextTax"), "2.30");
    EXPECT_EQ(label("StaticText2Tax"), "3.67");
    EXPECT_EQ(label("StaticTextSubtotal"), "30.60");
}

TEST_F(PosLinesTest, StartOverAsksReleasesEveryHoldAndEndsTheExemption) {
    addProduct({1, "CUP", 10.0});
    addLayer(1, 10, 1.0, 2); // a hold left by an earlier sale
    sell(1);
    pos().stTaxExempt_MouseDown(0, 0);
    pos().currentCustomerID = 7;
    platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
    EXPECT_FALSE(pos().startOver());
    EXPECT_EQ(lines().rowCount(), 1);
    EXPECT_EQ(holds(), QStringList{"1|3"});
    EXPECT_EQ(pos().currentCustomerID, 7);
    EXPECT_TRUE(pos().isTaxExempt);
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    if (pos().cmdStartOver_MouseDown(0, 0))
        pos().cmdStartOver_MouseUp(0, 0);
    EXPECT_EQ(platform::MessageBoxSeam::shown().last(), "Are you sure you want to cancel the transaction?");
    EXPECT_EQ(lines().rowCount(), 0);
    EXPECT_EQ(holds(), QStringList{"1|0"});
    EXPECT_EQ(pos().currentCustomerID, 0);
    EXPECT_FALSE(pos().isTaxExempt);
    EXPECT_EQ(label("stTaxExempt"), "<");
    EXPECT_EQ(label("StaticTextTotal"), "0.00");
    EXPECT_EQ(Prefs::Pref_TaxRate, 1.0) << "the settings were never rewritten";

    // A found invoice, or a sale just checked out, is cleared without a question.
    sell(1);
    pos().justCheckedOut = true;
    const int asked = platform::MessageBoxSeam::shown().size();
    EXPECT_TRUE(pos().startOver());
    EXPECT_EQ(platform::MessageBoxSeam::shown().size(), asked);
    EXPECT_FALSE(pos().justCheckedOut);
}

} // namespace

namespace {

TEST_F(PosLinesTest, LinesPaintStripesSelectionAndRefundBars) {
    rl().setProductID(0, 1);
    rl().setMarkRefund(0, 1);
    rl().setProductID(1, 1);
    rl().setInvoiceItemType(1, 3);
    lines().setListIndex(1);
    QImage image(60, 30, QImage::Format_RGB32);
    const auto paint = [&](int row, int y) {
        image.fill(Qt::black);
        QPainter g(&image);
        pos().ListBoxLine_CellBackgroundPaint(g, row, 2);
        g.end();
        return image.pixelColor(5, y).name();
    };
    EXPECT_EQ(paint(0, 2), "#fafafa");
    EXPECT_EQ(paint(0, 14), "#c82828") << "the refund mark through the middle";
    EXPECT_EQ(paint(1, 2), "#ec7a41") << "selected";
    EXPECT_EQ(paint(1, 14), "#6e6e6e") << "refunded to stock";
    EXPECT_EQ(paint(3, 14), "#f7f7f7") << "below the last line: no bars";

    // The grid marks the chosen cell only.
    auto* grid = pos().control<platform::ListBox>("ListboxMatrix");
    grid->setColumnCount(3);
    grid->setColumnWidths("50,50,50");
    pos().sellingProduct->matrixX = 1;
    pos().sellingProduct->matrixY = 2;
    const auto cell = [&](int row, int column) {
        image.fill(Qt::black);
        QPainter g(&image);
        pos().ListboxMatrix_CellBackgroundPaint(g, row, column);
        g.end();
        return image.pixelColor(5, 5).name();
    };
    EXPECT_EQ(cell(1, 2), "#ec7a41");
    EXPECT_EQ(cell(1, 1), "#eef4fe");
    EXPECT_EQ(cell(0, 2), "#ffffff");
}

} // namespace
