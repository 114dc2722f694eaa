// A statement prepared once and run with bound values, on a real encrypted file.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/Database.h"
#include "platform/DatabaseStatement.h"

using platform::Database;
using platform::DatabaseStatement;

namespace {

// Gives each test a new folder, a new encrypted file and an empty table T. The folder is declared
// before the connection, so the connection is destroyed first, while its file still exists.
class DatabaseStatementTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db.setDatabaseFile(dir.filePath("test.kbx"));
        db.setEncryptionKey("k");
        ASSERT_TRUE(db.createDatabaseFile());
        // The table is committed at once, so that a failed scope or a close later in a test takes
        // back rows but not the table itself.
        db.sqlExecute("create table T (id integer primary key, name varchar, amount double, picture binary)");
        db.commit();
    }
    // Every row of T with each value as the engine quotes it (so its stored type shows).
    QStringList stored() {
        // quote() writes text in quotes, a blob as X'..' and a missing value as NULL, so a value
        // stored with the wrong type shows up as a different string. A refused select leaves the
        // list empty.
        QStringList out;
        auto rs = db.sqlSelect("select quote(id) || '|' || quote(name) || '|' || quote(amount) || '|' || "
                               "quote(picture) as row from T order by id");
        for (; rs && !rs->eof(); rs->moveNext())
            out << rs->field("row").stringValue();
        return out;
    }
    QTemporaryDir dir;
    Database db;
};

TEST_F(DatabaseStatementTest, RowsAreStoredWithTheirTypesAndEachRunTakesItsOwnValues) {
    // One prepared insert serves all four rows. Positions count from 1, and the bind calls return
    // the statement so that they chain into execute().
    DatabaseStatement insert(db, "insert into T values (?, ?, ?, ?)");
    const struct {
        qint64 id;
        QString name;
        double amount;
        QByteArray picture;
    } rows[] = {
        {1, QString::fromUtf8("Ångström, Smörgåsbord ×2"), 99999999.99, QByteArray("\xff\xd8", 2)},
        {2, QString::fromUtf8("Å"), 0.0, QByteArray()},
        {3, QString(), -0.01, QByteArray()},
        {4, QString::fromUtf8("Σοφία Ζωή — بيت — Жанна"), 1e-9, QByteArray("x")},
    };
    for (const auto& r : rows)
        ASSERT_TRUE(insert.bindInteger(1, r.id).bindText(2, r.name).bindDouble(3, r.amount).bindBlob(4, r.picture)
                        .execute())
            << db.errorMessage().toStdString();
    db.commit();
    // The zero amount stays a real (0.0), and the null QByteArray is stored as an empty blob, not
    // as NULL. Row 2 has a much shorter name than row 1, so bytes left from the earlier run would
    // show here.
    EXPECT_EQ(stored(), (QStringList{QString::fromUtf8("1|'Ångström, Smörgåsbord ×2'|99999999.99|X'FFD8'"),
                                     QString::fromUtf8("2|'Å'|0.0|X''"), "3|''|-0.01|X''",
                                     QString::fromUtf8("4|'Σοφία Ζωή — بيت — Жанна'|1.0e-09|X'78'")}))
        << "a shorter text after a longer one is stored whole and alone; a null text is empty text";

    DatabaseStatement count(db, "select count(*) from T where name = ?");
    // Plain equality is by exact letters: "Å" finds its row and "å" finds none, as no case folding
    // is applied.
    EXPECT_EQ(count.bindText(1, QString::fromUtf8("Å")).selectInteger(), 1);
    EXPECT_EQ(count.bindText(1, QString::fromUtf8("å")).selectInteger(), 0);
}

