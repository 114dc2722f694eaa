// Refund mode, marking lines through the refund quantity dialog (real keys and mouse), the
// refund totals, and a refund stored through check-out moving stock and credit once.
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>

#include "common/ModUtil.h"
#include "platform/KeyCodes.h"
#include "platform/KeyboardState.h"
#include "platform/PagePanel.h"
#include "platform/RadioButton.h"
#include "platform/TabPanel.h"
#include "platform/Timer.h"
#include "register/PosCheckoutFixture.h"
#include "register/WindowRefund.h"
#include "reports/WindowReport.h"
#include "setup/WindowCompanySetup.h"
#include "support/ModalSteps.h"
#include "support/PasteRoads.h"
#include "support/PdfText.h"

namespace {

using RL = RegisterLine;

// One loaded line: the columns the loading of a stored invoice fills.
struct Loaded {
    int product;
    double qty;
    double price;
    QString discount; // column 5
    double total;
    int itemID;
    int type = 0;
    int discountType = 0;
    QString discountValue = "0.00"; // column 13
    double margin = 0;
    double cost = 0;
    int cellX = 0, cellY = 0, cellOn = 0;
};

class PosRefundTest : public PosCheckoutTest {
  protected:
    void SetUp() override {
        PosCheckoutTest::SetUp();
        driveDialogs();
    }
    void TearDown() override {
        WindowRefund::destroyInstance();
        PosCheckoutTest::TearDown();
    }
    // Confirmations answer from the queue; the refund dialog runs `refund` (nothing: left open,
    // which the seam closes like the close box).
    void driveDialogs() {
        platform::ModalSeam::setDriver([this](QWidget* w) {
            if (auto* d = qobject_cast<WindowConfirmation*>(w)) {
                asked << d->control<platform::StaticText>("stNote")->text();
                const bool yes = answers.empty() || answers.front();
                if (!answers.empty())
                    answers.pop_front();
                yes ? d->pbYes_Action() : d->pbNo_Action();
            } else if (auto* r = qobject_cast<WindowRefund*>(w)) {
                ++refundDialogs;
                if (refund)
                    refund(*r);
            }
        });
    }
    void refundButton() {
        if (pos().cmdRefund_MouseDown(0, 0))
            pos().cmdRefund_MouseUp(0, 0);
    }
    void markButton() {
        if (pos().cmdMarkRefundItem_MouseDown(0, 0))
            pos().cmdMarkRefundItem_MouseUp(0, 0);
    }
    // The lines of a stored invoice as loading leaves them, with the refundable code.
    void load(const std::vector<Loaded>& rows, int refundable = 1, int invoiceID = 50) {
        lines().deleteAllRows();
        for (const Loaded& l : rows) {
            lines().addRow(QStringList{QString::number(l.product), "C" + QString::number(l.product), "Item",
                                       RL::numberText(l.qty), RL::amountText(l.price), l.discount,
                                       RL::amountText(l.total), QString::number(l.itemID),
                                       QString::number(l.type), "0", QString::number(refundable), "",
                                       QString::number(l.discountType), l.discountValue, "",
                                       RL::amountText(l.margin), "", RL::amountText(l.cost),
                                       QString::number(l.cellX), QString::number(l.cellY),
                                       QString::number(l.cellOn)});
        }
        pos().isRefundableInvoice = true;
        pos().Refund_OriginalInvoiceID = invoiceID;
        pos().Refund_PreviousInvoiceID = invoiceID;
        pos().currentInvoiceID = invoiceID;
    }
    void select(int row) { lines().setSelected(row, true); }
    QString cells(int row, const std::initializer_list<int>& columns) {
        QStringList out;
        for (int c : columns)
            out << lines().cell(row, c);
        return out.join('|');
    }
    // Types into the dialog's quantity field with real keys, then Return, the arming timer and
    // Return again.
    static void typeAndConfirm(WindowRefund& d, const QString& qty) {
        QWidget* editor = d.qtyField()->editor();
        if (!qty.isEmpty()) {
            d.qtyField()->selectAll();
            keyClicks(editor, qty);
        }
        returnKey(editor);
        EXPECT_TRUE(d.armTimer()->running()) << qty.toStdString();
        d.armTimer()->runAction();
        EXPECT_TRUE(d.doneButton()->isDefault());
        returnKey(editor);
        EXPECT_TRUE(d.isHidden());
    }
    // A sale of three shirts (product 1) for customer 4, paid in cash through check-out;
    // returns its invoice ID.
    int sellThreeShirts() {
        answerDialogs("", "3", "0");
        pos().currentCustomerID = 4;
        sell(1);
        driveDialogs();
        payInCash();
        return pos().currentInvoiceID;
    }
    // A real click (or double-click) on a row of a list of the register.
    static void clickRow(platform::ListBox& list, int row, bool twice = false) {
        QTableView* view = list.view();
        const QPoint at = view->visualRect(view->model()->index(row, 2)).center(); // a shown column
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        if (twice) {
            // As the system sends a double-click: press, release, double-click, release.
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
        }
    }
    // Enters refund mode and finds the invoice by its number typed with real keys, as the
    // cashier does; an invoice alone in its chain loads at once.
    void findToRefund(int number) {
        refundButton();
        ASSERT_TRUE(pos().isRefunding);
        auto& field = *pos().control<platform::EditField>("EditFieldSearchInvoice");
        field.setText(QString());
        keyClicks(field.editor(), QString::number(number));
        returnKey(field.editor());
    }
    // One unit of the product sold to customer 4 and paid by the Cash tile; returns the invoice.
    int sellToCustomer(int product) {
        pos().currentCustomerID = 4;
        sell(product);
        payInCash();
        return pos().currentInvoiceID;
    }
    // The loaded line 0 marked whole with a real double-click and the dialog's keys, and the
    // refund checked out to the customer's credit; returns the refund.
    int refundLoadedLineToCredit() {
        refund = [](WindowRefund& d) { typeAndConfirm(d, ""); };
        clickRow(lines(), 0, true);
        answers = {true, true, false}; // confirm, credit to the customer, no print
        pos().checkOutProcedure();
        return pos().currentInvoiceID;
    }
    // The `part`-th refund (from 0) of `qty` units of the sale's first line (or of its line in
    // `row` of the loaded invoice), to stock or to damage, checked out to the customer's credit:
    // the sale found by its number and, after the first refund, the newest invoice of its chain
    // clicked, whose kept line comes back. Returns the refund.
    int refundPart(int saleID, int part, int qty, bool toStock, int row = 0) {
        findToRefund(saleID);
        auto& invoices = *pos().control<platform::ListBox>("ListBoxInvoice");
        if (part > 0) {
            EXPECT_EQ(invoices.rowCount(), part + 1);
            clickRow(invoices, invoices.rowCount() - 1);
        }
        EXPECT_TRUE(pos().isRefundableInvoice);
        refund = [&](WindowRefund& d) {
            QTest::mouseClick(d.radio(toStock ? "optionReturnToStock" : "optionDamage"), Qt::LeftButton, {},
                              QPoint(5, 10));
            typeAndConfirm(d, QString::number(qty));
        };
        clickRow(lines(), row, true);
        answers = {true, true, false}; // confirm, credit to the customer, no print
        pos().checkOutProcedure();
        return pos().currentInvoiceID;
    }
    // The day end of today: its lines.
    static QStringList dayEndLines() {
        WindowReport& report = *WindowReport::instance();
        report.fromDate = report.toDate = QDateTime::currentDateTime();
        report.viewDayEnd();
        const QStringList text = report.control<platform::EditField>("EditFieldView")->text().split('\n');
        WindowReport::destroyInstance();
        return text;
    }
    // The last cell of the day end's line that starts with `start` (the refunds' "Loss", the net
    // "Profits"), read as money; NaN when there is no such line.
    static double dayEndLast(const QStringList& dayEnd, int afterLine, const QString& start) {
        for (int i = afterLine; i < dayEnd.size(); ++i)
            if (dayEnd[i].startsWith(start))
                return ModUtil::MoneyToDouble(dayEnd[i].split(' ', Qt::SkipEmptyParts).last());
        return std::nan("");
    }
    // Writes the settings (SQL assignments to CompanyPreference) and loads them, as Company
    // Setup's Save does. The first call stores those the tests rely on besides.
    void saveSettings(const QString& assignments) {
        if (!settingsStored)
            db().sqlExecute("update CompanyPreference set TaxName = 'Tax', hideDecimal = 0, AutoConfirmPayment = 0, "
                            "AutoPrintReceipt = 0, disableReprintMsg = 1, ShowPrintDialog = 0, "
                            "DontShowProductWindowForSearch = 1, ClearScreenAfterCheckOut = 1, LoginEverySale = 0, "
                            "remindCustomerAttachment = 0, useCashDrawer = 0, CurrencySign = '$', pageSize = 'A4'");
        settingsStored = true;
        db().sqlExecute("update CompanyPreference set " + assignments);
        db().commit();
        ASSERT_FALSE(db().error()) << db().errorMessage().toStdString();
        app().loadVariables();
    }
    int rightPage() { return pos().control<platform::PagePanel>("PagePanelRight")->value(); }
    int panel(const char* name) { return pos().control<platform::PagePanel>(name)->value(); }

    std::function<void(WindowRefund&)> refund;
    int refundDialogs = 0;
    bool settingsStored = false;
};

TEST_F(PosRefundTest, RefundButtonEntersAndLeavesRefundMode) {
    refundButton();
    EXPECT_TRUE(pos().isRefunding);
    EXPECT_EQ(rightPage(), 2);
    EXPECT_EQ(label("StaticTextPOSServiceTitle"), "Refund");
    EXPECT_EQ(text("EditFieldSearchInvoice"), "Type here to search for invoice");
    EXPECT_EQ(panel("PagePanelAmount"), 1);
    EXPECT_EQ(panel("ppInvoicePanelButton1"), 1) << "held, today's and recent buttons hidden";
    EXPECT_EQ(panel("ppInvoicePanelButtonPage"), 0) << "Mark refund item shown";
    EXPECT_TRUE(ctl("RoundRectanglePOSService")->isEnabled());
    EXPECT_EQ(pos().control<platform::ListBox>("ListBoxInvoice")->rowCount(), 0);

    refundButton();
    EXPECT_FALSE(pos().isRefunding);
    EXPECT_EQ(rightPage(), 1);
    EXPECT_EQ(panel("PagePanelAmount"), 0);

    // Refused with a beep: the payment page open, nobody logged in.
    sell(1);
    pos().checkOutProcedure();
    int beeps = platform::MessageBoxSeam::beeps();
    refundButton();
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1);
    EXPECT_FALSE(pos().isRefunding);
    EXPECT_TRUE(pos().isPaymentBoxOn);
    pos().closeCheckoutWindow();
    Prefs::isPosLogin = false;
    beeps = platform::MessageBoxSeam::beeps();
    refundButton();
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1);
    EXPECT_FALSE(pos().isRefunding);
}

TEST_F(PosRefundTest, DecliningTheStartOverKeepsTheSaleInAndOutOfRefundMode) {
    sell(1);
    platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
    refundButton();
    EXPECT_FALSE(pos().isRefunding);
    EXPECT_EQ(rightPage(), 1);
    EXPECT_EQ(lines().rowCount(), 1);
    EXPECT_EQ(count("select sum(itemOnHold) from Inventory"), 1) << "the sale keeps its hold";

    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    refundButton();
    EXPECT_TRUE(pos().isRefunding);
    EXPECT_EQ(lines().rowCount(), 0);
    EXPECT_EQ(count("select sum(itemOnHold) from Inventory"), 0);

    load({{1, 3, 10, "0.00", 30, 7}});
    select(0);
    refund = [](WindowRefund& d) { typeAndConfirm(d, ""); };
    markButton();
    platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
    refundButton();
    EXPECT_TRUE(pos().isRefunding) << "leaving was declined";
    EXPECT_EQ(rightPage(), 2);
    EXPECT_EQ(lines().cell(0, RL::ColMarkRefund), "1");
    EXPECT_EQ(pos().posRefundTotal.toDouble(), 30.0);

    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    refundButton();
    EXPECT_FALSE(pos().isRefunding);
    EXPECT_EQ(lines().rowCount(), 0);
}

