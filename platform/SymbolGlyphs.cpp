// Symbol-font characters mapped to Unicode symbols for drawing.
#include "platform/SymbolGlyphs.h"

#include <QApplication>
#include <QHash>

namespace platform::SymbolGlyphs {

namespace {

// Turns a font name into a family and the family into a table that maps stored characters to the
// symbols drawn for them. formFont() picks the matching Unicode font through displayFamily(), so
// text and font must both be derived from the same stored name. TextStyle keeps the five style
// properties and passes the font built from them to textStyleChanged() when they change.
enum class Family { None, Webdings, Wingdings, Wingdings2 };

// Whole names are compared after trimming and lower-casing: " WINGDINGS 2 " is found, while
// "Wingdings 3" gives None and its text is drawn as it stands.
Family familyOf(const QString& fontName) {
    const QString n = fontName.trimmed().toLower();
    if (n == QLatin1String("webdings"))
        return Family::Webdings;
    if (n == QLatin1String("wingdings"))
        return Family::Wingdings;
    if (n == QLatin1String("wingdings 2"))
        return Family::Wingdings2;
    return Family::None;
}

// The characters the forms and the register use, and a few neighbours of the same sets.
const QHash<QChar, QString>& table(Family f) {
    // The tables are built once, on the first call, and live until the program ends, so the
    // returned reference stays valid and drawing copies no table.
    static const QHash<QChar, QString> webdings = {
        {u'0', QStringLiteral("\u2013")}, // minimise
        {u'1', QStringLiteral("\u25A1")}, // maximise
        {u'2', QStringLiteral("\u274F")}, // restore
        {u'3', QStringLiteral("\u25C0")}, // triangle left
        {u'4', QStringLiteral("\u25B6")}, // triangle right
        {u'5', QStringLiteral("\u25B2")}, // triangle up
        {u'6', QStringLiteral("\u25BC")}, // triangle down
        {u'7', QStringLiteral("\u23EA")}, // rewind
        {u'8', QStringLiteral("\u23E9")}, // fast forward
        {u'9', QStringLiteral("\u23EE")}, // to start
        {u':', QStringLiteral("\u23ED")}, // to end
        {u'<', QStringLiteral("\u25A0")}, // stop
        {u'=', QStringLiteral("\u23F8")}, // pause
        {u'a', QStringLiteral("\u2714")}, // check mark
        {u'r', QStringLiteral("\u2716")}, // cross
    };
    // Different characters may share a symbol ('1' and ';' both give U+25A4), so drawn text cannot
    // be turned back into stored text.
    static const QHash<QChar, QString> wingdings = {
        {u'!', QStringLiteral("\u270F")},      // pencil
        {u'"', QStringLiteral("\u2702")},      // scissors
        {u'(', QStringLiteral("\u260E")},      // telephone
        {u'*', QStringLiteral("\u2709")},      // envelope
        {u'1', QStringLiteral("\u25A4")},      // open folder
        {u'6', QStringLiteral("\u231B")},      // hourglass
        {u'7', QStringLiteral("\u2328")},      // keyboard
        {u':', QStringLiteral("\u25A3")},      // computer
        {u';', QStringLiteral("\u25A4")},      // drive: drawn as a drawer-like box
        {u'<', QStringLiteral("\u25A3")},      // disk
        {u'J', QStringLiteral("\u263A")},      // smiling face
        {u'L', QStringLiteral("\u2639")},      // frowning face
        {u'\u00FC', QStringLiteral("\u2714")}, // check mark
        {u'\u00FB', QStringLiteral("\u2716")}, // cross
    };
    // The same symbol has another character in each family: the check mark is 'P' here, 'a' in
    // Webdings and U+00FC in Wingdings. A lookup is therefore right only with the family of the
    // text's own font.
    static const QHash<QChar, QString> wingdings2 = {
        {u'-', QStringLiteral("\u2630")}, // list
        {u'P', QStringLiteral("\u2714")}, // check mark
        {u'O', QStringLiteral("\u2716")}, // cross
        {u'\u00CD', QStringLiteral("\u25C0")}, {u'\u00CE', QStringLiteral("\u25B6")},
    };
    // Gives the None case something to return by reference; displayText() returns before it would
    // ask for it.
    static const QHash<QChar, QString> none;
    switch (f) {
    case Family::Webdings:
        return webdings;
    case Family::Wingdings:
        return wingdings;
    case Family::Wingdings2:
        return wingdings2;
    case Family::None:
        break;
    }
    return none;
}

} // namespace

bool isSymbolFont(const QString& fontName) {
    return familyOf(fontName) != Family::None;
}

QString displayText(const QString& fontName, const QString& text) {
    const Family f = familyOf(fontName);
    if (f == Family::None)
        return text;
    const auto& map = table(f);
    QString out;
    // A character without an entry stands for itself: in Webdings "a b" becomes a check mark, a
    // space and "b".
    for (const QChar c : text)
        out += map.value(c, QString(c));
    return out;
}

QString displayFamily(const QString& fontName) {
    return isSymbolFont(fontName) ? QStringLiteral("DejaVu Sans") : fontName;
}

} // namespace platform::SymbolGlyphs

namespace platform {

QFont formFont(const QString& name, int size, bool bold, bool italic, bool underline) {
    // Starting from the application's font lets an empty name or "System", in any case, keep the
    // platform's family while size and style are still applied.
    QFont f = QApplication::font();
    const QString n = name.trimmed();
    if (!n.isEmpty() && n.compare(QLatin1String("System"), Qt::CaseInsensitive) != 0)
        f.setFamily(SymbolGlyphs::displayFamily(n));
    // Zero and negative sizes both become 13; setPixelSize() accepts only sizes above zero.
    f.setPixelSize(size > 0 ? size : 13);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

TextStyle::~TextStyle() = default;

void TextStyle::setTextFont(const QString& name) {
    set(fontName_, name);
}
void TextStyle::setTextSize(int size) {
    set(size_, size);
}
void TextStyle::setBold(bool on) {
    set(bold_, on);
}
void TextStyle::setItalic(bool on) {
    set(italic_, on);
}
void TextStyle::setUnderline(bool on) {
    set(underline_, on);
}

void TextStyle::setTextStyle(const QString& name, int size, bool bold, bool italic, bool underline) {
    if (fontName_ == name && size_ == size && bold_ == bold && italic_ == italic && underline_ == underline)
        return;
    fontName_ = name;
    size_ = size;
    bold_ = bold;
    italic_ = italic;
    underline_ = underline;
    // Must come after all five fields are stored, since styleFont() reads them; called earlier, it
    // would give a font of mixed old and new values.
    textStyleChanged(styleFont());
}

QFont TextStyle::styleFont() const {
    // Built from the fields on each call, with nothing cached, so it cannot fall behind them.
    return formFont(fontName_, size_, bold_, italic_, underline_);
}

} // namespace platform
