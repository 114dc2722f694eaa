// The import files of products and customers: reading a file into records at its separator with
// standard quoting, and turning a record into the cells of the product or customer preview.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace ImportCsv {

// One record of the file and the line (from 1) on which it starts.
struct Record {
    int line = 0;
    QStringList fields;
};

// Splits a text into records. A field between double quotes keeps its commas and line ends and
// reads a doubled quote as one; a quote anywhere else is an ordinary character. CRLF, LF and a
// lone CR end a line. A line with nothing on it holds no record.
// An opening quote that never closes (or whose field runs over a line end and closes with text
// right after the quote) is read as an ordinary character, so its record ends with its line and
// the lines after it are records of their own; the lines of such quotes go to unclosedLines.
// Fields are separated by the separator: a comma, a semicolon or a tab.
std::vector<Record> parse(const QString& text, std::vector<int>* unclosedLines = nullptr, QChar separator = ',');

// The separator of a file, from its first line: the semicolon or the tab when that line holds
// more of it outside quotes than commas (a spreadsheet set to decimal commas writes semicolons),
// else the comma.
QChar detectSeparator(const QString& text);
// "commas", "semicolons" or "tabs", for messages.
QString separatorName(QChar separator);

// The decimal sign of a file's numbers, from its separator: a comma-separated file writes a
// decimal point (its commas would cut a decimal comma in two), a semicolon-separated one the
// decimal comma of the spreadsheet that chose semicolons, and a tab-separated one the
// decimal sign of the machine's locale.
QChar decimalSign(QChar separator);
// A number as the file writes it, in the program's plain form ("1200", "2.5"): blanks of every
// kind and the file's thousands marks dropped, its decimal sign made a point, zeros ending the
// decimals dropped. A point or a comma that is not the file's decimal sign is a thousands mark
// only where groups of three digits follow it; a text that is no such number comes back as
// written, for the number reading to judge.
QString plainNumber(const QString& text, QChar decimalSign);

// Reads the whole file as UTF-8 (a byte order mark is skipped) and parses it at the separator
// its first line shows, which goes to separator. False, with a message for the user in error,
// when the file cannot be read or is not UTF-8.
bool readFile(const QString& path, std::vector<Record>& records, QString& error,
              std::vector<int>* unclosedLines = nullptr, QChar* separator = nullptr);

// How many fields a record has, not counting empty ones (blanks only) past the layout's columns:
// a spreadsheet may write separators for columns it once held, on every line alike.
int fieldCount(const QStringList& fields, int columns);

// Number of columns of the two previews.
inline constexpr int ProductColumns = 26;
inline constexpr int CustomerColumns = 8;

// The 26 product cells of a record: each field trimmed, its characters kept as the reader gave
// them (an inch mark or a decoded doubled quote stays); missing fields are empty, extra ones
// dropped.
QStringList productCells(const QStringList& fields);
// The 8 customer cells: the first seven fields as written, the rest joined with commas into
// the address, empty fields at the end of the line left out; missing fields are empty.
QStringList customerCells(const QStringList& fields);

// How many characters of the text equal the one-character symbol.
int getSymbolCount(const QString& text, const QString& symbol);

} // namespace ImportCsv
