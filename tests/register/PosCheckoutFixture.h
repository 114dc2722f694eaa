// Fixture of the register's checkout tests: a logged-in register with a few products and stock,
// the confirmation dialog answered from a queue, and print jobs recorded.
#pragma once

#include <QTest>
#include <deque>

#include "platform/EditField.h"
#include "platform/MessageBox.h"
#include "platform/PageGraphics.h"
#include "printing/ModPrinting.h"
#include "register/PosSaleFixture.h"
#include "register/WindowConfirmation.h"

class PosCheckoutTest : public PosSaleTest {
  protected:
    void SetUp() override {
        PosSaleTest::SetUp();
        platform::PrintSeam::sendToRecorder();
        Prefs::Pref_AutoConfirmPayment = false;
        Prefs::Pref_AutoPrintReceipt = false;
        Prefs::Pref_DisableReprintMsg = false;
        Prefs::Pref_AutoClearScreen = true;
        Prefs::Pref_LoginEverySale = false;
        Prefs::Pref_RemindCustomerAttachment = false;
        Prefs::Pref_UseCustomInvoiceNumber = false;
        Prefs::Pref_UseCashdrawer = false;
        Prefs::Pref_CashlessFieldEditable = true;
        ctl("EditFieldPaymentTotal")->setEnabled(true); // as the settings apply it
        Prefs::Pref_PageSize = "A4";
        addProduct({1, "SHIRT", 10.0, {}, "SH1", {}, {}, {}, 4.0, Inventoried});
        addProduct({2, "HAT", 25.0, {}, "HT2", {}, {}, {}, 9.0, Inventoried});
        addProduct({3, "GIFT WRAP", 2.5, {}, "GW", {}, {}, {}, 0.0, 0});
        addLayer(1, 5, 4.0);
        addLayer(1, 5, 5.0);
        addLayer(2, 3, 9.0);
        platform::ModalSeam::setDriver([this](QWidget* w) { confirm(w); });
    }
    // Answers the confirmation dialog from `answers` (yes when empty); other windows are left.
    void confirm(QWidget* w) {
        auto* d = qobject_cast<WindowConfirmation*>(w);
        if (!d)
            return;
        asked << d->control<platform::StaticText>("stNote")->text();
        const bool yes = answers.empty() ? true : answers.front();
        if (!answers.empty())
            answers.pop_front();
        if (yes)
            d->pbYes_Action();
        else
            d->pbNo_Action();
    }
    void TearDown() override {
        platform::PrintSeam::deactivate();
        PosSaleTest::TearDown();
    }

