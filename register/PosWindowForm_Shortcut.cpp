// The register's shortcut basket box: six page selectors, five pages of twelve product tiles
// (picture and caption) and the shortcut list page (lower half of the selling page).
#include "platform/PagePanel.h"
#include "register/PosWindowForm_Pages.h"

using namespace platform;
using namespace platform::form;

namespace {

// Lefts of the three tile columns, in the same form coordinates as the box and panel, not relative
// to the panel that holds the tiles.
constexpr int kPictureLeft[3] = {531, 693, 856};
// Tops of the four tile rows. As built the panel ends at 384 + 339 = 723, so the rows at 747 and
// 924 begin below its bottom edge; its top and bottom locks let it grow taller with the window.
constexpr int kPictureTop[4] = {395, 571, 747, 924};
// One caption top for each picture row, 4 to 6 pixels below the 130-pixel picture: 395 + 130 + 6 =
// 531 in the first row, 924 + 130 + 4 = 1058 in the last.
constexpr int kCaptionTop[4] = {531, 706, 882, 1058};

// Where a tile caption departs from the rule of its row and column.
struct CaptionPlace {
    // Tile number across all pages, 0 to 59, not the position within a page.
    int index;
    int left;
    int top;
    int width;
    const char* color;
};
// An entry replaces the whole rule for its tile, so it must give all its values even when one
// differs: tile 32 only sits one pixel higher, at 881 instead of 882.
constexpr CaptionPlace kOddCaptions[] = {
    {6, 526, 882, 140, "#EBEBEB"},  {7, 686, 882, 140, "#EBEBEB"},   {8, 850, 882, 140, "#EBEBEB"},
    {9, 529, 1058, 130, "#FFFFFF"}, {10, 691, 1058, 130, "#FFFFFF"}, {11, 854, 1058, 130, "#FFFFFF"},
    {13, 692, 531, 130, "#FFFFFF"}, {16, 692, 706, 130, "#FFFFFF"},  {32, 856, 881, 130, "#FFFFFF"},
    {35, 856, 1057, 130, "#FFFFFF"},
};

// Looks for the tile among the exceptions first and otherwise works out its place from the grid.
// Tile 17 has no entry: 17 % 12 = 5 gives column 2 and row 1, so left 856 and top 706.
CaptionPlace captionPlace(int index) {
    for (const CaptionPlace& c : kOddCaptions)
        if (c.index == index)
            return c;
    const int k = index % 12;
    return {index, kPictureLeft[k % 3], kCaptionTop[k / 3], 130, "#FFFFFF"};
}

// Used both as the label under the shortcut list and as the list's help tag.
constexpr char kListHint[] = "Drag and drop an item from the search list box on me to create shortcut.";

} // namespace

