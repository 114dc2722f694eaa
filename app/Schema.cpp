// The database layout as data: tables of the creation layout, indexes, seed rows and the
// upgrade steps, expanded into the SQL statements that the application object runs.
#include "app/Schema.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace Schema {

namespace {

// One table of a new file. Both texts go into the Create table statement as they stand, so the
// columns must be valid SQL, separated by commas and without the outer brackets, which
// createTableStatement adds. The order of the columns counts too: the seed rows of seedRows, apart
// from the root user's, name no columns and are matched by place.
struct TableDef {
    // Compared case-sensitively with the words of kCreationOrder and with the names after "=" in
    // the upgrade steps, so the spelling has to agree in all three.
    const char* name;
    const char* columns; // the columns of the creation layout, each as name and definition
};

// Every table of a new file, with the columns it is created with. Columns that the upgrade
// adds later are not listed here: the upgrade adds them to new and old files alike.
const TableDef kTables[] = {
    {"MatrixProfile", "id integer, ProductID Integer, ProfileName varchar"},
    {"MatrixSize", "id integer, ProfileID Integer, Position Integer default 0, Size Varchar default 'Size'"},
    {"MatrixColor", "id integer, ProfileID Integer, Color varchar default 'Color'"},
    {"MatrixData", "id integer, ProfileID Integer, SizeID Integer, ColorID Integer, Data Integer"},
    {"UserEvent", "id Integer, UserID Integer, EventDate timestamp, EventType integer, Event varchar"},
    {"SearchTable", "id integer, weight integer"},
    {"SearchCustomerTable", "id integer, weight integer"},
    {"ReportSetting",
     "ReportName varchar, FromDate datetime, ToDate datetime, customerID varchar, "
     "printFontSizeAdjustment integer, includeRefundItem integer, includeFreeProduct integer"},
    {"PosSetting", "ShortcutPanelIndex integer, ShowSearchFilter boolean"},
    {"CompanyInfo",
     "Name varchar, Phone varchar, Fax varchar, Email varchar, Web varchar, Address varchar, Logo binary, "
     "version integer"},
    {"CompanyPreference",
     "CurrencySign varchar, TaxRate double, Tax2Rate double, LoginEverySale boolean, AutoPrintReceipt "
     "boolean, "
     "AutoConfirmPayment boolean, fineprintReceipt varchar, pageSize varchar, CustomPaymentMethod varchar, "
     "TaxName varchar, Tax2Name varchar, TaxOption1 boolean, InvoiceType integer, UseTax2 boolean, "
     "POManagementWarning boolean, CustomInvoiceName varchar, PrintCompanyLogo boolean, "
     "InvoiceShippmentType integer, CustomInvoiceShippmentName varchar, CustomPaymentMethod2 varchar, "
     "InvoiceFontSizeAdjustment Integer, InvoicePrefix varchar, DontShowProductWindowForBarcode boolean, "
     "DontShowProductWindowForShortcut boolean, DontShowProductWindowForSearch boolean, "
     "printRowHeightLoose boolean, printColor boolean, printSize boolean, showColorColumn boolean, "
     "showSizeColumn boolean, printMargin integer, fullScreen boolean, screenWidth integer, "
     "screenHeight integer, managerQuitProgram boolean, useCashDrawer boolean, drawerDeviceName varchar, "
     "disableReprintMsg boolean, cashlessPaymentEditable boolean, textSearchDescriptionEnabled boolean, "
     "textSearchCodeEnabled boolean, textSearchCategoryEnabled boolean, textSearchFamilyEnabled boolean, "
     "textSearchColorEnabled boolean, textSearchSizeEnabled boolean, autoSearchStart boolean, "
     "productCustomizedField1 varchar, invoiceStartNumber integer, roundInvoiceTotal boolean, "
     "hideDecimal boolean"},
    {"InvoiceRelation", "ID integer NOT NULL PRIMARY KEY, OriginalInvoiceID integer, PreviousInvoiceID "
                        "integer, NewInvoiceID integer"},
    {"User",
     "ID integer NOT NULL PRIMARY KEY, Version integer, FirstName varchar, LastName varchar, Phone varchar, "
     "Email varchar, DOB date, creationDate date, staffID varchar, Login varchar, Pwd varchar, "
     "isLogin Boolean, AccessLevel Integer, photo binary, deleted integer"},
    {"Customers",
     "FirstName varchar, LastName varchar, Address varchar, Email varchar, Company varchar, "
     "Phone varchar, Fax varchar, City varchar, State varchar, PostalCode varchar, "
     "ID integer NOT NULL PRIMARY KEY, CreationDate timestamp, MarkDelete boolean, credit double, "
     "idNumber varchar, issuedDate varchar, expiresDate varchar"},
    {"Invoice",
     "ID integer NOT NULL PRIMARY KEY, Version integer, CreationDate timestamp, InvoiceType integer, "
     "InvoiceSubTotal double, TaxApplied double, Tax2Applied double, TaxReceived double, "
     "Tax2Received double, InvoiceTotal double, PaymentType integer, CreditCardNumber varchar, "
     "ApprovalCode varchar, PaymentAmount double, ChangeAmount double, UserID integer, "
     "ReturnTotal double, Margin double, CustomerID integer, memo varchar, DiscountType integer, "
     "DiscountValue double"},
    {"InvoiceItem",
     "ID integer NOT NULL PRIMARY KEY, Version integer, InvoiceID integer, InvoiceItemType integer, "
     "ProductID integer, SellingPrice double, discountString varchar, discountValue double, "
     "qty integer, LineTotal double, UserID integer, ProductCode varchar, "
     "ProductDescription varchar, CreationDate timestamp, Margin double, SupplierCostSum double"},
    {"Payment",
     "ID integer NOT NULL PRIMARY KEY, InvoiceID integer, PaymentType integer, PaymentAmount double"},
    {"Orders", "DateOrdered date, DateShipped date, PurchaseOrder varchar, ShipMethod varchar, Total double, "
               "SubTotal double, TotalTax double, TaxRate double, OrderNumber integer NOT NULL PRIMARY KEY, "
               "CustomerID integer"},
    {"PO",
     "ID integer NOT NULL PRIMARY KEY, creationDate timestamp, supplierID integer, supplierName varchar, "
     "userID integer, total double, paymentTerms varchar, deliveryDate varchar, shippingTerms varchar, "
     "condition varchar, status integer"},
    {"POItem",
     "ID integer NOT NULL PRIMARY KEY, poID integer, productID integer, productDescription varchar, "
     "productCode varchar, productColor varchar, productSize varchar, price double, quantity integer, "
     "deliveredQty integer, status integer"},
    {"LineItems", "ID integer NOT NULL PRIMARY KEY, Price double, Quantity integer, ProductName varchar, "
                  "LineTotal double, PartNumber varchar, OrderNumber integer"},
    {"Product", "ID integer NOT NULL PRIMARY KEY, version integer, Barcode varchar, ProductCode varchar, "
                "Description varchar, Cost double, SellingPrice double, Image binary, Color varchar, "
                "Size varchar, Family varchar, ProductCategory varchar, AllowMarkUp boolean, "
                "AllowMarkDown boolean, Discountable boolean, Inventoried boolean, Discontinued boolean, "
                "MarkDelete boolean, UserID integer, MaxMarkDownValue double, MaxMarkUpValue double, "
                "MaxDiscountRate double, TaxExempt1 boolean, TaxExempt2 boolean, isConsignment boolean, "
                "consignerShare double, customizeField1 varchar"},
    {"ProductModification",
     "ID integer NOT NULL PRIMARY KEY, ModDate timestamp, ModUserID integer, ModType integer, Version "
     "integer, "
     "ProductID varchar, Barcode varchar, ProductCode varchar, Description varchar, Cost double, "
     "SellingPrice double, Image binary, Color varchar, Size varchar, Family varchar, ProductCategory "
     "varchar, "
     "AllowMarkUp boolean, AllowMarkDown boolean, Discountable boolean, Inventoried boolean, "
     "Discontinued boolean, MarkDelete boolean, MaxMarkDownValue double, MaxMarkUpValue double, "
     "MaxDiscountRate double, TaxExempt1 boolean, TaxExempt2 boolean, isConsignment boolean, "
     "consignerShare double, customizeField1 varchar"},
    {"Inventory",
     "ID integer NOT NULL PRIMARY KEY, ProductID integer, OriginalQty integer, Balance integer, "
     "SupplierID integer, SupplierName varchar, Cost double, CreationDate timestamp, UserID integer"},
    {"InventoryMovement", "ID integer NOT NULL PRIMARY KEY, InventoryID integer, ProductID integer, "
                          "MovementType integer, MovementDate timestamp, qty integer, balance integer, "
                          "Cost double, SellingPrice double, UserID integer"},
    {"ProductShortCutListView", "ID Integer NOT NULL PRIMARY KEY, ProductID Integer"},
    {"ProductShortCut", "ID Integer NOT NULL PRIMARY KEY, ProductID Integer"},
    {"Supplier", "item varchar"},
    {"SupplierInfo",
     "ID Integer NOT NULL PRIMARY KEY, SupplierName varchar, Address varchar, "
     "ContactPersonFirstName varchar, ContactPersonLastName varchar, ContactNumber1 varchar, "
     "ContactNumber2 varchar, EmailAddress varchar, TaxNumber varchar, CreationDate timestamp, "
     "deleted boolean"},
    {"Color", "item varchar"},
    {"ProductCategory", "item varchar"},
    {"Family", "item varchar"},
    {"CustomizeField1", "item varchar"},
    {"Size", "item varchar"},
};

// One plain index over a single column. An index over an expression, or over part of the rows,
// does not fit this form; lookupIndexStatements writes those out as whole statements.
struct IndexDef {
    const char* name;
    const char* table;
    const char* column;
};

// An entry takes effect through its name in kCreationOrder, whose words creationStatements looks
// up here; an entry not named there is never made. The upgrade steps do not read this list but
// carry their own create index statements, so an index that older files need as well, such as
// ProductIndex_3 on Product (Barcode) in step 2202, stands in both places and has to be kept
// alike.
const IndexDef kIndexes[] = {
    {"MatrixProfileIndex_1", "MatrixProfile", "ProductID"},
    {"MatrixProfileIndex_2", "MatrixProfile", "ProfileName"},
    {"MatrixSizeIndex_1", "MatrixSize", "ProfileID"},
    {"MatrixColorIndex_1", "MatrixColor", "ProfileID"},
    {"MatrixDataIndex_1", "MatrixData", "ProfileID"},
    {"UserEventIndex_1", "UserEvent", "id"},
    {"UserEventIndex_2", "UserEvent", "EventDate"},
    {"SearchTableIndex", "SearchTable", "id"},
    {"SearchCustomerTableIndex", "SearchCustomerTable", "id"},
    {"InvoiceRelationIndex_1", "InvoiceRelation", "OriginalInvoiceID"},
    {"InvoiceRelationIndex_2", "InvoiceRelation", "PreviousInvoiceID"},
    {"InvoiceRelationIndex_3", "InvoiceRelation", "NewInvoiceID"},
    {"InvoiceIndex_1", "Invoice", "CreationDate"},
    {"InvoiceItemIndex_1", "InvoiceItem", "CreationDate"},
    {"InvoiceItemIndex_2", "InvoiceItem", "InvoiceID"},
    {"PaymentIndex_1", "Payment", "InvoiceID"},
    {"POIndex_1", "PO", "creationDate"},
    {"POItemIndex_1", "POItem", "poID"},
    {"ProductIndex_1", "Product", "ProductCode"},
    {"ProductIndex_2", "Product", "Description"},
    {"ProductIndex_3", "Product", "Barcode"},
    {"ProductIndex_4", "Product", "Family"},
    {"ProductIndex_5", "Product", "ProductCategory"},
    {"ProductIndex_6", "Product", "Color"},
    {"ProductIndex_7", "Product", "Size"},
    {"InventoryIndex_1", "Inventory", "ProductID"},
    {"InventoryIndex_2", "Inventory", "CreationDate"},
    {"InventoryMovementIndex_1", "InventoryMovement", "ProductID"},
    {"SupplierInfoIndex", "SupplierInfo", "SupplierName"},
};

// The order of a new file, in groups: a table name creates the table, an index name creates the
// index, and "#Table" writes the table's seed rows.
const char* const kCreationOrder[] = {
    "MatrixProfile MatrixSize MatrixColor MatrixData MatrixProfileIndex_1 MatrixProfileIndex_2 "
    "MatrixSizeIndex_1 "
    "MatrixColorIndex_1 MatrixDataIndex_1",
    "UserEvent UserEventIndex_1 UserEventIndex_2",
    "SearchTable SearchTableIndex SearchCustomerTable SearchCustomerTableIndex",
    "ReportSetting #ReportSetting PosSetting #PosSetting CompanyInfo #CompanyInfo CompanyPreference "
    "#CompanyPreference",
    "InvoiceRelation InvoiceRelationIndex_1 InvoiceRelationIndex_2 InvoiceRelationIndex_3",
    "User #User",
    "Customers Invoice InvoiceIndex_1 InvoiceItem InvoiceItemIndex_1 InvoiceItemIndex_2 Payment "
    "PaymentIndex_1",
    "Orders PO POIndex_1 POItem POItemIndex_1 LineItems",
    "Product ProductIndex_1 ProductIndex_2 ProductIndex_3 ProductIndex_4 ProductIndex_5 ProductIndex_6 "
    "ProductIndex_7 ProductModification",
    "Inventory InventoryIndex_1 InventoryIndex_2 InventoryMovement InventoryMovementIndex_1",
    "ProductShortCutListView ProductShortCut #ProductShortCut",
    "Supplier #Supplier SupplierInfo SupplierInfoIndex",
    "Color #Color ProductCategory #ProductCategory Family #Family CustomizeField1 #CustomizeField1 Size "
    "#Size",
};

// Both ends are included: 1 to 60 gives 60 statements, 13 to 60 gives 48, and a first above last
// gives none. The 0 is the ProductID of a slot without a product. ID is the table's primary key,
// so a statement for an ID that already has a row is refused. The rows name no columns, so
// ProductShortCut must keep exactly its two.
QStringList shortcutInserts(int first, int last) {
    QStringList out;
    for (int id = first; id <= last; ++id)
        out << QStringLiteral("insert into ProductShortCut values (%1,0)").arg(id);
    return out;
}

// Answers the first rows of one table, in the order they are to be run. It has to be given the
// table's name as kCreationOrder spells it, without the "#". The rows fit the creation layout
// alone, so they must be inserted before the upgrade adds further columns to the same tables.
QStringList seedRows(const QString& table, const QString& rootHash) {
    // Made once, at the first call. These inserts give one value for each column of the creation
    // layout: the CompanyPreference row has 50 values for 50 columns, so a column added to or
    // moved in kTables needs the same change here. The values also need not equal the defaults in
    // the upgrade steps: showColorColumn is seeded as 0 here, while step 2303 adds it with default
    // 1. The tax rates are multipliers, hence 1 for no tax, and the company's version starts at 0,
    // below the number of every upgrade step.
    static const QHash<QString, QStringList> fixed = {
        {"ReportSetting",
         {"insert into ReportSetting values ('Default','2008-01-01 00:00:00','2008-01-01 "
          "23:59:59','1',0,1,1)"}},
        {"PosSetting", {"insert into PosSetting values (0,0)"}},
        {"CompanyInfo", {"insert into CompanyInfo values ('Company Name','','','','','','',0)"}},
        {"CompanyPreference",
         {"insert into CompanyPreference values "
          "('$',1,1,0,1,1,'','A4','Paypal','Tax','Tax2',0,0,0,1,'',0,0,'',"
          "'',0,'I',1,1,0,1,0,0,0,0,2,0,1024,750,0,0,'usbserial',1,0,1,1,1,1,1,1,1,'Custom Field',1,0,0)"}},
        {"Supplier", {"insert into Supplier values ('Default')"}},
        {"Color", {"insert into Color values ('NA')"}},
        {"ProductCategory", {"insert into ProductCategory values ('Default')"}},
        {"Family", {"insert into Family values ('Default')"}},
        {"CustomizeField1", {"insert into CustomizeField1 values ('Default')"}},
        {"Size",
         {"insert into Size values ('NA')", "insert into Size values ('S')", "insert into Size values ('M')",
          "insert into Size values ('L')"}},
    };
    // The root user's row depends on the hash of this call, so it cannot be kept in the static
    // table, which is filled once and would hold on to the first hash it was given. It gets ID 1.
    if (table == "User")
        return {rootUserInsert(1, rootHash)};
    if (table == "ProductShortCut")
        return shortcutInserts(1, 60);
    // A table without an entry gives an empty list, not an error, so a "#" word for such a table
    // simply adds no rows.
    return fixed.value(table);
}

// The customisable printed words: ID, name, explanation, word and place in the editor.
struct LanguageRow {
    // The primary key in Language, so it must be unique. The name is no substitute for it:
    // "Invoice Total" stands both for ID 2, the total of the invoice, and for ID 14, the column
    // header.
    int id;
    const char* name;
    const char* desc;
    // The initial printed text; it is stored in the column v.
    const char* word;
    // Independent of the ID: Refund has ID 15 but position 17, while Help By, ID 16, comes at 15
    // and Memo, ID 17, at 16.
    int position;
};

// These rows reach a file through upgrade step 3205, right after the statement that makes the
// Language table. The table is not in kTables, so a new file also has it from that step and not
// from the creation layout.
const LanguageRow kLanguageRows[] = {
    {1, "Invoice Subtotal", "The word 'Subtotal' on the invoice", "Subtotal", 1},
    {2, "Invoice Total", "The word 'Total' on the invoice", "Total", 2},
    {3, "Invoice Change", "The word 'Change' on the invoice", "Change", 3},
    {4, "Invoice Balance", "The word 'Balance' on the invoice", "Balance", 4},
    {5, "Invoice Payment", "The word 'Payment' on the invoice", "Payment", 5},
    {6, "Invoice Created", "The word 'Created' on the invoice", "Created", 6},
    {7, "Invoice Product Code", "The word 'Product Code' on the invoice column header", "Product Code", 7},
    {8, "Invoice Description", "The word 'Description' on the invoice column header", "Description", 8},
    {9, "Invoice Color", "The word 'Color' on the invoice column header", "Color", 9},
    {10, "Invoice Size", "The word 'Size' on the invoice column header", "Size", 10},
    {11, "Invoice Unit Price", "The word 'Unit Price' on the invoice column header", "Unit Price", 11},
    {12, "Invoice Qty", "The word 'Qty' on the invoice column header", "Qty", 12},
    {13, "Invoice Disc", "The word 'Disc' on the invoice column header", "Disc", 13},
    {14, "Invoice Total", "The word 'Total' on the invoice column header", "Total", 14},
    {15, "Invoice Refund", "The word 'Refund' on the refund invoice", "Refund", 17},
    {16, "Invoice Help by", "The word 'Help by' on the invoice", "Help By", 15},
    {17, "Invoice Memo", "The word 'Memo' on the invoice", "Memo", 16},
};

// Doubles each single quote, which is how SQL writes one inside a quoted text. The explanations
// need it: The word 'Total' on the invoice becomes The word ''Total'' on the invoice, where a bare
// quote would end the value early and break the statement. The surrounding quotes are left to the
// caller.
QString quoted(const char* text) {
    return QString::fromUtf8(text).replace("'", "''");
}

QStringList languageInserts() {
    QStringList out;
    // The first arg fills %1 with the ID, the call with three texts fills %2 to %4 in one go, and
    // the last fills %5 with the position. The texts must not hold a percent sign followed by a
    // digit, since that last call would take it for a place marker. The fixed 0 goes to the column
    // use. Row 15 ends as 'Refund',0,17).
    for (const LanguageRow& r : kLanguageRows)
        out << QStringLiteral("insert into Language values (%1,'%2', '%3', '%4',0,%5)")
                   .arg(r.id)
                   .arg(quoted(r.name), quoted(r.desc), quoted(r.word))
                   .arg(r.position);
    return out;
}

// Expands the short forms of the step table: "+Table.column definition" adds a column,
// "=Table" creates the table as a new file has it; anything else is a statement as it stands.
QStringList expand(std::initializer_list<const char*> entries) {
    // The result has one statement for each entry, in the same order. That order matters: an index
    // or an added column comes after the statement that makes its table.
    QStringList out;
    for (const char* e : entries) {
        const QString s = QString::fromUtf8(e);
        // Only the first character decides the form, so a statement written out in full may hold
        // these signs anywhere else.
        if (s.startsWith('+')) {
            // Taken apart by position. In "+Invoice.CustomerID integer default 0" the dot is at 8
            // and the blank at 19, so mid(1, 7) is Invoice, mid(9, 10) is CustomerID and the rest
            // from 20 is the definition, which gives: alter table Invoice add CustomerID integer
            // default 0. An entry must have both the dot and a blank after the column name, as
            // neither position is checked.
            const int dot = s.indexOf('.');
            // Searched from the dot on, so it is the first blank after the column name; later
            // blanks belong to the definition and stay in it.
            const int blank = s.indexOf(' ', dot);
            out << "alter table " + s.mid(1, dot - 1) + " add " + s.mid(dot + 1, blank - dot - 1) + " " +
                       s.mid(blank + 1);
        } else if (s.startsWith('=')) {
            // Takes the layout from kTables as it is today, so a change there also changes what
            // this upgrade step creates. A later step that adds a column already listed in kTables
            // would then meet a table that has it. A name that kTables does not know gives an
            // empty statement.
            out << createTableStatement(s.mid(1));
        } else {
            out << s;
        }
    }
    return out;
}

// Lists the steps with their numbers in rising order, each with its statements and an action for
// the code that runs them. Later steps build on earlier ones: 3100 updates the customers' credit,
// a column step 2110 adds. Step 3103 sets deleted to 0 where it is NULL, and step 3205 deletes the
// users where it is still NULL. Were these two exchanged, the root user of a new file, which
// rootUserInsert writes without that column, would be removed. A new step belongs at the end, with
// a higher number.
std::vector<UpgradeStep> buildSteps() {
    // Kept in a variable because the steps 200 and 201 carry the same list. Customers and POItem
    // are written out here instead of taken with "=", since they have fewer columns than in
    // kTables; later steps add the rest, such as POItem.productColor in 2202 and productSize in
    // 2300. SupplierInfo and PO come from kTables as they stand there.
    const QStringList step200 = expand({
        "create table Customers (FirstName varchar, LastName varchar, Address varchar, Email varchar, "
        "Company varchar, Phone varchar, Fax varchar, City varchar, State varchar, PostalCode varchar, "
        "ID integer NOT NULL PRIMARY KEY, CreationDate timestamp)",
        "+Invoice.CustomerID integer default 0",
        "+Invoice.Tax2Applied double default 1",
        "+CompanyPreference.Tax2Rate double default 1",
        "+CompanyPreference.Tax2Name varchar default 'Tax2'",
        "+CompanyPreference.UseTax2 boolean default 0",
        "+Customers.CreationDate timestamp",
        "+ReportSetting.customerID varchar default '1'",
        "=SupplierInfo",
        "create index SupplierInfoIndex on SupplierInfo (SupplierName)",
        "=PO",
        "create index POIndex_1 on PO (creationDate)",
        "create table POItem (ID integer NOT NULL PRIMARY KEY, poID integer, productID integer, "
        "productDescription varchar, productCode varchar, price double, quantity integer, status integer)",
        "create index POItemIndex_1 on POItem (poID)",
        "+CompanyPreference.POManagementWarning boolean default 1",
        "+CompanyPreference.CustomInvoiceName varchar default ''",
    });
    using A = StepAction;
    // Two entries share the number 201: the first has the statements, the second has none and only
    // names an action, so the SupplierInfo table of the list comes before the supplier step in the
    // order. A column added with a default shows that value in the rows already stored; one added
    // without, as in 3216 and 3218, leaves NULL there, and that is what tells old rows from new
    // ones.
    return {
        {107,
         expand(
             {"+CompanyInfo.version integer default 100", "+CompanyPreference.pageSize varchar default 'A4'",
              "+CompanyPreference.CustomPaymentMethod varchar default 'Check'",
              "+CompanyPreference.TaxName varchar default 'Tax'",
              "+CompanyPreference.TaxOption1 boolean default 0",
              "+CompanyPreference.InvoiceType integer default 0", "+Product.MaxMarkUpValue double default 0",
              "+ProductModification.MaxMarkUpValue double default 0",
              "create table SearchCustomerTable (id integer, weight integer)",
              "create index SearchCustomerTableIndex on SearchCustomerTable (id)"}),
         A::VersionReadAndRootCheck},
        {108,
         expand({"create table SearchCustomerTable (id integer, weight integer)",
                 "create index SearchCustomerTableIndex on SearchCustomerTable (id)"}),
         A::None},
        {200, step200, A::None},
        {201, step200, A::None},
        {201, {}, A::SupplierMigration},
        {202, expand({"+Inventory.itemOnHold integer default 0"}), A::None},
        {204,
         expand({"+Product.TaxExempt1 boolean default 0", "+Product.TaxExempt2 boolean default 0",
                 "+ProductModification.TaxExempt1 boolean default 0",
                 "+ProductModification.TaxExempt2 boolean default 0",
                 "+CompanyPreference.PrintCompanyLogo boolean default 0"}),
         A::None},
        {205,
         expand({"+CompanyPreference.InvoiceShippmentType integer default 0",
                 "+CompanyPreference.CustomInvoiceShippmentName varchar default ''",
                 "+CompanyPreference.CustomPaymentMethod2 varchar default ''"}),
         A::None},
        {206, expand({"+Customers.MarkDelete boolean default 0"}), A::None},
        {210,
         expand({"+CompanyPreference.InvoiceFontSizeAdjustment integer default 0",
                 "+ReportSetting.printFontSizeAdjustment integer default 0"}),
         A::None},
        {214, expand({"+InvoiceItem.SupplierCostSum double double default 0"}), A::None},
        {216, expand({"+Invoice.TaxReceived double default 0", "+Invoice.Tax2Received double default 0"}),
         A::None},
        {2110, expand({"+Customers.credit double default 0"}), A::None},
        {2200,
         expand({"=Payment", "Create index PaymentIndex_1 on Payment (InvoiceID)",
                 "+CompanyPreference.InvoicePrefix varchar default 'I'",
                 "+CompanyPreference.DontShowProductWindowForBarcode boolean default 0"}),
         A::None},
        {2202,
         expand({"+CompanyPreference.printRowHeightLoose boolean default 1",
                 "+POItem.productColor varchar default ''", "+POItem.deliveredQty integer default 0",
                 "create index ProductIndex_3 on Product (Barcode)"}),
         A::None},
        {2300,
         expand({"+POItem.productSize varchar default ''", "+CompanyPreference.printColor boolean default 0",
                 "+CompanyPreference.printSize boolean default 0"}),
         A::None},
        {2303,
         expand({"+CompanyPreference.showColorColumn boolean default 1",
                 "+CompanyPreference.showSizeColumn boolean default 1"}),
         A::None},
        {2307, expand({"+Customers.idNumber varchar default ''", "+Customers.issuedDate varchar default ''"}),
         A::None},
        {2308,
         expand({"+Customers.expiresDate varchar default ''",
                 "+CompanyPreference.DontShowProductWindowForShortcut boolean default 0"}),
         A::None},
        {2309, expand({"+CompanyPreference.printMargin integer default 2"}), A::None},
        {2310, expand({"+CompanyPreference.DontShowProductWindowForSearch boolean default 0"}), A::None},
        {2311,
         expand({"+Product.isConsignment boolean default 0", "+Product.consignerShare double default 0"}),
         A::None},
        {2312,
         expand({"+ProductModification.isConsignment boolean default 0",
                 "+ProductModification.consignerShare double default 0"}),
         A::None},
        {2314, expand({"+Customers.Company varchar default ''"}), A::None},
        {2400, expand({"+Invoice.memo varchar default ''"}), A::None},
        {3000,
         expand({"+CompanyPreference.fullScreen boolean default 0",
                 "+CompanyPreference.screenWidth integer default 1024",
                 "+CompanyPreference.screenHeight integer default 750"}),
         A::None},
        {3001, expand({"+CompanyPreference.managerQuitProgram boolean default 0"}), A::None},
        {3002,
         expand({"+CompanyPreference.useCashDrawer boolean default 0",
                 "+CompanyPreference.drawerDeviceName varchar default 'usbserial'",
                 "+CompanyPreference.AutoConfirmPayment boolean default 0"}),
         A::None},
        {3005,
         expand({"+CompanyPreference.disableReprintMsg boolean default 1",
                 "+CompanyPreference.cashlessPaymentEditable boolean default 0"}),
         A::None},
        {3009,
         expand({"+CompanyPreference.textSearchDescriptionEnabled boolean default 1",
                 "+CompanyPreference.textSearchCodeEnabled boolean default 1",
                 "+CompanyPreference.textSearchCategoryEnabled boolean default 1",
                 "+CompanyPreference.textSearchFamilyEnabled boolean default 1",
                 "+CompanyPreference.textSearchColorEnabled boolean default 1",
                 "+CompanyPreference.textSearchSizeEnabled boolean default 1",
                 "+CompanyPreference.autoSearchStart boolean default 1",
                 "create index ProductIndex_4 on Product (Family)",
                 "create index ProductIndex_5 on Product (ProductCategory)",
                 "create index ProductIndex_6 on Product (Color)",
                 "create index ProductIndex_7 on Product (Size)"}),
         A::None},
        {3100,
         expand({"+ReportSetting.includeRefundItem integer default 1",
                 "+ReportSetting.includeFreeProduct integer default 1",
                 "+CompanyPreference.productCustomizedField1 varchar default 'Custom Field'",
                 "+Product.customizeField1 varchar default 'Default'",
                 "create table CustomizeField1 (item varchar)",
                 "update customers set credit = 0 where credit is null"}),
         A::None},
        {3102, expand({"+User.deleted integer default 0"}), A::None},
        {3103, shortcutInserts(13, 60) << "update User set deleted = 0 where deleted is null", A::None},
        {3108,
         expand({"+CompanyPreference.productCustomizedField2 varchar default 'Custom Field'",
                 "+CompanyPreference.productCustomizedField3 varchar default 'Color'",
                 "+CompanyPreference.productCustomizedField4 varchar default 'Size'",
                 "+CompanyPreference.productCustomizedField5 varchar default 'Custom Field'",
                 "+CompanyPreference.productCustomizedField6 varchar default 'Product Code'",
                 "+CompanyPreference.productCustomizedField7 varchar default 'Description'",
                 "+Product.customizeField2 varchar default 'Default'",
                 "+Product.customizeField5 varchar default 'Default'",
                 "create table CustomizeField2 (item varchar)", "create table CustomizeField5(item varchar)",
                 "+CompanyPreference.textSearchCustomField1Enabled boolean default 0",
                 "+CompanyPreference.textSearchCustomField2Enabled boolean default 0",
                 "+CompanyPreference.textSearchCustomField3Enabled boolean default 0"}),
         A::None},
        {3115,
         expand({"+ReportSetting.CombineItem varchar default '1'",
                 "+ReportSetting.StockCountLevel varchar default '5'",
                 "+ReportSetting.CheckStockCountLevel varchar default '1'",
                 "+Product.InventoryWatchList boolean default 0",
                 "+Product.InventoryWatchListLevel integer default 0"}),
         A::None},
        {3116,
         expand({"+CompanyPreference.ClearScreenAfterCheckOut boolean default 1",
                 "+CompanyPreference.ShowPrintDialog boolean default 1", "=ProductShortCutListView"}),
         A::None},
        {3200,
         expand({"=PosSetting", "insert into PosSetting values (0,0)",
                 "+CompanyPreference.ShowDiscountValue boolean default 0", "=UserEvent",
                 "create index UserEventIndex_1 on UserEvent (id)",
                 "create index UserEventIndex_2 on UserEvent (EventDate)"}),
         A::None},
        {3201,
         expand(
             {"+PosSetting.DiscountPreset1 double default 0", "+PosSetting.DiscountPreset2 double default 0",
              "+PosSetting.DiscountPreset3 double default 0", "+PosSetting.DiscountPreset4 double default 0",
              "+PosSetting.DiscountPreset5 double default 0", "+PosSetting.DiscountPreset6 double default 0",
              "+PosSetting.ShowDiscountButton boolean default 0", "+Invoice.DiscountType integer default 0",
              "+Invoice.DiscountValue double default 0", "+Invoice.DiscountPresetValue double default 0"}),
         A::None},
        {3203,
         expand({"=MatrixProfile", "=MatrixSize", "=MatrixColor", "=MatrixData",
                 "create index MatrixProfileIndex_1 on MatrixProfile (ProductID)",
                 "create index MatrixProfileIndex_2 on MatrixProfile (ProfileName)",
                 "create index MatrixSizeIndex_1 on MatrixSize (ProfileID)",
                 "create index MatrixColorIndex_1 on MatrixColor (ProfileID)",
                 "create index MatrixDataIndex_1 on MatrixData (ProfileID)",
                 "+Product.sizeColorMatrixEnabled boolean default 0",
                 "+InvoiceItem.sizeColorMatrixEnabled boolean default 0",
                 "+InvoiceItem.sizeColorMatrixX Integer default 0",
                 "+InvoiceItem.sizeColorMatrixY Integer default 0"}),
         A::None},
        {3205,
         expand({"delete from User where deleted is null", "+Customers.note varchar default ''",
                 "create table Language (ID Integer NOT NULL PRIMARY KEY, name varchar, desc varchar, v "
                 "varchar, "
                 "use boolean, position integer)"}) +
             languageInserts(),
         A::None},
        {3210,
         expand({"+CompanyPreference.invoiceStartNumber integer default 1",
                 "+CompanyPreference.roundInvoiceTotal boolean default 0",
                 "+CompanyPreference.hideDecimal boolean default 0",
                 "+POItem.sizeColorMatrixEnabled boolean default 0",
                 "+POItem.sizeColorMatrixX Integer default 0", "+POItem.sizeColorMatrixY Integer default 0",
                 "+Inventory.sizeColorMatrixEnabled boolean default 0",
                 "+Inventory.sizeColorMatrixX Integer default 0",
                 "+Inventory.sizeColorMatrixY Integer default 0",
                 "+InventoryMovement.sizeColorMatrixEnabled boolean default 0",
                 "+InventoryMovement.sizeColorMatrixX Integer default 0",
                 "+InventoryMovement.sizeColorMatrixY Integer default 0"}),
         A::None},
        {3211,
         expand({"+CompanyPreference.printProductCode boolean default 1",
                 "+CompanyPreference.printUnitPrice boolean default 1",
                 "+CompanyPreference.printQuantity boolean default 1",
                 "+CompanyPreference.remindCustomerAttachment boolean default 0",
                 "+PosSetting.CompanySettingTabPosition integer default 0"}),
         A::None},
        {3215,
         expand({"+CompanyPreference.dbBehavior_ProductDelete_MarkDelete boolean default 1",
                 "+CompanyPreference.useCustomInvoiceID boolean default 0",
                 "Create table InvoiceNumber (ID Integer NOT NULL PRIMARY KEY, InvoiceID integer)",
                 "insert into InvoiceNumber (ID, InvoiceID) values (1,1)",
                 // The sale whose stock a movement took or gave back, so that a void or a refund
                 // gives each unit back to the layer it came from.
                 "+InventoryMovement.SaleInvoiceID integer default 0"}),
         A::None},
        // What an invoice was made on, so that it is refunded or finished on it whatever the
        // settings and products say later: whether its prices included the taxes, and which taxes
        // each line did not pay. Rows stored before hold none (NULL), and are read from their
        // amounts.
        {3216,
         expand({"+Invoice.PricesWithTax boolean", "+InvoiceItem.TaxExempt1 boolean",
                 "+InvoiceItem.TaxExempt2 boolean"}),
         A::None},
        // Whether an invoice's total was rounded to whole units, so that one left outstanding is
        // finished at the total it was issued at whatever "Round invoice total" says later; and
        // which line of a sale a movement took or gave back units for, and which line of the sale
        // a refund's line stems from, so that two lines of one product give back each its own
        // layers. Rows stored before hold NULL (or 0) and are read from their amounts, product by
        // product.
        {3217,
         expand({"+Invoice.TotalRounded boolean", "+InventoryMovement.SaleItemID integer default 0",
                 "+InvoiceItem.SaleItemID integer"}),
         A::None},
        // Whether the cashier had the sale's tax exemption on, so that a held sale comes back
        // exempt exactly when it was held so, and one held while the shop charged no tax is taxed
        // on today's rates. Rows stored before hold NULL: a held one resumes on today's terms.
        {3218, expand({"+Invoice.TaxExempt boolean"}), A::None},
    };
}

} // namespace

