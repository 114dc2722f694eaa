// Tests of the list box: row store, width strings, selection, mouse and key events, painting
// hooks, sorting and cell editing, on Qt's offscreen platform.
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

#include "platform/ContextMenu.h"
#include "platform/ListBox.h"

using platform::ListBox;

namespace {

// A shown list box of a known size, closed when the test ends.
class ListBoxTest : public ::testing::Test {
  protected:
    // Events are processed after show() so the layout has settled before a test reads viewport
    // sizes or cell positions; the mouse helpers below aim by those numbers.
    void SetUp() override {
        lb.resize(445, 363);
        lb.show();
        QApplication::processEvents();
    }
    void TearDown() override { lb.close(); }

    // Centre of cell (row, column) in the view's viewport.
    QPoint cellCentre(int row, int column) const {
        // The result is in viewport coordinates, so it moves with scrolling and with the column
        // widths in force at the time of the call. Anything that works in the list's own
        // coordinates has to map it first, as the paint test does.
        QTableView* v = lb.view();
        return {v->columnViewportPosition(column) + v->columnWidth(column) / 2,
                v->rowViewportPosition(row) + v->rowHeight(row) / 2};
    }
    // The event goes straight to the viewport and is handled before sendEvent returns, so a test
    // can check the outcome on the next line. buttons() states what is still held after the event:
    // the left button for a press or double click, nothing for a release.
    void mouse(QEvent::Type type, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* vp = lb.view()->viewport();
        QMouseEvent e(type, QPointF(at), QPointF(vp->mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, mods);
        QApplication::sendEvent(vp, &e);
    }
    void click(int row, int column, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // The centre is worked out again for the release, so if the press moves rows or columns,
        // the release still lands on the same row and column numbers.
        mouse(QEvent::MouseButtonPress, cellCentre(row, column), mods);
        mouse(QEvent::MouseButtonRelease, cellCentre(row, column), mods);
    }
    // Only the press is sent, and to the view rather than the viewport. The text is passed
    // separately because a key and the text it types are two things: the arrow keys below carry an
    // empty text.
    void key(int qtKey, const QString& text = QString()) {
        QKeyEvent e(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QApplication::sendEvent(lb.view(), &e);
    }
    // Rows go after those already there, each with its string in column 0 and the other cells
    // empty.
    void fill(const QStringList& firstCells) {
        for (const QString& s : firstCells)
            lb.addRow(s);
    }

    ListBox lb;
};

TEST_F(ListBoxTest, RowStoreKeepsCellsTagsAndOrderThroughInsertAndRemove) {
    lb.setColumnCount(21);
    EXPECT_EQ(-1, lb.lastIndex());
    lb.addRow("a");
    lb.addRow(QStringList{"b", "B1", "B2"});
    lb.insertRow(0, "first");
    // lastIndex() tells where the latest added row landed, not which row is last: after the insert
    // at 0 the list holds three rows and the answer is 0. The insert at 99 lands at 3, behind rows
    // 0 to 2.
    EXPECT_EQ(0, lb.lastIndex());
    lb.insertRow(99, "last"); // past the end appends
    EXPECT_EQ(3, lb.lastIndex());
    // Row 2 is "b" by now. Column 20 is the last of the 21 set above and column 30 lies beyond
    // them, yet its text has to be kept too.
    lb.setCell(2, 20, "hidden data");
    lb.setCellTag(2, 5, 42);
    lb.setRowTag(2, QString("row tag"));
    lb.setCell(2, 30, "beyond the columns");

    ASSERT_EQ(4, lb.rowCount());
    EXPECT_EQ(4, lb.listCount());
    const QStringList col0{"first", "a", "b", "last"};
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(col0[r], lb.cell(r, 0)) << r;
    EXPECT_EQ("B2", lb.cell(2, 2));
    EXPECT_EQ("", lb.cell(1, 7)); // appended rows have empty cells

    // Removing "a" moves "b" from row 2 to row 1, and its cells, its cell tag and its row tag must
    // all move along. Row 0 was given no tag, so reading one there gives an invalid QVariant.
    lb.removeRow(1);
    ASSERT_EQ(3, lb.rowCount());
    EXPECT_EQ("b", lb.cell(1, 0));
    EXPECT_EQ("hidden data", lb.cell(1, 20));
    EXPECT_EQ("beyond the columns", lb.cell(1, 30));
    EXPECT_EQ(42, lb.cellTag(1, 5).toInt());
    EXPECT_EQ("row tag", lb.rowTag(1).toString());
    EXPECT_FALSE(lb.cellTag(0, 5).isValid());

    // Outside the rows: empty reads, ignored writes, nothing added.
    lb.setCell(3, 0, "x");
    lb.setCell(-1, 0, "x");
    lb.removeRow(7);
    EXPECT_EQ(3, lb.rowCount());
    // Rows 0 to 2 exist, so 3 is the first index past the end. The text written there a moment ago
    // must be dropped, not held back for a row added later.
    EXPECT_EQ("", lb.cell(3, 0));
    EXPECT_EQ("", lb.cell(0, -1));
    EXPECT_FALSE(lb.rowTag(-1).isValid());

    lb.deleteAllRows();
    EXPECT_EQ(0, lb.rowCount());
    EXPECT_EQ(-1, lb.listIndex());
}

TEST_F(ListBoxTest, RowsMadeAsideReplaceEveryRowInOneChange) {
    lb.setColumnCount(3);
    lb.addRow(QStringList{"old", "row"});
    // The row is selected before onChange is set, so the count starts at 0 and the one change seen
    // later comes from setRows alone.
    lb.setListIndex(0);
    int changes = 0;
    lb.onChange = [&] { ++changes; };

    // Rows are filled outside the list: append() starts a row, and setText() takes just a column
    // and writes to the row appended last. The columns 0 and 4 go to the first row, column 1 to
    // the second, and the list shows none of it until setRows.
    ListBox::Rows rows = lb.newRows();
    rows.append();
    rows.setText(0, "Smörgåsbord");
    rows.setText(4, "past the columns");
    rows.append();
    rows.setText(1, "Ελληνικά");
    EXPECT_EQ(rows.count(), 2);
    lb.setColumnCount(6); // the rows get the columns shown when they go in
    // The spies are set up after the column count changes, so they count only what setRows makes
    // the model emit: one reset, and no insert signal per row.
    QSignalSpy resets(lb.view()->model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(lb.view()->model(), &QAbstractItemModel::rowsInserted);
    // The rows are moved into the list, so this variable must not be read afterwards.
    lb.setRows(std::move(rows));

    ASSERT_EQ(lb.rowCount(), 2);
    EXPECT_EQ(lb.cell(0, 0), "Smörgåsbord");
    EXPECT_EQ(lb.cell(0, 4), "past the columns");
    EXPECT_EQ(lb.cell(1, 0), "");
    EXPECT_EQ(lb.cell(1, 1), "Ελληνικά");
    // Column 5 is the last of the six and neither row wrote to it. A cell object must still be
    // there, although the rows were begun while the list had three columns.
    ASSERT_NE(lb.cellAt(1, 5), nullptr);
    EXPECT_EQ(lb.lastIndex(), 1);
    EXPECT_EQ(lb.listIndex(), -1) << "the selection goes with the old rows";
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(inserts.size(), 0);

    // An empty set of rows empties the list. The selection was already gone, so onChange has
    // nothing to report and the count stays at 1.
    lb.setRows(lb.newRows());
    EXPECT_EQ(lb.rowCount(), 0);
    EXPECT_EQ(changes, 1) << "nothing was selected";
}

TEST_F(ListBoxTest, WidthStringsGiveFixedPercentAndSharedWidthsAndHideZeroColumns) {
    struct Case {
        const char* name;
        int columns;
        QString widths;
        // Expected widths; -1 for a share of what remains, -2 for 25% of the width.
        std::vector<int> expected;
    };
    // The first case gives column 2 an empty entry and the second gives its column 2 a "*"; both
    // mean a share of the rest. Trailing zero columns hold data without being shown.
    const std::vector<Case> cases{
        {"sale lines", 21, "0,100,,40,0,60,90,0,0,0,0,0,0,0,0,0,0,0,0,0,0", {0, 100, -1, 40, 0, 60, 90,
                                                                             0, 0,   0,  0,  0, 0,  0,
                                                                             0, 0,   0,  0,  0, 0,  0}},
        {"star form", 7, "0,100,*,40,0,60,90", {0, 100, -1, 40, 0, 60, 90}},
        {"search, both off", 6, "0,60,,0,0,50", {0, 60, -1, 0, 0, 50}},
        {"percent", 3, "25%,*,50", {-2, -1, 50}},
    };
    for (const Case& c : cases) {
        lb.setColumnCount(c.columns);
        lb.setColumnWidths(c.widths);
        // Widths are shared out from the viewport, not from the list's outer 445 pixels, since a
        // frame or scroll bar takes part of those.
        const int avail = lb.view()->viewport()->width();
        const int quarter = qRound(avail * 0.25); // percentages round to whole pixels
        // This adds up what is not shared: max() turns the -1 of a share into 0, while -2 counts
        // as the quarter. For "sale lines" that is 100 + 40 + 60 + 90 = 290, so column 2 should
        // get the viewport width less 290.
        int fixed = 0;
        for (int w : c.expected)
            fixed += w == -2 ? quarter : std::max(w, 0);
        for (int i = 0; i < c.columns; ++i) {
            const int want = c.expected[i] == -1   ? avail - fixed
                             : c.expected[i] == -2 ? quarter
                                                   : c.expected[i];
            EXPECT_EQ(want, lb.columnWidth(i)) << c.name << " column " << i;
            // A width of 0 has to hide the column in the view as well, not just make it narrow.
            EXPECT_EQ(want == 0, lb.view()->isColumnHidden(i)) << c.name << " column " << i;
        }
        // The string reads back exactly as it was set, empty entries and "*" included, not as the
        // pixel widths worked out from it.
        EXPECT_EQ(c.widths, lb.columnWidths()) << c.name;
    }
    // Emptying and refilling the list keeps the layout.
    lb.addRow("a");
    // The last case's "25%,*,50" is still in force here, so column 2 must come back 50 pixels wide
    // and visible once rows are added again.
    lb.deleteAllRows();
    lb.addRow("b");
    EXPECT_EQ(50, lb.view()->columnWidth(2));
    EXPECT_FALSE(lb.view()->isColumnHidden(2));
    lb.setColumnWidths("0,*,50");
    lb.deleteAllRows();
    // Checked while the list has no rows: a hidden column must stay hidden even when there is
    // nothing to lay out.
    EXPECT_TRUE(lb.view()->isColumnHidden(0));
}

TEST_F(ListBoxTest, SharesSplitByWeightAndMissingEntriesShareTheRest) {
    lb.setColumnCount(3);
    lb.setColumnWidths("2*,*");
    const int avail = lb.view()->viewport()->width();
    // Column 2 has no entry and shares like "*": weights 2, 1, 1.
    EXPECT_EQ(avail / 2, lb.columnWidth(0));
    // The two checks use whole-number division, and the sum below them makes the pixels lost in
    // rounding land in some column. With a viewport of 443 the columns get 221, 110 and 112, which
    // together are 443 again.
    EXPECT_EQ(avail / 4, lb.columnWidth(1));
    EXPECT_EQ(avail, lb.columnWidth(0) + lb.columnWidth(1) + lb.columnWidth(2));

    // A count of 0 still shows column 0 with its width.
    lb.setColumnCount(0);
    lb.setColumnWidths("");
    // columnCount() gives back the 0 that was set, while the model under the view has one column,
    // so the list still has somewhere to show "Red".
    EXPECT_EQ(0, lb.columnCount());
    EXPECT_EQ(avail, lb.columnWidth(0));
    lb.addRow("Red");
    EXPECT_EQ("Red", lb.cell(0, 0));
    EXPECT_EQ(1, lb.view()->model()->columnCount());

    // Widths follow the list's width when it is resized.
    lb.setColumnCount(2);
    lb.setColumnWidths("100,*");
    lb.resize(345, 363);
    QApplication::processEvents();
    // Column 0 keeps its 100 pixels, so the whole loss of width from 445 to 345 falls on the "*"
    // column.
    EXPECT_EQ(lb.view()->viewport()->width() - 100, lb.columnWidth(1));
}

TEST_F(ListBoxTest, SelectionFiresChangeOnlyWhenItChanges) {
    int changes = 0;
    lb.onChange = [&] { ++changes; };
    fill({"a", "b", "c"});
    // Adding rows selects nothing, so it must not fire onChange.
    EXPECT_EQ(0, changes);

    lb.setListIndex(1);
    EXPECT_EQ(1, lb.listIndex());
    EXPECT_EQ(1, changes);
    // Row 1 is already selected, and choosing it again is no change.
    lb.setListIndex(1);
    EXPECT_EQ(1, changes);

    lb.insertRow(0, "new"); // the selected row moves down with its content
    EXPECT_EQ(2, lb.listIndex());
    EXPECT_EQ("b", lb.cell(lb.listIndex(), 0));
    EXPECT_EQ(1, changes);

    // Row 0 is the "new" row, so removing it moves the selected "b" from 2 back to 1 without
    // changing what is selected. The next call removes row 1, which is "b" itself, and that does
    // count.
    lb.removeRow(0); // not the selected one
    EXPECT_EQ(1, changes);
    lb.removeRow(1); // the selected one
    EXPECT_EQ(-1, lb.listIndex());
    EXPECT_EQ(2, changes);

    lb.setListIndex(5); // out of range clears
    EXPECT_EQ(-1, lb.listIndex());
    // Only "a" and "c" are left and nothing was selected, so clearing once more leaves the count
    // at 2.
    EXPECT_EQ(2, changes);

    lb.setMultipleSelection(true);
    lb.setSelected(0, true);
    lb.setSelected(1, true);
    EXPECT_EQ(2, lb.selCount());
    // With several rows selected, listIndex() gives the first of them, here 0 out of rows 0 and 1.
    EXPECT_EQ(0, lb.listIndex());
    lb.deleteAllRows();
    // Each setSelected added one change to the 2 from before, and emptying the list drops both
    // rows in a single change: 2 + 1 + 1 + 1 = 5.
    EXPECT_EQ(5, changes);
}

TEST_F(ListBoxTest, ClicksSelectRowsUnlessCellClickHandlesThem) {
    lb.setColumnCount(3);
    fill({"a", "b", "c"});
    int changes = 0, doubles = 0;
    std::vector<std::pair<int, int>> clicked;
    lb.onChange = [&] { ++changes; };
    lb.onDoubleClick = [&] { ++doubles; };
    // The return value decides who deals with the click: false lets the list select the row, true
    // leaves the selection alone. The pair is recorded either way, so the test also sees the
    // clicks the handler kept for itself.
    lb.onCellClick = [&](int row, int column, int x, int y) {
        clicked.emplace_back(row, column);
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        return row == 2; // the last row handles its own clicks
    };

    click(1, 2);
    EXPECT_EQ(1, lb.listIndex());
    EXPECT_EQ(1, changes);
    // The handler answers true for row 2, so row 1 stays selected and onChange stays quiet.
    click(2, 0);
    EXPECT_EQ(1, lb.listIndex());
    EXPECT_EQ(1, changes);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 2}, {2, 0}}), clicked);

