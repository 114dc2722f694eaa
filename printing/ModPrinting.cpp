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
    // No result, no row and a row not in use all fall back to `builtIn`. A row in use whose word
    // is empty prints as empty, since `v` itself is not tested.
    if (!rs || rs->eof() || !rs->field("use").booleanValue())
        return builtIn;
    return rs->field("v").stringValue();
}

// An invoice type outside 0 to 2 gives an empty title rather than a default word.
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

// Types 0, 4, 5 and 6 share the sale forms and type 3 has the refund forms; any other type prints
// nothing and shows no message.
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

// Call before drawing a line at `y`, which is changed in place when the page turns. With a page
// 800 high and text 11.2 high (rounded up to 12), a line at 788 still fits, while one at 789 goes
// to 25 on the next page.
void determineNextPage(int& y, platform::PageGraphics& g) {
    if (g.height() < y + static_cast<int>(std::ceil(g.textHeight()))) {
        g.nextPage();
        y = 25;
    }
}

namespace detail {

// The flag is set for as long as the object lives, so an early return or an exception clears it
// too. It is a plain flag, not a count: two of these objects must not overlap, as the first to end
// clears it for both.
PrintingFlag::PrintingFlag() {
    isPrinting = true;
}

PrintingFlag::~PrintingFlag() {
    isPrinting = false;
}

// A null result means there is nothing to draw on, and the user has already been told where a
// message was due, so the caller only has to stop. Cancelling is the user's own choice and stays
// silent.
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
        // Leaves the switch for the message below, which adds the reason the print job gave.
        break;
    }
    platform::msgBox("The invoice could not be printed: " + job.message +
                     " It is saved and can be printed again from the invoice list.");
    return nullptr;
}

// Errors that arise while the job is being closed are reported here, so this has to be the last
// call on the job.
void endJob(platform::PageGraphics& g) {
    if (!g.finish())
        platform::msgBox("The invoice could not be printed: " + g.errorMessage() +
                         " It is saved and can be printed again from the invoice list.");
}

