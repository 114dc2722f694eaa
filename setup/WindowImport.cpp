// The Import window: its two tabs with their preview lists, reading product and customer files
// into them, and the two imports with their questions, progress and closing message.
#include "setup/WindowImport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QShowEvent>
#include <algorithm>

#include "common/MenuBarMac.h"
#include "platform/FileDialog.h"
#include "platform/FormBuilder.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/ProgressWheel.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/TabPanel.h"
#include "platform/WindowFrame.h"
#include "register/PosWindow.h"
#include "setup/ImportCsv.h"
#include "setup/ImportData.h"
#include "setup/SetupMessages.h"
#include "setup/StripedRows.h"

using namespace platform;

namespace {

// Turns a product or customer file into preview rows and hands those rows to ImportData as text
// cells. Both tabs take the same path: Open leads to readFile, which checks the heading and fills
// the list; Import copies the list with previewRows, lets leaveOutProblems ask about bad rows and
// ends in finishImport. The row index ties the steps together: copied rows, reported problems and
// rows to leave out share it. Long loops call showProgress, which runs pending events, so busy_
// has to be set around them.
const QStringList kProductHeadings{"Family",
                                   "Category",
                                   "Barcode",
                                   "Product Code",
                                   "Description",
                                   "Color",
                                   "Size",
                                   "Custom Field 1",
                                   "Custom Field 2",
                                   "Custom Field 2",
                                   "Cost",
                                   "Selling Price",
                                   "Supplier Name",
                                   "Inventory Count",
                                   "Discountable",
                                   "Discount Rate",
                                   "Allow Mark Down",
                                   "Lowest price",
                                   "Allow Mark Up",
                                   "Highest price",
                                   "Is Consignment Product",
                                   "Consignment Share",
                                   "Inventorized",
                                   "Discontinue",
                                   "Primary Tax Exemption",
                                   "Secondary Tax Exemption"};
// The number of headings becomes the list's column count in buildForm, so a heading added here
// also needs a width in the string passed there: eight headings, eight widths.
const QStringList kCustomerHeadings{"First Name", "Last Name",      "Email",   "Phone",
                                    "ID Number",  "Issued/Renewed", "Expires", "Address"};

// The longest list of bad cells shown before the rest is only counted.
constexpr int kProblemsShown = 15;
// Rows read between two repaints of the window.
constexpr int kRowsPerPaint = 2000;

// The lines of a message that lists problems of a file, the longest list cut short.
QString listed(QStringList lines) {
    // Taken before the list is cut, since the closing line needs the full count: 18 lines become
    // the first 15 and "and 3 more", while exactly 15 are shown whole.
    const qsizetype all = lines.size();
    if (all > kProblemsShown) {
        lines.resize(kProblemsShown);
        lines << QString("and %1 more").arg(all - kProblemsShown);
    }
    return lines.join('\n');
}

// Lets the window paint itself during a long read or import, without taking any input.
void keepPainted() {
    // Mouse and key input is held back, but other events still run in the middle of the caller's
    // loop. A request to close the window may be among them, so closeEvent checks busy_ for
    // itself.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

WindowImport::WindowImport(QWidget* parent)
    : BackOfficeWindow("WindowImport", "Import", &PosWindow::isImportWindowOpening, parent) {
    applyWindowSettings(this, {.frame = FrameKind::MovableModal,
                               .size = {913, 545},
                               .resizable = false,
                               .closeBox = true,
                               .minimizeBox = true});
    buildForm();
}

WindowImport::~WindowImport() = default;

// Control rows are packed by hand, one statement to a control, so each reads as one row.
// clang-format off
void WindowImport::buildForm() {
    form_ = new FormBuilder(this, centralWidget());
    FormBuilder& b = *form_;
    b.add<TabPanel>({.name = "TabPanel1", .left = 10, .top = 10, .width = 893, .height = 476,
                     .tabs = {"Product Info", "Customer Info"}});

    // One tab: its count label, its preview list, Open and Import.
    const auto tab = [&](int page, const char* count, const char* name, const QStringList& headings,
                         const QString& widths, bool (WindowImport::*paint)(QPainter&, int, int), const char* open,
                         void (WindowImport::*openAction)(), const char* import, void (WindowImport::*importAction)()) {
        b.add<StaticText>({.name = count, .parent = "TabPanel1", .page = page, .left = 20, .top = 46, .width = 400,
                           .height = 20, .text = "Empty", .size = 13});
        auto* list = b.add<ListBox>({.name = name, .parent = "TabPanel1", .page = page, .left = 20, .top = 70,
                                     .width = 873, .height = 360, .size = 12});
        // The column count comes from the headings, and previewRows later copies as many cells per
        // row as the list has columns.
        list->setColumnCount(static_cast<int>(headings.size()));
        list->setColumnWidths(widths);
        list->setHasHeading(true);
        list->setHeadings(headings);
        list->setDefaultRowHeight(30);
        list->setScrollBarVertical(true);
        list->setScrollBarHorizontal(true);
        // Event names are put together from the control's name: "ListboxProduct" gives
        // "ListboxProduct_CellBackgroundPaint". Renaming a control therefore renames its events
        // too.
        b.on<Event::CellBackgroundPaint>(list, QString(name) + "_CellBackgroundPaint", this, paint);
        auto* openButton = b.add<PushButton>({.name = open, .parent = "TabPanel1", .page = page, .left = 20,
                                              .top = 440, .width = 100, .height = 30, .text = "Open", .size = 13});
        b.on<Event::Action>(openButton, QString(open) + "_Action", this, openAction);
        // Starts disabled, as there is nothing to import yet. The button's own state is separate
        // from that of the panel around it, which setBusy switches.
        auto* importButton = b.add<PushButton>({.name = import, .parent = "TabPanel1", .page = page, .left = 130,
                                                .top = 440, .width = 100, .height = 30, .text = "Import", .size = 13,
                                                .flags = form::Disabled});
        b.on<Event::Action>(importButton, QString(import) + "_Action", this, importAction);
    };
    // The repeated text gives 25 widths and the last "100" the 26th, one for each product heading.
    // Together they are 2600 wide in a list of 873, hence the horizontal scroll bar.
    tab(1, "stCount", "ListboxProduct", kProductHeadings, QString("100,").repeated(25) + "100",
        &WindowImport::ListboxProduct_CellBackgroundPaint, "pbOpenFile", &WindowImport::pbOpenFile_Action, "pbImport",
        &WindowImport::pbImport_Action);
    tab(2, "stCountCustomer", "ListboxCustomer", kCustomerHeadings, "150,150,150,150,150,150,150,300",
        &WindowImport::ListboxCustomer_CellBackgroundPaint, "pbOpenCustomerInfo",
        &WindowImport::pbOpenCustomerInfo_Action, "pbImportCustomer", &WindowImport::pbImportCustomer_Action);

    auto* pbExit = b.add<PushButton>({.name = "pbExit", .left = 803, .top = 500, .width = 100, .height = 30,
                                      .text = "Exit", .size = 13});
    b.on<Event::Action>(pbExit, "pbExit_Action", this, &WindowImport::pbExit_Action);
    b.add<ProgressWheel>({.name = "ProgressWheelBusy", .left = 440, .top = 499, .width = 32, .height = 32,
                          .flags = form::Hidden});
    b.finish();
}
// clang-format on

void WindowImport::showEvent(QShowEvent* e) {
    BackOfficeWindow::showEvent(e);
    // Restoring the minimized window also sends a show event, a spontaneous one. Without this test
    // it would run Event_Open and empty a preview the user is still working on.
    if (!e->spontaneous())
        Event_Open();
}

void WindowImport::closeEvent(QCloseEvent* e) {
    // Progress updates run events while readFile or an import is still working with the list and
    // the labels. Ignoring the close here keeps the window open until that work has returned.
    if (busy_) {
        e->ignore();
        return;
    }
    BackOfficeWindow::closeEvent(e);
}

void WindowImport::Event_Open() {
    // Every opening starts with empty previews.
    MenuBarMac::showUnlessFullScreen(this);
    // productDecimalSign_ is not reset along with the rows: it has no meaning for an empty
    // preview, and the next product file accepted sets it anew.
    control<ListBox>("ListboxProduct")->deleteAllRows();
    control<ListBox>("ListboxCustomer")->deleteAllRows();
    control<StaticText>("stCount")->setText("Empty");
    control<StaticText>("stCountCustomer")->setText("Empty");
    control<TabPanel>("TabPanel1")->setValue(0);
    controlWidget("pbImport")->setEnabled(false);
    controlWidget("pbImportCustomer")->setEnabled(false);
    controlWidget("ProgressWheelBusy")->hide();
}

QString WindowImport::chooseFile() {
    // Any file may be chosen; the dialog has no title of its own.
    return platform::getOpenFile(QString(), QString(), QString(), this);
}

int WindowImport::getSymbolCount(const QString& text, const QString& symbol) {
    return ImportCsv::getSymbolCount(text, symbol);
}

bool WindowImport::ListboxProduct_CellBackgroundPaint(QPainter& g, int row, int column) {
    return StripedRows::paint(g, *control<ListBox>("ListboxProduct"), row, column, StripedRows::SelectedDarkGrey);
}

bool WindowImport::ListboxCustomer_CellBackgroundPaint(QPainter& g, int row, int column) {
    return StripedRows::paint(g, *control<ListBox>("ListboxCustomer"), row, column, StripedRows::SelectedDarkGrey);
}

void WindowImport::showProgress(const char* label, const QString& text) {
    // The text and the wheel are changed first and the events run last, so that this same call can
    // paint both.
    control<StaticText>(label)->setText(text);
    if (auto* wheel = control<ProgressWheel>("ProgressWheelBusy"))
        wheel->advance();
    keepPainted();
}

// ---- reading ----

template <class ToCells>
bool WindowImport::readFile(const QString& path, ListBox& list, const char* countLabel, const QString& unit,
                            const QString& kind, int columns, bool restJoined, ToCells toCells,
                            QChar* decimalSign) {
    std::vector<ImportCsv::Record> records;
    std::vector<int> unclosed;
    QString error;
    QChar separator = ',';
    // On failure only the message is shown. The list, its count label and the decimal sign have
    // not been touched yet, so an earlier preview remains usable.
    if (!ImportCsv::readFile(path, records, error, &unclosed, &separator)) {
        platform::msgBox(error);
        return false;
    }
    // A file whose heading does not split into the layout's columns is in another layout or
    // separated by another character: any row read from it would put its texts in the wrong
    // fields, so none is.
    const QString separators = ImportCsv::separatorName(separator);
    // A file without any record has no heading to judge and is taken as matching. It passes both
    // checks below, empties the preview and ends with a count of 0.
    const int headingColumns = records.empty() ? columns : ImportCsv::fieldCount(records.front().fields, columns);
    // One column means that no separator was found to split at, so this case has its own message;
    // the next one names the separator that was used.
    if (headingColumns == 1) {
        platform::msgBox("The first line of \"" + path + "\" holds no comma, semicolon or tab, so its columns " +
                         "cannot be told apart. A " + kind + " file starts with a heading line of " +
                         QString::number(columns) + " columns separated by commas, semicolons or tabs.\n\n" +
                         "Nothing was read.");
        return false;
    }
    if (headingColumns != columns) {
        // One pass of arg: a path may hold a per cent sign and a digit.
        platform::msgBox(QString("The heading line of \"%1\" splits into %2 columns at its %3; a %4 file has %5.\n\n"
                                 "Nothing was read.")
                             .arg(path, QString::number(headingColumns), separators, kind, QString::number(columns)));
        return false;
    }
    // The file read replaces the preview: rows left from an earlier file would be imported
    // with it.
    list.deleteAllRows();
    // Set only after the file is accepted. Had it been set before the checks, a refused file would
    // change how the numbers of the rows still in the preview are read.
    if (decimalSign)
        *decimalSign = ImportCsv::decimalSign(separator);
    // The count includes the heading, so 2001 records are the first to pass: a heading and 2000
    // rows. That is also the smallest file in which the loop reaches row 2000 and runs events, so
    // showProgress is not called here without the busy state.
    const bool manyRows = records.size() > kRowsPerPaint;
    if (manyRows)
        setBusy(true);
    QStringList mismatched;
    // Every row has the layout's fields, as the heading has: one more means a cell was cut in two
    // (a decimal comma in a comma-separated file), one fewer that a cell is missing, and either
    // puts the texts after it in the wrong fields. Empty fields past the layout's count for
    // nothing where the heading ends in as many (a spreadsheet writes them on every line alike);
    // one more than the heading's may be a cut cell. Those of a customer row go into nothing.
    const int headingFields =
        records.empty() ? columns : std::max(columns, static_cast<int>(records.front().fields.size()));
    // Record 0 is the heading and is not a row, which is also why the progress text gives the
    // total as one less than the number of records.
    for (size_t i = 1; i < records.size(); ++i) {
        const int cells = static_cast<int>(records[i].fields.size());
        const int used = ImportCsv::fieldCount(records[i].fields, columns);
        // With 26 product columns and a heading of 28 fields, the last two empty, a row of 28
        // cells passes if its own last two are empty, and one of 29 does not. With restJoined only
        // too few fields count: a customer address holding an unquoted comma makes nine fields of
        // eight and is still taken.
        if (used < columns || (!restJoined && (used > columns || cells > headingFields))) {
            // The message gives the cells as they stand in the file, with the empty ones at the
            // end, since that is what the user will count there.
            mismatched << QString("Line %1: %2 %3").arg(records[i].line).arg(cells).arg(cells == 1 ? "cell" : "cells");
            continue;
        }
        // Rows left out get no list row, so from the first one on the list index and the position
        // in the file drift further apart. The tag set below keeps the link to the file.
        list.addRow(toCells(records[i].fields));
        // The file's line, for the messages about its cells.
        list.setRowTag(list.lastIndex(), records[i].line);
        if (i % kRowsPerPaint == 0)
            showProgress(countLabel, QString("Reading %1 of %2 %3").arg(i).arg(records.size() - 1).arg(unit));
    }
    if (manyRows)
        setBusy(false);
    // Counts the rows in the list rather than the records, so lines left out are not included. It
    // also replaces the last progress text.
    control<StaticText>(countLabel)->setText(QString::number(list.rowCount()) + " " + unit);
    // Both messages wait until the list is filled and the busy state is over, so the user can see
    // the rows they speak of. Neither of them makes the read fail.
    if (!unclosed.empty()) {
        QStringList lines;
        for (int line : unclosed)
            lines << QString("Line %1").arg(line);
        platform::msgBox("A quote in these lines never closes:\n\n" + listed(lines) +
                         "\n\nEach such quote was read as an ordinary character: its row ends with its line, "
                         "and the lines after it are rows of their own. Check those rows before you import.");
    }
    if (!mismatched.empty())
        platform::msgBox(QString("These lines do not split into the heading's %1 columns at its %2, so they were "
                                 "left out and nothing of them will be imported:\n\n")
                             .arg(columns)
                             .arg(separators) +
                         listed(mismatched) + "\n\nMend them in the file and open it again to import them.");
    return true;
}

bool WindowImport::readProductFile(const QString& path) {
    const bool ok = readFile(path, *control<ListBox>("ListboxProduct"), "stCount", "items", "product",
                             ImportCsv::ProductColumns, false, ImportCsv::productCells, &productDecimalSign_);
    // After a refused file the button keeps its state, so rows from an earlier file can still be
    // imported. A file whose every row was left out does enable it; pbImport_Action then stops at
    // the empty list.
    if (ok)
        controlWidget("pbImport")->setEnabled(true);
    return ok;
}

bool WindowImport::readCustomerFile(const QString& path) {
    // Passes no place for a decimal sign, as customerProblems and importCustomers take none.
    const bool ok =
        readFile(path, *control<ListBox>("ListboxCustomer"), "stCountCustomer", "customers", "customer",
                 ImportCsv::CustomerColumns, true, ImportCsv::customerCells);
    if (ok)
        controlWidget("pbImportCustomer")->setEnabled(true);
    return ok;
}

void WindowImport::pbOpenFile_Action() {
    const QString path = chooseFile();
    if (!path.isEmpty()) {
        // The result can be ignored: readFile has already told the user about a failure.
        readProductFile(path);
        return;
    }
    // A cancelled dialog only refreshes the count; Import stays available for the rows there are.
    control<StaticText>("stCount")->setText(QString::number(control<ListBox>("ListboxProduct")->rowCount()) +
                                            " items");
    controlWidget("pbImport")->setEnabled(true);
}

void WindowImport::pbOpenCustomerInfo_Action() {
    const QString path = chooseFile();
    if (!path.isEmpty()) {
        readCustomerFile(path);
        return;
    }
    control<StaticText>("stCountCustomer")
        ->setText(QString::number(control<ListBox>("ListboxCustomer")->rowCount()) + " customers");
}

void WindowImport::pbExit_Action() {
    close();
}

// ---- importing ----

std::vector<QStringList> WindowImport::previewRows(const ListBox& list) const {
    // Row r of the copy is row r of the list. Rows must not be skipped or sorted here, because the
    // problem rows found in the copy are looked up in the list by the same index.
    std::vector<QStringList> rows;
    rows.reserve(list.rowCount());
    const int columns = list.columnCount();
    for (int r = 0; r < list.rowCount(); ++r) {
        QStringList cells;
        cells.reserve(columns);
        for (int c = 0; c < columns; ++c)
            cells << list.cell(r, c);
        rows.push_back(std::move(cells));
    }
    return rows;
}

void WindowImport::setBusy(bool busy) {
    busy_ = busy;
    if (QWidget* wheel = controlWidget("ProgressWheelBusy"))
        wheel->setVisible(busy);
    // Disabling the panel also disables the Open and Import buttons placed in it, on both tabs.
    // Enabling it again gives each button back its own state, so an Import button that was off
    // stays off.
    for (const char* name : {"TabPanel1", "pbExit"})
        if (QWidget* w = controlWidget(name))
            w->setEnabled(!busy);
}

void WindowImport::pbImport_Action() {
    ListBox& list = *control<ListBox>("ListboxProduct");
    // An enabled button does not promise any rows: a cancelled dialog enables it, and so does a
    // file that holds only a heading.
    if (list.rowCount() == 0)
        return;
    if (platform::msgBox("Click Yes to import product data", 36) != platform::MsgYes)
        return;

    const std::vector<QStringList> rows = previewRows(list);
    // Filled with row indexes by leaveOutProblems and handed to the import together with the full
    // set of rows; the rows are not removed, so the indexes stay valid.
    QSet<int> leaveOut;
    if (!leaveOutProblems(list, ImportData::productProblems(rows, productDecimalSign_), leaveOut))
        return;

    // Set only after both questions, so the returns above have nothing to undo. From here on
    // finishImport ends the busy state, whether the import succeeded or failed.
    setBusy(true);
    const ImportData::Outcome out = ImportData::importProducts(
        rows, leaveOut,
        [this](int done, int total) {
            showProgress("stCount", QString("Importing %1 of %2 items").arg(done).arg(total));
        },
        productDecimalSign_);
    finishImport(out, "stCount", list.rowCount(), "items",
                 QString("Import Done\n\n%1 imported, %2 skipped").arg(out.imported).arg(out.skipped));
}

void WindowImport::finishImport(const ImportData::Outcome& out, const char* countLabel, int rows, const QString& unit,
                                const QString& doneText) {
    // Has to come before close() below: closeEvent ignores a close while busy_ is set, and the
    // window would stay open after a successful import.
    setBusy(false);
    if (!out.ok) {
        // Nothing was stored: the preview stays for another attempt.
        control<StaticText>(countLabel)->setText(QString::number(rows) + " " + unit);
        platform::msgBox(SetupMessages::databaseError(out.errorCode, out.errorMessage) +
                         "\n\nThe import was undone: nothing was imported.");
        return;
    }
    // The message comes first, so the window closes once it has been answered. The rows need no
    // clearing here, as the next opening empties both lists.
    platform::msgBox(doneText);
    close();
}

void WindowImport::pbImportCustomer_Action() {
    ListBox& list = *control<ListBox>("ListboxCustomer");
    if (list.rowCount() == 0)
        return;
    // Busy is already set while the questions are open, so each early return below has to clear
    // it; otherwise the tabs and Exit would stay disabled and the window could not be closed.
    setBusy(true);
    if (platform::msgBox("Click Yes to import customer data", 36) != platform::MsgYes) {
        setBusy(false);
        return;
    }
    const std::vector<QStringList> rows = previewRows(list);
    QSet<int> leaveOut;
    if (!leaveOutProblems(list, ImportData::customerProblems(rows), leaveOut)) {
        setBusy(false);
        return;
    }
    const ImportData::Outcome out = ImportData::importCustomers(rows, leaveOut, [this](int done, int total) {
        showProgress("stCountCustomer", QString("Importing %1 of %2 customers").arg(done).arg(total));
    });
    // Skipped customers are mentioned only when there are some: 12 imported and none skipped reads
    // "12 imported", with two skipped "12 imported, 2 skipped". The product message always gives
    // both numbers.
    const QString skipped = out.skipped > 0 ? QString(", %1 skipped").arg(out.skipped) : QString();
    finishImport(out, "stCountCustomer", list.rowCount(), "customers",
                 QString("Import Done\n\n%1 imported").arg(out.imported) + skipped);
}

bool WindowImport::leaveOutProblems(const platform::ListBox& list, const std::vector<ImportData::CellProblem>& problems,
                                    QSet<int>& leaveOut) {
    if (problems.empty())
        return true;
    QStringList lines;
    for (const ImportData::CellProblem& p : problems) {
        // A row may have several problems. Each gets its own line in the message, but the set
        // holds the row once: two bad cells in one row make two lines and one row left out.
        leaveOut.insert(p.row);
        lines << QString("Line %1: %2").arg(list.rowTag(p.row).toInt()).arg(p.message);
    }
    const QString question = "These rows cannot be imported:\n\n" + listed(lines) +
                             "\n\nClick Yes to import the other rows, No to import nothing.";
    // On any answer but Yes the set stays filled, but both callers then return without using it.
    return platform::msgBox(question, 36) == platform::MsgYes;
}
