// The list box of the forms: row store, width-string column layout, selection, painting hooks
// and the mouse and key events that the forms wire to their handlers.
#include "platform/ListBox.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ContextMenu.h"
#include "platform/DragStart.h"

namespace platform {

namespace {
// Check box cells start their text at 24, the sum of these two constants, and handleMousePress
// takes a click left of that same 24 as a click on the box. Painting and hit testing must
// therefore change together.
constexpr int kTextPadding = 4;
constexpr int kCheckBoxWidth = 20;

// Parses one entry of a width string. Gives the fixed pixels (or the percentage when
// *percent is set) or, for a share of the rest, the weight in *weight.
double parseWidth(const QString& raw, bool* percent, double* weight) {
    // "80" gives 80 pixels, "25%" gives 25 with *percent set, "2*" gives weight 2, and an empty
    // entry, "*" or unreadable text gives weight 1. Negative numbers become 0, so a column is
    // never given a width below zero.
    const QString w = raw.trimmed();
    *percent = false;
    *weight = 0;
    if (w.isEmpty()) {
        *weight = 1;
        return 0;
    }
    if (w.endsWith('*')) {
        bool ok = false;
        const double n = w.left(w.size() - 1).trimmed().toDouble(&ok);
        *weight = ok ? std::max(0.0, n) : 1;
        return 0;
    }
    // The caller turns the percentage into pixels, as only it knows the room. Text before the sign
    // that is no number reads as 0, which hides the column.
    if (w.endsWith('%')) {
        *percent = true;
        return std::max(0.0, w.left(w.size() - 1).trimmed().toDouble());
    }
    bool ok = false;
    const double px = w.toDouble(&ok);
    if (!ok) {
        *weight = 1;
        return 0;
    }
    return std::max(0.0, px);
}

// Per-column settings: a value stored at a column (growing the list with the default) and
// read back (the default where none was stored).
template <class T> void storeAt(std::vector<T>& values, int column, T value, T fallback) {
    // A negative column is ignored here and reads as the fallback in valueAt, so the per-column
    // setters need no range check of their own.
    if (column < 0)
        return;
    if (static_cast<int>(values.size()) <= column)
        values.resize(column + 1, fallback);
    values[column] = value;
}
template <class T> T valueAt(const std::vector<T>& values, int column, T fallback) {
    return column >= 0 && column < static_cast<int>(values.size()) ? values[column] : fallback;
}

// Orders two cell texts: as numbers when both read as numbers, else without regard to case.
bool cellLess(const QString& a, const QString& b) {
    // "9" comes before "10" because both read as numbers, while "10a" comes before "9" because one
    // of them does not and the text decides. An empty cell is no number either, so it sorts as
    // text, ahead of any other.
    bool okA = false, okB = false;
    const double da = a.toDouble(&okA), db = b.toDouble(&okB);
    if (okA && okB)
        return da < db;
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

// The focus ring: a frame of two pixels in the highlight colour on the list's edge. It lies
// above the table, so rows, selection and cells paint as they always do, and lets the mouse
// (and drops) through to the table.
class ListBoxFocusRing : public QWidget {
  public:
    explicit ListBoxFocusRing(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // A child that was not hidden explicitly would appear along with its parent. The ring has
        // to wait until setFocusRing finds the focus inside the list.
        hide();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        constexpr int kWidth = 2;
        QPainterPath ring; // the outer and inner rectangles; the fill keeps what lies between
        ring.addRect(rect());
        // The path's default odd-even fill leaves the inner rectangle open. In a list of 200 by
        // 100 the hole is 196 by 96, starting at 2, 2.
        ring.addRect(rect().adjusted(kWidth, kWidth, -kWidth, -kWidth));
        QPainter(this).fillPath(ring, palette().brush(QPalette::Highlight));
    }
};
} // namespace

// Table model over the list box's own rows, so the view shows exactly what the store holds.
class ListBoxModel : public QAbstractTableModel {
  public:
    // The model holds no data: its answers come from the list box's rows and headings. Changes to
    // the number or order of rows must therefore go through reset, insertAt or removeAt, or the
    // table would work with row numbers that no longer fit the store.
    explicit ListBoxModel(ListBox* owner) : QAbstractTableModel(owner), lb_(owner) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : lb_->rowCount();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : lb_->shownColumns();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return lb_->cell(index.row(), index.column());
        return {};
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole)
            return false;
        // An editor's committed text arrives here. setCell already announces the changed row
        // through refreshRow, so no signal is sent from this method, and onCellAction runs after
        // the new text is in the store.
        lb_->setCell(index.row(), index.column(), value.toString());
        if (lb_->onCellAction)
            lb_->onCellAction(index.row(), index.column());
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid())
            return Qt::NoItemFlags;
        // Items are not selectable for Qt, since the selection is kept in the rows' own flags.
        // They are all editable so that editCell can open any of them; the table's edit triggers
        // are off, so no click or key does so by itself.
        return Qt::ItemIsEnabled | Qt::ItemIsEditable;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return lb_->heading(section);
        return {};
    }
    void reset(const std::function<void()>& change) {
        // The store must change inside the callback, between the two calls. The view then drops
        // what it knew of the old rows, such as its current index, and reads counts and cells
        // anew.
        beginResetModel();
        change();
        endResetModel();
    }
    void insertAt(int row, const std::function<void()>& change) {
        // The row is the number the new row will have, and the callback must insert exactly one
        // row there, because the table adjusts its own row bookkeeping by that promise. removeAt
        // has the same duty for one row taken out.
        beginInsertRows(QModelIndex(), row, row);
        change();
        endInsertRows();
    }
    void removeAt(int row, const std::function<void()>& change) {
        beginRemoveRows(QModelIndex(), row, row);
        change();
        endRemoveRows();
    }
    void rowChanged(int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); }
    void headingsChanged() { emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1); }

  private:
    ListBox* lb_;
};

// Paints every cell: the background hook or the selection, grid lines, then the text hook or
// the cell's text (and check box) in the list box's font and alignment.
class ListBoxDelegate : public QStyledItemDelegate {
  public:
    explicit ListBoxDelegate(ListBox* owner) : QStyledItemDelegate(owner), lb_(owner) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int row = index.row(), col = index.column();
        const QRect r = option.rect;
        const ListBox::Cell* c = lb_->cellAt(row, col);
        const bool isSelected = lb_->selected(row);
        painter->save();
        // From here on 0, 0 is the cell's top left corner, also for the paint hooks, and the clip
        // keeps them out of neighbouring cells. The save and restore around it stop a hook's pen
        // or font from reaching the next cell.
        painter->translate(r.topLeft());
        painter->setClipRect(0, 0, r.width(), r.height());
        painter->setFont(lb_->view()->font());