    // The double click is sent alone, without the press and release that come before it from a
    // real mouse.
    mouse(QEvent::MouseButtonDblClick, cellCentre(0, 0));
    EXPECT_EQ(1, doubles);

    lb.setMultipleSelection(true);
    // Control adds row 0 to row 1, which was selected before, so two rows are selected.
    click(0, 0, Qt::ControlModifier);
    EXPECT_EQ(2, lb.selCount());
    // Row 2 is the row the handler keeps for itself, so the handler has to go before a click there
    // can select. Shift then takes in everything from row 0 to row 2.
    lb.onCellClick = nullptr;
    click(2, 0, Qt::ShiftModifier); // extends from the last clicked row
    EXPECT_EQ(3, lb.selCount());

    // A click below the last row clears the selection.
    mouse(QEvent::MouseButtonPress, QPoint(5, lb.view()->viewport()->height() - 2));
    // The press was two pixels above the bottom of the viewport, well under the three rows. It
    // clears the selection on the press alone; no release is sent.
    EXPECT_EQ(0, lb.selCount());
}

TEST_F(ListBoxTest, MouseUpFollowsOnlyAnAcceptedMouseDown) {
    fill({"a"});
    bool accept = false;
    int downs = 0, ups = 0;
    lb.onMouseDown = [&](int, int) {
        ++downs;
        return accept;
    };
    // onMouseUp is tied to the answer of onMouseDown. When that is false, the click belongs to the
    // list: the row is selected and no mouse-up is reported.
    lb.onMouseUp = [&](int, int) { ++ups; };
    click(0, 0);
    EXPECT_EQ(1, downs);
    EXPECT_EQ(0, ups);
    EXPECT_EQ(0, lb.listIndex()); // the list's own click went on

    // The first click selected row 0. Clearing it here makes the final check count, since a second
    // click that wrongly selected the row would otherwise look the same.
    lb.setListIndex(-1);
    accept = true;
    click(0, 0);
    EXPECT_EQ(2, downs);
    EXPECT_EQ(1, ups);
    EXPECT_EQ(-1, lb.listIndex()); // an accepted press is the handler's alone
}

