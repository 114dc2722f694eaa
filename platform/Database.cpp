// The SQL database object over the SQLCipher C API: the connection (open, key, encryption in
// place), statements and their cache, selects, executes and record inserts.
#include "platform/Database.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <openssl/crypto.h>
#include <sqlcipher/sqlite3.h>

#include "platform/CaseFold.h"
#include "platform/DatabaseDetail.h"
#include "platform/DatabaseKey.h"
#include "platform/DatabaseStatement.h"

namespace platform {

// Work still waiting (whenIdle) goes with an object taken apart: its owner is being taken
// apart too. An orderly end closes the connection first.
Database::~Database() {
    idleWork_.clear();
    close();
}

void Database::setOk() {
    error_ = false;
    errorCode_ = 0;
    errorMessage_.clear();
}

void Database::setError(int code, const QString& message) {
    error_ = true;
    errorCode_ = code;
    errorMessage_ = message;
    if (scopeDepth_ > 0)
        scopeFailed_.back() = true;
}

void Database::setErrorFromDb() {
    if (!db_) {
        setError(SQLITE_MISUSE, "The database is not open");
        return;
    }
    setError(sqlite3_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_)));
}

bool Database::execRaw(const QByteArray& sql) { return execRaw(sql.constData()); }

bool Database::execRaw(const char* sql) {
    if (statementHook)
        statementHook();
    if (!db_)
        return false;
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool Database::open(bool create) {
    close();
    keyDerivedHere_ = false;
    if (path_.isEmpty()) {
        setError(SQLITE_CANTOPEN, "No database file");
        return false;
    }
    if (!create && !QFileInfo::exists(path_)) {
        setError(SQLITE_CANTOPEN, "unable to open database file");
        return false;
    }
    // CREATE is always asked for (a missing file was refused above) because attached files,
    // such as the encrypted copy, inherit these flags.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (!openHandle(flags))
        return false;
    // The key stretched here opens the file as the library's own stretching would, in half the
    // time or less; should it not open the file, the library is given the key as it stands.
    if (QByteArray derived = derivedFileKey(db_, key_); !derived.isEmpty()) {
        keyDerivedHere_ = keyAndRead(derived);
        OPENSSL_cleanse(derived.data(), static_cast<std::size_t>(derived.size()));
        if (!keyDerivedHere_) {
            sqlite3_close(db_);
            db_ = nullptr;
            if (!openHandle(flags))
                return false;
        }
    }
    if (!keyDerivedHere_ && !keyAndRead(key_)) {
        setErrorFromDb();
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // Every page read from the file is decrypted again unless it stays in the page cache; the
    // engine's default of 2 MB holds little of a shop's stock tables, so the connection keeps
    // up to 32 MB (stock look-ups over a large catalogue run about six times faster).
    execRaw("PRAGMA cache_size = -" + QByteArray::number(kPageCacheKiB));
    // Searches and duplicate checks compare typed text in any letter case through casefold().
    if (!registerCaseFold(db_)) {
        setErrorFromDb();
        close();
        return false;
    }
    setOk();
    return true;
}

bool Database::connect() { return open(false); }

bool Database::openHandle(int flags) {
    const QByteArray file = QFile::encodeName(path_);
    if (sqlite3_open_v2(file.constData(), &db_, flags, nullptr) != SQLITE_OK) {
        setErrorFromDb();
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // Another process may hold the file for a moment (a backup copy, the shell): every
    // statement, the first read included, waits for it instead of failing at once.
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    return true;
}

bool Database::keyAndRead(const QByteArray& key) {
    if (!key.isEmpty() && sqlite3_key(db_, key.constData(), static_cast<int>(key.size())) != SQLITE_OK)
        return false;
    // The open succeeds on any file; only a read tells whether it is a database and the key fits.
    return execRaw("SELECT count(*) FROM sqlite_master");
}

void Database::setBusyTimeout(int milliseconds) {
    busyTimeoutMs_ = milliseconds;
    if (db_)
        sqlite3_busy_timeout(db_, busyTimeoutMs_);
}

bool Database::createDatabaseFile() {
    if (QFileInfo::exists(path_))
        return connect();
    if (!open(true))
        return false;
    // Write the header now so the file exists (and is encrypted) from the start.
    if (!execRaw("PRAGMA user_version = 0") || !execRaw("CREATE TABLE IF NOT EXISTS _probe (x)") ||
        !execRaw("DROP TABLE _probe")) {
        setErrorFromDb();
        close();
        QFile::remove(path_);
        return false;
    }
    setOk();
    return true;
}

void Database::close() {
    if (db_ && !idleWork_.empty()) {
        // What waits to be stored on its own still is, apart from the pending work the close
        // drops.
        if (!sqlite3_get_autocommit(db_))
            execRaw("ROLLBACK");
        scopeDepth_ = 0;
        scopeFailed_.clear();
        liveSavepoints_ = 0;
        runIdleWork();
    }
    idleWork_.clear();
    clearStatementCache();
    keptStatements_.clear();
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    scopeDepth_ = 0;
    scopeFailed_.clear();
    liveSavepoints_ = 0;
    scopeBegan_ = false;
    ++generation_;
    tableInfo_.clear();
}

static QString sqlLiteral(const QString& s) { return "'" + QString(s).replace("'", "''") + "'"; }

// The schema entries of a connection and a digest of every table's rows read in rowid order,
// for checking a copy against its original by content.
static bool contentDigest(sqlite3* db, QStringList& out) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name", -1, &st,
                           nullptr) != SQLITE_OK)
        return false;
    QStringList tables;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList entry;
        for (int i = 0; i < 4; ++i)
            entry << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        out << entry.join('\x1f');
        if (entry[0] == "table")
            tables << entry[1];
    }
    sqlite3_finalize(st);
    for (const QString& n : tables) {
        const QByteArray q = ("SELECT * FROM " + quotedName(n) + " ORDER BY rowid").toUtf8();
        if (sqlite3_prepare_v2(db, q.constData(), -1, &st, nullptr) != SQLITE_OK)
            return false;
        QCryptographicHash hash(QCryptographicHash::Sha256);
        qint64 rows = 0;
        int rc;
        const int columns = sqlite3_column_count(st);
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            ++rows;
            for (int i = 0; i < columns; ++i) {
                const int type = sqlite3_column_type(st, i);
                const char typeMark = static_cast<char>('0' + type);
                hash.addData(QByteArrayView(&typeMark, 1));
                const int size = sqlite3_column_bytes(st, i);
                const void* data = type == SQLITE_BLOB ? sqlite3_column_blob(st, i) : sqlite3_column_text(st, i);
                const QByteArray length = QByteArray::number(size) + ':';
                hash.addData(length);
                if (data && size > 0)
                    hash.addData(QByteArrayView(static_cast<const char*>(data), size));
            }
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            return false;
        out << n + ":" + QString::number(rows) + ":" + QString::fromLatin1(hash.result().toHex());
    }
    return true;
}

