// Which stock layers a sale line draws on, shared by the sale itself and the line's holds, so
// that what a line holds and costs is what its sale takes.
#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

namespace inventorylayers {

// A condition on Inventory rows with the values bound to its marks, so that each statement's
// text stays the same from line to line and its prepared form is reused.
struct Condition {
    QString sql;
    QVariantList params;
};

// The condition naming one size/colour cell's layers of a product.
Condition cellCondition(int productID, int matrixX, int matrixY);

// Where the layers to draw from or return to are: a cell line uses its cell's layers when it
// has any (with stock, for a sale), otherwise a sale uses the product's plain layers; a return
// goes to the line's own kind only: its cell's layers, or the plain layers. A sale's condition
// keeps to layers with stock. None when the cell count cannot be read; an empty condition for
// a returned cell line whose cell has no layer (a new one is made for it).
std::optional<Condition> layerCondition(int productID, bool sizeColorEnabled, int matrixX, int matrixY,
                                        bool forSale);

} // namespace inventorylayers
