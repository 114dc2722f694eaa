// The application object: start-up (folders, the encrypted database file, its schema, the
// register's logged-out state), shutdown, and the services every subsystem uses.
#include "app/App.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <sqlcipher/sqlite3.h>
#include <stop_token>

#include "app/ModAppProperties.h"
#include "app/Schema.h"
#include "app/Secrets.h"
#include "model/InventoryManager.h"
#include "model/ModDatabase.h"
#include "model/Supplier.h"
#include "platform/EditField.h"
#include "platform/LayoutStyle.h"
#include "platform/MessageBox.h"
#include "platform/WindowFrame.h"
#include "products/ProductWindow.h"
#include "register/PosWindow.h"
#include "register/PosWindow_Behaviour.h"

namespace {
App* g_app = nullptr;

// Runs work on the turn of the event loop after the watched window first draws itself, or after a
// second should it not be drawn by then; not once the context or the window is gone.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* watched, QObject* context, std::function<void()> work)
        : QObject(watched), context_(context), work_(std::move(work)) {
        watched->installEventFilter(this);
        QTimer::singleShot(1000, this, [this] { post(); });
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            post();
        return false;
    }

private:
    void post() {
        if (posted_)
            return;
        posted_ = true;
        if (context_)
            QTimer::singleShot(0, context_.data(), work_);
        deleteLater();
    }
    QPointer<QObject> context_;
    std::function<void()> work_;
    bool posted_ = false;
};

// The business database file of an application folder.
QString databaseFileIn(const QString& appFolder) {
    return QDir(appFolder).filePath(Schema::DatabaseFile);
}

// User events of the application's own start and stop.
constexpr int EventStarting = 11;
constexpr int EventQuitting = 12;

// The root user keeps the default password; a file without one gets it back with ID 0.
void checkRootUser(platform::Database& db, const QString& rootHash) {
    auto rs = db.sqlSelect("Select login, pwd from User where login = 'root'");
    if (rs && !rs->eof())
        db.sqlExecute(Schema::rootPasswordUpdate(rootHash));
    else
        db.sqlExecute(Schema::rootUserInsert(0, rootHash));
}

// How many entries the file's schema holds (tables, indexes, views); -1 when it cannot be read.
int schemaEntries(platform::Database& db) {
    auto rs = db.sqlSelect("select count(*) as num from sqlite_master");
    return rs ? rs->field("num").integerValue() : -1;
}

QStringList tableNames(platform::Database& db) {
    QStringList names;
    auto rs = db.sqlSelect("select name from sqlite_master where type = 'table'");
    for (; rs && !rs->eof(); rs->moveNext())
        names << rs->field("name").stringValue().toLower();
    return names;
}

// The first table of the given list a file lacks (letter case aside), or none.
QString firstMissingTable(const QStringList& present, const QStringList& wanted) {
    for (const QString& table : wanted)
        if (!present.contains(table.toLower()))
            return table;
    return {};
}

// Why a file with tables is not this program's (another program's database put in its place),
// or nothing when it is. A file without tables is an unfinished new file and is taken.
QString foreignFileReason(platform::Database& db) {
    const QStringList present = tableNames(db);
    if (present.isEmpty())
        return {};
    const QString missing = firstMissingTable(present, Schema::baseTables());
    return missing.isEmpty() ? QString() : "it has no table " + missing;
}

// What keeps a file from the current layout (the version mark its settings row holds, a table
// it lacks), or nothing when it has come through the upgrade.
QString layoutShortfall(platform::Database& db) {
    if (auto rs = db.sqlSelect("select version from CompanyInfo"); rs && !rs->eof()) {
        const int version = rs->field("version").integerValue();
        if (version != Schema::CurrentVersion)
            return "it is at version " + QString::number(version);
    }
    const QString missing = firstMissingTable(tableNames(db), Schema::creationTables());
    return missing.isEmpty() ? QString() : "it has no table " + missing;
}

// The tables, indexes and seed rows of a new file, committed once; failures are ignored.
void createSchema(platform::Database& db, const QString& rootHash) {
    for (const QString& statement : Schema::creationStatements(rootHash))
        db.sqlExecute(statement);
    db.commit();
}

// Whether a statement of the upgrade failed only because its work is already done: the table,
// index or column exists, a seed row's key is taken or its table has grown past the row. Those
// fail with a schema error or a broken constraint; anything else (a full disk, a file another
// program holds, a damaged or read-only file) is a real failure.
bool alreadyDone(int errorCode) {
    const int primary = errorCode & 0xff;
    return primary == SQLITE_ERROR || primary == SQLITE_CONSTRAINT;
}

