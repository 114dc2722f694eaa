// Form builder: placing controls from window coordinates, designer values by kind, event
// wiring (also onto the list box's and shadow button's own hooks), focus order and locks.
#include "platform/FormBuilder.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "common/ccShadowButton.h"
#include "platform/CheckBox.h"
#include "platform/ComboBox.h"
#include "platform/EditField.h"
#include "platform/GroupBox.h"
#include "platform/ImageWell.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/RadioButton.h"
#include "platform/Shapes.h"
#include "platform/StaticText.h"
#include "platform/SymbolGlyphs.h"
#include "platform/TabPanel.h"
#include "platform/Window.h"

namespace platform {

namespace {

// Builds a window's controls from FormRow records and keeps an Entry for each, used later for
// lookups and resizing. place() registers, parents, positions and styles a widget; wired() joins a
// control's own hooks or signals to its ControlEvents slots and records the wiring. finish() comes
// after both, because it sets the focus order from the entries and raises Open from the wirings.
// From then on the surface's resize events lead to applyResize(), which works from the lock flags.
// Parents must be placed before their children. The trace hook here is a single static, shared by
// all builders.
std::function<void(const QString&, QWidget*)>& traceHook() {
    static std::function<void(const QString&, QWidget*)> hook;
    return hook;
}

// Gives the horizontal flag alone; a value other than centre or right counts as left.
Qt::Alignment alignmentOf(int align) {
    switch (align) {
    case form::AlignCenter:
        return Qt::AlignHCenter;
    case form::AlignRight:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// Hands the input events of a pop-up menu or combo box (and of its text field) to the wired
// slots; installed once per control.
class EventRelay : public QObject {
  public:
    EventRelay(QWidget* control, ControlEvents* ce) : QObject(control), control_(control), ce_(ce) {
        // The name is the key by which attach() finds a relay that is already there, so the two
        // strings must stay equal.
        setObjectName(QStringLiteral("platform.EventRelay"));
        control->installEventFilter(this);
        // The text field of an editable combo box is a widget of its own and receives the keys and
        // focus itself, so it needs the filter too. It is looked up once, here: the combo box has
        // to be editable before its relay is attached.
        if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
            combo->lineEdit()->installEventFilter(this);
    }
    // bridge() comes here for every relayed event wired on a control. A second relay would
    // dispatch the same input twice, so an existing direct child with the relay's name is enough.
    // The new relay is the control's child and is deleted with it.
    static void attach(QWidget* control, ControlEvents* ce) {
        if (!control->findChild<EventRelay*>(QStringLiteral("platform.EventRelay"),
                                             Qt::FindDirectChildrenOnly))
            new EventRelay(control, ce);
    }

  protected:
    // Events of the inner text field are dispatched with control_ as their control, so handlers
    // see one control. A true result from dispatchEvent() keeps the event from the watched widget.
    bool eventFilter(QObject* watched, QEvent* event) override {
        return ce_->dispatchEvent(control_, watched, event) || QObject::eventFilter(watched, event);
    }

  private:
    QWidget* control_;
    ControlEvents* ce_;
};

// Makes the list box's and the shadow button's own hooks raise the wired slots.
void bridge(QWidget* control, Event e, ControlEvents* ce) {
    // The lambdas hold the ControlEvents pointer, not a copy of a slot, so a handler replaced
    // later is the one that runs. Slots are called without a test for an empty one, so an event
    // should be bridged when it has a handler.
    if (auto* lb = qobject_cast<ListBox*>(control)) {
        switch (e) {
        case Event::Change:
            lb->onChange = [ce] { ce->Change(); };
            break;
        case Event::RowChosen:
            lb->onRowChosen = [ce](int r) { ce->RowChosen(r); };
            break;
        case Event::CellClick:
            lb->onCellClick = [ce](int r, int c, int x, int y) { return ce->CellClick(r, c, x, y); };
            break;
        case Event::DoubleClick:
            lb->onDoubleClick = [ce] { ce->DoubleClick(); };
            break;
        case Event::KeyDown:
            lb->onKeyDown = [ce](const QString& k) { return ce->KeyDown(k); };
            break;
        case Event::MouseDown:
            lb->onMouseDown = [ce](int x, int y) { return ce->MouseDown(x, y); };
            break;
        case Event::MouseUp:
            lb->onMouseUp = [ce](int x, int y) { ce->MouseUp(x, y); };
            break;
        case Event::CellBackgroundPaint:
            lb->onCellBackgroundPaint = [ce](QPainter& g, int r, int c) {
                return ce->CellBackgroundPaint(g, r, c);
            };
            break;
        case Event::CellTextPaint:
            lb->onCellTextPaint = [ce](QPainter& g, int r, int c, int x, int y) {
                return ce->CellTextPaint(g, r, c, x, y);
            };
            break;
        case Event::SortColumn:
            lb->onSortColumn = [ce](int c) { return ce->SortColumn(c); };
            break;
        case Event::HeaderPressed:
            lb->onHeaderPressed = [ce](int c) { return ce->HeaderPressed(c); };
            break;
        case Event::CellAction:
            lb->onCellAction = [ce](int r, int c) { ce->CellAction(r, c); };
            break;
        case Event::CellLostFocus:
            lb->onCellLostFocus = [ce](int r, int c) { ce->CellLostFocus(r, c); };
            break;
        case Event::CellTextChange:
            lb->onCellTextChange = [ce](int r, int c, const QString& t) { ce->CellTextChange(r, c, t); };
            break;
        case Event::ConstructContextualMenu:
            lb->onConstructContextualMenu = [ce](QMenu& m, int x, int y) {
                return ce->ConstructContextualMenu(m, x, y);
            };
            break;
        case Event::ContextualMenuAction:
            lb->onContextualMenuAction = [ce](QAction* item) { return ce->ContextualMenuAction(item); };
            break;
        // Wiring the handler is also what turns row dragging on; a list box without this wiring is
        // left as it was.
        case Event::DragReorderRows:
            lb->setEnableDragReorder(true);
            lb->onDragReorderRows = [ce](int from, int to) { return ce->DragReorderRows(from, to); };
            break;
        // The list box reports a row and the bare data, which are packed into the DragItem the
        // slot expects. The item borrows the data by pointer, so a handler that needs it later has
        // to copy what it wants.
        case Event::DropObject:
            lb->onDropObject = [ce](int row, const QMimeData& data) {
                DragItem item;
                item.mime = &data;
                item.row = row;
                ce->DropObject(item, 0);
            };
            break;
        default:
            break; // Open is raised by finish(); the others stay on the attached slots
        }
        return;
    }
    // Two mouse events have hooks on this button; for other events nothing is bridged here, and
    // the return keeps them from the pop-up code below.
    if (auto* sb = qobject_cast<ccShadowButton*>(control)) {
        if (e == Event::MouseDown)
            sb->MouseDown = [ce](int x, int y) { return ce->MouseDown(x, y); };
        else if (e == Event::MouseUp)
            sb->MouseUp = [ce](int x, int y) { ce->MouseUp(x, y); };
        return;
    }
    // Qt sends no drag or drop events to a widget that does not accept drops, so the wiring
    // switches this on. The drop itself is not bridged here.
    if (auto* iw = qobject_cast<ImageWell*>(control); iw && e == Event::DropObject)
        iw->setAcceptDrops(true);
    // A pop-up menu's Change runs when its row changes, by the user or from code; a combo box's
    // TextChange when its text does (a key, a paste, a row chosen, or code), as an edit field's.
    if (auto* pm = qobject_cast<PopupMenu*>(control)) {
        // The two changes come from Qt signals, since code can cause them without any input event;
        // the remaining events go through the relay. With pm as context object, the connections
        // end when the control is destroyed. Each wiring adds a connection, so the same event
        // wired twice would run its slot twice.
        if (e == Event::Change)
            QObject::connect(pm, &QComboBox::currentIndexChanged, pm, [ce] { ce->Change(); });
        else if (e == Event::TextChange)
            QObject::connect(pm, &QComboBox::editTextChanged, pm, [ce] { ce->TextChange(); });
        else
            EventRelay::attach(pm, ce);
    }
}

// The row's font with its bold, italic and underline flags.
QFont rowFont(const FormRow& row) {
    return formFont(row.font, row.size, row.flags & form::Bold, row.flags & form::Italic,
                    row.flags & form::Underline);
}

// Caption, font and text colour of a button-like control.
void applyCaption(QAbstractButton* b, const FormRow& row) {
    b->setText(row.text);
    b->setFont(rowFont(row));
    // An invalid colour leaves the palette alone. Both roles are set because styles draw a push
    // button's caption with ButtonText but a check box's or radio button's with WindowText.
    if (row.color.isValid()) {
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, row.color);
        p.setColor(QPalette::WindowText, row.color);
        b->setPalette(p);
    }
}

} // namespace

// The window is the QObject parent and so deletes the builder. The surface is the widget whose top
// left corner is the origin of all row coordinates.
FormBuilder::FormBuilder(Window* window, QWidget* surface)
    : QObject(window), window_(window), surface_(surface) {
    surface_->installEventFilter(this);
}

FormBuilder::~FormBuilder() = default;

// Replaces the hook for every builder at once; an empty function turns tracing off, because
// trace() tests it before calling.
void FormBuilder::setTrace(std::function<void(const QString&, QWidget*)> trace) {
    traceHook() = std::move(trace);
}

void FormBuilder::trace(const QString& handler, QWidget* control) {
    if (traceHook())
        traceHook()(handler, control);
}

// Registering comes first, as it is by this name that later rows find the control as their parent.
void FormBuilder::place(QWidget* w, const FormRow& row) {
    window_->registerControl(row.name, w, row.index);
    w->setObjectName(row.name);

    QWidget* holder = surface_;
    if (!row.parent.isEmpty()) {
        holder = window_->controlWidget(row.parent);
        // A debug build stops here when a row names a parent not yet placed; with assertions
        // compiled out, the control goes onto the surface instead.
        Q_ASSERT_X(holder, "FormBuilder::place", "parent created after its child");
        if (!holder)
            holder = surface_;
        // Row pages count from 1 and panel pages from 0: page 3 gives page(2), while 1, 0 and
        // negative values all give page(0).
        if (auto* panel = qobject_cast<PagePanel*>(holder))
            holder = panel->page(row.page > 0 ? row.page - 1 : 0);
    }
    w->setParent(holder);
    // Rows hold window coordinates at every depth, but Qt wants them relative to the parent. With
    // a holder at (100, 50) on the surface, a row at (120, 80) is placed at (20, 30) inside it.
    const QPoint origin = holder == surface_ ? QPoint() : holder->mapTo(surface_, QPoint());
    w->setGeometry(QRect(row.left, row.top, row.width, row.height).translated(-origin));
    w->setEnabled(!(row.flags & form::Disabled));
    if (!row.helpTag.isEmpty())
        w->setToolTip(row.helpTag);
    applyKind(w, row);
    // Done after applyKind(), so that the flag has the last word over a focus policy set there.
    if (row.flags & form::NoFocus)
        w->setFocusPolicy(Qt::NoFocus);
    // setParent() hides a widget, so even a control meant to be seen has to be shown explicitly.
    w->setVisible(!(row.flags & form::Hidden));

    // The size before the push is the new entry's index, so these two lines must stay in this
    // order: the first control gets 0.
    entryOf_.insert(w, static_cast<int>(entries_.size()));
    // isHidden() asks for the control's own state. isVisible() would be false for every control
    // while the window is not yet shown.
    entries_.push_back({w, row, {}, windowRect(w), !w->isHidden()});
}

// The first matching cast decides, so a kind derived from another one listed here has to be tested
// before its base. A widget that matches none keeps its own defaults.
void FormBuilder::applyKind(QWidget* w, const FormRow& row) {
    const bool bold = row.flags & form::Bold;
    if (auto* st = qobject_cast<StaticText*>(w)) {
        st->setText(row.text);
        st->setTextStyle(row.font, row.size, bold, row.flags & form::Italic, row.flags & form::Underline);
        st->setMultiline(row.flags & form::Multiline);
        st->setTextAlign(alignmentOf(row.align));
        if (row.color.isValid())
            st->setTextColor(row.color);
    } else if (auto* ef = qobject_cast<EditField*>(w)) {
        // Has to come before the other setters: it creates the text edit, and setReadOnly() and
        // setTextAlign() reach that editor only if it exists already.
        if (row.flags & form::Multiline)
            ef->setMultiline(true, row.flags & form::ScrollBar);
        ef->setPassword(row.flags & form::Password);
        ef->setReadOnly(row.flags & form::ReadOnly);
        ef->setAcceptTabs(row.flags & form::AcceptTabs);
        ef->setBorder(row.flags & form::Border);
        ef->setUseFocusRing(row.flags & form::FocusRing);
        ef->setTextStyle(row.font, row.size, bold, ef->italic(), ef->underline());
        ef->setTextAlign(alignmentOf(row.align));
        if (row.color.isValid())
            ef->setTextColor(row.color);
        if (row.fill.isValid())
            ef->setBackColor(row.fill);
        // Limit and mask are set before the text so that they apply to it: with a limit of 5 and
        // no mask, "ABCDEFG" ends up as "ABCDE".
        ef->setLimitText(row.limit);
        if (!row.mask.isEmpty())
            ef->setMask(row.mask);
        // place() gave the tooltip to the outer widget alone; this also puts it on the inner
        // editors that cover the field.
        ef->setHelpTag(row.helpTag);
        ef->setText(row.text);
    } else if (auto* sh = qobject_cast<Shape*>(w)) {
        if (row.fill.isValid())
            sh->setFillColor(row.fill);
        if (row.border.isValid())
            sh->setBorderColor(row.border);
        // A negative width means the row sets none, while 0 is a width in its own right and is
        // passed on.
        if (row.borderWidth >= 0)
            sh->setBorderWidth(row.borderWidth);
        if (auto* rr = qobject_cast<RoundRectangle*>(w))
            rr->setOval(row.ovalWidth, row.ovalHeight);
    } else if (auto* cb = qobject_cast<CheckBox*>(w)) {
        applyCaption(cb, row);
        cb->setValue(row.flags & form::Checked);
    } else if (auto* rb = qobject_cast<RadioButton*>(w)) {
        applyCaption(rb, row);
        // The group is set first, so that a checked button already belongs to it when its value is
        // set.
        rb->setGroup(row.group);
        rb->setValue(row.flags & form::Checked);
    } else if (auto* pb = qobject_cast<PushButton*>(w)) {
        applyCaption(pb, row);
        pb->setDefaultButton(row.flags & form::DefaultButton);
        pb->setCancelButton(row.flags & form::CancelButton);
    } else if (auto* gb = qobject_cast<GroupBox*>(w)) {
        gb->setTitle(row.text);
        gb->setFont(rowFont(row));
    } else if (auto* tp = qobject_cast<TabPanel*>(w)) {
        tp->setSmallTabs(row.flags & form::SmallTabs);
        // An empty list leaves the panel's own tabs in place. The tabs are set before the first
        // one, number 0, is selected.
        if (!row.tabs.isEmpty())
            tp->setTabs(row.tabs);
        tp->setValue(0);
    } else if (auto* combo = qobject_cast<ComboBox*>(w)) {
        combo->setAutoComplete(row.flags & form::AutoComplete);
        if (!row.text.isEmpty())
            combo->setText(row.text);
    } else if (auto* sb = qobject_cast<ccShadowButton*>(w)) {
        // The row's fill and border serve as button and highlight colours here. Unlike the kinds
        // above, a missing colour is replaced by black instead of being left alone.
        sb->buttonColor = row.fill.isValid() ? row.fill : QColor(0, 0, 0);
        sb->highLightColor = row.border.isValid() ? row.border : QColor(0, 0, 0);
        sb->setFocusPolicy(Qt::NoFocus);
    }
}

void FormBuilder::wired(QWidget* control, Event e, const QString& handler) {
    bridge(control, e, ControlEvents::of(control));
    // A control that was not placed by this builder has no row; its wiring is recorded under its
    // object name with index -1.
    const FormRow* row = rowOf(control);
    wirings_.push_back({control, row ? row->name : control->objectName(), row ? row->index : -1, e, handler});
}

void FormBuilder::finish() {
    // Focus order is set among siblings, so the numbers need to make sense only within one parent
    // widget; each page of a panel has its own sequence. A negative tabOrder leaves the control
    // out.
    QMap<QWidget*, QVector<QPair<int, QWidget*>>> byParent;
    for (const Entry& e : entries_)
        if (e.widget && e.row.tabOrder >= 0)
            byParent[e.widget->parentWidget()].push_back({e.row.tabOrder, e.widget});
    for (auto& list : byParent) {
        // Equal numbers keep their creation order thanks to the stable sort: A=2, B=1, C=1 gives
        // B, C, A.
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // Each call puts one control right after the one before it, so the pairs have to be made
        // from front to back. A list of one makes no call.
        for (int i = 1; i < list.size(); ++i)
            QWidget::setTabOrder(list[i - 1].second, list[i].second);
    }
    // Open runs last, in wiring order, when controls and focus order are complete. An Open handler
    // must not wire further events, as that would change the list while this loop walks it.
    for (const Wiring& w : wirings_)
        if (w.event == Event::Open && w.control)
            ControlEvents::of(w.control)->Open();
}

void FormBuilder::applyResize(const QSize& oldSize, const QSize& newSize) {
    const QSize windowGrow = newSize - oldSize;
    if (windowGrow.isNull())
        return;
    // Creation order puts every parent before its children, so a parent's growth is known
    // when its children are moved. Locks act on the parent's edges (the window's for controls
    // of the window itself); a child moves with its parent.
    for (Entry& e : entries_) {
        // Cleared on each pass, because children read their parent's grow; a value left from an
        // earlier resize would shift them again.
        e.grow = QSize(0, 0);
        if (!e.widget)
            continue;
        QSize room = windowGrow;
        // A control on a page gets its panel here, since the page widget has no entry of its own.
        // A parent that has no entry, or that only moved, offers no room, so its children stay
        // where they are within it.
        if (QWidget* p = logicalParent(e.widget)) {
            const auto it = entryOf_.find(p);
            room = it == entryOf_.end() ? QSize(0, 0) : entries_[*it].grow;
        }
        const unsigned l = e.row.locks;
        QPoint move;
        // If the room is 40 wider, a control locked left and right becomes 40 wider, one locked
        // right alone moves 40 to the right, and one without the right lock stays. Height works
        // the same way with top and bottom.
        if ((l & form::LockRight) && (l & form::LockLeft))
            e.grow.setWidth(room.width());
        else if (l & form::LockRight)
            move.setX(room.width());
        if ((l & form::LockBottom) && (l & form::LockTop))
            e.grow.setHeight(room.height());
        else if (l & form::LockBottom)
            move.setY(room.height());
        if (move.isNull() && e.grow.isNull())
            continue;
        // The change is added to the current geometry, not the built one, so a position set by the
        // program in the meantime is kept. A width of 30 with a growth of -40 stops at 0.
        const QRect g = e.widget->geometry();
        e.widget->setGeometry(g.x() + move.x(), g.y() + move.y(), std::max(0, g.width() + e.grow.width()),
                              std::max(0, g.height() + e.grow.height()));
    }
}

bool FormBuilder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == surface_ && event->type() == QEvent::Resize) {
        auto* re = static_cast<QResizeEvent*>(event);
        // The resize event Qt sends when a widget is first shown has an invalid old size. There is
        // no difference to apply then, and the controls keep their row positions; afterResize
        // still runs.
        if (re->oldSize().isValid())
            applyResize(re->oldSize(), re->size());
        if (afterResize)
            afterResize();
    }
    return QObject::eventFilter(watched, event);
}