TEST_F(PosRefundTest, WholeAndSplitMarksWithRefundTotals) {
    refundButton();
    struct Case {
        const char* what;
        Loaded line;
        QString typed;
        const char* option; // radio button ticked with the mouse, or none
        // Expected cells: quantity, discount, total, item ID, mark, refundable, location,
        // parent, margin, cost, cell X, Y, on.
        QString marked;
        QString kept; // the line itself after a split; empty when marked whole
        double refundTotal;
    };
    const QString wholeNoPlace = "3|0.00|30.00|7|1|2|0||0.00|0.00|0|0|0";
    const Case cases[] = {
        {"whole, nothing typed", {1, 3, 10, "0.00", 30, 7}, "", nullptr, wholeNoPlace, "", 30},
        {"whole to stock", {1, 3, 10, "0.00", 30, 7}, "3", "optionReturnToStock",
         "3|0.00|30.00|7|1|2|1||0.00|0.00|0|0|0", "", 30},
        {"whole to damage", {1, 3, 10, "0.00", 30, 7}, "", "optionDamage", "3|0.00|30.00|7|1|2|2||0.00|0.00|0|0|0",
         "", 30},
        {"split of an amount discount, with its cell, margin and cost",
         {1, 3, 10, "3.00", 27, 7, 0, 0, "1.00", 15, 12, 2, 3, 1},
         "2",
         "optionReturnToStock",
         "2|2.00|18.00|-1|1|3|1|7|10.00|8.00|2|3|1",
         "1|1.00|9.00|7|0|2|||5.00|4.00|2|3|1",
         18},
        {"split of a percent discount", {1, 3, 10, "10%", 27, 8, 4, 1, "10"}, "1", nullptr,
         "1|10%|9.00|-1|1|3|0|8|0.00|0.00|0|0|0", "2|10%|18.00|8|0|2|||0.00|0.00|0|0|0", 9},
        {"a fraction of a unit is kept", {1, 2.5, 4, "0.00", 10, 9}, "1.5", nullptr,
         "1.5|0.00|6.00|-1|1|3|0|9|0.00|0.00|0|0|0", "1|0.00|4.00|9|0|2|||0.00|0.00|0|0|0", 6},
        {"a fraction typed with a decimal comma", {1, 2.5, 4, "0.00", 10, 9}, "1,5", nullptr,
         "1.5|0.00|6.00|-1|1|3|0|9|0.00|0.00|0|0|0", "1|0.00|4.00|9|0|2|||0.00|0.00|0|0|0", 6},
    };
    const std::initializer_list<int> columns = {RL::ColQty,         RL::ColDiscountString, RL::ColLineTotal,  RL::ColInvoiceItemID,
                          RL::ColMarkRefund,  RL::ColRefundable,     RL::ColReturnLocation, RL::ColParentID,
                          RL::ColProfitMargin, RL::ColSupplierCost,  RL::ColSCMatrixX,  RL::ColSCMatrixY,
                          RL::ColSCMatrixEnable};
    for (const Case& c : cases) {
        load({{2, 1, 25, "0.00", 25, 6}, c.line});
        select(1);
        refund = [&](WindowRefund& d) {
            EXPECT_EQ(d.label("textQtyOf")->text(), "of " + RL::numberText(c.line.qty)) << c.what;
            EXPECT_EQ(d.qtyField()->text(), RL::numberText(c.line.qty)) << c.what;
            EXPECT_EQ(d.qtyField()->selText(), d.qtyField()->text()) << "the whole line is proposed";
            EXPECT_EQ(d.label("textDescription")->text(), "SHIRT") << c.what;
            if (c.option)
                QTest::mouseClick(d.radio(c.option), Qt::LeftButton, {}, QPoint(5, 10));
            typeAndConfirm(d, c.typed);
        };
        markButton();
        const bool split = !c.kept.isEmpty();
        ASSERT_EQ(lines().rowCount(), split ? 3 : 2) << c.what;
        EXPECT_EQ(cells(split ? 2 : 1, columns), c.marked) << c.what;
        if (split) {
            EXPECT_EQ(cells(1, columns), c.kept) << c.what;
        }
        EXPECT_EQ(lines().cell(0, RL::ColMarkRefund), "0") << "other lines untouched";
        EXPECT_DOUBLE_EQ(pos().posRefundTotal.toDouble(), c.refundTotal) << c.what;
        EXPECT_EQ(label("StaticTextRefundTotal"), RL::amountText(c.refundTotal)) << c.what;
    }
    EXPECT_EQ(refundDialogs, 7);
}

TEST_F(PosRefundTest, RefusedMarksAndQuantities) {
    refundButton();
    // Lines that may not be marked: beep, no dialog.
    for (int refundable : {0, 2, 3}) {
        load({{1, 3, 10, "0.00", 30, 7}}, refundable);
        select(0);
        const int beeps = platform::MessageBoxSeam::beeps();
        markButton();
        EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1) << refundable;
    }
    // A refunded line (type 3) passes without a signal; no selection does nothing.
    load({{1, 3, 10, "0.00", 30, 7, 3}});
    select(0);
    int beeps = platform::MessageBoxSeam::beeps();
    markButton();
    load({{1, 3, 10, "0.00", 30, 7}});
    markButton();
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps);
    EXPECT_EQ(refundDialogs, 0);

    // Quantities refused at Return: beep, Done stays unarmed; Done then says why and stays;
    // Escape leaves the line as it was.
    select(0);
    refund = [&](WindowRefund& d) {
        QWidget* editor = d.qtyField()->editor();
        for (const QString typed : {"0", "-1", "4", "ab", "3.5", "3000000000", "99999999999999999999"}) {
            d.qtyField()->setText(QString());
            keyClicks(editor, typed);
            const int before = platform::MessageBoxSeam::beeps();
            returnKey(editor);
            EXPECT_EQ(platform::MessageBoxSeam::beeps(), before + 1) << typed.toStdString();
            EXPECT_FALSE(d.armTimer()->running()) << typed.toStdString();
            platform::MessageBoxSeam::clearShown();
            QTest::mouseClick(d.doneButton(), Qt::LeftButton);
            EXPECT_EQ(platform::MessageBoxSeam::shown(),
                      QStringList{"Please type a quantity to refund above 0 and at most 3."});
            EXPECT_TRUE(d.isVisible());
        }
        // A key typed after arming disarms; Return then only arms again.
        d.qtyField()->setText("2");
        returnKey(editor);
        d.armTimer()->runAction();
        keyClicks(editor, "1");
        EXPECT_FALSE(d.doneButton()->isDefault());
        d.qtyField()->setText("2");
        returnKey(editor);
        EXPECT_TRUE(d.isVisible());
        keyClick(editor, Qt::Key_Escape, QString(QChar(27)));
        EXPECT_TRUE(d.isHidden());
    };
    markButton();
    EXPECT_EQ(refundDialogs, 1);
    EXPECT_EQ(lines().rowCount(), 1);
    EXPECT_EQ(cells(0, {RL::ColQty, RL::ColMarkRefund, RL::ColRefundable}), "3|0|1");
    EXPECT_EQ(pos().posRefundTotal.toDouble(), 0.0);
    // That Escape was the dialog's: the register's key monitor does not also leave refund mode.
    platform::MessageBoxSeam::clearShown();
    pos().TimerKeyboardMonitor_Action();
    EXPECT_TRUE(pos().isRefunding);
    EXPECT_TRUE(platform::MessageBoxSeam::shown().isEmpty());

    // Escape on a place button and on Done cancels too, and is the dialog's alone; the close
    // box leaves the line unchanged as well.
    for (const char* control : {"optionDamage", "PushButtonDoneRefund"}) {
        refund = [this, control](WindowRefund& d) {
            keyClick(d.controlWidget(control), Qt::Key_Escape, QString(QChar(27)));
            EXPECT_TRUE(d.isHidden()) << control;
            pos().TimerKeyboardMonitor_Action();
            EXPECT_TRUE(pos().isRefunding) << control;
        };
        markButton();
    }
    EXPECT_TRUE(platform::MessageBoxSeam::shown().isEmpty());
    refund = {};
    markButton();
    EXPECT_TRUE(pos().isRefunding);
    EXPECT_EQ(refundDialogs, 4);
    EXPECT_EQ(cells(0, {RL::ColQty, RL::ColMarkRefund, RL::ColRefundable}), "3|0|1");
}

// A quantity pasted into the refund box is typed: its digit takes the default off "Done", so the
// Return after it only checks, and the next Return (once the timer has run) marks what was
// pasted. The box takes any key, as typing does, and its Return refuses what is no quantity.
TEST_F(PosRefundTest, APastedQuantityIsCheckedBeforeItIsMarked) {
    using pasteroads::Road;
    refundButton();
    for (const Road road : pasteroads::kKeyAndMenuRoads) {
        SCOPED_TRACE(pasteroads::roadName(road));
        load({{1, 6, 10, "0.00", 60, 7}});
        select(0);
        refund = [&](WindowRefund& d) {
            // The box's window was hidden while it had the focus: the offscreen system keeps
            // that focus and tells nothing when it shows again, so its activation is set here.
            QApplication::setActiveWindow(&d);
            QWidget* editor = d.qtyField()->editor();
            ASSERT_EQ(QApplication::focusWidget(), editor);
            // The whole line armed: "Done" is the default, as it was when the cashier pasted.
            returnKey(editor);
            d.armTimer()->runAction();
            ASSERT_TRUE(d.doneButton()->isDefault());

            d.qtyField()->selectAll();
            pasteroads::pasteBy(road, editor, editor, "2x");
            EXPECT_EQ(d.qtyField()->text(), "2x");
            EXPECT_FALSE(d.doneButton()->isDefault());
            int beeps = platform::MessageBoxSeam::beeps();
            returnKey(editor);
            EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1) << "no quantity";
            EXPECT_FALSE(d.armTimer()->running());

            d.qtyField()->selectAll();
            pasteroads::pasteBy(road, editor, editor, "5");
            EXPECT_EQ(d.qtyField()->text(), "5");
            beeps = platform::MessageBoxSeam::beeps();
            returnKey(editor);
            EXPECT_TRUE(d.isVisible()) << "the Return after the paste only checks";
            EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps);
            ASSERT_TRUE(d.armTimer()->running());
            d.armTimer()->runAction();
            returnKey(editor);
            EXPECT_TRUE(d.isHidden());
        };
        markButton();
        ASSERT_EQ(lines().rowCount(), 2);
        EXPECT_EQ(cells(0, {RL::ColQty, RL::ColMarkRefund}), "1|0");
        EXPECT_EQ(cells(1, {RL::ColQty, RL::ColMarkRefund}), "5|1");
    }
}

TEST_F(PosRefundTest, DoubleClickMarksAndEachShowingRefillsTheDialog) {
    addProduct({4, "CANDLE", 5.0, {}, "CN", {}, {}, {}, 1.0, 0}); // keeps no stock
    refundButton();
    load({{1, 2, 10, "0.00", 20, 11}, {4, 4, 5, "0.00", 20, 12}});
    pos().show();
    const auto doubleClick = [&](int row) { clickRow(lines(), row, true); };
    refund = [&](WindowRefund& d) {
        EXPECT_EQ(d.label("textDescription")->text(), "SHIRT");
        EXPECT_TRUE(d.radio("optionReturnToStock")->isEnabled());
        QTest::mouseClick(d.radio("optionDamage"), Qt::LeftButton, {}, QPoint(5, 10));
        typeAndConfirm(d, "1");
    };
    doubleClick(0);
    ASSERT_EQ(lines().rowCount(), 3);
    EXPECT_EQ(cells(1, {RL::ColQty, RL::ColMarkRefund, RL::ColReturnLocation}), "1|1|2");

    // The next line: its own product and quantity, both places off and, without stock, disabled.
    refund = [&](WindowRefund& d) {
        EXPECT_EQ(d.label("textDescription")->text(), "CANDLE");
        EXPECT_EQ(d.qtyField()->text(), "4");
        for (const char* name : {"optionReturnToStock", "optionDamage"}) {
            EXPECT_FALSE(d.radio(name)->value()) << name;
            EXPECT_FALSE(d.radio(name)->isEnabled()) << name;
        }
        typeAndConfirm(d, "");
    };
    doubleClick(2);
    EXPECT_EQ(cells(2, {RL::ColQty, RL::ColMarkRefund, RL::ColReturnLocation}), "4|1|0");
    EXPECT_EQ(refundDialogs, 2);

    // A product that can no longer be read: "na", no picture, and no place to send it to.
    lines().addRow(QStringList{"99", "GONE", "Gone", "1", "3.00", "0.00", "3.00", "13", "0", "0", "1"});
    refund = [&](WindowRefund& d) {
        for (const char* name : {"textProductCode", "textDescription", "textColor", "textSize"})
            EXPECT_EQ(d.label(name)->text(), "na") << name;
        EXPECT_FALSE(d.radio("optionReturnToStock")->isEnabled());
        EXPECT_FALSE(d.radio("optionDamage")->isEnabled());
        d.armTimer()->runAction();
        d.PushButtonDoneRefund_Action();
    };
    doubleClick(3);
    EXPECT_EQ(cells(3, {RL::ColMarkRefund, RL::ColReturnLocation}), "1|0");
    EXPECT_DOUBLE_EQ(pos().posRefundTotal.toDouble(), 33.0);

    // The refunded part and the line split from it read as marked for their invoice item.
    EXPECT_TRUE(pos().isRefundItem(12));
    EXPECT_FALSE(pos().isRefundItem(11)) << "the kept line holds 11, the part holds -1";
    EXPECT_TRUE(pos().isRefundItem(-1));
    pos().hide();
}

// Three shirts sold; in the refund box "1" typed and "Return to stock" ticked with real keys and
// a click, then another program's window takes the keys and the box is activated again: what was
// typed and ticked stays, and the refund stored is of 1 unit to stock.
TEST_F(PosRefundTest, TheRefundBoxKeepsWhatWasTypedThroughAnotherWindow) {
    const int saleID = sellAndPay(1, "3");
    driveDialogs();
    ASSERT_EQ(rows("select InvoiceTotal from Invoice where ID = ?", {saleID}), QStringList{"30"});
    const int stockBefore = count("select sum(Balance) from Inventory where ProductID = 1");
    pos().show();
    findToRefund(saleID);
    QWidget other;
    other.setWindowTitle("Another program");
    other.resize(200, 100);
    refund = [&](WindowRefund& d) {
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        QWidget* editor = d.qtyField()->editor();
        editor->setFocus(Qt::MouseFocusReason);
        d.qtyField()->selectAll();
        keyClicks(editor, "1");
        QTest::mouseClick(d.radio("optionReturnToStock"), Qt::LeftButton, {}, QPoint(5, 10));
        ASSERT_TRUE(d.radio("optionReturnToStock")->value());
        editor->setFocus(Qt::MouseFocusReason);

        // Another program's window (modal, so the box behind it gives the keys up as it would).
        other.setWindowModality(Qt::ApplicationModal);
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        EXPECT_FALSE(d.isActiveWindow());
        other.hide();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));

        EXPECT_EQ(d.qtyField()->text(), "1");
        EXPECT_TRUE(d.radio("optionReturnToStock")->value());
        EXPECT_EQ(QApplication::focusWidget(), editor);
        typeAndConfirm(d, "");
    };
    clickRow(lines(), 0, true);
    ASSERT_EQ(refundDialogs, 1);
    ASSERT_EQ(lines().rowCount(), 2) << "the line split, 1 of 3 marked";
    EXPECT_EQ(cells(1, {RL::ColQty, RL::ColMarkRefund, RL::ColReturnLocation}), "1|1|1");
    answers = {true, false, false}; // confirm, no print
    pos().checkOutProcedure();
    const int refundID = pos().currentInvoiceID;
    ASSERT_NE(refundID, saleID);
    EXPECT_EQ(rows("select InvoiceType, InvoiceTotal from Invoice where ID = ?", {refundID}), QStringList{"3|10"});
    EXPECT_EQ(rows("select qty from InvoiceItem where InvoiceID = ? and InvoiceItemType = 3", {refundID}),
              QStringList{"1"});
    EXPECT_EQ(count("select sum(Balance) from Inventory where ProductID = 1"), stockBefore + 1);
    pos().hide();
}

