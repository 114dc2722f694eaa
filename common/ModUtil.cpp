// Money, number and text formatting, code-list names, escapes and taxed prices.
#include "common/ModUtil.h"
#include "common/TaxesInPrice.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "app/ModAppProperties.h"
#include "model/ModDatabase.h"
#include "platform/CaseFold.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/NumberFormat.h"

namespace ModUtil {

namespace {

constexpr std::array<std::pair<int, const char*>, 20> kUserEvents{{
    {0, "Login"},
    {1, "Logout"},
    {2, "Open Drawer (Manual)"},
    {3, "Add Product"},
    {4, "Update Product"},
    {5, "Delete Product"},
    {6, "Add User"},
    {7, "Update User"},
    {8, "Delete User"},
    {9, "Open Drawer (Auto)"},
    {10, "Update selling price"},
    {11, "Starting Tillvik"},
    {12, "Quitting Tillvik"},
    {20, "Create Invoice"},
    {21, "Void Invoice"},
    {22, "Refund Invoice"},
    {30, "Adjust Inventory"},
    {31, "Void Inventory"},
    {32, "Create Inventory"},
    {40, "Customer Credit Changed"},
}};

// Tax of a price at a rate multiplier, rounded to cents.
double roundedTax(double price, double rate) {
    return roundTo(price * (rate - 1.0), "-###,###,###.##");
}

} // namespace

namespace {
// The number inside an amount text. The currency sign before or after the amount goes first: a
// sign such as "Rs." or "kr." would otherwise count as a decimal point or a thousands mark of the
// amount. A sign that is itself a mark (".") is taken only there, so the amount's own marks stay.
// Then "$", "%" and blanks go, and the marks of either decimal convention are unified to ".".
// Pasted text brings the forms other programs write: digits of other scripts, the minus sign
// U+2212 and no-break or thin spaces as thousands marks ("1 234,50" as Swedish amounts appear).
QString moneyNumberText(const QString& text) {
    QString t;
    t.reserve(text.size());
    for (const QChar c : text) {
        if (c.isSpace())
            t += QLatin1Char(' ');
        else if (c == QChar(0x2212))
            t += QLatin1Char('-');
        else if (c.unicode() > 0x7f && c.isDigit())
            t += QLatin1Char(static_cast<char>('0' + c.digitValue()));
        else
            t += c;
    }
    t = t.trimmed();
    const QString& sign = ModAppProperties::Pref_CurrencySign;
    if (!sign.isEmpty()) {
        if (t.startsWith(sign))
            t.remove(0, sign.size());
        else if (t.startsWith('-') && t.mid(1).startsWith(sign))
            t.remove(1, sign.size());
        else if (t.endsWith(sign))
            t.chop(sign.size());
        if (!sign.contains('.') && !sign.contains(','))
            t.remove(sign);
    }
    t.remove('$');
    t.remove('%');
    t.remove(' ');
    // With decimals hidden every amount is shown whole with periods as thousands marks
    // (1.235): such a text reads back as the whole number it shows.
    static const QRegularExpression grouped("^-?\\d{1,3}(\\.\\d{3})+$");
    if (ModAppProperties::Pref_HideDecimal && grouped.match(t).hasMatch())
        return t.remove('.');
    const qsizetype comma = t.indexOf(',');
    const qsizetype period = t.indexOf('.');
    if (comma < 0 || (period >= 0 && comma < period)) {
        t.remove(',');
        t.remove('\'');
    } else {
        t.remove('.');
        t.replace(',', '.');
    }
    return t;
}

// Whether a text is a figure as the program writes it, which reads the same with or without
// the clean-up of moneyNumberText: digits, a leading minus and one decimal point, with no
// currency sign that could be part of it and no thousands marks that hidden decimals make.
bool plainFigure(const QString& text) {
    bool digit = false;
    bool point = false;
    for (qsizetype i = text.startsWith('-') ? 1 : 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    if (!digit || (point && ModAppProperties::Pref_HideDecimal))
        return false;
    for (const QChar c : ModAppProperties::Pref_CurrencySign)
        if ((c >= '0' && c <= '9') || c == '.' || c == '-')
            return false;
    return true;
}
} // namespace

double MoneyToDouble(const QString& text) {
    // The register reads its lines' cells many times over in every sale: its own figures are
    // read as they stand.
    if (plainFigure(text))
        return platform::numericValue(text);
    return platform::numericValue(moneyNumberText(text));
}

bool isMoneyText(const QString& text) {
    return platform::isNumeric(moneyNumberText(text));
}

double numberLimit(NumberKind kind) {
    switch (kind) {
    case NumberKind::Money:
        return 99999999.99;
    case NumberKind::Quantity:
        return 999999.0;
    case NumberKind::Count:
        return 999999999.0;
    case NumberKind::Rate:
        return 1000.0;
    case NumberKind::Percent:
        return 100.0;
    }
    return 0.0;
}

std::optional<double> readNumber(const QString& text, const NumberField& field, QString* message) {
    const auto refuse = [&](const QString& why) -> std::optional<double> {
        if (message)
            *message = why;
        return std::nullopt;
    };
    if (text.trimmed().isEmpty()) {
        if (field.emptyIsZero)
            return 0.0;
        return refuse(field.notANumber.isEmpty() ? "Please enter a number for " + field.name + "."
                                                 : field.notANumber);
    }
    const QString t = moneyNumberText(text);
    const QString shown = text.trimmed().left(40);
    // An exponent is no way a person writes an amount, and no field's keys take the letter: a
    // pasted "1e3" is refused as "1ex" is, not taken as 1,000.
    if (!platform::isNumeric(t) || t.contains('e', Qt::CaseInsensitive))
        return refuse(field.notANumber.isEmpty() ? field.name + " \"" + shown + "\" is not a number."
                                                 : field.notANumber);
    if (field.cents) {
        // Decimals beyond the cents that are not zeros would be stored but never shown.
        const qsizetype point = t.indexOf('.');
        QStringView decimals = point < 0 ? QStringView() : QStringView(t).mid(point + 1);
        while (decimals.endsWith(u'0'))
            decimals.chop(1);
        if (decimals.size() > 2)
            return refuse(field.name + " \"" + shown + "\" has more than two decimals.");
    }
    bool ok = false;
    QString plain = t;
    if (plain.endsWith('.'))
        plain.chop(1);
    double value = QLocale::c().toDouble(plain, &ok);
    const double limit = numberLimit(field.kind);
    const double lowest = field.negativeAllowed ? -limit : 0.0;
    // Written only for a refusal: an import reads several numbers on each of many rows.
    const auto refuseRange = [&] {
        const QString pattern = field.kind == NumberKind::Money ? "-###,###,##0.00" : "-###,###,##0";
        return refuse(field.name + " must be between " + platform::formatNumber(lowest, pattern) + " and " +
                      platform::formatNumber(limit, pattern) + ".");
    };
    // A text of more digits than a double holds is refused as too large, as is one past the limit.
    if (!ok || !std::isfinite(value))
        return refuseRange();
    if (field.kind == NumberKind::Count)
        value = std::round(value);
    if (value > limit || value < lowest)
        return refuseRange();
    return value + 0.0; // no negative zero
}

std::optional<int> readUnits(const QString& text, const NumberField& field, QString* message) {
    NumberField quantity = field;
    quantity.kind = NumberKind::Quantity;
    quantity.negativeAllowed = true;
    quantity.emptyIsZero = false;
    if (quantity.notANumber.isEmpty())
        quantity.notANumber = "Please enter a whole number of at least 1 for " + field.name + ".";
    const std::optional<double> value = readNumber(text, quantity, message);
    if (!value)
        return std::nullopt;
    if (*value < 1 || *value != std::floor(*value)) {
        if (message)
            *message = quantity.notANumber;
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::optional<double> readNumberOrSay(const QString& text, const NumberField& field) {
    QString message;
    const std::optional<double> value = readNumber(text, field, &message);
    if (!value)
        platform::msgBox(message);
    return value;
}

int cellInteger(const QString& text) {
    return static_cast<int>(std::clamp<qint64>(platform::integerOfReal(MoneyToDouble(text)),
                                               std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QString cFormat(double value, const QString& pattern) {
    if (!ModAppProperties::Pref_HideDecimal)
        return platform::formatNumber(value, pattern);
    return platform::formatNumber(value, "-###,###,##0").replace(',', '.');
}

QString cFormat(platform::Currency value, const QString& pattern) {
    return cFormat(value.toDouble(), pattern);
}

double roundTo(double value, const QString& pattern) {
    // The formatter always writes "." as the decimal point and "," as the thousands mark.
    return platform::numericValue(platform::formatNumber(value, pattern).remove(','));
}

double roundToCents(double value) {
    return roundTo(value, "-0.00") + 0.0;
}

QString moneyText(double value) {
    static const QString pattern = QStringLiteral("-###,###,##0.00");
    const QString exact = platform::formatNumber(value, pattern);
    if (!ModAppProperties::Pref_HideDecimal || exact.endsWith(QLatin1String(".00")))
        return cFormat(value, pattern);
    // Cents are kept, with the mode's periods as thousands marks and so a decimal comma.
    QString shown = exact;
    for (QChar& c : shown)
        c = c == ',' ? QChar('.') : c == '.' ? QChar(',') : c;
    return shown;
}

namespace {
bool hasSurrogates(QStringView text) {
    for (const QChar c : text)
        if (c.isSurrogate())
            return true;
    return false;
}
} // namespace

void appendSpaced(QString& out, QStringView text, int width, int align) {
    if (width < 1)
        return;
    if (!hasSurrogates(text)) {
        // Every character counts one place: the common case, without a detour through UCS-4.
        const qsizetype n = text.size();
        if (n >= width) {
            out += text.left(width - 1);
            out += QLatin1Char(' ');
        } else if (align == 0) {
            out += text;
            out.resize(out.size() + width - n, QLatin1Char(' '));
        } else if (align == 1) {
            out.resize(out.size() + width - n, QLatin1Char(' '));
            out += text;
        }
        return;
    }
    // 4-byte UTF-8 characters are drawn wider and count 1.6.
    auto widthOf = [](char32_t c) { return c > 0xFFFF ? 1.6 : 1.0; };
    const QList<uint> chars = text.toUcs4();
    double counted = 0.0;
    for (uint c : chars)
        counted += widthOf(c);
    if (counted >= width) {
        // Cut to what fits in width - 1 counted places; the rest of the column is blank.
        double kept = 0.0;
        for (uint c : chars) {
            if (kept + widthOf(c) > width - 1)
                break;
            kept += widthOf(c);
            const char32_t ch = c;
            out += QString::fromUcs4(&ch, 1);
        }
        out += QString(static_cast<int>(width - kept), ' ');
        return;
    }
    const QString pad(static_cast<int>(width - counted), ' ');
    if (align == 0)
        out += text.toString() + pad;
    else if (align == 1)
        out += pad + text.toString();
}

QString space(const QString& text, int width, int align) {
    QString out;
    out.reserve(std::max(width, 0));
    appendSpaced(out, text, width, align);
    return out;
}

QString repeat(const QString& text, int count) {
    return count > 0 ? text.repeated(count) : QString();
}

double calculateTaxedPrice(double price, int productID) {
    using namespace ModAppProperties;
    double tax1 = 0.0;
    double tax2 = 0.0;
    if (!ModDatabase::isProductTax1Exempted(productID))
        tax1 = roundedTax(price, Pref_TaxRate);
    if (Pref_UseTax2 && !ModDatabase::isProductTax2Exempted(productID))
        tax2 = roundedTax(price, Pref_Tax2Rate);
    return (price + tax1) + tax2;
}

TaxesInPrice taxesInPrice(double price, double rate1, double rate2) {
    const double share1 = rate1 > 1.0 ? rate1 - 1.0 : 0.0;
    const double share2 = rate2 > 1.0 ? rate2 - 1.0 : 0.0;
    if (share1 == 0.0 && share2 == 0.0)
        return {price, 0.0, 0.0};
    // One tax divides by its own rate, exactly as a single tax always has.
    const double divisor = share1 == 0.0 ? rate2 : share2 == 0.0 ? rate1 : 1.0 + share1 + share2;
    const double exactNet = price / divisor;
    const double taxes = roundToCents(price - exactNet);
    TaxesInPrice parts{price - taxes, 0.0, 0.0};
    if (share2 == 0.0) {
        parts.tax1 = taxes;
        return parts;
    }
    if (share1 == 0.0) {
        parts.tax2 = taxes;
        return parts;
    }
    const double exact1 = exactNet * share1;
    const double exact2 = exactNet * share2;
    parts.tax1 = roundToCents(exact1);
    parts.tax2 = roundToCents(exact2);
    const double missing = roundToCents(taxes - parts.tax1 - parts.tax2);
    if (missing != 0.0) {
        // How far each tax lies from where the missing cent would take it: the nearer one takes it.
        const double gap1 = (parts.tax1 + missing) - exact1;
        const double gap2 = (parts.tax2 + missing) - exact2;
        if (std::abs(gap1) <= std::abs(gap2))
            parts.tax1 = roundToCents(parts.tax1 + missing);
        else
            parts.tax2 = roundToCents(parts.tax2 + missing);
    }
    return parts;
}

double getProfitMargin(double cost, double price) {
    if (cost == 0.0 || price == 0.0)
        return 0.0;
    const double d = price - cost;
    switch (ModAppProperties::marginCalculationType) {
    case 0:
        return d / price;
    case 1:
        return d / cost;
    default:
        return d;
    }
}

QString formatInvoiceNumber(int number) {
    const QString& prefix = ModAppProperties::Pref_InvoicePrefix;
    if (prefix.isEmpty())
        return platform::formatNumber(number, "0000000");
    return prefix + platform::formatNumber(number, "\\-0000000");
}

QString formatPONumber(int number) {
    return platform::formatNumber(number, "\\P\\O\\-0000000");
}

qint64 printedNumber(const QString& text, const QString& prefix) {
    const QString t = text.trimmed();
    const qsizetype start = prefix.size() + 1;
    if (prefix.isEmpty() || t.size() <= start || !t.startsWith(prefix, Qt::CaseInsensitive) ||
        t[prefix.size()] != '-')
        return -1;
    // Up to 18 digits always fit the result; a longer run is no number of ours.
    const QStringView digits = QStringView(t).mid(start);
    if (digits.size() > 18)
        return -1;
    for (const QChar c : digits)
        if (c < '0' || c > '9')
            return -1;
    return digits.toLongLong();
}

QString getPaymentTypeString(int paymentType) {
    switch (paymentType) {
    case 0:
        return "Cash";
    case 1:
        return "VISA";
    case 2:
        return "Master";
    case 4:
        return ModAppProperties::Pref_CustomPaymentMethod;
    case 5:
        return ModAppProperties::Pref_CustomPaymentMethod2;
    case 6:
        return "Mix";
    case 7:
        return "Credit";
    case 8:
        return "AMEX";
    case 9:
        return "Discover";
    default:
        return {};
    }
}

QString getUserEventName(int eventType) {
    for (const auto& [code, name] : kUserEvents)
        if (code == eventType)
            return QString::fromLatin1(name);
    return {};
}

int getUserEventType(const QString& name) {
    for (const auto& [code, eventName] : kUserEvents)
        if (platform::sameFolded(name, QLatin1String(eventName)))
            return code;
    return 0;
}

QString EscapeSQLData(const QString& text) {
    return QString(text).replace('\'', "''");
}

QString LikeContains(const QString& text) {
    QString escaped;
    for (const QChar c : text) {
        if (c == '\\' || c == '%' || c == '_')
            escaped += '\\';
        escaped += c;
    }
    return '%' + escaped + '%';
}

QString EscapeCSVData(const QString& text) {
    return QString(text).replace(',', ' ');
}

QString EscapeEndOfLine(const QString& text) {
    return QString(text).replace('\n', ", ");
}

bool isBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

bool refuseBlank(const QString& text) {
    if (!isBlank(text))
        return false;
    platform::beep();
    return true;
}

bool isCurrencyValue(const QString& key) {
    if (key.isEmpty())
        return false;
    const char16_t c = key[0].unicode();
    return (c >= '0' && c <= '9') || c == 8 || c == ',' || c == '.' || c == 127 || c == '%';
}

bool refuseNonCurrencyKey(const QString& key) {
    // Escape is no character meant for the field: the field lets it go on, without a sound, to
    // the window, whose Escape closes or cancels it.
    if (isCurrencyValue(key) || key == QStringLiteral("\x1b"))
        return false;
    platform::beep();
    return true;
}

} // namespace ModUtil