// Gives for "Color" the statement Create table Color (item varchar). It serves both new files,
// through creationStatements, and the "=" entries of the upgrade steps. Table and columns are
// filled in by one arg call, so neither text is searched for place markers after it has been put
// in.
QString createTableStatement(const QString& table) {
    for (const TableDef& t : kTables)
        if (table == QLatin1String(t.name))
            return QStringLiteral("Create table %1 (%2)").arg(table, QString::fromUtf8(t.columns));
    // An unknown name gives an empty string. creationStatements relies on this to tell a table
    // from an index, so it must not become an error or a partial statement.
    return {};
}

// Names the tables in the order of kTables, which is not the order they are created in. Tables
// made by upgrade steps alone, such as Language and InvoiceNumber, are not among them.
QStringList creationTables() {
    QStringList out;
    for (const TableDef& t : kTables)
        out << QString::fromUtf8(t.name);
    return out;
}

// Answers the tables of the creation layout that no upgrade step creates, that is, those the steps
// take as already there. It is worked out from the statements themselves: Product stays in the
// list, while Payment drops out because step 2200 creates it. A step that creates another table
// therefore changes the answer without any list to keep up.
QStringList baseTables() {
    // Ignores case because createTableStatement writes "Create table" and many steps write "create
    // table". The name ends at the first character that is no letter, digit or underscore, so
    // "create table CustomizeField5(item varchar)" gives CustomizeField5 although no blank
    // follows. A step must not say "if not exists" after "create table", or the word "if" would be
    // taken for the name.
    static const QRegularExpression created(QStringLiteral("^\\s*create\\s+table\\s+(\\w+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Kept in lower case, and compared so below, since SQL table names do not depend on case and a
    // step may spell one differently from kTables.
    QSet<QString> madeByUpgrade;
    // Reads the statements after expand has worked on them, so tables from "=" entries are found
    // as well as those written out in full. Tables that a step's action might make are not seen
    // here.
    for (const UpgradeStep& step : upgradeSteps())
        for (const QString& statement : step.statements)
            if (const auto m = created.match(statement); m.hasMatch())
                madeByUpgrade.insert(m.captured(1).toLower());
    QStringList out;
    for (const QString& table : creationTables())
        if (!madeByUpgrade.contains(table.toLower()))
            out << table;
    return out;
}

// Turns kCreationOrder into the statements for an empty file, to be run in the order given. They
// are the creation layout alone: columns such as Inventory.itemOnHold exist only once the upgrade
// steps have run on it. None of them says "if not exists", so a second run on the same file would
// be refused at the first table.
QStringList creationStatements(const QString& rootHash) {
    QStringList out;
    QStringList entries;
    // The groups are only for reading and end up in one flat list. The words must be separated by
    // blanks, also where a group goes on in a further literal: without the blank at the end of the
    // first one, the last word and the next would fuse into a name that is found nowhere.
    for (const char* group : kCreationOrder)
        entries << QString::fromUtf8(group).split(' ');
    // Nothing is sorted here, so kCreationOrder itself must name a table before its indexes and
    // its "#" word; an index or a row cannot go into a table that does not exist yet.
    for (const QString& e : entries) {
        if (e.startsWith('#')) {
            // The hash is handed on for each table, but only the rows of User make use of it.
            out << seedRows(e.mid(1), rootHash);
            continue;
        }
        const QString create = createTableStatement(e);
        // Tables are tried first, so an index must not bear the name of a table or it would never
        // be reached.
        if (!create.isEmpty()) {
            out << create;
            continue;
        }
        // A word that matches neither a table nor an index adds no statement and raises no error,
        // so a misspelt word shows only in the file that results. The index names are unique,
        // hence one statement at most for each word.
        for (const IndexDef& ix : kIndexes)
            if (e == QLatin1String(ix.name))
                out << QStringLiteral("create index %1 on %2 (%3)").arg(e, ix.table, ix.column);
    }
    return out;
}

// Every statement says "if not exists", so the list can be run again on a file that has the
// indexes. It needs the upgraded layout, not just the created one: itemOnHold comes with step 202
// and SaleInvoiceID with step 3215, and on a file without them the indexes over these columns
// cannot be made. An index whose definition changes needs a new name, since one already there
// under the old name is kept as it is.
QStringList lookupIndexStatements() {
    // Pairs of table and column, mostly columns that hold the ID of a row in another table. Each
    // pair also makes up the index name, so no pair may appear twice with another meaning.
    static const char* const columns[][2] = {
        {"InvoiceItem", "ProductID"},      {"POItem", "productID"},        {"Invoice", "CustomerID"},
        {"UserEvent", "UserID"},           {"Invoice", "UserID"},          {"InvoiceItem", "UserID"},
        {"Inventory", "UserID"},           {"InventoryMovement", "UserID"}, {"Product", "UserID"},
        {"ProductModification", "ModUserID"}, {"Inventory", "SupplierID"}, {"InventoryMovement", "InventoryID"},
        {"MatrixData", "SizeID"},          {"MatrixData", "ColorID"},      {"PO", "userID"},
        {"PO", "supplierID"}};
    QStringList out;
    // Both place markers are used twice, for the name and for the target: InvoiceItem and
    // ProductID give IDRef_InvoiceItem_ProductID on InvoiceItem (ProductID).
    for (const auto& [table, column] : columns)
        out << QString("create index if not exists IDRef_%1_%2 on %1 (%2)").arg(table, column);
    // The modification log names products by text; new IDs read it cast to a number.
    out << "create index if not exists IDRef_ProductModification_ProductID on ProductModification "
           "(cast(ProductID as integer))";
    // A partial index holds only the rows that meet its condition, here the stock with items on
    // hold; step 202 adds the column with default 0, which keeps the other rows out. In contrast
    // to <>, "is not 0" is also true for NULL, so a row without a value is included. A query can
    // use the index only if its own condition implies this one.
    out << "create index if not exists HeldStockIndex on Inventory (itemOnHold) where itemOnHold is not 0";
    // The upgrade gives every customer without a credit a credit of 0 at each start; through this
    // index of such customers (nearly always none) it reads no customer rows.
    out << "create index if not exists UnsetCreditIndex on Customers (credit) where credit is null";
    // Held invoices are few and counted at every sale; a partial index serves only a query that
    // names the type 4 in its text, so no other plan over the invoices changes.
    out << "create index if not exists HeldInvoiceIndex on Invoice (InvoiceType) where InvoiceType = 4";
    // A void or refund reads the movements of one sale; only sales' rows are indexed.
    out << "create index if not exists SaleMovementIndex on InventoryMovement (SaleInvoiceID) "
           "where SaleInvoiceID > 0";
    return out;
}

// The steps are built at the first call and kept until the program ends, so the reference stays
// valid and callers may hold it. baseTables reads the same list, and so both always speak of the
// same steps.
const std::vector<UpgradeStep>& upgradeSteps() {
    static const std::vector<UpgradeStep> steps = buildSteps();
    return steps;
}

// Names its columns, unlike the other seed rows, so it still fits after the upgrade has added
// columns to User. The columns photo and deleted are left out and get their defaults: on a new
// file deleted is NULL until step 3103 sets it to 0. The login is always root, with access level
// 2; only the ID and the hash vary. The ID is the primary key and must be free.
QString rootUserInsert(int id, const QString& rootHash) {
    // The hash is filled in last, so a percent sign in it is not searched for further place
    // markers. Its quotes are doubled on a copy, as replace changes the string it is called on and
    // rootHash is const.
    return QStringLiteral(
               "insert into User (id,version,firstname,lastname,phone,email,dob,creationdate,staffid,"
               "login,pwd,islogin,accesslevel)  values (%1,1,'Root','access','','','','','','root','%2',0,2)")
        .arg(id)
        .arg(QString(rootHash).replace("'", "''"));
}

// Finds the user by the login and not by the ID, so it works whatever ID rootUserInsert was given.
// Every row with the login root gets the new hash; if there is none, the statement changes nothing
// and adds no user.
QString rootPasswordUpdate(const QString& rootHash) {
    // The same doubling of quotes as in rootUserInsert, so that both store the same text for the
    // same hash: ab'c is written as ab''c and stored as ab'c again.
    return "update user set pwd = '" + QString(rootHash).replace("'", "''") + "' where login = 'root'";
}

} // namespace Schema
