// Transactions and save scopes of a connection: a multi-row write stored whole or not at all.
#include "platform/Database.h"

#include <algorithm>
#include <sqlcipher/sqlite3.h>

namespace platform {

// A transaction that has read and then wants to write is refused at once when another
// connection holds the file (waiting could deadlock), so every transaction takes its write lock
// when it begins, where waiting for the lock is safe.
bool Database::beginIfNeeded() {
    return !db_ || !sqlite3_get_autocommit(db_) || execRaw("BEGIN IMMEDIATE");
}

bool Database::refuseInFailedScope() {
    if (scopeDepth_ == 0 || std::find(scopeFailed_.begin(), scopeFailed_.end(), true) == scopeFailed_.end())
        return false;
    setError(scopeFailCode_ ? scopeFailCode_ : SQLITE_ABORT,
             scopeFailMessage_.isEmpty() ? QStringLiteral("The save was stopped by an earlier error") : scopeFailMessage_);
    return true;
}

bool Database::refuseWithoutTransaction() {
    return db_ && sqlite3_get_autocommit(db_) && refuseInFailedScope();
}

void Database::rememberScopeFailure() {
    if (scopeFailCode_ == 0 && error_) {
        scopeFailCode_ = errorCode_;
        scopeFailMessage_ = errorMessage_;
    }
}

static QByteArray savepointName(int level) { return "tillvik_scope_" + QByteArray::number(level); }

void Database::rollback() {
    if (scopeDepth_ > 0) {
        rememberScopeFailure();
        std::fill(scopeFailed_.begin(), scopeFailed_.end(), true);
        if (db_ && !sqlite3_get_autocommit(db_) && liveSavepoints_ >= 1)
            liveSavepoints_ = rollbackOutermostScope() ? 1 : 0;
        return;
    }
    if (db_ && !sqlite3_get_autocommit(db_))
        execRaw("ROLLBACK");
    runIdleWork();
}

bool Database::idle() const {
    return scopeDepth_ == 0 && (!db_ || sqlite3_get_autocommit(db_));
}

void Database::whenIdle(std::function<void()> work) {
    idleWork_.push_back(std::move(work));
    runIdleWork();
}

void Database::runIdleWork() {
    if (runningIdleWork_ || idleWork_.empty() || !db_ || !idle())
        return;
    runningIdleWork_ = true;
    const bool error = error_;
    const int code = errorCode_;
    const QString message = errorMessage_;
    // Each piece ends its own work (a commit), after which the connection is idle again.
    while (!idleWork_.empty() && db_ && idle()) {
        std::function<void()> work = std::move(idleWork_.front());
        idleWork_.erase(idleWork_.begin());
        work();
    }
    error_ = error;
    errorCode_ = code;
    errorMessage_ = message;
    runningIdleWork_ = false;
}

bool Database::rollbackOutermostScope() {
    // A transaction the scope began itself is begun again, so that what the failed scope still
    // runs stays pending until the scope ends.
    if (scopeBegan_)
        return execRaw("ROLLBACK") && execRaw("BEGIN");
    return execRaw("ROLLBACK TO " + savepointName(1));
}

bool Database::claimScopeErrorReport() {
    if (scopeDepth_ == 0)
        return true;
    if (scopeErrorReported_)
        return false;
    scopeErrorReported_ = true;
    return true;
}


Database::SaveScope::SaveScope(Database& db) : db_(db), level_(db.scopeDepth_ + 1), generation_(db.generation_) {
    db_.scopeDepth_ = level_;
    db_.scopeFailed_.push_back(false);
    if (level_ == 1) {
        db_.scopeErrorReported_ = false;
        db_.scopeFailCode_ = 0;
        db_.scopeFailMessage_.clear();
    }
    // With nothing pending, the outermost scope begins the transaction itself: inside a
    // savepoint the engine would also journal every page the save changes.
    const bool begin = level_ == 1 && db_.db_ && sqlite3_get_autocommit(db_.db_);
    if (level_ == 1)
        db_.scopeBegan_ = begin;
    // The write lock is taken here, where waiting for another process is safe (see beginIfNeeded).
    if (db_.execRaw(begin ? QByteArray("BEGIN IMMEDIATE") : "SAVEPOINT " + savepointName(level_))) {
        db_.liveSavepoints_ = level_;
    } else {
        db_.setErrorFromDb();
        db_.rememberScopeFailure();
        db_.scopeFailed_.back() = true;
    }
}

Database::SaveScope::~SaveScope() {
    if (!finished_)
        end(false);
}

bool Database::SaveScope::failed() const {
    if (finished_)
        return !result_;
    return generation_ != db_.generation_ || db_.scopeFailed_[level_ - 1];
}

bool Database::SaveScope::finish() {
    if (finished_)
        return result_;
    return end(true);
}

bool Database::SaveScope::end(bool keep) {
    finished_ = true;
    result_ = false;
    // The connection was closed while the scope was open: its work is gone with it.
    if (generation_ != db_.generation_)
        return false;
    // A scope left open inside this one (held beyond its block) ends first, failed.
    while (db_.scopeDepth_ > level_) {
        db_.scopeFailed_.pop_back();
        --db_.scopeDepth_;
        db_.scopeFailed_.back() = true;
    }
    bool ok = keep && !db_.scopeFailed_[level_ - 1];
    const QByteArray name = savepointName(level_);
    const bool alive = level_ <= db_.liveSavepoints_ && db_.db_ && !sqlite3_get_autocommit(db_.db_);
    if (!alive)
        ok = false;
    else if (ok && level_ > 1 && !db_.execRaw("RELEASE " + name))
        ok = false;
    if (alive && !ok && level_ == 1 && db_.scopeBegan_) {
        db_.execRaw("ROLLBACK");
    } else if (alive && !ok) {
        db_.execRaw("ROLLBACK TO " + name);
        db_.execRaw("RELEASE " + name);
    }
    db_.liveSavepoints_ = std::min(db_.liveSavepoints_, level_ - 1);
    db_.scopeFailed_.pop_back();
    db_.scopeDepth_ = level_ - 1;
    if (level_ > 1) {
        if (!ok) {
            db_.rememberScopeFailure();
            db_.scopeFailed_.back() = true;
        }
        result_ = ok;
        return ok;
    }
    if (ok) {
        // The outermost scope's savepoint is released by the commit of everything pending.
        if (db_.execRaw("COMMIT")) {
            db_.setOk();
            result_ = true;
        } else {
            db_.setErrorFromDb();
            db_.rollback();
        }
    }
    db_.runIdleWork();
    return result_;
}

} // namespace platform
