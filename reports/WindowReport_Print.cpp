// Printing of the report text: a job in the report's orientation through the printer dialog,
// the text in a fixed-pitch face scaled to the paper's width, a page of whole lines at a time.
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

// Where a line wider than `room` breaks: the end of its longest head within room that ends before
// a run of two or more blanks (the gap between two columns), else before any blank, else between
// characters. A value with a blank in it ("kr 1,234.50") stays whole where its columns' gaps allow.
qsizetype breakAt(const platform::PageGraphics& g, QStringView line, double room) {
    qsizetype fits = 1, over = line.size(); // the head of `fits` characters fits, of `over` not
    while (over - fits > 1) {
        const qsizetype mid = (fits + over) / 2;
        (g.stringWidth(line.left(mid).toString()) <= room ? fits : over) = mid;
    }
    qsizetype anyBlank = -1;
    for (qsizetype at = fits; at > 0; --at) {
        if (at < line.size() && line[at] == QLatin1Char(' ') && line[at - 1] != QLatin1Char(' ')) {
            if (at + 1 < line.size() && line[at + 1] == QLatin1Char(' '))
                return at;
            if (anyBlank < 0)
                anyBlank = at;
        }
    }
    return anyBlank > 0 ? anyBlank : fits;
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
    const int right = g.width() - kMargin;
    const double room = right - kMargin;
    const int lineHeight = std::max(1, static_cast<int>(std::ceil(g.textHeight())));
    const int linesPerPage = std::max(1, (g.height() - kMargin) / lineHeight);
    // The lines are read and drawn one by one: a year's report is never held a second time, as
    // one string or a list of its lines, to be printed.
    int pages = 0;
    int row = 0; // on the current page
    auto put = [&](QStringView piece, bool continued) {
        if (row == 0 && pages++ > 0)
            g.nextPage();
        if (!piece.trimmed().isEmpty()) {
            const QString drawn = piece.toString();
            // A line's further pieces end at the block's right edge, where its last columns end.
            const int x = continued ? static_cast<int>(right - g.stringWidth(drawn)) : kMargin;
            g.drawString(drawn, x, kMargin + (row + 1) * lineHeight);
        }
        if (++row < linesPerPage)
            return true;
        row = 0;
        return yieldToEvents();
    };
    for (int i = 0; i < count; ++i) {
        const QString l = text(i);
        QStringView rest(l);
        bool continued = false;
        while (g.stringWidth(rest.toString()) > room) {
            const qsizetype at = breakAt(g, rest, room);
            if (!put(rest.left(at), continued))
                return pages;
            rest = rest.mid(at);
            while (rest.startsWith(QLatin1Char(' ')))
                rest = rest.mid(1);
            continued = true;
        }
        // An empty line keeps its place.
        if (!put(rest, continued))
            return pages;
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
