// The page headers of the sale and refund invoices, drawn on a recording page: text and logo
// layouts, the customer block, headings by setting, frame, rule, page number and the style left.
#include <QLocale>

#include "PrintingFixture.h"

namespace {

// Draws the sale and refund forms directly, without a print job, and compares the recorded calls
// with positions worked out from the page size, the margin and measured text widths. SetUp stores
// invoice 42, form() draws it on a fresh 595 by 842 page, and at() and expectAt() look texts up on
// that page. The forms read the global Prefs while drawing, so a test has to assign its settings
// and add its customers before it draws.
class InvoiceFormTest : public PrintingFixture {
  protected:
    void SetUp() override {
        PrintingFixture::SetUp();
        Invoice inv;
        inv.InvoiceType = 0;
        storeInvoice(42, inv);
    }
    // A customer ID of 0 stands for a sale without a customer. Each call gets its own recorder, so
    // texts from an earlier form cannot satisfy a later lookup, and the caller owns it.
    std::unique_ptr<platform::RecordingGraphics> form(int customerID, int page = 1, int tableTop = 140) {
        auto g = std::make_unique<platform::RecordingGraphics>(595, 842);
        ModPrinting::drawInvoiceForm(*g, page, tableTop, 42, customerID);
        return g;
    }
    // A missing text fails the test without stopping it and prints the recorded calls. The empty
    // call returned then keeps the caller from reading through a null pointer; the checks that
    // follow may fail as well.
    static GraphicsCall at(const platform::RecordingGraphics& g, const QString& t) {
        const GraphicsCall* c = g.findText(t);
        EXPECT_NE(c, nullptr) << t.toStdString() << "\n" << g.describeAll().join("\n").toStdString();
        return c ? *c : GraphicsCall{};
    }
    static void expectAt(const platform::RecordingGraphics& g, const QString& t, int x, int y) {
        const GraphicsCall c = at(g, t);
        EXPECT_EQ(c.x, x) << t.toStdString();
        EXPECT_EQ(c.y, y) << t.toStdString();
    }
    // Formatted through the default locale, so the expected text follows the machine's date form.
    // The day and time must match the creation time the form prints.
    const QString date = QLocale().toString(QDate(2026, 3, 5), QLocale::ShortFormat);
    const QString time = QLocale().toString(QTime(14, 30), QLocale::ShortFormat);
};

TEST_F(InvoiceFormTest, TextLayoutWithoutCustomer) {
    auto g = form(0);
    const GraphicsCall title = at(*g, "Invoice");
    EXPECT_EQ(title.x, 2);
    EXPECT_EQ(title.y, 22);
    EXPECT_EQ(title.textSize, 18);
    EXPECT_FALSE(title.bold);
    // rightAt gives the x at which a text must start to end at 593, the page width of 595 less the
    // margin of 2. Size and weight must be those the text is drawn in, or the measured width is
    // off.
    expectAt(*g, "0000042", rightAt(593, "0000042", 18), 22);
    const GraphicsCall company = at(*g, "Tillvik Test Shop");
    EXPECT_TRUE(company.bold);
    EXPECT_EQ(company.textSize, 9);
    expectAt(*g, "Tillvik Test Shop", 2, 52);
    expectAt(*g, "1 Harbour Street", 2, 72);
    expectAt(*g, "555-0100", 220, 72);
    expectAt(*g, "shop@example.com", 220, 82);
    expectAt(*g, "shop.example.com", 220, 92);
    expectAt(*g, "Created " + date, rightAt(593, "Created " + date, 8), 52);
    EXPECT_EQ(g->callsOfKind(GraphicsCall::Picture).size(), 0u);
    EXPECT_EQ(g->findText("Ship To:", true), nullptr);

    // Headings in bold at T + 1.5 h + m; frame and rule in grey; the page number in bold.
    const int headY = static_cast<int>(140 + 1.5 * lineHeight(7, true) + 2);
    const GraphicsCall desc = at(*g, "Description");
    EXPECT_EQ(desc.x, 2 + 74);
    EXPECT_EQ(desc.y, headY);
    EXPECT_TRUE(desc.bold);
    EXPECT_EQ(desc.textSize, 7);
    expectAt(*g, "Product Code", 6, headY);
    expectAt(*g, "Unit Price", rightAt(593 - 170, "Unit Price", 7, true), headY);
    expectAt(*g, "Quantity", rightAt(593 - 125, "Quantity", 7, true), headY);
    expectAt(*g, "Total", rightAt(593 - 5, "Total", 7, true), headY);
    // A lookup without the second argument compares the whole text, so the heading Description
    // does not count as Disc.
    EXPECT_EQ(g->findText("Disc"), nullptr);
    const int boxHeight = static_cast<int>(2 * lineHeight(8));
    const auto boxes = g->callsOfKind(GraphicsCall::RoundRect);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].describe(),
              QString("p1 roundrect (2,142) 591x%1 arc 4x4 pen 1 #969696").arg(boxHeight));
    const auto lines = g->callsOfKind(GraphicsCall::Line);
    ASSERT_EQ(lines.size(), 1u);
    // The rule marks off the total column at 593 - 75 = 518 and runs from the lower edge of the
    // box to 842 - 2 = 840.
    EXPECT_EQ(lines[0].describe(), QString("p1 line (518,%1)-(518,840) pen 1 #969696").arg(142 + boxHeight));
    const GraphicsCall page = at(*g, "Page 1");
    EXPECT_EQ(page.x, 6);
    EXPECT_EQ(page.y, 812);
    EXPECT_TRUE(page.bold);
    // The caller goes on in size a + 8, plain, black, pen 1.
    EXPECT_EQ(g->textSize(), 8);
    EXPECT_FALSE(g->bold());
    EXPECT_EQ(g->foreColor(), QColor(Qt::black));
    EXPECT_EQ(g->penWidth(), 1);
}

