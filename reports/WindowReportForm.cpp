// The report window's form: the text view, the report list, the period fields and quick
// links, the three option panels with their pages, the buttons and the progress bar. One
// builder call per control row, in creation order, then its events.
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpressionValidator>

#include "platform/CheckBox.h"
#include "platform/ComboBox.h"
#include "platform/EditField.h"
#include "platform/FormBuilder.h"
#include "platform/ListBox.h"
#include "platform/PagePanel.h"
#include "platform/ProgressWheel.h"
#include "platform/PushButton.h"
#include "platform/RadioButton.h"
#include "platform/StaticText.h"
#include "reports/WindowReport.h"

using namespace platform;
using namespace platform::form;

// The rows are laid out as the form tables read; the formatter would put a field per line.
// clang-format off

namespace {
// An edit field that takes digits only, at most `digits` of them.
void digitsOnly(EditField* field, int digits) {
    // The quantifier is built from digits: 4 gives \d{0,4}, which accepts "9999" but refuses a
    // fifth digit. The lower bound of 0 keeps an empty field acceptable, so code that reads the
    // field must still handle missing text. The validator is created with the field as its parent,
    // so Qt deletes it along with the field.
    field->lineEdit()->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}").arg(digits)), field));
}
} // namespace

// The list is built on the first call and then shared, so the returned reference stays valid for
// the rest of the program. Position matters: CreateControls adds one row per entry, and the empty
// entries take up rows like the others. "Purchase Order" is row 12, an empty entry is row 13 and
// "Product Collection" is row 14, so inserting a name shifts each row after it.
const QStringList& WindowReport::reportNames() {
    static const QStringList names{
        "Day End", "Sales", "Tax", "Product Sold (1)", "Product Sold (1.1)", "Product Sold (2)",
        "Product Sold (3)", "Percent of Sales", "Consignment Sales Report", "Employees", "Refund",
        "Outstanding Invoice", "Purchase Order", "", "Product Collection", "Inventory Creation", "Stock",
        "Stock - Size/Color Matrix Enabled", "Count Sheet", "Count Sheet - Size/Color Matrix Enabled",
        "Inventory Watch List", "", "Customer Information", "Customer Purchased Item", "", "Event Log", "",
        "Export Product Collection", "Export Sales Record (1)", "Export Sales Record (1.1)",
        "Export Sales Record (2)", "Export Sales Record (2.1)", "Export Product Sold",
        "Export Customer Information"};
    return names;
}

// Hooks up the three mouse events of one link. The event names are made from the control's own
// name, so "cmdShowToday" gives "cmdShowToday_MouseDown", "_MouseEnter" and "_MouseExit". The
// mouse-down handler takes two ints and returns a bool, while the other two take and return
// nothing, hence the separate pointer types.
void WindowReport::wireQuickLink(FormBuilder& b, QWidget* link, const QString& name,
                                 bool (WindowReport::*down)(int, int), void (WindowReport::*enter)(),
                                 void (WindowReport::*exit)()) {
    b.on<Event::MouseDown>(link, name + "_MouseDown", this, down);
    b.on<Event::MouseEnter>(link, name + "_MouseEnter", this, enter);
    b.on<Event::MouseExit>(link, name + "_MouseExit", this, exit);
}

