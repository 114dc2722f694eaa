// Filling a list straight from a select: the statement is stepped into the list's own rows, each
// field's text made once, with no record set in between; for lists as long as a catalogue.
#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

#include "platform/ListBox.h"

namespace platform {
class Database;
class RecordSet;
class StaticText;
} // namespace platform

namespace ModUtil {

// One list row per record of the select, its fields as text in select order from column 0, as a
// record set's fields read (the rows PopulateListBox writes). None when the select fails; the
// database's error state then says why.
std::optional<platform::ListBox::Rows> selectListRows(platform::Database& db, const platform::ListBox& list,
                                                      const QString& sql, const QVariantList& params = {});
// The same rows from a record set, from its current record to the end (none: no rows).
platform::ListBox::Rows listRows(const platform::ListBox& list, platform::RecordSet* records);
// PopulateListBox of rows already made: the list takes them in one change and the label shows
// "<rows> Items"; none empties the list.
void populateListRows(platform::ListBox* list, platform::StaticText* countLabel, platform::ListBox::Rows* rows);

} // namespace ModUtil
