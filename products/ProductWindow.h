// The back-office product window: products (search, form of five tabs, save, batch update,
// delete), suppliers and purchase orders on four pages under a navigation bar. Hidden until a
// register button shows it modally; closing it destroys it, and the next use builds a new one.
#pragma once

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include "platform/Currency.h"
#include "platform/Window.h"

class Product;
class QMenu;
class QAction;
class QPainter;
class SizeColorMatrix;
class Supplier;

namespace platform {
class ComboBox;
class EditField;
class FormBuilder;
class ListBox;
class PopupMenu;
class RecordSet;
class StaticText;
struct DragItem;
} // namespace platform

// The product form's states, kept in three properties:
//   showing a stored product (both flags false)  -- ListBoxProductList_Change / fillProductFields
//   editing it (isEditing)                        -- the field handlers (keys, clicks, changes)
//   entering a new or copied product (addingNewProduct, CurrentProductID -1)
//                                                 -- cmdNewProduct_Action, cmdCopyAsNewProduct_Action
// Save (cmdConfirm_Action) and the list's save question return to showing; Delete and Cancel
// (cmdDelete_Action, cmdCancel_Action) empty every control of the form, lock its tabs and leave
// no list row chosen (emptyProductForm). A refill of the list
// changes no state: only a selected row loads another product.
class ProductWindow : public platform::Window {
    Q_OBJECT
  public:
    explicit ProductWindow(QWidget* parent = nullptr);
    ~ProductWindow() override;

    // The one product window; reaching it creates it, hidden, and runs its opening.
    static ProductWindow* instance();
    // True while the window exists (asking does not create it).
    static bool exists();
    // Destroys the one product window, if there is one.
    static void destroyInstance();

    // Follows the loaded settings: the taxed price is shown only where prices are entered
    // without their tax.
    void applyTaxSetting();

    // ---- the window's events ----
    virtual void Event_Open();
    virtual void Event_Activate();
    // Escape closes the window; every key is passed on (false).
    virtual bool Event_KeyDown(const QString& key);

    // ---- properties (other windows read and write some of them) ----
    bool addingNewProduct = false;
    int CurrentProductID = 0;
    bool isEditing = false;
    QString defaultSupplier;
    std::shared_ptr<Supplier> thisSupplier;
    std::shared_ptr<Product> selectedPOProduct;
    bool isPOSupplierSearchable = false;
    int currentPOID = 0;
    QString newListBoxItem;
    bool newItemValueAdded = false;
    int editedPOItemQty = 0;
    platform::Currency editedPOItemPrice;
    bool isPoItemChanged = false;
    std::shared_ptr<SizeColorMatrix> scMatrix;
    int selectedMatrixColumn = 0;
    int selectedMatrixRow = 0;
    std::shared_ptr<SizeColorMatrix> searchedSCMatrix;

    // Taxed selling price on the product info tab, and its caption.
    platform::StaticText* StaticTextTaxedPrice = nullptr;
    platform::StaticText* StaticTextProductInfoTaxedPrice = nullptr;