// Places the two period fields, then the busy wheel, then six links that are created from a table
// and wired through wireQuickLink. The period fields take tab positions 1 and 2, following the
// report list's 0.
void WindowReport::buildPeriodControls(FormBuilder& b) {
    b.add<StaticText>({.name = "StaticText1", .left = 955, .top = 174, .width = 100, .height = 18, .text = "Start"});
    // The field is read-only, so a date can't be typed into it; a click reaches the MouseDown
    // handler instead, and the TextChange handler hears of text that code puts in. The end field
    // below is set up the same way.
    auto* from = b.add<EditField>({.name = "EditFieldFromDate", .left = 955, .top = 192, .width = 107, .height = 22,
                                   .align = AlignCenter, .flags = ReadOnly | Border | FocusRing, .tabOrder = 1});
    b.on<Event::MouseDown>(from, "EditFieldFromDate_MouseDown", this, &WindowReport::EditFieldFromDate_MouseDown);
    b.on<Event::TextChange>(from, "EditFieldFromDate_TextChange", this, &WindowReport::EditFieldFromDate_TextChange);
    b.add<StaticText>({.name = "StaticText2", .left = 1089, .top = 170, .width = 100, .height = 18, .text = "End"});
    auto* to = b.add<EditField>({.name = "EditFieldToDate", .left = 1089, .top = 192, .width = 107, .height = 22,
                                 .align = AlignCenter, .flags = ReadOnly | Border | FocusRing, .tabOrder = 2});
    b.on<Event::MouseDown>(to, "EditFieldToDate_MouseDown", this, &WindowReport::EditFieldToDate_MouseDown);
    b.on<Event::TextChange>(to, "EditFieldToDate_TextChange", this, &WindowReport::EditFieldToDate_TextChange);
    // Hidden at the start. It sits just right of the end field, which stops at 1089 + 107 = 1196,
    // two pixels before the wheel.
    b.add<ProgressWheel>({.name = "pwBusy", .left = 1198, .top = 194, .width = 16, .height = 16, .flags = Hidden});

    // One row per link: its control name, caption, place and the three handlers. Keeping the
    // handlers in the same row as the name keeps a link from being wired to a neighbour's methods.
    struct Link {
        const char* name;
        const char* text;
        int left, top, width;
        bool (WindowReport::*down)(int, int);
        void (WindowReport::*enter)();
        void (WindowReport::*exit)();
    };
    // Two rows of three, at tops 226 and 251: the current periods above, the matching previous
    // ones below. The left edges and widths vary a little with the length of the caption.
    const Link links[] = {
        {"cmdShowToday", "Today", 961, 226, 55, &WindowReport::cmdShowToday_MouseDown,
         &WindowReport::cmdShowToday_MouseEnter, &WindowReport::cmdShowToday_MouseExit},
        {"cmdShowThisWeek", "This Week", 1043, 226, 66, &WindowReport::cmdShowThisWeek_MouseDown,
         &WindowReport::cmdShowThisWeek_MouseEnter, &WindowReport::cmdShowThisWeek_MouseExit},
        {"cmdShowThisMonth", "This Month", 1127, 226, 68, &WindowReport::cmdShowThisMonth_MouseDown,
         &WindowReport::cmdShowThisMonth_MouseEnter, &WindowReport::cmdShowThisMonth_MouseExit},
        {"cmdShowYesterday", "Yesterday", 961, 251, 55, &WindowReport::cmdShowYesterday_MouseDown,
         &WindowReport::cmdShowYesterday_MouseEnter, &WindowReport::cmdShowYesterday_MouseExit},
        {"cmdShowLastWeek", "Last Week", 1042, 251, 67, &WindowReport::cmdShowLastWeek_MouseDown,
         &WindowReport::cmdShowLastWeek_MouseEnter, &WindowReport::cmdShowLastWeek_MouseExit},
        {"cmdShowLastMonth", "Last Month", 1127, 251, 69, &WindowReport::cmdShowLastMonth_MouseDown,
         &WindowReport::cmdShowLastMonth_MouseEnter, &WindowReport::cmdShowLastMonth_MouseExit},
    };
    // The name serves twice, as the control's name and as the prefix of its event names, so a new
    // link needs just one more table row and its three methods.
    for (const Link& l : links) {
        auto* link = b.add<StaticText>({.name = l.name, .left = l.left, .top = l.top, .width = l.width, .height = 18,
                                        .text = l.text, .size = 10, .color = Qt::black, .align = AlignCenter});
        wireQuickLink(b, link, l.name, l.down, l.enter, l.exit);
    }
}

