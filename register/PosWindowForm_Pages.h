// Helpers shared by the builders of the register's pages: list box designer settings, the
// orange close mark of a page and the shadow buttons, each wired to its window handlers.
#pragma once

#include <QString>

#include "common/ccShadowButton.h"
#include "platform/FormBuilder.h"
#include "platform/ListBox.h"
#include "platform/Shapes.h"
#include "platform/StaticText.h"
#include "register/PosWindow.h"

namespace posform {

// What a list box takes beyond its row: columns, widths ("" for one column that takes all),
// heading row, row height, grid lines and whether rows can be dragged out. The vertical
// scroll bar shows when needed, the horizontal one never.
struct ListLook {
    int columns = 1;
    const char* widths = "";
    bool heading = false;
    int rowHeight = 20;
    platform::ListBox::GridStyle vertical = platform::ListBox::GridNone;
    platform::ListBox::GridStyle horizontal = platform::ListBox::GridNone;
    bool drag = false;
};

// Makes the list box of the row (its font and size come from the row) and applies the look.
inline platform::ListBox* addList(platform::FormBuilder& b, const platform::FormRow& row, const ListLook& look) {
    auto* list = b.add<platform::ListBox>(row);
    list->setColumnCount(look.columns);
    list->setColumnWidths(QString::fromLatin1(look.widths));
    list->setHasHeading(look.heading);
    list->setDefaultRowHeight(look.rowHeight);
    list->setTextStyle(row.font, row.size, list->bold());
    list->setGridLinesVertical(look.vertical);
    list->setGridLinesHorizontal(look.horizontal);
    list->setScrollBarVertical(true);
    list->setScrollBarHorizontal(false);
    list->setEnableDrag(look.drag);
    return list;
}

// The close mark's orange circle of 25 pixels at (left, top), without border.
inline platform::Oval* addCloseCircle(platform::FormBuilder& b, const QString& parent, const char* name, int left,
                                      int top) {
    return b.add<platform::Oval>({.name = name, .parent = parent, .left = left, .top = top, .width = 25,
                                  .height = 25, .fill = "#F28E0F", .borderWidth = 0});
}

// The white "X" inside the circle at (left, top), which takes the press.
inline platform::StaticText* addCloseCross(platform::FormBuilder& b, const char* circle, const char* name, int left,
                                           int top) {
    return b.add<platform::StaticText>({.name = name, .parent = circle, .left = left + 5, .top = top + 2,
                                        .width = 15, .height = 20, .text = "X", .font = "Arial Black", .size = 14,
                                        .color = "#FFFFFF", .align = platform::form::AlignCenter});
}

} // namespace posform

// A page's close mark under `parent`, circle at (left, top): the circle raises pointer enter and
// exit, the "X" inside it press and release, each to the handler named after it.
#define POS_CLOSE_MARK(circle, cross, parent, left, top)                                                    \
    do {                                                                                                    \
        auto* circle = posform::addCloseCircle(form(), parent, #circle, left, top);                         \
        POS_WIRE(circle, MouseExit);                                                                        \
        POS_WIRE(circle, MouseEnter);                                                                       \
        auto* cross = posform::addCloseCross(form(), #circle, #cross, left, top);                           \
        /* Closing a page changes no sale: the mark answers on a greyed page too (a paid sale kept). */     \
        cross->takesGreyedPress = true;                                                                     \
        POS_WIRE(cross, MouseDown);                                                                         \
        POS_WIRE(cross, MouseUp);                                                                           \
    } while (false)

// A shadow button named `button` from the rest of its row (designated fields after .name); its
// press and release reach `button`_MouseDown and `button`_MouseUp.
#define POS_SHADOW_BUTTON(button, ...)                                                                      \
    do {                                                                                                    \
        auto* button = form().add<ccShadowButton>({.name = #button, __VA_ARGS__});                          \
        POS_WIRE(button, MouseDown);                                                                        \
        POS_WIRE(button, MouseUp);                                                                          \
    } while (false)
