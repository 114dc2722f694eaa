// The finished sale on view (paid and kept on screen, or a stored invoice shown) takes no change by
// any road, nor does the sale being paid take a line edit; the second tax's row is shown while the
// sale on view carries that tax, so that the rows shown add up to the total; and a held sale comes
// back exempt exactly when the cashier held it so.
#include <QTableView>

#include "app/App.h"
#include "common/ModUtil.h"
#include "platform/ListBox.h"
#include "register/PosCheckoutFixture.h"
#include "register/StockLineDialog.h"

namespace {

class PosFinishedSaleTest : public PosCheckoutTest {
  protected:
    void SetUp() override {
        PosCheckoutTest::SetUp();
        // Every modal window shown is named; the confirmation is answered from the queue, any
        // other is closed unanswered.
        platform::ModalSeam::setDriver([this](QWidget* w) {
            opened << w->metaObject()->className();
            confirm(w);
        });
        db().sqlExecute(
            "insert into Customers (ID, FirstName, LastName, credit) values (7, 'Åsa', 'Lee', 0)");
        db().sqlExecute("insert into SearchCustomerTable (id, weight) values (7, 0)");
        db().commit();
    }
    // Writes the settings (SQL assignments to CompanyPreference) and loads them, as Company
    // Setup's Save does, with the settings the tests rely on besides.
    void saveSettings(const QString& assignments) {
        db().sqlExecute(
            "update CompanyPreference set hideDecimal = 0, AutoConfirmPayment = 0, AutoPrintReceipt = 0, "
            "disableReprintMsg = 1, DontShowProductWindowForSearch = 1, LoginEverySale = 0, "
            "remindCustomerAttachment = 0, useCashDrawer = 0, CurrencySign = '$', " +
            assignments);
        db().commit();
        ASSERT_FALSE(db().error()) << db().errorMessage().toStdString();
        App::instance()->loadVariables();
    }
    // 8 % and 5 %, prices before tax, the screen kept after a checkout or cleared.
    void eightAndFive(bool keepScreen) {
        saveSettings(
            QString("TaxRate = 1.08, Tax2Rate = 1.05, UseTax2 = 1, TaxOption1 = 0, roundInvoiceTotal = 0, "
                    "ClearScreenAfterCheckOut = %1")
                .arg(keepScreen ? 0 : 1));
    }
    // Check Out, the Cash tile (with `partly` typed into Cash when given), Pay, Yes and no print.
    void payByCash(const QString& partly = {}) {
        pos().checkOutProcedure();
        QTest::mouseClick(ctl("StaticTextPaymentCash"), Qt::LeftButton);
        if (!partly.isEmpty())
            typeAmount("EditFieldPaymentTotalCash", partly);
        answers = {true, false};
        QTest::mouseClick(ctl("cmdPay"), Qt::LeftButton);
    }
    // The sale on screen held: a real click on Hold Invoice, Yes, and no print.
    void holdByButton() {
        platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
        platform::MessageBoxSeam::queueAnswer(platform::MsgNo);
        QTest::mouseClick(ctl("cmdSave"), Qt::LeftButton);
    }
    // The one held or outstanding invoice resumed from the top bar's badge by real clicks.
    void resumeFromBadge() {
        pos().stOnHoldItems_MouseDown(0, 0);
        platform::ListBox& list = *pos().control<platform::ListBox>("ListBoxInvoice");
        ASSERT_EQ(list.rowCount(), 1);
        QTableView* view = list.view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(0, 0)).center());
        QTest::mouseClick(ctl("cmdResumeInvoice"), Qt::LeftButton);
        ASSERT_TRUE(pos().isResumingInvoice);
    }
    bool secondTaxShown() {
        return !ctl("StaticText2Tax")->isHidden() && !ctl("StaticTextTax2Name")->isHidden();
    }
    // What the register shows of the sale: its lines, the amounts and whether the second tax's
    // row is up, the customer above the lines and the exemption label.
    QStringList onView() {
        QStringList out;
        for (int r = 0; r < lines().rowCount(); ++r)
            out << line(r);
        for (const char* name : {"StaticTextSubtotal", "StaticTextTax", "StaticText2Tax", "StaticTextTotal",
                                 "stInvoiceCustomer", "stTaxExempt"})
            out << label(name);
        out << (secondTaxShown() ? "tax 2 shown" : "tax 2 hidden");
        return out;
    }
    // The rows shown under the lines add up to the total shown.
    void expectRowsAddUp(const char* what) {
        double sum = ModUtil::MoneyToDouble(label("StaticTextSubtotal")) +
                     ModUtil::MoneyToDouble(label("StaticTextTax"));
        if (secondTaxShown())
            sum += ModUtil::MoneyToDouble(label("StaticText2Tax"));
        EXPECT_EQ(ModUtil::roundToCents(sum), ModUtil::MoneyToDouble(label("StaticTextTotal"))) << what;
    }
    // The next case starts on a file without invoices.
    void forgetInvoices() {
        for (const char* table : {"Invoice", "InvoiceItem", "Payment", "InvoiceRelation"})
            db().sqlExecute(QString("delete from ") + table);
        db().commit();
    }
    QStringList stored() {
        return rows(
            "select ID, InvoiceType, InvoiceTotal, TaxReceived, Tax2Received from Invoice order by ID");
    }

    QStringList opened;
};

