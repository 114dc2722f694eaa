// The 64-bit fixed-point money type of the register's running sums: four decimals, exact
// addition and subtraction, conversions to and from double and text rounded at the fourth
// decimal (half away from zero).
#pragma once

#include <QString>
#include <compare>
#include <cstdint>

namespace platform {

class Currency {
  public:
    static constexpr int64_t kScale = 10000;

    constexpr Currency() = default;
    // From a double, rounded to four decimals on its 15 significant decimal digits, so that
    // 0.1 + 0.2 as doubles still becomes exactly 0.3000.
    Currency(double value); // NOLINT: money converts from doubles as amounts are read
    Currency(int value) : units_(static_cast<int64_t>(value) * kScale) {} // NOLINT
    static constexpr Currency fromUnits(int64_t units) {
        Currency c;
        c.units_ = units;
        return c;
    }
    // From plain decimal text ("-1234.5", "0.0001"); ok is false and the result 0 for any
    // other text. More than four decimals round half away from zero.
    static Currency fromString(const QString& text, bool* ok = nullptr);

    int64_t units() const { return units_; }
    double toDouble() const { return static_cast<double>(units_) / kScale; }
    explicit operator double() const { return toDouble(); }
    // Plain decimal text with four decimals and a point: "-1234.5000".
    QString toString() const;

    Currency operator-() const { return fromUnits(-units_); }
    Currency& operator+=(Currency o) {
        units_ += o.units_;
        return *this;
    }
    Currency& operator-=(Currency o) {
        units_ -= o.units_;
        return *this;
    }
    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    // Products and quotients are rounded to four decimals, half away from zero.
    friend Currency operator*(Currency a, Currency b);
    // Division by zero gives 0 rather than ending the program.
    friend Currency operator/(Currency a, Currency b);
    friend bool operator==(Currency a, Currency b) { return a.units_ == b.units_; }
    friend auto operator<=>(Currency a, Currency b) { return a.units_ <=> b.units_; }

  private:
    int64_t units_ = 0;
};

} // namespace platform
