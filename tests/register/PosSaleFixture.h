// Fixture of the register's selling tests: a logged-in register on the fixture database, with
// products, stock layers and size/colour matrices made from small tables, and the line dialog
// answered by the test.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QTableView>
#include <QKeyEvent>
#include <QPushButton>
#include <functional>

#include "model/Product.h"
#include "support/MatrixFixture.h"
#include "model/RegisterLine.h"
#include "platform/DragStart.h"
#include "platform/EventLoopPause.h"
#include "platform/ListBox.h"
#include "platform/StaticText.h"
#include "register/PosWindowBehaviourFixture.h"

struct ProductRow {
    int id;
    QString description;
    double price = 10.0;
    QString barcode = QString();
    QString code = QString();
    QString family = QString();
    QString color = QString();
    QString size = QString();
    double cost = 4.0;
    int flags = 0; // see Flag
};
enum Flag : int {
    Discontinued = 1,
    Deleted = 2,
    Exempt1 = 4,
    Exempt2 = 8,
    Discountable = 16,
    MarkUpDown = 32,
    Inventoried = 64,
};

// Real key events: a press and a release, as typing sends them.
inline void keyClick(QWidget* w, int qtKey, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}
inline void keyClicks(QWidget* w, const QString& text) {
    for (QChar c : text)
        keyClick(w, c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode(), QString(c));
}
inline void returnKey(QWidget* w) {
    keyClick(w, Qt::Key_Return, "\r");
}

class PosSaleTest : public PosBehaviourTest {
  protected:
    void SetUp() override {
        PosBehaviourTest::SetUp();
        platform::DragSeam::activate();
        loginRoot();
        // Settings the tests rely on unless they say otherwise.
        Prefs::Pref_TaxRate = 1.0;
        Prefs::Pref_Tax2Rate = 1.0;
        Prefs::Pref_UseTax2 = false;
        Prefs::Pref_TaxOption1 = false;
        Prefs::Pref_RoundInvoiceTotal = false;
        Prefs::Pref_HideDecimal = false;
        Prefs::Pref_CurrencySign = "$";
        Prefs::Pref_AutoSearchStart = false;
        Prefs::Pref_TextSearchDescriptionEnabled = true;
        Prefs::Pref_TextSearchFamilyEnabled = true;
        Prefs::Pref_TextSearchCategoryEnabled = false;
        Prefs::Pref_TextSearchCodeEnabled = true;
        Prefs::Pref_TextSearchColorEnabled = true;
        Prefs::Pref_TextSearchSizeEnabled = true;
        Prefs::Pref_TextSearchCustomizedField1Enabled = false;
        Prefs::Pref_TextSearchCustomizedField2Enabled = false;
        Prefs::Pref_TextSearchCustomizedField5Enabled = false;
        Prefs::Pref_DontShowProductWindowForSearch = true;
        Prefs::Pref_DontShowProductWindowForBarcode = true;
        Prefs::Pref_DontShowProductWindowForShortcut = true;
    }
    void TearDown() override {
        platform::EventLoopPauseSeam::clear();
        platform::DragSeam::deactivate();
        PosBehaviourTest::TearDown();
    }

