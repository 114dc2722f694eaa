// The SQL database object on real encrypted files in a temporary folder.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <iomanip>
#include <limits>
#include <optional>
#include <sqlcipher/sqlite3.h>
#include <stdexcept>

#include "platform/CaseFold.h"
#include "platform/Database.h"
#include "platform/DatabaseCursor.h"
#include "platform/DatabaseStatement.h"
#include "support/FileLock.h"
#include "support/LocalSettings.h"

using platform::Database;
using platform::DatabaseRecord;

namespace {

// Within one test each connection from makeDb() points at the same file, so a test can close one
// and open another, or hold two at once. makeDb() sets only the path and the key; the caller
// decides between createDatabaseFile() and connect().
class DatabaseTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath("test.kbx"); }
    std::unique_ptr<Database> makeDb(const QByteArray& key) {
        auto db = std::make_unique<Database>();
        db->setDatabaseFile(path());
        db->setEncryptionKey(key);
        return db;
    }
    // A plain (unencrypted) file holding table T with the row (1, 'x').
    void makePlainFileWithRow() {
        // The connection lives only inside this helper, so it is gone before the test opens its
        // own. A failed ASSERT here leaves the helper but not the test that called it.
        auto plain = makeDb("");
        ASSERT_TRUE(plain->createDatabaseFile());
        plain->sqlExecute("create table T (id integer, name varchar)");
        plain->sqlExecute("insert into T values (1, 'x')");
        plain->commit();
    }
};

TEST_F(DatabaseTest, EncryptedFileOpensOnlyWithItsKey) {
    {
        // The block ends the writing connection before others open the file, so what they read has
        // come from disk.
        auto db = makeDb("@KEY1");
        ASSERT_TRUE(db->createDatabaseFile());
        db->sqlExecute("create table T (id integer, name varchar)");
        db->sqlExecute("insert into T values (1, 'a')");
        db->commit();
        ASSERT_FALSE(db->error());
    }
    // A missing key and a wrong key are both refused by connect() itself, so a caller does not
    // have to run a query to find out.
    EXPECT_FALSE(makeDb("")->connect());
    EXPECT_FALSE(makeDb("@KEY2")->connect());
    auto db = makeDb("@KEY1");
    ASSERT_TRUE(db->connect());
    auto rs = db->sqlSelect("select * from T");
    ASSERT_TRUE(rs);
    // The column was created as "name" and is asked for as "NAME": field names are found in any
    // letter case.
    EXPECT_EQ(rs->field("NAME").stringValue(), "a");
}

TEST_F(DatabaseTest, FieldsReadByNameWithNullsAsEmptyValues) {
    auto db = makeDb("k");
    ASSERT_TRUE(db->createDatabaseFile());
    db->sqlExecute("create table T (id integer, price double, name varchar, flag boolean, pic binary)");
    // Only the id is given, so the other four columns are NULL and must read as 0.0, empty text,
    // false and an empty blob.
    db->sqlExecute("insert into T (id) values (7)");
    auto rs = db->sqlSelect("select * from T");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->field("ID").integerValue(), 7);
    EXPECT_EQ(rs->field("Price").doubleValue(), 0.0);
    EXPECT_EQ(rs->field("name").stringValue(), "");
    EXPECT_FALSE(rs->field("flag").booleanValue());
    EXPECT_TRUE(rs->field("pic").blobValue().isEmpty());
    // A sum over no rows still returns one row holding NULL, so the record set exists and its
    // field reads as 0.0.
    auto sum = db->sqlSelect("select sum(price) as s from T where id = 99");
    ASSERT_TRUE(sum);
    EXPECT_EQ(sum->field("s").doubleValue(), 0.0);
    // A refused select returns a null pointer, unlike a select that finds nothing, so callers must
    // test the pointer before reading fields.
    EXPECT_EQ(db->sqlSelect("select * from Missing"), nullptr);
    EXPECT_TRUE(db->error());
}

// A whole row read at once gives every value as the getters of one column give it (the bytes
// of texts and blobs).
TEST_F(DatabaseTest, CursorRowValuesReadAsEachColumnReads) {
    auto db = makeDb("k");
    ASSERT_TRUE(db->createDatabaseFile());
    // Column a has no declared type, so the engine keeps the values as integer, real, text or blob
    // just as they were inserted.
    db->sqlExecute("create table T (id integer, a)");
    db->sqlExecute("insert into T values (1, null), (2, -9223372036854775807), (3, -1.5e300), "
                   "(4, 'Smörgåsbord Ελληνικά Кириллица عربى 🧣'), (5, x'00ff10'), (6, ''), (7, x'')");
    ASSERT_FALSE(db->error());
    platform::DatabaseCursor cursor(*db, "select id, a, typeof(a) from T order by id");
    // rowValues() is handed a bare pointer, so the caller must provide room for as many values as
    // the select has columns, here three.
    std::vector<platform::DatabaseCursor::Value> values(3);
    int rows = 0;
    while (cursor.next()) {
        ++rows;
        cursor.rowValues(values.data());
        for (int c = 0; c < 3; ++c) {
            // The third column holds the type name of the value, so a failure says which kind of
            // value went wrong.
            SCOPED_TRACE(cursor.text(2).toStdString());
            EXPECT_EQ(values[c].kind, cursor.kind(c));
            if (cursor.kind(c) == platform::DatabaseCursor::Kind::Integer) {
                EXPECT_EQ(values[c].integer, cursor.integer(c));
            }
            if (cursor.kind(c) == platform::DatabaseCursor::Kind::Real) {
                EXPECT_EQ(values[c].real, cursor.real(c));
            }
            if (values[c].kind == platform::DatabaseCursor::Kind::Text ||
                values[c].kind == platform::DatabaseCursor::Kind::Blob) {
                // Compared with explicit sizes because the blob x'00ff10' starts with a zero byte,
                // where a comparison of C strings would stop at once.
                EXPECT_EQ(QByteArray(values[c].utf8.data(), values[c].utf8.size()),
                          QByteArray(cursor.utf8(c).data(), cursor.utf8(c).size()));
            }
        }
    }
    // A loop that ended early would pass every check inside it, so the state of the cursor and the
    // count of seven rows are checked after it.
    EXPECT_TRUE(cursor.ok());
    EXPECT_EQ(rows, 7);
}