// Every name of the older supplier list that SupplierInfo lacks, in any letter case (no two
// suppliers share a name), becomes a supplier there. False, with the connection's error state
// set and nothing shown, when a read or an insert failed for a real cause (see alreadyDone); a
// file without the older list has nothing to take over.
bool migrateSuppliers(platform::Database& db) {
    auto names = db.sqlSelect("select * from Supplier");
    if (!names)
        return alreadyDone(db.errorCode());
    for (; !names->eof(); names->moveNext()) {
        const QString name = names->field("item").stringValue();
        auto found = db.sqlSelect("select count(*) as num from SupplierInfo where casefold(SupplierName) = casefold(?)",
                                {name});
        if (!found)
            return false;
        if (found->field("num").integerValue() == 0 && Supplier().insertSupplier(name) == 0)
            return false;
    }
    return true;
}

// The upgrade over the file, in one transaction: it stops at the first statement that fails for
// a real cause and takes back every step, so the file is as it was. An older file's upgrade is
// stored in one commit at the end. On a file already at the current layout every step is a
// re-run whose work is done, so its writes (the version marks) stay pending and are stored with
// the start's other writes in one commit: one wait for the disk at a start instead of two; a
// start that ends before that writes them again at the next one. The root user's password is
// left to the start (App::storeRootPassword). Returns why the file did not reach the current
// layout (the failing statement's own error, or what the file lacks), or nothing.
QString runUpgrade(platform::Database& db) {
    const auto stop = [&db](const QString& reason) {
        db.rollback();
        return reason.isEmpty() ? QStringLiteral("the upgrade failed") : reason;
    };
    const auto run = [&](const QString& statement) {
        db.sqlExecute(statement);
        return !db.error() || alreadyDone(db.errorCode());
    };
    bool commitAtEnd = true;
    int fileVersion = 0;
    for (const Schema::UpgradeStep& step : Schema::upgradeSteps()) {
        for (const QString& statement : step.statements)
            if (!run(statement))
                return stop(db.errorMessage());
        switch (step.action) {
        case Schema::StepAction::VersionReadAndRootCheck: {
            auto version = db.sqlSelect("select version from CompanyInfo");
            if (!version)
                return stop(db.errorMessage());
            fileVersion = version->field("version").integerValue();
            commitAtEnd = fileVersion != Schema::CurrentVersion;
            break;
        }
        case Schema::StepAction::SupplierMigration:
            // Only a file from before this step has an older list to take over; on a later
            // file the list is stale, and a supplier deleted since must not come back.
            if (fileVersion < step.mark && !migrateSuppliers(db))
                return stop(db.errorMessage());
            break;
        case Schema::StepAction::None:
            break;
        }
        if (!run("update CompanyInfo set version = " + QString::number(step.mark)))
            return stop(db.errorMessage());
    }
    for (const QString& statement : Schema::lookupIndexStatements())
        if (!run(statement))
            return stop(db.errorMessage());
    // Every statement may fail harmlessly on its own; the file as a whole must have come through.
    if (const QString shortfall = layoutShortfall(db); !shortfall.isEmpty())
        return stop(shortfall);
    if (commitAtEnd) {
        db.commit();
        if (db.error())
            return stop(db.errorMessage());
    }
    return {};
}

} // namespace

App::App(const QString& appFolder, QObject* parent) : QObject(parent), appFolder_(appFolder) {
    g_app = this;
    // Every window and dialog opens on the register's screen, wholly visible.
    platform::keepWindowsOnScreen(this);
    platform::settleLayoutsAtOnce();
}

App::~App() {
    if (g_app == this)
        g_app = nullptr;
}

App* App::instance() {
    return g_app;
}

QString App::databasePath() const {
    return databaseFileIn(appFolder_);
}

QString App::rootPasswordHash() {
    if (rootPasswordHash_.isEmpty() && rootHashJob_.valid())
        rootPasswordHash_ = QString::fromStdString(rootHashJob_.get());
    // Asked for before any start began it (the schema procedure run on its own): made now.
    if (rootPasswordHash_.isEmpty())
        rootPasswordHash_ = Secrets::passwordHash(Secrets::rootPassword());
    return rootPasswordHash_;
}