// Control rows are packed by hand, one statement to a control, so each reads as one row.
// clang-format off
void PosWindow::buildShortcutBox() {
    form().add<RoundRectangle>({.name = "RoundRectangleProductShortCut", .parent = "PagePanelRight",
                                .page = 2, .left = 505, .top = 340, .width = 505, .height = 388,
                                .fill = "#454545", .border = "#262626", .borderWidth = 2, .ovalWidth = 32,
                                .ovalHeight = 32, .locks = LockTop | LockBottom});
    const QString box = QStringLiteral("RoundRectangleProductShortCut");

    // Page selectors "1" to "5" and the shortcut list selector; the box caption is made right
    // after the first selector.
    const auto selector = [&](int index, int left, int top, const char* text, const char* font, int size,
                              unsigned flags, const char* helpTag) {
        // The six selectors share one name and are told apart by index, which goes both into the
        // control's description and to the element itself; the two must agree.
        auto* element = form().add<PosWindow::stShortcutBasketPage>(
            {.name = "stShortcutBasketPage", .index = index, .parent = box, .left = left, .top = top,
             .width = 31, .height = 23, .text = text, .font = font, .size = size, .color = "#A7A7A7",
             .align = AlignCenter, .flags = flags, .helpTag = helpTag},
            index);
        POS_WIRE_ELEMENT(stShortcutBasketPage, element, MouseDown);
    };
    // Underlined from the start because the panel below opens on its first page.
    selector(0, 765, 355, "1", "System", 20, Underline, "");
    form().add<StaticText>({.name = "StaticText29", .parent = box, .left = 531, .top = 355, .width = 98,
                            .height = 17, .text = "Shortcut Basket", .size = 10, .color = "#A7A7A7"});
    selector(1, 805, 355, "2", "System", 20, 0, "");
    selector(2, 845, 355, "3", "System", 20, 0, "");
    selector(3, 885, 355, "4", "System", 20, 0, "");
    selector(4, 925, 355, "5", "System", 20, 0, "");
    selector(5, 966, 353, "-", "Wingdings 2", 28, 0, "Shortcut list");

    auto* pages = form().add<PagePanel>({.name = "ppShortcuts", .parent = box, .left = 517, .top = 384,
                                         .width = 482, .height = 339, .locks = LockTop | LockBottom});
    // Five pages for the 60 tiles at twelve each, plus the list page; a change in the number of
    // tiles must be matched here and in the list controls' page number.
    pages->setPageCount(6);
    // The panel's value counts from 0, while the page given to each control counts from 1.
    pages->setValue(0);

    // Tiles page by page: picture i, then its caption.
    for (int i = 0; i < 60; ++i) {
        // Position within the page: tile 29 gives 5, the third column of the second row, on page
        // 29 / 12 + 1 = 3.
        const int k = i % 12;
        auto* element = form().add<PosWindow::ImageWellProductShortCut>(
            {.name = "ImageWellProductShortCut", .index = i, .parent = "ppShortcuts", .page = i / 12 + 1,
             .left = kPictureLeft[k % 3], .top = kPictureTop[k / 3], .width = 130, .height = 130},
            i);
        // Only the picture is wired, so clicks and drops on a tile are handled there and not by
        // its caption.
        POS_WIRE_ELEMENT(ImageWellProductShortCut, element, Open);
        POS_WIRE_ELEMENT(ImageWellProductShortCut, element, DropObject);
        POS_WIRE_ELEMENT(ImageWellProductShortCut, element, MouseDown);
        const CaptionPlace c = captionPlace(i);
        // Carries the same index as its picture, which is what pairs the two.
        form().add<PosWindow::StaticTextProductShortCut>(
            {.name = "StaticTextProductShortCut", .index = i, .parent = "ppShortcuts", .page = i / 12 + 1,
             .left = c.left, .top = c.top, .width = c.width, .height = 17, .text = "na", .size = 11,
             .color = c.color, .align = AlignCenter},
            i);
    }

    // The shortcut list page.
    POS_SHADOW_BUTTON(cmdRemoveShortcutList, .parent = "ppShortcuts", .page = 6, .left = 906, .top = 677,
                      .width = 84, .height = 33, .locks = LockRight | LockBottom);
    form().add<StaticText>({.name = "stShortcutListHist", .parent = "ppShortcuts", .page = 6, .left = 531,
                            .top = 681, .width = 363, .height = 24, .text = kListHint, .size = 10,
                            .color = "#A7A7A7", .flags = Multiline});
    // Only the description (fourth) and the sixth column show.
    auto* ListBoxShortcutList = posform::addList(
        form(),
        {.name = "ListBoxShortcutList", .parent = "ppShortcuts", .page = 6, .left = 522, .top = 397,
         .width = 469, .height = 272, .size = 12, .locks = LockLeft | LockTop | LockRight | LockBottom,
         .tabOrder = 1, .helpTag = kListHint},
        {.columns = 6, .widths = "0,0,0,,0,60", .rowHeight = 40});
    POS_WIRE(ListBoxShortcutList, CellBackgroundPaint);
    POS_WIRE(ListBoxShortcutList, DoubleClick);
    POS_WIRE(ListBoxShortcutList, KeyDown);
    POS_WIRE(ListBoxShortcutList, Open);
    POS_WIRE(ListBoxShortcutList, DropObject);
    POS_WIRE(ListBoxShortcutList, CellTextPaint);
    POS_WIRE(ListBoxShortcutList, DragReorderRows);
}
// clang-format on
