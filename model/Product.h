// The record of one product (a row of Product) with the working fields a window fills while it
// sells or receives it: quantity, discount, adjusted price, line total and size/colour cell.
#pragma once

#include <QImage>
#include <QString>
#include <memory>

#include "platform/Currency.h"

class ClassSizeColorData;
class SizeColorMatrix;

// Which of a product's own price limits its selling price breaks; a product that breaks one
// cannot be sold at its price, since the register refuses a price outside the limits.
enum class PriceLimit { None, Lowest, Highest };
// The lowest price counts only with mark down allowed and the highest only with mark up
// allowed; a price equal to a limit passes. Amounts are compared at their cents, as the register
// reads them, so 18.13 against a limit of 18.13 passes whatever the doubles hold. The lowest is
// tested first. Pure: the product window's Save and batch update use it, and so may an import.
PriceLimit priceLimitError(double price, bool allowDown, double lowest, bool allowUp, double highest);

// Windows keep one Product and load product after product into it: a load overwrites every
// field that comes from the table (the picture too) and leaves the working fields alone. A load
// that finds no row leaves the record as it was. A new record has numbers 0, texts empty,
// flags false, no picture, no matrix and no cell.
//
// Size/colour sale or receipt: load, then loadMatrix (or getMatrix) when sizeColorMatrixEnabled,
// let the user choose matrixX/matrixY, then loadMatrixData.
class Product {
  public:
    virtual ~Product() = default;

    // Fills the table fields from the product with this ID; false when the read fails or there
    // is no such row. Soft-deleted and discontinued products load like any other.
    virtual bool loadProduct(int productID);
    // Replaces scMatrix with a new matrix loaded for id.
    virtual void loadMatrix();
    // Sets scMatrixData to the cell at (matrixX, matrixY) of scMatrix (none when the cell has no
    // row or no matrix is loaded) and returns it.
    virtual std::shared_ptr<ClassSizeColorData> getMatrixData();
    // As loadMatrix, and returns the new matrix.
    virtual std::shared_ptr<SizeColorMatrix> getMatrix();
    // As getMatrixData, then copies the cell's colour, size and quantity into matrixColor,
    // matrixSize and matrixData; false (those three unchanged) when there is no such cell.
    virtual bool loadMatrixData();

    int id = 0;
    QImage image; // null: no picture
    QString description;
    QString code;
    double cost = 0.0;
    double sellingPrice = 0.0;
    QString colour;
    QString size;
    QString family;
    QString category;
    bool allowMarkUp = false;
    bool allowMarkDown = false;
    bool Inventoried = false;
    bool Discontinued = false;
    bool MarkDelete = false;
    QString barcode;
    double qty = 0.0;                  // working: quantity of the sale line
    QString discount;                  // working: line discount as typed, an amount or "n%"
    bool confirmSell = false;          // working: the line dialog was confirmed
    double sellingPriceAdjusted = 0.0; // working: unit price chosen for the line
    bool discountable = false;
    double maxMarkDownValue = 0.0;
    double maxDiscountRate = 0.0;
    platform::Currency lineTotal; // working: line total from the line dialog
    int discountPerItem = 0;      // working: 1 when an amount discount applies to each unit
    int discountType = 0;         // working: 0 amount, 1 percentage
    double discountPerUnit = 0.0; // working: the amount typed, or the percentage
    double maxMarkUpValue = 0.0;
    bool Tax1Exempt = false;
    bool Tax2Exempt = false;
    QString customizeField1;
    QString customizeField2;
    QString customizeField5;
    int matrixX = 0;                 // working: colour position of the chosen cell, from 0
    int matrixY = 0;                 // working: size position of the chosen cell, from 1
    bool sizeColorSelected = false;  // working: the user confirmed a cell
    bool sizeColorCancelled = false; // working: the user backed out of the cell choice
    int selectedSize = 0;            // declared only
    int selectedColor = 0;           // declared only
    bool sizeColorMatrixEnabled = false;
    std::shared_ptr<SizeColorMatrix> scMatrix;
    std::shared_ptr<ClassSizeColorData> scMatrixData;
    QString matrixColor;     // working: colour name of the chosen cell
    QString matrixSize;      // working: size name of the chosen cell
    double matrixData = 0.0; // working: quantity of the chosen cell
};
