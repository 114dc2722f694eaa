// The sales register window: its public properties (the sale in progress, the register's
// modes and the flags other windows set), its form of 340 controls and its method table.
// Controls are reached by name (array members by name and index) at each use.
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ControlEvents.h"
#include "platform/Currency.h"
#include "platform/FormBuilder.h"
#include "platform/ImageWell.h"
#include "platform/ListBox.h"
#include "platform/StaticText.h"
#include "platform/Window.h"
#include "model/StoredTerms.h"

class QMimeData;
class QPainter;
class Product;
class RegisterLine;
class SizeColorMatrix;
namespace platform {
class RecordSet;
}

class QAction;

class PosWindow : public platform::Window {
    Q_OBJECT
  public:
    // ---- control-array classes: a plain control that carries its element index ----
    class stShortcutBasketPage : public platform::StaticText {
      public:
        explicit stShortcutBasketPage(int index) : Index(index) {}
        int Index;
    };
    class StaticTextProductShortCut : public platform::StaticText {
      public:
        explicit StaticTextProductShortCut(int index) : Index(index) {}
        int Index;
    };
    class ImageWellProductShortCut : public platform::ImageWell {
      public:
        explicit ImageWellProductShortCut(int index) : Index(index) {}
        int Index;
    };
    class cmdInvoiceDiscount1 : public platform::StaticText {
      public:
        explicit cmdInvoiceDiscount1(int index) : Index(index) {}
        int Index;
    };

    // Builds the window: attributes and menu bar, the controls in creation order, the menu
    // handlers, then Event_Open.
    explicit PosWindow(QWidget* parent = nullptr);
    ~PosWindow() override;

    // The one register window (made on first use).
    static PosWindow* instance();
    // Destroys the one register window, if there is one.
    static void destroyInstance();

    // The builder that made the form: its rows, wiring and locks.
    platform::FormBuilder& form() const { return *form_; }
    // The content area below the menu bar; its coordinates are the form's window coordinates.
    QWidget* surface() const { return surface_; }

    // ---- properties ----
    // The product of the search: its single hit or the result row picked last (its picture is
    // the one shown and dragged onto a tile).
    std::shared_ptr<Product> searchedProduct;
    // The product being sold, from its pick until its line is added or dropped: an object of
    // its own for each sale, so that nothing searched, listed or pictured meanwhile (that is
    // searchedProduct) can swap it. The size/colour grid and the add-line dialog work on it.
    std::shared_ptr<Product> sellingProduct;
    std::vector<std::shared_ptr<Product>> productShortCut; // indexes 0 to 60
    bool isPaymentBoxOn = false;
    int currentInvoiceID = 0;
    platform::Currency posPayment;
    platform::Currency posTotal;
    platform::Currency posTax;
    platform::Currency posSubtotal;
    platform::Currency posChange;
    platform::Currency posDiscount;
    bool isRefunding = false;
    platform::Currency posRefundValue;
    int Refund_OriginalInvoiceID = 0;
    int Refund_PreviousInvoiceID = 0;
    platform::Currency posRefundTax;
    platform::Currency posRefundTotal;
    bool isRefundableInvoice = false;
    int refundingLine = 0;
    std::shared_ptr<RegisterLine> rl;
    platform::Currency posProfitMargin;
    std::shared_ptr<Product> selectedProduct;
    bool isCustomerInfoEntering = false;
    int currentCustomerID = 0;
    platform::Currency posTax2;
    bool isFindingInvoice = false;
    bool isAddLineWindowOpened = false;
    bool isUpdateLineWindowOpened = false;
    bool isBarcodeProduct = false;
    bool isCustomPaymentMethod1Selected = false;
    // The payment type of the card or custom method chosen on the payment page (1, 2, 8, 9, 4 or
    // 5), -1 for none: a custom method is known by its tile, whatever name it was given.
    int chosenOtherPaymentType = -1;
    bool isCompanyWindowOpening = false;
    bool isSaving = false;
    bool isResumingInvoice = false;
    int currentInvoiceResumeID = 0;
    platform::Currency posRefundTax2;
    platform::Currency posPaymentCash;
    platform::Currency posPaymentOther;
    platform::Currency posPaymentCredit;
    bool isCustomerCreditSelected = false;
    bool confirmationWindowsResult = false;
    bool isProductWindowOpening = false;
    bool isUserWindowOpening = false;
    bool isReportWindowOpening = false;
    bool isImportWindowOpening = false;
    bool isShortCutProduct = false;
    bool isSearchedProduct = false;
    bool isCustomerAdd = false;
    bool isCustomerUpdating = false;
    platform::Currency posPartialPayment;
    platform::Currency posOutstanding;
    bool hasLoggedIn = false;
    bool justCheckedOut = false;
    double posInvoiceDiscountValue = 0;
    double posDiscountPreset = 0;
    std::shared_ptr<SizeColorMatrix> searchedSCMatrix;
    // The sale in progress is tax exempt (stTaxExempt reads "Tax exemption on"); the tax
    // settings stay as they are, the sale's rates are 1 until start over or the next click.
    bool isTaxExempt = false;
    // What the invoice last loaded into the sale lines was made on: its rates, tax mode, lines'
    // exemptions and rounding (see StoredTerms.h).
    storedterms::Terms loadedInvoiceTerms;
    // addLine waits for a size/colour cell: picking another product is refused meanwhile (and
    // so it is while the add-line dialog is open).
    bool isWaitingForSizeColor = false;