// Three shirts sold; the refund box in the program's own wait: "2" typed and "Return to stock"
// ticked, the box minimised and restored, then confirmed. The wait lasts until the answer, the
// box keeps what was typed and ticked, and the refund stored is of 2 units to stock.
TEST_F(PosRefundTest, AMinimisedRefundBoxKeepsItsInputAndItsAnswerActs) {
    const int saleID = sellAndPay(1, "3");
    driveDialogs();
    const int stockBefore = count("select sum(Balance) from Inventory where ProductID = 1");
    pos().show();
    findToRefund(saleID);
    platform::ModalSeam::deactivate();
    const auto box = [] { return qobject_cast<WindowRefund*>(QApplication::activeModalWidget()); };
    ModalSteps steps({
        [&] {
            WindowRefund* d = box();
            ASSERT_NE(d, nullptr);
            QWidget* editor = d->qtyField()->editor();
            editor->setFocus(Qt::MouseFocusReason);
            d->qtyField()->selectAll();
            keyClicks(editor, "2");
            QTest::mouseClick(d->radio("optionReturnToStock"), Qt::LeftButton, {}, QPoint(5, 10));
            editor->setFocus(Qt::MouseFocusReason);
        },
        [&] { box()->setWindowState(Qt::WindowMinimized); },
        [&] {
            ASSERT_NE(box(), nullptr) << "minimised, the box is still waited for";
            box()->setWindowState(Qt::WindowNoState);
        },
        [&] {
            WindowRefund* d = box();
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->qtyField()->text(), "2");
            EXPECT_TRUE(d->radio("optionReturnToStock")->value());
            typeAndConfirm(*d, "");
        },
    });
    clickRow(lines(), 0, true);
    EXPECT_EQ(steps.done(), steps.count()) << "the wait ended before the box was answered";
    platform::ModalSeam::activate();
    driveDialogs();
    ASSERT_EQ(lines().rowCount(), 2) << "the line split, 2 of 3 marked";
    EXPECT_EQ(cells(1, {RL::ColQty, RL::ColMarkRefund, RL::ColReturnLocation}), "2|1|1");
    answers = {true, false, false}; // confirm, no print
    pos().checkOutProcedure();
    const int refundID = pos().currentInvoiceID;
    ASSERT_NE(refundID, saleID);
    EXPECT_EQ(rows("select qty from InvoiceItem where InvoiceID = ? and InvoiceItemType = 3", {refundID}),
              QStringList{"2"});
    EXPECT_EQ(count("select sum(Balance) from Inventory where ProductID = 1"), stockBefore + 2);
    pos().hide();
}

TEST_F(PosRefundTest, RefundThroughCheckOutMovesStockAndCreditOnce) {
    addCustomer(4, 10.0);
    const int saleID = sellThreeShirts();
    ASSERT_GT(saleID, 0);
    EXPECT_EQ(count("select sum(Balance) from Inventory where ProductID = 1"), 7);
    // The refund's lines stay on screen after it is stored.
    Prefs::Pref_AutoClearScreen = false;

    // Refund two of them back to stock, credited to the customer.
    refundButton();
    ASSERT_TRUE(pos().isRefunding);
    auto item = db().sqlSelect("select ID, Margin, SupplierCostSum from InvoiceItem where InvoiceID = ?", {saleID});
    ASSERT_TRUE(item && !item->eof());
    load({{1, 3, 10, "0.00", 30, item->field("ID").integerValue(), 0, 0, "0.00",
           item->field("Margin").doubleValue(), item->field("SupplierCostSum").doubleValue()}},
         1, saleID);
    select(0);
    refund = [](WindowRefund& d) {
        QTest::mouseClick(d.radio("optionReturnToStock"), Qt::LeftButton, {}, QPoint(5, 10));
        typeAndConfirm(d, "2");
    };
    markButton();
    EXPECT_DOUBLE_EQ(pos().posRefundTotal.toDouble(), 20.0);

    // The goods cannot go back into stock: nothing of the refund is stored, the error is shown
    // once, and the marked lines stay in refund mode for another try.
    db().sqlExecute("create trigger refuseReturn before insert on InventoryMovement when new.MovementType = 3 "
                    "begin select raise(abort, 'stock locked'); end");
    db().commit();
    const int invoicesBefore = count("select count(*) from Invoice");
    answers = {true, true};
    platform::MessageBoxSeam::clearShown();
    pos().checkOutProcedure();
    ASSERT_EQ(platform::MessageBoxSeam::shown().size(), 1);
    EXPECT_TRUE(platform::MessageBoxSeam::shown().front().contains("stock locked"));
    EXPECT_EQ(count("select count(*) from Invoice"), invoicesBefore);
    EXPECT_EQ(count("select count(*) from InvoiceItem where InvoiceID <> ?", {saleID}), 0);
    EXPECT_EQ(count("select count(*) from InvoiceRelation where NewInvoiceID <> ?", {saleID}), 0);
    EXPECT_EQ(count("select sum(Balance) from Inventory where ProductID = 1"), 7);
    EXPECT_DOUBLE_EQ(customerCredit(4), 10.0);
    EXPECT_TRUE(pos().isRefunding);
    EXPECT_EQ(lines().rowCount(), 2);
    db().sqlExecute("drop trigger refuseReturn");
    db().commit();

    answers = {true, true, false}; // confirm, credit to the customer, no print
    asked.clear();
    pos().checkOutProcedure();
    EXPECT_EQ(asked, (QStringList{"Confirm Transaction?", "Save credit to customer's account?", "Print Invoice?"}));
    const int refundID = pos().currentInvoiceID;
    ASSERT_NE(refundID, saleID);
    EXPECT_EQ(rows("select InvoiceType, PaymentType, InvoiceTotal, CustomerID from Invoice where ID = ?", {refundID}),
              QStringList{"3|7|20|4"});
    EXPECT_EQ(rows("select InvoiceItemType, qty, LineTotal from InvoiceItem where InvoiceID = ? order by ID",
                   {refundID}),
              (QStringList{"4|1|10", "3|2|20"}));
    EXPECT_EQ(rows("select OriginalInvoiceID, PreviousInvoiceID from InvoiceRelation where NewInvoiceID = ?",
                   {refundID}),
              QStringList{QString("%1|%1").arg(saleID)});
    EXPECT_EQ(count("select sum(Balance) from Inventory where ProductID = 1"), 9);
    EXPECT_DOUBLE_EQ(customerCredit(4), 30.0);
    EXPECT_FALSE(pos().isRefunding);
    EXPECT_TRUE(pos().justCheckedOut);

    // The refunded lines stay on screen; check-out again stores nothing more.
    const int invoices = count("select count(*) from Invoice");
    const int beeps = platform::MessageBoxSeam::beeps();
    pos().checkOutProcedure();
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1);
    EXPECT_FALSE(pos().isPaymentBoxOn);
    EXPECT_EQ(count("select count(*) from Invoice"), invoices);
    EXPECT_EQ(count("select sum(Balance) from Inventory where ProductID = 1"), 9);
    EXPECT_DOUBLE_EQ(customerCredit(4), 30.0);
}

TEST_F(PosRefundTest, FoundLoadedMarkedAndRefundedAlongTheChain) {
    addCustomer(4, 10.0);
    const int saleID = sellThreeShirts();
    pos().show();
    platform::ListBox& invoices = *pos().control<platform::ListBox>("ListBoxInvoice");
    const auto find = [&](int number) { findToRefund(number); };
    const auto checkOut = [&] {
        answers = {true, true, false}; // confirm, credit to the customer, no print
        pos().checkOutProcedure();
        return pos().currentInvoiceID;
    };

    // First refund: the sale is the only invoice of its chain, so it loads at once.
    find(saleID);
    ASSERT_EQ(invoices.rowCount(), 1);
    ASSERT_EQ(lines().rowCount(), 1);
    EXPECT_TRUE(pos().isRefundableInvoice);
    refund = [](WindowRefund& d) {
        QTest::mouseClick(d.radio("optionReturnToStock"), Qt::LeftButton, {}, QPoint(5, 10));
        typeAndConfirm(d, "1");
    };
    clickRow(lines(), 0, true);
    EXPECT_DOUBLE_EQ(pos().posRefundTotal.toDouble(), 10.0);
    const int firstRefund = checkOut();
    EXPECT_EQ(count("select sum(Balance) from Inventory where ProductID = 1"), 8);
    EXPECT_DOUBLE_EQ(customerCredit(4), 20.0);

    // Second refund, found by the sale's number: the chain lists both; the sale is no longer
    // refundable, the refund is, and its kept line comes back whole.
    find(saleID);
    ASSERT_EQ(invoices.rowCount(), 2);
    clickRow(invoices, 0);
    EXPECT_FALSE(pos().isRefundableInvoice);
    select(0);
    int beeps = platform::MessageBoxSeam::beeps();
    markButton();
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps + 1) << "the sale's lines may not be marked";
    clickRow(invoices, 1);
    ASSERT_TRUE(pos().isRefundableInvoice);
    ASSERT_EQ(lines().rowCount(), 2);
    EXPECT_EQ(cells(0, {RL::ColQty, RL::ColInvoiceItemType}), "2|4");
    EXPECT_EQ(cells(1, {RL::ColQty, RL::ColInvoiceItemType}), "1|3");
    select(1);
    beeps = platform::MessageBoxSeam::beeps();
    markButton();
    EXPECT_EQ(platform::MessageBoxSeam::beeps(), beeps) << "a refunded line passes silently";
    refund = [](WindowRefund& d) {
        QTest::mouseClick(d.radio("optionReturnToStock"), Qt::LeftButton, {}, QPoint(5, 10));
        typeAndConfirm(d, "");
    };
    clickRow(lines(), 0, true);
    EXPECT_DOUBLE_EQ(pos().posRefundTotal.toDouble(), 20.0);
    const int secondRefund = checkOut();
    EXPECT_EQ(rows("select OriginalInvoiceID, PreviousInvoiceID from InvoiceRelation where NewInvoiceID = ?",
                   {secondRefund}),
              QStringList{QString("%1|%2").arg(saleID).arg(firstRefund)});
    EXPECT_EQ(rows("select InvoiceItemType, qty from InvoiceItem where InvoiceID = ? order by ID", {secondRefund}),
              (QStringList{"3|2", "10|1"}));
    EXPECT_EQ(count("select sum(Balance) from Inventory where ProductID = 1"), 10);
    EXPECT_DOUBLE_EQ(customerCredit(4), 40.0);
    EXPECT_EQ(count("select count(*) from InventoryMovement where MovementType = 3"), 2);

    // A refunded sale can no longer be voided.
    find(saleID);
    ASSERT_EQ(invoices.rowCount(), 3);
    invoices.setSelected(0, true);
    platform::MessageBoxSeam::clearShown();
    if (pos().cmdVoidInvoice_MouseDown(0, 0))
        pos().cmdVoidInvoice_MouseUp(0, 0);
    EXPECT_EQ(platform::MessageBoxSeam::shown(),
              QStringList{"This invoice has been refunded, so it cannot be voided."});
    pos().hide();
}

// A line refunded to stock in parts gives its units back to the layers its sale took them from,
// the units taken last first, at those layers' costs; once all are back the stock is worth what
// it was before the sale.
TEST_F(PosRefundTest, ALineRefundedToStockInPartsGoesBackToItsOwnLayers) {
    addCustomer(4, 0.0);
    addProduct({8, "BOWL", 10.0, {}, "BW", {}, {}, {}, 3.0, Inventoried});
    const int cheap = addLayer(8, 2, 3.0);
    const int dear = addLayer(8, 1, 5.0);
    const int later = addLayer(8, 4, 6.0);
    const double worth = stockValue(8);
    pos().currentCustomerID = 4;
    const int saleID = sellAndPay(8, "3");
    ASSERT_GT(saleID, 0);
    EXPECT_EQ(rows("select SupplierCostSum from InvoiceItem where InvoiceID = ?", {saleID}), QStringList{"11"});
    driveDialogs();
    pos().show();
    const auto refundPart = [&](const QString& qty) {
        refund = [qty](WindowRefund& d) {
            QTest::mouseClick(d.radio("optionReturnToStock"), Qt::LeftButton, {}, QPoint(5, 10));
            typeAndConfirm(d, qty);
        };
        clickRow(lines(), 0, true);
        answers = {true, true, false}; // confirm, credit to the customer, no print
        pos().checkOutProcedure();
        return pos().currentInvoiceID;
    };
    const auto balances = [&] {
        return rows("select Balance from Inventory where ID in (?, ?, ?) order by ID", {cheap, dear, later});
    };

    findToRefund(saleID);
    ASSERT_EQ(lines().rowCount(), 1);
    const int firstRefund = refundPart("1");
    ASSERT_NE(firstRefund, saleID);
    EXPECT_EQ(balances(), (QStringList{"0", "1", "4"})) << "the unit taken last, at 5.00";
    EXPECT_EQ(
        rows("select InvoiceItemType, qty, printf('%.2f|%.2f', SupplierCostSum, Margin) from InvoiceItem "
             "where InvoiceID = ? order by ID",
             {firstRefund}),
        (QStringList{"4|2|6.00|14.00", "3|1|5.00|5.00"}))
        << "the part stores the cost of the unit it gives back, the line kept that of the two left";

    // The rest, from the refund's kept line.
    findToRefund(saleID);
    platform::ListBox& invoices = *pos().control<platform::ListBox>("ListBoxInvoice");
    ASSERT_EQ(invoices.rowCount(), 2);
    clickRow(invoices, 1);
    ASSERT_TRUE(pos().isRefundableInvoice);
    refundPart("");
    EXPECT_EQ(balances(), (QStringList{"2", "1", "4"}));
    EXPECT_DOUBLE_EQ(stockValue(8), worth);
    EXPECT_EQ(rows("select InventoryID, qty, Cost, SaleInvoiceID from InventoryMovement where MovementType = 3 "
                   "order by ID"),
              (QStringList{QString("%1|1|5|%2").arg(dear).arg(saleID), QString("%1|2|3|%2").arg(cheap).arg(saleID)}));
    pos().hide();
}

