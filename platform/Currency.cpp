// The fixed-point money type: conversions and rounded products.
#include "platform/Currency.h"

#include "platform/NumberFormat.h"

namespace platform {

namespace {
// a / b rounded half away from zero, on 128-bit intermediates.
int64_t roundedDiv(__int128 a, __int128 b) {
    if (b == 0)
        return 0;
    if (b < 0) {
        a = -a;
        b = -b;
    }
    const __int128 half = b / 2;
    // Integer division truncates toward zero, so half is added to the magnitude: -15 / 10 becomes
    // -((15 + 5) / 10) = -2.
    const __int128 q = a >= 0 ? (a + half) / b : -((-a + half) / b);
    return static_cast<int64_t>(q);
}
} // namespace

Currency::Currency(double value) {
    bool ok = false;
    *this = fromString(formatNumber(value, "0.0000"), &ok);
}

Currency Currency::fromString(const QString& text, bool* ok) {
    const QString t = text.trimmed();
    bool good = !t.isEmpty();
    qsizetype i = 0;
    bool negative = false;
    if (good && (t[0] == '-' || t[0] == '+')) {
        negative = t[0] == '-';
        ++i;
    }
    __int128 whole = 0;
    int64_t frac = 0;
    int fracDigits = 0;
    bool roundUp = false;
    bool point = false;
    int digits = 0;
    for (; good && i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            ++digits;
            const int d = c.unicode() - '0';
            if (!point)
                whole = whole * 10 + d;
            else if (fracDigits < 4) {
                frac = frac * 10 + d;
                ++fracDigits;
            } else if (fracDigits == 4) {
                // The fifth decimal alone decides the rounding; later ones must still be digits
                // but change nothing.
                roundUp = d >= 5;
                ++fracDigits;
            }
            // Tested after each digit, so a long run of digits ends the loop before whole can
            // overflow.
            if (whole > static_cast<__int128>(INT64_MAX / kScale))
                good = false;
        } else {
            good = false;
        }
    }
    // A lone sign or point fails here, while ".5" and "5." pass.
    good = good && digits > 0;
    if (ok)
        *ok = good;
    if (!good)
        return {};
    for (; fracDigits < 4; ++fracDigits)
        frac *= 10;
    // The sign is applied last, so rounding moves away from zero and may carry into the whole
    // part: "-0.99996" gives -(0 + 9999 + 1), which is -1.0000.
    int64_t units = static_cast<int64_t>(whole) * kScale + frac + (roundUp ? 1 : 0);
    return fromUnits(negative ? -units : units);
}

QString Currency::toString() const {
    const bool negative = units_ < 0;
    // Negating as unsigned also yields the magnitude of INT64_MIN, which int64_t cannot hold.
    const uint64_t abs = negative ? 0 - static_cast<uint64_t>(units_) : static_cast<uint64_t>(units_);
    return (negative ? QStringLiteral("-") : QString()) + QString::number(abs / kScale) + '.' +
           QStringLiteral("%1").arg(abs % kScale, 4, 10, QChar('0'));
}

Currency operator*(Currency a, Currency b) {
    // The raw product carries the scale twice, so one is divided out: 1.5 * 2 is 15000 * 20000 /
    // 10000 = 30000 units.
    return Currency::fromUnits(roundedDiv(static_cast<__int128>(a.units_) * b.units_, Currency::kScale));
}

Currency operator/(Currency a, Currency b) {
    // Scaling up before dividing keeps the decimals: 1 / 3 is 10000 * 10000 / 30000 = 3333 units.
    return Currency::fromUnits(roundedDiv(static_cast<__int128>(a.units_) * Currency::kScale, b.units_));
}

} // namespace platform