        // A hook that returns true replaces the selection's fill. The grid is still drawn over its
        // work, and the text then keeps the normal colour, even in a selected row.
        const bool bgDone = lb_->onCellBackgroundPaint && lb_->onCellBackgroundPaint(*painter, row, col);
        if (!bgDone && isSelected)
            painter->fillRect(0, 0, r.width(), r.height(), option.palette.brush(QPalette::Highlight));
        drawGrid(painter, r.size());

        QFont font = lb_->view()->font();
        if (c && c->bold)
            font.setBold(true);
        // The font is set a second time because the background hook may have changed it, and
        // because this cell may be bold. The metrics below must come from the same font that draws
        // the text.
        painter->setFont(font);
        const QFontMetrics fm(font);
        // A row may hold fewer cells than there are columns; such a place paints as empty text.
        // Its type and alignment still come from the column, so a check box column shows an
        // unchecked box there.
        const QString text = c ? c->text : QString();
        const ListBox::CellType type = lb_->cellType(row, col);
        int left = kTextPadding;
        if (type == ListBox::TypeCheckBox) {
            drawCheckBox(painter, option, r.height(), c && c->checked);
            left += kCheckBoxWidth;
        }
        const int textWidth = fm.horizontalAdvance(text);
        int x = left;
        switch (lb_->cellAlignment(row, col)) {
        case ListBox::AlignCenter:
            // In a cell 100 wide, text 40 wide starts at 30. Text 120 wide would start at -10, so
            // it is held at the left inset and loses its end instead of its beginning.
            x = std::max(left, (r.width() - textWidth) / 2);
            break;
        case ListBox::AlignRight:
        // Decimal alignment is painted as right alignment: in a cell 100 wide, text 40 wide starts
        // at 100 - 4 - 40 = 56.
        case ListBox::AlignDecimal:
            x = std::max(left, r.width() - kTextPadding - textWidth);
            break;
        default:
            break;
        }
        // drawText wants the baseline, not the top. With a row of 20, a font height of 14 and an
        // ascent of 11, the text box starts at 3 and the baseline lies at 14.
        const int y = (r.height() - fm.height()) / 2 + fm.ascent();
        // The text hook draws with the list's text colour too, unless it sets its own.
        QColor pen = lb_->textColor().isValid() ? lb_->textColor() : option.palette.color(QPalette::Text);
        if (isSelected && !bgDone)
            pen = option.palette.color(QPalette::HighlightedText);
        painter->setPen(pen);
        // The hook gets the place where the text would have started, with y on the baseline, and
        // finds the font and pen already set. When it returns true the default text is left out.
        const bool textDone = lb_->onCellTextPaint && lb_->onCellTextPaint(*painter, row, col, x, y);
        if (!textDone)
            painter->drawText(x, y, fm.elidedText(text, Qt::ElideRight, std::max(0, r.width() - x)));
        painter->restore();
    }

    // The default line editor, reporting each change of the typed text.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            const int row = index.row(), col = index.column();
            ListBox* lb = lb_;
            // textEdited is sent for the user's typing but not when the program fills the editor,
            // so opening a cell reports nothing. The editor is also the connection's context,
            // which ends the connection when the editor is destroyed.
            QObject::connect(line, &QLineEdit::textEdited, line, [lb, row, col](const QString& text) {
                if (lb->onCellTextChange)
                    lb->onCellTextChange(row, col, text);
            });
        }
        return editor;
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        return {lb_->columnWidth(index.column()), lb_->defaultRowHeight()};
    }

  private:
    void drawGrid(QPainter* painter, QSize size) const {
        // Each cell draws only its own right and bottom edge, so neighbours share one line instead
        // of doubling it. The lines lie inside the cell, at its width and height less 1, where the
        // clip still lets them show.
        const auto line = [&](ListBox::GridStyle style, QLine l) {
            if (style == ListBox::GridNone)
                return;
            QPen pen(QColor(0xC0, 0xC0, 0xC0));
            pen.setStyle(style == ListBox::GridThinDotted ? Qt::DotLine : Qt::SolidLine);
            painter->setPen(pen);
            painter->drawLine(l);
        };
        line(lb_->gridVertical_, QLine(size.width() - 1, 0, size.width() - 1, size.height() - 1));
        line(lb_->gridHorizontal_, QLine(0, size.height() - 1, size.width() - 1, size.height() - 1));
    }
    void drawCheckBox(QPainter* painter, const QStyleOptionViewItem& option, int height, bool checked) const {
        QStyleOptionButton box;
        box.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
        // The box is a square of 14 pixels, centred in the row's height: in a row of 20 its top
        // lies at 3.
        box.rect = QRect(kTextPadding, (height - 14) / 2, 14, 14);
        box.palette = option.palette;
        lb_->view()->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, lb_->view());
    }

    ListBox* lb_;
};

