// Printing a stored purchase order through the page graphics layer, within the shop's print
// margin on the paper the job has: a header on every page (company, supplier, terms, creation
// date, column headings), one row per line that is not void, page breaks, and on the last page
// the total of the printed amounts and a signature line. A receipt roll is refused.
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/ModLang.h"
#include "common/ModUtil.h"
#include "model/Supplier.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/PageGraphics.h"
#include "printing/ModPrinting_Internal.h"
#include "products/ProductWindow.h"

namespace Prefs = ModAppProperties;
using ModPrinting::detail::breakRuleBehind;
using ModPrinting::detail::drawFitted;
using ModPrinting::detail::drawLabelAndAmount;
using ModPrinting::detail::drawOnTwoLines;
using ModPrinting::detail::drawRight;
using ModPrinting::detail::kColumnGap;
using ModPrinting::detail::rightAlignedX;
using ModPrinting::detail::widestText;

namespace {

constexpr char kMoney[] = "-###,###,##0.00";
const QColor kRule(150, 150, 150);

platform::Database& db() {
    return *App::instance()->posDB;
}

// What one page size asks of the layout.
struct POLayout {
    bool landscape = false;
    int rowFactor = 6;
    int bottomReserve = 130;
    int firstRowY = 240;
    int tableY = 200;
    enum { Rule, RuleRaised, NoRule } separator = NoRule;
};

POLayout layoutFor(const QString& pageSize) {
    POLayout l;
    if (pageSize.compare("A4", Qt::CaseInsensitive) == 0) {
        l.separator = POLayout::Rule;
    } else if (pageSize.compare("A5", Qt::CaseInsensitive) == 0) {
        l.landscape = true;
        l.rowFactor = 3;
        l.bottomReserve = 110;
        l.firstRowY = 230;
        l.separator = POLayout::RuleRaised;
    }
    return l;
}

// Room kept between two columns of the line table, in points.
constexpr int kGap = 4;

// One line of the order as it prints: the four texts and the three numbers.
struct PORow {
    QString code, description, size, colour, price, quantity, amount;
};

// The columns of the line table, laid out for the page and the order's own texts. Each text
// column is a left edge and a room; each number column a right edge. The amount rule stands
// left of the amounts. On paper too narrow for the four texts side by side with their longest
// words whole, the table is stacked: the texts stand one under the other from the code's edge,
// the first line in the room left of the prices (textRoom) and the lines after it across the
// whole width (fullRoom), under the numbers.
struct POColumns {
    int codeX = 10, descX = 100, sizeX = 0, colourX = 0;
    double codeRoom = 0, descRoom = 0, sizeRoom = 0, colourRoom = 0;
    int priceRight = 0, qtyRight = 0, amountRight = 0, amountRule = 0;
    bool stacked = false;
    double textRoom = 0, fullRoom = 0;
    // The longest word of any text of the rows, which must print whole, and whether the number
    // columns fit across the page at all.
    double longestWord = 0;
    bool numbersFit = true;
};

// The widest of the texts, whole (words == false) or its widest word, in the current style, up
// to the next whole point.
double widest(const platform::PageGraphics& g, const QStringList& texts, bool words) {
    return std::ceil(widestText(g, texts, words));
}

// The headings of the line table.
PORow headings() {
    return {ModLang::L_ProductCode(),
            ModLang::L_Description(),
            ModLang::L_Size(),
            ModLang::L_Color(),
            ModLang::L_UnitPrice(),
            "Qty",
            "Amount"};
}

// A stacked row's size and colour on one line, each named, since no heading stands over them.
QString stackedDetails(const PORow& r) {
    QStringList parts;
    if (!r.size.isEmpty())
        parts << ModLang::L_Size() + " " + r.size;
    if (!r.colour.isEmpty())
        parts << ModLang::L_Color() + " " + r.colour;
    return parts.join("   ");
}

// Lays the columns out for the rows. The numbers print whole on one line: each number column is
// as wide as its widest number or heading, the amounts end at the right margin and the others
// keep their places left of them as far as their numbers allow. The texts share the room left
// of the prices: the code at the left margin, the description, the size, and the colour beside
// the prices. Where every word fits the usual places (the description at 100, the size 246 and
// the colour 206 points from the right edge) they keep them; otherwise a column whose widest
// word is wider takes the room it needs from the description, down to the description's own
// widest word. Where even that leaves a word too little room, the table is stacked, so that no
// word of a code, description, size or colour ever breaks.
POColumns layColumns(platform::PageGraphics& g, const std::vector<PORow>& rows) {
    const PORow head = headings();
    QStringList codes{}, descriptions{}, sizes{}, colours{}, prices{}, quantities{}, amounts{}, details{};
    for (const PORow& r : rows) {
        codes << r.code;
        descriptions << r.description;
        sizes << r.size;
        colours << r.colour;
        prices << r.price;
        quantities << r.quantity;
        amounts << r.amount;
        details << stackedDetails(r);
    }
    g.setBold(true);
    g.setTextSize(7);
    const auto headWidth = [&](const QString& text, bool words) { return widest(g, {text}, words); };
    const double headPrice = headWidth(head.price, false), headQty = headWidth(head.quantity, false),
                 headAmount = headWidth(head.amount, false), headCode = headWidth(head.code, true),
                 headSize = headWidth(head.size, true), headColour = headWidth(head.colour, true),
                 headDesc = headWidth(head.description, true);
    g.setBold(false);
    g.setTextSize(8);
    const int w = g.width();
    POColumns c;
    c.amountRight = w - 6;
    const double amountWidth = std::max(widest(g, amounts, false), headAmount);
    const double qtyWidth = std::max(widest(g, quantities, false), headQty);
    const double priceWidth = std::max(widest(g, prices, false), headPrice);
    // The least each text column takes: its widest word.
    const double codeWord = std::max(widest(g, codes, true), headCode);
    const double sizeWord = std::max(widest(g, sizes, true), headSize);
    const double colourWord = std::max(widest(g, colours, true), headColour);
    const double descWord = std::max(widest(g, descriptions, true), headDesc);
    c.longestWord = widest(g, codes + descriptions + details, true);
    // The numbers at their usual places; or, on paper too narrow for those to leave the texts
    // their widest words, each number column only as far from the next as it needs.
    int textEnd = 0;
    double room = 0;
    bool narrow = false;
    for (const bool tight : {false, true}) {
        narrow = tight;
        c.amountRule = static_cast<int>(c.amountRight - amountWidth - kGap);
        if (!tight)
            c.amountRule = std::min(w - 76, c.amountRule);
        c.qtyRight = c.amountRule - (tight ? kGap : 10);
        const int qtyLeft = static_cast<int>(c.qtyRight - qtyWidth);
        c.priceRight = tight ? qtyLeft - 2 * kGap : std::min(c.qtyRight - 40, qtyLeft - 2 * kGap);
        textEnd = static_cast<int>(c.priceRight - priceWidth) - kGap;
        room = textEnd - c.codeX - 3 * kGap;
        if (room >= codeWord + sizeWord + colourWord + descWord)
            break;
    }
    c.textRoom = std::max(0, textEnd - c.codeX);
    c.fullRoom = c.amountRight - c.codeX;
    c.numbersFit = textEnd >= c.codeX;
    if (room < codeWord + sizeWord + colourWord + descWord) {
        c.stacked = true;
        c.codeRoom = c.descRoom = c.sizeRoom = c.colourRoom = c.textRoom;
        c.descX = c.sizeX = c.colourX = c.codeX;
        return c;
    }
    double code = std::max(90.0 - kGap, codeWord);
    double size = std::max(40.0 - kGap, sizeWord);
    double colour = std::max(static_cast<double>(textEnd - (w - 206)), colourWord);
    double desc = room - code - size - colour;
    // The usual widths give back what they hold beyond their widest words, until the description
    // holds its own widest word.
    for (double* column : {&size, &code, &colour}) {
        const double least = column == &code ? codeWord : column == &size ? sizeWord : colourWord;
        const double take = std::clamp(descWord - desc, 0.0, *column - least);
        *column -= take;
        desc += take;
    }
    // On narrow paper the texts beside the description keep their widest words and the
    // description takes the rest, so that it breaks into as few lines as it can.
    if (narrow) {
        code = codeWord;
        size = sizeWord;
        colour = colourWord;
        desc = room - code - size - colour;
    }
    c.codeRoom = code;
    c.descX = static_cast<int>(c.codeX + code + kGap);
    c.descRoom = desc;
    c.sizeX = static_cast<int>(c.descX + desc + kGap);
    c.sizeRoom = size;
    c.colourX = static_cast<int>(c.sizeX + size + kGap);
    c.colourRoom = textEnd - c.colourX;
    return c;
}

// One row laid out: its texts, each a line at a left edge, and the line the numbers stand on.
struct LaidRow {
    struct Line {
        QString text;
        int x = 0;
        int line = 0;
    };
    std::vector<Line> texts;
    int lines = 1;
    int numbersLine = 0;
};

// The lines of a row's texts, in the current style. Side by side each text wraps within its
// column. Stacked, the code comes first, beside the numbers where it fits left of the prices,
// else across the width above them, with the description's first line beside them; then the
// description and the size and colour, across the width.
LaidRow layRow(const platform::PageGraphics& g, const PORow& r, const POColumns& c) {
    LaidRow laid;
    if (!c.stacked) {
        for (const auto& [text, x, room] : {std::tuple{&r.code, c.codeX, c.codeRoom},
                                            std::tuple{&r.description, c.descX, c.descRoom},
                                            std::tuple{&r.size, c.sizeX, c.sizeRoom},
                                            std::tuple{&r.colour, c.colourX, c.colourRoom}}) {
            const QStringList lines = g.wrappedLines(*text, room);
            for (qsizetype i = 0; i < lines.size(); ++i)
                laid.texts.push_back({lines[i], x, static_cast<int>(i)});
            laid.lines = std::max(laid.lines, static_cast<int>(lines.size()));
        }
        return laid;
    }
    int line = 0;
    // A text from the next line on: its first line within `first` points where all its words
    // fit there, the rest across the width. Gives whether it began within `first`.
    const auto add = [&](const QString& text, double first) {
        if (text.trimmed().isEmpty())
            return false;
        QString rest = text;
        bool began = false;
        if (first > 0 && widestText(g, {text}, true) <= first) {
            const QString head = g.wrappedLines(text, first).value(0);
            laid.texts.push_back({head, c.codeX, line++});
            rest = text.mid(head.size()).trimmed();
            began = true;
        }
        if (!rest.isEmpty())
            for (const QString& l : g.wrappedLines(rest, c.fullRoom))
                laid.texts.push_back({l, c.codeX, line++});
        return began;
    };
    if (add(r.code, c.textRoom)) {
        add(r.description, 0);
    } else {
        // The numbers under the code, beside the description's first line where its words fit
        // there, else on a line of their own.
        laid.numbersLine = line;
        if (widestText(g, {r.description}, true) > c.textRoom || r.description.trimmed().isEmpty())
            ++line;
        add(r.description, c.textRoom);
    }
    add(stackedDetails(r), 0);
    laid.lines = std::max(line, laid.numbersLine + 1);
    return laid;
}

// The row's texts line under line `step` apart from baseline y, and its three numbers. A line
// that runs under the amounts breaks the amount column's rule behind it.
void drawRow(platform::PageGraphics& g, const PORow& r, const LaidRow& laid, const POColumns& c, int y,
             int step) {
    for (const LaidRow::Line& t : laid.texts) {
        const int lineY = y + t.line * step;
        if (t.x + g.stringWidth(t.text) >= c.amountRule - 1)
            breakRuleBehind(g, c.amountRule, lineY);
        g.drawString(t.text, t.x, lineY);
    }
    const int numbersY = y + laid.numbersLine * step;
    drawRight(g, r.price, c.priceRight, numbersY);
    drawRight(g, r.quantity, c.qtyRight, numbersY);
    drawRight(g, r.amount, c.amountRight, numbersY);
}

// The headings in the current style: the texts kept to their columns (cut with "…" where a word
// is too long), the numbers' headings whole. Stacked, one heading names the code and the
// description, in the room up to the price heading.
void drawHeadings(platform::PageGraphics& g, const POColumns& c, int y) {
    const PORow head = headings();
    if (c.stacked) {
        const double room = rightAlignedX(g, head.price, c.priceRight) - kColumnGap - c.codeX;
        const QString both = head.code + " / " + head.description;
        drawFitted(g, g.stringWidth(both) <= room ? both : head.code, c.codeX, y, room);
    } else {
        drawFitted(g, head.code, c.codeX, y, c.codeRoom);
        drawFitted(g, head.description, c.descX, y, c.descRoom);
        drawFitted(g, head.size, c.sizeX, y, c.sizeRoom);
        drawFitted(g, head.colour, c.colourX, y, c.colourRoom);
    }
    drawRight(g, head.price, c.priceRight, y);
    drawRight(g, head.quantity, c.qtyRight, y);
    drawRight(g, head.amount, c.amountRight, y);
}

// The order's row as its header prints it.
struct POOrder {
    QString paymentTerms, shippingTerms, condition, deliveryDate;
    int supplierID = 0;
    QDateTime created = platform::currentDateTime();
};

POOrder readOrder(int poID) {
    POOrder o;
    if (auto rs = db().sqlSelect("Select * from PO where id = ?", {poID}); rs && !rs->eof()) {
        o.paymentTerms = rs->field("paymentTerms").stringValue();
        o.shippingTerms = rs->field("shippingTerms").stringValue();
        o.condition = rs->field("condition").stringValue();
        o.deliveryDate = rs->field("deliveryDate").stringValue();
        o.supplierID = rs->field("supplierID").integerValue();
        if (rs->field("creationDate").dateValue().isValid())
            o.created = rs->field("creationDate").dateValue();
    }
    return o;
}

// The form's page: the printable area less the shop's print margin on every side. It draws on
// the job's page, so the form's places count from the margin and its width and height are the
// room between the margins.
class MarginedPage : public platform::PageGraphics {
  public:
    MarginedPage(platform::PageGraphics& paper, int margin)
        : PageGraphics(paper.width() - 2 * margin, paper.height() - 2 * margin), paper_(paper), m_(margin) {}