QStringList Database::contentSignature() const {
    QStringList out;
    if (!db_ || !contentDigest(db_, out))
        return {};
    return out;
}

bool Database::encrypt(const QByteArray& key) {
    if (!db_) {
        setError(SQLITE_MISUSE, "The database is not open");
        return false;
    }
    if (!sqlite3_get_autocommit(db_))
        execRaw("COMMIT");
    const QString tmpPath = path_ + ".encrypting";
    QFile::remove(tmpPath);
    auto fail = [&](int code, const QString& message) {
        execRaw("DETACH DATABASE tillvik_encrypted");
        QFile::remove(tmpPath);
        setError(code, message);
        return false;
    };
    const QString attach = "ATTACH DATABASE " + sqlLiteral(tmpPath) + " AS tillvik_encrypted KEY " +
                           sqlLiteral(QString::fromUtf8(key));
    if (!execRaw(attach.toUtf8().constData()) || !execRaw("SELECT sqlcipher_export('tillvik_encrypted')")) {
        const int code = sqlite3_errcode(db_);
        return fail(code, QString::fromUtf8(sqlite3_errmsg(db_)));
    }
    execRaw("DETACH DATABASE tillvik_encrypted");

    // Check the copy before it replaces anything.
    QStringList before, after;
    if (!contentDigest(db_, before))
        return fail(sqlite3_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_)));
    {
        Database check;
        check.setDatabaseFile(tmpPath);
        check.setEncryptionKey(key);
        if (!check.connect() || !contentDigest(check.db_, after))
            return fail(check.errorCode() ? check.errorCode() : SQLITE_CORRUPT, "The encrypted copy could not be read");
        if (before != after)
            return fail(SQLITE_CORRUPT, "The encrypted copy does not hold the same data");
    }
    const QByteArray oldKey = key_;
    close();
    if (std::rename(QFile::encodeName(tmpPath).constData(), QFile::encodeName(path_).constData()) != 0) {
        QFile::remove(tmpPath);
        key_ = oldKey;
        open(false);
        setError(SQLITE_IOERR, "The encrypted file could not replace the database file");
        return false;
    }
    key_ = key;
    return open(false);
}

