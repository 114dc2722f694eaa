// The size/colour matrix of a product: loading, profiles, cell quantities and the cell
// records joined with their size and colour names.
#include "model/SizeColorMatrix.h"

#include <cmath>

#include "app/App.h"
#include "model/ModDatabase.h"
#include "platform/Database.h"

platform::Database& SizeColorMatrix::db() {
    return *App::instance()->posDB;
}

int SizeColorMatrix::sizeIDAt(int y) const {
    const auto it = sizeCollection.find(y);
    return it == sizeCollection.end() ? 0 : it->second;
}

int SizeColorMatrix::colorIDAt(int x) const {
    const auto it = colorCollection.find(x);
    return it == colorCollection.end() ? 0 : it->second;
}

void SizeColorMatrix::readProfileRow(int productID) {
    ProductID = productID;
    auto rs = db().sqlSelect("Select * from MatrixProfile where ProductID = " + QString::number(productID));
    if (rs && !rs->eof()) {
        ProfileID = rs->field("id").integerValue();
        ProfileName = rs->field("ProfileName").stringValue();
    } else {
        ProfileID = 0;
        ProfileName.clear();
    }
}

std::unique_ptr<platform::RecordSet> SizeColorMatrix::selectSizesByPosition() const {
    return db().sqlSelect("Select * from MatrixSize where ProfileID = " + QString::number(ProfileID) +
                          " order by Position asc");
}

// No ordering clause: colours come in the order they were added (ascending id).
std::unique_ptr<platform::RecordSet> SizeColorMatrix::selectColors() const {
    return db().sqlSelect("Select * from MatrixColor where ProfileID = " + QString::number(ProfileID));
}

void SizeColorMatrix::loadSizeColorMatrix(int productID) {
    sizeCollection.clear();
    colorCollection.clear();
    readProfileRow(productID);
    if (auto sizes = selectSizesByPosition())
        for (int i = 1; !sizes->eof(); sizes->moveNext(), ++i)
            sizeCollection[i] = sizes->field("id").integerValue();
    if (auto colors = selectColors())
        for (int i = 0; !colors->eof(); colors->moveNext(), ++i)
            colorCollection[i] = colors->field("id").integerValue();
}

// Every change is written by the operation that makes it; nothing is left to save.
void SizeColorMatrix::saveSizeColorMatrix() {}

void SizeColorMatrix::createSizeColorMatrix(platform::ListBox* listBox, int productID,
                                            const QString& profileName) {
    sizeColorTable = listBox;
    ProfileName = profileName;
    ProfileID = ModDatabase::getMaxTableID("MatrixProfile") + 1;
    ProductID = productID;
    platform::DatabaseRecord rec;
    rec.integerColumn("id", ProfileID);
    rec.integerColumn("ProductID", ProductID);
    rec.column("ProfileName", ProfileName);
    db().insertRecord("MatrixProfile", rec);
    db().commit();
}

bool SizeColorMatrix::hasSizeColorMatrix(int productID) {
    auto rs = db().sqlSelect("Select count(*) as num from MatrixProfile where ProductID = " +
                             QString::number(productID));
    return rs && !rs->eof() && rs->field("num").integerValue() > 0;
}

// ---------------------------------------------------------------- cell quantities

// Cells hold whole units, rounded as stock layers round a received quantity, so a cell reads
// back what was stored and agrees with its layers.
static qint64 wholeUnits(double amount) {
    return std::llround(amount);
}

// Reads the cell's row and writes its new quantity back to that same row. A position
// outside the grid, or a pair without a cell row, changes nothing and creates nothing.
void SizeColorMatrix::changeCell(int x, int y, CellChange change, double amount) {
    auto rs = db().sqlSelect("Select * from MatrixData where ProfileID = " + QString::number(ProfileID) +
                             " and ColorID = " + QString::number(colorIDAt(x)) +
                             " and SizeID = " + QString::number(sizeIDAt(y)));
    if (!rs || rs->eof())
        return;
    rs->edit();
    switch (change) {
    case CellChange::Set:
        rs->setField("Data", static_cast<qint64>(wholeUnits(amount)));
        break;
    case CellChange::Subtract: {
        // A whole number in 32 bits, as the readers expect; wraps rather than overflowing.
        const qint64 left = qint64(rs->field("Data").integerValue()) - qint64(static_cast<int>(amount));
        rs->setField("Data", static_cast<qint64>(static_cast<qint32>(static_cast<quint32>(left))));
        break;
    }
    case CellChange::Add:
        rs->setField("Data", static_cast<qint64>(rs->field("Data").integerValue()) + wholeUnits(amount));
        break;
    }
    rs->update();
}

void SizeColorMatrix::saveData(int x, int y, int quantity) {
    changeCell(x, y, CellChange::Set, quantity);
}

void SizeColorMatrix::incrementData(int x, int y, double amount) {
    changeCell(x, y, CellChange::Add, amount);
}

void SizeColorMatrix::decrementData(int x, int y, int quantity) {
    changeCell(x, y, CellChange::Subtract, quantity);
}

int SizeColorMatrix::getData(int sizeID, int colorID) {
    auto rs = db().sqlSelect("Select data from MatrixData where ProfileID = " + QString::number(ProfileID) +
                             " and sizeID = " + QString::number(sizeID) +
                             " and colorID = " + QString::number(colorID));
    return rs && !rs->eof() ? rs->field("data").integerValue() : 0;
}

int SizeColorMatrix::getTotalInventoryCount() {
    auto rs = db().sqlSelect("select sum(data) as num from MatrixData where ProfileID = " +
                             QString::number(ProfileID));
    return rs && !rs->eof() ? rs->field("num").integerValue() : 0;
}

bool SizeColorMatrix::hasMatrixData() {
    auto rs = db().sqlSelect("Select count(*) as num from MatrixData where ProfileID = " +
                             QString::number(ProfileID));
    return rs && !rs->eof() && rs->field("num").integerValue() > 0;
}

// ---------------------------------------------------------------- cells with names

// A cell counts only when its size and colour both exist in its own profile.
std::vector<ClassSizeColorData> SizeColorMatrix::cellList(const QString& extraCondition) {
    std::vector<ClassSizeColorData> cells;
    auto rs = db().sqlSelect("Select * from MatrixData a, MatrixColor b, MatrixSize c where a.ProfileID = " +
                             QString::number(ProfileID) + " and a.profileid = b.profileid " +
                             " and b.profileid = c.profileid and a.colorid = b.id and a.sizeid = c.id" +
                             extraCondition);
    if (!rs)
        return cells;
    for (; !rs->eof(); rs->moveNext())
        cells.push_back(ClassSizeColorData::fromJoinedRow(*rs));
    return cells;
}

std::vector<ClassSizeColorData> SizeColorMatrix::getMatrixDataAll() {
    return cellList(" order by b.id, c.position asc");
}

std::vector<ClassSizeColorData> SizeColorMatrix::getMatrixDataAllNoneZero() {
    return cellList(" and a.data > 0 order by b.id, c.position asc");
}

std::shared_ptr<ClassSizeColorData> SizeColorMatrix::getMatrixData(int x, int y) {
    auto cells = cellList(" and a.colorid = " + QString::number(colorIDAt(x)) +
                          " and a.sizeid = " + QString::number(sizeIDAt(y)));
    if (cells.empty())
        return nullptr;
    return std::make_shared<ClassSizeColorData>(cells.front());
}