  protected:
    void doDrawString(const QString& text, int x, int y) override {
        style();
        paper_.drawString(text, x + m_, y + m_);
    }
    void doDrawLine(int x1, int y1, int x2, int y2) override {
        style();
        paper_.drawLine(x1 + m_, y1 + m_, x2 + m_, y2 + m_);
    }
    void doDrawRect(int x, int y, int w, int h, int arcWidth, int arcHeight, bool filled) override {
        style();
        if (filled)
            paper_.fillRect(x + m_, y + m_, w, h);
        else if (arcWidth > 0 || arcHeight > 0)
            paper_.drawRoundRect(x + m_, y + m_, w, h, arcWidth, arcHeight);
        else
            paper_.drawRect(x + m_, y + m_, w, h);
    }
    void doDrawPicture(const QImage& picture, int x, int y, int w, int h) override {
        paper_.drawPicture(picture, x + m_, y + m_, w, h);
    }
    void doNextPage() override { paper_.nextPage(); }
    bool doFinish() override { return true; }

  private:
    void style() {
        paper_.setFontFace(fontFace());
        paper_.setTextSize(textSize());
        paper_.setBold(bold());
        paper_.setItalic(italic());
        paper_.setForeColor(foreColor());
        paper_.setPenSize(penWidth(), penHeight());
    }
    platform::PageGraphics& paper_;
    int m_;
};

// The least room the form keeps between its margins: a larger margin is made smaller on paper
// that could not hold the form within it.
constexpr int kLeastFormWidth = 280;

int marginFor(const platform::PageGraphics& paper) {
    const int across = std::min(paper.width(), paper.height());
    return std::clamp(Prefs::Pref_PrintMargin, 0, std::max(0, (across - kLeastFormWidth) / 2));
}

// Whether the order laid out within its margin can be read on the paper: its number columns side
// by side across the page, every word of its texts whole within the width, and its tallest row on
// one page between the top of the rows (under the header the later pages carry) and the foot,
// where a row may reach down to rowsEnd and must start above rowsStartEnd. Stacked rows let it
// print on pages smaller than the invoices need (A6 either way).
bool poReadable(const POColumns& c, int tallestRow, int rowsTop, int rowsEnd, int rowsStartEnd) {
    return c.numbersFit && c.longestWord <= c.fullRoom && rowsTop <= rowsStartEnd &&
           rowsTop + tallestRow <= rowsEnd;
}

// A page lower than this many points takes the header's lines one under the other from the
// title down, instead of at their usual places, so that rows still find room under it.
constexpr int kShortPage = 400;
// Paper narrower than this many points between the margins takes the terms under the shop and
// the supplier instead of beside them.
constexpr int kThreeBlocks = 400;

// Room kept between two blocks of the header, in points.
constexpr int kBlockGap = 8;

// One text of a header block: its usual baseline (0: under the text before it), size and style.
struct HeaderText {
    QString text;
    int usualY = 0;
    int size = 8;
    bool bold = false;
};

// The usual baselines of the blocks, or on a short page the same lines closer together.
int placeOf(int usualY, bool shortPage) {
    if (!shortPage || usualY == 0)
        return usualY;
    return usualY == 50 ? 38 : usualY == 115 ? 90 : usualY - 20;
}

// A block of the header from x within room: each text wrapped, each line at its usual baseline
// moved down by shift, or under the line before it where that reaches lower. With draw it is
// drawn, leaving out the lines that would reach `limit`. Returns the lowest baseline (0 for an
// empty block).
int flowBlock(platform::PageGraphics& g, const std::vector<HeaderText>& texts, int x, double room, int shift,
              bool shortPage, bool draw, int limit) {
    int last = 0;
    for (const HeaderText& t : texts) {
        if (t.text.trimmed().isEmpty())
            continue;
        g.setTextSize(t.size);
        g.setBold(t.bold);
        const int step = static_cast<int>(std::ceil(g.textHeight()));
        const int usual = placeOf(t.usualY, shortPage);
        int y = std::max(usual > 0 ? usual + shift : 0, last > 0 ? last + step : shift + 38);
        for (const QString& line : g.wrappedLines(t.text.trimmed(), room)) {
            if (draw && y + step / 4 >= limit)
                return last;
            if (draw)
                g.drawString(line, x, y);
            last = y;
            y += step;
        }
    }
    g.setBold(false);
    g.setTextSize(8);
    return last;
}

// An address as header texts: its first line at the usual baseline, the others under it.
void addAddress(std::vector<HeaderText>& texts, const QString& address, int usualY) {
    static const QRegularExpression lineEnd("\\r\\n|\\r|\\n");
    for (const QString& line : address.split(lineEnd))
        if (!line.trimmed().isEmpty()) {
            texts.push_back({line, usualY});
            usualY = 0;
        }
}

// The header of a page above the created line: the title and the order number, the shop, the
// supplier and the terms. Each block keeps to its column and wraps there, so every value prints
// whole: side by side at 6, 210 and 420 points in, moved in on paper narrower than that holds;
// on narrower paper still the terms go under the other two.
struct POHeader {
    const POOrder& order;
    const Supplier* supplier; // null: the supplier row is gone, its block is left out
    int poID = 0;