void App::storeRootPassword() {
    if (!rootPasswordDue_ || !posDB || !posDB->isConnected())
        return;
    rootPasswordDue_ = false;
    platform::Database::SaveScope scope(*posDB);
    checkRootUser(*posDB, rootPasswordHash());
    // As every statement of the upgrade, a failure here is left alone: the next start tries again.
    scope.finish();
}

bool App::rootHasDefaultPassword() {
    if (rootPasswordDue_)
        return true;
    if (!posDB)
        return false;
    // The hash this start stored is the common answer; any other is checked the slow way.
    auto root = posDB->sqlSelect("Select pwd from User where login = 'root'");
    for (; root && !root->eof(); root->moveNext()) {
        const QString stored = root->field("pwd").stringValue();
        if ((!rootPasswordHash_.isEmpty() && stored == rootPasswordHash_) ||
            Secrets::passwordMatches(Secrets::rootPassword(), stored))
            return true;
    }
    return false;
}

void App::storeRootPasswordIfReady() {
    // Not into work that a box waits inside: a failed save would take the reset back with it.
    if (posDB && posDB->inSaveScope())
        return;
    if (!rootPasswordHash_.isEmpty() || rootHashJob_.ready())
        storeRootPassword();
}

void App::Event_Open() {
    const QDir root(appFolder_);
    for (const char* folder : {"Data", "Data/DB", "Data/Temp", "Data/Image"})
        if (!QFileInfo::exists(root.filePath(folder)))
            root.mkpath(folder);

    // The root password's new hash, made while the file opens and the register comes up.
    rootPasswordHash_.clear();
    rootHashJob_ = platform::WorkerResult<std::string>(
        [password = Secrets::rootPassword().toStdString()](std::stop_token stop) {
            return Secrets::passwordHashOf(password, stop);
        });
    im = std::make_unique<InventoryManager>();
    if (!openOrCreateFile())
        return;
    // A file without a single table (a first start that ended before its creation was
    // committed, or an empty file) gets the tables, indexes and seed rows of a new file.
    if (schemaEntries(*posDB) == 0)
        createSchema(*posDB, rootPasswordHash());
    else if (const QString reason = foreignFileReason(*posDB); !reason.isEmpty()) {
        refuseFile(reason);
        return;
    }
    // The register works on the current layout only: a file left behind it is not opened.
    if (!CreateNewTable()) {
        refuseUpgrade(upgradeFailure_);
        return;
    }

    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        gui->setQuitOnLastWindowClosed(true);
    // The load leaves the product window to the end of the start (finishStart).
    productWindowDue_ = true;
    loadVariables();
    setupPOSWindow();

    // Releases the holds an interrupted sale left behind. Only held rows are written, found
    // through the index of held layers: an update of every layer would rewrite the whole stock
    // table at each start, and a scan would read it.
    posDB->sqlExecute("update Inventory set itemOnHold = 0 where itemOnHold is not 0");
    if (!ModDatabase::addUserEventUncommitted(EventStarting, QString())) {
        // The start ends here; a later load makes the window.
        productWindowDue_ = false;
        return;
    }
    // What the login page does not need waits until it is drawn: the start's writes (the
    // upgrade's marks, the released holds, the start event) are stored in one commit then, and
    // the product window is made. A start whose register is not on the screen finishes at once.
    PosWindow* pos = PosWindow::instance();
    if (pos->isVisible())
        new AfterFirstPaint(pos, this, [this] { finishStart(); });
    else
        finishStart();
}

void App::finishStart() {
    // Not once the program is ending: the quit event's commit has stored the start's writes
    // and the file is closed.
    if (!posDB || !posDB->isConnected())
        return;
    // Work begun meanwhile (a box waiting inside a save) stores the start's writes with its own.
    if (!posDB->inSaveScope()) {
        posDB->commit();
        if (posDB->error()) {
            DisplayDatabaseError(true);
            return;
        }
    }
    if (productWindowDue_) {
        productWindowDue_ = false;
        ProductWindow::instance();
        posbehaviour::showMenuBarOnProductWindow(ModAppProperties::Pref_FullScreen);
    }
    // The root password's reset is stored once its hash is ready; a look every tenth of a
    // second costs nothing beside the hash.
    if (rootPasswordDue_) {
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [this, poll] {
            storeRootPasswordIfReady();
            if (!rootPasswordDue_)
                poll->deleteLater();
        });
        poll->start(100);
    }
}

