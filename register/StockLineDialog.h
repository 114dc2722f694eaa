// The two line dialogs of the register (adding a product as a sale line, editing a sale line):
// one instance each, reset to the form's values at every opening, with the product's fields, the three inputs
// and their key filters, the checks and line total, and the hand-back to the product.
//
// States of one opening: open (Event_Open has shown the product and checked the starting
// values) -> closed through finalize (Done with values that pass: the product is confirmed)
// or through cancelSell (Cancel, Escape at the register, or any other close: not confirmed).
#pragma once

#include <QString>
#include <memory>

#include "platform/Currency.h"
#include "platform/OneInstance.h"
#include "platform/Window.h"

class Product;
class QCheckBox;
class QPushButton;
namespace platform {
class EditField;
class StaticText;
class Timer;
} // namespace platform

// What both line dialogs share; they differ only in their product and starting values.
class StockLineDialog : public platform::Window {
    Q_OBJECT
  public:
    StockLineDialog(const QString& objectName, bool editsLine);

    // ---- operations ----
    void fillProductFields();
    // Checks quantity, unit price and discount against the product's limits and shows the line
    // total; false (after a beep and the note) when a check fails.
    bool updateTotal();
    void discountEditable(bool editable);
    // Leaves the product unconfirmed with no quantity, discount or price, and closes.
    void cancelSell();
    // Checks again and, when the values pass, writes the line into the product and closes.
    void finalize();

    // ---- window events ----
    void Event_Open();
    void Event_Activate();
    bool Event_KeyDown(const QString& key);

    // ---- control events ----
    bool textAdjustedSellingPrice_KeyDown(const QString& key);
    bool textQty_KeyDown(const QString& key);
    bool textDiscount_KeyDown(const QString& key);
    void textAdjustedSellingPrice_GotFocus();
    void textQty_GotFocus();
    void textDiscount_GotFocus();
    void textDiscount_LostFocus();
    void textDiscount_MouseEnter();
    void textDiscount_MouseExit();
    bool textAdjustedSellingPrice_MouseDown(int x, int y);
    bool textQty_MouseDown(int x, int y);
    bool textDiscount_MouseDown(int x, int y);
    void CheckBoxDiscountPerItem_Action();
    void PushButtonDone_Action();
    void PushButtonQuit_Action();
    void Timer1_Action();

    // ---- properties ----
    double subQty = 0;
    QString subDiscount;
    double balance = 0;
    platform::Currency lineTotal;
    double discountUnit = 0;
    bool discountPerItem = false;

    // The product the dialog works on (the register's searched or selected product).
    virtual std::shared_ptr<Product> product() const = 0;

    // Controls by name, for the register and for tests.
    platform::EditField* field(const char* name) const;
    platform::StaticText* label(const char* name) const;
    QPushButton* doneButton() const;
    QCheckBox* perItemBox() const;
    platform::Timer* defaultTimer() const;

  protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void buildForm();
    // The product's answer for a line that is not confirmed.
    void answerCancelled();
    // A field's key, then the default button for a Return or Enter that was passed on.
    bool keyThenDefault(bool consumed, const QString& key);
    void setDoneDefault(bool on);
    void setTimer(bool armed);
    void selectAllOf(const char* name);
    // Shows why a clicked field takes no input (after a beep, taking the keys from the other
    // fields), or clears the note for an empty text.
    void sayWhyDisabled(const QString& why);

    bool editsLine_;
    bool opened_ = false;
    bool answered_ = false;
};

class WindowStockLinePreparation : public StockLineDialog,
                                   public platform::OneInstance<WindowStockLinePreparation> {
    Q_OBJECT
  public:
    WindowStockLinePreparation();
    std::shared_ptr<Product> product() const override;

    double adjustedSellingPrice = 0; // declared by the form; nothing sets or reads it
};

class WindowStockLineUpdate : public StockLineDialog, public platform::OneInstance<WindowStockLineUpdate> {
    Q_OBJECT
  public:
    WindowStockLineUpdate();
    std::shared_ptr<Product> product() const override;
};
