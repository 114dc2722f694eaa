// The size/colour matrix's sizes and colours, and its templates: adding and removing grid
// columns and rows with their cells, name and count tests, saving and taking over templates.
#include "model/SizeColorMatrix.h"

#include <map>

#include "model/ModDatabase.h"
#include "platform/CaseFold.h"
#include "platform/Database.h"

// Each write below is one save scope: a size or colour is stored with all its cells, a
// template with all its rows, or nothing at all.

// Stock layers, open lines (reservations on layers), invoice lines and purchase-order items
// name a cell by its grid position. Removing a colour or size moves every later row or column
// one place up or left, and a template load renumbers the whole grid, so such changes are
// refused while anything names a cell at or beyond the first place that would change.
// condition is an SQL condition on sizeColorMatrixX and sizeColorMatrixY.
bool SizeColorMatrix::cellsReferenced(const QString& condition) {
    auto owner = db().sqlSelect("select ProductID from MatrixProfile where id = " + QString::number(ProfileID));
    if (!owner)
        return true;
    if (owner->eof())
        return false;
    const int productID = owner->field("ProductID").integerValue();
    if (productID <= 0)
        return false;
    const QString cell = " where ProductID = " + QString::number(productID) +
                         " and sizeColorMatrixEnabled = 1 and (" + condition + ")";
    auto rs = db().sqlSelect("select (select count(*) from Inventory" + cell +
                             " and (Balance <> 0 or itemOnHold <> 0)) + (select count(*) from InvoiceItem" + cell +
                             ") + (select count(*) from POItem" + cell + ") as num");
    return !rs || rs->eof() || rs->field("num").integerValue() > 0;
}

bool SizeColorMatrix::cellsInUse() {
    return cellsReferenced("1 = 1");
}

int SizeColorMatrix::insertCell(int profileID, int sizeID, int colorID) {
    const int id = ModDatabase::getMaxTableID("MatrixData") + 1;
    platform::DatabaseRecord rec;
    rec.integerColumn("id", id);
    rec.integerColumn("ProfileID", profileID);
    rec.integerColumn("SizeID", sizeID);
    rec.integerColumn("ColorID", colorID);
    rec.integerColumn("Data", 0);
    db().insertRecord("MatrixData", rec);
    return id;
}

int SizeColorMatrix::insertNamedRow(const QString& table, const QString& nameColumn, int profileID,
                                    const QString& name) {
    const int id = ModDatabase::getMaxTableID(table) + 1;
    platform::DatabaseRecord rec;
    rec.integerColumn("id", id);
    rec.integerColumn("ProfileID", profileID);
    if (table == "MatrixSize")
        rec.integerColumn("Position", id);
    rec.column(nameColumn, name);
    db().insertRecord(table, rec);
    return id;
}

static int countOf(platform::Database& db, const QString& sql, const QVariantList& params = {}) {
    auto rs = db.sqlSelect(sql, params);
    return rs && !rs->eof() ? rs->field("num").integerValue() : 0;
}

// A new colour is the last grid row, with a cell of quantity 0 in every size. True when the
// colour and all its cells were stored; an object bound to no profile adds nothing.
bool SizeColorMatrix::addColor(const QString& name) {
    if (ProfileID <= 0)
        return false;
    platform::Database::SaveScope scope(db());
    const int colorID = insertNamedRow("MatrixColor", "Color", ProfileID, name);
    if (auto sizes =
            db().sqlSelect("Select * from MatrixSize where ProfileID = " + QString::number(ProfileID)))
        for (; !sizes->eof(); sizes->moveNext())
            insertCell(ProfileID, sizes->field("id").integerValue(), colorID);
    return scope.finish();
}

// A new size is the last grid column, with a cell of quantity 0 in every colour.
void SizeColorMatrix::addSize(const QString& name) {
    if (ProfileID <= 0)
        return;
    platform::Database::SaveScope scope(db());
    const int sizeID = insertNamedRow("MatrixSize", "Size", ProfileID, name);
    if (auto colors =
            db().sqlSelect("Select * from MatrixColor where ProfileID = " + QString::number(ProfileID)))
        for (; !colors->eof(); colors->moveNext())
            insertCell(ProfileID, sizeID, colors->field("id").integerValue());
    scope.finish();
}

// Removing a colour row or size column deletes its cells with it; a position outside the
// loaded grid (the colour-name column included) names ID 0 and removes nothing.
bool SizeColorMatrix::removeNamedRow(const QString& table, const QString& cellColumn, int id) {
    platform::Database::SaveScope scope(db());
    db().sqlExecute("delete from MatrixData where ProfileID = " + QString::number(ProfileID) + " and " +
                    cellColumn + " = " + QString::number(id));
    db().sqlExecute("delete from " + table + " where id = " + QString::number(id));
    return scope.finish();
}

bool SizeColorMatrix::removeColor(int x) {
    if (colorIDAt(x) == 0)
        return true;
    if (cellsReferenced("sizeColorMatrixX >= " + QString::number(x)))
        return false;
    return removeNamedRow("MatrixColor", "colorid", colorIDAt(x));
}

bool SizeColorMatrix::removeSize(int y) {
    if (sizeIDAt(y) == 0)
        return true;
    if (cellsReferenced("sizeColorMatrixY >= " + QString::number(y)))
        return false;
    return removeNamedRow("MatrixSize", "sizeid", sizeIDAt(y));
}

