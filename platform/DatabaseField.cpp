// Column values read from a result (NULL as the empty value of each type, numbers and texts
// converted the way the engine converts them) and the columns of a new record.
#include "platform/Database.h"

#include <QTimeZone>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/DatabaseDetail.h"

namespace platform {

// The text of a real with at most four decimals and below 10^11 (every price, amount and stock
// the shop stores), as 15 significant digits give it, made without the general conversion; false
// for any other value. Such a decimal has at most 15 significant digits, and the double nearest
// to it prints back as that decimal: so when the decimal of the scaled value, divided back
// (exactly rounded), is the value itself, it is the text.
static bool textOfShortReal(double d, QString& out) {
    static constexpr double kScale[] = {1, 10, 100, 1000, 10000};
    if (d == 0) { // -0 too, as the general conversion writes it
        out = QStringLiteral("0.0");
        return true;
    }
    const double magnitude = std::fabs(d);
    if (!(magnitude >= 1e-4 && magnitude < 1e11))
        return false;
    for (int decimals = 0; decimals <= 4; ++decimals) {
        qint64 scaled = std::llround(magnitude * kScale[decimals]);
        if (static_cast<double>(scaled) / kScale[decimals] != magnitude)
            continue;
        // Digits from the last: the decimals (the last is never 0, or fewer decimals would have
        // matched), or one 0 after the point, then the whole part.
        char text[32];
        char* p = text + sizeof text;
        if (decimals == 0)
            *--p = '0';
        for (int i = 0; i < decimals; ++i, scaled /= 10)
            *--p = static_cast<char>('0' + scaled % 10);
        *--p = '.';
        do {
            *--p = static_cast<char>('0' + scaled % 10);
            scaled /= 10;
        } while (scaled > 0);
        if (d < 0)
            *--p = '-';
        out = QString::fromLatin1(p, text + sizeof text - p);
        return true;
    }
    return false;
}

// A real as text the way the engine renders a REAL: 15 significant digits, always a point.
QString textOfInteger(qint64 value) {
    char text[24];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    return QString::fromLatin1(text, end - text);
}

QString textOfReal(double d) {
    QString fast;
    if (textOfShortReal(d, fast))
        return fast;
    QString s = QString::number(d, 'g', 15);
    if (!s.contains('.') && !s.contains('e') && !s.contains("inf") && !s.contains("nan"))
        s += ".0";
    return s;
}

QString DatabaseField::stringValue() const {
    if (isNull())
        return {};
    switch (value_.typeId()) {
    case QMetaType::Double:
        return textOfReal(value_.toDouble());
    case QMetaType::LongLong:
        return textOfInteger(value_.toLongLong());
    case QMetaType::QByteArray:
        return QString::fromUtf8(value_.toByteArray());
    default:
        return value_.toString();
    }
}

// Leading number of a text, as the engine converts text to a number ("12abc" gives 12).
double leadingNumber(const QString& text) {
    const QByteArray b = text.trimmed().toUtf8();
    const char* s = b.constData();
    char* end = nullptr;
    const double d = std::strtod(s, &end);
    return end == s ? 0.0 : d;
}

qint64 integerOfReal(double value) {
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    constexpr qint64 highest = std::numeric_limits<qint64>::max();
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(lowest))
        return lowest;
    // 2^63 is the first double past the range; every double below it converts exactly.
    if (value >= static_cast<double>(highest))
        return highest;
    return static_cast<qint64>(value);
}

qint64 integerOfText(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Accumulated negatively, so the most negative integer is reached without overflow.
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    qint64 v = 0;
    bool overflow = false;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int d = text[i].unicode() - '0';
        if (v < (lowest + d) / 10) {
            overflow = true;
            break;
        }
        v = v * 10 - d;
    }
    if (overflow)
        return negative ? lowest : std::numeric_limits<qint64>::max();
    if (negative)
        return v;
    return v == lowest ? std::numeric_limits<qint64>::max() : -v;
}

qint64 DatabaseField::int64Value() const {
    if (isNull())
        return 0;
    switch (value_.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
        return value_.toLongLong();
    case QMetaType::Double:
        return integerOfReal(value_.toDouble());
    default:
        return integerOfText(value_.toString());
    }
}

int DatabaseField::integerValue() const {
    return static_cast<int>(std::clamp<qint64>(int64Value(), std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

double DatabaseField::doubleValue() const {
    if (isNull())
        return 0.0;
    switch (value_.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::Double:
        return value_.toDouble();
    default:
        return leadingNumber(value_.toString());
    }
}

bool DatabaseField::booleanValue() const {
    if (isNull())
        return false;
    switch (value_.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
        return value_.toLongLong() != 0;
    case QMetaType::Double:
        return value_.toDouble() != 0.0;
    default:
        return booleanOfText(value_.toString());
    }
}

bool booleanOfText(const QString& text) {
    const QString s = text.trimmed();
    return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || leadingNumber(s) != 0.0;
}

QByteArray DatabaseField::blobValue() const {
    if (isNull())
        return {};
    if (value_.typeId() == QMetaType::QByteArray)
        return value_.toByteArray();
    return value_.toString().toUtf8();
}

namespace {

// The local date and time as written. A time that the local zone skips (a spring-forward gap;
// the text was written on another machine or in another zone) has no local moment: it keeps the
// offset in force before the change, so that it still shows and is written back as stored.
QDateTime wallClock(const QDate& date, const QTime& time) {
    const QDateTime local(date, time);
    if (local.isValid() && local.date() == date && local.time() == time)
        return local;
    return QDateTime(date, time, QTimeZone(QDateTime(date.addDays(-1), time).offsetFromUtc()));
}

} // namespace

QDateTime DatabaseField::dateValue() const {
    const QString s = stringValue().trimmed();
    if (s.isEmpty())
        return {};
    const QDate date = QDate::fromString(s.left(10), "yyyy-MM-dd");
    if (!date.isValid())
        return QDateTime::fromString(s, Qt::ISODate);
    // The SQL date-time text, with or without its seconds; a date alone, or with a time in
    // another form, stands for its midnight.
    QTime time;
    if (s.size() > 10 && s[10] == ' ') {
        time = QTime::fromString(s.mid(11), "HH:mm:ss");
        if (!time.isValid())
            time = QTime::fromString(s.mid(11), "HH:mm");
    }
    return wallClock(date, time.isValid() ? time : QTime(0, 0));
}

QString sqlDateTime(const QDateTime& dt) {
    // Written out from the date's and time's fields: the general formatter goes through the
    // locale and the calendar, and a sale stamps every row it stores. Years of other than four
    // digits are left to it.
    const QDate d = dt.date();
    const QTime t = dt.time();
    if (!d.isValid() || !t.isValid() || d.year() < 1000 || d.year() > 9999)
        return dt.toString("yyyy-MM-dd HH:mm:ss");
    char text[24];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), t.hour(),
                  t.minute(), t.second());
    return QString::fromLatin1(text, 19);
}

void DatabaseRecord::dateColumn(const QString& name, const QDateTime& value) {
    set(name, value.isValid() ? QVariant(sqlDateTime(value)) : QVariant());
}

void DatabaseRecord::set(const QString& name, const QVariant& value) {
    for (auto& c : columns_) {
        if (c.first.size() == name.size() && c.first.compare(name, Qt::CaseInsensitive) == 0) {
            c.second = value;
            return;
        }
    }
    columns_.emplace_back(name, value);
}

} // namespace platform