// The table only shows and lays out the rows; the list box keeps the data and the selection and
// takes the input through event filters on the table and its viewport. The font and the column
// widths come last because both need the finished table.
ListBox::ListBox(QWidget* parent) : QWidget(parent) {
    view_ = new QTableView(this);
    model_ = new ListBoxModel(this);
    delegate_ = new ListBoxDelegate(this);
    // The model goes to the table when the rows are first shown (or the table is asked for):
    // a table takes a model with some forty connections by name for itself and its two
    // headers, the larger part of a list box's making, and most list boxes of a form are on
    // pages that a start never shows.
    view_->setItemDelegate(delegate_);
    // Selected rows are marked in the row store and painted by the delegate. A selection kept by
    // the table as well would be a second one to hold in step.
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setShowGrid(false);
    view_->setWordWrap(false);
    // Tab should leave the list for the next control and not walk from cell to cell;
    // handleKeyPress lets it through for the same reason.
    view_->setTabKeyNavigation(false);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view_->verticalHeader()->hide();
    // The style's minimum section size would otherwise stop setDefaultRowHeight from making very
    // low rows. The minimum of 0 for the horizontal header does the same for narrow columns.
    view_->verticalHeader()->setMinimumSectionSize(1);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(rowHeight_);
    view_->horizontalHeader()->setMinimumSectionSize(0);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->horizontalHeader()->setSectionsClickable(true);
    view_->horizontalHeader()->setVisible(false);
    // Two filters are needed: key presses arrive at the table itself, while mouse, paint, resize
    // and drop events arrive at its viewport.
    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
    view_->viewport()->setAcceptDrops(true);
    connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (onHeaderPressed && onHeaderPressed(column))
            return;
        if (onSortColumn && onSortColumn(column))
            return;
        // A second click on the same heading turns the order round, and another column starts
        // ascending. Both hooks are asked first, and one that returns true leaves the order and
        // the remembered column untouched.
        sortAscending_ = column == sortedColumn_ ? !sortAscending_ : true;
        sortedColumn_ = column;
        sort();
    });

    // The editor is closed after its text was committed (or dropped on Escape).
    connect(delegate_, &QAbstractItemDelegate::closeEditor, this, [this] {
        // The cell is copied and cleared before the handler runs, so a handler that opens another
        // cell with editCell does not have its new values wiped. A row of -1 means that editCell
        // opened no editor, and nothing is reported.
        const int row = editRow_, col = editColumn_;
        editRow_ = editColumn_ = -1;
        if (row >= 0 && onCellLostFocus)
            onCellLostFocus(row, col);
    });
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A scroll area gives this position relative to its viewport. The menu hook expects the
        // list box's own coordinates, which differ by the table's frame and the heading row.
        const QPoint own = view_->viewport()->mapTo(this, at);
        showContextualMenu(own.x(), own.y());
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    setFocusProxy(view_);
    applyFont();
    layoutColumns();
}

ListBox::~ListBox() = default;

QTableView* ListBox::view() const {
    // Whoever asks for the table through here gets one that has its rows, so row and column
    // lookups work before the list is first shown. Code that only sets properties uses view_
    // directly and so leaves the model unattached.
    const_cast<ListBox*>(this)->attachModel();
    return view_;
}

void ListBox::attachModel() {
    if (modelAttached_)
        return;
    // The flag goes up first because setting the model can raise events that lead back here or
    // into layoutColumns. The closing layoutColumns hands over the widths, since the table has no
    // columns to size until it has the model.
    modelAttached_ = true;
    view_->setModel(model_);
    layoutColumns();
}

void ListBox::showEvent(QShowEvent* event) {
    attachModel();
    QWidget::showEvent(event);
}

// ---- columns ----

void ListBox::setColumnCount(int count) {
    // Rows already stored are not resized. cellAt gives null for the cells they lack, and
    // mutableCell adds them when one is first written.
    count = std::max(0, count);
    model_->reset([&] { columnCount_ = count; });
    layoutColumns();
}

void ListBox::setColumnWidths(const QString& widths) {
    // An empty string clears all entries, and layoutColumns then treats each column as an equal
    // share of the room.
    widthSpecs_ = widths.isEmpty() ? QStringList() : widths.split(',');
    layoutColumns();
}

QString ListBox::columnWidths() const {
    return widthSpecs_.join(',');
}

void ListBox::setColumnWidth(int column, const QString& width) {
    if (column < 0)
        return;
    while (widthSpecs_.size() <= column)
        widthSpecs_.append(QString());
    widthSpecs_[column] = width;
    layoutColumns();
}

int ListBox::columnWidth(int column) const {
    return valueAt(pixelWidths_, column, 0);
}

void ListBox::setColumnAlignment(int column, Alignment alignment) {
    storeAt(columnAlignments_, column, alignment, AlignDefault);
    refreshAll();
}

ListBox::Alignment ListBox::columnAlignment(int column) const {
    return valueAt(columnAlignments_, column, AlignDefault);
}

void ListBox::setColumnType(int column, CellType type) {
    storeAt(columnTypes_, column, type, TypeDefault);
    refreshAll();
}

ListBox::CellType ListBox::columnType(int column) const {
    return valueAt(columnTypes_, column, TypeDefault);
}

// Works in two passes: the first adds up fixed widths and weights, the second shares out what is
// left. With 300 pixels and "80,*,2*", 220 remain for a total weight of 3, which gives 73 and 146,
// and the missing pixel makes the last one 147.
void ListBox::layoutColumns() {
    const int shown = shownColumns();
    // Until the table has the rows its viewport is not laid out: the room is then the table's
    // less its frame, as the viewport of a table without rows (and so without a scroll bar) has.
    const int avail = std::max(0, modelAttached_ ? view_->viewport()->width()
                                                 : view_->width() - 2 * view_->frameWidth());
    std::vector<double> fixed(shown, 0), weights(shown, 0);
    double used = 0, totalWeight = 0;
    for (int i = 0; i < shown; ++i) {
        bool percent = false;
        double weight = 0;
        const double v = parseWidth(i < widthSpecs_.size() ? widthSpecs_[i] : QString(), &percent, &weight);
        // A percentage is taken of the whole room and not of what the fixed columns leave: "25%"
        // of 300 is 75 whatever stands beside it.
        fixed[i] = percent ? avail * v / 100.0 : v;
        weights[i] = weight;
        used += fixed[i];
        totalWeight += weight;
    }
    // When the fixed columns already fill the room, the rest is 0 and not negative, so the sharing
    // columns get no width and are hidden.
    const double rest = std::max(0.0, avail - used);
    pixelWidths_.assign(shown, 0);
    int lastShare = -1;
    double given = 0;
    for (int i = 0; i < shown; ++i) {
        if (weights[i] > 0) {
            pixelWidths_[i] = static_cast<int>(rest * weights[i] / totalWeight);
            given += pixelWidths_[i];
            lastShare = i;
        } else {
            // Fixed widths are rounded to the nearest pixel: 33.3% of 300 is 99.9 and becomes 100.
            // A weight of 0, as in "0*", also ends here, with a width of 0.
            pixelWidths_[i] = static_cast<int>(fixed[i] + 0.5);
        }
    }
    // Shares are cut down to whole pixels, so their sum can fall short of the rest. The last
    // sharing column takes the difference, which avoids a bare strip at the right edge.
    if (lastShare >= 0)
        pixelWidths_[lastShare] += static_cast<int>(rest - given);
    if (!modelAttached_)
        return; // the widths go to the table's columns when it gets them
    for (int i = 0; i < shown; ++i) {
        // A width of 0 is expressed by hiding the column. This also runs for the others, so a
        // column that gains width again comes back into sight.
        view_->setColumnHidden(i, pixelWidths_[i] <= 0);
        if (pixelWidths_[i] > 0)
            view_->setColumnWidth(i, pixelWidths_[i]);
    }
}