TEST_F(DatabaseTest, StoredValuesReadAsIntegersAsTheEnginesCastReadsThem) {
    auto db = makeDb("k");
    ASSERT_TRUE(db->createDatabaseFile());
    // No type on x, so the numbers and texts reach the reader unconverted.
    db->sqlExecute("create table T (n integer primary key, x)");
    // Reals beyond 64 bits, fractions on both sides of zero, and texts with blanks, signs or
    // letters after the digits. For example 2.9 reads as 2, "  -12abc" as -12, "1e3" as 1 and
    // "abc" as 0.
    const QVariantList values{1e300,  -1e300, std::nan(""), 9.3e18,     -9.3e18,    9223372036854775807.0,
                              2.9,    -2.9,   3e9,          -3e9,       "  -12abc", "1e3",
                              " 12.9", "+5",  "abc",        "",         "9223372036854775807"};
    for (int i = 0; i < values.size(); ++i)
        db->sqlExecute("insert into T values (?, ?)", {i, values[i]});
    ASSERT_FALSE(db->error());
    // The same row carries the value and the engine's own cast of it, so the expected results come
    // from the engine and not from a table kept here.
    auto rs = db->sqlSelect("select x, cast(x as integer) as engine from T order by n");
    ASSERT_TRUE(rs);
    int rows = 0;
    for (; !rs->eof(); rs->moveNext(), ++rows) {
        SCOPED_TRACE(rs->field("x").stringValue().toStdString());
        const qint64 engine = rs->field("engine").int64Value();
        EXPECT_EQ(rs->field("x").int64Value(), engine);
        // The int getter clamps instead of cutting off the high bits: 3e9 reads as 2147483647 and
        // -3e9 as -2147483648.
        EXPECT_EQ(rs->field("x").integerValue(),
                  std::clamp<qint64>(engine, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    EXPECT_EQ(rows, values.size());
    // Past the 64-bit range a text clamps as a real does (this engine's own cast wraps around).
    EXPECT_EQ(platform::integerOfText("99999999999999999999"), std::numeric_limits<qint64>::max());
    EXPECT_EQ(platform::integerOfText("-99999999999999999999"), std::numeric_limits<qint64>::min());
    EXPECT_EQ(platform::integerOfText("-9223372036854775808"), std::numeric_limits<qint64>::min());
}

TEST_F(DatabaseTest, StoredTimesReadBackAsWritten) {
    // Clocks in Stockholm go from 02:00 to 03:00 on 29 March 2026 and back from 03:00 to 02:00
    // on 25 October 2026; New York skips 02:00 to 03:00 on 8 March 2026.
    struct Case {
        const char* zone;
        const char* stored;
        const char* read; // as the SQL date-time text; empty: invalid
    };
    // A time the clocks skip must come back as it was written: 02:30 on 29 March in Stockholm
    // stays 02:30 and does not slide to 03:30. Missing seconds or a missing time read as zeros,
    // blanks at the ends are dropped, and an impossible date such as 30 February is invalid.
    const Case cases[] = {
        {"Europe/Stockholm", "2026-03-29 02:30:00", "2026-03-29 02:30:00"},
        {"Europe/Stockholm", "2026-03-29 02:00:00", "2026-03-29 02:00:00"},
        {"Europe/Stockholm", "2026-03-29 02:59", "2026-03-29 02:59:00"},
        {"Europe/Stockholm", "2026-03-29 01:59:59", "2026-03-29 01:59:59"},
        {"Europe/Stockholm", "2026-03-29 03:00:00", "2026-03-29 03:00:00"},
        {"Europe/Stockholm", "2026-10-25 02:30:00", "2026-10-25 02:30:00"},
        {"Europe/Stockholm", "2026-03-29", "2026-03-29 00:00:00"},
        {"Europe/Stockholm", " 2024-02-29 23:59:59 ", "2024-02-29 23:59:59"},
        {"America/New_York", "2026-03-08 02:15:00", "2026-03-08 02:15:00"},
        {"Europe/Stockholm", "2026-02-30 10:00:00", ""},
        {"Europe/Stockholm", "not a date", ""},
        {"Europe/Stockholm", "", ""},
    };
    auto db = makeDb("k");
    ASSERT_TRUE(db->createDatabaseFile());
    db->sqlExecute("create table T (id integer, stamp varchar)");
    for (size_t i = 0; i < std::size(cases); ++i)
        db->sqlExecute("insert into T values (?, ?)", {static_cast<int>(i), cases[i].stored});
    auto rs = db->sqlSelect("select stamp from T order by id");
    ASSERT_TRUE(rs);
    for (const Case& c : cases) {
        // The zone is set before the field is read, since the reading is what turns the text into
        // a local time, and it lasts for this round only.
        ScopedTimeZone zone(c.zone);
        const QDateTime read = rs->field("stamp").dateValue();
        // An invalid time gives a null string here, which equals the empty text in the table.
        EXPECT_EQ(read.isValid() ? platform::sqlDateTime(read) : QString(), c.read) << c.zone << " " << c.stored;
        if (read.isValid()) {
            // Skips the eleven characters of the date and its blank, leaving the time. This looks
            // at the clock time of the QDateTime itself, apart from the formatter used above.
            EXPECT_EQ(read.time().toString("HH:mm:ss"), QString(c.read).mid(11)) << c.stored;
        }
        // Rows and cases advance together, so this must run for invalid values too; a round that
        // skipped it would compare later cases with the wrong rows.
        rs->moveNext();
    }
    // Written as the general date formatter writes them, milliseconds dropped, years of other
    // than four digits included.
    for (const QDateTime& dt : {QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999)),
                                QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC),
                                QDateTime(QDate(999, 1, 2), QTime(3, 4, 5)), QDateTime(QDate(10000, 1, 1), QTime(0, 0)),
                                QDateTime()})
        EXPECT_EQ(platform::sqlDateTime(dt), dt.toString("yyyy-MM-dd HH:mm:ss")) << qPrintable(dt.toString());
}

TEST_F(DatabaseTest, BoundParametersCarryQuotesAsData) {
    auto db = makeDb("k");
    ASSERT_TRUE(db->createDatabaseFile());
    db->sqlExecute("create table T (name varchar)");
    DatabaseRecord rec;
    // The quote in the name would end a literal if the value were written into the SQL; as a bound
    // value it arrives unchanged.
    rec.column("name", "O'Brien");
    ASSERT_TRUE(db->insertRecord("T", rec));
    // Bound, the whole string is compared with the stored name and matches nothing, so the count
    // is 0. Read as SQL, its "or 1=1" would have counted the one row there is.
    auto rs = db->sqlSelect("select count(*) as n from T where name = ?", {QString("' or 1=1 --")});
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->field("n").integerValue(), 0);
    rs = db->sqlSelect("select * from T where name = ?", {QString("O'Brien")});
    EXPECT_EQ(rs->recordCount(), 1);
}

// Rows of S as "id:a:b" in rowid order.
QStringList rowsOfS(Database& db) {
    QStringList out;
    // The order by rowid makes the result comparable as a list, and a removed row shows as a gap
    // in the ids. idxField() counts columns from 1.
    auto rs = db.sqlSelect("select * from S order by rowid");
    for (; rs && !rs->eof(); rs->moveNext())
        out << rs->idxField(1).stringValue() + ":" + rs->idxField(2).stringValue() + ":" + rs->idxField(3).stringValue();
    return out;
}

TEST_F(DatabaseTest, EditedRowIsWrittenBackByItsIdentityOnly) {
    struct Case {
        const char* what;
        const char* table; // S with a key, or K without one
        const char* select;
        const char* meanwhile; // a statement run between the read and the write-back
        bool written;
        QStringList after;
    };
    // The write needs a row it can identify. With the key selected, id 2 alone changes; without
    // it, update() refuses instead of changing all rows that look alike. A row changed or deleted
    // after the read is refused as well, and its twins with the same values stay as they are.
    const Case cases[] = {
        {"keyed partial select writes its own row", "S", "select id, b from S where id = 2", "", true,
         {"1:0:0", "2:0:5", "3:0:0"}},
        {"partial select without the key is refused", "S", "select b from S where id = 2", "", false,
         {"1:0:0", "2:0:0", "3:0:0"}},
        {"row changed since it was read is not written", "S", "select * from S where id = 2",
         "update S set a = 9 where id = 2", false, {"1:0:0", "2:9:0", "3:0:0"}},
        {"row removed since it was read is not written, nor its twin", "S", "select * from S where id = 2",
         "delete from S where id = 2", false, {"1:0:0", "3:0:0"}},
        {"keyless whole row: the twin read second is the one written", "K", "select * from K", "", true,
         {"0:0", "0:5"}},
    };
    for (const Case& c : cases) {
        // A new file for each case, so edits of one case cannot reach the next. The connection of
        // the previous round has ended with its loop body.
        QFile::remove(path());
        auto db = makeDb("k");
        ASSERT_TRUE(db->createDatabaseFile());
        db->sqlExecute("create table S (id integer primary key, a integer, b integer)");
        db->sqlExecute("insert into S values (1,0,0), (2,0,0), (3,0,0)");
        db->sqlExecute("create table K (a integer, b integer)");
        db->sqlExecute("insert into K values (0,0), (0,0)");
        db->commit();
        auto rs = db->sqlSelect(c.select);
        ASSERT_TRUE(rs && !rs->eof()) << c.what;
        // Both rows of K hold 0,0, so their values cannot tell them apart. Moving to the second
        // before the edit shows that the row being read is the one written, not the first that
        // matches.
        if (QString(c.table) == "K")
            rs->moveNext();
        // The edit must be opened before a field is set, and update() then writes it; nothing
        // reaches the table in between.
        rs->edit();
        rs->setField("b", 5);
        // Runs after the values were read and before the write, on the same connection, to stand
        // for a change made by someone else in the meantime.
        if (*c.meanwhile)
            db->sqlExecute(c.meanwhile);
        EXPECT_EQ(rs->update(), c.written) << c.what;
        QStringList after;
        if (QString(c.table) == "S") {
            after = rowsOfS(*db);
        } else {
            // Read in rowid order, so "0:0" followed by "0:5" proves that the second twin got the
            // 5.
            auto k = db->sqlSelect("select a, b from K order by rowid");
            for (; k && !k->eof(); k->moveNext())
                after << k->idxField(1).stringValue() + ":" + k->idxField(2).stringValue();
        }
        EXPECT_EQ(after, c.after) << c.what;
    }
}

