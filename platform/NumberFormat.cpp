// The number formatter and the numeric test, working on decimal digits so that amounts round
// the way a cashier reads them (0.145 to two decimals is 0.15), whatever the machine's locale.
#include "platform/NumberFormat.h"

#include <QByteArray>
#include <QLocale>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {

struct Pattern {
    QString prefix; // literals and signs before the first digit placeholder
    QString suffix; // after the last one
    int minInt = 0; // 0 placeholders before the point
    int minDec = 0; // 0 placeholders after the point
    int maxDec = 0; // all placeholders after the point
    bool point = false;
    bool grouping = false;
    bool percent = false;
    bool minus = false;
};

// Splits a pattern into its number part and the texts around it; a "-" becomes a marker
// character that is replaced by a sign (or nothing) once the value is known.
constexpr QChar kSignMarker = QChar(0xE000);

Pattern parse(const QString& pattern) {
    Pattern p;
    bool inNumber = false;
    bool seenNumber = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        const bool digit = c == '0' || c == '#';
        const bool numeric =
            digit ||
            ((c == ',' || c == '.') &&
             (inNumber || (i + 1 < pattern.size() && (pattern[i + 1] == '0' || pattern[i + 1] == '#'))));
        if (numeric && !(seenNumber && !inNumber)) {
            inNumber = true;
            seenNumber = true;
            if (c == '.') {
                p.point = true;
            } else if (c == ',') {
                if (!p.point)
                    p.grouping = true;
            } else if (p.point) {
                ++p.maxDec;
                if (c == '0')
                    ++p.minDec;
            } else if (c == '0') {
                ++p.minInt;
            }
            continue;
        }
        inNumber = false;
        QString& out = seenNumber ? p.suffix : p.prefix;
        if (c == '\\') {
            if (i + 1 < pattern.size())
                out += pattern[++i];
        } else if (c == '-') {
            p.minus = true;
            out += kSignMarker;
        } else {
            if (c == '%')
                p.percent = true;
            out += c;
        }
    }
    return p;
}

// The decimal digits of |value| to 15 significant digits: digits and the position of the
// decimal point within them (may be negative or past the end).
struct Decimal {
    QByteArray digits; // most significant first, no leading zeros unless the value is 0
    int pointPos = 0;  // number of digits before the decimal point
};

Decimal toDecimal(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    // buf: d.dddddddddddddde[+-]XX
    Decimal d;
    const QByteArray s(buf);
    const qsizetype e = s.indexOf('e');
    d.digits = s.left(e).replace(".", "");
    d.pointPos = s.mid(e + 1).toInt() + 1;
    return d;
}

// Rounds to the given number of decimals, half away from zero; returns the whole part and
// the decimal digits (exactly `decimals` of them).
void roundDecimal(const Decimal& d, int decimals, QByteArray& whole, QByteArray& frac) {
    QByteArray digits = d.digits;
    int pointPos = d.pointPos;
    if (pointPos < 0) {
        digits.prepend(QByteArray(-pointPos, '0'));
        pointPos = 0;
    }
    const int keep = pointPos + decimals;
    if (digits.size() < keep + 1)
        digits.append(QByteArray(keep + 1 - digits.size(), '0'));
    const bool up = digits[keep] >= '5';
    digits.truncate(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i >= 0) {
            digits[i] = digits[i] + 1;
        } else {
            digits.prepend('1');
            ++pointPos;
        }
    }
    whole = digits.left(pointPos);
    frac = digits.mid(pointPos);
    while (whole.size() > 0 && whole[0] == '0')
        whole.remove(0, 1);
}

QString group(const QByteArray& whole) {
    QString out;
    const qsizetype n = whole.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += QChar(whole[i]);
    }
    return out;
}

} // namespace

QString formatNumber(double value, const QString& pattern) {
    const Pattern p = parse(pattern);
    if (p.percent)
        value *= 100.0;
    if (!std::isfinite(value))
        value = 0.0;

    QByteArray whole, frac;
    roundDecimal(toDecimal(value), p.maxDec, whole, frac);
    while (frac.size() > p.minDec && frac.endsWith('0'))
        frac.chop(1);
    if (whole.size() < p.minInt)
        whole.prepend(QByteArray(p.minInt - whole.size(), '0'));

    QString number = p.grouping ? group(whole) : QString::fromLatin1(whole);
    if (p.point)
        number += '.' + QString::fromLatin1(frac);

    const bool negative = value < 0 && (whole.count('0') != whole.size() || frac.count('0') != frac.size());
    QString prefix = p.prefix;
    QString suffix = p.suffix;
    const QString sign = negative ? QStringLiteral("-") : QString();
    prefix.replace(kSignMarker, sign);
    suffix.replace(kSignMarker, sign);
    if (negative && !p.minus)
        prefix.prepend('-');
    return prefix + number + suffix;
}

bool isNumeric(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto sign = [&] {
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
    };
    // Skips ASCII digits and says how many there were.
    auto digits = [&] {
        const qsizetype start = i;
        while (i < n && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - start;
    };
    sign();
    qsizetype mantissa = digits();
    if (i < n && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        sign();
        if (digits() == 0)
            return false;
    }
    return i == n;
}

double numericValue(const QString& text) {
    if (!isNumeric(text))
        return 0.0;
    QString t = text;
    if (t.endsWith('.'))
        t.chop(1);
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    return ok ? v : 0.0;
}

} // namespace platform
