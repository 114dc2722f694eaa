// Speed of one keystroke in the register's customer search over 100,000 customers (the search
// and the list filled), against the bare select it runs, the same select comparing A-Z only
// (as before every letter's case was folded), and the search as first written, with a scratch
// table of weights. Swedish names typed in capitals are searched too.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlcipher/sqlite3.h>

#include "BulkInsert.h"
#include "StartedApp.h"
#include "common/MenuBarMac.h"
#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "register/PosWindow_Behaviour.h"

namespace {

const int kCustomers = shopRows(100000);

// 40 first names and 250 last names: a first name names 2.5 % of the customers, and "berg"
// stands in four last names (1.6 %), as a real shop's names do; "öberg" in one (0.4 %), and
// a few first names hold letters outside A-Z.
const char* const kFirst[] = {"Anna",  "Bergit", "Erik",  "Lars",   "Karin",  "Nils",   "Eva",   "Olof",
                              "Maja",  "Johan",  "Sara",  "Per",    "Ingrid", "Anders", "Lena",  "Mats",
                              "Elin",  "Jonas",  "Sofia", "Henrik", "Linnea", "Oskar",  "Emma",  "Gustav",
                              "Klara", "Viktor", "Ida",   "Axel",   "Alva",   "Hugo",   "Tove",  "Emil",
                              "Stina", "Filip",  "Greta", "Arvid",  "Åsa",   "Albin",  "Frida", "Björn"};
QByteArray lastName(int n) {
    switch (n) {
    case 0:
        return "Berg";
    case 1:
        return "Lindberg";
    case 2:
        return "Bergman";
    case 3:
        return "Sandberg";
    case 4:
        return "Öberg";
    default:
        return "Family" + QByteArray::number(n);
    }
}

struct Shop : StartedApp {
    Shop() {
        sqlite3* h = db().handle();
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        Insert customer(h, "insert into Customers (ID, FirstName, LastName, Phone, Email, Company, Address, "
                           "credit, MarkDelete) values (?,?,?,?,?,?,'1 Main Street',?,?)");
        Insert search(h, "insert into SearchCustomerTable (id, weight) values (?, 0)");
        for (int id = 1; id <= kCustomers; ++id) {
            const QByteArray first = kFirst[id % 40];
            const QByteArray last = lastName((id / 40) % 250);
            customer.i(1, id)
                .t(2, first)
                .t(3, last)
                .t(4, "555-" + QByteArray::number(100000 + id))
                .t(5, first.toLower() + "." + QByteArray::number(id) + "@mail.test")
                .t(6, id % 10 == 0 ? "Company " + QByteArray::number(id % 997) : QByteArray())
                .d(7, id % 7)
                .i(8, id % 100 == 0 ? 1 : 0)
                .run();
            search.i(1, id).run();
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        PosWindow::instance()->Event_Open();
        logInAtRegister();
    }
};
std::unique_ptr<Shop> g_shop;

// One keystroke: the text changes from `before` to `after` and back, each change running the
// register's search and filling the list, as typing and deleting a letter does.
void keystrokes(benchmark::State& state, const QString& before, const QString& after) {
    PosWindow* w = PosWindow::instance();
    auto* field = w->control<platform::EditField>("EditFieldSearchCustomer");
    field->setText(before);
    bool forth = true;
    for (auto _ : state) {
        field->setText(forth ? after : before);
        forth = !forth;
    }
    field->setText(after);
    state.counters["listed"] = w->control<platform::ListBox>("ListBoxCustomer")->rowCount();
}
void BM_KeystrokeOneWord(benchmark::State& state) {
    keystrokes(state, "ber", "berg");
}
void BM_KeystrokeTwoWords(benchmark::State& state) {
    keystrokes(state, "anna ber", "anna berg");
}
void BM_KeystrokeSwedish(benchmark::State& state) {
    keystrokes(state, QString::fromUtf8("ÅSA ÖBER"), QString::fromUtf8("ÅSA ÖBERG"));
}

// Steps a prepared select to its end, reading the seven columns of each row, and finalizes it;
// answers the number of rows.
int readRows(sqlite3_stmt* st) {
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < 7; ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

// The register's select alone, stepped with every column read; with asciiOnly, the same select
// without casefold(), so that LIKE ignores the case of A-Z only.
void bareSelect(benchmark::State& state, const QString& text, bool asciiOnly = false) {
    sqlite3* h = g_shop->db().handle();
    QVariantList params;
    QString sql = posbehaviour::customerSearchSql(text, params);
    if (asciiOnly)
        sql.replace(QStringLiteral("casefold("), QStringLiteral("("));
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr);
        for (int i = 0; i < params.size(); ++i) {
            const QByteArray p = params[i].toString().toUtf8();
            sqlite3_bind_text(st, i + 1, p.constData(), static_cast<int>(p.size()), SQLITE_TRANSIENT);
        }
        rows = readRows(st);
    }
    state.counters["listed"] = rows;
}
void BM_BareSelectOneWord(benchmark::State& state) {
    bareSelect(state, "berg");
}
void BM_BareSelectTwoWords(benchmark::State& state) {
    bareSelect(state, "anna berg");
}
void BM_BareSelectSwedish(benchmark::State& state) {
    bareSelect(state, QString::fromUtf8("ÅSA ÖBERG"));
}
void BM_AsciiOnlySelectOneWord(benchmark::State& state) {
    bareSelect(state, "berg", true);
}
void BM_AsciiOnlySelectTwoWords(benchmark::State& state) {
    bareSelect(state, "anna berg", true);
}

// The search as first written: every weight reset and committed, a select and an update of
// the weights per column and word, a commit, then the join on the weights.
void BM_ScratchTableTwoWords(benchmark::State& state) {
    sqlite3* h = g_shop->db().handle();
    const auto addWeight = [h](const QString& select, int points) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, select.toUtf8().constData(), -1, &st, nullptr);
        QStringList ids;
        while (sqlite3_step(st) == SQLITE_ROW)
            ids << QString::number(sqlite3_column_int(st, 0));
        sqlite3_finalize(st);
        if (ids.isEmpty())
            return;
        sqlite3_exec(h,
                     ("update searchCustomerTable set weight = weight + " + QString::number(points) +
                      " where id in (" + ids.join(',') + ")")
                         .toUtf8()
                         .constData(),
                     nullptr, nullptr, nullptr);
    };
    const std::pair<const char*, int> columns[] = {
        {"lastName", 5}, {"FirstName", 5}, {"Phone", 1}, {"email", 1}, {"Company", 1}};
    int rows = 0;
    for (auto _ : state) {
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "update SearchCustomerTable set weight = 0", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        for (const QString& word : {QStringLiteral("ANNA"), QStringLiteral("BERG")})
            for (const auto& [column, bonus] : columns)
                addWeight(QString("select id from Customers where upper(%1) like '%%2%' and MarkDelete = 0")
                              .arg(QLatin1String(column), word),
                          static_cast<int>(word.size()) + bonus);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(
            h,
            "Select a.ID, a.FirstName, a.LastName, a.Phone, a.Email, a.Address, a.credit  from "
            "Customers a, searchCustomerTable b where a.id = b.id and b.weight > 0 and b.weight "
            "order by b.weight desc",
            -1, &st, nullptr);
        rows = readRows(st);
    }
    state.counters["listed"] = rows;
}

} // namespace

BENCHMARK(BM_KeystrokeOneWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSelectOneWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeTwoWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSelectTwoWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AsciiOnlySelectOneWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AsciiOnlySelectTwoWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeSwedish)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSelectSwedish)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScratchTableTwoWords)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    return runWithShop(argc, argv, g_shop, [] {
        PosWindow::destroyInstance();
        MenuBarMac::destroyInstance();
    });
}
