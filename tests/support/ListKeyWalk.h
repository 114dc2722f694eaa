// Walks a list beside a form with real keys from its first row: Down three times, End, Home and a
// letter. After each key `reached` checks the row selected (and what the form shows for it);
// the walk itself checks that the focus stayed in the list, so each key reached the list.
#pragma once

#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

inline void walkListKeys(QTableView* view, int lastRow, const std::function<void(int row, const char* how)>& reached) {
    const auto key = [&](Qt::Key k, int row, const char* how) {
        QTest::keyClick(view, k);
        reached(row, how);
        EXPECT_TRUE(view->hasFocus()) << how << ": the focus stays in the list";
    };
    for (int n = 1; n <= 3; ++n)
        key(Qt::Key_Down, n, "Down");
    key(Qt::Key_End, lastRow, "End");
    key(Qt::Key_Home, 0, "Home");
    key(Qt::Key_X, 0, "a letter");
}
