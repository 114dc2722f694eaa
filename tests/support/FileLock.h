// A second connection to a database file, as another process would hold it (a backup copy, the
// command-line shell): on a thread of its own it takes a read or a write lock and keeps it for a
// set time, so the connection under test meets a busy file.
#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <future>
#include <sqlcipher/sqlite3.h>
#include <string>
#include <thread>

class FileLock {
  public:
    enum Kind {
        Read,     // a transaction that has read: no one may commit a write meanwhile
        Write,    // a transaction that has written: no one may begin a write meanwhile
        Exclusive // a transaction that holds the whole file: no one may even read meanwhile
    };

    // Returns once the lock is held (or could not be taken: held() tells).
    FileLock(const QString& path, const QByteArray& key, Kind kind, std::chrono::milliseconds hold) {
        std::promise<bool> taken;
        std::future<bool> ready = taken.get_future();
        thread_ = std::thread([this, path, key, kind, hold, taken = std::move(taken)]() mutable {
            sqlite3* db = nullptr;
            bool ok = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
            const auto exec = [&](const std::string& sql) {
                return ok && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
            };
            if (!key.isEmpty())
                ok = exec("PRAGMA key = '" + QString::fromUtf8(key).replace("'", "''").toStdString() + "'");
            const auto take = [&] {
                switch (kind) {
                case Read:
                    return exec("BEGIN") && exec("SELECT count(*) FROM sqlite_master");
                case Write:
                    return exec("BEGIN IMMEDIATE") && exec("CREATE TABLE IF NOT EXISTS other_process (x)") &&
                           exec("INSERT INTO other_process VALUES (1)");
                case Exclusive:
                    return exec("BEGIN EXCLUSIVE");
                }
                return false;
            };
            ok = take();
            taken.set_value(ok);
            std::this_thread::sleep_for(hold);
            committed_ = exec("COMMIT");
            sqlite3_close(db);
        });
        held_ = ready.get();
    }
    ~FileLock() { release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return held_; }
    // Waits until the lock has been let go; true when the other side's own work was stored.
    bool release() {
        if (thread_.joinable())
            thread_.join();
        return committed_;
    }

  private:
    std::thread thread_;
    bool held_ = false;
    bool committed_ = false;
};