// A column set to what it holds is not written; a value of another kind (a number over text)
// is, and so is a change among unchanged columns. Nothing written leaves nothing to commit.
TEST_F(DatabaseTest, AnEditWritesOnlyColumnsWhoseValueChanges) {
    struct Case {
        const char* what;
        QVariant a, b;
        int writes; // rows the update changed
        const char* after;
    };
    // "Same" goes by kind and value: an int 7 and a 64-bit 7 are the same number and write
    // nothing, while the number 1 over the text 'x' is a change. The last two cases change a alone
    // and leave the rest.
    const Case cases[] = {
        {"the same values", 7, QString("x"), 0, "7|x|1.5|"},
        {"the same number of another width", qlonglong(7), QString("x"), 0, "7|x|1.5|"},
        {"a number over its text", 7, 1, 1, "7|1|1.5|"},
        {"one change among unchanged columns", 8, QString("x"), 1, "8|x|1.5|"},
        {"null over a value", QVariant(), QString("x"), 1, "|x|1.5|"},
    };
    for (const Case& c : cases) {
        QFile::remove(path());
        auto db = makeDb("k");
        ASSERT_TRUE(db->createDatabaseFile());
        db->sqlExecute("create table R (a integer, b, c real, d)");
        db->sqlExecute("insert into R values (7, 'x', 1.5, null)");
        db->commit();
        // The engine counts changes from the opening of the connection, so the inserts above are
        // included. The difference from this figure is what the update itself changed.
        const int before = sqlite3_total_changes(db->handle());
        auto rs = db->sqlSelect("select * from R");
        ASSERT_TRUE(rs && !rs->eof()) << c.what;
        rs->edit();
        rs->setField("a", c.a);
        rs->setField("b", c.b);
        // Columns c and d are set to the value they already hold in all the cases, NULL over NULL
        // among them, and must never add a write.
        rs->setField("c", 1.5);
        rs->setField("d", QVariant());
        // True here means that the edit was accepted, not that a row was written: the two cases
        // without a change expect true as well.
        EXPECT_TRUE(rs->update()) << c.what;
        EXPECT_EQ(sqlite3_total_changes(db->handle()) - before, c.writes) << c.what;
        // The engine is in autocommit mode while no transaction is open. An edit that writes
        // nothing must therefore open none, or a later scope or close would meet pending work that
        // does not exist. The commit after the setup ended the earlier transaction, which this
        // check needs.
        EXPECT_EQ(sqlite3_get_autocommit(db->handle()) != 0, c.writes == 0) << c.what;
        // Joining a NULL with || makes the whole text NULL, so the two columns that can be NULL
        // here, a and d, are replaced by empty text first.
        auto row = db->sqlSelect("select ifnull(a, '') || '|' || b || '|' || c || '|' || ifnull(d, '') as v from R");
        EXPECT_EQ(row ? row->field("v").stringValue() : QString(), c.after) << c.what;
        // Ends the transaction the write may have opened before the file is removed in the next
        // round.
        db->rollback();
    }
}

TEST_F(DatabaseTest, AnEditEndsWhenTheRecordSetMovesOnAndReadsAlikeByNameAndPlace) {
    auto db = makeDb("k");
    ASSERT_TRUE(db->createDatabaseFile());
    db->sqlExecute("create table S (id integer primary key, a integer, b integer)");
    db->sqlExecute("insert into S values (1,0,0), (2,0,0)");
    auto rs = db->sqlSelect("select * from S order by id");
    rs->edit();
    rs->setField("b", 7);
    // Until update() or a move, the pending 7 is what both getters return: by name, and by place
    // as the third column counted from 1.
    EXPECT_EQ(rs->field("b").integerValue(), 7);
    EXPECT_EQ(rs->idxField(3).integerValue(), 7);
    // The move drops the pending value. If the edit lived on, update() could write the 7 into row
    // 2, which the user of the record set never edited.
    rs->moveNext();
    EXPECT_EQ(rs->field("b").integerValue(), 0) << "the second row reads its own values";
    EXPECT_EQ(rs->idxField(1).integerValue(), 2);
    EXPECT_FALSE(rs->update()) << "the edit ended with the move";
    EXPECT_EQ(rowsOfS(*db), (QStringList{"1:0:0", "2:0:0"}));
}

TEST_F(DatabaseTest, RollbackUndoesEverythingPendingAndCommitKeepsIt) {
    auto db = makeDb("k");
    ASSERT_TRUE(db->createDatabaseFile());
    db->sqlExecute("create table T (id integer)");
    // Committed separately, since creating a table is part of the transaction too and the rollback
    // below would remove it.
    db->commit();
    db->sqlExecute("insert into T values (1)");
    // Takes back row 1 only. The next insert starts new work, and its commit must not bring row 1
    // back.
    db->rollback();
    db->sqlExecute("insert into T values (2)");
    db->commit();
    auto rs = db->sqlSelect("select id from T");
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->field("id").integerValue(), 2);
}

// Tests of scopes keep one connection open throughout and compare two views of T: ids(*db) shows
// pending rows too, and committed() shows what another connection can see. A row that is in the
// first and not in the second is still waiting for its commit.
class SaveScopeTest : public DatabaseTest {
  protected:
    void SetUp() override {
        db = makeDb("k");
        ASSERT_TRUE(db->createDatabaseFile());
        db->sqlExecute("create table T (id integer primary key)");
        db->commit();
    }
    // Ids in T as this connection sees them, and as another connection sees them (committed).
    QList<int> ids(Database& on) {
        QList<int> out;
        auto rs = on.sqlSelect("select id from T order by id");
        for (; rs && !rs->eof(); rs->moveNext())
            out << rs->field("id").integerValue();
        return out;
    }
    QList<int> committed() {
        auto other = makeDb("k");
        EXPECT_TRUE(other->connect());
        return ids(*other);
    }
    // The id is the primary key, so inserting the same id twice is how these tests make a
    // statement fail on purpose.
    void insert(int id) { db->sqlExecute("insert into T values (" + QString::number(id) + ")"); }
    // A member of the derived fixture, so it is destroyed before the temporary folder in the base.
    std::unique_ptr<Database> db;
};