bool Database::prepare(const QString& sql, const QVariantList& params, Prepared* out, QByteArray* key) {
    if (refuseWithoutTransaction())
        return false;
    if (statementHook)
        statementHook();
    if (!db_) {
        setError(SQLITE_MISUSE, "The database is not open");
        return false;
    }
    *key = sql.toUtf8();
    // A cached statement leaves the cache while it runs, so a nested use of the same text
    // prepares its own.
    *out = statementCache_.take(*key);
    sqlite3_stmt** stmt = &out->stmt;
    if (!*stmt && sqlite3_prepare_v2(db_, key->constData(), key->size(), stmt, nullptr) != SQLITE_OK) {
        setErrorFromDb();
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
        return false;
    }
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        const int n = i + 1;
        int rc = SQLITE_OK;
        if (v.isNull() || !v.isValid()) {
            rc = sqlite3_bind_null(*stmt, n);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                rc = sqlite3_bind_int64(*stmt, n, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(*stmt, n, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob(*stmt, n, b.constData(), b.size(), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QDateTime: {
                const QByteArray t = sqlDateTime(v.toDateTime()).toUtf8();
                rc = sqlite3_bind_text(*stmt, n, t.constData(), t.size(), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text(*stmt, n, t.constData(), t.size(), SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK) {
            setErrorFromDb();
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
            return false;
        }
    }
    return true;
}

void Database::release(QByteArray&& key, Prepared&& prepared, bool ok) {
    constexpr int kCachedStatements = 128;
    if (!ok || !db_ || statementCache_.contains(key)) {
        sqlite3_finalize(prepared.stmt);
        return;
    }
    sqlite3_reset(prepared.stmt);
    sqlite3_clear_bindings(prepared.stmt);
    if (statementCache_.size() >= kCachedStatements) {
        // The least recently used goes, so a loop's few statements stay however many one-off
        // texts pass through between their uses.
        auto oldest = statementCache_.begin();
        for (auto it = statementCache_.begin(); it != statementCache_.end(); ++it)
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        sqlite3_finalize(oldest->stmt);
        statementCache_.erase(oldest);
    }
    prepared.lastUse = ++statementUses_;
    statementCache_.insert(std::move(key), std::move(prepared));
}

void Database::clearStatementCache() {
    for (const Prepared& p : std::as_const(statementCache_))
        sqlite3_finalize(p.stmt);
    statementCache_.clear();
}



static QVariant columnValue(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, i));
    case SQLITE_BLOB: {
        const void* p = sqlite3_column_blob(st, i);
        return QVariant(QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(st, i)));
    }
    case SQLITE_NULL:
        return QVariant();
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                          sqlite3_column_bytes(st, i)));
    }
}