// MUG paid at 8 % and 5 % (11.30) with the screen kept, the payment page closed by its close
// mark: every road that would change the sale beeps and leaves the file and the screen as they
// were; a product sold next begins a new sale.
TEST_F(PosFinishedSaleTest, APaidSaleOnViewTakesNoChangeByAnyRoad) {
    eightAndFive(true);
    pos().show();
    sell(1);
    payByCash();
    ASSERT_TRUE(pos().justCheckedOut);
    QTest::mouseClick(ctl("ssQuitInvoicePanel11"), Qt::LeftButton);
    ASSERT_FALSE(pos().isPaymentBoxOn);
    EXPECT_FALSE(lines().isEnabled()) << "closing the payment page keeps the paid lines greyed";
    const QStringList file = stored();
    ASSERT_EQ(file, QStringList{"1|0|11.3|0.8|0.5"});
    const QStringList screen = onView();
    ASSERT_EQ(screen.mid(1, 4), (QStringList{"10.00", "0.80", "0.50", "11.30"}));
    const int stock = count("select sum(Balance) from Inventory where ProductID = 1");

    auto* preset = pos().control<platform::StaticText>("cmdInvoiceDiscount1", 0);
    const auto doubleClickLine = [this] {
        QTableView* view = lines().view();
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                           view->visualRect(view->model()->index(0, 2)).center());
    };
    const struct Road {
        const char* what;
        bool beeps;
        std::function<void()> take;
    } roads[] = {
        {"Hold Invoice", true, [&] { holdByButton(); }},
        {"F3's hold", true, [&] { pos().executeSaveInvoice(); }},
        {"Check Out", true, [&] { pos().checkOutProcedure(); }},
        {"Company Setup saved with rate 1 at 10 %", false, [&] { saveSettings("TaxRate = 1.10"); }},
        {"Company Setup saved with tax 2 off, prices with tax and rounding on", false,
         [&] { saveSettings("UseTax2 = 0, TaxOption1 = 1, roundInvoiceTotal = 1"); }},
        {"a double-click on the greyed line", false, doubleClickLine},
        {"a double-click on the line, the list enabled", true,
         [&] {
             lines().setEnabled(true);
             lines().setListIndex(0);
             doubleClickLine();
             lines().setEnabled(false);
         }},
        {"Return on the line", true, [&] { pos().ListBoxLine_KeyDown("\r"); }},
        {"Backspace on the line", true, [&] { pos().ListBoxLine_KeyDown(QString(QChar(8))); }},
        {"the customer attached from the panel", true,
         [&] {
             pos().loadCustomerPanel();
             pos().control<platform::EditField>("EditFieldSearchCustomer")->setText("Åsa");
             pos().searchCustomer();
             pos().control<platform::ListBox>("ListBoxCustomer")->setListIndex(0);
             QTest::mouseClick(ctl("cmdCustomerAttachToInvoice"), Qt::LeftButton);
             pos().unloadCustomerPanel();
         }},
        {"a discount preset", true,
         [&] {
             Prefs::Pref_DiscountPreset_1 = 15;
             preset->setText("15%");
             pos().cmdInvoiceDiscount1_MouseUp(preset, 0, 0);
         }},
        {"the tax exemption", true, [&] { pos().stTaxExempt_MouseDown(0, 0); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        const int beeps = platform::MessageBoxSeam::beeps();
        platform::MessageBoxSeam::clearShown();
        opened.clear();
        road.take();
        EXPECT_EQ(stored(), file);
        EXPECT_EQ(count("select sum(Balance) from Inventory where ProductID = 1"), stock);
        EXPECT_EQ(onView(), screen);
        EXPECT_EQ(pos().currentCustomerID, 0);
        EXPECT_TRUE(pos().justCheckedOut);
        EXPECT_EQ(platform::MessageBoxSeam::shown(), QStringList()) << "no question is asked";
        EXPECT_EQ(opened, QStringList()) << "no line dialog opens";
        if (road.beeps) {
            EXPECT_GT(platform::MessageBoxSeam::beeps(), beeps);
        }
    }

    // A product sold next begins the next sale, without a question; the paid one stays as stored.
    sell(2);
    EXPECT_FALSE(pos().justCheckedOut);
    EXPECT_EQ(lines().rowCount(), 1);
    EXPECT_EQ(pos().rl->getProductID(0), 2);
    EXPECT_TRUE(lines().isEnabled());
    EXPECT_EQ(platform::MessageBoxSeam::shown(), QStringList());
    EXPECT_EQ(stored(), file);
    pos().hide();
}

// While the sale is being paid its lines take no edit, by the line's handlers or the preset.
// With a login at every sale and the paid sale kept on screen, the till logs out with no payment
// page left open behind the login page: after the next login, real clicks on Product and Logout
// act (the window opens; the logout is stored and the login page comes back), and the sale on
// view still takes no change until the next start.
TEST_F(PosFinishedSaleTest, AfterTheAutomaticLogoutTheNextUsersTopBarActs) {
    eightAndFive(true);
    Prefs::Pref_LoginEverySale = true;
    pos().show();
    sell(1);
    payByCash();
    ASSERT_FALSE(Prefs::isPosLogin);
    EXPECT_FALSE(pos().isPaymentBoxOn);

    loginRoot();
    ASSERT_TRUE(Prefs::isPosLogin);
    EXPECT_FALSE(pos().isPaymentBoxOn);
    EXPECT_EQ(lines().rowCount(), 1) << "the paid sale stays on view";
    EXPECT_FALSE(ctl("ListBoxLine")->isEnabled());
    EXPECT_FALSE(ctl("cmdCheckOut")->isEnabled());
    opened.clear();
    QTest::mouseClick(ctl("cmdProduct"), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{"ProductWindow"});
    const int logouts = events(1);
    QTest::mouseClick(ctl("cmdLogout"), Qt::LeftButton);
    EXPECT_EQ(events(1), logouts + 1);
    EXPECT_FALSE(Prefs::isPosLogin);
    EXPECT_EQ(page(), 0);
    pos().hide();
}

TEST_F(PosFinishedSaleTest, TheSaleBeingPaidTakesNoLineEdit) {
    eightAndFive(false);
    pos().show();
    sell(1);
    pos().checkOutProcedure();
    ASSERT_TRUE(pos().isPaymentBoxOn);
    const QStringList screen = onView();
    lines().setListIndex(0);
    for (const QString& key : {QString("\r"), QString(QChar(8))}) {
        const int beeps = platform::MessageBoxSeam::beeps();
        pos().ListBoxLine_KeyDown(key);
        EXPECT_GT(platform::MessageBoxSeam::beeps(), beeps);
    }
    pos().ListBoxLine_DoubleClick();
    pos().stTaxExempt_MouseDown(0, 0);
    EXPECT_EQ(opened, QStringList());
    EXPECT_EQ(onView(), screen);
    payByCash();
    EXPECT_EQ(stored(), QStringList{"1|0|11.3|0.8|0.5"});
    pos().hide();
}

// 10.00 at 8 % and 5 % (11.30), and the second tax switched off in Company Setup: the register
// shows the second tax wherever the invoice on view takes it, and the rows shown add up to the
// total on the sale page, the Find Invoice page and the payment page.
TEST_F(PosFinishedSaleTest, TheRowsShownAddUpToTheTotalWhateverTheSecondTaxSetting) {
    const struct Case {
        const char* what;
        std::function<void()> reach; // from the invoice stored (or the sale open) to the page
        bool shown;                  // the second tax's row
        const char* total;
    } cases[] = {
        {"an open sale, counted again on today's terms", [] {}, false, "10.80"},
        {"an outstanding invoice resumed", [&] { resumeFromBadge(); }, true, "11.30"},
        {"an outstanding invoice resumed, on its payment page",
         [&] {
             resumeFromBadge();
             pos().checkOutProcedure();
             ASSERT_TRUE(pos().isPaymentBoxOn);
         },
         true, "11.30"},
        {"a paid invoice on the Find Invoice page",
         [&] {
             ASSERT_TRUE(pos().loadFindInvoicePanel());
             pos().findInvoice(pos().currentInvoiceID, false);
         },
         true, "11.30"},
    };
    pos().show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eightAndFive(false);
        sell(1);
        const QString what = c.what;
        if (what.contains("outstanding"))
            payByCash("5");
        else if (what.contains("paid"))
            payByCash();
        saveSettings("UseTax2 = 0");
        c.reach();
        EXPECT_EQ(secondTaxShown(), c.shown);
        EXPECT_EQ(label("StaticTextTotal"), c.total);
        expectRowsAddUp(c.what);
        pos().closeCheckoutWindow();
        pos().justCheckedOut = true;
        pos().startOver();
        forgetInvoices();
    }
    pos().hide();
}

