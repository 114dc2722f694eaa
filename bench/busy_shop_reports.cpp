// Speed of the reports on the busy shop's file (bench/LargeShop.h: 100,000 products, 400,000
// stock layers, 500,000 invoices with 2,000,000 sold lines), at the application's own page cache,
// each against the selects it needs stepped directly; the bare sides of the sales and inventory
// creation reports also build their text the plain C++ way, checked equal to the report's. The
// period is 2024, which holds every invoice and layer of the file.
#include <QApplication>
#include <QLocale>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <string>

#include "BareItemReports.h"
#include "BareText.h"
#include "LargeShop.h"
#include "ReportBench.h"
#include "StartedApp.h"
#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "platform/CheckBox.h"
#include "platform/EditField.h"
#include "platform/RadioButton.h"
#include "reports/ReportFrame.h"
#include "reports/ReportUsers.h"
#include "reports/SalesReportText.h"
#include "reports/WindowReport.h"

namespace {

// Times each report twice over one shared shop: once through the report window, once by working
// straight on the database connection. Most bare sides only step the report's select with the
// period's bounds; the sales side rebuilds the whole printed text line by line, and the inventory
// creation side has its text written by a helper. After their runs, both sides of these two
// reports hand over their text under the same report name. The benchmarks share the window and its
// settings, so one that depends on a changeable option sets it first.
const char* kFrom = "2024-01-01 00:00:00";
const char* kTo = "2024-12-31 23:59:59";

// The application started on a copy of the kept shop, with the report window set up as a
// person runs these reports: every filter "ALL", no stock limit, sorted by code.
struct Shop {
    // Declared before the application, because members are destroyed in reverse order: the folder
    // copy must outlast the App that works on it.
    LargeShop::Copy copy;
    std::unique_ptr<App> app;
    Shop() {
        app = std::make_unique<App>(copy.path());
        app->Event_Open();
        holdPrintDate();
        WindowReport& w = *WindowReport::instance();
        w.sign = "$";
        w.fromDate = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
        w.toDate = QDateTime(QDate(2024, 12, 31), QTime(0, 0));
        for (const char* box :
             {"CheckBoxOptionFamily", "CheckBoxOptionCategory", "CheckBoxOptionCustomizeField",
              "CheckBoxOptionCustomizeField5", "CheckBoxOptionSupplier"})
            w.control<platform::CheckBox>(box)->setValue(true);
        w.control<platform::CheckBox>("CheckBoxOptionStockCount")->setValue(false);
        w.control<platform::RadioButton>("rbSortByCode")->setValue(true);
    }
    // The report window goes first, while the application is still open; the App object is
    // released last, after its close event and after the register window has gone.
    ~Shop() {
        WindowReport::destroyInstance();
        app->Event_Close();
        PosWindow::destroyInstance();
        app.reset();
    }
    Shop(const Shop&) = delete;
    Shop& operator=(const Shop&) = delete;
};

// Filled by runWithShop before the first benchmark and emptied after the last. The benchmarks use
// it without a check, so none of them may run outside that span.
std::unique_ptr<Shop> g_shop;

// Hands every select the same two bounds, the start and the end of the period, and steps them one
// after another on the application's own connection.
void bare(std::initializer_list<const char*> selects) {
    for (const char* sql : selects)
        stepSelect(g_shop->app->posDB->handle(), sql, {kFrom, kTo});
}

// The box keeps its value between benchmarks, and both stock reports run through viewStock_1, so
// each sets it before its runs and does not rely on the order they run in.
void combine(bool on) {
    WindowReport::instance()->control<platform::CheckBox>("CheckBoxOptionStockCombineItem")->setValue(on);
}

void BM_Sales(benchmark::State& s) {
    runReport(s, &WindowReport::viewSalesReport);
    checkViewText(s, "Sales");
}

// The time of day in the locale's short form, made from the format read once: hours, minutes,
// seconds with or without a leading zero, AM/PM, quoted and other literal text.
class TimeText {
  public:
    // Cuts the format into parts once, so that append only walks a list. A run of one letter
    // becomes one part with its length as width: "h:mm AP" gives h of width 1, ":", m of width 2,
    // a space and an upper-case marker.
    TimeText() {
        const QString f = QLocale::system().timeFormat(QLocale::ShortFormat);
        twelve_ = f.contains(QLatin1Char('a'), Qt::CaseInsensitive);
        for (qsizetype i = 0; i < f.size();) {
            const QChar c = f[i];
            qsizetype n = 1;
            while (i + n < f.size() && f[i + n] == c)
                ++n;
            if (c == 'h' || c == 'H' || c == 'm' || c == 's') {
                parts_.push_back({char(c.unicode()), int(n), {}});
            } else if (c == 'a' || c == 'A') {
                const bool upper = c == 'A';
                // "AP" is one marker written with two letters, so both are consumed; a lone "A"
                // yields the same part.
                if (i + 1 < f.size() && f[i + 1].toLower() == 'p')
                    n = 2;
                parts_.push_back({upper ? 'A' : 'a', 0, {}});
            } else if (c == '\'') {
                // Quoted text is kept without its quotes, and a missing closing quote takes the
                // rest of the format. With quotes at 2 and 4, one character is kept and n becomes
                // 3, which steps past both quotes.
                const qsizetype end = f.indexOf(QLatin1Char('\''), i + 1);
                parts_.push_back({0, 0, f.mid(i + 1, (end < 0 ? f.size() : end) - i - 1).toStdString()});
                n = (end < 0 ? f.size() : end + 1) - i;
            } else {
                parts_.push_back({0, 0, f.mid(i, n).toStdString()});
            }
            i += n;
        }
    }
    void append(std::string& out, int h, int m, int sec) const {
        for (const Part& p : parts_) {
            // Stays -1 for markers and literal text, which tells them apart from a number that is
            // 0.
            int v = -1;
            if (p.kind == 'h')
                v = twelve_ ? (h % 12 == 0 ? 12 : h % 12) : h;
            else if (p.kind == 'H')
                v = h;
            else if (p.kind == 'm')
                v = m;
            else if (p.kind == 's')
                v = sec;
            if (v >= 0) {
                // The tens digit is written when the format asks for two digits or the value needs
                // them: 9 gives "9" at width 1 and "09" at width 2. Values must stay below 100.
                if (p.width >= 2 || v >= 10)
                    out += char('0' + v / 10);
                out += char('0' + v % 10);
            } else if (p.kind == 'A' || p.kind == 'a') {
                out += h < 12 ? (p.kind == 'A' ? "AM" : "am") : (p.kind == 'A' ? "PM" : "pm");
            } else {
                out += p.text;
            }
        }
    }

