// Drawing a product's size/colour matrix into a list box: colour names down column 0, one
// column per size headed by its name, the quantity of each colour and size in the cells.
#include "model/SizeColorMatrix.h"

#include "platform/Database.h"
#include "platform/ListBox.h"

// The draw loads the object by the same statements and keys as loadSizeColorMatrix, so grid
// row r is the cell position x = r and grid column c is y = c.
void SizeColorMatrix::drawSizeColorMatrix(platform::ListBox* listBox, int productID) {
    sizeColorTable = listBox;
    if (!listBox) {
        loadSizeColorMatrix(productID);
        return;
    }
    sizeCollection.clear();
    colorCollection.clear();
    readProfileRow(productID);
    auto sizes = selectSizesByPosition();

    listBox->deleteAllRows();
    listBox->setColumnCount(0);
    // Column 0 holds the colour names the cashier reads and the product window clicks, so it
    // stays shown, alone when the profile has no sizes.
    listBox->setHeading(0, " ");
    listBox->setColumnWidth(0, "*");

    if (sizes && !sizes->eof()) {
        listBox->setColumnCount(sizes->recordCount() + 1);
        for (int i = 1; !sizes->eof(); sizes->moveNext(), ++i) {
            listBox->setHeading(i, sizes->field("Size").stringValue());
            sizeCollection[i] = sizes->field("id").integerValue();
        }
    }

    if (auto colors = selectColors()) {
        for (; !colors->eof(); colors->moveNext()) {
            listBox->addRow(colors->field("Color").stringValue());
            colorCollection[listBox->lastIndex()] = colors->field("id").integerValue();
        }
    }

    for (int c = 1; c < listBox->columnCount(); ++c)
        for (int r = 0; r < listBox->rowCount(); ++r)
            listBox->setCell(r, c, QString::number(getData(sizeIDAt(c), colorIDAt(r))));
}