    void addProduct(const ProductRow& p) {
        db().sqlExecute(
            "insert into Product (ID, Barcode, ProductCode, Description, Cost, SellingPrice, Color, Size, "
            "Family, ProductCategory, AllowMarkUp, AllowMarkDown, Discountable, Inventoried, Discontinued, "
            "MarkDelete, MaxMarkDownValue, MaxMarkUpValue, MaxDiscountRate, TaxExempt1, TaxExempt2, "
            "customizeField1, customizeField2, customizeField5) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, 0, 1000000, 100, ?, ?, '', '', '')",
            {p.id, p.barcode, p.code, p.description, p.cost, p.price, p.color, p.size, p.family,
             (p.flags & MarkUpDown) ? 1 : 0, (p.flags & MarkUpDown) ? 1 : 0, (p.flags & Discountable) ? 1 : 0,
             (p.flags & Inventoried) ? 1 : 0, (p.flags & Discontinued) ? 1 : 0, (p.flags & Deleted) ? 1 : 0,
             (p.flags & Exempt1) ? 1 : 0, (p.flags & Exempt2) ? 1 : 0});
        db().sqlExecute("insert into SearchTable (id, weight) values (?, 0)", {p.id});
        db().commit();
        ASSERT_FALSE(db().error()) << db().errorMessage().toStdString();
    }
    // A stock layer; returns its ID.
    int addLayer(int productID, int balance, double cost, int onHold = 0) {
        const int id = count("select coalesce(max(ID), 0) from Inventory") + 1;
        db().sqlExecute("insert into Inventory (ID, ProductID, OriginalQty, Balance, Cost, itemOnHold) "
                        "values (?, ?, ?, ?, ?, ?)",
                        {id, productID, balance, balance, cost, onHold});
        db().commit();
        return id;
    }
    // A size/colour product with sizes S, M and colours RED, BLUE, the given stock per cell.
    void addMatrixProduct(int id, int unitsPerCell, int flags = 0) {
        addProduct({id, "TEE", 8.0, {}, {}, {}, {}, {}, 4.0, flags});
        db().sqlExecute("update Product set sizeColorMatrixEnabled = 1 where ID = ?", {id});
        db().commit();
        SizeColorMatrix m = makeSizeColorMatrix(id, {"S", "M"}, {"RED", "BLUE"});
        for (int x = 0; x < 2; ++x)
            for (int y = 1; y <= 2; ++y)
                m.saveData(x, y, unitsPerCell);
        db().commit();
    }
    void gridKey(int qtKey, const QString& text = {}) {
        keyClick(pos().control<platform::ListBox>("ListboxMatrix")->view(), qtKey, text);
    }
    // A stock layer of one size/colour cell; returns its ID.
    int addCellLayer(int productID, int x, int y, int balance, double cost) {
        const int id = addLayer(productID, balance, cost);
        db().sqlExecute("update Inventory set sizeColorMatrixEnabled = 1, sizeColorMatrixX = ?, "
                        "sizeColorMatrixY = ? where ID = ?",
                        {x, y, id});
        db().commit();
        return id;
    }
    // Sells one unit of the BLUE/M cell (x 1, y 2) of a product made by addMatrixProduct,
    // picked in the register's grid with real keys.
    void sellBlueM(int id) {
        platform::EventLoopPauseSeam::setHook([this] {
            gridKey(Qt::Key_Down);
            gridKey(Qt::Key_Down);
            gridKey(Qt::Key_Right);
            gridKey(Qt::Key_Right);
            gridKey(Qt::Key_Return, "\r");
        });
        pos().isSearchedProduct = true;
        pos().sellProduct(id);
        platform::EventLoopPauseSeam::clear();
    }
    // The cells of a product made by addMatrixProduct: colour/size=count, in grid order.
    QStringList cells(int productID) {
        return rows("select c.Color || '/' || s.Size || '=' || d.Data from MatrixData d "
                    "join MatrixProfile p on p.id = d.ProfileID join MatrixColor c on c.id = d.ColorID "
                    "join MatrixSize s on s.id = d.SizeID where p.ProductID = ? order by c.id, s.Position",
                    {productID});
    }
    QStringList holds() { return rows("select ID, itemOnHold from Inventory order by ID"); }

    platform::ListBox& lines() { return *pos().control<platform::ListBox>("ListBoxLine"); }
    platform::ListBox& results() { return *pos().control<platform::ListBox>("ListBoxSearch"); }
    platform::EditField& searchField() { return *pos().control<platform::EditField>("EditFieldSearchTerm"); }
    RegisterLine& rl() { return *pos().rl; }
    QString label(const char* name) { return pos().control<platform::StaticText>(name)->text(); }
    // The visible and key cells of a line: ID, code, description, qty, price, discount, total.
    QString line(int row) {
        QStringList cells;
        for (int c = 0; c <= 6; ++c)
            cells << lines().cell(row, c);
        return cells.join('|');
    }

    // Types the text into the search field with real keys and presses Return.
    void typeAndReturn(const QString& text) {
        platform::EditField& field = searchField();
        field.setText(QString());
        keyClicks(field.editor(), text);
        returnKey(field.editor());
    }
    // Sets the search text and runs the search.
    void search(const QString& text) {
        searchField().setText(text);
        pos().searchProduct();
    }
    QStringList listedIDs() {
        QStringList ids;
        for (int r = 0; r < results().rowCount(); ++r)
            ids << results().cell(r, 0);
        return ids;
    }
    // Answers every line dialog with these inputs (price, qty, discount, per item) and Done.
    void answerDialogs(const QString& price, const QString& qty, const QString& discount,
                       bool perItem = true) {
        Prefs::Pref_DontShowProductWindowForSearch = false;
        Prefs::Pref_DontShowProductWindowForBarcode = false;
        Prefs::Pref_DontShowProductWindowForShortcut = false;
        platform::ModalSeam::setDriver([=](QWidget* w) {
            auto* d = qobject_cast<StockLineDialog*>(w);
            if (!d)
                return;
            if (!price.isEmpty())
                d->field("textAdjustedSellingPrice")->setText(price);
            d->field("textQty")->setText(qty);
            d->field("textDiscount")->setText(discount);
            d->perItemBox()->setChecked(perItem);
            d->PushButtonDone_Action();
        });
    }
};