// Builds three page panels stacked down the right side and fills their pages. A control's page
// counts from 1 while a panel's value counts from 0, so controls with page 2 belong to value 1. No
// control here is put on page 1, which leaves value 0 as the blank page that each panel starts on.
// Children name their panel by its control name, and their left and top are in the same
// coordinates as the panel's own, not relative to it.
void WindowReport::buildOptionPages(FormBuilder& b) {
    auto* options = b.add<PagePanel>({.name = "PagePanelReportOption", .left = 942, .top = 262, .width = 273,
                                      .height = 193});
    // Seven pages give the values 0 to 6. The controls below use pages 2 to 6, so both the first
    // and the last page get none here.
    options->setPageCount(7);
    options->setValue(0);
    // Page 1 (designer page 2): the "All" filter boxes beside their combo boxes.
    struct Filter {
        const char* box;
        const char* caption;
        const char* combo;
        void (WindowReport::*action)();
    };
    // Each row ties a check box to the combo box on its right. The two customize-field rows share
    // a caption and differ only in their control names and handlers, so it is the names that tell
    // them apart in code.
    const Filter filters[] = {
        {"CheckBoxOptionFamily", "All Family", "ComboBoxFamily", &WindowReport::CheckBoxOptionFamily_Action},
        {"CheckBoxOptionCategory", "All Category", "ComboBoxCategory", &WindowReport::CheckBoxOptionCategory_Action},
        {"CheckBoxOptionCustomizeField", "All Customize Field", "ComboBoxCustomizeField",
         &WindowReport::CheckBoxOptionCustomizeField_Action},
        {"CheckBoxOptionCustomizeField5", "All Customize Field", "ComboBoxCustomizeField5",
         &WindowReport::CheckBoxOptionCustomizeField5_Action},
        {"CheckBoxOptionSupplier", "All Supplier", "ComboBoxSupplier", &WindowReport::CheckBoxOptionSupplier_Action},
    };
    // The rows step down by 34 from 272, which puts the fifth at 408. The panel ends at 262 + 193
    // = 455, so a sixth row at 442 with a height of 20 would run past its bottom edge.
    int top = 272;
    for (const Filter& f : filters) {
        auto* box = b.add<CheckBox>({.name = f.box, .parent = "PagePanelReportOption", .page = 2, .left = 950,
                                     .top = top, .width = 98, .height = 20, .text = f.caption, .size = 9,
                                     .flags = Checked});
        // The conversion to QString is needed because two plain C strings can't be joined with +.
        b.on<Event::Action>(box, QString(f.box) + "_Action", this, f.action);
        // The combo box is 23 high against the check box's 20, so it starts 2 pixels higher to
        // keep the two centred on one line. The check box ends at 950 + 98 = 1048, which leaves a
        // gap of 5.
        auto* combo = b.add<ComboBox>({.name = f.combo, .parent = "PagePanelReportOption", .page = 2, .left = 1053,
                                       .top = top - 2, .width = 146, .height = 23, .size = 11});
        // The combo gets no items here and starts with blank text, next to a box that starts
        // checked.
        combo->setEditText(QString());
        top += 34;
    }
    // Page 2: sort order of the customer list.
    b.add<StaticText>({.name = "StaticText3", .parent = "PagePanelReportOption", .page = 3, .left = 955, .top = 272,
                       .width = 100, .height = 18, .text = "Sort By"});
    // The running position is reused for each column of radio buttons; it must be reset to 294
    // first, or the buttons would carry on below the last filter row.
    top = 294;
    for (const auto& [name, caption] : {std::pair{"RadioButtonCustomerOptionID", "ID"},
                                        std::pair{"RadioButtonCustomerOptionFistName", "First Name"},
                                        std::pair{"RadioButtonCustomerOptionLastName", "Last Name"},
                                        std::pair{"RadioButtonCustomerOptionEmail", "Email"}}) {
        // The initial choice is picked by the end of the name: "LastName" matches one of the four,
        // and "FistName" does not match. viewCustomerInfo looks these buttons up by the same
        // names, so a rename has to be made in both places or the sort choice is lost there. The
        // casts give both branches of the conditional the same unsigned type.
        b.add<RadioButton>({.name = name, .parent = "PagePanelReportOption", .page = 3, .left = 965, .top = top,
                            .width = 150, .height = 20, .text = caption,
                            .flags = QString(name).endsWith("LastName") ? unsigned(Checked) : 0u});
        top += 24;
    }
    // Page 3: sort order of a customer's purchased items.
    b.add<StaticText>({.name = "StaticText4", .parent = "PagePanelReportOption", .page = 4, .left = 955, .top = 272,
                       .width = 100, .height = 18, .text = "Sort By"});
    top = 294;
    for (const auto& [name, caption] : {std::pair{"RadioButtonCustomerPurchasedSortCode", "Code"},
                                        std::pair{"RadioButtonCustomerPurchasedSortDesc", "Description"},
                                        std::pair{"RadioButtonCustomerPurchasedSortCount", "Count"}}) {
        // "Count" is the end of just one of these names, so that button starts checked.
        // viewCustomerPurchasedItem reads the three buttons by name to order its summary.
        b.add<RadioButton>({.name = name, .parent = "PagePanelReportOption", .page = 4, .left = 965, .top = top,
                            .width = 150, .height = 20, .text = caption,
                            .flags = QString(name).endsWith("Count") ? unsigned(Checked) : 0u});
        top += 24;
    }
    // Page 4: the product export's option.
    b.add<CheckBox>({.name = "cbExportProduct_All_Fields", .parent = "PagePanelReportOption", .page = 5, .left = 955,
                     .top = 274, .width = 220, .height = 20, .text = "Export All Option Fields"});
    // Page 5: the event log's filters.
    b.add<StaticText>({.name = "StaticText6", .parent = "PagePanelReportOption", .page = 6, .left = 950, .top = 276,
                       .width = 45, .height = 18, .text = "User"});
    b.add<ComboBox>({.name = "cbEventUser", .parent = "PagePanelReportOption", .page = 6, .left = 1000, .top = 272,
                     .width = 169, .height = 23});
    b.add<StaticText>({.name = "StaticText7", .parent = "PagePanelReportOption", .page = 6, .left = 950, .top = 310,
                       .width = 45, .height = 18, .text = "Event"});
    b.add<ComboBox>({.name = "cbEvent", .parent = "PagePanelReportOption", .page = 6, .left = 1000, .top = 306,
                     .width = 169, .height = 23});
    // Takes away the completer that Qt gives an editable combo box, so typed text isn't completed
    // from the list. The lookup goes by name and its result is used directly, so this must come
    // after both combo boxes have been added, with the same spelling.
    for (const char* name : {"cbEventUser", "cbEvent"})
        control<ComboBox>(name)->setCompleter(nullptr);

    // Has its own page numbering, independent of the panel above: pages 2 to 6 are filled here,
    // and value 0 shows the empty first page.
    auto* options2 = b.add<PagePanel>({.name = "PagePanelReportOption2", .left = 942, .top = 470, .width = 273,
                                       .height = 107});
    options2->setPageCount(6);
    options2->setValue(0);
    // Page 1: stock options.
    auto* stockCount = b.add<CheckBox>({.name = "CheckBoxOptionStockCount", .parent = "PagePanelReportOption2",
                                        .page = 2, .left = 950, .top = 474, .width = 160, .height = 20,
                                        .text = "Stock count less than", .size = 10});
    b.on<Event::Action>(stockCount, "CheckBoxOptionStockCount_Action", this,
                        &WindowReport::CheckBoxOptionStockCount_Action);
    // Starts disabled with 5 filled in, in step with its check box, which starts unchecked.
    auto* count = b.add<EditField>({.name = "EditFieldStockCount", .parent = "PagePanelReportOption2", .page = 2,
                                    .left = 1115, .top = 473, .width = 42, .height = 21, .text = "5",
                                    .flags = Disabled | Border});
    // Four digits cap the threshold at 9999.
    digitsOnly(count, 4);
    auto* combine = b.add<CheckBox>({.name = "CheckBoxOptionStockCombineItem", .parent = "PagePanelReportOption2",
                                     .page = 2, .left = 950, .top = 497, .width = 250, .height = 20,
                                     .text = "Combine item with different cost", .size = 10});
    b.on<Event::Action>(combine, "CheckBoxOptionStockCombineItem_Action", this,
                        &WindowReport::CheckBoxOptionStockCombineItem_Action);
    b.add<CheckBox>({.name = "CheckBoxOptionStockHideZero", .parent = "PagePanelReportOption2", .page = 2,
                     .left = 950, .top = 520, .width = 250, .height = 20, .text = "Exclude zero count", .size = 10});
    b.add<CheckBox>({.name = "CheckBoxOptionStockShowTaxedPrice", .parent = "PagePanelReportOption2", .page = 2,
                     .left = 950, .top = 543, .width = 250, .height = 20, .text = "Show tax incl price", .size = 10});
    // Page 2: the customer of the purchased-item report.
    b.add<StaticText>({.name = "StaticText5", .parent = "PagePanelReportOption2", .page = 3, .left = 955, .top = 476,
                       .width = 120, .height = 18, .text = "Customer ID"});
    auto* customer = b.add<EditField>({.name = "EditFieldCustomerID", .parent = "PagePanelReportOption2", .page = 3,
                                       .left = 955, .top = 496, .width = 189, .height = 27,
                                       .flags = Border | FocusRing});
    // Eight digits cap the ID at 99999999, far inside the 64-bit number that
    // viewCustomerPurchasedItem converts it to. An empty field passes the validator, which is why
    // that method checks the conversion itself.
    digitsOnly(customer, 8);
    // Page 3: a saved option no report shows.
    b.add<CheckBox>({.name = "cbOptionIncludeRefundedInvoice", .parent = "PagePanelReportOption2", .page = 4,
                     .left = 950, .top = 476, .width = 220, .height = 20, .text = "Include refunded item",
                     .flags = Hidden | Disabled});
    // Page 4: sold-product options.
    b.add<CheckBox>({.name = "cbOptionIncludeFreeProduct", .parent = "PagePanelReportOption2", .page = 5,
                     .left = 950, .top = 476, .width = 220, .height = 20, .text = "Include free product", .size = 11});
    b.add<CheckBox>({.name = "cbOptionIncludeTaxExemptProduct", .parent = "PagePanelReportOption2", .page = 5,
                     .left = 950, .top = 500, .width = 220, .height = 20, .text = "Tax exempted item only",
                     .size = 11});
    // Page 5: purchase-order state.
    b.add<RadioButton>({.name = "rbPOPending", .parent = "PagePanelReportOption2", .page = 6, .left = 955,
                        .top = 476, .width = 120, .height = 20, .text = "Pending", .flags = Checked});
    b.add<RadioButton>({.name = "rbPOCompleted", .parent = "PagePanelReportOption2", .page = 6, .left = 955,
                        .top = 500, .width = 120, .height = 20, .text = "Completed"});

    // Two pages: the blank one it starts on, and the one with the three sort buttons. The last
    // button ends at 626 + 20 = 646, within the panel's bottom at 653 and clear of the push
    // buttons that start at 654.
    auto* sort = b.add<PagePanel>({.name = "ppSortPanel", .left = 942, .top = 576, .width = 273, .height = 77});
    sort->setPageCount(2);
    sort->setValue(0);
    b.add<RadioButton>({.name = "rbSortByCode", .parent = "ppSortPanel", .page = 2, .left = 955, .top = 580,
                        .width = 250, .height = 20, .text = "Sort by code, description", .flags = Checked});
    b.add<RadioButton>({.name = "rbSortByDescription", .parent = "ppSortPanel", .page = 2, .left = 955, .top = 603,
                        .width = 250, .height = 20, .text = "Sort by description, code"});
    b.add<RadioButton>({.name = "rbSortByFamily", .parent = "ppSortPanel", .page = 2, .left = 955, .top = 626,
                        .width = 250, .height = 20, .text = "Sort by Family, Category"});
}

