// List, menu and picture helpers: filling list boxes, combo boxes and pop-up menus from the
// database, selecting a menu row by text, and product thumbnails.
#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <algorithm>
#include <type_traits>

#include "app/App.h"
#include "common/ListRows.h"
#include "common/ModUtil.h"
#include "platform/CaseFold.h"
#include "platform/Database.h"
#include "platform/ListBox.h"
#include "platform/Picture.h"
#include "platform/PopupMenu.h"
#include "platform/StaticText.h"

namespace ModUtil {

namespace {

// The row's place in its table, read beside its columns: the oldest spelling of a name is the
// one its list keeps.
const QString kRowid = QStringLiteral("lookup_rowid");

// The mark of the n-th later spelling of a listed name (n from 1).
QString anotherSpelling(int n) {
    return n == 1 ? QStringLiteral("another spelling") : QStringLiteral("another spelling %1").arg(n);
}

// Table and column names go into SQL text as they stand, so only plain names are run.
bool isPlainName(const QString& name) {
    static const QRegularExpression plain("^[A-Za-z_][A-Za-z0-9_]*$");
    return plain.match(name).hasMatch();
}

std::unique_ptr<platform::RecordSet> selectLookup(const QString& table, const QString& orderBy) {
    App* app = App::instance();
    if (!app || !app->posDB || !isPlainName(table) || !isPlainName(orderBy))
        return nullptr;
    // Rows of one text come oldest first.
    return app->posDB->sqlSelect("Select rowid as " + kRowid + ", * from " + table + " order by " + orderBy +
                                 " asc, rowid asc");
}

// Combo boxes, pop-up menus and list boxes alike: one row per record, the column's value as text.
// A file from before names were compared by one key may hold one name in two spellings ("Cups"
// and "cups ", "Café" composed and with a combining accent). Every store maps the name to the
// spelling its list keeps, its oldest row (the lowest rowid), in the stored form (trimmed,
// composed). So a combo or pop-up offers the name once, as it is stored; a list box, where
// values are kept and deleted, shows every row in its order, the kept spelling as it stands and
// each later one marked, numbered by age, and keeps each row's rowid and stored text in its
// first cell's tag (a ListedRow), so a delete takes that one row.
template <class Control>
void fillBox(Control* box, const QString& table, const QString& column, const QString& orderBy) {
    if (!box)
        return;
    auto rows = isPlainName(column) ? selectLookup(table, orderBy) : nullptr;
    box->deleteAllRows();
    if (!rows || rows->recordCount() <= 0)
        return;
    struct Row {
        QString text;
        QString key;
        qint64 rowid;
    };
    std::vector<Row> all;
    QHash<QString, qint64> oldest;
    for (; !rows->eof(); rows->moveNext()) {
        Row row{rows->field(column).stringValue(), {}, rows->field(kRowid).int64Value()};
        row.key = platform::nameKey(row.text);
        auto it = oldest.find(row.key);
        if (it == oldest.end())
            oldest.insert(row.key, row.rowid);
        else if (row.rowid < *it)
            *it = row.rowid;
        all.push_back(std::move(row));
    }
    rows->close();
    if constexpr (std::is_same_v<Control, platform::ListBox>) {
        // The later spellings of each name, oldest first, numbered from 1.
        QHash<QString, QList<qint64>> later;
        for (const Row& row : all)
            if (row.rowid != oldest.value(row.key))
                later[row.key] << row.rowid;
        for (QList<qint64>& ids : later)
            std::sort(ids.begin(), ids.end());
        for (const Row& row : all) {
            const qsizetype n = later.value(row.key).indexOf(row.rowid) + 1;
            box->addRow(n == 0 ? row.text : row.text + " (" + anotherSpelling(static_cast<int>(n)) + ")");
            box->setCellTag(box->lastIndex(), 0, QVariant::fromValue(ListedRow{row.rowid, row.text}));
        }
    } else {
        QHash<QString, QString> kept;
        for (const Row& row : all)
            if (row.rowid == oldest.value(row.key))
                kept.insert(row.key, platform::normalName(row.text));
        // Each name at the place of its first row in the list's order.
        QSet<QString> offered;
        for (const Row& row : all)
            if (!offered.contains(row.key)) {
                offered.insert(row.key);
                box->addRow(kept.value(row.key));
            }
    }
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
