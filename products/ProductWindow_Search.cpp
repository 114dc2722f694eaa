// The product page's searches: Show All, the weighted word search and the filter search, the
// pause after typing, the filter pop-ups and the list filler with its stock column. Every
// typed value reaches SQL bound; LIKE patterns match "%" and "_" as themselves.
#include <QHash>
#include <QLocale>
#include <cmath>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/ListRows.h"
#include "common/ModUtil.h"
#include "model/InventoryManager.h"
#include "platform/CaseFold.h"
#include "platform/EditField.h"
#include "platform/ListBox.h"
#include "platform/PopupMenu.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "products/ProductSql.h"
#include "products/ProductWindow.h"

namespace Prefs = ModAppProperties;

namespace {

constexpr char kSearchHint[] = "Type here to search";
// Lists longer than this get their stock from one grouped read instead of a read per row.
constexpr int kRowsForGroupedStock = 50;

platform::Database& db() {
    return *App::instance()->posDB;
}

using productsql::kEscape;
using productsql::likeLiteral;

// The words and markers of a word search text.
struct SearchWords {
    QStringList words;
    QString color;
    QString size;
};

// Pieces are split at blanks and plain pieces at commas; empty pieces and parts are dropped.
// A piece that begins with C= or C: sets the colour, S= or S: the size (the last one wins).
SearchWords parseSearchText(const QString& text) {
    SearchWords out;
    for (const QString& piece : platform::foldCase(text.trimmed()).split(' ', Qt::SkipEmptyParts)) {
        if (piece.startsWith("c=") || piece.startsWith("c:"))
            out.color = piece.mid(2);
        else if (piece.startsWith("s=") || piece.startsWith("s:"))
            out.size = piece.mid(2);
        else
            out.words << piece.split(',', Qt::SkipEmptyParts);
    }
    return out;
}

// One scoring step of a word: the condition on a product (one bound value) and its weight.
struct ScoreStep {
    const char* condition;
    enum Match { Whole, Anywhere, Start } match;
    int extra; // added to the word's length; -1: a flat weight of 1; -2: a flat 20
};

const ScoreStep kScoreSteps[] = {
    {"casefold(Barcode) = ?", ScoreStep::Whole, -2},
    {"casefold(Description) like ?", ScoreStep::Anywhere, 0},
    {"casefold(Family) like ?", ScoreStep::Anywhere, 5},
    {"casefold(ProductCategory) like ?", ScoreStep::Anywhere, 2},
    {"casefold(ProductCode) like ?", ScoreStep::Anywhere, 1},
    {"casefold(Color) like ?", ScoreStep::Start, -1},
    {"casefold(Size) like ?", ScoreStep::Start, -1},
    {"casefold(customizeField1) like ?", ScoreStep::Start, -1},
    {"casefold(customizeField2) like ?", ScoreStep::Start, -1},
    {"casefold(customizeField5) like ?", ScoreStep::Start, -1},
};

// The field table of the filter search. A row of the field pop-up carries its column as its tag,
// so each row searches its own column whatever the rows' texts (custom labels may repeat one
// another or a fixed name). preset: the operator a choice of the field preselects, if any.
struct FilterField {
    const char* column;
    bool numeric;
    bool inventory;
    const char* preset;
};

const FilterField kFilterFields[] = {
    {"Description", false, false, "Contains"},
    {"ProductCode", false, false, "Contains"},
    {"Barcode", false, false, "Is Exactly"},
    {"Cost", true, false, "Less Than"},
    {"SellingPrice", true, false, "Less Than"},
    {"Family", false, false, "Contains"},
    {"ProductCategory", false, false, "Contains"},
    {"Color", false, false, "Contains"},
    {"Size", false, false, "Contains"},
    {"b.netBalance", true, true, "Less Than"},
    {"customizeField1", false, false, nullptr},
    {"customizeField2", false, false, nullptr},
    {"customizeField5", false, false, nullptr},
};

// The field of the pop-up's chosen row; none when no row is chosen.
const FilterField* chosenFilterField(const platform::PopupMenu* menu) {
    if (!menu || menu->listIndex() < 0)
        return nullptr;
    const QString column = menu->rowTag(menu->listIndex()).toString();
    for (const FilterField& f : kFilterFields)
        if (column == QLatin1String(f.column))
            return &f;
    return nullptr;
}

} // namespace

