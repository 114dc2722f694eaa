// The SQL database object over the SQLCipher C API.
#include "platform/Database.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <openssl/crypto.h>
#include <sqlcipher/sqlite3.h>

#include "platform/CaseFold.h"
#include "platform/KeyDerivation.h"

namespace platform {

// ---------------------------------------------------------------- The file's key

namespace {
// How the linked SQLCipher stretches a passphrase: its 3.x series takes PBKDF2-HMAC-SHA1 at its
// default rounds over the 16 random bytes that begin the file, into a 32-byte AES-256 key. Zero
// for another series, whose stretching is left to the library.
int libraryKdfRounds() {
    static const int rounds = [] {
        sqlite3* db = nullptr;
        int found = 0;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            auto text = [db](const char* sql) {
                QByteArray value;
                sqlite3_stmt* st = nullptr;
                if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
                    value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                sqlite3_finalize(st);
                return value;
            };
            if (text("PRAGMA cipher_version").startsWith("3."))
                found = text("PRAGMA cipher_default_kdf_iter").toInt();
        }
        sqlite3_close(db);
        return found;
    }();
    return rounds;
}

constexpr int kFileSaltBytes = 16;
constexpr int kFileKeyBytes = 32;

// The passphrase of an existing encrypted file stretched as the library would, in the library's
// form of a raw key (x'<64 hexadecimal digits>'); empty where the library must do it itself: no
// passphrase, a raw key already, a missing or short file, a plain database, another series.
QByteArray derivedFileKey(const QString& path, const QByteArray& passphrase) {
    if (passphrase.isEmpty() || passphrase.startsWith("x'") || passphrase.startsWith("X'"))
        return {};
    const int rounds = libraryKdfRounds();
    if (rounds < 1)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray salt = file.read(kFileSaltBytes);
    if (salt.size() != kFileSaltBytes || salt == QByteArray("SQLite format 3\0", kFileSaltBytes))
        return {};
    QByteArray key = pbkdf2(KdfHash::Sha1, passphrase, salt, rounds, kFileKeyBytes);
    QByteArray raw = "x'" + key.toHex() + "'";
    OPENSSL_cleanse(key.data(), static_cast<std::size_t>(key.size()));
    return raw;
}
} // namespace

// ---------------------------------------------------------------- DatabaseField

// The text of a real with at most four decimals and below 10^11 (every price, amount and stock
// the shop stores), as 15 significant digits give it, made without the general conversion; false
// for any other value. Such a decimal has at most 15 significant digits, and the double nearest
// to it prints back as that decimal: so when the decimal of the scaled value, divided back
// (exactly rounded), is the value itself, it is the text.
static bool textOfShortReal(double d, QString& out) {
    static constexpr double kScale[] = {1, 10, 100, 1000, 10000};
    if (d == 0) { // -0 too, as the general conversion writes it
        out = QStringLiteral("0.0");
        return true;
    }
    const double magnitude = std::fabs(d);
    if (!(magnitude >= 1e-4 && magnitude < 1e11))
        return false;
    for (int decimals = 0; decimals <= 4; ++decimals) {
        qint64 scaled = std::llround(magnitude * kScale[decimals]);
        if (static_cast<double>(scaled) / kScale[decimals] != magnitude)
            continue;
        // Digits from the last: the decimals (the last is never 0, or fewer decimals would have
        // matched), or one 0 after the point, then the whole part.
        char text[32];
        char* p = text + sizeof text;
        if (decimals == 0)
            *--p = '0';
        for (int i = 0; i < decimals; ++i, scaled /= 10)
            *--p = static_cast<char>('0' + scaled % 10);
        *--p = '.';
        do {
            *--p = static_cast<char>('0' + scaled % 10);
            scaled /= 10;
        } while (scaled > 0);
        if (d < 0)
            *--p = '-';
        out = QString::fromLatin1(p, text + sizeof text - p);
        return true;
    }
    return false;
}

// An integer's decimal digits, as QString::number writes them, without its general conversion
// (a list of thousands of IDs makes one per cell).
static QString textOfInteger(qint64 value) {
    char text[24];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    return QString::fromLatin1(text, end - text);
}

// A real as text the way the engine renders a REAL: 15 significant digits, always a point.
QString textOfReal(double d) {
    QString fast;
    if (textOfShortReal(d, fast))
        return fast;
    QString s = QString::number(d, 'g', 15);
    if (!s.contains('.') && !s.contains('e') && !s.contains("inf") && !s.contains("nan"))
        s += ".0";
    return s;
}

QString DatabaseField::stringValue() const {
    if (isNull())
        return {};
    switch (value_.typeId()) {
    case QMetaType::Double:
        return textOfReal(value_.toDouble());
    case QMetaType::LongLong:
        return textOfInteger(value_.toLongLong());
    case QMetaType::QByteArray:
        return QString::fromUtf8(value_.toByteArray());
    default:
        return value_.toString();
    }
}

// Leading number of a text, as the engine converts text to a number ("12abc" gives 12).
static double leadingNumber(const QString& text) {
    const QByteArray b = text.trimmed().toUtf8();
    const char* s = b.constData();
    char* end = nullptr;
    const double d = std::strtod(s, &end);
    return end == s ? 0.0 : d;
}

