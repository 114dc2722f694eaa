// Characters of the symbol fonts the forms name (Webdings, Wingdings, Wingdings 2), which have
// no Linux font: each used character is drawn as the equivalent Unicode symbol, while the
// control keeps the stored character that the handlers compare.
#pragma once

#include <QFont>
#include <QString>

namespace platform::SymbolGlyphs {

// True for a font name whose characters are pictures rather than letters.
bool isSymbolFont(const QString& fontName);

// The text to draw for `text` set in `fontName`: symbol-font characters become their Unicode
// equivalents; other fonts' text comes back unchanged.
QString displayText(const QString& fontName, const QString& text);

// The font family that draws the display text of `fontName` (a Unicode font with the symbols
// for a symbol font, the name itself otherwise).
QString displayFamily(const QString& fontName);

} // namespace platform::SymbolGlyphs

namespace platform {

// The font of a form control: "System" (or empty) is the platform's font, size 0 its default
// size; sizes are pixels, as the 1024 x 750 design measures them. Symbol fonts resolve to a
// Unicode font that draws their display text.
QFont formFont(const QString& name, int size, bool bold = false, bool italic = false, bool underline = false);

// The text style properties of the controls that show text: font name, size and the bold,
// italic and underline flags. A change calls textStyleChanged() with the new font.
class TextStyle {
  public:
    virtual ~TextStyle();

    QString textFont() const { return fontName_; }
    void setTextFont(const QString& name);
    int textSize() const { return size_; }
    void setTextSize(int size);
    bool bold() const { return bold_; }
    void setBold(bool on);
    bool italic() const { return italic_; }
    void setItalic(bool on);
    bool underline() const { return underline_; }
    void setUnderline(bool on);
    // All five at once, with one change of the control's font: a form that set them one by one
    // would lay the control's text out, and load the font of every step, up to five times.
    void setTextStyle(const QString& name, int size, bool bold, bool italic, bool underline);
    // The font the properties give (formFont).
    QFont styleFont() const;

  protected:
    virtual void textStyleChanged(const QFont& font) = 0;

  private:
    template <class T> void set(T& field, const T& value) {
        // A form sets every text property of a control while it builds it, most to the value
        // it has; each real change lays the control's text out anew.
        if (field == value)
            return;
        field = value;
        textStyleChanged(styleFont());
    }

    QString fontName_ = QStringLiteral("System");
    int size_ = 0;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
};

} // namespace platform
