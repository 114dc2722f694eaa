// The bare sides of the two dated lists of bought items (the stock layers created in a period,
// and the items of the pending purchase orders of a period): the report's select stepped
// directly and its text written the plain C++ way into a BareText, each day's date text made
// once, numbers read as numbers.
#pragma once

#include <QDate>
#include <sqlcipher/sqlite3.h>
#include <string>
#include <string_view>
#include <unordered_map>

#include "BareText.h"
#include "ReportBench.h"
#include "app/ModAppProperties.h"
#include "reports/WindowReport.h"

namespace BareItems {

inline std::string_view columnText(sqlite3_stmt* st, int c) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    return text ? std::string_view(text, size_t(sqlite3_column_bytes(st, c))) : std::string_view();
}

// The window's short date text of each stored day, made once per day of a run.
class Days {
  public:
    explicit Days(const WindowReport& w) : w_(w) {}
    std::string_view operator()(std::string_view stored) {
        if (stored.size() < 10)
            return {};
        const int y = digits(stored, 0, 4), m = digits(stored, 5, 2), d = digits(stored, 8, 2);
        const int key = y * 10000 + m * 100 + d;
        if (key == lastKey_)
            return *last_;
        auto found = texts_.find(key);
        if (found == texts_.end())
            found = texts_.emplace(key, w_.dateToString(QDateTime(QDate(y, m, d), QTime(0, 0))).toStdString())
                        .first;
        lastKey_ = key;
        last_ = &found->second;
        return *last_;
    }

  private:
    static int digits(std::string_view s, size_t from, size_t n) {
        int v = 0;
        for (size_t i = from; i < from + n; ++i)
            v = v * 10 + (s[i] - '0');
        return v;
    }
    const WindowReport& w_;
    std::unordered_map<int, std::string> texts_;
    int lastKey_ = -1;
    const std::string* last_ = nullptr;
};

// Which columns of the select hold what, and the head of the report.
struct Report {
    const char* title;
    const char* sql;
    int created, supplier, description, code, qty, unit;
    int order = -1; // the purchase order's number, when the list has one
};

inline constexpr Report kInventoryCreation{
    "Inventory Creation", ReportSql::kInventoryCreation, 3, 0, 4, 5, 1, 2};
inline constexpr Report kPendingOrders{
    "Purchase Order Report",
    "select a.id, a.creationdate, a.supplierName, b.productDescription, b.productcode, b.price, "
    "b.deliveredQty from PO a, POItem b where a.creationDate >= ? and a.creationDate <= ? and a.id = b.poid "
    "and a.status = 0 and b.status in (0,1,2,4)",
    1,
    2,
    3,
    4,
    6,
    5,
    0};

// The report's text over the window's period, into text.
inline void write(sqlite3* h, const Report& r, BareText& text) {
    const WindowReport& w = *WindowReport::instance();
    const bool orders = r.order >= 0;
    std::string out;
    auto line = [&] { text.takeLine(out); };
    bareHeader(text, r.title);
    const std::string from = w.fromDate.date().toString("yyyy-MM-dd").toStdString(),
                      to = w.toDate.date().toString("yyyy-MM-dd").toStdString();
    out = "Period : " + from + " to " + to;
    line();
    if (orders) {
        out = "PO State: Pending";
        line();
    }
    line();
    if (!orders)
        line();
    BareCell::pad(out, "Date", 14, 0);
    if (orders)
        BareCell::pad(out, "PO", 14, 0);
    BareCell::pad(out, "Supplier", 30, 0);
    BareCell::pad(out, ModAppProperties::Pref_NewDescriptionName.toStdString(), 30, 0);
    BareCell::pad(out, ModAppProperties::Pref_NewProductCodeName.toStdString(), 20, 0);
    BareCell::pad(out, "Qty", 12, 1);
    BareCell::pad(out, "Price", 12, 1);
    BareCell::pad(out, "Amount", 14, 1);
    line();
    const std::string rule(orders ? 151 : 140, '-');
    out = rule;
    line();

    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, r.sql, -1, &st, nullptr);
    const std::string first = from + " 00:00:00", last = to + " 23:59:59";
    sqlite3_bind_text(st, 1, first.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, last.c_str(), -1, SQLITE_STATIC);
    Days days(w);
    std::string poNumber;
    long long po = -1;
    long long totalQty = 0;
    double totalAmount = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        BareCell::pad(out, BareCell::chars(days(columnText(st, r.created)), 1, 10), 14, 0);
        if (orders) {
            const long long id = sqlite3_column_int64(st, r.order);
            if (id != po) {
                po = id;
                poNumber = "PO-";
                std::string digits;
                BareCell::integer(digits, id);
                poNumber.append(digits.size() < 7 ? 7 - digits.size() : 0, '0').append(digits);
            }
            BareCell::pad(out, poNumber, 14, 0);
        }
        BareCell::pad(out, BareCell::chars(columnText(st, r.supplier), 1, 27), 30, 0);
        BareCell::pad(out, BareCell::chars(columnText(st, r.description), 1, 27), 30, 0);
        BareCell::pad(out, columnText(st, r.code), 20, 0);
        const long long qty = sqlite3_column_int64(st, r.qty);
        const double unit = sqlite3_column_double(st, r.unit);
        BareCell::integerCell(out, qty, 12);
        BareCell::moneyCell(out, "", unit, 12);
        BareCell::moneyCell(out, "", double(qty) * unit, 14);
        line();
        totalQty += qty;
        totalAmount += double(qty) * unit;
    }
    sqlite3_finalize(st);
    out = rule;
    line();
    out.append(orders ? 108 : 94, ' ');
    BareCell::integerCell(out, totalQty, 12);
    out.append(12, ' ');
    BareCell::moneyCell(out, "", totalAmount, 14);
    line();
}

} // namespace BareItems
