// A fully read result: fields by name without regard to case, and the editing of its current row
// written back to the table it came from.
#include "platform/Database.h"

#include <sqlcipher/sqlite3.h>

#include "platform/DatabaseDetail.h"

namespace platform {

int RecordSet::columnIndex(const QString& name) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

DatabaseField RecordSet::field(const QString& name) const {
    const int i = columnIndex(name);
    if (i < 0 || eof())
        return {};
    if (!editing_.empty())
        return DatabaseField(editing_[i]);
    return DatabaseField(rows_[row_][i]);
}

DatabaseField RecordSet::idxField(int position) const {
    if (position < 1 || position > columns_.size() || eof())
        return {};
    if (!editing_.empty())
        return DatabaseField(editing_[position - 1]);
    return DatabaseField(rows_[row_][position - 1]);
}

QString RecordSet::columnName(int position) const {
    if (position < 1 || position > columns_.size())
        return {};
    return columns_[position - 1];
}

void RecordSet::edit() {
    if (eof())
        return;
    editing_ = rows_[row_];
    changed_.assign(editing_.size(), false);
}

namespace {
bool isWholeNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// True when writing `value` over `stored` would store what is there already: the same text, the
// same whole number or the same fraction, or null over null. Values of other kinds are written.
bool storesTheSame(const QVariant& value, const QVariant& stored) {
    if (value.isNull() || stored.isNull())
        return value.isNull() && stored.isNull();
    if (isWholeNumber(value) && isWholeNumber(stored))
        return value.toLongLong() == stored.toLongLong();
    if (value.typeId() != stored.typeId())
        return false;
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString() == stored.toString();
    case QMetaType::Double:
        return value.toDouble() == stored.toDouble();
    case QMetaType::QByteArray:
        return value.toByteArray() == stored.toByteArray();
    default:
        return false;
    }
}
} // namespace

void RecordSet::setField(const QString& name, const QVariant& value) {
    const int i = columnIndex(name);
    if (i < 0 || editing_.empty())
        return;
    editing_[i] = value.typeId() == QMetaType::Bool ? QVariant(value.toBool() ? 1 : 0) : value;
    // A column set to what it holds is not written: a save of unchanged settings writes nothing.
    changed_[i] = !storesTheSame(editing_[i], rows_[row_][i]);
}

QString quotedName(const QString& name) { return "\"" + QString(name).replace("\"", "\"\"") + "\""; }

const Database::TableInfo& Database::tableInfo(const QString& table) {
    auto found = tableInfo_.find(table.toLower());
    if (found != tableInfo_.end())
        return *found;
    TableInfo info;
    auto rows = sqlSelect("PRAGMA table_info(" + quotedName(table) + ")");
    int keys = 0;
    for (; rows && !rows->eof(); rows->moveNext()) {
        info.columns << rows->field("name").stringValue().toLower();
        if (rows->field("pk").integerValue() != 0) {
            ++keys;
            info.key = rows->field("name").stringValue().toLower();
        }
    }
    // Only a single key column names a row.
    if (keys != 1)
        info.key.clear();
    return *tableInfo_.insert(table.toLower(), info);
}

bool RecordSet::update() {
    if (!db_ || editing_.empty() || eof())
        return false;
    // All edited columns must come from one table, the row of which is written.
    QString table;
    for (size_t i = 0; i < changed_.size(); ++i) {
        if (!changed_[i])
            continue;
        if (tables_[i].isEmpty() || (!table.isEmpty() && table != tables_[i])) {
            db_->setError(SQLITE_MISUSE, "The record set cannot be updated");
            return false;
        }
        table = tables_[i];
    }
    if (table.isEmpty()) {
        editing_.clear();
        return true;
    }
    // The row is known by its key when the select holds it, else by all of its columns; in
    // both cases it must still hold every value read, so a row changed since is not written.
    const Database::TableInfo& info = db_->tableInfo(table);
    QStringList selected;
    for (int i = 0; i < columns_.size(); ++i)
        if (tables_[i] == table)
            selected << origins_[i].toLower();
    const bool byKey = !info.key.isEmpty() && selected.contains(info.key);
    bool identified = byKey;
    if (!identified) {
        identified = !info.columns.isEmpty();
        for (const QString& c : info.columns)
            identified = identified && selected.contains(c);
    }
    if (!identified) {
        db_->setError(SQLITE_MISUSE, "The record set cannot be updated: it does not name a single row");
        return false;
    }
    QStringList sets, where;
    QVariantList params, whereParams;
    const auto& original = rows_[row_];
    for (size_t i = 0; i < changed_.size(); ++i) {
        if (tables_[i] != table)
            continue;
        const QString col = quotedName(origins_[i]);
        if (changed_[i]) {
            sets << col + " = ?";
            params << editing_[i];
        }
        where << col + " IS ?";
        whereParams << original[i];
    }
    // Rows that hold the very same values in every column (a settings table's twins) are told
    // apart by their order: the k-th such row read is the k-th in rowid order.
    qint64 twin = 0;
    for (size_t r = 0; !byKey && r < row_; ++r) {
        bool same = true;
        for (int i = 0; i < columns_.size() && same; ++i)
            same = tables_[i] != table || rows_[r][i] == original[i];
        twin += same ? 1 : 0;
    }
    const QString quotedTable = quotedName(table);
    auto found = db_->sqlSelect("SELECT rowid FROM " + quotedTable + " WHERE " + where.join(" AND ") +
                                    " ORDER BY rowid LIMIT 1 OFFSET ?",
                                whereParams + QVariantList{twin});
    if (!found)
        return false;
    if (found->recordCount() == 0) {
        db_->setError(SQLITE_NOTFOUND, "The row was changed or removed since it was read");
        return false;
    }
    const qint64 rowid = found->idxField(1).int64Value();
    db_->sqlExecute("UPDATE " + quotedTable + " SET " + sets.join(", ") + " WHERE rowid = ?", params + QVariantList{rowid});
    if (db_->error())
        return false;
    if (sqlite3_changes(db_->handle()) != 1) {
        db_->setError(SQLITE_NOTFOUND, "The row was changed or removed since it was read");
        return false;
    }
    rows_[row_] = editing_;
    editing_.clear();
    return true;
}

} // namespace platform
