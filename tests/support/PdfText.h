// Reading printed PDF files back in tests: their text (pdftotext) and page facts (pdfinfo).
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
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
            words.push_back({page, m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                             m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}
