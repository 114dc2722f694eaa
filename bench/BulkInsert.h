// One prepared insert stepped many times inside the caller's transaction, for benchmarks that
// build large data quickly.
#pragma once

#include <QByteArray>
#include <sqlcipher/sqlite3.h>

class Insert {
  public:
    Insert(sqlite3* h, const char* sql) { sqlite3_prepare_v2(h, sql, -1, &st_, nullptr); }
    ~Insert() { sqlite3_finalize(st_); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;
    Insert& i(int col, qint64 v) {
        sqlite3_bind_int64(st_, col, v);
        return *this;
    }
    Insert& d(int col, double v) {
        sqlite3_bind_double(st_, col, v);
        return *this;
    }
    Insert& t(int col, const QByteArray& v) {
        sqlite3_bind_text(st_, col, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    void run() {
        sqlite3_step(st_);
        sqlite3_reset(st_);
    }

  private:
    sqlite3_stmt* st_ = nullptr;
};
