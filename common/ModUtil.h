// Shared helpers of every window: money and number text, fixed-width columns, taxed prices
// and margins, the names of the payment and user-event codes, escapes for SQL literals,
// comma-separated cells and one-line cells, list and menu fillers and picture thumbnails.
#pragma once

#include <QImage>
#include <QMetaType>
#include <QString>
#include <cstdint>
#include <optional>

#include "platform/Currency.h"

namespace platform {
class ListBox;
class PopupMenu;
class RecordSet;
class StaticText;
} // namespace platform

namespace ModUtil {

// An amount typed or formatted in either decimal convention ("1,234.56", "1.234,56", "12,5",
// "$ 12.50", "7.5%"); 0 when the text is no number.
double MoneyToDouble(const QString& text);
// True when MoneyToDouble reads a number from the text rather than giving 0 for no number.
bool isMoneyText(const QString& text);
// The kinds of number a field holds. Each kind has a largest value no shop reaches and the
// money type holds exactly (see numberLimit); every number read from a field, a list cell, a
// filter or an import file goes through readNumber with its kind.
enum class NumberKind {
    Money,    // an amount, a price or a cost: up to 99,999,999.99
    Quantity, // units of a line, of stock or of an order: up to 999,999
    Count,    // a whole number of things (a number, a limit, a size): up to 999,999,999; a
              // fraction is rounded to the nearest whole
    Rate,     // a tax rate, a share or a margin in percent: up to 1,000
    Percent,  // a discount in percent: up to 100
};
// The largest value of a kind; the smallest is 0, or minus the largest for a signed field.
double numberLimit(NumberKind kind);

// A field as readNumber reads it: its name as the user knows it (the message names it), its
// kind, whether it takes negative values and whether empty text stands for 0.
struct NumberField {
    QString name{};
    NumberKind kind = NumberKind::Money;
    bool negativeAllowed = false;
    bool emptyIsZero = false;
    // The message for empty text or text that is no number, where the field has its own.
    QString notANumber{};
    // An amount of money as it is paid, sold, received or kept: cents at most. A text with more
    // decimals ("19.755", or "1,234" read with its decimal comma) is refused, not rounded, so
    // what the field shows is what is stored.
    bool cents = false;
};

// The number in a text, read as MoneyToDouble reads it (either decimal convention, a currency
// or percent sign), or nothing when it is no number a person types ("nan", "inf", "1e3": no
// field takes the letter e), lies outside what the field holds or has more decimals than it
// keeps; then *message (when given) says so and names the field.
std::optional<double> readNumber(const QString& text, const NumberField& field, QString* message = nullptr);
// A number of whole units from 1 up (a stock receipt, an order line), read as a signed quantity;
// a text that is no number, a fraction or below 1 gets field.notANumber or a message of its own.
std::optional<int> readUnits(const QString& text, const NumberField& field, QString* message = nullptr);
// readNumber that shows its message in a message box when it refuses.
std::optional<double> readNumberOrSay(const QString& text, const NumberField& field);

// The whole number a list cell shows (an amount text in either convention), cut toward zero and
// clamped to the range of an int as a stored integer is read; 0 for no number.
int cellInteger(const QString& text);

// A value shown with a number pattern; with Pref_HideDecimal on, whole and with periods as
// thousands marks whatever the pattern.
QString cFormat(double value, const QString& pattern);
QString cFormat(platform::Currency value, const QString& pattern);
// value rounded as the pattern writes it (exact decimal rounding, no currency sign involved).
double roundTo(double value, const QString& pattern);
// An amount rounded to cents, never a negative zero.
double roundToCents(double value);
// An amount as the register shows money a person reads and may type again (an amount field, a
// store credit): two decimals; with Hide decimal on, a whole amount as that setting shows
// amounts (1.235) and one with cents with its cents, in the same marks (19,75 and 1.234,50).
// MoneyToDouble reads every such text back as the amount.
QString moneyText(double value);

// Fixed-width column for monospaced output: align 0 left, 1 right. A text as wide as the
// column or wider is cut to width - 1 characters and a blank.
QString space(const QString& text, int width, int align);
// space() appended to out, without a text of its own: for lines built cell by cell.
void appendSpaced(QString& out, QStringView text, int width, int align);
QString repeat(const QString& text, int count);

// price plus tax 1 and (when in use) tax 2, each rounded to cents, unless the product is
// exempt from it.
double calculateTaxedPrice(double price, int productID);
// Margin as a fraction, on the price (marginCalculationType 0) or on the cost (1).
double getProfitMargin(double cost, double price);

QString formatInvoiceNumber(int number);
QString formatPONumber(int number);
// The prefix that formatPONumber writes before the hyphen.
inline constexpr char kPONumberPrefix[] = "PO";
// The number of a document number typed as the program prints it: the prefix, a hyphen and
// digits ("I-0000001" for the prefix "I", "po-12" for "PO"), blanks around it and the prefix's
// letter case aside. Negative when the text is not of that form or has no prefix to match.
qint64 printedNumber(const QString& text, const QString& prefix);

QString getPaymentTypeString(int paymentType);
QString getUserEventName(int eventType);
// The code of an event's name, typed in any letter case; 0 for a name of no event.
int getUserEventType(const QString& name);

// The inside of a single-quoted SQL literal: every ' doubled.
QString EscapeSQLData(const QString& text);
// A bound LIKE pattern that finds the text anywhere, read literally: "%", "_" and the escape
// character "\" are escaped, so the statement must say: like ? escape '\'.
QString LikeContains(const QString& text);
// A comma-separated cell: every comma becomes a blank.
QString EscapeCSVData(const QString& text);
// One line: every line end becomes ", ".
QString EscapeEndOfLine(const QString& text);
// True when a text is nothing but blanks (any kind of space or line end) once trimmed: a
// name, a label or a printed word no one could read.
bool isBlank(const QString& text);
// The one test every road into a label, a printed word or a look-up value runs before it
// stores: a blank text beeps and is refused (true); any other text passes (false).
bool refuseBlank(const QString& text);
// Keys that amount, quantity and rate fields accept: digits, backspace, delete, "," "." "%".
bool isCurrencyValue(const QString& key);
// A key filter's answer for an amount field: false for a key isCurrencyValue accepts and for
// Escape, which goes on to the window; true, after a beep, for any other key, which the field
// then refuses.
bool refuseNonCurrencyKey(const QString& key);

// Shows a whole record set in the list, one field per column, and "<rows> Items" in the label.
void PopulateListBox(platform::ListBox* list, platform::StaticText* countLabel, platform::RecordSet* rows);
// Selects the first row whose text equals text; no match leaves the selection as it was.
void RevealPopupMenuItem(platform::PopupMenu* menu, const QString& text);
// One row of a look-up table as a list box filled by fillListBoxItem keeps it in its first
// cell's tag: the row itself and its text as stored.
struct ListedRow {
    qint64 rowid = 0;
    QString stored;
};
// Fills a box or list with the column of every row of a look-up table, in the column's order
// (or the table's ID order). table and column are the caller's fixed names.
void fillComboBoxItem(platform::PopupMenu* box, const QString& table, const QString& column);
void fillComboBoxItemOrderByID(platform::PopupMenu* box, const QString& table, const QString& column);
void fillListBoxItem(platform::ListBox* list, const QString& table, const QString& column);
// The display copy of a stored picture: size 1 to 5 fixes the width of a landscape picture
// (96, 300, 160, 140, 120) or the height of any other (64, 270, 150, 140, 120). A null image
// for no picture or another size.
QImage GetThumbnailForProduct(const QImage& picture, int size);

} // namespace ModUtil

Q_DECLARE_METATYPE(ModUtil::ListedRow)
