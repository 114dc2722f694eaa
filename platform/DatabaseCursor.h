// A forward-only cursor over one select on the open connection: rows are read one at a time as
// the caller steps, so a long export never holds its whole result in memory.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariantList>

struct sqlite3_stmt;

namespace platform {

class Database;

class DatabaseCursor {
  public:
    // Prepares the select with its bound parameters (values from outside go there).
    DatabaseCursor(Database& db, const QString& sql, const QVariantList& params = {});
    ~DatabaseCursor();
    DatabaseCursor(const DatabaseCursor&) = delete;
    DatabaseCursor& operator=(const DatabaseCursor&) = delete;

    // False when the statement was refused or a step failed; errorCode/errorMessage tell why.
    bool ok() const { return ok_; }
    int errorCode() const { return errorCode_; }
    QString errorMessage() const { return errorMessage_; }

    // Moves to the next row; false at the end or on a failure (see ok()).
    bool next();
    int columnCount() const { return columns_.size(); }
    // Column position (from 0) by name without regard to letter case; a name written with a
    // table prefix ("a.ProductCode") also finds the bare column; -1 when there is none.
    int columnIndex(const QString& name) const;
    // The current row's value as the database renders it as text (empty for NULL).
    QString text(int column) const;
    QString text(const QString& name) const { return text(columnIndex(name)); }
    qint64 integer(int column) const;
    qint64 integer(const QString& name) const { return integer(columnIndex(name)); }
    bool isNull(int column) const;
    // The current row's value as stored, for readers that keep values typed: its kind, the
    // number of an Integer or Real column, the UTF-8 bytes of a Text or Blob column.
    enum class Kind { Null, Integer, Real, Text, Blob };
    Kind kind(int column) const;
    double real(int column) const;
    QByteArrayView utf8(int column) const;
    // Every value of the current row, as kind() and the getters above give them, read under one
    // hold of the connection's lock: one call into the engine per value instead of three or four,
    // for readers that keep a whole result. out holds columnCount() values; the bytes stay valid
    // until the next step.
    struct Value {
        Kind kind = Kind::Null;
        qint64 integer = 0;
        double real = 0.0;
        QByteArrayView utf8;
    };
    void rowValues(Value* out) const;

  private:
    void fail();

    sqlite3_stmt* stmt_ = nullptr;
    Database& db_;
    QStringList columns_;
    bool ok_ = false;
    bool onRow_ = false;
    int errorCode_ = 0;
    QString errorMessage_;
};

} // namespace platform