// A held sale comes back exempt exactly when the cashier held it so: one held while the shop
// charged no tax is taxed on the rate set since, like any held sale; one held before the
// exemption was kept (its column NULL) resumes on today's terms.
TEST_F(PosFinishedSaleTest, AHeldSaleIsExemptOnlyWhenHeldWithTheExemptionOn) {
    const struct Case {
        const char* what;
        const char* ratesThen;
        bool exemptThen;
        bool older;
        const char* label; // after the resume
        const char* paid;  // InvoiceTotal|TaxReceived|TaxApplied|TaxExempt
    } cases[] = {
        {"held at a rate of 0, 8 % set since", "TaxRate = 1", false, false, "<", "10.8|0.8|1.08|0"},
        {"held exempt at 8 %", "TaxRate = 1.08", true, false, "Tax exemption on", "10|0|1|1"},
        {"held exempt at a rate of 0, 8 % set since", "TaxRate = 1", true, false, "Tax exemption on",
         "10|0|1|1"},
        {"held exempt before the exemption was kept", "TaxRate = 1.08", true, true, "<", "10.8|0.8|1.08|0"},
    };
    pos().show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        saveSettings(
            QString("UseTax2 = 0, TaxOption1 = 0, roundInvoiceTotal = 0, ClearScreenAfterCheckOut = 1, ") +
            c.ratesThen);
        sell(1);
        if (c.exemptThen)
            QTest::mouseClick(ctl("stTaxExempt"), Qt::LeftButton);
        holdByButton();
        const int id = count("select max(ID) from Invoice where InvoiceType = 4");
        EXPECT_EQ(rows("select TaxApplied, TaxExempt from Invoice where ID = ?", {id}),
                  QStringList{QString(c.exemptThen ? "1|1" : "1|0")});
        ASSERT_EQ(label("stTaxExempt"), "<");
        if (c.older) {
            db().sqlExecute("update Invoice set TaxExempt = null where ID = ?", {id});
            db().commit();
        }
        saveSettings("TaxRate = 1.08");
        resumeFromBadge();
        EXPECT_EQ(label("stTaxExempt"), c.label);
        payByCash();
        EXPECT_EQ(
            rows("select InvoiceTotal, TaxReceived, TaxApplied, TaxExempt from Invoice where ID = ?", {id}),
            QStringList{c.paid});
        forgetInvoices();
    }
    pos().hide();
}