// ---- the pause after typing and the filter pop-ups ----

bool ProductWindow::searchText_KeyDown(const QString&) {
    if (auto* t = control<platform::Timer>("TimerStartSearch")) {
        t->setPeriod(300);
        t->setMode(platform::Timer::ModeMultiple);
    }
    return false;
}

bool ProductWindow::searchText_MouseDown(int, int) {
    if (auto* f = editField("searchText")) {
        f->setFocus();
        f->selectAll();
    }
    return false;
}

void ProductWindow::TimerStartSearch_Action() {
    if (auto* t = control<platform::Timer>("TimerStartSearch"))
        t->setMode(platform::Timer::ModeOff);
    refreshProductList();
}

void ProductWindow::refreshProductList() {
    if (checked("cbSearchShowFilter"))
        updateProductList1();
    else
        updateProductList();
}

void ProductWindow::PopupMenuFilter_Change() {
    const FilterField* field = chosenFilterField(popupMenu("PopupMenuFilter"));
    if (field && field->preset)
        ModUtil::RevealPopupMenuItem(popupMenu("ProductSearchOption"), field->preset);
}

void ProductWindow::ProductSearchOption_Change() {
    refreshProductList();
}

void ProductWindow::cbSearchShowFilter_Action() {
    const bool on = checked("cbSearchShowFilter");
    for (const char* name : {"PopupMenuFilter", "ProductSearchOption"}) {
        setControlVisible(name, on);
        setControlEnabled(name, on);
    }
    Prefs::Pref_ShowSearchFilter = on;
}

void ProductWindow::cbApplyToItemsInList_Action() {
    setVisibleBatchCheckBox(checked("cbApplyToItemsInList"));
}

// ---- filling the list ----

namespace {

// Stock as plain number text (QString::number of the double: "12", "2.5", "1e+06"). Whole
// numbers below a million, nearly every stock, are written as integers, which is the same text
// made without the general conversion, once per row of a whole catalogue.
QString stockText(double stock) {
    if (stock > -1e6 && stock < 1e6 && stock == std::trunc(stock) && !(stock == 0 && std::signbit(stock)))
        return QString::number(static_cast<int>(stock));
    return QString::number(stock);
}

// The list takes the rows whole, the label the " Record Found" count, and a list sorted by a
// heading is sorted again.
void showRecordsFound(platform::ListBox* list, platform::ListBox::Rows rows, platform::StaticText* label) {
    if (!list)
        return;
    list->setRows(std::move(rows));
    if (label)
        label->setText(QString::number(list->rowCount()) + " Record Found");
    if (list->sortedColumn() >= 0)
        list->sort();
}

} // namespace

void ProductWindow::PopulateListBox(platform::ListBox* list, platform::RecordSet* rs,
                                    platform::StaticText* label) {
    if (list)
        showRecordsFound(list, ModUtil::listRows(*list, rs), label);
}

// Show All and the filter search: the select is stepped straight into the list's rows, so a whole
// catalogue is read once and each text made once. A failed select leaves the list as it was.
void ProductWindow::listProducts(const QString& sql, const QVariantList& params) {
    auto* list = listBox("ListBoxProductList");
    if (!list)
        return;
    if (auto rows = ModUtil::selectListRows(db(), *list, sql, params)) {
        showRecordsFound(list, std::move(*rows), staticText("StaticTextFindResult"));
        writeStockColumn();
    }
}

