// Fixture of the report window tests: the application on a fresh encrypted database, the real
// report window opened on it with a fixed "today", modal windows, message boxes and file dialogs
// answered by the test, and helpers that write sales, refunds, customers and events directly.
#pragma once

#include <QDateTime>
#include <QFile>
#include <QVariantList>

#include "app/ModAppProperties.h"
#include "platform/EditField.h"
#include "platform/FileDialog.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "register/WindowCalendar.h"
#include "reports/WindowReport.h"
#include "support/AppFixture.h"

namespace Prefs = ModAppProperties;

// A report cell as expected: the text padded to the cell's width, on the left or the right.
inline QString L(const QString& s, int w) {
    return s.leftJustified(w);
}
inline QString R(const QString& s, int w) {
    return s.rightJustified(w);
}

class ReportTest : public AppFixture {
  protected:
    // The "today" of every test unless it sets another.
    static QDateTime fixedNow() { return QDateTime(QDate(2008, 3, 30), QTime(14, 30, 5)); }

    void SetUp() override {
        platform::ModalSeam::activate();
        platform::FileDialogSeam::activate();
        today_ = fixedNow();
        WindowReport::clock() = [this] { return today_; };
        AppFixture::SetUp();
    }
    void TearDown() override {
        WindowReport::destroyInstance();
        Calendar::destroyInstance();
        AppFixture::TearDown();
        WindowReport::clock() = nullptr;
        platform::FileDialogSeam::deactivate();
        platform::ModalSeam::deactivate();
    }

    void setToday(const QDate& day) { today_ = QDateTime(day, QTime(9, 15)); }

    // The report window, opened (made and prepared) on first use.
    WindowReport& window() { return *WindowReport::instance(); }
    QString viewText() { return window().control<platform::EditField>("EditFieldView")->text(); }
    QStringList viewLines() {
        QStringList l = viewText().split('\n');
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
    platform::ListBox& reportList() { return *window().control<platform::ListBox>("ListBoxReportName"); }
    // Selects the row of the report list with this text (which dispatches it).
    void select(const QString& name) { reportList().setListIndex(WindowReport::reportNames().indexOf(name)); }
    void setPeriod(const QDate& from, const QDate& to) {
        window().fromDate = QDateTime(from, QTime(10, 0));
        window().toDate = QDateTime(to, QTime(10, 0));
    }

    void exec(const QString& sql, const QVariantList& params = {}) {
        db().sqlExecute(sql, params);
        ASSERT_FALSE(db().error()) << db().errorMessage().toStdString() << " in " << sql.toStdString();
        db().commit();
    }

    // An invoice row with its amounts; payment type 6 is what the register stores for a sale.
    struct Inv {
        int id;
        QString created;
        int type = 0;
        double subTotal = 0, tax1 = 0, tax2 = 0, total = 0, margin = 0;
        int paymentType = 6;
        double paid = 0, change = 0;
        int customer = 0;
        int user = 1;
        QString card{};
        QString approval{};
        double discount = 0;
    };
    void invoice(const Inv& i) {
        exec("insert into Invoice (ID, CreationDate, InvoiceType, InvoiceSubTotal, TaxReceived, Tax2Received, "
             "InvoiceTotal, Margin, PaymentType, PaymentAmount, ChangeAmount, CustomerID, UserID, "
             "CreditCardNumber, ApprovalCode, DiscountValue) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
             {i.id, i.created, i.type, i.subTotal, i.tax1, i.tax2, i.total, i.margin, i.paymentType, i.paid,
              i.change, i.customer, i.user, i.card, i.approval, i.discount});
    }
    // A line of an invoice, dated with the invoice.
    void item(int invoiceID, int productID, const QString& code, const QString& description, int qty,
              double lineTotal, double margin, int type = 0, double price = 0, double cost = 0) {
        const int id = count("select coalesce(max(ID), 0) from InvoiceItem") + 1;
        exec("insert into InvoiceItem (ID, InvoiceID, InvoiceItemType, ProductID, ProductCode, "
             "ProductDescription, qty, LineTotal, Margin, SellingPrice, discountValue, SupplierCostSum, "
             "CreationDate) values (?,?,?,?,?,?,?,?,?,?,?,?,(select CreationDate from Invoice where ID = ?))",
             {id, invoiceID, type, productID, code, description, qty, lineTotal, margin, price,
              qty * price - lineTotal, cost, invoiceID});
    }
    void payment(int invoiceID, int type, double amount) {
        const int id = count("select coalesce(max(ID), 0) from Payment") + 1;
        exec("insert into Payment (ID, InvoiceID, PaymentType, PaymentAmount) values (?,?,?,?)",
             {id, invoiceID, type, amount});
    }
    void product(int id, const QString& code, const QString& description, bool deleted = false) {
        exec("insert into Product (ID, ProductCode, Description, Barcode, Family, ProductCategory, Color, Size, "
             "Cost, SellingPrice, MarkDelete, isConsignment, customizeField1, customizeField2, customizeField5, "
             "TaxExempt1, TaxExempt2, MaxMarkDownValue, MaxMarkUpValue, MaxDiscountRate, consignerShare) "
             "values (?,?,?,?,'Fam','Cat','Red','M',2.5,10,?,0,'c1','c2','c5',1,0,1,2,15,0.4)",
             {id, code, description, "B" + QString::number(id), deleted ? 1 : 0});
    }
    void customer(int id, const QString& first, const QString& last, const QString& email = {},
                  const QString& address = {}, bool deleted = false) {
        exec("insert into Customers (ID, FirstName, LastName, Email, Phone, Address, Company, CreationDate, "
             "MarkDelete, idNumber, issuedDate, expiresDate) values (?,?,?,?,'555-0100',?,'Acme',"
             "'2008-01-02 10:00:00',?,'X1','2007-01-01','2012-01-01')",
             {id, first, last, email, address, deleted ? 1 : 0});
    }

    // A file the export wrote, line by line.
    static QStringList fileLines(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {"<missing>"};
        QStringList l = QString::fromUtf8(f.readAll()).split('\n');
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }

    QDateTime today_;
};
