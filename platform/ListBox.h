// The list box of the forms: a row store (cells of text with tags, row tags, check boxes) that is
// also shown as a table with width-string columns, an optional heading row and paint hooks.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMimeData;
class QPainter;
class QTableView;

namespace platform {

class ListBoxModel;
class ListBoxDelegate;

// Rows and columns are numbered from 0. Reads outside the rows give empty values and writes
// outside them are ignored; a cell may be written in any column from 0, also beyond the
// column count (such cells are stored but not shown). The store keeps column 0 even when the
// column count is 0, so a list emptied to no columns still shows its first column.
class ListBox : public QWidget {
    Q_OBJECT
  public:
    // Horizontal alignment of a cell's text; Default takes the column's alignment.
    enum Alignment { AlignDefault = 0, AlignLeft = 1, AlignCenter = 2, AlignRight = 3, AlignDecimal = 4 };
    // What a cell is: plain text, a check box or an editable text field. Default takes the
    // column's type.
    enum CellType { TypeDefault = 0, TypeNormal = 1, TypeCheckBox = 2, TypeTextField = 3 };
    // Grid line styles: none, thin solid, thin dotted.
    enum GridStyle { GridNone = 0, GridThinSolid = 1, GridThinDotted = 2 };

    explicit ListBox(QWidget* parent = nullptr);
    ~ListBox() override;

    // ---- columns ----
    int columnCount() const { return columnCount_; }
    void setColumnCount(int count);
    // Width string: one entry per column, separated by commas: a number of pixels ("100"),
    // a percentage of the list's width ("25%"), or a share of what remains ("*", "2*", or an
    // empty entry, which counts as "*"). Width 0 hides a column. Columns beyond the string
    // share what remains like "*".
    void setColumnWidths(const QString& widths);
    QString columnWidths() const;
    // Width entry of one column (same forms as above).
    void setColumnWidth(int column, const QString& width);
    // The width in pixels that a column has now (0 for a hidden one).
    int columnWidth(int column) const;
    bool columnVisible(int column) const { return columnWidth(column) > 0; }
    void setColumnAlignment(int column, Alignment alignment);
    Alignment columnAlignment(int column) const;
    void setColumnType(int column, CellType type);
    CellType columnType(int column) const;

    // ---- heading row ----
    bool hasHeading() const { return hasHeading_; }
    void setHasHeading(bool on);
    QString heading(int column) const;
    void setHeading(int column, const QString& text);
    // All headings at once (missing ones become empty).
    void setHeadings(const QStringList& headings);

    // ---- looks ----
    int defaultRowHeight() const { return rowHeight_; }
    void setDefaultRowHeight(int height);
    // Font family ("System" or empty: the platform's) and size (0: the platform's).
    void setTextFont(const QString& family);
    QString textFont() const { return fontFamily_; }
    void setTextSize(int size);
    int textSize() const { return fontSize_; }
    void setBold(bool on);
    bool bold() const { return bold_; }
    // Family, size and weight at once, with one change of the view's font.
    void setTextStyle(const QString& family, int size, bool bold);
    void setTextColor(const QColor& color);
    QColor textColor() const { return textColor_; }
    void setGridLinesVertical(GridStyle style);
    void setGridLinesHorizontal(GridStyle style);
    void setScrollBarVertical(bool on);
    void setScrollBarHorizontal(bool on);
    // Index of the first row in view; setting it scrolls.
    int scrollPosition() const;
    void setScrollPosition(int row);
    // Size of a cell while it is painted (the paint hooks draw from (0,0) to this size).
    QSize cellSize(int column) const;
    // A ring in the highlight colour on the list's edge while the keyboard focus is in it.
    bool focusRing() const { return focusRing_ != nullptr; }
    void setFocusRing(bool on);

    // ---- rows ----
    int rowCount() const { return static_cast<int>(rows_.size()); }
    int listCount() const { return rowCount(); }
    // Index of the row that the last addRow or insertRow made (-1 before any).
    int lastIndex() const { return lastIndex_; }
    // Appends a row with empty cells and the given text in column 0 (or the given cells).
    void addRow(const QString& firstCell = QString());
    void addRow(const QStringList& cells);
    // Inserts a row before the given index (an index at or past the end appends).
    void insertRow(int row, const QString& firstCell = QString());
    void removeRow(int row);
    void deleteAllRows();
    // Replaces every row with the given ones in one change (as deleteAllRows and an addRow
    // per row would, without a view update per row).
    void setRows(std::vector<QStringList> rows);

