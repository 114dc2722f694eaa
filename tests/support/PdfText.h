// Reading printed PDF files back in tests: their text (pdftotext), page facts (pdfinfo), and
// checks of a form's layout on its words and their boxes (overlaps, words off the page, values
// printed whole).
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "support/ChildProcess.h"

// The text of the PDF laid out as on the page; empty when the file cannot be read.
inline QString pdfText(const QString& path) {
    QProcess tool;
    tool.start("pdftotext", {"-layout", path, "-"});
    finishedInTime(tool, 60000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// pdfinfo's value of a field ("Pages", "Page size"); empty when missing.
inline QString pdfInfo(const QString& path, const QString& field) {
    QProcess tool;
    tool.start("pdfinfo", {path});
    finishedInTime(tool, 60000);
    const QString out = QString::fromUtf8(tool.readAllStandardOutput());
    const QRegularExpression line("^" + QRegularExpression::escape(field) + ":\\s*(.*)$",
                                  QRegularExpression::MultilineOption);
    const auto match = line.match(out);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

inline int pdfPages(const QString& path) {
    return pdfInfo(path, "Pages").toInt();
}

// Width and height of the first page in points.
inline QSizeF pdfPageSize(const QString& path) {
    const auto m = QRegularExpression("([\\d.]+) x ([\\d.]+) pts").match(pdfInfo(path, "Page size"));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// A word of a PDF page with its box in points from the page's top left corner.
struct PdfWord {
    int page = 0;
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// A word as pdftotext -bbox writes it, with &amp; and its kind turned back into the characters.
inline QString unescapedXml(QString text) {
    return text.replace("&lt;", "<")
        .replace("&gt;", ">")
        .replace("&quot;", "\"")
        .replace("&apos;", "'")
        .replace("&amp;", "&");
}

// Every word of the PDF with its box (pdftotext -bbox), in reading order.
inline std::vector<PdfWord> pdfWords(const QString& path) {
    QProcess tool;
    tool.start("pdftotext", {"-bbox", path, "-"});
    finishedInTime(tool, 60000);
    const QString out = QString::fromUtf8(tool.readAllStandardOutput());
    std::vector<PdfWord> words;
    int page = 0;
    static const QRegularExpression word(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>");
    for (const QString& line : out.split('\n')) {
        if (line.contains("<page "))
            ++page;
        const auto m = word.match(line);
        if (m.hasMatch())
            words.push_back({page, unescapedXml(m.captured(5)), m.captured(1).toDouble(),
                             m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

// ---- Checks of a printed form's layout, on the words read back with their boxes ----

// Every pair of words on one page whose boxes overlap, by more than a quarter point across and
// more than a sixth of the lower box's height down: one text drawn over another. Lines set a
// line height apart, made whole, may share a sliver of their boxes; that is no fault. Each fault
// reads "A over B".
inline QStringList overlappingWords(const std::vector<PdfWord>& words) {
    QStringList faults;
    for (size_t i = 0; i < words.size(); ++i)
        for (size_t j = i + 1; j < words.size(); ++j) {
            const PdfWord& a = words[i];
            const PdfWord& b = words[j];
            if (a.page != b.page)
                continue;
            const double across = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
            const double down = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
            const double lower = std::min(a.yMax - a.yMin, b.yMax - b.yMin);
            if (across > 0.25 && down > lower / 6)
                faults << a.text + " over " + b.text;
        }
    return faults;
}

// Every word whose box reaches past an edge of its page (size in points) by more than a quarter
// point. Each fault reads "A leaves the page".
inline QStringList wordsOffPage(const std::vector<PdfWord>& words, const QSizeF& page) {
    constexpr double tolerance = 0.25;
    QStringList faults;
    for (const PdfWord& w : words)
        if (w.xMin < -tolerance || w.yMin < -tolerance || w.xMax > page.width() + tolerance ||
            w.yMax > page.height() + tolerance)
            faults << w.text + " leaves the page";
    return faults;
}

// Whether value prints whole: its blank-separated parts are consecutive words of one page, in
// order (a value wrapped onto the next line still counts). The first part may close a word and
// the last open one, when what else the word holds is punctuation, as "(Cash," holds "Cash"; a
// word cut with "…" never holds a part.
inline bool printsWhole(const std::vector<PdfWord>& words, const QString& value) {
    const QStringList parts = value.split(' ', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return true;
    const auto onlyPunctuation = [](const QString& rest) {
        for (const QChar c : rest)
            if (c.isLetterOrNumber() || c == QChar(0x2026))
                return false;
        return true;
    };
    const auto holds = [&](const QString& word, const QString& part, bool first, bool last) {
        if (word == part)
            return true;
        const qsizetype at = word.indexOf(part);
        if (at < 0)
            return false;
        const QString before = word.left(at);
        const QString after = word.mid(at + part.size());
        return (before.isEmpty() || first) && (after.isEmpty() || last) && onlyPunctuation(before) &&
               onlyPunctuation(after);
    };
    for (size_t start = 0; start + parts.size() <= words.size(); ++start) {
        bool all = true;
        for (qsizetype k = 0; all && k < parts.size(); ++k) {
            const PdfWord& w = words[start + static_cast<size_t>(k)];
            all = w.page == words[start].page && holds(w.text, parts[k], k == 0, k == parts.size() - 1);
        }
        if (all)
            return true;
    }
    return false;
}

// The values that do not print whole (printsWhole), in the order given.
inline QStringList valuesNotWhole(const std::vector<PdfWord>& words, const QStringList& values) {
    QStringList missing;
    for (const QString& value : values)
        if (!printsWhole(words, value))
            missing << value;
    return missing;
}
