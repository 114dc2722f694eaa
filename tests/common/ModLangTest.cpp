// The localisable texts: English defaults, and translations by key.
#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

#include "common/ModLang.h"

namespace {

// A translator that knows one key.
class OneKeyTranslator : public QTranslator {
  public:
    // The key is kept as a QByteArray, so the comparison in translate goes by characters; two
    // const char pointers would compare by address.
    OneKeyTranslator(const char* key, QString text) : key_(key), text_(std::move(text)) {}
    // A QTranslator that has loaded no file reports itself as empty. This one answers from its two
    // members, so it has to say that it is not.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override {
        // Both the context and the key must match. The null QString for everything else tells Qt
        // that this translator has no answer, so the lookup moves on; an empty but non-null string
        // would count as a translation.
        return QByteArray(context) == "Tillvik" && key_ == sourceText ? text_ : QString();
    }

  private:
    QByteArray key_;
    QString text_;
};

TEST(ModLang, EnglishDefaultsWithoutTranslations) {
    // The order is part of the check, since the loop below compares entry by entry at the same
    // index. The keys stand here without the "ModLang." prefix that the loop adds.
    const std::vector<std::pair<QString, QString>> expected{
        {"L_Product", "Product"},
        {"L_Description", "Description"},
        {"L_Code", "Code"},
        {"L_ProductCode", "Product Code"},
        {"L_Company", "Company"},
        {"L_User", "User"},
        {"L_Refund", "Refund"},
        {"L_Report", "Report"},
        {"L_Quantity", "Quantity"},
        {"L_Discount", "Discount"},
        {"L_Total", "Total"},
        {"L_NewProduct", "New product"},
        {"L_CopyAsNewProduct", "Copy as new product"},
        {"L_Subtotal", "Subtotal"},
        {"L_Tax", "Tax"},
        {"L_StartOver", "Start Over"},
        {"L_CheckOut", "Check Out"},
        {"L_Inventory", "Inventory"},
        {"L_Barcode", "Barcode"},
        {"L_Color", "Color"},
        {"L_Size", "Size"},
        {"L_Cost", "Cost"},
        {"L_SellingPrice", "Selling Price"},
        {"L_Close", "Close"},
        {"L_Save", "Save"},
        {"L_New", "New"},
        {"L_ProductSetup", "Product setup"},
        {"L_Search", "Search"},
        {"L_Category", "Category"},
        {"L_Family", "Family"},
        {"L_CompanySetup", "Company setup"},
        {"L_Phone", "Phone"},
        {"L_Fax", "Fax"},
        {"L_Web", "Web"},
        {"L_Email", "Email"},
        {"L_Address", "Address"},
        {"L_CurrencySign", "Currency Sign"},
        {"L_RequireLoginForEverySale", "Auto logout after checkout"},
        {"L_Invoice", "Invoice"},
        {"L_Type", "Type"},
        {"L_Date", "Date"},
        {"L_Cancel", "Cancel"},
        {"L_Supplier", "Supplier"},
        {"L_Build", "Build"},
        {"L_UnitPrice", "Unit Price"},
        {"L_Created", "Created"},
        {"L_Page", "Page"},
        {"L_Payment", "Payment"},
        {"L_Change", "Change"},
        {"L_Signature", "Signature"},
        {"L_Due", "Due"},
        {"L_Ticket", "Sales Ticket"},
        {"A_Quantity", "Qty"},
        {"A_Discount", "Disc"},
        {"L_HelpedBy", "Helped by:"},
        {"L_Qty", "Qty"},
        {"L_Desc", "Desc"},
        {"L_Disc", "Disc"}};
    const auto texts = ModLang::allTexts();
    // This has to be an assertion that ends the test: the loop runs over texts but indexes
    // expected, so a longer list would read past the end of the vector.
    ASSERT_EQ(texts.size(), 58u);
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].first, "ModLang." + expected[i].first);
        EXPECT_EQ(texts[i].second, expected[i].second) << expected[i].first.toStdString();
    }
    EXPECT_EQ(ModLang::L_HelpedBy(), "Helped by:");
    EXPECT_EQ(ModLang::L_StartOver(), "Start Over");
}

TEST(ModLang, ATranslationChangesOnlyItsOwnKey) {
    OneKeyTranslator sv("ModLang.L_Qty", QString::fromUtf8("Antal"));
    QCoreApplication::installTranslator(&sv);
    EXPECT_EQ(ModLang::L_Qty(), "Antal");
    // L_Qty and A_Quantity share the English text "Qty". That this one stays put shows the
    // translation is found by key and not by the English text.
    EXPECT_EQ(ModLang::A_Quantity(), "Qty");
    EXPECT_EQ(ModLang::L_Total(), "Total");
    QCoreApplication::removeTranslator(&sv);
    // Once the translator is removed the default is back, so a text is looked up at each call and
    // not remembered from the call that returned "Antal".
    EXPECT_EQ(ModLang::L_Qty(), "Qty");
}

} // namespace