// A size/colour line refunded loses what its own cell's stock cost, not what an older layer of
// another cell cost.
TEST_F(PosRefundTest, ASizeColourLinesRefundLosesItsCellsCost) {
    addMatrixProduct(10, 5, Inventoried);
    db().sqlExecute("update Product set SellingPrice = 20 where ID = 10");
    db().commit();
    addCellLayer(10, 0, 1, 5, 1.0); // RED/S, older and cheaper
    addCellLayer(10, 1, 2, 5, 9.0); // BLUE/M
    addCustomer(4, 0.0);
    pos().currentCustomerID = 4;
    sellBlueM(10);
    payInCash();
    const int saleID = pos().currentInvoiceID;
    ASSERT_GT(saleID, 0);
    EXPECT_EQ(rows("select SupplierCostSum, Margin from InvoiceItem where InvoiceID = ?", {saleID}),
              QStringList{"9|11"});

    pos().show();
    findToRefund(saleID);
    ASSERT_EQ(lines().rowCount(), 1);
    refund = [](WindowRefund& d) {
        QTest::mouseClick(d.radio("optionReturnToStock"), Qt::LeftButton, {}, QPoint(5, 10));
        typeAndConfirm(d, "1");
    };
    clickRow(lines(), 0, true);
    answers = {true, true, false}; // confirm, credit to the customer, no print
    pos().checkOutProcedure();
    const int refundID = pos().currentInvoiceID;
    ASSERT_NE(refundID, saleID);
    EXPECT_EQ(rows("select InvoiceType, InvoiceTotal, Margin from Invoice where ID = ?", {refundID}),
              QStringList{"3|20|11"});
    pos().hide();
}

// A size/colour line sold off two of its cell's layers and refunded in parts: each part stores
// the cost of the units it gives back, those its sale took last and has not had back, a unit
// sent to damage as much as one put back on the shelf; the line kept stores the cost of the
// units left, every unit damaged is logged on the layer it came from, and the day end's net
// profit is what the customer kept less what it cost.
TEST_F(PosRefundTest, ARefundStoresTheCostOfTheUnitsItGivesBack) {
    addMatrixProduct(10, 5, Inventoried);
    db().sqlExecute("update Product set SellingPrice = 20 where ID = 10");
    db().commit();
    const int cheap = addCellLayer(10, 1, 2, 3, 5.0); // BLUE/M, all of the product's stock in cells
    const int dear = addCellLayer(10, 1, 2, 2, 7.0);
    addProduct({8, "MUG", 10.0, {}, "MUG", {}, {}, {}, 4.0, Inventoried});
    const int mug = addLayer(8, 5, 4.0);
    addCustomer(4, 0.0);
    pos().currentCustomerID = 4;
    for (int unit = 0; unit < 4; ++unit)
        sellBlueM(10);
    answerDialogs("", "1", "0");
    sell(8);
    driveDialogs();
    payInCash();
    const int saleID = pos().currentInvoiceID;
    ASSERT_GT(saleID, 0);
    const QString stored = "select InvoiceItemType, qty, printf('%.2f|%.2f', SupplierCostSum, Margin) from "
                           "InvoiceItem where InvoiceID = ? order by ID";
    ASSERT_EQ(rows(stored, {saleID}), (QStringList{"0|4|22.00|58.00", "0|1|4.00|6.00"}))
        << "3 at 5.00, 1 at 7.00";

    pos().show();
    const auto mark = [&](int row, const char* where, const QString& qty) {
        refund = [=](WindowRefund& d) {
            QTest::mouseClick(d.radio(where), Qt::LeftButton, {}, QPoint(5, 10));
            typeAndConfirm(d, qty);
        };
        clickRow(lines(), row, true);
    };
    const auto checkOut = [&] {
        answers = {true, true, false}; // confirm, credit to the customer, no print
        pos().checkOutProcedure();
        return pos().currentInvoiceID;
    };
    const QString moved =
        "select MovementType, InventoryID, qty, Cost, SaleInvoiceID, sizeColorMatrixEnabled from "
        "InventoryMovement where MovementType in (3, 4) and ID > ? order by ID";

    // One TEE to damage and the MUG to damage: the TEE unit taken last, at 7.00.
    findToRefund(saleID);
    ASSERT_EQ(lines().rowCount(), 2);
    int before = count("select max(ID) from InventoryMovement");
    mark(0, "optionDamage", "1");
    mark(2, "optionDamage", "");
    const int damaged = checkOut();
    ASSERT_NE(damaged, saleID);
    EXPECT_EQ(rows(stored, {damaged}), (QStringList{"4|3|15.00|45.00", "5|1|7.00|13.00", "5|1|4.00|6.00"}));
    EXPECT_EQ(rows("select printf('%.2f', Margin) from Invoice where ID = ?", {damaged}),
              QStringList{"19.00"});
    EXPECT_EQ(rows(moved, {before}), (QStringList{QString("4|%1|1|7|%2|1").arg(dear).arg(saleID),
                                                  QString("4|%1|1|4|%2|0").arg(mug).arg(saleID)}));

    // One more TEE back to stock, from the kept line: the damaged unit has come back, so this
    // one goes onto the 5.00 layer.
    findToRefund(saleID);
    platform::ListBox& invoices = *pos().control<platform::ListBox>("ListBoxInvoice");
    ASSERT_EQ(invoices.rowCount(), 2);
    clickRow(invoices, 1);
    ASSERT_TRUE(pos().isRefundableInvoice);
    before = count("select max(ID) from InventoryMovement");
    mark(0, "optionReturnToStock", "1");
    const int returned = checkOut();
    ASSERT_NE(returned, damaged);
    EXPECT_EQ(rows(stored, {returned}).mid(0, 2), (QStringList{"4|2|10.00|30.00", "3|1|5.00|15.00"}));
    EXPECT_EQ(rows(moved, {before}), QStringList{QString("3|%1|1|5|%2|1").arg(cheap).arg(saleID)});
    EXPECT_EQ(rows("select Balance from Inventory where ID in (?, ?, ?) order by ID", {cheap, dear, mug}),
              (QStringList{"1", "1", "4"}));
    EXPECT_EQ(PosCheckoutTest::cells(10), (QStringList{"RED/S=5", "RED/M=5", "BLUE/S=5", "BLUE/M=2"}));

    // Kept: two TEEs, 40.00 for 10.00 of stock.
    WindowReport& report = *WindowReport::instance();
    report.fromDate = report.toDate = QDateTime::currentDateTime();
    report.viewDayEnd();
    const QStringList dayEnd = report.control<platform::EditField>("EditFieldView")->text().split('\n');
    const auto net =
        std::find_if(dayEnd.begin(), dayEnd.end(), [](const QString& l) { return l.startsWith("Net "); });
    ASSERT_NE(net, dayEnd.end());
    EXPECT_EQ(ModUtil::MoneyToDouble(net->split(' ', Qt::SkipEmptyParts).last()), 30.0) << net->toStdString();
    WindowReport::destroyInstance();
    pos().hide();
}

// A refund gives back the cents that were paid, whether the display hides them or not: the
// loaded line holds the exact amounts, and the refund stores them and credits them.
TEST_F(PosRefundTest, ARefundToCreditGivesBackTheCentsPaidWithHideDecimalOnAndOff) {
    addCustomer(4, 0.0);
    struct Case {
        bool hideDecimal;
        double price;
        const char* cell; // the loaded line's price and total
    };
    const Case cases[] = {{false, 19.75, "19.75"},
                          {true, 19.75, "19.75"},
                          {false, 1234.5, "1,234.50"},
                          {true, 1234.5, "1,234.50"}};
    pos().show();
    int product = 20;
    for (const Case& c : cases) {
        const std::string what = QString("%1, Hide decimal %2").arg(c.price).arg(c.hideDecimal).toStdString();
        Prefs::Pref_HideDecimal = c.hideDecimal;
        addProduct({++product, "MUG", c.price, {}, "MUG" + QString::number(product), {}, {}, {}, 2.75, 0});
        const int saleID = sellToCustomer(product);
        const double total = c.price;
        const QString paid = QString::number(total);
        EXPECT_EQ(rows("select PaymentType, PaymentAmount from Payment where InvoiceID = ?", {saleID}),
                  QStringList{"0|" + paid})
            << what;
        const double creditBefore = customerCredit(4);

        findToRefund(saleID);
        ASSERT_EQ(lines().rowCount(), 1) << what;
        EXPECT_EQ(cells(0, {RL::ColSellingPrice, RL::ColLineTotal}), QString(c.cell) + "|" + c.cell) << what;
        const int refundID = refundLoadedLineToCredit();
        ASSERT_NE(refundID, saleID) << what;

        const QString sold = "select InvoiceTotal, InvoiceSubTotal, Margin from Invoice where ID = ?";
        EXPECT_EQ(rows(sold, {refundID}), rows(sold, {saleID})) << what;
        EXPECT_EQ(rows("select ReturnTotal, PaymentType from Invoice where ID = ?", {refundID}),
                  QStringList{paid + "|7"})
            << what;
        const QString line = "select SellingPrice, LineTotal, SupplierCostSum, Margin from InvoiceItem where "
                             "InvoiceID = ?";
        EXPECT_EQ(rows(line, {refundID}), rows(line, {saleID})) << what;
        EXPECT_DOUBLE_EQ(customerCredit(4) - creditBefore, total) << what;
        EXPECT_EQ(count("select count(*) from Payment where InvoiceID = ?", {refundID}), 0) << what;
    }
    pos().hide();
}

// Rates changed between a sale and its refund: the refund is worked out at the sale's own
// rates, with the second tax as it was then, and stores them, so it gives back what was paid.
TEST_F(PosRefundTest, ARefundAfterTheRatesChangedGivesBackWhatWasPaid) {
    addCustomer(4, 0.0);
    addProduct({20, "MUG", 10.0, {}, "MUG", {}, {}, {}, 4.0, 0});
    struct Case {
        const char* what;
        bool withTax; // prices include the taxes
        bool tax2Then;
        double price;
        const char* stored; // as storedTaxes gives them
    };
    const Case cases[] = {
        {"prices before tax, two taxes", false, true, 10.0, "11.95|10|0.75|1.2|1.075|1.12"},
        {"prices with tax, two taxes", true, true, 11.95, "11.95|10|0.75|1.2|1.075|1.12"},
        {"the second tax off at the sale", false, false, 10.0, "10.75|10|0.75|0|1.075|0"},
    };
    pos().show();
    for (const Case& c : cases) {
        ratesBefore(c.withTax, c.tax2Then);
        db().sqlExecute("update Product set SellingPrice = ? where ID = 20", {c.price});
        db().commit();
        const int saleID = sellToCustomer(20);
        ASSERT_EQ(storedTaxes(saleID), QStringList{c.stored}) << c.what;

        ratesChanged();
        const double creditBefore = customerCredit(4);
        findToRefund(saleID);
        ASSERT_EQ(lines().rowCount(), 1) << c.what;
        const int refundID = refundLoadedLineToCredit();
        ASSERT_NE(refundID, saleID) << c.what;
        EXPECT_EQ(storedTaxes(refundID), QStringList{c.stored}) << c.what;
        EXPECT_EQ(rows("select Margin from Invoice where ID = ?", {refundID}),
                  rows("select Margin from Invoice where ID = ?", {saleID}))
            << c.what;
        EXPECT_DOUBLE_EQ(customerCredit(4) - creditBefore, QString(c.stored).section('|', 0, 0).toDouble())
            << c.what;
    }
    pos().hide();
}

