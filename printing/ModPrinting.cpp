// The printing frame: printed words, titles and amounts, the print job with its messages, the
// fitting of the shop's words into their columns, the reads every layout shares, and the page
// check of the narrow receipts.
#include "printing/ModPrinting.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/ModLang.h"
#include "common/ModUtil.h"
#include "model/SizeColorMatrix.h"
#include "platform/MessageBox.h"
#include "printing/ModPrinting_Internal.h"

namespace Prefs = ModAppProperties;

namespace ModPrinting {

// The use flag and the word come from one read of the row, as getLanguageUse and getLanguage
// would give them (a missing row is not in use).
QString printedWord(int id, const QString& builtIn) {
    auto rs = detail::db().sqlSelect("select use, v from Language where ID = ?", {id});
    if (!rs || rs->eof() || !rs->field("use").booleanValue())
        return builtIn;
    return rs->field("v").stringValue();
}

QString documentTitle() {
    switch (Prefs::Pref_InvoiceType) {
    case 0:
        return ModLang::L_Invoice();
    case 1:
        return ModLang::L_Ticket();
    case 2:
        return Prefs::Pref_CustomInvoiceName;
    default:
        return {};
    }
}

QString amountText(double value) {
    return Prefs::Pref_CurrencySign + ModUtil::cFormat(value, "-###,###,##0.00");
}

bool usesReceiptPrinter() {
    return Prefs::Pref_PageSize.compare("Receipt", Qt::CaseInsensitive) == 0;
}

void printStoredInvoice(int invoiceType, int invoiceID, int customerID) {
    const bool receipt = usesReceiptPrinter();
    switch (invoiceType) {
    case 0:
    case 4:
    case 5:
    case 6:
        receipt ? printThermalReceipt(invoiceID, customerID) : printInvoice(invoiceID, customerID);
        break;
    case 3:
        receipt ? printThermalReceiptRefund(invoiceID, customerID)
                : printInvoiceRefund(invoiceID, customerID);
        break;
    default:
        break;
    }
}

void determineNextPage(int& y, platform::PageGraphics& g) {
    if (g.height() < y + static_cast<int>(std::ceil(g.textHeight()))) {
        g.nextPage();
        y = 25;
    }
}

namespace detail {

PrintingFlag::PrintingFlag() {
    isPrinting = true;
}

PrintingFlag::~PrintingFlag() {
    isPrinting = false;
}

std::shared_ptr<platform::PageGraphics> openJob(bool landscape, const QString& documentName) {
    platform::PrintSetup setup;
    setup.landscape = landscape;
    setup.showDialog = Prefs::Pref_ShowPrintDialog;
    setup.documentName = documentName;
    platform::PrintJob job = platform::openPrintJob(setup);
    switch (job.status) {
    case platform::PrintStatus::Opened:
        return job.graphics;
    case platform::PrintStatus::Cancelled:
        return nullptr;
    case platform::PrintStatus::NoPrinter:
        platform::msgBox("No printer is available, so the invoice was not printed. It is saved and can be "
                         "printed again from the invoice list.");
        return nullptr;
    case platform::PrintStatus::Failed:
        break;
    }
    platform::msgBox("The invoice could not be printed: " + job.message +
                     " It is saved and can be printed again from the invoice list.");
    return nullptr;
}

void endJob(platform::PageGraphics& g) {
    if (!g.finish())
        platform::msgBox("The invoice could not be printed: " + g.errorMessage() +
                         " It is saved and can be printed again from the invoice list.");
}

QString fitToColumn(const platform::PageGraphics& g, const QString& word, double room, const QString& before,
                    const QString& after) {
    static const QRegularExpression lineEnd("\r\n|\r|\n");
    const QString oneLine = QString(word).replace(lineEnd, " ");
    const QString all = before + oneLine + after;
    if (g.stringWidth(all) <= room)
        return all;
    return before + g.elidedText(oneLine, room - g.stringWidth(before) - g.stringWidth(after)) + after;
}

void drawFitted(platform::PageGraphics& g, const QString& word, int x, int y, double room,
                const QString& before, const QString& after) {
    g.drawString(fitToColumn(g, word, room, before, after), x, y);
}

void drawRightFitted(platform::PageGraphics& g, const QString& word, int edge, int y, double room,
                     const QString& before, const QString& after) {
    drawRight(g, fitToColumn(g, word, room, before, after), edge, y);
}

void drawOnTwoLines(platform::PageGraphics& g, const QString& text, int x, int y, double room) {
    const QStringList lines = g.wrappedLines(text, room);
    if (lines.isEmpty())
        return;
    g.drawString(lines[0], x, y);
    if (lines.size() > 1)
        g.drawString(text.mid(lines[0].size()).trimmed(), x, y + 10);
}

QStringList wrappedWithin(const platform::PageGraphics& g, const QString& text, double room, int maxLines) {
    QStringList lines = g.wrappedLines(text, room);
    if (lines.size() <= maxLines)
        return lines;
    if (maxLines <= 0)
        return {};
    const QString last = fitToColumn(g, lines[maxLines - 1] + " " + lines[maxLines], room);
    lines.erase(lines.begin() + (maxLines - 1), lines.end());
    lines << last;
    return lines;
}

double leftShare(double room, double left, double right) {
    if (left + right <= room)
        return room - right;
    if (left <= room / 2)
        return left;
    if (right <= room / 2)
        return room - right;
    return room / 2;
}

void drawLabelAndAmount(platform::PageGraphics& g, const QString& label, int labelX, int columnStart,
                        const QString& amount, int amountEdge, int y, const QString& after) {
    const int amountX = whole(amountEdge - g.stringWidth(amount));
    drawFitted(g, label, labelX, y, std::min(columnStart, amountX) - kColumnGap - labelX, {}, after);
    g.drawString(amount, amountX, y);
}

void drawNumberAndCompany(platform::PageGraphics& g, const QString& number, int nameY, double nameRoom,
                          double addressRoom) {
    const int m = Prefs::Pref_PrintMargin;
    const int a = Prefs::Pref_InvoiceFontSizeAdjustment;
    g.setTextSize(a + 18);
    drawRight(g, number, g.width() - m, m + 20);
    g.setTextSize(a + 9);
    g.setBold(true);
    // The shop's name prints whole: what its line cannot hold goes on the free line below it.
    drawOnTwoLines(g, Prefs::CompanyName, m, nameY, nameRoom);
    g.setBold(false);
    g.setTextSize(a + 8);
    static const QRegularExpression lineEnd("\r\n|\r|\n");
    const double step = std::ceil(g.textHeight()); // lines clear of each other
    const QStringList address = Prefs::CompanyAddress.split(lineEnd);
    for (int i = 0; i < address.size(); ++i)
        drawFitted(g, address[i], m, whole(nameY + 20 + i * step), addressRoom);
}

void drawFrameAndPageNumber(platform::PageGraphics& g, int tableTop, int page) {
    const int m = Prefs::Pref_PrintMargin;
    const int right = g.width() - m;
    g.setBold(false);
    g.setTextSize(Prefs::Pref_InvoiceFontSizeAdjustment + 8);
    g.setForeColor(kGrey);
    g.setPenSize(1, 1);
    const int boxHeight = whole(2 * g.textHeight());
    g.drawRoundRect(m, tableTop + m, g.width() - 2 * m, boxHeight, 4, 4);
    g.drawLine(right - 75, tableTop + m + boxHeight, right - 75, g.height() - m);
    g.setForeColor(Qt::black);
    g.setBold(true);
    g.drawString(ModLang::L_Page() + " " + QString::number(page), m + 4, g.height() - 30);
    g.setBold(false);
}

int formTextSize(int base) {
    return std::max(6, Prefs::Pref_InvoiceFontSizeAdjustment + base);
}

ItemTable::ItemTable(platform::PageGraphics& g, const Shape& shape, std::function<void()> newPage)
    : g_(g), shape_(shape), newPage_(std::move(newPage)), y_(shape.firstBaseline) {}

void ItemTable::newPage() {
    newPage_();
    y_ = shape_.firstBaseline;
    lowest_ = 0;
}

int ItemTable::lowestLine() const {
    // The second line of a row started at the limit: no line reaches the page's foot.
    return g_.height() - shape_.bottomReserve + whole(g_.textHeight() / 2);
}

void ItemTable::drawRow(const std::vector<Text>& texts, const std::vector<Amount>& amounts) {
    const double th = g_.textHeight();
    // The texts keep left of the row's leftmost amount and of the rule before the total column.
    double limit = g_.width() - Prefs::Pref_PrintMargin - 75;
    for (const Amount& a : amounts)
        limit = std::min(limit, a.edge - g_.stringWidth(a.text));
    std::vector<QStringList> lines(texts.size());
    qsizetype count = 1;
    for (size_t i = 0; i < texts.size(); ++i) {
        const double end = i + 1 < texts.size() ? texts[i + 1].x : limit;
        if (!texts[i].text.isEmpty())
            lines[i] = g_.wrappedLines(texts[i].text, end - kColumnGap - texts[i].x);
        count = std::max(count, lines[i].size());
    }
    const int lowest = lowestLine();
    const auto lineY = [&](int rowY, qsizetype index) { return whole(rowY - th / 2 + index * th); };
    if (lineY(y_, count - 1) > lowest && lineY(shape_.firstBaseline, count - 1) <= lowest)
        newPage();

    int bottom = textBottom(g_, y_);
    for (const Amount& a : amounts)
        drawRight(g_, a.text, a.edge, y_);
    int rowY = y_;
    if (count == 1) {
        for (size_t i = 0; i < texts.size(); ++i)
            if (!lines[i].isEmpty()) {
                g_.drawString(lines[i][0], texts[i].x, y_ + texts[i].dy);
                bottom = std::max(bottom, textBottom(g_, y_ + texts[i].dy));
            }
    } else {
        // The row's rule and the next row keep their distance to its last line: for two lines
        // that is the row's own baseline, for more each further line moves them down.
        qsizetype index = 0;
        for (qsizetype k = 0; k < count; ++k, ++index) {
            if (lineY(rowY, index) > lowest) {
                // What does not fit goes on under the next page's header.
                newPage();
                rowY = y_;
                index = 0;
                bottom = 0;
            }
            for (size_t i = 0; i < texts.size(); ++i)
                if (k < lines[i].size())
                    g_.drawString(lines[i][k], texts[i].x, lineY(rowY, index));
            bottom = std::max(bottom, textBottom(g_, lineY(rowY, index)));
        }
        rowY += whole(static_cast<double>(index - 2) * th);
    }

    const int ruleY = shape_.loose ? whole(rowY + shape_.rowFactor * th / 2) : whole(rowY - 3 + (3 * th) / 2);
    g_.setForeColor(kGrey);
    g_.drawLine(Prefs::Pref_PrintMargin, ruleY, g_.width() - Prefs::Pref_PrintMargin, ruleY);
    g_.setForeColor(Qt::black);
    lowest_ = std::max({lowest_, bottom, ruleY});

    y_ = rowY + whole(shape_.rowFactor * th);
    if (y_ > g_.height() - shape_.bottomReserve)
        newPage();
}

QStringList finePrintAboveFoot(platform::PageGraphics& g, ItemTable& table, const QString& text,
                               double footRoom, int footTop, int top, int lastBaseline, int x,
                               double tableRoom) {
    if (text.isEmpty())
        return {};
    const double step = std::ceil(g.textHeight()); // lines clear of each other
    const QStringList foot = g.wrappedLines(text, footRoom);
    if (lastBaseline - (foot.size() - 1) * step - step >= top)
        return foot;
    // Too long for the foot: it takes lines of its own under the table, going on over pages.
    const int size = g.textSize();
    const bool italic = g.italic();
    // Half a line clear of what stands above it.
    int y = table.lowest() > 0 ? table.lowest() + whole(1.5 * step) : table.y();
    for (const QString& line : g.wrappedLines(text, tableRoom)) {
        if (textBottom(g, y) >= footTop) {
            table.newPage();
            g.setTextSize(size);
            g.setItalic(italic);
            y = table.y();
        }
        g.drawString(line, x, y);
        table.note(textBottom(g, y));
        y += whole(step);
    }
    return {};
}

InvoiceDiscount invoiceDiscount(double presetValue, double discountValue) {
    return {ModLang::L_Discount(), " " + ModUtil::cFormat(presetValue, "##0.0") + "%",
            "- " + Prefs::Pref_CurrencySign + ModUtil::cFormat(discountValue, "-###,###,##0.00")};
}

platform::Database& db() {
    return *App::instance()->posDB;
}

std::unique_ptr<platform::RecordSet> selectInvoice(int invoiceID) {
    return db().sqlSelect("Select * from Invoice where id = ?", {invoiceID});
}

std::unique_ptr<platform::RecordSet> selectPayments(int invoiceID) {
    return db().sqlSelect("Select * from Payment where InvoiceID = ?", {invoiceID});
}

std::unique_ptr<platform::RecordSet> selectLines(int invoiceID) {
    return db().sqlSelect("select * from InvoiceItem where InvoiceID = ?", {invoiceID});
}

QDateTime creationDate(int invoiceID) {
    auto rs = db().sqlSelect("select CreationDate from Invoice where id = ?", {invoiceID});
    if (!rs || rs->eof())
        return {};
    return rs->field("CreationDate").dateValue();
}

QString invoiceUserName(int invoiceID) {
    auto rs = db().sqlSelect("select u.FirstName, u.LastName from Invoice i join User u on u.ID = i.UserID "
                             "where i.ID = ?",
                             {invoiceID});
    if (!rs || rs->eof())
        return {};
    return rs->field("FirstName").stringValue() + " " + rs->field("LastName").stringValue();
}

QString shortDate(const QDateTime& when) {
    return when.isValid() ? QLocale().toString(when.date(), QLocale::ShortFormat) : QString();
}

QString shortDateTime(const QDateTime& when) {
    if (!when.isValid())
        return {};
    return shortDate(when) + " " + QLocale().toString(when.time(), QLocale::ShortFormat);
}

ColourSize colourAndSize(const platform::RecordSet& line, SizeColorMatrix& matrix, bool fitted) {
    const int productID = line.field("ProductID").integerValue();
    auto product = db().sqlSelect("select id, color, size, sizeColorMatrixEnabled from Product where id = ?",
                                  {productID});
    if (!product || product->eof())
        return {};
    if (!product->field("sizeColorMatrixEnabled").booleanValue()) {
        const QString colour = product->field("Color").stringValue();
        const QString size = product->field("Size").stringValue();
        if (!fitted)
            return {colour.trimmed(), size.trimmed()};
        return {ModUtil::space(colour, 10, 0), ModUtil::space(size, 10, 0)};
    }
    matrix.loadSizeColorMatrix(productID);
    auto cell = matrix.getMatrixData(line.field("sizeColorMatrixX").integerValue(),
                                     line.field("sizeColorMatrixY").integerValue());
    if (!cell)
        return {};
    return {cell->Color_, cell->Size};
}

QString quantityText(double qty) {
    return QString::number(qty, 'g', 12);
}

QString maskedCardNumber(const QString& stored) {
    QString digits;
    for (QChar c : stored)
        if (c.isDigit())
            digits += c;
    if (digits.size() <= 4)
        return digits;
    return QString(digits.size() - 4, '*') + digits.right(4);
}

} // namespace detail
} // namespace ModPrinting