// A size or colour is one grid column or row by its name key: "m", "M " and "M" typed are the
// one size M, as a colour "Red" and "red" are one row.
bool SizeColorMatrix::hasMatrixColorName(const QString& name) {
    return countOf(db(),
                   "select count(*) as num from MatrixColor where profileID = " + QString::number(ProfileID) +
                       " and casefold(color) = ?",
                   {platform::nameKey(name)}) > 0;
}

bool SizeColorMatrix::hasMatrixSizeName(const QString& name) {
    return countOf(db(),
                   "select count(*) as num from MatrixSize where profileID = " + QString::number(ProfileID) +
                       " and casefold(size) = ?",
                   {platform::nameKey(name)}) > 0;
}

int SizeColorMatrix::getColorCount() {
    return countOf(db(),
                   "select count(*) as num from MatrixColor where profileID = " + QString::number(ProfileID));
}

int SizeColorMatrix::getSizeCount() {
    return countOf(db(),
                   "select count(*) as num from MatrixSize where profileID = " + QString::number(ProfileID));
}

// ---------------------------------------------------------------- templates

std::map<int, int> SizeColorMatrix::copyNamedRows(const QString& table, const QString& nameColumn,
                                                  int fromProfile, int toProfile) {
    std::map<int, int> copies;
    if (auto rows = db().sqlSelect("Select * from " + table +
                                   " where ProfileID = " + QString::number(fromProfile) + " order by id asc"))
        for (; !rows->eof(); rows->moveNext())
            copies[rows->field("id").integerValue()] =
                insertNamedRow(table, nameColumn, toProfile, rows->field(nameColumn).stringValue());
    return copies;
}

// Copies the sizes, colours and cells of the bound profile into a new template of that name
// (product ID 0). Quantities are not copied: every template cell holds 0.
void SizeColorMatrix::save_as_template(const QString& templateName) {
    platform::Database::SaveScope scope(db());
    const int templateID = ModDatabase::getMaxTableID("MatrixProfile") + 1;
    platform::DatabaseRecord profile;
    profile.integerColumn("id", templateID);
    profile.integerColumn("ProductID", 0);
    profile.column("ProfileName", templateName);
    db().insertRecord("MatrixProfile", profile);

    const std::map<int, int> sizeCopies = copyNamedRows("MatrixSize", "Size", ProfileID, templateID);
    const std::map<int, int> colorCopies = copyNamedRows("MatrixColor", "Color", ProfileID, templateID);

    // A cell whose size or colour no longer exists in the source is not copied: it would
    // name no row of the template.
    if (auto cells = db().sqlSelect("select * from MatrixData where ProfileID = " +
                                    QString::number(ProfileID) + " order by id asc")) {
        for (; !cells->eof(); cells->moveNext()) {
            const auto size = sizeCopies.find(cells->field("SizeID").integerValue());
            const auto color = colorCopies.find(cells->field("ColorID").integerValue());
            if (size != sizeCopies.end() && color != colorCopies.end())
                insertCell(templateID, size->second, color->second);
        }
    }
    scope.finish();
}

// Replaces the bound profile's sizes, colours and cells by those of the named template, every
// cell at 0. A name that no profile bears, the bound profile's own name, or an object bound
// to no profile leaves the matrix as it is rather than emptying it; so does a product whose
// cells are named by stock, open lines, invoice lines or purchase-order items (false).
bool SizeColorMatrix::loadTemplate(const QString& templateName) {
    if (ProfileID <= 0)
        return false;
    auto found = db().sqlSelect("select * from MatrixProfile where ProfileName = ?", {templateName});
    if (!found || found->eof())
        return false;
    return loadTemplate(found->field("id").integerValue());
}

bool SizeColorMatrix::loadTemplate(int templateID) {
    if (ProfileID <= 0 || templateID <= 0 || templateID == ProfileID)
        return false;
    if (countOf(db(), "select count(*) as num from MatrixProfile where id = ?", {templateID}) == 0)
        return false;
    if (cellsInUse())
        return false;

    platform::Database::SaveScope scope(db());
    const QString own = QString::number(ProfileID);
    db().sqlExecute("delete from MatrixSize where ProfileID = " + own);
    db().sqlExecute("delete from MatrixColor where ProfileID = " + own);
    db().sqlExecute("delete from MatrixData where ProfileID = " + own);

    const QString source = QString::number(templateID);
    if (auto sizes =
            db().sqlSelect("Select * from MatrixSize where ProfileID = " + source + " order by id asc"))
        for (; !sizes->eof(); sizes->moveNext())
            addSize(sizes->field("Size").stringValue());
    if (auto colors =
            db().sqlSelect("select * from MatrixColor where ProfileID = " + source + " order by id asc"))
        for (; !colors->eof(); colors->moveNext())
            addColor(colors->field("Color").stringValue());
    return scope.finish();
}

// A template is found by its name in the list and by a typed text, so two names with one key
// would be two templates nobody can tell apart.
bool SizeColorMatrix::hasMatrixProfileName(const QString& name) {
    return countOf(db(), "select count(*) as num from MatrixProfile where casefold(profileName) = ?",
                   {platform::nameKey(name)}) > 0;
}