// The tax settings changed in Company Setup while a sale is open: a sale being rung up and a held
// sale resumed are counted again at once and stored as then shown; an invoice left outstanding is
// finished on the terms it was issued on. Either way the stored rates, mode, taxes and total agree
// with each other and with the printed invoice, and the whole refund gives back exactly the total
// and the taxes taken.
TEST_F(PosRefundTest, ASaleOpenWhileTheTaxSettingsChangeIsStoredAsShownAndRefundedWhole) {
    addCustomer(4, 0.0);
    addProduct({20, "MUG", 10.20, {}, "MUG", {}, {}, {}, 4.0, 0});
    // Amounts as `amounts` gives them.
    const char* const atFirst = "12.75|10.2|2.55|0|1.25|0|0|0";
    const char* const withLevy = "13.26|10.2|2.55|0.51|1.25|1.05|0|0";
    struct Change {
        const char* what;
        const char* before; // the settings the sale was rung up on, besides 25 % before tax
        const char* saved;  // Company Setup's change, as stored
        const char* first;  // the sale on the first terms
        const char* now;    // the sale on the new terms
    };
    const Change changes[] = {
        {"rate 25 % to 10 %", "", "TaxRate = 1.1", atFirst, "11.22|10.2|1.02|0|1.1|0|0|0"},
        {"prices now include tax", "", "TaxOption1 = 1", atFirst, "10.2|8.16|2.04|0|1.25|0|1|0"},
        {"second tax of 5 % on", "", "UseTax2 = 1", atFirst, withLevy},
        {"second tax off", ", UseTax2 = 1", "UseTax2 = 0", withLevy, atFirst},
        {"total rounded", "", "roundInvoiceTotal = 1", atFirst, "13|10.45|2.55|0|1.25|0|0|1"},
    };
    enum Road { Open, HeldResumed, OutstandingFinished };
    const char* const roadNames[] = {"open sale", "held sale resumed", "outstanding invoice finished"};
    const QString amounts = "select InvoiceTotal, InvoiceSubTotal, TaxReceived, Tax2Received, TaxApplied, "
                            "Tax2Applied, PricesWithTax, TotalRounded from Invoice where ID = ?";
    const auto money = [](double amount) { return ModUtil::cFormat(amount, "-###,###,##0.00"); };
    // The amount printed beside the last `word` of the printed invoice (its totals at the foot),
    // in cents; -1 when the word is not printed.
    const auto printedCents = [](const platform::RecordingGraphics& page, const QString& word) -> qint64 {
        const std::vector<platform::GraphicsCall> texts = page.texts();
        const platform::GraphicsCall* label = nullptr;
        for (const platform::GraphicsCall& t : texts)
            if (t.text == word)
                label = &t;
        if (!label)
            return -1;
        for (const platform::GraphicsCall& t : texts)
            if (t.page == label->page && t.y == label->y && t.x > label->x)
                return qRound64(QString(t.text).remove(QRegularExpression("[^0-9.-]")).toDouble() * 100);
        return -1;
    };
    pos().show();
    for (const Change& c : changes)
        for (const Road road : {Open, HeldResumed, OutstandingFinished}) {
            const std::string what = std::string(c.what) + ", " + roadNames[road];
            saveSettings(QString("TaxRate = 1.25, Tax2Rate = 1.05, Tax2Name = 'Levy', UseTax2 = 0, TaxOption1 = 0, "
                                 "roundInvoiceTotal = 0") +
                         c.before);
            pos().currentCustomerID = 4;
            sell(20);
            ASSERT_EQ(label("StaticTextTotal"), money(QString(c.first).section('|', 0, 0).toDouble())) << what;
            const auto changeSettings = [&] { saveSettings(c.saved); };
            if (road == HeldResumed) {
                platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
                platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
                if (pos().cmdSave_MouseDown(0, 0))
                    pos().cmdSave_MouseUp(0, 0);
                ASSERT_EQ(lines().rowCount(), 0) << what;
                changeSettings();
                resumeTheOneHeld();
                ASSERT_TRUE(pos().isResumingInvoice) << what;
            } else if (road == OutstandingFinished) {
                pos().checkOutProcedure();
                typeAmount("EditFieldPaymentTotalCash", "5");
                answers = {true, false};
                pay();
                ASSERT_EQ(rows("select InvoiceType from Invoice where ID = ?", {pos().currentInvoiceID}),
                          QStringList{"5"})
                    << what;
                changeSettings();
                resumeTheOneHeld();
                ASSERT_TRUE(pos().isResumingInvoice) << what;
            } else {
                changeSettings();
            }
            const QString expected = road == OutstandingFinished ? c.first : c.now;
            const QString total = expected.section('|', 0, 0);
            EXPECT_EQ(label("StaticTextTotal"), money(total.toDouble()))
                << what << ": the register shows the total it stores";
            pos().checkOutProcedure();
            tile("Cash");
            answers = {true, true}; // confirm, print
            pay();
            const int saleID = pos().currentInvoiceID;
            ASSERT_GT(saleID, 0) << what;
            ASSERT_EQ(rows(amounts, {saleID}), QStringList{expected}) << what;
            EXPECT_EQ(rows("select sum(PaymentAmount) from Payment where InvoiceID = ?", {saleID}),
                      QStringList{total})
                << what;
            // The printed invoice: the amounts stored, its subtotal and taxes making its total (to
            // the whole unit it was rounded to).
            const auto page = platform::PrintSeam::lastRecording();
            ASSERT_TRUE(page) << what;
            const auto cents = [&](int column) { return qRound64(expected.section('|', column, column).toDouble() * 100); };
            const qint64 levy = printedCents(*page, "Levy");
            const qint64 sum = printedCents(*page, "Subtotal") + printedCents(*page, "Tax") + std::max<qint64>(levy, 0);
            EXPECT_EQ(printedCents(*page, "Total"), cents(0)) << what;
            EXPECT_EQ(expected.endsWith("|1") ? qRound64(sum / 100.0) * 100 : sum, cents(0)) << what;
            EXPECT_EQ(levy, cents(3) == 0 && !Prefs::Pref_UseTax2 ? -1 : cents(3)) << what;

            const double creditBefore = customerCredit(4);
            findToRefund(saleID);
            ASSERT_GT(lines().rowCount(), 0) << what;
            const int refundID = refundLoadedLineToCredit();
            ASSERT_NE(refundID, saleID) << what;
            EXPECT_EQ(rows("select InvoiceTotal, TaxReceived, Tax2Received from Invoice where ID = ?", {refundID}),
                      rows("select InvoiceTotal, TaxReceived, Tax2Received from Invoice where ID = ?", {saleID}))
                << what;
            EXPECT_EQ(qRound64((customerCredit(4) - creditBefore) * 100), qRound64(total.toDouble() * 100)) << what;
        }
    EXPECT_EQ(count("select count(*) from Invoice where InvoiceType = 3"), 15) << "every case refunded";
    pos().hide();
}

// The walk of a manager: a mug rung up at 25 %, Company Setup opened from the register's button
// and its rate typed as 10 %, "Include tax in selling price" and "Round invoice total" ticked
// with the mouse, Save and Close clicked; the register shows the sale counted again, it is paid
// in cash and refunded whole to the customer's credit, and the refund is printed. The stored
// sale, the refund and the refund's page add up alike.
TEST_F(PosRefundTest, TaxSettingsSavedMidSaleAreShownStoredAndRefundedOnOneCount) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    addCustomer(4, 0.0);
    addProduct({20, "MUG", 10.20, {}, "MUG", {}, {}, {}, 4.0, 0});
    // The settings as stored, so that the setup window shows and saves them as they are.
    saveSettings("TaxRate = 1.25, UseTax2 = 0, TaxOption1 = 0, roundInvoiceTotal = 0");
    pos().show();
    pos().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pos()));
    pos().currentCustomerID = 4;
    sell(20);
    ASSERT_EQ(label("StaticTextTotal"), "12.75");

    QStringList setupShown;
    platform::ModalSeam::setDriver([&](QWidget* w) {
        auto* setup = qobject_cast<WindowCompanySetup*>(w);
        if (!setup)
            return;
        const auto tick = [&](const char* name) {
            QWidget* box = setup->controlWidget(name);
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        };
        auto* tabs = setup->control<platform::TabPanel>("TabPanelPreferencePane");
        tabs->setValue(4);
        auto* rate = setup->control<platform::EditField>("EditFieldTaxRate");
        rate->setFocus();
        rate->selectAll();
        keyClicks(rate->editor(), "10");
        tick("CheckBoxTaxOption");
        tabs->setValue(2);
        tick("cbRoundInvoiceTotal");
        platform::MessageBoxSeam::clearShown();
        QTest::mouseClick(setup->controlWidget("PushButtonSave"), Qt::LeftButton);
        setupShown = platform::MessageBoxSeam::shown();
        QTest::mouseClick(setup->controlWidget("PushButtonCancel"), Qt::LeftButton);
    });
    QTest::mouseClick(pos().controlWidget("cmdCompanySetup"), Qt::LeftButton);
    EXPECT_EQ(setupShown, QStringList{"Company Saved"});
    driveDialogs();
    ASSERT_DOUBLE_EQ(Prefs::Pref_TaxRate, 1.10);
    ASSERT_TRUE(Prefs::Pref_TaxOption1);
    ASSERT_TRUE(Prefs::Pref_RoundInvoiceTotal);

    // 10.20 with 10 % in it: tax 0.93; the total rounded to 10.00, of which 9.07 is not tax.
    EXPECT_EQ(label("StaticTextTotal"), "10.00");
    EXPECT_EQ(label("StaticTextTax"), "0.93");
    EXPECT_EQ(label("StaticTextSubtotal"), "9.07");
    payInCash();
    const int saleID = pos().currentInvoiceID;
    const QString amounts = "select InvoiceTotal, InvoiceSubTotal, TaxReceived, TaxApplied, PricesWithTax, "
                            "TotalRounded from Invoice where ID = ?";
    EXPECT_EQ(rows(amounts, {saleID}), QStringList{"10|9.07|0.93|1.1|1|1"});
    EXPECT_EQ(rows("select sum(PaymentAmount) from Payment where InvoiceID = ?", {saleID}), QStringList{"10"});

    platform::PrintSeam::sendToPdf(out.path());
    findToRefund(saleID);
    refund = [](WindowRefund& d) { typeAndConfirm(d, ""); };
    clickRow(lines(), 0, true);
    answers = {true, true, true}; // confirm, credit to the customer, print
    pos().checkOutProcedure();
    const int refundID = pos().currentInvoiceID;
    ASSERT_NE(refundID, saleID);
    EXPECT_EQ(rows(amounts, {refundID}), QStringList{"10|9.07|0.93|1.1|1|1"});
    EXPECT_DOUBLE_EQ(customerCredit(4), 10.0);

    ASSERT_EQ(platform::PrintSeam::pdfFiles().size(), 1u);
    const QString page = pdfText(platform::PrintSeam::pdfFiles().last());
    const auto printed = [&](const QString& word) {
        const QRegularExpression at("(?:^|\\s)" + word + "\\s+\\$?(-?[\\d,]+\\.\\d\\d)\\s*$",
                                    QRegularExpression::MultilineOption);
        QString last;
        for (auto it = at.globalMatch(page); it.hasNext();)
            last = it.next().captured(1);
        return last;
    };
    EXPECT_EQ(printed("Refund"), "9.07") << page.toStdString();
    EXPECT_EQ(printed("Tax"), "0.93") << page.toStdString();
    EXPECT_EQ(printed("Due"), "10.00") << page.toStdString();
    pos().hide();
}

// A stored sale is refunded on the terms it was made on, whatever changed since: its prices
// before or including tax, the taxes each line paid, and a total rounded to whole units, which
// its refunds, whole or in parts, give back to the cent. A sale stored before the invoice kept
// its terms (its mode and exemptions unrecorded) is read from its amounts alike.
TEST_F(PosRefundTest, ASaleIsRefundedOnTheTermsItWasMadeOn) {
    addCustomer(4, 0.0);
    struct Case {
        const char* what;
        bool withTax;      // prices include the taxes at the sale
        bool modeSwitched; // "Include tax in selling price" turned the other way after it
        double price;
        int flags;          // the product's at the sale; Exempt1 turned the other way after it
        bool flipExempt1;   // the product's tax-1 exemption turned the other way after the sale
        bool rounded;       // Hide decimal and Round invoice total on
        int sold;
        std::vector<int> parts; // units refunded by each refund
        bool older;             // the sale's mode and exemptions unrecorded, as a file of before
        const char* sale;       // InvoiceTotal|InvoiceSubTotal|TaxReceived|Tax2Received
        QStringList refunds;    // the same of each refund
        const char* lastLines;  // the last refund's lines: type|qty|LineTotal|TaxExempt1|TaxExempt2
    };
    const Case cases[] = {
        {"before tax, 4 of 7 refunded with prices including tax", false, true, 1.99, 0, false, false, 7, {4}, false,
         "16.64|13.93|1.04|1.67", {"9.5|7.96|0.59|0.95"}, "4|3|5.97|0|0;3|4|7.96|0|0"},
        {"the same on an older sale", false, true, 1.99, 0, false, false, 7, {4}, true, "16.64|13.93|1.04|1.67",
         {"9.5|7.96|0.59|0.95"}, "4|3|5.97|0|0;3|4|7.96|0|0"},
        {"including tax, refunded before tax, older", true, true, 23.9, 0, false, false, 2, {2}, true,
         "47.8|40|3|4.8", {"47.8|40|3|4.8"}, "3|2|47.8|0|0"},
        {"made exempt from tax 1 after the sale", false, false, 10.0, 0, true, false, 1, {1}, false,
         "11.95|10|0.75|1.2", {"11.95|10|0.75|1.2"}, "3|1|10|0|0"},
        {"the same on an older sale", false, false, 10.0, 0, true, false, 1, {1}, true, "11.95|10|0.75|1.2",
         {"11.95|10|0.75|1.2"}, "3|1|10|0|0"},
        {"sold exempt from tax 1, then taxed", false, false, 10.0, Exempt1, true, false, 1, {1}, false,
         "11.2|10|0|1.2", {"11.2|10|0|1.2"}, "3|1|10|1|0"},
        {"the same on an older sale", false, false, 10.0, Exempt1, true, false, 1, {1}, true, "11.2|10|0|1.2",
         {"11.2|10|0|1.2"}, "3|1|10|1|0"},
        {"rounded, refunded whole", true, false, 12.19, 0, false, true, 1, {1}, false, "12|10.01|0.77|1.22",
         {"12|10.01|0.77|1.22"}, "3|1|12.19|0|0"},
        {"rounded, refunded 1 + 2", true, false, 12.19, 0, false, true, 3, {1, 2}, false, "37|31.03|2.3|3.67",
         {"12.33|10.34|0.77|1.22", "24.67|20.69|1.53|2.45"}, "3|2|24.38|0|0;10|1|12.19|0|0"},
        {"rounded, refunded 2 + 1 on an older sale", true, false, 12.19, 0, false, true, 3, {2, 1}, true,
         "37|31.03|2.3|3.67", {"24.67|20.69|1.53|2.45", "12.33|10.34|0.77|1.22"}, "3|1|12.19|0|0;10|2|24.38|0|0"},
        // 36.57 and taxes 2.74 + 4.39 rounded up to 44: the subtotal takes the rounding, and each
        // refund's parts add up to what it gives back.
        {"before tax, rounded, refunded 1 + 2", false, false, 12.19, 0, false, true, 3, {1, 2}, false,
         "44|36.87|2.74|4.39", {"14.66|12.29|0.91|1.46", "29.34|24.58|1.83|2.93"}, "3|2|24.38|0|0;10|1|12.19|0|0"},
    };
    const QString amounts = "select InvoiceTotal, InvoiceSubTotal, TaxReceived, Tax2Received from Invoice "
                            "where ID = ?";
    const auto cents = [](const QString& amount) { return qRound64(amount.toDouble() * 100); };
    pos().show();
    int product = 40;
    for (const Case& c : cases) {
        ratesBefore(c.withTax, true);
        Prefs::Pref_HideDecimal = Prefs::Pref_RoundInvoiceTotal = c.rounded;
        addProduct({++product, "MUG", c.price, {}, "MUG" + QString::number(product), {}, {}, {}, 4.0,
                    c.flags | Inventoried});
        addLayer(product, 10, 4.0);
        pos().currentCustomerID = 4;
        const int saleID = sellAndPay(product, QString::number(c.sold));
        driveDialogs();
        ASSERT_GT(saleID, 0) << c.what;
        ASSERT_EQ(rows(amounts, {saleID}), QStringList{c.sale}) << c.what;
        const QString paid = QString(c.sale).section('|', 0, 0);
        ASSERT_EQ(rows("select PaymentType, PaymentAmount from Payment where InvoiceID = ?", {saleID}),
                  QStringList{"0|" + paid})
            << c.what;
        const double creditBefore = customerCredit(4);

        Prefs::Pref_TaxOption1 = c.withTax != c.modeSwitched;
        if (c.flipExempt1)
            db().sqlExecute("update Product set TaxExempt1 = ? where ID = ?", {c.flags & Exempt1 ? 0 : 1, product});
        if (c.older) {
            db().sqlExecute("update Invoice set PricesWithTax = null where ID = ?", {saleID});
            db().sqlExecute("update InvoiceItem set TaxExempt1 = null, TaxExempt2 = null where InvoiceID = ?",
                            {saleID});
        }
        db().commit();

        QStringList refunds;
        int refundID = 0;
        qint64 back = 0;
        int units = 0;
        for (std::size_t i = 0; i < c.parts.size(); ++i) {
            refundID = refundPart(saleID, static_cast<int>(i), c.parts[i], true);
            ASSERT_NE(refundID, saleID) << c.what;
            refunds << rows(amounts, {refundID});
            back += cents(refunds.last().section('|', 0, 0));
            units += c.parts[i];
        }
        EXPECT_EQ(refunds, c.refunds) << c.what;
        if (units == c.sold) {
            EXPECT_EQ(back, cents(paid)) << c.what;
        }
        EXPECT_EQ(rows("select InvoiceItemType, qty, LineTotal, TaxExempt1, TaxExempt2 from InvoiceItem where "
                       "InvoiceID = ? and ProductID > 0 order by ID",
                       {refundID})
                      .join(';'),
                  c.lastLines)
            << c.what;
        EXPECT_EQ(cents(QString::number(customerCredit(4) - creditBefore)), back) << c.what;
    }
    pos().hide();
}

