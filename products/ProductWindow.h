// The back-office product window (product, supplier and purchase-order pages). Hidden until
// asked for; the settings load reaches it to show or hide its taxed-price labels.
#pragma once

#include "platform/Window.h"

namespace platform {
class StaticText;
}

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

    // The window's own opening, run once when it is created.
    virtual void Event_Open();

    // Fills the supplier list with the ID and name of every supplier ("ALL") or of those whose
    // name contains the filter.
    void fillSupplierList(const QString& filter);

    // Taxed selling price on the product info tab, and its caption.
    platform::StaticText* StaticTextTaxedPrice = nullptr;
    platform::StaticText* StaticTextProductInfoTaxedPrice = nullptr;
};
