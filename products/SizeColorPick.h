// The size/colour cell pick list shared by the New Stock dialog, the purchase-order entry page
// and the register: the chosen cell painted orange, moved by clicks and arrow keys, confirmed by
// Return, Enter or a double click, cancelled by Escape; whether a choice is waited for, and the
// back office's wait for it (the register waits in its own loop, which also refuses a second
// product meanwhile).
#pragma once

#include <QString>
#include <memory>

class Product;
class QPainter;

namespace platform {
class ListBox;
}

namespace sizecolorpick {

// Even rows white, odd rows light blue, the chosen cell orange; always true.
bool paintBackground(QPainter& g, const platform::ListBox* list, const Product& p, int row, int column);
// Cell text in dark grey; false, so the list draws it.
bool paintText(QPainter& g);
// A click on a count cell (column above 0) chooses it.
void click(platform::ListBox* list, Product& p, int row, int column);
// Arrows move the chosen cell within the grid, Return/Enter confirm, Escape cancels. True for
// Escape: the cancel is all it does, so it must not go on to close the window.
bool key(platform::ListBox* list, Product& p, const QString& key);
// Before a choice: the first colour and first size, neither flag set.
void reset(Product& p);
// Said when a product's matrix has no size or no colour, so no cell can be picked.
extern const char* const kNoCellToPick;
// Whether the opener waits for a choice on the matrix just drawn into `list`. It does whenever
// the grid has a cell, whatever the cells count: receiving, ordering and selling below zero are
// exactly when a cell holds nothing yet. A grid without a cell (no size or no colour) cannot be
// answered: the user is told so once and the choice ends as cancelled.
bool waitsForChoice(const platform::ListBox* list, Product& p);
// Lets events run until the product held in `holder` has its choice confirmed or cancelled.
// A list that is hidden (its page left, its window closed) or destroyed ends the wait as a
// cancel, so the wait never outlives the window that shows the list.
void waitForChoice(platform::ListBox* list, const std::shared_ptr<Product>& holder);

} // namespace sizecolorpick