    // ---- building the window ----
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void _CreateControls2();
    void _CreateControls3();
    void _CreateControls4();
    void _CreateControls5();
    void _CreateControls6();

    // ---- control event handlers (control name _ event name), in creation order ----
    void EditFieldDiscount_GotFocus();
    bool EditFieldDiscount_KeyDown(const QString& key);
    void EditFieldSearchCustomer_GotFocus();
    void EditFieldSearchCustomer_TextChange();
    bool EditFieldSearchCustomer_KeyDown(const QString& key);
    bool ListBoxCustomer_CellBackgroundPaint(QPainter& g, int row, int column);
    void ListBoxCustomer_DoubleClick();
    bool ListBoxCustomer_KeyDown(const QString& key);
    void ListBoxCustomer_Change();
    void oInvoicePanelClose1_MouseExit();
    void oInvoicePanelClose1_MouseEnter();
    bool ssQuitInvoicePanel1_MouseDown(int x, int y);
    void ssQuitInvoicePanel1_MouseUp(int x, int y);
    bool cmdCustomerEdit_MouseDown(int x, int y);
    void cmdCustomerEdit_MouseUp(int x, int y);
    bool cmdCustomerNewCustomer_MouseDown(int x, int y);
    void cmdCustomerNewCustomer_MouseUp(int x, int y);
    bool cmdCustomerAttachToInvoice_MouseDown(int x, int y);
    void cmdCustomerAttachToInvoice_MouseUp(int x, int y);
    bool EditFieldCustomerAddress_KeyDown(const QString& key);
    void EditFieldCustomerAddress_GotFocus();
    bool EditFieldCustomerEmail_KeyDown(const QString& key);
    void EditFieldCustomerEmail_GotFocus();
    bool EditFieldCustomerPhone_KeyDown(const QString& key);
    void EditFieldCustomerPhone_GotFocus();
    bool EditFieldCustomerLastName_KeyDown(const QString& key);
    void EditFieldCustomerLastName_GotFocus();
    void EditFieldCustomerLastName_LostFocus();
    bool EditFieldCustomerFirstName_KeyDown(const QString& key);
    void EditFieldCustomerFirstName_GotFocus();
    void EditFieldCustomerFirstName_LostFocus();
    bool EditFieldCustomerIDNumber_KeyDown(const QString& key);
    void EditFieldCustomerIDNumber_GotFocus();
    bool EditFieldCustomerIssuedRenewed_KeyDown(const QString& key);
    void EditFieldCustomerIssuedRenewed_GotFocus();
    bool EditFieldCustomerIssuedExpires_KeyDown(const QString& key);
    void EditFieldCustomerIssuedExpires_GotFocus();
    void EditFieldCustomerCompany_GotFocus();
    bool EditFieldCustomerCompany_KeyDown(const QString& key);
    bool cmdCustomerAdd_MouseDown(int x, int y);
    void cmdCustomerAdd_MouseUp(int x, int y);
    bool cmdCustomerDelete_MouseDown(int x, int y);
    void cmdCustomerDelete_MouseUp(int x, int y);
    bool cmdCustomerCancel_MouseDown(int x, int y);
    void cmdCustomerCancel_MouseUp(int x, int y);
    bool EditFieldCustomerNote_KeyDown(const QString& key);
    void EditFieldCustomerNote_GotFocus();
    bool EditFieldCustomerCredit_KeyDown(const QString& key);
    void EditFieldCustomerCredit_GotFocus();
    bool cmdCustomerShowRelatedInvoices_MouseDown(int x, int y);
    void cmdCustomerShowRelatedInvoices_MouseUp(int x, int y);
    void EditFieldSearchInvoice_GotFocus();
    void EditFieldSearchInvoice_TextChange();
    bool EditFieldSearchInvoice_KeyDown(const QString& key);
    bool ListBoxInvoice_CellBackgroundPaint(QPainter& g, int row, int column);
    bool ListBoxInvoice_CellTextPaint(QPainter& g, int row, int column, int x, int y);
    void ListBoxInvoice_Change();
    bool cmdMarkRefundItem_MouseDown(int x, int y);
    void cmdMarkRefundItem_MouseUp(int x, int y);
    bool cmdResumeInvoice_MouseDown(int x, int y);
    void cmdResumeInvoice_MouseUp(int x, int y);
    bool cmdShowRecentInvoice_MouseDown(int x, int y);
    void cmdShowRecentInvoice_MouseUp(int x, int y);
    bool cmdShowTodayInvoice_MouseDown(int x, int y);
    void cmdShowTodayInvoice_MouseUp(int x, int y);
    bool cmdShowSavedInvoice_MouseDown(int x, int y);
    void cmdShowSavedInvoice_MouseUp(int x, int y);
    void oInvoicePanelClose_MouseExit();
    void oInvoicePanelClose_MouseEnter();
    bool ssQuitInvoicePanel_MouseDown(int x, int y);
    void ssQuitInvoicePanel_MouseUp(int x, int y);
    bool cmdPrintInvoice_MouseDown(int x, int y);
    void cmdPrintInvoice_MouseUp(int x, int y);
    bool cmdVoidInvoice_MouseDown(int x, int y);
    void cmdVoidInvoice_MouseUp(int x, int y);
    bool cmdBackDate_MouseDown(int x, int y);
    void cmdBackDate_MouseUp(int x, int y);
    bool cmdLogin_MouseDown(int x, int y);
    void cmdLogin_MouseUp(int x, int y);
    bool EditFieldPwd_KeyDown(const QString& key);
    bool EditFieldLogin_KeyDown(const QString& key);
    bool StaticTextPaymentCustom2_MouseDown(int x, int y);
    bool StaticTextPaymentCustom_MouseDown(int x, int y);
    bool StaticTextPaymentCustomerCredit_MouseDown(int x, int y);
    bool StaticTextPaymentDiscover_MouseDown(int x, int y);
    void oInvoicePanelClose11_MouseExit();
    void oInvoicePanelClose11_MouseEnter();
    bool ssQuitInvoicePanel11_MouseDown(int x, int y);
    void ssQuitInvoicePanel11_MouseUp(int x, int y);
    void EditFieldPaymentCardNumber_GotFocus();
    bool EditFieldPaymentCardNumber_KeyDown(const QString& key);
    void EditFieldPaymentApprovalCode_GotFocus();
    bool EditFieldPaymentApprovalCode_KeyDown(const QString& key);
    void EditFieldPaymentTotalCredits_GotFocus();
    bool EditFieldPaymentTotalCredits_MouseDown(int x, int y);
    bool EditFieldPaymentTotalCredits_KeyDown(const QString& key);
    void EditFieldPaymentTotalCredits_TextChange();
    void EditFieldPaymentTotalCredits_LostFocus();
    void EditFieldPaymentTotalCash_GotFocus();
    bool EditFieldPaymentTotalCash_KeyDown(const QString& key);
    void EditFieldPaymentTotalCash_TextChange();
    void EditFieldPaymentTotalCash_LostFocus();
    bool EditFieldPaymentTotalCash_MouseDown(int x, int y);
    bool StaticTextPaymentAMEX_MouseDown(int x, int y);
    bool StaticTextPaymentMaster_MouseDown(int x, int y);
    bool StaticTextPaymentVISA_MouseDown(int x, int y);
    bool StaticTextPaymentCash_MouseDown(int x, int y);
    bool stFunctionF2_MouseDown(int x, int y);
    void EditFieldPaymentMemo_GotFocus();
    bool EditFieldPaymentMemo_KeyDown(const QString& key);
    bool cmdPay_MouseDown(int x, int y);
    void cmdPay_MouseUp(int x, int y);
    void EditFieldPaymentTotal_GotFocus();
    bool EditFieldPaymentTotal_MouseDown(int x, int y);
    bool EditFieldPaymentTotal_KeyDown(const QString& key);
    void EditFieldPaymentTotal_TextChange();
    void EditFieldPaymentTotal_LostFocus();
    // A press on the card or custom amount while the shop's setting keeps it from being typed.
    void EditFieldPaymentTotal_DisabledPress();
    bool stFunctionF10_MouseDown(int x, int y);
    bool stShortcutBasketPage_MouseDown(QWidget* sender, int x, int y);
    void ImageWellProductShortCut_Open(QWidget* sender);
    void ImageWellProductShortCut_DropObject(QWidget* sender, platform::DragItem& obj, int action);
    bool ImageWellProductShortCut_MouseDown(QWidget* sender, int x, int y);
    bool cmdRemoveShortcutList_MouseDown(int x, int y);
    void cmdRemoveShortcutList_MouseUp(int x, int y);
    bool ListBoxShortcutList_CellBackgroundPaint(QPainter& g, int row, int column);
    void ListBoxShortcutList_DoubleClick();
    bool ListBoxShortcutList_KeyDown(const QString& key);
    void ListBoxShortcutList_Open();
    void ListBoxShortcutList_DropObject(platform::DragItem& obj, int action);
    bool ListBoxShortcutList_CellTextPaint(QPainter& g, int row, int column, int x, int y);
    bool ListBoxShortcutList_DragReorderRows(int newPosition, int parentRow);
    void TimerKeyboardMonitor_Action();
    void TimerStartSearch_Action();
    void EditFieldSearchTerm_GotFocus();
    void EditFieldSearchTerm_TextChange();
    bool EditFieldSearchTerm_KeyDown(const QString& key);
    bool ListboxMatrix_CellBackgroundPaint(QPainter& g, int row, int column);
    bool ListboxMatrix_CellClick(int row, int column, int x, int y);
    bool ListboxMatrix_CellTextPaint(QPainter& g, int row, int column, int x, int y);
    bool ListboxMatrix_KeyDown(const QString& key);
    void ListboxMatrix_DoubleClick();
    bool ListboxMatrix_SortColumn(int column);
    bool ListBoxSearch_CellBackgroundPaint(QPainter& g, int row, int column);
    bool ListBoxSearch_CellTextPaint(QPainter& g, int row, int column, int x, int y);
    void ListBoxSearch_Change();
    void ListBoxSearch_DoubleClick();
    bool ListBoxSearch_KeyDown(const QString& key);
    bool ListBoxSearch_MouseDown(int x, int y);
    // A row of the result list dragged (after the press selected it): the drag's data.
    bool ListBoxSearch_DragRow(int row, QMimeData& drag);
    bool ImageWellSearchImage_MouseDown(int x, int y);
    bool cmdCheckOut_MouseDown(int x, int y);
    void cmdCheckOut_MouseUp(int x, int y);
    bool cmdStartOver_MouseDown(int x, int y);
    void cmdStartOver_MouseUp(int x, int y);
    bool ListBoxLine_KeyDown(const QString& key);
    void ListBoxLine_Change();
    void ListBoxLine_DoubleClick();
    bool ListBoxLine_CellTextPaint(QPainter& g, int row, int column, int x, int y);
    bool ListBoxLine_CellBackgroundPaint(QPainter& g, int row, int column);
    bool stTaxExempt_MouseDown(int x, int y);
    bool cmdInvoiceDiscount1_MouseDown(QWidget* sender, int x, int y);
    void cmdInvoiceDiscount1_MouseUp(QWidget* sender, int x, int y);
    bool cmdDiscountReset_MouseDown(int x, int y);
    void cmdDiscountReset_MouseUp(int x, int y);
    bool cmdDiscountClose_MouseDown(int x, int y);
    void cmdDiscountClose_MouseUp(int x, int y);
    bool cmdDiscount_MouseDown(int x, int y);
    void cmdDiscount_MouseUp(int x, int y);
    bool stShowDiscount_MouseDown(int x, int y);
    bool stFunctionF1_MouseDown(int x, int y);
    void cmdLogout_MouseUp(int x, int y);
    bool cmdLogout_MouseDown(int x, int y);
    void cmdProduct_MouseUp(int x, int y);
    bool cmdProduct_MouseDown(int x, int y);
    bool cmdSupplier_MouseDown(int x, int y);
    void cmdSupplier_MouseUp(int x, int y);
    bool cmdPO_MouseDown(int x, int y);
    void cmdPO_MouseUp(int x, int y);
    bool cmdCompanySetup_MouseDown(int x, int y);
    void cmdCompanySetup_MouseUp(int x, int y);
    bool cmdReport_MouseDown(int x, int y);
    void cmdReport_MouseUp(int x, int y);
    bool cmdUserSetup_MouseDown(int x, int y);
    void cmdUserSetup_MouseUp(int x, int y);
    bool cmdSave_MouseDown(int x, int y);
    void cmdSave_MouseUp(int x, int y);
    bool cmdFindInvoice_MouseDown(int x, int y);
    void cmdFindInvoice_MouseUp(int x, int y);
    bool cmdCustomer_MouseDown(int x, int y);
    void cmdCustomer_MouseUp(int x, int y);
    bool cmdRefund_MouseDown(int x, int y);
    void cmdRefund_MouseUp(int x, int y);
    void rrOnHoldItems_MouseEnter();
    void rrOnHoldItems_MouseExit();
    bool rrOnHoldItems_MouseDown(int x, int y);
    bool stOnHoldItems_MouseDown(int x, int y);
    bool cmdGoFullScreen_MouseDown(int x, int y);
    void cmdGoFullScreen_MouseExit();
    void cmdGoFullScreen_MouseEnter();
    void cmdGoFullScreen_MouseUp(int x, int y);
    void TimerClock_Action();
    bool cmdOpenDrawer_MouseDown(int x, int y);
    void cmdOpenDrawer_MouseExit();
    void cmdOpenDrawer_MouseEnter();
    void cmdOpenDrawer_MouseUp(int x, int y);

