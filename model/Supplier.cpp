// The supplier record: reads and writes one row of SupplierInfo on the shared connection.
#include "model/Supplier.h"

#include <QDateTime>

#include "app/App.h"
#include "model/ModDatabase.h"
#include "platform/Clock.h"

namespace {
platform::Database& database() {
    return *App::instance()->posDB;
}
} // namespace

bool Supplier::createSupplier(const QString& name) {
    const int newID = insertSupplier(name);
    if (newID == 0) {
        App::instance()->DisplayDatabaseError(true);
        return false;
    }
    return loadSupplierByID(newID);
}

int Supplier::insertSupplier(const QString& name) {
    platform::Database& db = database();
    const int newID = ModDatabase::getMaxTableID("SupplierInfo") + 1;
    platform::DatabaseRecord rec;
    rec.integerColumn("ID", newID);
    rec.column("SupplierName", name);
    rec.column("Address", QString());
    rec.column("ContactPersonFirstName", QString());
    rec.column("ContactPersonLastName", QString());
    rec.column("ContactNumber1", QString());
    rec.column("ContactNumber2", QString());
    rec.column("EmailAddress", QString());
    rec.column("TaxNumber", QString());
    rec.dateColumn("CreationDate", platform::currentDateTime());
    rec.booleanColumn("deleted", false);
    return db.insertRecord("SupplierInfo", rec) ? newID : 0;
}

bool Supplier::updateFields() {
    platform::Database& db = database();
    auto rs = db.sqlSelect("SELECT * FROM SupplierInfo WHERE ID = " + QString::number(ID));
    if (!rs) {
        App::instance()->DisplayDatabaseError(false);
        return false;
    }
    // A supplier that was never stored or was deleted meanwhile has no row to write.
    if (rs->eof())
        return false;
    rs->edit();
    rs->setField("SupplierName", SupplierName);
    rs->setField("Address", Address);
    rs->setField("ContactPersonFirstName", ContactPersonFirstName);
    rs->setField("ContactPersonLastName", ContactPersonLastName);
    rs->setField("ContactNumber1", ContactNumber1);
    rs->setField("ContactNumber2", ContactNumber2);
    rs->setField("EmailAddress", EmailAddress);
    rs->setField("TaxNumber", TaxNumber);
    if (!rs->update()) {
        App::instance()->DisplayDatabaseError(true);
        return false;
    }
    return true;
}

// Rows with exactly this name; -1 when the count cannot be read. Names are typed by users, so
// they reach the statement bound.
int Supplier::countByName(const QString& name) {
    auto rs = database().sqlSelect("Select count(*) as num from SupplierInfo where SupplierName = ?", {name});
    if (!rs || rs->eof())
        return -1;
    return rs->field("num").integerValue();
}

bool Supplier::loadSupplierBySupplierName(const QString& name) {
    if (countByName(name) <= 0)
        return false;
    auto rs = database().sqlSelect("Select * from SupplierInfo where SupplierName = ?", {name});
    if (!rs || rs->eof())
        return false;
    readRow(*rs);
    return true;
}

bool Supplier::deleteSupplier() {
    platform::Database& db = database();
    db.sqlExecute("Delete from SupplierInfo where id = " + QString::number(ID));
    if (db.error())
        return false;
    ID = 0;
    return true;
}

bool Supplier::hasSameSupplierName() {
    return countByName(SupplierName) > 0;
}

bool Supplier::loadSupplierByID(int id) {
    auto rs = database().sqlSelect("Select * from SupplierInfo where id = " + QString::number(id));
    if (!rs || rs->eof())
        return false;
    readRow(*rs);
    return true;
}

void Supplier::readRow(const platform::RecordSet& rs) {
    ID = rs.field("id").integerValue();
    Address = rs.field("Address").stringValue();
    ContactNumber1 = rs.field("ContactNumber1").stringValue();
    ContactNumber2 = rs.field("ContactNumber2").stringValue();
    ContactPersonFirstName = rs.field("ContactPersonFirstName").stringValue();
    ContactPersonLastName = rs.field("ContactPersonLastName").stringValue();
    EmailAddress = rs.field("EmailAddress").stringValue();
    SupplierName = rs.field("SupplierName").stringValue();
    TaxNumber = rs.field("TaxNumber").stringValue();
}
