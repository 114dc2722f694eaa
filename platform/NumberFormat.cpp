// The number formatter and the numeric test, working on decimal digits so that amounts round
// the way a cashier reads them (0.145 to two decimals is 0.15), whatever the machine's locale.
#include "platform/NumberFormat.h"

#include <QLocale>
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>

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

// The pattern last used, parsed once: reports format thousands of figures with a handful of
// patterns, and parsing is a good part of the cost of one figure.
const Pattern& parsed(const QString& pattern) {
    struct Entry {
        QString text;
        Pattern pattern;
    };
    thread_local Entry cache[8];
    thread_local int next = 0;
    for (const Entry& e : cache)
        if (!e.text.isNull() && e.text == pattern)
            return e.pattern;
    Entry& e = cache[next];
    next = (next + 1) % 8;
    e.text = pattern.isNull() ? QString(QStringLiteral("")) : pattern;
    e.pattern = parse(pattern);
    return e.pattern;
}

// Appends a text to out, the sign marker replaced by sign.
void appendWithSign(QString& out, const QString& text, bool negative) {
    for (const QChar c : text) {
        if (c == kSignMarker) {
            if (negative)
                out += QLatin1Char('-');
        } else {
            out += c;
        }
    }
}

// The digits of a magnitude that is a decimal of at most four decimals below 10^11 (every amount,
// price, quantity and number a shop stores), without the general conversion: such a decimal has
// at most 15 significant digits, so they are the digits the general conversion gives, without its
// trailing zeros, which the rounding below reads as zeros. False for any other magnitude.
bool shortDecimalDigits(double magnitude, QVarLengthArray<char, 400>& digits, int& pointPos) {
    static constexpr double kScale[] = {1, 10, 100, 1000, 10000};
    if (!(magnitude < 1e11))
        return false;
    for (int decimals = 0; decimals <= 4; ++decimals) {
        const qint64 scaled = std::llround(magnitude * kScale[decimals]);
        if (static_cast<double>(scaled) / kScale[decimals] != magnitude)
            continue;
        char text[24];
        const char* end = std::to_chars(text, text + sizeof text, scaled).ptr;
        const int count = static_cast<int>(end - text);
        // Below 1 the whole part is one 0, as the general conversion pads it.
        const int pad = std::max(0, decimals + 1 - count);
        digits.insert(digits.end(), pad, '0');
        digits.append(text, count);
        pointPos = count + pad - decimals;
        return true;
    }
    return false;
}

} // namespace

QString formatNumber(double value, const QString& pattern) {
    const Pattern& p = parsed(pattern);
    if (p.percent)
        value *= 100.0;
    if (!std::isfinite(value))
        value = 0.0;

    // The decimal digits of |value| to 15 significant digits, and how many stand before the point.
    QVarLengthArray<char, 400> digits;
    int pointPos = 0;
    if (!shortDecimalDigits(std::fabs(value), digits, pointPos)) {
        // d.dddddddddddddde[+-]XX
        char sci[64];
        const auto [sciEnd, ec] =
            std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific, 14);
        const char* e = std::find(sci, sciEnd, 'e');
        int exponent = 0;
        std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), sciEnd, exponent);
        pointPos = exponent + 1;
        if (pointPos < 0) {
            digits.insert(digits.end(), -pointPos, '0');
            pointPos = 0;
        }
        for (const char* c = sci; c != e; ++c)
            if (*c != '.')
                digits.append(*c);
    }

    // Rounded to maxDec decimals, half away from zero.
    const int keep = pointPos + p.maxDec;
    if (digits.size() < keep + 1)
        digits.insert(digits.end(), keep + 1 - digits.size(), '0');
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i >= 0) {
            digits[i] = static_cast<char>(digits[i] + 1);
        } else {
            digits.insert(digits.begin(), '1');
            ++pointPos;
        }
    }
    // Whole part without leading zeros, then padded to the 0 placeholders; decimals cut of
    // trailing zeros down to the 0 placeholders.
    int wholeFrom = 0;
    while (wholeFrom < pointPos && digits[wholeFrom] == '0')
        ++wholeFrom;
    const int wholeDigits = pointPos - wholeFrom;
    const int wholePad = std::max(0, p.minInt - wholeDigits);
    int fracSize = static_cast<int>(digits.size()) - pointPos;
    while (fracSize > p.minDec && digits[pointPos + fracSize - 1] == '0')
        --fracSize;
    bool zero = true;
    for (int i = wholeFrom; i < pointPos + fracSize && zero; ++i)
        zero = digits[i] == '0';
    const bool negative = value < 0 && !zero;

    QString out;
    out.reserve(p.prefix.size() + p.suffix.size() + wholePad + wholeDigits * 4 / 3 + fracSize + 3);
    if (negative && !p.minus)
        out += QLatin1Char('-');
    appendWithSign(out, p.prefix, negative);
    const int wholeCount = wholePad + wholeDigits;
    for (int i = 0; i < wholeCount; ++i) {
        if (p.grouping && i > 0 && (wholeCount - i) % 3 == 0)
            out += QLatin1Char(',');
        out += QLatin1Char(i < wholePad ? '0' : digits[wholeFrom + i - wholePad]);
    }
    if (p.point) {
        out += QLatin1Char('.');
        for (int i = 0; i < fracSize; ++i)
            out += QLatin1Char(digits[pointPos + i]);
    }
    appendWithSign(out, p.suffix, negative);
    return out;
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