// An invoice stored before the invoice kept its terms (its tax mode, rounding and lines'
// exemptions unrecorded) is refunded on the terms its amounts tell: one with prices including
// tax whose rounding put on exactly its taxes counts as made with tax, and the taxes each
// product paid are found for any number of products, whatever flags changed since.
TEST_F(PosRefundTest, AnOlderInvoiceIsRefundedOnTheTermsItsAmountsTell) {
    addCustomer(4, 0.0);
    struct Item {
        const char* name;
        double price;
        int flags; // at the sale
    };
    // Seven products whose prices come to 57.50, AAA exempt from tax 1 and DDD from tax 2.
    const std::vector<Item> seven = {{"AAA", 10.0, Exempt1}, {"BBB", 5.0, 0},  {"CCC", 7.5, 0},
                                     {"DDD", 3.2, Exempt2},  {"EEE", 12.0, 0}, {"FFF", 8.8, 0},
                                     {"GGG", 11.0, 0}};
    struct Case {
        const char* what;
        bool withTax; // prices include the taxes
        bool rounded; // "Round invoice total"
        std::vector<Item> items;
        std::vector<std::pair<int, int>> since; // (item, its flags since the sale)
        std::vector<int> back;                  // the items refunded, each whole
        const char* sale;   // InvoiceTotal|InvoiceSubTotal|TaxReceived|Tax2Received
        const char* refund; // the same, and PricesWithTax and TotalRounded
        const char* exempt; // the refund's lines: TaxExempt1|TaxExempt2
    };
    const Case cases[] = {
        {"with tax, rounded up by exactly its tax", true, true, {{"TTT", 10.5, Exempt1}}, {}, {0},
         "11|10.5|0|0.5", "11|10.5|0|0.5|1|1", "1|0"},
        {"before tax, seven products, AAA taxed since, AAA alone", false, false, seven, {{0, 0}}, {0},
         "64.02|57.5|3.8|2.72", "10.5|10|0|0.5|0|0", "1|0"},
        {"before tax, seven products, AAA taxed and EEE exempt from tax 2 since, all", false, false, seven,
         {{0, 0}, {4, Exempt2}}, {0, 1, 2, 3, 4, 5, 6}, "64.02|57.5|3.8|2.72", "64.02|57.5|3.8|2.72|0|0",
         "1|0;0|0;0|0;0|1;0|0;0|0;0|0"},
        {"with tax, seven products, AAA taxed and EEE exempt from tax 2 since, all", true, false, seven,
         {{0, 0}, {4, Exempt2}}, {0, 1, 2, 3, 4, 5, 6}, "57.5|51.68|3.38|2.44", "57.5|51.68|3.38|2.44|1|0",
         "1|0;0|0;0|0;0|1;0|0;0|0;0|0"},
    };
    const QString amounts = "select InvoiceTotal, InvoiceSubTotal, TaxReceived, Tax2Received from Invoice "
                            "where ID = ?";
    pos().show();
    int product = 60;
    for (const Case& c : cases) {
        ratesEightAndFive(c.withTax);
        Prefs::Pref_RoundInvoiceTotal = c.rounded;
        const int first = product + 1;
        for (const Item& item : c.items)
            addProduct({++product, item.name, item.price, {}, item.name + QString::number(product), {}, {}, {}, 1.0,
                        item.flags});
        pos().currentCustomerID = 4;
        for (int p = first; p <= product; ++p)
            sell(p);
        payInCash();
        const int saleID = pos().currentInvoiceID;
        ASSERT_EQ(rows(amounts, {saleID}), QStringList{c.sale}) << c.what;

        // As the version before stored it, and its products' flags changed since.
        asStoredBefore(saleID);
        for (const auto& [index, flags] : c.since)
            db().sqlExecute("update Product set TaxExempt1 = ?, TaxExempt2 = ? where ID = ?",
                            {flags & Exempt1 ? 1 : 0, flags & Exempt2 ? 1 : 0, first + index});
        db().commit();

        findToRefund(saleID);
        ASSERT_EQ(pos().currentInvoiceID, saleID) << c.what;
        refund = [](WindowRefund& d) { typeAndConfirm(d, ""); };
        for (int row : c.back)
            clickRow(lines(), row, true);
        answers = {true, true, false}; // confirm, credit to the customer, no print
        const double creditBefore = customerCredit(4);
        pos().checkOutProcedure();
        const int refundID = pos().currentInvoiceID;
        ASSERT_NE(refundID, saleID) << c.what;
        EXPECT_EQ(rows("select InvoiceTotal, InvoiceSubTotal, TaxReceived, Tax2Received, PricesWithTax, "
                       "TotalRounded from Invoice where ID = ?",
                       {refundID}),
                  QStringList{c.refund})
            << c.what;
        EXPECT_EQ(rows("select TaxExempt1, TaxExempt2 from InvoiceItem where InvoiceID = ? and InvoiceItemType = 3 "
                       "order by ID",
                       {refundID})
                      .join(';'),
                  QString(c.exempt))
            << c.what;
        EXPECT_EQ(qRound64((customerCredit(4) - creditBefore) * 100),
                  qRound64(QString(c.refund).section('|', 0, 0).toDouble() * 100))
            << c.what;
    }
    pos().hide();
}

// The taxes each product of an older invoice paid are found for an invoice of hundreds of
// products, in either tax mode: two like sales of 200 products, one as this version stores it and
// one as the version before did, give back the same when the same lines are refunded after four
// flags of three products changed.
TEST_F(PosRefundTest, AnOlderInvoiceOfManyProductsGivesBackTheTaxesItsLinesPaid) {
    addCustomer(4, 0.0);
    constexpr int Products = 200;
    // Product 103 made exempt from tax 1, 110 taxed again by tax 2, 114 the other way on both.
    // Their prices set them apart from the others, 1.00 to 9.99, so that no fewer or other
    // changes give the taxes received.
    const std::map<int, double> changed = {{3, 150.0}, {10, 190.0}, {14, 60.0}};
    for (int i = 1; i <= Products; ++i)
        addProduct({100 + i, "ITEM",
                    changed.count(i) ? changed.at(i) : 1.0 + (i * 37 % 900) / 100.0, {}, "IT" + QString::number(i),
                    {}, {}, {}, 0.5, (i % 7 == 0 ? Exempt1 : 0) | (i % 5 == 0 ? Exempt2 : 0)});
    struct Case {
        const char* what;
        bool withTax;
        const char* refund; // InvoiceTotal|InvoiceSubTotal|TaxReceived|Tax2Received of the refund
    };
    const Case cases[] = {
        // 103 paid both taxes, 110 tax 1 and 114 tax 2.
        {"before tax", false, "437.7|400|27.2|10.5"},
        {"with tax", true, "400|365.81|24.69|9.5"},
    };
    const auto sale = [&] {
        pos().currentCustomerID = 4;
        for (int i = 1; i <= Products; ++i)
            sell(100 + i);
        payInCash();
        return pos().currentInvoiceID;
    };
    const auto refundChanged = [&](int saleID) {
        findToRefund(saleID);
        refund = [](WindowRefund& d) { typeAndConfirm(d, ""); };
        for (const auto& [i, price] : changed)
            clickRow(lines(), i - 1, true);
        answers = {true, true, false}; // confirm, credit to the customer, no print
        pos().checkOutProcedure();
        return rows("select InvoiceTotal, InvoiceSubTotal, TaxReceived, Tax2Received from Invoice where ID = ?",
                    {pos().currentInvoiceID});
    };
    pos().show();
    for (const Case& c : cases) {
        ratesEightAndFive(c.withTax);
        db().sqlExecute("update Product set TaxExempt1 = (ID - 100) % 7 = 0, TaxExempt2 = (ID - 100) % 5 = 0");
        db().commit();
        const int recorded = sale();
        const int older = sale();
        ASSERT_NE(recorded, older) << c.what;
        asStoredBefore(older);
        db().sqlExecute("update Product set TaxExempt1 = 1 where ID = 103");
        db().sqlExecute("update Product set TaxExempt2 = 0 where ID = 110");
        db().sqlExecute("update Product set TaxExempt1 = 0, TaxExempt2 = 1 where ID = 114");
        db().commit();

        const QStringList fromRecorded = refundChanged(recorded);
        EXPECT_EQ(fromRecorded, QStringList{c.refund}) << c.what;
        EXPECT_EQ(refundChanged(older), fromRecorded) << c.what;
    }
    pos().hide();
}

// A line refunded in parts gives back, over all its refunds, exactly what was paid for it: each
// part gives back what the line held before less what it keeps, so the last part gives back the
// rest of the line's total and of each tax, whatever the order and sizes of the parts, to stock
// or to damage. The credit, the refund invoices, the day end and the Refund report agree.
TEST_F(PosRefundTest, ALineRefundedInPartsGivesBackExactlyWhatWasPaidForIt) {
    addProduct({30, "PEN", 1.99, {}, "PEN", {}, {}, {}, 0.5, Inventoried});
    addLayer(30, 100, 0.5);
    addCustomer(4, 0.0);
    Prefs::Pref_DiscountPreset_1 = 12.5;
    auto* preset = pos().control<platform::StaticText>("cmdInvoiceDiscount1", 0);
    preset->setText("12.5%");
    struct Case {
        const char* what;
        bool withTax; // prices include the taxes
        bool tax2;
        bool preset; // 12.5 % off the line
        std::vector<int> parts; // units refunded by each refund, in order; 7 in all
        const char* sale;    // InvoiceTotal|InvoiceSubTotal|TaxReceived|Tax2Received
        QStringList refunds; // the same of each refund; none: only their sums are checked
    };
    // 7 x 1.99 = 13.93 at 7.5 % and 12 %: taxes 1.04 and 1.67, paid 16.64; with the preset 12.19,
    // 0.91 and 1.46, paid 14.56.
    const Case cases[] = {
        {"before tax, 3 + 4", false, true, false, {3, 4}, "16.64|13.93|1.04|1.67",
         {"7.12|5.97|0.44|0.71", "9.52|7.96|0.6|0.96"}},
        {"before tax, 1 + 6", false, true, false, {1, 6}, "16.64|13.93|1.04|1.67",
         {"2.37|1.99|0.14|0.24", "14.27|11.94|0.9|1.43"}},
        {"before tax, 4 + 3", false, true, false, {4, 3}, "16.64|13.93|1.04|1.67",
         {"9.5|7.96|0.59|0.95", "7.14|5.97|0.45|0.72"}},
        {"before tax, 2 + 2 + 3", false, true, false, {2, 2, 3}, "16.64|13.93|1.04|1.67",
         {"4.75|3.98|0.29|0.48", "4.75|3.98|0.3|0.47", "7.14|5.97|0.45|0.72"}},
        {"before tax, preset, 3 + 4", false, true, true, {3, 4}, "14.56|12.19|0.91|1.46",
         {"6.23|5.22|0.39|0.62", "8.33|6.97|0.52|0.84"}},
        {"before tax, preset, 1 + 6", false, true, true, {1, 6}, "14.56|12.19|0.91|1.46",
         {"2.08|1.74|0.13|0.21", "12.48|10.45|0.78|1.25"}},
        {"with tax, one tax, 3 + 4", true, false, false, {3, 4}, "13.93|12.96|0.97|0",
         {"5.97|5.56|0.41|0", "7.96|7.4|0.56|0"}},
        {"with tax, one tax, preset, 3 + 4", true, false, true, {3, 4}, "12.19|11.34|0.85|0",
         {"5.22|4.86|0.36|0", "6.97|6.48|0.49|0"}},
        {"with tax, two taxes, 1 + 6", true, true, false, {1, 6}, nullptr, {}},
        {"with tax, two taxes, preset, 2 + 2 + 3", true, true, true, {2, 2, 3}, nullptr, {}},
    };
    const auto cents = [](double amount) { return qRound64(amount * 100); };
    const QString amounts = "select InvoiceTotal, InvoiceSubTotal, TaxReceived, Tax2Received from Invoice "
                            "where ID = ?";
    pos().show();
    int toStock = 0;
    qint64 soldLines = 0;
    for (const Case& c : cases) {
        ratesBefore(c.withTax, c.tax2);
        answerDialogs("", "7", "0");
        pos().currentCustomerID = 4;
        sell(30);
        driveDialogs();
        if (c.preset)
            pos().cmdInvoiceDiscount1_MouseUp(preset, 0, 0);
        payInCash();
        const int saleID = pos().currentInvoiceID;
        ASSERT_GT(saleID, 0) << c.what;
        const QStringList sale = rows(amounts, {saleID});
        if (c.sale) {
            EXPECT_EQ(sale, QStringList{c.sale}) << c.what;
        }
        const QStringList paid = sale.value(0).split('|');
        soldLines += cents(rows("select LineTotal from InvoiceItem where InvoiceID = ?", {saleID}).value(0).toDouble());
        const double creditBefore = customerCredit(4);

        QStringList refunds;
        qint64 back[4] = {};
        for (std::size_t i = 0; i < c.parts.size(); ++i) {
            // Every other part to stock, the others to damage.
            const bool stock = i % 2 == 0;
            if (stock)
                toStock += c.parts[i];
            const int refundID = refundPart(saleID, static_cast<int>(i), c.parts[i], stock);
            ASSERT_NE(refundID, saleID) << c.what;
            const QString stored = rows(amounts, {refundID}).value(0);
            refunds << stored;
            for (int k = 0; k < 4; ++k)
                back[k] += cents(stored.section('|', k, k).toDouble());
        }
        if (!c.refunds.isEmpty()) {
            EXPECT_EQ(refunds, c.refunds) << c.what;
        }
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(back[k], cents(paid.value(k).toDouble())) << c.what << ", amount " << k;
        EXPECT_EQ(cents(customerCredit(4) - creditBefore), cents(paid.value(0).toDouble())) << c.what;
    }
    EXPECT_EQ(count("select sum(Balance) from Inventory where ProductID = 30"), 100 - 70 + toStock);

    // The day end nets every sale against its refunds to nothing; the Refund report gives back
    // every unit and every line total sold.
    Prefs::Pref_UseTax2 = true;
    WindowReport& report = *WindowReport::instance();
    report.fromDate = report.toDate = QDateTime::currentDateTime();
    report.viewDayEnd();
    const QStringList dayEnd = report.control<platform::EditField>("EditFieldView")->text().split('\n');
    const auto net = std::find_if(dayEnd.begin(), dayEnd.end(), [](const QString& l) { return l.startsWith("Net "); });
    ASSERT_NE(net, dayEnd.end());
    const QStringList netCells = net->split(' ', Qt::SkipEmptyParts);
    ASSERT_EQ(netCells.size(), 5) << net->toStdString();
    for (const QString& cell : netCells.mid(1))
        EXPECT_TRUE(cell.endsWith("0.00") && !cell.contains(QRegularExpression("[1-9]"))) << net->toStdString();
    report.viewRefundReport();
    const QStringList refundReport =
        report.control<platform::EditField>("EditFieldView")->text().split('\n', Qt::SkipEmptyParts);
    const QStringList totals = refundReport.last().split(' ', Qt::SkipEmptyParts);
    ASSERT_EQ(totals.size(), 2) << refundReport.last().toStdString();
    EXPECT_EQ(totals[0], "70");
    EXPECT_EQ(cents(QString(totals[1]).remove(QRegularExpression("[^0-9.]")).toDouble()), soldLines);
    WindowReport::destroyInstance();
    pos().hide();
}

