// What the register benchmarks share: a cash sale of one to n products (IDs 1 to n, two of each
// at 9.99) put on the register's lines with its totals, and the keyed open of a shop's file.
#pragma once

#include <QDir>
#include <QStringList>
#include <benchmark/benchmark.h>

#include "app/Schema.h"
#include "app/Secrets.h"
#include "model/RegisterLine.h"
#include "platform/Database.h"
#include "platform/ListBox.h"
#include "register/PosWindow.h"

inline void fillCashSale(PosWindow& w, int lines) {
    auto* box = w.control<platform::ListBox>("ListBoxLine");
    box->deleteAllRows();
    for (int i = 0; i < lines; ++i) {
        box->addRow(QStringList{});
        w.rl->setProductID(i, i + 1);
        w.rl->setProductCode(i, "P" + QString::number(i + 1));
        w.rl->setQty(i, 2);
        w.rl->setSellingPrice(i, 9.99);
        w.rl->setLineTotal(i, 19.98);
    }
    w.posTotal = platform::Currency(19.98 * lines);
    w.posSubtotal = w.posTotal;
    w.posPayment = w.posPaymentCash = w.posTotal;
    w.posPaymentOther = w.posPaymentCredit = platform::Currency();
}

// Opens the application folder's file with the key (the key derivation and the first read) and
// reads CompanyInfo, once per iteration.
inline void keyedOpens(benchmark::State& state, const QString& folder) {
    const QString path = QDir(folder).filePath(Schema::DatabaseFile);
    for (auto _ : state) {
        platform::Database db;
        db.setDatabaseFile(path);
        db.setEncryptionKey(Secrets::dbKey());
        if (!db.connect())
            state.SkipWithError("the file does not open");
        benchmark::DoNotOptimize(db.sqlSelect("select * from CompanyInfo"));
    }
}
