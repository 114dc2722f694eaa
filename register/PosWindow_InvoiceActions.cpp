// The actions of the invoice service page on the invoice selected in its list: printing it
// again, voiding it and giving it another date.
#include <QTableView>
#include <optional>

#include "app/App.h"
#include "common/ModUtil.h"
#include "model/CustomersClass.h"
#include "model/InventoryManager.h"
#include "model/ModDatabase.h"
#include "model/RegisterLine.h"
#include "model/SizeColorMatrix.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "platform/StaticText.h"
#include "printing/ModPrinting.h"
#include "register/PosWindow_Behaviour.h"
#include "register/WindowInvoiceBackDate.h"

namespace {

// Event logged for each void.
constexpr int kEventVoidInvoice = 21;

// The invoice chosen in the invoice list: the first selected row, and the invoice ID of its
// column 0.
struct SelectedInvoice {
    platform::ListBox* list = nullptr;
    int row = -1;
    int id = 0;

    // A number cell of the row as a whole number.
    int number(int column) const { return RegisterLine::integerValue(list->cell(row, column)); }
};

// The selected invoice; none when no row is selected or the database is not open.
std::optional<SelectedInvoice> selectedInvoice(const PosWindow& w) {
    SelectedInvoice s;
    s.list = w.control<platform::ListBox>("ListBoxInvoice");
    if (!s.list || !App::instance() || !App::instance()->posDB)
        return std::nullopt;
    for (int row = 0; row < s.list->rowCount() && s.row < 0; ++row)
        if (s.list->selected(row))
            s.row = row;
    if (s.row < 0)
        return std::nullopt;
    s.id = s.number(0);
    return s;
}

void redraw(platform::ListBox& list) {
    list.view()->viewport()->update();
}

// Why the stored invoice may not be voided; empty when it may.
QString voidRefusal(platform::Database& db, int invoiceID, int& type, int& customerID) {
    auto invoice = db.sqlSelect("select InvoiceType, CustomerID from Invoice where ID = ?", {invoiceID});
    if (!invoice || invoice->eof())
        return "This invoice could not be read, so it was not voided.";
    type = invoice->field("InvoiceType").integerValue();
    customerID = invoice->field("CustomerID").integerValue();
    if (type == 1)
        return "This invoice is already void.";
    if (type != 0 && type != 4 && type != 5 && type != 6)
        return "Only a sale, a held sale or an outstanding invoice can be voided.";
    auto refunds = db.sqlSelect("select count(*) as num from InvoiceRelation where PreviousInvoiceID = ? and "
                                "NewInvoiceID <> ?",
                                {invoiceID, invoiceID});
    if (!refunds)
        return "This invoice could not be read, so it was not voided.";
    if (refunds->field("num").integerValue() > 0)
        return "This invoice has been refunded, so it cannot be voided.";
    return QString();
}

// Marks the invoice void and gives back what its sale took: the stock and size/colour cells of
// the lines that took stock (a sale paid in full, types 0 and 6) and the customer's store
// credit it spent; logs the void. One save scope: false when anything failed (shown once,
// after the rollback), and then nothing is stored.
bool storeVoid(platform::Database& db, int invoiceID, int type, int customerID) {
    App& app = *App::instance();
    platform::Database::SaveScope scope(db);
    const auto fail = [&](bool alreadyShown) {
        if (!alreadyShown)
            app.DisplayDatabaseError(true);
        return false;
    };
    db.sqlExecute("update Invoice set invoiceType = 1 where id = ?", {invoiceID});
    if (db.error())
        return fail(false);

    if (type == 0 || type == 6) {
        auto items = db.sqlSelect("Select * from InvoiceItem where invoiceID = ? order by ID", {invoiceID});
        if (!items)
            return fail(false);
        for (; !items->eof(); items->moveNext()) {
            const int productID = items->field("ProductID").integerValue();
            // Only sold lines of a product that keeps stock took it when the sale was stored.
            if (items->field("InvoiceItemType").integerValue() != 0 || productID <= 0 ||
                !ModDatabase::isInventoriedProduct(productID))
                continue;
            const double qty = items->field("qty").doubleValue();
            const bool cell = items->field("sizeColorMatrixEnabled").booleanValue();
            const int x = items->field("sizeColorMatrixX").integerValue();
            const int y = items->field("sizeColorMatrixY").integerValue();
            // Each unit goes back to the layer the sale took it from, at that layer's cost, on rows
            // that name the line, as its "Sold" rows do (a sale stored before they did is given
            // back product by product).
            const std::optional<bool> byLine =
                inventorylayers::linesKeptApart(invoiceID, productID, cell, x, y);
            if (!byLine)
                return fail(false);
            const int saleItemID = *byLine ? items->field("ID").integerValue() : 0;
            if (!app.im->returnStock(productID, qty, items->field("SellingPrice").doubleValue(),
                                     items->field("LineTotal").doubleValue(), cell, x, y, -1.0, invoiceID,
                                     saleItemID))
                return fail(false);
            if (cell) {
                SizeColorMatrix matrix;
                matrix.loadSizeColorMatrix(productID);
                matrix.incrementData(x, y, qty);
                if (db.error())
                    return fail(false);
            }
        }
    }

    auto credit = db.sqlSelect("select coalesce(sum(PaymentAmount), 0) as spent from Payment where InvoiceID = ? "
                               "and PaymentType = 7",
                               {invoiceID});
    if (!credit)
        return fail(false);
    const double spent = credit->field("spent").doubleValue();
    CustomersClass customer;
    if (spent > 0 && customer.loadCustomer(customerID) && !customer.incrementCredit(spent))
        return fail(false);

    ModDatabase::addUserEvent(kEventVoidInvoice, ModUtil::formatInvoiceNumber(invoiceID));
    if (scope.failed())
        return fail(true); // the event's own write showed its error
    if (!scope.finish())
        return fail(false);
    return true;
}

} // namespace

