// Fixture of the printing tests: the real database with small invoices written through the
// invoice helpers, the shop's print settings at known values, and print jobs sent to the
// recording context (or to PDF files) instead of a printer.
#pragma once

#include <QStringList>
#include <gtest/gtest.h>

#include "app/ModAppProperties.h"
#include "model/Invoice.h"
#include "model/InvoiceItem.h"
#include "model/ModDatabase.h"
#include "platform/PageGraphics.h"
#include "printing/ModPrinting.h"
#include "support/AppFixture.h"

namespace Prefs = ModAppProperties;
using platform::GraphicsCall;

class PrintingFixture : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        ModPrinting::isPrinting = false;
        platform::PrintSeam::sendToRecorder();
        Prefs::Pref_PageSize = "A4";
        Prefs::Pref_PrintRowHeightLoose = true;
        Prefs::Pref_PrintMargin = 2;
        Prefs::Pref_InvoiceFontSizeAdjustment = 0;
        Prefs::Pref_ShowPrintDialog = false;
        Prefs::Pref_PrintProductCode = true;
        Prefs::Pref_PrintUnitPrice = true;
        Prefs::Pref_PrintQuantity = true;
        Prefs::Pref_PrintProductColor = false;
        Prefs::Pref_PrintProductSize = false;
        Prefs::Pref_PrintDiscountValue = false;
        Prefs::Pref_PrintCompanyLogo = false;
        Prefs::Pref_InvoiceType = 0;
        Prefs::Pref_ShippmentType = 0;
        Prefs::Pref_InvoicePrefix = "";
        Prefs::Pref_CurrencySign = "$";
        Prefs::Pref_TaxName = "Tax";
        Prefs::Pref_Tax2Name = "Tax2";
        Prefs::Pref_UseTax2 = false;
        Prefs::Pref_HideDecimal = false;
        Prefs::Pref_fineprintReceipt = "";
        Prefs::CompanyName = "Tillvik Test Shop";
        Prefs::CompanyAddress = "1 Harbour Street";
        Prefs::CompanyPhone = "555-0100";
        Prefs::CompanyEmail = "shop@example.com";
        Prefs::CompanyWeb = "shop.example.com";
        // The stored invoices are the cashier's; whoever prints them is someone else.
        db().sqlExecute("insert into User (ID, FirstName, LastName, Login) values (?, 'Ann', 'Cashier', 'ann')",
                        {kCashierID});
        db().commit();
        Prefs::UserName = "Pia Printer";
    }
    void TearDown() override {
        platform::PrintSeam::deactivate();
        ModPrinting::isPrinting = false;
        AppFixture::TearDown();
    }

    static constexpr int kCashierID = 7;

    // An invoice row under the given ID, created on 2026-03-05 14:30, made by the cashier unless
    // it names another user.
    void storeInvoice(int id, Invoice invoice) {
        if (invoice.UserID == 0)
            invoice.UserID = kCashierID;
        if (invoice.CreationDate.isEmpty())
            invoice.CreationDate = "2026-03-05 14:30:00";
        ASSERT_TRUE(ModDatabase::addInvoice(invoice, id));
    }
    // A paid sale: subtotal, tax 1, total, amount paid and change.
    static Invoice sale(int type, double subTotal, double tax, double total, double paid, double change) {
        Invoice inv;
        inv.InvoiceType = type;
        inv.InvoiceSubTotal = subTotal;
        inv.TaxReceived = tax;
        inv.InvoiceTotal = total;
        inv.PaymentAmount = paid;
        inv.ChangeAmount = change;
        return inv;
    }
    // A refund invoice: refunded subtotal, tax 1, total and the amount due.
    static Invoice refund(double subTotal, double tax, double total, double returnTotal) {
        Invoice inv = sale(3, subTotal, tax, total, 0, 0);
        inv.ReturnTotal = returnTotal;
        return inv;
    }
    void addLine(int invoiceID, const QString& code, const QString& description, double qty, double price,
                 double total, const QString& discount = "0", int type = 0, int productID = 0, int x = 0,
                 int y = 0) {
        InvoiceItem item;
        item.InvoiceID = invoiceID;
        item.InvoiceItemType = type;
        item.ProductCode = code;
        item.ProductDescription = description;
        item.qty = qty;
        item.SellingPrice = price;
        item.LineTotal = total;
        item.discountString = discount;
        item.ProductID = productID;
        item.scMatrixX = x;
        item.scMatrixY = y;
        ASSERT_TRUE(ModDatabase::addInvoiceItem(item));
    }
    void addPayment(int invoiceID, int type, double amount) {
        ASSERT_TRUE(ModDatabase::addInvoicePayment(invoiceID, type, amount));
    }
    void addProduct(int id, const QString& colour, const QString& size, bool matrix = false) {
        db().sqlExecute("insert into Product (ID, Description, Color, Size, sizeColorMatrixEnabled) "
                        "values (?, 'P', ?, ?, ?)",
                        {id, colour, size, matrix ? 1 : 0});
        db().commit();
    }
    // A size/colour product whose matrix has sizes S, M and colours Red, Blue (cells at
    // x = colour row from 0, y = size column from 1).
    void addMatrixProduct(int id) {
        addProduct(id, "", "", true);
        db().sqlExecute("insert into MatrixProfile (id, ProductID, ProfileName) values (?, ?, '')", {id, id});
        db().sqlExecute(
            "insert into MatrixSize (id, ProfileID, Position, Size) values (?, ?, 1, 'S'), (?, ?, 2, 'M')",
            {id * 10 + 1, id, id * 10 + 2, id});
        db().sqlExecute("insert into MatrixColor (id, ProfileID, Color) values (?, ?, 'Red'), (?, ?, 'Blue')",
                        {id * 10 + 1, id, id * 10 + 2, id});
        db().sqlExecute(
            "insert into MatrixData (id, ProfileID, SizeID, ColorID, Data) values "
            "(?, ?, ?, ?, 1), (?, ?, ?, ?, 1)",
            {id * 10 + 1, id, id * 10 + 1, id * 10 + 1, id * 10 + 2, id, id * 10 + 2, id * 10 + 2});
        db().commit();
    }
    void addCustomer(int id, const QString& first, const QString& last, const QString& company,
                     const QString& address) {
        db().sqlExecute(
            "insert into Customers (ID, FirstName, LastName, Company, Address) values (?, ?, ?, ?, ?)",
            {id, first, last, company, address});
        db().commit();
    }
    void useWord(int id, const QString& word) { ModDatabase::updateLanguage(id, word, true); }

    // The recording of the last job; fails the test when none was opened.
    const platform::RecordingGraphics& rec() {
        auto last = platform::PrintSeam::lastRecording();
        EXPECT_NE(last, nullptr);
        static platform::RecordingGraphics empty(1, 1);
        return last ? *last : empty;
    }
    // The first text call with this text (contains: holding it); a failing expectation and an
    // empty call when none.
    GraphicsCall text(const QString& t, bool contains = false) {
        const GraphicsCall* call = rec().findText(t, contains);
        EXPECT_NE(call, nullptr) << "no text " << t.toStdString() << "\n"
                                 << rec().describeAll().join("\n").toStdString();
        return call ? *call : GraphicsCall{};
    }
    // The last text call with exactly this text; a failing expectation and an empty call when none.
    GraphicsCall lastText(const QString& t) {
        const auto all = textsEqual(t);
        EXPECT_FALSE(all.empty()) << "no text " << t.toStdString() << "\n"
                                  << rec().describeAll().join("\n").toStdString();
        return all.empty() ? GraphicsCall{} : all.back();
    }
    bool hasText(const QString& t, bool contains = false) { return rec().findText(t, contains) != nullptr; }
    // Every text call with exactly this text.
    std::vector<GraphicsCall> textsEqual(const QString& t) {
        std::vector<GraphicsCall> out;
        for (const GraphicsCall& c : rec().texts())
            if (c.text == t)
                out.push_back(c);
        return out;
    }
    static const platform::RecordingGraphics& ruler() {
        static const platform::RecordingGraphics r(1, 1);
        return r;
    }
    static int width(const QString& t, int size, bool bold = false, bool italic = false) {
        return static_cast<int>(ruler().measure(t, size, bold, italic));
    }
    // The x at which a text in this style ends at edge.
    static int rightAt(int edge, const QString& t, int size, bool bold = false, bool italic = false) {
        return static_cast<int>(edge - ruler().measure(t, size, bold, italic));
    }
    static double lineHeight(int size, bool bold = false, bool italic = false) {
        return ruler().lineHeight(size, bold, italic);
    }
};
