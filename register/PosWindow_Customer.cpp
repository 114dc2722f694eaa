// The register's customer panel: opening and closing it, the weighted customer search and its
// result list, attaching a customer to the sale, and linking one to a stored invoice.
#include <QPainter>
#include <QTableView>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "model/CustomersClass.h"
#include "platform/Database.h"
#include "platform/DatabaseStatement.h"
#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/NumberFormat.h"
#include "platform/StaticText.h"
#include "register/PosWindow_Behaviour.h"
#include "register/PosWindow_InvoiceList.h"
#include "register/WindowConfirmation.h"

using namespace posbehaviour;
namespace Prefs = ModAppProperties;

namespace {

platform::Database* database() {
    return App::instance() && App::instance()->posDB ? App::instance()->posDB.get() : nullptr;
}

// The customer ID a result row keeps in column 0.
int customerIDAt(const platform::ListBox& list, int row) {
    return static_cast<int>(list.cell(row, 0).toDouble());
}

// The payment page's four customer labels: shown with a name and credit, or emptied and hidden.
void showPaymentCustomer(const PosWindow& w, bool shown, const QString& name = QString(),
                         const QString& credit = QString()) {
    setControlText(w, "stPayment_Customer_Name", name);
    setControlText(w, "stPayment_Customer_Credit", credit);
    for (const char* label : {"stPayment_Customer_Name_Label", "stPayment_Customer_Name",
                              "stPayment_Customer_Credit_Label", "stPayment_Customer_Credit"})
        showControl(w, label, shown);
}

// The result list's credit column, as stored.
constexpr int kCreditColumn = 6;

} // namespace

// ---- opening and closing ----

void PosWindow::loadCustomerPanel() {
    if (!Prefs::isPosLogin || isCustomerInfoEntering)
        return;
    setPanelPage(*this, "PagePanelRight", 3);
    setControlText(*this, "stCustomerID", "0");
    isCustomerInfoEntering = true;
    isProductWindowOpening = false;
    clearCustomerInformation();
    // Every visit starts by viewing: New customer or Edit enables the form.
    enableControl(*this, "RectangleCustomerPanelCustomerInformation", false);
    const bool manager = Prefs::UserLevel >= 1;
    showControl(*this, "EditFieldCustomerCredit", manager);
    showControl(*this, "StaticTextCustomerPanelNote1", manager);
    refreshCustomerCredits();
    focusField(*this, "EditFieldSearchCustomer", true);
}

void PosWindow::unloadCustomerPanel() {
    if (!Prefs::isPosLogin || !isCustomerInfoEntering)
        return;
    setPanelPage(*this, "PagePanelRight", 1);
    isCustomerInfoEntering = false;
    focusProductSearch(*this);
}

bool PosWindow::cmdCustomer_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdCustomer_MouseUp(int, int) {
    if (!Prefs::isPosLogin) {
        platform::beep();
        return;
    }
    if (isRefunding)
        unloadRefundPanel();
    if (isCustomerInfoEntering)
        unloadCustomerPanel();
    else
        loadCustomerPanel();
}

void PosWindow::oInvoicePanelClose1_MouseEnter() {
    lightCloseMark(*this, "oInvoicePanelClose1", true);
}

void PosWindow::oInvoicePanelClose1_MouseExit() {
    lightCloseMark(*this, "oInvoicePanelClose1", false);
}

bool PosWindow::ssQuitInvoicePanel1_MouseDown(int, int) {
    return true;
}

void PosWindow::ssQuitInvoicePanel1_MouseUp(int, int) {
    unloadCustomerPanel();
}

// ---- the weighted search ----

