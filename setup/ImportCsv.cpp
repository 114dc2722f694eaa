// Reading the comma-separated import files: one reader with standard quoting for both kinds of
// file, and the cells each preview takes from a record.
#include "setup/ImportCsv.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

namespace ImportCsv {

std::vector<Record> parse(const QString& text, std::vector<int>* unclosedLines, QChar separator) {
    std::vector<Record> records;
    // Where the reading stands; kept whole at each opening quote, so that a quote found not to
    // close can be read again as an ordinary character.
    struct State {
        qsizetype pos = 0;
        QStringList fields;
        QString field;
        bool quoted = false;     // inside a quoted field
        bool fieldStart = true;  // nothing of the current field was read yet
        bool recordOpen = false; // something of the current line was read
        int line = 1;
        int recordLine = 1;
    };
    State s;
    State atQuote;             // as it stood at the opening quote of the quoted field being read
    qsizetype plainQuote = -1; // the last opening quote found not to close

    const auto endField = [&] {
        s.fields << s.field;
        s.field.clear();
        s.fieldStart = true;
    };
    const auto endRecord = [&] {
        if (s.recordOpen) {
            endField();
            records.push_back({s.recordLine, s.fields});
        }
        s.fields.clear();
        s.field.clear();
        s.fieldStart = true;
        s.recordOpen = false;
    };
    // A quote that never closes, or that closes a field of several lines with text right after
    // it (which no spreadsheet writes), would take the lines after it into one field: it is read
    // again as an ordinary character, so its line ends its record.
    const auto unclosed = [&] {
        s = atQuote;
        plainQuote = s.pos;
        if (unclosedLines)
            unclosedLines->push_back(s.line);
    };

    const qsizetype n = text.size();
    while (true) {
        if (s.pos >= n) {
            if (!s.quoted)
                break;
            unclosed();
        }
        const qsizetype i = s.pos;
        const QChar c = text[i];
        const bool lineEnd = c == '\n' || c == '\r';
        s.pos += c == '\r' && i + 1 < n && text[i + 1] == '\n' ? 2 : 1;
        if (s.quoted) {
            if (lineEnd) {
                s.field += '\n';
                ++s.line;
            } else if (c != '"') {
                s.field += c;
            } else if (s.pos < n && text[s.pos] == '"') {
                s.field += '"';
                ++s.pos;
            } else if (s.line > atQuote.line && s.pos < n && text[s.pos] != separator && text[s.pos] != '\n' &&
                       text[s.pos] != '\r') {
                unclosed();
            } else {
                s.quoted = false;
            }
            continue;
        }
        if (lineEnd) {
            endRecord();
            ++s.line;
            continue;
        }
        if (!s.recordOpen) {
            s.recordOpen = true;
            s.recordLine = s.line;
        }
        if (c == separator) {
            endField();
        } else if (c == '"' && s.fieldStart && i != plainQuote) {
            atQuote = s;
            atQuote.pos = i;
            s.quoted = true;
            s.fieldStart = false;
        } else {
            s.field += c;
            s.fieldStart = false;
        }
    }
    endRecord();
    return records;
}

bool readFile(const QString& path, std::vector<Record>& records, QString& error,
              std::vector<int>* unclosedLines, QChar* separator) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = "The file \"" + path + "\" cannot be read:\n" + file.errorString();
        return false;
    }
    QStringDecoder decode(QStringDecoder::Utf8);
    QString text = decode(file.readAll());
    if (file.error() != QFileDevice::NoError) {
        error = "The file \"" + path + "\" cannot be read:\n" + file.errorString();
        return false;
    }
    // Text in another character set would come in with its letters replaced.
    if (decode.hasError()) {
        error = "The file \"" + path + "\" is not UTF-8 text. Save it as UTF-8 and open it again.";
        return false;
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QChar found = detectSeparator(text);
    if (separator)
        *separator = found;
    records = parse(text, unclosedLines, found);
    return true;
}

