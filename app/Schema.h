// The layout of the business database as data: the creation statements of a new file with its
// indexes and seed rows, and the upgrade steps that bring a file of any earlier layout up to date.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace Schema {

// The version mark the last upgrade step leaves in CompanyInfo.version.
inline constexpr int CurrentVersion = 3218;
// The database file, relative to the application's folder.
inline constexpr const char* DatabaseFile = "Data/DB/data_200801.kbx";

// What a step does after its statements (before its version mark is written).
enum class StepAction {
    None,
    // Reads the version (ending the upgrade when CompanyInfo is missing), commits and checks
    // the root user; only the first step has it.
    VersionReadAndRootCheck,
    // Copies every name of the older Supplier list that SupplierInfo lacks.
    SupplierMigration,
};

struct UpgradeStep {
    int mark;
    QStringList statements;
    StepAction action;
};

// The create statement of a table in its creation layout ("" for a table only the upgrade makes).
QString createTableStatement(const QString& table);
// The tables of the creation layout, in creation order.
QStringList creationTables();
// The tables every layout of the file has had, old or new: those the upgrade never creates. A
// file without them is no file of this program.
QStringList baseTables();
// Every statement of a new file, in order: tables, indexes and seed rows. rootHash is the
// stored form of the root password.
QStringList creationStatements(const QString& rootHash);
// The 44 upgrade steps in the order they run.
const std::vector<UpgradeStep>& upgradeSteps();
// Indexes the program adds to every file, new or old, after the upgrade: the columns that name
// other tables' IDs (so a new ID reads their highest values through an index instead of every
// row) and the stock holds (so releasing them at start reads only held layers).
QStringList lookupIndexStatements();
// The root user's row with the given ID.
QString rootUserInsert(int id, const QString& rootHash);
// Resets the root user's password.
QString rootPasswordUpdate(const QString& rootHash);

} // namespace Schema
