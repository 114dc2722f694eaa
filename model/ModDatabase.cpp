// Data-access helpers: new IDs, the invoice, line, payment and relation inserts, payment sums
// and the custom invoice counter.
#include "model/ModDatabase.h"

#include <QRegularExpression>
#include <QSet>

#include "app/App.h"
#include "common/StoredMoney.h"
#include "model/Invoice.h"
#include "model/InvoiceItem.h"
#include "model/ModDatabase_Internal.h"
#include "platform/DatabaseStatement.h"

namespace ModDatabase {

namespace detail {

platform::Database& db() {
    return *App::instance()->posDB;
}

bool insertAndCommit(const QString& table, const platform::DatabaseRecord& record) {
    return insertRow(table, record, true);
}

bool insertRow(const QString& table, const platform::DatabaseRecord& record, bool commit) {
    return reportOrCommit(db().insertRecord(table, record), commit);
}

bool reportOrCommit(bool written, bool commit) {
    platform::Database& d = db();
    if (written && commit)
        d.commit();
    // A row that the engine refused, or that could not be committed, is reported, and what
    // was pending is rolled back rather than left for a later commit to store.
    if (d.error()) {
        App::instance()->DisplayDatabaseError(true);
        return false;
    }
    return true;
}

bool executeAndCommit(const QString& sql, const QVariantList& params) {
    platform::Database& d = db();
    d.sqlExecute(sql, params);
    // A failed statement keeps its error state for the caller's message.
    if (d.error())
        return false;
    d.commit();
    return !d.error();
}

} // namespace detail

using detail::db;

namespace {

// A column that keeps naming a table's IDs after its row is removed. Each is indexed (see
// Schema::lookupIndexStatements), so its highest value is one index read; a column that names
// IDs as text is read cast to a number, through an index on that very expression; a column
// indexed only where it names a row (a partial index) is read under that same condition.
struct Referrer {
    const char* table;
    const char* column;
    const char* where = nullptr;
};

const QHash<QString, std::vector<Referrer>>& referrers() {
    static const QHash<QString, std::vector<Referrer>> map{
        {"product",
         {{"Inventory", "ProductID"},
          {"InventoryMovement", "ProductID"},
          {"MatrixProfile", "ProductID"},
          {"SearchTable", "id"},
          {"InvoiceItem", "ProductID"},
          {"POItem", "productID"},
          {"ProductShortCut", "ProductID"},
          {"ProductShortCutListView", "ProductID"},
          {"ProductModification", "cast(ProductID as integer)"}}},
        {"customers",
         {{"Invoice", "CustomerID"}, {"SearchCustomerTable", "id"}, {"Orders", "CustomerID"}}},
        {"invoice",
         {{"InvoiceItem", "InvoiceID"},
          {"Payment", "InvoiceID"},
          {"InvoiceRelation", "NewInvoiceID"},
          {"InvoiceRelation", "PreviousInvoiceID"},
          {"InvoiceRelation", "OriginalInvoiceID"},
          {"InventoryMovement", "SaleInvoiceID", "SaleInvoiceID > 0"}}},
        {"user",
         {{"UserEvent", "UserID"},
          {"Invoice", "UserID"},
          {"InvoiceItem", "UserID"},
          {"Inventory", "UserID"},
          {"InventoryMovement", "UserID"},
          {"Product", "UserID"},
          {"PO", "userID"},
          {"ProductModification", "ModUserID"}}},
        {"supplierinfo", {{"Inventory", "SupplierID"}, {"PO", "supplierID"}}},
        {"po", {{"POItem", "poID"}}},
        {"inventory", {{"InventoryMovement", "InventoryID"}}},
        {"matrixprofile",
         {{"MatrixSize", "ProfileID"}, {"MatrixColor", "ProfileID"}, {"MatrixData", "ProfileID"}}},
        {"matrixsize", {{"MatrixData", "SizeID"}}},
        {"matrixcolor", {{"MatrixData", "ColorID"}}},
    };
    return map;
}

bool isPlainName(const QString& name) {
    static const QRegularExpression plain("^[A-Za-z_][A-Za-z0-9_]*$");
    return plain.match(name).hasMatch();
}

qint64 firstValue(const QString& sql) {
    auto rs = db().sqlSelect(sql);
    return rs && !rs->eof() ? rs->idxField(1).int64Value() : 0;
}

// The open file's tables, lower-cased. Every sale's number asks, so they are read again only
// when the file's schema changed since (its version counts every table made or dropped) or
// another file is open.
// Each read of them counts in readsOfTables, so what is made from them can be made again.
quint64 readsOfTables = 0;
const QSet<QString>& existingTables() {
    static QSet<QString> names;
    static QString file;
    static qint64 version = -1;
    const qint64 now = firstValue("pragma schema_version");
    if (now == version && file == db().databaseFile())
        return names;
    ++readsOfTables;
    names.clear();
    auto rs = db().sqlSelect("select name from sqlite_master where type = 'table'");
    for (; rs && !rs->eof(); rs->moveNext())
        names.insert(rs->field("name").stringValue().toLower());
    // A failed read is not kept: the next call reads again.
    file = db().databaseFile();
    version = rs ? now : -1;
    return names;
}

// The select of a referrer's highest value. The engine answers max() from an index only for a
// plain column of a whole index; an expression's highest value, or one under a partial index's
// condition, is read as the first row in descending order, which its index gives without a scan
// (a NULL sorts last, as max() leaves it out).
QString highestOf(const Referrer& r) {
    if (r.where)
        return QString("select * from (select %1 from %2 where %3 order by %1 desc limit 1)")
            .arg(r.column, r.table, r.where);
    if (!QString(r.column).startsWith("cast("))
        return QString("select max(%1) from %2").arg(r.column, r.table);
    return QString("select * from (select %1 from %2 order by %1 desc limit 1)").arg(r.column, r.table);
}

} // namespace

int getMaxTableID(const QString& tableName) {
    // Table names are the program's own constants; anything else cannot name a table.
    if (!isPlainName(tableName))
        return 0;
    const auto found = referrers().find(tableName.toLower());
    if (found == referrers().end())
        return static_cast<int>(firstValue("select max(ID) as num from " + tableName));

    const QSet<QString>& tables = existingTables();
    if (!tables.contains(tableName.toLower()))
        return 0;
    // The select depends only on the tables there are: made once for each read of them (every
    // sale's number asks).
    static QHash<QString, QString> selects;
    static quint64 madeFrom = 0;
    if (madeFrom != readsOfTables) {
        selects.clear();
        madeFrom = readsOfTables;
    }
    QString& select = selects[tableName];
    if (select.isEmpty()) {
        QStringList parts{"select max(ID) as n from " + tableName};
        for (const Referrer& r : *found)
            if (tables.contains(QString(r.table).toLower()))
                parts << highestOf(r);
        select = "select max(n) as num from (" + parts.join(" union all ") + ")";
    }
    return static_cast<int>(firstValue(select));
}

QStringList getMaxTableIDReferrers(const QString& tableName) {
    QStringList out;
    const auto found = referrers().find(tableName.toLower());
    if (found == referrers().end())
        return out;
    static const QRegularExpression castOf("^cast\\((\\w+) as \\w+\\)$");
    for (const Referrer& r : *found) {
        const QRegularExpressionMatch m = castOf.match(r.column);
        out << QString(r.table) + "." + (m.hasMatch() ? m.captured(1) : QString(r.column));
    }
    return out;
}

bool addInvoice(const Invoice& invoice, int id) {
    // Every sale, hold and refund stores one, through the one statement the connection keeps.
    platform::DatabaseStatement& st = db().statement(
        "insert into Invoice (ID, Version, CreationDate, InvoiceType, InvoiceTotal, TaxApplied, Tax2Applied, "
        "InvoiceSubTotal, PaymentType, CreditCardNumber, ApprovalCode, PaymentAmount, ChangeAmount, UserID, "
        "ReturnTotal, Margin, CustomerID, TaxReceived, Tax2Received, Memo, DiscountValue, DiscountType, "
        "DiscountPresetValue, PricesWithTax, TotalRounded, TaxExempt) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Amounts are stored in cents, the margin (worked out from costs) with its decimals but without
    // the noise of the arithmetic; the rates and the preset's percent as they are.
    using StoredMoney::cents;
    st.bindInteger(1, id).bindInteger(2, invoice.Version).bindText(3, invoice.CreationDate);
    st.bindInteger(4, invoice.InvoiceType).bindDouble(5, cents(invoice.InvoiceTotal));
    st.bindDouble(6, invoice.TaxApplied).bindDouble(7, invoice.Tax2Applied);
    st.bindDouble(8, cents(invoice.InvoiceSubTotal)).bindInteger(9, invoice.PaymentType);
    st.bindText(10, invoice.CreditCardNumber).bindText(11, invoice.ApprovalCode);
    st.bindDouble(12, cents(invoice.PaymentAmount)).bindDouble(13, cents(invoice.ChangeAmount));
    st.bindInteger(14, invoice.UserID).bindDouble(15, cents(invoice.ReturnTotal));
    st.bindDouble(16, StoredMoney::units(invoice.Margin)).bindInteger(17, invoice.CustomerID);
    st.bindDouble(18, cents(invoice.TaxReceived)).bindDouble(19, cents(invoice.Tax2Received));
    st.bindText(20, invoice.Memo).bindDouble(21, cents(invoice.DiscountValue));
    st.bindInteger(22, invoice.DiscountType).bindDouble(23, invoice.DiscountPresetValue);
    st.bindInteger(24, invoice.PricesWithTax ? 1 : 0);
    st.bindInteger(25, invoice.TotalRounded ? 1 : 0).bindInteger(26, invoice.TaxExempt ? 1 : 0);
    return detail::reportOrCommit(st.execute());
}

// Lines, payments, relations and stock movements are numbered by the engine: their ID is the
// table's row key, so a new row gets one past the highest, as a read of max(ID) would give, and
// no other table names these IDs, so none needs keeping clear after a row is gone.
bool addInvoiceItem(const InvoiceItem& item) {
    // A sale stores one for every line, through the one statement the connection keeps.
    platform::DatabaseStatement& st = db().statement(
        "insert into InvoiceItem (Version, InvoiceID, InvoiceItemType, ProductID, SellingPrice, discountString, "
        "discountValue, qty, LineTotal, UserID, ProductCode, ProductDescription, Margin, SupplierCostSum, "
        "CreationDate, sizeColorMatrixEnabled, sizeColorMatrixX, sizeColorMatrixY, TaxExempt1, TaxExempt2, "
        "SaleItemID) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    st.bindInteger(1, item.Version).bindInteger(2, item.InvoiceID).bindInteger(3, item.InvoiceItemType);
    // The line's discount and total are stored in cents; its unit price, cost and margin with the
    // decimals they have (a cost averaged over layers may have more than cents), without noise.
    st.bindInteger(4, item.ProductID).bindDouble(5, StoredMoney::units(item.SellingPrice));
    st.bindText(6, item.discountString).bindDouble(7, StoredMoney::cents(item.discountValue));
    st.bindDouble(8, item.qty).bindDouble(9, StoredMoney::cents(item.LineTotal));
    st.bindInteger(10, item.UserID).bindText(11, item.ProductCode).bindText(12, item.ProductDescription);
    st.bindDouble(13, StoredMoney::units(item.Margin.toDouble()));
    st.bindDouble(14, StoredMoney::units(item.SupplierCostSum)).bindText(15, item.CreationDate);
    st.bindInteger(16, item.sizeColorEnabled ? 1 : 0).bindInteger(17, item.scMatrixX).bindInteger(18, item.scMatrixY);
    st.bindInteger(19, item.TaxExempt1 ? 1 : 0).bindInteger(20, item.TaxExempt2 ? 1 : 0);
    // A sale's own line stems from no other: NULL, as in rows stored before it was recorded.
    if (item.SaleItemID > 0)
        st.bindInteger(21, item.SaleItemID);
    else
        st.bindNull(21);
    return detail::reportOrCommit(st.execute());
}

bool addInvoiceRelation(int originalInvoiceID, int previousInvoiceID, int newInvoiceID) {
    platform::DatabaseStatement& st = db().statement(
        "insert into InvoiceRelation (OriginalInvoiceID, PreviousInvoiceID, NewInvoiceID) values (?, ?, ?)");
    st.bindInteger(1, originalInvoiceID).bindInteger(2, previousInvoiceID).bindInteger(3, newInvoiceID);
    return detail::reportOrCommit(st.execute());
}

bool addInvoicePayment(int invoiceID, int paymentType, double amount) {
    platform::DatabaseStatement& st =
        db().statement("insert into Payment (InvoiceID, PaymentType, PaymentAmount) values (?, ?, ?)");
    st.bindInteger(1, invoiceID).bindInteger(2, paymentType).bindDouble(3, StoredMoney::cents(amount));
    return detail::reportOrCommit(st.execute());
}

double getPaymentSumByInvoiceID(int invoiceID) {
    auto rs = db().sqlSelect("select sum(paymentAmount) as num from Payment where invoiceID = " +
                             QString::number(invoiceID));
    if (!rs || rs->eof())
        return 0.0;
    return rs->field("num").doubleValue();
}

int getCustomInvoiceID() {
    auto rs = db().sqlSelect("select invoiceid from InvoiceNumber");
    if (!rs || rs->eof())
        return 0;
    return rs->field("invoiceid").integerValue();
}

bool incrementCustomInvoiceID() {
    return detail::executeAndCommit("update InvoiceNumber set invoiceid = invoiceid + 1");
}

bool setCustomInvoiceID(int value) {
    return detail::executeAndCommit("update InvoiceNumber set invoiceid = " + QString::number(value));
}

} // namespace ModDatabase