QChar detectSeparator(const QString& text) {
    // Counted on the heading line, outside quotes, where no decimal comma stands.
    int commas = 0;
    int semicolons = 0;
    int tabs = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (c == ',' && !quoted)
            ++commas;
        else if (c == ';' && !quoted)
            ++semicolons;
        else if (c == '\t' && !quoted)
            ++tabs;
    }
    if (semicolons > commas && semicolons >= tabs)
        return ';';
    if (tabs > commas && tabs > semicolons)
        return '\t';
    return ',';
}

QString separatorName(QChar separator) {
    return separator == ';' ? QStringLiteral("semicolons") : separator == '\t' ? QStringLiteral("tabs")
                                                                               : QStringLiteral("commas");
}

QChar decimalSign(QChar separator) {
    if (separator == ',')
        return '.';
    if (separator == ';')
        return ',';
    const QString sign = QLocale().decimalPoint();
    return sign == QLatin1String(",") ? QChar(',') : QChar('.');
}

QString plainNumber(const QString& text, QChar decimalSign) {
    QString t;
    t.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace() && c != '\'')
            t += c == QChar(0x2212) ? QChar('-') : c;
    // Which mark is the decimal sign: the last of two kinds of mark, or the one kind there is when
    // it is the file's and stands once.
    const qsizetype lastPoint = t.lastIndexOf('.');
    const qsizetype lastComma = t.lastIndexOf(',');
    QChar decimal;
    if (lastPoint >= 0 && lastComma >= 0)
        decimal = lastPoint > lastComma ? QChar('.') : QChar(',');
    else if (lastPoint >= 0 || lastComma >= 0) {
        const QChar mark = lastPoint >= 0 ? QChar('.') : QChar(',');
        if (mark == decimalSign && t.count(mark) == 1)
            decimal = mark;
    }
    const qsizetype at = decimal.isNull() ? -1 : t.lastIndexOf(decimal);
    const QString whole = at < 0 ? t : t.left(at);
    QString fraction = at < 0 ? QString() : t.mid(at + 1);
    // The whole part: digits, or groups of three after the first group at one kind of mark.
    static const QRegularExpression grouped(QStringLiteral("^-?(\\d+|\\d{1,3}([.,])\\d{3}(\\2\\d{3})*)$"));
    static const QRegularExpression digits(QStringLiteral("^\\d*$"));
    if (!grouped.match(whole).hasMatch() || !digits.match(fraction).hasMatch())
        return text;
    QString plain = whole;
    plain.remove('.');
    plain.remove(',');
    while (fraction.endsWith('0'))
        fraction.chop(1);
    return fraction.isEmpty() ? plain : plain + '.' + fraction;
}

int fieldCount(const QStringList& fields, int columns) {
    qsizetype n = fields.size();
    while (n > columns && fields[n - 1].trimmed().isEmpty())
        --n;
    return static_cast<int>(n);
}

QStringList productCells(const QStringList& fields) {
    QStringList cells;
    cells.reserve(ProductColumns);
    for (int i = 0; i < ProductColumns; ++i)
        cells << fields.value(i).trimmed();
    return cells;
}

QStringList customerCells(const QStringList& fields) {
    QStringList cells;
    cells.reserve(CustomerColumns);
    for (int i = 0; i < CustomerColumns - 1; ++i)
        cells << fields.value(i);
    // The separators a spreadsheet writes for empty columns after the address add nothing to it.
    const int used = fieldCount(fields, CustomerColumns - 1);
    cells << (used > CustomerColumns - 1 ? fields.mid(CustomerColumns - 1, used - (CustomerColumns - 1)).join(',')
                                         : QString());
    return cells;
}

int getSymbolCount(const QString& text, const QString& symbol) {
    return symbol.size() == 1 ? static_cast<int>(text.count(symbol[0])) : 0;
}

} // namespace ImportCsv