TEST_F(SaveScopeTest, CommitsOnlyWhenFinishedAndOtherwiseUndoesItsWork) {
    {
        Database::SaveScope scope(*db);
        insert(1);
        // Inside a scope this does not store row 1 yet. If it did, the failed insert that follows
        // could no longer take the row back.
        db->commit();
        insert(1); // duplicate key fails
        EXPECT_FALSE(scope.finish());
    }
    EXPECT_EQ(committed(), QList<int>{});
    // A lambda, so that its return leaves the scope without finish() while the test goes on. Row 2
    // must go even though commit() was called.
    auto earlyReturn = [&] {
        Database::SaveScope scope(*db);
        insert(2);
        db->commit();
        return;
    };
    earlyReturn();
    EXPECT_EQ(ids(*db), QList<int>{}) << "left without finish()";
    try {
        // The exception leaves the block before finish() is reached, so the scope is undone by its
        // destructor while the stack unwinds.
        Database::SaveScope scope(*db);
        insert(3);
        throw std::runtime_error("interrupted");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ids(*db), QList<int>{}) << "left by an exception";
    {
        Database::SaveScope scope(*db);
        insert(4);
        db->commit();
        EXPECT_EQ(committed(), QList<int>{}) << "a commit inside the scope waits";
        insert(5);
        EXPECT_TRUE(scope.finish());
    }
    // Both rows appear together once finish() has succeeded: row 4 waited for it despite its own
    // commit().
    EXPECT_EQ(committed(), (QList<int>{4, 5}));
}

TEST_F(SaveScopeTest, AFailedScopeLeavesWorkPendingBeforeItAlone) {
    insert(1); // pending, not committed
    {
        // Opened while row 1 is pending, so the scope lies inside a transaction it did not start
        // and can take back only what follows.
        Database::SaveScope scope(*db);
        insert(2);
        // Inside a scope this reaches back to the start of the scope and no further, and it fails
        // the scope. Row 3 is therefore not kept, although its insert is valid.
        db->rollback();
        insert(3);
        EXPECT_FALSE(scope.finish());
    }
    EXPECT_EQ(ids(*db), QList<int>{1}) << "the earlier work is not lost";
    EXPECT_EQ(committed(), QList<int>{}) << "nor committed by the failed scope";
    {
        Database::SaveScope scope(*db);
        insert(4);
        EXPECT_TRUE(scope.finish());
    }
    // Row 1 was written outside any scope and is stored now because the successful scope commits
    // all that is pending on the connection.
    EXPECT_EQ(committed(), (QList<int>{1, 4})) << "the next successful scope commits as before";
}

TEST_F(SaveScopeTest, NestedScopesUndoTheirOwnWorkAndFailTheScopeAround) {
    {
        Database::SaveScope outer(*db);
        insert(1);
        {
            Database::SaveScope inner(*db);
            insert(2);
            // Success of an inner scope hands its row to the scope around it. Another connection
            // sees neither row until the outer scope finishes.
            EXPECT_TRUE(inner.finish());
        }
        EXPECT_EQ(committed(), QList<int>{}) << "an inner scope does not commit";
        {
            Database::SaveScope inner(*db);
            insert(3);
            // The duplicate fails the inner scope alone at first: row 3 is undone, and rows 1 and
            // 2 remain visible.
            insert(3);
            EXPECT_FALSE(inner.finish());
        }
        EXPECT_EQ(ids(*db), (QList<int>{1, 2})) << "the failed inner scope took back only its own row";
        // The outer scope has run no failing statement itself but counts as failed, so its
        // finish() undoes rows 1 and 2 too. A save is thus stored with all its parts or not at
        // all.
        EXPECT_TRUE(outer.failed());
        EXPECT_FALSE(outer.finish());
    }
    EXPECT_EQ(ids(*db), QList<int>{});
    {
        Database::SaveScope outer(*db);
        insert(1);
        {
            Database::SaveScope inner(*db);
            insert(2);
            db->rollback(); // inside the inner scope: both fail, back to the outer start
        }
        // Comes after the rollback, with the outer scope already failed, so the row must not slip
        // in as separate work.
        insert(3);
        EXPECT_FALSE(outer.finish());
    }
    EXPECT_EQ(ids(*db), QList<int>{});
}

TEST_F(SaveScopeTest, ClosingInsideAScopeKeepsLaterScopesDeferring) {
    {
        Database::SaveScope scope(*db);
        insert(1);
        // The scope object lives on while its transaction ends with the connection. Its finish()
        // must return false even though the new connection itself works.
        db->close();
        ASSERT_TRUE(db->connect());
        EXPECT_FALSE(scope.finish()) << "the closed connection took the scope's work with it";
    }
    // The count of open scopes must be back at none, neither left over from the closed connection
    // nor taken below zero by the destructor of the old scope. The block that follows depends on
    // it to defer its commit.
    EXPECT_FALSE(db->inSaveScope());
    {
        Database::SaveScope scope(*db);
        insert(2);
        db->commit();
        EXPECT_EQ(committed(), QList<int>{}) << "commits are deferred again";
        EXPECT_TRUE(scope.finish());
    }
    EXPECT_EQ(committed(), QList<int>{2});
}