void ProductWindow::writeStockColumn() {
    auto* list = listBox("ListBoxProductList");
    if (!list)
        return;
    const int rows = list->rowCount();
    QStringList texts;
    texts.reserve(rows);
    if (rows <= kRowsForGroupedStock) {
        for (int r = 0; r < rows; ++r)
            texts << stockText(App::instance()->im->getProductInventoryBalance(list->cell(r, 0).toInt()));
    } else {
        // The same available stock as the per-product read, for every product at once.
        QHash<qint64, double> stock;
        stock.reserve(rows);
        db().sqlSelectEach("select productid, sum(balance-itemOnHold) as num from Inventory group by productid",
                           {}, [&](const platform::Database::SteppedRow& r) { stock.insert(r.integer(0), r.real(1)); });
        for (int r = 0; r < rows; ++r)
            texts << stockText(stock.value(list->cell(r, 0).toInt(), 0.0));
    }
    list->setColumnCells(7, texts);
}

void ProductWindow::PushButtonShowAll_Action() {
    showAllProduct();
}

void ProductWindow::showAllProduct() {
    setControlVisible("ProgressWheelBusy", true);
    QString sql =
        "SELECT ID,ProductCode, Description, customizeField2, Color, Size, SellingPrice FROM Product";
    if (!checked("cbIncludeDeletedItem"))
        sql += " where markdelete = 0";
    sql += " order by ProductCode, Description asc";
    listProducts(sql);
    setControlVisible("ProgressWheelBusy", false);
}

// ---- the word search ----

void ProductWindow::updateProductList() {
    auto* field = editField("searchText");
    if (!field || field->text() == kSearchHint)
        return;
    const SearchWords parsed = parseSearchText(field->text());
    auto* list = listBox("ListBoxProductList");
    auto* label = staticText("StaticTextFindResult");
    if (parsed.words.isEmpty()) {
        // Without a word no product scores, so nothing can be listed.
        ModUtil::PopulateListBox(list, label, nullptr);
        return;
    }

    platform::Database& d = db();
    // Only the rows that scored are written back to 0: the reset costs what the last search
    // found, not the whole catalogue.
    d.sqlExecute("update searchtable set weight = 0 where weight <> 0");
    d.commit();
    // Each word scores every product in one pass: the sum of the weights of the steps that
    // match it (the same sums as one update per step), written only to the products it matches.
    for (const QString& w : parsed.words) {
        QStringList weights;
        QStringList matches;
        QVariantList weightParams;
        QVariantList matchParams;
        for (const ScoreStep& step : kScoreSteps) {
            QVariant value;
            switch (step.match) {
            case ScoreStep::Whole:
                value = w;
                break;
            case ScoreStep::Anywhere:
                value = "%" + likeLiteral(w) + "%";
                break;
            case ScoreStep::Start:
                value = likeLiteral(w) + "%";
                break;
            }
            const int weight = step.extra == -2   ? 20
                               : step.extra == -1 ? 1
                                                  : static_cast<int>(w.size()) + step.extra;
            QString condition = step.condition;
            if (step.match != ScoreStep::Whole)
                condition += kEscape;
            weights << "(case when " + condition + " then ? else 0 end)";
            weightParams << value << weight;
            matches << condition;
            matchParams << value;
        }
        d.sqlExecute(
            "update searchtable set weight = weight + (select " + weights.join(" + ") +
                " from product where product.id = searchtable.id) where id in (select id from product "
                "where id > 0 and (" +
                matches.join(" or ") + "))",
            weightParams + matchParams);
    }
    d.commit();

    QString sql =
        "Select a.ID, a.ProductCode, a.Description, a.customizeField2, a.Color, a.Size, a.SellingPrice "
        " from product a, searchtable b where a.id = b.id and b.weight > 0";
    QVariantList params;
    if (!parsed.color.isEmpty()) {
        sql += " and casefold(a.Color) LIKE ?" + kEscape;
        params << "%" + likeLiteral(parsed.color) + "%";
    }
    if (!parsed.size.isEmpty()) {
        sql += " and casefold(a.Size) LIKE ?" + kEscape;
        params << "%" + likeLiteral(parsed.size) + "%";
    }
    sql += " and a.Discontinued = 0";
    if (!checked("cbIncludeDeletedItem"))
        sql += " and a.MarkDelete = 0";
    sql += " order by b.weight desc";
    auto rs = d.sqlSelect(sql, params);
    if (!rs)
        return;
    ModUtil::PopulateListBox(list, label, rs.get());
    writeStockColumn();
    rs->close();
}

