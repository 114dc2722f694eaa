// The application object: owns the one database connection and the one stock-layer manager,
// runs the program's start-up and shutdown.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include "platform/Database.h"
#include "platform/WorkerResult.h"

class InventoryManager;

class App : public QObject {
    Q_OBJECT
public:
    // appFolder is the folder that holds the application; Data/ is created there.
    explicit App(const QString& appFolder, QObject* parent = nullptr);
    ~App() override;

    // The one application object of the run (null before it is made and after it is gone).
    static App* instance();

    // Start-up (the Open event) and shutdown (the Close event).
    void Event_Open();
    void Event_Close();

    void DisplayDatabaseError(bool doRollback);
    // Takes the failed work back as DisplayDatabaseError does, then shows this message in place
    // of the engine's, for a failure the user can act on.
    void DisplayFailure(const QString& message, bool doRollback);
    // The schema upgrade; false when the file did not reach the current layout (then the
    // program must not go on with it).
    bool CreateNewTable();
    void loadVariables();
    void setupPOSWindow();
    static QString StringToHex(const QByteArray& data, const QString& separator);
    int getDBVersion();

    QString appFolder() const { return appFolder_; }
    // The root user's password is reset to the setting at every start. Its hash takes longer than
    // the rest of the start, so it is made on a worker thread from the start's beginning and
    // stored here: before any password is checked or the users are listed (waiting for the hash
    // if need be), else as soon as it is ready, or at the quit when it is ready by then. A run
    // that ends before leaves the reset to its next start. Nothing when already stored.
    void storeRootPassword();
    // Stores the reset only if its hash is ready, without waiting.
    void storeRootPasswordIfReady();
    // Whether the root user has its default password: always while the start's reset waits to
    // be stored, afterwards as the stored hash tells.
    bool rootHasDefaultPassword();
    // True once start-up has asked the application to quit (a failed start).
    bool quitRequested() const { return quitRequested_; }

    std::unique_ptr<platform::Database> posDB;
    std::unique_ptr<InventoryManager> im;
    const double AppVersion = 1.0;

private:
    void CreateDatabaseFile();
    void quitApplication();
    // Ends a start on a file that is not this program's (or could not be brought up to date),
    // with a message and without writing to the file.
    void refuseFile(const QString& reason);
    QString databasePath() const;
    // The end of a start: its writes stored, the product window made.
    void finishStart();
    // Opens the file: a plain file of this program is encrypted in place, a missing one created.
    // False when the start must end (already reported).
    bool openOrCreateFile();
    // Ends a start on a file the upgrade did not bring to the current layout, with a message.
    void refuseUpgrade(const QString& detail);
    // Why the last upgrade did not bring the file through; empty when it did.
    QString upgradeFailure_;

    // The hash of the root password's reset, while it is made or not yet stored.
    QString rootPasswordHash();
    QString appFolder_;
    platform::WorkerResult<std::string> rootHashJob_;
    QString rootPasswordHash_;
    bool rootPasswordDue_ = false;
    bool quitRequested_ = false;
    // The start has yet to make the product window.
    bool productWindowDue_ = false;
};