// Work that is stored on its own (whenIdle) waits until the pending work has ended, however it
// ends, and neither joins it, nor commits it, nor leaves with it.
TEST_F(SaveScopeTest, WorkOnItsOwnWaitsForThePendingWorkToEndAndStaysOutOfIt) {
    // Held outside the cases so that one function can open a scope and another can end it; a local
    // scope would end with the function that made it.
    std::optional<Database::SaveScope> scope, inner;
    struct Case {
        const char* what;
        std::function<void()> begin; // leaves work pending (rows 1 and 2)
        std::function<void()> end;
        QList<int> stored; // committed at the end; 100 is the work on its own
    };
    // Each case leaves some work pending, ends it in its own way and names the rows that must be
    // stored afterwards. Row 100 is expected in all of them, whatever became of the rows around
    // it.
    const Case cases[] = {
        {"nothing pending", [] {}, [] {}, {100}},
        {"a scope kept",
         [&] {
             scope.emplace(*db);
             insert(1);
         },
         [&] { EXPECT_TRUE(scope->finish()); },
         {1, 100}},
        {"a scope that fails, its error kept for the caller",
         [&] {
             scope.emplace(*db);
             insert(1);
             // Row 1 a second time breaks the key, so the scope fails with a UNIQUE error, which
             // the checks after finish() still expect to find.
             insert(1);
             db->rollback(); // as the error report does
         },
         [&] {
             insert(7); // refused in the failed scope, with the failure's error
             ASSERT_TRUE(db->error());
             EXPECT_FALSE(scope->finish());
             // Ending the scope must not wipe the error, because the caller reads the message only
             // after finish() has returned false.
             EXPECT_TRUE(db->error());
             EXPECT_TRUE(db->errorMessage().contains("UNIQUE")) << db->errorMessage().toStdString();
         },
         {100}},
        {"a scope left without finish inside a kept one",
         [&] {
             scope.emplace(*db);
             insert(1);
             inner.emplace(*db);
             insert(2);
         },
         [&] {
             // Ends the inner scope without finish(): row 2 goes, row 1 stays, and the work on its
             // own still may not run because the outer scope is open. That scope has failed
             // through the inner one, so row 1 goes as well.
             inner.reset();
             EXPECT_EQ(ids(*db), QList<int>{1}) << "the outer scope still waits";
             EXPECT_FALSE(scope->finish());
         },
         {100}},
        {"changes outside a scope, committed", [&] { insert(1); }, [&] { db->commit(); }, {1, 100}},
        {"changes outside a scope, rolled back", [&] { insert(1); }, [&] { db->rollback(); }, {100}},
        {"a failed scope inside changes outside one",
         [&] {
             insert(1);
             scope.emplace(*db);
             insert(2);
         },
         [&] {
             // The scope opened inside pending changes takes back row 2 only. Row 1 is still
             // waiting, so the work on its own has to wait for the commit that follows.
             scope.reset();
             EXPECT_EQ(ids(*db), QList<int>{1}) << "the changes before the scope still wait";
             db->commit();
         },
         {1, 100}},
        {"a close",
         [&] {
             scope.emplace(*db);
             insert(1);
         },
         [&] {
             // Closing drops row 1 with its scope but must not lose the waiting work, as row 100
             // is expected to be stored.
             db->close();
             ASSERT_TRUE(db->connect());
         },
         {100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one table, so it is emptied and the deletion committed before the next
        // one begins; otherwise a rollback would bring old rows back.
        db->sqlExecute("delete from T");
        db->commit();
        c.begin();
        // Taken before the work is handed over, since whenIdle() with nothing pending runs it at
        // once. That is why the check below expects row 100 to be visible exactly when nothing was
        // pending.
        const bool pending = !db->idle();
        db->whenIdle([this] {
            insert(100);
            db->commit();
        });
        EXPECT_EQ(ids(*db).contains(100), !pending) << "not written into the pending work";
        c.end();
        // The inner scope is released before the outer one, the reverse of the order they were
        // opened in. Where a case has ended or never opened a scope, the reset does nothing.
        inner.reset();
        scope.reset();
        EXPECT_TRUE(db->idle());
        EXPECT_EQ(committed(), c.stored);
    }
}

TEST_F(DatabaseTest, PlainFileIsEncryptedInPlaceWithItsData) {
    // A key with a quote must reach the engine as the very same key.
    for (const QByteArray& key : {QByteArray("@K"), QByteArray("it's a key")}) {
        // Both keys start from a new plain file; otherwise the second round would meet the file
        // already encrypted by the first.
        QFile::remove(path());
        makePlainFileWithRow();
        auto db = makeDb("");
        ASSERT_TRUE(db->connect());
        ASSERT_TRUE(db->encrypt(key)) << db->errorMessage().toStdString();
        // The same object stays usable after encrypt(), now on the encrypted file, so the caller
        // need not connect again.
        ASSERT_TRUE(db->isConnected());
        EXPECT_EQ(db->sqlSelect("select * from T")->field("name").stringValue(), "x");
        db->close();
        // Looks at the file on disk after the close: it must no longer open without a key, must
        // open with the given one, and the working copy beside it must be gone.
        EXPECT_FALSE(makeDb("")->connect()) << key.constData();
        EXPECT_TRUE(makeDb(key)->connect()) << key.constData();
        EXPECT_FALSE(QFile::exists(path() + ".encrypting"));
    }
}

TEST_F(DatabaseTest, ContentSignatureTellsEqualRowCountsWithOtherValuesApart) {
    auto db = makeDb("k");
    ASSERT_TRUE(db->createDatabaseFile());
    db->sqlExecute("create table T (id integer, name varchar, pic binary)");
    db->sqlExecute("insert into T values (1, 'x', x'00ff')");
    db->commit();
    const QStringList before = db->contentSignature();
    ASSERT_FALSE(before.isEmpty());
    // None of the changes alters the number of rows. The first three touch a text, one byte of a
    // blob and the type of a number, and the last changes no value, only the schema, and must
    // still change the signature.
    for (const char* change : {"update T set name = 'y'", "update T set pic = x'00fe'", "update T set id = 1.5",
                               "create index TI on T (id)"}) {
        // The savepoint lets each change be undone without ending the transaction. "rollback to"
        // leaves the savepoint itself open, so it is released afterwards.
        db->sqlExecute("savepoint probe");
        db->sqlExecute(change);
        EXPECT_NE(db->contentSignature(), before) << change;
        db->sqlExecute("rollback to probe");
        db->sqlExecute("release probe");
    }
    // With all changes undone the signature is the first one again, so it depends on the content
    // and not on how many writes came before.
    EXPECT_EQ(db->contentSignature(), before);
}

TEST_F(DatabaseTest, EncryptionThatCannotWriteItsCopyLeavesThePlainFileOpen) {
    makePlainFileWithRow();
    // A folder where the encrypted copy would go.
    ASSERT_TRUE(QDir().mkpath(path() + ".encrypting/busy"));
    // The folder made above stands at the path of the copy and is not empty, so it can be neither
    // opened as a file nor simply removed.
    auto db = makeDb("");
    ASSERT_TRUE(db->connect());
    EXPECT_FALSE(db->encrypt("@K"));
    EXPECT_TRUE(db->error());
    // After the failure the connection must still be open on the plain file with its row readable,
    // so that the program can go on working and report the error.
    ASSERT_TRUE(db->isConnected());
    EXPECT_EQ(db->sqlSelect("select * from T")->field("name").stringValue(), "x");
    db->close();
    // The file on disk is unchanged too: it still opens without a key.
    EXPECT_TRUE(makeDb("")->connect());
}

TEST_F(DatabaseTest, FileThatIsNoDatabaseFailsToConnectAndStaysUnchanged) {
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is not a database file at all, just some text bytes .........");
    f.close();
    // Read back through a separate QFile that closes when the lambda returns, so that no handle of
    // the test is open on the file during the attempts to connect.
    const QByteArray before = [&] {
        QFile r(path());
        r.open(QIODevice::ReadOnly);
        return r.readAll();
    }();
    // Tried both without and with a key. Neither may succeed, and neither may replace the bytes
    // with a new empty database, which the comparison at the end would show.
    EXPECT_FALSE(makeDb("")->connect());
    EXPECT_FALSE(makeDb("@K")->connect());
    QFile r(path());
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    EXPECT_EQ(r.readAll(), before);
}

// At namespace scope so that the hook, a lambda without captures, can count into it.
int statementsRun = 0;

// A save (a read, then several rows in one scope) against another process holding the file. A
// save that cannot begin runs nothing more: no read or write of it reaches the file, where each
// would wait out the lock again.
TEST_F(DatabaseTest, ASaveWaitsOutAShortLockAndALongLockFailsItWhole) {
    using namespace std::chrono_literals;
    // The short locks end after 300 ms, within the default timeout, so the save waits and
    // succeeds. The long ones last 1500 ms against a timeout of 200 ms, so the wait runs out while
    // the lock is still held.
    const struct {
        const char* name;
        FileLock::Kind kind;
        std::chrono::milliseconds hold;
        int timeoutMs;
        bool begins; // the scope gets the write lock (a reader lets it; only the commit then fails)
        bool stored;
    } cases[] = {
        {"short write lock", FileLock::Write, 300ms, Database::DefaultBusyTimeoutMs, true, true},
        {"short read lock", FileLock::Read, 300ms, Database::DefaultBusyTimeoutMs, true, true},
        {"long write lock", FileLock::Write, 1500ms, 200, false, false},
        {"long read lock", FileLock::Read, 1500ms, 200, true, false},
        {"long lock that keeps reads out too", FileLock::Exclusive, 1500ms, 200, false, false},
    };
    {
        // The block closes this connection before any lock is taken, so it cannot get in the way
        // of the cases.
        auto setup = makeDb("k");
        ASSERT_TRUE(setup->createDatabaseFile());
        setup->sqlExecute("create table T (id integer, name varchar)");
        setup->commit();
    }
    for (const auto& c : cases) {
        auto db = makeDb("k");
        ASSERT_TRUE(db->connect()) << c.name;
        db->setBusyTimeout(c.timeoutMs);
        // Empties the table before the lock is taken, so that the count at the end holds only the
        // rows of this case.
        db->sqlExecute("delete from T");
        db->commit();

        FileLock other(path(), "k", c.kind, c.hold);
        // Without this check a lock that was never taken would let the long cases run as if the
        // file were free.
        ASSERT_TRUE(other.held()) << c.name;
        bool ok;
        {
            Database::SaveScope scope(*db);
            // A scope that cannot get its write lock is failed from the start. Behind a long read
            // lock it does begin, and the failure comes only when finish() tries to commit.
            EXPECT_EQ(scope.failed(), !c.begins) << c.name;
            statementsRun = 0;
            // Set after the scope was constructed, so the statements that begin it are not
            // counted.
            Database::statementHook = [] { ++statementsRun; };
            auto before = db->sqlSelect("select count(*) as num from T");
            EXPECT_EQ(before != nullptr, c.begins) << c.name;
            // Asks whether there is a value, not what it is: the table is empty here and a count
            // of 0 is a good answer.
            EXPECT_EQ(db->statement("select count(*) from T").selectInteger().has_value(), c.begins)
                << c.name;
            for (const char* name : {"Åsa", "Ζωή", "Жанна"})
                db->sqlExecute("insert into T values (1, ?)", {QString::fromUtf8(name)});
            // Removed before finish(), so that the commit is not counted and later statements do
            // not run through the hook.
            Database::statementHook = nullptr;
            // Five are the select, the kept count and the three inserts. A scope that did not
            // begin must show 0, since any statement that reached the file could wait out the
            // timeout again.
            EXPECT_EQ(statementsRun, c.begins ? 5 : 0) << c.name;
            ok = scope.finish();
        }
        EXPECT_EQ(ok, c.stored) << c.name;
        if (!c.stored) {
            EXPECT_EQ(db->errorCode(), 5) << c.name;
            EXPECT_EQ(db->errorMessage(), "database is locked") << c.name;
        }
        // Has to come before the count below, because a long lock may still be held when the
        // failed save returns.
        EXPECT_TRUE(other.release()) << c.name << ": the other side's work is stored too";
        auto rs = db->sqlSelect("select count(*) as num from T");
        ASSERT_TRUE(rs) << c.name;
        // All three rows or none: a save that failed at its commit must not leave a part behind.
        EXPECT_EQ(rs->field("num").integerValue(), c.stored ? 3 : 0) << c.name;
        // Once the lock is gone the same connection saves again.
        db->sqlExecute("insert into T values (2, 'after')");
        db->commit();
        EXPECT_FALSE(db->error()) << c.name;
        EXPECT_EQ(db->sqlSelect("select count(*) as num from T where id = 2")->field("num").integerValue(), 1)
            << c.name;
    }
}

// A statement used in a loop stays prepared however many one-off texts (values written into the
// SQL) pass through the statement cache between its uses: it is prepared once and only reset,
// so the engine's step counter of the one prepared statement covers every run.
TEST_F(DatabaseTest, RepeatedStatementStaysPreparedAmongManyOneOffTexts) {
    auto db = makeDb("k");
    ASSERT_TRUE(db->createDatabaseFile());
    db->sqlExecute("create table T (id integer primary key, name varchar)");
    const QString repeated = "insert into T (id, name) values (?, 'r')";
    // Walks the prepared statements of the connection and finds the one with exactly this text.
    // The last argument of 0 reads its step counter without resetting it, and -1 means the
    // statement is no longer prepared.
    const auto steps = [&] {
        for (sqlite3_stmt* st = sqlite3_next_stmt(db->handle(), nullptr); st; st = sqlite3_next_stmt(db->handle(), st))
            if (QString::fromUtf8(sqlite3_sql(st)) == repeated)
                return sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 0);
        return -1;
    };
    db->sqlExecute(repeated, {1});
    // The cost of one run, taken as the measure for the total at the end.
    const int once = steps();
    ASSERT_GT(once, 0);
    constexpr int kRounds = 400; // several times the cache's room
    for (int i = 2; i <= kRounds; ++i) {
        // A different text every round, so each one takes a place in the cache. The ids start at
        // 100002 to stay clear of 2 to 400, which the repeated insert uses.
        db->sqlExecute(QString("insert into T (id, name) values (%1, 'x')").arg(100000 + i));
        db->sqlExecute(repeated, {i});
    }
    ASSERT_FALSE(db->error()) << db->errorMessage().toStdString();
    // The first run and the 399 in the loop make 400. Had the statement been dropped and prepared
    // again, its counter would have started from zero and the total would be smaller.
    EXPECT_EQ(steps(), once * kRounds);
}

} // namespace

