// The record of one supplier (a row of SupplierInfo): create, write back, load by ID or by
// name, delete and the same-name tests. None of the writes commits.
#pragma once

#include <QString>
#include <optional>
#include <vector>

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
    // Loads the oldest row whose name equals name exactly (letter case counts) once the name is
    // trimmed and composed, as names are stored.
    virtual bool loadSupplierBySupplierName(const QString& name);
    // Loads the supplier a typed name stands for, where no two suppliers may share a name key
    // (platform::nameKey): the oldest of this exact spelling, else the oldest with its key.
    // False, the object unchanged, when there is none.
    bool loadSupplierBySameName(const QString& name);
    // Removes the object's row; on success ID becomes 0 and the texts stay.
    virtual bool deleteSupplier();
    // True when any row, this object's own included, has the object's SupplierName.
    virtual bool hasSameSupplierName();
    // Whether a supplier other than this object's row has this name's key: letter case, blanks
    // at the ends and composed or decomposed accents aside (a supplier's name is its own: no two
    // suppliers share one). Nothing when it could not be read.
    std::optional<bool> nameTakenByAnother(const QString& name) const;
    // Whether writing the object's row under this name would give it another supplier's name. An
    // edit that keeps the row's stored name (trimmed and composed) takes nothing, so each of an
    // older file's twins ("Acme" and "ACME") stays editable; a rename is checked against the
    // other suppliers by its key (nameTakenByAnother). Nothing when it could not be read.
    std::optional<bool> renameTaken(const QString& name) const;
    // The first of base, base + " 2", base + " 3" ... that no supplier has in any letter case.
    static QString freeName(const QString& base);

    // One supplier as a pick box lists it: its row, its stored name and the text shown.
    struct Listed {
        int id;
        QString name;
        QString text;
    };
    // Every supplier in ID order. A name whose key no other supplier's name has is shown as it
    // is; names several suppliers share (in a file from before they had to differ) carry
    // the phone, when there is one, and the supplier's number: "Acme (555-1, #3)".
    static std::vector<Listed> pickList();
    // Loads the row with this ID; false and the object unchanged when there is none.
    virtual bool loadSupplierByID(int id);

  private:
    void readRow(const platform::RecordSet& rs);
    int countByName(const QString& name);
};