    // ---- the window's own methods ----
    // The word search of the product page: products weighted by the words of searchText.
    void updateProductList();
    // The filter search: one field, one operator, the search text.
    void updateProductList1();
    void showAllProduct();
    // Empties every control of the product form, the Option and stock tabs included.
    void clearFields();
    // Cancel and Delete: the form emptied and greyed, both flags cleared and no list row
    // chosen, until a row is chosen or New Product starts one.
    void emptyProductForm();
    // Inserts the form as a new product; false after a failure, whose message was shown.
    bool saveProduct();
    // Writes the form over the product CurrentProductID; false after a failure (shown).
    bool updateProduct();
    // Writes the fields whose batch box is ticked into every listed product, all or none; none
    // (false, nothing shown) when that would price a listed product outside its own limits.
    bool updateProductBatchUpdate();
    bool isCBValueChanged();
    void setVisibleBatchCheckBox(bool visible);
    void enableFields(bool enable);
    void fillProductFields();
    // Refills the inventory tab from the database, and the matrix tab with it.
    void updateInventoryList();
    // The matrix tab as stored now: the grid's cells, the sum of the cells ("Assigned
    // Inventory") and the product's stock balance ("Total Inventory"). Receipts, voids,
    // adjustments, sales and refunds change the cells outside the tab, so it is drawn through
    // here wherever the grid is refreshed. A caller that has just read the balance passes it.
    void updateMatrixTab(std::optional<qint64> knownBalance = std::nullopt);
    // The same while the matrix tab is the one shown on the product page: the window or the page
    // shown again may follow a receipt, a sale or a refund made elsewhere.
    void matrixTabShownAgain();
    void updateTaxedPriceAndProfits();
    // Whether another live product (not CurrentProductID) has exactly this code.
    bool isProductCodeExist(const QString& code);
    // The form's product code as it is stored: trimmed and composed.
    QString storedCode() const;
    void fillMatrixTemplate();

    // Suppliers and purchase orders (their pages' behaviour comes with purchasing).
    void fillSupplierList(const QString& filter);
    // Selects the row of the supplier the form shows, when it is listed.
    void selectShownSupplier();
    void newSupplier();
    void gatherSupplierField();
    // Shows thisSupplier in the seven fields; the focus stays where it is.
    void fillSupplierField();
    void clearSupplierField();
    void enableSupplierField(bool enable);
    // The order page's supplier box: every supplier, each row keeping its supplier's ID.
    void fillPOSupplierBox();
    void searchProduct();
    void enablePOField(bool enable);
    void clearPOField();
    bool savePO();
    // Prints the order on the paper the printer dialog gives, within the shop's print margin, or
    // refuses paper it cannot be read on, with one message naming it and nothing drawn: a receipt
    // roll, named as the invoices name it, or a page too small for its numbers, its words whole or
    // a row, with the page's printable width and height in millimetres.
    void printPO(int poID);
    void fillPOList(const QString& search);
    void searchPO();
    // Empties the order search field, gives it the focus and starts the delayed search, also
    // when the field was empty already: the page lists the orders of the ticked statuses once
    // shown.
    void clearPOSearch();
    void fillPOItemList(const QString& poID);
    // The item list open (the order's items may be chosen) or greyed (a void order), with the
    // void button's caption to match.
    void showOrderOpen(bool open);
    void addPOItemToList();

    // ---- navigation bar and timers ----
    void RoundRectangle1_MouseEnter();
    void RoundRectangle1_MouseExit();
    void RoundRectangle2_MouseEnter();
    void RoundRectangle2_MouseExit();
    void RoundRectangle3_MouseEnter();
    void RoundRectangle3_MouseExit();
    void RoundRectangle4_MouseEnter();
    void RoundRectangle4_MouseExit();
    void RoundRectangle5_MouseEnter();
    void RoundRectangle5_MouseExit();
    bool cmdProduct_MouseDown(int x, int y);
    bool cmdSupplier_MouseDown(int x, int y);
    bool cmdClose_MouseDown(int x, int y);
    bool cmdPurchaseOrder_MouseDown(int x, int y);
    bool cmdPurchaseOrderManage_MouseDown(int x, int y);
    void TimerStartSearch1_Action();
    void TimerStartSearchPO_Action();

    // ---- product page: search box and list ----
    void TimerStartSearch_Action();
    bool searchText_KeyDown(const QString& key);
    bool searchText_MouseDown(int x, int y);
    void PopupMenuFilter_Change();
    void ProductSearchOption_Change();
    void PushButtonShowAll_Action();
    bool ListBoxProductList_CellTextPaint(QPainter& g, int row, int column, int x, int y);
    bool ListBoxProductList_MouseDown(int x, int y);
    bool ListBoxProductList_KeyDown(const QString& key);
    void ListBoxProductList_Change();
    bool ListBoxProductList_CellBackgroundPaint(QPainter& g, int row, int column);
    void cbSearchShowFilter_Action();
    void cmdNewProduct_Action();
    void cmdCopyAsNewProduct_Action();
    void cbApplyToItemsInList_Action();
    void cmdCancel_Action();
    void cmdDelete_Action();
    void cmdConfirm_Action();
    void TabPanelProductInfo_Change();

