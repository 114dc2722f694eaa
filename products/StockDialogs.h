// The stock dialogs of the product window's inventory tab: New Stock (a receipt from a supplier
// as a new cost layer, into a size/colour cell where the product has a matrix), Void Stock and
// Stock Adjustment (one layer's balance lowered or changed by a signed number).
#pragma once

#include <QString>
#include <memory>

#include "common/MenuBarMac.h"
#include "platform/OneInstance.h"

class Product;
class QPainter;

namespace platform {
class FormBuilder;
class EditField;
class RecordSet;
class StaticText;
} // namespace platform

// Shows a Product row in a stock dialog: code, description, colour and size labels and the
// picture's thumbnail (a product without a picture leaves the image well as it is).
void showDialogProduct(platform::Window& dialog, const platform::RecordSet& product);

// Each dialog is shown without waiting, filled by its opener, and after a stored change it
// refreshes the product window's inventory tab and closes (which ends the instance).
class WindowStock : public MenuBarWindow, public platform::OneInstance<WindowStock> {
    Q_OBJECT
  public:
    explicit WindowStock(QWidget* parent = nullptr);
    ~WindowStock() override;

    int productID = 0;
    QString defaultSupplier;
    std::shared_ptr<Product> thisProduct;
    bool useSCMatrix = false;

    void PushButtonClose_Action();
    bool ComboBoxSupplier_MouseDown(int x, int y);
    bool ComboBoxSupplier_KeyDown(const QString& key);
    bool textImportQty_KeyDown(const QString& key);
    bool textImportQty_MouseDown(int x, int y);
    void textImportQty_GotFocus();
    void textImportQty_TextChange();
    void PushButtonBuild_Action();
    void Timer1_Action();
    void pbSelectSizeColor_Action();
    bool ListboxMatrix_CellBackgroundPaint(QPainter& g, int row, int column);
    bool ListboxMatrix_CellClick(int row, int column, int x, int y);
    bool ListboxMatrix_CellTextPaint(QPainter& g, int row, int column, int x, int y);
    bool ListboxMatrix_KeyDown(const QString& key);
    void ListboxMatrix_DoubleClick();
    bool ListboxMatrix_SortColumn(int column);
    bool textImportCost_KeyDown(const QString& key);
    bool textImportCost_MouseDown(int x, int y);
    void textImportCost_GotFocus();
    void Event_Open();

    void fillProductFields();
    void setProductID(int id);
    // Stores the receipt: layer, cell count, movement and user event, all or nothing. False
    // (after any database error was shown) when nothing was stored.
    bool saveInventory();
    void setDefaultSupplier(const QString& name);
    void updateInventoryValue();

    platform::FormBuilder& form() const { return *form_; }

  private:
    platform::FormBuilder* form_ = nullptr;
};

// What the void and adjustment dialogs share: the layer they were opened for and its display.
class StockLayerDialog : public MenuBarWindow {
    Q_OBJECT
  public:
    explicit StockLayerDialog(QWidget* parent = nullptr);
    ~StockLayerDialog() override;

    int productID = 0;
    int balance = 0;
    double cost = 0.0;
    int id = 0;

    // Shows the product, its cost and the layer's balance as the opener handed it over.
    void fillProductFields();
    void setStockInfo(int layerID, int product, int layerBalance, double layerCost);
    void PushButton1_Action();

    platform::FormBuilder& form() const { return *form_; }

  protected:
    // Builds the common part of the form: picture, product labels, balance, cost, entry field
    // (named `entryName`), Close and the action button; the caller wires the action.
    void buildForm(const QString& title, int height, const QString& entryName, const QString& prompt, int entryTop,
                   int buttonTop, const QString& actionName, const QString& actionCaption);
    // Changes the layer's stored balance by `delta` (never to a balance computed from the
    // listed one), its cell when it has one, and writes the movement and user event, in one
    // save scope. False after a failure, whose database error was shown after the rollback.
    bool storeLayerChange(int delta, int movementType, int eventType, const QString& eventText);
    // The layer's stored balance less its holds, or -1 when the layer is gone.
    int layerAvailable() const;
    // Ends the action button: on success the message, the inventory tab refreshed and the
    // dialog closed; otherwise the failure message and the dialog stays open.
    void endAction(bool done);
    // The entry field selects its whole text when clicked or focused.
    bool selectEntry();

    platform::FormBuilder* form_ = nullptr;
    QString entryName_;
};

class WindowStockVoid : public StockLayerDialog, public platform::OneInstance<WindowStockVoid> {
    Q_OBJECT
  public:
    explicit WindowStockVoid(QWidget* parent = nullptr);

    void PushButton2_Action();
    bool textImportQty_MouseDown(int x, int y);
    void textImportQty_GotFocus();
    // Takes the entered number of items out of the layer, at most what it holds now less
    // what open sales hold on it. False when refused or failed (the reason was shown).
    bool voidInventory();
};

class WindowStockAdjust : public StockLayerDialog, public platform::OneInstance<WindowStockAdjust> {
    Q_OBJECT
  public:
    explicit WindowStockAdjust(QWidget* parent = nullptr);

    void pbAdjustStock_Action();
    bool textAdjustment_MouseDown(int x, int y);
    void textAdjustment_GotFocus();
    // Adds the signed whole number entered to the layer's balance (below zero allowed).
    bool adjustInventory();
};
