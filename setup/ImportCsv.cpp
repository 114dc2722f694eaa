// Reading the comma-separated import files: one reader with standard quoting for both kinds of
// file, and the cells each preview takes from a record.
#include "setup/ImportCsv.h"

#include <QFile>
#include <QStringDecoder>

namespace ImportCsv {

std::vector<Record> parse(const QString& text) {
    std::vector<Record> records;
    QStringList fields;
    QString field;
    bool quoted = false;     // inside a quoted field
    bool fieldStart = true;  // nothing of the current field was read yet
    bool recordOpen = false; // something of the current line was read
    int line = 1;
    int recordLine = 1;

    const auto endField = [&] {
        fields << field;
        field.clear();
        fieldStart = true;
    };
    const auto endRecord = [&] {
        if (recordOpen) {
            endField();
            records.push_back({recordLine, fields});
        }
        fields.clear();
        field.clear();
        fieldStart = true;
        recordOpen = false;
    };

    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        const bool lineEnd = c == '\n' || c == '\r';
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
            ++i;
        if (quoted) {
            if (lineEnd) {
                field += '\n';
                ++line;
            } else if (c != '"') {
                field += c;
            } else if (i + 1 < n && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        if (lineEnd) {
            endRecord();
            ++line;
            continue;
        }
        if (!recordOpen) {
            recordOpen = true;
            recordLine = line;
        }
        if (c == ',') {
            endField();
        } else if (c == '"' && fieldStart) {
            quoted = true;
            fieldStart = false;
        } else {
            field += c;
            fieldStart = false;
        }
    }
    endRecord();
    return records;
}

bool readFile(const QString& path, std::vector<Record>& records, QString& error) {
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
    records = parse(text);
    return true;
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
    cells << (fields.size() > CustomerColumns - 1 ? fields.mid(CustomerColumns - 1).join(',') : QString());
    return cells;
}

int getSymbolCount(const QString& text, const QString& symbol) {
    return symbol.size() == 1 ? static_cast<int>(text.count(symbol[0])) : 0;
}

} // namespace ImportCsv
