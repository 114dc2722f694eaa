// Test fixture that starts the application object on a fresh temporary folder: a new encrypted
// database with the full schema and seed rows, the message box seam active, all torn down after.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "app/App.h"
#include "platform/Database.h"
#include "support/QtPrinters.h"

// The environment variable naming the folder the fixture makes its temporary folders in (when set).
inline constexpr const char* kScratchRootVariable = "TILLVIK_TEST_SCRATCH_ROOT";
// The template of a temporary folder of a test (for QTemporaryDir).
QString scratchTemplate();

// Every row of a select, each as its values' texts joined by "|" (NULL reads as empty text).
QStringList rowsOf(platform::Database& db, const QString& sql, const QVariantList& params = {});

class AppFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    App& app() { return *app_; }
    platform::Database& db() { return *app_->posDB; }
    // The application's folder (Data/ is inside it).
    QString folder() const { return dir_->path(); }
    // The business database file inside folder().
    QString databasePath() const;
    // The first column of the first row of a select as an integer (-1 when the select fails).
    int count(const QString& sql, const QVariantList& params = {});
    // rowsOf() on the application's database.
    QStringList rows(const QString& sql, const QVariantList& params = {}) {
        return rowsOf(db(), sql, params);
    }

    // A fixture that wants to put files into folder() before the start overrides this to false
    // and calls startApp() itself.
    virtual bool startInSetUp() const { return true; }
    // Makes the application object on folder() and runs its start-up. False when the start
    // failed (the application asked to quit).
    bool startApp();
    // Runs the shutdown (when the start succeeded), closes the windows and deletes the application.
    void stopApp();
    // stopApp() then startApp() on the same folder.
    bool restartApp();

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<App> app_;
};
