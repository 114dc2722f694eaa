// The looks of the register's shadow buttons: green actions, the orange Pay, the red Start
// Over, the dark top bar and the small green buttons of the history, customer and shortcut pages.
#include <QColor>
#include <optional>

#include "common/ModLang.h"
#include "common/ccShadowButton.h"
#include "register/PosWindow_Behaviour.h"

namespace {

// One button's look; an empty optional leaves the control's default in place.
struct ButtonStyle {
    // Passed as it stands to w.control in styleButtons, so it has to match the control's name; a
    // row for which no ccShadowButton comes back is skipped without a message.
    const char* name;
    QString caption;
    // Colours are written as 0xRRGGBB with no alpha byte. QColor's QRgb constructor ignores alpha,
    // so 0x53BC1D still comes out opaque.
    QRgb face;
    QRgb highlight;
    std::optional<QRgb> shadow;
    std::optional<QRgb> textColor;
    // Unlike the optional members, the help tag and the font are handed to the control for every
    // row, so an empty help tag is still passed to setHelpTag.
    QString helpTag;
    QString font;
    std::optional<int> size;
    std::optional<int> corners;
};

// Shared by the Login row, the discount and check-out rows and every pageButton, so a change here
// recolours all of them together.
constexpr QRgb kGreen = 0x53BC1D;
constexpr QRgb kGreenDark = 0x4BAA19;
constexpr QRgb kTopFace = 0x454545;
constexpr QRgb kTopHighlight = 0x696969;

// A green button of the history, customer and shortcut pages.
ButtonStyle pageButton(const char* name, const QString& caption, QRgb textColor = 0xFFFFFF,
                       const QString& font = QStringLiteral("Arial")) {
    // The values fill ButtonStyle by position, so this list must follow the order of its members.
    // The closing 11 and 12 are the font size and the corner weight, and kGreenDark serves as both
    // highlight and shadow.
    return {name, caption, kGreen, kGreenDark, kGreenDark, textColor, QString(), font, 11, 12};
}

// A dark top-bar button: face, highlight, caption, help tag and font only.
ButtonStyle topButton(const char* name, const QString& caption, const QString& helpTag) {
    // The four empty braces fall on shadow, textColor, size and corners, the optional members;
    // styleButtons then makes no call for them and the control keeps its own values.
    return {name, caption, kTopFace, kTopHighlight, {}, {}, helpTag, QStringLiteral("Arial"), {}, {}};
}

} // namespace

// The table is built afresh on each call, so captions taken from ModLang are the ones it returns
// at that moment. Rows are independent of one another and their order does not matter.
void posbehaviour::styleButtons(PosWindow& w) {
    const ButtonStyle styles[] = {
        {"cmdLogin", "Login", kGreen, kGreenDark, kGreenDark, {}, QString(), "Arial", 14, 12},
        {"cmdPay", "Pay", 0xF28E0F, 0xF28E0F, 0xF28E0F, 0xFFFFFF, QString(), "Arial", 18, 25},
        {"cmdStartOver", ModLang::L_StartOver(), 0xDF2814, 0xDF3321, 0xDE2713, 0xFFFFFF, QString(), "Arial",
         20, 25},
        {"cmdDiscount", ModLang::L_Discount(), kGreen, 0x54C21A, 0x4DBC15, 0xFFFFFF, QString(), "Arial", 11,
         15},
        {"cmdDiscountReset", "Reset", kGreen, 0x54C21A, 0x4DBC15, 0xFFFFFF, QString(), "Arial", 11, 15},
        {"cmdDiscountClose", ModLang::L_Close(), kGreen, 0x54C21A, 0x4DBC15, 0xFFFFFF, QString(), "Arial", 11,
         15},
        {"cmdCheckOut", ModLang::L_CheckOut(), kGreen, 0x54C21A, 0x4DBC15, 0xFFFFFF, QString(), "Arial", 20,
         25},
        topButton("cmdLogout", "Logout", QString()),
        topButton("cmdProduct", ModLang::L_Product(), "Product Setup"),
        topButton("cmdSupplier", ModLang::L_Supplier(), "Supplier Setup"),
        topButton("cmdPO", "P.O.", "Purchase Order"),
        topButton("cmdCompanySetup", ModLang::L_Company(), ModLang::L_Company()),
        topButton("cmdReport", ModLang::L_Report(), ModLang::L_Report()),
        topButton("cmdUserSetup", ModLang::L_User(), ModLang::L_User()),
        topButton("cmdSave", "Hold Invoice", "Put invoice on hold"),
        topButton("cmdFindInvoice", "Find Invoice", "Find Invoice"),
        topButton("cmdRefund", ModLang::L_Refund(), ModLang::L_Refund()),
        topButton("cmdCustomer", "Customer", "Find or Create Customer Record"),
        pageButton("cmdShowSavedInvoice", "Show on hold invoice"),
        pageButton("cmdShowTodayInvoice", "Show today's invoice"),
        pageButton("cmdShowRecentInvoice", "Show recent invoice", 0xFFFFFF, "System"),
        pageButton("cmdPrintInvoice", "Print"),
        pageButton("cmdMarkRefundItem", "Mark refund item", 0xFFFFFF, "System"),
        pageButton("cmdResumeInvoice", "Resume"),
        pageButton("cmdVoidInvoice", "Void"),
        pageButton("cmdBackDate", "Back Date"),
        pageButton("cmdCustomerAttachToInvoice", "Attach to invoice"),
        pageButton("cmdCustomerNewCustomer", "New customer"),
        pageButton("cmdCustomerEdit", "Edit"),
        pageButton("cmdCustomerShowRelatedInvoices", "Show Invoices"),
        pageButton("cmdCustomerAdd", "Save", 0x000000),
        pageButton("cmdCustomerDelete", "Delete", 0x000000),
        pageButton("cmdCustomerCancel", "Cancel", 0x000000),
        pageButton("cmdRemoveShortcutList", "Remove", 0xFFFFFF, "System"),
    };
    // Each row is applied in full before the next one. A missing control ends only its own row, so
    // the remaining buttons still get their looks.
    for (const ButtonStyle& s : styles) {
        auto* b = w.control<ccShadowButton>(s.name);
        if (!b)
            continue;
        b->setButtonName(s.caption);
        b->setButtonColor(QColor(s.face));
        b->setHighLightColor(QColor(s.highlight));
        // The optional tests ask whether a value was given, not whether it is non-zero. The Save,
        // Delete and Cancel rows of the customer page give 0x000000 as text colour, and that black
        // is applied.
        if (s.shadow)
            b->setShadowColor(QColor(*s.shadow));
        if (s.textColor)
            b->setFontColor(QColor(*s.textColor));
        b->setHelpTag(s.helpTag);
        b->setFontName(s.font);
        if (s.size)
            b->setFontSize(*s.size);
        // Pay carries 25 here and the page buttons 12, while a top-bar button has no value and
        // skips the call.
        if (s.corners)
            b->setOvalWeight(*s.corners);
    }
}
