// Which stock layers a sale line draws on, shared by the sale itself, the line's holds and the
// line's cost, so that what a line holds and costs is what its sale takes.
#pragma once

#include <QString>
#include <QVariantList>
#include <map>
#include <optional>
#include <vector>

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

// One layer's part of a sale line: the units taken from it at its cost.
struct Take {
    int layerID = 0;
    int productID = 0;
    double cost = 0.0;
    double units = 0.0;
    double remaining = 0.0; // of the line's quantity, after this take
};
using Takes = std::vector<Take>;

// Units of each layer (by ID) that earlier lines of the same sale take before a line.
using Taken = std::map<int, double>;

// What a sale line of qty takes, oldest layer first, from the layers layerCondition names for
// a sale. What they cannot cover comes from the last layer drawn on, or, when none had stock,
// from the newest layer of the line's cell, else the newest plain one, else the product's
// newest. Empty for a product without layers or a quantity of 0 or less. The units in `taken`
// count as gone already: that is how the checkout finds the layers after the lines above. None
// when a read failed.
std::optional<Takes> saleTakes(int productID, double qty, bool sizeColorEnabled, int matrixX, int matrixY,
                               const Taken& taken = {});

// What a refunded line of qty gives back to the layers its sale (saleInvoiceID) took its units
// from: of the units the sale took of the product and of the line's cell (or its plain units),
// those it has not had back yet, returned or damaged, less the units in `given` (earlier lines
// of the same refund), the layers taken from last first. Units beyond them are not in it, so it
// is empty for a sale stored without such rows. With saleItemID (above 0) only the units that
// line of the sale took count, so that two lines of one product give back each its own layers.
// None when the read failed.
std::optional<Takes> refundTakes(int saleInvoiceID, int productID, double qty, bool sizeColorEnabled,
                                 int matrixX, int matrixY, const Taken& given = {}, int saleItemID = 0);

// Whether every row of the sale saleInvoiceID that took or gave back units of the product and
// the line's cell (or its plain units) names its sale line, so that the lines can give back
// each its own units. A sale stored before the rows named it, or one refunded in part since by
// such a version, has its units given back product by product. None when the read failed.
std::optional<bool> linesKeptApart(int saleInvoiceID, int productID, bool sizeColorEnabled, int matrixX,
                                   int matrixY);

// The units the takes cover.
double unitsOf(const Takes& takes);

// Adds a line's takes to what the sale has taken so far.
void addTaken(Taken& taken, const Takes& takes);

// What the takes cost: units times each layer's cost.
double costOf(const Takes& takes);

} // namespace inventorylayers
