// Data-access helpers: new IDs, invoice rows, product helpers, lookup lists, search weights,
// the user event log and the printed words.
#pragma once

#include <QString>

namespace ModDatabase {

// The highest ID of a table (0 for an empty one); the caller takes it plus 1 for a new row.
int getMaxTableID(const QString& tableName);
// Appends a row to the user event log with the logged-in user's ID and the current time; commits.
void addUserEvent(int eventType, const QString& eventText);

} // namespace ModDatabase