// The customer list shows each customer's credit as stored after a sale that spent some of it and
// after a void that gave it back, without a new search; an outstanding invoice paid in full and
// kept on view shows the payments that settled it, and owes nothing.
TEST_F(PosFinishedSaleTest, TheCreditListedAndThePaymentsShownAreThoseStored) {
    saveSettings("TaxRate = 1.08, UseTax2 = 0, TaxOption1 = 0, roundInvoiceTotal = 0, ClearScreenAfterCheckOut = 1");
    db().sqlExecute("update Customers set credit = 50, MarkDelete = 0 where ID = 7");
    db().commit();
    pos().show();
    auto& customers = *pos().control<platform::ListBox>("ListBoxCustomer");
    const auto listedCredit = [&] {
        pos().loadCustomerPanel();
        const QString shown = customers.rowCount() == 1 ? customers.cell(0, 6) : QString("no row");
        pos().unloadCustomerPanel();
        return shown;
    };
    pos().loadCustomerPanel();
    pos().control<platform::EditField>("EditFieldSearchCustomer")->setText("Åsa");
    pos().searchCustomer();
    ASSERT_EQ(customers.rowCount(), 1);
    pos().unloadCustomerPanel();
    ASSERT_EQ(listedCredit(), "50.00");

    // 10.80 of it spent on a mug.
    pos().currentCustomerID = 7;
    sell(1);
    pos().checkOutProcedure();
    typeAmount("EditFieldPaymentTotalCredits", "10.80");
    answers = {true, false};
    QTest::mouseClick(ctl("cmdPay"), Qt::LeftButton);
    const int saleID = count("select max(ID) from Invoice");
    ASSERT_DOUBLE_EQ(customerCredit(7), 39.20);
    EXPECT_EQ(listedCredit(), "39.20");

    // The sale voided: the credit comes back.
    ASSERT_TRUE(pos().loadFindInvoicePanel());
    pos().findInvoice(saleID, false);
    pos().control<platform::ListBox>("ListBoxInvoice")->setListIndex(0);
    platform::MessageBoxSeam::queueAnswer(platform::MsgYes);
    if (pos().cmdVoidInvoice_MouseDown(0, 0))
        pos().cmdVoidInvoice_MouseUp(0, 0);
    ASSERT_DOUBLE_EQ(customerCredit(7), 50.0);
    pos().unloadFindInvoicePanel();
    EXPECT_EQ(listedCredit(), "50.00");
    pos().justCheckedOut = true;
    pos().startOver();

    // Left outstanding with 5.00 in cash, then finished by VISA with the screen kept.
    saveSettings("TaxRate = 1.08, UseTax2 = 0, TaxOption1 = 0, roundInvoiceTotal = 0, ClearScreenAfterCheckOut = 0");
    sell(1);
    payByCash("5");
    pos().closeCheckoutWindow();
    pos().justCheckedOut = true;
    pos().startOver();
    resumeFromBadge();
    const auto paymentRows = [&] {
        QStringList shown;
        for (int r = 0; r < lines().rowCount(); ++r)
            if (const int t = pos().rl->getInvoiceItemType(r); t == 12 || t == 13)
                shown << lines().cell(r, 2).trimmed() + " " + lines().cell(r, 6);
        return shown;
    };
    ASSERT_EQ(paymentRows(), (QStringList{"Payment: Cash 5.00", "Outstanding 5.80"}));
    pos().checkOutProcedure();
    tile("VISA");
    answers = {true, false};
    QTest::mouseClick(ctl("cmdPay"), Qt::LeftButton);
    ASSERT_TRUE(pos().justCheckedOut);
    EXPECT_EQ(rows("select InvoiceType from Invoice where ID = (select max(ID) from Invoice)"), QStringList{"0"});
    EXPECT_EQ(paymentRows(), (QStringList{"Payment: Cash 5.00", "Payment: VISA 5.80"}));
    pos().hide();
}

} // namespace
