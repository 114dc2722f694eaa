// Reading a report select whole into typed cells, and reading its values back as fields do.
#include "reports/ReportRows.h"

#include "platform/Database.h"

bool ReportRows::read(platform::Database& db, const QString& sql, const QVariantList& params) {
    cursor_ = std::make_unique<platform::DatabaseCursor>(db, sql, params);
    rows_ = 0;
    columns_ = cursor_->columnCount();
    cells_.clear();
    kinds_.clear();
    texts_.clear();
    rendered_.clear();
    if (!cursor_->ok())
        return false;
    std::vector<platform::DatabaseCursor::Value> values(static_cast<size_t>(columns_));
    while (cursor_->next()) {
        ++rows_;
        cursor_->rowValues(values.data());
        for (int c = 0; c < columns_; ++c) {
            Cell cell{};
            const platform::DatabaseCursor::Value& v = values[static_cast<size_t>(c)];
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
                cell.text = {static_cast<quint32>(from), static_cast<quint32>(texts_.size() - from)};
                break;
            }
            }
            cells_.push_back(cell);
            kinds_.push_back(k);
        }
    }
    return cursor_->ok();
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