// Two lines of one product in one sale, each sold off its own layers: a refund of one of them
// gives back its own units, at their cost, and the line it was split from keeps the cost of the
// units left with it; the other line's units come back to their own layer when it is refunded.
TEST_F(PosRefundTest, TwoLinesOfOneProductGiveBackTheLayersEachTook) {
    addCustomer(4, 0.0);
    addProduct({8, "MUG", 10.0, {}, "MUG", {}, {}, {}, 4.0, Inventoried});
    const int cheap = addLayer(8, 2, 4.0);
    const int dear = addLayer(8, 50, 20.0);
    const double worth = stockValue(8);
    pos().currentCustomerID = 4;
    answerDialogs("", "2", "0");
    sell(8);
    answerDialogs("", "1", "9"); // 9.00 off the unit: a line of its own, at 1.00
    sell(8);
    driveDialogs();
    payInCash();
    const int saleID = pos().currentInvoiceID;
    ASSERT_GT(saleID, 0);
    const QString stored = "select InvoiceItemType, qty, printf('%.2f|%.2f|%.2f', LineTotal, SupplierCostSum, "
                           "Margin) from InvoiceItem where InvoiceID = ? order by ID";
    ASSERT_EQ(rows(stored, {saleID}), (QStringList{"0|2|20.00|8.00|12.00", "0|1|1.00|20.00|-19.00"}));
    const auto balances = [&] { return rows("select Balance from Inventory where ID in (?, ?) order by ID", {cheap, dear}); };
    const QString returned = "select InventoryID, qty, Cost from InventoryMovement where MovementType in (3, 4) "
                             "and ID > ? order by ID";
    pos().show();

    struct Step {
        const char* what;
        int row; // of the loaded invoice: the sale, then the newest refund of its chain
        int qty;
        bool toStock;
        QStringList refund;  // its lines as stored
        QStringList moved;   // InventoryID|qty|Cost of its "Returned" and "Damaged" rows
        QStringList balances;
    };
    const QString c = QString::number(cheap), d = QString::number(dear);
    const Step steps[] = {
        {"1 of the first line to stock: a unit at 4.00, back on its layer", 0, 1, true,
         {"4|1|10.00|4.00|6.00", "3|1|10.00|4.00|6.00", "4|1|1.00|20.00|-19.00"}, {c + "|1|4"}, {"1", "49"}},
        {"the second line to damage: the unit at 20.00", 2, 1, false,
         {"4|1|10.00|4.00|6.00", "10|1|10.00|4.00|6.00", "5|1|1.00|20.00|-19.00"}, {d + "|1|20"}, {"1", "49"}},
        {"the rest of the first line to stock", 0, 1, true,
         {"3|1|10.00|4.00|6.00", "10|1|10.00|4.00|6.00", "11|1|1.00|20.00|-19.00"}, {c + "|1|4"}, {"2", "49"}},
    };
    int part = 0;
    for (const Step& step : steps) {
        const int before = count("select max(ID) from InventoryMovement");
        const int refundID = refundPart(saleID, part++, step.qty, step.toStock, step.row);
        ASSERT_NE(refundID, saleID) << step.what;
        EXPECT_EQ(rows(stored, {refundID}), step.refund) << step.what;
        EXPECT_EQ(rows(returned, {before}), step.moved) << step.what;
        EXPECT_EQ(balances(), step.balances) << step.what;
        EXPECT_EQ(count("select count(*) from InvoiceItem where SupplierCostSum < 0"), 0) << step.what;
    }
    EXPECT_DOUBLE_EQ(stockValue(8), worth - 20.0) << "only the damaged unit is gone";

    // A sale stored before its rows named its lines gives back the product's units taken last,
    // as before, and no line stores a negative cost.
    answerDialogs("", "2", "0");
    sell(8);
    answerDialogs("", "1", "9");
    sell(8);
    driveDialogs();
    payInCash();
    const int older = pos().currentInvoiceID;
    db().sqlExecute("update InventoryMovement set SaleItemID = 0 where SaleInvoiceID = ?", {older});
    db().commit();
    const int before = count("select max(ID) from InventoryMovement");
    const int refundID = refundPart(older, 0, 1, true);
    EXPECT_EQ(rows(returned, {before}), QStringList{d + "|1|20"});
    EXPECT_EQ(rows(stored, {refundID}),
              (QStringList{"4|1|10.00|0.00|10.00", "3|1|10.00|20.00|-10.00", "4|1|1.00|20.00|-19.00"}));
    pos().hide();
}

// A part refund of a line already refunded in part stores each part's margin as its amount less
// its cost, to the cent: the kept line and the part add up to the line, and the day end's loss
// is what the refunds' margins add up to, plain or in a size/colour cell.
TEST_F(PosRefundTest, APartRefundAfterAPartRefundStoresItsMarginToTheCent) {
    addCustomer(4, 0.0);
    struct Case {
        const char* what;
        bool cell;
    };
    // The cell first: its units are picked in the grid, before the line dialog is set to answer.
    const Case cases[] = {{"size/colour cell", true}, {"plain", false}};
    const QString stored = "select InvoiceItemType, qty, printf('%.2f|%.2f|%.2f', LineTotal, SupplierCostSum, "
                           "Margin), sizeColorMatrixEnabled from InvoiceItem where InvoiceID = ? order by ID";
    pos().show();
    int product = 40;
    for (const Case& k : cases) {
        const int id = product++;
        pos().currentCustomerID = 4;
        if (k.cell) {
            addMatrixProduct(id, 15, Inventoried);
            db().sqlExecute("update Product set SellingPrice = 10 where ID = ?", {id});
            db().commit();
            addCellLayer(id, 1, 2, 5, 4.0);
            addCellLayer(id, 1, 2, 4, 5.0);
            addCellLayer(id, 1, 2, 6, 6.0);
            for (int unit = 0; unit < 12; ++unit)
                sellBlueM(id);
        } else {
            addProduct({id, "MUG", 10.0, {}, "MUG" + QString::number(id), {}, {}, {}, 4.0, Inventoried});
            addLayer(id, 5, 4.0);
            addLayer(id, 4, 5.0);
            addLayer(id, 6, 6.0);
            answerDialogs("", "12", "0");
            sell(id);
        }
        driveDialogs();
        payInCash();
        const int saleID = pos().currentInvoiceID;
        ASSERT_GT(saleID, 0) << k.what;
        const QString on = k.cell ? "1" : "0";
        ASSERT_EQ(rows(stored, {saleID}), QStringList{"0|12|120.00|58.00|62.00|" + on}) << k.what;

        const int first = refundPart(saleID, 0, 4, true);
        EXPECT_EQ(rows(stored, {first}), (QStringList{"4|8|80.00|35.00|45.00|" + on, "3|4|40.00|23.00|17.00|" + on}))
            << k.what;
        const int second = refundPart(saleID, 1, 3, false);
        EXPECT_EQ(rows(stored, {second}), (QStringList{"4|5|50.00|20.00|30.00|" + on, "5|3|30.00|15.00|15.00|" + on,
                                                       "10|4|40.00|23.00|17.00|" + on}))
            << k.what;
        EXPECT_EQ(rows("select printf('%.2f', Margin) from Invoice where ID in (?, ?) order by ID", {first, second}),
                  (QStringList{"17.00", "15.00"}))
            << k.what;
    }
    // Both sales: 240.00 sold for 116.00 of stock, 70.00 of each refunded at 32.00 of margin;
    // kept, 100.00 for 40.00 of stock.
    const QStringList dayEnd = dayEndLines();
    const int refunds = static_cast<int>(dayEnd.indexOf(QRegularExpression("^Item Refunded.*")));
    ASSERT_GE(refunds, 0);
    EXPECT_EQ(dayEndLast(dayEnd, refunds + 2, ""), 64.0) << "the loss";
    EXPECT_EQ(dayEndLast(dayEnd, refunds, "Net "), 60.0) << "net profit";
    pos().hide();
}

// The refund that takes back an invoice's last goods gives back what was paid less what its
// earlier refunds gave back, also when the version before stored them with its own amounts.
TEST_F(PosRefundTest, TheLastPartGivesBackTheRestOfWhatWasPaid) {
    addCustomer(4, 0.0);
    addProduct({8, "MUG", 11.95, {}, "MUG", {}, {}, {}, 4.0, Inventoried});
    const int layer = addLayer(8, 10, 4.0);
    Prefs::Pref_RoundInvoiceTotal = true;
    struct Case {
        const char* what;
        double earlier; // what the version before gave back for 1 unit
        QString rest;   // what today's refund of the other 2 gives back
    };
    const Case cases[] = {
        {"the version before gave back the line, 11.95", 11.95, "24.05"},
        {"it gave back the unit's share of the rounded total, 12.00", 12.00, "24"},
    };
    pos().show();
    for (const Case& c : cases) {
        pos().currentCustomerID = 4;
        const int saleID = sellAndPay(8, "3");
        driveDialogs();
        ASSERT_GT(saleID, 0) << c.what;
        // No tax: the subtotal takes the rounding of 35.85 to 36.
        ASSERT_EQ(rows("select InvoiceTotal, InvoiceSubTotal from Invoice where ID = ?", {saleID}),
                  QStringList{"36|36"})
            << c.what;
        const int saleItem = count("select ID from InvoiceItem where InvoiceID = ?", {saleID});
        // The older refund of 1 unit to stock, as the version before stored it: no tax mode, no
        // lines' exemptions, no sale lines named, its "Returned" row naming the sale only.
        const int olderID = count("select max(ID) from Invoice") + 1;
        db().sqlExecute("insert into Invoice (ID, Version, CreationDate, InvoiceType, InvoiceSubTotal, TaxApplied, "
                        "Tax2Applied, TaxReceived, Tax2Received, InvoiceTotal, PaymentType, ReturnTotal, Margin, "
                        "CustomerID, DiscountValue) values (?, 1, datetime('now', 'localtime'), 3, ?, 1, 0, 0, 0, "
                        "?, 0, ?, 7.95, 4, 0)",
                        {olderID, c.earlier, c.earlier, c.earlier});
        db().sqlExecute("insert into InvoiceRelation (OriginalInvoiceID, PreviousInvoiceID, NewInvoiceID) "
                        "values (?, ?, ?)",
                        {saleID, saleID, olderID});
        for (const auto& [type, qty, total, margin] :
             {std::tuple{4, 2, 23.9, 15.9}, std::tuple{3, 1, 11.95, 7.95}})
            db().sqlExecute("insert into InvoiceItem (Version, InvoiceID, InvoiceItemType, ProductID, SellingPrice, "
                            "discountString, discountValue, qty, LineTotal, UserID, ProductCode, "
                            "ProductDescription, CreationDate, Margin, SupplierCostSum, sizeColorMatrixEnabled, "
                            "sizeColorMatrixX, sizeColorMatrixY) values (1, ?, ?, 8, 11.95, '0.00', 0, ?, ?, 1, "
                            "'MUG', 'MUG', datetime('now', 'localtime'), ?, ?, 0, 0, 0)",
                            {olderID, type, qty, total, margin, 4.0 * qty});
        db().sqlExecute("insert into InventoryMovement (InventoryID, ProductID, MovementType, MovementDate, qty, "
                        "balance, Cost, SellingPrice, UserID, SaleInvoiceID) values (?, 8, 3, "
                        "datetime('now', 'localtime'), 1, 0, 4, 11.95, 1, ?)",
                        {layer, saleID});
        db().sqlExecute("update Inventory set Balance = Balance + 1 where ID = ?", {layer});
        db().commit();
        ASSERT_GT(saleItem, 0);
        const double credit = customerCredit(4);

        const int refundID = refundPart(saleID, 1, 2, true);
        ASSERT_NE(refundID, olderID) << c.what;
        EXPECT_EQ(rows("select InvoiceTotal, ReturnTotal from Invoice where ID = ?", {refundID}),
                  QStringList{c.rest + "|" + c.rest})
            << c.what;
        EXPECT_EQ(qRound64((customerCredit(4) - credit) * 100), qRound64(c.rest.toDouble() * 100)) << c.what;
        EXPECT_EQ(rows("select SaleItemID from InvoiceItem where InvoiceID = ? order by ID", {refundID}),
                  (QStringList{"", ""}))
            << c.what << ": the older refund named no sale line, so neither does this one";
        EXPECT_EQ(count("select Balance from Inventory where ID = ?", {layer}), 10) << c.what;
    }
    pos().hide();
}

} // namespace