qint64 integerOfReal(double value) {
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    constexpr qint64 highest = std::numeric_limits<qint64>::max();
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(lowest))
        return lowest;
    // 2^63 is the first double past the range; every double below it converts exactly.
    if (value >= static_cast<double>(highest))
        return highest;
    return static_cast<qint64>(value);
}

qint64 integerOfText(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Accumulated negatively, so the most negative integer is reached without overflow.
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    qint64 v = 0;
    bool overflow = false;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int d = text[i].unicode() - '0';
        if (v < (lowest + d) / 10) {
            overflow = true;
            break;
        }
        v = v * 10 - d;
    }
    if (overflow)
        return negative ? lowest : std::numeric_limits<qint64>::max();
    if (negative)
        return v;
    return v == lowest ? std::numeric_limits<qint64>::max() : -v;
}

qint64 DatabaseField::int64Value() const {
    if (isNull())
        return 0;
    switch (value_.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
        return value_.toLongLong();
    case QMetaType::Double:
        return integerOfReal(value_.toDouble());
    default:
        return integerOfText(value_.toString());
    }
}

int DatabaseField::integerValue() const {
    return static_cast<int>(std::clamp<qint64>(int64Value(), std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

double DatabaseField::doubleValue() const {
    if (isNull())
        return 0.0;
    switch (value_.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::Double:
        return value_.toDouble();
    default:
        return leadingNumber(value_.toString());
    }
}

bool DatabaseField::booleanValue() const {
    if (isNull())
        return false;
    switch (value_.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
        return value_.toLongLong() != 0;
    case QMetaType::Double:
        return value_.toDouble() != 0.0;
    default: {
        const QString s = value_.toString().trimmed();
        if (s.compare("true", Qt::CaseInsensitive) == 0)
            return true;
        return leadingNumber(s) != 0.0;
    }
    }
}

QByteArray DatabaseField::blobValue() const {
    if (isNull())
        return {};
    if (value_.typeId() == QMetaType::QByteArray)
        return value_.toByteArray();
    return value_.toString().toUtf8();
}

namespace {

// The local date and time as written. A time that the local zone skips (a spring-forward gap;
// the text was written on another machine or in another zone) has no local moment: it keeps the
// offset in force before the change, so that it still shows and is written back as stored.
QDateTime wallClock(const QDate& date, const QTime& time) {
    const QDateTime local(date, time);
    if (local.isValid() && local.date() == date && local.time() == time)
        return local;
    return QDateTime(date, time, QTimeZone(QDateTime(date.addDays(-1), time).offsetFromUtc()));
}

} // namespace

QDateTime DatabaseField::dateValue() const {
    const QString s = stringValue().trimmed();
    if (s.isEmpty())
        return {};
    const QDate date = QDate::fromString(s.left(10), "yyyy-MM-dd");
    if (!date.isValid())
        return QDateTime::fromString(s, Qt::ISODate);
    // The SQL date-time text, with or without its seconds; a date alone, or with a time in
    // another form, stands for its midnight.
    QTime time;
    if (s.size() > 10 && s[10] == ' ') {
        time = QTime::fromString(s.mid(11), "HH:mm:ss");
        if (!time.isValid())
            time = QTime::fromString(s.mid(11), "HH:mm");
    }
    return wallClock(date, time.isValid() ? time : QTime(0, 0));
}

QString sqlDateTime(const QDateTime& dt) { return dt.toString("yyyy-MM-dd HH:mm:ss"); }

void DatabaseRecord::dateColumn(const QString& name, const QDateTime& value) {
    set(name, value.isValid() ? QVariant(sqlDateTime(value)) : QVariant());
}

void DatabaseRecord::set(const QString& name, const QVariant& value) {
    for (auto& c : columns_) {
        if (c.first.size() == name.size() && c.first.compare(name, Qt::CaseInsensitive) == 0) {
            c.second = value;
            return;
        }
    }
    columns_.emplace_back(name, value);
}

// ---------------------------------------------------------------- RecordSet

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

static QString quotedName(const QString& name) { return "\"" + QString(name).replace("\"", "\"\"") + "\""; }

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

// ---------------------------------------------------------------- Database

Database::~Database() { close(); }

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
    if (QByteArray derived = derivedFileKey(path_, key_); !derived.isEmpty()) {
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
    clearStatementCache();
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

// A transaction that has read and then wants to write is refused at once when another
// connection holds the file (waiting could deadlock), so every transaction takes its write lock
// when it begins, where waiting for the lock is safe.
bool Database::beginIfNeeded() {
    return !db_ || !sqlite3_get_autocommit(db_) || execRaw("BEGIN IMMEDIATE");
}

bool Database::refuseInFailedScope() {
    if (scopeDepth_ == 0 || std::find(scopeFailed_.begin(), scopeFailed_.end(), true) == scopeFailed_.end())
        return false;
    setError(scopeFailCode_ ? scopeFailCode_ : SQLITE_ABORT,
             scopeFailMessage_.isEmpty() ? QStringLiteral("The save was stopped by an earlier error") : scopeFailMessage_);
    return true;
}

void Database::rememberScopeFailure() {
    if (scopeFailCode_ == 0 && error_) {
        scopeFailCode_ = errorCode_;
        scopeFailMessage_ = errorMessage_;
    }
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

bool Database::sqlSelectEach(const QString& sql, const QVariantList& params,
                             const std::function<void(const SteppedRow&)>& row) {
    Prepared p;
    QByteArray key;
    if (!prepare(sql, params, &p, &key))
        return false;
    SteppedRow current;
    current.stmt_ = p.stmt;
    current.columns_ = sqlite3_column_count(p.stmt);
    current.previous_.resize(static_cast<size_t>(current.columns_));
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
}

static QByteArray savepointName(int level) { return "tillvik_scope_" + QByteArray::number(level); }

void Database::rollback() {
    if (scopeDepth_ > 0) {
        rememberScopeFailure();
        std::fill(scopeFailed_.begin(), scopeFailed_.end(), true);
        if (db_ && !sqlite3_get_autocommit(db_) && liveSavepoints_ >= 1)
            liveSavepoints_ = rollbackOutermostScope() ? 1 : 0;
        return;
    }
    if (db_ && !sqlite3_get_autocommit(db_))
        execRaw("ROLLBACK");
}

bool Database::rollbackOutermostScope() {
    // A transaction the scope began itself is begun again, so that what the failed scope still
    // runs stays pending until the scope ends.
    if (scopeBegan_)
        return execRaw("ROLLBACK") && execRaw("BEGIN");
    return execRaw("ROLLBACK TO " + savepointName(1));
}

bool Database::claimScopeErrorReport() {
    if (scopeDepth_ == 0)
        return true;
    if (scopeErrorReported_)
        return false;
    scopeErrorReported_ = true;
    return true;
}

qint64 Database::lastRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

Database::SaveScope::SaveScope(Database& db) : db_(db), level_(db.scopeDepth_ + 1), generation_(db.generation_) {
    db_.scopeDepth_ = level_;
    db_.scopeFailed_.push_back(false);
    if (level_ == 1) {
        db_.scopeErrorReported_ = false;
        db_.scopeFailCode_ = 0;
        db_.scopeFailMessage_.clear();
    }
    // With nothing pending, the outermost scope begins the transaction itself: inside a
    // savepoint the engine would also journal every page the save changes.
    const bool begin = level_ == 1 && db_.db_ && sqlite3_get_autocommit(db_.db_);
    if (level_ == 1)
        db_.scopeBegan_ = begin;
    // The write lock is taken here, where waiting for another process is safe (see beginIfNeeded).
    if (db_.execRaw(begin ? QByteArray("BEGIN IMMEDIATE") : "SAVEPOINT " + savepointName(level_))) {
        db_.liveSavepoints_ = level_;
    } else {
        db_.setErrorFromDb();
        db_.rememberScopeFailure();
        db_.scopeFailed_.back() = true;
    }
}

Database::SaveScope::~SaveScope() {
    if (!finished_)
        end(false);
}

bool Database::SaveScope::failed() const {
    if (finished_)
        return !result_;
    return generation_ != db_.generation_ || db_.scopeFailed_[level_ - 1];
}

bool Database::SaveScope::finish() {
    if (finished_)
        return result_;
    return end(true);
}

bool Database::SaveScope::end(bool keep) {
    finished_ = true;
    result_ = false;
    // The connection was closed while the scope was open: its work is gone with it.
    if (generation_ != db_.generation_)
        return false;
    // A scope left open inside this one (held beyond its block) ends first, failed.
    while (db_.scopeDepth_ > level_) {
        db_.scopeFailed_.pop_back();
        --db_.scopeDepth_;
        db_.scopeFailed_.back() = true;
    }
    bool ok = keep && !db_.scopeFailed_[level_ - 1];
    const QByteArray name = savepointName(level_);
    const bool alive = level_ <= db_.liveSavepoints_ && db_.db_ && !sqlite3_get_autocommit(db_.db_);
    if (!alive)
        ok = false;
    else if (ok && level_ > 1 && !db_.execRaw("RELEASE " + name))
        ok = false;
    if (alive && !ok && level_ == 1 && db_.scopeBegan_) {
        db_.execRaw("ROLLBACK");
    } else if (alive && !ok) {
        db_.execRaw("ROLLBACK TO " + name);
        db_.execRaw("RELEASE " + name);
    }
    db_.liveSavepoints_ = std::min(db_.liveSavepoints_, level_ - 1);
    db_.scopeFailed_.pop_back();
    db_.scopeDepth_ = level_ - 1;
    if (level_ > 1) {
        if (!ok) {
            db_.rememberScopeFailure();
            db_.scopeFailed_.back() = true;
        }
        result_ = ok;
        return ok;
    }
    if (!ok)
        return false;
    // The outermost scope's savepoint is released by the commit of everything pending.
    if (!db_.execRaw("COMMIT")) {
        db_.setErrorFromDb();
        db_.rollback();
        return false;
    }
    db_.setOk();
    result_ = true;
    return true;
}

} // namespace platform
