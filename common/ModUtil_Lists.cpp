// List, menu and picture helpers: filling list boxes, combo boxes and pop-up menus from the
// database, selecting a menu row by text, and product thumbnails.
#include <QRegularExpression>

#include "app/App.h"
#include "common/ModUtil.h"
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

void PopulateListBox(platform::ListBox* list, platform::StaticText* countLabel, platform::RecordSet* rows) {
    if (!list)
        return;
    list->deleteAllRows();
    if (rows && rows->recordCount() > 0) {
        // Each row goes in whole: one insertion instead of one change per cell.
        QStringList cells;
        for (; !rows->eof(); rows->moveNext()) {
            cells.clear();
            for (int f = 1; f <= rows->fieldCount(); ++f)
                cells << rows->idxField(f).stringValue();
            list->addRow(cells);
        }
    }
    if (countLabel)
        countLabel->setText(QString::number(list->rowCount()) + " Items");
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
