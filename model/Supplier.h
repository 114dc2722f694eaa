// The record of one supplier (a row of SupplierInfo): create, write back, load by ID or by
// exact name, delete and a same-name test. None of the writes commits.
#pragma once

#include <QString>

namespace platform {
class RecordSet;
}

// ID 0 means the object stands for no row. The writes wait for the next commit made on the
// connection by anyone; a rollback before that takes them back.
class Supplier {
  public:
    virtual ~Supplier() = default;

    int ID = 0;
    QString SupplierName;
    QString Address;
    QString TaxNumber;
    QString ContactPersonFirstName;
    QString ContactPersonLastName;
    QString ContactNumber1;
    QString ContactNumber2;
    QString EmailAddress;

    // Inserts a row under the next ID with this name (stored as given) and loads it. A failed
    // insert is shown and rolled back; the object then keeps what it held. True when created.
    virtual bool createSupplier(const QString& name);
    // Only the insert, without a word: the new row's ID, or 0 with the connection's error state
    // set and nothing shown or rolled back; for a caller that reports its own failure.
    int insertSupplier(const QString& name);
    // Writes the eight texts into the object's row. False when nothing was written (no such
    // row, or a database error, which is shown).
    virtual bool updateFields();
    // Loads the first row whose name equals name exactly (case and blanks count).
    virtual bool loadSupplierBySupplierName(const QString& name);
    // Removes the object's row; on success ID becomes 0 and the texts stay.
    virtual bool deleteSupplier();
    // True when any row, this object's own included, has the object's SupplierName.
    virtual bool hasSameSupplierName();
    // Loads the row with this ID; false and the object unchanged when there is none.
    virtual bool loadSupplierByID(int id);

  private:
    void readRow(const platform::RecordSet& rs);
    int countByName(const QString& name);
};