QString posbehaviour::customerSearchSql(const QString& searchText, QVariantList& params) {
    // Words split at blanks and commas; empty words would match every customer, so they go.
    const QStringList words = posinvoices::customerSearchWords(searchText);
    if (words.isEmpty())
        return QString();
    // Each column a word is found in adds the word's length plus the column's bonus; the text
    // "all" also gives every customer 5. One read computes every score: what the user typed
    // reaches the statement only as bound, escaped patterns. The words come case-folded and every
    // column is compared through casefold(), so any letter matches in either case.
    static const std::pair<const char*, int> columns[] = {
        {"LastName", 5}, {"FirstName", 5}, {"Phone", 1}, {"Email", 1}, {"Company", 1}};
    QStringList terms;
    for (const QString& word : words) {
        const QString pattern = posinvoices::likeContains(word);
        const int n = static_cast<int>(word.toUcs4().size());
        for (const auto& [column, bonus] : columns) {
            terms << QStringLiteral("(CASE WHEN casefold(c.%1) LIKE ? ESCAPE '\\' THEN %2 ELSE 0 END)")
                         .arg(QLatin1String(column))
                         .arg(n + bonus);
            params << pattern;
        }
    }
    // A customer that holds no word in any of the columns scores nothing: one look at the
    // columns joined by blanks (which no word holds), folded once, passes over it before the
    // five are folded. The joined text is made in a select of its own (its LIMIT keeps the
    // engine from merging it into the next, which would fold it again for every word).
    QString prefilter;
    if (words.join(QString()) == QLatin1String("all")) {
        terms << QStringLiteral("5");
    } else {
        QStringList any;
        for (const QString& word : words) {
            any << QStringLiteral("c.joined LIKE ? ESCAPE '\\'");
            params << posinvoices::likeContains(word);
        }
        prefilter = " and (" + any.join(" or ") + ")";
    }
    // Equal scores keep the customers' order by ID. A customer without its search row is
    // never listed.
    return "select ID, FirstName, LastName, Phone, Email, Address, credit from (select c.ID, c.FirstName, "
           "c.LastName, c.Phone, c.Email, c.Address, c.credit, " +
           terms.join(" + ") +
           " as weight from (select *, casefold(ifnull(LastName, '') || ' ' || ifnull(FirstName, '') || ' ' || "
           "ifnull(Phone, '') || ' ' || ifnull(Email, '') || ' ' || ifnull(Company, '')) as joined from "
           "Customers where MarkDelete = 0 limit -1) c where 1" +
           prefilter +
           " and exists (select 1 from SearchCustomerTable s where s.id = c.ID)) where weight > 0 order by "
           "weight desc, ID";
}

void PosWindow::searchCustomer() {
    auto* field = control<platform::EditField>("EditFieldSearchCustomer");
    auto* list = control<platform::ListBox>("ListBoxCustomer");
    platform::Database* db = database();
    if (!field || !list || !db)
        return;
    auto* counter = control<platform::StaticText>("StaticText32");
    QVariantList params;
    const QString sql = customerSearchSql(field->text(), params);
    if (sql.isEmpty()) {
        ModUtil::PopulateListBox(list, counter, nullptr);
        return;
    }
    // A failed read keeps the rows listed before.
    auto rs = db->sqlSelect(sql, params);
    if (!rs)
        return;
    ModUtil::PopulateListBox(list, counter, rs.get());
    // The credit is money, shown as the payment page shows it (a credit that drifted below a
    // cent, stored before credits were kept in cents, shows as its cents).
    for (int row = 0; row < list->rowCount(); ++row)
        list->setCell(row, kCreditColumn, ModUtil::moneyText(platform::numericValue(list->cell(row, kCreditColumn))));
}

void PosWindow::refreshCustomerCredits() {
    auto* list = control<platform::ListBox>("ListBoxCustomer");
    platform::Database* db = database();
    if (!list || !db)
        return;
    // It runs after every sale: one statement, prepared once, reads each listed customer's row.
    platform::DatabaseStatement& credit = db->statement("select credit from Customers where ID = ?");
    for (int row = 0; row < list->rowCount(); ++row) {
        // A row that cannot be read keeps what it shows.
        credit.bindInteger(1, customerIDAt(*list, row)).selectEach([&](const platform::Database::SteppedRow& r) {
            list->setCell(row, kCreditColumn, ModUtil::moneyText(ModUtil::roundToCents(r.real(0))));
            return false;
        });
    }
}