TEST_F(ListBoxTest, KeysReachKeyDownAsTheirTextAndArrowsMoveTheSelection) {
    struct Case {
        int qtKey;
        QString typed;
        QString expected;
    };
    // The character depends on the key and not just on the typed text: Return and Enter both type
    // "\r" but must arrive as 13 and 3. Keys that type nothing still get a character, such as 28
    // to 31 for the arrows, while a letter arrives as itself.
    const std::vector<Case> cases{
        {Qt::Key_Return, "\r", QString(QChar(13))},   {Qt::Key_Enter, "\r", QString(QChar(3))},
        {Qt::Key_Backspace, "\b", QString(QChar(8))}, {Qt::Key_Escape, "\x1b", QString(QChar(27))},
        {Qt::Key_Left, "", QString(QChar(28))},       {Qt::Key_Right, "", QString(QChar(29))},
        {Qt::Key_Up, "", QString(QChar(30))},         {Qt::Key_Down, "", QString(QChar(31))},
        {Qt::Key_Delete, "", QString(QChar(127))},    {Qt::Key_A, "a", "a"},
        {Qt::Key_Home, "", QString(QChar(1))},        {Qt::Key_End, "", QString(QChar(4))},
        {Qt::Key_PageUp, "", QString(QChar(11))},     {Qt::Key_PageDown, "", QString(QChar(12))},
    };
    QStringList seen;
    lb.onKeyDown = [&](const QString& k) {
        seen << k;
        return true;
    };
    fill({"a", "b"});
    for (const Case& c : cases) {
        key(c.qtKey, c.typed);
        // This guards last() in the first round. Later on, a key that went unreported would leave
        // the previous key's text in last(), and the comparison would fail because no two
        // neighbouring cases expect the same text.
        ASSERT_FALSE(seen.isEmpty());
        EXPECT_EQ(c.expected, seen.last()) << c.qtKey;
    }
    EXPECT_EQ(-1, lb.listIndex()); // handled arrows do not move

    // A handler that answers false leaves the key to the list. With nothing selected, the first
    // Down goes to row 0.
    lb.onKeyDown = [](const QString&) { return false; };
    key(Qt::Key_Down);
    EXPECT_EQ(0, lb.listIndex());
    key(Qt::Key_Down);
    key(Qt::Key_Down); // stays on the last row
    EXPECT_EQ(1, lb.listIndex());
    key(Qt::Key_Up);
    EXPECT_EQ(0, lb.listIndex());
}