    // Draws it (draw) or only measures it, whole or (full false) its title line only; returns
    // the lowest baseline.
    int lay(platform::PageGraphics& g, bool draw, int limit, bool full) const {
        const int w = g.width();
        const bool shortPage = g.height() < kShortPage;
        g.setBold(false);
        g.setTextSize(18);
        const QString number = ModUtil::formatPONumber(poID);
        // The number stands beside the title where the line holds both, otherwise under it, and
        // everything below moves down with it.
        int shift = 0;
        if (6 + g.stringWidth("Purchase Order") + 2 * kColumnGap + g.stringWidth(number) > w)
            shift = static_cast<int>(std::ceil(g.textHeight()));
        if (draw) {
            g.drawString("Purchase Order", 6, 20);
            drawRight(g, number, w, 20 + shift);
        }
        if (!full)
            return 20 + shift;
        std::vector<HeaderText> shop{{Prefs::CompanyName, 50, 9, true},
                                     {Prefs::UserName, 70},
                                     {Prefs::CompanyPhone, 80},
                                     {Prefs::CompanyEmail, 90},
                                     {Prefs::CompanyWeb, 100}};
        addAddress(shop, Prefs::CompanyAddress, 115);
        std::vector<HeaderText> from;
        if (supplier) {
            from = {{"Supplier Info ", 50, 8, true},
                    {supplier->SupplierName, 70},
                    {supplier->ContactPersonFirstName, 80},
                    {supplier->ContactNumber1, 90}};
            addAddress(from, supplier->Address, 115);
        }
        const std::vector<HeaderText> terms{{"Terms ", 50, 8, true},
                                            {"Payment Terms: " + order.paymentTerms, 70},
                                            {"Shipping Terms: " + order.shippingTerms, 80},
                                            {"Delivery Date: " + order.deliveryDate, 90},
                                            {"Conditions: " + order.condition, 115}};
        const bool side = w >= kThreeBlocks;
        const int supplierX = side ? std::min(210, w * 3 / 8) : w / 2;
        const int termsX = side ? std::min(420, w * 3 / 4) : 6;
        const int shopEnd = supplier ? supplierX : side ? termsX : w;
        int lowest = flowBlock(g, shop, 6, shopEnd - kBlockGap - 6, shift, shortPage, draw, limit);
        if (supplier)
            lowest = std::max(lowest, flowBlock(g, from, supplierX, (side ? termsX : w) - kBlockGap - supplierX,
                                                shift, shortPage, draw, limit));
        // Under the others, the terms begin two lines below the lowest of them.
        const int termsShift = side ? shift : lowest + 20 - placeOf(50, shortPage);
        return std::max(lowest, flowBlock(g, terms, termsX, w - termsX, termsShift, shortPage, draw, limit));
    }
};

// The top of the line table: the usual one where the header is done above its created line,
// lower where the header needs more lines, as long as a row still fits on the page; on a short
// page, or under the title line alone, right under the header.
int tableTop(platform::PageGraphics& g, const POHeader& header, int usual, int lowest, bool full) {
    const int bottom = header.lay(g, false, 0, full);
    g.setBold(false);
    g.setTextSize(8);
    const int needed = bottom + 2 + static_cast<int>(g.textHeight()) + 31;
    if (!full || g.height() < kShortPage)
        usual = std::min(usual, needed);
    return std::clamp(needed, usual, std::max(usual, lowest));
}

void drawPOForm(platform::PageGraphics& g, int page, int tableY, const POHeader& header,
                const POColumns& columns, bool full) {
    const int w = g.width();
    const int h = g.height();
    g.setForeColor(0, 0, 0);
    // Nothing of the blocks reaches the created line.
    g.setTextSize(8);
    header.lay(g, true, tableY - 30 - static_cast<int>(g.textHeight()), full);
    g.setBold(false);
    g.setTextSize(8);
    g.drawString(ModLang::L_Created() + ": " + QLocale().toString(header.order.created.date(), QLocale::ShortFormat),
                 6, tableY - 30);

    g.setTextSize(7);
    g.setBold(true);
    const double h7 = g.textHeight();
    drawHeadings(g, columns, tableY + static_cast<int>(h7 / 2 * 3));
    g.setBold(false);

    g.setTextSize(8);
    const int h8 = static_cast<int>(g.textHeight());
    g.setForeColor(kRule);
    g.setPenSize(1, 1);
    g.drawRoundRect(6, tableY, w - 6, 2 * h8, 4, 4);
    g.drawLine(columns.amountRule, tableY + 2 * h8, columns.amountRule, h);
    g.setForeColor(0, 0, 0);
    g.setBold(true);
    g.drawString(ModLang::L_Page() + " " + QString::number(page), 10, h - 30);
    g.setBold(false);
}

} // namespace

