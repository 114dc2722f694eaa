// Start-up and shutdown of the application object on real encrypted files in a temporary folder:
// folders, creation, encryption in place, failed starts, the start and quit events, the root
// user, the supplier migration and the small services of the application object.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "app/ModAppProperties.h"
#include "app/Schema.h"
#include "app/Secrets.h"
#include "platform/MessageBox.h"
#include "register/PosWindow.h"
#include "support/AppFixture.h"

using platform::MessageBoxSeam::shown;

namespace {

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool opensWith(const QString& path, const QByteArray& key) {
    platform::Database probe;
    probe.setDatabaseFile(path);
    probe.setEncryptionKey(key);
    return probe.connect();
}

// Every row of every table except the event log, for comparing a file before and after a start.
QStringList dumpWithoutEvents(platform::Database& db) {
    QStringList out;
    for (const QString& table :
         rowsOf(db, "select name from sqlite_master where type = 'table' order by name")) {
        if (table == "UserEvent")
            continue;
        for (const QString& row : rowsOf(db, "select * from \"" + table + "\" order by rowid"))
            out << table + ": " + row;
    }
    return out;
}

class AppStartupTest : public AppFixture {};

TEST_F(AppStartupTest, FirstStartMakesTheFoldersAndAnEncryptedFileAndLogsTheStart) {
    for (const char* sub : {"Data", "Data/DB", "Data/Temp", "Data/Image"})
        EXPECT_TRUE(QFileInfo(QDir(folder()).filePath(sub)).isDir()) << sub;
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(rows("select UserID, EventType, Event from UserEvent"), QStringList{"0|11|"});
    EXPECT_TRUE(db().isConnected());

    EXPECT_FALSE(opensWith(databasePath(), QByteArray()));
    EXPECT_FALSE(opensWith(databasePath(), "@7E3C52B846DE"));
    EXPECT_TRUE(opensWith(databasePath(), Secrets::dbKey()));
}

TEST_F(AppStartupTest, FileOpensInTheCommandLineToolWithTheKeyOnly) {
    if (QStandardPaths::findExecutable("sqlcipher").isEmpty())
        GTEST_SKIP() << "the sqlcipher command-line tool is not installed";
    stopApp();
    const auto run = [&](const QByteArray& script) {
        QProcess tool;
        tool.start("sqlcipher", {databasePath()});
        tool.write(script);
        tool.closeWriteChannel();
        tool.waitForFinished();
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    };
    EXPECT_EQ(run("PRAGMA key = '" + Secrets::dbKey() + "';\nselect Name, version from CompanyInfo;\n"),
              "Company Name|3215");
    EXPECT_EQ(run("select Name from CompanyInfo;\n"), "");
}

TEST_F(AppStartupTest, CloseLogsTheQuitEventWithTheCurrentUserAndClosesTheFile) {
    ModAppProperties::UserID = 3;
    platform::Database* database = &db();
    app().Event_Close();
    EXPECT_FALSE(database->isConnected());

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
    const QStringList before = dumpWithoutEvents(db());
    // Left behind by a run that ended during a sale, and a root password changed by a manager.
    db().sqlExecute("update Inventory set itemOnHold = 4");
    db().sqlExecute("update User set Pwd = 'CHANGED1' where Login = 'root'");
    db().commit();

    ASSERT_TRUE(restartApp());
    EXPECT_EQ(dumpWithoutEvents(db()), before);
    EXPECT_EQ(rows("select EventType from UserEvent order by id"), (QStringList{"11", "12", "11"}));
    EXPECT_EQ(shown(), QStringList());
}

TEST_F(AppStartupTest, RootUserIsRestoredAtEveryStart) {
    const QString hash = Secrets::passwordHash(Secrets::rootPassword());
    const struct {
        const char* name;
        QStringList change;
        QStringList rootAfter;
    } cases[] = {
        {"changed password", {"update User set Pwd = 'CHANGED1' where Login = 'root'"}, {"1|" + hash + "|2"}},
        {"no root user", {"delete from User where Login = 'root'"}, {"0|" + hash + "|2"}},
        {"ID 0 taken by another login",
         {"delete from User",
          "insert into User (ID, Login, Pwd, AccessLevel, deleted) values (0, 'zero', 'X', 1, 0)"},
         {}},
    };
    for (const auto& c : cases) {
        for (const QString& statement : c.change)
            db().sqlExecute(statement);
        db().commit();
        ASSERT_TRUE(restartApp()) << c.name;
        EXPECT_EQ(rows("select ID, Pwd, AccessLevel from User where Login = 'root'"), c.rootAfter) << c.name;
        db().sqlExecute("delete from User");
        db().sqlExecute(Schema::rootUserInsert(1, hash));
        db().commit();
    }
}

TEST_F(AppStartupTest, RootPasswordComesFromTheSetting) {
    qputenv("TILLVIK_ROOT_PASSWORD", "secret");
    const bool restarted = restartApp();
    qunsetenv("TILLVIK_ROOT_PASSWORD");
    ASSERT_TRUE(restarted);
    EXPECT_EQ(rows("select Pwd from User where Login = 'root'"), QStringList{"5EBE2294"});
}

TEST_F(AppStartupTest, DatabaseKeyComesFromTheSetting) {
    stopApp();
    ASSERT_TRUE(QFile::remove(databasePath()));
    qputenv("TILLVIK_DB_KEY", "shop's own key");
    const bool started = startApp();
    stopApp();
    qunsetenv("TILLVIK_DB_KEY");
    ASSERT_TRUE(started);
    EXPECT_TRUE(opensWith(databasePath(), "shop's own key"));
    EXPECT_FALSE(opensWith(databasePath(), Secrets::dbKey()));
}

TEST_F(AppStartupTest, OlderSupplierNamesBecomeSuppliersOnce) {
    for (const char* name : {"O'Brien & Sons", "Acme", "Acme", "default", "Robert'); drop table Product; --"})
        db().sqlExecute("insert into Supplier values (?)", {QString(name)});
    db().sqlExecute("update CompanyInfo set version = 200"); // a file from before the supplier records
    db().commit();
    ASSERT_TRUE(restartApp());
    ASSERT_TRUE(restartApp());
    EXPECT_EQ(
        rowsOf(db(),
               "select SupplierName, count(*) from SupplierInfo group by SupplierName order by min(ID)"),
        (QStringList{"Default|1", "O'Brien & Sons|1", "Acme|1", "default|1",
                     "Robert'); drop table Product; --|1"}));
    EXPECT_EQ(count("select count(*) from Product"), 0);
}

TEST_F(AppStartupTest, ADeletedSupplierStaysDeletedAcrossStarts) {
    db().sqlExecute("insert into Supplier values ('Acme')"); // the older list, long taken over
    db().sqlExecute("delete from SupplierInfo");
    db().commit();
    ASSERT_TRUE(restartApp());
    EXPECT_EQ(count("select count(*) from SupplierInfo"), 0);
}

// A start on a file that is there before the application.
class ExistingFileTest : public AppFixture {
  protected:
    bool startInSetUp() const override { return false; }
    void SetUp() override {
        AppFixture::SetUp();
        QDir().mkpath(QFileInfo(databasePath()).path());
    }
    void writeFile(const QByteArray& bytes) {
        QFile f(databasePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void makeDatabase(const QByteArray& key) {
        platform::Database other;
        other.setDatabaseFile(databasePath());
        other.setEncryptionKey(key);
        ASSERT_TRUE(other.createDatabaseFile());
        other.sqlExecute("create table CompanyInfo (Name varchar)");
        other.sqlExecute("insert into CompanyInfo values ('Kept')");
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
        EXPECT_EQ(QDir(QFileInfo(databasePath()).path()).entryList(QDir::Files),
                  QStringList{"data_200801.kbx"});
    }
};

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
    ASSERT_TRUE(startApp());
    EXPECT_EQ(rows("select Name from CompanyInfo"), QStringList{"Kept"});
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
            platform::Database interrupted;
            interrupted.setDatabaseFile(databasePath());
            interrupted.setEncryptionKey(c.key);
            ASSERT_TRUE(interrupted.createDatabaseFile()) << c.name;
        }
        ASSERT_TRUE(startApp()) << c.name;
        EXPECT_EQ(app().getDBVersion(), 3215) << c.name;
        EXPECT_EQ(count("select count(*) from sqlite_master where type = 'table'"), 38) << c.name;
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
        db().sqlExecute("insert into Color values ('Teal')");
        EXPECT_EQ(db().sqlSelect("select * from Missing"), nullptr);
        app().DisplayDatabaseError(doRollback);
        EXPECT_EQ(shown(), QStringList{"Database Error: 1\n\nno such table: Missing"});
        db().commit();
        EXPECT_EQ(count("select count(*) from Color where item = 'Teal'"), doRollback ? 0 : 1) << doRollback;
        db().sqlExecute("delete from Color where item = 'Teal'");
        db().commit();
    }
}

TEST_F(AppStartupTest, DatabaseVersionReadsZeroWithoutASettingsRow) {
    EXPECT_EQ(app().getDBVersion(), 3215);
    db().sqlExecute("delete from CompanyInfo");
    EXPECT_EQ(app().getDBVersion(), 0);
    db().sqlExecute("drop table CompanyInfo");
    EXPECT_EQ(app().getDBVersion(), 0);
    db().rollback();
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
    EXPECT_TRUE(w->focusWidget() == login || login->isAncestorOf(w->focusWidget()));
}

TEST(AppServicesTest, StringToHexWritesEveryByteAsTwoUpperCaseDigits) {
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

TEST(AppServicesTest, PasswordHashIsTheFirstFourDigestBytes) {
    const char* const cases[][2] = {{"907182", "889DAC3C"}, {"secret", "5EBE2294"}, {"pässword", "8E184303"}};
    for (const auto& [password, hash] : cases)
        EXPECT_EQ(Secrets::passwordHash(QString::fromUtf8(password)), QString(hash)) << password;
}

} // namespace