    // ---- cells ----
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    // Writes one column from the first row down, one text per row, in one change.
    void setColumnCells(int column, const QStringList& texts);
    QVariant cellTag(int row, int column) const;
    void setCellTag(int row, int column, const QVariant& tag);
    QVariant rowTag(int row) const;
    void setRowTag(int row, const QVariant& tag);
    Alignment cellAlignment(int row, int column) const;
    void setCellAlignment(int row, int column, Alignment alignment);
    CellType cellType(int row, int column) const;
    void setCellType(int row, int column, CellType type);
    bool cellCheck(int row, int column) const;
    void setCellCheck(int row, int column, bool checked);
    bool cellBold(int row, int column) const;
    void setCellBold(int row, int column, bool bold);
    // Opens the editor of a cell (any cell type) for typing; committing it (Return, Enter or
    // leaving the cell) writes the cell and fires onCellAction, then onCellLostFocus.
    void editCell(int row, int column);
    // The cell being typed in, (-1, -1) when none.
    int editingRow() const { return editRow_; }
    int editingColumn() const { return editColumn_; }

    // ---- selection ----
    // Single selection by default; with multiple selection Ctrl-click toggles and Shift-click
    // extends.
    void setMultipleSelection(bool on);
    // First selected row, -1 when none. Setting it selects that row alone (-1 clears).
    int listIndex() const;
    void setListIndex(int row);
    bool selected(int row) const;
    void setSelected(int row, bool on);
    int selCount() const;

    // ---- sorting ----
    // Column sorted by a heading click or sort(); -1 for none.
    int sortedColumn() const { return sortedColumn_; }
    void setSortedColumn(int column) { sortedColumn_ = column; }
    bool sortAscending() const { return sortAscending_; }
    void setSortAscending(bool ascending) { sortAscending_ = ascending; }
    // Sorts the rows (with their tags and selection) by the text of the sorted column; numbers
    // compare as numbers.
    void sort();

    // ---- drag and drop ----
    void setEnableDrag(bool on) { enableDrag_ = on; }
    // Rows can be dragged to another place in the same list.
    void setEnableDragReorder(bool on) { enableDragReorder_ = on; }
    bool enableDragReorder() const { return enableDragReorder_; }
    // What a reorder drag of the row carries (the caller owns it).
    QMimeData* reorderData(int row) const;
    // Moves a row so that it stands at toRow (counted before the move; rowCount() is the end).
    void moveRow(int fromRow, int toRow);
    bool enableDrag() const { return enableDrag_; }

    // ---- events ----
    // A handler that answers true has handled the event and the list box's own action is skipped.
    std::function<void()> onChange; // selection changed
    // The list chooses the row a form beside it shows: raised once the first selected row has
    // become another row, by whatever road (a click, the arrow, Home, End and Page keys,
    // setListIndex or setSelected), after onChange. A refill that leaves no row selected raises
    // nothing: the form keeps what it shows.
    std::function<void(int row)> onRowChosen;
    std::function<bool(int row, int column, int x, int y)> onCellClick; // x, y in the cell
    std::function<void()> onDoubleClick;
    // The key text (see keyText); the moves through the list come as Home 1, End 4, Page Up 11
    // and Page Down 12 besides the arrows. Escape not answered here goes on to the window.
    std::function<bool(const QString& key)> onKeyDown;
    std::function<bool(int x, int y)> onMouseDown;     // true: MouseUp follows
    std::function<void(int x, int y)> onMouseUp;
    // The painter's origin is the cell's top-left corner and it is clipped to the cell.
    std::function<bool(QPainter& g, int row, int column)> onCellBackgroundPaint;
    // x, y: where the default text would start (left edge and baseline), in cell coordinates.
    std::function<bool(QPainter& g, int row, int column, int x, int y)> onCellTextPaint;
    std::function<void(int row, int column)> onCellAction; // edited or checked
    // Heading clicked: onHeaderPressed first (true: handled, nothing more happens), then
    // onSortColumn (true refuses the sort, so the rows keep their order).
    std::function<bool(int column)> onHeaderPressed;
    std::function<bool(int column)> onSortColumn;
    // Typing in a cell ended (committed or not); the cell holds its text by then.
    std::function<void(int row, int column)> onCellLostFocus;
    // Each change of the text typed in a cell, with the text so far (not yet in the cell).
    std::function<void(int row, int column, const QString& text)> onCellTextChange;
    // A contextual click (x, y in the list box): fill the menu and answer true to show it.
    std::function<bool(QMenu& menu, int x, int y)> onConstructContextualMenu;
    // The item chosen from that menu; true when the handler dealt with it.
    std::function<bool(QAction* item)> onContextualMenuAction;
    // Builds and shows the contextual menu for a click at x, y (list box coordinates), as a
    // contextual click does.
    void showContextualMenu(int x, int y);
    // Dragging a row with drag enabled: fill the data; answer false to refuse the drag.
    std::function<bool(int row, QMimeData& data)> onDragRow;
    // Something dropped on the list box; row is the row under the drop point (-1 below the
    // last). Setting this handler makes the list box accept drops.
    std::function<void(int row, const QMimeData& data)> onDropObject;
    // A row dragged within the list (drag reorder on) and dropped before toRow: answer true
    // when the handler placed it itself; otherwise the row is moved there.
    std::function<bool(int fromRow, int toRow)> onDragReorderRows;