std::unique_ptr<RecordSet> Database::sqlSelect(const QString& sql, const QVariantList& params) {
    Prepared p;
    QByteArray key;
    if (!prepare(sql, params, &p, &key))
        return nullptr;
    sqlite3_stmt* st = p.stmt;
    const int n = sqlite3_column_count(st);
    if (!p.described || p.columns.size() != n) {
        p.columns.clear();
        p.tables.clear();
        p.origins.clear();
        for (int i = 0; i < n; ++i) {
            p.columns << QString::fromUtf8(sqlite3_column_name(st, i));
            const char* t = sqlite3_column_table_name(st, i);
            const char* o = sqlite3_column_origin_name(st, i);
            p.tables << (t ? QString::fromUtf8(t) : QString());
            p.origins << (o ? QString::fromUtf8(o) : QString());
        }
        p.described = true;
    }
    auto rs = std::make_unique<RecordSet>();
    rs->db_ = this;
    rs->columns_ = p.columns;
    rs->tables_ = p.tables;
    rs->origins_ = p.origins;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::vector<QVariant> row(n);
        for (int i = 0; i < n; ++i)
            row[i] = columnValue(st, i);
        rs->rows_.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        setErrorFromDb();
        release(std::move(key), std::move(p), false);
        return nullptr;
    }
    release(std::move(key), std::move(p), true);
    setOk();
    return rs;
}

// The current row's value of a column. Each sqlite3_column_* call takes the connection's lock,
// the value's readers do not: a list of 100,000 rows reads each cell with one lock, not three.
// The value is read on this thread only, while the row is current.
static sqlite3_value* steppedValue(sqlite3_stmt* stmt, int column) {
    return sqlite3_column_value(stmt, column);
}

// A stepped value as text, as a record set's field gives it.
static QString makeText(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return textOfInteger(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return textOfReal(sqlite3_value_double(v));
    case SQLITE_NULL:
        return {};
    case SQLITE_BLOB: {
        const void* p = sqlite3_value_blob(v);
        return QString::fromUtf8(static_cast<const char*>(p), sqlite3_value_bytes(v));
    }
    default: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return QString::fromUtf8(p, sqlite3_value_bytes(v));
    }
    }
}

QString Database::SteppedRow::text(int column) const {
    if (column < 0 || column >= columns_)
        return {};
    sqlite3_value* v = steppedValue(stmt_, column);
    Previous& before = previous_[static_cast<size_t>(column)];
    const int type = sqlite3_value_type(v);
    bool same = type == before.type;
    switch (type) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER: {
        const qint64 value = sqlite3_value_int64(v);
        same = same && value == before.integer;
        before.integer = value;
        break;
    }
    case SQLITE_FLOAT: {
        // Compared bit for bit, so -0 and 0 stay apart and a NaN is never taken for another.
        const double value = sqlite3_value_double(v);
        same = same && std::memcmp(&value, &before.real, sizeof value) == 0;
        before.real = value;
        break;
    }
    default: {
        const char* p = static_cast<const char*>(type == SQLITE_BLOB ? sqlite3_value_blob(v)
                                                                      : sqlite3_value_text(v));
        const size_t n = static_cast<size_t>(sqlite3_value_bytes(v));
        same = same && before.bytes.size() == n && (n == 0 || std::memcmp(before.bytes.data(), p, n) == 0);
        if (!same)
            before.bytes.assign(p ? p : "", n);
    }
    }
    if (!same) {
        before.type = type;
        before.text = makeText(v);
    }
    return before.text;
}

qint64 Database::SteppedRow::integer(int column) const {
    if (column < 0 || column >= columns_)
        return 0;
    sqlite3_value* v = steppedValue(stmt_, column);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return sqlite3_value_int64(v);
    case SQLITE_FLOAT:
        return integerOfReal(sqlite3_value_double(v));
    case SQLITE_NULL:
        return 0;
    default:
        return integerOfText(text(column));
    }
}

double Database::SteppedRow::real(int column) const {
    if (column < 0 || column >= columns_)
        return 0.0;
    sqlite3_value* v = steppedValue(stmt_, column);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_NULL:
        return 0.0;
    default:
        return leadingNumber(text(column));
    }
}

Database::SteppedRow::SteppedRow(sqlite3_stmt* stmt)
    : stmt_(stmt), columns_(sqlite3_column_count(stmt)), previous_(static_cast<size_t>(columns_)) {}

bool Database::SteppedRow::boolean(int column) const {
    if (column < 0 || column >= columns_)
        return false;
    sqlite3_value* v = steppedValue(stmt_, column);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return sqlite3_value_int64(v) != 0;
    case SQLITE_FLOAT:
        return sqlite3_value_double(v) != 0.0;
    case SQLITE_NULL:
        return false;
    default:
        return booleanOfText(text(column));
    }
}

