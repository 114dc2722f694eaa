// One cell of a product's size/colour matrix as read with its names: the size, the colour
// and the quantity held in that colour and size.
#pragma once

#include <QString>

namespace platform {
class RecordSet;
}

class ClassSizeColorData {
  public:
    int id = 0;
    int ProfileID = 0;
    QString Size;
    int Position = 0;
    QString Color_;
    int Data = 0;

    // A record from the current row of a cell joined with its size and colour: the names
    // from "Size" and "Color", the quantity from "Data" made a whole number (a fraction,
    // left by a fractional stock receipt, is dropped).
    static ClassSizeColorData fromJoinedRow(const platform::RecordSet& rs);
};
