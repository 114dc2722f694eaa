// Fixture of the product window tests: the application started on a fresh encrypted database,
// modal windows answered by the test, products written as the window itself stores them (with
// their search row), and helpers that read the window's controls by name.
#pragma once

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>

#include <QTableView>

#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "model/ModDatabase.h"
#include "platform/ComboBox.h"
#include "platform/EditField.h"
#include "platform/KeyCodes.h"
#include "platform/KeyboardState.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "platform/PopupMenu.h"
#include "platform/StaticText.h"
#include "products/ProductWindow.h"
#include "register/PosWindow.h"
#include "setup/RealInput.h"
#include "support/AppFixture.h"

namespace Prefs = ModAppProperties;

// One product row; the fields not named keep the schema's defaults.
struct ProductRow {
    int id;
    QString code;
    QString description = {};
    QString color = {};
    QString size = {};
    double price = 0.0;
    QString family = {};
    QString category = {};
    QString barcode = {};
    bool deleted = false;
    bool discontinued = false;
    double cost = 0.0;
    QString custom2 = {};
};

class ProductWindowTest : public AppFixture {
  protected:
    void SetUp() override {
        platform::ModalSeam::activate();
        platform::KeyboardState::instance();
        platform::KeyboardState::clear();
        AppFixture::SetUp();
        Prefs::UserID = 1;
    }
    void TearDown() override {
        ProductWindow::destroyInstance();
        AppFixture::TearDown();
        platform::KeyboardState::clear();
        platform::ModalSeam::deactivate();
    }

  public:
    // The window as the register shows it (created, opened, hidden until shown).
    ProductWindow& win() { return *ProductWindow::instance(); }
    // A fresh window: the one made at start-up is dropped, so the next opening reads the
    // database as the test left it.
    ProductWindow& reopen() {
        ProductWindow::destroyInstance();
        return win();
    }

    void exec(const QString& sql, const QVariantList& params = {}) {
        db().sqlExecute(sql, params);
        db().commit();
    }
    void addProduct(const ProductRow& p) {
        exec("insert into Product (ID, ProductCode, Description, Color, Size, SellingPrice, Family, "
             "ProductCategory, Barcode, MarkDelete, Discontinued, Cost, customizeField2, Inventoried) "
             "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",
             {p.id, p.code, p.description, p.color, p.size, p.price, p.family, p.category, p.barcode,
              p.deleted ? 1 : 0, p.discontinued ? 1 : 0, p.cost, p.custom2});
        exec("insert into SearchTable values (?, 0)", {p.id});
    }
    void addLayer(int id, int productID, int balance, double cost, const QString& supplier = "Acme",
                  int matrix = 0, int x = 0, int y = 0) {
        exec("insert into Inventory (ID, ProductID, CreationDate, SupplierName, Cost, OriginalQty, Balance, "
             "itemOnHold, sizeColorMatrixEnabled, sizeColorMatrixX, sizeColorMatrixY) "
             "values (?, ?, '2026-01-02 10:00:00', ?, ?, ?, ?, 0, ?, ?, ?)",
             {id, productID, supplier, cost, balance, balance, matrix, x, y});
    }
    void addMovement(int id, int productID, int type, int qty, double price) {
        exec("insert into InventoryMovement (ID, InventoryID, ProductID, MovementType, MovementDate, Qty, "
             "Balance, Cost, SellingPrice) values (?, 1, ?, ?, '2026-01-02 10:00:00', ?, 0, 0, ?)",
             {id, productID, type, qty, price});
    }

    platform::EditField* field(const char* name) { return win().editField(name); }
    platform::ListBox* list(const char* name = "ListBoxProductList") { return win().listBox(name); }
    platform::ComboBox* combo(const char* name) { return win().comboBox(name); }
    QString label(const char* name) { return win().staticText(name)->text(); }
    bool ticked(const char* name) { return win().checked(name); }
    void tick(const char* name, bool on) { win().setChecked(name, on); }
    QWidget* ctl(const char* name) { return win().controlWidget(name); }

    // Column `column` of every listed row.
    QStringList column(int column, const char* name = "ListBoxProductList") {
        QStringList out;
        for (int r = 0; r < list(name)->rowCount(); ++r)
            out << list(name)->cell(r, column);
        return out;
    }
    // A real left click on a row of a list, in its first shown column.
    void clickRow(const char* name, int row) {
        auto* lb = list(name);
        int column = 0;
        while (lb->columnWidth(column) <= 0)
            ++column;
        QTableView* view = lb->view();
        realinput::click(view->viewport(), view->visualRect(view->model()->index(row, column)).center());
    }
    // The product IDs listed, in order.
    QStringList listed() { return column(0); }

    // Runs the word search (or the filter search, with Show Filter ticked) for a text.
    void search(const QString& text) {
        field("searchText")->setText(text);
        win().TimerStartSearch_Action();
    }
    // Selects the listed row of this product as a click would, without the save question.
    void select(int productID) {
        const int row = static_cast<int>(listed().indexOf(QString::number(productID)));
        ASSERT_GE(row, 0) << productID;
        list()->setListIndex(row);
    }
    // Lists every product and selects one.
    void show(int productID) {
        win().showAllProduct();
        select(productID);
    }

    int events(int type) { return count("select count(*) from UserEvent where EventType = ?", {type}); }
    QStringList eventTexts(int type) {
        return rows("select Event from UserEvent where EventType = ? order by ID", {type});
    }
    QStringList shown() { return platform::MessageBoxSeam::shown(); }
    // Deletes closed windows, as the event loop would.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};
