// The discount preset editor: gives one of the register's six preset buttons its percent.
#pragma once

#include "platform/OneInstance.h"
#include "platform/Window.h"

namespace platform {
class EditField;
}

class WindowDiscountEdit : public platform::Window, public platform::OneInstance<WindowDiscountEdit> {
    Q_OBJECT
  public:
    WindowDiscountEdit();

    // The preset (0 to 5) that a confirmed entry is written to.
    void setDiscountID(int id);
    // Writes an accepted entry (a whole percent above 0 and at most 100) as the preset
    // button's caption and its setting, then closes; anything else leaves the dialog open.
    void updateDiscount();

    bool EditField1_KeyDown(const QString& key);
    bool cmdAdd_MouseDown(int x, int y);
    bool cmdExit_MouseDown(int x, int y);
    void cmdAdd_MouseEnter();
    void cmdAdd_MouseExit();
    void cmdExit_MouseEnter();
    void cmdExit_MouseExit();
    void Event_Open();
    void Event_Activate();

    int discountID = 0;

    platform::EditField* entry() const;

  protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    bool opened_ = false;
};
