// The SQL database object over SQLCipher: one connection to one encrypted file, record sets read
// by column name without regard to case, typed record inserts, editable rows and a save scope.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class DatabaseStatement;

// A real read as an integer the way the engine's cast(x as integer) reads it: cut toward zero,
// clamped to the 64-bit range at both ends; NaN gives 0.
qint64 integerOfReal(double value);
// A real as the text a record set's field gives for it: 15 significant digits and always a
// point or an exponent ("12.0", "49.95", "1e+20").
QString textOfReal(double value);
// An integer's decimal digits, as QString::number writes them, without its general conversion
// (a list of thousands of IDs makes one per cell).
QString textOfInteger(qint64 value);
// A text read as an integer the way the engine's cast reads it: the longest integer at its
// start after blanks (0 when none), clamped to the 64-bit range.
qint64 integerOfText(const QString& text);

// One column value of the current row. NULL reads as the empty value of each type.
class DatabaseField {
public:
    DatabaseField() = default;
    explicit DatabaseField(QVariant v) : value_(std::move(v)) {}

    bool isNull() const { return value_.isNull() || !value_.isValid(); }
    QVariant value() const { return value_; }
    QString stringValue() const;
    // int64Value clamped to the range of an int.
    int integerValue() const;
    qint64 int64Value() const;
    double doubleValue() const;
    bool booleanValue() const;
    QByteArray blobValue() const;
    // Date-time text ("yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd") read as written, also a local time
    // that the zone skips; invalid when empty or unreadable.
    QDateTime dateValue() const;

private:
    QVariant value_;
};

// A fully read result. Rows stay readable after the connection moves on; a row can be
// opened for editing, changed and written back to the table it came from.
class Database;
class RecordSet {
public:
    bool eof() const { return row_ >= rows_.size(); }
    bool bof() const { return rows_.empty(); }
    // Moving to another row or closing ends an edit that was not written back.
    void moveNext() { editing_.clear(); if (row_ < rows_.size()) ++row_; }
    void moveFirst() { editing_.clear(); row_ = 0; }
    int recordCount() const { return static_cast<int>(rows_.size()); }
    int fieldCount() const { return static_cast<int>(columns_.size()); }
    // Field by name, without regard to letter case; an unknown name reads as NULL.
    // While a row is being edited both read its edited values.
    DatabaseField field(const QString& name) const;
    // Field by position, counted from 1.
    DatabaseField idxField(int position) const;
    QString columnName(int position) const;
    int columnIndex(const QString& name) const;

    // Editing the current row: edit(), setField() for each changed column, then update().
    // The row written is the row read: found by the table's key when the select holds it,
    // otherwise by every column of the table (a whole-row select; rows alike in every column
    // are told apart by their order), and only when it still holds the values read. update()
    // fails, writing nothing, when the row was changed or removed meanwhile or the select
    // holds neither the key nor the whole row.
    void edit();
    void setField(const QString& name, const QVariant& value);
    bool update();
    void close() { editing_.clear(); rows_.clear(); row_ = 0; }

private:
    friend class Database;
    Database* db_ = nullptr;
    QStringList columns_;
    QStringList tables_;  // origin table of each column, empty for computed ones
    QStringList origins_; // origin column name
    std::vector<std::vector<QVariant>> rows_;
    size_t row_ = 0;
    std::vector<QVariant> editing_;
    std::vector<bool> changed_;
};

// A new row for insertRecord: column name and value pairs in order.
class DatabaseRecord {
public:
    void column(const QString& name, const QString& value) { set(name, value); }
    void integerColumn(const QString& name, qint64 value) { set(name, value); }
    void doubleColumn(const QString& name, double value) { set(name, value); }
    void booleanColumn(const QString& name, bool value) { set(name, value ? 1 : 0); }
    void blobColumn(const QString& name, const QByteArray& value) { set(name, value); }
    void dateColumn(const QString& name, const QDateTime& value);
    void nullColumn(const QString& name) { set(name, QVariant()); }
    const std::vector<std::pair<QString, QVariant>>& columns() const { return columns_; }

private:
    void set(const QString& name, const QVariant& value);
    std::vector<std::pair<QString, QVariant>> columns_;
};

// SQL date-time text of a moment, as stored in timestamp columns.
QString sqlDateTime(const QDateTime& dt);

class Database {
public:
    // The page cache every connection keeps, in KiB (see open()).
    static constexpr int kPageCacheKiB = 32768;

    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void setDatabaseFile(const QString& path) { path_ = path; }
    QString databaseFile() const { return path_; }
    // The key is used by every later connect and create; empty means a plain file.
    void setEncryptionKey(const QByteArray& key) { key_ = key; }
    // How long a statement waits for a lock another process holds on the file (a backup copy,
    // the command-line shell) before it fails with "database is locked".
    static constexpr int DefaultBusyTimeoutMs = 5000;
    // Applies to the open connection and every later one.
    void setBusyTimeout(int milliseconds);

