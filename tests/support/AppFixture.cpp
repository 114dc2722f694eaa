// The application fixture: start-up on a temporary folder and a complete teardown.
#include "AppFixture.h"

#include <QDir>
#include <QFileInfo>

#include "app/ModAppProperties.h"
#include "app/Schema.h"
#include "common/MenuBarMac.h"
#include "platform/MessageBox.h"
#include "products/ProductWindow.h"
#include "register/PosWindow.h"
#include "register/StockLineDialog.h"
#include "register/WindowPassword.h"
#include "reports/WindowReport.h"
#include "setup/WindowCompanySetup.h"
#include "setup/WindowDebug.h"
#include "setup/WindowImport.h"
#include "setup/WindowUser.h"

// Temporary folders go to memory when the machine offers it: the start-up commits some fifty
// times, and on a disk each commit waits for the data to reach it. A test that runs a child test
// process gives it a folder of its own to make them in (kScratchRootVariable), so that the parent
// removes only what it made.
QString scratchTemplate() {
    QString root = qEnvironmentVariable(kScratchRootVariable);
    if (root.isEmpty()) {
        const QFileInfo shm("/dev/shm");
        root = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    }
    return QDir(root).filePath("tillvik-test-XXXXXX");
}

QStringList rowsOf(platform::Database& db, const QString& sql, const QVariantList& params) {
    QStringList out;
    auto rs = db.sqlSelect(sql, params);
    for (; rs && !rs->eof(); rs->moveNext()) {
        QStringList values;
        for (int i = 1; i <= rs->fieldCount(); ++i)
            values << rs->idxField(i).value().toString();
        out << values.join('|');
    }
    return out;
}

void AppFixture::SetUp() {
    platform::MessageBoxSeam::activate();
    platform::MessageBoxSeam::clearShown();
    ModAppProperties::reset();
    dir_ = std::make_unique<QTemporaryDir>(scratchTemplate());
    ASSERT_TRUE(dir_->isValid());
    if (startInSetUp()) {
        ASSERT_TRUE(startApp()) << platform::MessageBoxSeam::shown().join(" | ").toStdString();
    }
}

void AppFixture::TearDown() {
    stopApp();
    dir_.reset();
    ModAppProperties::reset();
    platform::MessageBoxSeam::deactivate();
}

QString AppFixture::databasePath() const {
    return QDir(folder()).filePath(Schema::DatabaseFile);
}

int AppFixture::count(const QString& sql, const QVariantList& params) {
    auto rs = db().sqlSelect(sql, params);
    if (!rs || rs->eof())
        return -1;
    return rs->idxField(1).integerValue();
}

bool AppFixture::startApp() {
    if (app_)
        return !app_->quitRequested();
    app_ = std::make_unique<App>(folder());
    app_->Event_Open();
    if (app_->quitRequested())
        return false;
    // As in main: the register's own opening follows the application's start-up.
    PosWindow::instance()->Event_Open();
    return true;
}

void AppFixture::stopApp() {
    if (!app_)
        return;
    app_->Event_Close();
    // Dialogs and back-office windows first, the register after them, the shared menu bar last.
    WindowPassword::destroyInstance();
    WindowStockLinePreparation::destroyInstance();
    WindowStockLineUpdate::destroyInstance();
    WindowImport::destroyInstance();
    WindowUser::destroyInstance();
    WindowCompanySetup::destroyInstance();
    WindowReport::destroyInstance();
    WindowDebug::destroyInstance();
    ProductWindow::destroyInstance();
    PosWindow::destroyInstance();
    MenuBarMac::destroyInstance();
    app_.reset();
    ModAppProperties::reset();
}

bool AppFixture::restartApp() {
    stopApp();
    return startApp();
}
