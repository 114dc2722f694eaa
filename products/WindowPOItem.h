// The two small dialogs of the purchase-order management page: the item edit dialog (new unit
// price and ordered quantity, stored by the dialog) and the delivery dialog (a delivered
// quantity handed back, never more than is still open). Both answer through the product
// window's editedPOItemQty, editedPOItemPrice and isPoItemChanged. Each closes for good (it
// deletes itself), so every showing is a fresh box from instance().
#pragma once

#include "common/MenuBarMac.h"
#include "platform/Currency.h"
#include "platform/OneInstance.h"

namespace platform {
class FormBuilder;
}

class WindowPOItemEdit : public MenuBarWindow, public platform::OneInstance<WindowPOItemEdit> {
    Q_OBJECT
  public:
    explicit WindowPOItemEdit(QWidget* parent = nullptr);

    int poItemID = 0;
    platform::Currency unitPrice;
    int qty = 0;

    void setup(int itemID, platform::Currency price, int quantity);
    // Checks the two fields (a whole quantity of 1 or more, a price of 0 or more), stores them
    // on the item's row and hands them back; bad input or a failed write keeps the dialog open
    // with a message.
    void savePOItem();
    bool efUnitPrice_MouseDown(int x, int y);
    bool efQty_MouseDown(int x, int y);
    // Return or Enter in either field saves, Escape closes without saving.
    bool efUnitPrice_KeyDown(const QString& key);
    bool efQty_KeyDown(const QString& key);
    void cmdExit_MouseEnter();
    void cmdExit_MouseExit();
    bool cmdExit_MouseDown(int x, int y);
    void pbSave_Action();

  private:
    platform::FormBuilder* form_ = nullptr;
};

class WindowPOItemDelivery : public MenuBarWindow, public platform::OneInstance<WindowPOItemDelivery> {
    Q_OBJECT
  public:
    explicit WindowPOItemDelivery(QWidget* parent = nullptr);

    int poItemID = 0;
    int qty = 0;
    int deliveredQty = 0;
    int deliveryQty = 0;

    void setup(int itemID, int ordered, int delivered);
    // Hands the entered quantity back when delivered + entered is at most the ordered
    // quantity; otherwise beeps and stays open.
    void savePOItem();
    bool efQty_MouseDown(int x, int y);
    // Return or Enter sets the entered quantity, Escape closes without an answer.
    bool efQty_KeyDown(const QString& key);
    void cmdExit_MouseEnter();
    void cmdExit_MouseExit();
    bool cmdExit_MouseDown(int x, int y);
    void pbSet_Action();

  private:
    platform::FormBuilder* form_ = nullptr;
};