    // ---- window events ----
    void AddMenuHandlers();
    void Event_Activate();
    void Event_Open();
    bool Event_KeyDown(const QString& key);
    void Event_Close();
    void Event_Resized();
    void Event_Resizing();
    bool Event_CancelClose(bool appQuitting);
    bool closeRefused() override { return Event_CancelClose(true); }

    // ---- menu commands ----
    bool _guideItem_Action();
    bool _ImportItem_Action();

    // ---- menu items by name (menus as their title item; null where the bar has none) ----
    QAction* helpMenu() const;
    QAction* guideItem() const;
    QAction* UntitledSeparator() const;
    QAction* EditMenu() const;
    QAction* EditSelectAll() const;
    QAction* UntitledMenu0() const;
    QAction* EditClear() const;
    QAction* EditPaste() const;
    QAction* EditCopy() const;
    QAction* EditCut() const;
    QAction* UntitledMenu1() const;
    QAction* EditUndo() const;
    QAction* ToolMenu() const;
    QAction* ImportItem() const;
    QAction* FileMenu() const;
    QAction* FileQuit() const;

    // ---- methods ----
    void updateProductSearchList();
    void showSearchImage(int productID);
    void addLine();
    void updateTotal(double taxRate1, double taxRate2);
    void sellProduct(int productID);
    void loadProductShortCut();
    // The stock figures of the tiles loaded, read again (a sale or a start over changes nothing
    // else of them).
    void refreshTileStock();
    void calcChange();
    void enableCreditCardFields(bool enable);
    void enablePaymentMethods(bool enable);
    // False when nothing was stored (the error was shown; currentInvoiceID is then -1).
    bool saveInvoice();
    void selectPaymentMethod(const QString& method);
    // The method of a tile: its payment type (0 cash, 7 credit, a card's or custom method's
    // type, -1 none) decides, and the name is what the page shows.
    void selectPaymentMethod(const QString& method, int type);
    void showCheckOutWindow();
    void checkOut();
    void logout();
    void login();
    void resetPosValues();
    void findInvoice(int invoiceID, bool admitHeld);
    // False when the cashier declined to cancel the sale (nothing changed).
    bool startOver();
    // The start over after a sale or hold was stored: its lines go without the question.
    void startOverAfterStoring();
    void addInvoiceLine(const QString& invoiceID, const QString& invoiceType);
    void markForRefund();
    bool isRefundItem(int invoiceItemID);
    void debug(const QString& text);
    void searchProduct();
    void updateLine();
    void enableCustomPaymentFields(bool enable);
    bool saveCustomer();
    void loadCustomerPanel();
    void unloadCustomerPanel();
    void unloadRefundPanel();
    void loadRefundPanel();
    void checkOutProcedure();
    void searchCustomer();
    // Shows in the customer list each listed customer's credit as stored now: a sale, a void or a
    // refund that moved credit leaves no figure of before on screen.
    void refreshCustomerCredits();
    // The payment rows under the lines of a stored invoice: each payment stored for it and, while
    // it owes something (or `owedRow` asks so), what it still owes. Rows shown before are replaced.
    void showInvoicePayments(int invoiceID, double total, bool owedRow);
    // Whether the sale lines carry such rows (an invoice left outstanding was loaded).
    bool showsInvoicePayments() const;
    void clearCustomerInformation();
    void fillCustomerInfo(int customerID);
    void selectCustomer();
    // False when nobody is logged in or the cashier kept the sale on screen (nothing changed).
    bool loadFindInvoicePanel();
    void unloadFindInvoicePanel();
    void updateListBoxSearchValue();
    void linkCustomerToInvoice();
    void saveCurrentInvoice();
    bool updateInvoice();
    void findSavedInvoice();
    void findInvoiceByDate(bool admitHeld, int mode);
    void executeSaveInvoice();
    void payProcedure();
    void closeCheckoutWindow();
    void updateInvoiceOnHoldLabel();
    void enableCashPaymentField(bool enable);
    void resizeContent();
    void resizeInvoiceTotalTextSize();
    void setShortcutEnable(bool enable);
    bool initCashDrawerSerial();
    void setIconSpace();
    void findInvoiceByCustomerID(int customerID);
    bool isCustomerNameExist(const QString& firstName, const QString& lastName, int customerID);
    void findInvoiceByCustomer(const QString& name, bool admitHeld);
    void fillShortcutList();
    void addShortCutList(int productID);
    void setShortcutPanel(int index);
    // False at the first row that could not be written (the error state tells why).
    bool savePOSSetting();
    // Sends the drawer command when a drawer is in use and its port open; true when the port
    // took it.
    bool OpenDrawer();
    // The tax multipliers of the sale in progress, or 1 while it is tax exempt: the rates a
    // stored invoice was made at while it is shown, refunded or finished after being left
    // outstanding; otherwise the settings (a held sale was never issued and takes today's).
    double saleTaxRate() const;
    double saleTax2Rate() const;
    // Whether the sale in progress carries the second tax, by the same rule.
    bool saleUsesTax2() const;
    // Whether the prices of the sale in progress include the taxes, by the same rule.
    bool salePricesIncludeTax() const;
    // Whether the total of the sale in progress is rounded to whole units, by the same rule: an
    // invoice left outstanding is finished at the total it was issued at.
    bool saleRoundsTotal() const;
    // The taxes a sale line does not pay: for a line of a stored invoice whose terms govern (or
    // a part split off one), those it paid when it was sold; otherwise its product's flags.
    storedterms::Exemptions lineExemptions(int row) const;
    // Those of a line of a stored invoice whose terms govern (or of a part split off one).
    std::optional<storedterms::Exemptions> storedLineExemptions(int row) const;
    // What one unit of such a line was costed at when its invoice was stored.
    std::optional<double> storedLineUnitCost(int row) const;
    // The loaded invoice's own terms when they govern the sale on screen, else none.
    const storedterms::Terms* storedTermsInForce() const;
    // Counts the sale being rung up again on the settings just loaded (Company Setup saved its
    // rates, tax mode, second tax or rounding), so that the totals it shows are those it stores.
    // A finished sale on view keeps the figures it was stored with.
    void followTaxSettings();
    // The second tax's row under the sale lines: shown while the shop charges that tax or the
    // sale on view carries it (a stored invoice shown, one finished after it was left
    // outstanding), so that the rows shown add up to the total.
    void showSecondTaxRow(bool carried);

