// A checkout killed at every statement and commit of its save: the file must open with the key,
// pass the integrity check and hold the whole sale or none of it.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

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
// paid in cash and credit. It is killed at statement N of the save, or saves the sale whole (0),
// keeping a copy of its file as it was just before the save.
class PosCrashChild : public PosCheckoutTest {};

constexpr const char* kBeforeSave = "before-save/";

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
    if (killAt == 0) {
        // The file and its journal, as a process ended here would leave them.
        const QString copy = QDir(folder()).filePath(kBeforeSave + QDir(folder()).relativeFilePath(databasePath()));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).path()));
        for (const QString& suffix : {QString(), QStringLiteral("-journal")}) {
            if (QFile::exists(databasePath() + suffix)) {
                ASSERT_TRUE(QFile::copy(databasePath() + suffix, copy + suffix));
            }
        }
    }
    answers = {true, false};
    platform::Database::statementHook = countStatement;
    pay();
    platform::Database::statementHook = nullptr;
    std::printf("STATEMENTS=%d\nSTORED=%d\n", statementsRun, pos().currentInvoiceID);
    std::fflush(stdout);
    ::_exit(0);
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

// A child's run: the folder it named (empty when it named none inside the folder it was given:
// it overran its wait and was ended, or stopped before its sale), the statements its save ran,
// whether it was killed, what its file holds, and for the whole save what it held before.
struct ChildRun {
    QString folder;
    int statements = 0;
    bool killed = false;
    QStringList contents;
    QStringList before;
};

// Runs the child killed at each of crashAts, a few side by side (each run is a whole start of
// the application, and a busy machine would otherwise take minutes for them one by one). Each
// child makes its folder inside one this test made for it, removed with everything in it once
// the child's file has been read.
std::vector<ChildRun> runChildren(const std::vector<int>& crashAts) {
    constexpr std::size_t SideBySide = 4;
    std::vector<ChildRun> runs(crashAts.size());
    for (std::size_t first = 0; first < crashAts.size(); first += SideBySide) {
        const std::size_t end = std::min(first + SideBySide, crashAts.size());
        std::vector<std::unique_ptr<QTemporaryDir>> roots;
        std::vector<std::unique_ptr<QProcess>> children;
        for (std::size_t i = first; i < end; ++i) {
            roots.push_back(std::make_unique<QTemporaryDir>(scratchTemplate()));
            if (!roots.back()->isValid()) {
                ADD_FAILURE() << "no folder for the child killed at " << crashAts[i];
                children.push_back(nullptr);
                continue;
            }
            auto child = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(kCrashAt, QString::number(crashAts[i]));
            env.insert(kScratchRootVariable, roots.back()->path());
            env.insert("QT_QPA_PLATFORM", "offscreen");
            child->setProcessEnvironment(env);
            child->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=PosCrashChild.Checkout"});
            children.push_back(std::move(child));
        }
        for (std::size_t i = first; i < end; ++i) {
            if (!children[i - first])
                continue;
            QProcess& child = *children[i - first];
            const QString root = roots[i - first]->path();
            ChildRun& run = runs[i];
            if (!finishedInTime(child, 180000))
                continue;
            run.killed = child.exitStatus() == QProcess::CrashExit;
            for (const QString& line : QString::fromLocal8Bit(child.readAllStandardOutput()).split('\n')) {
                if (line.startsWith("FOLDER=") && line.mid(7).startsWith(root + '/'))
                    run.folder = line.mid(7);
                else if (line.startsWith("STATEMENTS="))
                    run.statements = line.mid(11).toInt();
            }
            if (run.folder.isEmpty()) {
                ADD_FAILURE() << "the child killed at " << crashAts[i] << " named no folder of its sale";
                continue;
            }
            QString problem;
            run.contents = contents(run.folder, &problem);
            EXPECT_TRUE(problem.isEmpty()) << "kill at " << crashAts[i] << ": " << problem.toStdString();
            if (crashAts[i] == 0) {
                run.before = contents(QDir(run.folder).filePath(kBeforeSave), &problem);
                EXPECT_TRUE(problem.isEmpty()) << "before the save: " << problem.toStdString();
            }
        }
    }
    return runs;
}

// The kills are shared out among several tests, each killing the save at every sixth statement
// from its own first one: each start is a whole start of the application, slow on a busy machine
// and slower still under the sanitizers.
constexpr int kShares = 6;
class PosCrashTest : public ::testing::TestWithParam<int> {};

TEST_P(PosCrashTest, EveryStatementOfTheSaveLeavesTheWholeSaleOrNone) {
    const ChildRun after = runChildren({0}).front();
    const QStringList& none = after.before;
    const QStringList& whole = after.contents;
    ASSERT_FALSE(after.folder.isEmpty());
    ASSERT_GT(after.statements, 10);
    ASSERT_FALSE(none.isEmpty());
    ASSERT_NE(none, whole);
    ASSERT_TRUE(whole.join('\n').contains("7|15")) << "the credit was spent";
    const auto cellsLeft = [](const QStringList& c) {
        return c.at(c.indexOf("select sum(Data) as cells from MatrixData") + 1);
    };
    ASSERT_EQ(cellsLeft(none), "8");
    ASSERT_EQ(cellsLeft(whole), "7") << "the cell was lowered";
    std::vector<int> kills;
    for (int n = 1 + GetParam(); n <= after.statements; n += kShares)
        kills.push_back(n);
    const std::vector<ChildRun> runs = runChildren(kills);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_TRUE(runs[i].killed) << kills[i];
        EXPECT_TRUE(runs[i].contents == none || runs[i].contents == whole)
            << "kill at statement " << kills[i] << " of " << after.statements;
    }
}

INSTANTIATE_TEST_SUITE_P(EverySixthStatement, PosCrashTest, ::testing::Range(0, kShares),
                         [](const ::testing::TestParamInfo<int>& share) {
                             return "FromStatement" + std::to_string(share.param + 1);
                         });

} // namespace
