// Reading a report select into typed cells, whole or a group of rows at a time, and reading its
// values back as fields do.
#include "reports/ReportRows.h"

#include "platform/Database.h"

// Steps a database cursor through a select and copies its rows into flat arrays that the getters
// read by row and column. open() must come first; then either read() style stepping takes all
// rows, or repeated nextGroup() calls replace the held rows group by group. The two flags carry
// the position between calls: onRow_ for a row already stepped to but not taken, ended_ for a
// finished result. Views handed out earlier must not be used once the rows are replaced.
bool ReportRows::open(platform::Database& db, const QString& sql, const QVariantList& params) {
    cursor_ = std::make_unique<platform::DatabaseCursor>(db, sql, params);
    columns_ = cursor_->columnCount();
    values_.assign(static_cast<size_t>(columns_), {});
    onRow_ = ended_ = false;
    clearRows();
    return cursor_->ok();
}

bool ReportRows::read(platform::Database& db, const QString& sql, const QVariantList& params) {
    if (!open(db, sql, params))
        return false;
    while (cursor_->next())
        appendRow();
    ended_ = true;
    // next() returns false both at the end and on a failure; only ok() tells them apart.
    return cursor_->ok();
}

// With key values 5, 5, 7 the first call takes two rows and stops on the 7, setting onRow_; the
// second starts with that row without stepping, and the third returns false. The held rows are
// dropped even when the result is false.
bool ReportRows::nextGroup(int key, int most) {
    clearRows();
    if (!cursor_ || ended_)
        return false;
    if (!onRow_ && !cursor_->next()) {
        ended_ = true;
        return false;
    }
    onRow_ = false;
    // The group's key and the next rows' keys are read alike, from the cursor.
    const qint64 value = key >= 0 ? cursor_->integer(key) : 0;
    appendRow();
    for (;;) {
        // Tested before stepping, so the cursor stays on the last row taken and the next call
        // moves on from there. One row is taken even if most is 0.
        if (key < 0 && rows_ >= most)
            break;
        if (!cursor_->next()) {
            ended_ = true;
            // A failed step ends the result: the rows read before it are not a whole group.
            return cursor_->ok();
        }
        if (key >= 0 && cursor_->integer(key) != value) {
            onRow_ = true;
            break;
        }
        appendRow();
    }
    return true;
}

void ReportRows::clearRows() {
    // The memory is kept for the next group.
    rows_ = 0;
    cells_.clear();
    kinds_.clear();
    texts_.resize(0);
    rendered_.clear();
}

// Cells are stored row after row, so every column must push one cell and one kind, NULL included;
// kind() and cell() rely on index r * columns_ + c.
void ReportRows::appendRow() {
    ++rows_;
    cursor_->rowValues(values_.data());
    for (int c = 0; c < columns_; ++c) {
        Cell cell{};
        const platform::DatabaseCursor::Value& v = values_[static_cast<size_t>(c)];
        const Kind k = v.kind;
        switch (k) {
        case Kind::Null:
            break;
        case Kind::Integer:
            cell.integer = v.integer;
            break;
        case Kind::Real:
            cell.real = v.real;
            break;
        case Kind::Text:
        case Kind::Blob: {
            const QByteArrayView bytes = v.utf8;
            const qsizetype from = texts_.size();
            // Plain ASCII is widened in place; anything else goes through the decoder.
            bool ascii = true;
            for (const char b : bytes)
                ascii = ascii && static_cast<unsigned char>(b) < 0x80;
            if (ascii) {
                texts_.resize(from + bytes.size());
                QChar* out = texts_.data() + from;
                for (const char b : bytes)
                    *out++ = QLatin1Char(b);
            } else {
                texts_ += QString::fromUtf8(bytes);
            }
            // Offsets are kept instead of pointers because texts_ may move as it grows. If it
            // holds "Cup" and "Tea" follows, the cell is {3, 3}.
            cell.text = {static_cast<quint32>(from), static_cast<quint32>(texts_.size() - from)};
            break;
        }
        }
        cells_.push_back(cell);
        kinds_.push_back(k);
    }
}

QVariant ReportRows::variant(int r, int c) const {
    switch (kind(r, c)) {
    case Kind::Null:
        return {};
    case Kind::Integer:
        return QVariant(static_cast<qlonglong>(cell(r, c).integer));
    case Kind::Real:
        return QVariant(cell(r, c).real);
    default:
        return QVariant(view(r, c).toString());
    }
}

QStringView ReportRows::view(int r, int c) const {
    switch (kind(r, c)) {
    case Kind::Null:
        return {};
    case Kind::Text:
    case Kind::Blob: {
        const Cell& t = cell(r, c);
        return QStringView(texts_).mid(t.text.from, t.text.size);
    }
    default:
        // A number has no text in the buffer, so its rendering is kept here to give the view
        // something to point at. A deque leaves its elements in place on push_back, so earlier
        // views hold. Each call adds an entry until clearRows().
        rendered_.push_back(text(r, c));
        return rendered_.back();
    }
}

QString ReportRows::text(int r, int c) const {
    switch (kind(r, c)) {
    case Kind::Null:
        return {};
    case Kind::Text:
    case Kind::Blob:
        return view(r, c).toString();
    case Kind::Integer:
        return QString::number(cell(r, c).integer);
    default:
        // Only a real gets here; the field formats it, so the text equals what a record set would
        // show.
        return platform::DatabaseField(variant(r, c)).stringValue();
    }
}

qint64 ReportRows::integer(int r, int c) const {
    switch (kind(r, c)) {
    case Kind::Null:
        return 0;
    case Kind::Integer:
        return cell(r, c).integer;
    case Kind::Real:
        return platform::integerOfReal(cell(r, c).real);
    default:
        return platform::DatabaseField(variant(r, c)).int64Value();
    }
}

double ReportRows::real(int r, int c) const {
    switch (kind(r, c)) {
    case Kind::Null:
        return 0.0;
    case Kind::Integer:
        return static_cast<double>(cell(r, c).integer);
    case Kind::Real:
        return cell(r, c).real;
    default:
        return platform::DatabaseField(variant(r, c)).doubleValue();
    }
}

bool ReportRows::boolean(int r, int c) const {
    switch (kind(r, c)) {
    case Kind::Null:
        return false;
    case Kind::Integer:
        return cell(r, c).integer != 0;
    default:
        return platform::DatabaseField(variant(r, c)).booleanValue();
    }
}
