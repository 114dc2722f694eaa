// List, menu and picture helpers: filling list boxes, combo boxes and pop-up menus from the
// database, selecting a menu row by text, and product thumbnails.
#include <QRegularExpression>

#include "app/App.h"
#include "common/ListRows.h"
#include "common/ModUtil.h"
#include "platform/Database.h"
#include "platform/ListBox.h"
#include "platform/Picture.h"
#include "platform/PopupMenu.h"
#include "platform/StaticText.h"

namespace ModUtil {

namespace {

// Table and column names go into SQL text as they stand, so only plain names are run.
bool isPlainName(const QString& name) {
    static const QRegularExpression plain("^[A-Za-z_][A-Za-z0-9_]*$");
    return plain.match(name).hasMatch();
}

std::unique_ptr<platform::RecordSet> selectLookup(const QString& table, const QString& orderBy) {
    App* app = App::instance();
    if (!app || !app->posDB || !isPlainName(table) || !isPlainName(orderBy))
        return nullptr;
    return app->posDB->sqlSelect("Select * from " + table + " order by " + orderBy + " asc ");
}

// Combo boxes, pop-up menus and list boxes alike: one row per record, the column's value as text.
template <class Control>
void fillBox(Control* box, const QString& table, const QString& column, const QString& orderBy) {
    if (!box)
        return;
    auto rows = isPlainName(column) ? selectLookup(table, orderBy) : nullptr;
    box->deleteAllRows();
    if (!rows || rows->recordCount() <= 0)
        return;
    for (; !rows->eof(); rows->moveNext())
        box->addRow(rows->field(column).stringValue());
    rows->close();
}

} // namespace

std::optional<platform::ListBox::Rows> selectListRows(platform::Database& db, const platform::ListBox& list,
                                                      const QString& sql, const QVariantList& params) {
    platform::ListBox::Rows rows = list.newRows();
    const bool ok = db.sqlSelectEach(sql, params, [&](const platform::Database::SteppedRow& record) {
        rows.append();
        for (int f = 0; f < record.columnCount(); ++f)
            rows.setText(f, record.text(f));
    });
    if (!ok)
        return std::nullopt;
    return rows;
}

platform::ListBox::Rows listRows(const platform::ListBox& list, platform::RecordSet* records) {
    platform::ListBox::Rows rows = list.newRows();
    if (!records || records->recordCount() <= 0)
        return rows;
    rows.reserve(records->recordCount());
    for (; !records->eof(); records->moveNext()) {
        rows.append();
        for (int f = 1; f <= records->fieldCount(); ++f)
            rows.setText(f - 1, records->idxField(f).stringValue());
    }
    return rows;
}

void populateListRows(platform::ListBox* list, platform::StaticText* countLabel, platform::ListBox::Rows* rows) {
    if (!list)
        return;
    // The rows go in whole, in one change: a change per row makes the view redo its row
    // bookkeeping for every row of a long list.
    list->setRows(rows ? std::move(*rows) : list->newRows());
    if (countLabel)
        countLabel->setText(QString::number(list->rowCount()) + " Items");
}

void PopulateListBox(platform::ListBox* list, platform::StaticText* countLabel, platform::RecordSet* rows) {
    if (!list)
        return;
    platform::ListBox::Rows made = listRows(*list, rows);
    populateListRows(list, countLabel, &made);
}

void RevealPopupMenuItem(platform::PopupMenu* menu, const QString& text) {
    if (!menu)
        return;
    for (int i = 0; i < menu->listCount(); ++i) {
        if (menu->list(i) == text) {
            menu->setListIndex(i);
            return;
        }
    }
}

void fillComboBoxItem(platform::PopupMenu* box, const QString& table, const QString& column) {
    fillBox(box, table, column, column);
}

void fillComboBoxItemOrderByID(platform::PopupMenu* box, const QString& table, const QString& column) {
    fillBox(box, table, column, "id");
}

void fillListBoxItem(platform::ListBox* list, const QString& table, const QString& column) {
    fillBox(list, table, column, column);
}

QImage GetThumbnailForProduct(const QImage& picture, int size) {
    static constexpr int kLandscapeWidth[] = {96, 300, 160, 140, 120};
    static constexpr int kOtherHeight[] = {64, 270, 150, 140, 120};
    if (picture.isNull() || size < 1 || size > 5)
        return {};
    const double w = picture.width();
    const double h = picture.height();
    if (h < w) {
        const int width = kLandscapeWidth[size - 1];
        return platform::scaledPicture(picture, width, std::max(1, static_cast<int>(h / w * width)));
    }
    const int height = kOtherHeight[size - 1];
    return platform::scaledPicture(picture, std::max(1, static_cast<int>(w / h * height)), height);
}

} // namespace ModUtil
