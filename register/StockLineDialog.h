// The two line dialogs of the register (adding a product as a sale line, editing a sale line):
// one instance each, and the cancel that Escape at the register reaches.
#pragma once

#include <memory>

#include "platform/OneInstance.h"
#include "platform/Window.h"

class Product;

// What both line dialogs share: the product they work on and cancelling the pending line.
class StockLineDialog : public platform::Window {
    Q_OBJECT
  public:
    explicit StockLineDialog(const QString& objectName, QWidget* parent = nullptr);

    // Cancels the pending line: the product is left unconfirmed with no quantity, discount or
    // adjusted price, and the dialog closes.
    void cancelSell();

  protected:
    // The product the dialog works on (the register's searched or selected product).
    virtual std::shared_ptr<Product> product() const = 0;
};

class WindowStockLinePreparation : public StockLineDialog,
                                   public platform::OneInstance<WindowStockLinePreparation> {
    Q_OBJECT
  public:
    WindowStockLinePreparation();

  protected:
    std::shared_ptr<Product> product() const override;
};

class WindowStockLineUpdate : public StockLineDialog, public platform::OneInstance<WindowStockLineUpdate> {
    Q_OBJECT
  public:
    WindowStockLineUpdate();

  protected:
    std::shared_ptr<Product> product() const override;
};