    // ---- the finished sale on view ----
    // The sale on view is finished and takes no change: one paid (or a refund stored) and kept on
    // screen after its checkout, or a stored invoice shown on the find page. Only a start over,
    // or a new sale begun by a product picked, scanned or taken from a tile, leaves it.
    bool saleIsClosed() const { return justCheckedOut || isFindingInvoice; }
    // Its lines take no edit: the sale is finished, or it is being paid.
    bool saleLinesLocked() const { return saleIsClosed() || isPaymentBoxOn; }
    // The entry of every road that changes the sale: true, with the system's beep, when the sale
    // on view takes no change (the lines too, with `lines`, while it is being paid) or nobody is
    // logged in.
    bool refuseSaleChange(bool lines = false) const;
    // The entry of every road that begins, pays or stores a sale (a product sold, the check-out,
    // the payment, the discount panel and its presets): true, with the system's beep, while
    // nobody is logged in. A sale belongs to the cashier who rings it up.
    bool refuseLoggedOut() const;

    // ---- invoice history (find page, finders, loading) ----
    // Refills the invoice list from a finder's rows (none empties it), empties the sale lines and
    // loads a single hit at once.
    void fillInvoiceList(platform::ListBox::Rows* rows);

    // ---- customer panel ----
    // The credit field's text as the form last loaded or cleared it: Save writes the credit only
    // when a manager changed it.
    QString customerCreditShown;
    // True while the customer form is open on a customer being added or edited.
    bool customerFormHoldsInput() const;
    // True when a manager changed the credit the form was given (by a load or by clearing).
    bool customerCreditTyped() const;
    // True when the find page has the invoice currentInvoiceID names as the chosen one.
    bool isInvoiceChosenOnFindPage() const;

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Makes this window the one that takes the presses of the monitor's keys.
    void pollKeyPresses();
    // Acts on the monitor's key presses that wait, in the order struck: at each tick, and
    // before any other key or click acts, so that none overtakes them.
    void runWaitingKeyPresses();
    // Acts on one press of one of the monitor's keys as a tick with only that key down would,
    // on the register as the press before it left it.
    void actOnKeyPress(int virtualKey);
    // True while the waiting presses act (also while one waits for the user's answer): the
    // presses typed meanwhile wait for the run to end.
    bool runningKeyPresses = false;
    bool menuTargetsThis() const;
    // Import and User Guide are enabled only while the register takes them.
    void updateMenuCommands();

    // Creation steps of the form's pages, in the window's creation order (each in its own file).
    void buildHiddenControls();
    void buildPagePanelRight();
    void buildCustomerPage();
    void buildInvoiceServicePage();
    void buildLoginPage();
    void buildPaymentPage();
    void buildShortcutBox();
    void buildSearchBox();
    void buildLineFrame();
    void buildAmountPages();
    void buildTopBar();

    QWidget* surface_ = nullptr;
    platform::FormBuilder* form_ = nullptr;
};

// Wires event Ev of the control held in the variable `control` (named as the form names it) to
// the handler `control_Ev`; the handler's name and the method come from the same tokens.
#define POS_WIRE(control, Ev)                                                                                \
    form().on<platform::Event::Ev>(control, QStringLiteral(#control "_" #Ev), this,                          \
                                   &PosWindow::control##_##Ev)
// The same for a member of the control array `array`, whose handler gets the member first.
#define POS_WIRE_ELEMENT(array, element, Ev)                                                                 \
    form().onElement<platform::Event::Ev>(element, QStringLiteral(#array "_" #Ev), this,                     \
                                          &PosWindow::array##_##Ev)
