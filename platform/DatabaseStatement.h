// One statement prepared once on the open connection and run many times with new values bound by
// position: a long import writes each row through the same few statements instead of building,
// looking up and binding a record of named values for every row.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringEncoder>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Database.h"

struct sqlite3_stmt;

namespace platform {

class DatabaseStatement {
  public:
    // Prepares the statement; a statement that does not prepare fails at every run with the
    // engine's message. It must end before the connection closes.
    DatabaseStatement(Database& db, const char* sql);
    ~DatabaseStatement();
    DatabaseStatement(const DatabaseStatement&) = delete;
    DatabaseStatement& operator=(const DatabaseStatement&) = delete;

    // Values for the next run, by position counted from 1; they stay bound until replaced.
    DatabaseStatement& bindInteger(int position, qint64 value);
    DatabaseStatement& bindDouble(int position, double value);
    // Stored as UTF-8 text; a null string is the empty text, as a record's text column stores it.
    DatabaseStatement& bindText(int position, QStringView text);
    DatabaseStatement& bindBlob(int position, QByteArrayView bytes);
    DatabaseStatement& bindNull(int position);

    // Runs a write with the bound values under the connection's rules for writes (a transaction
    // begun with the write lock, nothing inside a save scope that already failed); false with
    // the connection's error state set, as Database::sqlExecute.
    bool execute();
    // Runs a select and reads the first column of its first row as an integer (0 without a row);
    // none on failure, with the connection's error state set.
    std::optional<qint64> selectInteger();
    // Runs a select and reads the first column of its first row as a number (0 without a row
    // or for NULL); none on failure, with the connection's error state set.
    std::optional<double> selectDouble();
    // Runs a select and hands each row to `row` as it is stepped, until `row` answers false;
    // false on failure, with the connection's error state set.
    bool selectEach(const std::function<bool(const Database::SteppedRow&)>& row);
    // Whether the statement was prepared on the connection's current open.
    bool preparedOn(const Database& db) const;

  private:
    // True when the statement may run now; otherwise the connection's error state says why.
    bool ready();
    // Ends a run whose last step gave `rc`: resets the statement for the next run and sets the
    // connection's state, its error when the step failed; false then.
    bool ended(int rc);
    // Keeps the first failed bind, reported by the next run.
    void bound(int rc);
    // Steps a select once and reads its first row with `read` (an empty value without a row).
    template <class Read>
    auto selectFirst(Read read) -> std::optional<decltype(read(static_cast<sqlite3_stmt*>(nullptr)))>;

    Database& db_;
    quint64 generation_; // the connection's open the statement was prepared on
    sqlite3_stmt* stmt_ = nullptr;
    int prepareCode_ = 0;
    QString prepareMessage_;
    int bindCode_ = 0;
    QString bindMessage_;
    // The UTF-8 of each bound text, kept until it is replaced so the engine need not copy it.
    std::vector<QByteArray> texts_;
    QStringEncoder utf8_{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
};

} // namespace platform
