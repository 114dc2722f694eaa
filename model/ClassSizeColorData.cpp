// One cell of a size/colour matrix with its names, read from a joined row of the cell tables.
#include "model/ClassSizeColorData.h"

#include "platform/Database.h"

ClassSizeColorData ClassSizeColorData::fromJoinedRow(const platform::RecordSet& rs) {
    ClassSizeColorData cell;
    cell.Size = rs.field("Size").stringValue();
    cell.Color_ = rs.field("Color").stringValue();
    cell.Data = rs.field("Data").integerValue();
    return cell;
}
