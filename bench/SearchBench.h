// The register's weighted search as the cashier starts it, and its own statement stepped bare:
// the same text and bound values prepared once and stepped directly, each row's fields read as
// UTF-8, the barcode and top-two rules applied to the rows and the listed rows ordered by
// weight, as a plain engineer keeps a result without record sets, hits or a list.
#pragma once

#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>
#include <string>
#include <vector>

#include "platform/CaseFold.h"
#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "register/PosWindow.h"
#include "register/PosWindow_Behaviour.h"

// The register's search for the words, once per iteration; "listed" counts the rows shown.
inline void searchRegister(benchmark::State& state, const QString& words) {
    PosWindow* w = PosWindow::instance();
    w->control<platform::EditField>("EditFieldSearchTerm")->setText(words);
    for (auto _ : state)
        w->searchProduct();
    state.counters["listed"] = w->control<platform::ListBox>("ListBoxSearch")->rowCount();
}

// The search's statement for the words stepped directly on the connection, once per iteration.
inline void searchStatementBare(benchmark::State& state, sqlite3* h, const QString& words) {
    const QString folded = platform::foldCase(words.trimmed());
    const posbehaviour::ProductSearchStatement statement = posbehaviour::productSearchStatement(folded);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, statement.sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(h));
        return;
    }
    std::vector<QByteArray> values;
    for (const QVariant& v : statement.params)
        values.push_back(v.toString().toUtf8());
    std::vector<std::string> barcodeWords;
    for (const QString& word : statement.words)
        barcodeWords.push_back(word.toStdString());
    struct Row {
        std::string cells[6];
        std::string barcode;
        int weight;
        bool hidden, deleted, filtered;
    };
    const auto text = [st](int c) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(st, c))) : std::string();
    };
    size_t listedCount = 0;
    for (auto _ : state) {
        for (int i = 0; i < static_cast<int>(values.size()); ++i)
            sqlite3_bind_text(st, i + 1, values[i].constData(), static_cast<int>(values[i].size()),
                              SQLITE_STATIC);
        std::vector<Row> rows;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            Row& r = rows.emplace_back();
            for (int c = 0; c < 6; ++c)
                r.cells[c] = text(c);
            r.deleted = sqlite3_column_int(st, 7) != 0;
            r.hidden = sqlite3_column_int(st, 6) != 0 || r.deleted;
            r.barcode = text(8);
            r.weight = sqlite3_column_int(st, 9);
            r.filtered = sqlite3_column_int(st, 10) == 0 || sqlite3_column_int(st, 11) == 0;
        }
        if (rc != SQLITE_DONE)
            state.SkipWithError(sqlite3_errmsg(h));
        sqlite3_reset(st);
        for (const std::string& word : barcodeWords) {
            int live = 0;
            for (const Row& r : rows)
                live += r.barcode == word && !r.deleted;
            if (live == 1)
                for (Row& r : rows)
                    r.weight += r.barcode == word ? 100 : 0;
        }
        int top = 0, topCount = 0, second = 0;
        for (const Row& r : rows) {
            if (r.weight > top) {
                second = top;
                top = r.weight;
                topCount = 1;
            } else if (r.weight == top) {
                ++topCount;
            } else if (r.weight > second) {
                second = r.weight;
            }
        }
        const bool single = topCount == 1 && top - second > 50 && folded.size() > 6;
        std::vector<const Row*> listed;
        for (const Row& r : rows)
            if (r.weight > 0 && !r.hidden && !r.filtered && (!single || r.weight == top))
                listed.push_back(&r);
        std::stable_sort(listed.begin(), listed.end(),
                         [](const Row* a, const Row* b) { return a->weight > b->weight; });
        benchmark::DoNotOptimize(listed.data());
        listedCount = listed.size();
    }
    sqlite3_finalize(st);
    state.counters["listed"] = static_cast<double>(listedCount);
}
