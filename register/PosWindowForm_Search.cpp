// The register's product search box (upper half of the selling page): the search field, the
// result list with its headings and picture, the size/colour choice grid, and the window's
// keyboard monitor and delayed-search timers.
#include "platform/EditField.h"
#include "platform/ImageWell.h"
#include "platform/PagePanel.h"
#include "platform/Timer.h"
#include "register/PosWindowForm_Pages.h"

using namespace platform;
using namespace platform::form;

// Control rows are packed by hand, one statement to a control, so each reads as one row.
// clang-format off
void PosWindow::buildSearchBox() {
    form().add<RoundRectangle>({.name = "RoundRectangleProductSearch", .parent = "PagePanelRight", .page = 2,
                                .left = 505, .top = 85, .width = 505, .height = 249, .fill = "#454545",
                                .border = "#262626", .borderWidth = 2, .ovalWidth = 32, .ovalHeight = 32,
                                .locks = LockTop});
    const QString box = QStringLiteral("RoundRectangleProductSearch");

    auto* EditFieldSearchTerm = form().add<EditField>(
        {.name = "EditFieldSearchTerm", .parent = box, .left = 522, .top = 108, .width = 470, .height = 24,
         .text = "Type here to search", .size = 14, .color = "#FFFFFF", .fill = "#717176",
         .flags = Border | FocusRing, .tabOrder = 2});
    POS_WIRE(EditFieldSearchTerm, GotFocus);
    // The field's hint is its text: a click into it selects the hint, so typing replaces it.
    EditFieldSearchTerm->setHintTexts({QStringLiteral("Type here to search")});
    POS_WIRE(EditFieldSearchTerm, TextChange);
    POS_WIRE(EditFieldSearchTerm, KeyDown);
    // Receives the result count that the list filler writes; it stays hidden.
    form().add<StaticText>({.name = "StaticText32", .parent = box, .left = 795, .top = 308, .width = 60,
                            .height = 20, .text = "ProductID", .size = 11, .color = "#FFD714",
                            .flags = Hidden});
    form().add<StaticText>({.name = "StaticTextLoginUserName", .parent = box, .left = 685, .top = 92,
                            .width = 307, .height = 15, .text = "User", .size = 9, .color = "#B8B8B8",
                            .align = AlignRight});

    // Page 1: results, picture and headings; page 2: the size/colour choice grid.
    auto* panel = form().add<PagePanel>({.name = "ppSearchPanel", .parent = box, .left = 511, .top = 137,
                                         .width = 494, .height = 192, .tabOrder = 2});
    panel->setPageCount(2);
    panel->setValue(0);

    // One empty column until a matrix is drawn into it, with a heading row for the sizes.
    auto* ListboxMatrix = posform::addList(
        form(),
        {.name = "ListboxMatrix", .parent = "ppSearchPanel", .page = 2, .left = 523, .top = 164, .width = 470,
         .height = 155, .tabOrder = 1},
        {.columns = 1, .heading = true});
    // The grid waits for the cashier's keys (Return, Escape, arrows): the ring shows it has them.
    ListboxMatrix->setFocusRing(true);
    POS_WIRE(ListboxMatrix, CellBackgroundPaint);
    POS_WIRE(ListboxMatrix, CellClick);
    POS_WIRE(ListboxMatrix, CellTextPaint);
    POS_WIRE(ListboxMatrix, KeyDown);
    POS_WIRE(ListboxMatrix, DoubleClick);
    POS_WIRE(ListboxMatrix, SortColumn);

    // Headings of the result list, which has no heading row of its own.
    const auto heading = [&](const char* name, int left, int width, const char* text, int align = AlignLeft,
                             unsigned flags = 0) {
        form().add<StaticText>({.name = name, .parent = "ppSearchPanel", .page = 1, .left = left, .top = 147,
                                .width = width, .height = 20, .text = text, .size = 11, .color = "#B8B8B8",
                                .align = align, .flags = flags});
    };
    heading("stSearchCustomField2", 842, 151, "Empty", AlignCenter, Hidden);
    heading("stSearchInventoy", 786, 56, "Inventory");
    heading("stSearchSizeHeader", 740, 35, "Size");
    heading("stSearchColorHeader", 691, 35, "Color");
    heading("stSearchDesc", 587, 99, "Desc");
    heading("stSearchProductCode", 527, 41, "Code");

    // ID (hidden), code, description, colour, size and the selling price, over which the
    // free stock is painted. Rows can be dragged out onto the shortcut list.
    auto* ListBoxSearch = posform::addList(
        form(),
        {.name = "ListBoxSearch", .parent = "ppSearchPanel", .page = 1, .left = 523, .top = 164, .width = 313,
         .height = 155, .size = 11, .tabOrder = 1},
        {.columns = 6, .widths = "0,60,,50,50,50", .vertical = ListBox::GridThinDotted, .drag = true});
    POS_WIRE(ListBoxSearch, CellBackgroundPaint);
    POS_WIRE(ListBoxSearch, CellTextPaint);
    POS_WIRE(ListBoxSearch, Change);
    POS_WIRE(ListBoxSearch, DoubleClick);
    POS_WIRE(ListBoxSearch, KeyDown);
    POS_WIRE(ListBoxSearch, MouseDown);
    ListBoxSearch->onDragRow = [this](int row, QMimeData& drag) { return ListBoxSearch_DragRow(row, drag); };

    auto* ImageWellSearchImage = form().add<ImageWell>({.name = "ImageWellSearchImage",
                                                        .parent = "ppSearchPanel", .page = 1, .left = 843,
                                                        .top = 164, .width = 150, .height = 155});
    POS_WIRE(ImageWellSearchImage, MouseDown);

    // The window's two timers, repeating: the keyboard monitor and the delayed search.
    auto* TimerKeyboardMonitor = form().add<Timer>({.name = "TimerKeyboardMonitor"});
    TimerKeyboardMonitor->setPeriod(50);
    TimerKeyboardMonitor->setMode(Timer::ModeMultiple);
    POS_WIRE(TimerKeyboardMonitor, Action);
    auto* TimerStartSearch = form().add<Timer>({.name = "TimerStartSearch"});
    TimerStartSearch->setPeriod(800);
    TimerStartSearch->setMode(Timer::ModeMultiple);
    POS_WIRE(TimerStartSearch, Action);
}
// clang-format on