bool App::openOrCreateFile() {
    posDB = std::make_unique<platform::Database>();
    posDB->setDatabaseFile(databasePath());
    if (!QFileInfo::exists(posDB->databaseFile())) {
        posDB->setEncryptionKey(Secrets::dbKey());
        CreateDatabaseFile();
        return !quitRequested_;
    }
    if (posDB->connect()) {
        // Another program's plain database is not ours to encrypt or upgrade.
        if (const QString reason = foreignFileReason(*posDB); !reason.isEmpty()) {
            refuseFile(reason);
            return false;
        }
        // Still a plain file: encrypted in place. The copy replaces the file only once it
        // has been read back, so a failure leaves the original as it was.
        if (!posDB->encrypt(Secrets::dbKey())) {
            DisplayDatabaseError(false);
            posDB->close();
            quitApplication();
            return false;
        }
        posDB->setEncryptionKey(Secrets::dbKey());
        return true;
    }
    posDB->setEncryptionKey(Secrets::dbKey());
    if (!posDB->connect()) {
        DisplayDatabaseError(false);
        quitApplication();
        return false;
    }
    return true;
}

void App::Event_Close() {
    // After a failed start there is no open database, and nothing may be written.
    if (!posDB || !posDB->isConnected())
        return;
    storeRootPasswordIfReady();
    ModDatabase::addUserEvent(EventQuitting, QString());
    posDB->close();
}

void App::DisplayDatabaseError(bool doRollback) {
    const int code = posDB ? posDB->errorCode() : 0;
    const QString message = posDB ? posDB->errorMessage() : QString();
    DisplayFailure("Database Error: " + QString::number(code) + "\n\n" + message, doRollback);
}

void App::DisplayFailure(const QString& message, bool doRollback) {
    // The box waits for the user while timers keep running: the failed work is taken back
    // first, so nothing can commit it meanwhile. Inside a save scope the scope fails anyway,
    // so its work is always taken back, and the box is shown once for the whole scope.
    bool show = true;
    if (posDB && posDB->inSaveScope()) {
        posDB->rollback();
        show = posDB->claimScopeErrorReport();
    } else if (doRollback && posDB) {
        posDB->rollback();
    }
    if (show)
        platform::msgBox(message);
}

void App::CreateDatabaseFile() {
    if (!posDB->createDatabaseFile()) {
        platform::msgBox("Database Error\n\nThere was an error when creating the database.");
        quitApplication();
        return;
    }
    createSchema(*posDB, rootPasswordHash());
}

bool App::CreateNewTable() {
    upgradeFailure_ = runUpgrade(*posDB);
    const bool upgraded = upgradeFailure_.isEmpty();
    rootPasswordDue_ = upgraded;
    return upgraded;
}

void App::setupPOSWindow() {
    PosWindow* w = PosWindow::instance();
    if (QWidget* search = w->controlWidget("RoundRectangleProductSearch")) {
        search->setVisible(false);
        search->setEnabled(false);
    }
    for (const char* name : {"RoundRectangleProductShortCut", "RoundRectangleProductList"})
        if (QWidget* panel = w->controlWidget(name))
            panel->setEnabled(false);
    if (auto* login = w->control<platform::EditField>("EditFieldLogin")) {
        login->setFocus();
        login->selectAll();
    }
}

void App::refuseFile(const QString& reason) {
    posDB->close();
    platform::msgBox("Database Error\n\nThe file " + QString(Schema::DatabaseFile) +
                     " is not a Tillvik database (" + reason +
                     "). It was left as it was; move it out of the folder and start again.");
    quitApplication();
}

void App::refuseUpgrade(const QString& detail) {
    posDB->close();
    platform::msgBox("Database Error\n\nThe database file " + QString(Schema::DatabaseFile) +
                     " could not be brought up to date (" + detail + "). Tillvik ends here.");
    quitApplication();
}

void App::quitApplication() {
    quitRequested_ = true;
    QCoreApplication::exit(0);
}

int App::getDBVersion() {
    auto rs = posDB ? posDB->sqlSelect("Select version from CompanyInfo") : nullptr;
    if (!rs || rs->eof())
        return 0;
    return rs->field("version").integerValue();
}

QString App::StringToHex(const QByteArray& data, const QString& separator) {
    QStringList parts;
    for (unsigned char b : data)
        parts << QString("%1").arg(b, 2, 16, QChar('0')).toUpper();
    return parts.join(separator);
}
