// The register's customer form: loading and clearing it, its keyboard ring and duplicate-name
// mark, and its buttons New customer, Edit, Delete, Cancel and Save.
//
// Modes of the form (Save reads them):
//   idle  - box disabled, a customer only shown: loadCustomerPanel, Cancel, Delete, Save;
//   add   - box enabled, isCustomerAdd, hidden id "0": cmdCustomerNewCustomer_MouseUp;
//   edit  - box enabled, isCustomerUpdating, hidden id of the customer: cmdCustomerEdit_MouseUp.
#include <QGuiApplication>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "model/ModDatabase.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/EditField.h"
#include "platform/KeyCodes.h"
#include "platform/KeyboardState.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/StaticText.h"
#include "register/PosWindow_Behaviour.h"

using namespace posbehaviour;
namespace Prefs = ModAppProperties;

namespace {

constexpr int EventCustomerCreditChanged = 40;

// The form's text fields and the column each shows, in the order a load fills them.
const std::pair<const char*, const char*> kFields[] = {
    {"EditFieldCustomerFirstName", "FirstName"},
    {"EditFieldCustomerLastName", "LastName"},
    {"EditFieldCustomerPhone", "Phone"},
    {"EditFieldCustomerAddress", "Address"},
    {"EditFieldCustomerEmail", "Email"},
    {"EditFieldCustomerIDNumber", "idNumber"},
    {"EditFieldCustomerIssuedRenewed", "issuedDate"},
    {"EditFieldCustomerIssuedExpires", "expiresDate"},
    {"EditFieldCustomerCompany", "Company"},
    {"EditFieldCustomerNote", "Note"},
};

QString text(const PosWindow& w, const char* name) {
    if (auto* field = w.control<platform::EditField>(name))
        return field->text();
    if (auto* label = w.control<platform::StaticText>(name))
        return label->text();
    return QString();
}

int shownCustomerID(const PosWindow& w) {
    return static_cast<int>(text(w, "stCustomerID").toDouble());
}

bool shiftDown() {
    return platform::KeyboardState::asyncKeyDown(platform::KeyCodes::Shift) ||
           (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
}

// One field of the keyboard ring: where Return, Enter or Tab lead, and which name check runs.
enum class Check { None, BeforeMove, AfterMove };
struct RingStep {
    const char* field;
    const char* forward;
    const char* backward; // null: the focus stays
    bool takesReturn;
    Check check;
};
const RingStep kRing[] = {
    {"EditFieldCustomerFirstName", "EditFieldCustomerLastName", "EditFieldCustomerAddress", true,
     Check::BeforeMove},
    {"EditFieldCustomerLastName", "EditFieldCustomerPhone", "EditFieldCustomerFirstName", true,
     Check::AfterMove},
    {"EditFieldCustomerPhone", "EditFieldCustomerIDNumber", "EditFieldCustomerLastName", true, Check::None},
    {"EditFieldCustomerIDNumber", "EditFieldCustomerIssuedRenewed", "EditFieldCustomerPhone", true,
     Check::None},
    {"EditFieldCustomerIssuedRenewed", "EditFieldCustomerIssuedExpires", "EditFieldCustomerIDNumber", true,
     Check::None},
    {"EditFieldCustomerIssuedExpires", "EditFieldCustomerCompany", "EditFieldCustomerIssuedRenewed", true,
     Check::None},
    {"EditFieldCustomerCompany", "EditFieldCustomerEmail", "EditFieldCustomerIssuedExpires", true,
     Check::None},
    {"EditFieldCustomerEmail", "EditFieldCustomerAddress", "EditFieldCustomerCompany", true, Check::None},
    {"EditFieldCustomerAddress", "EditFieldCustomerNote", nullptr, false, Check::None},
    {"EditFieldCustomerNote", "EditFieldCustomerCredit", "EditFieldCustomerAddress", false, Check::None},
    {"EditFieldCustomerCredit", "EditFieldCustomerFirstName", "EditFieldCustomerNote", false, Check::None},
};

// Puts the insertion point after the field's last character.
void caretToEnd(const PosWindow& w, const char* name) {
    if (auto* field = w.control<platform::EditField>(name))
        field->setSelection(static_cast<int>(field->text().size()), 0);
}

// The error of a write that did not go through, shown once: the database's own message, or
// the reason when the row had changed under the form.
void reportFailedWrite(platform::Database& db) {
    if (db.error())
        App::instance()->DisplayDatabaseError(true);
    else
        platform::msgBox("The customer was changed or removed meanwhile. Nothing was saved.");
}

QString creditEventText(const PosWindow& w, double oldCredit) {
    return "Customer: " + text(w, "EditFieldCustomerFirstName") + " " + text(w, "EditFieldCustomerLastName") +
           ", From: " + ModUtil::moneyText(oldCredit) + " to " +
           text(w, "EditFieldCustomerCredit");
}

// Sets the customer search text, which clears the form and searches again; the same text
// searches again too, so the list shows what was just stored.
void setCustomerSearchText(PosWindow& w, const QString& searchText) {
    auto* field = w.control<platform::EditField>("EditFieldSearchCustomer");
    if (!field)
        return;
    if (field->text() == searchText)
        w.EditFieldSearchCustomer_TextChange();
    else
        field->setText(searchText);
}

// Writes the form over the stored row of the customer it shows. The credit is written only when
// `writeCredit`; a changed credit is logged. False after a failure (already reported).
bool updateCustomer(PosWindow& w, bool writeCredit) {
    platform::Database& db = *App::instance()->posDB;
    const int id = shownCustomerID(w);
    auto row = db.sqlSelect("select * from Customers where ID = ?", {id});
    if (!row) {
        App::instance()->DisplayDatabaseError(false);
        return false;
    }
    if (row->eof()) {
        platform::msgBox("This customer no longer exists. Nothing was saved.");
        return false;
    }
    const double oldCredit = ModUtil::roundToCents(row->field("Credit").doubleValue());
    const double newCredit = ModUtil::MoneyToDouble(text(w, "EditFieldCustomerCredit"));

    platform::Database::SaveScope scope(db);
    row->edit();
    for (const auto& [field, column] : kFields)
        row->setField(column, text(w, field));
    if (writeCredit)
        row->setField("credit", newCredit);
    if (!row->update()) {
        reportFailedWrite(db);
        return false;
    }
    if (writeCredit && newCredit != oldCredit)
        ModDatabase::addUserEvent(EventCustomerCreditChanged, creditEventText(w, oldCredit));
    if (db.error() || scope.failed()) {
        App::instance()->DisplayDatabaseError(true);
        return false;
    }
    if (!scope.finish()) {
        App::instance()->DisplayDatabaseError(true);
        return false;
    }
    return true;
}

} // namespace

// ---- loading and clearing ----

void PosWindow::fillCustomerInfo(int customerID) {
    platform::Database* db = App::instance() ? App::instance()->posDB.get() : nullptr;
    showControl(*this, "stCustomerNameError", false);
    if (!db)
        return;
    auto rs = db->sqlSelect("Select id, firstName, lastName, phone, email, address, idNumber, issuedDate, "
                            "expiresDate, Company, Note, credit from customers where id = ?",
                            {customerID});
    if (!rs) {
        setControlText(*this, "stCustomerID", "0");
        return;
    }
    // A customer gone since the list was filled leaves an empty form rather than another's data.
    if (rs->eof()) {
        clearCustomerInformation();
        return;
    }
    setControlText(*this, "stCustomerID", QString::number(customerID));
    for (const auto& [field, column] : kFields)
        setControlText(*this, field, rs->field(column).stringValue());
    // Shown as the payment page shows money, so an untouched credit reads back as the amount
    // stored, cents included also with Hide decimal on.
    customerCreditShown = ModUtil::moneyText(rs->field("credit").doubleValue());
    setControlText(*this, "EditFieldCustomerCredit", customerCreditShown);
}

void PosWindow::clearCustomerInformation() {
    for (const auto& entry : kFields)
        setControlText(*this, entry.first, QString());
    setControlText(*this, "stCustomerID", "0");
    customerCreditShown = QStringLiteral("0");
    setControlText(*this, "EditFieldCustomerCredit", customerCreditShown);
}

// ---- the duplicate-name mark ----

bool PosWindow::isCustomerNameExist(const QString& firstName, const QString& lastName, int customerID) {
    platform::Database* db = App::instance() ? App::instance()->posDB.get() : nullptr;
    if (!db)
        return false;
    auto rs =
        customerID > 0
            ? db->sqlSelect("Select count(*) as num from Customers where ID <> ? and firstName = ? "
                            "and lastName = ?",
                            {customerID, firstName, lastName})
            : db->sqlSelect("Select count(*) as num from Customers where firstName = ? and lastName = ?",
                            {firstName, lastName});
    return rs && !rs->eof() && rs->field("num").integerValue() > 0;
}

// The name check of one name field: the mark shows while another customer has both names.
static void checkCustomerName(PosWindow& w, const char* field) {
    if (text(w, field).trimmed().isEmpty()) {
        showControl(w, "stCustomerNameError", false);
        return;
    }
    showControl(w, "stCustomerNameError",
                w.isCustomerNameExist(text(w, "EditFieldCustomerFirstName"),
                                      text(w, "EditFieldCustomerLastName"), shownCustomerID(w)));
}

// ---- keys and focus ----

// Return, Enter and Tab move along the ring (Shift goes back); true when the key was taken.
static bool ringKey(PosWindow& w, const char* field, const QString& key) {
    const ushort code = key.isEmpty() ? 0 : key.at(0).unicode();
    for (const RingStep& step : kRing) {
        if (qstrcmp(step.field, field) != 0)
            continue;
        if (!(code == 9 || (step.takesReturn && (code == 13 || code == 3))))
            return false;
        if (shiftDown()) {
            if (step.backward)
                focusField(w, step.backward, false);
            return true;
        }
        if (step.check == Check::BeforeMove)
            checkCustomerName(w, field);
        const char* next = step.forward;
        // The credit field is hidden below manager level: the ring closes without it.
        if (auto* target = w.control<platform::EditField>(next); target && target->isHidden())
            next = "EditFieldCustomerFirstName";
        focusField(w, next, false);
        if (step.check == Check::AfterMove)
            checkCustomerName(w, field);
        return true;
    }
    return false;
}

bool PosWindow::EditFieldCustomerFirstName_KeyDown(const QString& key) {
    return ringKey(*this, "EditFieldCustomerFirstName", key);
}
bool PosWindow::EditFieldCustomerLastName_KeyDown(const QString& key) {
    return ringKey(*this, "EditFieldCustomerLastName", key);
}
bool PosWindow::EditFieldCustomerPhone_KeyDown(const QString& key) {
    return ringKey(*this, "EditFieldCustomerPhone", key);
}
bool PosWindow::EditFieldCustomerIDNumber_KeyDown(const QString& key) {
    return ringKey(*this, "EditFieldCustomerIDNumber", key);
}
bool PosWindow::EditFieldCustomerIssuedRenewed_KeyDown(const QString& key) {
    return ringKey(*this, "EditFieldCustomerIssuedRenewed", key);
}
bool PosWindow::EditFieldCustomerIssuedExpires_KeyDown(const QString& key) {
    return ringKey(*this, "EditFieldCustomerIssuedExpires", key);
}
bool PosWindow::EditFieldCustomerCompany_KeyDown(const QString& key) {
    return ringKey(*this, "EditFieldCustomerCompany", key);
}
bool PosWindow::EditFieldCustomerEmail_KeyDown(const QString& key) {
    return ringKey(*this, "EditFieldCustomerEmail", key);
}
bool PosWindow::EditFieldCustomerAddress_KeyDown(const QString& key) {
    return ringKey(*this, "EditFieldCustomerAddress", key);
}
bool PosWindow::EditFieldCustomerNote_KeyDown(const QString& key) {
    return ringKey(*this, "EditFieldCustomerNote", key);
}
bool PosWindow::EditFieldCustomerCredit_KeyDown(const QString& key) {
    return ringKey(*this, "EditFieldCustomerCredit", key);
}

void PosWindow::EditFieldCustomerFirstName_GotFocus() {
    caretToEnd(*this, "EditFieldCustomerFirstName");
    checkCustomerName(*this, "EditFieldCustomerFirstName");
}
void PosWindow::EditFieldCustomerLastName_GotFocus() {
    checkCustomerName(*this, "EditFieldCustomerLastName");
    caretToEnd(*this, "EditFieldCustomerLastName");
}
void PosWindow::EditFieldCustomerFirstName_LostFocus() {
    checkCustomerName(*this, "EditFieldCustomerFirstName");
}
void PosWindow::EditFieldCustomerLastName_LostFocus() {
    checkCustomerName(*this, "EditFieldCustomerLastName");
}
void PosWindow::EditFieldCustomerPhone_GotFocus() {
    caretToEnd(*this, "EditFieldCustomerPhone");
}
void PosWindow::EditFieldCustomerIDNumber_GotFocus() {
    caretToEnd(*this, "EditFieldCustomerIDNumber");
}
void PosWindow::EditFieldCustomerIssuedRenewed_GotFocus() {
    caretToEnd(*this, "EditFieldCustomerIssuedRenewed");
}
void PosWindow::EditFieldCustomerIssuedExpires_GotFocus() {
    caretToEnd(*this, "EditFieldCustomerIssuedExpires");
}
void PosWindow::EditFieldCustomerCompany_GotFocus() {
    caretToEnd(*this, "EditFieldCustomerCompany");
}
void PosWindow::EditFieldCustomerEmail_GotFocus() {
    caretToEnd(*this, "EditFieldCustomerEmail");
}
void PosWindow::EditFieldCustomerAddress_GotFocus() {
    caretToEnd(*this, "EditFieldCustomerAddress");
}
void PosWindow::EditFieldCustomerNote_GotFocus() {
    caretToEnd(*this, "EditFieldCustomerNote");
}
void PosWindow::EditFieldCustomerCredit_GotFocus() {
    caretToEnd(*this, "EditFieldCustomerCredit");
}

// ---- New customer, Edit, Delete, Cancel ----

bool PosWindow::cmdCustomerNewCustomer_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdCustomerNewCustomer_MouseUp(int, int) {
    enableControl(*this, "RectangleCustomerPanelCustomerInformation", true);
    isCustomerAdd = true;
    isCustomerUpdating = false;
    clearCustomerInformation();
    focusField(*this, "EditFieldCustomerFirstName", true);
}

bool PosWindow::cmdCustomerEdit_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdCustomerEdit_MouseUp(int, int) {
    auto* list = control<platform::ListBox>("ListBoxCustomer");
    if (!list || list->listIndex() < 0)
        return;
    const int id = static_cast<int>(list->cell(list->listIndex(), 0).toDouble());
    enableControl(*this, "RectangleCustomerPanelCustomerInformation", true);
    fillCustomerInfo(id);
    isCustomerAdd = false;
    isCustomerUpdating = true;
    focusField(*this, "EditFieldCustomerFirstName", false);
}

bool PosWindow::cmdCustomerDelete_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdCustomerDelete_MouseUp(int, int) {
    const int id = shownCustomerID(*this);
    platform::Database* db = App::instance() ? App::instance()->posDB.get() : nullptr;
    if (id == 0 || !db)
        return;
    if (platform::msgBox("Are you sure you want to delete this record?", 36) != platform::MsgYes)
        return;
    {
        platform::Database::SaveScope scope(*db);
        db->sqlExecute("update Customers set MarkDelete = 1 where id = ?", {id});
        if (db->error() || !scope.finish()) {
            App::instance()->DisplayDatabaseError(true);
            return;
        }
    }
    enableControl(*this, "RectangleCustomerPanelCustomerInformation", false);
    clearCustomerInformation();
    setCustomerSearchText(*this, QString());
    // Only the customer deleted leaves the sale: another one attached to it stays.
    if (id == currentCustomerID) {
        currentCustomerID = 0;
        setControlText(*this, "StaticTextSelectedCustomer", QString());
        selectCustomer();
    }
    setControlText(*this, "stCustomerID", "0");
}

bool PosWindow::cmdCustomerCancel_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdCustomerCancel_MouseUp(int, int) {
    enableControl(*this, "RectangleCustomerPanelCustomerInformation", false);
    clearCustomerInformation();
    setControlText(*this, "stCustomerID", "0");
    isCustomerAdd = false;
    isCustomerUpdating = false;
    // No row stays highlighted beside the emptied form: a press on any row shows its customer.
    if (auto* list = control<platform::ListBox>("ListBoxCustomer"))
        list->setListIndex(-1);
}

// ---- Save ----

bool PosWindow::saveCustomer() {
    App* app = App::instance();
    if (!app || !app->posDB)
        return false;
    platform::Database& db = *app->posDB;
    const BusyWheel busy(*this);
    // A new customer's credit is only what a manager typed for this customer: a credit the form
    // was given by a load is never stored a second time.
    const double credit =
        customerCreditTyped() ? ModUtil::MoneyToDouble(text(*this, "EditFieldCustomerCredit")) : 0.0;

    platform::Database::SaveScope scope(db);
    const int id = ModDatabase::getMaxTableID("Customers") + 1;
    platform::DatabaseRecord rec;
    rec.integerColumn("ID", id);
    rec.column("FirstName", text(*this, "EditFieldCustomerFirstName"));
    rec.column("LastName", text(*this, "EditFieldCustomerLastName"));
    rec.column("Phone", text(*this, "EditFieldCustomerPhone"));
    rec.column("Email", text(*this, "EditFieldCustomerEmail"));
    rec.column("Address", text(*this, "EditFieldCustomerAddress"));
    rec.dateColumn("CreationDate", platform::currentDateTime());
    rec.booleanColumn("MarkDelete", false);
    rec.column("idNumber", text(*this, "EditFieldCustomerIDNumber"));
    rec.column("issuedDate", text(*this, "EditFieldCustomerIssuedRenewed"));
    rec.column("expiresDate", text(*this, "EditFieldCustomerIssuedExpires"));
    rec.column("Company", text(*this, "EditFieldCustomerCompany"));
    rec.column("Note", text(*this, "EditFieldCustomerNote"));
    rec.doubleColumn("credit", credit);
    if (!db.insertRecord("Customers", rec)) {
        app->DisplayDatabaseError(true);
        return false;
    }
    ModDatabase::insertCustomerSearchTable(id);
    if (credit != 0.0)
        ModDatabase::addUserEvent(EventCustomerCreditChanged, creditEventText(*this, 0.0));
    if (db.error() || scope.failed()) {
        app->DisplayDatabaseError(true);
        return false;
    }
    if (!scope.finish()) {
        app->DisplayDatabaseError(true);
        return false;
    }
    return true;
}

bool PosWindow::cmdCustomerAdd_MouseDown(int, int) {
    return true;
}

void PosWindow::cmdCustomerAdd_MouseUp(int, int) {
    if (!isCustomerAdd && !isCustomerUpdating)
        return;
    // A credit counts as typed only when a manager changed what the form showed; a text that is
    // no amount is sent back before anything is written, the form and its mode kept.
    const QString creditText = text(*this, "EditFieldCustomerCredit");
    const bool creditEdited = customerCreditTyped();
    if (creditEdited &&
        !ModUtil::readNumberOrSay(creditText, {.name = "Credit",
                                               .notANumber = "The credit \"" + creditText +
                                                             "\" is not an amount. Please enter a number.",
                                               .cents = true}))
        return;
    // A customer without any name could never be told from another: nothing is written.
    if (text(*this, "EditFieldCustomerFirstName").trimmed().isEmpty() &&
        text(*this, "EditFieldCustomerLastName").trimmed().isEmpty()) {
        platform::msgBox("Please enter the customer's first or last name.");
        return;
    }
    // Edit mode whose customer could not be loaded (removed since the list was filled) has no
    // row to write.
    if (!isCustomerAdd && shownCustomerID(*this) <= 0) {
        platform::msgBox("This customer no longer exists. Nothing was saved.");
        return;
    }
    // A store that fails has said why; the form keeps its input and its mode for another Save.
    if (isCustomerAdd ? !saveCustomer() : !updateCustomer(*this, creditEdited))
        return;
    isCustomerAdd = false;
    isCustomerUpdating = false;
    setCustomerSearchText(*this, text(*this, "EditFieldCustomerFirstName") + " " +
                                     text(*this, "EditFieldCustomerLastName"));
    enableControl(*this, "RectangleCustomerPanelCustomerInformation", false);
    clearCustomerInformation();
}

bool PosWindow::customerFormHoldsInput() const {
    // The flags outlive a Delete and a new visit to the panel; only an open form holds input.
    const QWidget* box = controlWidget("RectangleCustomerPanelCustomerInformation");
    return (isCustomerAdd || isCustomerUpdating) && box && !box->testAttribute(Qt::WA_Disabled);
}

bool PosWindow::customerCreditTyped() const {
    // Only a manager sees the credit field.
    return Prefs::UserLevel >= 1 && text(*this, "EditFieldCustomerCredit") != customerCreditShown;
}
