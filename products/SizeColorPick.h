// The size/colour cell pick list shared by the New Stock dialog and the purchase-order entry
// page: the chosen cell painted orange, moved by clicks and arrow keys, confirmed by Return,
// Enter or a double click, cancelled by Escape; and the wait for that choice.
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
// Arrows move the chosen cell within the grid, Return/Enter confirm, Escape cancels.
void key(platform::ListBox* list, Product& p, const QString& key);
// Before a choice: the first colour and first size, neither flag set.
void reset(Product& p);
// Lets events run until the product held in `holder` has its choice confirmed or cancelled.
// A list that is hidden (its page left, its window closed) or destroyed ends the wait as a
// cancel, so the wait never outlives the window that shows the list.
void waitForChoice(platform::ListBox* list, const std::shared_ptr<Product>& holder);

} // namespace sizecolorpick
