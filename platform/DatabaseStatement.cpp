// A statement prepared once and run with values bound by position.
#include "platform/DatabaseStatement.h"

#include <sqlcipher/sqlite3.h>

#include "platform/Database.h"

namespace platform {

// Compiles one statement against a connection and reruns it with whatever values are bound at the
// time. Errors from preparing or binding are kept in the object, so binds can be chained without
// checks, and they reach the connection's error state when a run is tried. A run is stepped only
// after ready() agrees and closes in ended(), whose reset leaves the bound values in place for the
// next run.
DatabaseStatement::DatabaseStatement(Database& db, const char* sql) : db_(db), generation_(db.generation_) {
    if (!db.db_) {
        prepareCode_ = SQLITE_MISUSE;
        prepareMessage_ = QStringLiteral("The database is not open");
        return;
    }
    if (sqlite3_prepare_v2(db.db_, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
        prepareCode_ = sqlite3_errcode(db.db_);
        prepareMessage_ = QString::fromUtf8(sqlite3_errmsg(db.db_));
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        return;
    }
    // Positions count from 1, so slot 0 stays unused: a statement with three parameters gets four
    // slots, and bindText accepts positions 1 to 3.
    texts_.resize(static_cast<size_t>(sqlite3_bind_parameter_count(stmt_)) + 1);
}

DatabaseStatement::~DatabaseStatement() {
    // A connection closed meanwhile stays half-open until its last statement is finalized.
    sqlite3_finalize(stmt_);
}

void DatabaseStatement::bound(int rc) {
    if (rc != SQLITE_OK && bindCode_ == 0) {
        bindCode_ = rc;
        bindMessage_ = QString::fromUtf8(sqlite3_errstr(rc));
    }
}

DatabaseStatement& DatabaseStatement::bindInteger(int position, qint64 value) {
    if (stmt_)
        bound(sqlite3_bind_int64(stmt_, position, value));
    return *this;
}

DatabaseStatement& DatabaseStatement::bindDouble(int position, double value) {
    if (stmt_)
        bound(sqlite3_bind_double(stmt_, position, value));
    return *this;
}

DatabaseStatement& DatabaseStatement::bindText(int position, QStringView text) {
    if (!stmt_)
        return *this;
    if (position < 1 || static_cast<size_t>(position) >= texts_.size()) {
        bound(SQLITE_RANGE);
        return *this;
    }
    // The buffer keeps its room from row to row, so a long run allocates nothing per value.
    QByteArray& utf8 = texts_[static_cast<size_t>(position)];
    // requiredSpace is an upper bound, so the array is cut back below to the bytes written: "å" is
    // one UTF-16 unit and ends as two bytes.
    utf8.resize(utf8_.requiredSpace(text.size()));
    char* end = utf8_.appendToBuffer(utf8.data(), text);
    utf8.resize(end - utf8.constData());
    // SQLITE_STATIC makes the engine read this buffer in place, which is why each position owns
    // one that outlasts the call.
    bound(sqlite3_bind_text(stmt_, position, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_STATIC));
    return *this;
}

DatabaseStatement& DatabaseStatement::bindBlob(int position, QByteArrayView bytes) {
    // A zero-length blob needs a pointer: without one the engine binds NULL.
    static const char none = 0;
    if (stmt_)
        bound(sqlite3_bind_blob(stmt_, position, bytes.isEmpty() ? &none : bytes.data(),
                                static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
    return *this;
}

DatabaseStatement& DatabaseStatement::bindNull(int position) {
    if (stmt_)
        bound(sqlite3_bind_null(stmt_, position));
    return *this;
}

bool DatabaseStatement::ready() {
    if (db_.refuseWithoutTransaction())
        return false;
    if (Database::statementHook)
        Database::statementHook();
    if (!db_.db_ || generation_ != db_.generation_) {
        db_.setError(SQLITE_MISUSE, QStringLiteral("The database is not open"));
        return false;
    }
    if (!stmt_) {
        db_.setError(prepareCode_, prepareMessage_);
        return false;
    }
    // A failed bind is reported by one run and then cleared, whereas a failed prepare is reported
    // again at each run.
    if (bindCode_ != 0) {
        db_.setError(bindCode_, bindMessage_);
        bindCode_ = 0;
        return false;
    }
    return true;
}

bool DatabaseStatement::execute() {
    // Stricter than the check in ready(): a write is refused in a failed scope even while a
    // transaction is still open, where a select may run.
    if (db_.db_ && db_.refuseInFailedScope())
        return false;
    if (!ready())
        return false;
    if (!db_.beginIfNeeded()) {
        db_.setErrorFromDb();
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
    }
    return ended(rc);
}

bool DatabaseStatement::selectEach(const std::function<bool(const Database::SteppedRow&)>& row) {
    if (!ready())
        return false;
    const Database::SteppedRow current(stmt_);
    int rc;
    while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW)
        if (!row(current)) {
            // Stopping early counts as success, the same as running out of rows.
            rc = SQLITE_DONE;
            break;
        }
    return ended(rc);
}

bool DatabaseStatement::ended(int rc) {
    // The engine's message is read before the reset, which leaves the statement ready again.
    const bool failed = rc != SQLITE_ROW && rc != SQLITE_DONE;
    if (failed)
        db_.setErrorFromDb();
    sqlite3_reset(stmt_);
    if (!failed)
        db_.setOk();
    return !failed;
}

bool DatabaseStatement::preparedOn(const Database& db) const {
    return &db == &db_ && stmt_ && db.db_ && generation_ == db.generation_;
}

template <class Read>
auto DatabaseStatement::selectFirst(Read read) -> std::optional<decltype(read(static_cast<sqlite3_stmt*>(nullptr)))> {
    if (!ready())
        return std::nullopt;
    const int rc = sqlite3_step(stmt_);
    // The value is taken before ended() resets the statement, since the row is gone after that.
    // Without a row it is value-initialized, so an empty result and a stored 0 both give 0; only a
    // failure gives an empty optional.
    const auto value = rc == SQLITE_ROW ? read(stmt_) : decltype(read(stmt_)){};
    if (!ended(rc))
        return std::nullopt;
    return value;
}

std::optional<qint64> DatabaseStatement::selectInteger() {
    return selectFirst([](sqlite3_stmt* st) { return static_cast<qint64>(sqlite3_column_int64(st, 0)); });
}

std::optional<double> DatabaseStatement::selectDouble() {
    return selectFirst([](sqlite3_stmt* st) { return sqlite3_column_double(st, 0); });
}

} // namespace platform