    // ---- product info tab ----
    bool textProductCode_KeyDown(const QString& key);
    void textProductCode_LostFocus();
    void textProductCode_GotFocus();
    bool textDescription_KeyDown(const QString& key);
    bool textBarcode_KeyDown(const QString& key);
    bool textCost_KeyDown(const QString& key);
    bool textSellingPrice_KeyDown(const QString& key);
    bool ComboBoxColor_KeyDown(const QString& key);
    void ComboBoxColor_Change();
    bool ComboBoxSize_KeyDown(const QString& key);
    void ComboBoxSize_Change();
    bool ComboBoxSize_MouseDown(int x, int y);
    bool ComboBoxCustomize2_KeyDown(const QString& key);
    void ComboBoxCustomize2_Change();
    bool ComboBoxCustomize2_MouseDown(int x, int y);
    bool ComboBoxCustomize5_KeyDown(const QString& key);
    void ComboBoxCustomize5_Change();
    bool ComboBoxCustomize5_MouseDown(int x, int y);
    bool ComboBoxFamily_KeyDown(const QString& key);
    void ComboBoxFamily_Change();
    bool ComboBoxFamily_MouseDown(int x, int y);
    bool ComboBoxCategory_KeyDown(const QString& key);
    void ComboBoxCategory_Change();
    bool ComboBoxCategory_MouseDown(int x, int y);
    bool ComboBoxCustomize1_KeyDown(const QString& key);
    void ComboBoxCustomize1_Change();
    bool ComboBoxCustomize1_MouseDown(int x, int y);
    // Renameable labels, the "+" labels, the margin toggle and the picture.
    bool StaticTextProductInfoProductCode_MouseDown(int x, int y);
    void StaticTextProductInfoProductCode_MouseUp(int x, int y);
    void StaticTextProductInfoProductCode_MouseEnter();
    void StaticTextProductInfoProductCode_MouseExit();
    bool StaticTextProductInfoDescription_MouseDown(int x, int y);
    void StaticTextProductInfoDescription_MouseUp(int x, int y);
    void StaticTextProductInfoDescription_MouseEnter();
    void StaticTextProductInfoDescription_MouseExit();
    bool StaticTextProductInfoColor_MouseDown(int x, int y);
    void StaticTextProductInfoColor_MouseUp(int x, int y);
    void StaticTextProductInfoColor_MouseEnter();
    void StaticTextProductInfoColor_MouseExit();
    bool StaticTextProductInfoSize_MouseDown(int x, int y);
    void StaticTextProductInfoSize_MouseUp(int x, int y);
    void StaticTextProductInfoSize_MouseEnter();
    void StaticTextProductInfoSize_MouseExit();
    bool StaticTextProductInfoCustomize2_MouseDown(int x, int y);
    void StaticTextProductInfoCustomize2_MouseUp(int x, int y);
    void StaticTextProductInfoCustomize2_MouseEnter();
    void StaticTextProductInfoCustomize2_MouseExit();
    bool StaticTextProductInfoCustomize5_MouseDown(int x, int y);
    void StaticTextProductInfoCustomize5_MouseUp(int x, int y);
    void StaticTextProductInfoCustomize5_MouseEnter();
    void StaticTextProductInfoCustomize5_MouseExit();
    bool StaticTextProductInfoCustomize1_MouseDown(int x, int y);
    void StaticTextProductInfoCustomize1_MouseUp(int x, int y);
    void StaticTextProductInfoCustomize1_MouseEnter();
    void StaticTextProductInfoCustomize1_MouseExit();
    void cmdAddProductValue_MouseEnter(QWidget* member);
    void cmdAddProductValue_MouseExit(QWidget* member);
    bool cmdAddProductValue_MouseDown(QWidget* member, int x, int y);
    bool StaticTextProductInfoProfitMargin_MouseDown(int x, int y);
    bool StaticTextProfit_MouseDown(int x, int y);
    void ImageWellProductImage_DropObject(platform::DragItem& item, int action);
    void ImageWellProductImage_Open();
    bool cmdAddProductImage_MouseDown(int x, int y);
    void cmdAddProductImage_MouseEnter();
    void cmdAddProductImage_MouseExit();