TEST_F(DatabaseStatementTest, FailuresSetTheConnectionsErrorAndFailTheSaveScopeWhole) {
    // The missing table does not throw here; the caller learns of it from the false result of
    // execute() and from the error on the connection.
    DatabaseStatement missing(db, "insert into Nowhere values (?)");
    EXPECT_FALSE(missing.bindInteger(1, 1).execute());
    EXPECT_EQ(db.errorMessage(), "no such table: Nowhere");
    // The result is an optional, so this checks that there is no value at all; a count of 0 would
    // be a value and would fail here.
    EXPECT_FALSE(DatabaseStatement(db, "select count(*) from Nowhere").selectInteger());

    DatabaseStatement insert(db, "insert into T (id, name) values (?, ?)");
    {
        // The first insert succeeds, the second breaks the key and fails the scope, and the third
        // is refused although id 2 is free. finish() then returns false, and the row that went in
        // is undone as well.
        Database::SaveScope scope(db);
        EXPECT_TRUE(insert.bindInteger(1, 1).bindText(2, u"first").execute());
        EXPECT_FALSE(insert.bindInteger(1, 1).bindText(2, u"twin").execute()) << "the key is taken";
        // Read before the next run, since that run is refused too and reports through the same
        // connection.
        EXPECT_EQ(db.errorCode(), 19);
        EXPECT_FALSE(insert.bindInteger(1, 2).bindText(2, u"after").execute()) << "refused in a failed scope";
        EXPECT_FALSE(scope.finish());
    }
    EXPECT_EQ(stored(), QStringList{}) << "nothing of the failed scope is kept";

    EXPECT_FALSE(insert.bindInteger(7, 1).execute()) << "no such position";
    EXPECT_EQ(db.errorCode(), 25);
    // The bad position must not leave the statement unusable or its 1 bound: this run stores id 3
    // with its own name, and the two columns it does not list are NULL.
    EXPECT_TRUE(insert.bindInteger(1, 3).bindText(2, u"alone").execute()) << "the next run binds afresh";
    db.commit();
    EXPECT_EQ(stored(), QStringList{"3|'alone'|NULL|NULL"});

    // The statement object outlives the connection it was prepared on. Running it afterwards must
    // fail with a message and not touch the closed connection.
    db.close();
    EXPECT_FALSE(insert.bindInteger(1, 4).execute());
    EXPECT_EQ(db.errorMessage(), "The database is not open");
}

// The connection's kept statement of a fixed text: the same one for each use, prepared again
// after the connection was closed and opened, failing aloud while it is closed.
TEST_F(DatabaseStatementTest, AKeptStatementServesEachUseAndIsPreparedAgainAfterAReopen) {
    static const char* const kInsert = "insert into T (id, name) values (?, ?)";
    DatabaseStatement& first = db.statement(kInsert);
    // Compares addresses: the same text gives the very same statement object, not an equal copy.
    EXPECT_EQ(&db.statement(kInsert), &first);
    EXPECT_TRUE(first.bindInteger(1, 1).bindText(2, u"Åsa").execute());
    db.commit();
    EXPECT_EQ(db.statement("select count(*) from T").selectInteger(), 1);

    // After the close the test asks for the statement by its text again instead of using the
    // earlier reference. The run while closed fails, so id 2 is missing from the rows at the end.
    db.close();
    EXPECT_FALSE(db.statement(kInsert).bindInteger(1, 2).execute());
    EXPECT_EQ(db.errorMessage(), "The database is not open");
    ASSERT_TRUE(db.connect());
    EXPECT_TRUE(db.statement(kInsert).bindInteger(1, 3).bindText(2, u"Ωmega").execute());
    db.commit();
    EXPECT_EQ(stored(), (QStringList{"1|'Åsa'|NULL|NULL", "3|'Ωmega'|NULL|NULL"}));
    // No row has an amount, so the sum is NULL.
    EXPECT_EQ(db.statement("select sum(amount) from T").selectDouble(), 0.0) << "NULL reads as 0";
}

// A kept select steps its rows until its reader has what it wants, and runs again from the
// start with new values; a refused run hands over nothing and says why.
TEST_F(DatabaseStatementTest, ASelectStepsItsRowsUntilItsReaderStops) {
    // The id is left out, so the engine numbers the rows 1 to 4 in this order; the selects below
    // rely on that.
    for (const char* name : {"Äpple", "Бублик", "りんご", "Pear"})
        db.sqlExecute("insert into T (name, amount) values (?, 1)", {QString::fromUtf8(name)});
    db.commit();
    DatabaseStatement select(db, "select name from T where id >= ? order by id");
    QStringList read;
    // The reader returns true to go on and false to stop. From id 2 it takes two names, then 2 < 2
    // is false and "Pear" is not read. Stopping early still counts as success.
    ASSERT_TRUE(select.bindInteger(1, 2).selectEach([&](const Database::SteppedRow& row) {
        read << row.text(0);
        return read.size() < 2;
    }));
    EXPECT_EQ(read, QStringList({"Бублик", "りんご"}));
    read.clear();
    // Runs the same statement although its last run stopped halfway; it must begin at the first
    // matching row again and not carry on from "Pear".
    ASSERT_TRUE(select.bindInteger(1, 1).selectEach([&](const Database::SteppedRow& row) {
        read << row.text(0);
        return true;
    }));
    EXPECT_EQ(read, QStringList({"Äpple", "Бублик", "りんご", "Pear"}));
    EXPECT_FALSE(db.error());

    DatabaseStatement missing(db, "select name from Missing");
    EXPECT_FALSE(missing.selectEach([](const Database::SteppedRow&) {
        ADD_FAILURE() << "a row of a refused select";
        return true;
    }));
    EXPECT_TRUE(db.error());
}

} // namespace
