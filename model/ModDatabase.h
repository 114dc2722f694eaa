// Data-access helpers: new IDs, invoice rows and the custom invoice counter, product helpers,
// lookup lists, search weights, the user event log, names by ID and the printed words.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Invoice;
class InvoiceItem;
class Product;
namespace platform {
class RecordSet;
}

// All helpers work on the one connection App::posDB. The inserts and the lookup, delete, event
// and counter writes commit (inside a platform::Database::SaveScope the commit waits for the end
// of the scope); the search-weight updates do not. A helper whose own statement failed commits
// nothing: it rolls back (inside a scope, the scope's work), then shows the database error once
// through App::DisplayDatabaseError, and answers false.
namespace ModDatabase {

// ---- new IDs and invoice rows ----

// The highest ID of a table (0 for an empty or unknown one); the caller takes it plus 1 for a
// new row. For tables whose IDs other tables keep referring to after a row is removed
// (products, customers, invoices, users, suppliers, purchase orders, stock layers and the
// matrix tables) the highest referring ID counts too, so a new row never inherits the rows
// of a removed one. tableName is one of the program's fixed table names.
int getMaxTableID(const QString& tableName);
// The columns ("Table.Column") whose values getMaxTableID counts as IDs of the table besides
// its own ID column; empty for a table whose IDs nothing keeps referring to.
QStringList getMaxTableIDReferrers(const QString& tableName);
// Inserts the invoice row under the given ID; commits.
bool addInvoice(const Invoice& invoice, int id);
// Inserts the line under a new ID (the record's own ID is not used); commits.
bool addInvoiceItem(const InvoiceItem& item);
bool addInvoiceRelation(int originalInvoiceID, int previousInvoiceID, int newInvoiceID);
bool addInvoicePayment(int invoiceID, int paymentType, double amount);
// Sum of the invoice's payment amounts (0 without payments).
double getPaymentSumByInvoiceID(int invoiceID);
// The custom invoice counter: the ID that the next invoice takes with custom numbering on.
int getCustomInvoiceID();
// Both answer false when the counter could not be written.
bool incrementCustomInvoiceID();
bool setCustomInvoiceID(int value);

// ---- product helpers and lookup lists ----

// Fills the given record with the product row of that ID, as Product::loadProduct does; false
// when there is no such product.
bool getProductObjectByID(Product& product, int productID);
// Marks the product deleted (markOnly) or removes its row; false when the statement failed.
bool processDeleteProduct(int productID, bool markOnly);
bool setProductMarkDelete(int productID);
bool deleteProduct(int productID);
void setProductShortCutProductID(int slot, int productID);
// Product flags; false for an unknown product or a failed read.
bool isInventoriedProduct(int productID);
bool isProductTax1Exempted(int productID);
bool isProductTax2Exempted(int productID);
// True when a product row (deleted ones included) has this barcode in any letter case.
bool isProductBarcode(const QString& barcode);
// Whether a live product (not marked deleted) other than exceptID holds the barcode in any letter
// case, as the register's scan finds it; none when the look-up failed.
std::optional<bool> isBarcodeOfAnotherLiveProduct(const QString& barcode, int exceptID);
// Lookup lists: table is one of Color, Size, Family, ProductCategory, CustomizeField1,
// CustomizeField2, CustomizeField5 and Supplier, column is "item". A value is added unless the
// list holds it already in any letter case (Ö as ö, not only A-Z); a delete matches the
// exact text. Other table or column names are refused (false).
bool addTableItem(const QString& table, const QString& column, const QString& value);
bool deleteTableItem(const QString& table, const QString& column, const QString& value);
// Deletes the one row of a lookup list with this rowid, while it still holds this text (an older
// file may hold one text twice; each row goes alone). False when the table is no lookup list.
bool deleteTableRow(const QString& table, qint64 rowid, const QString& stored);
// The spelling the lookup list keeps for a value, in the stored form (trimmed, composed): the
// oldest listed value with its name key, or the value itself when the list holds none (or the
// table is no lookup list).
QString listedSpelling(const QString& table, const QString& value);

// ---- search tables and weights ----

// The weight row (weight 0) of a new product or customer; commits.
void insertSearchTable(int productID);
void insertCustomerSearchTable(int customerID);
// Adds the points to the weight of every ID in the column "id" of the record set (once per
// ID), walking it to its end and closing it. A missing record set changes nothing. No commit.
void updateSearchWeight(platform::RecordSet* ids, int points);
void updateSearchWeight(std::unique_ptr<platform::RecordSet> ids, int points);
void updateSearchCustomerWeight(platform::RecordSet* ids, int points);
void updateSearchCustomerWeight(std::unique_ptr<platform::RecordSet> ids, int points);

// ---- passwords ----

// The one check of a typed password against the User table (login, the drawer's password
// prompt). Of the users that condition picks (a literal SQL condition; anything a person typed
// goes in params, bound to its ?), taken in the order that order gives (literal SQL too; its ?
// take the params after the condition's), answers the ID of the first whose stored password the
// typed one is, or -1 (none, or a failed read). A match still stored in the older form or at fewer
// rounds than today's is rewritten in the current form there and then (committed); when that
// write fails the old form stays and still logs in, and the rewrite is tried again at the next
// use. The start's reset of the root password is stored first.
int checkUserPassword(const QString& condition, const QVariantList& params, const QString& typed,
                      const QString& order = QStringLiteral("ID"));

// ---- user event log, names and printed words ----

// Appends a row to the user event log with the logged-in user's ID and the current time; commits.
void addUserEvent(int eventType, const QString& eventText);
// The same row left for the connection's next commit to store; false (the error shown, the
// pending work rolled back) when the engine refused it.
bool addUserEventUncommitted(int eventType, const QString& eventText);
// The row of something that has happened whatever becomes of the work under way (the drawer
// did open), stored by itself: at once when nothing is pending on the connection, else as soon
// as the pending work has ended, whether it was kept or taken back. It carries the user and
// time of the call.
void addUserEventOnItsOwn(int eventType, const QString& eventText);
// The same for an event of a user who is no longer logged in (the drawer opened by a logout).
void addUserEventOnItsOwn(int eventType, const QString& eventText, int userID);
// "FirstName LastName"; "User Not Found" / "Not Found" when there is no such row.
QString getUserNameByID(int userID);
QString getCustomerNameByID(int customerID);
// The shop's replacement for a printed word, and whether it is in use (empty and false when
// the word has no row).
QString getLanguage(int id);
bool getLanguageUse(int id);
// Stores the word and its flag (the word bound, never part of the SQL); commits. False when
// the row could not be written.
bool updateLanguage(int id, const QString& word, bool inUse);

} // namespace ModDatabase