// The pointer leads into entries_, so use it at once and do not keep it across a later place(). It
// is null for a control that was not placed here.
const FormRow* FormBuilder::rowOf(const QWidget* control) const {
    const auto it = entryOf_.find(control);
    return it == entryOf_.end() ? nullptr : &entries_[*it].row;
}

// Needs a control that lies inside the surface, at whatever depth, because mapTo() requires an
// ancestor.
QRect FormBuilder::windowRect(const QWidget* control) const {
    return QRect(control->mapTo(surface_, QPoint()), control->size());
}

QRect FormBuilder::builtRect(const QWidget* control) const {
    const auto it = entryOf_.find(control);
    return it == entryOf_.end() ? QRect() : entries_[*it].built;
}

// False means either that the control was built hidden or that this builder has no entry for it.
bool FormBuilder::builtShown(const QWidget* control) const {
    const auto it = entryOf_.find(control);
    return it != entryOf_.end() && entries_[*it].builtShown;
}

QWidget* FormBuilder::logicalParent(const QWidget* control) const {
    QWidget* p = control->parentWidget();
    // Null stands for the window itself; applyResize() then uses the window's growth as the room.
    if (!p || p == surface_)
        return nullptr;
    // Pages are inner widgets of a panel, not controls, so the panel is returned in their place.
    // The pageOf() test leaves other children of a panel to be returned as they are.
    if (auto* panel = qobject_cast<PagePanel*>(p->parentWidget()); panel && panel->pageOf(p) >= 0)
        return panel;
    return p;
}