    // Opens the existing file. SQLCipher opens any file, so a read proves the key fits;
    // false (with the error state set) when the file is missing, damaged or the key is wrong.
    bool connect();
    // Whether the last open stretched the key here rather than in the library (see open()).
    bool keyDerivedHere() const { return keyDerivedHere_; }
    // Creates and opens a new file at the path (encrypted when a key is set).
    bool createDatabaseFile();
    // Encrypts the open plain database with the key, without ever losing it: an encrypted
    // copy is written beside the file, checked to open with the key and to hold the same
    // schema entries and, table by table, the same rows (compared by a digest of each table
    // read in rowid order), and then replaces the file in one rename. On any failure the
    // original file is left as it was, still open, and false is returned.
    bool encrypt(const QByteArray& key);
    void close();
    bool isConnected() const { return db_ != nullptr; }
    // The schema entries and, per table, its row count and a digest of its rows in rowid
    // order: two files with equal signatures hold the same data. Empty when unreadable.
    QStringList contentSignature() const;

    // Runs a select; none when the statement fails. Values from outside go in params (bound to ?).
    std::unique_ptr<RecordSet> sqlSelect(const QString& sql, const QVariantList& params = {});
    // The row a select stepped by sqlSelectEach stands on, read while the callback runs.
    class SteppedRow {
    public:
        int columnCount() const { return columns_; }
        // The value as text exactly as a record set's field gives it (DatabaseField::stringValue).
        // A value equal to the one the column held on the row before gives that row's text, shared
        // rather than made again (a type code, a user, a colour repeat down a long list).
        QString text(int column) const;
        // The value as a number (0 for NULL), as DatabaseField::int64Value and doubleValue read it.
        qint64 integer(int column) const;
        double real(int column) const;
        // The value as a flag, as DatabaseField::booleanValue reads it: a number other than 0,
        // or a text "true" in any case or starting with such a number.
        bool boolean(int column) const;

    private:
        friend class Database;
        friend class DatabaseStatement;
        // The rows of a statement about to be stepped.
        explicit SteppedRow(sqlite3_stmt* stmt);
        // A column's value on the row before and the text made of it.
        struct Previous {
            int type = 0; // the engine's type code; 0 before the first text
            qint64 integer = 0;
            double real = 0;
            std::string bytes;
            QString text;
        };
        sqlite3_stmt* stmt_ = nullptr;
        int columns_ = 0;
        mutable std::vector<Previous> previous_;
    };
    // Runs a select like sqlSelect but hands each row to the callback as it is stepped, keeping
    // nothing: a long list is filled from the statement itself, not from a copy of the result.
    // False, with the error state set, when the statement fails; the rows handed over before a
    // failing step stay with the caller, who drops them.
    bool sqlSelectEach(const QString& sql, const QVariantList& params,
                       const std::function<void(const SteppedRow&)>& row);
    // Runs a statement; a failure only sets the error state.
    void sqlExecute(const QString& sql, const QVariantList& params = {});
    // Inserts a typed record; false and the error state set on failure.
    bool insertRecord(const QString& table, const DatabaseRecord& record);
    // The statement of a fixed SQL text (a literal: it is kept by its address), prepared on first
    // use and kept until the connection closes: a sale runs a few statements for every line and
    // layer, and building, encoding and looking up their text each time cost more than a run.
    // Bind its values and run it at once; the next user of the same text rebinds them.
    DatabaseStatement& statement(const char* sql);

    // Commits every pending change on the connection (deferred inside a save scope).
    void commit();
    // Undoes every pending change on the connection. Inside a save scope it undoes what the
    // scopes wrote (back to the outermost scope's start) and fails them; work pending from
    // before the outermost scope stays pending.
    void rollback();

    bool error() const { return error_; }
    int errorCode() const { return errorCode_; }
    QString errorMessage() const { return errorMessage_; }
    qint64 lastRowId() const;
    sqlite3* handle() const { return db_; }

    // A sale or any other multi-row write is stored whole or not at all. A scope opens at a
    // savepoint; inside it the helpers' commits are deferred. finish() ends it: when nothing in
    // it failed its work is kept, and the outermost scope then commits everything pending on
    // the connection. A scope that failed, or that ends without finish() (an early return, an
    // exception), rolls back to its savepoint, so it undoes only its own work, and fails the
    // scope around it. Closing the connection ends every open scope without a commit.
    class SaveScope {
    public:
        explicit SaveScope(Database& db);
        ~SaveScope();
        SaveScope(const SaveScope&) = delete;
        SaveScope& operator=(const SaveScope&) = delete;
        // Ends the scope now; true when its work was kept (and, outermost, committed).
        bool finish();
        bool failed() const;

