// The forward-only select cursor: prepare, bind, step, read the current row.
#include "platform/DatabaseCursor.h"

#include <sqlcipher/sqlite3.h>

#include "platform/Database.h"

namespace platform {

// Runs one select on a connection owned by the caller and hands out its rows one at a time.
// Construction prepares the SQL, binds the values and copies the column names; next() then steps,
// and the getters read whatever row the statement stands on. Two flags steer this: ok_ ends all
// stepping once something failed, and onRow_ makes the getters give empty values before the first
// row and after the last. Errors are kept in the cursor, not thrown, so callers check ok() when
// next() gives false.
DatabaseCursor::DatabaseCursor(Database& db, const QString& sql, const QVariantList& params) : db_(db) {
    if (!db.handle()) {
        errorCode_ = SQLITE_MISUSE;
        errorMessage_ = QStringLiteral("The database is not open");
        return;
    }
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db.handle(), text.constData(), text.size(), &stmt_, nullptr) != SQLITE_OK) {
        fail();
        return;
    }
    // Engine parameters count from 1, so params[0] is bound to the first placeholder.
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        int rc;
        if (v.isNull() || !v.isValid())
            rc = sqlite3_bind_null(stmt_, i + 1);
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Bool)
            rc = sqlite3_bind_int64(stmt_, i + 1, v.toLongLong());
        else if (v.typeId() == QMetaType::Double)
            rc = sqlite3_bind_double(stmt_, i + 1, v.toDouble());
        else {
            const QByteArray t = (v.typeId() == QMetaType::QDateTime ? sqlDateTime(v.toDateTime()) : v.toString())
                                     .toUtf8();
            // SQLITE_TRANSIENT makes the engine copy the bytes, since t is gone at the end of this
            // block, before the first step.
            rc = sqlite3_bind_text(stmt_, i + 1, t.constData(), t.size(), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) {
            fail();
            return;
        }
    }
    for (int i = 0; i < sqlite3_column_count(stmt_); ++i)
        columns_ << QString::fromUtf8(sqlite3_column_name(stmt_, i));
    ok_ = true;
}

DatabaseCursor::~DatabaseCursor() {
    // Finalizing a null statement does nothing, so a cursor whose prepare failed ends the same
    // way.
    sqlite3_finalize(stmt_);
}

void DatabaseCursor::fail() {
    ok_ = false;
    onRow_ = false;
    // The connection keeps only its latest error, so it is copied before another call replaces it.
    errorCode_ = sqlite3_errcode(db_.handle());
    errorMessage_ = QString::fromUtf8(sqlite3_errmsg(db_.handle()));
}

bool DatabaseCursor::next() {
    if (!ok_)
        return false;
    const int rc = sqlite3_step(stmt_);
    onRow_ = rc == SQLITE_ROW;
    // Reaching the end is no failure: ok_ stays true, which tells a complete read from a broken
    // one.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail();
    return onRow_;
}

int DatabaseCursor::columnIndex(const QString& name) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    // Only when the whole name matches nothing is the part after the last dot tried:
    // "a.ProductCode" becomes "ProductCode", which has no dot, so the recursion ends there.
    const qsizetype dot = name.lastIndexOf('.');
    return dot < 0 ? -1 : columnIndex(name.mid(dot + 1));
}

QString DatabaseCursor::text(int column) const {
    // The -1 of an unknown column name is caught here too and reads as empty.
    if (!onRow_ || column < 0 || column >= columns_.size())
        return {};
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // The length is asked for after the text, because fetching the text may convert the value and
    // change its size.
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(stmt_, column)) : QString();
}

qint64 DatabaseCursor::integer(int column) const {
    if (!onRow_ || column < 0 || column >= columns_.size())
        return 0;
    return sqlite3_column_int64(stmt_, column);
}

bool DatabaseCursor::isNull(int column) const {
    return !onRow_ || column < 0 || column >= columns_.size() || sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

DatabaseCursor::Kind DatabaseCursor::kind(int column) const {
    if (isNull(column))
        return Kind::Null;
    // Ask for the kind before text(): once a value was converted, its reported type is undefined.
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        return Kind::Integer;
    case SQLITE_FLOAT:
        return Kind::Real;
    case SQLITE_BLOB:
        return Kind::Blob;
    default:
        return Kind::Text;
    }
}

double DatabaseCursor::real(int column) const {
    if (!onRow_ || column < 0 || column >= columns_.size())
        return 0.0;
    return sqlite3_column_double(stmt_, column);
}

QByteArrayView DatabaseCursor::utf8(int column) const {
    if (!onRow_ || column < 0 || column >= columns_.size())
        return {};
    const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    // The view points into the engine's memory without a copy, so it must be used before the next
    // step.
    return p ? QByteArrayView(p, sqlite3_column_bytes(stmt_, column)) : QByteArrayView();
}

void DatabaseCursor::rowValues(Value* out) const {
    const int n = static_cast<int>(columns_.size());
    for (int c = 0; c < n; ++c)
        out[c] = Value{};
    if (!onRow_)
        return;
    // Holding the connection's lock makes the column values protected, so reading them takes no
    // further lock; none is held when the library runs without locks.
    sqlite3_mutex* lock = sqlite3_db_mutex(sqlite3_db_handle(stmt_));
    sqlite3_mutex_enter(lock);
    for (int c = 0; c < n; ++c) {
        sqlite3_value* v = sqlite3_column_value(stmt_, c);
        Value& o = out[c];
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            break;
        case SQLITE_INTEGER:
            o.kind = Kind::Integer;
            o.integer = sqlite3_value_int64(v);
            break;
        case SQLITE_FLOAT:
            o.kind = Kind::Real;
            o.real = sqlite3_value_double(v);
            break;
        default: {
            o.kind = sqlite3_value_type(v) == SQLITE_BLOB ? Kind::Blob : Kind::Text;
            const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
            // An empty value may come as a null pointer; its kind is already set, so it still
            // differs from NULL.
            if (p)
                o.utf8 = QByteArrayView(p, sqlite3_value_bytes(v));
            break;
        }
        }
    }
    sqlite3_mutex_leave(lock);
}

} // namespace platform