int FormBuilder::designerPage(const QWidget* control) const {
    // Climbs from the control towards the surface, so with nested panels the innermost page
    // counts. Adding 1 undoes the subtraction in place(): page index 2 is reported as 3, and 0
    // means on no page.
    for (const QWidget* w = control; w && w != surface_; w = w->parentWidget())
        if (auto* panel = qobject_cast<PagePanel*>(w->parentWidget()); panel && panel->pageOf(w) >= 0)
            return panel->pageOf(w) + 1;
    return 0;
}

// Calls the wired slot directly, past the hooks and signals set by bridge(), with neutral
// arguments: zeros, empty texts, empty drag data. What a slot returns is dropped.
void FormBuilder::raise(const Wiring& w) {
    if (!w.control)
        return;
    ControlEvents* ce = ControlEvents::of(w.control);
    // Paint handlers need an active painter, so one is opened on a small image. The image is
    // declared first because locals are destroyed in reverse order and the painter must end before
    // its image does.
    QImage scratch(8, 8, QImage::Format_ARGB32);
    QPainter g(&scratch);
    QMimeData mime;
    DragItem item;
    item.mime = &mime;
    QMenu menu;
    // The menu owns this action, so the pointer is good only until raise() returns.
    QAction* menuItem = menu.addAction(QString());
    // Without a default case, a compiler can warn when a new Event value has no branch here.
    switch (w.event) {
    case Event::Action:
        ce->Action();
        break;
    case Event::CellAction:
        ce->CellAction(0, 0);
        break;
    case Event::CellLostFocus:
        ce->CellLostFocus(0, 0);
        break;
    case Event::CellTextChange:
        ce->CellTextChange(0, 0, QString());
        break;
    case Event::ConstructContextualMenu:
        ce->ConstructContextualMenu(menu, 0, 0);
        break;
    case Event::ContextualMenuAction:
        ce->ContextualMenuAction(menuItem);
        break;
    case Event::HeaderPressed:
        ce->HeaderPressed(0);
        break;
    case Event::CellBackgroundPaint:
        ce->CellBackgroundPaint(g, 0, 0);
        break;
    case Event::CellClick:
        ce->CellClick(0, 0, 0, 0);
        break;
    case Event::CellTextPaint:
        ce->CellTextPaint(g, 0, 0, 0, 0);
        break;
    case Event::Change:
        ce->Change();
        break;
    case Event::DoubleClick:
        ce->DoubleClick();
        break;
    case Event::DragReorderRows:
        ce->DragReorderRows(0, 0);
        break;
    case Event::DropObject:
        ce->DropObject(item, 0);
        break;
    case Event::GotFocus:
        ce->GotFocus();
        break;
    case Event::KeyDown:
        ce->KeyDown(QStringLiteral("a"));
        break;
    case Event::LostFocus:
        ce->LostFocus();
        break;
    case Event::MouseDown:
        ce->MouseDown(0, 0);
        break;
    case Event::MouseEnter:
        ce->MouseEnter();
        break;
    case Event::MouseExit:
        ce->MouseExit();
        break;
    case Event::MouseUp:
        ce->MouseUp(0, 0);
        break;
    case Event::Open:
        ce->Open();
        break;
    case Event::RowChosen:
        ce->RowChosen(0);
        break;
    case Event::SortColumn:
        ce->SortColumn(0);
        break;
    case Event::TextChange:
        ce->TextChange();
        break;
    }
}

} // namespace platform