// Real key events in a list inside a window: the moves walk the rows, each new row is chosen
// (RowChosen) and scrolled into view though the key column is hidden, and Escape, no key of
// the list, reaches the window (whose Escape closes it) unless the list's handler answered it.
TEST(ListBoxKeysTest, MovesWalkTheRowsAndEscapeGoesOnToTheWindow) {
    // Qt hands a key event on to the parent widget when the child ignores it, so this window
    // records just the keys the list did not take.
    class Window : public QWidget {
      public:
        QList<int> keys;

      protected:
        void keyPressEvent(QKeyEvent* e) override { keys << e->key(); }
    } window;
    // The window is the parent and deletes the list when it goes out of scope at the end of the
    // test.
    auto* list = new ListBox(&window);
    list->setDefaultRowHeight(20);
    list->setGeometry(0, 0, 300, 105); // four rows to a page
    list->setColumnCount(2);
    list->setColumnWidths("0,*"); // the key rides hidden, as in the forms' lists
    for (int i = 0; i < 12; ++i)
        list->addRow(QStringList{QString::number(i), "row " + QString::number(i)});
    QList<int> chosen;
    list->onRowChosen = [&](int row) { chosen << row; };
    window.resize(300, 200);
    window.show();
    QApplication::processEvents();
    QWidget* view = list->view();

    struct Case {
        Qt::Key key;
        int row;
    };
    // Each move starts from the row the previous one reached, so the order of the table matters.
    // Down with nothing selected gives 0, Up on row 0 stays there, and a page is five rows:
    // PageDown goes 0, 5, 10 and then stops at 11, and PageUp goes 6, 1 and stops at 0.
    const Case moves[] = {{Qt::Key_Down, 0},      {Qt::Key_End, 11},      {Qt::Key_Up, 10},
                          {Qt::Key_Home, 0},      {Qt::Key_Up, 0},        {Qt::Key_PageDown, 5},
                          {Qt::Key_PageDown, 10}, {Qt::Key_PageDown, 11}, {Qt::Key_PageUp, 6},
                          {Qt::Key_PageUp, 1},    {Qt::Key_PageUp, 0}};
    // Only whole rows count, by whole-number division. Should a style's frame leave room for
    // another number of rows, the test stops here rather than failing at each page move.
    const int page = list->view()->viewport()->height() / list->view()->rowHeight(0);
    ASSERT_EQ(page, 5) << "the case table counts five rows to a page";
    int was = -1;
    for (const Case& c : moves) {
        const qsizetype before = chosen.size();
        QTest::keyClick(view, c.key);
        EXPECT_EQ(list->listIndex(), c.row) << c.key;
        // onRowChosen must fire once when the row changes and not at all when the key leaves it
        // where it was, as Up does after Home: both expect row 0.
        EXPECT_EQ(chosen.size(), before + (c.row != was ? 1 : 0)) << c.key;
        EXPECT_EQ(chosen.last(), c.row) << c.key;
        // The whole row has to be visible, not just part of it: its top at or below the viewport's
        // top edge and its bottom no lower than the viewport's height.
        const int top = list->view()->rowViewportPosition(c.row);
        EXPECT_TRUE(top >= 0 && top + list->view()->rowHeight(c.row) <= list->view()->viewport()->height())
            << "row " << c.row << " out of view after " << c.key;
        was = c.row;
    }
    EXPECT_TRUE(window.keys.isEmpty()) << "the list's own keys went on to the window";

    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(window.keys, QList<int>{Qt::Key_Escape});
    // An Escape that goes on to the window must leave the selected row as it was.
    EXPECT_EQ(list->listIndex(), 0);
    // A handler that answers Escape itself keeps it.
    list->onKeyDown = [](const QString& k) { return k == QString(QChar(27)); };
    QTest::keyClick(view, Qt::Key_Escape);
    // The count is still 1 from the Escape before, so the one the handler answered did not travel
    // on to the window.
    EXPECT_EQ(window.keys.size(), 1);
}