namespace {

// casefold() in SQL gives the text foldCase() gives in C++, for every alphabet, so a folded
// bound pattern finds a stored value in any letter case; LIKE's escapes keep their meaning.
TEST_F(DatabaseTest, CaseFoldingMatchesInSqlAndInCodeForEveryAlphabet) {
    auto db = makeDb("k");
    ASSERT_TRUE(db->createDatabaseFile());
    struct Case {
        QVariant stored;
        QString folded; // what casefold() returns; "<null>" for NULL
    };
    const Case cases[] = {
        {"JÖNKÖPING Matches", "jönköping matches"},
        {"Smörgåsbord ÅÄÖ", "smörgåsbord åäö"},
        {"ÉCLAIR à la Crème", "éclair à la crème"},
        {"ΣΟΚΟΛΆΤΑ γάλακτος", "σοκολάτα γάλακτοσ"}, // the final sigma folds like the others
        {"ШОКОЛАД Тёмный", "шоколад тёмный"},
        {"قهوة عربية", "قهوة عربية"}, // no case: unchanged
        {"plain ascii 100%_\\", "plain ascii 100%_\\"},
        {"ABC-12", "abc-12"},
        {"ÀÉÎÕÜÞ ß × ÿŸ", "àéîõüþ ß × ÿÿ"}, // the Latin-1 capitals; ß and × stay
        {"5 µm ÅSA", "5 μm åsa"},            // the micro sign folds to the Greek mu
        {"ĞÜNEŞ Łódź", "ğüneş łódź"},
        {"", ""},
        {12, "12"},
        {2.5, "2.5"},
        {QVariant(), "<null>"},
    };
    for (const Case& c : cases) {
        // The value is bound twice, for the text and for its type. ifnull() keeps a NULL apart
        // from empty text, and typeof() shows that numbers come back as text while NULL stays
        // NULL.
        auto rs = db->sqlSelect("select ifnull(casefold(?), '<null>') as f, typeof(casefold(?)) as t",
                                {c.stored, c.stored});
        ASSERT_TRUE(rs) << c.folded.toStdString();
        EXPECT_EQ(rs->field("f").stringValue(), c.folded);
        EXPECT_EQ(rs->field("t").stringValue(), c.stored.isNull() ? "null" : "text") << c.folded.toStdString();
        // Numbers and NULL are converted by the SQL function alone, so the comparison with
        // foldCase() is made for texts only.
        if (c.stored.typeId() == QMetaType::QString) {
            EXPECT_EQ(platform::foldCase(c.stored.toString()), c.folded);
        }
    }
    // Every character of the Latin, Greek and Cyrillic blocks folds in SQL as in code, alone
    // and amid ASCII text.
    for (char32_t code = 0x20; code <= 0x52F; ++code) {
        const QString one = QString::fromUcs4(&code, 1);
        // The ASCII letters on both sides have to fold as well, so a character that ended or
        // skipped the folding halfway would show.
        const QString text = "Ab" + one + "Z";
        auto rs = db->sqlSelect("select casefold(?) as f", {text});
        ASSERT_TRUE(rs);
        EXPECT_EQ(rs->field("f").stringValue(), platform::foldCase(text)) << std::hex << static_cast<unsigned>(code);
    }
    // Folded pattern against folded column: any case, wildcards typed as text stay literal.
    db->sqlExecute("create table T (name varchar)");
    db->sqlExecute("insert into T values ('Smörgåsbord napkins'), ('100% ÄKTA ull'), ('A_B Öl')");
    struct Like {
        const char* pattern;
        QStringList found;
    };
    // A backslash makes the next wildcard literal: in the second pattern the first % after the 0
    // is the character itself and the next one is a wildcard, so it finds "100% ÄKTA ull". In the
    // third the underscore must match itself.
    const Like likes[] = {
        {"%SMÖRG%", {"Smörgåsbord napkins"}},
        {"%0\\%%äkta%", {"100% ÄKTA ull"}},
        {"%a\\_b%", {"A_B Öl"}},
        {"%ÖL", {"A_B Öl"}},
        {"%smorg%", {}}, // a letter with a mark is another letter
    };
    for (const Like& l : likes) {
        // Both sides are folded, the column in SQL and the pattern in code. Folding leaves %, _
        // and the backslash alone, so the escapes still work afterwards.
        auto rs = db->sqlSelect("select name from T where casefold(name) like ? escape '\\' order by name",
                                {platform::foldCase(l.pattern)});
        ASSERT_TRUE(rs);
        QStringList found;
        for (; !rs->eof(); rs->moveNext())
            found << rs->field("name").stringValue();
        EXPECT_EQ(found, l.found) << l.pattern;
    }
}

// A name is compared by one key in SQL and in code: blanks at its ends aside, any space inside
// it one plain blank, invisible characters left out, composed or decomposed accents alike,
// letter case folded (the Greek final sigma and the Turkish I, ı, İ and i as one letter). Every
// spelling of a row gives the key; a name with another letter does not.
TEST_F(DatabaseTest, ANameHasOneKeyInSqlAndInCode) {
    auto db = makeDb("k");
    ASSERT_TRUE(db->createDatabaseFile());
    // The composed form, with é as one character. Most other spellings of it below use e followed
    // by the combining accent U+0301.
    const QString cafe = QString::fromUtf8("Café");
    struct Name {
        QString key;
        QStringList spellings;
    };
    // The first member is the key all the spellings must give. The Greek key ends in a plain sigma
    // where the word is written with a final one, and a name of blanks and invisible characters
    // alone has the empty key.
    const Name names[] = {
        {"mug1", {"MUG1", "MUG1 ", " mug1", "Mug1\t", QString::fromUtf8("MUG1\u00A0"), "mug1\r\n"}},
        {QString::fromUtf8("café"),
         {cafe, QString::fromUtf8("Cafe\u0301"), QString::fromUtf8("CAFE\u0301 "), QString::fromUtf8("CAFÉ"),
          QString::fromUtf8("\u2003café\u3000"), QString::fromUtf8("Cafe\u200B\u0301")}},
        {QString::fromUtf8("κούπασ"),
         {QString::fromUtf8("κούπας"), QString::fromUtf8("ΚΟΎΠΑΣ"), QString::fromUtf8("ΚΟΥ\u0301ΠΑΣ")}},
        {"simit",
         {"Simit", QString::fromUtf8("SİMİT"), QString::fromUtf8("SI\u0307MI\u0307T"), "SIMIT",
          QString::fromUtf8("sımıt"), QString::fromUtf8("si\u0307mi\u0307t")}},
        {QString::fromUtf8("işik lamba"),
         {QString::fromUtf8("Işık lamba"), QString::fromUtf8("IŞIK LAMBA"), QString::fromUtf8("ışık Lamba"),
          QString::fromUtf8("İŞİK\u00A0lamba")}},
        {QString::fromUtf8("ǰ"), {QString::fromUtf8("J\u030C"), QString::fromUtf8("ǰ")}},
        {"red wine",
         {"Red Wine", QString::fromUtf8("Red\u00A0Wine"), "RED  WINE", "red\twine",
          QString::fromUtf8("Red \u2009 Wine"), QString::fromUtf8("Red\u3000Wine\u202F"),
          QString::fromUtf8("Red\u200B Wine"), QString::fromUtf8("\uFEFFRed W\u00ADine"),
          QString::fromUtf8("Red\u2060\u00A0\u200DWine")}},
        {"default", {QString::fromUtf8("Default\u200B"), QString::fromUtf8("De\u200Cfault"), "DEFAULT"}},
        // A joiner between two symbols makes one emoji of them and stays.
        {QString::fromUtf8("👩\u200D💻 bar"),
         {QString::fromUtf8("👩\u200D💻 Bar"), QString::fromUtf8("👩\u200D💻\u00A0BAR")}},
        {"", {"", "   ", "\t", QString::fromUtf8("\u200B\u00A0")}},
    };
    for (const Name& n : names) {
        for (const QString& spelling : n.spellings) {
            SCOPED_TRACE(spelling.toStdString());
            EXPECT_EQ(platform::nameKey(spelling), n.key);
            auto rs = db->sqlSelect("select casefold(?) as f", {spelling});
            ASSERT_TRUE(rs);
            EXPECT_EQ(rs->field("f").stringValue(), n.key);
            // Making the key of a key changes nothing, so it does no harm when a caller passes in
            // a name that is already folded.
            EXPECT_EQ(platform::nameKey(n.key), n.key) << "a key is its own key";
            EXPECT_TRUE(platform::sameFolded(spelling, n.spellings.first()));
        }
    }
    // normalName() cleans the blanks and accents like the key but keeps the capitals, as its
    // result is meant for storing and showing.
    EXPECT_EQ(platform::normalName(QString::fromUtf8(" Cafe\u0301\u00A0")), cafe)
        << "stored trimmed and composed";
    EXPECT_EQ(platform::normalName(QString::fromUtf8("\u200BRed\u00A0 \u2009Wine\u00AD\t")), "Red Wine")
        << "stored with plain blanks";
    // Unlike nameKey(), a run of blanks at an end becomes one blank and is not removed; the
    // searches at the end of this test depend on that.
    EXPECT_EQ(platform::foldCase(QString::fromUtf8(" Red\u00A0 Wine\u3000")), " red wine ")
        << "a pattern keeps a blank at its ends";
    // Three differences that must survive folding: an accent, a blank between two words, and a
    // joiner that binds two symbols into one.
    EXPECT_FALSE(platform::sameFolded("cafe", cafe));
    EXPECT_FALSE(platform::sameFolded("RedWine", "Red Wine"));
    EXPECT_FALSE(platform::sameFolded(QString::fromUtf8("👩\u200D💻"), QString::fromUtf8("👩💻")));
    // Blanks at the ends and inside of every character of the Latin, Greek and Cyrillic blocks,
    // the spaces and invisible characters, give the key in SQL that they give in code, on the
    // engine's own path for ASCII and Latin-1 too.
    std::vector<char32_t> codes;
    // Starts at 1, leaving out the null character.
    for (char32_t code = 0x01; code <= 0x52F; ++code)
        codes.push_back(code);
    for (char32_t code = 0x2000; code <= 0x206F; ++code)
        codes.push_back(code);
    // Single characters outside both ranges, among them the wide blank U+3000 and the byte order
    // mark. The last one lies beyond 16 bits, so QString holds it as two code units.
    for (char32_t code : {0x1680u, 0x180Eu, 0x3000u, 0xFE0Fu, 0xFEFFu, 0x1F469u})
        codes.push_back(code);
    for (char32_t code : codes) {
        const QString one = QString::fromUcs4(&code, 1);
        // The character stands first, alone, last after blanks, between blanks at both ends,
        // inside a word, and within a run of blanks, because a blank or an invisible character is
        // treated differently in each place.
        for (const QString& text : {one + "Ab ", one, " \u00A0" + one, "\u0085" + one + "\t",
                                    "a" + one + " b", "a  " + one + "\u00A0b"}) {
            auto rs = db->sqlSelect("select casefold(?) as f", {text});
            ASSERT_TRUE(rs);
            EXPECT_EQ(rs->field("f").stringValue(), platform::nameKey(text)) << std::hex << static_cast<unsigned>(code);
        }
    }
    // A decomposed name is found whole by its key and in part by a composed pattern.
    db->sqlExecute("create table T (name varchar)");
    // The first name is stored decomposed and with a blank at its end, the second composed, so the
    // searches below must work on names that were never cleaned.
    db->sqlExecute("insert into T values (?), (?)", {QString::fromUtf8("Cafe\u0301 Latte "), QString::fromUtf8("Café au lait")});
    EXPECT_EQ(db->sqlSelect("select count(*) as n from T where casefold(name) = ?",
                            {platform::nameKey(QString::fromUtf8("CAFÉ LATTE"))})
                  ->field("n")
                  .integerValue(),
              1);
    // The pattern keeps the blank after "café", and both stored names have one there, so both are
    // found.
    EXPECT_EQ(db->sqlSelect("select count(*) as n from T where casefold(name) like ?",
                            {"%" + platform::foldCase(QString::fromUtf8("café ")) + "%"})
                  ->field("n")
                  .integerValue(),
              2);
    // The no-break space in the pattern becomes a plain blank, giving "café la". "café latte"
    // contains it and "café au lait" does not.
    EXPECT_EQ(db->sqlSelect("select count(*) as n from T where casefold(name) like ?",
                            {"%" + platform::foldCase(QString::fromUtf8("CAFÉ\u00A0 la")) + "%"})
                  ->field("n")
                  .integerValue(),
              1);
}

TEST_F(DatabaseTest, ASteppedSelectReadsEveryValueAsARecordSetDoes) {
    auto db = makeDb("k");
    ASSERT_TRUE(db->createDatabaseFile());
    db->sqlExecute("create table T (n integer primary key, x)");
    // Integers to the 64-bit limits, reals around the edges of plain and exponent notation, texts
    // in several alphabets and blobs. Equal values follow each other on purpose, as do equal texts
    // with different types, so that a reader reusing the last value would have to notice a change
    // of type.
    const QVariantList values{
        QVariant(),   0,           -7,        std::numeric_limits<qint64>::max(),
        0.0,          -0.0,        12.0,      49.95,
        -3.75,        0.1,         1.0 / 3.0, 0.30000000000000004,
        1e-4,         9.99e-5,     1e-5,      12345678.9,
        99999999999.9999, 1e11,    1e15,      1e20,
        -1e300,       2.5e-300,    "Smörgåsbord", "Ελληνικά Кириллица عربي",
        "",           "12abc",     " 1e3",    QByteArray("r\xc3\xa5 bytes"),
        // Repeats down the column, and equal texts of values of other types.
        "r\xc3\xa5 bytes", "råd",    "råd",     "råd!",
        12,           12,          12.0,      12.0,
        "12",         QVariant(),  "12",      49.95,
        49.95,        -49.95,      std::numeric_limits<qint64>::min(), qint64(-1234567890123),
        // Flags as texts.
        "true",       " TRUE ",    "false",   "0.0",
        "1",          "Sant",      QByteArray("true"), QByteArray("0"),
    };
    for (int i = 0; i < values.size(); ++i)
        db->sqlExecute("insert into T values (?, ?)", {i, values[i]});
    ASSERT_FALSE(db->error());
    // The record set is the yardstick and is moved on by one row in each callback, so both must
    // use the same order.
    auto records = db->sqlSelect("select x from T order by n");
    ASSERT_TRUE(records);
    int row = 0;
    EXPECT_TRUE(db->sqlSelectEach("select x from T order by n", {}, [&](const Database::SteppedRow& r) {
        // Inside the lambda a failed ASSERT leaves only this callback; the select goes on with its
        // next row.
        ASSERT_FALSE(records->eof());
        const platform::DatabaseField f = records->idxField(1);
        SCOPED_TRACE(f.stringValue().toStdString());
        EXPECT_EQ(r.columnCount(), 1);
        EXPECT_EQ(r.text(0), f.stringValue());
        // Integers take their digits without the general conversion; the text is the same.
        const QVariant& stored = values[row];
        if (stored.typeId() == QMetaType::Int || stored.typeId() == QMetaType::LongLong) {
            EXPECT_EQ(r.text(0), QString::number(stored.toLongLong()));
        }
        EXPECT_EQ(r.integer(0), f.int64Value());
        const double real = r.real(0);
        // NaN is not equal to itself, so two NaN results have to be accepted separately.
        EXPECT_TRUE(real == f.doubleValue() || (std::isnan(real) && std::isnan(f.doubleValue())));
        EXPECT_EQ(r.boolean(0), f.booleanValue());
        // Columns of a stepped row count from 0, unlike idxField() above, so 1 is already past the
        // only column and reads as a null text.
        EXPECT_EQ(r.text(1), QString()) << "no such column";
        records->moveNext();
        ++row;
    }));
    // Without this count a select that handed over too few rows would pass unnoticed.
    EXPECT_EQ(row, values.size());

    // A refused select hands over no row and sets the error state, as sqlSelect does.
    EXPECT_FALSE(db->sqlSelectEach("select x from Missing", {}, [&](const Database::SteppedRow&) { ADD_FAILURE(); }));
    EXPECT_TRUE(db->error());
    // Follows a failed select on purpose: a run that succeeds clears the error state, which the
    // last line checks.
    EXPECT_TRUE(db->sqlSelectEach("select ? as x", {"å"}, [](const Database::SteppedRow& r) {
        EXPECT_EQ(r.text(0), "å");
    }));
    EXPECT_FALSE(db->error());
}

// Reals are written as the engine's 15 significant digits; amounts with up to four decimals take
// a shorter road, which must give the same text for every value.
TEST(RealText, EveryRealReadsAsItsFifteenSignificantDigits) {
    // The reference form, made by Qt's general conversion. A result that looks like an integer
    // gets ".0" so that it still reads as a real: 100 becomes "100.0", while one with an exponent,
    // such as "1e+15", stays as it is.
    const auto general = [](double d) {
        QString s = QString::number(d, 'g', 15);
        if (!s.contains('.') && !s.contains('e') && !s.contains("inf") && !s.contains("nan"))
            s += ".0";
        return s;
    };
    std::vector<double> values;
    // Every cent up to 2,000 both ways, and tenths of a thousandth around the edges of the short road.
    for (int cents = -200000; cents <= 200000; ++cents)
        values.push_back(cents / 100.0);
    // Covers steps of a ten-thousandth from 0 to 2, values just below 1e-4, and a stretch that
    // crosses 1e11 at i = 10000. The products carry binary noise: 3 * 0.1 is 0.30000000000000004
    // and must read as 0.3.
    for (int i = 0; i <= 20000; ++i) {
        values.push_back(i / 10000.0);
        values.push_back(1e-4 - i * 1e-9);
        values.push_back(99999999999.0 + i / 10000.0);
        values.push_back(i * 0.1);
        values.push_back(i * 1.1);
        // Thirds mostly have no short decimal form, so they must not be mistaken for amounts with
        // four decimals.
        values.push_back(i / 3.0);
        // The next double above a whole number of cents, to see that a value a hair off still
        // gives the text of the general conversion.
        values.push_back(std::nextafter(i / 100.0, 1e9));
    }
    // Both zeros, the two ends of the short road, large amounts with four decimals, the smallest
    // and largest doubles, and the values that are not numbers at all.
    const double edges[] = {0.0,  -0.0, 1e-4, 1e11, 1e11 - 1e-4, 99999999999.9999, 123456789.0123,
                            9.87654321e10, 1e15, 1e20, 5e-324, 1.7976931348623157e308,
                            std::numeric_limits<double>::infinity(), std::nan("")};
    values.insert(values.end(), std::begin(edges), std::end(edges));
    int mismatches = 0;
    for (double d : values) {
        // The counter goes up only when the texts differ, and the messages stop after ten, so a
        // general mistake does not print a line for hundreds of thousands of values; the total is
        // still checked below.
        if (platform::textOfReal(d) != general(d) && ++mismatches <= 10)
            ADD_FAILURE() << std::setprecision(17) << d << ": " << platform::textOfReal(d).toStdString()
                          << " against " << general(d).toStdString();
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
