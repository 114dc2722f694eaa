// The invoice finders of the find-invoice page: one invoice with its refund chain, held and
// outstanding invoices, today's or recent invoices, one customer's invoices and the invoices
// of the customers a name search weighs; each fills the invoice list the same way.
#include <QRegularExpression>

#include "app/App.h"
#include "common/ListRows.h"
#include "common/ModUtil.h"
#include "platform/CaseFold.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ListBox.h"
#include "platform/StaticText.h"
#include "register/PosWindow_Behaviour.h"
#include "register/PosWindow_InvoiceList.h"

using namespace posbehaviour;

namespace posinvoices {

QString refundableExpression() {
    // The invoice is refundable when it is a sale or a refund and no later invoice of its
    // refund chain exists: the chain's newest relation row names it. An invoice without a
    // relation row is its own chain.
    return QStringLiteral(
        "case when i.InvoiceType in (0, 3, 6) and i.ID = coalesce((select r2.NewInvoiceID from "
        "InvoiceRelation r2 "
        "where r2.OriginalInvoiceID = coalesce((select r.OriginalInvoiceID from InvoiceRelation r "
        "where r.NewInvoiceID = i.ID order by r.ID limit 1), i.ID) order by r2.ID desc limit 1), i.ID) "
        "then '1' else '0' end");
}

QString listSelect() {
    // The fourteen columns of the invoice list, in column order; column 11 is the marker.
    return "select i.ID, i.InvoiceType, i.CreationDate, i.InvoiceSubTotal, i.TaxApplied, i.InvoiceTotal, "
           "i.PaymentType, i.PaymentAmount, i.ChangeAmount, i.CreditCardNumber, i.UserID, " +
           refundableExpression() + ", i.CustomerID, i.CustomerID from Invoice i ";
}

QString likeContains(const QString& word) {
    QString pattern = word;
    pattern.replace("\\", "\\\\").replace("%", "\\%").replace("_", "\\_");
    return "%" + pattern + "%";
}

QStringList customerSearchWords(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[ ,]"));
    return platform::foldCase(text.trimmed()).split(separators, Qt::SkipEmptyParts);
}

} // namespace posinvoices

namespace {

platform::Database* database() {
    App* app = App::instance();
    return app && app->posDB ? app->posDB.get() : nullptr;
}

// The busy indicator while a finder runs.
QString dayStart(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

QString heldCondition(bool admitHeld) {
    return admitHeld ? QString() : QStringLiteral(" and i.InvoiceType <> 4");
}

void reportDatabaseError() {
    if (App* app = App::instance())
        app->DisplayDatabaseError(false);
}

// A finder's select stepped straight into the list's rows. A select the database refused is
// reported; the list then keeps its rows, or comes out empty where the finder asks (it no longer
// stands for the search).
void showFound(PosWindow& w, platform::Database& db, const QString& sql, const QVariantList& params,
               bool emptyOnFailure) {
    auto* list = w.control<platform::ListBox>("ListBoxInvoice");
    if (!list)
        return;
    auto rows = ModUtil::selectListRows(db, *list, sql, params);
    if (!rows) {
        reportDatabaseError();
        if (!emptyOnFailure)
            return;
    }
    w.fillInvoiceList(rows ? &*rows : nullptr);
}

} // namespace

void PosWindow::fillInvoiceList(platform::ListBox::Rows* rows) {
    auto* list = control<platform::ListBox>("ListBoxInvoice");
    if (!list)
        return;
    ModUtil::populateListRows(list, control<platform::StaticText>("StaticTextInvoiceCount"), rows);
    if (auto* lines = control<platform::ListBox>("ListBoxLine"))
        lines->deleteAllRows();
    if (list->rowCount() == 1) {
        const QString marker = list->cell(0, posinvoices::ColRefundable);
        addInvoiceLine(list->cell(0, posinvoices::ColID), marker);
        isRefundableInvoice = marker == QLatin1String("1");
    }
}

void PosWindow::findInvoice(int invoiceID, bool admitHeld) {
    platform::Database* db = database();
    if (!db)
        return;
    const BusyWheel busy(*this);
    auto relation = db->sqlSelect("select OriginalInvoiceID from InvoiceRelation where NewInvoiceID = ? "
                                  "order by ID limit 1",
                                  {invoiceID});
    if (!relation) {
        reportDatabaseError();
        return;
    }
    Refund_OriginalInvoiceID = relation->eof() ? 0 : relation->field("OriginalInvoiceID").integerValue();
    // Ordered by number, so the chain reads oldest first whatever index the engine uses.
    showFound(*this, *db,
              posinvoices::listSelect() +
                  "where i.ID in (select NewInvoiceID from InvoiceRelation where OriginalInvoiceID = ?)" +
                  heldCondition(admitHeld) + " order by i.ID",
              {Refund_OriginalInvoiceID}, true);
}

void PosWindow::findSavedInvoice() {
    platform::Database* db = database();
    if (!db)
        return;
    const BusyWheel busy(*this);
    showFound(*this, *db,
              posinvoices::listSelect() +
                  "where i.InvoiceType in (4, 5) order by i.CreationDate desc, i.ID desc limit 500",
              {}, false);
}

void PosWindow::findInvoiceByDate(bool admitHeld, int mode) {
    platform::Database* db = database();
    if (!db)
        return;
    const BusyWheel busy(*this);
    const QDate today = platform::currentDate();
    const QDate from = mode == 2 ? today.addDays(-14) : today;
    showFound(*this, *db,
              posinvoices::listSelect() + "where i.CreationDate >= ?" + heldCondition(admitHeld) +
                  " order by i.CreationDate desc, i.ID desc",
              {dayStart(from)}, false);
}

void PosWindow::findInvoiceByCustomerID(int customerID) {
    platform::Database* db = database();
    if (!db)
        return;
    const BusyWheel busy(*this);
    showFound(*this, *db,
              posinvoices::listSelect() +
                  "where i.CreationDate >= ? and i.CustomerID = ? order by i.CreationDate desc, i.ID desc",
              {dayStart(platform::currentDate().addDays(-720)), customerID}, false);
}

void PosWindow::findInvoiceByCustomer(const QString& name, bool admitHeld) {
    platform::Database* db = database();
    if (!db)
        return;
    const BusyWheel busy(*this);
    // The customers the panel's weighted search would list, read in the same statement; a
    // search of no words finds nobody.
    QVariantList params;
    const QString customers = posbehaviour::customerSearchSql(name, params);
    if (customers.isEmpty()) {
        fillInvoiceList(nullptr);
        return;
    }
    showFound(*this, *db,
              posinvoices::listSelect() + "where i.CustomerID in (select ID from (" + customers + "))" +
                  heldCondition(admitHeld) + " order by i.ID",
              params, true);
}
