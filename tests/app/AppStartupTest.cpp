// Start-up and shutdown of the application object on real encrypted files in a temporary folder:
// folders, creation, encryption in place, failed starts, the start and quit events, the root
// user, the supplier migration and the small services of the application object.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "app/ModAppProperties.h"
#include "app/Schema.h"
#include "app/Secrets.h"
#include "platform/FullScreen.h"
#include "platform/MessageBox.h"
#include "platform/StaticText.h"
#include "products/ProductWindow.h"
#include "register/PosWindow.h"
#include "support/AppFixture.h"
#include "support/ChildProcess.h"

using platform::MessageBoxSeam::shown;

namespace {

// An unreadable file and an empty one both give an empty array, so two failed reads would compare
// as equal. A caller that needs proof of an unchanged file checks first that the bytes are not
// empty, as expectRefusedUntouched does.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Tries the key on a connection of its own, so the application's connection plays no part in the
// answer. An empty key asks whether the file opens as a plain, unencrypted database.
bool opensWith(const QString& path, const QByteArray& key) {
    platform::Database probe;
    probe.setDatabaseFile(path);
    probe.setEncryptionKey(key);
    return probe.connect();
}

// Every row of every table except the event log, for comparing a file before and after a start.
// The root password is stored anew, with a fresh salt, at every start: its row is read without it.
QStringList dumpWithoutEvents(platform::Database& db) {
    QStringList out;
    // Tables are taken in name order and rows in rowid order, because SQL promises no order by
    // itself and two dumps of equal content must compare as equal lists. The table name in front
    // of each row shows where a difference lies.
    for (const QString& table :
         rowsOf(db, "select name from sqlite_master where type = 'table' order by name")) {
        // Each start and each quit adds rows here, so this table differs after a restart even when
        // all else is the same.
        if (table == "UserEvent")
            continue;
        if (table == "User") {
            // Only whether a password is stored enters the dump. A password that went missing
            // would show as a difference, one that was replaced would not;
            // RootUserIsRestoredAtEveryStart checks the password itself.
            for (const QString& row : rowsOf(db, "select ID, Login, AccessLevel, deleted, length(Pwd) > 0 from User "
                                                 "order by rowid"))
                out << table + ": " + row;
            continue;
        }
        for (const QString& row : rowsOf(db, "select * from \"" + table + "\" order by rowid"))
            out << table + ": " + row;
    }
    return out;
}

// Takes the fixture as it is: the application has already started on a new file when a test body
// begins. The two fixtures further down override startInSetUp to prepare the folder first.
class AppStartupTest : public AppFixture {};

TEST_F(AppStartupTest, FirstStartMakesTheFoldersAndAnEncryptedFileAndLogsTheStart) {
    for (const char* sub : {"Data", "Data/DB", "Data/Temp", "Data/Image"})
        EXPECT_TRUE(QFileInfo(QDir(folder()).filePath(sub)).isDir()) << sub;
    EXPECT_EQ(shown(), QStringList());
    // Columns are joined with bars, so this is one row with user 0, since nobody has logged in
    // yet, event type 11 for the start and an empty event text.
    EXPECT_EQ(rows("select UserID, EventType, Event from UserEvent"), QStringList{"0|11|"});
    EXPECT_TRUE(db().isConnected());

    // Opening with the right key proves encryption only together with the two refusals: a plain
    // file would open without a key, and a wrong key must not be accepted either.
    EXPECT_FALSE(opensWith(databasePath(), QByteArray()));
    EXPECT_FALSE(opensWith(databasePath(), "@7E3C52B846DE"));
    EXPECT_TRUE(opensWith(databasePath(), Secrets::dbKey()));
}

TEST_F(AppStartupTest, FileOpensInTheCommandLineToolWithTheKeyOnly) {
    if (QStandardPaths::findExecutable("sqlcipher").isEmpty())
        GTEST_SKIP() << "the sqlcipher command-line tool is not installed";
    stopApp();
    // The script goes in through standard input, and closing the write channel gives the tool its
    // end of input; without that it would wait for more statements until the time limit of 60000
    // ms. Only standard output is returned, not error messages.
    const auto run = [&](const QByteArray& script) {
        QProcess tool;
        tool.start("sqlcipher", {databasePath()});
        tool.write(script);
        tool.closeWriteChannel();
        finishedInTime(tool, 60000);
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    };
    // The key must be set before the first statement that reads the file. The tool separates
    // columns with a bar, so the answer is the company name followed by layout version 3218.
    EXPECT_EQ(run("PRAGMA key = '" + Secrets::dbKey() + "';\nselect Name, version from CompanyInfo;\n"),
              "Company Name|3218");
    EXPECT_EQ(run("select Name from CompanyInfo;\n"), "");
}

TEST_F(AppStartupTest, CloseLogsTheQuitEventWithTheCurrentUserAndClosesTheFile) {
    // A user other than 0 tells the two events apart: the start was logged for user 0, and the
    // quit must carry the user who is current when the program closes.
    ModAppProperties::UserID = 3;
    // The pointer is taken before the close so that the same connection object can be asked
    // afterwards whether it is still connected.
    platform::Database* database = &db();
    app().Event_Close();
    EXPECT_FALSE(database->isConnected());

    // Reading through a second connection shows that the quit event was committed to the file and
    // not merely written on the connection that closed.
    platform::Database check;
    check.setDatabaseFile(databasePath());
    check.setEncryptionKey(Secrets::dbKey());
    ASSERT_TRUE(check.connect());
    EXPECT_EQ(rowsOf(check, "select id, UserID, EventType, Event from UserEvent order by id"),
              (QStringList{"1|0|11|", "2|3|12|"}));
}

TEST_F(AppStartupTest, SecondStartChangesOnlyWhatEveryStartChanges) {
    db().sqlExecute(
        "insert into Inventory (ID, ProductID, OriginalQty, Balance, itemOnHold) values (1, 5, 9, 9, 0)");
    db().commit();
    // The snapshot is taken while itemOnHold is 0, and the hold of 4 is written after it. The
    // dumps can therefore be equal only if the restart sets the hold back to 0 and leaves the
    // quantities of 9 alone.
    const QStringList before = dumpWithoutEvents(db());
    // Left behind by a run that ended during a sale, and a root password changed by a manager.
    db().sqlExecute("update Inventory set itemOnHold = 4");
    db().sqlExecute("update User set Pwd = 'CHANGED1' where Login = 'root'");
    db().commit();

    ASSERT_TRUE(restartApp());
    EXPECT_EQ(dumpWithoutEvents(db()), before);
    // The first start, the quit inside restartApp and the second start, in that order. The dump
    // leaves events out, so they are checked here.
    EXPECT_EQ(rows("select EventType from UserEvent order by id"), (QStringList{"11", "12", "11"}));
    EXPECT_EQ(shown(), QStringList());
}

// A file already at the current layout that the upgrade's re-run cannot bring through (a table
// replaced by something else under its name) ends the start as an older file does, and keeps
// nothing of it: no version marks, no root password, no start event.
TEST_F(AppStartupTest, CurrentFileThatTheRerunCannotBringThroughEndsTheStart) {
    stopApp();
    {
        // The block ends this connection before the bytes are read and the application starts, so
        // nothing of it is still open on the file.
        platform::Database other;
        other.setDatabaseFile(databasePath());
        other.setEncryptionKey(Secrets::dbKey());
        ASSERT_TRUE(other.connect());
        other.sqlExecute("drop table UserEvent");
        // The view occupies the name, so the table cannot be made under it, yet it does not count
        // as a table. That is why the message says the table is missing.
        other.sqlExecute("create view UserEvent as select 1 as id");
        other.commit();
        ASSERT_FALSE(other.error());
    }
    const QByteArray before = fileBytes(databasePath());
    EXPECT_FALSE(startApp());
    EXPECT_EQ(shown(), QStringList{"Database Error\n\nThe database file Data/DB/data_200801.kbx could not be "
                                   "brought up to date (it has no table UserEvent). Tillvik ends here."});
    EXPECT_FALSE(app().posDB->isConnected());
    stopApp();
    // Compared after stopApp, when the application has let go of the file, so a write made while
    // stopping would be caught too.
    EXPECT_EQ(fileBytes(databasePath()), before);
}

TEST_F(AppStartupTest, RootUserIsRestoredAtEveryStart) {
    // Hashing takes a moment and the value serves only to put the root row back between cases, so
    // it is made once outside the loop.
    const QString hash = Secrets::passwordHash(Secrets::rootPassword());
    const struct {
        const char* name;
        QStringList change;
        QStringList rootAfter; // ID and access level
    } cases[] = {
        {"changed password", {"update User set Pwd = 'CHANGED1' where Login = 'root'"}, {"1|2"}},
        {"no root user", {"delete from User where Login = 'root'"}, {"0|2"}},
        {"ID 0 taken by another login",
         {"delete from User",
          "insert into User (ID, Login, Pwd, AccessLevel, deleted) values (0, 'zero', 'X', 1, 0)"},
         {}},
    };
    // With only the password changed, root keeps ID 1 and level 2. A deleted root comes back with
    // ID 0 and level 2. When another login holds ID 0 no root row is made: the expected list is
    // empty and the password loop below has nothing to check.
    for (const auto& c : cases) {
        for (const QString& statement : c.change)
            db().sqlExecute(statement);
        db().commit();
        ASSERT_TRUE(restartApp()) << c.name;
        // As before any password is read; then through another connection: the reset is stored,
        // not left pending.
        app().storeRootPassword();
        platform::Database other;
        other.setDatabaseFile(databasePath());
        other.setEncryptionKey(Secrets::dbKey());
        ASSERT_TRUE(other.connect());
        EXPECT_EQ(rowsOf(other, "select ID, AccessLevel from User where Login = 'root'"), c.rootAfter) << c.name;
        for (const QString& stored : rowsOf(other, "select Pwd from User where Login = 'root'"))
            EXPECT_TRUE(Secrets::passwordMatches(Secrets::rootPassword(), stored)) << c.name;
        other.close();
        // One file goes through all the cases, and the second leaves root with another ID, so each
        // round ends by putting back a single root user for the next.
        db().sqlExecute("delete from User");
        db().sqlExecute(Schema::rootUserInsert(1, hash));
        db().commit();
    }
}

TEST_F(AppStartupTest, RootPasswordComesFromTheSetting) {
    qputenv("TILLVIK_ROOT_PASSWORD", "secret");
    const bool restarted = restartApp();
    // Removed before the assertion, because a failed ASSERT leaves the test at once and the
    // variable would then reach the tests that follow. The password stored below must therefore
    // come from the value taken during the start.
    qunsetenv("TILLVIK_ROOT_PASSWORD");
    ASSERT_TRUE(restarted);
    app().storeRootPassword();
    const QStringList stored = rows("select Pwd from User where Login = 'root'");
    ASSERT_EQ(stored.size(), 1);
    // The stored form holds a random salt, so it cannot be compared with a fresh hash; it has to
    // be matched. The second check shows that the match is not simply true for whatever is typed.
    EXPECT_TRUE(Secrets::passwordMatches("secret", stored.front()));
    EXPECT_FALSE(Secrets::passwordMatches("907182", stored.front()));
}

TEST_F(AppStartupTest, DatabaseKeyComesFromTheSetting) {
    stopApp();
    // The file from the first start is encrypted with the usual key and would not open with
    // another one, so it has to go for the next start to create a new file.
    ASSERT_TRUE(QFile::remove(databasePath()));
    // The apostrophe is deliberate: in a quoted SQL string it would end the text early unless it
    // is escaped on the way to the engine.
    qputenv("TILLVIK_DB_KEY", "shop's own key");
    const bool started = startApp();
    // Stopped while the setting still stands, so the whole run, its quit event included, sees one
    // key. The last check below calls Secrets::dbKey() after the setting is gone and so gets the
    // usual key again.
    stopApp();
    qunsetenv("TILLVIK_DB_KEY");
    ASSERT_TRUE(started);
    EXPECT_TRUE(opensWith(databasePath(), "shop's own key"));
    EXPECT_FALSE(opensWith(databasePath(), Secrets::dbKey()));
}

TEST_F(AppStartupTest, OlderSupplierNamesBecomeSuppliersOnce) {
    // The names cover an apostrophe, a duplicate, a different letter case of an existing supplier
    // and text that looks like SQL. Five rows go in and three new suppliers come out, beside the
    // Default one that was there.
    for (const char* name : {"O'Brien & Sons", "Acme", "Acme", "default", "Robert'); drop table Product; --"})
        db().sqlExecute("insert into Supplier values (?)", {QString(name)});
    db().sqlExecute("update CompanyInfo set version = 200"); // a file from before the supplier records
    db().commit();
    ASSERT_TRUE(restartApp());
    // The second start must add nothing; a takeover that ran again would show as counts of 2.
    ASSERT_TRUE(restartApp());
    EXPECT_EQ(
        rowsOf(db(),
               "select SupplierName, count(*) from SupplierInfo group by SupplierName order by min(ID)"),
        (QStringList{"Default|1", "O'Brien & Sons|1", "Acme|1", "Robert'); drop table Product; --|1"}))
        << "\"default\" is the Default supplier in another letter case";
    // The count also needs the table to exist, so it shows that the name containing a drop
    // statement was handled as text.
    EXPECT_EQ(count("select count(*) from Product"), 0);
}

TEST_F(AppStartupTest, ADeletedSupplierStaysDeletedAcrossStarts) {
    db().sqlExecute("insert into Supplier values ('Acme')"); // the older list, long taken over
    // The version mark stays current here, unlike the 200 set in the test above, so the names in
    // the older list must not be taken over again.
    db().sqlExecute("delete from SupplierInfo");
    db().commit();
    ASSERT_TRUE(restartApp());
    EXPECT_EQ(count("select count(*) from SupplierInfo"), 0);
}

// A start on a file that is there before the application.
class ExistingFileTest : public AppFixture {
  protected:
    // Keeps the base SetUp from starting the application, so a test can put its file in place and
    // then call startApp itself.
    bool startInSetUp() const override { return false; }
    void SetUp() override {
        AppFixture::SetUp();
        // The database folder is otherwise made by a start, and none has happened yet; without it
        // the helpers below could not create their file.
        QDir().mkpath(QFileInfo(databasePath()).path());
    }
    void writeFile(const QByteArray& bytes) {
        QFile f(databasePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file of this program's oldest layout (the tables the upgrade never makes), with a
    // company name, unless statements say what else to make of it.
    void makeDatabase(const QByteArray& key, const QStringList& statements = {}) {
        platform::Database other;
        other.setDatabaseFile(databasePath());
        other.setEncryptionKey(key);
        ASSERT_TRUE(other.createDatabaseFile());
        QStringList make = statements;
        if (make.isEmpty()) {
            for (const QString& table : Schema::baseTables())
                make << Schema::createTableStatement(table);
            make << "insert into CompanyInfo (Name) values ('Kept')";
        }
        for (const QString& statement : make) {
            other.sqlExecute(statement);
            // Checked after each statement, so a mistake in a test's own SQL fails here and not
            // later as a puzzling refusal by the application.
            ASSERT_FALSE(other.error()) << statement.toStdString();
        }
        // Statements stay pending until a commit, and without this one the file would be left
        // without its tables, which is the case FileWithoutTablesGetsTheWholeSchema covers.
        other.commit();
    }
    // The start fails with one database error message and leaves the file exactly as it was.
    void expectRefusedUntouched() {
        const QByteArray before = fileBytes(databasePath());
        ASSERT_FALSE(before.isEmpty());
        EXPECT_FALSE(startApp());
        ASSERT_EQ(shown().size(), 1);
        EXPECT_TRUE(shown().first().startsWith("Database Error: ")) << shown().first().toStdString();
        stopApp();
        EXPECT_EQ(fileBytes(databasePath()), before);
        // No copy or journal may remain beside the file. Only files are listed, so the folder that
        // blocks the encrypted copy in one of the tests does not count.
        EXPECT_EQ(QDir(QFileInfo(databasePath()).path()).entryList(QDir::Files),
                  QStringList{"data_200801.kbx"});
    }
};

// Kept apart from ExistingFileTest, whose SetUp creates the very folder that this test needs to
// replace with a file.
class UncreatableFileTest : public AppFixture {
  protected:
    bool startInSetUp() const override { return false; }
};

TEST_F(UncreatableFileTest, FileThatCannotBeCreatedEndsTheStartWithAMessage) {
    // A file where the database folder should be.
    QDir().mkpath(QDir(folder()).filePath("Data"));
    QFile blocker(QDir(folder()).filePath("Data/DB"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(startApp());
    EXPECT_EQ(shown(), QStringList{"Database Error\n\nThere was an error when creating the database."});
    stopApp();
    EXPECT_TRUE(QFileInfo(blocker.fileName()).isFile());
    EXPECT_EQ(blocker.size(), 0);
}

TEST_F(ExistingFileTest, FileWithAnotherKeyIsRefusedAndUntouched) {
    makeDatabase("another key");
    expectRefusedUntouched();
}

TEST_F(ExistingFileTest, FileThatIsNoDatabaseIsRefusedAndUntouched) {
    // 23 bytes repeated 200 times give 4600, well beyond the 100-byte header of an SQLite file, so
    // the refusal is due to the content and not to the length.
    writeFile(QByteArray("Name,Price\nWidget,9.50\n").repeated(200));
    expectRefusedUntouched();
}

TEST_F(ExistingFileTest, PlainFileThatCannotBeEncryptedStaysPlainAndUntouched) {
    makeDatabase(QByteArray());
    // The encrypted copy is written beside the file; a folder in its place makes the copy fail.
    QDir().mkpath(databasePath() + ".encrypting/busy");
    expectRefusedUntouched();
    EXPECT_TRUE(opensWith(databasePath(), QByteArray()));
}

TEST_F(ExistingFileTest, PlainFileIsEncryptedInPlaceWithItsRowsKept) {
    makeDatabase(QByteArray());
    ASSERT_TRUE(startApp());
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(rows("select Name from CompanyInfo"), QStringList{"Kept"});
    stopApp();
    EXPECT_FALSE(opensWith(databasePath(), QByteArray()));
    EXPECT_TRUE(opensWith(databasePath(), Secrets::dbKey()));
    // The first start converted the file; this one opens it as an ordinary encrypted file, which
    // shows that the row also survives the next start.
    ASSERT_TRUE(startApp());
    EXPECT_EQ(rows("select Name from CompanyInfo"), QStringList{"Kept"});
}

// Another program's database put in the folder by mistake: not encrypted, not upgraded, not
// opened, and not changed by a single byte.
TEST_F(ExistingFileTest, ForeignFileIsLeftByteForByteAndTheStartEnds) {
    QStringList withoutProduct;
    for (const QString& table : Schema::baseTables())
        if (table != "Product")
            withoutProduct << Schema::createTableStatement(table);
    const struct {
        const char* name;
        QByteArray key;
        QStringList statements;
        const char* reason;
    } cases[] = {
        {"another program's plain file", {},
         {"create table kunder (id integer primary key, namn varchar)",
          "insert into kunder values (1, 'Åsa Öberg'), (2, 'Ελένη'), (3, 'Юрий')"},
         "it has no table SearchTable"},
        {"a plain file with a table of the same name", {},
         {"create table CompanyInfo (Name varchar)", "insert into CompanyInfo values ('Café')"},
         "it has no table SearchTable"},
        {"a plain file of this program without its products", {}, withoutProduct, "it has no table Product"},
        {"a foreign file under this program's key", Secrets::dbKey(),
         {"create table kunder (id integer primary key, namn varchar)"},
         "it has no table SearchTable"},
    };
    // The first three files are plain and the last opens with the program's key, so a fitting key
    // alone does not make a file acceptable. A table named CompanyInfo is not enough either: that
    // file is refused for the same missing table as a wholly foreign one.
    for (const auto& c : cases) {
        QFile::remove(databasePath());
        makeDatabase(c.key, c.statements);
        // The messages are collected across cases, and the check below expects exactly one, so
        // those of the previous round are dropped first.
        platform::MessageBoxSeam::clearShown();
        const QByteArray before = fileBytes(databasePath());
        EXPECT_FALSE(startApp()) << c.name;
        EXPECT_EQ(shown(), QStringList{"Database Error\n\nThe file Data/DB/data_200801.kbx is not a Tillvik "
                                       "database (" + QString(c.reason) +
                                       "). It was left as it was; move it out of the folder and start again."})
            << c.name;
        stopApp();
        EXPECT_EQ(fileBytes(databasePath()), before) << c.name;
        EXPECT_EQ(QDir(QFileInfo(databasePath()).path()).entryList(QDir::Files), QStringList{"data_200801.kbx"})
            << c.name;
    }
}

// A file of this program that cannot reach the current layout ends the start before the
// register opens, with nothing logged.
TEST_F(ExistingFileTest, FileThatCannotBeUpgradedEndsTheStart) {
    // All base tables are present, so the file is accepted as the program's own and fails only in
    // the upgrade. That gives a different message from the one for a foreign file.
    QStringList statements;
    for (const QString& table : Schema::baseTables())
        statements << Schema::createTableStatement(table);
    // Something else under the name of a table the upgrade makes.
    statements << "insert into CompanyInfo (Name) values ('Kept')" << "create view UserEvent as select 1 as id";
    makeDatabase(Secrets::dbKey(), statements);
    EXPECT_FALSE(startApp());
    EXPECT_EQ(shown(), QStringList{"Database Error\n\nThe database file Data/DB/data_200801.kbx could not be "
                                   "brought up to date (it has no table UserEvent). Tillvik ends here."});
    EXPECT_FALSE(app().posDB->isConnected());
    stopApp();
}

TEST_F(ExistingFileTest, FileWithoutTablesGetsTheWholeSchema) {
    const struct {
        const char* name;
        QByteArray key; // none: an empty file
    } cases[] = {{"empty file", QByteArray()}, {"creation never committed", Secrets::dbKey()}};
    for (const auto& c : cases) {
        QFile::remove(databasePath());
        if (c.key.isEmpty()) {
            writeFile(QByteArray());
        } else {
            // The file is created with a key but never committed, as if the program had ended
            // during its first start; the connection goes away at the end of this block.
            platform::Database interrupted;
            interrupted.setDatabaseFile(databasePath());
            interrupted.setEncryptionKey(c.key);
            ASSERT_TRUE(interrupted.createDatabaseFile()) << c.name;
        }
        ASSERT_TRUE(startApp()) << c.name;
        EXPECT_EQ(app().getDBVersion(), 3218) << c.name;
        EXPECT_EQ(count("select count(*) from sqlite_master where type = 'table'"), 38) << c.name;
        // Root has ID 1 in a newly made schema, whereas a root put back into a file that lost it
        // gets ID 0.
        EXPECT_EQ(rows("select ID, Login from User"), QStringList{"1|root"}) << c.name;
        EXPECT_EQ(rows("select EventType from UserEvent"), QStringList{"11"}) << c.name;
        stopApp();
        EXPECT_FALSE(opensWith(databasePath(), QByteArray())) << c.name;
    }
    EXPECT_EQ(shown(), QStringList());
}

TEST_F(AppStartupTest, DatabaseErrorShowsCodeAndMessageAndRollsBackWhenAsked) {
    for (const bool doRollback : {false, true}) {
        platform::MessageBoxSeam::clearShown();
        // This uncommitted row is the marker: the commit further down stores it if the error
        // display left it pending and finds nothing if it was rolled back, hence the count of 1 or
        // 0.
        db().sqlExecute("insert into Color values ('Teal')");
        EXPECT_EQ(db().sqlSelect("select * from Missing"), nullptr);
        app().DisplayDatabaseError(doRollback);
        EXPECT_EQ(shown(), QStringList{"Database Error: 1\n\nno such table: Missing"});
        db().commit();
        EXPECT_EQ(count("select count(*) from Color where item = 'Teal'"), doRollback ? 0 : 1) << doRollback;
        // Without this the row stored in the first round, the one without rollback, would still be
        // counted in the second, where 0 is expected.
        db().sqlExecute("delete from Color where item = 'Teal'");
        db().commit();
    }
}

TEST_F(AppStartupTest, DatabaseVersionReadsZeroWithoutASettingsRow) {
    EXPECT_EQ(app().getDBVersion(), 3218);
    db().sqlExecute("delete from CompanyInfo");
    EXPECT_EQ(app().getDBVersion(), 0);
    db().sqlExecute("drop table CompanyInfo");
    EXPECT_EQ(app().getDBVersion(), 0);
    // Table changes belong to the transaction in SQLite, so the rollback undoes the dropped table
    // as well as the deleted row.
    db().rollback();
}

// A start with the register on screen draws the login page first. On the next turn of the event
// loop it stores its writes in one commit and makes the product window; a program that ends
// before then stores them with its quit event and never makes the window.
TEST_F(AppStartupTest, AStartStoresItsWritesAndMakesTheProductWindowOnceTheLoginPageIsDrawn) {
    for (const bool quitFirst : {false, true}) {
        SCOPED_TRACE(quitFirst);
        db().sqlExecute("update CompanyPreference set TaxOption1 = 1");
        db().commit();
        stopApp();
        // A separate connection sees committed rows only, and that is how the test tells writes
        // still pending in the application from stored ones.
        platform::Database reader;
        reader.setDatabaseFile(databasePath());
        reader.setEncryptionKey(Secrets::dbKey());
        ASSERT_TRUE(reader.connect());
        const auto events = [&] {
            return rowsOf(reader, "select EventType from UserEvent order by ID desc limit 2");
        };
        const QStringList before = events();

        // The register has to be visible before the start, since only a start with it on screen
        // puts off its commit and the product window.
        PosWindow::instance()->show();
        ASSERT_TRUE(startApp());
        // startApp has returned but the event loop has not turned yet, so there is no window and
        // the reader still finds the events of the previous run.
        EXPECT_FALSE(ProductWindow::exists());
        EXPECT_EQ(events(), before);
        if (quitFirst)
            app().Event_Close();
        // The window is waited for as long as a busy machine may need to turn the loop; after
        // the quit, a moment shows that none is made.
        QElapsedTimer waited;
        waited.start();
        while (!ProductWindow::exists() && waited.elapsed() < (quitFirst ? 1500 : 30000))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_EQ(ProductWindow::exists(), !quitFirst);
        // Newest first. After an early quit both events of this run are there, 12 above 11;
        // otherwise the new 11 stands above the last event from before the start.
        const QStringList stored = quitFirst ? QStringList{"12", "11"} : QStringList{"11", before.value(0)};
        EXPECT_EQ(events(), stored);
        // The application is closed after this round, so the window checks below do not apply;
        // quitting therefore comes last in the list of rounds.
        if (quitFirst)
            break;
        ProductWindow* w = ProductWindow::instance();
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(w->StaticTextTaxedPrice->isHidden());
        EXPECT_TRUE(platform::menuBarVisible(w));
    }
}

TEST_F(AppStartupTest, RegisterIsLeftInItsLoggedOutState) {
    PosWindow* w = PosWindow::instance();
    QWidget* search = w->controlWidget("RoundRectangleProductSearch");
    if (!search)
        GTEST_SKIP() << "the register form has no controls yet";
    EXPECT_TRUE(search->isHidden());
    EXPECT_FALSE(search->isEnabled());
    for (const char* name : {"RoundRectangleProductShortCut", "RoundRectangleProductList"}) {
        ASSERT_NE(w->controlWidget(name), nullptr) << name;
        EXPECT_FALSE(w->controlWidget(name)->isEnabled()) << name;
    }
    // Typing goes straight into the login name field.
    QWidget* login = w->controlWidget("EditFieldLogin");
    ASSERT_NE(login, nullptr);
    ASSERT_NE(w->focusWidget(), nullptr);
    // A control may be made of several widgets with the focus on an inner one, so a focused child
    // of the login field counts as well.
    EXPECT_TRUE(w->focusWidget() == login || login->isAncestorOf(w->focusWidget()));
}

TEST(AppServicesTest, StringToHexWritesEveryByteAsTwoUpperCaseDigits) {
    // The separator stands between bytes and not after the last: three bytes get two. Lengths are
    // given for the binary cases because a zero byte would end a C string, and 0A shows that the
    // leading zero is kept.
    const struct {
        QByteArray data;
        const char* separator;
        const char* hex;
    } cases[] = {
        {"abc", "", "616263"},
        {"abc", "-", "61-62-63"},
        {QByteArray("\x0a", 1), "", "0A"},
        {"", "-", ""},
        {QByteArray("\xff\x00", 2), ":", "FF:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(App::StringToHex(c.data, c.separator), QString(c.hex)) << c.hex;
}

TEST(AppServicesTest, OlderPasswordHashIsTheFirstFourDigestBytes) {
    // Four bytes make eight hex digits. The password with an accented letter also pins down how
    // text is turned into bytes before hashing, since another encoding would give another digest.
    const char* const cases[][2] = {{"907182", "889DAC3C"}, {"secret", "5EBE2294"}, {"pässword", "8E184303"}};
    for (const auto& [password, hash] : cases)
        EXPECT_EQ(Secrets::legacyPasswordHash(QString::fromUtf8(password)), QString(hash)) << password;
}

TEST(AppServicesTest, NewPasswordsAreSaltedPbkdf2AndTheOlderFormIsToldApart) {
    const QString first = Secrets::passwordHash("1234"), second = Secrets::passwordHash("1234");
    EXPECT_NE(first, second) << "each hash has its own salt";
    const QStringList parts = first.split('$');
    // The parts are the scheme, the number of rounds, the salt and the derived key. In hex, 32
    // digits are a 16-byte salt and 64 digits a 32-byte key.
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0], "pbkdf2-sha256");
    EXPECT_EQ(parts[1], QString::number(Secrets::PasswordIterations));
    EXPECT_EQ(parts[2].size(), 32);
    EXPECT_EQ(parts[3].size(), 64);
    EXPECT_TRUE(Secrets::isCurrentPasswordHash(first));
    EXPECT_FALSE(Secrets::isCurrentPasswordHash("81DC9BDB"));

    const QString greek = Secrets::passwordHash(QString::fromUtf8("Κωδικός ÅÄÖ"));
    // The published PBKDF2-HMAC-SHA256 vector ("passwd", salt "salt", one round), in the stored form.
    const QString known = "pbkdf2-sha256$1$73616c74$55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc";
    EXPECT_FALSE(Secrets::isCurrentPasswordHash(known)) << "fewer rounds than today's are rewritten at the next use";
    // The rounds and salt are read from the stored text, so the one-round vector still matches.
    // The older form matches only at exactly eight digits. Zero rounds, a count that is no number,
    // a shortened key and an empty stored value are refused, the last even for an empty password.
    const struct {
        const char* typed;
        QString stored;
        bool matches;
    } cases[] = {
        {"1234", first, true},
        {"1234", second, true},
        {"12345", first, false},
        {"", first, false},
        {"Κωδικός ÅÄÖ", greek, true},
        {"κωδικός åäö", greek, false},
        {"passwd", known, true},
        {"password", known, false},
        {"1234", "81DC9BDB", true},
        {"1235", "81DC9BDB", false},
        {"1234", "81DC9BDB00", false},
        {"", "", false},
        {"1234", "pbkdf2-sha256$0$73616c74$55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc", false},
        {"passwd", "pbkdf2-sha256$1$73616c74$55ac046e", false},
        {"passwd", "pbkdf2-sha256$x$73616c74$55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Secrets::passwordMatches(QString::fromUtf8(c.typed), c.stored), c.matches)
            << c.typed << " against " << c.stored.toStdString();
}

} // namespace