    // The key text of a key event as the handlers compare it: the typed character, or a
    // control character for the named keys (Return 13, Enter 3, Backspace 8, Tab 9 (Shift-Tab too),
    // Escape 27, left 28, right 29, up 30, down 31, Delete 127).
    static QString keyText(int qtKey, const QString& typed);

    // The table that shows the rows (tests and forms may reach it for focus and geometry).
    QTableView* view() const;
    // Row and column under a point of the view's viewport (-1 when none).
    int rowFromY(int y) const;
    int columnFromX(int x) const;

    // Internal: used by the table model and the painting delegate.
    struct Cell {
        QString text;
        QVariant tag;
        Alignment alignment = AlignDefault;
        CellType type = TypeDefault;
        bool checked = false;
        bool bold = false;
    };
    struct Row {
        std::vector<Cell> cells;
        QVariant tag;
        bool selected = false;
    };
    const Cell* cellAt(int row, int column) const;

    // Rows made aside and put into a list whole by setRows: each cell's text is written once,
    // straight into the store the list keeps, so filling a list from a long select copies no
    // text twice. Made by newRows(), so every row has at least the list's shown columns.
    class Rows {
      public:
        // Appends a row of empty cells; setText then writes into it.
        void append() { rows_.emplace_back().cells.resize(columns_); }
        // A cell of the last row appended; a column past its end grows the row.
        void setText(int column, QString text);
        int count() const { return static_cast<int>(rows_.size()); }
        void reserve(int rows) { rows_.reserve(static_cast<size_t>(rows)); }

      private:
        friend class ListBox;
        explicit Rows(size_t columns) : columns_(columns) {}
        std::vector<Row> rows_;
        size_t columns_;
    };
    Rows newRows() const { return Rows(static_cast<size_t>(shownColumns())); }
    // Replaces every row with the given ones in one change, as setRows of texts does.
    void setRows(Rows rows);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    friend class ListBoxModel;
    friend class ListBoxDelegate;

    Cell* mutableCell(int row, int column);
    // Changes a cell of an existing row (growing the row to the column) and repaints the row.
    void changeCell(int row, int column, const std::function<void(Cell&)>& change);
    // The row a reorder drag of this list carries, or -1 for any other drag.
    int reorderSourceRow(const QMimeData* mime) const;
    bool validRow(int row) const { return row >= 0 && row < rowCount(); }
    int shownColumns() const { return columnCount_ < 1 ? 1 : columnCount_; }
    void layoutColumns();
    // Hands the rows to the table, the first time they are shown or asked for.
    void attachModel();
    void applyFont();
    void refreshRow(int row);
    void refreshAll();
    void selectOnly(int row, bool fireChange);
    // Raises onChange when the selection differs from `before`, and onRowChosen (with the row
    // scrolled into view) when its first selected row became another one.
    void fireChangeIfSelectionChanged(const std::vector<bool>& before);
    // Scrolls the row into view (by a shown column: a hidden first column scrolls nothing).
    void scrollToRow(int row, bool atTop = false);
    std::vector<bool> selectionSnapshot() const;
    bool handleMousePress(QMouseEvent* event);
    bool handleKeyPress(QKeyEvent* event);
    // The row an arrow, Page Up/Down, Home or End moves the selection to (-1: none).
    int rowForMoveKey(int qtKey) const;
    void startDrag(int row);

    QTableView* view_ = nullptr;
    QWidget* focusRing_ = nullptr; // drawn above the table, shown while the focus is inside
    ListBoxModel* model_ = nullptr;
    ListBoxDelegate* delegate_ = nullptr;
    bool modelAttached_ = false;

    std::vector<Row> rows_;
    int columnCount_ = 1;
    QStringList widthSpecs_;
    std::vector<int> pixelWidths_;
    QStringList headings_;
    std::vector<Alignment> columnAlignments_;
    std::vector<CellType> columnTypes_;
    bool hasHeading_ = false;
    int rowHeight_ = 20;
    QString fontFamily_;
    int fontSize_ = 0;
    bool bold_ = false;
    QColor textColor_;
    GridStyle gridVertical_ = GridNone;
    GridStyle gridHorizontal_ = GridNone;
    bool multiple_ = false;
    int anchorRow_ = -1;
    int lastIndex_ = -1;
    int sortedColumn_ = -1;
    bool sortAscending_ = true;
    bool enableDrag_ = false;
    bool enableDragReorder_ = false;
    bool mouseDownAccepted_ = false;
    QPoint pressPos_;
    int pressRow_ = -1;
    int editRow_ = -1;
    int editColumn_ = -1;
};

} // namespace platform