    // ---- option tab ----
    bool CheckBoxDiscountable_MouseDown(int x, int y);
    void CheckBoxDiscountable_Action();
    bool CheckBoxAllowMarkDown_MouseDown(int x, int y);
    void CheckBoxAllowMarkDown_Action();
    bool CheckBoxAllowMarkUp_MouseDown(int x, int y);
    void CheckBoxAllowMarkUp_Action();
    bool CheckBoxIsConsignment_MouseDown(int x, int y);
    void CheckBoxIsConsignment_Action();
    bool CheckBoxWatchList_MouseDown(int x, int y);
    void CheckBoxWatchList_Action();
    bool EditFieldMaxDiscountRate_KeyDown(const QString& key);
    bool EditFieldMaxMarkDownValue_KeyDown(const QString& key);
    bool EditFieldMaxMarkUpValue_KeyDown(const QString& key);
    bool EditFieldConsignerShare_KeyDown(const QString& key);
    bool EditFieldWatchListLevel_KeyDown(const QString& key);
    bool CheckBoxInventoried_MouseDown(int x, int y);
    bool CheckBoxDiscontinued_MouseDown(int x, int y);
    bool cbTax1Exempt_MouseDown(int x, int y);
    bool cbTax2Exempt_MouseDown(int x, int y);
    bool cbDeleted_MouseDown(int x, int y);

    // ---- inventory tab ----
    bool ListBoxInventoryList_CellTextPaint(QPainter& g, int row, int column, int x, int y);
    bool ListBoxInventoryMovement_CellTextPaint(QPainter& g, int row, int column, int x, int y);
    void rbInventoryMovementLast100_Action();
    void rbInventoryMovementLast300_Action();
    void rbInventoryMovementLastAll_Action();
    void pbAdjustment_Action();
    void PushButtonNewStock1_Action();
    void PushButtonNewStock_Action();

    // ---- size/colour matrix tab ----
    void cbEnableSizeColorMatrix_Action();
    bool cbEnableSizeColorMatrix_MouseDown(int x, int y);
    void cbMatrixTemplate_Change();
    bool ListboxMatrix_CellBackgroundPaint(QPainter& g, int row, int column);
    void ListboxMatrix_CellLostFocus(int row, int column);
    bool ListboxMatrix_HeaderPressed(int column);
    void ListboxMatrix_LostFocus();
    bool ListboxMatrix_CellClick(int row, int column, int x, int y);
    bool ListboxMatrix_SortColumn(int column);
    bool ListboxMatrix_CellTextPaint(QPainter& g, int row, int column, int x, int y);
    bool ListboxMatrix_ConstructContextualMenu(QMenu& base, int x, int y);
    bool ListboxMatrix_ContextualMenuAction(QAction* hitItem);
    void pbSaveAsTemple_Action();
    void pbAddSize_Action();
    void pbAddColor_Action();