TEST_F(InvoiceFormTest, TextLayoutCustomerBlockWithAndWithoutCompany) {
    addCustomer(5, "Ann", "Lee", "", "2 Quay Road");
    addCustomer(6, "Ann", "Lee", "Lee Ltd", "2 Quay Road");
    auto plain = form(5);
    expectAt(*plain, "555-0100", 170, 72);
    expectAt(*plain, "Ship To: Ann Lee", 350, 52);
    expectAt(*plain, "2 Quay Road", 350, 72);

    // Setting 1 changes the label from Ship To: to Sold To:. It is still in force for the missing
    // customer below, which is why that check looks for Sold To:.
    Prefs::Pref_ShippmentType = 1;
    auto withCompany = form(6);
    // The company takes the label's line and the person's name moves to 72, so the address starts
    // 10 lower, at 82.
    expectAt(*withCompany, "Sold To: Lee Ltd", 350, 52);
    expectAt(*withCompany, "Ann Lee", 350, 72);
    expectAt(*withCompany, "2 Quay Road", 350, 82);

    // A customer ID whose row is gone: no block, the contact column stays at 170.
    auto missing = form(99);
    expectAt(*missing, "555-0100", 170, 72);
    EXPECT_EQ(missing->findText("Sold To:", true), nullptr);
}

TEST_F(InvoiceFormTest, LogoLayoutScalesThePictureAndStacksTheAddress) {
    Prefs::Pref_PrintCompanyLogo = true;
    auto noLogo = form(0); // no picture loaded: the text layout
    expectAt(*noLogo, "Tillvik Test Shop", 2, 52);

    // The picture is drawn at half its size, 100 by 25, and centred: (595 - 100) / 2 = 247.5, cut
    // to 247.
    Prefs::CompanyLogo = QImage(200, 50, QImage::Format_RGB32);
    Prefs::Pref_ShippmentType = 2;
    Prefs::Pref_CustomInvoiceShippment = "Deliver to";
    // The address is split at its line breaks and each part trimmed: the blanks around Harbour
    // Side must be gone, or the lookup by whole text finds nothing.
    addCustomer(6, "Ann", "Lee", "Lee Ltd", "2 Quay Road\n Harbour Side \nSeatown");
    auto g = form(6);
    const auto pictures = g->callsOfKind(GraphicsCall::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].describe(), "p1 picture (247,12) 100x25 of 200x50");
    expectAt(*g, "Tillvik Test Shop", 2, 42);
    expectAt(*g, "1 Harbour Street", 2, 62);
    expectAt(*g, "555-0100", 2, 102);
    expectAt(*g, "shop@example.com", 2, 112);
    expectAt(*g, "shop.example.com", 2, 122);
    const QString created = "Created " + date + " " + time;
    expectAt(*g, created, rightAt(593, created, 8), 62);
    expectAt(*g, "Deliver to Lee Ltd", rightAt(593, "Deliver to Lee Ltd", 8), 82);
    expectAt(*g, "Ann Lee", rightAt(593, "Ann Lee", 8), 92);
    expectAt(*g, "2 Quay Road", rightAt(593, "2 Quay Road", 8), 102);
    expectAt(*g, "Harbour Side", rightAt(593, "Harbour Side", 8), 113);
    expectAt(*g, "Seatown", rightAt(593, "Seatown", 8), 124);
}