  private:
    struct Part {
        // One of h, H, m or s for a number, A or a for the day-half marker, and 0 for literal
        // text, the only kind that uses the text field.
        char kind;
        int width;
        std::string text;
    };
    std::vector<Part> parts_;
    bool twelve_ = false;
};

// The sales report's text made the plain way from its select: the same lines, cells and sums,
// numbers read as numbers, each day's date text made once, user names read once, the text kept
// once in blocks. Its lines and bytes are counted, and its text checked, as the report's are.
void BM_SalesBareSql(benchmark::State& s) {
    const PeakMemory peak(s);
    WindowReport& w = *WindowReport::instance();
    const std::string sign = w.sign.toStdString();
    const std::string prefix = ModAppProperties::Pref_InvoicePrefix.toStdString();
    const TimeText time;
    BareText text;
    for (auto _ : s) {
        // Started afresh in each run, so what is checked after the loop is the text of the last
        // run alone.
        text = BareText();
        std::string out;
        // Passes the finished line on. The code that follows goes on appending to out without
        // clearing it, so takeLine has to leave it empty; calling this twice in a row gives a
        // blank line.
        auto line = [&] { text.takeLine(out); };
        // The head and the heading are a few fixed lines.
        QStringList head = ReportFrame::header("Sales Report", WindowReport::now());
        head << SalesReportText::periodLineWithTimes(w.fromDate, w.toDate) << QString();
        for (const QString& h : head) {
            out = h.toStdString();
            line();
        }
        for (auto [title, width, align] : {std::tuple{"#", 5, 0},
                                           {"Date", 25, 0},
                                           {"Invoice #", 15, 0},
                                           {"Employee", 20, 0},
                                           {"Pay by", 15, 0},
                                           {"Card Number", 20, 0},
                                           {"Ref Code", 10, 0},
                                           {"Received", 15, 1},
                                           {"Profits", 17, 1}})
            BareCell::pad(out, title, width, align);
        line();
        // 142 is the sum of the nine column widths in the heading above; a changed width has to be
        // carried over here and into the spacing of the closing lines.
        const std::string rule(142, '-');
        out = rule;
        line();

        sqlite3* h = g_shop->app->posDB->handle();
        // The users' labels tell same-named and deleted users apart by rules of their own; a
        // few users, read once a run as the report reads them.
        std::map<int, std::string> users;
        for (const ReportUsers::User& u : ReportUsers::all())
            users[static_cast<int>(u.id)] = u.label.toStdString();
        // Fills out but does not end the line; the caller does. The first 45 spaces cover number,
        // date and invoice (5 + 25 + 15), the label stands under Employee, and the next 45 cover
        // payment, card and code (15 + 20 + 10), so the sums fall under Received and Profits.
        auto closing = [&](const char* label, double received, double profit) {
            out.append(45, ' ');
            BareCell::pad(out, label, 20, 1);
            out.append(45, ' ');
            std::string amount;
            BareCell::money(amount, sign, received);
            BareCell::pad(out, amount, 15, 1);
            amount.clear();
            BareCell::money(amount, sign, profit);
            BareCell::pad(out, amount, 17, 1);
        };
        // The names the report gives payment methods, made once for the run.
        std::string payNames[10];
        for (int type = 0; type < 10; ++type)
            payNames[type] = ModUtil::getPaymentTypeString(type).toStdString();
        // Returns a view into payNames, so no text is copied per row; the view holds only while
        // the array of this run lives. A type outside 0 to 9 gives an empty name.
        auto payName = [&payNames](int type) -> std::string_view {
            return type >= 0 && type < 10 ? std::string_view(payNames[type]) : std::string_view();
        };
        struct Payment {
            int type;
            double amount;
        };
        std::vector<Payment> payments;
        std::string card, approval, dayText, cell;
        // Plain characters without a terminating zero: the first 10 of a stored time are its date,
        // all 19 its date and time. They are therefore compared and converted with explicit
        // lengths.
        char day[10] = {}, created[19] = {};
        bool any = false;
        int counter = 1;
        double dayReceived = 0, dayProfit = 0, received = 0, profit = 0;
        sqlite3_stmt* st = nullptr;
        // Prepared and finalized within the run, so the time measured includes compiling the
        // select. The bounds are string literals that outlive the statement, which is what
        // SQLITE_STATIC requires.
        sqlite3_prepare_v2(h, ReportSql::kSales, -1, &st, nullptr);
        sqlite3_bind_text(st, 1, kFrom, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, kTo, -1, SQLITE_STATIC);
        int rc = sqlite3_step(st);
        // The loop has no step of its own: the row at hand is already loaded, and the payment loop
        // below moves on to the first row of the next invoice.
        while (rc == SQLITE_ROW) {
            const sqlite3_int64 id = sqlite3_column_int64(st, 0);
            // The row's texts are copied: stepping on to its payment rows frees them.
            const unsigned char* stored = sqlite3_column_text(st, 1);
            std::memcpy(created, stored,
                        std::min<size_t>(sizeof created, stored ? size_t(sqlite3_column_bytes(st, 1)) : 0));
            const int payType = sqlite3_column_int(st, 2);
            const char* cardText = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
            const char* approvalText = reinterpret_cast<const char*>(sqlite3_column_text(st, 4));
            card = cardText ? cardText : "";
            approval = approvalText ? approvalText : "";
            const double total = sqlite3_column_double(st, 5), margin = sqlite3_column_double(st, 6);
            const int user = sqlite3_column_int(st, 7);
            // A new date closes the day before it: a blank line, the sub total, two blank lines,
            // then sums and numbering start again. This counts on invoices of one day arriving
            // together; the any flag keeps the first invoice from closing a day that never began.
            if (any && std::memcmp(day, created, sizeof day) != 0) {
                line();
                closing("Sub Total", dayReceived, dayProfit);
                line();
                line();
                line();
                dayReceived = dayProfit = 0;
                counter = 1;
            }
            if (!any || std::memcmp(day, created, sizeof day) != 0) {
                std::memcpy(day, created, sizeof day);
                dayText = w.dateToString(
                               QDateTime(QDate::fromString(QString::fromLatin1(created, 10), "yyyy-MM-dd"),
                                         QTime(0, 0)))
                              .toStdString();
            }
            any = true;
            // The invoice's payment rows follow it.
            payments.clear();
            // Starts on the row already loaded, since the invoice's first row also carries its
            // first payment; a null in column 8 means the row has none. Three payment rows take
            // three steps and leave the statement on the next invoice, so the invoice's own
            // columns must be read before this.
            for (; rc == SQLITE_ROW && sqlite3_column_int64(st, 0) == id; rc = sqlite3_step(st))
                if (sqlite3_column_type(st, 8) != SQLITE_NULL)
                    payments.push_back({sqlite3_column_int(st, 9), sqlite3_column_double(st, 10)});
            std::string_view payBy = payName(payType);
            bool withCard = true, breakdown = false;
            // Type 6 takes its wording from the payment rows. One payment shows its own name with
            // the card cells; several show "Payment By:" with blank card cells and a line for each
            // below; none leaves the payment and card cells blank.
            if (payType == 6) {
                withCard = payments.size() == 1;
                breakdown = payments.size() > 1;
                payBy = payments.empty() ? "" : breakdown ? "Payment By:" : payName(payments[0].type);
            }
            // Each amount goes into two pairs of sums: the day's, which are reset at a change of
            // date, and the report's, which run to the end.
            dayReceived += total;
            dayProfit += margin;
            received += total;
            profit += margin;
            char number[24];
            BareCell::pad(out,
                          std::string_view(number, std::to_chars(number, number + 24, counter).ptr - number),
                          5, 0);
            cell = dayText;
            cell += ' ';
            // Reads the digits at their fixed places in "yyyy-MM-dd HH:mm:ss": for "2024-03-05
            // 14:07:09", places 11 and 12 give 14, 14 and 15 give 7, and 17 and 18 give 9.
            time.append(cell, (created[11] - '0') * 10 + created[12] - '0',
                        (created[14] - '0') * 10 + created[15] - '0',
                        (created[17] - '0') * 10 + created[18] - '0');
            BareCell::pad(out, cell, 25, 0);
            cell.clear();
            if (!prefix.empty())
                (cell = prefix) += '-';
            const char* end = std::to_chars(number, number + 24, id).ptr;
            // Pads the number to seven digits: 4242 becomes "0004242". The lower limit of 0 lets a
            // longer number through uncut, where a negative count would turn into a huge size.
            cell.append(size_t(std::max<ptrdiff_t>(0, 7 - (end - number))), '0');
            cell.append(number, size_t(end - number));
            BareCell::pad(out, cell, 15, 0);
            const auto userName = users.find(user);
            BareCell::pad(
                out, userName == users.end() ? std::string_view("User Not Found") : userName->second, 20, 0);
            BareCell::pad(out, payBy, 15, 0);
            // Masks all but the last four characters, so "1234567890" becomes "******7890"; four
            // or fewer are shown as they are. When the card is not wanted, both cells are still
            // padded, which keeps the amounts in their columns.
            auto cardCells = [&](bool with) {
                cell.clear();
                if (with && card.size() > 4)
                    cell.append(card.size() - 4, '*').append(card, card.size() - 4);
                else if (with)
                    cell = card;
                BareCell::pad(out, cell, 20, 0);
                BareCell::pad(out, with ? approval : std::string(), 10, 0);
            };
            cardCells(withCard);
            cell.clear();
            BareCell::money(cell, sign, total);
            BareCell::pad(out, cell, 15, 1);
            cell.clear();
            BareCell::money(cell, sign, margin);
            BareCell::pad(out, cell, 17, 1);
            line();
            ++counter;
            if (breakdown)
                for (const Payment& p : payments) {
                    // 65 is the width of the four columns before the payment name (5 + 25 + 15 +
                    // 20). The opening bracket then shifts the cells of this line one place to the
                    // right.
                    out.append(65, ' ');
                    out += '(';
                    BareCell::pad(out, payName(p.type), 15, 0);
                    // Card and approval were copied from the invoice's first row, so every payment
                    // line shows the same ones, except types 0 and 7, which leave them blank.
                    cardCells(p.type != 0 && p.type != 7);
                    cell.clear();
                    BareCell::money(cell, sign, p.amount);
                    BareCell::pad(out, cell, 15, 1);
                    out += ')';
                    line();
                }
        }
        sqlite3_finalize(st);
        // The last day has no change of date after it to close it, so its sub total is written
        // here. Without any invoice this is skipped, while the rule and the total below are still
        // written.
        if (any) {
            line();
            closing("Sub Total", dayReceived, dayProfit);
            line();
            line();
            line();
        }
        out = rule;
        line();
        closing("Sales Total", received, profit);
        line();
    }
    checkBareText(s, "Sales", text);
}
void BM_Tax(benchmark::State& s) {
    runReport(s, &WindowReport::viewTax);
}
void BM_TaxBareSql(benchmark::State& s) {
    for (auto _ : s)
        bare({ReportSql::kTax});
}
void BM_StockPerCost(benchmark::State& s) {
    // Asks for uncombined lines, to match the select that the bare side steps.
    combine(false);
    runReport(s, &WindowReport::viewStock_1);
}
void BM_StockPerCostBareSql(benchmark::State& s) {
    for (auto _ : s)
        bare({ReportSql::kStockPerCost});
}
void BM_StockCombined(benchmark::State& s) {
    combine(true);
    runReport(s, &WindowReport::viewStock_1);
}
void BM_StockCombinedBareSql(benchmark::State& s) {
    for (auto _ : s)
        bare({ReportSql::kStockCombined});
}
void BM_CountSheet(benchmark::State& s) {
    runReport(s, &WindowReport::viewCountSheet_1);
}
void BM_CountSheetBareSql(benchmark::State& s) {
    for (auto _ : s)
        bare({ReportSql::kCountSheet});
}
void BM_ProductCollection(benchmark::State& s) {
    runReport(s, &WindowReport::viewProductionCollection);
}
void BM_ProductCollectionBareSql(benchmark::State& s) {
    for (auto _ : s)
        bare({ReportSql::kProductCollection});
}
void BM_InventoryCreation(benchmark::State& s) {
    runReport(s, &WindowReport::viewInventory);
    checkViewText(s, "InventoryCreation");
}
void BM_InventoryCreationBareSql(benchmark::State& s) {
    BareText text;
    for (auto _ : s) {
        // As in the sales report, a new text for each run leaves only the last run's to be
        // checked.
        text = BareText();
        BareItems::write(g_shop->app->posDB->handle(), BareItems::kInventoryCreation, text);
    }
    checkBareText(s, "InventoryCreation", text);
}

} // namespace

// Each name listed has its two functions above, such as BM_Tax and BM_TaxBareSql for Tax, so a new
// report needs both before it is added here.
REPORT_PAIR(Sales);
REPORT_PAIR(Tax);
REPORT_PAIR(StockPerCost);
REPORT_PAIR(StockCombined);
REPORT_PAIR(CountSheet);
REPORT_PAIR(ProductCollection);
REPORT_PAIR(InventoryCreation);

int main(int argc, char** argv) {
    // No wind-up function is passed: the shop's destructor already takes down the report window
    // and the register window.
    return runWithShop(argc, argv, g_shop);
}