    // ---- others tab ----
    bool ListboxFamily_CellBackgroundPaint(QPainter& g, int row, int column);
    bool ListboxFamily_MouseDown(int x, int y);
    void ListboxFamily_Change();
    bool ListboxCategory_CellBackgroundPaint(QPainter& g, int row, int column);
    bool ListboxCategory_MouseDown(int x, int y);
    void ListboxCategory_Change();
    bool ListboxSize_CellBackgroundPaint(QPainter& g, int row, int column);
    bool ListboxSize_MouseDown(int x, int y);
    void ListboxSize_Change();
    bool ListboxColor_CellBackgroundPaint(QPainter& g, int row, int column);
    bool ListboxColor_MouseDown(int x, int y);
    void ListboxColor_Change();
    bool ListboxSupplier_CellBackgroundPaint(QPainter& g, int row, int column);
    bool ListboxSupplier_MouseDown(int x, int y);
    void ListboxSupplier_Change();
    bool ListboxCustomizeField_CellBackgroundPaint(QPainter& g, int row, int column);
    bool ListboxCustomizeField_MouseDown(int x, int y);
    void ListboxCustomizeField_Change();
    bool ListboxCustomizeField2_CellBackgroundPaint(QPainter& g, int row, int column);
    bool ListboxCustomizeField2_MouseDown(int x, int y);
    void ListboxCustomizeField2_Change();
    bool ListboxCustomizeField5_CellBackgroundPaint(QPainter& g, int row, int column);
    bool ListboxCustomizeField5_MouseDown(int x, int y);
    void ListboxCustomizeField5_Change();
    void cmdDeleteFieldValue_Action();

    // ---- supplier page ----
    void EditFieldSupplierSearch_TextChange();
    bool ListboxSupplierList_CellBackgroundPaint(QPainter& g, int row, int column);
    void ListboxSupplierList_RowChosen(int row);
    void PushButtonNewSupplier_Action();
    void PushButton1_Action();
    void PushButtonSave_Action();

    // ---- purchase-order entry page ----
    void pbPONewPO1_Action();
    void pbPONewPO_Action();
    void pbPOCancel_Action();
    void pbPOSave_Action();
    void EditFieldSearchTerm_GotFocus();
    void EditFieldSearchTerm_TextChange();
    bool EditFieldSearchTerm_KeyDown(const QString& key);
    bool ListBoxSearch_CellBackgroundPaint(QPainter& g, int row, int column);
    bool ListBoxSearch_CellTextPaint(QPainter& g, int row, int column, int x, int y);
    bool ListBoxSearch_KeyDown(const QString& key);
    void ListBoxSearch_DoubleClick();
    void ListBoxSearch_RowChosen(int row);
    bool ListboxMatrixPO_CellBackgroundPaint(QPainter& g, int row, int column);
    bool ListboxMatrixPO_CellClick(int row, int column, int x, int y);
    bool ListboxMatrixPO_CellTextPaint(QPainter& g, int row, int column, int x, int y);
    bool ListboxMatrixPO_KeyDown(const QString& key);
    void ListboxMatrixPO_DoubleClick();
    bool ListboxMatrixPO_SortColumn(int column);
    bool efPOProductQty_KeyDown(const QString& key);
    void pbPOAddProduct_Action();
    bool lbPOItemList_CellBackgroundPaint(QPainter& g, int row, int column);
    bool lbPOItemList_KeyDown(const QString& key);
    void pbRemove_Action();
    void cbPOInfoSupplier_Change();
    void cbPOInfoSupplier_TextChanged();
    void cbPOInfoSupplier_LostFocus();
    bool cbPOInfoSupplier_KeyDown(const QString& key);

    // ---- purchase-order management page ----
    void efSearchPO_TextChange();
    bool lbPOList_CellBackgroundPaint(QPainter& g, int row, int column);
    void lbPOList_RowChosen(int row);
    bool lbPOList_CellTextPaint(QPainter& g, int row, int column, int x, int y);
    void cbOPSearchOptionPending_Action();
    void cbOPSearchOptionCancelled_Action();
    void cbOPSearchOptionCompleted_Action();
    bool lbPOItemList1_CellBackgroundPaint(QPainter& g, int row, int column);
    bool lbPOItemList1_CellTextPaint(QPainter& g, int row, int column, int x, int y);
    void PushButton2_Action();
    void pbPOVoid_Action();
    void pbPOVoid1_Action();
    void pbPOEditItem_Action();
    void pbPOVoidItem_Action();
    void pbPOSetDelivered_Action();
    void pbPOBuildInventory_Action();
    void cbPOReceiveWarning_Action();

