// Printing of the report text: a job in the report's orientation through the printer dialog,
// the text in a fixed-pitch face scaled to the paper's width, folded into bands of columns where
// even the least size is too wide, a page of whole lines at a time.
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "platform/EditField.h"
#include "platform/LineView.h"
#include "platform/MessageBox.h"
#include "platform/PageGraphics.h"
#include "reports/WindowReport.h"

namespace {

// The report's margin at the left and the top of the printable area.
constexpr int kMargin = 10;
// The least size, in points on paper, that a report is scaled down to: smaller would not be read.
constexpr double kLeastPoints = 6.0;

// A report wider than the paper prints folded: each line in bands of the paper's width, one row
// under the other, every band always showing the same characters of the lines, so a column keeps
// one place on the paper from line to line and stays under its heading. Band k shows the
// characters from shift[k] on, its rows drawn shift[k] characters to the left; neighbouring
// bands overlap, and a line passes from one band to the next at cut[k], a place inside the
// overlap where the report's lines have a gap between two columns.
struct Fold {
    std::vector<int> shift; // first character each band shows; band 0 from 0
    std::vector<int> cut;   // where a line passes into band k (k >= 1); cut[0] is 0
};

// Whether a line that begins with `lead` blanks can pass into the next band at p without cutting
// a value in two: nothing of it before p, or nothing from p on, or a gap of two blanks around p.
bool cleanCut(QStringView line, qsizetype p, qsizetype lead) {
    if (p >= line.size() || p <= lead)
        return true;
    return line[p - 1] == QLatin1Char(' ') && line[p] == QLatin1Char(' ');
}

// The number of blanks a text begins with.
qsizetype leadingBlanks(QStringView line) {
    qsizetype lead = 0;
    while (lead < line.size() && line[lead] == QLatin1Char(' '))
        ++lead;
    return lead;
}

// Lays the bands out for lines of at most `longest` characters on a paper of `across`
// characters: as few bands as leave each overlap a quarter of the paper wide, the last ending
// with the longest line, and each cut where the most lines have a clean one (the latest of those).
Fold foldFor(int count, const std::function<QString(int)>& text, int longest, int across) {
    Fold f{{0}, {0}};
    if (longest <= across)
        return f;
    const int stride = std::max(1, across * 3 / 4);
    const int bands = 1 + (longest - across + stride - 1) / stride;
    for (int k = 1; k < bands; ++k)
        f.shift.push_back(static_cast<int>(std::lround(double(longest - across) * k / (bands - 1))));
    // One pass over the lines counts, for every place of every overlap, the lines clean there.
    std::vector<std::vector<int>> clean(static_cast<size_t>(bands));
    for (int k = 1; k < bands; ++k)
        clean[static_cast<size_t>(k)].assign(static_cast<size_t>(f.shift[k - 1] + across - f.shift[k] + 1), 0);
    for (int i = 0; i < count; ++i) {
        const QString l = text(i);
        const qsizetype lead = leadingBlanks(l);
        for (int k = 1; k < bands; ++k) {
            const int from = f.shift[k], to = f.shift[k - 1] + across;
            if (l.size() <= to)
                break;
            for (int p = from; p <= to; ++p)
                clean[static_cast<size_t>(k)][static_cast<size_t>(p - from)] += cleanCut(l, p, lead) ? 1 : 0;
        }
    }
    for (int k = 1; k < bands; ++k) {
        const int from = f.shift[k], to = f.shift[k - 1] + across;
        const std::vector<int>& counts = clean[static_cast<size_t>(k)];
        int best = to;
        for (int p = to; p >= from; --p)
            if (counts[static_cast<size_t>(p - from)] > counts[static_cast<size_t>(best - from)])
                best = p;
        f.cut.push_back(best);
    }
    return f;
}

// Where a line passes into band k: the report's cut where it is clean for this line, else the
// latest clean place in the overlap, else the latest blank there, else the overlap's end.
qsizetype cutOf(QStringView line, const Fold& f, size_t k, int across) {
    const qsizetype from = f.shift[k], to = f.shift[k - 1] + across;
    const qsizetype lead = leadingBlanks(line);
    if (cleanCut(line, f.cut[k], lead))
        return f.cut[k];
    for (qsizetype p = to; p >= from; --p)
        if (cleanCut(line, p, lead))
            return p;
    for (qsizetype p = to; p > from; --p)
        if (p < line.size() && line[p] == QLatin1Char(' '))
            return p;
    return to;
}

} // namespace

