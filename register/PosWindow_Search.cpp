// The register's product search: the weighted search in one read of the catalogue, the search
// field and its delayed search, the result list with its stock badges and the filtered query.
#include <QMimeData>
#include <QPainter>
#include <QTableView>
#include <algorithm>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/ListRows.h"
#include "common/ModUtil.h"
#include "model/Product.h"
#include "platform/CaseFold.h"
#include "platform/DragStart.h"
#include "platform/EditField.h"
#include "platform/ImageWell.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "platform/ProgressWheel.h"
#include "platform/StaticText.h"
#include "platform/Timer.h"
#include "register/PosWindow_Behaviour.h"
#include "register/PosWindow_Sale.h"

using namespace posbehaviour;
namespace Prefs = ModAppProperties;

namespace {

const QString kSearchHint = QStringLiteral("Type here to search");

platform::Database* database() {
    return App::instance() && App::instance()->posDB ? App::instance()->posDB.get() : nullptr;
}

// A LIKE pattern that matches the text literally: the escape character, % and _ escaped.
QString literalLike(const QString& text) {
    QString out = text;
    out.replace('\\', "\\\\").replace('%', "\\%").replace('_', "\\_");
    return out;
}

// The product ID a list keeps in column 0 of a row.
int productIDAt(const platform::ListBox& list, int row) {
    return static_cast<int>(list.cell(row, 0).toDouble());
}

// The keyboard focus into a list's rows.
void focusList(platform::ListBox& list) {
    list.setFocus();
    list.view()->setFocus();
}

// The words of a case-folded search text sorted into search words and the two filter values.
struct SearchWords {
    QStringList words;
    QString colour;
    QString size;
};
SearchWords splitWords(const QString& searchText) {
    SearchWords out;
    for (const QString& word : searchText.split(' ', Qt::SkipEmptyParts)) {
        if (word.contains("c=") || word.contains("c:"))
            out.colour = word.mid(2);
        else if (word.contains("s=") || word.contains("s:"))
            out.size = word.mid(2);
        else
            out.words << word;
    }
    return out;
}

// One scored product of a search.
struct Hit {
    QStringList cells;   // ID, code, description, colour, size, selling price
    bool hidden = false; // discontinued or marked deleted
    bool deleted = false;
    QString barcode; // case-folded barcode when it equals a search word
    int weight = 0;
    bool colourOk = true;
    bool sizeOk = true;
};

// A stepped flag column read as a record set's field reads it: a non-zero number or "true".
bool steppedFlag(const platform::Database::SteppedRow& row, int column) {
    return row.real(column) != 0.0 ||
           row.text(column).trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace

// ---- the weighted search ----

namespace posbehaviour {

ProductSearchStatement productSearchStatement(const QString& searchText) {
    const SearchWords words = splitWords(searchText);
    // Every score of every product in one read: each rule adds its points where its field
    // holds the word; what the user typed reaches the statement only as bound values, folded
    // as the fields are.
    struct Rule {
        bool on;
        const char* column;
        int extra;     // points beyond the word's length; -1: one point
        bool anywhere; // the word anywhere, or at the start
    };
    const Rule rules[] = {
        {Prefs::Pref_TextSearchDescriptionEnabled, "Description", 0, true},
        {Prefs::Pref_TextSearchFamilyEnabled, "Family", 5, true},
        {Prefs::Pref_TextSearchCategoryEnabled, "ProductCategory", 2, true},
        {Prefs::Pref_TextSearchCustomizedField2Enabled, "customizeField2", 2, true},
        {Prefs::Pref_TextSearchCustomizedField1Enabled, "customizeField1", 2, true},
        {Prefs::Pref_TextSearchCustomizedField5Enabled, "customizeField5", 2, true},
        {Prefs::Pref_TextSearchCodeEnabled, "ProductCode", 1, true},
        {Prefs::Pref_TextSearchColorEnabled, "Color", -1, false},
        {Prefs::Pref_TextSearchSizeEnabled, "Size", -1, false},
    };
    // The fields a word can score in: the rules', the description (the bonus) and the barcode.
    QStringList scored{QStringLiteral("Description"), QStringLiteral("Barcode")};
    QVariantList params;
    QStringList terms;
    for (const QString& word : words.words) {
        const QString escaped = literalLike(word);
        for (const Rule& rule : rules) {
            if (!rule.on)
                continue;
            if (!scored.contains(QLatin1String(rule.column)))
                scored << QLatin1String(rule.column);
            const int points = rule.extra < 0 ? 1 : static_cast<int>(word.toUcs4().size()) + rule.extra;
            terms << QStringLiteral("(CASE WHEN casefold(%1) LIKE ? ESCAPE '\\' THEN %2 ELSE 0 END)")
                         .arg(QLatin1String(rule.column))
                         .arg(points);
            params << (rule.anywhere ? "%" + escaped + "%" : escaped + "%");
        }
    }
    terms << QStringLiteral("(CASE WHEN casefold(Description) LIKE ? ESCAPE '\\' THEN 50 ELSE 0 END)");
    params << "%" + literalLike(searchText) + "%";
    QString barcodeColumn = QStringLiteral("''");
    QVariantList barcodeParams;
    if (!words.words.isEmpty()) {
        barcodeColumn = "(CASE WHEN casefold(Barcode) IN (" +
                        QStringList(words.words.size(), QStringLiteral("?")).join(',') +
                        ") THEN casefold(Barcode) ELSE '' END)";
        for (const QString& word : words.words)
            barcodeParams << word;
    }
    const QString colourColumn =
        words.colour.isEmpty() ? QStringLiteral("1") : QStringLiteral("(casefold(Color) LIKE ? ESCAPE '\\')");
    const QString sizeColumn =
        words.size.isEmpty() ? QStringLiteral("1") : QStringLiteral("(casefold(Size) LIKE ? ESCAPE '\\')");
    // Folding costs a call per field, so a product is first looked at once: its scored fields
    // joined by blanks (which no word holds) and folded together. Only a product that holds a
    // word there can score (the bonus text holds every word, a barcode equal to a word holds
    // it), and only those have their fields folded one by one. Each step is a select of its
    // own (a LIMIT keeps the engine from merging it into the next), so the joined text is
    // folded once per product.
    const QString fields = QStringLiteral(
        "a.ID, a.ProductCode, a.Description, a.Color, a.Size, a.SellingPrice, a.Discontinued, a.MarkDelete, "
        "a.Barcode, a.Family, a.ProductCategory, a.customizeField1, a.customizeField2, a.customizeField5");
    QString source = "(select " + fields + " from product a, searchtable b where a.id = b.id)";
    QVariantList prefilterParams;
    if (!words.words.isEmpty()) {
        QStringList joined, any;
        for (const QString& column : scored)
            joined << "ifnull(a." + column + ", '')";
        for (const QString& word : words.words) {
            any << QStringLiteral("j LIKE ? ESCAPE '\\'");
            prefilterParams << "%" + literalLike(word) + "%";
        }
        source = "(select * from (select " + fields + ", casefold(" + joined.join(" || ' ' || ") +
                 ") as j from product a, searchtable b where a.id = b.id limit -1) where " +
                 any.join(" or ") + " limit -1)";
    }
    QVariantList all = barcodeParams;
    all += params;
    if (!words.colour.isEmpty())
        all << "%" + literalLike(words.colour) + "%";
    if (!words.size.isEmpty())
        all << "%" + literalLike(words.size) + "%";
    all += prefilterParams;
    const QString sql =
        "select * from (select ID, ProductCode, Description, Color, Size, SellingPrice, Discontinued, "
        "MarkDelete, " +
        barcodeColumn + " as bc, " + terms.join(" + ") + " as w, " + colourColumn + " as cf, " + sizeColumn +
        " as sf from " + source + ") where w > 0 or bc <> ''";
    return {sql, all, words.words};
}

} // namespace posbehaviour

void PosWindow::searchProduct() {
    auto* field = control<platform::EditField>("EditFieldSearchTerm");
    auto* list = control<platform::ListBox>("ListBoxSearch");
    platform::Database* db = database();
    if (!field || !list || !db || field->text() == kSearchHint)
        return;
    const QString searchText = platform::foldCase(field->text().trimmed());
    auto* picture = control<platform::ImageWell>("ImageWellSearchImage");
    // A blank text asks for nothing: no query, no rows.
    if (searchText.isEmpty()) {
        list->deleteAllRows();
        setControlText(*this, "StaticText32", "0 Items");
        if (picture)
            picture->setImage(QImage());
        return;
    }
    const ProductSearchStatement statement = productSearchStatement(searchText);
    // The rows are scored as they are stepped: a broad word lists most of the catalogue, and a
    // copy of the whole result beside the hits and the list would hold every row three times.
    std::vector<Hit> hits;
    const bool answered =
        db->sqlSelectEach(statement.sql, statement.params, [&](const platform::Database::SteppedRow& r) {
            Hit& h = hits.emplace_back();
            h.cells.reserve(6);
            for (int f = 0; f < 6; ++f)
                h.cells << r.text(f);
            h.deleted = steppedFlag(r, 7);
            h.hidden = steppedFlag(r, 6) || h.deleted;
            h.barcode = r.text(8);
            h.weight = static_cast<int>(r.integer(9));
            h.colourOk = steppedFlag(r, 10);
            h.sizeOk = steppedFlag(r, 11);
        });
    if (!answered) {
        isSearchedProduct = false;
    } else {
        // The barcode rule: a word that is the barcode of exactly one live product gives 100
        // to every product with that barcode.
        for (const QString& word : statement.words) {
            int live = 0;
            for (const Hit& h : hits)
                live += h.barcode == word && !h.deleted ? 1 : 0;
            isBarcodeProduct = live == 1;
            if (live == 1)
                for (Hit& h : hits)
                    if (h.barcode == word)
                        h.weight += 100;
        }
        // The top-two rule: one product far ahead of the rest of a long text is listed alone.
        int top = 0, topCount = 0, second = 0;
        for (const Hit& h : hits) {
            if (h.weight <= 0)
                continue;
            if (h.weight > top) {
                second = top;
                top = h.weight;
                topCount = 1;
            } else if (h.weight == top) {
                ++topCount;
            } else if (h.weight > second) {
                second = h.weight;
            }
        }
        const bool single = topCount == 1 && top - second > 50 && searchText.size() > 6;
        std::vector<const Hit*> listed;
        for (const Hit& h : hits)
            if (h.weight > 0 && !h.hidden && h.colourOk && h.sizeOk && (!single || h.weight == top))
                listed.push_back(&h);
        std::stable_sort(listed.begin(), listed.end(),
                         [](const Hit* a, const Hit* b) { return a->weight > b->weight; });
        isSearchedProduct = true;
        platform::ListBox::Rows rows = list->newRows();
        rows.reserve(static_cast<int>(listed.size()));
        for (const Hit* h : listed) {
            rows.append();
            for (int f = 0; f < h->cells.size(); ++f)
                rows.setText(f, h->cells[f]);
        }
        ModUtil::populateListRows(list, control<platform::StaticText>("StaticText32"), &rows);
    }

    // The picture of a single hit.
    QImage thumbnail;
    if (list->rowCount() == 1 && searchedProduct->loadProduct(productIDAt(*list, 0)))
        thumbnail = ModUtil::GetThumbnailForProduct(searchedProduct->image, 4);
    if (picture)
        picture->setImage(thumbnail);
}

void PosWindow::updateListBoxSearchValue() {
    auto* list = control<platform::ListBox>("ListBoxSearch");
    if (!list)
        return;
    // Writing a row's key again repaints it, so its badge reads the stock afresh.
    for (int i = 0; i <= list->rowCount() - 1; ++i)
        list->setCell(i, 0, list->cell(i, 0));
}

// ---- the search field and the delayed search ----

void PosWindow::EditFieldSearchTerm_GotFocus() {
    if (auto* field = control<platform::EditField>("EditFieldSearchTerm"))
        field->selectAll();
}

void PosWindow::EditFieldSearchTerm_TextChange() {
    auto* field = control<platform::EditField>("EditFieldSearchTerm");
    if (Prefs::Pref_AutoSearchStart)
        if (auto* timer = control<platform::Timer>("TimerStartSearch")) {
            timer->setPeriod(800);
            timer->setMode(platform::Timer::ModeMultiple);
        }
    if (field && field->text().isEmpty()) {
        if (auto* list = control<platform::ListBox>("ListBoxSearch"))
            list->deleteAllRows();
        if (auto* picture = control<platform::ImageWell>("ImageWellSearchImage"))
            picture->setImage(QImage());
    }
}

bool PosWindow::EditFieldSearchTerm_KeyDown(const QString& key) {
    auto* list = control<platform::ListBox>("ListBoxSearch");
    if (!list)
        return false;
    if (isReturnKey(key)) {
        if (auto* timer = control<platform::Timer>("TimerStartSearch"))
            timer->setMode(platform::Timer::ModeOff);
        if (refuseLoggedOut())
            return false;
        searchProduct();
        if (list->rowCount() == 1) {
            const int id = productIDAt(*list, 0);
            Product probe;
            if (probe.loadProduct(id))
                sellProduct(id);
        } else if (list->rowCount() > 1) {
            list->setListIndex(0);
            focusList(*list);
        }
        return false;
    }
    if (isKey(key, 27)) {
        if (list->rowCount() <= 1) {
            setControlText(*this, "EditFieldSearchTerm", QString());
            focusField(*this, "EditFieldSearchTerm", false);
        } else {
            focusList(*list);
        }
        return true;
    }
    return false;
}

void PosWindow::TimerStartSearch_Action() {
    // Nobody logged in lists nothing: the search box is closed until a login.
    if (!Prefs::isPosLogin) {
        if (auto* timer = control<platform::Timer>("TimerStartSearch"))
            timer->setMode(platform::Timer::ModeOff);
        return;
    }
    showControl(*this, "ProgressWheelBusy", true);
    searchProduct();
    if (auto* timer = control<platform::Timer>("TimerStartSearch"))
        timer->setMode(platform::Timer::ModeOff);
    showControl(*this, "ProgressWheelBusy", false);
}

// ---- the result list ----

bool PosWindow::ListBoxSearch_CellBackgroundPaint(QPainter& g, int row, int column) {
    auto* list = control<platform::ListBox>("ListBoxSearch");
    if (!list)
        return false;
    QColor colour = row % 2 == 0 ? QColor("#FFFFFF") : QColor("#EEF4FE");
    if (list->selected(row))
        colour = QColor("#FFD714");
    g.fillRect(0, 0, list->columnWidth(column), list->defaultRowHeight(), colour);
    return true;
}

bool PosWindow::ListBoxSearch_CellTextPaint(QPainter& g, int row, int column, int x, int y) {
    g.setPen(QColor("#000000"));
    auto* list = control<platform::ListBox>("ListBoxSearch");
    if (column != 5 || !list)
        return false;
    possale::paintStockBadge(g, *list, row, column, x, y, 12, list->defaultRowHeight() - 4,
                             QColor("#B1D564"));
    return true;
}

void PosWindow::ListBoxSearch_Change() {
    auto* list = control<platform::ListBox>("ListBoxSearch");
    auto* picture = control<platform::ImageWell>("ImageWellSearchImage");
    if (!list)
        return;
    const int row = list->listIndex();
    if (row >= 0 && searchedProduct->loadProduct(productIDAt(*list, row))) {
        if (picture)
            picture->setImage(ModUtil::GetThumbnailForProduct(searchedProduct->image, 4));
        setControlText(*this, "stSearchCustomField2", searchedProduct->customizeField2);
    } else {
        if (picture)
            picture->setImage(QImage());
        setControlText(*this, "stSearchCustomField2", QString());
    }
}

namespace {
// Sells the selected row of the result list; true when a row was sold.
bool sellSelectedResult(PosWindow& w, platform::ListBox& list) {
    bool sold = false;
    for (int i = 0; i <= list.rowCount() - 1; ++i) {
        if (!list.selected(i))
            continue;
        const int id = productIDAt(list, i);
        w.isSearchedProduct = true;
        Product probe;
        if (probe.loadProduct(id)) {
            w.sellProduct(id);
            sold = true;
        }
    }
    return sold;
}
} // namespace

void PosWindow::ListBoxSearch_DoubleClick() {
    if (auto* list = control<platform::ListBox>("ListBoxSearch"))
        sellSelectedResult(*this, *list);
}

bool PosWindow::ListBoxSearch_KeyDown(const QString& key) {
    auto* list = control<platform::ListBox>("ListBoxSearch");
    if (!list)
        return false;
    if (isReturnKey(key)) {
        if (sellSelectedResult(*this, *list)) {
            focusList(*list);
        }
    } else if (isKey(key, 27) || isKey(key, 8)) {
        focusField(*this, "EditFieldSearchTerm", true);
    }
    return false;
}

bool PosWindow::ListBoxSearch_MouseDown(int, int) {
    // The press goes on to the list, which selects the row pressed; a drag begun from it is
    // started by the list (ListBoxSearch_DragRow), never here, where the row is not yet chosen.
    return false;
}

namespace {
const QString kDraggedProductFormat = QStringLiteral("application/x-tillvik-product-id");
}

void posbehaviour::setDraggedProduct(QMimeData& drag, int productID) {
    drag.setData(kDraggedProductFormat, QByteArray::number(productID));
}

int posbehaviour::draggedProduct(const QMimeData* drag) {
    return drag && drag->hasFormat(kDraggedProductFormat) ? drag->data(kDraggedProductFormat).toInt() : 0;
}

bool PosWindow::ListBoxSearch_DragRow(int row, QMimeData& drag) {
    // The list starts the drag once the press has selected the row pressed. The drag names that
    // row's product: a delayed search may refill the list (and reload searchedProduct) before
    // the drop. Only the shortcut list takes it; on the tile pages no drag starts from the list.
    auto* pages = control<platform::PagePanel>("ppShortcuts");
    auto* list = control<platform::ListBox>("ListBoxSearch");
    if (!pages || pages->value() != 5 || !list || row < 0 || row >= list->rowCount())
        return false;
    drag.setText("PROD1");
    setDraggedProduct(drag, productIDAt(*list, row));
    return true;
}

bool PosWindow::ImageWellSearchImage_MouseDown(int, int) {
    auto* well = control<platform::ImageWell>("ImageWellSearchImage");
    if (!well)
        return false;
    auto* drag = new QMimeData;
    drag->setText("PROD");
    if (!well->image().isNull())
        drag->setImageData(well->image());
    // The picture shown is the product last picked in the search.
    if (searchedProduct && searchedProduct->id > 0)
        setDraggedProduct(*drag, searchedProduct->id);
    platform::startDrag(well, drag, Qt::CopyAction, well->image());
    return false;
}

// ---- the filtered product query ----

void PosWindow::updateProductSearchList() {
    auto* field = control<platform::EditField>("EditFieldSearchTerm");
    auto* list = control<platform::ListBox>("ListBoxSearch");
    auto* picture = control<platform::ImageWell>("ImageWellSearchImage");
    platform::Database* db = database();
    if (!field || !list || !db)
        return;
    const QString searchText = platform::foldCase(field->text().trimmed());
    const QStringList words = searchText.split(' ', Qt::SkipEmptyParts);
    QString plain, colour, size;
    for (const QString& word : words) {
        if (searchText.size() == 1)
            plain += word;
        else if (word == "c" || word == "s")
            continue;
        else if (word.contains("c=") || word.contains("c:"))
            colour = word.mid(2);
        else if (word.contains("s=") || word.contains("s:"))
            size = word.mid(2);
        else
            plain += word;
    }
    if (plain.isEmpty()) {
        list->deleteAllRows();
        if (picture)
            picture->setImage(QImage());
        return;
    }
    // Blanks inside the compared columns are ignored, and so is letter case; every typed value
    // is bound.
    const QString anyPlain = "%" + literalLike(plain) + "%";
    QStringList descParts;
    QVariantList descParams;
    for (const QString& word : words) {
        descParts << "replace(casefold(Description),' ','') LIKE ? ESCAPE '\\'";
        descParams << "%" + literalLike(word) + "%";
    }
    const auto anyOf = [&](const QString& column, QVariantList& params) {
        QStringList parts{"replace(casefold(" + column + "),' ','') LIKE ? ESCAPE '\\'"};
        params << anyPlain;
        for (const QString& word : words) {
            parts << "replace(casefold(" + column + "),' ','') LIKE ? ESCAPE '\\'";
            params << "%" + literalLike(word) + "%";
        }
        return parts.join(" or ");
    };
    QVariantList familyParams, categoryParams;
    const QString family = anyOf("Family", familyParams);
    const QString category = anyOf("ProductCategory", categoryParams);
    const auto applies = [&](const QString& condition, const QVariantList& params) {
        auto rs = db->sqlSelect("select count(*) as num from Product where " + condition, params);
        return rs && !rs->eof() && rs->field("num").integerValue() > 0;
    };
    QString sql = "SELECT ID, ProductCode, Description, Color, Size, SellingPrice FROM Product where "
                  "(replace(casefold(ProductCode),' ', '') LIKE ? ESCAPE '\\' or " +
                  descParts.join(" and ") + ")";
    QVariantList params{anyPlain};
    params += descParams;
    if (applies(family, familyParams)) {
        sql += " and (" + family + ")";
        params += familyParams;
    }
    if (applies(category, categoryParams)) {
        sql += " and (" + category + ")";
        params += categoryParams;
    }
    if (!colour.isEmpty()) {
        sql += " and casefold(Color) LIKE ? ESCAPE '\\'";
        params << "%" + literalLike(colour) + "%";
    }
    if (!size.isEmpty()) {
        sql += " and casefold(Size) LIKE ? ESCAPE '\\'";
        params << "%" + literalLike(size) + "%";
    }
    sql += " and Discontinued = 0 and MarkDelete = 0";
    if (auto rs = db->sqlSelect(sql, params))
        ModUtil::PopulateListBox(list, control<platform::StaticText>("StaticText32"), rs.get());
    QImage thumbnail;
    if (list->rowCount() == 1 && searchedProduct->loadProduct(productIDAt(*list, 0)))
        thumbnail = ModUtil::GetThumbnailForProduct(searchedProduct->image, 4);
    if (picture)
        picture->setImage(thumbnail);
}

void PosWindow::showSearchImage(int) {}