void ProductWindow::printPO(int poID) {
    setControlVisible("ProgressWheelBusy", true);
    POLayout layout = layoutFor(Prefs::Pref_PageSize);
    platform::PrintSetup setup;
    setup.landscape = layout.landscape;
    setup.showDialog = true;
    setup.documentName = ModUtil::formatPONumber(poID);
    platform::PrintJob job = platform::openPrintJob(setup);
    if (job.status != platform::PrintStatus::Opened) {
        setControlVisible("ProgressWheelBusy", false);
        if (job.status == platform::PrintStatus::NoPrinter)
            platform::msgBox("No printer is available, so the purchase order was not printed.");
        else if (job.status == platform::PrintStatus::Failed)
            platform::msgBox("The purchase order could not be printed: " + job.message);
        return;
    }
    platform::PageGraphics& paper = *job.graphics;
    MarginedPage g(paper, marginFor(paper));
    const int w = g.width();
    const int h = g.height();
    // A short page takes its rows at the closer pitch of A5 across, whatever the setting, so that
    // it holds more than a row or two.
    if (h < kShortPage && layout.rowFactor > 3) {
        const POLayout across = layoutFor("A5");
        layout.rowFactor = across.rowFactor;
        layout.firstRowY = across.firstRowY;
        if (layout.separator == POLayout::Rule)
            layout.separator = POLayout::RuleRaised;
    }
    const QString sign = Prefs::Pref_CurrencySign;
    // The rows are read first: the columns are laid out for their texts.
    std::vector<PORow> rows;
    double total = 0.0;
    if (auto rs = db().sqlSelect(
            "Select * from POItem where poID = ? and status <> 3 and status <> 5 order by ID", {poID})) {
        for (; !rs->eof(); rs->moveNext()) {
            const double price = rs->field("price").doubleValue();
            const int qty = rs->field("quantity").integerValue();
            const QString amount = sign + ModUtil::cFormat(price * qty, kMoney);
            // The total adds the amounts as printed, each already rounded to cents.
            total += ModUtil::MoneyToDouble(amount);
            // A description as long as 60 characters prints; a longer one is cut there, marked.
            const QString description = rs->field("productDescription").stringValue();
            QString shown = ModUtil::space(description, 60, 0).trimmed();
            if (shown.size() < description.trimmed().size())
                shown += QChar(0x2026);
            rows.push_back({rs->field("productCode").stringValue().trimmed(), shown,
                            rs->field("productSize").stringValue().trimmed(),
                            rs->field("productColor").stringValue().trimmed(),
                            sign + ModUtil::cFormat(price, kMoney), rs->field("quantity").stringValue(),
                            amount});
        }
    }
    const POColumns columns = layColumns(g, rows);
    // The order and its supplier are read once: every page prints the same header.
    const POOrder order = readOrder(poID);
    Supplier supplier;
    const POHeader header{order, supplier.loadSupplierByID(order.supplierID) ? &supplier : nullptr, poID};
    g.setTextSize(8);
    const int h8 = static_cast<int>(g.textHeight());
    const int pitch = layout.rowFactor * h8;
    // A row's separator, below its baseline; a row of more lines moves it, and the rows after it,
    // down by what its further lines take.
    const int ruleBelow = layout.separator == POLayout::Rule         ? (6 * h8) / 2
                          : layout.separator == POLayout::RuleRaised ? -3 + (3 * h8) / 2
                                                                     : pitch / 2;
    const int firstBelowTop = layout.firstRowY - layout.tableY;
    // The room kept under the rows for the foot: the usual one, or on a short page, or one too
    // low for it to leave room for a few rows, what the total's rules need under a row's
    // separator.
    const int leastReserve = std::max(ruleBelow, 0) + 56;
    const auto reserveFor = [&](int top) {
        return h >= kShortPage && h - layout.bottomReserve >= top + firstBelowTop + 2 * pitch ? layout.bottomReserve
                                                                                             : leastReserve;
    };
    const int top = tableTop(g, header, layout.tableY, h - leastReserve - firstBelowTop, true);
    // The pages after the first carry the whole header again where a page holds a few rows under
    // it; on paper too small for that, the title line, the created line and the headings only.
    const bool fullHeaders = h - reserveFor(top) >= top + firstBelowTop + 3 * pitch;
    const int nextTop =
        fullHeaders ? top : tableTop(g, header, layout.tableY, h - leastReserve - firstBelowTop, false);
    // The texts' lines stand a line height apart, clear of each other.
    const int step = static_cast<int>(std::ceil(g.textHeight()));
    std::vector<LaidRow> laid;
    int tallest = 0;
    for (const PORow& row : rows) {
        laid.push_back(layRow(g, row, columns));
        tallest = std::max(tallest, (laid.back().lines - 1) * step);
    }
    // Whether it can be read here is decided once, before anything is drawn.
    const QString fault = ModPrinting::detail::pageFormPaperFault(
        {"A purchase order", "Choose a page printer, and set the page size to A4 or A5 in Company Setup.",
         "Choose larger paper, such as A5 or A4, or a smaller print margin in Company Setup."},
        paper.width(), paper.height(),
        poReadable(columns, tallest, std::max(top, nextTop) + firstBelowTop, h - 55, h - leastReserve));
    if (!fault.isEmpty()) {
        paper.abandon();
        setControlVisible("ProgressWheelBusy", false);
        platform::msgBox(fault);
        return;
    }
    int page = 1;
    int bottomReserve = reserveFor(top);
    int firstRowY = top + firstBelowTop;
    drawPOForm(g, page, top, header, columns, true);
    int y = firstRowY;
    const auto newPage = [&] {
        g.nextPage();
        ++page;
        drawPOForm(g, page, nextTop, header, columns, fullHeaders);
        bottomReserve = reserveFor(nextTop);
        firstRowY = nextTop + firstBelowTop;
        y = firstRowY;
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PORow& row = rows[i];
        const LaidRow& lines = laid[i];
        g.setTextSize(8);
        g.setBold(false);
        g.setForeColor(0, 0, 0);
        const int further = (lines.lines - 1) * step;
        // A row starts no lower than the page's room for rows; its further lines may reach down to
        // the total's rules, and a row whose lines would pass them starts the next page.
        if (further > 0 && y != firstRowY && y + further > h - 55)
            newPage();
        drawRow(g, row, lines, columns, y, step);
        const int grow = further > 0 ? std::max(0, further + step / 2 + kGap - ruleBelow) : 0;
        if (layout.separator != POLayout::NoRule) {
            const int ruleY = y + ruleBelow + grow;
            g.setForeColor(kRule);
            g.drawLine(6, ruleY, w - 6, ruleY);
            g.setForeColor(0, 0, 0);
        }
        y += pitch + grow;
        if (h - bottomReserve < y)
            newPage();
    }
    g.setTextSize(8);
    g.setBold(true);
    g.setForeColor(0, 0, 0);
    const int totalX = w - 136;
    drawLabelAndAmount(g, ModLang::L_Total(), totalX, columns.amountRule, sign + ModUtil::cFormat(total, kMoney),
                       w - 6, h - 30);
    g.setBold(false);
    g.setForeColor(kRule);
    g.drawLine(columns.amountRule, h - 30 + h8 / 2, w - 6, h - 30 + h8 / 2);
    g.drawLine(columns.amountRule, h - 50 + h8 / 2, w - 6, h - 50 + h8 / 2);
    g.setForeColor(0, 0, 0);
    g.setTextSize(7);
    // The signature's line ends before the total where the paper is too narrow for all of it.
    QString signature = ModLang::L_Signature() + "  ______________________________________ ";
    while (signature.endsWith("_ ") && 70 + g.stringWidth(signature) > totalX - kColumnGap)
        signature.remove(signature.size() - 2, 1);
    g.drawString(signature, 70, h - 30);
    if (!paper.finish())
        platform::msgBox("The purchase order could not be printed: " + paper.errorMessage());
    setControlVisible("ProgressWheelBusy", false);
}