    private:
        bool end(bool keep);
        Database& db_;
        int level_;
        quint64 generation_;
        bool finished_ = false;
        bool result_ = false;
    };
    bool inSaveScope() const { return scopeDepth_ > 0; }
    // Whether nothing is pending on the connection: no save scope is open and no change waits
    // for a commit or a rollback.
    bool idle() const;
    // Runs the work at once when the connection is idle, else as soon as the work pending now
    // has ended, kept or taken back: at the end of the outermost save scope, or at the commit
    // or rollback of changes made outside a scope. A write that must be stored on its own (a
    // record of what already happened outside) so never joins the unfinished work of others,
    // never commits it and never goes with it when it is taken back. The error state the
    // ending left is kept for its caller. Work still waiting when the connection closes runs
    // just before, once what was pending has been taken back as the close would.
    void whenIdle(std::function<void()> work);
    // A database error is shown once per outermost scope: the first call answers true.
    bool claimScopeErrorReport();

    // Test seam: when set, called before every statement a connection runs (transaction
    // control, savepoints and commits included), so a test can stop the process at any point
    // of a write.
    static inline void (*statementHook)() = nullptr;

private:
    friend class RecordSet;
    friend class DatabaseStatement;
    // A table's columns (lower case) and its single key column, read once per layout.
    struct TableInfo {
        QStringList columns;
        QString key;
    };
    const TableInfo& tableInfo(const QString& table);
    QHash<QString, TableInfo> tableInfo_;
    bool open(bool create);
    // A prepared statement with its result columns: names, origin tables and origin columns,
    // read once per preparation.
    struct Prepared {
        sqlite3_stmt* stmt = nullptr;
        bool described = false;
        QStringList columns, tables, origins;
        quint64 lastUse = 0; // when it last went back into the cache
    };
    // Prepares (or takes from the statement cache) and binds; key receives the SQL text the
    // statement is cached under, for release.
    bool prepare(const QString& sql, const QVariantList& params, Prepared* out, QByteArray* key);
    // Ends a statement's use: a statement that ran through is reset and kept for the same SQL
    // text, a failed one is finalized.
    void release(QByteArray&& key, Prepared&& prepared, bool ok);
    void clearStatementCache();
    // Statements that are not running, by SQL text: a sale repeats the same few dozen statements
    // per line, and preparing them again costs more than running them.
    QHash<QByteArray, Prepared> statementCache_;
    // The statements of fixed texts (statement()), finalized when the connection closes.
    QHash<const char*, std::shared_ptr<DatabaseStatement>> keptStatements_;
    // Begins a transaction, taking the write lock at once, unless one is pending; false when
    // the lock could not be had within the busy timeout.
    bool beginIfNeeded();
    // Inside a failed scope every further write is refused: its work is undone anyway, and
    // each write would otherwise wait out a lock again, or run outside any transaction.
    bool refuseInFailedScope();
    // Inside a failed scope that holds no transaction (its begin could not take the lock, or the
    // engine ended it) every statement is refused, reads too: each would wait out the lock again,
    // for work that is undone anyway.
    bool refuseWithoutTransaction();
    void rememberScopeFailure();
    quint64 statementUses_ = 0;
    void setOk();
    void setErrorFromDb();
    void setError(int code, const QString& message);
    bool execRaw(const char* sql);
    bool execRaw(const QByteArray& sql);

    // Opens the handle (no key, no read yet); false with the error state set.
    bool openHandle(int flags);
    // Gives the handle the key and reads the schema: false when the file is no database or the
    // key does not fit, the handle still open.
    bool keyAndRead(const QByteArray& key);

    QString path_;
    QByteArray key_;
    bool keyDerivedHere_ = false;
    int busyTimeoutMs_ = DefaultBusyTimeoutMs;
    sqlite3* db_ = nullptr;
    bool error_ = false;
    int errorCode_ = 0;
    QString errorMessage_;
    int scopeDepth_ = 0;
    std::vector<bool> scopeFailed_; // one per open scope, outermost first
    int liveSavepoints_ = 0;        // scopes whose savepoint still exists
    bool scopeBegan_ = false;       // the outermost scope began the transaction (no savepoint)
    // Undoes the outermost scope's work, keeping it open; false when that failed.
    bool rollbackOutermostScope();
    quint64 generation_ = 0;        // counts closes, so scopes of an earlier open end quietly
    std::vector<std::function<void()>> idleWork_; // waits for the pending work to end (whenIdle)
    bool runningIdleWork_ = false;
    // Runs the waiting work when the connection is idle, the error state kept.
    void runIdleWork();
    bool scopeErrorReported_ = false;
    int scopeFailCode_ = 0; // the error that failed the outermost scope, for refused writes
    QString scopeFailMessage_;
};

} // namespace platform