TEST_F(ListBoxTest, PaintHooksGetEveryShownCellAndReplaceTheDefaults) {
    lb.setColumnCount(3);
    lb.setColumnWidths("100,0,*");
    lb.setDefaultRowHeight(30);
    fill({"a", "b"});
    // Sets are used because a cell may be painted more than once; the test asks which cells were
    // painted, not how often.
    std::set<std::pair<int, int>> background, text;
    // Filling from (0, 0) works because the painter's origin is at the top left corner of the
    // cell. Returning true keeps the default background from being painted over the red, and false
    // asks for the default.
    lb.onCellBackgroundPaint = [&](QPainter& g, int row, int column) {
        background.insert({row, column});
        if (row == 1 && column == 0) {
            const QSize s = lb.cellSize(column);
            g.fillRect(0, 0, s.width(), s.height(), QColor(255, 0, 0));
            return true;
        }
        return false;
    };
    // Answering false leaves the list to draw the text itself; the hook here just records the cell
    // and checks the position it is given.
    lb.onCellTextPaint = [&](QPainter&, int row, int column, int x, int y) {
        text.insert({row, column});
        EXPECT_GE(x, 0);
        EXPECT_GT(y, 0);
        return false;
    };
    // grab() paints the list into an image before it returns, so both hooks have run by the next
    // line.
    const QImage img = lb.grab().toImage();
    const std::set<std::pair<int, int>> shown{{0, 0}, {0, 2}, {1, 0}, {1, 2}};
    EXPECT_EQ(shown, background); // hidden column 1 is never painted
    EXPECT_EQ(shown, text);
    // cellCentre() answers in viewport coordinates, while the image covers the whole list with its
    // frame, so the point is mapped before the pixel is read.
    const QPoint red = lb.view()->viewport()->mapTo(&lb, cellCentre(1, 0));
    EXPECT_EQ(QColor(255, 0, 0), img.pixelColor(red));
    // Column 0 is 100 pixels wide, so 40 to the right of its centre is x = 90, still inside cell
    // (0, 0), whose background hook returned false.
    const QPoint plain = lb.view()->viewport()->mapTo(&lb, cellCentre(0, 0) + QPoint(40, 0));
    EXPECT_NE(QColor(255, 0, 0), img.pixelColor(plain));
}

TEST_F(ListBoxTest, HeadingClickSortsRowsWithTheirTagsUnlessSortColumnHandlesIt) {
    lb.setColumnCount(2);
    lb.setHasHeading(true);
    lb.setHeadings({"Code", "Qty"});
    EXPECT_TRUE(lb.view()->horizontalHeader()->isVisibleTo(&lb));
    EXPECT_EQ("Qty", lb.view()->model()->headerData(1, Qt::Horizontal).toString());
    const QStringList codes{"b", "C", "a"}, qty{"10", "9", "100"};
    for (int i = 0; i < 3; ++i) {
        lb.addRow(QStringList{codes[i], qty[i]});
        // The tag holds the row's original number, which later shows which row ended up where.
        lb.setRowTag(i, i);
    }
    lb.setListIndex(0);

    // The header's signal is emitted directly, without a mouse click. Compared as text the order
    // would be "10", "100", "9"; as numbers it is 9, 10, 100.
    emit lb.view()->horizontalHeader()->sectionClicked(1); // numbers compare as numbers
    EXPECT_EQ(1, lb.sortedColumn());
    EXPECT_EQ((QStringList{"9", "10", "100"}), (QStringList{lb.cell(0, 1), lb.cell(1, 1), lb.cell(2, 1)}));
    // The tag 1 belongs to "C", the row with quantity 9, so tags travel with their rows.
    EXPECT_EQ(1, lb.rowTag(0).toInt());
    EXPECT_EQ(1, lb.listIndex()); // the selected row "b" moved with its content
    EXPECT_EQ("b", lb.cell(lb.listIndex(), 0));

    emit lb.view()->horizontalHeader()->sectionClicked(1); // again: descending
    EXPECT_EQ("100", lb.cell(0, 1));

    // A different column starts ascending again, although the last sort was descending. Compared
    // by character code, "C" would come before "a" and "b".
    emit lb.view()->horizontalHeader()->sectionClicked(0); // text without regard to case
    EXPECT_EQ((QStringList{"a", "b", "C"}), (QStringList{lb.cell(0, 0), lb.cell(1, 0), lb.cell(2, 0)}));

    // The handler answers true, so the list must not sort. An ascending sort by quantity would
    // have brought "C" with its 9 to the top, but "a" stays there.
    lb.onSortColumn = [](int) { return true; };
    emit lb.view()->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ("a", lb.cell(0, 0));
}

TEST_F(ListBoxTest, EditedAndCheckedCellsFireCellAction) {
    lb.setColumnCount(2);
    lb.setColumnType(0, ListBox::TypeCheckBox);
    fill({"x", "y"});
    std::vector<std::pair<int, int>> actions;
    lb.onCellAction = [&](int row, int column) { actions.emplace_back(row, column); };

    // A click on the box toggles it.
    const QTableView* v = lb.view();
    // The press lands 10 pixels in from the column's left edge, where the box is drawn, and
    // toggles it without a release.
    mouse(QEvent::MouseButtonPress, QPoint(v->columnViewportPosition(0) + 10, cellCentre(1, 0).y()));
    EXPECT_TRUE(lb.cellCheck(1, 0));
    EXPECT_FALSE(lb.cellCheck(0, 0));

    lb.editCell(0, 1);
    // The open editor is a QLineEdit somewhere below the viewport. Stopping the test when there is
    // none keeps the next lines from using a null pointer.
    auto* editor = lb.view()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(nullptr, editor);
    editor->setText("7");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(editor, &enter);
    // Letting the event loop run finishes a commit that was posted rather than done at once,
    // before the cell is read.
    QApplication::processEvents();
    EXPECT_EQ("7", lb.cell(0, 1));
    // One action for each edit, in the order they happened: the toggled box at (1, 0), then the
    // text at (0, 1).
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 0}, {0, 1}}), actions);
}

