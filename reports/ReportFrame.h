// The frame every text report of the report window shares: the header lines, the filter line
// with its product filter clauses (values bound, never spliced into the SQL), the sort clauses,
// rules, and number cells that grow instead of cutting a figure.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <initializer_list>
#include <vector>

namespace platform {
class Window;
}

namespace ReportFrame {

// The four lines that open a report: the title, an empty line, the company and the print date.
QStringList header(const QString& title, const QDateTime& printDate);
// "Period : <first day> to <last day>", the days as SQL date text.
QString periodLine(const QDateTime& from, const QDateTime& to);
// The period's bounds for a date-time column, both included: the first day at 00:00:00 and the
// last at 23:59:59.
QVariantList periodBounds(const QDateTime& from, const QDateTime& to);

// SQL sums over the Invoice rows selected: the taxes each received (both, an empty column as
// none), and what its total holds besides them.
inline const QString kTaxesSum = QStringLiteral("sum(ifnull(TaxReceived, 0) + ifnull(Tax2Received, 0))");
inline const QString kNotTaxSum =
    QStringLiteral("sum(InvoiceTotal - ifnull(TaxReceived, 0) - ifnull(Tax2Received, 0))");

// The filters of the product filter page, each an "All ..." box beside a combo box.
enum class Filter { Family, Category, CustomField1, CustomField5, Supplier };

class ProductFilters {
  public:
    // Reads the named filters from the window's boxes, in the order given.
    ProductFilters(const platform::Window& window, std::initializer_list<Filter> filters);

    // "Family : F              Category : C              <label> : X ...": "ALL" for a ticked box,
    // else the combo box text, trimmed.
    QString line() const;
    // One " and casefold(<alias>.<column>) = ?" per unticked box, its value case-folded and
    // appended to params. The supplier is no product column: it shows in the line only.
    void appendClauses(QString& sql, QVariantList& params, const QString& alias) const;

  private:
    struct Value {
        Filter filter;
        bool all;
        QString text;
    };
    std::vector<Value> values_;
};

// The order clause of the first chosen sort button (by code, by description, by family and
// category), or the empty text when none is chosen. idLast adds the product ID as last key of
// the family order, so products of one family and category keep a fixed order.
QString sortClause(const platform::Window& window, const QString& alias, bool idLast = false);

// A rule of length "-".
QString rule(int length);
// A figure in a cell: padded as ModUtil::space pads, but never cut; a figure as wide as the
// cell or wider is shown whole with one separating blank, and the line grows.
QString numberCell(const QString& text, int width, int align);
// numberCell() appended to out.
void appendNumberCell(QString& out, QStringView text, int width, int align);
// The plain text of a number: digits with a leading minus, no grouping (a whole number in
// plain digits, any other in up to 15 significant digits).
QString numberText(double value);
// An amount as the reports write it: thousands grouped, two decimals ("-###,###,##0.00").
QString amountText(double amount);
// Characters from..from+count-1 of a text, counted from 1 in characters (not UTF-16 units).
QString chars(QStringView text, int from, int count);
int charCount(QStringView text);
// chars() of a text padded to a cell of width as ModUtil::space pads (text first), appended to
// out without a copy of the text when it holds no surrogate pair.
void appendCharsCell(QString& out, QStringView text, int from, int count, int width);

} // namespace ReportFrame
