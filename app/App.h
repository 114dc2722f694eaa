// The application object: owns the one database connection and the one stock-layer manager,
// runs the program's start-up and shutdown.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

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

    // What the early open made of an existing file: the connection when the key opened it, and
    // for a file of this program at the current layout, its checks and the upgrade's re-run.
    struct EarlyFile {
        std::unique_ptr<platform::Database> db;
        enum class State {
            Unchecked,   // the start checks the file itself
            Ready,       // checked and re-run; the writes pending, the root password not yet set
            Foreign,     // another program's file (reason says why)
            NotUpgraded, // the re-run did not bring it through (reason says why)
        } state = State::Unchecked;
        QString reason;
    };
    // The slow work of a start that needs neither a window nor the Qt application, on worker
    // threads: the early open of an existing database file (its key derivation) and the root
    // password's hash.
    struct OpeningJobs {
        platform::WorkerResult<QString> rootHash;
        platform::WorkerResult<EarlyFile> keyedOpen;
    };
    // Starts those jobs for the application folder. The program starts them before anything
    // else, so they run while the libraries load and the windows are built.
    static OpeningJobs startOpening(const QString& appFolder);
    // Takes jobs started for this application's folder.
    void adoptOpening(OpeningJobs jobs);
    // Starts the jobs unless they were started or adopted already; Event_Open takes what they
    // made (and does the work itself when this was not called).
    void beginOpening();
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
    // The root password's hash as this start stored it (salted, so made once per start).
    QString rootPasswordHash() const;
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
    // Opens the file without the early connection: a plain file of this program is encrypted
    // in place, a missing one created. False when the start must end (already reported).
    bool openOrCreateFile();
    // What the early open made, when it opened the file with the key; else nothing.
    EarlyFile takeEarlyFile();
    // Ends a start on a file the upgrade did not bring to the current layout, with a message.
    void refuseUpgrade(const QString& detail);

    QString appFolder_;
    // The slow hash is made on a worker thread while the file's key is derived, and taken when
    // it is first needed.
    mutable OpeningJobs opening_;
    mutable QString rootPasswordHash_;
    bool quitRequested_ = false;
    // The start has yet to make the product window.
    bool productWindowDue_ = false;
};