void PosWindow::EditFieldSearchCustomer_GotFocus() {
    if (auto* field = control<platform::EditField>("EditFieldSearchCustomer"))
        field->selectAll();
}

void PosWindow::EditFieldSearchCustomer_TextChange() {
    // A customer being added or edited stays in the form, with what was typed, while the list
    // is searched again: Save still stores it.
    if (!customerFormHoldsInput())
        clearCustomerInformation();
    searchCustomer();
}

bool PosWindow::EditFieldSearchCustomer_KeyDown(const QString& key) {
    auto* list = control<platform::ListBox>("ListBoxCustomer");
    if (!list || !isReturnKey(key) || isFindingInvoice)
        return false;
    if (list->rowCount() == 1) {
        selectCustomer();
    } else if (list->rowCount() >= 2) {
        list->setListIndex(0);
        list->setFocus();
        list->view()->setFocus();
    }
    return false;
}

// ---- the result list ----

bool PosWindow::ListBoxCustomer_CellBackgroundPaint(QPainter& g, int row, int column) {
    auto* list = control<platform::ListBox>("ListBoxCustomer");
    if (!list)
        return false;
    QColor colour = row % 2 == 0 ? QColor("#FFFFFF") : QColor("#EEF4FE");
    if (list->selected(row))
        colour = QColor("#969696");
    // The attached customer's row is red, highlighted or not.
    if (currentCustomerID > 0 && customerIDAt(*list, row) == currentCustomerID)
        colour = QColor("#DF3321");
    g.fillRect(0, 0, list->columnWidth(column), list->defaultRowHeight(), colour);
    return true;
}

void PosWindow::ListBoxCustomer_Change() {
    auto* list = control<platform::ListBox>("ListBoxCustomer");
    if (!list || list->listIndex() < 0)
        return;
    // A stored customer picked while a new one was being added: the form is now that customer,
    // open for editing, so Save updates it and never stores a copy of it (its credit with it).
    if (customerFormHoldsInput() && isCustomerAdd) {
        isCustomerAdd = false;
        isCustomerUpdating = true;
    }
    fillCustomerInfo(customerIDAt(*list, list->listIndex()));
}

bool PosWindow::ListBoxCustomer_KeyDown(const QString& key) {
    auto* list = control<platform::ListBox>("ListBoxCustomer");
    if (list && isReturnKey(key) && !isFindingInvoice && list->listIndex() >= 0)
        selectCustomer();
    return false;
}

// The first click's selection change has loaded the customer already.
void PosWindow::ListBoxCustomer_DoubleClick() {}

// ---- attaching to the sale ----

void PosWindow::selectCustomer() {
    auto* list = control<platform::ListBox>("ListBoxCustomer");
    // A finished sale keeps the customer it was stored with.
    if (!list || refuseSaleChange())
        return;
    int row = list->listIndex();
    if (row < 0 && list->rowCount() == 1)
        row = 0;
    const auto detach = [this] {
        currentCustomerID = 0;
        showPaymentCustomer(*this, false);
        setControlText(*this, "stInvoiceCustomer", QString());
        setControlText(*this, "StaticTextSelectedCustomer", QString());
    };
    if (row < 0) {
        // No row to act on: with no customer attached the labels are cleared; an attached
        // customer is not dropped by a press that named nobody.
        if (currentCustomerID == 0)
            detach();
        else
            platform::beep();
        list->view()->viewport()->update();
        return;
    }
    const int id = customerIDAt(*list, row);
    if (id == currentCustomerID) {
        detach();
    } else {
        // The name and credit come from the stored customer, not from a list that may be
        // older than the last change.
        CustomersClass customer;
        if (!customer.loadCustomer(id) || customer.MarkDelete) {
            platform::msgBox("This customer no longer exists. Please search again.");
            return;
        }
        currentCustomerID = id;
        const QString name = customer.firstName + " " + customer.lastName;
        setControlText(*this, "stInvoiceCustomer", name);
        setControlText(*this, "StaticTextSelectedCustomer", "Selected: " + name);
        showPaymentCustomer(*this, true, name, ModUtil::moneyText(customer.credit));
    }
    list->view()->viewport()->update();
}

