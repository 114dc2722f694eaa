// Writing imported products and customers: the rows of a preview become catalogue products
// (with lookup values, suppliers, search rows and starting stock) or customers, each import in
// one transaction.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace ImportData {

// What an import did. On failure nothing of it is stored and error holds the database's
// code and message.
struct Outcome {
    bool ok = true;
    int imported = 0;
    int skipped = 0;
    int errorCode = 0;
    QString errorMessage;
};

// Called now and then with the rows handled so far and the number of rows.
using Progress = std::function<void(int done, int total)>;

// A product cell the import does not take: one that should hold a number and does not, one past
// what its field holds, or a price limit that leaves out the row's own price. The row (from 0),
// the column and the message that names the field.
struct CellProblem {
    int row = 0;
    int column = 0;
    QString message;
};

inline constexpr int CountColumn = 13;
// Row by row: the numbers in the non-empty amount, rate and count cells that are no number or
// lie outside what their fields hold, a count that is not a whole number in the file's number
// form (decimalSign: see ImportCsv::decimalSign), then each price limit whose Allow flag is "Y"
// and that leaves out the row's Selling Price (an empty limit reads as 0), as the product
// window's Save refuses it. A limit is compared only when it and the price read as numbers.
std::vector<CellProblem> productProblems(const std::vector<QStringList>& rows, QChar decimalSign = '.');

// Imports the product rows (26 cells each) except those in leaveOut, which count as skipped.
// A row whose barcode the catalogue has already in any letter case (deleted products and earlier
// rows included) is skipped too. A group's value (family, category, colour, size, custom field)
// is stored as its list spells it. Everything is stored together or, after any failure, nothing.
// The counts are read in the file's number form, as productProblems reads them.
Outcome importProducts(const std::vector<QStringList>& rows, const QSet<int>& leaveOut = {},
                       const Progress& progress = {}, QChar decimalSign = '.');
// The customer rows that the customer form's Save would refuse: one with neither a first nor a
// last name, which could never be told from another customer.
std::vector<CellProblem> customerProblems(const std::vector<QStringList>& rows);

// Imports the customer rows (8 cells each) except those in leaveOut, which count as skipped; all
// together or none.
Outcome importCustomers(const std::vector<QStringList>& rows, const QSet<int>& leaveOut = {},
                        const Progress& progress = {});

} // namespace ImportData