int WindowReport::printReport(platform::PageGraphics& g, int count, const std::function<QString(int)>& line,
                              int textSize) {
    // The job asks for the report's orientation; the page the dialog gives is laid out as it is.
    // The report lines up its columns by characters, so it prints in the view's fixed-pitch face.
    g.setFontFace(QStringLiteral("Courier New"));
    const int size = textSize > 0 ? textSize : 12;
    g.setTextSize(size);
    // A text ending in a line end has no further line to print.
    if (count > 0 && line(count - 1).isEmpty())
        --count;
    // Blanks at a line's end print nothing and take no room.
    const auto text = [&line](int i) {
        QString l = line(i);
        qsizetype n = l.size();
        while (n > 0 && l[n - 1] == QLatin1Char(' '))
            --n;
        l.truncate(n);
        return l;
    };
    // The whole block is scaled to the paper's width, so its columns stay aligned: as far down as
    // its widest line needs to fit, but never under the least size. Lines still wider then break
    // at the gaps between their columns.
    double widest = 0;
    for (int i = 0; i < count; ++i)
        widest = std::max(widest, g.stringWidth(text(i)));
    const int points = g.width();
    const int most = std::max(points, static_cast<int>(points * size / kLeastPoints));
    const int units = std::clamp(static_cast<int>(std::ceil(widest)) + 2 * kMargin, points, most);
    if (units > points)
        g.setUnitsAcross(units);
    const double room = g.width() - 2 * kMargin;
    const int lineHeight = std::max(1, static_cast<int>(std::ceil(g.textHeight())));
    const int linesPerPage = std::max(1, (g.height() - kMargin) / lineHeight);
    // The face is fixed-pitch: a character's width places every column.
    const double pitch = std::max(0.01, g.stringWidth(QStringLiteral("0")));
    const int across = std::max(1, static_cast<int>(std::floor(room / pitch + 1e-6)));
    int longest = 0;
    for (int i = 0; i < count; ++i)
        longest = std::max(longest, static_cast<int>(text(i).size()));
    const Fold fold = foldFor(count, text, longest, across);
    // The lines are read and drawn one by one: a year's report is never held a second time, as
    // one string or a list of its lines, to be printed.
    int pages = 0;
    int row = 0; // on the current page
    auto put = [&](QStringView piece, int x) {
        if (row == 0 && pages++ > 0)
            g.nextPage();
        if (!piece.trimmed().isEmpty())
            g.drawString(piece.toString(), x, kMargin + (row + 1) * lineHeight);
        if (++row < linesPerPage)
            return true;
        row = 0;
        return yieldToEvents();
    };
    for (int i = 0; i < count; ++i) {
        const QString l = text(i);
        const QStringView whole(l);
        // An empty line keeps its place; a line that fits prints as it is.
        if (l.size() <= across) {
            if (!put(whole, kMargin))
                return pages;
            continue;
        }
        // A line without a gap between columns is running text: it goes on in the next row from
        // the margin, broken at its last blank that the row holds, else where the row ends.
        if (!whole.trimmed().contains(QLatin1String("  "))) {
            QStringView rest = whole;
            while (rest.size() > across) {
                qsizetype at = rest.left(across + 1).lastIndexOf(QLatin1Char(' '));
                if (at <= 0)
                    at = across;
                if (!put(rest.left(at), kMargin))
                    return pages;
                rest = rest.mid(at);
                while (rest.startsWith(QLatin1Char(' ')))
                    rest = rest.mid(1);
            }
            if (!put(rest, kMargin))
                return pages;
            continue;
        }
        // Each band's piece of the line, at its own column's place: the blanks before its first
        // word are left out and stand for its distance from the band's start.
        qsizetype start = 0;
        for (size_t k = 0; k < fold.shift.size() && start < l.size(); ++k) {
            const qsizetype end = k + 1 < fold.shift.size() ? std::max(start, cutOf(whole, fold, k + 1, across))
                                                            : l.size();
            QStringView piece = whole.mid(start, end - start);
            const qsizetype lead = leadingBlanks(piece);
            if (lead < piece.size()) {
                const int x = kMargin + static_cast<int>(std::lround((start + lead - fold.shift[k]) * pitch));
                if (!put(piece.mid(lead), x))
                    return pages;
            }
            start = end;
        }
    }
    if (row > 0)
        yieldToEvents();
    return pages;
}

void WindowReport::PushButtonPrint_Action() {
    if (running_)
        return;
    auto* view = control<platform::EditField>("EditFieldView");
    platform::PrintSetup setup;
    setup.landscape = isLandscape;
    setup.showDialog = true;
    setup.documentName = SelectedReportName.isEmpty() ? QStringLiteral("Report") : SelectedReportName;
    const platform::PrintJob job = platform::openPrintJob(setup);
    if (job.status == platform::PrintStatus::NoPrinter) {
        platform::msgBox("No printer is available, so the report was not printed.");
    } else if (job.status == platform::PrintStatus::Failed) {
        platform::msgBox("The report could not be printed: " + job.message);
    } else if (job.status == platform::PrintStatus::Opened) {
        beginRun();
        view->setTextSize(printFontSize);
        if (const platform::LineView* lines = view->shownLines()) {
            if (lines->lineCount() > 1 || !lines->line(0).isEmpty())
                printReport(
                    *job.graphics, lines->lineCount(), [lines](int i) { return lines->line(i); },
                    printFontSize);
        } else if (const QStringList text = view->text().split(QLatin1Char('\n'));
                   text != QStringList{QString()}) {
            printReport(
                *job.graphics, int(text.size()), [&text](int i) { return text[i]; }, printFontSize);
        }
        if (!job.graphics->finish())
            platform::msgBox("The report could not be printed: " + job.graphics->errorMessage());
        view->setTextSize(viewFontSize);
        endRun();
        return;
    }
    view->setTextSize(viewFontSize);
}
