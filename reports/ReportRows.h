// The rows of one report select, read into typed cells: numbers kept as numbers, all texts in one
// buffer, no allocation per row or value. A report that needs the whole result (its number of
// rows, or rows looked at more than once) reads it whole; a report that writes row after row
// reads it a group of rows at a time, so a long result is never held whole and the same memory
// serves every group.
#pragma once

#include <QString>
#include <QStringView>
#include <QVariantList>
#include <algorithm>
#include <deque>
#include <limits>
#include <memory>
#include <vector>

#include "platform/Database.h"
#include "platform/DatabaseCursor.h"

namespace platform {
class Database;
}

class ReportRows {
  public:
    // Runs the select and reads all its rows; false when it failed (errorCode/errorMessage).
    bool read(platform::Database& db, const QString& sql, const QVariantList& params = {});
    // Runs the select and reads no row yet; false when it was refused.
    bool open(platform::Database& db, const QString& sql, const QVariantList& params = {});
    // Replaces the rows held with the next group of the opened select: the rows that follow with
    // one value of the integer column key (its rows must come together), or for key -1 up to
    // most rows. False at the end of the result or when a step failed (then ok() is false).
    bool nextGroup(int key = -1, int most = 1024);
    bool ok() const { return cursor_ && cursor_->ok(); }
    int errorCode() const { return cursor_ ? cursor_->errorCode() : 0; }
    QString errorMessage() const { return cursor_ ? cursor_->errorMessage() : QString(); }

    int count() const { return rows_; }
    // A column's position by name, as record sets find fields (letter case ignored, a table
    // prefix allowed); -1 for none, whose values read as NULL.
    int column(const QString& name) const { return cursor_ ? cursor_->columnIndex(name) : -1; }

    // Row r's value of column c, read as a record set's field reads it. view() points into the
    // rows and stays valid while they live.
    bool isNull(int r, int c) const { return kind(r, c) == Kind::Null; }
    QStringView view(int r, int c) const;
    QString text(int r, int c) const;
    qint64 integer(int r, int c) const;
    // integer() within the range of int, as a field's integerValue() reads it.
    int integer32(int r, int c) const {
        return static_cast<int>(std::clamp<qint64>(integer(r, c), std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
    }
    double real(int r, int c) const;
    bool boolean(int r, int c) const;
    // The value as a record set's field, for the readings the typed getters do not cover.
    platform::DatabaseField field(int r, int c) const { return platform::DatabaseField(variant(r, c)); }

  private:
    using Kind = platform::DatabaseCursor::Kind;
    struct Cell {
        union {
            qint64 integer;
            double real;
            struct {
                quint32 from, size;
            } text;
        };
    };
    Kind kind(int r, int c) const {
        return c < 0 || c >= columns_ ? Kind::Null : kinds_[static_cast<size_t>(r) * columns_ + c];
    }
    void clearRows();
    // Appends the cursor's current row.
    void appendRow();
    const Cell& cell(int r, int c) const { return cells_[static_cast<size_t>(r) * columns_ + c]; }
    // The value as a record set holds it, for the conversions that are not the common case.
    QVariant variant(int r, int c) const;

    std::unique_ptr<platform::DatabaseCursor> cursor_;
    int rows_ = 0;
    int columns_ = 0;
    std::vector<Cell> cells_;
    std::vector<Kind> kinds_;
    QString texts_;
    mutable std::deque<QString> rendered_; // number values asked for as views
    std::vector<platform::DatabaseCursor::Value> values_;
    bool onRow_ = false; // the cursor stands on a row the last group did not take
    bool ended_ = false;
};