// Only `word` is ever shortened. With room for 100, `before` 10 wide and `after` 20 wide, the word
// gets 70. When `before` and `after` alone are wider than the room, the result is wider too.
QString fitToColumn(const platform::PageGraphics& g, const QString& word, double room, const QString& before,
                    const QString& after) {
    static const QRegularExpression lineEnd("\r\n|\r|\n");
    // The pair "\r\n" stands first in the pattern, so such a line end becomes one blank and not
    // two. The replacing is done on a copy, as it changes the string in place.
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

// The second line takes all the remaining text, not just the second wrapped line, so nothing is
// dropped but it may run past `room`. The rest is cut off by the length of the first line, which
// relies on that line being the unchanged start of `text`.
void drawOnTwoLines(platform::PageGraphics& g, const QString& text, int x, int y, double room) {
    const QStringList lines = g.wrappedLines(text, room);
    if (lines.isEmpty())
        return;
    g.drawString(lines[0], x, y);
    if (lines.size() > 1)
        g.drawString(text.mid(lines[0].size()).trimmed(), x, y + 10);
}

// Where lines are left out, the last one kept is joined with the one after it and fitted again, so
// that the cut shows where the two are too wide together. With five lines and a limit of three,
// the third and fourth are joined and the fifth is dropped.
QStringList wrappedWithin(const platform::PageGraphics& g, const QString& text, double room, int maxLines) {
    QStringList lines = g.wrappedLines(text, room);
    if (lines.size() <= maxLines)
        return lines;
    // Without this test a limit of zero would index line -1 below.
    if (maxLines <= 0)
        return {};
    const QString last = fitToColumn(g, lines[maxLines - 1] + " " + lines[maxLines], room);
    lines.erase(lines.begin() + (maxLines - 1), lines.end());
    lines << last;
    return lines;
}

// Gives the left of two texts its part of a shared room; the right one gets the rest. For a room
// of 100: widths 30 and 40 give the left 60, 40 and 90 give it 40, 90 and 30 give it 70, and 80
// and 70 give each half.
double leftShare(double room, double left, double right) {
    if (left + right <= room)
        return room - right;
    if (left <= room / 2)
        return left;
    if (right <= room / 2)
        return room - right;
    return room / 2;
}

// Blanks out a piece of a vertical rule, two points to each side of it, where a text is about to
// cross. It must run before the text is drawn, or it would paint over it. With text 10 high and a
// baseline at 100, the patch starts at 92 and is 11 high.
void breakRuleBehind(platform::PageGraphics& g, int ruleX, int y) {
    const double th = g.textHeight();
    const QColor colour = g.foreColor();
    g.setForeColor(Qt::white);
    g.fillRect(ruleX - 2, whole(y - th * 0.8), 5, whole(th) + 1);
    g.setForeColor(colour);
}

// The amount is never shortened: its left end decides how much room the label has, and `after`
// stays whole behind the shortened label. A label that reaches the rule at `columnStart`, give or
// take a point, has the rule opened behind it first.
void drawLabelAndAmount(platform::PageGraphics& g, const QString& label, int labelX, int columnStart,
                        const QString& amount, int amountEdge, int y, const QString& after) {
    const int amountX = rightAlignedX(g, amount, amountEdge);
    const QString text = fitToColumn(g, label, amountX - kColumnGap - labelX, {}, after);
    if (labelX + g.stringWidth(text) >= columnStart - 1)
        breakRuleBehind(g, columnStart, y);
    g.drawString(text, labelX, y);
    g.drawString(amount, amountX, y);
}

void drawSignature(platform::PageGraphics& g, int size, int x, int leftmost, int end, int y) {
    g.setTextSize(size);
    const QString word = ModLang::L_Signature();
    // The line starts with 38 marks and loses one at a time until it ends before `end`, but keeps
    // at least six. The lambda reads `count` by reference, so every measurement sees the current
    // length.
    int count = 38;
    const auto line = [&] { return word + "  " + QString(count, '_') + " "; };
    while (count > 6 && x + g.stringWidth(line()) > end)
        --count;
    // The start moves left of the given `x` only when even six marks are too long there.
    // `leftmost` wins over `end`, so a line that fits nowhere runs past `end` instead of starting
    // too far left.
    x = std::max(leftmost, std::min(x, whole(end - g.stringWidth(line()))));
    g.drawString(line(), x, y);
}

// The quantity heading has a short form of its own; any other heading is cut to its last word, so
// "Unit Price" becomes "Price". A heading of blanks only comes back unchanged.
QString headingShortForm(const QString& heading) {
    if (heading == ModLang::L_Quantity())
        return ModLang::A_Quantity();
    const QStringList words = heading.split(' ', Qt::SkipEmptyParts);
    return words.isEmpty() ? heading : words.back();
}

QString fittedHeading(const platform::PageGraphics& g, const QString& heading, double room) {
    if (g.stringWidth(heading) <= room)
        return heading;
    const QString shortForm = headingShortForm(heading);
    // When even the short form is too wide, the full heading is the one shortened, so that its
    // beginning still shows.
    return fitToColumn(g, g.stringWidth(shortForm) <= room ? shortForm : heading, room);
}

double leastColumnRoom(const platform::PageGraphics& g) {
    return std::ceil(g.stringWidth("W")) + 1;
}

double widestText(const platform::PageGraphics& g, const QStringList& texts, bool byWord) {
    static const QRegularExpression blanks("\\s+");
    double widest = 0;
    for (const QString& t : texts)
        for (const QString& part : byWord ? t.split(blanks, Qt::SkipEmptyParts) : QStringList{t})
            widest = std::max(widest, g.stringWidth(part));
    return widest;
}

// The look-behind splits after a slash without removing it: "red/blue" is measured as "red/" and
// "blue", so the slash counts towards the width of the part it ends.
double widestWordPart(const platform::PageGraphics& g, const QStringList& texts) {
    // Words joined by slashes break after them where they must (wrappedLines): each is what has
    // to print whole.
    static const QRegularExpression parts("\\s+|(?<=/)");
    double widest = 0;
    for (const QString& t : texts)
        for (const QString& part : t.split(parts, Qt::SkipEmptyParts))
            widest = std::max(widest, g.stringWidth(part));
    return widest;
}

namespace {
TableColumns layColumnsByWords(const platform::PageGraphics& g, int left, int right,
                               const std::vector<TextColumnNeed>& texts, size_t description,
                               const std::vector<AmountColumnNeed>& amounts);
} // namespace

// Tries the layout with slashed words kept whole, then falls back to their parts. `texts` must not
// be empty and `description` must be a valid index into it, since the layout reads that column
// without a test.
TableColumns layTableColumns(const platform::PageGraphics& g, int left, int right,
                             const std::vector<TextColumnNeed>& texts, size_t description,
                             const std::vector<AmountColumnNeed>& amounts) {
    // Words joined by slashes keep their slashes' company where the room holds every such word
    // whole; only where it does not are they laid by the parts they break into.
    std::vector<TextColumnNeed> joined = texts;
    bool slashed = false;
    for (TextColumnNeed& t : joined)
        if (t.widestJoined > t.widestWord) {
            t.widestWord = t.widestJoined;
            slashed = true;
        }
    if (slashed) {
        const TableColumns kept = layColumnsByWords(g, left, right, joined, description, amounts);
        bool holds = true;
        // One column too narrow for its joined word is enough to drop this layout and start again
        // from the untouched `texts`.
        for (size_t i = 0; i < joined.size(); ++i)
            holds = holds && kept.textRoom[i] >= joined[i].widestWord;
        if (holds)
            return kept;
    }
    return layColumnsByWords(g, left, right, texts, description, amounts);
}

namespace {
// The amounts are laid first and the texts share what is left of them. If every text column has
// enough room at its usual place, those places are used as they are; otherwise the widths are
// worked out afresh from `left`.
TableColumns layColumnsByWords(const platform::PageGraphics& g, int left, int right,
                               const std::vector<TextColumnNeed>& texts, size_t description,
                               const std::vector<AmountColumnNeed>& amounts) {
    const double one = leastColumnRoom(g);
    const size_t n = texts.size();
    // Amounts from the right: each ends at its usual edge or, where the one to its right needs
    // the room, left of it; packed, each stands right beside the one to its right.
    const auto layAmounts = [&](bool headings, bool packed, bool closeTotal = false) {
        TableColumns c;
        c.amountEdge.resize(amounts.size());
        // This place for the rule stands only when there are no amounts, since the loop below then
        // does not run.
        c.rule = right - 75;
        double next = c.rule;
        for (size_t k = amounts.size(); k-- > 0;) {
            const double width = std::max(amounts[k].widest, headings ? amounts[k].heading : amounts[k].shortHeading);
            if (k + 1 == amounts.size()) {
                c.amountEdge[k] = amounts[k].place;
                // Closed up, the total's column is as wide as its widest value and heading.
                const int usualRule = closeTotal ? right : right - 75;
                // The total keeps its right edge in every variant and only the rule beside it
                // moves. With `right` at 500 the rule is usually at 425; a total ending at 496 and
                // 90 wide pushes it to 406 less two gaps. Closed up, the width alone decides.
                c.rule = std::min(usualRule, whole(amounts[k].place - width) - 2 * kColumnGap);
                next = c.rule;
                continue;
            }
            c.amountEdge[k] = packed ? whole(next) - 2 * kColumnGap
                                     : std::min(amounts[k].place, whole(next) - 2 * kColumnGap);
            // From here on `next` is the left side of this column, which the next one to the left
            // has to keep clear of.
            next = c.amountEdge[k] - width;
        }
        c.textEnd = whole(next) - 2 * kColumnGap;
        return c;
    };
    double textsLeast = 0;
    for (const TextColumnNeed& t : texts)
        textsLeast += std::max(one, std::min(t.widestWord, t.usual - kColumnGap)) + kColumnGap;
    // Where the texts lack room, the headings of the amounts give way first, then the amounts'
    // usual places.
    TableColumns c = layAmounts(true, false);
    // Each tighter layout is tried only when the one before leaves the texts too little, and the
    // last one is kept even if it falls short as well.
    if (c.textEnd - left < textsLeast)
        c = layAmounts(false, false);
    if (c.textEnd - left < textsLeast)
        c = layAmounts(false, true);
    // On narrow paper the total's column closes up too, where that lets the texts' longest words
    // print whole.
    double textsWhole = 0;
    for (const TextColumnNeed& t : texts)
        textsWhole += std::max(one, t.widestWord) + kColumnGap;
    if (c.textEnd - left < textsWhole) {
        const TableColumns closed = layAmounts(false, true, true);
        if (closed.textEnd - left >= textsWhole)
            c = closed;
    }

    // The least each text can do with: its longest word, but no more than its usual room, since a
    // longer word breaks there anyway.
    std::vector<double> need(n);
    for (size_t i = 0; i < n; ++i)
        need[i] = std::max(one, std::min(texts[i].widestWord, texts[i].usual - kColumnGap));
    // The usual places hold only if the first is not left of `left` and every column, up to the
    // next one's place, has the room it needs. One failure sends all of them to the layout below.
    bool usual = n > 0 && texts[0].place >= left;
    for (size_t i = 0; i < n && usual; ++i) {
        const int end = i + 1 < n ? texts[i + 1].place : c.textEnd;
        usual = end - kColumnGap - texts[i].place >= need[i];
    }
    c.textX.resize(n);
    c.textRoom.resize(n);
    if (usual) {
        for (size_t i = 0; i < n; ++i) {
            c.textX[i] = texts[i].place;
            c.textRoom[i] = (i + 1 < n ? texts[i + 1].place : c.textEnd) - kColumnGap - texts[i].place;
        }
        return c;
    }
    // Only the gaps between columns are taken off, one fewer than there are columns. The test for
    // zero keeps the unsigned `n - 1` from wrapping round.
    const double total = c.textEnd - left - kColumnGap * (n > 0 ? n - 1 : 0.0);
    // The others take their widest text up to their usual room. They give way to the
    // description's longest word (up to half the room): each down to its own longest word, or
    // one that breaks anyway (longer than its usual room) down to an eighth of the room.
    std::vector<double> width(n), lowest(n);
    double others = 0, give = 0;
    for (size_t i = 0; i < n; ++i)
        if (i != description) {
            width[i] = std::max(one, std::min(texts[i].usual - kColumnGap, texts[i].widest));
            // A longest word up to a quarter of the room prints whole.
            if (texts[i].widestWord > width[i] && texts[i].widestWord <= total / 4)
                width[i] = texts[i].widestWord;
            // How far a column may shrink. In a room of 400, a column 70 wide with a longest word
            // of 50 can go down to 50; one 70 wide with a word of 120 breaks that word anyway and
            // can go down to 50 as well, an eighth of the room.
            lowest[i] = std::max(one, texts[i].widestWord <= width[i] ? texts[i].widestWord
                                                                      : std::min(width[i], total / 8));
            others += width[i];
            give += width[i] - lowest[i];
        }
    const double wanted = std::min(texts[description].widestWord, total / 2);
    if (total - others < wanted && give > 0) {
        // Each column gives up the same part of what it can spare. With a room of 400, others at
        // 280 and 150 wanted, 30 is lacking; if 60 can be given, the share is one half and the
        // others come down to 250.
        const double share = std::min(1.0, (wanted - (total - others)) / give);
        others = 0;
        for (size_t i = 0; i < n; ++i)
            if (i != description) {
                width[i] -= (width[i] - lowest[i]) * share;
                others += width[i];
            }
    }
    // Where even that leaves the description less than a third of the room, all give way in
    // proportion.
    const double descLeast = std::max(one, std::min(texts[description].widestWord, total / 3));
    // This step may go below the limits in `lowest`. With a room of 300, others at 240 and 90
    // needed for the description, the scale is 210 / 240 = 0.875. No column becomes narrower than
    // one wide letter.
    if (total - others < descLeast && others > 0) {
        const double scale = std::max(0.0, total - descLeast) / others;
        others = 0;
        for (size_t i = 0; i < n; ++i)
            if (i != description) {
                width[i] = std::max(one, width[i] * scale);
                others += width[i];
            }
    }
    // The least width holds here too, so on very narrow paper the widths can add up to more than
    // `total`.
    width[description] = std::max(one, total - others);
    // Where the room holds every column's longest word, no word breaks: each column takes its
    // longest word, and what is left goes to the description, then to the others, up to their
    // widest texts.
    double wholeWords = 0;
    bool broken = false;
    for (size_t i = 0; i < n; ++i) {
        wholeWords += std::max(one, texts[i].widestWord);
        broken = broken || width[i] < texts[i].widestWord;
    }
    // Replaces the shares worked out above, but only when some word would break and need not.
    // Longest words of 100 and 120 in a room of 300 take 220 and leave 80 to hand out.
    if (broken && wholeWords <= total) {
        double spare = total - wholeWords;
        for (size_t i = 0; i < n; ++i)
            width[i] = std::max(one, texts[i].widestWord);
        // A column already wider than `upTo` is left alone, never narrowed. `spare` cannot drop
        // below zero, which the clamp needs for a valid range.
        const auto widen = [&](size_t i, double upTo) {
            const double more = std::clamp(upTo - width[i], 0.0, spare);
            width[i] += more;
            spare -= more;
        };
        widen(description, texts[description].widest);
        for (size_t i = 0; i < n; ++i)
            if (i != description)
                widen(i, std::min(texts[i].widest, texts[i].usual - kColumnGap));
        // Whatever nobody needs still goes to the description, so the columns fill the whole room.
        width[description] += spare;
    }
    double x = left;
    for (size_t i = 0; i < n; ++i) {
        // Up to the next whole point, so that the column keeps all its room.
        c.textX[i] = static_cast<int>(std::ceil(x));
        c.textRoom[i] = width[i];
        // Counts on from the rounded start, not from the exact one, so a column pushed right by
        // rounding does not run into the next.
        x = c.textX[i] + width[i] + kColumnGap;
    }
    return c;
}
} // namespace

// An empty result means the paper will do. The test for a roll comes first and ignores `readable`,
// so a form is refused on a roll even where its size would pass.
QString pageFormPaperFault(const PageFormAdvice& advice, double width, double height, bool readable) {
    const double narrow = std::min(width, height);
    // Taking the smaller and larger side makes the test the same for upright and sideways paper.
    // 204 × 600 counts as a roll; 200 × 300 does not, being less than twice as long as wide, and
    // is judged by `readable` alone.
    if (narrow < 250 && std::max(width, height) >= 2 * narrow)
        return advice.form + " prints on page paper, not on a receipt roll. " + advice.onRoll;
    if (readable)
        return {};
    // A point is 1/72 inch and an inch is 25.4 mm, so 595 points print as 210 mm.
    const auto mm = [](double points) { return QString::number(qRound(points * 25.4 / 72)); };
    return advice.form +
           QString(" does not fit readably on this page: its printable area of %1 × %2 mm is too small. ")
               .arg(mm(width), mm(height)) +
           advice.onSmallPage;
}

// False means that the job has been given up and the user told, so the caller must not draw on `g`
// any more. `form` must not be empty, as its first letter chooses between "A" and "An".
bool paperHoldsPageForm(platform::PageGraphics& g, const QString& form) {
    const int margin = std::max(0, Prefs::Pref_PrintMargin);
    // The margin is taken off the width on both sides but not off the height.
    const auto readable = [&](int atMargin) {
        return g.width() - 2 * atMargin >= kPageFormLeastAcross && g.height() >= kPageFormLeastHigh;
    };
    // Where the page would hold the form at a smaller margin, the message says which.
    QString smallerMargin;
    // If the form would not fit even without a margin, no margin is suggested and the message
    // speaks of larger paper only.
    if (!readable(margin) && readable(0)) {
        // Stops at the largest margin that works; the test above has made sure that zero does, so
        // the search always finds one.
        int fits = margin;
        while (fits > 0 && !readable(fits))
            --fits;
        smallerMargin = QString("A margin of %1 points or less would do; it is %2 points. ").arg(fits).arg(margin);
    }
    const QString saved = "Nothing was printed; the " + form + " is saved and can be printed again from the "
                                                               "invoice list.";
    const QString fault = pageFormPaperFault(
        {QString(QString("aeiou").contains(form.front()) ? "An " : "A ") + form,
         saved + " Choose a page printer, or for a receipt printer the page size \"Receipt\" in Company Setup.",
         smallerMargin + saved + " Choose larger paper, such as A5 or A4" +
             (smallerMargin.isEmpty() ? "." : ", or a smaller print margin in Company Setup.")},
        g.width(), g.height(), readable(margin));
    if (fault.isEmpty())
        return true;
    // The job is dropped before the message opens, so it is not held while the box waits for an
    // answer.
    g.abandon();
    platform::msgBox(fault);
    return false;
}

// Returns the bottom of the lowest line drawn, for the caller to keep clear of. The font is left
// plain at the address size.
int drawNumberAndCompany(platform::PageGraphics& g, const QString& number, int nameY, double nameRoom,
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
    // Counts the line below the name as used, whether or not the name needed it. The address
    // starts ten points further down, so a long name never runs into it.
    int bottom = textBottom(g, nameY + 10);
    for (int i = 0; i < address.size(); ++i) {
        drawFitted(g, address[i], m, whole(nameY + 20 + i * step), addressRoom);
        bottom = textBottom(g, whole(nameY + 20 + i * step));
    }
    return bottom;
}

// Draws the outlines in grey and the page number in black. The colour is left black and the font
// plain at the small size, so a caller that needs another size sets it afterwards.
void drawFrameAndPageNumber(platform::PageGraphics& g, int tableTop, int page, int ruleX) {
    const int m = Prefs::Pref_PrintMargin;
    g.setBold(false);
    g.setTextSize(Prefs::Pref_InvoiceFontSizeAdjustment + 8);
    g.setForeColor(kGrey);
    g.setPenSize(1, 1);
    const int boxHeight = whole(2 * g.textHeight());
    g.drawRoundRect(m, tableTop + m, g.width() - 2 * m, boxHeight, 4, 4);
    g.drawLine(ruleX, tableTop + m + boxHeight, ruleX, g.height() - m);
    g.setForeColor(Qt::black);
    g.setBold(true);
    g.drawString(ModLang::L_Page() + " " + QString::number(page), m + 4, g.height() - 30);
    g.setBold(false);
}

// With an adjustment of -4, a base of 8 stays at 6 instead of falling to 4.
int formTextSize(int base) {
    return std::max(6, Prefs::Pref_InvoiceFontSizeAdjustment + base);
}

// Nothing is drawn here and `newPage` is not called: the first page's header is up to the caller.
ItemTable::ItemTable(platform::PageGraphics& g, const Shape& shape, std::function<void()> newPage)
    : g_(g), shape_(shape), newPage_(std::move(newPage)), y_(shape.firstBaseline) {}

// The callback runs first, then the position goes back to the first baseline. A `lowest_` of zero
// marks a page on which no row has been drawn, which finePrintAboveFoot relies on.
void ItemTable::newPage() {
    newPage_();
    y_ = shape_.firstBaseline;
    lowest_ = 0;
}

// With a page 800 high, 100 kept free and text 12 high the limit is 706: the second line of a row
// whose baseline is at 700.
int ItemTable::lowestLine() const {
    // The second line of a row started at the limit: no line reaches the page's foot.
    return g_.height() - shape_.bottomReserve + whole(g_.textHeight() / 2);
}

// Draws one row at the current position and leaves `y_` ready for the next, turning the page when
// needed. Texts wrap within their columns; the amounts stand once, on the row's first page, at its
// own baseline.
void ItemTable::drawRow(const std::vector<Text>& texts, const std::vector<Amount>& amounts) {
    const double th = g_.textHeight();
    // The texts keep left of the next one and of the row's leftmost amount, as drawn.
    double limit = g_.width() - Prefs::Pref_PrintMargin;
    for (const Amount& a : amounts)
        limit = std::min(limit, static_cast<double>(rightAlignedX(g_, a.text, a.edge)));
    // Keeps the room given to wrappedLines above zero where columns nearly touch.
    const double least = leastColumnRoom(g_);
    std::vector<QStringList> lines(texts.size());
    qsizetype count = 1;
    for (size_t i = 0; i < texts.size(); ++i) {
        const double end = i + 1 < texts.size() ? texts[i + 1].x : limit;
        double room = end - kColumnGap - texts[i].x;
        if (texts[i].room > 0)
            room = std::min(room, texts[i].room);
        if (!texts[i].text.isEmpty())
            lines[i] = g_.wrappedLines(texts[i].text, std::max(least, room));
        count = std::max(count, lines[i].size());
    }
    const int lowest = lowestLine();
    // Wrapped lines start half a line above the baseline, so two lines sit evenly around it: with
    // text 12 high and a row at 200 they stand at 194 and 206.
    const auto lineY = [&](int rowY, qsizetype index) { return whole(rowY - th / 2 + index * th); };
    // A row moves to the next page as a whole only if it fits there. One too long for any page
    // starts here and is split line by line below. This comes before the amounts are drawn, so
    // they stay with the first line.
    if (lineY(y_, count - 1) > lowest && lineY(shape_.firstBaseline, count - 1) <= lowest)
        newPage();

    int bottom = textBottom(g_, y_);
    for (const Amount& a : amounts)
        drawRight(g_, a.text, a.edge, y_);
    int rowY = y_;
    if (count == 1) {
        for (size_t i = 0; i < texts.size(); ++i)
            if (!lines[i].isEmpty()) {
                // The column's own shift `dy` counts only here; a row with wrapped lines ignores
                // it.
                g_.drawString(lines[i][0], texts[i].x, y_ + texts[i].dy);
                bottom = std::max(bottom, textBottom(g_, y_ + texts[i].dy));
            }
    } else {
        // The row's rule and the next row keep their distance to its last line: for two lines
        // that is the row's own baseline, for more each further line moves them down.
        qsizetype index = 0;
        // `k` counts the lines of the row, `index` those on the current page. They part when the
        // row goes over a page, where the lines are placed afresh from the top.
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
        // Five lines of height 12 move the row down by 36, so its last line is as far from the
        // rule as in a row of two. A single line carried over to a new page gives -1 and moves it
        // up by one line.
        rowY += whole(static_cast<double>(index - 2) * th);
    }

    // A loose table has its rule halfway to the next row's baseline. Otherwise it stands one and a
    // half lines less three points below: 15 for text 12 high.
    const int ruleY = shape_.loose ? whole(rowY + shape_.rowFactor * th / 2) : whole(rowY - 3 + (3 * th) / 2);
    g_.setForeColor(kGrey);
    g_.drawLine(Prefs::Pref_PrintMargin, ruleY, g_.width() - Prefs::Pref_PrintMargin, ruleY);
    g_.setForeColor(Qt::black);
    lowest_ = std::max({lowest_, bottom, ruleY});

    y_ = rowY + whole(shape_.rowFactor * th);
    // The page turns as soon as the next row would start too low, even if no further row follows.
    if (y_ > g_.height() - shape_.bottomReserve)
        newPage();
}

// The lines returned are for the caller to draw in the foot. An empty list means that there is no
// text, or that it has already been drawn under the table.
QStringList finePrintAboveFoot(platform::PageGraphics& g, ItemTable& table, const QString& text,
                               double footRoom, int footTop, int top, int lastBaseline, int x,
                               double tableRoom) {
    if (text.isEmpty())
        return {};
    const double step = std::ceil(g.textHeight()); // lines clear of each other
    const QStringList foot = g.wrappedLines(text, footRoom);
    // The foot is filled upwards from its last baseline, with one more step for the height of the
    // top line. With steps of 10, a last baseline at 780 and four lines, the text reaches up to
    // 740, which must not be above `top`.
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
            // The page callback draws with fonts of its own, so the fine print's size and slant
            // are set again before going on.
            g.setTextSize(size);
            g.setItalic(italic);
            y = table.y();
        }
        g.drawString(line, x, y);
        // Tells the table how far down the page is now used, so that whatever asks for its lowest
        // point keeps clear of these lines.
        table.note(textBottom(g, y));
        y += whole(step);
    }
    return {};
}

