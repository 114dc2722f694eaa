// The size/colour matrix of a product: sizes as grid columns, colours as grid rows, a stock
// quantity per cell, kept in MatrixProfile, MatrixSize, MatrixColor and MatrixData.
#pragma once

#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "model/ClassSizeColorData.h"

namespace platform {
class Database;
class ListBox;
class RecordSet;
} // namespace platform

// A cell is addressed by a position pair (x, y), as in the drawn grid: x is the colour's row,
// counted from 0; y is the size's column, counted from 1 (column 0 holds the colour names).
// A position outside the loaded grid turns into ID 0, which matches no row.
//
// States: new (ProfileID 0, no maps) -> loaded, by loadSizeColorMatrix or drawSizeColorMatrix
// (maps rebuilt from the database) or created, by createSizeColorMatrix (a new, empty profile).
// Adding or removing sizes and colours and taking over a template change only the database;
// the holder loads or draws again to see them.
class SizeColorMatrix {
  public:
    SizeColorMatrix() = default;
    virtual ~SizeColorMatrix() = default;

    // Loading and profiles.
    virtual void loadSizeColorMatrix(int productID);
    virtual void saveSizeColorMatrix();
    virtual void createSizeColorMatrix(platform::ListBox* listBox, int productID, const QString& profileName);
    virtual bool hasSizeColorMatrix(int productID);

    // Sizes and colours of the bound profile.
    virtual bool addColor(const QString& name);
    virtual void addSize(const QString& name);
    // Remove a colour (grid row x) or size (grid column y) with its cells, in one save scope.
    // Refused (false, nothing changed) while stock layers with a balance or reservation,
    // invoice lines or purchase-order items name a cell at that place or after it, since the
    // places after it would then name other cells. A place outside the grid removes nothing.
    virtual bool removeColor(int x);
    virtual bool removeSize(int y);
    // Whether the bound profile has a colour (size) of this name's key (platform::nameKey).
    virtual bool hasMatrixColorName(const QString& name);
    virtual bool hasMatrixSizeName(const QString& name);
    virtual int getSizeCount();
    virtual int getColorCount();

    // Cell quantities. The writers never commit: the caller's next commit makes them last.
    virtual void saveData(int x, int y, int quantity);
    virtual void incrementData(int x, int y, double amount);
    virtual void decrementData(int x, int y, int quantity);
    virtual int getData(int sizeID, int colorID);
    virtual int getTotalInventoryCount();
    virtual bool hasMatrixData();

    // Templates: profiles with product ID 0, known by name.
    virtual void save_as_template(const QString& templateName);
    // False, leaving the matrix as it was, for an unknown name, an unbound object, or a
    // product whose cells are named as removeColor describes.
    virtual bool loadTemplate(const QString& templateName);
    // The same for the template of this profile ID: two templates of one name (an older file
    // may hold them) are each taken by their own ID.
    virtual bool loadTemplate(int templateID);
    // True while stock, sales or purchase orders name any cell of the product (or the check
    // fails), which is when loadTemplate refuses.
    bool cellsInUse();
    // Whether any profile has this name's key.
    virtual bool hasMatrixProfileName(const QString& name);

    // Cells with their size and colour names.
    virtual std::vector<ClassSizeColorData> getMatrixDataAll();
    virtual std::shared_ptr<ClassSizeColorData> getMatrixData(int x, int y);
    virtual std::vector<ClassSizeColorData> getMatrixDataAllNoneZero();

    // Fills the list box with the product's grid (colours as rows, sizes as columns) and
    // loads the object as loadSizeColorMatrix does.
    virtual void drawSizeColorMatrix(platform::ListBox* listBox, int productID);

    // Position to database ID through the maps; 0 for a position outside the loaded grid.
    int sizeIDAt(int y) const;
    int colorIDAt(int x) const;

    QString ProfileName;
    int ProductID = 0;
    int ProfileID = 0;
    platform::ListBox* sizeColorTable = nullptr;
    // Column position (from 1) to MatrixSize.id, and row position (from 0) to MatrixColor.id.
    std::map<int, int> sizeCollection;
    std::map<int, int> colorCollection;

  private:
    enum class CellChange { Set, Add, Subtract };

    static platform::Database& db();
    // Takes the product's profile row into ProfileID and ProfileName, or resets both when the
    // product has none, so that a reused object never keeps another product's matrix.
    void readProfileRow(int productID);
    std::unique_ptr<platform::RecordSet> selectSizesByPosition() const;
    std::unique_ptr<platform::RecordSet> selectColors() const;
    void changeCell(int x, int y, CellChange change, double amount);
    std::vector<ClassSizeColorData> cellList(const QString& extraCondition);
    int insertCell(int profileID, int sizeID, int colorID);
    // A size or colour row of a profile (a size's Position is its id, so it sorts last).
    int insertNamedRow(const QString& table, const QString& nameColumn, int profileID, const QString& name);
    // Deletes a size or colour row with its cells.
    bool removeNamedRow(const QString& table, const QString& cellColumn, int id);
    // Whether anything that must keep its cell names a cell of the product matching condition.
    bool cellsReferenced(const QString& condition);
    // Copies a profile's sizes or colours into another profile in id order; gives each source
    // id with the id of its copy.
    std::map<int, int> copyNamedRows(const QString& table, const QString& nameColumn, int fromProfile,
                                     int toProfile);
};