// ---- heading row ----

void ListBox::setHasHeading(bool on) {
    hasHeading_ = on;
    view_->horizontalHeader()->setVisible(on);
}

QString ListBox::heading(int column) const {
    return column >= 0 && column < headings_.size() ? headings_[column] : QString();
}

void ListBox::setHeading(int column, const QString& text) {
    if (column < 0)
        return;
    while (headings_.size() <= column)
        headings_.append(QString());
    headings_[column] = text;
    model_->headingsChanged();
}

void ListBox::setHeadings(const QStringList& headings) {
    headings_ = headings;
    model_->headingsChanged();
}

// ---- looks ----

void ListBox::setDefaultRowHeight(int height) {
    rowHeight_ = std::max(1, height);
    view_->verticalHeader()->setDefaultSectionSize(rowHeight_);
}

void ListBox::setTextFont(const QString& family) {
    setTextStyle(family, fontSize_, bold_);
}

void ListBox::setTextSize(int size) {
    setTextStyle(fontFamily_, size, bold_);
}

void ListBox::setBold(bool on) {
    setTextStyle(fontFamily_, fontSize_, on);
}

void ListBox::setTextStyle(const QString& family, int size, bool bold) {
    // A negative size counts as 0, which stands for the application font's size. It is limited
    // before the comparison, so repeating such a call is recognised as no change and the font is
    // not applied again.
    size = std::max(0, size);
    if (family == fontFamily_ && size == fontSize_ && bold == bold_)
        return;
    fontFamily_ = family;
    fontSize_ = size;
    bold_ = bold;
    applyFont();
}

void ListBox::applyFont() {
    QFont f = QApplication::font();
    // An empty family and "System" in any case both keep the application's font family.
    if (!fontFamily_.isEmpty() && fontFamily_.compare("System", Qt::CaseInsensitive) != 0)
        f.setFamily(fontFamily_);
    if (fontSize_ > 0)
        f.setPixelSize(fontSize_); // pixels, as the forms were drawn
    f.setBold(bold_);
    // The delegate reads its font from the table, so setting it here is enough to change the
    // cells' text.
    view_->setFont(f);
    refreshAll();
}

void ListBox::setTextColor(const QColor& color) {
    textColor_ = color;
    refreshAll();
}

void ListBox::setGridLinesVertical(GridStyle style) {
    gridVertical_ = style;
    refreshAll();
}

void ListBox::setGridLinesHorizontal(GridStyle style) {
    gridHorizontal_ = style;
    refreshAll();
}

