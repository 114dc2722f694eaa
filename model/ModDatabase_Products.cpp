// Data-access helpers for products: delete by mark or removal, shortcut tiles, product flags,
// barcodes, the lookup lists and the search tables with their weights.
#include <QStringList>

#include "app/App.h"
#include "model/ModDatabase.h"
#include "model/ModDatabase_Internal.h"
#include "model/Product.h"
#include "platform/CaseFold.h"

namespace ModDatabase {

using detail::db;

namespace {

// The first row's boolean column of a one-column product select; false without a row.
bool productFlag(const char* column, int productID) {
    auto rs = db().sqlSelect(QString("select %1 from Product where ID = ?").arg(column), {productID});
    if (!rs || rs->eof())
        return false;
    return rs->field(column).booleanValue();
}

// Lookup tables and their one column: the names that may reach the SQL text.
bool isLookupList(const QString& table, const QString& column) {
    static const QStringList tables{
        "Color",           "Size",    "Family", "ProductCategory", "CustomizeField1", "CustomizeField2",
        "CustomizeField5", "Supplier"};
    return tables.contains(table, Qt::CaseInsensitive) && column.compare("item", Qt::CaseInsensitive) == 0;
}

// The IDs of the column "id", read as numbers and joined with commas; the set is then closed.
QString idList(platform::RecordSet* ids) {
    QStringList list;
    for (; !ids->eof(); ids->moveNext()) {
        const platform::DatabaseField f = ids->field("id");
        if (!f.isNull())
            list << QString::number(f.int64Value());
    }
    ids->close();
    return list.join(',');
}

void addWeight(const char* updateSql, platform::RecordSet* ids, int points) {
    if (!ids)
        return;
    const QString list = idList(ids);
    db().sqlExecute(QString(updateSql) + QString::number(points) + " where id in (" + list + ")");
}

} // namespace

bool getProductObjectByID(Product& product, int productID) {
    return product.loadProduct(productID);
}

bool processDeleteProduct(int productID, bool markOnly) {
    return markOnly ? setProductMarkDelete(productID) : deleteProduct(productID);
}

bool setProductMarkDelete(int productID) {
    // The mark keeps the picture: a product taken back from the deleted ones is whole again.
    return detail::executeAndCommit("update product set markdelete = 1 where id = " + QString::number(productID));
}

bool deleteProduct(int productID) {
    return detail::executeAndCommit("delete from product where id = " + QString::number(productID));
}

void setProductShortCutProductID(int slot, int productID) {
    detail::executeAndCommit("Update ProductShortCut set ProductID = " + QString::number(productID) +
                             " where ID = " + QString::number(slot));
}

bool isInventoriedProduct(int productID) {
    return productFlag("Inventoried", productID);
}
bool isProductTax1Exempted(int productID) {
    return productFlag("TaxExempt1", productID);
}
bool isProductTax2Exempted(int productID) {
    return productFlag("TaxExempt2", productID);
}

// A scan compares by the name key, so "mug1" finds the product that holds "MUG1": a barcode is
// one product's in any letter case, with or without blanks at its ends.
bool isProductBarcode(const QString& barcode) {
    auto rs = db().sqlSelect("Select count(*) as num from Product where casefold(barcode) = ?",
                             {platform::nameKey(barcode)});
    if (!rs || rs->eof())
        return false;
    return rs->field("num").integerValue() != 0;
}

std::optional<bool> isBarcodeOfAnotherLiveProduct(const QString& barcode, int exceptID) {
    auto rs = db().sqlSelect(
        "Select count(*) as num from Product where casefold(barcode) = ? and MarkDelete = 0 and ID <> ?",
        {platform::nameKey(barcode), exceptID});
    if (!rs || rs->eof())
        return std::nullopt;
    return rs->field("num").integerValue() != 0;
}

bool addTableItem(const QString& table, const QString& column, const QString& value) {
    // A blank value would be an empty row of the list, one that nothing can pick.
    const QString name = platform::normalName(value);
    if (!isLookupList(table, column) || name.isEmpty())
        return false;
    // Both sides are compared by their keys, so "Ö" and "ö" are one value as "B" and "b" are,
    // and "Café" typed with a combining accent is the listed "Café".
    auto rs = db().sqlSelect("Select count(*) as num from " + table + " where casefold(" + column + ") = ?",
                             {platform::nameKey(name)});
    if (!rs || rs->eof() || rs->field("num").integerValue() != 0)
        return false;
    rs.reset();
    platform::DatabaseRecord rec;
    rec.column(column, name);
    return detail::insertAndCommit(table, rec);
}

bool deleteTableItem(const QString& table, const QString& column, const QString& value) {
    if (!isLookupList(table, column))
        return false;
    return detail::executeAndCommit("Delete from " + table + " where " + column + " = ?", {value});
}

bool deleteTableRow(const QString& table, qint64 rowid, const QString& stored) {
    if (!isLookupList(table, "item"))
        return false;
    return detail::executeAndCommit("Delete from " + table + " where rowid = ? and item = ?", {rowid, stored});
}

// An older file's list may keep its spelling with blanks or decomposed ("Glass ", "Cafe" and a
// combining accent); a store writes it as every name is stored, so it is found and shown as
// the name it reads as. The list's row itself stays as it is.
QString listedSpelling(const QString& table, const QString& value) {
    const QString name = platform::normalName(value);
    if (!isLookupList(table, "item") || name.isEmpty())
        return name;
    auto rs = db().sqlSelect("Select item from " + table + " where casefold(item) = ? order by rowid limit 1",
                             {platform::nameKey(name)});
    if (!rs || rs->eof())
        return name;
    return platform::normalName(rs->field("item").stringValue());
}

// The ID is bound, so an import of many rows runs one prepared statement.
void insertSearchTable(int productID) {
    detail::executeAndCommit("insert into searchtable values (?,0)", {productID});
}

void insertCustomerSearchTable(int customerID) {
    detail::executeAndCommit("insert into SearchCustomerTable values (?,0)", {customerID});
}

void updateSearchWeight(platform::RecordSet* ids, int points) {
    addWeight("update searchtable set weight = weight + ", ids, points);
}

void updateSearchWeight(std::unique_ptr<platform::RecordSet> ids, int points) {
    updateSearchWeight(ids.get(), points);
}

void updateSearchCustomerWeight(platform::RecordSet* ids, int points) {
    addWeight("update searchCustomerTable set weight = weight + ", ids, points);
}

void updateSearchCustomerWeight(std::unique_ptr<platform::RecordSet> ids, int points) {
    updateSearchCustomerWeight(ids.get(), points);
}

} // namespace ModDatabase