// ---- linking to a stored invoice ----

bool PosWindow::cmdCustomerAttachToInvoice_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdCustomerAttachToInvoice_MouseUp(int, int) {
    if (isFindingInvoice)
        linkCustomerToInvoice();
    else
        selectCustomer();
}

// True when the find page shows the invoice currentInvoiceID names as the one chosen: the
// highlighted row, or the single row that the finder loaded by itself.
bool PosWindow::isInvoiceChosenOnFindPage() const {
    auto* invoices = control<platform::ListBox>("ListBoxInvoice");
    if (!isFindingInvoice || currentInvoiceID <= 0 || !invoices)
        return false;
    for (int row = 0; row < invoices->rowCount(); ++row)
        if (static_cast<int>(invoices->cell(row, 0).toDouble()) == currentInvoiceID &&
            (invoices->selected(row) || invoices->rowCount() == 1))
            return true;
    return false;
}

void PosWindow::linkCustomerToInvoice() {
    auto* list = control<platform::ListBox>("ListBoxCustomer");
    App* app = App::instance();
    platform::Database* db = database();
    if (!list || !db)
        return;
    const int row = list->listIndex();
    if (row < 0) {
        platform::msgBox("Please select a customer to link to the invoice.");
        return;
    }
    if (!isInvoiceChosenOnFindPage()) {
        platform::msgBox("Please choose an invoice on the find invoice page first.");
        return;
    }
    const int newID = customerIDAt(*list, row);
    const QString name = list->cell(row, 1) + " " + list->cell(row, 2);
    const QString number = ModUtil::formatInvoiceNumber(currentInvoiceID);

    auto invoice = db->sqlSelect("Select customerid from Invoice where id = ?", {currentInvoiceID});
    if (!invoice) {
        app->DisplayDatabaseError(false);
        return;
    }
    if (invoice->eof()) {
        platform::msgBox("Invoice " + number + " was not found.");
        return;
    }
    const int oldID = invoice->field("customerID").integerValue();
    QString oldName;
    if (oldID > 0) {
        auto old = db->sqlSelect("Select firstName, lastName from Customers where id = ?", {oldID});
        if (!old) {
            app->DisplayDatabaseError(false);
            return;
        }
        if (!old->eof())
            oldName = old->field("FirstName").stringValue() + " " + old->field("LastName").stringValue();
    }

    bool link = false;
    if (oldID <= 0) {
        link = WindowConfirmation::ask("Click Yes to link " + name + " to Invoice " + number);
    } else if (oldID == newID) {
        platform::msgBox(name + " is already attached to Invoice " + number);
        return;
    } else {
        link = WindowConfirmation::ask("This invoice is currently linked to customer: " + oldName +
                                       ". Do you want to replace it with " + name);
    }
    if (!link)
        return;

    {
        platform::Database::SaveScope scope(*db);
        db->sqlExecute("update Invoice set CustomerID = ? where id = ?", {newID, currentInvoiceID});
        if (db->error()) {
            app->DisplayDatabaseError(true);
            return;
        }
        if (!scope.finish()) {
            app->DisplayDatabaseError(true);
            return;
        }
    }
    platform::msgBox(name + " is now attached to Invoice " + number);
    currentCustomerID = newID;
    showPaymentCustomer(*this, false);
    CustomersClass customer;
    if (currentCustomerID > 0 && customer.loadCustomer(currentCustomerID))
        showPaymentCustomer(*this, true, customer.firstName + " " + customer.lastName,
                            ModUtil::moneyText(customer.credit));
}

// ---- the customer's invoices ----

bool PosWindow::cmdCustomerShowRelatedInvoices_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdCustomerShowRelatedInvoices_MouseUp(int, int) {
    auto* list = control<platform::ListBox>("ListBoxCustomer");
    if (!list || list->listIndex() < 0)
        return;
    const int customerID = customerIDAt(*list, list->listIndex());
    // The cashier who keeps the sale at the start-over question stays on the customer page.
    if (loadFindInvoicePanel())
        findInvoiceByCustomerID(customerID);
}