// A sale that took an invoice discount off its lines' total (10 % of 100.00 + 50.00 at 8 %, as
// such a sale is stored: its lines whole, its subtotal, taxes and total after the discount)
// gives back the discounted share of the lines refunded, to the cent, with their subtotal and
// taxes adding up to what it gives back; refunded whole or in parts, in either order, the
// refunds add up to what was paid.
TEST_F(PosRefundTest, ASaleWithAnInvoiceDiscountGivesBackTheDiscountedShareOfItsLines) {
    addCustomer(4, 0.0);
    Prefs::Pref_TaxRate = 1.08;
    Prefs::Pref_UseTax2 = false;
    struct Case {
        const char* what;
        bool withTax;
        std::vector<std::vector<int>> parts; // the sale's rows refunded by each refund, in order
        QStringList refunds;                 // InvoiceTotal|InvoiceSubTotal|TaxReceived|Tax2Received
        const char* printedShare;            // the discount row of the first refund's invoice
    };
    const QString first = "97.2|90|7.2|0", second = "48.6|45|3.6|0";
    const Case cases[] = {
        {"before tax, whole", false, {{0, 1}}, {"145.8|135|10.8|0"}, "15.00"},
        {"before tax, 100 then 50", false, {{0}, {1}}, {first, second}, "10.00"},
        {"before tax, 50 then 100", false, {{1}, {0}}, {second, first}, "5.00"},
        {"with tax, whole", true, {{0, 1}}, {"145.8|135|10.8|0"}, "16.20"},
        {"with tax, 108 then 54", true, {{0}, {1}}, {first, second}, "10.80"},
        {"with tax, 54 then 108", true, {{1}, {0}}, {second, first}, "5.40"},
    };
    QTemporaryDir out;
    const QString amounts = "select InvoiceTotal, InvoiceSubTotal, TaxReceived, Tax2Received from Invoice "
                            "where ID = ?";
    pos().show();
    int product = 40;
    for (const Case& c : cases) {
        Prefs::Pref_TaxOption1 = c.withTax;
        const double unit = c.withTax ? 1.08 : 1.0;
        const int big = ++product, small = ++product;
        addProduct({big, "LAMPA", 100.0 * unit, {}, QString("L%1").arg(big), {}, {}, {}, 40.0, Inventoried});
        addProduct(
            {small, "SKÄRM", 50.0 * unit, {}, QString("S%1").arg(small), {}, {}, {}, 20.0, Inventoried});
        addLayer(big, 5, 40.0);
        addLayer(small, 5, 20.0);
        pos().currentCustomerID = 4;
        for (int id : {big, small}) {
            answerDialogs("", "1", "0");
            sell(id);
        }
        driveDialogs();
        payInCash();
        const int saleID = pos().currentInvoiceID;
        ASSERT_GT(saleID, 0) << c.what;
        // The invoice discount as the sale stored it: 10 % off 150.00 (162.00 with tax).
        db().sqlExecute("update Invoice set InvoiceType = 6, DiscountPresetValue = 10, DiscountValue = ?, "
                        "InvoiceSubTotal = 135, TaxReceived = 10.8, InvoiceTotal = 145.8 where ID = ?",
                        {c.withTax ? 16.2 : 15.0, saleID});
        db().commit();
        const double credit = customerCredit(4);

        QStringList refunds;
        QString page;
        for (std::size_t part = 0; part < c.parts.size(); ++part) {
            findToRefund(saleID);
            auto& invoices = *pos().control<platform::ListBox>("ListBoxInvoice");
            if (part > 0)
                clickRow(invoices, invoices.rowCount() - 1);
            ASSERT_TRUE(pos().isRefundableInvoice) << c.what;
            refund = [](WindowRefund& d) { typeAndConfirm(d, ""); };
            for (int row : c.parts[part])
                clickRow(lines(), row, true);
            // The first refund is printed: its lines print whole, and the discount row the share
            // of the discount they carried, so that they add up to its subtotal.
            if (part == 0)
                platform::PrintSeam::sendToPdf(out.path());
            answers = {true, true, part == 0}; // confirm, credit to the customer, print the first
            pos().checkOutProcedure();
            ASSERT_NE(pos().currentInvoiceID, saleID) << c.what;
            refunds << rows(amounts, {pos().currentInvoiceID}).value(0);
            if (part == 0) {
                ASSERT_FALSE(platform::PrintSeam::pdfFiles().isEmpty()) << c.what;
                page = pdfText(platform::PrintSeam::pdfFiles().last());
            }
        }
        const QRegularExpression discountRow(
            QString("Discount 10\\.0%\\s+-\\s*\\$%1\\s").arg(c.printedShare));
        EXPECT_TRUE(page.contains(discountRow)) << c.what << "\n" << page.toStdString();
        EXPECT_EQ(refunds, c.refunds) << c.what;
        EXPECT_EQ(qRound64((customerCredit(4) - credit) * 100), 14580) << c.what;
    }
    pos().hide();
}

// A sale with prices including tax whose preset's percent its lines carry, or that took none,
// its total rounded, is refunded line by line as it was charged: no percent is taken off its
// lines a second time. Each refund's subtotal and taxes add up to what it gives back, the refunds
// add up to what was paid and give back the taxes paid, whole or in parts in either order, with
// one tax or two, to the customer's credit or paid out; the refund invoice names no discount the
// sale did not take and tells the rounding's share as rounding.
TEST_F(PosRefundTest, ASaleWithAPresetOrRoundedIsRefundedAsItWasCharged) {
    addCustomer(4, 0.0);
    Prefs::Pref_TaxOption1 = true;
    Prefs::Pref_TaxRate = 1.25;
    Prefs::Pref_Tax2Rate = 1.06;
    Prefs::Pref_RoundInvoiceTotal = true;
    struct Part {
        int row;     // in the newest invoice of the chain, as loaded
        int qty = 0; // 0: the whole line
    };
    struct Case {
        const char* what;
        double preset;   // 0: none pressed
        double cupPrice; // LAMP 2 x 10.30 and one CUP
        bool tax2;
        bool toCredit; // the sale's customer takes the refunds as credit; else none, paid out
        std::vector<std::vector<Part>> refunds;
        const char* sale;       // InvoiceType|InvoiceTotal|InvoiceSubTotal|TaxReceived|Tax2Received
        QStringList taxesBack;  // each refund's TaxReceived, when they are known by heart
        const char* printed;    // the row above the first refund's subtotal; empty: none
        bool held = false;      // held with its preset, resumed and then paid
    };
    // 2 % off: LAMP 20.19 (tax 4.04) and CUP 5.10 (tax 1.02), 25.29 rounded down to 25.00. A
    // second refund loads the first one, whose lines follow the sale's, a split part below its
    // line.
    const char* presetSale = "6|25|19.94|5.06|0";
    const Case cases[] = {
        {"preset, whole", 2, 5.20, false, true, {{{0}, {1}}}, presetSale, {"5.06"}, "Rounding - $0.29"},
        {"preset, LAMP then CUP", 2, 5.20, false, true, {{{0}}, {{1}}}, presetSale, {"4.04", "1.02"},
         "Rounding - $0.23"},
        {"preset, CUP then LAMP, paid out", 2, 5.20, false, false, {{{1}}, {{0}}}, presetSale, {"1.02", "4.04"},
         "Rounding - $0.06"},
        {"preset, one LAMP, then the other with the CUP", 2, 5.20, false, true, {{{0, 1}}, {{0}, {2}}},
         presetSale, {}, "Rounding - $0.12"},
        {"preset, two taxes, LAMP then CUP", 2, 5.20, true, true, {{{0}}, {{1}}}, nullptr, {}, nullptr},
        {"preset, held, resumed, CUP then LAMP", 2, 5.20, false, true, {{{1}}, {{0}}}, presetSale, {"1.02", "4.04"},
         "Rounding - $0.06", true},
        {"preset, two taxes, CUP then LAMP, paid out", 2, 5.20, true, false, {{{1}}, {{0}}}, nullptr, {}, nullptr},
        // No discount at all: 25.40 rounded down to 25.00, stored as discounted by 0 %.
        {"no preset, rounded down, whole", 0, 4.80, false, true, {{{0}, {1}}}, "6|25|19.92|5.08|0", {"5.08"},
         "Rounding - $0.40"},
        {"no preset, rounded down, CUP then LAMP", 0, 4.80, false, true, {{{1}}, {{0}}}, "6|25|19.92|5.08|0",
         {"0.96", "4.12"}, "Rounding - $0.08"},
        // 25.80 rounded up to 26.00.
        {"no preset, rounded up, LAMP then CUP", 0, 5.20, false, false, {{{0}}, {{1}}}, "0|26|20.84|5.16|0",
         {"4.12", "1.04"}, "Rounding + $0.16"},
    };
    const QString amounts = "select InvoiceTotal, InvoiceSubTotal, TaxReceived, Tax2Received from Invoice where ID = ?";
    const auto cents = [](const QString& amount) { return qRound64(amount.toDouble() * 100); };
    auto* preset = pos().control<platform::StaticText>("cmdInvoiceDiscount1", 0);
    QTemporaryDir out;
    pos().show();
    int product = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::Pref_UseTax2 = c.tax2;
        const int lamp = ++product, cup = ++product;
        addProduct({lamp, "LAMPA", 10.30, {}, QString("L%1").arg(lamp), {}, {}, {}, 4.0, Inventoried});
        addProduct({cup, "KOPP", c.cupPrice, {}, QString("K%1").arg(cup), {}, {}, {}, 2.0, Inventoried});
        addLayer(lamp, 5, 4.0);
        addLayer(cup, 5, 2.0);
        pos().currentCustomerID = c.toCredit ? 4 : 0;
        answerDialogs("", "2", "0");
        sell(lamp);
        answerDialogs("", "1", "0");
        sell(cup);
        driveDialogs();
        if (c.preset > 0) {
            Prefs::Pref_DiscountPreset_1 = c.preset;
            preset->setText(QString::number(c.preset) + "%");
            pos().cmdInvoiceDiscount1_MouseUp(preset, 0, 0);
        }
        if (c.held) {
            platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
            platform::MessageBoxSeam::queueAnswer(platform::MsgNo); // no print
            if (pos().cmdSave_MouseDown(0, 0))
                pos().cmdSave_MouseUp(0, 0);
            ASSERT_EQ(lines().rowCount(), 0);
            resumeTheOneHeld();
            ASSERT_EQ(pos().posDiscountPreset, c.preset);
        }
        payInCash();
        const int saleID = pos().currentInvoiceID;
        ASSERT_GT(saleID, 0);
        const QStringList sale = rows(
            "select InvoiceType, InvoiceTotal, InvoiceSubTotal, TaxReceived, Tax2Received from Invoice where ID = ?",
            {saleID});
        if (c.sale) {
            EXPECT_EQ(sale, QStringList{c.sale});
        }
        const QStringList paid = sale.value(0).split('|');
        const double credit = customerCredit(4);

        qint64 given = 0, tax1 = 0, tax2 = 0;
        QStringList taxesBack;
        QString page;
        for (std::size_t n = 0; n < c.refunds.size(); ++n) {
            findToRefund(saleID);
            auto& invoices = *pos().control<platform::ListBox>("ListBoxInvoice");
            if (n > 0)
                clickRow(invoices, invoices.rowCount() - 1);
            ASSERT_TRUE(pos().isRefundableInvoice);
            for (const Part& part : c.refunds[n]) {
                refund = [&](WindowRefund& d) { typeAndConfirm(d, part.qty ? QString::number(part.qty) : ""); };
                clickRow(lines(), part.row, true);
            }
            if (n == 0)
                platform::PrintSeam::sendToPdf(out.path());
            // Confirm, credit to the customer (asked only with one), print the first.
            answers = c.toCredit ? std::deque<bool>{true, true, n == 0} : std::deque<bool>{true, n == 0};
            pos().checkOutProcedure();
            const int refundID = pos().currentInvoiceID;
            ASSERT_NE(refundID, saleID);
            const QStringList back = rows(amounts, {refundID}).value(0).split('|');
            ASSERT_EQ(back.size(), 4);
            EXPECT_EQ(cents(back[1]) + cents(back[2]) + cents(back[3]), cents(back[0]))
                << "refund " << n << ": " << back.join('|').toStdString();
            EXPECT_EQ(rows("select ReturnTotal from Invoice where ID = ?", {refundID}), QStringList{back[0]});
            given += cents(back[0]);
            tax1 += cents(back[2]);
            tax2 += cents(back[3]);
            taxesBack << back[2];
            if (n == 0) {
                ASSERT_FALSE(platform::PrintSeam::pdfFiles().isEmpty());
                page = pdfText(platform::PrintSeam::pdfFiles().last());
            }
        }
        EXPECT_EQ(given, cents(paid[1])) << "the refunds give back what was paid";
        EXPECT_EQ(tax1, cents(paid[3])) << "and the first tax paid";
        EXPECT_EQ(tax2, cents(paid[4])) << "and the second";
        if (!c.taxesBack.isEmpty()) {
            EXPECT_EQ(taxesBack, c.taxesBack);
        }
        EXPECT_EQ(qRound64((customerCredit(4) - credit) * 100), c.toCredit ? given : 0);
        EXPECT_FALSE(page.contains("Discount")) << page.toStdString();
        if (c.printed) {
            const QString row = QRegularExpression::escape(c.printed).replace("\\ ", "\\s*");
            EXPECT_TRUE(page.contains(QRegularExpression(row))) << page.toStdString();
        }
    }
    pos().hide();
}