// The word, the rate and the amount come apart, so that the word can be shortened without touching
// the rate. The leading minus is fixed text and does not depend on the sign of `discountValue`.
InvoiceDiscount invoiceDiscount(double presetValue, double discountValue) {
    return {ModLang::L_Discount(), " " + ModUtil::cFormat(presetValue, "##0.0") + "%",
            "- " + Prefs::Pref_CurrencySign + ModUtil::cFormat(discountValue, "-###,###,##0.00")};
}

// Neither the application nor its database is tested, so both must exist before anything here
// reads.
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

// An invoice not found gives an invalid date, which shortDate and shortDateTime turn into an empty
// text.
QDateTime creationDate(int invoiceID) {
    auto rs = db().sqlSelect("select CreationDate from Invoice where id = ?", {invoiceID});
    if (!rs || rs->eof())
        return {};
    return rs->field("CreationDate").dateValue();
}

// The join needs both rows: an invoice whose user no longer exists gives an empty name, just like
// a missing invoice.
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

// A product without a matrix has one colour and size of its own; otherwise the line's X and Y pick
// the cell. `fitted` matters only for the former, as a cell's words are returned as they are. A
// missing product or cell gives empty words.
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
    // The matrix belongs to the caller and has to be loaded for this product before a cell is
    // asked for.
    matrix.loadSizeColorMatrix(productID);
    auto cell = matrix.getMatrixData(line.field("sizeColorMatrixX").integerValue(),
                                     line.field("sizeColorMatrixY").integerValue());
    if (!cell)
        return {};
    return {cell->Color_, cell->Size};
}

// Twelve significant digits drop the trailing zeros and the noise of binary fractions: 2.0 prints
// as "2", and 0.1 + 0.2 as "0.3".
QString quantityText(double qty) {
    return QString::number(qty, 'g', 12);
}

// Blanks and dashes are dropped first, so the stars count digits only: "1234-5678-9012" becomes
// eight stars and "9012". Four digits or fewer come back without stars.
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
