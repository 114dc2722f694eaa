// The localisable texts of captions, column headings and printed labels: each function gives
// the text for the user's language, or its English default. The key of L_Total is
// "ModLang.L_Total".
#pragma once

#include <QString>
#include <utility>
#include <vector>

// name, English default; in the module's order.
#define MODLANG_TEXTS(X)                                                                                     \
    X(L_Product, "Product")                                                                                  \
    X(L_Description, "Description")                                                                          \
    X(L_Code, "Code")                                                                                        \
    X(L_ProductCode, "Product Code")                                                                         \
    X(L_Company, "Company")                                                                                  \
    X(L_User, "User")                                                                                        \
    X(L_Refund, "Refund")                                                                                    \
    X(L_Report, "Report")                                                                                    \
    X(L_Quantity, "Quantity")                                                                                \
    X(L_Discount, "Discount")                                                                                \
    X(L_Total, "Total")                                                                                      \
    X(L_NewProduct, "New product")                                                                           \
    X(L_CopyAsNewProduct, "Copy as new product")                                                             \
    X(L_Subtotal, "Subtotal")                                                                                \
    X(L_Tax, "Tax")                                                                                          \
    X(L_StartOver, "Start Over")                                                                             \
    X(L_CheckOut, "Check Out")                                                                               \
    X(L_Inventory, "Inventory")                                                                              \
    X(L_Barcode, "Barcode")                                                                                  \
    X(L_Color, "Color")                                                                                      \
    X(L_Size, "Size")                                                                                        \
    X(L_Cost, "Cost")                                                                                        \
    X(L_SellingPrice, "Selling Price")                                                                       \
    X(L_Close, "Close")                                                                                      \
    X(L_Save, "Save")                                                                                        \
    X(L_New, "New")                                                                                          \
    X(L_ProductSetup, "Product setup")                                                                       \
    X(L_Search, "Search")                                                                                    \
    X(L_Category, "Category")                                                                                \
    X(L_Family, "Family")                                                                                    \
    X(L_CompanySetup, "Company setup")                                                                       \
    X(L_Phone, "Phone")                                                                                      \
    X(L_Fax, "Fax")                                                                                          \
    X(L_Web, "Web")                                                                                          \
    X(L_Email, "Email")                                                                                      \
    X(L_Address, "Address")                                                                                  \
    X(L_CurrencySign, "Currency Sign")                                                                       \
    X(L_RequireLoginForEverySale, "Auto logout after checkout")                                              \
    X(L_Invoice, "Invoice")                                                                                  \
    X(L_Type, "Type")                                                                                        \
    X(L_Date, "Date")                                                                                        \
    X(L_Cancel, "Cancel")                                                                                    \
    X(L_Supplier, "Supplier")                                                                                \
    X(L_Build, "Build")                                                                                      \
    X(L_UnitPrice, "Unit Price")                                                                             \
    X(L_Created, "Created")                                                                                  \
    X(L_Page, "Page")                                                                                        \
    X(L_Payment, "Payment")                                                                                  \
    X(L_Change, "Change")                                                                                    \
    X(L_Signature, "Signature")                                                                              \
    X(L_Due, "Due")                                                                                          \
    X(L_Ticket, "Sales Ticket")                                                                              \
    X(A_Quantity, "Qty")                                                                                     \
    X(A_Discount, "Disc")                                                                                    \
    X(L_HelpedBy, "Helped by:")                                                                              \
    X(L_Qty, "Qty")                                                                                          \
    X(L_Desc, "Desc")                                                                                        \
    X(L_Disc, "Disc")

namespace ModLang {

// Turns one row of the list into a declaration: X(L_Total, "Total") becomes QString L_Total(); and
// the default text is dropped here. The definition made from the same row in ModLang.cpp uses it,
// so the two macros must agree on the return type and the empty parameter list. The semicolon
// belongs to this macro because the rows of the list have no separator between them. The name is
// also turned into the look-up key there, so renaming a row changes its key as well as the
// function, and a translation stored under the old key is no longer asked for.
#define MODLANG_DECLARE(name, text) QString name();
// Expands every row into its declaration, so a row added to the list is declared here, defined in
// ModLang.cpp and returned by allTexts with no other edit. A name may stand in the list only once:
// a repeated declaration would compile, but the second function body in ModLang.cpp would not.
// Defaults may repeat, since the key comes from the name: A_Quantity and L_Qty both default to
// "Qty" yet are looked up separately. Each default has to be a plain string literal, because the
// definition wraps it in QStringLiteral. Each call asks the look-up again; these functions keep no
// text of their own.
MODLANG_TEXTS(MODLANG_DECLARE)
#undef MODLANG_DECLARE

// Every text as (key, current text), in the module's order; the company setup and tests list them.
std::vector<std::pair<QString, QString>> allTexts();

} // namespace ModLang
