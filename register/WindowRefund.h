// The refund quantity dialog: shows the product of one sale line of a loaded invoice, asks how
// many units come back and where they go, and marks the line (whole, or split in two) for the
// refund that check-out will store. It writes nothing to the database.
//
// States of one showing: filled (fillProductFields, from PosWindow::refundingLine) -> Done not
// armed -> armed (Timer1 after an accepted Return or Enter; Done is the default button) ->
// hidden by Done (confirmRefund, when the quantity applies), Escape (cancelSell) or the close
// box (line unchanged). The instance stays for the next line; each showing refills it, while
// coming back to it from another window keeps what was typed and chosen.
#pragma once

#include <memory>

#include "platform/OneInstance.h"
#include "platform/Window.h"

class Product;
class QPushButton;
namespace platform {
class EditField;
class RadioButton;
class StaticText;
class Timer;
} // namespace platform

class WindowRefund : public platform::Window, public platform::OneInstance<WindowRefund> {
    Q_OBJECT
  public:
    WindowRefund();
    ~WindowRefund() override;

    // ---- control events ----
    void textQty_GotFocus();
    // Return/Enter check the quantity and arm Done; Escape cancels; any other key disarms.
    // Never consumes the key.
    bool textQty_KeyDown(const QString& key);
    bool textQty_MouseDown(int x, int y);
    void Timer1_Action();
    void PushButtonDoneRefund_Action();

    // ---- window events ----
    void Event_Open();
    void Event_Activate();

    // ---- methods ----
    void fillProductFields();
    void cancelSell();
    // Marks row refundingLine whole, or splits off the refunded part below it. False (line
    // unchanged) when the typed quantity is not above 0 or exceeds the line's quantity.
    bool confirmRefund();

    // ---- properties ----
    int refundingLine = 0;
    std::unique_ptr<Product> tempProduct;

    // Controls by name, for the register and for tests.
    platform::EditField* qtyField() const;
    platform::StaticText* label(const char* name) const;
    platform::RadioButton* radio(const char* name) const;
    QPushButton* doneButton() const;
    platform::Timer* armTimer() const;

  protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    // Escape from any control (a place button, Done) cancels as Escape in the quantity does.
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void buildForm();
    void disarm();
    // The typed quantity when it is a number above 0 and at most the line's quantity.
    bool acceptedQuantity(double& qty) const;

    bool opened_ = false;
};