// ---- the filter search ----

void ProductWindow::updateProductList1() {
    setControlVisible("ProgressWheelBusy", true);
    // Compared by its key, as the column is: blanks typed at the ends are not sought.
    const QString value =
        editField("searchText") ? platform::nameKey(editField("searchText")->text()) : QString();
    const bool live = !checked("cbIncludeDeletedItem");

    QString condition;
    QVariantList params;
    bool inventory = false;
    bool searchable = true;
    if (!value.isEmpty()) {
        auto* filterMenu = popupMenu("PopupMenuFilter");
        const QString fieldText = filterMenu ? filterMenu->text() : QString();
        const QString op =
            popupMenu("ProductSearchOption") ? popupMenu("ProductSearchOption")->text() : QString();
        const FilterField* field = chosenFilterField(filterMenu);
        inventory = field && field->inventory;
        const QString F = field ? QString(field->column) : QString();
        const bool numericOp = op == "Is Exactly" || op == "Less Than" || op == "Greater Than";
        if (!field) {
            searchable = false; // no field chosen
        } else if (field->numeric && numericOp) {
            // A numeric comparison takes a number in either decimal convention; other text is
            // refused with a message and leaves the list as it is.
            const std::optional<double> number = ModUtil::readNumberOrSay(
                value, {.name = fieldText,
                        .kind = inventory ? ModUtil::NumberKind::Quantity : ModUtil::NumberKind::Money,
                        .negativeAllowed = true});
            if (!number) {
                searchable = false;
            } else {
                const char* sign = op == "Is Exactly" ? " = " : op == "Less Than" ? " < " : " > ";
                condition = F + sign + "?";
                params << *number;
            }
        } else {
            // Text forms: a numeric column (and the stock balance) compares as its text.
            const QString column = inventory ? "cast(b.netBalance as text)" : "casefold(" + F + ")";
            if (op == "Contains") {
                condition = column + " LIKE ?" + kEscape;
                params << "%" + likeLiteral(value) + "%";
            } else if (op == "Begins With") {
                condition = column + " LIKE ?" + kEscape;
                params << likeLiteral(value) + "%";
            } else if (op == "Ends With") {
                condition = column + " LIKE ?" + kEscape;
                params << "%" + likeLiteral(value);
            } else if (op == "Less Than" || op == "Greater Than") {
                condition = column + (op == "Less Than" ? " < ?" : " > ?");
                params << value;
            } else {
                condition = column + " = ?";
                params << value;
            }
        }
    }
    if (!searchable) {
        setControlVisible("ProgressWheelBusy", false);
        return;
    }

    QString sql;
    if (inventory) {
        sql = "select a.id, a.ProductCode, a.Description, a.customizeField2, a.color, a.size, a.sellingPrice "
              " from product a,  (select sum(balance) as netBalance, productid from inventory group by "
              "productid) b "
              "where a.id = b.productid and a.discontinued = 0 and " +
              condition;
        if (live)
            sql += " and a.MarkDelete = 0";
    } else {
        if (live)
            condition =
                condition.isEmpty() ? QStringLiteral(" MarkDelete = 0") : condition + " and MarkDelete = 0";
        sql = "SELECT ID,ProductCode, Description, customizeField2, Color, Size, SellingPrice FROM Product";
        if (!condition.isEmpty())
            sql += " WHERE " + condition;
    }
    sql += " order by ProductCode, Description asc";

    listProducts(sql, params);
    setControlVisible("ProgressWheelBusy", false);
}