// ---- reprint ----

bool PosWindow::cmdPrintInvoice_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdPrintInvoice_MouseUp(int, int) {
    const std::optional<SelectedInvoice> invoice = selectedInvoice(*this);
    if (!invoice)
        return;
    ModPrinting::printStoredInvoice(invoice->number(1), invoice->id, invoice->number(12));
    if (isCustomerInfoEntering)
        unloadCustomerPanel();
    if (isRefunding)
        unloadRefundPanel();
}

// ---- void ----

bool PosWindow::cmdVoidInvoice_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdVoidInvoice_MouseUp(int, int) {
    const std::optional<SelectedInvoice> invoice = selectedInvoice(*this);
    if (!invoice)
        return;
    platform::Database& db = *App::instance()->posDB;
    int type = 0;
    int customerID = 0;
    // The stored invoice decides, not the list, which may be older than the last change.
    const QString refusal = voidRefusal(db, invoice->id, type, customerID);
    if (!refusal.isEmpty()) {
        platform::msgBox(refusal);
    } else if (platform::msgBox("Are you sure you want to void " + ModUtil::formatInvoiceNumber(invoice->id) + "?",
                                36) != platform::MsgYes) {
        platform::beep();
    } else if (storeVoid(db, invoice->id, type, customerID)) {
        invoice->list->setCell(invoice->row, 1, "1");
        redraw(*invoice->list);
        refreshCustomerCredits();
    }
    updateInvoiceOnHoldLabel();
}

// ---- back-date ----

bool PosWindow::cmdBackDate_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdBackDate_MouseUp(int, int) {
    const std::optional<SelectedInvoice> selected = selectedInvoice(*this);
    if (!selected)
        return;
    platform::Database& db = *App::instance()->posDB;
    const int invoiceID = selected->id;
    auto invoice = db.sqlSelect("select * from Invoice where id = ?", {invoiceID});
    if (!invoice || invoice->eof()) {
        platform::msgBox("This invoice could not be read, so its date cannot be changed.");
        return;
    }
    WindowInvoiceBackDate* dialog = WindowInvoiceBackDate::instance();
    dialog->invoiceDate = invoice->field("CreationDate").dateValue();
    // An invoice stored without a readable date starts from today.
    if (!dialog->invoiceDate.isValid())
        dialog->invoiceDate = platform::currentDateTime();
    dialog->control<platform::EditField>("EditFieldFromDate")->setText(dialog->dateToString(dialog->invoiceDate));
    dialog->control<platform::StaticText>("stInvoice")->setText(ModUtil::formatInvoiceNumber(invoiceID));
    dialog->invoiceID = invoiceID;
    platform::showModal(dialog, this);

    // The row shows what is stored, after Save and Cancel alike.
    if (auto stored = db.sqlSelect("Select creationDate from Invoice where id = ?", {invoiceID});
        stored && !stored->eof()) {
        selected->list->setCell(selected->row, 2, platform::sqlDateTime(stored->field("creationDate").dateValue()));
        redraw(*selected->list);
    }
}