    // The form's builder (what was built, its wiring).
    platform::FormBuilder& form() const { return *form_; }

    // ---- control access by name ----
    platform::EditField* editField(const char* name) const;
    platform::StaticText* staticText(const char* name) const;
    platform::ListBox* listBox(const char* name) const;
    platform::ComboBox* comboBox(const char* name) const;
    platform::PopupMenu* popupMenu(const char* name) const;
    // Check boxes and radio buttons.
    bool checked(const char* name) const;
    void setChecked(const char* name, bool on);
    void setControlEnabled(const char* name, bool on);
    void setControlVisible(const char* name, bool on);
    // The tab panel of the product form.
    int tabValue() const;
    void setTabValue(int tab);
    bool tabsEnabled() const;
    void setTabsEnabled(bool on);
    // Whether the form holds a product to work on: a listed product shown, or a new or copied one
    // being entered. After Cancel and Delete it is empty and greyed until a row is chosen or New
    // Product starts one, and nothing done to it is an edit Save or the list's question could
    // store over the product shown before.
    bool formOpen() const { return tabsEnabled(); }
    // The user changed the product in the form; no edit of a greyed form.
    void markEdited();

  protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    // True while the form is filled in code (opening, showing a product, emptying it, New
    // Product): the change handlers it runs are no edit of the manager's.
    bool fillingForm_ = false;

    void CreateControls();
    void buildNavigationBar();
    void buildSearchBox();
    void buildProductInfoTab();
    void buildOptionTab();
    void buildInventoryTab();
    void buildMatrixTab();
    void buildOthersTab();
    void buildPageButtons();
    void buildSupplierPage();
    void buildPOEntryPage();
    void buildPOManagePage();

    // Opening steps: field names from the settings and the captions that show them.
    void loadFieldNames();
    void applyFieldCaptions();
    // Refills the product list with the search that Show Filter selects.
    void refreshProductList();
    // Fills the product list from a record set with the " Record Found" count (Show All and
    // the filter search), then its stock column.
    void PopulateListBox(platform::ListBox* list, platform::RecordSet* rs, platform::StaticText* label);
    // The same fill straight from a select (Show All, the filter search), with the stock column;
    // a failed select changes nothing.
    void listProducts(const QString& sql, const QVariantList& params = {});
    void writeStockColumn();
    // The duplicate-code mark of the product code field.
    void checkProductCode();
    // Moves the focus along the product info fields from `from`, backward with Shift.
    bool moveInRing(const char* from);
    // The save question of the product list; false when the answer was Yes and Save's checks
    // refused the form or storing failed.
    bool askToSaveCurrentProduct();
    // Save's checks of the form, run by Save and by Yes to the save question alike: readable
    // numbers, the price limits, the consigner's share and, when the form's barcode is stored, no
    // other live product holding it. The first that fails beeps and shows its message; false.
    bool saveChecksPass(bool barcodeStored);
    // Whether the form's product is stored live with this barcode (in its stored form) already.
    bool keepsOwnLiveBarcode(const QString& barcode);
    // Whether every number field of the form holds a number its column can take (amounts in
    // cents at most); otherwise a beep and a message that names the field.
    bool formNumbersReadable();
    // Picture of the form as JPEG; nullopt when a shown picture could not be encoded.
    bool formPictureBytes(QByteArray& bytes) const;
    // After a store: the code, the barcode and each group combo show what was stored (the
    // spelling its list keeps), and each group value not yet listed joins its list (blank ones
    // do not).
    void keepStoredNames();
    // The option boxes' dependent controls follow their boxes.
    void followOptionBoxes();
    bool markEditing();
    bool moneyKey(const QString& key);

    platform::FormBuilder* form_ = nullptr;
};