void ListBox::setScrollBarVertical(bool on) {
    view_->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void ListBox::setScrollBarHorizontal(bool on) {
    view_->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

int ListBox::scrollPosition() const {
    // Gives the row at the top edge of the visible part. rowAt answers -1 when no row lies there,
    // which is reported as 0, the same as for an empty list.
    return rowCount() == 0 ? 0 : std::max(0, view()->rowAt(0));
}

void ListBox::setScrollPosition(int row) {
    scrollToRow(row, true);
}

QSize ListBox::cellSize(int column) const {
    return {columnWidth(column), rowHeight_};
}

void ListBox::setFocusRing(bool on) {
    if (on == focusRing())
        return;
    if (!on) {
        // The focus connection below has the ring as its context, so it goes with the ring and
        // cannot touch the deleted object.
        delete focusRing_;
        focusRing_ = nullptr;
        return;
    }
    focusRing_ = new ListBoxFocusRing(this);
    // The ring is not part of the layout, so its size is set by hand here and again in
    // resizeEvent. Being made after the table, it lies above it.
    focusRing_->setGeometry(rect());
    // The focus enters and leaves through the table, a cell's editor or the window's activation;
    // every move of the application's focus tells which.
    const auto follow = [this] {
        const QWidget* focus = QApplication::focusWidget();
        focusRing_->setVisible(focus && (focus == this || isAncestorOf(focus)));
    };
    connect(qApp, &QApplication::focusChanged, focusRing_, follow);
    // The focus may already be inside the list when the ring is switched on, and no focus change
    // would then come to show it.
    follow();
}

// ---- rows ----

void ListBox::addRow(const QString& firstCell) {
    insertRow(rowCount(), firstCell);
}

void ListBox::addRow(const QStringList& cells) {
    // The row is made whole before it goes in: one insertion instead of one change per cell.
    const int row = rowCount();
    model_->insertAt(row, [&] {
        Row r;
        // The row gets at least one cell for each shown column, and more when more texts come: 5
        // texts in a list of 3 columns make 5 cells, the last two stored but not shown.
        r.cells.resize(std::max(static_cast<size_t>(shownColumns()), static_cast<size_t>(cells.size())));
        for (int i = 0; i < cells.size(); ++i)
            r.cells[i].text = cells[i];
        rows_.push_back(std::move(r));
    });
    lastIndex_ = row;
}

void ListBox::insertRow(int row, const QString& firstCell) {
    // A row number outside the list is drawn to its nearest end: with 5 rows, -3 inserts at the
    // top and 99 appends.
    row = std::clamp(row, 0, rowCount());
    model_->insertAt(row, [&] {
        Row r;
        r.cells.resize(shownColumns());
        // This relies on shownColumns() being at least 1.
        r.cells[0].text = firstCell;
        rows_.insert(rows_.begin() + row, std::move(r));
    });
    // Keeps the anchor on the same row's content. With the anchor at 3, an insertion at 2 or 3
    // moves it to 4, and one at 4 leaves it alone.
    if (anchorRow_ >= row)
        ++anchorRow_;
    lastIndex_ = row;
}

void ListBox::removeRow(int row) {
    if (!validRow(row))
        return;
    // The flag has to be read before the row is gone. onChange comes last, when store, table and
    // anchor agree again, so its handler may safely ask for or change rows.
    const bool wasSelected = rows_[row].selected;
    model_->removeAt(row, [&] { rows_.erase(rows_.begin() + row); });
    if (anchorRow_ == row)
        anchorRow_ = -1;
    else if (anchorRow_ > row)
        --anchorRow_;
    if (wasSelected && onChange)
        onChange();
}

void ListBox::moveRow(int fromRow, int toRow) {
    // toRow names the gap in front of a row, from 0 to the row count. Moving row 1 to 4 takes it
    // out first, which shifts the later rows up, so it goes in at 3, just before the former row 4.
    // The gaps on either side of the row itself mean no move.
    toRow = std::clamp(toRow, 0, rowCount());
    if (!validRow(fromRow) || toRow == fromRow || toRow == fromRow + 1)
        return;
    Row moved = rows_[fromRow];
    const int target = toRow > fromRow ? toRow - 1 : toRow;
    model_->reset([&] {
        rows_.erase(rows_.begin() + fromRow);
        rows_.insert(rows_.begin() + target, std::move(moved));
    });
    // The selected flag travels with its row, so the selection stays on the same content and
    // onChange does not fire. The anchor is only a number and is dropped, which makes the next
    // Shift click act as a plain one.
    anchorRow_ = -1;
    lastIndex_ = target;
}

void ListBox::deleteAllRows() {
    const bool hadSelection = selCount() > 0;
    model_->reset([&] { rows_.clear(); });
    anchorRow_ = -1;
    if (hadSelection && onChange)
        onChange();
}

void ListBox::setRows(std::vector<QStringList> rows) {
    // The texts are moved into a Rows object and handed over as a whole, so the table sees one
    // reset however many rows there are.
    Rows made = newRows();
    made.reserve(static_cast<int>(rows.size()));
    for (QStringList& cells : rows) {
        made.append();
        for (int i = 0; i < cells.size(); ++i)
            made.setText(i, std::move(cells[i]));
    }
    setRows(std::move(made));
}

void ListBox::Rows::setText(int column, QString text) {
    // Writes into the row appended last, so a row must have been appended first; without one the
    // text is dropped. The row grows as far as the given column.
    if (rows_.empty() || column < 0)
        return;
    std::vector<Cell>& cells = rows_.back().cells;
    if (static_cast<size_t>(column) >= cells.size())
        cells.resize(static_cast<size_t>(column) + 1);
    cells[static_cast<size_t>(column)].text = std::move(text);
}

void ListBox::setRows(Rows rows) {
    // The old selection is counted before its rows are replaced, since afterwards nothing would
    // tell whether onChange is due.
    const bool hadSelection = selCount() > 0;
    // Rows made before the column count grew get the columns now shown.
    const size_t shown = static_cast<size_t>(shownColumns());
    for (Row& r : rows.rows_)
        if (r.cells.size() < shown)
            r.cells.resize(shown);
    model_->reset([&] { rows_ = std::move(rows.rows_); });
    anchorRow_ = -1;
    if (!rows_.empty())
        lastIndex_ = rowCount() - 1;
    if (hadSelection && onChange)
        onChange();
}

// ---- cells ----

const ListBox::Cell* ListBox::cellAt(int row, int column) const {
    // Null means no such row or a row that does not reach this column, and readers turn it into a
    // default. The pointer is good only until rows or cells are added or removed.
    if (!validRow(row) || column < 0 || column >= static_cast<int>(rows_[row].cells.size()))
        return nullptr;
    return &rows_[row].cells[column];
}

ListBox::Cell* ListBox::mutableCell(int row, int column) {
    if (!validRow(row) || column < 0)
        return nullptr;
    auto& cells = rows_[row].cells;
    // Writing past the end of a row adds blank cells up to the column, even one beyond those
    // shown.
    if (static_cast<int>(cells.size()) <= column)
        cells.resize(column + 1);
    return &cells[column];
}

// The setters for a single cell's text, type, alignment, check and bold go through here, so each
// repaints its row. A cell out of range is skipped without a word. setCellTag stays outside
// because a tag is not painted.
void ListBox::changeCell(int row, int column, const std::function<void(Cell&)>& change) {
    if (Cell* c = mutableCell(row, column)) {
        change(*c);
        refreshRow(row);
    }
}

void ListBox::refreshRow(int row) {
    if (validRow(row))
        model_->rowChanged(row);
}

void ListBox::refreshAll() {
    // Only asks for a repaint, which Qt gathers with others into one. It suits changes of look or
    // selection, whereas changed cell contents are announced by refreshRow.
    view_->viewport()->update();
}

QString ListBox::cell(int row, int column) const {
    const Cell* c = cellAt(row, column);
    return c ? c->text : QString();
}

void ListBox::setCell(int row, int column, const QString& text) {
    changeCell(row, column, [&](Cell& c) { c.text = text; });
}

void ListBox::setColumnCells(int column, const QStringList& texts) {
    if (column < 0)
        return;
    // The shorter of the two decides: surplus texts are dropped, and rows without a text keep what
    // they had. The whole block is announced once instead of once per cell.
    const int rows = std::min(rowCount(), static_cast<int>(texts.size()));
    for (int r = 0; r < rows; ++r)
        mutableCell(r, column)->text = texts[r];
    if (rows > 0)
        emit model_->dataChanged(model_->index(0, 0), model_->index(rows - 1, model_->columnCount() - 1));
}

QVariant ListBox::cellTag(int row, int column) const {
    const Cell* c = cellAt(row, column);
    return c ? c->tag : QVariant();
}

void ListBox::setCellTag(int row, int column, const QVariant& tag) {
    if (Cell* c = mutableCell(row, column))
        c->tag = tag;
}

QVariant ListBox::rowTag(int row) const {
    return validRow(row) ? rows_[row].tag : QVariant();
}

void ListBox::setRowTag(int row, const QVariant& tag) {
    if (validRow(row))
        rows_[row].tag = tag;
}

ListBox::Alignment ListBox::cellAlignment(int row, int column) const {
    const Cell* c = cellAt(row, column);
    // The cell's own setting wins, then the column's, and with neither the text stands left.
    // cellType resolves in the same order and ends at the normal type.
    if (c && c->alignment != AlignDefault)
        return c->alignment;
    const Alignment a = columnAlignment(column);
    return a == AlignDefault ? AlignLeft : a;
}

void ListBox::setCellAlignment(int row, int column, Alignment alignment) {
    changeCell(row, column, [&](Cell& c) { c.alignment = alignment; });
}

ListBox::CellType ListBox::cellType(int row, int column) const {
    const Cell* c = cellAt(row, column);
    if (c && c->type != TypeDefault)
        return c->type;
    const CellType t = columnType(column);
    return t == TypeDefault ? TypeNormal : t;
}

void ListBox::setCellType(int row, int column, CellType type) {
    changeCell(row, column, [&](Cell& c) { c.type = type; });
}

bool ListBox::cellCheck(int row, int column) const {
    const Cell* c = cellAt(row, column);
    return c && c->checked;
}

void ListBox::setCellCheck(int row, int column, bool checked) {
    changeCell(row, column, [&](Cell& c) { c.checked = checked; });
}

bool ListBox::cellBold(int row, int column) const {
    const Cell* c = cellAt(row, column);
    return c && c->bold;
}

void ListBox::setCellBold(int row, int column, bool bold) {
    changeCell(row, column, [&](Cell& c) { c.bold = bold; });
}

void ListBox::editCell(int row, int column) {
    if (!validRow(row) || column < 0 || column >= shownColumns())
        return;
    const QModelIndex index = model_->index(row, column);
    // view() makes sure the model is attached, so the plain view_ will do for the calls after it.
    // The cell is scrolled into sight first so that its editor opens where the user can see it.
    view()->scrollTo(index);
    view_->setCurrentIndex(index);
    view_->edit(index);
    // The cell is noted only when an editor really stands open, so the closeEditor handler reports
    // lost focus for that cell alone.
    if (QWidget* editor = view_->indexWidget(index)) {
        editRow_ = row;
        editColumn_ = column;
        editor->setFocus(Qt::OtherFocusReason);
    }
}

void ListBox::showContextualMenu(int x, int y) {
    if (!onConstructContextualMenu)
        return;
    QMenu menu(this);
    // The hook fills the menu and can veto it by returning false; an empty menu is not shown
    // either. The menu lives to the end of this method, so the chosen action is still valid in its
    // handler.
    if (!onConstructContextualMenu(menu, x, y) || menu.isEmpty())
        return;
    if (QAction* chosen = popUpMenu(menu, mapToGlobal(QPoint(x, y))); chosen && onContextualMenuAction)
        onContextualMenuAction(chosen);
}

// ---- selection ----

void ListBox::setMultipleSelection(bool on) {
    multiple_ = on;
}

// With several rows selected this is the topmost one: 2 when rows 2 and 5 are selected.
int ListBox::listIndex() const {
    for (int i = 0; i < rowCount(); ++i)
        if (rows_[i].selected)
            return i;
    return -1;
}

void ListBox::setListIndex(int row) {
    selectOnly(validRow(row) ? row : -1, true);
}

bool ListBox::selected(int row) const {
    return validRow(row) && rows_[row].selected;
}

void ListBox::setSelected(int row, bool on) {
    // Setting a row to the state it already has does nothing and calls no handler.
    if (!validRow(row) || rows_[row].selected == on)
        return;
    if (on && !multiple_) {
        selectOnly(row, true);
        return;
    }
    // Reached for switching a row off, or for adding one in multiple selection. The snapshot must
    // be taken before the flag changes, or there would be nothing to compare with.
    const auto before = selectionSnapshot();
    rows_[row].selected = on;
    refreshRow(row);
    fireChangeIfSelectionChanged(before);
}

int ListBox::selCount() const {
    return static_cast<int>(
        std::count_if(rows_.begin(), rows_.end(), [](const Row& r) { return r.selected; }));
}

std::vector<bool> ListBox::selectionSnapshot() const {
    std::vector<bool> s(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i)
        s[i] = rows_[i].selected;
    return s;
}

void ListBox::fireChangeIfSelectionChanged(const std::vector<bool>& before) {
    // Any difference in the flags calls onChange, but onRowChosen needs a new topmost selected
    // row. With row 2 selected, adding row 5 calls onChange alone; adding row 0 also scrolls to
    // row 0 and calls onRowChosen(0).
    if (before == selectionSnapshot())
        return;
    if (onChange)
        onChange();
    const auto first = std::find(before.begin(), before.end(), true);
    const int was = first == before.end() ? -1 : static_cast<int>(first - before.begin());
    // Read after onChange has run, so a selection that its handler changed is the one that counts.
    const int now = listIndex();
    if (now < 0 || now == was)
        return;
    scrollToRow(now);
    if (onRowChosen)
        onRowChosen(now);
}

void ListBox::scrollToRow(int row, bool atTop) {
    if (!validRow(row))
        return;
    // The table does not scroll to an index in a hidden column, so the first column with a width
    // is used.
    int column = 0;
    while (column < shownColumns() - 1 && columnWidth(column) <= 0)
        ++column;
    view()->scrollTo(model_->index(row, column),
                     atTop ? QAbstractItemView::PositionAtTop : QAbstractItemView::EnsureVisible);
}

void ListBox::selectOnly(int row, bool fireChange) {
    // A row of -1 matches no row and so clears the selection, also leaving no anchor. Handlers run
    // last, once flags, anchor and scroll position are all in place.
    const auto before = selectionSnapshot();
    for (int i = 0; i < rowCount(); ++i)
        rows_[i].selected = i == row;
    anchorRow_ = row;
    scrollToRow(row);
    refreshAll();
    if (fireChange)
        fireChangeIfSelectionChanged(before);
}

// ---- sorting ----

void ListBox::sort() {
    if (sortedColumn_ < 0 || rowCount() < 2)
        return;
    const int col = sortedColumn_;
    const bool asc = sortAscending_;
    model_->reset([&] {
        // Rows with equal cells keep their order. Descending order swaps the arguments instead of
        // negating the result, so that equal cells still compare as equal, as the sort requires.
        // Rows too short for the column count as having an empty text there.
        std::stable_sort(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) {
            const QString ta = static_cast<int>(a.cells.size()) > col ? a.cells[col].text : QString();
            const QString tb = static_cast<int>(b.cells.size()) > col ? b.cells[col].text : QString();
            return asc ? cellLess(ta, tb) : cellLess(tb, ta);
        });
    });
    // The selected flags moved with their rows, but the anchor's number now belongs to other
    // content, so it is set to the first selected row.
    anchorRow_ = listIndex();
}

// ---- events ----

QString ListBox::keyText(int qtKey, const QString& typed) {
    // The table comes before the typed text: arrow keys have no text of their own, so Left is
    // passed as character 28, and Return (13) and the keypad's Enter (3) stay distinct.
    static const std::pair<int, char16_t> named[] = {
        {Qt::Key_Return, 13}, {Qt::Key_Enter, 3},   {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9}, {Qt::Key_Backtab, 9},
        {Qt::Key_Escape, 27}, {Qt::Key_Left, 28},   {Qt::Key_Right, 29},    {Qt::Key_Up, 30},
        {Qt::Key_Down, 31},   {Qt::Key_Delete, 127}};
    for (const auto& [key, code] : named)
        if (key == qtKey)
            return QString(QChar(code));
    return typed;
}

int ListBox::rowFromY(int y) const {
    // y counts from the top of the viewport, below the heading, and not from the list box's edge.
    // Below the last row the answer is -1; columnFromX works likewise to the right of the columns.
    const int row = view()->rowAt(y);
    return validRow(row) ? row : -1;
}

int ListBox::columnFromX(int x) const {
    const int col = view()->columnAt(x);
    return col >= 0 && col < shownColumns() ? col : -1;
}

// All paths return true, so the table's own press handling does not run. The position is kept
// twice: vp in the viewport for finding cells, own in the list box for onMouseDown.
bool ListBox::handleMousePress(QMouseEvent* event) {
    const QPoint vp = event->position().toPoint();
    const QPoint own = view_->viewport()->mapTo(this, vp);
    view_->setFocus(Qt::MouseFocusReason);
    // A handler that returns true takes the whole press: nothing is selected, no drag can start,
    // and the release will go to onMouseUp.
    mouseDownAccepted_ = onMouseDown && onMouseDown(own.x(), own.y());
    pressRow_ = -1;
    if (mouseDownAccepted_)
        return true;
    const int row = rowFromY(vp.y());
    const int col = columnFromX(vp.x());
    if (row < 0) {
        // A press below the last row clears the selection, except with Ctrl in multiple selection,
        // where the user may be in the middle of gathering rows.
        if (!multiple_ || !(event->modifiers() & Qt::ControlModifier))
            selectOnly(-1, true);
        return true;
    }
    // The click hook gets the position inside the cell: in a column that starts at 120, a press at
    // 130 gives 10. Right of the last column there is no cell, so col is -1 and the viewport's x
    // is passed.
    const int cellX = col >= 0 ? vp.x() - view_->columnViewportPosition(col) : vp.x();
    const int cellY = vp.y() - view_->rowViewportPosition(row);
    if (onCellClick && onCellClick(row, col, cellX, cellY))
        return true;
    // Read before the selection changes below, because a text field opens only on a press in a row
    // that was selected already; the first press just selects.
    const bool wasSelected = rows_[row].selected;
    if (multiple_ && (event->modifiers() & Qt::ControlModifier)) {
        setSelected(row, !wasSelected);
        anchorRow_ = row;
    } else if (multiple_ && (event->modifiers() & Qt::ShiftModifier) && validRow(anchorRow_)) {
        const auto before = selectionSnapshot();
        // With the anchor at 6, a press on row 3 selects 3 to 6 and drops the others. The anchor
        // stays where it is, so the next Shift press stretches from the same row.
        const int lo = std::min(anchorRow_, row), hi = std::max(anchorRow_, row);
        for (int i = 0; i < rowCount(); ++i)
            rows_[i].selected = i >= lo && i <= hi;
        refreshAll();
        fireChangeIfSelectionChanged(before);
    } else {
        selectOnly(row, true);
    }
    // Only the first 24 pixels of the cell switch the box; a press on the text beside it just
    // selects the row. The new state is stored before onCellAction, so the handler can read it.
    if (col >= 0 && cellType(row, col) == TypeCheckBox && cellX < kTextPadding + kCheckBoxWidth) {
        setCellCheck(row, col, !cellCheck(row, col));
        if (onCellAction)
            onCellAction(row, col);
    } else if (col >= 0 && cellType(row, col) == TypeTextField && wasSelected) {
        editCell(row, col);
    }
    // Set last, so only a press that no hook claimed can turn into a drag. The handlers above may
    // have removed rows, which is why the mouse move checks this number again.
    pressRow_ = row;
    pressPos_ = vp;
    return true;
}

int ListBox::rowForMoveKey(int qtKey) const {
    // In an empty list last is -1, and some keys still answer 0; the caller checks the result with
    // validRow before using it.
    const int last = rowCount() - 1;
    const int cur = listIndex();
    // A viewport of 200 with rows of 20 gives a page of 10. Both limits of 1 matter: the inner one
    // avoids a division by zero when there is no row, and the outer one keeps the key moving when
    // a row is higher than the view.
    const int page = std::max(1, view_->viewport()->height() / std::max(1, view_->rowHeight(0)));
    switch (qtKey) {
    case Qt::Key_Up:
        // Without a selection the upward keys start at the last row and the downward keys at the
        // first.
        return cur < 0 ? last : std::max(cur - 1, 0);
    case Qt::Key_Down:
        return cur < 0 ? 0 : std::min(cur + 1, last);
    case Qt::Key_PageUp:
        return cur < 0 ? last : std::max(cur - page, 0);
    case Qt::Key_PageDown:
        return cur < 0 ? 0 : std::min(cur + page, last);
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return last;
    default:
        return -1;
    }
}

bool ListBox::handleKeyPress(QKeyEvent* event) {
    // Returning false leaves the key to the table and so to the usual focus change. This stands
    // before onKeyDown, so a handler cannot hold the focus in the list.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return false;
    static const std::pair<int, char16_t> moves[] = {
        {Qt::Key_Home, 1}, {Qt::Key_End, 4}, {Qt::Key_PageUp, 11}, {Qt::Key_PageDown, 12}};
    QString key = keyText(event->key(), event->text());
    // Home, End and the page keys are missing from keyText's table, so they get their codes here
    // when the event brings no text.
    for (const auto& [qtKey, code] : moves)
        if (qtKey == event->key() && key.isEmpty())
            key = QString(QChar(code));
    if (onKeyDown && onKeyDown(key))
        return true;
    const bool move = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
                      event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown ||
                      event->key() == Qt::Key_Home || event->key() == Qt::Key_End;
    if (move) {
        const int next = rowForMoveKey(event->key());
        // At either end the target equals the present row, and nothing is fired. The key still
        // counts as used, so the table does not act on it.
        if (validRow(next) && next != listIndex())
            selectOnly(next, true);
        return true;
    }
    // Escape is no key of the list: it goes on to the window, whose Escape closes or cancels it
    // wherever the focus stands. The list's other keys stay with it.
    if (event->key() == Qt::Key_Escape)
        event->ignore();
    return true;
}

// A reorder drag names its list and row, so a drop elsewhere cannot take it for its own.
static const char* const kReorderFormat = "application/x-tillvik-listbox-row";

void ListBox::startDrag(int row) {
    // With both kinds of drag enabled, reordering wins and onDragRow is not asked.
    if (enableDragReorder_) {
        auto* drag = new QDrag(this);
        drag->setMimeData(reorderData(row));
        drag->exec(Qt::MoveAction);
        return;
    }
    auto* mime = new QMimeData;
    if (onDragRow) {
        if (!onDragRow(row, *mime)) {
            // A refused drag ends before anything has taken over the data, so it is freed here.
            delete mime;
            return;
        }
    } else {
        // Without a hook the row travels as plain text, its cells separated by tabs, including
        // stored cells beyond the shown columns.
        QStringList cells;
        for (const Cell& c : rows_[row].cells)
            cells << c.text;
        mime->setText(cells.join('\t'));
    }
    // The namespace has to be named, because inside the class startDrag means this very method.
    platform::startDrag(this, mime);
}

QMimeData* ListBox::reorderData(int row) const {
    auto* mime = new QMimeData;
    // Stored as list address, colon, row number. The address serves only as an identity to compare
    // and is not used as a pointer again.
    mime->setData(kReorderFormat,
                  QByteArray::number(reinterpret_cast<quintptr>(this)) + ":" + QByteArray::number(row));
    return mime;
}

int ListBox::reorderSourceRow(const QMimeData* mime) const {
    if (!enableDragReorder_ || !mime || !mime->hasFormat(kReorderFormat))
        return -1;
    const QList<QByteArray> parts = mime->data(kReorderFormat).split(':');
    // A drag from another list box fails this comparison. The row is checked too, as the list may
    // have become shorter while the drag was under way.
    if (parts.size() != 2 || parts[0] != QByteArray::number(reinterpret_cast<quintptr>(this)))
        return -1;
    bool ok = false;
    const int row = parts[1].toInt(&ok);
    return ok && validRow(row) ? row : -1;
}

bool ListBox::eventFilter(QObject* watched, QEvent* event) {
    // Qt hands a disabled table's input to its filters all the same. A greyed list takes no press,
    // double-click, key or drop: the key goes on as the toolkit sends a disabled widget's, the
    // pointer's events and a drag end here, handled by nothing (a release still ends a press the
    // list took before it was greyed).
    if (!isEnabled() && (watched == view_ || watched == view_->viewport())) {
        switch (event->type()) {
        case QEvent::KeyPress:
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            mouseDownAccepted_ = false;
            pressRow_ = -1;
            return true;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            event->ignore();
            return true;
        default:
            // Other events, among them paint, resize and release, go on to the handling below as
            // for an enabled list.
            break;
        }
    }
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        return handleKeyPress(static_cast<QKeyEvent*>(event));
    }
    if (watched != view_->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        attachModel(); // a list drawn without being shown (grabbed into an image)
        return false;
    case QEvent::Resize:
        // The viewport also narrows when the vertical scroll bar appears, with the list box's own
        // size unchanged, so resizeEvent alone would miss it.
        layoutColumns();
        return false;
    case QEvent::MouseButtonPress:
        return handleMousePress(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonDblClick:
        // The second press of a double-click arrives as this event and not as a press, so it does
        // not switch a check box or open an editor again.
        if (onDoubleClick)
            onDoubleClick();
        return true;
    case QEvent::MouseButtonRelease:
        // onMouseUp is called only for a press that onMouseDown accepted. The flag is cleared
        // before the call, so each accepted press gets at most one.
        if (mouseDownAccepted_) {
            mouseDownAccepted_ = false;
            const QPoint own =
                view_->viewport()->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint());
            if (onMouseUp)
                onMouseUp(own.x(), own.y());
        }
        pressRow_ = -1;
        return true;
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        // The distance is the sum of both directions: with a start distance of 10, a move of 6
        // across and 4 down is enough. Until then small shakes of the hand leave the press a
        // click.
        if ((enableDrag_ || enableDragReorder_) && validRow(pressRow_) && (me->buttons() & Qt::LeftButton) &&
            (me->position().toPoint() - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
            const int row = pressRow_;
            // Cleared before the drag starts, because a drag runs its own event loop and a further
            // mouse move could otherwise start a second one.
            pressRow_ = -1;
            startDrag(row);
        }
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
        // The list's own reorder drag is tried first, here and at the drop, so that a list which
        // also takes foreign objects does not treat its own row as one.
        if (reorderSourceRow(static_cast<QDropEvent*>(event)->mimeData()) >= 0) {
            static_cast<QDropEvent*>(event)->acceptProposedAction();
            return true;
        }
        if (onDropObject) {
            static_cast<QDropEvent*>(event)->acceptProposedAction();
            return true;
        }
        return false;
    case QEvent::Drop: {
        auto* de = static_cast<QDropEvent*>(event);
        if (const int from = reorderSourceRow(de->mimeData()); from >= 0) {
            // A drop on a row puts the dragged one in front of it, and a drop below the last row
            // puts it at the end. Both numbers are those before the move, as moveRow expects.
            int to = rowFromY(de->position().toPoint().y());
            if (to < 0)
                to = rowCount();
            // A handler that returns true has dealt with the drop itself, so the rows are not
            // moved here as well.
            if (!(onDragReorderRows && onDragReorderRows(from, to)))
                moveRow(from, to);
            de->acceptProposedAction();
            return true;
        }
        if (onDropObject) {
            // The row is -1 when the object lands below the last row. The handler runs before the
            // drop is accepted and gets the data only by reference.
            onDropObject(rowFromY(de->position().toPoint().y()), *de->mimeData());
            de->acceptProposedAction();
            return true;
        }
        return false;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void ListBox::resizeEvent(QResizeEvent* event) {
    // The base class goes first, then the widths follow the new size, and the ring, which no
    // layout manages, is fitted to the new edge.
    QWidget::resizeEvent(event);
    layoutColumns();
    if (focusRing_)
        focusRing_->setGeometry(rect());
}

} // namespace platform
