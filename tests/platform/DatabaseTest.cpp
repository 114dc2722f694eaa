// The SQL database object on real encrypted files in a temporary folder.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/Database.h"

using platform::Database;
using platform::DatabaseRecord;

namespace {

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
        auto plain = makeDb("");
        ASSERT_TRUE(plain->createDatabaseFile());
        plain->sqlExecute("create table T (id integer, name varchar)");
        plain->sqlExecute("insert into T values (1, 'x')");
        plain->commit();
    }
};

TEST_F(DatabaseTest, EncryptedFileOpensOnlyWithItsKey) {
    {
        auto db = makeDb("@KEY1");
        ASSERT_TRUE(db->createDatabaseFile());
        db->sqlExecute("create table T (id integer, name varchar)");
        db->sqlExecute("insert into T values (1, 'a')");
        db->commit();
        ASSERT_FALSE(db->error());
    }
    EXPECT_FALSE(makeDb("")->connect());
    EXPECT_FALSE(makeDb("@KEY2")->connect());
    auto db = makeDb("@KEY1");
    ASSERT_TRUE(db->connect());
    auto rs = db->sqlSelect("select * from T");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->field("NAME").stringValue(), "a");
}

TEST_F(DatabaseTest, FieldsReadByNameWithNullsAsEmptyValues) {
    auto db = makeDb("k");
    ASSERT_TRUE(db->createDatabaseFile());
    db->sqlExecute("create table T (id integer, price double, name varchar, flag boolean, pic binary)");
    db->sqlExecute("insert into T (id) values (7)");
    auto rs = db->sqlSelect("select * from T");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->field("ID").integerValue(), 7);
    EXPECT_EQ(rs->field("Price").doubleValue(), 0.0);
    EXPECT_EQ(rs->field("name").stringValue(), "");
    EXPECT_FALSE(rs->field("flag").booleanValue());
    EXPECT_TRUE(rs->field("pic").blobValue().isEmpty());
    auto sum = db->sqlSelect("select sum(price) as s from T where id = 99");
    ASSERT_TRUE(sum);
    EXPECT_EQ(sum->field("s").doubleValue(), 0.0);
    EXPECT_EQ(db->sqlSelect("select * from Missing"), nullptr);
    EXPECT_TRUE(db->error());
}

TEST_F(DatabaseTest, BoundParametersCarryQuotesAsData) {
    auto db = makeDb("k");
    ASSERT_TRUE(db->createDatabaseFile());
    db->sqlExecute("create table T (name varchar)");
    DatabaseRecord rec;
    rec.column("name", "O'Brien");
    ASSERT_TRUE(db->insertRecord("T", rec));
    auto rs = db->sqlSelect("select count(*) as n from T where name = ?", {QString("' or 1=1 --")});
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->field("n").integerValue(), 0);
    rs = db->sqlSelect("select * from T where name = ?", {QString("O'Brien")});
    EXPECT_EQ(rs->recordCount(), 1);
}

TEST_F(DatabaseTest, EditedRowIsWrittenBackToTheFirstMatchingRowOnly) {
    auto db = makeDb("k");
    ASSERT_TRUE(db->createDatabaseFile());
    db->sqlExecute("create table S (a integer, b integer)");
    db->sqlExecute("insert into S values (0,0)");
    db->sqlExecute("insert into S values (0,0)");
    auto rs = db->sqlSelect("select * from S");
    rs->edit();
    rs->setField("b", 5);
    ASSERT_TRUE(rs->update());
    auto check = db->sqlSelect("select b from S order by rowid");
    EXPECT_EQ(check->field("b").integerValue(), 5);
    check->moveNext();
    EXPECT_EQ(check->field("b").integerValue(), 0);
}

TEST_F(DatabaseTest, RollbackUndoesEverythingPendingAndCommitKeepsIt) {
    auto db = makeDb("k");
    ASSERT_TRUE(db->createDatabaseFile());
    db->sqlExecute("create table T (id integer)");
    db->commit();
    db->sqlExecute("insert into T values (1)");
    db->rollback();
    db->sqlExecute("insert into T values (2)");
    db->commit();
    auto rs = db->sqlSelect("select id from T");
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->field("id").integerValue(), 2);
}

TEST_F(DatabaseTest, SaveScopeDefersCommitsAndRollsBackWholeOnFailure) {
    auto db = makeDb("k");
    ASSERT_TRUE(db->createDatabaseFile());
    db->sqlExecute("create table T (id integer primary key)");
    db->commit();
    {
        Database::SaveScope scope(*db);
        db->sqlExecute("insert into T values (1)");
        db->commit();
        db->sqlExecute("insert into T values (1)"); // duplicate key fails
        EXPECT_FALSE(scope.finish());
    }
    EXPECT_EQ(db->sqlSelect("select * from T")->recordCount(), 0);
    {
        Database::SaveScope scope(*db);
        db->sqlExecute("insert into T values (1)");
        db->commit();
        db->sqlExecute("insert into T values (2)");
        EXPECT_TRUE(scope.finish());
    }
    EXPECT_EQ(db->sqlSelect("select * from T")->recordCount(), 2);
}

TEST_F(DatabaseTest, PlainFileIsEncryptedInPlaceWithItsData) {
    // A key with a quote must reach the engine as the very same key.
    for (const QByteArray& key : {QByteArray("@K"), QByteArray("it's a key")}) {
        QFile::remove(path());
        makePlainFileWithRow();
        auto db = makeDb("");
        ASSERT_TRUE(db->connect());
        ASSERT_TRUE(db->encrypt(key)) << db->errorMessage().toStdString();
        ASSERT_TRUE(db->isConnected());
        EXPECT_EQ(db->sqlSelect("select * from T")->field("name").stringValue(), "x");
        db->close();
        EXPECT_FALSE(makeDb("")->connect()) << key.constData();
        EXPECT_TRUE(makeDb(key)->connect()) << key.constData();
        EXPECT_FALSE(QFile::exists(path() + ".encrypting"));
    }
}

TEST_F(DatabaseTest, EncryptionThatCannotWriteItsCopyLeavesThePlainFileOpen) {
    makePlainFileWithRow();
    // A folder where the encrypted copy would go.
    ASSERT_TRUE(QDir().mkpath(path() + ".encrypting/busy"));
    auto db = makeDb("");
    ASSERT_TRUE(db->connect());
    EXPECT_FALSE(db->encrypt("@K"));
    EXPECT_TRUE(db->error());
    ASSERT_TRUE(db->isConnected());
    EXPECT_EQ(db->sqlSelect("select * from T")->field("name").stringValue(), "x");
    db->close();
    EXPECT_TRUE(makeDb("")->connect());
}

TEST_F(DatabaseTest, FileThatIsNoDatabaseFailsToConnectAndStaysUnchanged) {
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is not a database file at all, just some text bytes .........");
    f.close();
    const QByteArray before = [&] {
        QFile r(path());
        r.open(QIODevice::ReadOnly);
        return r.readAll();
    }();
    EXPECT_FALSE(makeDb("")->connect());
    EXPECT_FALSE(makeDb("@K")->connect());
    QFile r(path());
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    EXPECT_EQ(r.readAll(), before);
}

} // namespace