    void sell(int id) {
        pos().isSearchedProduct = true;
        pos().sellProduct(id);
    }
    platform::EditField& field(const char* name) { return *pos().control<platform::EditField>(name); }
    QString text(const char* name) {
        if (auto* f = pos().control<platform::EditField>(name))
            return f->text();
        return label(name);
    }
    void tile(const char* caption) {
        const QString c = caption;
        if (c == "Cash")
            pos().StaticTextPaymentCash_MouseDown(0, 0);
        else if (c == "VISA")
            pos().StaticTextPaymentVISA_MouseDown(0, 0);
        else if (c == "Master")
            pos().StaticTextPaymentMaster_MouseDown(0, 0);
        else if (c == "AMEX")
            pos().StaticTextPaymentAMEX_MouseDown(0, 0);
        else if (c == "Discover")
            pos().StaticTextPaymentDiscover_MouseDown(0, 0);
        else if (c == "Credit")
            pos().StaticTextPaymentCustomerCredit_MouseDown(0, 0);
        else if (c == "Custom")
            pos().StaticTextPaymentCustom_MouseDown(0, 0);
        else if (c == "Custom2")
            pos().StaticTextPaymentCustom2_MouseDown(0, 0);
    }
    // Types an amount into a field with real keys and presses Return.
    void typeAmount(const char* name, const QString& amount) {
        platform::EditField& f = field(name);
        f.setText(QString());
        keyClicks(f.editor(), amount);
        returnKey(f.editor());
    }
    void pay() {
        if (pos().cmdPay_MouseDown(0, 0))
            pos().cmdPay_MouseUp(0, 0);
    }
    // Pays the sale on screen with the Cash tile: Check Out, the tile, Pay, "Confirm
    // Transaction?" answered Yes and "Print Invoice?" No.
    void payInCash() {
        pos().checkOutProcedure();
        tile("Cash");
        answers = {true, false};
        pay();
    }
    // Sells qty units of the product through the line dialog and pays them in cash (payInCash);
    // the stored invoice's ID.
    int sellAndPay(int product, const QString& qty) {
        answerDialogs("", qty, "0");
        sell(product);
        platform::ModalSeam::setDriver([this](QWidget* w) { confirm(w); });
        payInCash();
        return pos().currentInvoiceID;
    }
    // What the product's stock is worth: each layer's balance at its cost.
    double stockValue(int product) {
        auto rs = db().sqlSelect("select coalesce(sum(Balance * Cost), 0) as v from Inventory where ProductID = ?",
                                 {product});
        return rs && !rs->eof() ? rs->field("v").doubleValue() : -1;
    }
    void checkOutButton() {
        if (pos().cmdCheckOut_MouseDown(0, 0))
            pos().cmdCheckOut_MouseUp(0, 0);
    }
    int addCustomer(int id, double credit) {
        db().sqlExecute("insert into Customers (ID, FirstName, LastName, credit) values (?, 'Ann', 'Lee', ?)",
                        {id, credit});
        db().commit();
        return id;
    }
    double customerCredit(int id) {
        auto rs = db().sqlSelect("select credit from Customers where ID = ?", {id});
        return rs && !rs->eof() ? rs->field("credit").doubleValue() : -1;
    }
    // Lists the held and outstanding invoices with the top bar's badge and resumes the one
    // listed.
    void resumeTheOneHeld() {
        pos().stOnHoldItems_MouseDown(0, 0);
        auto& invoices = *pos().control<platform::ListBox>("ListBoxInvoice");
        ASSERT_EQ(invoices.rowCount(), 1);
        invoices.setListIndex(0);
        pos().ListBoxInvoice_Change();
        pos().cmdResumeInvoice_MouseUp(0, 0);
        ASSERT_TRUE(pos().isResumingInvoice);
    }
    int printJobs() { return static_cast<int>(platform::PrintSeam::requests().size()); }
    // The rates of a sale made before they changed: 7.5 % and 12 % (the second tax on or off),
    // with prices before or with tax.
    static void ratesBefore(bool withTax, bool tax2) {
        Prefs::Pref_TaxOption1 = withTax;
        Prefs::Pref_TaxRate = 1.075;
        Prefs::Pref_Tax2Rate = 1.12;
        Prefs::Pref_UseTax2 = tax2;
    }
    // The rates since: 10 % and 5 %, the second tax on.
    static void ratesChanged() {
        Prefs::Pref_TaxRate = 1.10;
        Prefs::Pref_Tax2Rate = 1.05;
        Prefs::Pref_UseTax2 = true;
    }
    // 8 % and 5 %, the second tax on, with prices before or with tax.
    static void ratesEightAndFive(bool withTax) {
        Prefs::Pref_TaxOption1 = withTax;
        Prefs::Pref_TaxRate = 1.08;
        Prefs::Pref_Tax2Rate = 1.05;
        Prefs::Pref_UseTax2 = true;
    }
    // A stored invoice's rows as the version before stored them: its tax mode, rounding and
    // lines' exemptions unrecorded, and before tax a subtotal that is its lines, whatever the
    // rounding of its total took (which no column held).
    void asStoredBefore(int invoiceID) {
        db().sqlExecute("update Invoice set InvoiceSubTotal = (select sum(LineTotal) from InvoiceItem where "
                        "InvoiceID = Invoice.ID and ProductID > 0), DiscountValue = 0, InvoiceType = "
                        "(case InvoiceType when 6 then 0 else InvoiceType end) where ID = ? and PricesWithTax = 0",
                        {invoiceID});
        db().sqlExecute("update Invoice set PricesWithTax = null, TotalRounded = null where ID = ?", {invoiceID});
        db().sqlExecute("update InvoiceItem set TaxExempt1 = null, TaxExempt2 = null where InvoiceID = ?",
                        {invoiceID});
        db().commit();
    }
    // InvoiceTotal, InvoiceSubTotal, TaxReceived, Tax2Received, TaxApplied and Tax2Applied.
    QStringList storedTaxes(int invoiceID) {
        return rows(
            "select InvoiceTotal, InvoiceSubTotal, TaxReceived, Tax2Received, TaxApplied, Tax2Applied "
            "from Invoice where ID = ?",
            {invoiceID});
    }

    std::deque<bool> answers;
    QStringList asked;
};