bool Database::sqlSelectEach(const QString& sql, const QVariantList& params,
                             const std::function<void(const SteppedRow&)>& row) {
    Prepared p;
    QByteArray key;
    if (!prepare(sql, params, &p, &key))
        return false;
    const SteppedRow current(p.stmt);
    int rc;
    while ((rc = sqlite3_step(p.stmt)) == SQLITE_ROW)
        row(current);
    if (rc != SQLITE_DONE) {
        setErrorFromDb();
        release(std::move(key), std::move(p), false);
        return false;
    }
    release(std::move(key), std::move(p), true);
    setOk();
    return true;
}

// Whether a statement changes the layout of tables (so that remembered layouts go stale).
static bool changesLayout(const QString& sql) {
    qsizetype i = 0;
    while (i < sql.size() && sql[i].isSpace())
        ++i;
    const QStringView head = QStringView(sql).mid(i, 6);
    return head.startsWith(u"alter", Qt::CaseInsensitive) || head.startsWith(u"create", Qt::CaseInsensitive) ||
           head.startsWith(u"drop", Qt::CaseInsensitive);
}

void Database::sqlExecute(const QString& sql, const QVariantList& params) {
    if (!db_) {
        setError(SQLITE_MISUSE, "The database is not open");
        return;
    }
    if (refuseInFailedScope())
        return;
    if (!beginIfNeeded()) {
        setErrorFromDb();
        return;
    }
    // A change of layout makes the remembered table layouts and result columns stale.
    if (changesLayout(sql)) {
        tableInfo_.clear();
        clearStatementCache();
    }
    Prepared p;
    QByteArray key;
    if (!prepare(sql, params, &p, &key))
        return;
    int rc;
    while ((rc = sqlite3_step(p.stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        setErrorFromDb();
        release(std::move(key), std::move(p), false);
        return;
    }
    release(std::move(key), std::move(p), true);
    setOk();
}

static void appendQuotedName(QString& out, const QString& name) {
    out += QLatin1Char('"');
    if (name.contains(QLatin1Char('"')))
        out += QString(name).replace(QLatin1String("\""), QLatin1String("\"\""));
    else
        out += name;
    out += QLatin1Char('"');
}

bool Database::insertRecord(const QString& table, const DatabaseRecord& record) {
    const auto& columns = record.columns();
    QString sql;
    sql.reserve(40 + static_cast<qsizetype>(columns.size()) * 28);
    sql += QLatin1String("INSERT INTO ");
    appendQuotedName(sql, table);
    sql += QLatin1String(" (");
    QVariantList values;
    values.reserve(static_cast<qsizetype>(columns.size()));
    bool first = true;
    for (const auto& [name, value] : columns) {
        if (!first)
            sql += QLatin1String(", ");
        first = false;
        appendQuotedName(sql, name);
        values << value;
    }
    sql += QLatin1String(") VALUES (");
    for (size_t i = 0; i < columns.size(); ++i)
        sql += i == 0 ? QLatin1String("?") : QLatin1String(", ?");
    sql += QLatin1Char(')');
    sqlExecute(sql, values);
    return !error_;
}

DatabaseStatement& Database::statement(const char* sql) {
    std::shared_ptr<DatabaseStatement>& kept = keptStatements_[sql];
    // A statement prepared while the connection was closed fails every run; the next use after
    // an open prepares it again.
    if (!kept || !kept->preparedOn(*this))
        kept = std::make_shared<DatabaseStatement>(*this, sql);
    return *kept;
}

void Database::commit() {
    if (!db_) {
        setError(SQLITE_MISUSE, "The database is not open");
        return;
    }
    if (scopeDepth_ > 0) {
        setOk();
        return;
    }
    if (!sqlite3_get_autocommit(db_) && !execRaw("COMMIT")) {
        setErrorFromDb();
        return;
    }
    setOk();
    runIdleWork();
}

qint64 Database::lastRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

} // namespace platform
