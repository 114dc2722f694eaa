// Shared pieces of the data-access helpers' source files: the connection and the write-then-
// commit steps that every helper ends with.
#pragma once

#include <QString>
#include <QVariantList>

#include "platform/Database.h"

namespace ModDatabase::detail {

// The one connection of the run (App::posDB).
platform::Database& db();
// Inserts a typed row and commits; when either fails, shows the database error, rolls back
// and answers false.
bool insertAndCommit(const QString& table, const platform::DatabaseRecord& record);
// Inserts a typed row, committing it only when asked; failures as insertAndCommit.
bool insertRow(const QString& table, const platform::DatabaseRecord& record, bool commit);
// After a row's write (written: whether it went in): commits it when asked; a refused write or a
// failed commit is shown and false, as insertAndCommit.
bool reportOrCommit(bool written, bool commit = true);
// Runs a statement and commits; true when both succeeded. A failed statement is not followed
// by the commit, so the error state still tells why.
bool executeAndCommit(const QString& sql, const QVariantList& params = {});

} // namespace ModDatabase::detail
