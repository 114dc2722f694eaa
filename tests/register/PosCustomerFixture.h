// Fixture of the customer panel tests: the logged-in register with customers made from a small
// table, the panel's controls at hand and the confirmation dialog answered by the test.
#pragma once

#include <QImage>
#include <QPainter>

#include "platform/Shapes.h"
#include "register/PosCheckoutFixture.h"

struct CustomerRow {
    int id;
    QString first;
    QString last;
    QString company = QString();
    QString phone = QString();
    QString email = QString();
    double credit = 0.0;
    int deleted = 0;
    bool searchRow = true; // has its row in SearchCustomerTable
};

// The checkout fixture answers the confirmation dialog from `answers` and keeps its notes in
// `asked`.
class PosCustomerTest : public PosCheckoutTest {
  protected:
    void SetUp() override {
        PosCheckoutTest::SetUp();
        platform::MessageBoxSeam::clearShown();
    }

    void addCustomer(const CustomerRow& c) {
        db().sqlExecute(
            "insert into Customers (ID, FirstName, LastName, Company, Phone, Email, Address, credit, "
            "MarkDelete, idNumber, issuedDate, expiresDate, note) "
            "values (?, ?, ?, ?, ?, ?, '', ?, ?, '', '', '', '')",
            {c.id, c.first, c.last, c.company, c.phone, c.email, c.credit, c.deleted});
        if (c.searchRow)
            db().sqlExecute("insert into SearchCustomerTable (id, weight) values (?, 0)", {c.id});
        db().commit();
        ASSERT_FALSE(db().error()) << db().errorMessage().toStdString();
    }

    platform::ListBox& customers() { return *pos().control<platform::ListBox>("ListBoxCustomer"); }
    platform::EditField& edit(const char* name) { return *pos().control<platform::EditField>(name); }
    platform::EditField& searchCustomerField() { return edit("EditFieldSearchCustomer"); }
    bool visible(const char* name) { return !ctl(name)->isHidden(); }
    bool formEnabled() { return ctl("RectangleCustomerPanelCustomerInformation")->isEnabled(); }

    // Sets the customer search text, which runs the search.
    void searchCustomers(const QString& text) {
        searchCustomerField().setText(QString());
        searchCustomerField().setText(text);
    }
    QStringList listedCustomers() {
        QStringList ids;
        for (int r = 0; r < customers().rowCount(); ++r)
            ids << customers().cell(r, 0);
        return ids;
    }
    void openPanel() {
        pos().loadCustomerPanel();
        ASSERT_TRUE(pos().isCustomerInfoEntering);
    }
    // Presses and releases a button of the register.
    template <typename Down, typename Up> void click(Down down, Up up) {
        if ((pos().*down)(0, 0))
            (pos().*up)(0, 0);
    }
    // The colour a list handler paints at the middle of a cell.
    QColor paintedColour(int row, int column) {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter g(&image);
        pos().ListBoxCustomer_CellBackgroundPaint(g, row, column);
        g.end();
        return image.pixelColor(5, 5);
    }
};
