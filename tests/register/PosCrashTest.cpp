// A checkout killed at every statement and commit of its save: the file must open with the key,
// pass the integrity check and hold the whole sale or none of it.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "app/Secrets.h"
#include "platform/Database.h"
#include "register/PosCheckoutFixture.h"
#include "support/ChildProcess.h"

namespace {

constexpr const char* kCrashAt = "TILLVIK_CRASH_AT";

int statementsRun = 0;
int killAt = 0;
void countStatement() {
    if (++statementsRun == killAt)
        ::kill(::getpid(), SIGKILL);
}

// The child: a sale with a customer's credit, custom numbering, stock and a size/colour cell,
// paid in cash and credit. It stops before the save (-1), at statement N of the save, or after it (0).
class PosCrashChild : public PosCheckoutTest {};

TEST_F(PosCrashChild, Checkout) {
    if (qEnvironmentVariableIsEmpty(kCrashAt))
        GTEST_SKIP() << "run by PosCrashTest in a child process";
    killAt = qEnvironmentVariableIntValue(kCrashAt);
    Prefs::Pref_UseCustomInvoiceNumber = true;
    Prefs::Pref_AutoClearScreen = false;
    db().sqlExecute("update InvoiceNumber set InvoiceID = 40");
    db().commit();
    addCustomer(7, 30.0);
    addMatrixProduct(10, 2, Inventoried);
    addCellLayer(10, 1, 2, 3, 2.0);
    sell(1);
    sell(1);
    sell(2);
    sell(3);
    sellBlueM(10); // 55.50
    pos().currentCustomerID = 7;
    pos().checkOutProcedure();
    typeAmount("EditFieldPaymentTotalCash", "40.5");
    typeAmount("EditFieldPaymentTotalCredits", "15");
    std::printf("FOLDER=%s\n", qPrintable(folder()));
    std::fflush(stdout);
    if (killAt < 0)
        ::_exit(0);
    answers = {true, false};
    platform::Database::statementHook = countStatement;
    pay();
    platform::Database::statementHook = nullptr;
    std::printf("STATEMENTS=%d\nSTORED=%d\n", statementsRun, pos().currentInvoiceID);
    std::fflush(stdout);
    ::_exit(0);
}

struct ChildRun {
    QString folder;
    int statements = 0;
    bool killed = false;
};

// Runs the child, killed at crashAt, with its application folder made inside root. The run's
// folder stays empty when the child named none inside root (it overran its wait and was ended,
// or stopped before its sale).
ChildRun runChild(int crashAt, const QString& root) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kCrashAt, QString::number(crashAt));
    env.insert(kScratchRootVariable, root);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=PosCrashChild.Checkout"});
    ChildRun run;
    if (!finishedInTime(child, 120000))
        return run;
    run.killed = child.exitStatus() == QProcess::CrashExit;
    for (const QString& line : QString::fromLocal8Bit(child.readAllStandardOutput()).split('\n')) {
        if (line.startsWith("FOLDER=") && line.mid(7).startsWith(root + '/'))
            run.folder = line.mid(7);
        else if (line.startsWith("STATEMENTS="))
            run.statements = line.mid(11).toInt();
    }
    return run;
}

// What the sale touches, read back with the key after an integrity check.
QStringList contents(const QString& folder, QString* problem) {
    platform::Database db;
    db.setDatabaseFile(QDir(folder).filePath("Data/DB/data_200801.kbx"));
    db.setEncryptionKey(Secrets::dbKey());
    if (!db.connect()) {
        *problem = "does not open: " + db.errorMessage();
        return {};
    }
    auto check = db.sqlSelect("PRAGMA integrity_check");
    if (!check || check->eof() || check->idxField(1).stringValue() != "ok") {
        *problem = "integrity check failed";
        return {};
    }
    QStringList out;
    for (const char* sql :
         {"select ID, InvoiceType, PaymentType, InvoiceTotal, PaymentAmount, CustomerID from Invoice order by ID",
          "select InvoiceID, ProductID, InvoiceItemType, qty, LineTotal from InvoiceItem order by ID",
          "select InvoiceID, PaymentType, PaymentAmount from Payment order by ID",
          "select OriginalInvoiceID, PreviousInvoiceID, NewInvoiceID from InvoiceRelation order by ID",
          "select InventoryID, ProductID, MovementType, qty from InventoryMovement order by ID",
          "select ID, Balance, itemOnHold from Inventory order by ID", "select * from MatrixData order by 1",
          "select sum(Data) as cells from MatrixData",
          "select InvoiceID from InvoiceNumber", "select ID, credit from Customers order by ID"}) {
        out << sql;
        out += rowsOf(db, sql);
    }
    return out;
}

TEST(PosCrashTest, EveryStatementOfTheSaveLeavesTheWholeSaleOrNone) {
    // Each child makes its folder in one of this test's own, removed with everything in it after
    // the child's file was read.
    const auto snapshot = [](int crashAt, ChildRun* run) {
        const QTemporaryDir root(scratchTemplate());
        if (!root.isValid()) {
            ADD_FAILURE() << "no folder for the child killed at " << crashAt;
            return QStringList();
        }
        *run = runChild(crashAt, root.path());
        if (run->folder.isEmpty()) {
            ADD_FAILURE() << "the child killed at " << crashAt << " named no folder of its sale";
            return QStringList();
        }
        QString problem;
        QStringList c = contents(run->folder, &problem);
        EXPECT_TRUE(problem.isEmpty()) << "kill at " << crashAt << ": " << problem.toStdString();
        return c;
    };
    ChildRun before, after;
    const QStringList none = snapshot(-1, &before);
    const QStringList whole = snapshot(0, &after);
    ASSERT_FALSE(before.folder.isEmpty());
    ASSERT_GT(after.statements, 10);
    ASSERT_NE(none, whole);
    ASSERT_TRUE(whole.join('\n').contains("7|15")) << "the credit was spent";
    const auto cellsLeft = [](const QStringList& c) {
        return c.at(c.indexOf("select sum(Data) as cells from MatrixData") + 1);
    };
    ASSERT_EQ(cellsLeft(none), "8");
    ASSERT_EQ(cellsLeft(whole), "7") << "the cell was lowered";
    for (int n = 1; n <= after.statements; ++n) {
        ChildRun run;
        const QStringList found = snapshot(n, &run);
        EXPECT_TRUE(run.killed) << n;
        EXPECT_TRUE(found == none || found == whole) << "kill at statement " << n << " of " << after.statements;
    }
}

} // namespace
