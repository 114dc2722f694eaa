// The supplier record: reads and writes one row of SupplierInfo on the shared connection.
#include "model/Supplier.h"

#include <QDateTime>
#include <QHash>

#include "app/App.h"
#include "model/ModDatabase.h"
#include "platform/CaseFold.h"
#include "platform/Clock.h"

namespace {
// Keeps supplier objects and their SupplierInfo rows in step over the one connection that App
// holds. Lookups by name or ID end in readRow, which fills the object, and its ID then tells
// updateFields, deleteSupplier and the name tests which row is its own. Two notions of equal names
// run side by side: countByName compares the trimmed and composed spelling, while
// nameTakenByAnother compares case-folded names. An insert takes the highest ID plus one, and
// creating a supplier reads the new row back.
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
    // Reading the row back replaces the texts this object held before with the new row's blank
    // ones, and sets ID.
    return loadSupplierByID(newID);
}

int Supplier::insertSupplier(const QString& name) {
    platform::Database& db = database();
    const int newID = ModDatabase::getMaxTableID("SupplierInfo") + 1;
    platform::DatabaseRecord rec;
    rec.integerColumn("ID", newID);
    // Stored as the name key reads it, trimmed and composed: "Acme " is the name "Acme".
    rec.column("SupplierName", platform::normalName(name));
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
        // Only the read failed and nothing was written yet, hence false here and true after the
        // failed write below.
        App::instance()->DisplayDatabaseError(false);
        return false;
    }
    // A supplier that was never stored or was deleted meanwhile has no row to write.
    if (rs->eof())
        return false;
    rs->edit();
    // The member is changed too, so that after a save the object holds the name just as its row
    // does.
    SupplierName = platform::normalName(SupplierName);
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
    auto rs = database().sqlSelect("Select count(*) as num from SupplierInfo where SupplierName = ?",
                                   {platform::normalName(name)});
    if (!rs || rs->eof())
        return -1;
    return rs->field("num").integerValue();
}

bool Supplier::loadSupplierBySupplierName(const QString& name) {
    // An unreadable count (-1) ends here like a count of 0, so false does not tell the two apart.
    if (countByName(name) <= 0)
        return false;
    auto rs = database().sqlSelect("Select * from SupplierInfo where SupplierName = ? order by id",
                                   {platform::normalName(name)});
    if (!rs || rs->eof())
        return false;
    readRow(*rs);
    return true;
}

bool Supplier::loadSupplierBySameName(const QString& name) {
    // The exact spelling goes before age: with 3 "ACME" and 7 "Acme" stored, "Acme" loads 7, while
    // "acme" matches neither exactly and loads 3, the lower ID.
    if (loadSupplierBySupplierName(name))
        return true;
    auto rs = database().sqlSelect(
        "Select * from SupplierInfo where casefold(SupplierName) = casefold(?) order by id limit 1", {name});
    if (!rs || rs->eof())
        return false;
    readRow(*rs);
    return true;
}

std::optional<bool> Supplier::nameTakenByAnother(const QString& name) const {
    auto rs = database().sqlSelect(
        "select count(*) as num from SupplierInfo where id <> ? and casefold(SupplierName) = casefold(?)", {ID, name});
    if (!rs || rs->eof())
        return std::nullopt;
    return rs->field("num").integerValue() > 0;
}

std::optional<bool> Supplier::renameTaken(const QString& name) const {
    auto rs = database().sqlSelect("select SupplierName from SupplierInfo where id = ?", {ID});
    if (!rs)
        return std::nullopt;
    // With "Acme" and "ACME" both stored, saving the second as "ACME " equals its stored name and
    // takes nothing, but changing it to "acme" goes on to the count, which finds the first. An
    // object without a row goes straight to that count.
    if (!rs->eof() && platform::normalName(rs->field("SupplierName").stringValue()) == platform::normalName(name))
        return false;
    return nameTakenByAnother(name);
}

QString Supplier::freeName(const QString& base) {
    // Its ID of 0 stands for no row, so the count leaves no supplier out.
    const Supplier none;
    for (int n = 1;; ++n) {
        // With "ACME" and "acme 2" stored, the base "Acme" gives "Acme 3".
        const QString name = n == 1 ? base : base + ' ' + QString::number(n);
        // A count that cannot be read takes the name: the insert after it meets the same fault
        // and reports it.
        if (none.nameTakenByAnother(name) != true)
            return name;
    }
}

std::vector<Supplier::Listed> Supplier::pickList() {
    std::vector<Listed> out;
    QStringList phones;
    // Counts the suppliers per name key. The labels need a second pass, because a later row can
    // still turn an earlier name into a shared one.
    QHash<QString, int> holders;
    auto rs = database().sqlSelect("select id, SupplierName, ContactNumber1 from SupplierInfo order by id");
    if (!rs)
        return out;
    for (; !rs->eof(); rs->moveNext()) {
        const QString name = rs->field("SupplierName").stringValue();
        out.push_back({rs->field("id").integerValue(), name, name});
        // Added for each row, even when blank, so that phones and out keep the same indexes.
        // Simplifying makes a phone of mere spaces empty.
        phones << rs->field("ContactNumber1").stringValue().simplified();
        ++holders[platform::nameKey(name)];
    }
    for (size_t i = 0; i < out.size(); ++i) {
        if (holders.value(platform::nameKey(out[i].name)) < 2)
            continue;
        const QString& phone = phones[static_cast<qsizetype>(i)];
        // Only the text changes; name stays as stored. Sharing a key, 3 "Acme" with phone 555-1
        // becomes "Acme (555-1, #3)" and 7 "ACME" without one "ACME (#7)".
        out[i].text += " (" + (phone.isEmpty() ? QString() : phone + ", ") + "#" + QString::number(out[i].id) + ")";
    }
    return out;
}

bool Supplier::deleteSupplier() {
    platform::Database& db = database();
    db.sqlExecute("Delete from SupplierInfo where id = " + QString::number(ID));
    if (db.error())
        return false;
    // Cleared only after the delete succeeded, so a failed one leaves the object tied to its row.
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

// The record set must stand on a row, so callers test eof first. CreationDate and deleted are not
// loaded, and updateFields leaves them as stored.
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