TEST_F(ListBoxTest, RowsDraggedWithinTheListMoveUnlessTheHandlerPlacesThem) {
    fill({"a", "b", "c", "d"});
    auto firstCells = [&] {
        QStringList out;
        for (int r = 0; r < lb.rowCount(); ++r)
            out << lb.cell(r, 0);
        return out;
    };
    // A drop reaches the widget that accepted the drag's entry.
    auto dropData = [&](const QMimeData* data, QPoint at) {
        // Entry and drop are sent by hand, without a real drag running. The result is true only
        // when the list accepted both, so a refusal at either step shows.
        QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(lb.view()->viewport(), &enter);
        QDropEvent e(QPointF(at), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(lb.view()->viewport(), &e);
        return enter.isAccepted() && e.isAccepted();
    };
    auto drop = [&](int fromRow, QPoint at) {
        // The caller owns the data reorderData() returns, and it has to outlive both events, which
        // only point to it.
        std::unique_ptr<QMimeData> data(lb.reorderData(fromRow));
        return dropData(data.get(), at);
    };

    EXPECT_FALSE(drop(0, cellCentre(2, 0))) << "no reordering until it is switched on";
    EXPECT_EQ(firstCells(), (QStringList{"a", "b", "c", "d"}));

    lb.setEnableDragReorder(true);
    std::vector<std::pair<int, int>> asked;
    bool handled = false;
    lb.onDragReorderRows = [&](int from, int to) {
        asked.emplace_back(from, to);
        return handled;
    };
    // The target counts positions as they are before the move, and the row goes in front of it:
    // "a" dropped on row 2 goes before "c", which is index 1 once its old place is gone.
    EXPECT_TRUE(drop(0, cellCentre(2, 0)));
    EXPECT_EQ(firstCells(), (QStringList{"b", "a", "c", "d"}));
    // A drop under the rows means the end, reported as target 4, the row count. "d" is last
    // already, so the drop is accepted and nothing moves.
    EXPECT_TRUE(drop(3, QPoint(5, lb.view()->viewport()->height() - 2))); // below the last row
    EXPECT_EQ(firstCells(), (QStringList{"b", "a", "c", "d"}));
    EXPECT_TRUE(drop(3, cellCentre(0, 0)));
    EXPECT_EQ(firstCells(), (QStringList{"d", "b", "a", "c"}));
    // From here on the handler answers true, meaning it has placed the row itself, so the list
    // accepts the drop but leaves its rows alone.
    handled = true;
    EXPECT_TRUE(drop(1, cellCentre(3, 0)));
    EXPECT_EQ(firstCells(), (QStringList{"d", "b", "a", "c"})) << "the handler placed it";
    // The handler is asked at each accepted drop, even the one that moved nothing. The targets are
    // those of the drop, before any shift caused by taking the row out.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 2}, {3, 4}, {3, 0}, {1, 3}}));

    ListBox other;
    // The data is made by a second list but dropped on this one, so the list has to tell from the
    // data which list it came from; a row number alone would fit both.
    std::unique_ptr<QMimeData> foreign(other.reorderData(0));
    EXPECT_FALSE(dropData(foreign.get(), cellCentre(1, 0)));
    EXPECT_EQ(firstCells(), (QStringList{"d", "b", "a", "c"})) << "another list's row is not ours to move";
}

TEST_F(ListBoxTest, AlignmentFontAndRowHeightSettings) {
    lb.setColumnCount(2);
    lb.setColumnAlignment(1, ListBox::AlignRight);
    fill({"a"});
    // A column without a setting of its own reads as left-aligned. A cell without one takes its
    // column's, and a cell's own setting wins over the column's, as the centred cell shows.
    EXPECT_EQ(ListBox::AlignLeft, lb.cellAlignment(0, 0));
    EXPECT_EQ(ListBox::AlignRight, lb.cellAlignment(0, 1));
    lb.setCellAlignment(0, 1, ListBox::AlignCenter);
    EXPECT_EQ(ListBox::AlignCenter, lb.cellAlignment(0, 1));

    lb.setTextFont("Helvetica");
    lb.setTextSize(15);
    lb.setDefaultRowHeight(30);
    EXPECT_EQ(15, lb.view()->font().pixelSize());
    EXPECT_EQ("Helvetica", lb.view()->font().family());
    // Row 0 was added before the default height was set, so the new height must reach rows that
    // already exist.
    EXPECT_EQ(30, lb.view()->rowHeight(0));
    // "System" is not looked up as a font of that name: the list goes back to the family of the
    // application's own font.
    lb.setTextFont("System");
    lb.setTextSize(0);
    EXPECT_EQ(QApplication::font().family(), lb.view()->font().family());
}

TEST_F(ListBoxTest, HeaderPressComesFirstAndARefusedSortKeepsTheRows) {
    lb.setColumnCount(2);
    lb.setHasHeading(true);
    lb.setHeadings({"Color", "M"});
    fill({"red", "blue", "green"});
    QApplication::processEvents();
    QHeaderView* header = lb.view()->horizontalHeader();
    // This clicks the real header, 5 pixels in from the section's left edge, so the whole path
    // from the mouse to the two handlers is run, unlike the test that emits sectionClicked itself.
    auto pressHeading = [&](int column) {
        const QPoint at(header->sectionViewportPosition(column) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };
    QStringList calls;
    bool headerHandled = false, refuseSort = true;
    lb.onHeaderPressed = [&](int column) {
        calls << QStringLiteral("header %1").arg(column);
        return headerHandled;
    };
    lb.onSortColumn = [&](int column) {
        calls << QStringLiteral("sort %1").arg(column);
        return refuseSort;
    };

    pressHeading(0);
    // onHeaderPressed is asked first. It answers false, so onSortColumn is asked next, and its
    // true stops the sort.
    EXPECT_EQ(QStringList({"header 0", "sort 0"}), calls);
    EXPECT_EQ("red", lb.cell(0, 0)) << "a refused sort keeps the order";

    headerHandled = true;
    pressHeading(0);
    // Once onHeaderPressed answers true, the click ends there: "sort 0" is not asked a second
    // time.
    EXPECT_EQ(QStringList({"header 0", "sort 0", "header 0"}), calls);
    EXPECT_EQ("red", lb.cell(0, 0));

    headerHandled = refuseSort = false;
    pressHeading(0);
    // With both handlers answering false the list sorts. "blue" on top means ascending, so the
    // refused clicks did not count as a first sort; a descending one would put "red" there.
    EXPECT_EQ("blue", lb.cell(0, 0));
}

TEST_F(ListBoxTest, CellOpenedFromCodeReportsTypingAndHandsOverTheTextWhenLeft) {
    lb.setColumnCount(3);
    fill({"red", "blue"});
    std::vector<QString> typed;
    std::vector<std::tuple<int, int, QString>> left;
    lb.onCellTextChange = [&](int row, int column, const QString& text) {
        typed.push_back(QStringLiteral("%1,%2:%3").arg(row).arg(column).arg(text));
    };
    // The cell is read inside the handler, so the recorded text shows that the commit comes before
    // the call: a handler may rely on lb.cell() holding the new value.
    lb.onCellLostFocus = [&](int row, int column) { left.emplace_back(row, column, lb.cell(row, column)); };

    lb.editCell(1, 2);
    EXPECT_EQ(1, lb.editingRow());
    auto* editor = lb.view()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(nullptr, editor);
    QTest::keyClicks(editor, "07");
    // Each keystroke reports the whole text so far, not just the new character: "0" and then "07".
    EXPECT_EQ((std::vector<QString>{"1,2:0", "1,2:07"}), typed);
    EXPECT_TRUE(left.empty());

    click(0, 0); // leaving the cell commits what was typed
    QApplication::processEvents();
    // The number of entries is asserted before left[0] is read, since indexing an empty vector
    // would be undefined.
    ASSERT_EQ(1u, left.size());
    EXPECT_EQ(std::make_tuple(1, 2, QString("07")), left[0]);
    EXPECT_EQ(-1, lb.editingRow());

    lb.editCell(0, 1); // Return commits as well
    // The editor is looked up again for the second cell, because the pointer from the first edit
    // may no longer be valid once that edit has closed.
    editor = lb.view()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(nullptr, editor);
    QTest::keyClicks(editor, "x");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(2u, left.size());
    EXPECT_EQ(std::make_tuple(0, 1, QString("x")), left[1]);
}

TEST_F(ListBoxTest, ContextualMenuIsBuiltOnDemandAndTheChosenItemHandedBack) {
    fill({"red"});
    // The seam answers the menu in place of a user: queueChoice() names the item to pick, and
    // shown() keeps the item texts of each menu that was opened.
    platform::ContextMenuSeam::activate();
    bool show = true;
    QPoint at;
    lb.onConstructContextualMenu = [&](QMenu& menu, int x, int y) {
        at = QPoint(x, y);
        menu.addAction("Delete size: M");
        menu.addAction("Delete color: red");
        return show;
    };
    QStringList chosen;
    lb.onContextualMenuAction = [&](QAction* item) {
        chosen << item->text();
        return true;
    };
    auto contextClick = [&] {
        const QPoint p = cellCentre(0, 0);
        QContextMenuEvent e(QContextMenuEvent::Mouse, p, lb.view()->viewport()->mapToGlobal(p));
        QApplication::sendEvent(lb.view()->viewport(), &e);
    };

    platform::ContextMenuSeam::queueChoice("Delete color: red");
    contextClick();
    // The handler gets the click in the list's own coordinates, so the viewport point has to be
    // mapped before the two can be compared.
    EXPECT_EQ(lb.view()->viewport()->mapTo(&lb, cellCentre(0, 0)), at);
    EXPECT_EQ(QStringList{"Delete color: red"}, chosen);
    EXPECT_EQ(1, platform::ContextMenuSeam::shown().size());
    EXPECT_EQ(QStringList({"Delete size: M", "Delete color: red"}), platform::ContextMenuSeam::shown()[0]);

    contextClick(); // nothing chosen: no action
    show = false;   // the handler declines: no menu
    // A choice is queued although no menu should open: if one did, "Delete size: M" would turn up
    // in chosen.
    platform::ContextMenuSeam::queueChoice("Delete size: M");
    contextClick();
    EXPECT_EQ(QStringList{"Delete color: red"}, chosen);
    // The count of 2 covers the menu an item was picked from and the one left without a choice.
    // The third click, which the handler declined, adds none.
    EXPECT_EQ(2, platform::ContextMenuSeam::shown().size());
    // The seam is reached through static calls and the fixture does not reset it, so it is
    // switched off here before other tests run.
    platform::ContextMenuSeam::deactivate();
}

// Lists on a page that is not shown yet, as most of a form's are at its start: their rows and
// column widths are there before the page shows, and they are drawn when it shows or when the
// list is grabbed into an image without being shown.
TEST(ListBoxUnshownTest, RowsFilledBeforeTheirPageShowsAreDrawnWhenShownOrGrabbed) {
    QWidget page;
    page.resize(445, 363);
    const QStringList names{"Åsa Öberg", "Élodie Brûlé", "Γιώργος", "Дмитрий", "سارة"};
    std::set<std::pair<int, int>> drawn[2];
    ListBox* lists[2];
    for (int i = 0; i < 2; ++i) {
        auto* lb = new ListBox(&page);
        // The lists stand one above the other, at y = 10 and y = 180, each 150 high, so they do
        // not overlap.
        lb->setGeometry(10, 10 + 170 * i, 300, 150);
        lb->setVisible(true); // as a form places it, its page still hidden
        lb->setColumnCount(3);
        lb->setColumnWidths("50,*,*");
        for (const QString& name : names)
            lb->addRow(QStringList{QString::number(lb->rowCount() + 1), name, name.toUpper()});
        // The index is captured by value because the loop variable is gone by the time the list
        // paints; drawn lives to the end of the test and is captured by reference.
        lb->onCellTextPaint = [&drawn, i](QPainter&, int row, int column, int, int) {
            drawn[i].insert({row, column});
            return false;
        };
        lists[i] = lb;
    }
    std::set<std::pair<int, int>> everyCell;
    for (int row = 0; row < names.size(); ++row)
        for (int column = 0; column < 3; ++column)
            everyCell.insert({row, column});
    for (ListBox* lb : lists) {
        EXPECT_EQ(lb->columnWidth(0), 50);
        EXPECT_GT(lb->columnWidth(1), 50);
        // Two equal shares may differ by one pixel when the rest is odd: 247 pixels split into 123
        // and 124.
        EXPECT_LE(std::abs(lb->columnWidth(1) - lb->columnWidth(2)), 1);
        EXPECT_LE(lb->columnWidth(0) + lb->columnWidth(1) + lb->columnWidth(2), 300);
        EXPECT_EQ(lb->cell(4, 1), "سارة");
    }

    lists[1]->grab();
    EXPECT_EQ(drawn[1], everyCell);
    // Painting the second list into an image must not paint the first, which shows that the grab
    // did not bring up the page.
    EXPECT_TRUE(drawn[0].empty());

    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // repaint() paints at once instead of waiting for the event loop, so the cells are recorded
    // before the next check.
    lists[0]->repaint();
    EXPECT_EQ(drawn[0], everyCell);
    // One pixel below the row's top edge is clearly inside row 1, so the check does not hang on
    // which row owns the border.
    const int secondRowY = lists[0]->view()->rowViewportPosition(1) + 1;
    EXPECT_EQ(lists[0]->rowFromY(secondRowY), 1);
    page.close();
}

// Two lists side by side, one with the focus ring, and a field: the keyboard focus moves by Tab
// from the field through both lists. Only the list with the ring changes its looks, and only
// on its edge, while it has the focus.
TEST(ListBoxFocusRingTest, OnlyAListWithTheRingDrawsItOnItsEdgeWhileItHasTheFocus) {
    QWidget window;
    window.resize(300, 200);
    auto* ringed = new ListBox(&window);
    auto* plain = new ListBox(&window);
    auto* field = new QLineEdit(&window);
    ringed->setGeometry(10, 10, 120, 100);
    plain->setGeometry(150, 10, 120, 100);
    field->setGeometry(10, 150, 120, 20);
    ringed->setFocusRing(true);
    for (ListBox* lb : {ringed, plain}) {
        lb->addRow("first");
        lb->addRow("second");
        lb->setListIndex(1); // a selected row, away from the edge points read below
    }
    // The Tab order is set outright, so each Tab below has a known target: from the field to the
    // list with the ring, then to the plain one.
    QWidget::setTabOrder(field, ringed);
    QWidget::setTabOrder(ringed, plain);
    window.show();
    window.activateWindow();
    // A widget has the keyboard focus only while its window is active, so every later focus check
    // depends on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    // Both lists are pictured while the field has the focus; these images are what the later ones
    // are compared with.
    const QImage ringedAway = ringed->grab().toImage(), plainAway = plain->grab().toImage();

    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(ringed->view()->hasFocus());
    const QImage ringedFocused = ringed->grab().toImage();
    // The ring has the palette's highlight colour, which a selected row may use as well. That is
    // why the points read below have to stay clear of the selected row.
    const QColor ring = ringed->palette().color(QPalette::Highlight);
    const int w = ringedFocused.width(), h = ringedFocused.height();
    // The points lie halfway along the sides: the two outermost pixels on the left, top and right,
    // and the outermost one at the bottom. Each must have the ring's colour with the focus and
    // another colour without it.
    for (const QPoint edge : {QPoint(0, h / 2), QPoint(1, h / 2), QPoint(w / 2, 0), QPoint(w / 2, 1),
                              QPoint(w - 1, h / 2), QPoint(w - 2, h / 2), QPoint(w / 2, h - 1)}) {
        EXPECT_EQ(ringedFocused.pixelColor(edge), ring) << edge.x() << "," << edge.y();
        EXPECT_NE(ringedAway.pixelColor(edge), ring) << edge.x() << "," << edge.y();
    }
    // Cutting two pixels from each side takes away the ring and leaves the contents, 116 by 96
    // pixels of a 120 by 100 image. They must match to the pixel, so the selected row may not
    // change its looks with the focus either.
    const QRect inside = ringedFocused.rect().adjusted(2, 2, -2, -2);
    EXPECT_EQ(ringedFocused.copy(inside), ringedAway.copy(inside)) << "rows and selection paint as before";

    // The key goes to the inner view, since that is the widget that holds the list's focus.
    QTest::keyClick(ringed->view(), Qt::Key_Tab);
    ASSERT_TRUE(plain->view()->hasFocus());
    EXPECT_EQ(plain->grab().toImage(), plainAway) << "no ring without the setting";
    EXPECT_EQ(ringed->grab().toImage(), ringedAway) << "the ring goes with the focus";
    window.close();
}

} // namespace