// Builds the whole window from top to bottom: the text view, the report list, the period controls,
// the option panels, the buttons and the progress bar. The builder is kept in the form_ member,
// and the helpers add to that same builder, so their order here is the creation order of the
// controls.
void WindowReport::CreateControls() {
    form_ = new FormBuilder(this, centralWidget());
    FormBuilder& b = *form_;
    // The fixed-pitch font matters: reports line up their columns by padding text to a number of
    // characters, for example under a rule of 142 dashes, and a proportional font would pull them
    // apart. The view is 947 wide, exactly where the list on its right begins.
    auto* reportView = b.add<EditField>({.name = "EditFieldView", .left = 0, .top = -1, .width = 947, .height = 737,
                      .font = "Courier New", .color = Qt::black, .fill = Qt::white,
                      .flags = Multiline | ReadOnly | ScrollBar | Border});
    // Reports run to hundreds of thousands of lines: a line view takes them as fast as they are made.
    reportView->setLineView();
    auto* list = b.add<ListBox>({.name = "ListBoxReportName", .left = 947, .top = 0, .width = 268, .height = 171,
                                 .tabOrder = 0});
    // The column count comes first, since the heading below is set for column 0.
    list->setColumnCount(1);
    list->setHasHeading(true);
    list->setHeading(0, "Report");
    list->setDefaultRowHeight(25);
    list->setGridLinesHorizontal(ListBox::GridNone);
    list->setGridLinesVertical(ListBox::GridNone);
    list->setScrollBarVertical(true);
    // The rows are added before the Change handler is connected further down, so filling the list
    // can't trigger it. They go in as listed, which makes a row's index equal to the name's index
    // in reportNames().
    for (const QString& name : reportNames())
        list->addRow(name);
    b.on<Event::CellBackgroundPaint>(list, "ListBoxReportName_CellBackgroundPaint", this,
                                     &WindowReport::ListBoxReportName_CellBackgroundPaint);
    b.on<Event::Change>(list, "ListBoxReportName_Change", this, &WindowReport::ListBoxReportName_Change);

    buildPeriodControls(b);
    buildOptionPages(b);

    // Export is the one push button that starts disabled; View, Close and Print can be used from
    // the start.
    auto* exportButton = b.add<PushButton>({.name = "PushButtonExport", .left = 963, .top = 654, .width = 107,
                                            .height = 34, .text = "Export", .flags = Disabled});
    b.on<Event::Action>(exportButton, "PushButtonExport_Action", this, &WindowReport::PushButtonExport_Action);
    auto* view = b.add<PushButton>({.name = "PushButtonView", .left = 1092, .top = 654, .width = 107, .height = 34,
                                    .text = "View"});
    b.on<Event::Action>(view, "PushButtonView_Action", this, &WindowReport::PushButtonView_Action);
    auto* exit = b.add<PushButton>({.name = "PushButtonExit", .left = 963, .top = 696, .width = 107, .height = 34,
                                    .text = "Close"});
    b.on<Event::Action>(exit, "PushButtonExit_Action", this, &WindowReport::PushButtonExit_Action);
    auto* print = b.add<PushButton>({.name = "PushButtonPrint", .left = 1092, .top = 696, .width = 107,
                                     .height = 34, .text = "Print"});
    b.on<Event::Action>(print, "PushButtonPrint_Action", this, &WindowReport::PushButtonPrint_Action);
    // Progress is given as a percentage from 0 to 100, with the number itself not drawn on the
    // bar.
    auto* bar = b.add<QProgressBar>({.name = "ProgressBar1", .left = 963, .top = 730, .width = 236, .height = 14});
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    // Comes last, once the controls and their events have all been handed to the builder.
    b.finish();
}
// clang-format on
