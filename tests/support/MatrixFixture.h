// A product's size/colour matrix made for a test on the real database, as the product window
// makes it.
#pragma once

#include <QStringList>

#include "model/SizeColorMatrix.h"

// A profile for the product, then the sizes and colours in the order given, then loaded.
inline SizeColorMatrix makeSizeColorMatrix(int productID, const QStringList& sizes, const QStringList& colours) {
    SizeColorMatrix m;
    m.createSizeColorMatrix(nullptr, productID, QString());
    for (const QString& s : sizes)
        m.addSize(s);
    for (const QString& c : colours)
        m.addColor(c);
    m.loadSizeColorMatrix(productID);
    return m;
}