TEST_F(InvoiceFormTest, TitleNumberAndHeadingsBySetting) {
    struct Case {
        int type;
        QString title;
    };
    Prefs::Pref_CustomInvoiceName = "Bill";
    Prefs::Pref_InvoicePrefix = "INV";
    for (const Case& c : {Case{0, "Invoice"}, Case{1, "Sales Ticket"}, Case{2, "Bill"}, Case{3, ""}}) {
        Prefs::Pref_InvoiceType = c.type;
        auto g = form(0);
        // The title is the first text drawn and the number the second. Type 3 still draws its
        // title, as an empty text, so the number keeps its index.
        EXPECT_EQ(g->texts()[0].text, c.title);
        EXPECT_EQ(g->texts()[1].text, "INV-0000042");
    }
    Prefs::Pref_PrintProductCode = false;
    Prefs::Pref_PrintProductSize = true;
    Prefs::Pref_PrintProductColor = true;
    Prefs::Pref_PrintUnitPrice = false;
    Prefs::Pref_PrintQuantity = false;
    Prefs::Pref_PrintDiscountValue = true;
    auto g = form(0, 3, 130);
    const int headY = static_cast<int>(130 + 1.5 * lineHeight(7, true) + 2);
    // With the code column off, the description moves to the left edge, 2 + 4 = 6. Size then
    // stands at 6 + 245 = 251 and colour at 6 + 200 = 206.
    expectAt(*g, "Description", 6, headY);
    expectAt(*g, "Size", 251, headY);
    expectAt(*g, "Color", 206, headY);
    expectAt(*g, "Disc", rightAt(593 - 80, "Disc", 7, true), headY);
    EXPECT_EQ(g->findText("Product Code"), nullptr);
    EXPECT_EQ(g->findText("Unit Price"), nullptr);
    EXPECT_EQ(g->findText("Quantity"), nullptr);
    expectAt(*g, "Page 3", 6, 812);
}

TEST_F(InvoiceFormTest, RefundFormLayoutAndMargin) {
    Prefs::Pref_PrintMargin = 30;
    auto g = std::make_unique<platform::RecordingGraphics>(595, 842);
    ModPrinting::drawInvoiceRefundForm(*g, 2, 130, 42, 0);
    // With a margin of 30 the right edge is 565, and the baselines move down as well: the title
    // stands at 20 + 30 = 50 and the box top at 130 + 30 = 160.
    const int r = 595 - 30;
    expectAt(*g, "Invoice (Refund)", 30, 50);
    expectAt(*g, "0000042", rightAt(r, "0000042", 18), 50);
    expectAt(*g, "Tillvik Test Shop", 30, 80);
    const GraphicsCall user = at(*g, "Ann Cashier");
    EXPECT_EQ(user.x, 200); // the second column is not moved by the margin
    EXPECT_EQ(user.y, 80);
    EXPECT_TRUE(user.italic);
    expectAt(*g, "555-0100", 200, 100);
    expectAt(*g, "shop.example.com", 200, 120);
    expectAt(*g, "Created " + date, rightAt(r, "Created " + date, 8), 100);
    const int headY = static_cast<int>(130 + (lineHeight(7, true) / 2) * 3 + 30);
    expectAt(*g, "Product Code", 34, headY);
    expectAt(*g, "Description", 104, headY);
    expectAt(*g, "Color", 384, headY);
    expectAt(*g, "Qty", rightAt(r - 80, "Qty", 7, true), headY);
    expectAt(*g, "Total", rightAt(r - 5, "Total", 7, true), headY);
    const int boxHeight = static_cast<int>(2 * lineHeight(8));
    EXPECT_EQ(g->callsOfKind(GraphicsCall::RoundRect)[0].describe(),
              QString("p1 roundrect (30,160) 535x%1 arc 4x4 pen 1 #969696").arg(boxHeight));
    EXPECT_EQ(g->callsOfKind(GraphicsCall::Line)[0].describe(),
              QString("p1 line (490,%1)-(490,812) pen 1 #969696").arg(160 + boxHeight));
    expectAt(*g, "Page 2", 34, 812);
    EXPECT_EQ(g->textSize(), 8);
    EXPECT_FALSE(g->bold());
    EXPECT_FALSE(g->italic());

    // No title for an unknown document type, and no date line without the invoice row.
    Prefs::Pref_InvoiceType = 7;
    auto bare = std::make_unique<platform::RecordingGraphics>(595, 842);
    // The number is made from the ID passed in, so it is printed even though invoice 4242 has no
    // row.
    ModPrinting::drawInvoiceRefundForm(*bare, 1, 130, 4242, 0);
    EXPECT_EQ(bare->findText("(Refund)", true), nullptr);
    EXPECT_EQ(bare->findText("Created", true), nullptr);
    EXPECT_NE(bare->findText("0004242"), nullptr);
}

} // namespace
